// Scaling a figure: the factor the pointer gives, the outlines a move draws,
// the base point, the carry-out by kind, a typed factor, a held table, no
// trail, and the one undo step.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <cmath>
#include "app/mainform.h"
#include "state/figure_settings.h"
#include "input/edit_drag_fixture.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "tools/edit/scaledrag.h"
#include "window/undo.h"

namespace {

// TColor keeps red in its low byte. The release and undo tests expect this colour back once the
// selection colour is gone.
constexpr TColor Red = 0x0000FF;

// The paint box is 600 pixels wide: a factor of 2 lies 150 pixels right of
// the fixed point, 0 a quarter width (150 pixels) left of it.
class Scale : public EditDragFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up returns from that function alone; the wrapper makes
        // this one stop too, before `w` is used.
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        EditCommand = ecScaleFigure;
        InputPhase = 8;
        w->Label5->setText("倍率");
    }
    // The held outlines as one pointer move to (x, y) draws them, the last
    // one at (lastX, y).
    std::vector<TMetaRecord> movedTo(int lastX, int x, int y) {
        // Sets by hand what a right release leaves, so the drawing can be tested without mouse
        // events. The factor is 1 + (x - 300) / 150: x 450 gives 2, x 0 gives -1.
        EditPicked = 1;
        MoveBaseX = 300, MoveBaseY = 200;
        LastPointer = TPoint{lastX, y};
        PreviewOffScreen = 0;
        return recorded([&](TCanvas& c) { DrawScaleDrag(*w, c, x, y); });
    }
    // The selection confirmed, the base point fixed at (bx, by) by the right
    // release, and the pointer moved to (x, y).
    void fixBaseAndMove(const std::vector<TDrawEntity*>& picked, int bx, int by, int x, int y) {
        selectFor(ecScaleFigure, picked);
        moveTo(bx, by);
        release(Qt::RightButton, bx, by);
        // A failure here leaves only this helper, and the calling test runs on. `picked` may be
        // empty if a picture is selected instead.
        ASSERT_EQ(EditPicked, 1);
        moveTo(x, y);
    }
};

// A MoveTo starts the list again and a LineTo adds its point, so the last four numbers are the
// final segment drawn. `calls` must hold a MoveTo and a later LineTo, or end() - 4 would lie
// before the start.
std::vector<int> lastLine(const std::vector<TMetaRecord>& calls) {
    std::vector<int> out;
    for (const TMetaRecord& r : calls)
        if (r.Op == TMetaOp::MoveTo) out = r.Args.Vector();
        else if (r.Op == TMetaOp::LineTo) out.insert(out.end(), r.Args.begin(), r.Args.end());
    return std::vector<int>(out.end() - 4, out.end());
}

}  // namespace

TEST_F(Scale, ThePointersDistanceFromTheFixedPointGivesOneFactor) {
    // The first end lies on the fixed point and stays there. Factor 2 takes the other to (300 +
    // 100 * 2, 200 + 50 * 2) = (500, 300), factor -1 to (200, 150).
    hold({{ekLine, 300, 200, 400, 250}});
    const struct {
        const char* title;
        int x;
        std::vector<int> line;
    } rows[] = {
        {"straight above: 1", 300, {300, 200, 400, 250}},
        {"a quarter width right: 2", 450, {300, 200, 500, 300}},
        {"a quarter width left: 0, collapsed", 150, {300, 200, 300, 200}},
        {"further left: negative, mirrored", 0, {300, 200, 200, 150}},
    };
    for (const auto& r : rows)
        for (const int y : {0, 399}) {
            // Old and new pointer coincide, so the same outline is expected twice, and the
            // pointer's y must make no difference.
            const auto calls = movedTo(r.x, r.x, y);
            ASSERT_EQ(only(calls, TMetaOp::LineTo).size(), 2u) << r.title << ": erased once, drawn once";
            EXPECT_EQ(lastLine(calls), r.line) << r.title << " at y " << y;
        }
}

