// Mirror at a picked line: the right release after the selection's right
// press picks the line and reflects the selection in place or as copies.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "platform/shiftstate.h"
#include "select_fixture.h"
#include "tools/draw3d/conventions3d.h"
#include "state/projection3d.h"
#include "store/place_index.h"
#include "window/mdichild.h"
#include "window/undo.h"

namespace {

// TColor keeps blue in its high byte and red in its low one. The tests store this as an entity's
// own colour, so a check can tell whether it came back in place of PickColour.
constexpr TColor Blue = 0xFF0000;

class Mirror : public SelectDrawing {
protected:
    // A fatal failure in the base set-up ends this one too, so nothing below works on a window
    // that was never made.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SelectDrawing::SetUp());
        EditCommand = ecMirrorMove;
        w->resize(800, 600);
        processEvents();
        // The window's own view, which its handlers load: a pixel a drawing unit.
        DrawingScale[d] = 1;
        DrawingZoom[d] = {1, 0};
        DrawingViewX[d] = DrawingViewY[d] = {0, 0};
        // The per-drawing arrays are filled before this call, which takes the working view from
        // them. With scale and zoom 1 and the origin at (0, 0), a click at pixel (250, 100) means
        // the drawing point (250, 100).
        LoadDrawingView(d);
    }
    // The mirror line and the entities to mirror, all of them picked.
    TDrawEntity* mirrorLine(float x1, float y1, float x2, float y2) { return add({{ekLine, x1, y1, x2, y2}})[0]; }
    // The tests keep these pointers across the command and read results through them, even when
    // copies are appended. They rely on the store leaving its entities at their addresses.
    std::vector<TDrawEntity*> picked(const std::vector<Piece>& pieces) {
        std::vector<TDrawEntity*> made = add(pieces);
        for (TDrawEntity* e : made) pick(*e);
        return made;
    }
    // The selection confirmed by the right press, then the right release at (x, y).
    void rightClick(int x, int y) {
        // Set by hand because the entities are picked directly, not by clicks. The press then
        // finds a selection it can confirm, and the release that follows looks for the mirror
        // line.
        SelectionStepTaken = 1;
        w->Image1MouseDown(Qt::RightButton, ssRight, x, y);
        // The shift state of a release no longer holds the button that went up, hence the empty
        // set here against ssRight in the press.
        w->Image1MouseUp(Qt::RightButton, {}, x, y);
    }
    // Lists the entities that count at the drawing's current step, in store order. Tests lean on
    // that order: an appended copy comes last, and entities added in one go keep their sequence.
    std::vector<TDrawEntity*> live() const {
        std::vector<TDrawEntity*> all;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) all.push_back(&e);
        return all;
    }
};

