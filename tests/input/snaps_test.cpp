// The snap steps of a press in 2D and in a 3D view: which point each offers,
// which of equally near points wins, and what a step leaves in the result
// set, the tangent fields and the entities.
#include <gtest/gtest.h>
#include <cmath>
#include <array>
#include <functional>
#include <limits>
#include <random>
#include <vector>
#include "input/snap_fixture.h"
#include "state/pressstate.h"
#include "render/renderstate.h"
#include "state/projection3d.h"
#include "input/snapgeometry.h"
#include "render/circles.h"
#include "store/inplace_edits.h"

namespace {

using Tweak = std::function<void(std::vector<TDrawEntity*>&)>;

// One press on one drawing. Fields left out of an initializer keep their defaults, so a row that
// names no SnapPoint is a press for a later point, and a row for a first point must write nullptr
// in the tweak's place to get to it.
struct Case {
    const char* name;
    std::vector<Shape> shapes;
    uint8_t on;
    int x, y;
    Result want;
    // Called once the shapes are in the drawing and before the case's switches are set, with the
    // entities in the order of the shapes, so e[0] is the first one. Snap switches a tweak sets
    // for presses of its own are therefore overwritten before the press under test.
    Tweak tweak = nullptr;               // before the run
    SnapPoint which = SnapPoint::Later;
    // Gets the same entity pointers as the tweak, after the result set has been compared. It
    // serves for what a press changes outside the result set, such as a stored end angle or a
    // tangent flag.
    Tweak check = nullptr;               // afterwards, on the entities
};

// The fixture for all tests below. Most tables hold Case rows and go through run; the tests with
// other columns call freshDrawing, add and switches themselves and keep the same order: reset,
// shapes, settings, press, comparison.
class Snaps : public SnapDrawing {
protected:
    // Each case on a drawing of its own.
    void run(const Case& c) {
        SCOPED_TRACE(c.name);
        // This must come first. It puts a new list in slot 1, so shapes added earlier would not be
        // in the drawing the press reads, and it resets the scales and visibility that an earlier
        // row of the same table may have changed.
        freshDrawing();
        std::vector<TDrawEntity*> made = add(c.shapes);
        if (c.tweak) c.tweak(made);
        switches(c.on);
        SnapCascade(c.x, c.y, c.which);
        // A miss is written out in full too: hit 0, the pointer's own position, the current group
        // 3 and a best distance equal to the tolerance, 5.
        expectResult(c.which, c.want);
        if (c.check) c.check(made);
    }
};

// Each ordered comparison with this value is false, so a test for a spacing of zero or less does
// not catch it. The grid table uses it to ask for a miss all the same.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// ---------------------------------------------------------------------------
// Grid and midpoints

TEST_F(Snaps, GridPointsCoverThePaperFromTheFirstSpacing) {
    // Grid rows need spacings in place of shapes. The current group's scale of 2 does not enter:
    // 1000 units at 1/100 are 10 pixels in group 3 too, so column 42 lies at 420 and row 30 at
    // 300, and a pointer at (421, 301) is the root of 2 away.
    struct GridCase {
        const char* name;
        float spacingX, spacingY;
        int x, y;
        Result want;
    };
    // 1/100 on A3 landscape: a spacing of 1000 is 10 pixels.
    const GridCase cases[] = {
        {"the 42nd column and 30th row lie below the paper and still snap", 1000, 1000, 421, 301,
         {1, 420, 300, 3, std::sqrt(2.0f)}},
        {"no 43rd column", 1000, 1000, 429, 300, {0, 429, 300, 3, 5}},
        {"no 31st row", 1000, 1000, 200, 309, {0, 200, 309, 3, 5}},
        {"spacings 1000 by 500", 1000, 500, 21, 16, {1, 20, 15, 3, std::sqrt(2.0f)}},
        {"no point at the paper's corner", 1000, 1000, 2, 2, {0, 2, 2, 3, 5}},
        {"four at one distance: the larger i, then the larger j", 600, 600, 9, 9, {1, 12, 12, 3, std::sqrt(18.0f)}},
        {"two at one distance on a row: the larger i", 600, 600, 9, 7, {1, 12, 6, 3, std::sqrt(10.0f)}},
        {"a spacing of 0", 0, 1000, 21, 21, {0, 21, 21, 3, 5}},
        {"a negative spacing", 1000, -1000, 21, 21, {0, 21, 21, 3, 5}},
        {"a spacing that is no number", notANumber, 1000, 21, 21, {0, 21, 21, 3, 5}},
    };
    // No fresh drawing is needed between rows, as each one sets the scale, paper and spacings it
    // depends on and the drawing stays empty. The misses that follow hits also show that a cascade
    // starts its best distance at the tolerance again: the second row expects 5 after the first
    // left 1.414.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleDenominator = 100;
        PaperWidth = 420, PaperHeight = 297;
        // With 600 the grid lines are 6 pixels apart, so a pointer at (9, 9) has columns 6 and 12
        // and rows 6 and 12 each 3 pixels off. The four points share the distance 4.243, within
        // the tolerance of 5, and (12, 12) is the last of them to be taken.
        GridScaleX = c.spacingX, GridScaleY = c.spacingY;
        switches(Grid);
        SnapCascade(c.x, c.y, SnapPoint::First);
        expectResult(SnapPoint::First, c.want);
    }
}

// Covers the middle step on its own, then against the grid step. Its ties show that an equal
// distance replaces the earlier point: with a pointer at (10, 9), the grid point (10, 10) and the
// midpoint (10, 8) are both 1 pixel off, and the midpoint, from the later step, is kept.
TEST_F(Snaps, MidpointsAndCentres) {
    // Two rules here are easy to upset. A line's midpoint at exactly 5 pixels is refused while an
    // arc's middle at 5 is accepted. And an arc's centre within reach closes that arc: centre (50,
    // 47) is 3 pixels off and loses to the line's midpoint at 1, yet the arc's middle at 270
    // degrees, (50, 50), lies right under the pointer and is not offered.
    const Case cases[] = {
        {"a line's midpoint takes its group", {{ekLine, 0, 0, 20, 10, 0, 0, 2}}, Mid, 12, 6,
         {1, 10, 5, 2, std::sqrt(5.0f)}},
        {"a circle's centre", {{ekCircle, 10, 10, 30, 30}}, Mid, 21, 21, {1, 20, 20, 0, std::sqrt(2.0f)}},
        {"with its group's scale", {{ekLine, 0, 0, 20, 10, 0, 0, 3}}, Mid, 21, 10, {1, 20, 10, 3, 1}},
        {"an ellipse's centre", {{ekEllipse, 70, 70, 20, 0.5f}}, Mid, 71, 70, {1, 70, 70, 0, 1}},
        {"an elliptical arc's centre", {{ekEllipticalArc, 70, 70, 20, 0.5f, 0, 90}}, Mid, 70, 72, {1, 70, 70, 0, 2}},
        {"an arc from 350 to 10: its middle at 360", {{ekArc, 50, 50, 10, 0, 350, 10}}, Mid, 61, 51,
         {1, 60, 50, 0, std::sqrt(2.0f)}},
        {"an arc from -90 to 90: its middle at 360", {{ekArc, 50, 50, 10, 0, -90, 90}}, Mid, 61, 51,
         {1, 60, 50, 0, std::sqrt(2.0f)}},
        {"an arc's centre within reach but beaten: its nearer middle is not tried",
         {{ekLine, 49, 50, 53, 50}, {ekArc, 50, 47, 3, 0, 260, 280}}, Mid, 50, 50, {1, 51, 50, 0, 1}},
        {"an arc's middle exactly T away", {{ekArc, 20, 50, 5, 0, -10, 10}}, Mid, 30, 50, {1, 25, 50, 0, 5}},
        {"a line's midpoint exactly T away", {{ekLine, 30, 40, 40, 60}}, Mid, 30, 50, {0, 30, 50, 3, 5}},
        {"a filled circle offers nothing", {{ekFilledCircle, 0, 0, 20, 20}}, Mid, 10, 10, {0, 10, 10, 3, 5}},
        {"of two at one distance the later entity", {{ekLine, 0, 0, 20, 0, 0, 0, 1}, {ekLine, 10, -5, 10, 5, 0, 0, 2}},
         Mid, 11, 0, {1, 10, 0, 2, 1}},
        {"a display-only layer snaps", {{ekLine, 0, 0, 20, 0, 0, 0, 2}}, Mid, 11, 0, {1, 10, 0, 2, 1},
         [](auto& e) { LayerReadOnly[1][2][0] = 1, e[0]->Layer = 0; }},
        {"a hidden layer does not", {{ekLine, 0, 0, 20, 0, 0, 0, 2}}, Mid, 11, 0, {0, 11, 0, 3, 5},
         [](auto& e) { e[0]->Layer = 4, LayerVisible[1][2][4] = 0; }},
        {"nor a hidden group", {{ekLine, 0, 0, 20, 0, 0, 0, 2}}, Mid, 11, 0, {0, 11, 0, 3, 5},
         [](auto&) { GroupVisible[1][2] = 0; }},
        {"nor an undone entity", {{ekLine, 0, 0, 20, 0}}, Mid, 11, 0, {0, 11, 0, 3, 5},
         [](auto& e) { e[0]->Step = 2; }},
        {"a grid point and a midpoint at one distance: the later step", {{ekLine, 0, 8, 20, 8}}, Grid | Mid, 10, 9,
         {1, 10, 8, 0, 1},
         [](auto&) { GridScaleX = GridScaleY = 10, PaperWidth = PaperHeight = 100; }},
    };
    // The tweaks write to global tables. SetUp refills the visibility of slot 1, but it does not
    // touch LayerReadOnly, so clearing that between rows is left to ResetProgramState.
    for (const Case& c : cases) run(c);
}

