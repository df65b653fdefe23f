// The end of a selection drag: the direction chooses the window, each
// window takes its own entities, toggles them, keeps shapes whole and
// prompts the command's next step.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "app/mainform.h"
#include "state/input_settings.h"
#include "input/selectparts.h"
#include "state/macro_settings.h"
#include "select_fixture.h"
#include "store/place_index.h"
#include "view3d/sunshadow.h"

namespace {

// A move prompt may be followed by a count of entities. The tests append it themselves, as in
// MovePrompt + "1", so the constant must end right where the number begins.
const char* const MovePrompt = "選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。";
const char* const ScreenPrompt = "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。";
const char* const NothingTaken = "選択図形がありません";

// Three windows over the square 0..100 of the drawing, one per mode.
enum class Window { Inside, Outside, Range };

// The fixture maps one pixel to one drawing unit with the origin at 0, so the pixel coordinates of
// a drag can be compared directly with the entity coordinates in the tables.
class WindowSelection : public SelectDrawing {
protected:
    // The mode comes from the signs of the drag alone: right and down is Inside, left and down
    // Outside, left and up Range. The remaining direction, right and up, is the cut-out window,
    // which the tests that need it drag themselves.
    ReleaseFlow window(Window which) {
        switch (which) {
            case Window::Inside: return drag(0, 0, 100, 100);
            case Window::Outside: return drag(100, 0, 0, 100);
            case Window::Range: return drag(100, 100, 0, 0);
        }
        // Not reached for the three enumerators; it gives the function a value on the path after
        // the switch.
        return ReleaseFlow::End;
    }
};

}  // namespace