struct KindCase {
    const char* name;
    float lx1, ly1, lx2, ly2;   // the mirror line
    // In each row the click lies on the mirror line itself, so finding the line never depends on
    // the reach. The picked piece lies elsewhere.
    int clickX, clickY;
    // The values after the kind fill X1, Y1, X2, Y2, Z1 and Z2, then the shape number. What they
    // mean depends on the kind: an arc has its centre in X1, Y1, its radius in X2 and its angles
    // in Z1, Z2.
    Piece piece;
    std::function<void(const TDrawEntity&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KindCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const KindCase& k, std::ostream* os) { *os << k.name; }

const KindCase kKinds[] = {
    {"a line at a horizontal line maps y 40 to 160", 0, 100, 500, 100, 250, 100, {ekLine, 10, 40, 30, 60},
     [](const TDrawEntity& e) {
         // At the line y = 100 a point goes to 2 * 100 - y: 40 becomes 160 and 60 becomes 140,
         // while x stays.
         EXPECT_EQ(e.Y1, 160);
         EXPECT_EQ(e.Y2, 140);
         EXPECT_EQ(e.X1, 10);
     }},
    {"a line at a slanted line swaps its axes", 0, 0, 400, 400, 200, 200, {ekLine, 10, 40, 30, 60},
     [](const TDrawEntity& e) {
         // At the diagonal x = y the coordinates change places, (10, 40) to (40, 10) and (30, 60)
         // to (60, 30). The tolerance covers float rounding on a slanted line.
         EXPECT_NEAR(e.X1, 40, 1e-4);
         EXPECT_NEAR(e.Y1, 10, 1e-4);
         EXPECT_NEAR(e.X2, 60, 1e-4);
         EXPECT_NEAR(e.Y2, 30, 1e-4);
     }},
    {"a dimension at a horizontal line negates its angle", 0, 100, 500, 100, 250, 100,
     {ekDimension, 10, 40, 60, 20, 0, 0, 0, 0, "", 0},
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Y1, 160);
         // The test body stores -22 in Pattern before the click, for dimensions at a horizontal
         // line.
         EXPECT_EQ(e.Pattern, 22);
     }},
    {"a dimension at a slanted line takes the angle of its ends", 0, 0, 400, 400, 200, 200,
     {ekDimension, 10, 40, 10, 80},
     [](const TDrawEntity& e) {
         // (40, 10) to (80, 10): level.
         EXPECT_EQ(e.Pattern, 0);
     }},
    {"a circle at a vertical line keeps its box unordered", 100, 0, 100, 500, 100, 250, {ekCircle, 10, 10, 50, 50},
     [](const TDrawEntity& e) {
         // 2 * 100 - 10 = 190 and 2 * 100 - 50 = 150, so X1 ends up the larger. Code that reads a
         // circle's box cannot count on X1 being the left side.
         EXPECT_EQ(e.X1, 190);
         EXPECT_EQ(e.X2, 150);
         EXPECT_EQ(e.Y1, 10);
     }},
    {"a circle at a slanted line keeps its size", 0, 0, 400, 400, 200, 200, {ekCircle, 10, 40, 50, 80},
     [](const TDrawEntity& e) {
         // The centre goes from (30, 60) to (60, 30) and the radius stays 20, which gives the box
         // (40, 10) to (80, 50).
         EXPECT_NEAR(e.X1, 40, 1e-4);
         EXPECT_NEAR(e.Y1, 10, 1e-4);
         EXPECT_NEAR(e.X2, 80, 1e-4);
         EXPECT_NEAR(e.Y2, 50, 1e-4);
     }},
    {"an arc 30..120 at a vertical line runs 60..150", 100, 0, 100, 500, 100, 250,
     {ekArc, 40, 50, 20, 1, 30, 120},
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.X1, 160);
         // A vertical line takes an angle a to 180 - a. The old end gives the new start, 180 - 120
         // = 60, and the old start the new end, 180 - 30 = 150, so the arc stays ascending.
         EXPECT_EQ(e.Z1, 60);
         EXPECT_EQ(e.Z2, 150);
     }},
    // Drawing the arc takes its angles into 0..360 (ascending).
    {"an arc at a horizontal line turns its angles over", 0, 100, 500, 100, 250, 100,
     {ekArc, 40, 50, 20, 1, 30, 120},
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Y1, 150);
         // A horizontal line takes a to -a, and start and end change places: 30..120 becomes
         // -120..-30. The 360 added on drawing makes that 240..330.
         EXPECT_EQ(e.Z1, -120 + 360);
         EXPECT_EQ(e.Z2, -30 + 360);
     }},
    {"an arc at a slanted line stays ascending", 0, 0, 400, 400, 200, 200,
     {ekArc, 40, 50, 20, 1, 10, 30},
     [](const TDrawEntity& e) {
         // The line's angle is -45 on the screen: -90 - 30 .. -90 - 10.
         EXPECT_NEAR(e.Z1, -120 + 360, 1e-3);
         EXPECT_NEAR(e.Z2, -100 + 360, 1e-3);
         EXPECT_NEAR(e.X1, 50, 1e-4);
     }},
    {"a closed figure's arc runs the other way round", 100, 0, 100, 500, 100, 250,
     {ekArc, 40, 50, 20, 2, 30, 120, 0, 0, "", 3},
     [](const TDrawEntity& e) { EXPECT_EQ(e.Y2, 1); }},
    {"an elliptical arc at a vertical line negates its turn", 100, 0, 100, 500, 100, 250,
     {ekEllipticalArc, 40, 50, 20, 0.5f, 30, 120},
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Z1, 60);
         EXPECT_EQ(e.Z2, 150);
         // The test body puts 15000 in Pattern, where this kind keeps its turn. The angles 30..120
         // go to 60..150 as for a plain arc.
         EXPECT_EQ(e.Pattern, -15000);
     }},
    {"a closed figure's filled elliptical arc keeps its turn in its text", 0, 100, 500, 100, 250, 100,
     {ekFilledEllipticalArc, 40, 50, 20, 0.5f, 30, 120, 0, 0, "15000", 2},
     [](const TDrawEntity& e) {
         EXPECT_EQ(e.Y1, 150);
         // Pattern belongs to the fill in this kind, so the turn is held as digits in Text. Both
         // start at 15000, which lets the two checks show that just the text changed sign.
         EXPECT_EQ(e.Text, "-15000");
         EXPECT_EQ(e.Pattern, 15000) << "the fill's own field stays";
         // The old end negated. Unlike the plain arc at the same line, it gets no 360 added.
         EXPECT_EQ(e.Z1, -120);
     }},
    {"an ellipse at a slanted line turns by twice the line's angle", 0, 0, 400, 400, 200, 200,
     {ekEllipse, 40, 50, 20, 0.5f, 10, 0},
     [](const TDrawEntity& e) { EXPECT_NEAR(e.Z1, -100, 1e-3); }},
    {"a text at a vertical line still reads left to right", 100, 0, 100, 500, 100, 250,
     {ekText, 10, 50, 40, 40, 0, 0, 0, 0, "ab"},
     [](const TDrawEntity& e) {
         // 2 * 100 - 40 = 160. Were the first corner reflected instead, the text would start at
         // 190 and run away from its mirrored place.
         EXPECT_EQ(e.X1, 160) << "the former second corner's reflection";
         EXPECT_EQ(e.Pattern, -15);
     }},
    {"a text at a horizontal line moves by its height field", 0, 100, 500, 100, 250, 100,
     {ekText, 10, 50, 40, 40, 0, 0, 0, 0, "ab"},
     [](const TDrawEntity& e) {
         // 2 * 100 - 50 = 150, and the height of 40 is added so that the upright letters cover the
         // reflected area.
         EXPECT_EQ(e.Y1, 150 + 40);
         EXPECT_EQ(e.Pattern, -15);
     }},
};

