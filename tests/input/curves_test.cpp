// The freehand line, the free curve, the parabola and the sine curve with
// one drawing unit a pixel: what the strokes and corners store, their
// cancels, and the curves through two pass points for the chords' kinds.
#include <cmath>
#include <string>
#include <vector>
#include "input/pixel_view_fixture.h"
#include "state/mainwindow.h"
#include "state/macro_settings.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/projection3d.h"
#include "platform/beep.h"
#include "store/drawings.h"

namespace {

class Curves : public PixelViewFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PixelViewFixture::SetUp());
        freshBack();
    }
    void rightClick(int x, int y) {
        moveTo(x, y);
        w->Image1MouseDown(Qt::RightButton, ssRight, x, y);
        release(Qt::RightButton, x, y);
    }
    std::vector<TDrawEntity*> live(size_t before) const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity* e : madeSince(before))
            if (EntityLive(e->Step, d)) out.push_back(e);
        return out;
    }
};

// ---- freehand ---------------------------------------------------------------

TEST_F(Curves, FreehandStrokeIsOneGenerationOfNumberedSegmentsThroughTheMiddles) {
    choose(tmFreehand);
    const size_t before = entities().size();
    const int32_t step = DrawingStep[d];
    moveTo(100, 100);
    click(100, 100);
    EXPECT_EQ(StatusText(), "ドラッグ：作図、左クリック：終了、右クリック：作図キャンセル");
    for (TPoint p : {TPoint{110, 100}, TPoint{120, 104}, TPoint{130, 110}}) moveTo(p.x, p.y);
    click(130, 110);
    // The click's piece goes on from where the moves' pieces end.
    const std::vector<TDrawEntity*> made = live(before);
    ASSERT_EQ(made.size(), 4u);
    const float ends[4][4] = {{100, 100, 105, 100}, {105, 100, 115, 102}, {115, 102, 125, 107}, {125, 107, 130, 110}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const TDrawEntity& e = *made[k];
        EXPECT_EQ(e.Kind, ekLine);
        EXPECT_EQ(e.FillColour, k < 3 ? -int32_t(k + 1) : 4);
        EXPECT_EQ(e.Step, step + 1);
        EXPECT_EQ(e.ShapeNo, made[0]->ShapeNo);
        EXPECT_FLOAT_EQ(e.X1, ends[k][0]);
        EXPECT_FLOAT_EQ(e.Y1, ends[k][1]);
        EXPECT_FLOAT_EQ(e.X2, ends[k][2]);
        EXPECT_FLOAT_EQ(e.Y2, ends[k][3]);
    }
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(FirstPointTaken, 0);
    // The segments the moves drew are gone: only the stored stroke shows.
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(Curves, FreehandClickClickMakesTheClosingSegmentAlone) {
    choose(tmFreehand);
    const size_t before = entities().size();
    moveTo(200, 150);
    click(200, 150);
    click(200, 150);
    const std::vector<TDrawEntity*> made = live(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->FillColour, 1);
    EXPECT_FLOAT_EQ(made[0]->X1, 200);
    EXPECT_FLOAT_EQ(made[0]->X2, 200);
}

// A right click throws the whole stroke away, the part a repaint drew into
// the drawing too; nothing comes back with the next generation.
TEST_F(Curves, FreehandRightClickLeavesNothing) {
    for (const bool repaint : {false, true}) {
        SCOPED_TRACE(repaint);
        choose(tmFreehand);
        const size_t before = entities().size();
        const int32_t step = DrawingStep[d], shapes = DrawingShapeCounter[d];
        moveTo(100, 200);
        click(100, 200);
        for (int x = 110; x <= 160; x += 10) {
            moveTo(x, 200 + x / 4);
            if (repaint && x == 130) freshBack();
        }
        rightClick(170, 240);
        EXPECT_TRUE(live(before).empty());
        EXPECT_EQ(DrawingStep[d], step);
        EXPECT_EQ(DrawingShapeCounter[d], shapes);
        EXPECT_EQ(StatusText(), "作図キャンセル");
        EXPECT_TRUE(screenShowsTheDrawing());
        choose(tmLine);
        clicks({{300, 300}, {350, 320}});
        EXPECT_EQ(live(before).size(), 1u);
    }
}

// ---- free curve -------------------------------------------------------------

TEST_F(Curves, FreeCurveCornerIsAnArcWithItsTwoLinesMarkedUntilTheFinish) {
    MacroRecording = 1;
    choose(tmFreeCurve);
    const size_t before = entities().size();
    const int32_t step = DrawingStep[d];
    clicks({{100, 100}, {200, 100}, {200, 140}});
    // The line on the shorter leg has no length: the incremental draw drops it.
    std::vector<TDrawEntity*> made = live(before);
    ASSERT_EQ(made.size(), 2u);
    for (TDrawEntity* e : made) EXPECT_EQ(e->WorkMark, 100);
    const TDrawEntity& arc = *made[0];
    EXPECT_EQ(arc.Kind, ekArc);
    EXPECT_FLOAT_EQ(arc.X1, 180);
    EXPECT_FLOAT_EQ(arc.Y1, 120);
    EXPECT_FLOAT_EQ(arc.X2, 20);
    EXPECT_FLOAT_EQ(arc.Z1, 0);
    EXPECT_FLOAT_EQ(arc.Z2, 90);
    EXPECT_FLOAT_EQ(made[1]->X1, 150);
    EXPECT_FLOAT_EQ(made[1]->Y1, 100);
    EXPECT_FLOAT_EQ(made[1]->X2, 180);
    EXPECT_FLOAT_EQ(made[1]->Y2, 100);
    const std::string shape = std::to_string(arc.ShapeNo);
    const std::vector<std::string> memo = memoLines();
    ASSERT_GE(memo.size(), 3u);
    EXPECT_EQ(memo[memo.size() - 3], shape + ":ELLIPSE(0,180.00,120.00,20.00,1,0.00,90.00,0)");
    EXPECT_EQ(memo[memo.size() - 2], shape + ":LINE(0,150.00,100.00,180.00,100.00,0.00,0.00)");
    rightClick(220, 160);
    for (TDrawEntity* e : made) EXPECT_EQ(e->WorkMark, 0);
    // Every click after the start took a generation.
    EXPECT_EQ(DrawingStep[d], step + 3);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(Curves, FreeCurveCornersByTheirTurn) {
    const struct {
        const char* title;
        std::vector<TPoint> points;
        float cx, cy, r, z1, z2;
    } cases[] = {
        {"opening to the left, level with the centre", {{100, 100}, {50, 150}, {100, 200}}, 100, 150, 35.3553f, 135, 225},
        {"a right angle turning down and left", {{100, 100}, {100, 200}, {60, 200}}, 80, 180, 20, 270, 360},
        {"through the bottom, left to right", {{100, 100}, {150, 200}, {200, 100}}, 150, 137.5f, 27.95085f, 206.56505f,
         333.43495f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        choose(tmFreeCurve);
        const size_t before = entities().size();
        for (const TPoint& p : c.points) clicks({p});
        const std::vector<TDrawEntity*> made = live(before);
        ASSERT_GE(made.size(), 1u);
        EXPECT_EQ(made[0]->Kind, ekArc);
        EXPECT_NEAR(made[0]->X1, c.cx, 1e-3);
        EXPECT_NEAR(made[0]->Y1, c.cy, 1e-3);
        EXPECT_NEAR(made[0]->X2, c.r, 1e-3);
        EXPECT_NEAR(std::fmod(made[0]->Z1 + 360, 360), std::fmod(c.z1 + 360, 360), 1e-3);
        EXPECT_NEAR(std::fmod(made[0]->Z2 + 360, 360), std::fmod(c.z2 + 360, 360), 1e-3);
        // Stored with the end above the start, as the renderers draw it.
        EXPECT_GT(made[0]->Z2, made[0]->Z1);
        rightClick(10, 10);
    }
}

TEST_F(Curves, FreeCurveCancelsTakeTheBandOff) {
    const struct {
        std::vector<TPoint> points;
        const char* message;
    } cases[] = {
        {{{100, 100}, {200, 100}, {300, 100}}, "同一線キャンセル"},
        {{{100, 100}, {150, 150}, {250, 250}}, "同一線キャンセル"},
        {{{100, 100}, {200, 150}, {200, 150}}, "同一点キャンセル"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        choose(tmFreeCurve);
        const size_t before = entities().size();
        for (const TPoint& p : c.points) {
            moveTo(p.x + 3, p.y + 1);
            moveTo(p.x, p.y);
            click(p.x, p.y);
        }
        EXPECT_TRUE(live(before).empty());
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

// The band holds 256 points: a left click past 253 points is refused with a
// beep and takes no generation; the right click still finishes.
TEST_F(Curves, FreeCurveRefusesAPointBeyondItsBand) {
    choose(tmFreeCurve);
    clicks({{100, 100}});
    FreeCurvePointCount = 253;
    const int32_t step = DrawingStep[d], beeps = BeepsSounded;
    clicks({{150, 120}});
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    EXPECT_EQ(FirstPointTaken, 1);
    rightClick(160, 130);
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_TRUE(screenShowsTheDrawing());
}

// ---- parabola and sine curve ------------------------------------------------

class PassPointCurves : public Curves {
public:
    // Pass points p and q, then the drag to r and its release.
    std::vector<TDrawEntity*> curve(int32_t mode, TPoint p, TPoint q, TPoint r) {
        choose(mode);
        const size_t before = entities().size();
        clicks({p, q});
        moveTo((q.x + r.x) / 2, (q.y + r.y) / 2);
        moveTo(r.x, r.y);
        click(r.x, r.y);
        return live(before);
    }
    static TDrawEntity* nearest(const std::vector<TDrawEntity*>& made, float x) {
        TDrawEntity* best = nullptr;
        for (TDrawEntity* e : made)
            if (!best || std::fabs(e->X1 - x) < std::fabs(best->X1 - x)) best = e;
        return best;
    }
};

TEST_F(PassPointCurves, ParabolaIsAChainOfOneSegmentAPixelThroughTheDraggedVertex) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        const std::vector<TDrawEntity*> made = reversed
                                                   ? curve(tmParabola, {200, 200}, {100, 200}, {100, 230})
                                                   : curve(tmParabola, {100, 200}, {200, 200}, {200, 230});
        ASSERT_EQ(made.size(), 100u);
        for (size_t k = 0; k < made.size(); ++k) {
            EXPECT_EQ(made[k]->FillColour, k + 1 < made.size() ? -int32_t(k + 1) : 100);
            EXPECT_EQ(made[k]->Step, made[0]->Step);
            EXPECT_EQ(made[k]->ShapeNo, made[0]->ShapeNo);
        }
        EXPECT_FLOAT_EQ(made[0]->X1, 100);
        EXPECT_FLOAT_EQ(made[0]->Y1, 200);
        EXPECT_FLOAT_EQ(made[49]->X2, 150);
        EXPECT_FLOAT_EQ(made[49]->Y2, 230);
        EXPECT_EQ(ParabolaSineState1 | FirstPointTaken, 0);
        EXPECT_EQ(StatusText(), "通過点１をクリックしてください。");
        ToolBusyFlag = 0;
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

TEST_F(PassPointCurves, SineCurvesByWaveCountAndChord) {
    const struct {
        const char* title;
        int waves;
        TPoint p, q, r;
        float atX, wantY;   // a sample on the curve (x the segment's start)
        size_t segments;
    } cases[] = {
        {"one wave: its crest", 1, {100, 200}, {200, 200}, {200, 220}, 125, 180, 100},
        {"one wave: its trough", 1, {100, 200}, {200, 200}, {200, 220}, 175, 220, 100},
        {"no wave: the chord", 0, {100, 200}, {200, 200}, {200, 240}, 125, 200, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SineWaves = c.waves;
        const std::vector<TDrawEntity*> made = curve(tmSineCurve, c.p, c.q, c.r);
        ASSERT_EQ(made.size(), c.segments);
        EXPECT_NEAR(nearest(made, c.atX)->Y1, c.wantY, 1e-3);
    }
}

// An upright chord bulges to the side the pointer went from the point
// clicked second.
TEST_F(PassPointCurves, UprightChordBulgesToThePointersSide) {
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        const std::vector<TDrawEntity*> made = curve(tmParabola, {150, 100}, {150, 200}, {150 + 30 * side, 200});
        ASSERT_EQ(made.size(), 100u);
        EXPECT_NEAR(made[49]->X2, 150 + 30 * side, 1e-3);
        EXPECT_NEAR(made[49]->Y2, 150, 1e-3);
    }
}

// With the orthogonal snap the second pass point lands on the horizontal or
// vertical through the first, and the free curve's next point likewise
// through the point before it.
TEST_F(PassPointCurves, OrthogonalSnapTakesTheNextPointOntoTheAxes) {
    SnapOrtho = 1;
    BaseCoordAngle = 0;
    const std::vector<TDrawEntity*> made = curve(tmParabola, {100, 200}, {200, 210}, {200, 210});
    ASSERT_EQ(made.size(), 100u);
    EXPECT_FLOAT_EQ(made[99]->Y2, 200);
    EXPECT_FLOAT_EQ(made[49]->X2, 150);
    EXPECT_FLOAT_EQ(made[49]->Y2, 210);
    choose(tmFreeCurve);
    const size_t before = entities().size();
    clicks({{100, 100}, {200, 104}, {196, 160}});
    const std::vector<TDrawEntity*> corner = live(before);
    ASSERT_GE(corner.size(), 1u);
    // The corner of (100, 100), (200, 100) and (200, 160).
    EXPECT_FLOAT_EQ(corner[0]->X1, 170);
    EXPECT_FLOAT_EQ(corner[0]->Y1, 130);
    EXPECT_FLOAT_EQ(corner[0]->X2, 30);
    rightClick(200, 200);
    SnapOrtho = 0;
}

TEST_F(PassPointCurves, RightReleaseWhileDraggingMakesNothing) {
    choose(tmSineCurve);
    const size_t before = entities().size();
    const int32_t step = DrawingStep[d];
    clicks({{100, 200}, {200, 200}});
    moveTo(200, 230);
    rightClick(200, 230);
    EXPECT_TRUE(live(before).empty());
    EXPECT_EQ(DrawingStep[d], step);
    w->Timer1Timer();
    EXPECT_EQ(StatusText(), "作図キャンセル");
    EXPECT_EQ(ParabolaSineState1, 0);
    EXPECT_TRUE(screenShowsTheDrawing());
}

// Coincident pass points give the parabola no curve: the drag drops back to
// the second pass point, and a release without a move takes a generation
// and makes nothing.
TEST_F(PassPointCurves, ParabolaOnCoincidentPassPoints) {
    choose(tmParabola);
    const size_t before = entities().size();
    const int32_t step = DrawingStep[d];
    clicks({{150, 150}, {150, 150}});
    EXPECT_EQ(FirstPointTaken, 1);
    click(150, 150);
    EXPECT_TRUE(live(before).empty());
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(ParabolaSineState1, 0);
}

}  // namespace
