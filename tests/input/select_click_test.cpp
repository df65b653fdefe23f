// A click pick of an edit command after its reaction: the whole shape
// follows the picked entity, the pick is booked, the macro lines of the
// shape light up, and the command moves on to its next phase.
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <string>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include "app/mainform.h"
#include "store/inplace_edits.h"
#include "dialogs/bunkatudlg.h"
#include "state/movestate.h"
#include "input/snapcascade.h"
#include "state/macro_settings.h"
#include "platform/paintbox.h"
#include "select_fixture.h"
#include "view3d/sunshadow.h"
#include "window/mdichild.h"
#include "window/undo.h"

namespace {

constexpr TColor NoColour = 0x1FFFFFFF;
// Shared by the commands that need no point of their own after the selection, only the confirming
// right click.
const char* const ScreenPrompt = "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。";

// Adds nothing to the fixture; it gives the plain tests a suite name of their own beside the
// parameterised suites below.
class ClickSelection : public SelectDrawing {};

// One command and what it does to the sides that were not clicked. The clicked side itself is not
// checked through this row.
struct ShapeCase {
    const char* name;
    int32_t command;
    uint8_t shadowPending;
    std::function<void(const TDrawEntity&)> otherSide;   // the three sides not clicked
};

// The rows differ in how far the shape follows the pick: selected with a generation in WorkMark,
// coloured only, or left as it was.
const ShapeCase shapeCases[] = {
    {"move selects them and keeps their generation", ecMove, 0,
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Colour, PickColour);
         // The line's own green is kept here while Colour shows the selection, so that a
         // deselection can give it back.
         EXPECT_EQ(e.SavedColour, TColor(0x00FF00));
         EXPECT_EQ(e.WorkMark, 2);   // their generation
         EXPECT_EQ(e.Step, 2);
     }},
    {"change attributes selects them", ecChangeAttributes, 0,
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Colour, PickColour);
         EXPECT_EQ(e.WorkMark, 2);
         EXPECT_EQ(e.Step, 2);
     }},
    {"add vertex only colours them", ecAddVertex, 0,
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Colour, PickColour);
         // Still 0, unlike the rows above: these sides take the selection colour but no generation
         // is noted for them.
         EXPECT_EQ(e.WorkMark, 0);
         EXPECT_EQ(e.Step, 2);
     }},
    {"curve-ify leaves them unselected: the curve replaces them", ecMakeCurved, 0,
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Colour, TColor(0x00FF00));
         EXPECT_EQ(e.Step, 2);
     }},
    {"a pending sun-shadow pick takes the shape whatever the command", ecDivideLine, 1,
     [](const TDrawEntity& e) { EXPECT_EQ(e.Colour, PickColour); }},
    {"divide picks one line", ecDivideLine, 0, [](const TDrawEntity& e) { EXPECT_EQ(e.Colour, TColor(0x00FF00)); }},
};

class WholeShape : public SelectDrawing, public ::testing::WithParamInterface<ShapeCase> {};

}  // namespace

TEST_P(WholeShape, OnePickedSideTakesItsShapeAsTheCommandDoes) {
    const ShapeCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // The drawing is at step 3 and the sides at step 2, so a WorkMark of 2 can only be the side's
    // own generation, not the current step.
    DrawingStep[d] = 3;
    EditCommand = c.command;
    ShadowPending = c.shadowPending;
    // Four sides sharing shape number 7. The first of `others` has the same number but is a plan
    // outline, the second has number 8; neither may follow the pick.
    std::vector<TDrawEntity*> r = rectangle(10, 10, 90, 90, 7);
    const std::vector<TDrawEntity*> others =
        add({{ekLine, 10, 50, 90, 50, 0, 0, 7, 0x00FF00, "heimen"}, {ekLine, 0, 0, 5, 5, 0, 0, 8}});
    for (TDrawEntity* e : r) e->Colour = 0x00FF00, e->Step = 2;
    click(r[1]);
    for (int i : {0, 2, 3}) c.otherSide(*r[i]);
    EXPECT_FALSE(selected(others[0])) << "a plan outline is never taken along";
    EXPECT_FALSE(selected(others[1]));
    // Once the whole shape has been taken, its number is forgotten and reads -1. A plain divide
    // takes one line only and keeps the 7.
    EXPECT_EQ(FirstPickShapeNo, c.shadowPending || c.command != ecDivideLine ? -1 : 7);
}