class MirrorKinds : public Mirror, public ::testing::WithParamInterface<KindCase> {};

}  // namespace

TEST_P(MirrorKinds, MirrorMoveReflectsInPlace) {
    const KindCase& k = GetParam();
    mirrorLine(k.lx1, k.ly1, k.lx2, k.ly2);
    TDrawEntity* e = picked({k.piece})[0];
    // The pick colour is showing and the own colour is put aside, as for an entity picked on the
    // screen. The command has to swap them back.
    e->Colour = PickColour, e->SavedColour = Blue;
    if (k.piece.kind == ekText) e->LineType = 40, e->Pattern = 15;
    if (k.piece.kind == ekEllipticalArc) e->Pattern = 15000;
    if (k.piece.kind == ekFilledEllipticalArc) e->Pattern = 15000;
    // The slanted case is left out because its angle is worked out anew from the reflected ends.
    if (k.piece.kind == ekDimension && k.ly1 == k.ly2) e->Pattern = -22;
    rightClick(k.clickX, k.clickY);

    EXPECT_EQ(DrawingStep[d], 2);
    // The moved entity carries the step of the change, the same one the drawing has advanced to.
    EXPECT_EQ(e->Step, 2);
    EXPECT_EQ(e->Colour, Blue) << "own colour back";
    EXPECT_EQ(e->SavedColour, 0u);
    EXPECT_EQ(SelectionDone + ToolBusyFlag + EditPicked, 0);
    k.check(*e);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MirrorKinds, ::testing::ValuesIn(kKinds));

