// Circles, arcs and sectors: size limits, angle normalisation kept in the
// entity, arc against polyline against sector, marks, 3D facets.
#include <cmath>
#include <set>
#include "render/circles.h"
#include "render/render_settings.h"
#include "render_fixture.h"

namespace {

// Point records here hold 360 entries whatever the shape needs, with the rest repeating a point,
// so the number of real vertices is the number of different ones.
size_t distinct(const std::vector<TPoint>& pts) {
    std::set<std::pair<int, int>> s;
    for (const TPoint& p : pts) s.insert({p.x, p.y});
    return s.size();
}
// The expected pixel of a point on a circle. Degrees run counter-clockwise from the right while y
// grows downwards, hence the minus: 90 degrees on radius 50 around (200, 150) is (200, 100).
// nearbyint takes halves to the even number in the default rounding mode.
TPoint pixelAt(double cx, double cy, double r, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    return TPoint{int(std::nearbyint(cx + r * std::cos(a))), int(std::nearbyint(cy - r * std::sin(a)))};
}

class Curves : public RenderFixture {
protected:
    // An arc or sector has its radius in the third value and its angles, in degrees, in Z1 and Z2.
    // The reference is to the stored entity, since tests read back what drawing wrote into it.
    // ArcAndSectorIn3D keeps one across a second call, so adding an entity must not move the
    // earlier ones.
    TDrawEntity& arc(uint8_t kind, float cx, float cy, float r, float z1, float z2) {
        TDrawEntity& e = add(kind, cx, cy, r, 0);
        e.Z1 = z1, e.Z2 = z2;
        return e;
    }
    // Marks appear only when both the snap and the show switch of a pair are on, so this sets all
    // four.
    void allMarks() { SnapEndpoint = ShowEndpoints = SnapMidpoint = ShowMidpoints = 1; }
};

}  // namespace

TEST_F(Curves, CircleSizeDecidesHowItIsDrawn) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        size_t ellipses, polygons, marks;
    };
    // The two lower limits act independently: the second circle is 90 high, but 10.2 and 10.4 both
    // round to 10 and leave it no width. The 5 by 5 circle has a diagonal of 7.07 and gets no
    // marks, the 10 by 10 one 14.1 and gets five. 1200 by 1600 gives a diagonal of exactly 2000,
    // where the polygon takes over.
    const Case cases[] = {
        {"diagonal of 2 pixels or less", 10, 10, 11.4f, 11.4f, 0, 0, 0},
        {"both x round to one pixel", 10.2f, 10, 10.4f, 100, 0, 0, 0},
        {"small: ellipse, no marks", 10, 10, 15, 15, 1, 0, 0},
        {"above 10 pixels: marks", 10, 10, 20, 20, 1, 0, 5},
        {"diagonal 1999.9", 0, 0, 1200, 1599.9f, 1, 0, 5},
        {"diagonal 2000: polygon", 0, 0, 1200, 1600, 0, 1, 5},
        {"wholly left of the back image", -100, 10, -50, 60, 0, 0, 0},
    };
    allMarks();
    for (const Case& c : cases) {
        // The recording is emptied before each case and the entity removed after it, so the counts
        // belong to one circle only.
        mf.Clear();
        add(2, c.x1, c.y1, c.x2, c.y2);
        draw();
        EXPECT_EQ(ofOp(TMetaOp::Ellipse).size(), c.ellipses) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Polygon).size(), c.polygons) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Rectangle).size(), c.marks) << c.what;
        undoLast();
    }
}

TEST_F(Curves, CircleOutlineMarginAndMarks) {
    BackOffsetX[1] = 100, BackOffsetY[1] = 50;
    allMarks();
    add(2, 10, 20, 30.5f, 40).BrushStyle = 1;
    draw();
    const auto ellipses = ofOp(TMetaOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // The back offset is added to the box: 10 + 100 and 20 + 50 for the upper left corner.
    EXPECT_EQ(ellipses[0]->Args, (std::vector<int>{110, 70, 130, 90}));   // 30.5 rounds to even
    EXPECT_EQ(ellipses[0]->Brush.Style, bsSolid);
    // Mid point first, then the quadrant points; squares round(x - 3) .. round(x + 3).
    const auto marks = ofOp(TMetaOp::Rectangle);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0]->Args, (std::vector<int>{117, 77, 123, 83}));    // centre (20.25, 30)
    EXPECT_EQ(marks[0]->Pen.Color, TColor(0x808080));
    EXPECT_EQ(marks[1]->Args, (std::vector<int>{107, 77, 113, 83}));    // (10, 30)
    // A mark is rounded from the exact point, not from the rounded outline: 130.5 - 3 and 130.5 +
    // 3 go to the even 128 and 134. The mark is thus centred on 131 while the outline ends at 130.
    EXPECT_EQ(marks[2]->Args, (std::vector<int>{128, 77, 134, 83}));    // (30.5, 30)
    EXPECT_EQ(marks[3]->Args, (std::vector<int>{117, 67, 123, 73}));    // (20.25, 20)
    // Quadrant marks are blue, as a TColor has blue in its high byte; the centre mark before them
    // is grey.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(marks[i]->Pen.Color, TColor(0xFF0000));
        EXPECT_EQ(marks[i]->Brush.Color, TColor(0xFF0000));
        EXPECT_EQ(marks[i]->Brush.Style, bsSolid);
        EXPECT_EQ(marks[i]->Pen.Mode, pmMask);
    }
}