TEST_F(Scale, AHeldTableFollowsThePointerPerAxisAndNeedsAnExtent) {
    HeldFigureFromTable = 1;
    // An axis's factor is the distance from the fixed point to the pointer over the extent: (400 -
    // 100) / (400 - 200) = 1.5 in x, (300 - 200) / (300 - 100) = 0.5 in y.
    FigureXLow = 200, FigureXHigh = 400, FigureYLow = 100, FigureYHigh = 300;
    hold({{ekLine, 200, 100, 400, 300}, {ekCircle, 300, 200, 400, 300}});
    EditPicked = 1;
    MoveBaseX = 400, MoveBaseY = 300;
    LastPointer = TPoint{100, 200};
    const auto calls = recorded([&](TCanvas& c) { DrawScaleDrag(*w, c, 100, 200); });
    // x by 1.5, y by 0.5; the circle by the x factor alone.
    EXPECT_EQ(lastLine(calls), (std::vector<int>{100, 200, 400, 300}));
    ASSERT_EQ(only(calls, TMetaOp::Ellipse).size(), 2u);
    // Both sides of the box take 1.5 so that the circle stays round: 400 - 100 * 1.5 = 250 and 300
    // - 100 * 1.5 = 150.
    EXPECT_EQ(only(calls, TMetaOp::Ellipse)[1].Args, (std::vector<int>{250, 150, 400, 300}));

    // Each pass flattens one axis and restores the other, so the two zero extents are tested
    // apart.
    for (const bool alongX : {true, false}) {
        FigureXLow = alongX ? FigureXHigh : 200;
        FigureYLow = alongX ? 100 : FigureYHigh;
        EXPECT_THROW(recorded([&](TCanvas& c) { DrawScaleDrag(*w, c, 100, 200); }), EMathError);
    }
    // A move or a release ends the gesture and changes nothing.
    TDrawEntity* e = add({{ekLine, 300, 200, 400, 250}})[0];
    // The last pass left the y extent at zero, so the real move and release below meet the same
    // error.
    selectFor(ecScaleFigure, {e});
    EditPicked = FirstPointTaken = 1;
    moveTo(120, 210);
    EXPECT_EQ(ToolBusyFlag + FirstPointTaken, 0);
    // The move has cleared both flags; they are raised again so that the release has something to
    // clear.
    ToolBusyFlag = FirstPointTaken = 1;
    release(Qt::LeftButton, 130, 220);
    EXPECT_EQ(ToolBusyFlag + FirstPointTaken, 0);
    EXPECT_EQ(e->X2, 400);
    EXPECT_EQ(DrawingStep[d], 1);
}

TEST_F(Scale, EachKindShowsItsScaledOutline) {
    hold({{ekCircle, 300, 200, 320, 220},
          {ekArc, 320, 200, 10, 1, 0, 90},
          {ekEllipticalArc, 320, 200, 10, 0.5f, 0, 90},
          {ekEllipse, 320, 200, 10, 0.5f, 0},
          {ekText, 320, 200, 350, 190}});
    const auto calls = movedTo(450, 450, 100);
    // Index 0 is the erasing call, index 1 the drawing one. At factor 2 about (300, 200) the
    // centres go from x 320 to 340 and the radii from 10 to 20.
    const auto ellipses = only(calls, TMetaOp::Ellipse), arcs = only(calls, TMetaOp::Arc);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[1].Args, (std::vector<int>{300, 200, 340, 240}));
    ASSERT_EQ(arcs.size(), 2u);
    // The box comes first, then the start and end points. Screen y grows downwards, so the end at
    // 90 degrees lies above the centre, at (340, 180).
    EXPECT_EQ(arcs[1].Args, (std::vector<int>{320, 180, 360, 220, 360, 200, 340, 180}));
    // Sampled a point a degree, whole buffers: 360 points each.
    const auto polylines = only(calls, TMetaOp::Polyline), polygons = only(calls, TMetaOp::Polygon);
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[1].Args.size(), 720u);
    EXPECT_EQ((std::vector<int>(polylines[1].Args.begin(), polylines[1].Args.begin() + 2)), (std::vector<int>{360, 200}));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(only(calls, TMetaOp::TextOut).size(), 0u) << "a text shows nothing";
}