// ---------------------------------------------------------------------------
// Tangent

TEST_F(Snaps, TangentPointsByToolAndKind) {
    // A tangent hit is spread over flags, a screen point and a copy of the touched entity's
    // geometry, with one set of fields for a first point and another for a later one. A row holds
    // one expected set, and the loop picks the fields to compare it with.
    struct TangentCase {
        const char* name;
        int32_t tool;
        SnapPoint which;
        std::vector<Shape> shapes;
        int cursor;
        int x, y;
        // Three zeros mean that no tangent is expected. The loop then stops after the flags, the
        // hit and the best distance, so the point and geometry columns of such a row are not
        // compared.
        std::array<uint8_t, 3> flags;   // line, circle, arc
        float px, py;
        // For a line these are its two ends; for a circle or an arc the centre and the radius,
        // with the fourth number left as it was. The last row shows this: the line writes 97, 0,
        // 97, 200, then the circle overwrites three of them with 100, 140, 38, and the line's 200
        // stays.
        std::array<float, 4> geometry;
        float best;
        // Compared only in rows whose arc flag is set. For a first point an end below its start is
        // raised by a full turn, so 300 to 30 is expected as 300 to 390; a later point keeps 300
        // and 30.
        float arcStart = 0, arcEnd = 0;   // the first point's arc angles, or WorkShapeB 4 and 5
    };
    using enum SnapPoint;
    const Shape vertical{ekLine, 10, 0, 10, 100};
    const Shape ring{ekCircle, 60, 60, 140, 140};     // centre (100, 100), radius 40
    // Runs from 0 to 90 degrees, to the right and up. The pointer at (57, 100) is at 180 degrees,
    // outside that range, and the point (60, 100) is still expected: the tangent step goes by the
    // ring and not by the arc's angles.
    const Shape quarter{ekArc, 100, 100, 40, 0, 0, 90};
    // Limits to keep: the tolerance is exclusive, so a ring 3 pixels away is touched and one 5
    // away is not. The foot of the perpendicular must lie on the line: from (13, 11) it falls on
    // (12, 12), past the end at (10, 10). At the very end of a vertical line, a later point is
    // accepted and a first point refused.
    const TangentCase cases[] = {
        {"the line tool ignores lines", tmLine, First, {vertical}, 0, 12, 50, {0, 0, 0}, 0, 0, {}, 5},
        {"circle by diameter: a line", tmCircleByDiameter, First, {vertical}, 0, 12, 50, {1, 0, 0}, 10, 50,
         {10, 0, 10, 100}, 2},
        {"circle by centre: never its first point", tmCircle, First, {vertical, ring}, 0, 12, 50, {0, 0, 0}, 0, 0,
         {}, 5},
        {"circle by centre: a later point, lines too", tmCircle, Later, {vertical}, 0, 12, 50, {1, 0, 0}, 10, 50,
         {10, 0, 10, 100}, 2},
        {"a later point at a vertical line's end", tmCircleByDiameter, Later, {vertical}, 0, 12, 100, {1, 0, 0}, 10,
         100, {10, 0, 10, 100}, 2},
        {"a first point at a vertical line's end", tmCircleByDiameter, First, {vertical}, 0, 12, 100, {0, 0, 0}, 0, 0,
         {}, 5},
        {"a horizontal line", tmCircleByDiameter, First, {{ekLine, 0, 10, 100, 10}}, 0, 50, 13, {1, 0, 0}, 50, 10,
         {0, 10, 100, 10}, 3},
        {"a sloped line: the foot", tmCircleByDiameter, First, {{ekLine, 0, 0, 100, 100}}, 0, 52, 48, {1, 0, 0}, 50,
         50, {0, 0, 100, 100}, std::sqrt(8.0f)},
        {"a foot beyond the line's end", tmCircleByDiameter, First, {{ekLine, 0, 0, 10, 10}}, 0, 13, 11, {0, 0, 0}, 0,
         0, {}, 5},
        {"a circle 3 pixels outside", tmLine, First, {ring}, 0, 143, 100, {0, 1, 0}, 140, 100, {100, 100, 40}, 3},
        {"a circle 5 pixels outside", tmLine, First, {ring}, 0, 145, 100, {0, 0, 0}, 0, 0, {}, 5},
        {"the double-line tool and a circle", tmDoubleLine, Later, {ring}, 0, 100, 57, {0, 1, 0}, 100, 60,
         {100, 100, 40}, 3},
        {"the pointer at a circle's centre", tmLine, First, {{ekCircle, 97, 97, 103, 103}}, 0, 100, 100, {0, 0, 0}, 0,
         0, {}, 5},
        {"an arc under the arrow cursor", tmLine, First, {quarter}, 0, 57, 100, {0, 0, 0}, 0, 0, {}, 5},
        {"an arc under the on-curve cursor, outside its angles", tmLine, First, {quarter}, 10, 57, 100, {0, 0, 1}, 60,
         100, {100, 100, 40}, 3, 0, 90},
        {"the same over grey", tmLine, Later, {quarter}, 11, 57, 100, {0, 0, 1}, 60, 100, {100, 100, 40}, 3, 0, 90},
        {"a first point keeps an arc's end above its start", tmLine, First, {{ekArc, 100, 100, 40, 0, 300, 30}}, 10,
         143, 100, {0, 0, 1}, 140, 100, {100, 100, 40}, 3, 300, 390},
        {"a later point keeps the stored angles", tmLine, Later, {{ekArc, 100, 100, 40, 0, 300, 30}}, 10, 143, 100,
         {0, 0, 1}, 140, 100, {100, 100, 40}, 3, 300, 30},
        {"a circle after a line: both flags, the circle's geometry", tmCircleByDiameter, First,
         {{ekLine, 97, 0, 97, 200}, {ekCircle, 62, 102, 138, 178}}, 0, 100, 100, {1, 1, 0}, 100, 102,
         {100, 140, 38, 200}, 2},
    };
    for (const TangentCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshDrawing();
        const std::vector<TDrawEntity*> made = add(c.shapes);
        switches(Tangent);
        // Set after freshDrawing, which resets the program state. The tool decides which kinds can
        // be touched: the line tool passes over lines and takes rings, the circle tools take lines
        // as well.
        ToolMode = c.tool;
        // With the hook null, the cursor change below has no callback to go through. The cursor
        // matters here because arcs are touched under numbers 10 and 11 but not under 0.
        ScreenCursorHook = nullptr;
        SetScreenCursor(c.cursor);
        SnapCascade(c.x, c.y, c.which);
        const bool first = c.which == First;
        // The flags of the other kind of point are not looked at; the array order is that of the
        // table's column.
        const std::array<uint8_t, 3> flags = first ? std::array{TangentLineFirst, TangentCircleFirst, TangentArcFirst}
                                                   : std::array{TangentLineNext, TangentCircleNext, TangentArcNext};
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(SnapResults(c.which).Hit, 0);   // a tangent point is not the snapped point
        // The best distance falls to the tangent's although no point is reported as hit, which is
        // how the tangent holds back farther points of later steps.
        EXPECT_NEAR(SnapBestDist, c.best, 1e-3);
        if (c.flags == std::array<uint8_t, 3>{}) continue;
        // The shapes of this table are in group 0, while a plain miss would leave the current
        // group 3. A 0 here therefore shows that the tangent step writes the group even though it
        // leaves the hit flag alone.
        EXPECT_EQ(SnapResults(c.which).Group, 0);
        // The array holds both points of a pair: places 0 and 1 are the first point's x and y, 2
        // and 3 the later point's, in screen pixels.
        EXPECT_NEAR(PickScreenPts[first ? 0 : 2], c.px, 1e-3);
        EXPECT_NEAR(PickScreenPts[first ? 1 : 3], c.py, 1e-3);
        // Drawing units, unlike the screen point above. WorkShapeB also carries a later point's
        // arc angles in places 4 and 5, where a first point has two variables of its own.
        const std::array<float, 6>& geometry = first ? PickLine : WorkShapeB;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(geometry[i], c.geometry[i], 1e-3) << i;
        if (!c.flags[2]) continue;
        EXPECT_EQ(first ? PickedArcStartAngle : WorkShapeB[4], c.arcStart);
        EXPECT_EQ(first ? PickedArcEndAngle : WorkShapeB[5], c.arcEnd);
        // The raised end goes into the picked angle only. The on-line and crossing steps differ:
        // they write the raised end back into the entity.
        EXPECT_EQ(made[0]->Z2, c.shapes[0].z2);   // the arc itself is left as stored
    }
}

