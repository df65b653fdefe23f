// The arc tools: click tables in pixels (one drawing unit a pixel, origin at
// the paint box's corner) for the arc through three points, the arc and the
// sector by centre, start and end, and the line bent into an arc (曲線化)
// with its undo; the bands leave nothing behind; choosing an arc or
// ellipse tool forgets the steps the tool before was in.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <string>
#include <vector>
#include "state/colour_settings.h"
#include "store/drawings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/pixel_view_fixture.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "state/rectangle_settings.h"
#include "state/band.h"
#include "window/undo.h"
#include "state/windowvars.h"

namespace {

struct Arc {
    float x1, y1, x2, z1, z2;
};

class ArcTools : public PixelViewFixture {
public:
    void TearDown() override {
        DoubleAllFigures = WLineShowBaseLine = 0;
        PixelViewFixture::TearDown();
    }
    // Centre, start, the pointer leaving the start by `leave`, then the end.
    std::vector<TDrawEntity*> byCentre(int32_t mode, TPoint c, TPoint s, TPoint leave, TPoint e) {
        choose(mode);
        const size_t before = entities().size();
        moveTo(c.x, c.y);
        click(c.x, c.y);
        moveTo(s.x + 3, s.y + 3);
        moveTo(s.x, s.y);
        click(s.x, s.y);
        moveTo(leave.x, leave.y);
        moveTo(e.x, e.y);
        click(e.x, e.y);
        return madeSince(before);
    }
    // Angles as the draw leaves them: each in 0..360, the end after the start.
    static void normalise(float& z1, float& z2) {
        for (float* z : {&z1, &z2}) {
            if (*z > 360) *z -= 360;
            else if (*z < 0) *z += 360;
        }
        if (z1 > z2) z2 += 360;
    }
    static void expectArc(const TDrawEntity& e, Arc a, float near = 1e-2f) {
        float z1 = e.Z1, z2 = e.Z2;
        normalise(z1, z2);
        normalise(a.z1, a.z2);
        EXPECT_NEAR(e.X1, a.x1, near);
        EXPECT_NEAR(e.Y1, a.y1, near);
        EXPECT_NEAR(e.X2, a.x2, near);
        EXPECT_NEAR(z1, a.z1, near);
        EXPECT_NEAR(z2, a.z2, near);
    }
    TDrawEntity* addLine(uint8_t kind, float x1, float y1, float x2, float y2, int32_t polyIndex = 0) {
        TDrawEntity& t = entityTemplate(kind, BeginDrawingOperation());
        t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.Colour = 0xFF;
        t.LineType = 1, t.Width = 1, t.BrushStyle = 2;
        t.PolyIndex = polyIndex;
        t.DrawState = -1;
        TDrawEntity* e = AddEntityFromTemplate();
        w->ImageDraw2();
        return e;
    }
    // 曲線化 from the stretch fly-out's command: the line picked at `pick`,
    // the pointer over `over`, the release at `at` with `typed` in the X box.
    // The generation before the release.
    int32_t bend(TPoint pick, TPoint over, TPoint at, const char* typed = nullptr) {
        StartTool(EditCommandStart(ecMakeCurved));
        moveTo(pick.x, pick.y);
        click(pick.x, pick.y);
        EXPECT_EQ(ToolMode, tmThreePointArc);
        moveTo(over.x, over.y + 1);
        moveTo(over.x, over.y);
        if (typed) w->Edit1->setEditText(typed);
        moveTo(at.x, at.y);
        const int32_t step = DrawingStep[d];
        click(at.x, at.y);
        return step;
    }
};

}  // namespace

