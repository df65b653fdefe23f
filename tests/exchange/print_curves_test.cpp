// Printed arcs, sectors, circles, ellipses and elliptical arcs, in plan and in
// 3D views: each row one entity made by the test, compared with the calls the
// print run records; and a dashed circle read back from the printer's PDF.
#include <algorithm>
#include <cmath>
#include <QImage>
#include "exchange/pdf_support_test.h"
#include "exchange/print_support_test.h"
#include "output/print_settings.h"
#include "platform/printer.h"

namespace {

class PrintedCurves : public PrintTest {
protected:
    // K = 10 at 1/100: ten world units a printer unit. Dashes of 1, 1 and 5 mm: G = S = 10, L = 50.
    // The angle of a page point about (cx, cy) in degrees, 0 .. 360, y up the page.
    static double angleOf(TPoint p, double cx, double cy) {
        const double a = std::atan2(cy - p.y, p.x - cx) * 180 / M_PI;
        return a < 0 ? a + 360 : a;
    }
    // Consecutive chords joined end to start make one dash: its first and last point.
    static std::vector<std::pair<TPoint, TPoint>> dashes(const std::vector<TMetaRecord>& chords) {
        std::vector<std::pair<TPoint, TPoint>> out;
        for (const TMetaRecord& r : chords) {
            const std::vector<TPoint> p = pointsOf(r);
            if (!out.empty() && out.back().second == p[0]) out.back().second = p[1];
            else out.push_back({p[0], p[1]});
        }
        return out;
    }
};

// Arcs about the page's (200, 200): radius 100 (world 1000) unless given.
TEST_F(PrintedCurves, ArcsAndSectors) {
    struct Case {
        const char* what;
        uint8_t kind;
        float radius, from, to;
        int32_t lineType;
        const char* expected;   // the page's calls, "" nothing
    };
    const Case cases[] = {
        {"a whole turn", ekArc, 1000, 0, 360, 1, ""},
        {"ray points on one printer point", ekArc, 1000, 10, 10.01f, 1, ""},
        {"350 to 10", ekArc, 1000, 350, 10, 1, "Arc 100 100 300 300 397 235 397 165"},
        {"shorter than a period of line type 5", ekArc, 1000, 0, 45, 5, "Arc 100 100 300 300 400 200 341 59"},
        {"line type 7 prints solid", ekArc, 1000, 0, 90, 7, "Arc 100 100 300 300 400 200 200 0"},
        {"a sector is never dashed", ekSector, 1000, 0, 90, 2, "Pie 100 100 300 300 400 200 200 0"},
        {"a negative radius", ekArc, -1000, 0, 90, 1, ""},
        {"radius of half a unit", ekArc, 5, 0, 90, 1, ""},
    };
    for (const Case& c : cases) {
        clear();
        entity(c.kind, 2000, 2000, c.radius, 0, c.from, c.to).LineType = c.lineType;
        const Calls calls = page();
        EXPECT_EQ(calls, c.expected[0] ? Calls{c.expected} : Calls{}) << c.what;
    }
    // A sector takes the brush; an arc none.
    clear();
    TDrawEntity& sector = entity(ekSector, 2000, 2000, 1000, 0, 0, 90);
    sector.BrushStyle = 1, sector.FillColour = 0x00FF00;
    auto pies = records(TMetaOp::Pie);
    ASSERT_EQ(pies.size(), 1u);
    EXPECT_EQ(pies[0].Brush.Style, bsSolid);
    EXPECT_EQ(pies[0].Brush.Color, 0x00FF00u);
    sector.Kind = ekArc;
    auto arcs = records(TMetaOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].Brush.Style, bsClear);

    // Turned: the same arc turned a quarter, still from the start ray to the end ray.
    clear();
    entity(ekArc, 2000, 2000, 1000, 0, 350, 10);
    in.Rotate90 = true;
    EXPECT_EQ(page(), (Calls{"Arc 100 4100 300 3900 235 3803 165 3803"}));
}