// A tangent point competes only through the best distance.
TEST_F(Snaps, ATangentPointLowersTheBestDistanceAndLeavesTheSnappedPoint) {
    // Pointer (100, 100): a midpoint 3 pixels away, a circle passing 2 pixels
    // away off its quadrants, and a line ending 2 pixels away.
    const std::vector<Shape> shapes = {{ekLine, 70, 103, 130, 103}, {ekCircle, 82, 92, 178, 188}};
    // In group 4 so that its hit can be told from the midpoint's, whose line is in group 0.
    const Shape end{ekLine, 102, 100, 200, 100, 0, 0, 4};
    ToolMode = tmLine;
    // Without the end point the midpoint stays the reported point while the best distance is the
    // circle's. With it, an end at exactly the circle's distance takes over, since an equal
    // distance wins.
    for (bool withEnd : {false, true}) {
        SCOPED_TRACE(withEnd ? "an end point then" : "no end point");
        freshDrawing();
        ToolMode = tmLine;
        add(shapes);
        // A second call appends, so this line comes after the other two in the list.
        if (withEnd) add({end});
        switches(Mid | Tangent | End);
        SnapCascade(100, 100, SnapPoint::Later);
        EXPECT_EQ(TangentCircleNext, 1);
        // The circle has its centre at (130, 140) and radius 48, and the pointer is 50 from the
        // centre. Going 48/50 of the way back gives 130 - 28.8 = 101.2 and 140 - 38.4 = 101.6,
        // which is 2 pixels from the pointer.
        EXPECT_NEAR(PickScreenPts[2], 101.2f, 1e-3);
        EXPECT_NEAR(PickScreenPts[3], 101.6f, 1e-3);
        // In the other branch the point and the best distance do not belong together: (100, 103)
        // is 3 pixels away and the 2 comes from the circle.
        if (withEnd) expectResult(SnapPoint::Later, {1, 102, 100, 4, 2});
        else expectResult(SnapPoint::Later, {1, 100, 103, 0, 2});
    }
}

// ---------------------------------------------------------------------------
// End points

TEST_F(Snaps, EndPointsQuadrantsAndPaperCorners) {
    using enum SnapPoint;
    // Gives the paper a size, and with it corners to snap to. With 420 by 297 and a pointer at
    // (418, 296), the line's end (418, 299) is taken first at 3 pixels; the corner at 2.236 then
    // replaces the position but not the group, so 2 remains.
    auto paper = [](float w, float h) { return [w, h](auto&) { PaperWidth = w, PaperHeight = h; }; };
    // The rows that use this have all switches off. The triangle table tool then looks for end
    // points by itself, but only for a first point and only while TriangleTablePlacing is 0.
    auto tool = [](int32_t mode, uint8_t placing) {
        return [mode, placing](auto&) { ToolMode = mode, TriangleTablePlacing = placing; };
    };
    // X2 is the half axis, 20, Y2 the ratio, 0.5, and Z1 the rotation. Along 30 degrees the point
    // is 100 + 20 cos 30 = 117.3205 and 100 - 20 sin 30 = 90, since screen y runs downwards; along
    // 120 the half axis is 10, giving (95, 91.3397).
    const Shape ellipse30{ekEllipse, 100, 100, 20, 0.5f, 30};   // its diameters at 30, 120, 210 and 300 degrees
    // Within one entity the first point in reach decides, not the nearest. The arc from 90 to 0
    // has its start at (100, 96), 4.243 from (103, 99), and its end at (104, 100), only 1.414
    // away; the start is taken, and if another entity beats it the end is still not tried. Paper
    // corners follow the same rule: (0, 0) at 3.606 is taken before (4, 3) at 1.414.
    const Case cases[] = {
        {"a line's end exactly T away: not for a later point", {{ekLine, 105, 100, 200, 100}}, End, 100, 100,
         {0, 100, 100, 3, 5}},
        {"a first point takes it", {{ekLine, 105, 100, 200, 100}}, End, 100, 100, {1, 105, 100, 0, 5}, nullptr, First},
        {"a shared end: the later line", {{ekLine, 0, 0, 101, 100, 0, 0, 1}, {ekLine, 101, 100, 200, 0, 0, 0, 2}}, End,
         100, 100, {1, 101, 100, 2, 1}},
        {"a point", {{ekPoint, 50, 50, 50, 50}}, End, 52, 50, {1, 50, 50, 0, 2}},
        {"a dimension's second point", {{ekDimension, 0, 0, 30, 0}}, End, 31, 1, {1, 30, 0, 0, std::sqrt(2.0f)}},
        {"an arc's start within reach decides it, though its end is nearer", {{ekArc, 100, 100, 4, 0, 90, 0}}, End, 103,
         99, {1, 100, 96, 0, std::sqrt(18.0f)}},
        {"so a beaten start leaves its end untried", {{ekLine, 103, 101, 50, 50}, {ekArc, 100, 100, 4, 0, 90, 0}}, End,
         103, 99, {1, 103, 101, 0, 2}},
        {"a start out of reach: the end", {{ekArc, 100, 100, 4, 0, 180, 0}}, End, 103, 99,
         {1, 104, 100, 0, std::sqrt(2.0f)}},
        {"an elliptical arc's end parameter", {{ekEllipticalArc, 100, 100, 4, 0.5f, 180, 270}}, End, 101, 102,
         {1, 100, 102, 0, 1}},
        {"an ellipse at 30 degrees: along 30", {ellipse30}, End, 117, 90, {1, 117.3205f, 90, 0, 0.3205f}},
        {"along 120", {ellipse30}, End, 95, 91, {1, 95, 91.3397f, 0, 0.3397f}},
        {"along 210", {ellipse30}, End, 83, 110, {1, 82.6795f, 110, 0, 0.3205f}},
        {"along 300", {ellipse30}, End, 105, 109, {1, 105, 108.6603f, 0, 0.3397f}},
        {"the first of an ellipse's points within reach decides", {{ekEllipse, 100, 100, 3, 0.5f}}, End, 100, 100,
         {1, 103, 100, 0, 3}},
        {"a circle's top", {{ekCircle, 80, 80, 120, 120}}, End, 101, 81, {1, 100, 80, 0, std::sqrt(2.0f)}},
        {"not its centre", {{ekCircle, 80, 80, 120, 120}}, End, 100, 100, {0, 100, 100, 3, 5}},
        {"nor a filled circle's top", {{ekFilledCircle, 80, 80, 120, 120}}, End, 101, 81, {0, 101, 81, 3, 5}},
        {"a paper corner keeps the group of the point before it", {{ekLine, 418, 299, 0, 0, 0, 0, 2}}, End, 418, 296,
         {1, 420, 297, 2, std::sqrt(5.0f)}, paper(420, 297)},
        {"of two corners within reach only the first is looked at", {}, End, 3, 2, {1, 0, 0, 3, std::sqrt(13.0f)},
         paper(4, 3)},
        {"the triangle table's first point with the switch off", {{ekLine, 50, 50, 0, 0}}, 0, 51, 50,
         {1, 50, 50, 0, 1}, tool(tmTriangleAreaTable, 0), First},
        {"not while the table is being placed", {{ekLine, 50, 50, 0, 0}}, 0, 51, 50, {0, 51, 50, 3, 5},
         tool(tmTriangleAreaTable, 1), First},
        {"nor for a later point", {{ekLine, 50, 50, 0, 0}}, 0, 51, 50, {0, 51, 50, 3, 5}, tool(tmTriangleAreaTable, 0)},
    };
    for (const Case& c : cases) run(c);
}