TEST_F(ArcTools, ThroughThreePointsTheReleaseChoosesTheSide) {
    const struct {
        const char* title;
        TPoint a, b, c;
        Arc arc;
    } rows[] = {
        {"a level chord, the release below: the lower half", {100, 100}, {110, 100}, {105, 105}, {105, 100, 5, 180, 0}},
        {"the release above: the upper half", {100, 100}, {110, 100}, {105, 95}, {105, 100, 5, 0, 180}},
        {"an upright chord: the right half", {100, 50}, {100, 150}, {150, 100}, {100, 100, 50, 270, 90}},
        {"an end straight above the centre", {100, 50}, {150, 100}, {50, 100}, {100, 100, 50, 90, 0}},
    };
    MacroRecording = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        choose(tmThreePointArc);
        const int32_t step = DrawingStep[d];
        const auto made = clicks({r.a, r.b, r.c});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->Kind, ekArc);
        EXPECT_EQ(made[0]->Y2, 1.0f);
        expectArc(*made[0], r.arc);
        EXPECT_EQ(DrawingStep[d], step + 1);
        EXPECT_EQ(ThreePointStep2 + ThreePointStep3 + FirstPointTaken, 0);
        EXPECT_EQ(statusText(), "円弧の一番目の端点を指示してください。");
    }
    EXPECT_EQ(memoLines().back(), std::to_string(DrawingShapeCounter[d]) + ":ELLIPSE(0,100.00,100.00,50.00,1,90.00,360.00,0)");

    // A snapped third point gives the circle; the release still gives the side.
    choose(tmThreePointArc);
    clicks({{100, 200}, {200, 200}});
    moveTo(150, 60);
    SnapHitNext = 1, SnapNextX = 150, SnapNextY = 250;
    const size_t before = entities().size();
    release(Qt::LeftButton, 150, 60);
    auto made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    expectArc(*made[0], {150, 200, 50, 0, 180});

    // A release on the chord's line makes nothing.
    choose(tmThreePointArc);
    const int32_t step = DrawingStep[d];
    EXPECT_TRUE(clicks({{100, 300}, {200, 300}, {150, 300}}).empty());
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(FirstPointTaken + ThreePointStep2, 0);
}

TEST_F(ArcTools, ThroughThreePointsDoubledIsThreeArcsAboutOneCentre) {
    DoubleAllFigures = WLineShowBaseLine = 1;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 5;
    const int32_t marks = WorkMarkCounter;
    choose(tmThreePointArc);
    const auto made = clicks({{100, 100}, {200, 100}, {150, 150}});
    ASSERT_EQ(made.size(), 3u);
    expectArc(*made[0], {150, 100, 50, 180, 0});
    EXPECT_EQ(made[0]->Colour, 0x808080u);
    expectArc(*made[1], {150, 100, 70, 180, 0});
    expectArc(*made[2], {150, 100, 45, 180, 0});
    EXPECT_EQ(WorkMarkCounter, marks + 2);
    for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
}

TEST_F(ArcTools, ByCentreTheWayThePointerLeftTheStart) {
    const struct {
        const char* title;
        TPoint start, leave, end;
        Arc arc;
    } rows[] = {
        {"up from the start: anticlockwise", {150, 100}, {150, 97}, {100, 40}, {100, 100, 50, 0, 90}},
        {"down from the start: clockwise", {150, 100}, {150, 103}, {100, 40}, {100, 100, 50, 90, 360}},
        {"the start's square point", {130, 140}, {130, 139}, {100, 40}, {100, 100, 50, -53.13f, 90}},
        {"a start straight below", {100, 150}, {103, 150}, {150, 100}, {100, 100, 50, -90, 0}},
        {"the end on the start's ray: a whole turn", {150, 100}, {150, 97}, {200, 100}, {100, 100, 50, 0, 360}},
    };
    MacroRecording = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const auto made = byCentre(tmArc, {100, 100}, r.start, r.leave, r.end);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->Kind, ekArc);
        EXPECT_EQ(made[0]->Y2, 1.0f);
        EXPECT_EQ(made[0]->DrawMode, 1);
        expectArc(*made[0], r.arc);
        EXPECT_EQ(ArcStartAsked + FirstPointTaken, 0);
        EXPECT_EQ(statusText(), "円弧の中心を指示してください。");
    }
    EXPECT_EQ(memoLines().back(), std::to_string(DrawingShapeCounter[d]) + ":ELLIPSE(0,100.00,100.00,50.00,1,0.00,360.00,0)");

    // The offset moves the centre alone.
    w->Edit4->show();
    w->Edit4->setText("10");
    OffsetBoxX = 10;
    auto made = byCentre(tmArc, {100, 100}, {150, 100}, {150, 97}, {100, 40});
    ASSERT_EQ(made.size(), 1u);
    expectArc(*made[0], {110, 100, 50, 0, 90});
    OffsetBoxX = 0;
    w->Edit4->setText("");

    // Doubled with its base: three arcs, two statements, the inner one's
    // radius negative where the offset passes the centre.
    DoubleAllFigures = WLineShowBaseLine = 1;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 60;
    const size_t lines = memoLines().size();
    made = byCentre(tmArc, {100, 100}, {150, 100}, {150, 103}, {100, 40});
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->LineType, 4);
    expectArc(*made[0], {100, 100, 50, 90, 0});
    expectArc(*made[1], {100, 100, 70, 90, 0});
    expectArc(*made[2], {100, 100, -10, 90, 0});
    EXPECT_EQ(memoLines().size(), lines + 2);
}