TEST_F(Scale, TheBasePointTakesTheSnapOrWarnsWithoutASelection) {
    TDrawEntity* e = add({{ekLine, 100, 100, 200, 100}})[0];
    selectFor(ecScaleFigure, {e});
    // The snap lies away from the release at (50, 60), so a base of (150, 120) can only come from
    // it. Taking the snap also uses it up.
    SnapHitNext = 1, SnapNextX = 150, SnapNextY = 120;
    release(Qt::RightButton, 50, 60);
    EXPECT_EQ(MoveBaseX, 150);
    EXPECT_EQ(MoveBaseY, 120);
    EXPECT_EQ(SnapHitNext, 0);
    EXPECT_EQ(EditPicked, 1);
    EXPECT_EQ(statusText(), "ドラッグしてください。原点右：拡大、原点左：縮小");
    // The copy is there as soon as the base is fixed, before any scaling, so it still has the old
    // coordinates.
    EXPECT_EQ(RecordsOf<TFigureEntity>(CopyBuffer).begin()->X1, 100) << "the undo copy";

    // The line stays in the drawing but is no longer selected, so the release warns and drops the
    // command's flags instead of fixing a base.
    DeselectEntity(*e);
    selectFor(ecScaleFigure, {});
    release(Qt::RightButton, 50, 60);
    EXPECT_EQ(statusText(), "選択図形がありません");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(SelectionDone + EditPicked + ToolBusyFlag, 0);
}