TEST_F(Curves, LargeCircleIsPolygonOfOneVertexPerDegree) {
    add(2, 0, 0, 1200, 1600);
    draw();
    const auto polys = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const auto pts = RecordPoints(*polys[0]);
    ASSERT_EQ(pts.size(), 360u);
    // The entry number is the angle in degrees. The box is 1200 by 1600, yet the radius is 600 in
    // both directions: half the width counts and the height only helps to place the centre.
    for (int i : {0, 37, 90, 359}) EXPECT_EQ(pts[i], pixelAt(600, 800, 600, i)) << i;
}

TEST_F(Curves, ArcAnglesAreNormalisedIntoTheEntity) {
    struct Case {
        float z1, z2, wantZ1, wantZ2;
    };
    // Each angle is first brought into one turn, then the end is raised by 360 if it lies before
    // the start. So -30 to 30 becomes 330 to 30 and then 330 to 390, and 300 to 60 becomes 300 to
    // 420.
    const Case cases[] = {
        {370, -30, 10, 330},
        {300, 60, 300, 420},
        {-30, 30, 330, 390},
        {0, 90, 0, 90},
    };
    for (const Case& c : cases) {
        mf.Clear();
        // A reference, because drawing writes the normalised angles back into the entity and they
        // are checked there.
        TDrawEntity& e = arc(5, 200, 150, 50, c.z1, c.z2);
        draw();
        EXPECT_FLOAT_EQ(e.Z1, c.wantZ1) << c.z1 << " " << c.z2;
        EXPECT_FLOAT_EQ(e.Z2, c.wantZ2) << c.z1 << " " << c.z2;
        const auto arcs = ofOp(TMetaOp::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        const TPoint s = pixelAt(200, 150, 50, c.wantZ1), t = pixelAt(200, 150, 50, c.wantZ2);
        // The record holds the bounding box, then the start and the end point on the curve.
        EXPECT_EQ(arcs[0]->Args, (std::vector<int>{150, 100, 250, 200, s.x, s.y, t.x, t.y}));
        EXPECT_EQ(arcs[0]->Brush.Style, bsClear);
        undoLast();
    }
}

TEST_F(Curves, ArcBySizeAndSectorAtEveryRadius) {
    struct Case {
        const char* what;
        uint8_t kind;
        float r, z1, z2;
        size_t arcs, pies, polylines;
    };
    // Arcs turn into polylines at a radius of 1000 pixels, but a sector stays a pie at that size.
    // A full turn has its start and end on the same point and gets no outline.
    const Case cases[] = {
        {"radius 999 pixels", 5, 999, 0, 90, 1, 0, 0},
        {"radius 1000 pixels", 5, 1000, 0, 90, 0, 0, 1},
        {"full turn: no outline", 5, 50, 0, 360, 0, 0, 0},
        {"one pixel radius", 5, 1, 0, 90, 0, 0, 0},
        {"sector", 9, 50, 0, 90, 0, 1, 0},
        {"large sector", 9, 1000, 0, 90, 0, 1, 0},
    };
    for (const Case& c : cases) {
        mf.Clear();
        arc(c.kind, 200, 150, c.r, c.z1, c.z2);
        draw();
        EXPECT_EQ(ofOp(TMetaOp::Arc).size(), c.arcs) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Pie).size(), c.pies) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Polyline).size(), c.polylines) << c.what;
        undoLast();
    }
}

