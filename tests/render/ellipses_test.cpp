// Ellipses and elliptical arcs: rotation from Z1 or Pattern, the end angle
// kept in the entity, the bounded outline buffer, marks, 3D facets.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include "render/ellipses.h"
#include "render/render_settings.h"
#include "render_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;


// The point of parameter angle t of an ellipse rotated by rot degrees, on a 1:1 screen.
TPoint ellipsePixel(double cx, double cy, double a, double ratio, double rot, double t) {
    const double ex = a * std::cos(t * Pi / 180), ey = a * ratio * std::sin(t * Pi / 180);
    const double r = rot * Pi / 180;
    return TPoint{int(std::nearbyint(cx + std::cos(r) * ex - std::sin(r) * ey)),
                  int(std::nearbyint(cy - (std::sin(r) * ex + std::cos(r) * ey)))};
}

class Ellipses : public RenderFixture {
protected:
    TDrawEntity& ellipse(uint8_t kind, float cx, float cy, float a, float ratio, float z1, float z2 = 0) {
        TDrawEntity& e = add(kind, cx, cy, a, ratio);
        e.Z1 = z1, e.Z2 = z2;
        return e;
    }
    std::vector<TPoint> onlyOutline(TMetaOp op) {
        const auto calls = ofOp(op);
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? std::vector<TPoint>{} : RecordPoints(*calls[0]);
    }
};

}  // namespace

TEST_F(Ellipses, EllipticalArcRunsThroughZeroAndKeepsItsRaisedEnd) {
    TDrawEntity& e = ellipse(13, 200, 150, 100, 0.5f, 350, 10);
    draw();
    EXPECT_FLOAT_EQ(e.Z2, 370);
    const auto pts = onlyOutline(TMetaOp::Polyline);
    ASSERT_EQ(pts.size(), 360u);
    EXPECT_EQ(pts[0], ellipsePixel(200, 150, 100, 0.5, 0, 350));
    EXPECT_EQ(pts[10], ellipsePixel(200, 150, 100, 0.5, 0, 0));
    EXPECT_EQ(pts[21], ellipsePixel(200, 150, 100, 0.5, 0, 10));
    EXPECT_EQ(ofOp(TMetaOp::Polyline)[0]->Brush.Style, bsClear);
}

TEST_F(Ellipses, EllipticalArcPointsAndBufferBound) {
    struct Case {
        float z1, z2;
        int endAt;   // entry of the exact end point; the rest repeat it
    };
    // A 90.5-degree sweep: 91 whole-degree points, then the end; 359.5 and
    // more would overrun the 360 entries and are spread over them.
    const Case cases[] = {{0, 90.5f, 91}, {0, 359.5f, 359}, {10, 5000, 359}};
    for (const Case& c : cases) {
        mf.Clear();
        ellipse(13, 200, 150, 1000, 0.5f, c.z1, c.z2);
        draw();
        const auto pts = onlyOutline(TMetaOp::Polyline);
        ASSERT_EQ(pts.size(), 360u);
        EXPECT_EQ(pts[0], ellipsePixel(200, 150, 1000, 0.5, 0, c.z1)) << c.z2;
        if (c.endAt < 359) {
            EXPECT_EQ(pts[45], ellipsePixel(200, 150, 1000, 0.5, 0, 45));
        }
        const TPoint end = ellipsePixel(200, 150, 1000, 0.5, 0, c.z2);
        for (size_t i = c.endAt; i < pts.size(); ++i) ASSERT_EQ(pts[i], end) << c.z2 << " entry " << i;
        undoLast();
    }
}