TEST_F(Scale, TheReleaseScalesEveryKindByItsGeometry) {
    struct Row {
        const char* title;
        Piece piece;
        int releaseX;   // 450: factor 2; 0: factor -1; 300: factor 1
        // Runs after the release. Factor 2 about (300, 200) takes (310, 210) to (320, 220) and
        // (320, 230) to (340, 260).
        std::function<void(const TDrawEntity&)> check;
    };
    const Row rows[] = {
        {"a line, both ends", {ekLine, 310, 210, 320, 230}, 450,
         [](const TDrawEntity& e) {
             EXPECT_EQ(e.X1, 320); EXPECT_EQ(e.Y1, 220); EXPECT_EQ(e.X2, 340); EXPECT_EQ(e.Y2, 260);
         }},
        {"a dimension, both ends", {ekDimension, 310, 210, 320, 230, 0, 0, 0, 30}, 450,
         [](const TDrawEntity& e) {
             // Its angle stays as the model had it: a repair draws for the screen alone.
             EXPECT_EQ(e.X2, 340); EXPECT_EQ(e.Y2, 260); EXPECT_EQ(e.Pattern, 30);
         }},
        {"a circle, its box", {ekCircle, 310, 210, 330, 230}, 450,
         [](const TDrawEntity& e) { EXPECT_EQ(e.X1, 320); EXPECT_EQ(e.X2, 360); EXPECT_EQ(e.Y2, 260); }},
        {"a text, its size and width with its points", {ekText, 310, 210, 340, 200, 0, 0, 0, 20, "ab"}, 450,
         [](const TDrawEntity& e) {
             EXPECT_EQ(e.X1, 320); EXPECT_EQ(e.Y1, 220);
             // For a text these two fields scale with the factor, while Pattern keeps the 20 it
             // was given.
             EXPECT_EQ(e.LineType, 200); EXPECT_EQ(e.FillColour, 100); EXPECT_EQ(e.Pattern, 20);
         }},
        {"an arc, centre and radius", {ekArc, 310, 210, 10, 1, 30, 120}, 450,
         [](const TDrawEntity& e) {
             // X1 and Y1 are the centre and X2 the radius; a positive factor leaves the angles
             // alone.
             EXPECT_EQ(e.X1, 320); EXPECT_EQ(e.Y1, 220); EXPECT_EQ(e.X2, 20); EXPECT_EQ(e.Z1, 30);
         }},
        {"a sector, centre and radius", {ekSector, 310, 210, 10, 1, 30, 120}, 450,
         [](const TDrawEntity& e) { EXPECT_EQ(e.X1, 320); EXPECT_EQ(e.X2, 20); }},
        {"an ellipse keeps its ratio", {ekEllipse, 310, 210, 10, 0.5f, 15}, 450,
         [](const TDrawEntity& e) {
             // Y2 is the ratio of the axes, so scaling it along with X2 would change the ellipse's
             // form.
             EXPECT_EQ(e.X1, 320); EXPECT_EQ(e.X2, 20); EXPECT_EQ(e.Y2, 0.5f); EXPECT_EQ(e.Z1, 15);
         }},
        {"a negative factor turns an arc half round through the fixed point", {ekArc, 310, 210, 10, 1, 30, 120}, 0,
         [](const TDrawEntity& e) {
             // The centre goes to 300 - 10 = 290 and 200 - 10 = 190. The radius stays positive and
             // the sign goes into the angles: 30 + 180 = 210, 120 + 180 = 300.
             EXPECT_EQ(e.X1, 290); EXPECT_EQ(e.Y1, 190); EXPECT_EQ(e.X2, 10);
             EXPECT_EQ(e.Z1, 210); EXPECT_EQ(e.Z2, 300);
         }},
        {"a factor of 1 only restamps", {ekLine, 310, 210, 320, 230}, 300,
         [](const TDrawEntity& e) { EXPECT_EQ(e.X1, 310); EXPECT_EQ(e.Y2, 230); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        TDrawEntity* e = add({r.piece})[0];
        // The rows share one drawing whose step grows with each release, so the check is relative
        // to the step before it.
        const int32_t step = DrawingStep[d];
        fixBaseAndMove({e}, 300, 200, r.releaseX, 250);
        release(Qt::LeftButton, r.releaseX, 250);
        EXPECT_EQ(DrawingStep[d], step + 1);
        EXPECT_EQ(e->Step, step + 1);
        EXPECT_EQ(e->Colour, Red) << "its own colour again";
        EXPECT_EQ(e->DrawState, 0) << "drawn";
        EXPECT_EQ(EditPicked + SelectionDone + ToolBusyFlag, 0);
        r.check(*e);
        e->Step = -1;
    }
}

TEST_F(Scale, ATypedFactorIsCheckedBeforeAnythingChanges) {
    TDrawEntity* e = add({{ekLine, 310, 210, 320, 230}})[0];
    // The pointer alone would give factor 2 and X2 340, so an X2 still at 320 shows that the
    // release stopped before scaling.
    fixBaseAndMove({e}, 300, 200, 450, 250);
    for (const char* bad : {"abc", "0"}) {
        w->Edit1->setEditText(bad);
        release(Qt::LeftButton, 450, 250);
        EXPECT_EQ(StatusWarning, 1) << bad;
        EXPECT_EQ(statusText(), std::string(bad) == "0" ? "倍率にはゼロ以外の実数を入力" : "数値入力エラー");
        EXPECT_EQ(e->X2, 320) << bad;
        EXPECT_EQ(DrawingStep[d], 1);
        EXPECT_EQ(EditPicked, 1) << "the command waits for another release";
    }
    w->Edit1->setEditText("3");
    // A move after the typing does not displace the typed value. The pointer at 400 would give
    // about 1.67; 3 gives 300 + 20 * 3 = 360 and 200 + 30 * 3 = 290.
    moveTo(400, 250);
    release(Qt::LeftButton, 400, 250);
    EXPECT_EQ(e->X2, 360) << "the typed factor, not the pointer's";
    EXPECT_EQ(e->Y2, 290);
}

TEST_F(Scale, AFactorOfZeroFromThePointerChangesNothing) {
    TDrawEntity* e = add({{ekLine, 310, 210, 320, 230}})[0];
    // A quarter width left of the base the factor is 0. The drag can show that collapsed outline,
    // but the release refuses it, as a figure shrunk to a point could not be scaled back.
    fixBaseAndMove({e}, 300, 200, 150, 250);
    release(Qt::LeftButton, 150, 250);
    EXPECT_EQ(statusText(), "倍率にはゼロ以外の実数を入力");
    EXPECT_EQ(e->X1, 310);
    EXPECT_EQ(EditPicked, 1);
}

TEST_F(Scale, PicturesScaleWithTheSelection) {
    // The template is shared state, so it is reset before use to drop what an earlier user left in
    // it.
    BitmapItemTemplate = TBitmapItem{};
    BitmapItemTemplate.Step = 1;
    BitmapItemTemplate.Picked = 1;
    BitmapItemTemplate.X1 = 310, BitmapItemTemplate.Y1 = 210, BitmapItemTemplate.X2 = 330, BitmapItemTemplate.Y2 = 220;
    BitmapItemTemplate.Bitmap.SetSize(4, 4);
    TBitmapItem* picture = TBitmapItem::Init(nullptr, BitmapItemTemplate);
    DrawingBitmaps[d]->Add(picture);
    // No entity is passed: the picked picture alone has to count as a selection, or the helper's
    // check of EditPicked fails.
    fixBaseAndMove({}, 300, 200, 450, 250);
    const auto calls = recorded([&](TCanvas& c) { DrawScaleDrag(*w, c, 450, 250); });
    ASSERT_FALSE(only(calls, TMetaOp::Rectangle).empty());
    EXPECT_EQ(only(calls, TMetaOp::Rectangle).back().Args, (std::vector<int>{320, 220, 360, 240}));

    release(Qt::LeftButton, 450, 250);
    EXPECT_EQ(picture->X1, 320);
    EXPECT_EQ(picture->Y2, 240);
    EXPECT_EQ(picture->Step, 2);
    EXPECT_EQ(picture->Picked, 0);

    w->UndoGo();
    const TBitmapItem* back = nullptr;
    // The live record is found by its step instead of through `picture`, so the test does not
    // depend on which record the undo brings back.
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (EntityLive(b.Step, d)) back = &b;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->X1, 310);
    EXPECT_EQ(back->Y2, 220);
}

TEST_F(Scale, OneUndoBringsTheSelectionBackAsItWas) {
    // Different shape numbers, 4 and 5, let the checks after the undo tell the two entities apart.
    const std::vector<TDrawEntity*> made = add({{ekLine, 310, 210, 320, 230, 0, 0, 4}, {ekArc, 310, 210, 10, 1, 30, 120, 5}});
    fixBaseAndMove(made, 300, 200, 450, 250);
    release(Qt::LeftButton, 450, 250);
    ASSERT_EQ(DrawingStep[d], 2);

    w->UndoGo();
    EXPECT_EQ(DrawingStep[d], 1);
    const std::vector<TDrawEntity*> back = live();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->X2, 320);
    EXPECT_EQ(back[0]->Colour, Red);
    EXPECT_EQ(back[0]->Step, 1);
    EXPECT_EQ(back[0]->ShapeNo, 4);
    EXPECT_EQ(back[1]->X2, 10);
    EXPECT_EQ(back[1]->ShapeNo, 5);

    // The command is still chosen: a new selection scales again.
    fixBaseAndMove(back, 300, 200, 450, 250);
    release(Qt::LeftButton, 450, 250);
    EXPECT_EQ(back[0]->X2, 340);
}