// Dashes along an arc: L 50, G 10, S 10, K 10.
TEST_F(PrintedCurves, DashesAlongArcs) {
    // 150 units of arc at radius 100: two periods of five 10-unit chords, then 10-unit chords from 120.
    const float span = float(150 / (2 * M_PI * 100) * 360);
    TDrawEntity& arc = entity(ekArc, 2000, 2000, 1000, 0, 0, span);
    arc.LineType = 2;
    std::vector<TMetaRecord> chords = records(TMetaOp::Polyline);
    ASSERT_GE(chords.size(), 13u);
    ASSERT_LE(chords.size(), 14u);
    const auto along = [](TPoint p) { return angleOf(p, 200, 200) * M_PI / 180 * 100; };
    const auto runs = dashes(chords);
    ASSERT_EQ(runs.size(), 3u) << "two dashes and the tail";
    EXPECT_NEAR(along(runs[0].first), 0, 1);
    EXPECT_NEAR(along(runs[0].second), 50, 1);
    EXPECT_NEAR(along(runs[1].first), 60, 1);
    EXPECT_NEAR(along(runs[1].second), 110, 1);
    EXPECT_NEAR(along(runs[2].first), 120, 1);
    EXPECT_GE(along(runs[2].second), 149);
    EXPECT_LE(along(runs[2].second), 161) << "at most one step past the end";

    // 350 to 10 at radius 1000: 20 degrees of dashes from 350; the entity keeps 10.
    clear();
    TDrawEntity& across = entity(ekArc, 20000, 20000, 10000, 0, 350, 10);
    across.LineType = 2;
    chords = records(TMetaOp::Polyline);
    ASSERT_FALSE(chords.empty());
    EXPECT_NEAR(angleOf(pointsOf(chords.front())[0], 2000, 2000), 350, 0.1);
    const double last = angleOf(pointsOf(chords.back())[1], 2000, 2000);
    EXPECT_GE(last, 9.9);
    EXPECT_LT(last, 10.7);
    EXPECT_EQ(across.Z2, 10);

    // Line type 3 with S 10: dots of two 5-unit chords.
    clear();
    entity(ekArc, 2000, 2000, 1000, 0, 0, 90).LineType = 3;
    chords = records(TMetaOp::Polyline);
    const auto dots = dashes(chords);
    ASSERT_GE(dots.size(), 2u);
    EXPECT_NEAR(along(dots[0].second) - along(dots[0].first), 10, 1);
    EXPECT_EQ(pointsOf(chords[0])[1], pointsOf(chords[1])[0]) << "one dot, two chords";
    EXPECT_NE(pointsOf(chords[1])[1], pointsOf(chords[2])[0]);
}

// Circles by their box (100 units wide unless given) about the page's (150, 150).
TEST_F(PrintedCurves, Circles) {
    auto circle = [&](float w, int32_t lineType) -> TDrawEntity& {
        clear();
        TDrawEntity& e = entity(ekCircle, 1500 - w * 5, 1500 - w * 5, 1500 + w * 5, 1500 + w * 5);
        e.LineType = lineType;
        return e;
    };
    circle(100, 1).BrushStyle = 2;
    auto ellipses = records(TMetaOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].Args, (std::vector<int>{100, 100, 200, 200}));
    EXPECT_EQ(ellipses[0].Brush.Style, bsClear);
    circle(100, 1).BrushStyle = 1;
    EXPECT_EQ(records(TMetaOp::Ellipse)[0].Brush.Style, bsSolid) << "a disc";
    circle(100, 2).Colour = clWhite;
    EXPECT_EQ(page(), (Calls{"Ellipse 100 100 200 200"})) << "white prints solid";
    circle(20, 5);
    EXPECT_EQ(page(), (Calls{"Ellipse 140 140 160 160"})) << "shorter than a period of line type 5";
    circle(100, 6);
    EXPECT_EQ(page(), Calls{}) << "line type 6, not white";
    clear();
    entity(ekCircle, 1500, 1500, 1503, 1600).LineType = 1;
    EXPECT_EQ(page(), Calls{}) << "corners on one x";

    struct Run {
        float width;
        size_t periods, tail;
        double tailFrom, tailTo;
    };
    for (const Run r : {Run{100, 5, 1, 300, 310}, Run{150, 7, 4, 420, 460}}) {
        circle(r.width, 2);
        const std::vector<TMetaRecord> chords = records(TMetaOp::Polyline);
        EXPECT_EQ(chords.size(), r.periods * 5 + r.tail) << r.width;
        const auto runs = dashes(chords);
        ASSERT_EQ(runs.size(), r.periods + 1) << r.width;
        const double radius = r.width / 2;
        auto along = [&](TPoint p) { return angleOf(p, 150, 150) * M_PI / 180 * radius; };
        EXPECT_EQ(runs[0].first, (TPoint{int(150 + radius), 150})) << "from the right end of the diameter";
        for (size_t i = 1; i < r.periods; ++i) EXPECT_NEAR(along(runs[i].first), 60.0 * i, 1) << r.width;
        EXPECT_NEAR(along(runs.back().first), r.tailFrom, 1) << r.width;
        EXPECT_NEAR(along(runs.back().second), r.tailTo, 1) << r.width;
    }
    // Dots of line type 3: one chord each.
    circle(100, 3);
    const std::vector<TMetaRecord> dots = records(TMetaOp::Polyline);
    EXPECT_EQ(dashes(dots).size(), dots.size());
}