// ---------------------------------------------------------------------------
// On-line

TEST_F(Snaps, NearestPointsOnLinesAndCurves) {
    using enum SnapPoint;
    // Checks the angles left in the entity. An end below its start is raised by 360 in place,
    // because a range from 300 to 390 holds 370, the direction of 10 degrees, while nothing lies
    // between 300 and 30.
    auto stored = [](float z1, float z2) {
        return [z1, z2](auto& e) {
            EXPECT_EQ(e[0]->Z1, z1);
            EXPECT_EQ(e[0]->Z2, z2);
        };
    };
    // Used at both ends of a rule: with a pointer at (3, 101) the line itself is 1 pixel away, but
    // the end at (0, 100), 3.162 away, has been found and keeps the on-line step from running. At
    // (100, 102) there is no end near, and the step gives (100, 100).
    const Shape longLine{ekLine, 0, 100, 200, 100};
    const Shape vertical{ekLine, 10, 0, 10, 100};
    // The edges differ by kind. An arc includes its start angle, an elliptical arc does not
    // include its start parameter, and a vertical line's end counts for a later point but not for
    // a first. For the arc at 10 degrees the pointer is 51.7881 from the centre, so the point on
    // the radius of 50 is 1.7881 away.
    const Case cases[] = {
        {"near a line's end: the end point, and the step does not run", {longLine}, End | OnLine, 3, 101,
         {1, 0, 100, 0, std::sqrt(10.0f)}},
        {"near its middle: the point on it", {longLine}, End | OnLine, 100, 102, {1, 100, 100, 0, 2}},
        {"with its group's scale", {{ekLine, 0, 50, 100, 50, 0, 0, 3}}, OnLine, 60, 103, {1, 60, 100, 3, 3}},
        {"a later point at a vertical line's end", {vertical}, OnLine, 12, 100, {1, 10, 100, 0, 2}},
        {"a first point there: none", {vertical}, OnLine, 12, 100, {0, 12, 100, 3, 5}, nullptr, First},
        {"a sloped line: the foot", {{ekLine, 0, 0, 100, 100}}, OnLine, 52, 48, {1, 50, 50, 0, std::sqrt(8.0f)}},
        {"a foot beyond the line's end", {{ekLine, 0, 0, 10, 10}}, OnLine, 13, 11, {0, 13, 11, 3, 5}},
        {"3 pixels inside a circle: 3 pixels outward", {{ekCircle, 50, 50, 150, 150}}, OnLine, 100, 53,
         {1, 100, 50, 0, 3}},
        {"at a small circle's centre: none", {{ekCircle, 97, 97, 103, 103}}, OnLine, 100, 100, {0, 100, 100, 3, 5}},
        {"an arc from 0 to 90 near its circle at 180", {{ekArc, 100, 100, 50, 0, 0, 90}}, OnLine, 52, 100,
         {0, 52, 100, 3, 5}},
        {"an arc at exactly its start angle", {{ekArc, 100, 100, 50, 0, 0, 90}}, OnLine, 151, 100, {1, 150, 100, 0, 1}},
        {"an arc stored from 300 to 30, at 10 degrees", {{ekArc, 100, 100, 50, 0, 300, 30}}, OnLine, 151, 91,
         {1, 149.2391f, 91.3107f, 0, 1.7881f}, nullptr, Later, stored(300, 390)},
        {"an elliptical arc at exactly its start parameter", {{ekEllipticalArc, 100, 100, 50, 0.5f, 0, 90}}, OnLine,
         151, 100, {0, 151, 100, 3, 5}},
        {"an ellipse above its centre", {{ekEllipse, 100, 100, 40, 0.5f}}, OnLine, 100, 78, {1, 100, 80, 0, 2}},
        {"an elliptical arc there", {{ekEllipticalArc, 100, 100, 40, 0.5f, 0, 180}}, OnLine, 100, 78,
         {1, 100, 80, 0, 2}},
        {"at an ellipse's centre: none", {{ekEllipse, 100, 100, 4, 0.5f}}, OnLine, 100, 100, {0, 100, 100, 3, 5}},
        {"every elliptical arc reached is kept from 300 to 390", {{ekEllipticalArc, 900, 900, 50, 0.5f, 300, 30}},
         OnLine, 0, 0, {0, 0, 0, 3, 5}, nullptr, Later, stored(300, 390)},
        {"so is one far off when midpoints were looked for first",
         {{ekEllipticalArc, 900, 900, 50, 0.5f, 300, 30}}, Mid | OnLine, 0, 0, {0, 0, 0, 3, 5}, nullptr, Later,
         stored(300, 390)},
        {"a first point after a tangent hit on a circle: none", {longLine}, OnLine, 100, 102, {0, 100, 102, 3, 5},
         [](auto&) { TangentCircleFirst = 1; }, First},
    };
    for (const Case& c : cases) run(c);
}

// ---------------------------------------------------------------------------
// What the steps read of a drawing: the records near the pointer as the
// place index finds them, in list order, and those whose ends lie loose

TEST_F(Snaps, RecordsAtTheEdgeOfTheReachAndLooseEnds) {
    using enum SnapPoint;
    auto paper = [](auto&) { PaperWidth = 420, PaperHeight = 297; };
    // A tolerance of 5 pixels is 10 units in this group. The end at 208 shows at 104 and is in
    // reach though it is 8 units off, so a search that took the tolerance for 5 units would lose
    // it.
    auto halfScale = [](auto&) { GroupScale[5] = 0.5f; };
    // Around a million, neighbouring floats are 0.0625 apart. The two ends used with this origin,
    // 1000104.9375 and 1000105.0625, are therefore stored exactly, one step to either side of the
    // limit at 5 pixels.
    auto farOrigin = [](auto&) { ViewOriginX = 1000000; };
    // The hidden line's end is 1 pixel off and the visible one's 3. The result must be 3, so the
    // hidden end may not lower the best distance either.
    auto hiddenLayer = [](auto& e) {
        e[0]->Layer = 2;
        LayerVisible[1][0][2] = 0;
    };
    // The first line goes to the list's end: the other one now comes first.
    auto firstToEnd = [](auto&) { MoveEntityToEnd(1, DrawingEntities[1]->first); };
    // A line at the list's head, sharing the end of the one made.
    auto pushFront = [](auto&) {
        // Built by hand because add appends to the list. It is made after the other line but
        // stands before it, so the expected group 1 shows that ties follow the order of the list
        // and not that of creation.
        TDrawEntity f;
        f.Kind = ekLine, f.Group = 2, f.Step = 1, f.X1 = 101, f.Y1 = 100, f.X2 = 0, f.Y2 = 0;
        DrawingEntities[1]->PushNode(TDrawEntity::Init(nullptr, f));
    };
    // Presses that raise the far arc's end and find it raised, then an
    // undoable change of its angles back.
    auto raisedThenTurnedBack = [](auto& e) {
        // The case's own switches are not set yet at this point. The first press raises the end
        // from 30 to 390, and the second meets an arc that is already raised and must leave it at
        // 390.
        switches(Cross);
        SnapCascade(0, 0, Later);
        SnapCascade(0, 0, Later);
        EXPECT_EQ(e[0]->Z2, 390.0f);
        TInPlaceEdit& edit = BeginInPlaceEdit();
        // The state has to be kept before Z2 is written, or the edit would hold the changed angle
        // as the earlier one. After this the arc is again stored from 300 to 30, and the press
        // made by run has to notice and raise it anew.
        KeepStateBefore(edit, *e[0]);
        e[0]->Z2 = 30;
    };
    auto endAt = [](float z2) { return [z2](auto& e) { EXPECT_EQ(e[0]->Z2, z2); }; };
    // Far outside the reach of the pointers used with it, so it cannot give a point; what matters
    // is whether its stored end becomes 390.
    const Shape farArc{ekArc, 900, 900, 50, 0, 300, 30};
    // Passes 1 pixel below the pointer. One line alone has no crossing, so the rows that use it
    // expect a miss.
    const Shape across{ekLine, 0, 101, 200, 101};
    // A point entity snaps by its second corner, so a record must be found by that corner even
    // with the first far away. In the two rows with group 4, a scale of 0 leaves the arc's end
    // raised to 390, while a hidden group keeps the stored 30.
    const Case cases[] = {
        {"a line's end 4 pixels off in a group of half scale, 8 units", {{ekLine, 208, 200, 400, 400, 0, 0, 5}}, End,
         100, 100, {1, 104, 100, 5, 4}, halfScale},
        {"far from the origin, an end just inside the box", {{ekLine, 1000104.9375f, 100, 1000300, 300}}, End, 100,
         100, {1, 104.9375f, 100, 0, 4.9375f}, farOrigin},
        {"and one just outside", {{ekLine, 1000105.0625f, 100, 1000300, 300}}, End, 100, 100, {0, 100, 100, 3, 5},
         farOrigin},
        {"a nearer end on a hidden layer is passed over", {{ekLine, 101, 100, 300, 300}, {ekLine, 103, 100, 300, 0}},
         End, 100, 100, {1, 103, 100, 0, 3}, hiddenLayer},
        {"a tie goes to the later in the list after a move to its end",
         {{ekLine, 101, 100, 300, 300, 0, 0, 1}, {ekLine, 101, 100, 300, 0, 0, 0, 2}}, End, 100, 100,
         {1, 101, 100, 1, 1}, firstToEnd},
        {"and to the one made first when the other went to the list's head", {{ekLine, 101, 100, 300, 300, 0, 0, 1}},
         End, 100, 100, {1, 101, 100, 1, 1}, pushFront},
        {"a point's second corner near the pointer, its first far off", {{ekPoint, 300, 200, 50, 50}}, End, 52, 50,
         {1, 50, 50, 0, 2}},
        {"a point's second corner at the origin: the paper's corner there keeps its group",
         {{ekPoint, 300, 200, 0, 0, 0, 0, 5}}, End, 1, 1, {1, 0, 0, 5, std::sqrt(2.0f)}, paper},
        {"a far arc turned back by an edit is raised again", {farArc}, Cross, 0, 0, {0, 0, 0, 3, 5},
         raisedThenTurnedBack, Later, endAt(390)},
        {"a far arc of a group whose view cannot be worked out is raised all the same",
         {across, {ekArc, 900, 900, 50, 0, 300, 30, 4}}, Cross, 100, 100, {0, 100, 100, 3, 5},
         [](auto&) { GroupScale[4] = 0; }, Later, [](auto& e) { EXPECT_EQ(e[1]->Z2, 390.0f); }},
        {"one of a hidden group is not", {across, {ekArc, 900, 900, 50, 0, 300, 30, 4}}, Cross, 100, 100,
         {0, 100, 100, 3, 5}, [](auto&) { GroupVisible[1][4] = 0; }, Later,
         [](auto& e) { EXPECT_EQ(e[1]->Z2, 30.0f); }},
    };
    for (const Case& c : cases) run(c);
}