TEST_F(Scale, AHeldTableIsPlacedFittedToTheDrag) {
    HeldFigureFromTable = 1;
    EmptyBuffer(PlaceBuffer);
    for (const Held& h : {Held{ekLine, 0, 0, 100, 0}, Held{ekText, 10, 20, 40, 10}, Held{11, 100, 50, 100, 50}}) {
        TFigureEntity f;
        f.Kind = h.kind, f.X1 = h.x1, f.Y1 = h.y1, f.X2 = h.x2, f.Y2 = h.y2, f.Step = 1;
        f.LineType = h.kind == ekText ? 30 : 1, f.FillColour = h.kind == ekText ? 20 : 0;
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
    }
    EditCommand = ecScaleFigure;
    EditPicked = SelectionDone = ToolBusyFlag = 1;
    // The fixed point is the table's high corner; the release stretches it
    // by 2 in x and in y.
    MoveBaseX = 200, MoveBaseY = 100;
    // Low lies above high, so extent and drag are both negative and the factors positive: (200 -
    // 400) / (200 - 300) = 2 and (100 - 200) / (100 - 150) = 2.
    FigureXLow = 300, FigureXHigh = 200, FigureYLow = 150, FigureYHigh = 100;
    // Read before the release, because placing takes the next number and gives it to both parts.
    const int32_t shapes = DrawingShapeCounter[d];
    moveTo(400, 200);
    release(Qt::LeftButton, 400, 200);
    const std::vector<TDrawEntity*> placed = live();
    ASSERT_EQ(placed.size(), 2u) << "lines and texts, not the reference point";
    EXPECT_EQ(placed[0]->X2, 400);
    // The buffer's origin lands on the fixed point: 200 + 10 * 2 = 220 and 100 + 20 * 2 = 140.
    EXPECT_EQ(placed[1]->X1, 220);
    EXPECT_EQ(placed[1]->Y1, 140);
    EXPECT_EQ(placed[1]->LineType, 60);
    EXPECT_EQ(placed[1]->FillColour, 40);
    EXPECT_EQ(placed[0]->ShapeNo, shapes + 1) << "a shape of its own";
    EXPECT_EQ(placed[1]->ShapeNo, shapes + 1);
    // Placing a table ends the command, whereas after scaling a selection it stays chosen.
    EXPECT_EQ(EditCommand, ecNone);
}