TEST_F(Mirror, WithoutALineNearTheClickTheSelectionWaits) {
    mirrorLine(0, 100, 500, 100);
    TDrawEntity* e = picked({{ekLine, 10, 40, 30, 60}})[0];
    // The click is 200 pixels from the one line there is, so the command must change neither the
    // entity, the step nor the confirmed selection.
    rightClick(250, 300);
    EXPECT_EQ(statusText(), "選択基準線がありません");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(e->Y1, 40);
    EXPECT_EQ(e->Colour, PickColour);
    EXPECT_EQ(SelectionDone, 1);
    EXPECT_EQ(DrawingStep[d], 1);

    rightClick(250, 103);
    EXPECT_EQ(e->Y1, 160) << "the next right click within reach finds the line";
}

TEST_F(Mirror, TheNearestLineWinsAndOfTwoAsNearTheLaterOne) {
    mirrorLine(0, 100, 500, 100);
    mirrorLine(0, 110, 500, 110);
    TDrawEntity* e = picked({{ekLine, 10, 40, 30, 60}})[0];
    rightClick(250, 104);
    EXPECT_EQ(e->Y1, 160) << "4 pixels from y 100, 6 from y 110";

    // The first mirror left e and the drawing at step 2. Both go back to 1 so that the second
    // click starts from the same state as the first.
    for (TDrawEntity* x : live()) x->Step = x == e ? 1 : int32_t(x->Step);
    DrawingStep[d] = 1;
    // Called before Y1 is written by hand, while the entity still has the place it is filed under.
    // Changing it first would leave the index with a stale place.
    PlaceIndexBeforeChange(d, *e);
    e->Y1 = 40;
    pick(*e);
    rightClick(250, 105);
    // Both lines are 5 pixels away, and the one added later gives 2 * 110 - 40 = 180.
    EXPECT_EQ(e->Y1, 180) << "as near to both: the later one";
}

TEST_F(Mirror, MirrorCopyAppendsCopiesAndMarksTheSources) {
    EditCommand = ecMirrorCopy;
    mirrorLine(100, 0, 100, 500);
    // Shape 7 has two lines; shape 8 mixes a line with a circle, which is where the numbering of
    // the copies splits.
    const std::vector<TDrawEntity*> made = picked({{ekLine, 10, 10, 20, 10, 0, 0, 7},
                                                   {ekLine, 20, 10, 20, 30, 0, 0, 7},
                                                   {ekLine, 40, 10, 50, 10, 0, 0, 8},
                                                   {ekCircle, 60, 60, 70, 70, 0, 0, 8}});
    for (TDrawEntity* e : made) e->SavedColour = Blue;
    const int32_t shapes = DrawingShapeCounter[d];
    rightClick(100, 250);

    EXPECT_EQ(DrawingStep[d], 2);
    for (TDrawEntity* e : made) {
        EXPECT_EQ(e->Colour, Blue);
        EXPECT_EQ(e->SavedColour, TColor(-1)) << "a copy's source";
        EXPECT_LT(e->X1, 100) << "sources stay";
    }
    std::vector<TDrawEntity*> copies;
    for (TDrawEntity* e : live())
        if (e->Step == 2) copies.push_back(e);
    // Four and not eight: the sources get their colours back without taking the new step.
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0]->X1, 190);
    EXPECT_EQ(copies[3]->X1, 140);
    for (TDrawEntity* c : copies) {
        EXPECT_EQ(c->Colour, Blue);
        EXPECT_EQ(c->SavedColour, 0u);
    }
    // One new shape per source shape of lines; the circle one of its own.
    EXPECT_EQ(copies[0]->ShapeNo, copies[1]->ShapeNo);
    EXPECT_NE(copies[2]->ShapeNo, copies[1]->ShapeNo);
    EXPECT_NE(copies[3]->ShapeNo, copies[2]->ShapeNo);
    // New numbers start above the old counter, so a copy cannot join a shape that already exists.
    for (TDrawEntity* c : copies) EXPECT_GT(c->ShapeNo, shapes);
}