// Both distances must be more than five pixels, whatever their signs. (6, 5) fails on its height
// though it is wide enough, and (100, -6) passes with a height of just six. The drawing is empty,
// so a drag that counts as a window shows itself by the message that nothing was selected.
TEST_F(WindowSelection, ADragOfFivePixelsOrLessTakesNoWindow) {
    struct Case {
        int dx, dy;
        bool window;
    };
    const Case cases[] = {{5, 5, false},  {6, 5, false},   {5, 6, false},  {6, 6, true},   {-5, 6, false},
                          {-6, 5, false}, {-6, 6, true},   {-5, -6, false}, {-6, -5, false}, {-6, -6, true},
                          {6, -6, true},  {100, -6, true}, {6, -5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        SetStatusText("");
        // These keep their values from one drag to the next, so without the reset a case that
        // takes no window would still see the marks of an earlier one that did.
        StatusWarning = ClickState = SelectionStepTaken = 0;
        EXPECT_EQ(drag(200, 200, 200 + c.dx, 200 + c.dy), ReleaseFlow::Continue);
        EXPECT_EQ(statusText() == NothingTaken, c.window);
        EXPECT_EQ(StatusWarning, c.window);
        EXPECT_EQ(ClickState, c.window ? 10 : 0) << "an empty window consumes the release";
        EXPECT_EQ(SelectionStepTaken, c.window);
    }
}

namespace {

struct TakeCase {
    const char* name;
    Window window;
    Piece piece;
    bool taken;
};

// The border counts differently by kind. For a line an end at x = 0 is outside, for a text or a
// point it is inside, and the Outside rows show the same rule from the other side. Of the two
// oblique lines, the one from (-10, 20) to (20, -10) has x + y = 10 and cuts the corner at (0, 10)
// and (10, 0); the one with x + y = -5 passes beyond (0, 0). The ellipse at x = 100 with radius 20
// spans 80 to 120, so it is half in.
const TakeCase takeCases[] = {
    {"inside: a line with both ends inside", Window::Inside, {ekLine, 10, 10, 90, 90}, true},
    {"inside: an end on the border keeps a line out", Window::Inside, {ekLine, 0, 10, 50, 50}, false},
    {"inside: a circle's box", Window::Inside, {ekCircle, 20, 20, 60, 60}, true},
    {"inside: a text may touch the border", Window::Inside, {ekText, 0, 10, 40, 20}, true},
    {"inside: a point on the border", Window::Inside, {ekPoint, 100, 50, 0, 0}, true},
    {"inside: an arc within", Window::Inside, {ekArc, 50, 50, 40, 1, 0, 180}, true},
    {"inside: an ellipse half out", Window::Inside, {ekEllipse, 100, 50, 20, 0.5f}, false},
    {"outside: a line across with both ends out", Window::Outside, {ekLine, -50, 50, 150, 50}, true},
    {"outside: a line from inside to outside", Window::Outside, {ekLine, 50, 50, 150, 50}, false},
    {"outside: a line's end on the border counts as out", Window::Outside, {ekLine, 100, 50, 150, 50}, true},
    {"outside: an ellipse half inside", Window::Outside, {ekEllipse, 100, 50, 20, 0.5f}, true},
    {"outside: an ellipse wholly inside", Window::Outside, {ekEllipse, 50, 50, 20, 0.5f}, false},
    {"outside: a point on the border counts as in", Window::Outside, {ekPoint, 100, 50, 0, 0}, false},
    {"outside: a text half out", Window::Outside, {ekText, 90, 50, 140, 60}, true},
    {"range: a level line across", Window::Range, {ekLine, -50, 50, 150, 50}, true},
    {"range: an upright line across", Window::Range, {ekLine, 50, -50, 50, 150}, true},
    {"range: an oblique line across a corner", Window::Range, {ekLine, -10, 20, 20, -10}, true},
    {"range: an oblique line past a corner", Window::Range, {ekLine, -10, 5, 5, -10}, false},
    {"range: a line beside", Window::Range, {ekLine, 150, 150, 200, 200}, false},
    {"range: an arc is never taken", Window::Range, {ekArc, 50, 50, 40, 1, 0, 180}, false},
    {"range: an ellipse partly in", Window::Range, {ekEllipse, 100, 50, 20, 0.5f}, true},
    {"range: a text with one point in", Window::Range, {ekText, 90, 50, 140, 60}, true},
};

class Takes : public WindowSelection, public ::testing::WithParamInterface<TakeCase> {};

}  // namespace

TEST_P(Takes, EachWindowTakesItsEntities) {
    const TakeCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // Delete has the same prompt after an Inside and a Range window and carries no count, so one
    // text serves the whole table.
    EditCommand = ecDelete;
    TDrawEntity* e = add({c.piece})[0];
    EXPECT_EQ(window(c.window), ReleaseFlow::Continue);
    EXPECT_EQ(selected(e), c.taken);
    EXPECT_EQ(statusText(), c.taken ? ScreenPrompt : NothingTaken);
    // The step counts as taken even when the window found nothing.
    EXPECT_EQ(SelectionStepTaken, 1);
    // drag() set PressPoint to the press and LastPointer to the release, so equality means that
    // the selection moved PressPoint on.
    EXPECT_EQ(PressPoint, LastPointer) << "the release point";
}

INSTANTIATE_TEST_SUITE_P(Modes, Takes, ::testing::ValuesIn(takeCases));

TEST_F(WindowSelection, PartlyTakenShapesStayAsTheyWere) {
    std::vector<TDrawEntity*> r = rectangle(10, 10, 90, 90, 7);
    // A nonzero group, so that the last check of this test would notice if the selection used this
    // field for its own marks.
    for (TDrawEntity* e : r) e->Group = 2;
    TDrawEntity* alone = add({{ekLine, 60, 40, 70, 40, 0, 0, 8}})[0];
    // Over the right half: the right side and the lone line only.
    drag(50, 0, 100, 100);
    // The window covers x from 50 to 100. The right side at x = 90 lies within it, but the top and
    // bottom run from 10 to 90 and stick out, so one side of four is taken and the shape goes back
    // to unselected.
    for (TDrawEntity* e : r) EXPECT_FALSE(selected(e));
    EXPECT_TRUE(selected(alone));
    EXPECT_EQ(statusText(), std::string(MovePrompt) + "1") << "what the window selected, once shapes are whole";

    // Over all of it: selected whole; the same window again takes it out.
    window(Window::Inside);
    for (TDrawEntity* e : r) EXPECT_TRUE(selected(e));
    // The lone line was selected by the first drag and lies in this window too. It is toggled out
    // while the four sides go in, so the count is 4 and not 5.
    EXPECT_EQ(statusText(), std::string(MovePrompt) + "4");
    window(Window::Inside);
    for (TDrawEntity* e : r) EXPECT_FALSE(selected(e));

    // A selected rectangle crossed on three sides stays selected whole.
    for (TDrawEntity* e : r) pick(*e);
    // A Range window over x 0 to 95 and y 0 to 60. It meets the left, top and right sides but not
    // the bottom at y = 90, so three sides would be toggled out and one kept; the shape is
    // restored instead.
    drag(95, 60, 0, 0);
    for (TDrawEntity* e : r) EXPECT_TRUE(selected(e));

    // The left side is the last of its shape: taken out alone it comes back,
    // and taken in alone it goes out again.
    drag(0, 0, 30, 100);
    for (TDrawEntity* e : r) EXPECT_TRUE(selected(e)) << "partly deselected at its last side";
    for (TDrawEntity* e : r) DeselectEntity(*e);
    drag(0, 0, 30, 100);
    for (TDrawEntity* e : r) EXPECT_FALSE(selected(e)) << "partly selected at its last side";
    for (TDrawEntity* e : r) EXPECT_EQ(e->Group, 2) << "the window's marks are kept beside the entities";
}

// Lines toggle in an Inside window, but a text that is already selected stays selected there. The
// other two windows still take such a text out.
TEST_F(WindowSelection, AnInsideWindowOnlyAddsTexts) {
    struct Case {
        Window window;
        bool stays;
    };
    for (const Case& c : {Case{Window::Inside, true}, Case{Window::Outside, false}, Case{Window::Range, false}}) {
        SCOPED_TRACE(int(c.window));
        // An Outside window takes what lies beyond its square, so its text stands at x = 150 to
        // 170. The other two need it within, at 40 to 60.
        const float x = c.window == Window::Outside ? 150 : 40;
        TDrawEntity* text = add({{ekText, x, 40, x + 20, 50, 0, 0, 0, 0, "AB"}})[0];
        pick(*text);
        window(c.window);
        EXPECT_EQ(selected(text), c.stays);
        text->Step = -1;   // out of the next window's way
    }
    // Cleared so that the characters found below can only come from the new text.
    TextJoinBuffer.clear();
    add({{ekText, 40, 40, 60, 50, 0, 0, 0, 0, "CD"}});
    window(Window::Inside);
    EXPECT_EQ(TextJoinBuffer, "CD") << "a newly selected text offers its characters";
}

// WorkMark 1 on a selected entity marks it as the first pick of a command such as ecDivideLine,
// and a window that crosses it must not toggle it out. The same entity under ecMove has no such
// protection.
TEST_F(WindowSelection, TheFirstPickOfATwoPickCommandStaysSelected) {
    TDrawEntity* first = add({{ekLine, 10, 10, 90, 90}})[0];
    pick(*first);
    first->WorkMark = 1;
    EditCommand = ecDivideLine;
    window(Window::Range);
    EXPECT_TRUE(selected(first));
    // With a shape command the work mark is only the generation before.
    EditCommand = ecMove;
    window(Window::Range);
    EXPECT_FALSE(selected(first));
    // Taking an entity out counts as a result too, so the message for an empty window must not
    // appear.
    EXPECT_NE(statusText(), NothingTaken);
}

TEST_F(WindowSelection, TheFilterDecidesWhatAWindowMayTake) {
    struct Case {
        uint8_t filter;
        int32_t command;
        bool line, text, dimension, picture;
    };
    // The command can override the filter. Under ecTextSize filter 3 loses the line but keeps the
    // dimension, and filter 2, which takes texts alone under ecDelete, lets the dimension in as
    // well. Filters 5 and 6 take none of the four kinds.
    const Case cases[] = {
        {1, ecDelete, true, true, true, true},     {2, ecDelete, false, true, false, false},
        {3, ecDelete, true, false, true, false},   {4, ecDelete, false, false, false, true},
        {5, ecDelete, false, false, false, false}, {6, ecDelete, false, false, false, false},
        {3, ecTextSize, false, false, true, false}, {2, ecTextSize, false, true, true, false},
    };
    // The drawing may not have a picture list yet, and the Add below needs one.
    if (!DrawingBitmaps[d]) DrawingBitmaps[d] = TDList::Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.filter) + " with " + std::to_string(c.command));
        SelectionFilter = c.filter;
        EditCommand = c.command;
        // The three entities have different shape numbers. With a shared one, the rule that keeps
        // shapes whole would undo a selection in which the filter lets just some of them through.
        const std::vector<TDrawEntity*> e =
            add({{ekLine, 10, 10, 20, 20, 0, 0, 1}, {ekText, 30, 30, 40, 35, 0, 0, 2, 0, "T"},
                 {ekDimension, 50, 50, 60, 50, 0, 0, 3}});
        TBitmapItem picture;
        // Matches the drawing's generation, which the fixture sets to 1, so that the picture
        // counts as present.
        picture.Step = 1;
        picture.X1 = 70, picture.Y1 = 70, picture.X2 = 80, picture.Y2 = 80;
        TBitmapItem* b = TBitmapItem::Init(nullptr, picture);
        DrawingBitmaps[d]->Add(b);
        SetStatusText("");
        window(Window::Inside);
        EXPECT_EQ(selected(e[0]), c.line);
        EXPECT_EQ(selected(e[1]), c.text);
        EXPECT_EQ(selected(e[2]), c.dimension);
        // A picture is marked by its Picked field, where entities are marked by their colour.
        EXPECT_EQ(b->Picked == 1, c.picture);
        const bool any = c.line || c.text || c.dimension || c.picture;
        EXPECT_EQ(statusText() == NothingTaken, !any);
        // Each round adds its own four objects at the same places. Step -1 retires the old ones,
        // which would otherwise be toggled by the next window and could change its status text.
        for (TDrawEntity* x : e) x->Step = -1;
        b->Step = -1;
    }
}