TEST_F(Scale, MovesAndTheReleaseLeaveNoTrail) {
    const std::vector<TDrawEntity*> made = add({{ekLine, 310, 210, 360, 260},
                                                {ekCircle, 320, 220, 350, 240},
                                                {ekArc, 330, 230, 20, 1, 30, 200},
                                                {ekEllipticalArc, 330, 230, 20, 0.5f, 10, 300},
                                                {ekEllipse, 300, 250, 15, 0.4f, 30}});
    selectFor(ecScaleFigure, made);
    // The fixed point's mark stands clear of the entities.
    moveTo(250, 150);
    release(Qt::RightButton, 250, 150);
    processEvents();
    const QImage marked = shown();
    // The sixth move ends at (250 + 222, 150 + 66) = (472, 216), the point of the release below.
    for (int k = 1; k <= 6; ++k) moveTo(250 + 37 * k, 150 + 11 * k);
    EXPECT_NE(shown(), marked);
    // What the release erases with is what the moves left.
    EraseScaleDrag(*w, *w->image1->Canvas());
    EXPECT_EQ(shown(), marked);
    // Erasing draws the same outline over itself: the first call took it off, this one puts it
    // back, so the release meets the screen as the last move left it.
    EraseScaleDrag(*w, *w->image1->Canvas());
    release(Qt::LeftButton, 472, 216);
    const QImage visible = shown();   // before Qt's events run
    // A leftover outline or an entity not redrawn would make the screen differ from a full
    // repaint.
    EXPECT_EQ(visible, freshRepaint());
}