INSTANTIATE_TEST_SUITE_P(Commands, WholeShape, ::testing::ValuesIn(shapeCases));

TEST_F(ClickSelection, PickingASelectedSideAgainDeselectsTheWholeShape) {
    std::vector<TDrawEntity*> r = rectangle(10, 10, 90, 90, 7);
    click(r[0]);
    for (TDrawEntity* e : r) EXPECT_TRUE(selected(e));
    // A different side from the first click, which shows that the deselection goes by shape and
    // not by the entity clicked.
    click(r[2]);
    for (TDrawEntity* e : r) EXPECT_FALSE(selected(e));
    EXPECT_EQ(UnpickShapeNo, -1);
}

namespace {

// Fills the rows that need no set-up or no check. An empty std::function would throw when the test
// calls it.
void none() {}

// `before` runs once the command is set and ahead of the click, `after` when flow and prompt have
// been checked.
struct PhaseCase {
    int32_t command;
    std::function<void()> before;
    const char* prompt;
    ReleaseFlow flow;
    std::function<void()> after;
};

// The prompt shows which phase follows. A pending sun-shadow pick changes it for divide, which
// then asks for the confirming click instead of the next line, but move keeps its own prompt.
const PhaseCase phaseCases[] = {
    {ecMacroOnSelection, none, "選択確定：画面を右クリックしてください。", ReleaseFlow::Continue, none},
    {ecMove, none, "選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecRotateMove, none, "選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecMoveToDrawing, none,
     "選択確定：移動元図面の移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecCopyToDrawing, none,
     "選択確定：複写元図面の複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecCopy, none, "選択確定：複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecRotateCopy, none, "選択確定：複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecDelete, none, ScreenPrompt, ReleaseFlow::Continue, none},
    {ecMirrorCopy, none, "選択確定：反転基準線を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecRegisterFigure, none, "選択確定：図形基準点を右クリックしてください。左クリックorドラッグ：選択解除、追加。",
     ReleaseFlow::Continue, none},
    {ecPartDelete, none, "削除始点をクリックしてください。", ReleaseFlow::End,
     [] { EXPECT_EQ(PartDeleteLinePicked, 1); }},
    {ecChangeAttributes, none, "プロパティボックスまたはテキストダイヤログで属性を変更してください。",
     ReleaseFlow::Continue, none},
    {ecApplyAttributes, none, ScreenPrompt, ReleaseFlow::Continue, none},
    {ecGroup, none, ScreenPrompt, ReleaseFlow::Continue, none},
    {ecSkyFactor, none, ScreenPrompt, ReleaseFlow::Continue, none},
    {ecMove, [] { ShadowPending = 1; },
     "選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", ReleaseFlow::Continue,
     none},
    {ecDivideLine, [] { ShadowPending = 1; }, ScreenPrompt, ReleaseFlow::Continue, none},
    {ecTrim, none, "トリムする線を選んでください。", ReleaseFlow::Continue,
     [] {
         // Trim carries on as a butt joint, and EditCommand2 remembers that it began as a trim.
         EXPECT_EQ(EditCommand, ecButtJoint);
         EXPECT_EQ(EditCommand2, ecTrim);
         EXPECT_EQ(TrimEdgePicked, 1);
         EXPECT_EQ(LineSelectMode, 1);
     }},
    {ecDivideLine, none, "次の分割線を選んでください。", ReleaseFlow::Continue,
     [] { EXPECT_EQ(DivideLinePicked, 1); }},
    {ecCentreLine, none, "次の中心基準線を選んでください。", ReleaseFlow::Continue,
     [] { EXPECT_EQ(CentreLineFirstPicked, 1); }},
    {ecLengthen, [] { SelectionDone = EditPicked = 1; }, "伸縮先をクリックしてください。", ReleaseFlow::Continue,
     [] {
         EXPECT_EQ(LengthenLinePicked, 1);
         // The row raised both flags beforehand, so a sum of 0 shows that the pick cleared them.
         EXPECT_EQ(SelectionDone + EditPicked, 0);
     }},
    {ecButtJoint, none, "突合せする線を選んでください。", ReleaseFlow::Continue,
     [] { EXPECT_EQ(TrimEdgePicked, 1); }},
    {ecRoundChamfer, none, "面取りする線を選んでください。", ReleaseFlow::Continue,
     [] { EXPECT_EQ(TrimEdgePicked, 1); }},
    {ecJoinTexts, [] { TextJoinStep = 2, SelectionStepTaken = 1; }, "", ReleaseFlow::End,
     [] {
         // The row started at step 2 of the join; this pick finishes it, so the counters go back
         // and no prompt follows.
         EXPECT_EQ(TextJoinStep, 0);
         EXPECT_EQ(SelectionStepTaken, 0);
         EXPECT_EQ(CommandUndoDone, 0);
     }},
};

class NextPhase : public SelectDrawing, public ::testing::WithParamInterface<PhaseCase> {};

}  // namespace

TEST_P(NextPhase, EachCommandGoesOnToItsNextPhase) {
    const PhaseCase& c = GetParam();
    SCOPED_TRACE(c.prompt);
    EditCommand = c.command;
    c.before();
    // Emptied so that the prompt found later comes from this click; the text join row expects it
    // to stay empty.
    SetStatusText("");
    TDrawEntity* line = add({{ekLine, 10, 10, 90, 20, 0, 0, 3}})[0];
    // Read after the line is added, so that only a step booked by the click counts.
    const int32_t step = DrawingStep[d];
    EXPECT_EQ(click(line), c.flow);
    EXPECT_EQ(statusText(), c.prompt);
    c.after();
    if (c.flow == ReleaseFlow::Continue) EXPECT_EQ(SelectionStepTaken, 1);
    // Tested on the row's command, since trim has changed EditCommand by now. These four book no
    // step at the pick.
    const bool corner = c.command == ecTrim || c.command == ecButtJoint || c.command == ecRoundChamfer ||
                        c.command == ecJoinTexts;
    EXPECT_EQ(DrawingStep[d], corner ? step : step + 1) << "the pick is booked as a step";
}

INSTANTIATE_TEST_SUITE_P(Commands, NextPhase, ::testing::ValuesIn(phaseCases));

TEST_F(ClickSelection, ALeftClickOnPaperKeepsTheSelection) {
    std::vector<TDrawEntity*> r = rectangle(10, 10, 90, 90, 7);
    click(r[0]);
    // Flags that the click must clear start at 1, and the one it must set starts at 0, so that
    // each check below can fail.
    SelectionDone = EditPicked = SelectionClickPending = ToolBusyFlag = 1;
    SelectionStepTaken = 0;
    const int32_t step = DrawingStep[d];
    EXPECT_EQ(click(nullptr, 300, 300), ReleaseFlow::Continue);
    for (TDrawEntity* e : r) EXPECT_TRUE(selected(e));
    EXPECT_EQ(SelectionDone + EditPicked + SelectionClickPending + ToolBusyFlag, 0);
    EXPECT_EQ(SelectionStepTaken, 1);
    // The click on paper becomes the new press point although it picks nothing, and no undo step
    // is booked.
    EXPECT_EQ(PressPoint, (TPoint{300, 300}));
    EXPECT_EQ(DrawingStep[d], step);
}

TEST_F(ClickSelection, CutOutsTakeTheSelectionIntoTheFigureBuffer) {
    EditCommand = ecRectangleCutOut;
    const std::vector<TDrawEntity*> e = add({{ekLine, 0, 0, 10, 0, 0, 0, 2, 0x00FF00, "", 4},
                                             {ekCircle, 20, 30, 60, 70, 0, 0, 3, NoColour},
                                             {ekLine, 100, 100, 110, 100, 0, 0, 4}});
    // The first line is selected beforehand and the circle by the click; the third line stays out,
    // so the buffer must hold two records.
    pick(*e[0]);
    click(e[1]);
    EXPECT_EQ(ToolMode, tmRectangle);
    EXPECT_EQ(EditCommand, ecNone);
    // The drawing tool takes over, so the edit command is cleared; EditCommand2 keeps which
    // cut-out is to follow.
    EXPECT_EQ(EditCommand2, ecRectangleCutOut);
    EXPECT_EQ(CutOutEdgeBase, 1) << "the circle comes last";
    EXPECT_EQ(ClickState, 10);
    EXPECT_EQ(e[1]->Kind, ekCircle) << "the drawing keeps its circle";
    EXPECT_TRUE(selected(e[1]));
    std::vector<TFigureEntity> buffer;
    for (TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer)) buffer.push_back(c);
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0].PolyIndex, 4);
    // The copy is made while the line is selected, so it carries the selection colour and not the
    // line's green.
    EXPECT_EQ(buffer[0].Colour, PickColour);
    const TFigureEntity& arc = buffer[1];
    EXPECT_EQ(arc.Kind, ekArc);
    // The circle's box (20, 30) to (60, 70) becomes a full arc in the buffer: centre ((20 + 60) /
    // 2, (30 + 70) / 2) = (40, 50), radius (60 - 20) / 2 = 20, ratio 1, from 0 to 360 degrees.
    EXPECT_EQ(arc.X1, 40);
    EXPECT_EQ(arc.Y1, 50);
    EXPECT_EQ(arc.X2, 20);
    EXPECT_EQ(arc.Y2, 1.0f);
    EXPECT_EQ(arc.Z1, 0);
    EXPECT_EQ(arc.Z2, 360);
    EXPECT_EQ(arc.PolyIndex, -1);
    EXPECT_EQ(arc.Step, DrawingStep[d]);
}