TEST_F(WindowSelection, PromptsFollowTheCommand) {
    struct Case {
        int32_t command;
        int32_t toolMode;
        uint8_t shadow;
        const char* inside;   // after a 範内 window
        const char* range;    // after a 範囲 window
    };
    const char* const macro = "選択確定：画面を右クリックしてください。";
    const char* const copy = "選択確定：複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。";
    // The table keeps the pointer from c_str(), so this string must stay alive and unchanged as
    // long as `cases` is in use.
    const std::string moved = std::string(MovePrompt) + "1";
    // The two windows do not always prompt alike. Move and rotate-move add the number of entities
    // after an Inside window and leave it off after a Range window, and several commands prompt
    // after Inside alone. An empty string means that no prompt was written, though the line is
    // still selected, as with ecDivideLine.
    const Case cases[] = {
        {ecMacroOnSelection, tmEditCommand, 0, macro, macro},
        {ecMove, tmEditCommand, 0, moved.c_str(), MovePrompt},
        {ecRotateMove, tmEditCommand, 0, moved.c_str(), MovePrompt},
        {ecCopy, tmEditCommand, 0, copy, copy},
        {ecRotateCopy, tmEditCommand, 0, copy, copy},
        {ecMoveToDrawing, tmEditCommand, 0,
         "選択確定：移動元図面の移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
         "選択確定：移動元図面の移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {ecCopyToDrawing, tmEditCommand, 0,
         "選択確定：複写元図面の複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
         "選択確定：複写元図面の複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {ecMirrorMove, tmEditCommand, 0,
         "選択確定：反転基準線を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
         "選択確定：反転基準線を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {ecRegisterFigure, tmEditCommand, 0,
         "選択確定：図形基準点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
         "選択確定：図形基準点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {ecDelete, tmEditCommand, 0, ScreenPrompt, ScreenPrompt},
        {ecUngroup, tmEditCommand, 0, ScreenPrompt, ScreenPrompt},
        {ecApplyAttributes, tmEditCommand, 0, ScreenPrompt, ScreenPrompt},
        {ecMove, tmEditCommand, 1, ScreenPrompt, ScreenPrompt},   // the last matching row stays
        {ecChangeAttributes, tmEditCommand, 0, "プロパティボックスまたはテキストダイヤログで属性を変更してください。",
         "プロパティボックスまたはテキストダイヤログで属性を変更してください。"},
        {ecCompose3D, tmEditCommand, 0, macro, ""},
        {ecScaleFigure, tmEditCommand, 0,
         "選択確定：伸縮原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", ""},
        {ecSkyFactor, tmEditCommand, 0, ScreenPrompt, ""},
        {ecNone, tmExternalTransform, 0, ScreenPrompt, ""},
        {ecDivideLine, tmEditCommand, 0, "", ""},
    };
    ExtTransformRanges = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.shadow ? " with a sun-shadow pick" : ""));
        EditCommand = c.command;
        ToolMode = c.toolMode;
        ShadowPending = c.shadow;
        for (Window which : {Window::Inside, Window::Range}) {
            // A fresh line for each window, since the second window would toggle the first one's
            // line out again.
            TDrawEntity* e = add({{ekLine, 10, 10, 20, 20}})[0];
            // Without this, the prompt of the previous window would remain and hide that the
            // current one wrote none.
            SetStatusText("");
            window(which);
            EXPECT_TRUE(selected(e));
            EXPECT_EQ(statusText(), which == Window::Inside ? c.inside : c.range);
            e->Step = -1;
        }
    }
}