// Ellipses about the page's (200, 200), first radius 100.
TEST_F(PrintedCurves, Ellipses) {
    auto ellipse = [&](float a, float k, float turn, int32_t lineType) -> TDrawEntity& {
        clear();
        TDrawEntity& e = entity(ekEllipse, 2000, 2000, a, k, turn);
        e.LineType = lineType;
        e.BrushStyle = 2;
        return e;
    };
    ellipse(1000, 0.5f, 0, 1);
    std::vector<TMetaRecord> polygons = records(TMetaOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    std::vector<TPoint> pts = pointsOf(polygons[0]);
    ASSERT_EQ(pts.size(), 360u);
    EXPECT_EQ(pts[0], (TPoint{300, 200}));
    EXPECT_EQ(pts[90], (TPoint{200, 150})) << "counter-clockwise: up the page first";

    ellipse(1000, 0, 0, 1);
    pts = pointsOf(records(TMetaOp::Polygon)[0]);
    EXPECT_TRUE(std::all_of(pts.begin(), pts.end(), [](TPoint p) { return p.y == 200; })) << "flat";
    ellipse(-1000, 0.5f, 0, 1);
    EXPECT_EQ(pointsOf(records(TMetaOp::Polygon)[0])[0], (TPoint{100, 200})) << "the other end";
    ellipse(1000, 0.5f, 90, 1);
    pts = pointsOf(records(TMetaOp::Polygon)[0]);
    const auto [minY, maxY] = std::minmax_element(pts.begin(), pts.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    const auto [minX, maxX] = std::minmax_element(pts.begin(), pts.end(), [](TPoint a, TPoint b) { return a.x < b.x; });
    EXPECT_EQ(maxY->y - minY->y, 200) << "the long diameter along y";
    EXPECT_EQ(maxX->x - minX->x, 100);
    in.Rotate90 = true;
    const std::vector<TPoint> turnedPts = pointsOf(records(TMetaOp::Polygon)[0]);
    in.Rotate90 = false;
    for (size_t i = 0; i < pts.size(); ++i) ASSERT_EQ(turnedPts[i], (TPoint{pts[i].y, 4200 - pts[i].x})) << i;

    // Line type 2: dashes under 50, gaps from 50 to the chord that reaches 60.
    TDrawEntity& dashed = ellipse(1000, 0.5f, 0, 2);
    dashed.Colour = 0x0000FF;
    in.PrtColor[5] = 0x00FF00;
    std::vector<TMetaRecord> chords = records(TMetaOp::Polyline);
    ASSERT_FALSE(chords.empty());
    EXPECT_EQ(chords[0].Pen.Color, 0x00FF00u) << "the print table's colour";
    EXPECT_TRUE(records(TMetaOp::Polygon).empty()) << "a clear brush paints no inside";
    auto length = [](TPoint a, TPoint b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); };
    const auto runs = dashes(chords);
    ASSERT_GE(runs.size(), 3u);
    double first = 0;
    for (const TMetaRecord& r : chords) {
        const std::vector<TPoint> p = pointsOf(r);
        if (p[0] == runs[1].first) break;
        first += length(p[0], p[1]);
    }
    EXPECT_LT(first, 50);
    EXPECT_GT(first, 45);
    EXPECT_EQ(pointsOf(chords[0])[0], (TPoint{300, 200})) << "the first dash starts at entry 0";

    // Line type 6: the inside only, under a white pen; with a clear brush and no pattern nothing.
    TDrawEntity& inside = ellipse(1000, 0.5f, 0, 6);
    inside.BrushStyle = 3;
    polygons = records(TMetaOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].Pen.Color, clWhite);
    EXPECT_TRUE(records(TMetaOp::Polyline).empty());
    ellipse(1000, 0.5f, 0, 6);
    EXPECT_EQ(page(), Calls{});
}