// A middle the steps find near the pointer first spares the press the
// outlines beyond it: each later step still takes a nearer point, or one at
// its distance, of records whose middles and centres lie far, and none just
// beyond it. Pointer (100, 100); a long line's middle 3 pixels right of it.
TEST_F(Snaps, AMiddleNearThePointerLeavesTheLaterStepsEveryNearerPoint) {
    // Its middle is (103, 100), 3 pixels from the pointer, and its ends are about 1000 pixels
    // away, so it takes part through its middle alone.
    const Shape middle{ekLine, 103, -900, 103, 1100};
    auto tool = [](int32_t t) { return [t](auto&) { ToolMode = t; }; };
    // The flag is held by reference and read when the check runs, after the press. A copy would
    // hold the value from the moment the table was built.
    auto flagged = [](const uint8_t& flag) { return [&flag](auto&) { EXPECT_EQ(flag, 1); }; };
    // Ends at 2.9, 3 and 3.1 pixels surround the middle's 3: the first two win, the third loses.
    // The tangent rows lower the best distance to 2.5 and keep (103, 100) as the point. In the
    // last two rows a middle 0.2 away is hidden or undone; if it counted, the end at 4.5 would be
    // lost.
    const Case cases[] = {
        {"an end a little nearer", {middle, {ekLine, 100, 102.9f, 400, 400}}, Mid | End, 100, 100,
         {1, 100, 102.9f, 0, 2.9f}},
        {"an end at the same distance: the later step's", {middle, {ekLine, 100, 103, 400, 400}}, Mid | End, 100, 100,
         {1, 100, 103, 0, 3}},
        {"an end a little farther", {middle, {ekLine, 100, 103.1f, 400, 400}}, Mid | End, 100, 100,
         {1, 103, 100, 0, 3}},
        {"an arc's end nearer, its centre and middle far", {middle, {ekArc, 100, 1102.8f, 1000, 0, 90, 120}},
         Mid | End, 100, 100, {1, 100, 102.8f, 0, 2.8f}},
        {"an arc's middle nearer, its centre far", {middle, {ekArc, 100, 1102, 1000, 0, 80, 100}}, Mid, 100, 100,
         {1, 100, 102, 0, 2}},
        {"a long line passing nearer, its ends far: the tangent's", {middle, {ekLine, -1000, 102.5f, 1000, 102.5f}},
         Mid | Tangent, 100, 100, {1, 103, 100, 0, 2.5f}, tool(tmCircleByDiameter), SnapPoint::Later,
         flagged(TangentLineNext)},
        {"a ring passing nearer, its centre far: the tangent's", {middle, {ekCircle, -900, 102.5f, 1100, 2102.5f}},
         Mid | Tangent, 100, 100, {1, 103, 100, 0, 2.5f}, tool(tmLine), SnapPoint::Later,
         flagged(TangentCircleNext)},
        {"two long lines crossing nearer, their middles far",
         {middle, {ekLine, -1000, 101, 1000, 101}, {ekLine, 101, -1000, 101, 1000}}, Mid | Cross, 100, 100,
         {1, 101, 101, 0, 1}},
        {"a nearer middle on a hidden layer spares no end", {{ekLine, 100.2f, 90, 100.2f, 110}, {ekLine, 104.5f, 100, 400, 100}},
         Mid | End, 100, 100, {1, 104.5f, 100, 0, 4.5f}, [](auto& e) { e[0]->Layer = 4, LayerVisible[1][0][4] = 0; }},
        {"nor an undone one", {{ekLine, 100.2f, 90, 100.2f, 110}, {ekLine, 104.5f, 100, 400, 100}}, Mid | End, 100,
         100, {1, 104.5f, 100, 0, 4.5f}, [](auto& e) { e[0]->Step = 2; }},
    };
    for (const Case& c : cases) run(c);
}