// Refusal depends on more than the command. ecButtJoint is refused on its own but not with
// EditCommand2 at ecTrim and the trim edge picked, and ecMacroOnSelection is refused at step 1 but
// not at step 0.
TEST_F(WindowSelection, SinglePickCommandsRefuseAWindow) {
    struct Case {
        int32_t command;
        int32_t command2;
        uint8_t trimEdge;
        int32_t stepCounter;
        bool refused;
    };
    const Case cases[] = {
        {ecJoinTexts, 0, 0, 0, true},   {ecTrim, 0, 0, 0, true},           {ecPartDelete, 0, 0, 0, true},
        {ecOffsetLines, 0, 0, 0, true}, {ecMakeCurved, 0, 0, 0, true},     {ecPolygonCutOut, 0, 0, 0, true},
        {ecButtJoint, 0, 0, 0, true},   {ecButtJoint, ecTrim, 1, 0, false},   // a trim's second stage takes a fence
        {ecMacroOnSelection, 0, 0, 1, true}, {ecMacroOnSelection, 0, 0, 0, false},
    };
    TDrawEntity* e = add({{ekLine, 10, 10, 90, 90}})[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command));
        EditCommand = c.command, EditCommand2 = c.command2, TrimEdgePicked = c.trimEdge;
        ToolStepCounter = c.stepCounter;
        SetStatusText("");
        StatusWarning = 0;
        const ReleaseFlow flow = window(Window::Inside);
        EXPECT_EQ(flow == ReleaseFlow::End, c.refused);
        EXPECT_EQ(statusText() == "ポイント選択してください。", c.refused);
        if (!c.refused) continue;
        EXPECT_EQ(StatusWarning, 1);
        // drag() set both flags to 1 before the call, so the refusal itself has to clear them; a
        // sum of 0 checks the two at once.
        EXPECT_EQ(SelectionClickPending + ToolBusyFlag, 0);
        EXPECT_FALSE(selected(e));
    }
}