TEST_F(ArcTools, SectorsTakeThePenAndTheBrush) {
    PenColour = 0xFF, LineStyle = 2, PenWidth = 3, BrushColour = 0xFF00, BrushPattern = 2;
    AuxLineTypeSelected = 1;
    DoubleAllFigures = 1;
    MacroRecording = 1;
    const struct {
        const char* title;
        TPoint start, leave, end;
        float z1, z2;
    } rows[] = {
        {"anticlockwise", {150, 100}, {150, 97}, {100, 40}, 0, 90},
        {"clockwise: the angles exchanged", {150, 100}, {150, 103}, {100, 40}, 90, 0},
        {"a start straight below", {100, 150}, {103, 150}, {150, 100}, 270, 0},
        {"an end straight below", {150, 100}, {150, 97}, {100, 150}, 0, -90},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const size_t lines = memoLines().size();
        const auto made = byCentre(tmSector, {100, 100}, r.start, r.leave, r.end);
        ASSERT_EQ(made.size(), 1u) << "one sector, not doubled";
        const TDrawEntity& e = *made[0];
        EXPECT_EQ(e.Kind, ekSector);
        expectArc(e, {100, 100, 50, r.z1, r.z2});
        EXPECT_EQ(e.Colour, 0xFFu) << "the auxiliary line type is not taken";
        EXPECT_EQ(e.LineType, 3);
        EXPECT_EQ(e.Width, 3);
        EXPECT_EQ(e.FillColour, 0xFF00);
        EXPECT_EQ(e.BrushStyle, 7);
        // Recorded as the arc of its outline.
        ASSERT_EQ(memoLines().size(), lines + 1);
        EXPECT_NE(memoLines().back().find(":ELLIPSE(0,100.00,100.00,50.00,1,"), std::string::npos) << memoLines().back();
        EXPECT_EQ(statusText(), "扇形の中心を指示してください。(左クリック)");
    }
    // A picture pattern keeps the brush style the template had.
    FillPatternImage = 3;
    EntityTemplate.BrushStyle = 5;
    const auto made = byCentre(tmSector, {100, 100}, {150, 100}, {150, 97}, {100, 40});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Pattern, 3);
    EXPECT_EQ(made[0]->BrushStyle, 5);
    FillPatternImage = 0;
}

TEST_F(ArcTools, ALineBentIntoAnArcAndUndone) {
    TDrawEntity* line = addLine(ekLine, 100, 200, 300, 200);
    TDrawEntity* second = addLine(ekLine, 100, 300, 300, 300);
    // A bulge of half the chord: the half circle on the release's side.
    const int32_t step = bend({200, 200}, {200, 240}, {200, 250}, "100");
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecMakeCurved);
    EXPECT_EQ(line->Kind, ekArc);
    EXPECT_EQ(line->Colour, 0xFFu);
    EXPECT_EQ(line->Y2, 1.0f);
    expectArc(*line, {200, 200, 100, 180, 0});
    EXPECT_EQ(DrawingStep[d], step + 1);

    // The second line bent through the pointer; one undo gives back that line alone.
    w->Edit1->setEditText("");
    bend({200, 300}, {200, 350}, {200, 350});
    ASSERT_EQ(second->Kind, ekArc);
    w->UndoGo();
    EXPECT_EQ(second->Kind, ekLine);
    EXPECT_EQ(second->X2, 300);
    EXPECT_EQ(second->Y2, 300);
    EXPECT_EQ(line->Kind, ekArc);
    w->UndoGo();
    EXPECT_EQ(line->Kind, ekLine);
    EXPECT_EQ(line->X1, 100);
    EXPECT_EQ(line->Z2, 0);
    EXPECT_EQ(line->Colour, 0xFFu);
    EXPECT_EQ(DrawingStep[d], step);
    w->SpeedButton2Click();
    EXPECT_EQ(line->Kind, ekArc);
    EXPECT_EQ(second->Kind, ekLine);

    // A zero bulge: the message, and the arc through the pointer as last shown.
    TDrawEntity* third = addLine(ekLine, 100, 100, 300, 100);
    bend({200, 100}, {200, 160}, {200, 160}, "0");
    EXPECT_EQ(statusText(), "入力値ゼロを無視します。");
    ASSERT_EQ(third->Kind, ekArc);
    EXPECT_NEAR(third->Y1, 46.667f, 1e-2);
    EXPECT_NEAR(third->X2, 113.333f, 1e-2);

    // A release on the chord's line bends nothing and lets the line go.
    w->Edit1->setEditText("");
    TDrawEntity* fourth = addLine(ekLine, 400, 50, 400, 350);
    const int32_t before = bend({400, 200}, {440, 200}, {400, 120});
    EXPECT_EQ(fourth->Kind, ekLine);
    EXPECT_EQ(fourth->Colour, 0xFFu);
    EXPECT_EQ(fourth->WorkMark, 0);
    EXPECT_EQ(DrawingStep[d], before);
    EXPECT_EQ(EditCommand, ecMakeCurved);
}

