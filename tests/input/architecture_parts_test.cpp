// The stairs, the fitting elevations and the roof section: what their
// clicks store (the lines in their order, in drawing units), the point each
// click takes, one undo step a figure, the line types, and the guards on
// values that would divide by zero or make a row without end.
#include <QLineEdit>
#include <cmath>
#include "input/line_fixture.h"
#include "input/snapcascade.h"
#include "state/input_settings.h"
#include "state/band.h"
#include "state/palette_settings.h"
#include "state/part_settings.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "tools/architecture/part_figure.h"

namespace {


// The expected ends of a line in drawing units, in the order they are stored.
struct Line {
    float x1, y1, x2, y2;
};

// Sends the clicks straight to the tools with the part values set as globals, without the dialogs,
// and compares the entities made. A pixel is 50 drawing units here, so a drag of 40 pixels is 2000
// units.
class PartTool : public LineToolFixture {
public:
    void SetUp() override {
        // A fatal failure in the base set-up would otherwise return to this function and let the
        // test run on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        Beep = 1;
    }
    // Clicks at pixel points of the tool's mode, the pointer moving onto each
    // first; what they made.
    std::vector<TDrawEntity*> clicks(int32_t mode, std::initializer_list<std::pair<int, int>> at) {
        const size_t before = entities().size();
        ToolMode = mode;
        // Makes the first point the first click of a new gesture, whatever the call before left
        // unfinished. Continue a gesture with clickAt, which leaves this and the mode alone.
        FirstPointTaken = 0;
        for (const auto& [x, y] : at) {
            moveTo(x, y);
            // The release is sent without a press before it, so the flag is set by hand for each
            // one.
            ToolBusyFlag = 1;
            release(Qt::LeftButton, x, y);
        }
        return madeSince(before);
    }
    // A later click where the pointer moved to.
    void clickAt(int x, int y) {
        moveTo(x, y);
        ToolBusyFlag = 1;
        release(Qt::LeftButton, x, y);
    }
    // The ends are compared in order: a line stored from its other end fails even though it looks
    // the same on the screen. Lines whose ends come out of longer calculations are given a wider
    // tolerance by their tests.
    static void expectLine(const TDrawEntity& e, const Line& l, float tolerance = 0.05f) {
        EXPECT_NEAR(e.X1, l.x1, tolerance);
        EXPECT_NEAR(e.Y1, l.y1, tolerance);
        EXPECT_NEAR(e.X2, l.x2, tolerance);
        EXPECT_NEAR(e.Y2, l.y2, tolerance);
    }
    // Every entity of one new generation and one shape.
    void expectOneStep(const std::vector<TDrawEntity*>& made, int32_t stepBefore) {
        // Guards the reads of made[0] below. A failure leaves this helper alone; the calling test
        // goes on.
        ASSERT_FALSE(made.empty());
        // A shared generation one above the old one is what lets a single undo remove the whole
        // figure.
        EXPECT_EQ(DrawingStep[d], stepBefore + 1);
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->Step, stepBefore + 1);
            EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
            EXPECT_EQ(e->Kind, ekLine);
            EXPECT_EQ(e->Z1, 0);
            EXPECT_EQ(e->Z2, 0);
        }
    }
};

// The riser is 2800 / 16 = 175 whatever n is, so a test with fewer risers gets a lower stair, not
// steeper steps.
void stairValues(uint8_t n, bool straight, bool right) {
    StairStepCount = n, StairRiser = 2800.0f / 16, StairTread = 280, StairOverlap = 20, StairT1 = 150;
    StairsStraight = straight, ToolAuxFlag = right;
}

}  // namespace

// ---- stairs -----------------------------------------------------------------