namespace {

// The windows, the fence and the cut-out window test only the records the
// place index finds about them; at the edges of their boxes they take what a
// look at every record takes.
enum class Stroke { Inside, Range, TurnedRange, Fence, CutOut };
// Shown entities can be taken. Hidden clears the layer's visible flag, Locked sets its read-only
// flag, and both keep a stroke from taking the entity.
enum class OnLayer { Shown, Hidden, Locked };

struct EdgeCase {
    const char* name;
    Stroke stroke;
    Piece piece;
    OnLayer layer;
    bool taken;
};

// Several rows fail if a search box is built carelessly. The text from x = 200 to 90 has its
// corners in reverse order, so they must be sorted before its box reaches the window. The fence's
// circle has corners at y 55 to 60, short of the fence at 50, yet it is taken, so its corners
// alone do not bound it. The arc around (50, 70) with radius 25 reaches y = 45 with one half and
// not with the other.
const EdgeCase edgeCases[] = {
    {"range: a point on the window's side", Stroke::Range, {ekPoint, 100, 50, 0, 0}, OnLayer::Shown, true},
    {"range: a point just beyond it", Stroke::Range, {ekPoint, 100.01f, 50, 0, 0}, OnLayer::Shown, false},
    {"range: a line from the side outward", Stroke::Range, {ekLine, 100, 50, 150, 50}, OnLayer::Shown, false},
    {"range: a line across a corner", Stroke::Range, {ekLine, 90, 105, 105, 90}, OnLayer::Shown, true},
    {"range: a read text, its far corner in", Stroke::Range, {ekText, 200, 50, 90, 50, 0, 0, 0, 0, "T"},
     OnLayer::Shown, true},
    {"range: a line on a hidden layer", Stroke::Range, {ekLine, -50, 50, 150, 50}, OnLayer::Hidden, false},
    {"range: a line on a locked layer", Stroke::Range, {ekLine, -50, 50, 150, 50}, OnLayer::Locked, false},
    {"inside: a text from side to side", Stroke::Inside, {ekText, 0, 50, 100, 50, 0, 0, 0, 0, "T"},
     OnLayer::Shown, true},
    {"inside: a circle's box on the side", Stroke::Inside, {ekCircle, 50, 50, 100, 90}, OnLayer::Shown, false},
    // Turned by 30 degrees the window reaches below the upright square and
    // leaves its lower left corner.
    {"turned: a point below the square", Stroke::TurnedRange, {ekPoint, 68, 115, 0, 0}, OnLayer::Shown, true},
    {"turned: a point in the square's corner", Stroke::TurnedRange, {ekPoint, 5, 95, 0, 0}, OnLayer::Shown, false},
    {"fence: a line ending on it", Stroke::Fence, {ekLine, 50, 50, 50, 100}, OnLayer::Shown, true},
    {"fence: a line its line alone crosses", Stroke::Fence, {ekLine, 150, 0, 150, 100}, OnLayer::Shown, false},
    {"fence: a circle of corners wider than high", Stroke::Fence, {ekCircle, 30, 55, 70, 60}, OnLayer::Shown, true},
    {"fence: an arc's near half", Stroke::Fence, {ekArc, 50, 70, 25, 0, 0, 180}, OnLayer::Shown, true},
    {"fence: an arc's far half", Stroke::Fence, {ekArc, 50, 70, 25, 0, 180, 360}, OnLayer::Shown, false},
    {"fence: a line on a hidden layer", Stroke::Fence, {ekLine, 50, 0, 50, 100}, OnLayer::Hidden, false},
    {"cut-out: a point on the side", Stroke::CutOut, {ekPoint, 100, 50, 0, 0}, OnLayer::Shown, true},
    {"cut-out: a read text, its far corner in", Stroke::CutOut, {ekText, 200, 50, 90, 50, 0, 0, 0, 0, "T"},
     OnLayer::Shown, true},
    {"cut-out: a line across", Stroke::CutOut, {ekLine, -50, 50, 150, 50}, OnLayer::Shown, true},
    {"cut-out: a line across a locked layer", Stroke::CutOut, {ekLine, -50, 50, 150, 50}, OnLayer::Locked, false},
};

class Edges : public WindowSelection, public ::testing::WithParamInterface<EdgeCase> {};

}  // namespace