TEST_F(ClickSelection, FillOrderKeepsEveryFieldAndAsksForTheSide) {
    EditCommand = ecFaceOrder;
    TDrawEntity* circle = add({{ekCircle, 20, 30, 60, 70, 0, 0, 3, NoColour}})[0];
    click(circle);
    EXPECT_EQ(EditCommand2, ecFaceOrderPlace);
    EXPECT_EQ(statusText(), "左クリック：一番後ろに　右クリック：一番前に");
    const TFigureEntity& copy = RecordsOf<TFigureEntity>(CopyBuffer).back();
    // Unlike the cut-outs, this command copies the circle as a circle, with X2 still the corner of
    // its box and not a radius.
    EXPECT_EQ(copy.Kind, ekCircle);
    EXPECT_EQ(copy.X2, 60);
}

TEST_F(ClickSelection, CutLineSplitsTheLineAtTheFootOfTheClick) {
    EditCommand = ecCutLine;
    // A known counter makes the number of the new piece predictable: 40 + 1 = 41.
    DrawingShapeCounter[d] = 40;
    TDrawEntity* line = add({{ekLine, 0, 0, 100, 100, 0, 0, 5, 0x00FF00}})[0];
    ASSERT_EQ(click(line, 60, 40), ReleaseFlow::Continue);
    EXPECT_FALSE(selected(line));
    // The foot of the perpendicular from (60, 40) on the line y = x is ((60 + 40) / 2, (60 + 40) /
    // 2) = (50, 50). The old record is shortened to it in place, and a new one holds the rest.
    EXPECT_EQ(line->X2, 50);
    EXPECT_EQ(line->Y2, 50);
    const TDrawEntity& piece = EntitiesOf(DrawingEntities[d]).back();
    ASSERT_NE(&piece, line);
    EXPECT_EQ(piece.X1, 50);
    EXPECT_EQ(piece.Y1, 50);
    EXPECT_EQ(piece.X2, 100);
    EXPECT_EQ(piece.Y2, 100);
    EXPECT_EQ(piece.ShapeNo, 41);
    EXPECT_EQ(piece.Colour, TColor(0x00FF00));
    EXPECT_EQ(piece.Step, DrawingStep[d]);
    // The shortened line keeps its record, so its former state has to be stored under the step
    // just booked; the new piece needs no such entry.
    const TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->EntityStates.size(), 1u);
    EXPECT_EQ(edit->EntityStates[0].record, line);
    EXPECT_EQ(edit->EntityStates[0].other.X2, 100) << "the undo keeps the whole line";
    // The cut is marked with a red cross about the foot.
    const QImage& shown = w->image1->Image();
    // Counts red pixels in a 24 by 24 window about (50, 50). The line itself is green, so red
    // there comes from the mark.
    int red = 0;
    for (int y = 38; y < 62; ++y)
        for (int x = 38; x < 62; ++x) {
            const QColor c = shown.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 5);
}