TEST_F(PartTool, AStraightStairIsItsSoffitThenEachRiserAndTread) {
    // The first click arms the tool and its place is not used; the foot is the second point, (200,
    // 300).
    stairValues(16, true, true);
    const int32_t step = DrawingStep[d];
    const auto made = clicks(tmStairs, {{100, 100}, {200, 300}});
    ASSERT_EQ(made.size(), 33u);
    expectOneStep(made, step);
    const float bx = unitsX(200), by = unitsY(300), o = 20, t = 280, r = 175;
    // The distance along the foot's level from the slope line to the soffit. A slab 150 thick,
    // measured square to the slope, is cut longer by a level line: 150 * sqrt(175² + 280²) / 175
    // is about 283.
    const float e = 150 * std::sqrt(r * r + t * t) / r;
    expectLine(*made[0], {bx + o + e, by, bx + o + 16 * t, by - (16 * t - e) * r / t}, 0.2f);
    // Riser i leans back by the overlap as it rises, and its tread starts from the riser's top.
    // For i = 0 the riser goes from bx + 20 to bx, and the tread from bx to bx + 300: the tread of
    // 280 plus the overlap of 20.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        expectLine(*made[size_t(1 + 2 * i)], {bx + o + i * t, by - i * r, bx + i * t, by - (i + 1) * r});
        expectLine(*made[size_t(2 + 2 * i)], {bx + i * t, by - (i + 1) * r, bx + o + (i + 1) * t, by - (i + 1) * r});
    }
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(statusText(), "描画画面をクリックしてください。");
}

TEST_F(PartTool, TwoFlightsSplitTheRisersTheFirstTakingTheLargerHalf) {
    const struct {
        uint8_t n, first;
        size_t lines;
    } rows[] = {{15, 8, 32}, {16, 8, 34}, {7, 4, 16}};
    // The first flight takes (n + 1) / 2 risers in whole numbers: 15 gives 8 and 7, 7 gives 4 and
    // 3. Two soffits and two lines a riser make 2 + 2 * 15 = 32 lines for 15 risers.
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.n));
        stairValues(row.n, false, true);
        const auto made = clicks(tmStairs, {{100, 100}, {200, 300}});
        ASSERT_EQ(made.size(), row.lines);
        EXPECT_EQ(StairFirstFlightSteps, row.first);
        // The second flight's first riser stands at the first flight's last
        // tread end and leans the other way.
        const float bx = unitsX(200), by = unitsY(300), q = bx + 20 + row.first * 280.0f;
        // The index passes over the two soffits and the first flight's pairs; for 8 risers it is
        // 18. That riser goes from bx + 2240 to bx + 2260 while rising from 1400 to 1575 above the
        // foot.
        expectLine(*made[size_t(2 + 2 * row.first)], {q - 20, by - row.first * 175.0f, q, by - (row.first + 1) * 175.0f});
    }
}

TEST_F(PartTool, ARightToLeftStairMirrorsAboutTheFootsVertical) {
    // Five risers split unevenly, 3 and 2, so the mirror is checked on flights of different
    // length.
    stairValues(5, false, true);
    const auto right = clicks(tmStairs, {{100, 100}, {200, 300}});
    stairValues(5, false, false);
    const auto left = clicks(tmStairs, {{100, 100}, {200, 300}});
    ASSERT_EQ(left.size(), right.size());
    const float bx = unitsX(200);
    for (size_t i = 0; i < left.size(); ++i) {
        SCOPED_TRACE(i);
        // Mirroring replaces x by 2 * bx - x and keeps the heights, the order of the lines and the
        // direction of each.
        expectLine(*left[i], {2 * bx - right[i]->X1, right[i]->Y1, 2 * bx - right[i]->X2, right[i]->Y2}, 0.2f);
    }
}

TEST_F(PartTool, ASnappedFootTakesTheOffsetTurnedByTheBaseAngle) {
    // Two risers in one flight make five lines: the soffit and two pairs.
    stairValues(2, true, true);
    w->Edit4->show();
    w->Edit4->setText("1000");
    w->Edit5->setText("0");
    // A turn of 90 degrees sends the X offset of 1000 entirely into Y, so the foot keeps the
    // snapped x and its y grows by 1000.
    BaseCoordAngle = 90;
    ToolMode = tmStairs, FirstPointTaken = 0, ToolBusyFlag = 1;
    const size_t before = entities().size();
    release(Qt::LeftButton, 100, 100);
    // Set between the two releases so that the snap belongs to the one that places the foot. Its
    // point (250, 250) must win over the released pixel (300, 300).
    SnapHitNext = 1, SnapNextX = 250, SnapNextY = 250;
    ToolBusyFlag = 1;
    release(Qt::LeftButton, 300, 300);
    const auto made = madeSince(before);
    ASSERT_EQ(made.size(), 5u);
    // Riser 0's foot is the stair's foot plus the overlap.
    EXPECT_NEAR(made[1]->X1, unitsX(250) + 20, 0.05);
    EXPECT_NEAR(made[1]->Y1, unitsY(250) + 1000, 0.05);
    EXPECT_EQ(SnapHitNext, 0);
    // The angle is a global, so it is put back by hand.
    BaseCoordAngle = 0;
    w->Edit4->setText("");
}