// An arc the steps pass over by its ring alone must have no point they could
// offer: rings passing the pointer at about the box's half diagonal, in views
// near and far from the origin, at fine and coarse scales.
TEST_F(Snaps, AnArcPassedOverByItsRingHasNoPointInTheSnapBox) {
    struct View {
        long double denominator, zoom, origin;
        float groupScale;
        int pixels;
    };
    const View views[] = {{1, 1, 0, 1, 5}, {100, 37.5L, 0, 1, 20}, {100, 0.05L, 1e6L, 2, 8},
                          {0.3L, 4, -3e4L, 0.5f, 20}, {50, 1, 1e7L, 1, 12}};
    // The fixed seed repeats the same numbers on each run, so a failing case can be found again by
    // its view and number. The mapping to doubles is left to the standard library and may differ
    // from one to another.
    std::mt19937 rng(7);
    auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    int passed = 0, reached = 0;
    for (const View& w : views) {
        // Set before the tolerance is asked for and the SnapView is built, as neither is given the
        // scale, zoom or origin as an argument.
        ScaleDenominator = w.denominator, Zoom = w.zoom, ViewOriginX = ViewOriginY = w.origin;
        SnapPixelsWorking = w.pixels;
        const float T = SnapTolerance();
        for (int k = 0; k < 1500; ++k) {
            const int X = int(uniform(0, 1200)), Y = int(uniform(0, 800));
            const SnapView v(w.groupScale, X, Y);
            // The ring passes the pointer `off` pixels away (inside or out), its
            // centre `q` pixels off in some direction; a ring of no size at times.
            const double q = k % 50 == 0 ? uniform(0, 3 * T) : uniform(0, 400), off = uniform(-2.5 * T, 2.5 * T);
            // The distance and the offset may add up to less than zero when the centre is near the
            // pointer, hence the absolute value. In each fiftieth case the radius is 0 and the
            // centre within three tolerances, so the ring is a single spot.
            const double pr = k % 50 == 0 ? 0 : std::fabs(q + off), theta = uniform(0, 2 * M_PI);
            TDrawEntity e;
            e.Kind = ekArc;
            // The narrowing to float is part of the test. At an origin of ten million units
            // neighbouring floats are 1 unit apart, so the stored centre is not quite where it was
            // aimed, and the ring test has to allow for that.
            e.X1 = float(v.wx + v.Units(q * std::cos(theta))), e.Y1 = float(v.wy + v.Units(q * std::sin(theta)));
            // A third of the arcs get a negative radius, which is passed on with its sign to both
            // ArcPoint and the ring test.
            e.X2 = float(v.Units(pr) * (k % 3 == 0 ? -1 : 1));
            e.Z1 = float(uniform(-90, 270)), e.Z2 = float(uniform(-90, 270));
            // Points all round the ring and, finely, about the pointer's direction.
            std::vector<long double> angles{e.Z1, e.Z2, ArcMiddleAngle(e)};
            // Whole degrees alone are too coarse: on a radius of 400 pixels one degree is 7
            // pixels, and a point in a small box could be stepped over. The tenths added around
            // the pointer's direction bring that down to 0.7.
            for (int a = 0; a < 360; ++a) angles.push_back(a);
            // The difference in y is negated because screen y runs downwards while the angles run
            // counter-clockwise.
            const long double towards = std::atan2(-(Y - (long double)v.Y(e.Y1)), X - (long double)v.X(e.X1)) * 180 / M_PI;
            for (int a = -100; a <= 100; ++a) angles.push_back(towards + a * 0.1L);
            bool inBox = false;
            for (const long double a : angles) {
                const WorldPoint p = ArcPoint(e, a);
                inBox = inBox || InSnapBox(v.X(p.x), v.Y(p.y), X, Y, T, true);
            }
            // The rule goes one way. A ring that is passed over must have no sampled point in the
            // box; a ring that is kept may turn out to have none, which costs only time and is not
            // an error.
            if (RingMissesSnapBox(v, e.X1, e.Y1, e.X2, X, Y, T)) {
                ++passed;
                EXPECT_FALSE(inBox) << "view " << (&w - views) << ", case " << k;
            } else {
                // Adds 1 only when a sampled point really lay in the box, so kept rings without
                // one do not help to reach the count wanted below.
                reached += inBox;
            }
        }
    }
    // Both kinds are met: the test says something of the margin.
    EXPECT_GT(passed, 500);
    EXPECT_GT(reached, 500);
}