TEST_F(Curves, SectorLiesWhereTheArcIsAndTakesTheFramesBrush) {
    arc(5, 200, 150, 50, 30, 120);
    TDrawEntity& sector = arc(9, 200, 150, 50, 30, 120);
    sector.BrushStyle = 1, sector.FillColour = 0x0000FF;
    draw();
    const auto arcs = ofOp(TMetaOp::Arc), pies = ofOp(TMetaOp::Pie);
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(pies.size(), 1u);
    // Equal box and end points make the sector's curved edge fall on the arc's own line.
    EXPECT_EQ(pies[0]->Args, arcs[0]->Args);
    EXPECT_EQ(pies[0]->Brush.Style, bsSolid);
    EXPECT_EQ(pies[0]->Brush.Color, TColor(0x0000FF));
}

TEST_F(Curves, LargeArcPolylineEndsExactlyAtItsEndAngle) {
    struct Case {
        float z2;
        int endAt;   // entry of the exact end point
    };
    // 90.5 degrees: vertices at 0 .. 90, then the end; 359.5 degrees would
    // need 361 entries and is spread over the buffer instead.
    const Case cases[] = {{90.5f, 91}, {359.5f, 359}};
    for (const Case& c : cases) {
        mf.Clear();
        arc(5, 200, 150, 1000, 0, c.z2);
        draw();
        const auto lines = ofOp(TMetaOp::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        const auto pts = RecordPoints(*lines[0]);
        ASSERT_EQ(pts.size(), 360u);
        EXPECT_EQ(pts[0], pixelAt(200, 150, 1000, 0));
        // Only the first case steps by whole degrees, so only there is entry 45 the vertex at 45
        // degrees; the spread-out case has slightly larger steps.
        if (c.endAt < 359) {
            EXPECT_EQ(pts[45], pixelAt(200, 150, 1000, 45));
        }
        const TPoint end = pixelAt(200, 150, 1000, c.z2);
        // The entries left over repeat the end point, so that drawing all 360 of them adds no
        // stray line.
        for (size_t i = c.endAt; i < pts.size(); ++i) ASSERT_EQ(pts[i], end) << c.z2 << " entry " << i;
        // The entry before must still differ, which shows that the end is not reached too early.
        EXPECT_NE(pts[c.endAt - 1], end);
        undoLast();
    }
}

TEST_F(Curves, ArcMarksEndsMidPointAndCentre) {
    allMarks();
    arc(5, 200, 150, 50, 0, 360);   // no outline, only marks
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::Arc).empty());
    const auto marks = ofOp(TMetaOp::Rectangle);
    ASSERT_EQ(marks.size(), 4u);
    // A full turn starts and ends at (250, 150), so the first two marks cover each other. The
    // order is start, end, mid point, centre.
    EXPECT_EQ(marks[0]->Args, (std::vector<int>{247, 147, 253, 153}));
    EXPECT_EQ(marks[1]->Args, (std::vector<int>{247, 147, 253, 153}));
    EXPECT_EQ(marks[2]->Args, (std::vector<int>{147, 147, 153, 153}));   // mid point at 180 degrees
    EXPECT_EQ(marks[3]->Args, (std::vector<int>{197, 147, 203, 153}));   // centre
    EXPECT_EQ(marks[0]->Pen.Color, TColor(0xFF0000));
    EXPECT_EQ(marks[3]->Pen.Color, TColor(0x808080));
}

TEST_F(Curves, MarksNeedBothSwitchesOfTheirPair) {
    struct Case {
        uint8_t snapEnd, showEnd, snapMid, showMid;
        size_t circleMarks, arcMarks;
    };
    // The end pair switches a circle's four quadrant marks and an arc's two ends. The mid pair
    // switches a circle's centre, but for an arc both the mid point and the centre. One switch
    // from each pair gives nothing.
    const Case cases[] = {
        {1, 1, 0, 0, 4, 2}, {0, 0, 1, 1, 1, 2}, {1, 0, 0, 1, 0, 0}, {0, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SnapEndpoint = c.snapEnd, ShowEndpoints = c.showEnd, SnapMidpoint = c.snapMid, ShowMidpoints = c.showMid;
        for (const bool isArc : {false, true}) {
            mf.Clear();
            if (isArc) arc(5, 200, 150, 50, 0, 90);
            else add(2, 10, 10, 60, 60);
            draw();
            EXPECT_EQ(ofOp(TMetaOp::Rectangle).size(), isArc ? c.arcMarks : c.circleMarks)
                << (isArc ? "arc " : "circle ") << int(c.snapEnd) << int(c.showEnd) << int(c.snapMid) << int(c.showMid);
            undoLast();
        }
    }
}

TEST_F(Curves, ArcMarksOutsideTheDrawRectangleAreLeftOut) {
    SnapMidpoint = ShowMidpoints = 1;
    // Mid point at 90 degrees lies above the back image; the centre is still marked grey.
    arc(5, 200, 10, 20, 60, 120);
    draw();
    const auto marks = ofOp(TMetaOp::Rectangle);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->Args, (std::vector<int>{197, 7, 203, 13}));
    EXPECT_EQ(marks[0]->Brush.Color, TColor(0x808080));
}

