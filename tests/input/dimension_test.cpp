// The dimension tools: chains of horizontal, vertical and aligned dimensions
// with their extension lines, steps outward and undo; the radius and diameter
// picks; the frames that follow the pointer and leave no trail.
#include <QTextEdit>
#include <cmath>
#include "app/mainform.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "window/mdichild.h"
#include "state/windowvars.h"

namespace {

// World (0, 0) lies on pixel (100, 100); 50 drawing units a pixel, so the
// gap of 1 mm is 2 pixels and the spacing of 5 mm 10 pixels.
class Dimension : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        DrawingViewX[d] = {-5000, 0};
        DrawingViewY[d] = {-5000, 0};
        LoadDrawingView(d);
        SunpoOff = 1;
        SunpoKankaku = 5;
        hikidasisen = 0;
        FSSize = 15;
        SpecialLayers[2] = -1;
    }
    static int px(float world) { return int(std::lround(world / 50 + 100)); }
    // A click where the pointer moved first, as a user gives it.
    void clickAt(int x, int y, TShiftState held = {}) {
        moveTo(x, y);
        press(x, y);
        w->Image1MouseUp(Qt::LeftButton, held, x, y);
    }
    void rightClickAt(int x, int y) {
        moveTo(x, y);
        w->Image1MouseDown(Qt::RightButton, ssRight, x, y);
        release(Qt::RightButton, x, y);
    }
    std::string status() const { return statusText(); }
};

struct Made {
    uint8_t kind;
    float x1, y1, x2, y2;
    int32_t fill = 0, pattern = 0;
};

void expectMade(const std::vector<TDrawEntity*>& made, const std::vector<Made>& want) {
    ASSERT_EQ(made.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        const TDrawEntity& e = *made[k];
        EXPECT_EQ(e.Kind, want[k].kind);
        EXPECT_NEAR(e.X1, want[k].x1, 0.05);
        EXPECT_NEAR(e.Y1, want[k].y1, 0.05);
        EXPECT_NEAR(e.X2, want[k].x2, 0.05);
        EXPECT_NEAR(e.Y2, want[k].y2, 0.05);
        EXPECT_EQ(e.Colour, 0x8000u);
        EXPECT_EQ(e.FillColour, want[k].fill);
        EXPECT_EQ(e.Pattern, want[k].pattern);
        EXPECT_EQ(e.LineType, e.Kind == ekDimension ? 150 : 1);
        EXPECT_EQ(e.Step, made[0]->Step);
        EXPECT_EQ(e.ShapeNo, made[0]->ShapeNo);
    }
}

}  // namespace

