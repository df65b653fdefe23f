// The intersection snap: which two entities it pairs, and the crossing each
// pair computation takes from its two records.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "input/snap_crossings.h"
#include "input/snap_fixture.h"

namespace {

// Checks the snap to crossings at two levels. The first two tests put entities into a drawing and
// run the search itself, through the whole snap cascade or by a direct call; the last one skips
// the search and hands two ready records to a pair computation. Results come back through the
// shared SnapHitFirst, SnapFirstX, SnapFirstY and group variables, so these must be set again
// before a computation whose miss is to be recognised.
class Crossings : public SnapDrawing {};

}  // namespace

TEST_F(Crossings, TheSearchPairsTheNearestEntityWithTheNearestPartner) {
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
        // Switches are bits and can be combined, as in Grid | Cross, to let another snap compete
        // with the crossing.
        uint8_t on;
        int x, y;
        // In order: hit, x, y, group and best distance. A miss reports the pointer's own position
        // with group 3 and distance 5.
        Result want;
        // Receives the entities in the order of the row's shapes, so e[1] is the second one. It is
        // for side effects on the stored entity: an arc from 300 to 30 degrees must end up with
        // its end at 30 + 360 = 390.
        std::function<void(std::vector<TDrawEntity*>&)> check = nullptr;
    };
    const Shape across{ekLine, 0, 100, 200, 100, 0, 0, 1};   // y = 100
    const Shape down{ekLine, 100, 0, 100, 200, 0, 0, 2};     // x = 100
    // With the pointer at (102, 101), across is 1 away and down is 2 away, so the hit carries
    // group 1 from across and distance 2 from down. Slopes 0.2 and -0.4 both round to 0 and are
    // refused although the lines cross near the pointer; 0.6 rounds to 1, so that pair is computed
    // and meets at x = 62.5.
    const Case cases[] = {
        {"two lines: the crossing, in the nearer one's group; the best distance the other's", {across, down}, Cross,
         102, 101, {1, 100, 100, 1, 2}},
        {"at one distance the earlier entity is the first", {across, down}, Cross, 101, 101, {1, 100, 100, 1, 1}},
        {"in the other order the other one", {down, across}, Cross, 101, 101, {1, 100, 100, 2, 1}},
        {"one entity alone: no point, the best distance back", {across}, Cross, 102, 101, {0, 102, 101, 3, 5}},
        {"the partner only has to be within reach", {across, down}, Cross, 104, 101, {1, 100, 100, 1, 4}},
        {"slopes 0.2 and -0.4 round alike: never paired", {{ekLine, 0, 0, 100, 20}, {ekLine, 0, 40, 100, 0}}, Cross, 67,
         13, {0, 67, 13, 3, 5}},
        {"slopes 0.2 and 0.6 are", {{ekLine, 0, 0, 100, 20}, {ekLine, 25, -10, 75, 20}}, Cross, 63, 13,
         {1, 62.5f, 12.5f, 0, 0.3922f}},
        {"groups of different scales are never paired", {across, {ekLine, 50, 0, 50, 100, 0, 0, 3}}, Cross, 101, 101,
         {0, 101, 101, 3, 5}},
        {"filled circles and sectors take no part",
         {across, {ekFilledCircle, 50, 50, 150, 150}, {ekSector, 100, 150, 50, 0, 0, 180}}, Cross, 101, 101,
         {0, 101, 101, 3, 5}},
        {"a grid point found before gives way to the crossing", {across, down}, Grid | Cross, 103, 101,
         {1, 100, 100, 1, 3}},
        {"an end point farther than the partner does not win", {across, down, {ekLine, 107, 101, 300, 300}},
         Cross | End, 103, 101, {1, 100, 100, 1, 3}},
        {"an arc reached is kept with its end above its start, near or not",
         {across, {ekArc, 900, 900, 50, 0, 300, 30}}, Cross, 102, 101, {0, 102, 101, 3, 5},
         [](auto& e) { EXPECT_EQ(e[1]->Z2, 390.0f); }},
        {"so is one far off when midpoints were looked for first", {across, {ekArc, 900, 900, 50, 0, 300, 30}},
         Mid | Cross, 152, 101, {0, 152, 101, 3, 5}, [](auto& e) { EXPECT_EQ(e[1]->Z2, 390.0f); }},
        {"a circle with a line", {across, {ekCircle, 50, 50, 150, 150}}, Cross, 149, 101, {1, 150, 100, 0, 1}},
        {"an arc with a line", {across, {ekArc, 100, 100, 50, 0, 300, 30}}, Cross, 149, 101, {1, 150, 100, 0, 1}},
        {"a line with an ellipse", {across, {ekEllipse, 100, 100, 50, 0.5f}}, Cross, 52, 101, {1, 50, 100, 1, 1.9571f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDrawing();
        std::vector<TDrawEntity*> made = add(c.shapes);
        // A grid of 100 puts a point on the crossing.
        GridScaleX = GridScaleY = 100;
        PaperWidth = PaperHeight = 1000;
        switches(c.on);
        // Going through the cascade lets the snaps compete. From (103, 101) the end point at (107,
        // 101) is 4 away and the partner line only 3, so the crossing stays.
        SnapCascade(c.x, c.y, SnapPoint::First);
        expectResult(SnapPoint::First, c.want);
        if (c.check) c.check(made);
    }
}

TEST_F(Crossings, SwitchedOffTheSearchTouchesNothing) {
    // The pointer used below is 1 away from both the line and the arc, so a search that ran would
    // have a pair to work on and would raise the arc's end to 390.
    std::vector<TDrawEntity*> made = add({{ekLine, 0, 100, 200, 100}, {ekArc, 100, 100, 2, 0, 300, 30}});
    SnapIntersection = 0;
    // Arbitrary values that differ from each other, so that a reset or an overwrite shows up.
    SnapBestDist = 3, SnapBestDist2 = 4;
    SnapHitFirst = 0, SnapFirstX = SnapFirstY = 7;
    IntersectionSnap(100, 101, SnapPoint::First);
    EXPECT_EQ(SnapBestDist, 3.0f);
    EXPECT_EQ(SnapBestDist2, 4.0f);
    EXPECT_EQ(SnapHitFirst, 0);
    EXPECT_EQ(SnapFirstX, 7.0f);
    EXPECT_EQ(made[1]->Z2, 30.0f);
}

TEST_F(Crossings, EachPairTakesItsCrossing) {
    using Pair = void (*)(const CrossingRecord&, const CrossingRecord&, const CrossingSearch&);
    struct Case {
        const char* name;
        // The order of the records matters: LineWithLine keeps to the ends of its first line and
        // extends the second, while LineWithCircle extends its line as well.
        Pair pair;
        CrossingRecord first, second;
        int x, y;
        uint8_t hit;
        float px = 0, py = 0;
    };
    auto line = [](float x1, float y1, float x2, float y2) { return CrossingRecord{ekLine, 5, x1, y1, x2, y2}; };
    // A circle is stored as the corners of its bounding box, unlike an arc, which has its centre
    // and radius.
    auto circle = [](float cx, float cy, float r) { return CrossingRecord{ekCircle, 6, cx - r, cy - r, cx + r, cy + r}; };
    // Angles count against the y axis of the coordinates: seen from (0, 0), the point (40, 30)
    // lies at about 323 degrees, within 180 to 360. From (0, 60) it lies at about 37, within 0 to
    // 90, so both arcs are drawn there.
    auto arc = [](float cx, float cy, float r, float z1, float z2) {
        return CrossingRecord{ekArc, 7, cx, cy, r, 0, z1, z2};
    };
    // steep gains 8 in x over 80 in y, so its extension meets y = 100 at x = 50. That counts with
    // level first, but not with steep first, since steep stops at y = 80.
    const CrossingRecord level = line(0, 100, 100, 100), steep = line(40, 0, 48, 80);   // steep ends short of level
    const CrossingRecord through = line(0, 100, 200, 100);
    const Case cases[] = {
        {"the first line bounded, the second extended", LineWithLine, level, steep, 51, 100, 1, 50, 100},
        {"the crossing beyond the first line's ends", LineWithLine, steep, level, 51, 100, 0},
        {"a vertical line is extended, the other bounded", LineWithLine, line(50, 0, 50, 10), line(0, 0, 100, 100), 51,
         50, 1, 50, 50},
        {"on the sloped line's extension", LineWithLine, line(50, 0, 50, 10), line(0, 0, 40, 40), 51, 50, 0},
        {"equal slopes", LineWithLine, line(0, 0, 100, 50), line(0, 1, 100, 51), 50, 25, 0},
        {"a line ending short of a circle", LineWithCircle, line(0, 100, 40, 100), circle(100, 100, 50), 51, 100, 1, 50,
         100},
        {"a line touching a circle", LineWithCircle, line(0, 50, 200, 50), circle(100, 100, 50), 100, 51, 0},
        {"a vertical line through a small circle: the smaller y first", LineWithCircle, line(100, 0, 100, 200),
         circle(100, 100, 3), 100, 100, 1, 100, 97},
        {"the pointer near the line but not the circle", LineWithCircle, through, circle(100, 100, 20), 50, 101, 0},
        {"the first crossing within the box but not the disc ends the search", LineWithArc, through,
         arc(100, 100, 3, 0, 360), 99, 104, 0},
        {"outside the arc's angles the second is tried", LineWithArc, through, arc(100, 100, 3, 90, 270), 99, 104, 1,
         97, 100},
        {"an elliptical arc's range is not looked at", LineWithEllipse, through,
         {ekEllipticalArc, 8, 100, 100, 50, 0.5f, 90, 180, 0}, 151, 100, 1, 150, 100},
        {"a turned ellipse", LineWithEllipse, line(100, 0, 100, 200), {ekEllipse, 8, 100, 100, 40, 0.5f, 90, 0, 0},
         100, 61, 1, 100, 60},
        {"two circles: the smaller y in the turned frame first", CircleWithCircle, circle(0, 0, 50), circle(60, 0, 50),
         31, -38, 1, 30, -40},
        {"the other crossing", CircleWithCircle, circle(0, 0, 50), circle(60, 0, 50), 31, 41, 1, 30, 40},
        {"circles one above the other", CircleWithCircle, circle(0, 0, 50), circle(0, 60, 50), 41, 31, 1, 40, 30},
        {"circles touching", CircleWithCircle, circle(0, 0, 50), circle(100, 0, 50), 100, 1, 0},
        {"concentric circles", CircleWithCircle, circle(0, 0, 50), circle(0, 0, 52), 51, 0, 0},
        {"a circle inside another", CircleWithCircle, circle(0, 0, 50), circle(10, 0, 38), 48, 1, 0},
        {"arcs with centres at one height: the greater y", ArcWithArc, arc(0, 0, 50, 0, 360), arc(60, 0, 50, 0, 360),
         31, 41, 1, 30, 40},
        {"and the smaller", ArcWithArc, arc(0, 0, 50, 0, 360), arc(60, 0, 50, 0, 360), 31, -39, 1, 30, -40},
        {"arcs crossing where both are drawn", ArcWithArc, arc(0, 0, 50, 180, 360), arc(0, 60, 50, 0, 90), 39, 31, 1,
         40, 30},
        {"not where only one is", ArcWithArc, arc(0, 0, 50, 180, 360), arc(0, 60, 50, 0, 90), -39, 31, 0},
        {"a circle with an arc", CircleWithArc, circle(0, 0, 50), arc(0, 60, 50, 0, 90), 39, 31, 1, 40, 30},
        {"outside the arc's angles", CircleWithArc, circle(0, 0, 50), arc(0, 60, 50, 0, 90), -39, 31, 0},
        {"an arc inside a circle", CircleWithArc, circle(0, 0, 50), arc(5, 0, 20, 0, 360), 25, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records use groups 5 to 8, so group 0 cannot pass for a stored result, and a hit
        // left by the row before cannot hide a miss.
        SnapHitFirst = 0, SnapFirstX = SnapFirstY = -1, SnapFirstGroup = 0;
        const SnapView view(1, c.x, c.y);
        // The 5 is the reach. From (99, 104) the crossing (103, 100) is 4 off on each axis but
        // 5.66 away: inside the box, outside the disc, and the search ends there. If the arc's
        // angles exclude that crossing, (97, 100) is tried and hits at 4.47.
        c.pair(c.first, c.second, CrossingSearch{c.x, c.y, 5, SnapResults(SnapPoint::First), view, c.first.Group});
        EXPECT_EQ(SnapHitFirst, c.hit);
        // Rows that expect a miss leave px and py at 0, which are no expected coordinates.
        if (!c.hit) continue;
        EXPECT_NEAR(SnapFirstX, c.px, 1e-3);
        EXPECT_NEAR(SnapFirstY, c.py, 1e-3);
        // A hit takes the first record's group, whatever the second one's is.
        EXPECT_EQ(SnapFirstGroup, c.first.Group);
    }
}