TEST_F(PartTool, AClickThatFindsTheStairsUnarmedOnlyArmsThem) {
    stairValues(16, true, true);
    const size_t before = entities().size();
    ToolMode = tmStairs, FirstPointTaken = 0, ToolBusyFlag = 1;
    // Even the right button arms the tool when no first point is taken; it cancels only once the
    // tool is armed, as the prompt then says.
    release(Qt::RightButton, 100, 100);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(entities().size(), before);
    EXPECT_EQ(statusText(), "左クリック：階段下基点の指示、右クリック：作図キャンセル");
}

TEST_F(PartTool, AStairWithoutRisersOrTreadsStoresNothing) {
    stairValues(16, true, true);
    // Set after stairValues, which would overwrite it. The soffit's start divides by the riser, so
    // zero must be turned away before any line is made, and without using up a generation.
    StairRiser = 0;
    const int32_t step = DrawingStep[d];
    EXPECT_TRUE(clicks(tmStairs, {{100, 100}, {200, 300}}).empty());
    EXPECT_EQ(DrawingStep[d], step);
}

// ---- fitting elevations -----------------------------------------------------

TEST_F(PartTool, TheTwoPaneWindowIsTheRectanglePutInOrderWithItsPanesInside) {
    ElevationA = 60;
    // Drawn down-right and up-left, and with a snapped corner up-left of the base.
    const struct {
        const char* title;
        std::pair<int, int> first, second;
        bool snapped;
    } rows[] = {{"down right", {100, 100}, {140, 130}, false},
                {"up left", {140, 130}, {100, 100}, false},
                {"snapped up left", {140, 130}, {300, 300}, true}};
    // The three gestures describe the same rectangle, so one set of expected lines serves them. In
    // the last row the released pixel lies down-right of the base, and the snapped corner (100,
    // 100) decides instead.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const int32_t step = DrawingStep[d];
        const size_t before = entities().size();
        ToolMode = tmElevationTwoPane, FirstPointTaken = 0, ToolBusyFlag = 1;
        moveTo(r.first.first, r.first.second);
        release(Qt::LeftButton, r.first.first, r.first.second);
        moveTo(r.second.first, r.second.second);
        if (r.snapped) SnapHitNext = 1, SnapNextX = 100, SnapNextY = 100, SnapFirstGroup = SnapNextGroup = 0;
        ToolBusyFlag = 1;
        release(Qt::LeftButton, r.second.first, r.second.second);
        const auto made = madeSince(before);
        ASSERT_EQ(made.size(), 12u);
        expectOneStep(made, step);
        // The corners are 2000 by 1500 units apart, which puts the middle m 1000 units from the
        // left edge.
        const float x1 = unitsX(100), y1 = unitsY(100), x2 = unitsX(140), y2 = unitsY(130), m = (x1 + x2) / 2;
        expectLine(*made[0], {x1, y1, x2, y1});
        expectLine(*made[2], {x2, y2, x1, y2});
        // The right pane comes first: it reaches from half of ElevationA past the middle to a
        // whole ElevationA inside the frame, here x1 + 1030 to x1 + 1940. The left pane follows,
        // beginning with the full-height line at m - 30.
        expectLine(*made[4], {m + 30, y1 + 60, x2 - 60, y1 + 60});
        expectLine(*made[7], {m + 30, y2 - 60, m + 30, y1 + 60});
        expectLine(*made[8], {m - 30, y1, m - 30, y2});
        expectLine(*made[11], {x1 + 60, y2 - 60, m - 30, y2 - 60});
    }
}