TEST_P(Edges, StrokesTakeAtTheEdgesOfTheirBoxesWhatEveryRecordWouldGive) {
    const EdgeCase& c = GetParam();
    SCOPED_TRACE(c.name);
    EditCommand = ecDelete;
    Piece piece = c.piece;
    // Differs from the far lines' numbers, which start at 100, so that the tested entity is a
    // shape of its own.
    piece.shape = 7;
    TDrawEntity* e = add({piece})[0];
    e->Layer = 3;
    LayerVisible[d][0][3] = c.layer != OnLayer::Hidden;
    LayerReadOnly[d][0][3] = c.layer == OnLayer::Locked;
    // Far records, so that the index has a tree to look in.
    for (int i = 0; i < 200; ++i) add({{ekLine, 1000.f + i, 1000, 1000.f + i, 1100, 0, 0, 100 + i}});
    switch (c.stroke) {
        case Stroke::Inside: window(Window::Inside); break;
        case Stroke::Range: window(Window::Range); break;
        // The turned window keeps (100, 100) and (0, 0) as opposite corners; the other two fall at
        // about (68, 118) and (32, -18). So (68, 115) is inside although it lies below the square,
        // and (5, 95) is outside although it lies in it.
        case Stroke::TurnedRange:
            BaseCoordAngle = 30;
            window(Window::Range);
            BaseCoordAngle = 0;
            break;
        case Stroke::Fence:
            // In this mode the drag is a line and not a window. It runs level along y = 50, with a
            // height of 0 that the five-pixel rule would reject for a window.
            LineSelectMode = 1;
            drag(0, 50, 100, 50);
            LineSelectMode = 0;
            break;
        // Right and up, the fourth direction, over the same square from 0 to 100.
        case Stroke::CutOut: drag(0, 100, 100, 0); break;
    }
    bool any = false;
    for (TDrawEntity& r : EntitiesOf(DrawingEntities[d])) any = any || (EntityLive(r.Step, d) && selected(&r));
    // For a cut-out any live selected record counts, whereas the other strokes must have selected
    // the very entity that was added.
    EXPECT_EQ(c.stroke == Stroke::CutOut ? any : selected(e), c.taken);
    EXPECT_EQ(any, c.taken) << "nothing else taken";
}