TEST_F(Dimension, ChainsMakeTheirExtensionLinesAndStepOutWhereTheyTurn) {
    constexpr int32_t none = 0x1FFFFFFF;
    struct Click {
        int x, y;
        TShiftState held;
        std::vector<Made> made;
    };
    struct Row {
        const char* title;
        int32_t mode;
        uint8_t noExtensionLines;
        std::vector<Click> clicks;   // after the base click at (100, 100)
    };
    const Row rows[] = {
        {"horizontal, dragged above, on to 2500 and back to 1800",
         tmHorizontalDimension,
         0,
         {{120, 106, {}, {}},
          {120, 90, {}, {{ekLine, 0, -100, 0, -500}, {ekLine, 1000, -100, 1000, -500}, {ekDimension, 0, -500, 1000, -500, none}}},
          {150, 95, {}, {{ekLine, 2500, -100, 2500, -500}, {ekDimension, 1000, -500, 2500, -500}}},
          {136, 95, {}, {{ekLine, 2500, -100, 2500, -1000}, {ekLine, 1800, -100, 1800, -1000},
                         {ekDimension, 2500, -1000, 1800, -1000}}}}},
        {"horizontal without extension lines: on the base, then towards the pointer",
         tmHorizontalDimension,
         1,
         {{120, 106, {}, {{ekDimension, 0, 0, 1000, 0}}},
          {150, 95, {}, {{ekDimension, 1000, 0, 2500, 0}}},
          {136, 95, {}, {{ekDimension, 2500, -500, 1800, -500}}}}},
        {"vertical, dragged to the left",
         tmVerticalDimension,
         0,
         {{106, 120, {}, {}},
          {90, 120, {}, {{ekLine, -100, 0, -500, 0}, {ekLine, -100, 1000, -500, 1000}, {ekDimension, -500, 1000, -500, 0, 0, 90}}}}},
        {"Ctrl alone: lines but no dimension on a chained click, the dimension at the confirmation",
         tmHorizontalDimension,
         0,
         {{120, 106, {}, {}},
          {120, 90, ssCtrl, {{ekLine, 0, -100, 0, -500}, {ekLine, 1000, -100, 1000, -500}, {ekDimension, 0, -500, 1000, -500, none}}},
          {150, 95, ssCtrl, {{ekLine, 2500, -100, 2500, -500}}},
          {160, 95, ssCtrl | ssShift, {{ekLine, 3000, -100, 3000, -500}, {ekDimension, 2500, -500, 3000, -500}}}}},
        {"equal x: nothing made, the chain goes on",
         tmHorizontalDimension,
         0,
         {{120, 106, {}, {}},
          {120, 90, {}, {{ekLine, 0, -100, 0, -500}, {ekLine, 1000, -100, 1000, -500}, {ekDimension, 0, -500, 1000, -500, none}}},
          // e = b turns the chain, and the next click turns it again: two steps out.
          {120, 95, {}, {}},
          {140, 95, {}, {{ekLine, 1000, -100, 1000, -1500}, {ekLine, 2000, -100, 2000, -1500}, {ekDimension, 1000, -1500, 2000, -1500}}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        hikidasisen = r.noExtensionLines;
        choose(r.mode);
        clickAt(100, 100);
        EXPECT_EQ(status(), "寸法終点をクリックしてください。(左クリック)");
        int32_t points = 0;
        for (const Click& c : r.clicks) {
            const size_t before = entities().size();
            const int32_t step = DrawingStep[d];
            const bool commits = DimLinePlaced || FirstPointTaken;
            clickAt(c.x, c.y, c.held);
            expectMade(madeSince(before), c.made);
            EXPECT_EQ(DrawingStep[d], step + (commits || DimLinePlaced ? 1 : 0));
            if (commits || DimLinePlaced) EXPECT_EQ(DimPointCount, ++points);
        }
        rightClickAt(300, 300);
        EXPECT_EQ(DimPointsSet, 0);
        EXPECT_EQ(status(), "寸法基点をクリックしてください。(左クリック)");
    }
}

TEST_F(Dimension, RightClicksZoomAndUndoKeepTheChainInStep) {
    choose(tmHorizontalDimension);
    clickAt(100, 100);
    // A right click after the base changes nothing.
    rightClickAt(130, 130);
    EXPECT_EQ(DimPointsSet, 1);
    EXPECT_EQ(FirstPointTaken, 0);
    clickAt(120, 106);
    EXPECT_EQ(FirstPointTaken, 1);
    // A right click while dragging drops the drag; the next click takes the end again.
    rightClickAt(120, 95);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(DimPointsSet, 1);
    EXPECT_TRUE(liveEntities().empty());
    clickAt(120, 106);
    EXPECT_EQ(FirstPointTaken, 1);
    // Zoomed in about the base between the clicks: the line still lands at -500.
    DrawingZoom[d] = {4, 0};
    LoadDrawingView(d);
    clickAt(100 * 2 + 0, int(std::lround((-500 + 5000) / 25.0f)));
    ASSERT_EQ(liveEntities().size(), 3u);
    EXPECT_NEAR(liveEntities()[2]->Y1, -500, 0.05);
    clickAt(int(std::lround((2500 + 5000) / 25.0f)), 150);
    EXPECT_EQ(DimPointCount, 2);
    EXPECT_NEAR(RefPoint1X, 2500, 0.05);
    // Undo steps the base back one dimension at a time; the first undo ends the chain.
    w->UndoGo();
    EXPECT_EQ(DimPointCount, 1);
    EXPECT_NEAR(RefPoint1X, 1000, 0.05);
    EXPECT_NEAR(DimBaseX, (1000 + 5000) / 25.0f, 0.01);
    EXPECT_EQ(DimPointsSet, 1);
    clickAt(int(std::lround((3000 + 5000) / 25.0f)), 150);
    EXPECT_NEAR(liveEntities().back()->X1, 1000, 0.05);
    w->UndoGo();
    w->UndoGo();
    EXPECT_EQ(DimPointsSet, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_TRUE(liveEntities().empty());
}

TEST_F(Dimension, AlignedChainsRunAlongTheirFirstTwoPoints) {
    choose(tmAlignedDimension);
    clickAt(100, 100);
    clickAt(160, 180);   // (3000, 4000)
    EXPECT_EQ(FirstPointTaken, 1);
    moveTo(108, 94);     // 500 to the upper right of the base
    EXPECT_NEAR(DimOffsetX, 400, 0.05);
    EXPECT_NEAR(DimOffsetY, -300, 0.05);
    size_t before = entities().size();
    clickAt(108, 94);
    expectMade(madeSince(before), {{ekLine, 80, -60, 400, -300},
                                   {ekLine, 3080, 3940, 3400, 3700},
                                   {ekDimension, 400, -300, 3400, 3700, 0, -53}});
    // A click off the line lands on its foot: (4200, 5600), only the end extension line.
    before = entities().size();
    clickAt(200, 200);
    expectMade(madeSince(before), {{ekLine, 4280, 5540, 4600, 5300}, {ekDimension, 3400, 3700, 4600, 5300, 0, -53}});
    // Back towards the base: the line steps out 500 along D, with a base extension line.
    before = entities().size();
    clickAt(130, 140);
    expectMade(madeSince(before), {{ekLine, 4280, 5540, 5000, 5000},
                                   {ekLine, 1580, 1940, 2300, 1400},
                                   {ekDimension, 5000, 5000, 2300, 1400, 0, -53}});
    w->UndoGo();
    EXPECT_NEAR(RefPoint1X, 4200, 0.05);
    EXPECT_NEAR(RefPoint1Y, 5600, 0.05);
}

TEST_F(Dimension, AnAlignedChainOnOneColumnOrRowIsHandedOver) {
    struct Row {
        uint8_t noExtensionLines;
        int endX, endY;
        int32_t modeAfterEnd;
        size_t made;
    };
    // With extension lines the vertical tool takes over until the right click;
    // without them the first dimension lies on the points, and the next end click makes nothing.
    const Row rows[] = {{0, 100, 160, tmVerticalDimension, 3}, {1, 160, 100, tmAlignedDimension, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.noExtensionLines));
        hikidasisen = r.noExtensionLines;
        choose(tmAlignedDimension);
        const size_t before = entities().size();
        clickAt(100, 100);
        clickAt(r.endX, r.endY);
        EXPECT_EQ(ToolMode, r.modeAfterEnd);
        if (!r.noExtensionLines) clickAt(80, 130);
        EXPECT_EQ(madeSince(before).size(), r.made);
        const int32_t step = DrawingStep[d];
        clickAt(200, 200);
        EXPECT_EQ(madeSince(before).size(), r.made + (r.noExtensionLines ? 0 : 2));
        EXPECT_EQ(DrawingStep[d], r.noExtensionLines ? step : step + 1);
        rightClickAt(300, 300);
        EXPECT_EQ(ToolMode, tmAlignedDimension);
    }
}

TEST_F(Dimension, AStraightChainedClickRecordsALineAndASunpoStatement) {
    MacroRecording = 1;
    choose(tmHorizontalDimension);
    clickAt(100, 100);
    clickAt(120, 106);
    clickAt(120, 90);
    const size_t lines = memoLines().size();
    clickAt(150, 95);
    const auto memo = memoLines();
    ASSERT_EQ(memo.size(), lines + 2);
    const std::string shape = std::to_string(DrawingShapeCounter[d]);
    EXPECT_EQ(memo[lines], shape + ":LINE(0,2500.00,-100.00,2500.00,-500.00,0.00,0.00)");
    EXPECT_EQ(memo[lines + 1], shape + ":SUNPO(1000.00,-500.00,2500.00,-500.00)");
}

TEST_F(Dimension, RadiusAndDiameterPickOneOutline) {
    Snappixel = 5;
    w->SelectOwnDrawing();
    auto circle = [&](float cx, float cy, float r, uint8_t group = 0) {
        EntityTemplate = {};
        EntityTemplate.Kind = ekCircle;
        EntityTemplate.Group = group;
        EntityTemplate.Step = BeginDrawingOperation();
        EntityTemplate.X1 = cx - r, EntityTemplate.Y1 = cy - r, EntityTemplate.X2 = cx + r, EntityTemplate.Y2 = cy + r;
        return AddEntityFromTemplate();
    };
    auto arc = [&](float r, float from, float to) {
        EntityTemplate = {};
        EntityTemplate.Kind = ekArc;
        EntityTemplate.Step = BeginDrawingOperation();
        EntityTemplate.X2 = r, EntityTemplate.Z1 = from, EntityTemplate.Z2 = to;
        return AddEntityFromTemplate();
    };
    auto pick = [&](int32_t mode, int x, int y) -> TDrawEntity* {
        choose(mode);
        const size_t before = entities().size();
        clickAt(x, y);
        const auto made = madeSince(before);
        return made.empty() ? nullptr : made[0];
    };
    circle(0, 0, 1000);   // 20 pixels
    // 22 pixels out picks (|22² - 20²| = 84 < 130), 24 does not.
    ASSERT_TRUE(pick(tmRadiusDimension, 122, 100));
    EXPECT_EQ(pick(tmRadiusDimension, 124, 100), nullptr);
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(status(), "円または円弧が見つかりません。");
    struct Row {
        int32_t mode;
        int x, y;
        Made made;
    };
    const Row rows[] = {{tmRadiusDimension, 121, 100, {ekDimension, 1000, 0, 0, 0}},
                        {tmDiameterDimension, 121, 100, {ekDimension, 1000, 0, -1000, 0}},
                        {tmRadiusDimension, 100, 79, {ekDimension, 0, 0, 0, -1000, 0, 90}}};
    for (const Row& r : rows) {
        const int32_t shapes = DrawingShapeCounter[d];
        TDrawEntity* e = pick(r.mode, r.x, r.y);
        ASSERT_TRUE(e);
        expectMade({e}, {r.made});
        EXPECT_EQ(e->ShapeNo, shapes + 1);   // a shape number of its own, not the generation
        EXPECT_EQ(e->Step, DrawingStep[d]);
    }
    // An arc from 300 to 30 degrees is picked at 0 (its start lowered to -60), not at 180.
    LayerVisible[d][0][0] = 1;
    for (TDrawEntity* e : liveEntities()) e->Step = -1;
    TDrawEntity* a = arc(1000, 300, 30);
    ASSERT_TRUE(pick(tmRadiusDimension, 120, 100));
    EXPECT_FLOAT_EQ(a->Z1, -60);
    EXPECT_EQ(pick(tmRadiusDimension, 80, 100), nullptr);
    EXPECT_FLOAT_EQ(a->Z1, -60);
    // Under an older circle of the same size the arc is not reached.
    a->Z1 = 300;
    circle(0, 0, 1000);
    a->Step = -1;
    TDrawEntity* younger = arc(1000, 300, 30);
    ASSERT_TRUE(pick(tmRadiusDimension, 120, 100));
    EXPECT_FLOAT_EQ(younger->Z1, 300);
    // Hidden, or filtered to texts: nothing found.
    for (auto hide : {+[](uint8_t slot) { LayerVisible[slot][0][0] = 0; }, +[](uint8_t) { SelectionFilter = 2; }}) {
        hide(d);
        EXPECT_EQ(pick(tmDiameterDimension, 120, 100), nullptr);
        EXPECT_EQ(status(), "円が見つかりません。");
        EXPECT_EQ(StatusWarning, 1);
        LayerVisible[d][0][0] = 1;
        SelectionFilter = 1;
    }
    // A circle of a group of scale 2: the dimension in the current group's units lies on its outline.
    for (TDrawEntity* e : liveEntities()) e->Step = -1;
    GroupScale[1] = 2;
    DrawingGroupScales[d][1] = 2;
    circle(0, 0, 500, 1);
    TDrawEntity* scaled = pick(tmRadiusDimension, 120, 100);
    ASSERT_TRUE(scaled);
    expectMade({scaled}, {{ekDimension, 1000, 0, 0, 0}});
    EXPECT_EQ(scaled->Group, CurrentGroup);
    // Undo takes a radius dimension back.
    w->UndoGo();
    EXPECT_GT(scaled->Step, DrawingStep[d]);
}

TEST_F(Dimension, FramesFollowThePointerAndLeaveNoTrail) {
    struct Row {
        const char* title;
        int32_t mode;
        int endX, endY;
        std::vector<std::pair<int, int>> moves;
    };
    const Row rows[] = {
        {"horizontal", tmHorizontalDimension, 140, 130, {{150, 80}, {160, 60}, {120, 150}}},
        {"vertical", tmVerticalDimension, 130, 140, {{80, 150}, {60, 160}, {150, 120}}},
        {"aligned", tmAlignedDimension, 160, 180, {{110, 90}, {120, 80}, {90, 130}}},
        {"aligned handed to the vertical tool", tmAlignedDimension, 100, 160, {{80, 150}, {60, 120}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        choose(r.mode);
        clickAt(100, 100);
        processEvents();
        const QImage before = shown();
        clickAt(r.endX, r.endY);
        for (auto [x, y] : r.moves) moveTo(x, y);
        EXPECT_NE(shown(), before);
        // The confirming click takes the frame away before the events run:
        // the paint box shows the back image, with the dimension it made.
        press(r.moves.back().first, r.moves.back().second);
        release(Qt::LeftButton, r.moves.back().first, r.moves.back().second);
        EXPECT_TRUE(paintBoxShowsTheBackImage());
        EXPECT_EQ(DimLinePlaced, 1);
        // Once the line is placed the moves draw nothing.
        const QImage placed = shown();
        moveTo(200, 200);
        moveTo(210, 230);
        EXPECT_EQ(shown(), placed);
        rightClickAt(300, 300);
    }
}

TEST_F(Dimension, TheHorizontalFrameStartsAtTheBaseHeight) {
    choose(tmHorizontalDimension);
    clickAt(100, 100);
    processEvents();
    const QImage before = shown();
    clickAt(140, 130);
    moveTo(150, 80);
    const QImage frame = shown();
    auto inked = [&](int x, int y) { return frame.pixel(x, y) != before.pixel(x, y); };
    EXPECT_TRUE(inked(140, 99));     // the end's extension line starts at the base's height,
    EXPECT_FALSE(inked(140, 110));   // not at the end's own
    EXPECT_TRUE(inked(120, 80));     // the dimension line at the pointer
    // A right click drops the drag; the window's timer takes its frame away.
    rightClickAt(150, 80);
    EXPECT_EQ(DrawCancelPending, 1);
    w->Timer1Timer();
    EXPECT_EQ(statusText(), "作図キャンセル");
    EXPECT_EQ(shown(), before);
}