TEST_F(PartTool, TheThreePaneWindowIsTakenAsClicked) {
    ElevationA = 60;
    const int32_t step = DrawingStep[d];
    // A release on the base pixel is passed over; a leftward drag has a negative width.
    auto made = clicks(tmElevationThreePane, {{200, 100}, {200, 100}});
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(FirstPointTaken, 1);
    const size_t before = entities().size();
    // Sent by hand because clicks would clear the base point that the passed-over release left
    // waiting.
    moveTo(140, 130);
    ToolBusyFlag = 1;
    release(Qt::LeftButton, 140, 130);
    made = madeSince(before);
    ASSERT_EQ(made.size(), 16u);
    expectOneStep(made, step);
    const float x1 = unitsX(200), y1 = unitsY(100), x2 = unitsX(140), y2 = unitsY(130);
    // The width is -3000 units, so the thirds run leftward from the base: t1 = x1 - 1000 and t2 =
    // x1 - 2000.
    const float t1 = x1 + (x2 - x1) / 3, t2 = x1 + 2 * (x2 - x1) / 3;
    expectLine(*made[1], {x2, y1, x2, y2});
    expectLine(*made[4], {t1 - 30, y1, t1 - 30, y2});
    expectLine(*made[5], {t2 - 30, y1, t2 - 30, y2});
    // The insets keep their signs on a leftward drag: this line still ends at x2 - 60 although x2
    // is now the left edge.
    expectLine(*made[6], {t2 + 30, y1 + 60, x2 - 60, y1 + 60});
    expectLine(*made[15], {x1 + 60, y2 - 60, t1 - 30, y2 - 60});
}

TEST_F(PartTool, AnOffsetMovesEveryLineButNotTheBasePoint) {
    ElevationA = 60;
    w->Edit4->show();
    w->Edit4->setText("100");
    // The box counts Y the other way from the stored values, so -40 adds 40 to Y1.
    w->Edit5->setText("-40");
    for (const int32_t mode : {tmElevationTwoPane, tmElevationThreePane}) {
        SCOPED_TRACE(mode);
        const auto made = clicks(mode, {{100, 100}, {140, 130}});
        ASSERT_FALSE(made.empty());
        EXPECT_NEAR(made[0]->X1, unitsX(100) + 100, 0.05);
        EXPECT_NEAR(made[0]->Y1, unitsY(100) + 40, 0.05);
        // The base stays at the clicked point; the offset is applied to the stored lines alone, so
        // it is not added twice.
        EXPECT_NEAR(BaseX, unitsX(100), 0.05);
    }
    w->Edit4->setText("");
    w->Edit5->setText("");
}

// ---- roof section -----------------------------------------------------------

TEST_F(PartTool, TheEndPointLaysTheNearestWholeNumberOfUnits) {
    // The defaults: W 250 (5 pixels), H 147; or the runs at 0.8: W 4 pixels.
    const struct {
        const char* title;
        float f;    // the runs L1 .. L4 times this
        int endX;   // pixels; the base is at 100
        int32_t count;
        bool laid;
    } rows[] = {{"the defaults, 600 right: r 2.4, two units", 1, 112, 1, true},
                {"r 2.5: three", 0.8f, 110, 2, true},
                {"r 1.5: one", 0.8f, 106, 0, true},
                {"r 1.0: none", 0.8f, 104, 0, false},
                {"to the left: none", 1, 80, -5, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        // With f = 0.8 the unit is 200 wide, or 4 pixels, which lets whole pixels hit the exact
        // halves: 10 pixels are 2.5 units and 6 pixels are 1.5.
        RoofL1 = 85 * r.f, RoofL2 = 40 * r.f, RoofL3 = 85 * r.f, RoofL4 = 40 * r.f;
        const int32_t step = DrawingStep[d];
        const auto made = clicks(tmRoofSection, {{100, 100}, {r.endX, 140}});
        // The count is r - 1 rounded, a half going to the even number: 2.5 gives 1.5 and so 2, 1.5
        // gives 0.5 and so 0. A count of 0 does not tell whether a unit was laid: r = 1.5 lays
        // one, r = 1.0 none.
        EXPECT_EQ(RoofUnitCount, r.count);
        ASSERT_EQ(made.size(), r.laid ? 4 * size_t(r.count + 1) : 0u);
        // The end click opens a generation even when no unit fits.
        EXPECT_EQ(DrawingStep[d], step + 1);
        const float bx = unitsX(100), by = unitsY(100), f = r.f;
        if (r.laid) {
            // A unit's profile runs level for 40, rises 147 over 85, runs level again to 165 and
            // comes back down at 250, each length times f.
            expectLine(*made[0], {bx, by, bx + 40 * f, by});
            expectLine(*made[1], {bx + 40 * f, by, bx + 125 * f, by - 147});
            EXPECT_NEAR(made.back()->X2, bx + 250 * f * float(r.count + 1), 0.05);
            EXPECT_NEAR(made.back()->Y2, by, 0.05);
        }
        // The level: eight lines a unit, the joins at V0 .. V3; nothing without units.
        const size_t before = entities().size();
        clickAt(300, 120);
        const auto drag = madeSince(before);
        // Each unit stores its four profile lines again at the new level, then four uprights that
        // join the two profiles. The click's x plays no part in them.
        ASSERT_EQ(drag.size(), r.laid ? 8 * size_t(r.count + 1) : 0u);
        EXPECT_EQ(DrawingStep[d], step + 1);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_EQ(statusText(), "基点をクリックしてください。");
        if (!r.laid) continue;
        const float dy = unitsY(120);
        expectLine(*drag[0], {bx, dy, bx + 40 * f, dy});
        expectLine(*drag[4], {bx, by, bx, dy});
        expectLine(*drag[7], {bx + 165 * f, by - 147, bx + 165 * f, dy - 147});
        // The drag reuses the row's generation, so one undo removes the row and the drag together.
        for (const TDrawEntity* e : drag) EXPECT_EQ(e->Step, made[0]->Step);
    }
}

TEST_F(PartTool, ADragToTheBaseLevelJoinsWithLinesOfNoLength) {
    auto made = clicks(tmRoofSection, {{100, 100}, {112, 100}, {300, 100}});
    ASSERT_EQ(made.size(), 24u);
    for (size_t i = 12; i < 16; ++i) EXPECT_EQ(made[i]->Y1, made[i]->Y2);
}

TEST_F(PartTool, AUnitOfNoWidthOrARowWithoutEndLaysNothing) {
    const struct {
        const char* title;
        float l;   // each of L1 .. L4
        const char* status;
    } rows[] = {{"no width", 0, "ドラッグしてください。(右クリック：ドラッグ部分の作図キャンセル)"},
                {"10,001 units", 0.01f, "数値入力エラー"}};
    // The two cases stop in different ways: a zero width would divide by zero and passes quietly
    // to the drag prompt, while a unit just 0.04 wide gives a row too long to lay and reports an
    // input error.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        RoofL1 = RoofL2 = RoofL3 = RoofL4 = r.l;
        const auto made = clicks(tmRoofSection, {{100, 100}, {500, 100}});
        EXPECT_TRUE(made.empty());
        EXPECT_EQ(statusText(), r.status);
        const size_t before = entities().size();
        clickAt(300, 200);
        EXPECT_EQ(entities().size(), before) << "the level click stores nothing";
    }
}