INSTANTIATE_TEST_SUITE_P(Boxes, Edges, ::testing::ValuesIn(edgeCases));

// Windows turned by any base angle, fences and cut-out windows over records
// of every kind the strokes take: under the cross-check each stroke holds the
// index's answer against every record, and stops on one it left out.
TEST_F(WindowSelection, StrokesAtAnyAngleLeaveNoRecordOut) {
    // The cross-check is a global setting, so its former value is kept and put back at the end.
    const bool checking = PlaceIndexCrossCheck();
    SetPlaceIndexCrossCheck(true);
    // A fixed seed, so that a failing run can be repeated with the same records and strokes.
    std::mt19937 random(151);
    auto at = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const uint8_t kinds[] = {ekLine, ekCircle, ekArc, ekEllipse, ekEllipticalArc, ekText, ekPoint, ekDimension};
    for (int i = 0; i < 300; ++i) {
        const uint8_t kind = kinds[i % std::size(kinds)];
        const float x = at(-100, 400), y = at(-100, 400);
        // Braces evaluate their values from left to right, so the random draws keep their order.
        // Each record gets its own shape number, i + 1, which keeps the whole-shape rule from
        // joining records.
        Piece p{kind, x, y, x + at(-60, 60), y + at(-60, 60), at(0, 360), at(0, 360), i + 1};
        // For these kinds X2 and Y2 are not a second corner, so they get a size and a ratio
        // instead. The size may be negative, which the index's boxes must cope with.
        if (kind == ekArc || kind == ekEllipse || kind == ekEllipticalArc) p.x2 = at(-40, 40), p.y2 = at(0.2f, 3);
        if (kind == ekText) p.text = "T", p.z1 = 0;
        add({p});
    }
    EditCommand = ecDelete;
    int taken = 0;
    for (int round = 0; round < 60; ++round) {
        // A multiple of 45 degrees plus 0, 17 or 34, so the windows run both along the axes and
        // diagonals and between them.
        BaseCoordAngle = float(int(at(0, 8)) * 45 + (round % 3) * 17);
        // At least 10 pixels each way, so no window falls under the five-pixel limit.
        const int x1 = int(at(0, 300)), y1 = int(at(0, 300)), dx = int(at(10, 150)), dy = int(at(10, 150));
        // 0 is Inside, 1 Outside, 2 Range and 3 the cut-out window. Directions repeat every 4
        // rounds, fences every 5 and the added angle every 3, so 60 rounds go through each
        // combination once.
        const int way = round % 4;
        LineSelectMode = round % 5 == 0;
        drag(x1, y1, way == 0 || way == 3 ? x1 + dx : x1 - dx, way >= 2 ? y1 - dy : y1 + dy);
        LineSelectMode = 0;
        taken += statusText() != NothingTaken;
    }
    BaseCoordAngle = 0;
    SetPlaceIndexCrossCheck(checking);
    // The cross-check has nothing to compare if the strokes meet empty ground, so more than 10 of
    // the 60 must report a result.
    EXPECT_GT(taken, 10) << "the strokes met records";
}