// The steps read of the place index's answer only what passes near the
// pointer (a line's run, a ring, a centre), and of that only what their
// bounds leave nearer than the best distance: on long records in views near
// and far from the origin, at fine and coarse scales, every press gives
// what it gives when the steps read every record of the drawing. Some
// records are laid at the edge of the tolerance's box: an end or quadrant
// point at its corner, a ring whose centre lies in it; some circles have
// corners wider than high, whose ring reaches beyond them; long lines, large
// circles and arcs pass about the tolerance off, some twice over.
TEST_F(Snaps, TheStepsReadAsAWalkOfTheWholeDrawing) {
    struct View {
        long double denominator, zoom, origin;
        float groupScale;   // of group 5
        int pixels;
    };
    // The four views run from 0.025 drawing units a pixel in the second group scale's terms of
    // view two upward; what counts is that large origins come with both coarse and fine scales,
    // where the rounding of stored coordinates weighs differently.
    const View views[] = {{100, 2.6L, 0, 1, 10}, {1, 1, 0, 2, 5}, {100, 0.05L, 1e6L, 0.5f, 8}, {50, 40, 3e5L, 1, 12}};
    std::mt19937 rng(11);
    auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
    // The setting outlives the test, so it is kept here and put back at the end. The expectations
    // in between do not leave the function, so that line is reached when they fail too.
    const bool checking = PlaceIndexCrossCheck();
    SetPlaceIndexCrossCheck(true);   // the answer also holds every record the steps may read
    // What a cascade leaves for the release and the move handler.
    struct Outcome {
        uint8_t hit;
        float x, y, best, best2;
        uint8_t group, tangents[3];
        std::array<float, 4> screen;
        std::array<float, 6> line, shape;
        float arc0, arc1;
        // Compares member by member and exactly, without a tolerance: both presses must arrive at
        // the same floats, not merely at near ones.
        bool operator==(const Outcome&) const = default;
    };
    auto outcome = [](SnapPoint which) {
        // The set refers to the live result fields, so the values are copied into an Outcome.
        // Without the copy the second press would change what the first one had given.
        const SnapResultSet set = SnapResults(which);
        const bool first = which == SnapPoint::First;
        return Outcome{set.Hit, set.X, set.Y, SnapBestDist, SnapBestDist2, set.Group,
                       {first ? TangentLineFirst : TangentLineNext, first ? TangentCircleFirst : TangentCircleNext,
                        first ? TangentArcFirst : TangentArcNext},
                       PickScreenPts, PickLine, WorkShapeB, PickedArcStartAngle, PickedArcEndAngle};
    };
    auto press = [&](int X, int Y, SnapPoint which, bool everyRecord) {
        // Both presses must start alike. A step that writes nothing would otherwise show the
        // values of the press before, and a TangentCircleFirst left at 1 would keep the on-line
        // step from giving a first point.
        TangentLineFirst = TangentCircleFirst = TangentArcFirst = 0;
        TangentLineNext = TangentCircleNext = TangentArcNext = 0;
        PickScreenPts = {}, PickLine = {}, WorkShapeB = {}, PickedArcStartAngle = PickedArcEndAngle = 0;
        // Switched on for this one cascade and off again straight after, so a press that does not
        // ask for it reads only the near records.
        SetSnapReadsEveryCandidate(everyRecord);
        SnapCascade(X, Y, which);
        SetSnapReadsEveryCandidate(false);
        return outcome(which);
    };
    int presses = 0, hits = 0;
    for (const View& w : views) {
        SCOPED_TRACE(&w - views);
        freshDrawing();
        // After freshDrawing, which puts scale, zoom, origin, group scales and tolerance back to
        // the fixture's values.
        ScaleDenominator = w.denominator, Zoom = w.zoom, ViewOriginX = ViewOriginY = w.origin;
        GroupScale[5] = w.groupScale;
        SnapPixelsWorking = w.pixels;
        const double T = w.pixels;
        // Drawing units of a pixel in group g, and the pixel's point.
        auto unit = [&](uint8_t g) { return (double)(w.denominator / GroupScale[g] / w.zoom); };
        // Turns a pixel into stored coordinates of group g. In the second view, group 3 has scale
        // 2 and a unit of 0.5, so pixel 100 becomes 50, which the view shows at 100 again. Records
        // can thus be laid out in pixels whatever the view.
        auto at = [&](uint8_t g, double px, double py) {
            const double u = unit(g);
            return std::pair{float(px * u + w.origin / GroupScale[g]), float(py * u + w.origin / GroupScale[g])};
        };
        std::vector<Shape> shapes;
        const uint8_t groups[] = {0, 3, 5};
        // The background: 500 records over an area wider than the one the pointers come from, with
        // sizes of 3 to 900 pixels, so many pass a pointer with their ends and centres far away.
        for (int i = 0; i < 500; ++i) {
            const uint8_t g = groups[below(3)];
            const double u = unit(g);
            const auto [cx, cy] = at(g, uniform(-200, 1400), uniform(-200, 1000));
            const float r = float(uniform(3, 900) * u), a = float(uniform(0, 2 * M_PI));
            switch (below(7)) {
                case 0: case 1: case 2:
                    shapes.push_back({ekLine, cx - r * std::cos(a), cy - r * std::sin(a), cx + r * std::cos(a),
                                      cy + r * std::sin(a), 0, 0, g});
                    break;
                case 3: {
                    // Corners square, or a little taller or wider, or all
                    // but square (as a file of few decimals gives them).
                    const int corners = below(4);
                    // One circle in four is up to a fifth taller or flatter than wide, one in four
                    // off by at most 1/6000, and the rest square.
                    const float h = corners == 0   ? float(r * uniform(0.8, 1.2))
                                    : corners == 1 ? float(r * (1 + uniform(-1, 1) / 6000))
                                                   : r;
                    shapes.push_back({ekCircle, cx - r, cy - h, cx + r, cy + h, 0, 0, g});
                    break;
                }
                case 4: {
                    const float z1 = float(uniform(-90, 270)), z2 = float(uniform(-90, 270));
                    shapes.push_back({ekArc, cx, cy, below(4) == 0 ? -r : r, 0, z1, z2, g});
                    break;
                }
                case 5: shapes.push_back({below(2) ? ekPoint : ekDimension, cx, cy, cx + r, cy - r, 0, 0, g}); break;
                default:
                    shapes.push_back({below(2) ? ekEllipse : ekEllipticalArc, cx, cy, r, float(uniform(0.2, 1)),
                                      float(uniform(-90, 270)), float(uniform(-90, 270)), g, int32_t(below(360000))});
            }
        }
        // Pointers, and beside some of them records at the edge of the box.
        std::vector<std::pair<int, int>> pointers;
        // Each pointer adds its own records, and the presses come after all of them are in the
        // drawing, so a pointer may also meet records laid for another.
        for (int k = 0; k < 60; ++k) {
            const int X = 100 + below(1000), Y = 100 + below(600);
            pointers.push_back({X, Y});
            const uint8_t g = groups[below(3)];
            // The offset is applied to x and y alike, from 0.9 to 1.1 tolerances. At 0.9 the point
            // lies inside the square box but about 1.27 tolerances away in a straight line, so
            // being in the box does not yet mean being in reach.
            const double u = unit(g), off = T * uniform(0.9, 1.1), sx = below(2) ? 1 : -1, sy = below(2) ? 1 : -1;
            const auto [ex, ey] = at(g, X + sx * off, Y + sy * off);   // about a corner of the box
            const float r = float(uniform(50, 600) * u), a = float(uniform(0, 2 * M_PI));
            switch (k % 4) {
                case 0: shapes.push_back({ekLine, ex, ey, ex + r * std::cos(a), ey + r * std::sin(a), 0, 0, g}); break;
                case 1: {
                    // Its upper quadrant point there, the ring of its width far.
                    const float h = float(r * uniform(0.3, 0.7));
                    // The top of the box around this circle is at (ex, ey), while half its height
                    // is only 0.3 to 0.7 of half its width. A bound made from the width alone
                    // would miss the quadrant point.
                    shapes.push_back({ekCircle, ex - r, ey, ex + r, ey + 2 * h, 0, 0, g});
                    break;
                }
                case 2: {
                    const float z = float(uniform(-90, 270));
                    const double t = z * M_PI / 180;
                    // Works back from the wanted start point: the centre is the point less r times
                    // the cosine in x and plus r times the sine in y, because y runs downwards.
                    // The arc then starts at the box's corner.
                    shapes.push_back({ekArc, float(ex - r * std::cos(t)), float(ey + r * std::sin(t)), r, 0, z,
                                      float(z + uniform(10, 300)), g});
                    break;
                }
                default: {
                    // The centre in the box, the ring far.
                    const auto [mx, my] = at(g, X + uniform(-T, T), Y + uniform(-T, T));
                    shapes.push_back({ekCircle, mx - r, my - r, mx + r, my + r, 0, 0, g});
                }
            }
            // The dense plan's records: a long line whose run passes about the
            // tolerance off (across or along an axis, or all but vertical), an
            // end near or far; a large circle and a large arc whose rings pass
            // as near, the arc's ends far or about the pointer; and at times a
            // copy of one, at the same distance.
            const double pass = T * uniform(-1.3, 1.3), angle = k % 6 == 0 ? 0 : k % 6 == 1 ? M_PI / 2 + 1e-5 : uniform(0, M_PI);
            // One line in six is level and one in six is 0.00001 radians off vertical, where a
            // slope becomes huge. For every third pointer the line stops within two tolerances
            // past its nearest point, so its end comes into play too.
            const double ux = std::cos(angle), uy = std::sin(angle), before = uniform(0, 3000), after = k % 3 ? uniform(0, 3000) : uniform(0, 2 * T);
            // The foot of the perpendicular, set off from the pointer at right angles to the
            // line's direction, so the line passes at the distance given by pass, on the side its
            // sign tells.
            const double fx = X - uy * pass, fy = Y + ux * pass;
            const auto [ax, ay] = at(g, fx - ux * before, fy - uy * before);
            const auto [bx, by] = at(g, fx + ux * after, fy + uy * after);
            shapes.push_back({ekLine, ax, ay, bx, by, 0, 0, g});
            const double big = uniform(300, 40000), theta = uniform(0, 2 * M_PI);
            // With the centre at radius plus pass from the pointer, the ring goes by at the same
            // distance as the line above.
            const auto [ccx, ccy] = at(g, X + (big + pass) * std::cos(theta), Y + (big + pass) * std::sin(theta));
            const float R = float(big * u), H = k % 4 == 1 ? float(R * (1 + uniform(-1, 1) / 6000)) : R;
            shapes.push_back({ekCircle, ccx - R, ccy - H, ccx + R, ccy + H, 0, 0, g});
            // The pointer's angle about the arc's centre, counter-clockwise on the screen.
            const float towards = float(std::fmod(180 - theta * 180 / M_PI + 450, 360.0) - 90);
            // For odd k the arc spans up to 20 degrees to either side of the pointer's direction
            // and so passes it. For even k it begins 5 to 90 degrees beyond and ends 270 to 355
            // beyond, which leaves the pointer in the gap: the ring is near but the arc is not.
            const float z1 = k % 2 ? float(towards - uniform(0, 20)) : float(towards + uniform(5, 90));
            const float z2 = k % 2 ? float(towards + uniform(0, 20)) : float(towards + uniform(270, 355));
            // An end above 270 is brought down a full turn, say 400 to 40, which can put it below
            // the start. Such arcs need their end raised again when they are read.
            shapes.push_back({ekArc, ccx, ccy, below(5) == 0 ? -R : R, 0, z1, z2 > 270 ? z2 - 360 : z2, g});
            if (k % 3 == 0) {
                // One of the three records just added: the arc, the circle or the line. The copy
                // lies at the same distance and later in the list, so the near reading must settle
                // the tie as the full one does.
                const Shape copy = shapes[shapes.size() - 1 - below(3)];
                shapes.push_back(copy);
            }
            // Ties at one distance, points apart (exactly so where a pixel is a
            // whole number of units): two ends, two middles, two lines passing
            // on either side; the later one wins.
            auto sixtyfourths = [&](double lo, double hi) { return std::nearbyint(uniform(lo, hi) * 64) / 64; };
            const double p = sixtyfourths(0.1, 0.6) * T, q = sixtyfourths(0.1, 0.6) * T, side = sixtyfourths(0.05, 0.9) * T;
            using Pixel = std::pair<double, double>;
            // The two offsets, (p, q) and (-q, p), are a quarter turn apart, so both ends are the
            // same distance from the pointer at different places. The wrong winner of the tie
            // would show in x and y.
            for (const auto& [ex, ey] : {Pixel{X + p, Y + q}, Pixel{X - q, Y + p}}) {
                const auto [x1, y1] = at(g, ex, ey);
                const auto [x2, y2] = at(g, ex + 400, ey - 300);
                shapes.push_back({ekLine, x1, y1, x2, y2, 0, 0, g});
            }
            // The same quarter turn for middles. The ends are 300 and 200 pixels to either side,
            // so only the middles are in reach.
            for (const auto& [mx, my] : {Pixel{X - p, Y - q}, Pixel{X + q, Y - p}}) {
                const auto [x1, y1] = at(g, mx - 300, my - 200);
                const auto [x2, y2] = at(g, mx + 300, my + 200);
                shapes.push_back({ekLine, x1, y1, x2, y2, 0, 0, g});
            }
            // One line above and one below the pointer at the same distance. They run from 500
            // pixels left to 700 right, which puts their middles 100 pixels off, out of the way of
            // the middle step.
            for (const double across : {side, -side}) {
                const auto [x1, y1] = at(g, X - 500, Y + across);
                const auto [x2, y2] = at(g, X + 700, Y + across);
                shapes.push_back({ekLine, x1, y1, x2, y2, 0, 0, g});
            }
        }
        add(shapes);
        const int32_t tools[] = {tmLine, tmCircleByDiameter, tmCircle};
        for (const auto& [X, Y] : pointers)
            for (const SnapPoint which : {SnapPoint::First, SnapPoint::Later}) {
                // Tool, cursor and switches are drawn once for the pair of presses. Drawn inside
                // press they would differ between the two, and so might the results.
                ToolMode = tools[below(3)];
                ScreenCursorNumber = below(2) ? 10 : 0;   // the on-curve cursor, with which arcs are touched
                // All five, or one alone, which an earlier step's nearer point does not hide.
                const uint8_t sets[] = {Mid | Cross | Tangent | End | OnLine, Mid | Cross | Tangent | End, Mid, Cross,
                                        Tangent, End, OnLine};
                switches(sets[below(std::size(sets))]);
                // The full reading is the measure and the near one is compared with it. Nothing
                // here says which point is right, only that leaving records out changes nothing.
                const Outcome whole = press(X, Y, which, true), near = press(X, Y, which, false);
                ++presses, hits += whole.hit;
                EXPECT_TRUE(near == whole) << "pointer " << X << ", " << Y << ": "
                                           << "hit " << int(near.hit) << " at " << near.x << ", " << near.y
                                           << " (best " << near.best << "), reading every record: hit "
                                           << int(whole.hit) << " at " << whole.x << ", " << whole.y << " (best "
                                           << whole.best << ")";
            }
    }
    // Puts back what was found at the start, so later tests in the same process run with their
    // usual setting.
    SetPlaceIndexCrossCheck(checking);
    // Many presses find a point: the test says something of the reach.
    EXPECT_GT(hits, presses / 3);
}