TEST_F(ClickSelection, TheMacroLinesOfThePickedShapeTurnRed) {
    MacroRecording = 1;
    w->MacroMemo->setPlainText("Qelvra Macro\n7:LINE(0,0,10,0)\n-1:LINE(1,1,2,2)\n7:CIRCLE(3,3,4,4)");
    TDrawEntity* line = add({{ekLine, 0, 0, 10, 0, 0, 0, 7}})[0];
    click(line);   // the whole-shape rule has forgotten the shape by now
    auto red = [&](int n) {
        const QTextBlock b = w->MacroMemo->document()->findBlockByNumber(n);
        // Looks at the first run of text in the block only, so the block must not be empty.
        // Without a colour of its own the text reads as black.
        return QTextCursor(b).block().begin().fragment().charFormat().foreground().color() == QColor(Qt::red);
    };
    EXPECT_FALSE(red(0));
    EXPECT_TRUE(red(1));
    EXPECT_FALSE(red(2));
    EXPECT_TRUE(red(3));
}

namespace {

// One base entity handed to a drawing tool: the pick's record goes in, and `after` checks the
// state the tool starts from.
struct HandOverCase {
    const char* name;
    int32_t command;
    Piece base;
    // Four ends for a line; for the circle and the ellipse its centre, its radius and 0.
    std::array<float, 4> record;   // the pick's record of the base
    ReleaseFlow flow;
    std::function<void()> after;
};

// The slope is (40 - 20) / (50 - 10) = 0.5, so a perpendicular has -1 / 0.5 = -2.
const Piece oblique{ekLine, 10, 20, 50, 40};
const Piece upright{ekLine, 30, 10, 30, 90};
const Piece level{ekLine, 10, 30, 90, 30};
const Piece circle{ekCircle, 10, 10, 50, 50};
const HandOverCase handOverCases[] = {
    {"offset", ecOffsetLines, oblique, {10, 20, 50, 40}, ReleaseFlow::End,
     [] {
         EXPECT_EQ(ToolMode, tmOffset);
         EXPECT_EQ(EditCommand, ecNone);
         // The offset tool starts from the crossing point set in the test, (25, 27), in drawing
         // units.
         EXPECT_EQ(BasePointX, 25);
         EXPECT_EQ(BasePointY, 27);
         EXPECT_EQ(ToolBusyFlag + FirstPointTaken + SelectionStepTaken, 3);
         EXPECT_EQ(SelectionDone + EditPicked + SelectionClickPending, 0);
         EXPECT_EQ(LastPointer, (TPoint{60, 70}));
     }},
    {"curve-ify of a line upright on the screen", ecMakeCurved, upright, {30, 10, 30, 90}, ReleaseFlow::End,
     [] {
         EXPECT_EQ(ToolMode, tmThreePointArc);
         EXPECT_EQ(EditCommand2, ecMakeCurved);
         EXPECT_EQ(InputPhase, 4);
         // 30 units at two pixels a unit. The slight shift below, (30 + 0.1) * 2 = 60.2, keeps the
         // line from being exactly upright.
         EXPECT_EQ(StepScreenX, 60);
         EXPECT_FLOAT_EQ(LineCrossWork[0], 60.2f) << "a tenth of a unit to the right";
         EXPECT_EQ(RefPoint2X, 60) << "worked out before the nudge";
         EXPECT_EQ(BaseX, 50);
     }},
    {"add vertex", ecAddVertex, oblique, {10, 20, 50, 40}, ReleaseFlow::End,
     [] {
         EXPECT_EQ(ToolMode, tmTriangleBySide);
         EXPECT_EQ(EditCommand2, ecAddVertex);
         EXPECT_EQ(ToolStepCounter, 2);
         // The ends arrive in screen pixels: x 10 becomes 20, y 40 becomes 80 and x 50 becomes
         // 100.
         EXPECT_EQ(BasePointX, 20);
         EXPECT_EQ(StepScreenY, 80);
         EXPECT_EQ(RefPoint1X, 100);
     }},
    {"parallel to an oblique line", ecParallelLine, oblique, {10, 20, 50, 40}, ReleaseFlow::End,
     [] {
         EXPECT_EQ(ToolMode, tmGuidedLine);
         EXPECT_EQ(EditCommand2, ecParallelLine);
         EXPECT_FLOAT_EQ(PickLineSlope, 0.5f);
         EXPECT_EQ(BaseLineVertical + BaseLineHorizontal, 0);
         EXPECT_EQ(StatusText(), "始点を指示してください。(左クリック)");
     }},
    {"perpendicular to an oblique line", ecPerpendicularLine, oblique, {10, 20, 50, 40}, ReleaseFlow::End,
     [] { EXPECT_FLOAT_EQ(PickLineSlope, -2.0f); }},
    {"perpendicular to a level line", ecPerpendicularLine, level, {10, 30, 90, 30}, ReleaseFlow::End,
     [] {
         // A perpendicular to a level line is vertical and has no finite slope, so a flag stands
         // for it in place of PickLineSlope.
         EXPECT_EQ(BaseLineVertical, 1);
         EXPECT_EQ(BaseLineHorizontal, 0);
     }},
    {"parallel to a circle: a concentric arc", ecParallelLine, circle, {30, 30, 20, 0}, ReleaseFlow::End,
     [] {
         EXPECT_EQ(ToolMode, tmArc);
         // The circle's centre from the pick's record serves as the first point, which is why both
         // flags are already set.
         EXPECT_EQ(BasePointX, 30);
         EXPECT_EQ(ToolBusyFlag + FirstPointTaken, 2);
     }},
    {"perpendicular from a circle: a line from its centre", ecPerpendicularLine, circle, {30, 30, 20, 0},
     ReleaseFlow::End, [] { EXPECT_EQ(ToolMode, tmLine); }},
    {"parallel to an ellipse: nothing", ecParallelLine, {ekEllipse, 30, 30, 20, 0.5f}, {30, 30, 20, 0},
     ReleaseFlow::Continue, [] { EXPECT_EQ(ToolMode, tmEditCommand); }},
};

class HandOver : public SelectDrawing, public ::testing::WithParamInterface<HandOverCase> {};

}  // namespace

// The base is picked in group 2, two pixels a drawing unit.
TEST_P(HandOver, TheDrawingToolGetsItsPoints) {
    const HandOverCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // A scale other than 1 makes drawing units and pixels differ, so a missed or doubled
    // conversion shows in the numbers.
    GroupScale[2] = 2;
    EditCommand = c.command;
    // The pick's record and the crossing point are filled in by hand, because the tools take their
    // points from there.
    PickLine = {c.record[0], c.record[1], c.record[2], c.record[3], 0, 0};
    CrossPointX = 25, CrossPointY = 27;
    FirstPickGroup = 2;
    TDrawEntity* base = add({c.base})[0];
    base->Group = 2;
    base->WorkMark = 1;
    EXPECT_EQ(click(base, 60, 70), c.flow);
    c.after();
    // For these two commands the base is only a reference and loses its selection at the
    // hand-over. The ellipse is not handed over, so it stays selected.
    if (c.command == ecParallelLine || c.command == ecPerpendicularLine)
        EXPECT_EQ(selected(base), c.base.kind == ekEllipse) << "the base is given back its colour";
}

INSTANTIATE_TEST_SUITE_P(Commands, HandOver, ::testing::ValuesIn(handOverCases));