TEST_F(Mirror, AFilledCopyGetsItsOwnFillPicture) {
    EditCommand = ecMirrorCopy;
    mirrorLine(100, 0, 100, 500);
    TDrawEntity* face = picked({{ekFilledEdge, 10, 10, 20, 10, 0, 0, 7, 0, "", 1}})[0];
    face->BrushStyle = 0;
    // The fill refers to its picture by number, here the PictureId of the bitmap added below.
    face->FillColour = 5;
    BitmapItemTemplate = TBitmapItem{};
    BitmapItemTemplate.Step = 1;
    BitmapItemTemplate.TileMode = 1;
    BitmapItemTemplate.PictureId = 5;
    BitmapItemTemplate.Bitmap.SetSize(4, 4);
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, BitmapItemTemplate));
    // The counter has to match the highest number in use, so that the copy's picture gets 6 and
    // not one already taken.
    DrawingPictureCounter[d] = 5;
    rightClick(100, 250);

    TDrawEntity* copy = live().back();
    ASSERT_NE(copy, face);
    EXPECT_EQ(copy->FillColour, 6);
    EXPECT_EQ(face->FillColour, 5);
    std::vector<int32_t> pictures;
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (EntityLive(b.Step, d)) pictures.push_back(b.PictureId);
    EXPECT_EQ(pictures, (std::vector<int32_t>{5, 6}));
}

TEST_F(Mirror, OneUndoTakesEitherCommandBackAndTheSelectionWaitsToRepeatIt) {
    for (const int32_t command : {ecMirrorMove, ecMirrorCopy}) {
        SCOPED_TRACE(command);
        // Step -1 takes the entities of the previous round out of live(), so the indexes and
        // counts below start afresh for each command.
        for (TDrawEntity* x : live()) x->Step = -1;
        DrawingStep[d] = 1;
        EditCommand = command;
        mirrorLine(0, 100, 500, 100);
        const std::vector<TDrawEntity*> made = picked({{ekLine, 10, 40, 30, 60, 0, 0, 4}, {ekArc, 40, 50, 20, 1, 30, 120, 5}});
        for (TDrawEntity* e : made) e->SavedColour = Blue;
        const size_t before = live().size();
        rightClick(250, 100);
        ASSERT_EQ(DrawingStep[d], 2);

        w->UndoGo();
        EXPECT_EQ(DrawingStep[d], 1);
        // Read again from the store, so the checks hold whichever record the undo leaves live.
        // Index 0 is the mirror line, then come the line and the arc in the order they were added.
        std::vector<TDrawEntity*> back = live();
        ASSERT_EQ(back.size(), before) << "copies vanish";
        const TDrawEntity& line = *back[1];
        const TDrawEntity& arc = *back[2];
        EXPECT_EQ(line.Y1, 40);
        EXPECT_EQ(line.Colour, PickColour);
        EXPECT_EQ(line.SavedColour, Blue);
        EXPECT_EQ(line.Step, 1);
        EXPECT_EQ(line.ShapeNo, 4);
        EXPECT_EQ(arc.Z1, 30);
        EXPECT_EQ(arc.Y1, 50);
        EXPECT_EQ(SelectionDone, 1);

        // A release alone, with no press before it: the undo has restored SelectionDone, so the
        // selection is still confirmed. A copy then adds two entities to the three, a move none.
        w->Image1MouseUp(Qt::RightButton, {}, 250, 100);
        EXPECT_EQ(DrawingStep[d], 2) << "the next right release mirrors again";
        EXPECT_EQ(live().size(), command == ecMirrorCopy ? before + 2 : before);
    }
}

TEST_F(Mirror, InA3DViewTheLastLineWithinFivePixelsWins) {
    Is3DView = 1;
    ViewDistanceInfinite = 1;   // a parallel view: plan lines level on the plan stay level
    mirrorLine(0, 100, 500, 100);
    mirrorLine(0, 104, 500, 104);
    TDrawEntity* e = picked({{ekLine, 10, 40, 30, 60}})[0];
    // Pixels and drawing units differ in this view, so the plan point is projected first and
    // rounded to a whole pixel. It lies 1 unit from y 100 and 3 from y 104; the later line gives 2
    // * 104 - 40 = 168, the nearer would give 160.
    const ScreenPoint at = ScreenOf3D(250, 101, 0, 1);
    rightClick(int(std::lround(double(at.x))), int(std::lround(double(at.y))));
    EXPECT_EQ(e->Y1, 168) << "the later line, though the other lies nearer";
}