// Elliptical arcs: centre (5000, 5000) on the page, first radius 1000, a circle unless k given.
TEST_F(PrintedCurves, EllipticalArcs) {
    auto arc = [&](float from, float to, int32_t lineType) -> TDrawEntity& {
        clear();
        TDrawEntity& e = entity(ekEllipticalArc, 50000, 50000, 10000, 1, from, to);
        e.LineType = lineType;
        return e;
    };
    arc(0, 90, 1);
    std::vector<TMetaRecord> lines = records(TMetaOp::LineTo);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.back().Args, (std::vector<int>{5000, 4000})) << "ends at the end angle";
    arc(30, 30, 1);
    for (const TMetaRecord& r : records(TMetaOp::LineTo)) EXPECT_EQ(r.Args, (std::vector<int>{5866, 4500}));
    TDrawEntity& across = arc(300, 60, 1);
    lines = records(TMetaOp::LineTo);
    EXPECT_EQ(lines[24].Args, (std::vector<int>{6000, 5000})) << "through 0";
    EXPECT_EQ(across.Z2, 60);
    for (int32_t type : {0, 6}) {
        arc(0, 90, type);
        EXPECT_EQ(page(), Calls{}) << type;
    }
    arc(0, 2, 2);
    EXPECT_EQ(records(TMetaOp::Polyline).size(), 10u) << "shorter than the first dash: every step";

    // Dashes of 0 - 2.8, 3.6 - 6.4, 7.2 - 9.8, ... and the last from 89.0 to the end.
    struct Dashes {
        float to;
        double lastTo;
    };
    for (const Dashes c : {Dashes{90, 90.0}, {90.1f, 90.2}}) {
        arc(0, c.to, 2);
        const auto runs = dashes(records(TMetaOp::Polyline));
        ASSERT_GE(runs.size(), 4u);
        const double expected[][2] = {{0, 2.8}, {3.6, 6.4}, {7.2, 9.8}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(angleOf(runs[i].first, 5000, 5000), expected[i][0], 0.06) << i;
            EXPECT_NEAR(angleOf(runs[i].second, 5000, 5000), expected[i][1], 0.06) << i;
        }
        EXPECT_NEAR(angleOf(runs.back().first, 5000, 5000), 89.0, 0.06) << c.to;
        EXPECT_NEAR(angleOf(runs.back().second, 5000, 5000), c.lastTo, 0.06) << c.to;
    }
}