TEST_F(Curves, HugeArcReachesTheCanvasWithBoundedCoordinates) {
    // The radius is close to the largest float, so doubling it in float would overflow, and
    // converting such a coordinate to int without a limit is undefined.
    TDrawEntity& e = arc(5, 200, 150, 3.0e38f, 10, 200);
    draw();
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // The limit is 2 to the power of 26, with 1000 to spare.
    for (int v : lines[0]->Args) EXPECT_LE(std::abs(v), (1 << 26) + 1000);
    EXPECT_TRUE(std::isfinite(e.Z1) && std::isfinite(e.Z2));
}

TEST_F(Curves, CircleIn3DHasOneFacetPerDivisionAngle) {
    parallelView3D(150);   // 30 degrees
    struct Case {
        int32_t division;
        size_t facets;
    };
    // A division of 15 degrees gives 360 / 15 = 24 facets. 0 has to act like 1, as it can neither
    // divide the turn nor advance a step.
    const Case cases[] = {{15, 24}, {10, 36}, {1, 360}, {0, 360}};
    for (const Case& c : cases) {
        mf.Clear();
        CircleDivisionAngle = c.division;
        add(2, 0, 0, 600, 600);
        draw();
        const auto polys = ofOp(TMetaOp::Polygon);
        ASSERT_EQ(polys.size(), 1u) << c.division;
        const auto pts = RecordPoints(*polys[0]);
        ASSERT_EQ(pts.size(), 360u);
        // The record has 360 points for every division, so the facets show only in the number of
        // different ones.
        EXPECT_EQ(distinct(pts), c.facets) << c.division;
        // Parallel view, no rotation: x stays, y is pulled toward the paper's lower edge.
        const double y = 297 - std::cos(3.14159265358979323846 / 6) * (297 - 300.0);
        // The point at 0 degrees is (600, 300). Its distance of 3 beyond 297 shrinks by cos 30 to
        // 2.6, which gives y 299.6 and so 300.
        EXPECT_EQ(pts[0], (TPoint{600, int(std::nearbyint(y))}));
        undoLast();
    }
}

TEST_F(Curves, ArcAndSectorIn3D) {
    parallelView3D(150);   // 30 degrees
    CircleDivisionAngle = 15;
    TDrawEntity& a = arc(5, 200, 150, 100, 0, 100);
    TDrawEntity& s = arc(9, 200, 150, 100, 300, 30);   // end raised by 360 and kept
    draw();
    EXPECT_FLOAT_EQ(s.Z2, 390);
    const double c30 = std::cos(3.14159265358979323846 / 6);
    // The same point as pixelAt gives, with its distance from y 297 shortened by the cosine of the
    // elevation before rounding.
    auto at = [&](double degrees) {
        const double rad = degrees * 3.14159265358979323846 / 180;
        const double x = 200 + 100 * std::cos(rad), y = 150 - 100 * std::sin(rad);
        return TPoint{int(std::nearbyint(x)), int(std::nearbyint(297 - c30 * (297 - y)))};
    };
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const auto pts = RecordPoints(*lines[0]);
    ASSERT_EQ(pts.size(), 360u);
    // The arc from 0 to 100 degrees has vertices each 15 degrees up to 90 in entries 0 to 6. The
    // exact end at 100 follows in entry 7 and fills the rest.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(pts[i], at(15 * i)) << i;
    EXPECT_EQ(pts[7], at(100));
    EXPECT_EQ(pts[359], at(100));
    EXPECT_EQ(a.Z2, 100);
    const auto polys = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const auto sp = RecordPoints(*polys[0]);
    // From 300 degrees, six steps of 15 reach 390 exactly, and the end point is still added after
    // them, so entries 6 and 7 are equal. The centre comes next and fills the remaining entries,
    // which closes the sector through its two straight sides.
    EXPECT_EQ(sp[6], at(390));
    EXPECT_EQ(sp[7], at(390));
    EXPECT_EQ(sp[8], (TPoint{200, int(std::nearbyint(297 - c30 * (297 - 150.0)))}));   // centre
    EXPECT_EQ(sp[359], sp[8]);
}