TEST_F(Ellipses, RotationOfEllipseFromZ1AndOfArcFromPattern) {
    Zoom = 10;
    // X2 10, Y2 0.5, Z1 90: 20 units high and 10 wide.
    ellipse(14, 20, 15, 10, 0.5f, 90);
    draw();
    const auto pts = onlyOutline(TMetaOp::Polygon);
    ASSERT_EQ(pts.size(), 360u);
    const auto [minX, maxX] = std::minmax_element(pts.begin(), pts.end(), [](TPoint a, TPoint b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(pts.begin(), pts.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    EXPECT_EQ(maxX->x - minX->x, 100);
    EXPECT_EQ(maxY->y - minY->y, 200);

    // An elliptical arc turns by Pattern in 0.001 degree; its Z1 is the start angle.
    mf.Clear();
    Zoom = 1;
    undoLast();
    TDrawEntity& a = ellipse(13, 200, 150, 1000, 0.5f, 0, 90);
    a.Pattern = 45500;
    draw();
    const auto arc = onlyOutline(TMetaOp::Polyline);
    ASSERT_EQ(arc.size(), 360u);
    EXPECT_EQ(arc[0], ellipsePixel(200, 150, 1000, 0.5, 45.5, 0));
    EXPECT_NE(arc[0], ellipsePixel(200, 150, 1000, 0.5, 45, 0));
    EXPECT_EQ(arc[30], ellipsePixel(200, 150, 1000, 0.5, 45.5, 30));
}

TEST_F(Ellipses, WhereTheyAreDrawn) {
    struct Case {
        const char* what;
        uint8_t kind;
        float cx, cy, a, ratio;
        size_t polylines, polygons;
    };
    const Case cases[] = {
        {"arc whose square reaches into the draw rectangle", 13, -100, 150, 150, 0.1f, 1, 0},
        {"arc wholly left of it", 13, -500, 150, 150, 0.1f, 0, 0},
        {"tall arc: square from the larger radius", 13, -100, 150, 50, 3, 1, 0},
        {"ellipse far away", 14, -5000, -5000, 10, 1, 0, 1},
        {"filled ellipse: fill only", 34, 200, 150, 50, 1, 0, 0},
    };
    for (const Case& c : cases) {
        mf.Clear();
        ellipse(c.kind, c.cx, c.cy, c.a, c.ratio, 0, 90);
        draw();
        EXPECT_EQ(ofOp(TMetaOp::Polyline).size(), c.polylines) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Polygon).size(), c.polygons) << c.what;
        undoLast();
    }
}

TEST_F(Ellipses, MarksNeedMoreThanFivePixels) {
    SnapEndpoint = ShowEndpoints = SnapMidpoint = ShowMidpoints = 1;
    struct Case {
        uint8_t kind;
        float a;
        size_t marks;
    };
    const Case cases[] = {{14, 5, 0}, {14, 6, 5}, {14, -50, 0}, {34, 50, 5}, {13, 50, 3}};
    for (const Case& c : cases) {
        mf.Clear();
        ellipse(c.kind, 200, 150, c.a, 0.5f, 0, 90);
        draw();
        EXPECT_EQ(ofOp(TMetaOp::Rectangle).size(), c.marks) << int(c.kind) << " " << c.a;
        undoLast();
    }
}

TEST_F(Ellipses, MarksOnVerticesAndCentre) {
    SnapEndpoint = ShowEndpoints = SnapMidpoint = ShowMidpoints = 1;
    BackOffsetX[1] = 10, BackOffsetY[1] = 20;
    ellipse(14, 200, 150, 50, 0.5f, 90);   // turned upright: vertex t = 0 above the centre
    draw();
    const auto marks = ofOp(TMetaOp::Rectangle);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0]->Args, (std::vector<int>{207, 117, 213, 123}));   // (200, 100)
    EXPECT_EQ(marks[1]->Args, (std::vector<int>{182, 167, 188, 173}));   // t = 90: (175, 150)
    EXPECT_EQ(marks[4]->Args, (std::vector<int>{207, 167, 213, 173}));   // centre
    EXPECT_EQ(marks[0]->Pen.Color, TColor(0xFF0000));
    EXPECT_EQ(marks[4]->Pen.Color, TColor(0x808080));
    EXPECT_EQ(marks[4]->Pen.Mode, pmMask);
}

TEST_F(Ellipses, In3D) {
    parallelView3D(150);   // 30 degrees
    CircleDivisionAngle = 10;
    ellipse(14, 200, 150, 100, 0.5f, 0).BrushStyle = 1;
    TDrawEntity& arc = ellipse(13, 200, 150, 100, 0.5f, 350, 10);
    ellipse(34, 200, 150, 100, 0.5f, 0);   // not drawn in 3D
    draw();
    CircleDivisionAngle = 15;
    const auto polys = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->Brush.Style, bsClear);
    const auto pts = RecordPoints(*polys[0]);
    std::set<std::pair<int, int>> distinct;
    for (const TPoint& p : pts) distinct.insert({p.x, p.y});
    EXPECT_EQ(distinct.size(), 36u);
    EXPECT_FLOAT_EQ(arc.Z2, 370);
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const auto arcPts = RecordPoints(*lines[0]);
    // Parallel view at 30 degrees, no turn: y pulled toward the paper's lower edge at 297.
    const TPoint flat = ellipsePixel(200, 150, 100, 0.5, 0, 370);
    const double y = 297 - std::cos(Pi / 6) * (297 - (150 - 50 * std::sin(10 * Pi / 180)));
    EXPECT_EQ(arcPts[2], (TPoint{flat.x, int(std::nearbyint(y))}));   // 350, 360, then 370
    EXPECT_EQ(arcPts[3], arcPts[2]);
}