// ---------------------------------------------------------------------------
// 3D

TEST_F(Snaps, In3DTheLastPointWithinReachWinsInDrawingUnits) {
    // Rows for a view in 3D. They give the aim as a point in space, from which the loop works out
    // the pointer, and expect a height as well as a position.
    struct Case3D {
        const char* name;
        std::vector<Shape> shapes;
        uint8_t on;
        SnapPoint which;
        float aimX, aimY, aimZ;   // the pointer is where the view shows this point
        uint8_t hit;
        float x, y, z;
        uint8_t group;
        // Runs last before the fields are marked, so it can override the view and tool settings
        // that the loop makes for each row.
        std::function<void()> tweak = nullptr;
    };
    using enum SnapPoint;
    auto tool = [](int32_t mode, int32_t step) { return [mode, step] { ToolMode = mode, ToolStepCounter = step; }; };
    // What a press that snapped nothing leaves: the earlier point, with the hit flag cleared.
    const float was = -1, wasZ = 7;
    // Here the last point in reach wins, not the nearest: the end at (102, 100) replaces the one
    // right under the pointer. Steps write only the fields they have. In the row with the arc's
    // end, the line's midpoint sets the height to (1 + 3) / 2 = 2, and the arc's end then replaces
    // position and group but leaves that height.
    const Case3D cases[] = {
        {"the later of two ends within reach, though farther",
         {{ekLine, 100, 100, 500, 500, 0, 0, 1}, {ekLine, 102, 100, 600, 300, 0, 0, 2}}, End, Later, 100, 100, 0, 1,
         102, 100, 0, 2},
        {"a line's second end after its first", {{ekLine, 100, 100, 101, 100, 4, 6, 1}}, End, First, 100, 100, 0, 1,
         101, 100, 6, 1},
        {"a grid point", {{ekLine, 102, 100, 600, 300, 5, 0, 2}}, Grid, First, 100, 100, 0, 1, 100, 100, wasZ, 9},
        {"an end point over a grid point", {{ekLine, 102, 100, 600, 300, 5, 0, 2}}, Grid | End, First, 100, 100, 0, 1,
         102, 100, 5, 2},
        {"a line's midpoint carries the mean height", {{ekLine, 0, 0, 200, 200, 10, 30, 1}}, Mid, First, 100, 100, 20,
         1, 100, 100, 20, 1},
        {"an arc's centre leaves the height", {{ekArc, 100, 100, 50, 0, 0, 90, 1}}, Mid, First, 100, 100, 0, 1, 100,
         100, wasZ, 1},
        {"an arc from 350 to 10: its middle at 360", {{ekArc, 100, 100, 50, 0, 350, 10, 1}}, Mid, First, 150, 100, 0,
         1, 150, 100, wasZ, 1},
        {"an arc's end", {{ekArc, 100, 100, 50, 0, 180, 0, 1}}, End, First, 150, 100, 0, 1, 150, 100, wasZ, 1},
        {"an earlier arc's end after a later line's midpoint: the end, with the midpoint's height",
         {{ekArc, 300, 100, 50, 0, 180, 0, 1}, {ekLine, 200, 100, 300, 100, 1, 3, 2}}, Mid | End, First, 250, 100, 0,
         1, 250, 100, 2, 1},
        {"no group scale in a 3D view", {{ekLine, 100, 100, 500, 500, 3, 0, 3}}, End, First, 100, 100, 3, 1, 100, 100,
         3, 3},
        {"the work-plane tool's first point, the switch off", {{ekLine, 100, 100, 500, 500, 0, 0, 1}}, 0, First, 100,
         100, 0, 1, 100, 100, 0, 1, tool(tmWorkPlane, 0)},
        {"its third click", {{ekLine, 100, 100, 500, 500, 0, 0, 1}}, 0, Later, 100, 100, 0, 1, 100, 100, 0, 1,
         tool(tmWorkPlane, 2)},
        {"a later point before its first click: nothing", {{ekLine, 100, 100, 500, 500, 0, 0, 1}}, 0, Later, 100, 100,
         0, 0, was, was, wasZ, 3, tool(tmWorkPlane, 0)},
        {"the 3D distance tool, the switch off", {{ekLine, 100, 100, 500, 500, 0, 0, 1}}, 0, Later, 100, 100, 0, 1, 100,
         100, 0, 1, tool(tmDistance3D, 0)},
        {"nothing found: an earlier hit is cleared, a first point keeps its group", {}, End, First, 100, 100, 0, 0, was,
         was, wasZ, 9},
        {"a later point takes the current group", {}, End, Later, 100, 100, 0, 0, was, was, wasZ, 3},
        {"moving the viewpoint snaps nothing", {{ekLine, 100, 100, 500, 500, 0, 0, 1}}, End, First, 100, 100, 0, 1, was,
         was, wasZ, 9, [] { ViewpointMoveMode = 1; }},
    };
    for (const Case3D& c : cases) {
        SCOPED_TRACE(c.name);
        freshDrawing();
        add(c.shapes);
        switches(c.on);
        // A parallel view from 30 degrees up, 1/1, a grid every 100.
        Is3DView = 1, ViewDistanceInfinite = 1, ProjectCurrentAngles = 1, View3DElevation = 150;
        // A spacing of 100 on this paper puts a grid point at (100, 100), where most rows aim.
        PaperWidth = 420, PaperHeight = 297, GridScaleX = GridScaleY = 100;
        // Marks a tool as under way for a later point and as idle for a first one, to match the
        // function called below.
        ToolBusyFlag = c.which == Later;
        if (c.tweak) c.tweak();
        const SnapResultSet set = SnapResults(c.which);
        // The set refers to the live fields, so this writes the program's own result. The marks
        // -1, 7 and 9 are values that no row's shapes produce, so a field the press leaves alone
        // can be told from one it writes.
        set.Hit = 1, set.X = set.Y = was, set.Z = wasZ, set.Group = 9;
        // Projects the aim, takes off the origin, applies scale and zoom and rounds to a whole
        // pixel. The pointer may thus be up to half a pixel off in each direction, which the
        // tolerance absorbs. The height enters only the vertical coordinate.
        const int X = int(std::lround((Rd3changex(c.aimX, c.aimY) - ViewOriginX) / ScaleDenominator * Zoom));
        const int Y = int(std::lround((Rd3changeyz(c.aimX, c.aimY, c.aimZ) - ViewOriginY) / ScaleDenominator * Zoom));
        // These are the calls for a press itself, where the 2D tests go straight to SnapCascade.
        // The rules for tools, steps and viewpoint moves in the table are tested through them.
        if (c.which == First) FirstPointSnap(X, Y);
        else LaterPointSnap(Qt::LeftButton, X, Y);
        EXPECT_EQ(set.Hit, c.hit);
        // Compared exactly, since the result comes from the stored coordinates and is not worked
        // back from the rounded pixel.
        EXPECT_EQ(set.X, c.x);
        EXPECT_EQ(set.Y, c.y);
        EXPECT_EQ(set.Z, c.z);
        EXPECT_EQ(set.Group, c.group);
    }
}