TEST_F(Curves, NotDrawnIn3D) {
    parallelView3D(150);   // 30 degrees
    add(32, 0, 0, 100, 100);
    arc(35, 200, 150, 50, 0, 90);
    draw();
    // The recording is not cleared between the two draws, so the check at the end covers both.
    View3DElevation = 0;   // elevation exactly 0: nothing of these kinds either
    add(2, 0, 0, 100, 100);
    arc(5, 200, 150, 50, 0, 90);
    arc(9, 200, 150, 50, 0, 90);
    draw();
    EXPECT_TRUE(drawn().empty());
}

// The cosine and sine of an angle in degrees against the library's of the
// angle in radians: in every quarter and on both sides of each eighth, below
// zero and beyond a turn, and where they swap roles.
TEST(DegreeCosSin, MatchesTheRadianFunctionsEverywhere) {
    const long double angles[] = {0.5L,     44.999L, 45.0L,  45.0001L, 89.9999L, 90.25L,  134.5L,  135.0L,
                                  179.5L,   180.5L,  225.5L, 269.9L,   270.1L,   315.0L,  359.999L, 360.5L,
                                  -0.5L,    -44.0L,  -90.5L, -200.25L, -359.5L,  719.3L,  1e6L + 0.25L, -1e6L - 0.3L,
                                  1e-30L,   -1e-30L};
    for (const long double d : angles) {
        SCOPED_TRACE(double(d));
        const long double a = d * 3.141592653589793238462643383279502884L / 180;
        const CosSin got = DegreeCosSin(d);
        EXPECT_NEAR(double(got.cos), double(std::cos(a)), 1e-15);
        EXPECT_NEAR(double(got.sin), double(std::sin(a)), 1e-15);
    }
    // To the bit what the library's remainder and its two functions give of
    // the angle brought to an eighth of a turn: on each side of the eighths
    // and quarters, up to and beyond two turns, below zero.
    auto byLibrary = [](long double d) {
        // The sign is taken off here and put back on the sine alone at the end, since the cosine
        // is the same for d and -d.
        const long double x = std::fmod(std::fabs(d), 360.0L);
        // The quarter the angle lies in; min keeps it within the four rows of cs.
        const int q = std::min(int(x / 90), 3);
        const long double r = x - 90.0L * q, k = 3.141592653589793238462643383279502884L / 180;
        // Above 45 degrees sine and cosine swap and take 90 - r, so the library never gets more
        // than an eighth of a turn. The same steps in the same order are needed for results equal
        // to the bit.
        const long double c = r <= 45 ? std::cos(r * k) : std::sin((90 - r) * k);
        const long double s = r <= 45 ? std::sin(r * k) : std::cos((90 - r) * k);
        // One row per quarter turn. For 120 degrees q is 1 and r is 30, and the row {-s, c} gives
        // -0.5 and 0.866.
        const long double cs[4][2] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
        return CosSin{cs[q][0], std::signbit(d) ? -cs[q][1] : cs[q][1]};
    };
    // 17 eighths are 765 degrees, one eighth beyond two turns.
    for (int eighth = 0; eighth <= 17; ++eighth) {
        for (const long double step : {-1e-4L, -1e-12L, 0.0L, 1e-12L, 0.3L}) {
            for (const long double sign : {1.0L, -1.0L}) {
                // Half a degree off the eighths, so this angle is never whole and cannot come from
                // the table.
                const long double d = sign * (45.0L * eighth + 0.5L + step);
                const long double e = sign * (45.0L * eighth + step);   // whole degrees below a turn from the table
                for (const long double angle : {d, e}) {
                    // Whole degrees from 0 to 359 come from the table and need not match to the
                    // bit; they are checked further down. Minus zero, negative angles and those
                    // from 360 up stay in this comparison.
                    if (angle >= 0 && angle < 360 && angle == std::trunc(angle) && !std::signbit(angle)) continue;
                    SCOPED_TRACE(double(angle));
                    const CosSin got = DegreeCosSin(angle), want = byLibrary(angle);
                    // Compared with == and without tolerance, though 0 and -0 still count as
                    // equal.
                    EXPECT_TRUE(got.cos == want.cos && got.sin == want.sin);
                }
            }
        }
    }
    // Whole degrees come from the table; beside them the values run on.
    for (const int whole : {0, 45, 90, 180, 270, 359}) {
        // A step of 1e-9 degrees changes either value by less than 2e-11, so a wrong table entry
        // stands out against the tolerance of 1e-9.
        const CosSin at = DegreeCosSin(whole), near = DegreeCosSin(whole + 1e-9L);
        EXPECT_NEAR(double(at.cos), double(near.cos), 1e-9);
        EXPECT_NEAR(double(at.sin), double(near.sin), 1e-9);
    }
}