// The outline points found in double are the extended ones, pixel for pixel,
// over ellipses of every size, turn and flattening, placed near and far, tiny,
// huge and negative, under views from far out to close in; centres on half
// pixels put points on the ties where only the extended way can decide.
TEST_F(Ellipses, PixelsFoundInDoubleAreTheExtendedOnes) {
    struct View {
        float denominator, zoom, originX, originY, groupScale;
        int32_t offset;
    };
    const View views[] = {{1, 1, 0, 0, 1, 0},          {100, 1, 0, 0, 1, 20},         {100, 37.5f, -12345.5f, 678.25f, 1, 0},
                          {1, 0.001f, 1e6f, -1e6f, 50, -7}, {0.01f, 1e4f, 3.5f, -2.5f, 0.25f, 0}, {3, 1e30f, 1, 1, 1e-20f, 3},
                          {1e30f, 1e-30f, 0, 0, 1, 0},  {7, 13, 0.1f, 0.2f, 3, 1}};
    const float sizes[] = {0, 1e-30f, 0.5f, 1, 2, 7.5f, 100, 101, 12345.678f, 1e8f, 3e38f, -50, -1};
    const float ratios[] = {0, 1e-20f, 0.3f, 0.5f, 1, 2, -0.7f, 1e10f};
    const float centres[] = {0, 0.5f, -0.5f, 199.5f, 1.25f, 1e7f, -3e5f, 1e30f, 1e-40f, -2.5f};
    const float turns[] = {0, 30, 45, 60, 90, 180, 270, 359.999f, -45, 12.345f, 1e6f, -720.5f};
    std::mt19937 rng(55);
    auto any = [&](const auto& table) { return table[std::uniform_int_distribution<size_t>(0, std::size(table) - 1)(rng)]; };
    std::uniform_real_distribution<float> wide(-2000, 2000), ratio(0, 1.5f), turn(0, 360);
    std::uniform_real_distribution<long double> angle(-400, 800);
    long quick = 0, extended = 0;
    for (int i = 0; i < 6000; ++i) {
        const View v = any(views);
        ScaleDenominator = v.denominator, Zoom = v.zoom, ViewOriginX = v.originX, ViewOriginY = v.originY;
        BackOffsetX[1] = v.offset, BackOffsetY[1] = -v.offset;
        TDrawEntity e;
        const bool fromTables = i % 2 == 0;
        e.X1 = fromTables ? any(centres) : std::nearbyint(wide(rng)) / 2;
        e.Y1 = fromTables ? any(centres) : std::nearbyint(wide(rng)) / 2;
        e.X2 = fromTables ? any(sizes) : std::nearbyint(wide(rng) / 4);
        e.Y2 = fromTables ? any(ratios) : ratio(rng);
        const ScreenTransform t(v.groupScale);
        const Turn r(fromTables ? any(turns) : i % 5 == 0 ? std::nearbyint(turn(rng)) : turn(rng));
        const EllipsePixels pixels(t, e, r);
        std::vector<CosSin> at(WholeDegrees().begin(), WholeDegrees().end());
        for (int j = 0; j < 40; ++j) at.push_back(DegreeCosSin(angle(rng)));
        std::array<TPoint, 360> ring;
        pixels.Ring(ring.data());
        for (size_t k = 0; k < at.size(); ++k) {
            const CosSin& a = at[k];
            const TPoint want = PlanPixel(t, EllipsePoint(e, a.cos, a.sin, r));
            if (k < 360 && !(ring[k] == want)) ADD_FAILURE() << i << " degree " << k;
            TPoint got{};
            if (pixels.Quick(a, got)) {
                ++quick;
                ASSERT_EQ(got, want) << i << ": " << e.X1 << " " << e.Y1 << " " << e.X2 << " " << e.Y2;
            } else {
                ++extended;
            }
            ASSERT_EQ(pixels(a), want) << i;
        }
    }
    // Both ways were taken, the double one for most points (not for those far
    // off the screen, nor for whole ellipses beyond its range).
    EXPECT_GT(extended, 0);
    EXPECT_GT(quick, extended);
}