// A filled figure's face edge is picked along with its outline: both bend,
// the edge into a filled arc, and the view is drawn afresh.
TEST_F(ArcTools, AFilledFiguresEdgeBendsWithItsOutline) {
    TDrawEntity* edge = addLine(ekFilledEdge, 100, 200, 300, 200, -1);
    TDrawEntity* outline = addLine(ekLine, 100, 200, 300, 200);
    outline->ShapeNo = edge->ShapeNo;
    bend({200, 200}, {200, 250}, {200, 250});
    EXPECT_EQ(edge->Kind, ekFilledArc);
    EXPECT_EQ(outline->Kind, ekArc);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(backImage(), freshBack());
}

// After the moves the band is on the screen; the click takes it away exactly,
// and the screen is a fresh repaint before any event runs.
TEST_F(ArcTools, NoBandLeavesATrail) {
    struct Row {
        const char* title;
        int32_t mode;
        bool doubled;
        std::vector<TPoint> clicks;       // before the last
        std::vector<TPoint> moves;        // then the last click at the last move
    };
    const Row rows[] = {
        {"arc: up from the start, back within five degrees", tmArc, false, {{200, 200}, {260, 200}},
         {{260, 195}, {240, 150}, {200, 140}, {259, 198}, {262, 205}, {230, 260}}},
        {"arc: the pointer within a degree of the start", tmArc, false, {{200, 200}, {260, 200}},
         {{260, 190}, {300, 200}, {320, 201}, {250, 150}}},
        {"sector: the pointer on the centre", tmSector, false, {{200, 200}, {260, 200}},
         {{260, 195}, {200, 150}, {200, 200}, {150, 220}}},
        {"three-point arc across the chord", tmThreePointArc, false, {{150, 200}, {250, 200}},
         {{200, 230}, {200, 201}, {200, 200}, {200, 170}, {201, 150}}},
        {"arc doubled", tmArc, true, {{200, 200}, {260, 200}}, {{260, 195}, {200, 130}, {150, 210}}},
        {"three-point arc doubled", tmThreePointArc, true, {{150, 200}, {250, 200}}, {{200, 230}, {200, 170}}},
    };
    choose(tmLine);
    clicks({{150, 260}, {260, 140}});
    freshBack();
    PenWidth = 2;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        DoubleAllFigures = r.doubled;
        choose(r.mode);
        processEvents();
        const QImage before = shown();
        for (const TPoint& p : r.clicks) {
            moveTo(p.x, p.y);
            click(p.x, p.y);
        }
        for (const TPoint& p : r.moves) moveTo(p.x, p.y);
        EXPECT_NE(shown(), before);
        const TPoint last = r.moves.back();
        click(last.x, last.y);
        EXPECT_TRUE(paintBoxShowsTheBackImage());
        EXPECT_EQ(backImage(), freshBack());
        processEvents();
    }
}

// The seven arc and ellipse tools start afresh from every step the tool
// before was in.
TEST_F(ArcTools, ChoosingAnArcOrEllipseToolForgetsTheStepsOfTheOneBefore) {
    for (int32_t mode : {tmThreePointArc, tmArc, tmSector, tmEllipse, tmEllipticalArc, tmInscribedEllipse}) {
        SCOPED_TRACE(mode);
        ArcStartAsked = RotateStepAsked = ThreePointStep2 = ThreePointStep3 = 1;
        ToolStepCounter = 3;
        ASSERT_TRUE(StartTool(ToolRow(mode).start));
        EXPECT_EQ(ToolMode, mode);
        EXPECT_EQ(ArcStartAsked + RotateStepAsked + ThreePointStep2 + ThreePointStep3, 0);
        EXPECT_EQ(ToolStepCounter, 0);
    }
}