// Curves of a 3D view, seen from 45 degrees up in parallel projection.
TEST_F(PrintedCurves, CurvesIn3D) {
    in.Is3DView = true;
    in.ViewDistanceInfinite = true;
    in.View3DElevation = 225;
    auto polyline = [&]() {
        const auto r = records(TMetaOp::Polyline);
        return r.empty() ? std::vector<TPoint>{} : pointsOf(r[0]);
    };
    TDrawEntity& arc = entity(ekArc, 20000, 20000, 10000, 0, 0, 90);
    arc.LineType = 2;   // printed solid
    std::vector<TPoint> pts = polyline();
    ASSERT_EQ(pts.size(), 360u);
    EXPECT_NE(pts[5], pts[6]);
    EXPECT_EQ(pts[6], pts[7]) << "90, then 90 again";
    EXPECT_EQ(pts[7], pts[359]);
    in.Rotate90 = true;
    EXPECT_EQ(polyline(), pts) << "a 3D view is never turned";
    in.Rotate90 = false;
    arc.Z1 = 300, arc.Z2 = 60;
    pts = polyline();
    EXPECT_NE(pts[7], pts[8]);
    EXPECT_EQ(pts[8], pts[9]) << "300 to 420 every 15 degrees";
    EXPECT_EQ(pts[9], pts[359]);
    EXPECT_EQ(arc.Z2, 60);

    clear();
    entity(ekSector, 20000, 20000, 10000, 0, 30, 120).BrushStyle = 1;
    auto polygons = records(TMetaOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    pts = pointsOf(polygons[0]);
    EXPECT_EQ(pts[8], pts[359]) << "the centre closes the pie";
    EXPECT_NE(pts[7], pts[8]);
    EXPECT_EQ(polygons[0].Brush.Style, bsSolid);

    for (const auto& [step, samples] : {std::pair{15, 24}, {10, 36}, {1, 360}}) {
        clear();
        entity(ekEllipse, 20000, 20000, 10000, 0.5f);
        in.CircleDivisionAngle = step;
        polygons = records(TMetaOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        pts = pointsOf(polygons[0]);
        ASSERT_EQ(pts.size(), 360u);
        EXPECT_NE(pts[size_t(samples - 2)], pts[size_t(samples - 1)]) << step;
        EXPECT_EQ(pts[size_t(samples - 1)], pts[359]) << step;
    }
    // An elliptical arc of 359 degrees at 1-degree steps prints all of its samples.
    clear();
    entity(ekEllipticalArc, 20000, 20000, 10000, 0.5f, 0, 359.5f);
    EXPECT_EQ(polyline().size(), 361u);

    // The group scale places an arc, not an ellipse.
    for (uint8_t kind : {ekArc, ekEllipse}) {
        clear();
        entity(kind, 20000, 20000, 10000, kind == ekArc ? 0 : 1, 0, 90);
        const Calls plain = page();
        clear();
        entity(kind, 20000, 20000, 10000, kind == ekArc ? 0 : 1, 0, 90).Group = 1;
        in.GroupScale[1] = 2;
        const Calls scaled = page();
        in.GroupScale[1] = 1;
        EXPECT_EQ(plain == scaled, kind == ekEllipse) << int(kind);
    }
    in.View3DElevation = 0;
    EXPECT_EQ(page(), Calls{}) << "elevation 0";
}

// A dash pattern of more than a million chords prints solid, at once.
TEST_F(PrintedCurves, HugeCurvesPrintSolid) {
    struct Case {
        const char* what;
        uint8_t kind;
        float x1, y1, x2, y2, z1, z2;
        TMetaOp solid;
        size_t calls;
    };
    const Case cases[] = {
        {"a circle 100 km across", ekCircle, 0, 0, 1e9f, 1e9f, 0, 0, TMetaOp::Ellipse, 1},
        {"an arc of radius 100 km", ekArc, 0, 0, 1e9f, 0, 0, 90, TMetaOp::Arc, 1},
        {"an elliptical arc of ten million degrees", ekEllipticalArc, 20000, 20000, 10000, 0.5f, 0, 1e7f,
         TMetaOp::LineTo, 50},
    };
    for (const Case& c : cases) {
        clear();
        entity(c.kind, c.x1, c.y1, c.x2, c.y2, c.z1, c.z2).LineType = 2;
        EXPECT_EQ(records(c.solid).size(), c.calls) << c.what;
        EXPECT_TRUE(records(TMetaOp::Polyline).empty()) << c.what;
    }
    // In a 3D view such an arc is one turn of its ellipse.
    clear();
    entity(ekEllipticalArc, 20000, 20000, 10000, 0.5f, 0, 1e9f);
    in.Is3DView = true, in.ViewDistanceInfinite = true, in.View3DElevation = 225;
    EXPECT_EQ(records(TMetaOp::Polygon).size(), 1u);
}

// Through the printer's PDF file: ink on the circle, none inside; the dashes' gaps where the table puts them.
TEST_F(PrintedCurves, ThePdfPage) {
    TDrawEntity& solid = entity(ekCircle, 5000, 5000, 15000, 15000);
    solid.BrushStyle = 2;
    TDrawEntity& dashed = entity(ekCircle, 25000, 5000, 35000, 15000);
    dashed.BrushStyle = 2, dashed.LineType = 2;
    // An arc about (1000, 2200) from 0 to 90 degrees.
    entity(ekArc, 10000, 22000, 5000, 0, 0, 90).LineType = 1;
    PrtThick[2] = 30;
    const QImage image = printedPage("circles", true);
    ASSERT_FALSE(image.isNull());
    auto darkest = [&](double x, double y) {
        int least = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) least = std::min(least, qGray(image.pixel(int(x) + dx, int(y) + dy)));
        return least;
    };
    EXPECT_LT(darkest(1500, 1000), 96);
    EXPECT_GT(darkest(1000, 1000), 224);
    // Along the dashed one from its right end: dashes 0 - 50, gaps 50 - 60, ...
    for (double l : {25.0, 85.0, 145.0, 1225.0}) {
        const double a = l / 500;
        EXPECT_LT(darkest(3000 + 500 * std::cos(a), 1000 - 500 * std::sin(a)), 96) << l;
    }
    EXPECT_LT(darkest(1000 + 500 * M_SQRT1_2, 2200 - 500 * M_SQRT1_2), 96) << "the arc at 45 degrees";
    EXPECT_GT(darkest(1000 - 500 * M_SQRT1_2, 2200 + 500 * M_SQRT1_2), 224) << "none at 225 degrees";
    EXPECT_GT(darkest(500, 2200), 224) << "none at 180 degrees";
    for (double l : {55.0, 115.0, 175.0}) {
        const double a = l / 500;
        EXPECT_GT(darkest(3000 + 500 * std::cos(a), 1000 - 500 * std::sin(a)), 224) << l;
    }
}

}  // namespace
