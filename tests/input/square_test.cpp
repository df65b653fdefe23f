// The rectangle by side and the squares by diagonal, by centre and on a
// side: the corners of their clicks, the base side's snaps, the looks of the
// single figure, the double-line squares with their ring and numbering, and
// that no band leaves a trail. One drawing unit a pixel.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <cmath>
#include <string>
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/pixel_view_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "platform/beep.h"
#include "render/renderstate.h"
#include "state/rectangle_settings.h"
#include "state/band.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

using Corners = std::vector<Corner>;

class Squares : public PixelViewFixture {
public:
    // The clicks of a tool with the pointer moving to each before it.
    std::vector<TDrawEntity*> draw(int32_t mode, std::initializer_list<TPoint> clicks) {
        const size_t before = entities().size();
        choose(mode);
        for (const TPoint& p : clicks) {
            moveTo(p.x + 3, p.y + 2);
            moveTo(p.x, p.y);
            click(p.x, p.y);
        }
        return madeSince(before);
    }
};

}  // namespace

TEST_F(Squares, RectangleBySideStandsOnItsBaseOnThePointersSide) {
    struct Row {
        const char* title;
        TPoint b, e, p;
        Corners corners;
    };
    const Row rows[] = {
        {"release above", {100, 100}, {200, 100}, {150, 70}, {{100, 100}, {100, 70}, {200, 70}, {200, 100}}},
        {"release below", {100, 100}, {200, 100}, {150, 130}, {{100, 100}, {100, 130}, {200, 130}, {200, 100}}},
        {"45 degrees: the pointer's y", {100, 100}, {150, 50}, {300, 30}, {{100, 100}, {80, 80}, {130, 30}, {150, 50}}},
        {"steep: the pointer's x", {100, 100}, {120, 200}, {60, 500}, {{100, 100}, {40, 112}, {60, 212}, {120, 200}}},
        {"level with the base end: no height", {100, 100}, {200, 100}, {250, 100},
         {{100, 100}, {100, 100}, {200, 100}, {200, 100}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        const auto made = draw(tmRectangleBySide, {r.b, r.e, r.p});
        ASSERT_EQ(made.size(), 8u);
        expectRound(made, 0, r.corners);
        expectRound(made, 4, r.corners);
        EXPECT_EQ(BaseSideGiven + FirstPointTaken + ToolBusyFlag, 0);
    }
    // A base at 30 degrees: the far side parallel to it, the height at right angles.
    const auto made = draw(tmRectangleBySide, {{100, 300}, {187, 250}, {250, 100}});
    const TDrawEntity &base = *made[7], &far = *made[5], &height = *made[4];
    EXPECT_NEAR((far.X2 - far.X1) * (base.Y2 - base.Y1) - (far.Y2 - far.Y1) * (base.X2 - base.X1), 0, 1e-2);
    EXPECT_NEAR((height.X2 - height.X1) * (base.X2 - base.X1) + (height.Y2 - height.Y1) * (base.Y2 - base.Y1), 0, 1e-2);
    EXPECT_NEAR(far.Y2, 100, 1e-3);
}

TEST_F(Squares, RectangleBySideTakesTheTypedStartTheSnappedEndAndNothingAtTheHeight) {
    choose(tmRectangleBySide);
    w->Edit1->setEditText("40");
    w->Edit2->setEditText("0");
    moveTo(100, 100);
    click(100, 100);
    EXPECT_FLOAT_EQ(BasePointX, 40);
    // Typed values at the base end are not taken.
    w->Edit1->setEditText("300");
    w->Edit2->setEditText("0");
    moveTo(200, 120);
    click(200, 120);
    EXPECT_FLOAT_EQ(StepScreenX, 200);
    EXPECT_FLOAT_EQ(StepScreenY, 120);
    w->Image1MouseDown(Qt::RightButton, ssRight, 0, 0);
    release(Qt::RightButton, 0, 0);
    // A snap is, with its beep.
    moveTo(100, 100);
    click(100, 100);
    moveTo(200, 120);
    press(200, 120);
    SnapHitNext = 1, SnapNextX = 210, SnapNextY = 130;
    const int beeps = BeepsSounded;
    release(Qt::LeftButton, 200, 120);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    EXPECT_FLOAT_EQ(StepScreenX, 210);
    EXPECT_FLOAT_EQ(StepScreenY, 130);
    EXPECT_EQ(BaseSideGiven, 1);
    // The height takes the release, not a snap.
    moveTo(210, 60);
    press(210, 60);
    SnapHitNext = 1, SnapNextX = 400, SnapNextY = 300;
    const size_t before = entities().size();
    release(Qt::LeftButton, 210, 60);
    const auto made = madeSince(before);
    ASSERT_EQ(made.size(), 8u);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    // The far side through the release's y.
    EXPECT_NEAR(made[5]->Y2, 60, 1e-3);
}

TEST_F(Squares, TheBaseEndFollowsTheOrthogonalSnap) {
    struct Row {
        const char* title;
        int32_t mode;
        float angle;
        TPoint start, release;
        float endX, endY;
        uint8_t taken;
    };
    const Row rows[] = {
        {"as far across as down: horizontal", tmRectangleBySide, 0, {100, 100}, {150, 150}, 150, 100, 1},
        {"steeper: vertical", tmRectangleBySide, 0, {100, 100}, {140, 150}, 100, 150, 1},
        {"turned, straight below: left as clicked", tmRectangleBySide, 30, {100, 100}, {100, 160}, 100, 160, 1},
        {"turned, a = 45: on the base line", tmRectangleBySide, -45, {100, 100}, {150, 100}, 150, 150, 1},
        {"turned, a = -45: on its normal", tmSquareBySide, 45, {100, 100}, {150, 100}, 100, 100, 1},
        {"square, turned, straight below: not taken", tmSquareBySide, 30, {100, 100}, {100, 160}, 100, 160, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        SnapOrtho = 1, BaseCoordAngle = r.angle;
        choose(r.mode);
        moveTo(r.start.x, r.start.y);
        click(r.start.x, r.start.y);
        moveTo(r.release.x, r.release.y);
        click(r.release.x, r.release.y);
        EXPECT_NEAR(StepScreenX, r.endX, 1e-3);
        EXPECT_NEAR(StepScreenY, r.endY, 1e-3);
        EXPECT_EQ(BaseSideGiven, r.taken);
        EXPECT_EQ(FirstPointTaken, 1);
        click(r.release.x + 30, r.release.y);   // the height, the side or the end again
        w->Image1MouseDown(Qt::RightButton, ssRight, 0, 0);
        release(Qt::RightButton, 0, 0);
        processEvents();
    }
}

TEST_F(Squares, RectangleBySideRefusesABaseWithoutLengthAndTakesTheTurnedOffset) {
    choose(tmRectangleBySide);
    moveTo(100, 100);
    click(100, 100);
    moveTo(100, 100);
    click(100, 100);
    EXPECT_EQ(BaseSideGiven, 0);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(statusText(), "左クリック：底辺の終点指示、右クリック：作図キャンセル");
    moveTo(200, 100);
    click(200, 100);
    EXPECT_EQ(BaseSideGiven, 1);
    // The offset boxes' 10 at a base angle of 90: every corner 10 further down.
    w->Edit4->setVisible(true);
    w->Edit4->setText("10");
    w->Edit5->setText("0");
    BaseCoordAngle = 90;
    const size_t before = entities().size();
    moveTo(150, 60);
    click(150, 60);
    const auto made = madeSince(before);
    expectRound(made, 4, {{100, 110}, {100, 70}, {200, 70}, {200, 110}}, 1e-3f);
    for (const TDrawEntity* e : made) EXPECT_EQ(e->Z1 + e->Z2, 0);
}

TEST_F(Squares, ByDiagonalAndByCentreTheCornersOfTheBand) {
    auto made = draw(tmSquare, {{100, 100}, {200, 100}});
    ASSERT_EQ(made.size(), 8u);
    expectRound(made, 4, {{100, 100}, {150, 50}, {200, 100}, {150, 150}});
    made = draw(tmSquareByCentre, {{100, 100}, {110, 100}});
    expectRound(made, 4, {{90, 100}, {100, 90}, {110, 100}, {100, 110}});
    // The base angle does not turn it; the corner is the band's, not the release's.
    BaseCoordAngle = 30;
    choose(tmSquareByCentre);
    click(100, 100);
    moveTo(110, 100);
    const size_t before = entities().size();
    press(130, 140);
    release(Qt::LeftButton, 130, 140);
    expectRound(madeSince(before), 4, {{90, 100}, {100, 90}, {110, 100}, {100, 110}});
    EXPECT_FLOAT_EQ(VertexX[1], 110);
}

TEST_F(Squares, ByDiagonalOnItsFirstCornerAndItsLooks) {
    PenColour = 0xFF, LineStyle = 2, PenWidth = 3, Toumei = 2;
    SpecialLayers[7] = 5;
    struct Row {
        const char* title;
        uint8_t doubled, baseLine, aux;
        size_t made;
        TColor colour;
        int32_t lineType;
        uint8_t layer;
    };
    const Row rows[] = {
        {"plain: faces and the pen", 0, 0, 0, 8, 0xFF, 3, 0},
        {"base line shown: faces and the grey base line", 0, 1, 0, 8, 0x808080, 4, 0},
        {"auxiliary: no faces", 0, 0, 1, 4, 0x808080, 13, 5},
        {"doubled: nothing of no size", 1, 0, 0, 0, 0, 0, 0},
        {"doubled with the base line: the base square alone", 1, 1, 0, 4, 0x808080, 4, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        DoubleAllFigures = r.doubled, WLineShowBaseLine = r.baseLine, AuxLineTypeSelected = r.aux;
        const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
        const auto made = draw(tmSquare, {{100, 100}, {100, 100}});
        EXPECT_EQ(DrawingStep[d], step + 1);
        EXPECT_EQ(DrawingShapeCounter[d], shape + 1);
        ASSERT_EQ(made.size(), r.made);
        for (size_t k = r.made - std::min<size_t>(r.made, 4); k < r.made; ++k) {
            const TDrawEntity& e = *made[k];
            EXPECT_EQ(e.Colour, r.colour);
            EXPECT_EQ(e.LineType, r.lineType);
            EXPECT_EQ(e.Layer, r.layer);
            EXPECT_FLOAT_EQ(e.X1, 100);
            EXPECT_FLOAT_EQ(e.Y2, 100);
            // The outline keeps the draw mode the faces left.
            if (r.made == 8) EXPECT_EQ(e.DrawMode, 2);
        }
    }
}

TEST_F(Squares, DoubleSquaresByDiagonalAndCentreTheirRingAndTwoSnaps) {
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = 10, DoubleLineRightOffset = 5;
    // Outlines 10 outside and 5 inside the square (100, 100) .. (200, 200).
    auto made = draw(tmSquare, {{100, 100}, {200, 200}});
    ASSERT_EQ(made.size(), 18u);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(made[size_t(i)]->PolyIndex, i < 9 ? -(i + 1) : 10);
    expectRound(made, 10, {{90, 90}, {210, 90}, {210, 210}, {90, 210}}, 1e-3f);
    expectRound(made, 14, {{105, 105}, {195, 105}, {195, 195}, {105, 195}}, 1e-3f);
    EXPECT_FLOAT_EQ(VertexX[6], 105);
    // By centre, the inner offset past half the side: the ring is built all the same.
    DoubleLineRightOffset = 30;
    made = draw(tmSquareByCentre, {{150, 150}, {170, 170}});
    ASSERT_EQ(made.size(), 18u);
    expectRound(made, 14, {{160, 160}, {140, 160}, {140, 140}, {160, 140}}, 1e-3f);
    // With the base line shown a snapped corner is taken twice: two beeps.
    WLineShowBaseLine = 1;
    choose(tmSquare);
    click(100, 100);
    moveTo(150, 150);
    press(150, 150);
    SnapHitNext = 1, SnapNextX = 200, SnapNextY = 200;
    const int beeps = BeepsSounded;
    const size_t before = entities().size();
    release(Qt::LeftButton, 150, 150);
    EXPECT_EQ(BeepsSounded, beeps + 2);
    made = madeSince(before);
    ASSERT_EQ(made.size(), 22u);
    expectRound(made, 0, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 1e-3f);
    for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
}

TEST_F(Squares, OnASideTheReleaseChoosesTheSide) {
    struct Row {
        TPoint b, e, p;
        Corners corners;
    };
    // The Part's cases about the origin (100, 100).
    const Row rows[] = {
        {{0, 0}, {10, 0}, {3, -5}, {{0, 0}, {0, -10}, {10, -10}, {10, 0}}},
        {{0, 0}, {10, 0}, {3, 0}, {{0, 0}, {0, -10}, {10, -10}, {10, 0}}},
        {{0, 0}, {10, 0}, {3, 5}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {{10, 0}, {0, 0}, {3, -5}, {{10, 0}, {10, -10}, {0, -10}, {0, 0}}},
        {{10, 0}, {0, 0}, {3, 5}, {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {{0, 0}, {0, 10}, {-5, 4}, {{0, 0}, {-10, 0}, {-10, 10}, {0, 10}}},
        {{0, 0}, {0, 10}, {0, 4}, {{0, 0}, {-10, 0}, {-10, 10}, {0, 10}}},
        {{0, 0}, {0, 10}, {5, 4}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {{0, 0}, {10, 10}, {20, 5}, {{0, 0}, {10, -10}, {20, 0}, {10, 10}}},
        {{0, 0}, {100, 50}, {10, 40}, {{0, 0}, {50, -100}, {150, -50}, {100, 50}}},
        {{0, 0}, {0, 0}, {0, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    auto at = [](TPoint p) { return TPoint{p.x + 100, p.y + 100}; };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.b.x << "," << r.b.y << " " << r.e.x << "," << r.e.y << " " << r.p.x << ","
                                        << r.p.y);
        const auto made = draw(tmSquareBySide, {at(r.b), at(r.e), at(r.p)});
        ASSERT_EQ(made.size(), 8u);
        Corners c = r.corners;
        for (Corner& k : c) k.x += 100, k.y += 100;
        expectRound(made, 4, c);
        EXPECT_EQ(BaseSideGiven + FirstPointTaken + ToolBusyFlag, 0);
    }
}

TEST_F(Squares, OnASideItsNumbersTheZoomAndAToolBetween) {
    // depoly: four shapes, the first the stamp's.
    depoly = 1;
    const int32_t shape = DrawingShapeCounter[d];
    auto made = draw(tmSquareBySide, {{100, 100}, {150, 100}, {120, 50}});
    ASSERT_EQ(made.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(made[k]->ShapeNo, shape + 1 + int32_t(k));
    EXPECT_EQ(DrawingShapeCounter[d], shape + 4);
    depoly = 0;

    // A zoom between the base end and the side keeps the world corners.
    choose(tmSquareBySide);
    click(100, 100);
    moveTo(150, 100);
    click(150, 100);
    DrawingZoom[d] = {2, 0};
    LoadDrawingView(d);
    freshBack();
    moveTo(250, 100);
    size_t before = entities().size();
    click(250, 100);
    made = madeSince(before);
    expectRound(made, 4, {{100, 100}, {100, 50}, {150, 50}, {150, 100}}, 1e-3f);
    DrawingZoom[d] = {1, 0};
    LoadDrawingView(d);
    freshBack();

    // Another tool chosen after the base end, then this one from its fly-out:
    // the next click starts a base, the one after ends it.
    choose(tmSquareBySide);
    click(100, 100);
    moveTo(150, 100);
    click(150, 100);
    ASSERT_EQ(BaseSideGiven, 1);
    choose(tmLine);
    TSikakuDlg flyout;
    flyout.ButtonMouseDown(flyout.SikakuBtn6, Qt::LeftButton);
    ASSERT_EQ(ToolMode, tmSquareBySide);
    moveTo(300, 300);
    click(300, 300);
    EXPECT_EQ(BaseSideGiven, 0);
    moveTo(350, 300);
    click(350, 300);
    EXPECT_EQ(BaseSideGiven, 1);
}

TEST_F(Squares, DoubleSquaresOnASide) {
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = 1, DoubleLineRightOffset = 0.5f;
    // Above the base (100, 100) .. (110, 100), then below it.
    auto made = draw(tmSquareBySide, {{100, 100}, {110, 100}, {103, 95}});
    ASSERT_EQ(made.size(), 18u);
    expectRound(made, 10, {{99, 89}, {111, 89}, {111, 101}, {99, 101}}, 1e-3f);
    expectRound(made, 14, {{100.5f, 90.5f}, {109.5f, 90.5f}, {109.5f, 99.5f}, {100.5f, 99.5f}}, 1e-3f);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(made[i]->Kind, ekLine);
        EXPECT_EQ(made[i]->Colour, 0x1FFFFFFFu);
    }
    made = draw(tmSquareBySide, {{100, 100}, {110, 100}, {103, 105}});
    expectRound(made, 10, {{99, 111}, {99, 99}, {111, 99}, {111, 111}}, 1e-3f);
    // The inner offset half the side: four lines without length at the centre.
    DoubleLineRightOffset = 5;
    made = draw(tmSquareBySide, {{100, 100}, {110, 100}, {103, 95}});
    expectRound(made, 14, {{105, 95}, {105, 95}, {105, 95}, {105, 95}}, 1e-3f);
    DoubleLineRightOffset = 0.5f;

    // depoly: eight lines, the first keeps the stamp, seven raises.
    depoly = 1;
    int32_t shape = DrawingShapeCounter[d];
    made = draw(tmSquareBySide, {{100, 100}, {110, 100}, {103, 95}});
    ASSERT_EQ(made.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(made[k]->PolyIndex, 0);
        EXPECT_EQ(made[k]->ShapeNo, shape + 1 + int32_t(k));
    }
    depoly = 0;

    // Recorded: eight macro lines; with the base line shown it comes first, all one shape.
    MacroRecording = 1;
    w->MacroMemo->clear();
    draw(tmSquareBySide, {{100, 100}, {110, 100}, {103, 95}});
    EXPECT_EQ(memoLines().size(), 8u);
    MacroRecording = 0;
    WLineShowBaseLine = 1;
    made = draw(tmSquareBySide, {{100, 100}, {110, 100}, {103, 95}});
    ASSERT_EQ(made.size(), 22u);
    expectRound(made, 0, {{100, 100}, {100, 90}, {110, 90}, {110, 100}});
    EXPECT_EQ(made[0]->LineType, 4);
    for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
    // A base without length: the base square alone.
    made = draw(tmSquareBySide, {{100, 100}, {100, 100}, {103, 95}});
    EXPECT_EQ(made.size(), 4u);
    WLineShowBaseLine = 0;
    made = draw(tmSquareBySide, {{100, 100}, {100, 100}, {103, 95}});
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(BaseSideGiven + ToolBusyFlag, 0);
}

// Every band: after the moves and the click that ends it, the paint box
// shows what it showed before the gesture began and the back image equals a
// fresh repaint, compared before Qt's events run.
TEST_F(Squares, NoBandLeavesATrail) {
    struct Row {
        const char* title;
        int32_t mode;
        bool doubled;
        size_t repaintBefore;   // the click after a repaint, 0 for none
        std::vector<TPoint> clicks;
    };
    const std::vector<Row> rows = {
        {"square by diagonal", tmSquare, false, 0, {{160, 130}, {260, 200}}},
        {"square by diagonal, doubled", tmSquare, true, 0, {{160, 130}, {260, 200}}},
        {"square by centre", tmSquareByCentre, false, 0, {{220, 180}, {260, 150}}},
        {"square by centre, doubled", tmSquareByCentre, true, 0, {{220, 180}, {260, 150}}},
        {"rectangle by side", tmRectangleBySide, false, 0, {{160, 130}, {300, 170}, {250, 80}}},
        {"rectangle by side, a repaint before the base end", tmRectangleBySide, false, 1,
         {{160, 130}, {300, 170}, {250, 80}}},
        {"square on a side", tmSquareBySide, false, 0, {{160, 130}, {260, 150}, {200, 90}}},
        {"square on a side, doubled", tmSquareBySide, true, 0, {{160, 130}, {260, 150}, {200, 220}}},
        {"square on a side, a repaint in the direction step", tmSquareBySide, true, 2,
         {{160, 130}, {260, 150}, {200, 220}}},
    };
    PenWidth = 2;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        // Each row on a drawing of its own, shown afresh.
        startAfresh();
        DoubleAllFigures = r.doubled;
        choose(r.mode);
        moveTo(r.clicks[0].x, r.clicks[0].y);
        const QImage before = shown();
        TPoint at = r.clicks[0];
        click(at.x, at.y);
        for (size_t i = 1; i < r.clicks.size(); ++i) {
            const TPoint to = r.clicks[i];
            for (int k = 1; k <= 5; ++k) moveTo(at.x + (to.x - at.x) * k / 5 + k % 2, at.y + (to.y - at.y) * k / 5);
            if (i == 1) EXPECT_NE(shown(), before);
            // A repaint takes the band away; the side step's moves bring the base side back.
            if (r.repaintBefore == i) {
                freshBack();
                if (i == 2) moveTo(to.x + 1, to.y), moveTo(to.x, to.y);
            }
            click(to.x, to.y);
            // The base end of the rectangle by side takes its band away and makes nothing.
            if (r.mode == tmRectangleBySide && i == 1) EXPECT_EQ(shown(), before) << "the base band went";
            at = to;
        }
        const QImage after = shown(), back = backImage();
        EXPECT_EQ(back, freshBack());
        EXPECT_EQ(after, shown()) << "a band or its erase stayed on the screen";
        processEvents();
    }
}