TEST_F(PartTool, TheLevelClickAfterAnUndoOfTheRowStoresNothing) {
    clicks(tmRoofSection, {{100, 100}, {120, 100}});
    w->UndoGo();
    // The undo removes the row but leaves the tool waiting for its level click. That click then
    // has no row to join to, so it must end the gesture without storing lines.
    ASSERT_EQ(FirstPointTaken, 1);
    ASSERT_EQ(PreviewDrawn, 0);
    const size_t before = entities().size();
    clickAt(200, 150);
    EXPECT_EQ(entities().size(), before);
    EXPECT_EQ(FirstPointTaken, 0);
}

// ---- every tool ------------------------------------------------------------

TEST_F(PartTool, LinesTakeTheLineStyleForEveryStyle) {
    stairValues(2, true, true);
    const struct {
        uint8_t style;
        int32_t type;
    } styles[] = {{3, 4}, {5, 6}, {6, 7}};
    // The same two clicks serve each tool: they complete a stair or a window and lay a roof row.
    // The roof's missing level click does no harm, since the next call of clicks starts afresh.
    for (const int32_t mode : {tmStairs, tmElevationTwoPane, tmElevationThreePane, tmRoofSection}) {
        for (const auto& s : styles) {
            SCOPED_TRACE(testing::Message() << mode << " style " << int(s.style));
            // The stored type is the style plus one, and the width keeps the low byte of 0x102,
            // which is 2. The auxiliary line type is switched on to show that it changes neither
            // the type nor the colour.
            LineStyle = s.style, PenWidth = 0x102, AuxLineTypeSelected = 1;
            // Values left by another tool: the template is shared, so a tool that did not set
            // these fields would store 99 and 7.
            EntityTemplate.LineType = 99, EntityTemplate.Z1 = 7;
            const auto made = clicks(mode, {{100, 100}, {140, 130}});
            ASSERT_FALSE(made.empty());
            for (const TDrawEntity* e : made) {
                EXPECT_EQ(e->LineType, s.type);
                EXPECT_EQ(e->Width, 2);
                EXPECT_EQ(e->Colour, PenColour);
                EXPECT_EQ(e->Z1, 0);
            }
        }
    }
    AuxLineTypeSelected = 0;
}
