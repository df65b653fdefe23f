// The sun-shadow diagram's stages on boxes whose shadows are known by hand:
// a box 10 x 10 m, 14 m high, stored as the 3D box tool stores it, on a
// measuring plane 4 m up, at 35°41′ on the winter solstice, north straight up.
// Tips: a top corner moves by 10,000 r along the shadow's direction.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "view3d/shadow_study.h"
#include "view3d/sun_table.h"

namespace {

constexpr double Latitude = 35 + 41.0 / 60, Solstice = -23.45;
constexpr double Pi = 3.14159265358979323846;

struct P {
    double x, y;
};

// Four walls of edges -1 (bottom), -2, -3 (top), 4, one shape number; z is
// minus the height.
std::vector<ShadowSource> box(double x0, double y0, double size, double height, int32_t shape) {
    const P ring[4] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    std::vector<ShadowSource> out;
    for (int k = 0; k < 4; ++k) {
        const P a = ring[k], b = ring[(k + 1) % 4];
        out.push_back({a.x, a.y, b.x, b.y, 0, 0, -1, shape});
        out.push_back({b.x, b.y, b.x, b.y, 0, -height, -2, shape});
        out.push_back({b.x, b.y, a.x, a.y, -height, -height, -3, shape});
        out.push_back({a.x, a.y, a.x, a.y, -height, 0, 4, shape});
    }
    return out;
}

ShadowStudy study(std::vector<ShadowSource> sources, int32_t from, int32_t to, int32_t interval) {
    ShadowStudy s;
    s.Sources = std::move(sources);
    const SunTable t = ComputeSunTable(Latitude, Solstice, from, to, interval);
    s.Ratio.assign(t.ratio.begin(), t.ratio.end());
    s.Azimuth.assign(t.azimuth.begin(), t.azimuth.end());
    s.Plane = 4000;
    s.North = 90;
    s.WorkX = 25000, s.WorkY = 5000;
    s.StartHour = from, s.EndHour = to, s.Interval = interval;
    return s;
}

std::vector<ShadowLine> results(const ShadowStudy& s) {
    std::vector<ShadowLine> out;
    for (const ShadowLine& l : s.Lines)
        if (!l.Gone && l.Class != ShadowBaseLine) out.push_back(l);
    return out;
}

double segmentDistance(P p, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const double t = len == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise in (x, y).
std::vector<P> hull(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

double outlineDistance(const std::vector<P>& poly, P p) {
    double best = INFINITY;
    for (size_t i = 0; i < poly.size(); ++i) best = std::min(best, segmentDistance(p, poly[i], poly[(i + 1) % poly.size()]));
    return best;
}

// Strictly inside by more than `margin`.
bool insideBy(const std::vector<P>& poly, P p, double margin) {
    for (size_t i = 0; i < poly.size(); ++i)
        if (cross(poly[i], poly[(i + 1) % poly.size()], p) <= 0) return false;
    return outlineDistance(poly, p) > margin;
}

// The shadow of a box at sun (ratio r, azimuth a): its footprint and the four tips.
std::vector<P> shadowHull(double x0, double y0, double size, double r, double azimuthDeg, double lift = 10000) {
    const double theta = (90 - azimuthDeg) * Pi / 180;
    const double dx = lift * r * std::cos(theta), dy = -lift * r * std::sin(theta);
    std::vector<P> pts;
    for (P c : {P{x0, y0}, P{x0 + size, y0}, P{x0 + size, y0 + size}, P{x0, y0 + size}}) {
        pts.push_back(c);
        pts.push_back({c.x + dx, c.y + dy});
    }
    return hull(pts);
}

bool isFootprintCorner(P p, const std::vector<std::vector<P>>& feet) {
    for (const auto& f : feet)
        for (P c : f)
            if (std::hypot(p.x - c.x, p.y - c.y) < 1e-6) return true;
    return false;
}

std::vector<P> samples(const ShadowLine& l) {
    return {{l.X1 + (l.X2 - l.X1) * 0.02, l.Y1 + (l.Y2 - l.Y1) * 0.02},
            {(l.X1 + l.X2) / 2, (l.Y1 + l.Y2) / 2},
            {l.X1 + (l.X2 - l.X1) * 0.98, l.Y1 + (l.Y2 - l.Y1) * 0.98},
            {l.X1, l.Y1},
            {l.X2, l.Y2}};
}

double nearestLine(const std::vector<ShadowLine>& lines, P p) {
    double best = INFINITY;
    for (const ShadowLine& l : lines) best = std::min(best, segmentDistance(p, {l.X1, l.Y1}, {l.X2, l.Y2}));
    return best;
}

}  // namespace

TEST(SunShadowStudy, FillsCarryTheTipsWorkedOutByHandAndTheirTimesColours) {
    ShadowStudy s = study(box(20000, 20000, 10000, 14000, 1), 8, 16, 60);
    BuildFillShadows(s, 0);
    ASSERT_EQ(s.Fills.size(), 9u * 16u);
    const struct {
        int32_t time;
        P tip;
    } tips[] = {{4, {20000, 3269.1}}, {0, {-36564.7, -22062.3}}, {8, {86564.7, -22062.3}}, {2, {8899.0, 961.9}}};
    for (const auto& t : tips) {
        SCOPED_TRACE(t.time);
        double best = INFINITY;
        for (size_t k = size_t(t.time) * 16; k < size_t(t.time + 1) * 16; ++k) {
            const ShadowFill& f = s.Fills[k];
            best = std::min({best, std::hypot(f.X1 - t.tip.x, f.Y1 - t.tip.y), std::hypot(f.X2 - t.tip.x, f.Y2 - t.tip.y)});
        }
        EXPECT_LT(best, 0.1);
    }
    const int32_t colours[5] = {0xC0C0C0, 0xCBB5CC, 0xCBB7B6, 0xCBC8B6, 0xB7C5CA};
    for (size_t k = 0; k < s.Fills.size(); ++k) {
        EXPECT_EQ(s.Fills[k].FillColour, colours[(k / 16) % 5]);
        EXPECT_EQ(s.Fills[k].BrushStyle, 1);
        EXPECT_EQ(s.Fills[k].PolyIndex, s.Sources[k % 16].PolyIndex);
    }
    // Patterns alternate by time; one time alone is grey.
    ShadowStudy p = study(box(20000, 20000, 10000, 14000, 1), 8, 16, 60);
    BuildFillShadows(p, 1);
    EXPECT_EQ(p.Fills[16].Pattern, 12);
    EXPECT_EQ(p.Fills[32].FillColour, 0xFF);
    ShadowStudy one = study(box(20000, 20000, 10000, 14000, 1), 12, 12, 60);
    BuildFillShadows(one, 0);
    ASSERT_EQ(one.Fills.size(), 16u);
    EXPECT_EQ(one.Fills[0].FillColour, 0x808080);
    EXPECT_EQ(one.Fills[0].BrushStyle, 1);
}

TEST(SunShadowStudy, SegmentsKeepOneOfEachVerticalAndTheBottomEdgesAsBaseLines) {
    ShadowStudy s = study(box(20000, 20000, 10000, 14000, 1), 12, 12, 60);
    BuildShadowSegments(s);
    int base = 0, live = 0, gone = 0;
    for (const ShadowLine& l : s.Lines) {
        if (l.Class == ShadowBaseLine) ++base;
        else if (l.Gone) ++gone;
        else ++live;
    }
    EXPECT_EQ(base, 4);
    EXPECT_EQ(gone, 4);    // each vertical is stored by both its walls
    EXPECT_EQ(live, 8);
    EXPECT_EQ(s.SegmentCount, 12);
    EXPECT_NEAR(s.North, -88.895, 1e-9);
}

// The time diagram of one box: every line on its hour's hull, each hull's
// outline covered but for the footprint's sun-facing sides; four lines an
// hour but at noon, where shadows run along the walls.
TEST(SunShadowStudy, TheTimeDiagramIsTheOutlineOfEveryHoursShadow) {
    ShadowStudy s = study(box(20000, 20000, 10000, 14000, 1), 8, 16, 60);
    const std::vector<double> ratio = s.Ratio, azimuth = s.Azimuth;
    RunLineDiagramStages(s, false);
    const std::vector<ShadowLine> lines = results(s);
    ASSERT_FALSE(lines.empty());
    std::vector<std::vector<P>> hulls;
    for (size_t i = 0; i < ratio.size(); ++i) hulls.push_back(shadowHull(20000, 20000, 10000, ratio[i], azimuth[i]));
    std::vector<int> perHour(hulls.size());
    for (const ShadowLine& l : lines) {
        int on = -1;
        for (size_t h = 0; h < hulls.size() && on < 0; ++h) {
            bool all = true;
            for (P p : samples(l)) all = all && outlineDistance(hulls[h], p) < 1;
            if (all) on = int(h);
        }
        EXPECT_GE(on, 0) << l.X1 << "," << l.Y1 << " " << l.X2 << "," << l.Y2;
        if (on >= 0) ++perHour[size_t(on)];
    }
    const std::vector<std::vector<P>> feet = {{{20000, 20000}, {30000, 20000}, {30000, 30000}, {20000, 30000}}};
    for (size_t h = 0; h < hulls.size(); ++h) {
        SCOPED_TRACE(h);
        if (h != 4) EXPECT_EQ(perHour[h], 4);
        const std::vector<P>& poly = hulls[h];
        for (size_t i = 0; i < poly.size(); ++i) {
            const P a = poly[i], b = poly[(i + 1) % poly.size()];
            if (isFootprintCorner(a, feet) && isFootprintCorner(b, feet)) continue;
            for (double t = 0.01; t < 1; t += 0.07)
                EXPECT_LT(nearestLine(lines, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}), 1);
        }
    }
}

// Two boxes 6 m apart east-west: every line on one hour's outline of the
// two shadows together, and that outline drawn from 10 to 14 o'clock.
TEST(SunShadowStudy, TwoBuildingsGiveTheOutlineOfTheirShadowsTogether) {
    std::vector<ShadowSource> both = box(20000, 20000, 10000, 14000, 1);
    for (const ShadowSource& l : box(36000, 20000, 10000, 14000, 2)) both.push_back(l);
    ShadowStudy s = study(both, 8, 16, 60);
    const std::vector<double> ratio = s.Ratio, azimuth = s.Azimuth;
    RunLineDiagramStages(s, false);
    const std::vector<ShadowLine> lines = results(s);
    std::vector<std::pair<std::vector<P>, std::vector<P>>> hulls;
    for (size_t i = 0; i < ratio.size(); ++i)
        hulls.push_back({shadowHull(20000, 20000, 10000, ratio[i], azimuth[i]),
                         shadowHull(36000, 20000, 10000, ratio[i], azimuth[i])});
    auto onUnion = [](const std::pair<std::vector<P>, std::vector<P>>& h, P p) {
        return (outlineDistance(h.first, p) < 1 && !insideBy(h.second, p, 1)) ||
               (outlineDistance(h.second, p) < 1 && !insideBy(h.first, p, 1));
    };
    for (const ShadowLine& l : lines) {
        bool found = false;
        for (size_t h = 0; h < hulls.size() && !found; ++h) {
            bool all = true;
            for (P p : samples(l)) all = all && onUnion(hulls[h], p);
            found = all;
        }
        EXPECT_TRUE(found) << l.X1 << "," << l.Y1 << " " << l.X2 << "," << l.Y2;
    }
    const std::vector<std::vector<P>> feet = {{{20000, 20000}, {30000, 20000}, {30000, 30000}, {20000, 30000}},
                                              {{36000, 20000}, {46000, 20000}, {46000, 30000}, {36000, 30000}}};
    for (size_t h = 2; h <= 6; ++h) {
        SCOPED_TRACE(h);
        for (const std::vector<P>* poly : {&hulls[h].first, &hulls[h].second}) {
            const std::vector<P>& other = poly == &hulls[h].first ? hulls[h].second : hulls[h].first;
            for (size_t i = 0; i < poly->size(); ++i) {
                const P a = (*poly)[i], b = (*poly)[(i + 1) % poly->size()];
                if (isFootprintCorner(a, feet) && isFootprintCorner(b, feet)) continue;
                for (double t = 0.01; t < 1; t += 0.07) {
                    const P p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    if (insideBy(other, p, -5) || outlineDistance(other, p) < 5) continue;
                    EXPECT_LT(nearestLine(lines, p), 1) << p.x << "," << p.y;
                }
            }
        }
    }
}

namespace {

// Minutes from 8:00 to 16:00 in which the box shades p: the sun's place by
// the same formulas, the azimuth by atan2.
int shadedMinutes(P p, double x0, double y0, double size) {
    const double phi = Latitude * Pi / 180, delta = Solstice * Pi / 180;
    int minutes = 0;
    for (int m = 8 * 60; m < 16 * 60; ++m) {
        const double t = (m / 60.0 - 12) * 15 * Pi / 180;
        const double sinAlt = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(t);
        const double alt = std::asin(sinAlt), r = std::cos(alt) / std::sin(alt);
        const double az = std::atan2(std::cos(delta) * std::sin(t),
                                     std::sin(phi) * std::cos(delta) * std::cos(t) - std::cos(phi) * std::sin(delta));
        const std::vector<P> h = shadowHull(x0, y0, size, r, az * 180 / Pi);
        if (insideBy(h, p, 0)) ++minutes;
    }
    return minutes;
}

std::vector<ShadowLine> equalTime(P shift, P work) {
    std::vector<ShadowSource> b = box(20000 + shift.x, 20000 + shift.y, 10000, 14000, 1);
    ShadowStudy s = study(b, 7, 17, 10);
    s.StartHour = 8, s.EndHour = 16, s.Steps = 18;
    s.WorkX = work.x, s.WorkY = work.y;
    RunLineDiagramStages(s, true);
    std::vector<ShadowLine> out = results(s);
    for (ShadowLine& l : out) l.X1 -= shift.x, l.X2 -= shift.x, l.Y1 -= shift.y, l.Y2 -= shift.y;
    return out;
}

}  // namespace

// Three hours at 10-minute steps: every line of the result bounds ground
// shaded three hours, running from one south foot round the north to the other.
TEST(SunShadowStudy, TheEqualTimeLineBoundsGroundShadedForTheDuration) {
    const std::vector<ShadowLine> lines = equalTime({0, 0}, {25000, 5000});
    ASSERT_FALSE(lines.empty());
    bool west = false, east = false;
    for (const ShadowLine& l : lines) {
        SCOPED_TRACE(std::to_string(l.X1) + "," + std::to_string(l.Y1) + " " + std::to_string(l.X2) + "," +
                     std::to_string(l.Y2));
        for (double t : {0.1, 0.5, 0.9}) {
            const int m = shadedMinutes({l.X1 + (l.X2 - l.X1) * t, l.Y1 + (l.Y2 - l.Y1) * t}, 20000, 20000, 10000);
            EXPECT_NEAR(m, 180, 10) << "at " << t;
        }
        for (P e : {P{l.X1, l.Y1}, P{l.X2, l.Y2}}) {
            west = west || std::hypot(e.x - 20000, e.y - 30000) < 1;
            east = east || std::hypot(e.x - 30000, e.y - 30000) < 1;
        }
    }
    EXPECT_TRUE(west);
    EXPECT_TRUE(east);
}

// Where the drawing lies and where north was picked do not change the picture.
TEST(SunShadowStudy, TheDiagramDoesNotDependOnWhereTheDrawingLies) {
    for (bool equal : {false, true}) {
        SCOPED_TRACE(equal);
        auto run = [equal](P shift, P work) {
            if (equal) return equalTime(shift, work);
            ShadowStudy s = study(box(20000 + shift.x, 20000 + shift.y, 10000, 14000, 1), 8, 16, 60);
            s.WorkX = work.x, s.WorkY = work.y;
            RunLineDiagramStages(s, false);
            std::vector<ShadowLine> out = results(s);
            for (ShadowLine& l : out) l.X1 -= shift.x, l.X2 -= shift.x, l.Y1 -= shift.y, l.Y2 -= shift.y;
            return out;
        };
        const std::vector<ShadowLine> here = run({0, 0}, {25000, 5000});
        for (const auto& [shift, work] : {std::pair<P, P>{{-50000, 80000}, {-25000, 85000}},
                                          std::pair<P, P>{{0, 0}, {25000, 45000}}}) {
            const std::vector<ShadowLine> there = run(shift, work);
            for (const auto* pair : {&here, &there}) {
                const std::vector<ShadowLine>& other = pair == &here ? there : here;
                for (const ShadowLine& l : *pair)
                    for (P p : samples(l)) EXPECT_LT(nearestLine(other, p), 1) << p.x << "," << p.y;
            }
        }
    }
}

// What would overflow or divide: rows with the sun down, a line of no
// length, a sun almost on the horizon.
TEST(SunShadowStudy, FaultyInputsCastNothingOrStayInRange) {
    // 7:00 on the solstice: the sun is not up yet and casts nothing.
    ShadowStudy early = study(box(20000, 20000, 10000, 14000, 1), 7, 8, 60);
    ASSERT_LT(early.Ratio[0], 0);
    BuildShadowSegments(early);
    for (const ShadowLine& l : early.Lines) EXPECT_EQ(l.Time, 2);
    BuildFillShadows(early, 0);
    EXPECT_EQ(early.Fills.size(), 16u);

    // A line of no length above the plane keeps its serial and makes no line.
    std::vector<ShadowSource> withPoint = {{25000, 25000, 25000, 25000, -14000, -14000, 0, 2}};
    for (const ShadowSource& l : box(20000, 20000, 10000, 14000, 1)) withPoint.push_back(l);
    ShadowStudy point = study(withPoint, 12, 12, 60);
    BuildShadowSegments(point);
    EXPECT_EQ(point.SegmentCount, 13);
    for (const ShadowLine& l : point.Lines) EXPECT_NE(l.Serial, 1);

    // A sun just above the horizon: shadows ten million metres long, outlined all the same.
    ShadowStudy low = study(box(20000, 20000, 10000, 14000, 1), 12, 12, 60);
    low.Ratio[0] = 1e6, low.Azimuth[0] = -30;
    RunLineDiagramStages(low, false);
    const std::vector<ShadowLine> lines = results(low);
    const std::vector<P> h = shadowHull(20000, 20000, 10000, 1e6, -30);
    EXPECT_EQ(lines.size(), 4u);
    for (const ShadowLine& l : lines)
        for (P p : samples(l)) EXPECT_LT(outlineDistance(h, p), 1);
}

namespace {

ShadowLine working(int32_t cls, int32_t time, P a, P b, int32_t serial = 1) {
    ShadowLine l;
    l.X1 = a.x, l.Y1 = a.y, l.X2 = b.x, l.Y2 = b.y;
    l.Class = cls, l.Time = time, l.Serial = serial;
    return l;
}

// Times 0 .. last with the sun due south, the period the whole frame.
ShadowStudy handMade(int32_t last, int32_t steps) {
    ShadowStudy s;
    s.Ratio.assign(size_t(last) + 1, 1.0);
    s.Azimuth.assign(size_t(last) + 1, 0.0);
    s.North = 90;
    s.WorkX = 5000, s.WorkY = 5000;
    s.StartHour = 7, s.EndHour = 17, s.Interval = 600 / last, s.Steps = steps;
    s.SegmentCount = 1;
    return s;
}

// The working lines back in drawing coordinates.
void backToDrawing(ShadowStudy& s) {
    for (ShadowLine& l : s.Lines) l.X1 += s.ShiftX, l.Y1 += s.ShiftY, l.X2 += s.ShiftX, l.Y2 += s.ShiftY;
    TurnShadowLines(s, -s.Rotation);
}

std::vector<ShadowLine> curvesOf(const ShadowStudy& s, int32_t cls) {
    std::vector<ShadowLine> out;
    for (const ShadowLine& l : s.Lines)
        if (!l.Gone && l.Class == cls) out.push_back(l);
    return out;
}

P crossing(P a, P b, P c, P d) {
    const double t = cross(c, d, a) / (cross(c, d, a) - cross(c, d, b));
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

bool sameLine(const ShadowLine& l, P a, P b, double tolerance) {
    return std::hypot(l.X1 - a.x, l.Y1 - a.y) < tolerance && std::hypot(l.X2 - b.x, l.Y2 - b.y) < tolerance;
}

}  // namespace

// Three outlines, each crossing the next: one accepted pair gives one curve
// segment each way, its start pushed out ten times as far; a duration as long
// as the day gives none.
TEST(SunShadowStudy, OneAcceptedPairGivesOneCurveSegmentStretchedAtItsStart) {
    for (int32_t steps : {1, 2}) {
        SCOPED_TRACE(steps);
        ShadowStudy s = handMade(2, steps);
        s.Lines = {working(ShadowOutlineLine, 1, {0, 10000}, {20000, 10000}),
                   working(ShadowOutlineLine, 2, {0, 5000}, {20000, 15000}),
                   working(ShadowOutlineLine, 3, {0, 12000}, {20000, 12000})};
        TraceEqualTimeCurves(s);
        backToDrawing(s);
        const std::vector<ShadowLine> forward = curvesOf(s, ShadowForwardCurve);
        const std::vector<ShadowLine> backward = curvesOf(s, ShadowBackwardCurve);
        if (steps == 2) {
            EXPECT_TRUE(forward.empty());
            EXPECT_TRUE(backward.empty());
            continue;
        }
        ASSERT_EQ(forward.size(), 1u);
        EXPECT_TRUE(sameLine(forward[0], {-26000, -8000}, {14000, 12000}, 1e-6));
        ASSERT_EQ(backward.size(), 1u);
        EXPECT_TRUE(sameLine(backward[0], {50000, 30000}, {10000, 10000}, 1e-6));
    }
}

// Half the period: the junction outline serves both curves, kept once up to
// the forward junction and once from the backward one. A tip path that ends
// only on a curve is not held there.
TEST(SunShadowStudy, HalfThePeriodKeepsTheJunctionOutlineTwice) {
    ShadowStudy s = handMade(10, 5);
    const P o1{0, 0}, o2{10000, 10}, f1{2500, 100}, top{5000, -4000}, b2{7500, 100};
    s.Lines = {working(ShadowOutlineLine, 6, o1, o2),
               working(ShadowBaseLine, 6, o1, {5000, 3000}),
               working(ShadowBaseLine, 6, {5000, 3000}, o2),
               working(ShadowForwardCurve, 0, f1, top, ShadowCurveSerial),
               working(ShadowBackwardCurve, 0, top, b2, ShadowCurveSerial),
               working(ShadowTipPath, 0, {5000, 3000}, top)};
    AssembleEqualTimeDiagram(s);
    const P q1 = crossing(o1, o2, f1, top), q2 = crossing(o1, o2, top, b2);
    const std::vector<ShadowLine> kept = results(s);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_TRUE(sameLine(kept[0], o1, q1, 1e-6));
    auto has = [&](P a, P b) {
        return std::any_of(kept.begin(), kept.end(), [&](const ShadowLine& l) { return sameLine(l, a, b, 1e-6); });
    };
    EXPECT_TRUE(has(q2, o2));
    EXPECT_TRUE(has(q1, top));
    EXPECT_TRUE(has(top, q2));
}

namespace {

// The sun's direction by turning its equatorial vector into the horizon of
// latitude phi: components towards south, west and up.
struct SunVector {
    double south, west, up;
};
SunVector sunAt(double latitudeDeg, double declinationDeg, double hours) {
    const double phi = latitudeDeg * Pi / 180, delta = declinationDeg * Pi / 180, h = (hours - 12) * 15 * Pi / 180;
    const double x = std::cos(delta) * std::cos(h), y = std::cos(delta) * std::sin(h), z = std::sin(delta);
    return {std::sin(phi) * x - std::cos(phi) * z, y, std::cos(phi) * x + std::sin(phi) * z};
}

double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

}  // namespace

// The table against the sun's vector at latitudes north and south, on the
// three days, every half hour the sun is up; and the tip of a 10 m pole at
// 8:00 on the summer solstice, when the sun stands north of east.
TEST(SunShadowStudy, TheSunTableFollowsTheSunInEveryQuadrant) {
    for (double latitude : {Latitude, 43.0, 26.2, 10.0, -33.9}) {
        for (double declination : {-23.45, 0.0, 23.45}) {
            const SunTable t = ComputeSunTable(latitude, declination, 6, 18, 30);
            for (size_t i = 0; i < t.ratio.size(); ++i) {
                const SunVector v = sunAt(latitude, declination, 6 + i / 2.0);
                SCOPED_TRACE(std::to_string(latitude) + " " + std::to_string(declination) + " " + std::to_string(i));
                if (v.up <= 1e-6) {
                    EXPECT_LT(t.ratio[i], 0);
                    continue;
                }
                const double ratio = std::hypot(v.south, v.west) / v.up;
                EXPECT_NEAR(t.ratio[i], ratio, 1e-4 * std::max(1.0, ratio * ratio));
                EXPECT_LT(angleBetween(t.azimuth[i], std::atan2(v.west, v.south) * 180 / Pi), 0.02);
            }
        }
    }
    for (double north : {90.0, 30.0, 200.0}) {
        SCOPED_TRACE(north);
        ShadowStudy s;
        s.Sources = {{5000, 7000, 5000, 7000, 0, -14000, 0, 1}};
        const SunTable t = ComputeSunTable(Latitude, 23.45, 8, 8, 60);
        s.Ratio.assign(t.ratio.begin(), t.ratio.end());
        s.Azimuth.assign(t.azimuth.begin(), t.azimuth.end());
        s.Plane = 4000, s.North = north;
        BuildFillShadows(s, 0);
        ASSERT_EQ(s.Fills.size(), 1u);
        // The shadow runs away from the sun: north (cos n, -sin n) and east
        // (sin n, cos n) on the paper, whose y runs down.
        const SunVector v = sunAt(Latitude, 23.45, 8);
        const double n = north * Pi / 180, k = 10000 / v.up;
        const P tip{5000 + k * (v.south * std::cos(n) + v.west * std::sin(n)),
                    7000 + k * (-v.south * std::sin(n) + v.west * std::cos(n))};
        EXPECT_NEAR(s.Fills[0].X2, tip.x, 10);
        EXPECT_NEAR(s.Fills[0].Y2, tip.y, 10);
    }
}

namespace {

// Buildings of the exact-shadow tests: upright prisms standing on the
// ground, their walls -1 (bottom), -2, -3 (top), 4 of one shape. A point of
// the measuring plane is shaded when the ray from it towards the sun enters
// a prism below its top: within the horizontal reach of the prism's height
// above the plane the ray meets its footprint.
struct Prism {
    std::vector<P> ring;
    double height;
};

std::vector<ShadowSource> walls(const Prism& b, int32_t shape) {
    std::vector<ShadowSource> out;
    for (size_t k = 0; k < b.ring.size(); ++k) {
        const P a = b.ring[k], c = b.ring[(k + 1) % b.ring.size()];
        out.push_back({a.x, a.y, c.x, c.y, 0, 0, -1, shape});
        out.push_back({c.x, c.y, c.x, c.y, 0, -b.height, -2, shape});
        out.push_back({c.x, c.y, a.x, a.y, -b.height, -b.height, -3, shape});
        out.push_back({a.x, a.y, a.x, a.y, -b.height, 0, 4, shape});
    }
    return out;
}

// The usual way to build of lines: the plan (loose lines on the ground,
// each its own shape) copied up with Z軸複写 and スイープする, once or a
// storey at a time. Each copy is one shape, and each copied line brings an
// upright from each of its ends down to the copy below, so every corner has two.
std::vector<ShadowSource> swept(const Prism& b, int32_t shape, int storeys) {
    std::vector<ShadowSource> out;
    const size_t n = b.ring.size();
    for (size_t k = 0; k < n; ++k) {
        const P a = b.ring[k], c = b.ring[(k + 1) % n];
        out.push_back({a.x, a.y, c.x, c.y, 0, 0, 0, 1000 * shape + int32_t(k)});
    }
    const double storey = b.height / storeys;
    for (int i = 1; i <= storeys; ++i)
        for (size_t k = 0; k < n; ++k) {
            const P a = b.ring[k], c = b.ring[(k + 1) % n];
            const double z = -storey * i;
            out.push_back({a.x, a.y, c.x, c.y, z, z, 0, 100 * shape + i});
            out.push_back({a.x, a.y, a.x, a.y, z, z + storey, 0, 100 * shape + i});
            out.push_back({c.x, c.y, c.x, c.y, z, z + storey, 0, 100 * shape + i});
        }
    return out;
}

bool inRing(const std::vector<P>& ring, P p) {
    bool in = false;
    for (size_t k = 0, j = ring.size() - 1; k < ring.size(); j = k++)
        if ((ring[k].y > p.y) != (ring[j].y > p.y) &&
            p.x < ring[k].x + (p.y - ring[k].y) * (ring[j].x - ring[k].x) / (ring[j].y - ring[k].y))
            in = !in;
    return in;
}

bool segmentsCross(P a, P b, P c, P d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

constexpr double PlaneHeight = 4000;

// North straight up the paper: towards the sun is (-west, south) in stored
// coordinates, whose y runs south.
bool shadedBy(const std::vector<Prism>& buildings, const SunVector& sun, P p) {
    if (sun.up <= 0) return false;
    for (const Prism& b : buildings) {
        if (inRing(b.ring, p)) return true;
        const double k = (b.height - PlaneHeight) / sun.up;
        const P end{p.x - k * sun.west, p.y + k * sun.south};
        for (size_t i = 0; i < b.ring.size(); ++i)
            if (segmentsCross(p, end, b.ring[i], b.ring[(i + 1) % b.ring.size()])) return true;
    }
    return false;
}

bool inBuilding(const std::vector<Prism>& buildings, P p) {
    return std::any_of(buildings.begin(), buildings.end(), [&](const Prism& b) { return inRing(b.ring, p); });
}

ShadowStudy studyOn(const std::vector<Prism>& buildings, double declination, int32_t from, int32_t to,
                    int32_t interval, int storeys = 0) {
    std::vector<ShadowSource> sources;
    for (size_t k = 0; k < buildings.size(); ++k) {
        const int32_t shape = int32_t(k) + 1;
        const std::vector<ShadowSource> w = storeys ? swept(buildings[k], shape, storeys) : walls(buildings[k], shape);
        sources.insert(sources.end(), w.begin(), w.end());
    }
    ShadowStudy s = study(sources, from, to, interval);
    const SunTable t = ComputeSunTable(Latitude, declination, from, to, interval);
    s.Ratio.assign(t.ratio.begin(), t.ratio.end());
    s.Azimuth.assign(t.azimuth.begin(), t.azimuth.end());
    return s;
}

// Where the drawn lines must run: between two neighbours of a grid whose
// ground differs (neither inside a building nor across its foot, which is
// not drawn) some line crosses; and just off any line, the ground on one side is in, on the
// other out. `in` tells the ground that the lines bound.
template <typename In>
void expectLinesBound(const std::vector<ShadowLine>& lines, const std::vector<Prism>& buildings, In&& in, double off,
                      P from, P to, double step) {
    ASSERT_FALSE(lines.empty());
    for (const ShadowLine& l : lines) {
        const P a{l.X1, l.Y1}, b{l.X2, l.Y2};
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 4 * off) continue;
        const P n{-(b.y - a.y) / len * off, (b.x - a.x) / len * off};
        for (double t : {0.25, 0.5, 0.75}) {
            const P m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            const P left{m.x + n.x, m.y + n.y}, right{m.x - n.x, m.y - n.y};
            // Another line as near as the test points: the ground there may change twice.
            double nearest = INFINITY;
            for (const ShadowLine& o : lines)
                if (&o != &l)
                    nearest = std::min({nearest, segmentDistance(left, {o.X1, o.Y1}, {o.X2, o.Y2}),
                                        segmentDistance(right, {o.X1, o.Y1}, {o.X2, o.Y2})});
            if (nearest < off * 0.9) continue;
            EXPECT_NE(in(left), in(right)) << "line " << a.x << "," << a.y << " " << b.x << "," << b.y << " at " << t;
        }
    }
    // Off the round numbers, so no grid point lies on a wall's line.
    from = {from.x + 0.37 * step, from.y + 0.61 * step};
    const int nx = int((to.x - from.x) / step), ny = int((to.y - from.y) / step);
    std::vector<char> grid(size_t(nx + 1) * size_t(ny + 1)), foot(grid.size());
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const P p{from.x + i * step, from.y + j * step};
            foot[size_t(j) * size_t(nx + 1) + size_t(i)] = inBuilding(buildings, p);
            grid[size_t(j) * size_t(nx + 1) + size_t(i)] = in(p);
        }
    int missed = 0;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (i + di > nx || j + dj > ny) continue;
                const size_t u = size_t(j) * size_t(nx + 1) + size_t(i), v = size_t(j + dj) * size_t(nx + 1) + size_t(i + di);
                if (grid[u] == grid[v] || foot[u] || foot[v]) continue;
                const P a{from.x + i * step, from.y + j * step}, b{from.x + (i + di) * step, from.y + (j + dj) * step};
                const bool overFoot = std::any_of(buildings.begin(), buildings.end(), [&](const Prism& w) {
                    for (size_t k = 0; k < w.ring.size(); ++k)
                        if (segmentsCross(a, b, w.ring[k], w.ring[(k + 1) % w.ring.size()])) return true;
                    return false;
                });
                if (overFoot) continue;
                const bool crossed = std::any_of(lines.begin(), lines.end(), [&](const ShadowLine& l) {
                    return segmentsCross(a, b, {l.X1, l.Y1}, {l.X2, l.Y2});
                });
                if (!crossed && ++missed <= 5) ADD_FAILURE() << "no line between " << a.x << "," << a.y << " and " << b.x << "," << b.y;
            }
    EXPECT_EQ(missed, 0);
}

// A 20 x 20 m block with its north-east quarter (12 x 12 m) cut out, 14 m
// high; and the same block with its north-west quarter cut out.
const Prism LShape{{{20000, 20000}, {28000, 20000}, {28000, 32000}, {40000, 32000}, {40000, 40000}, {20000, 40000}},
                   14000};
const Prism MirroredL{
    {{32000, 20000}, {40000, 20000}, {40000, 40000}, {20000, 40000}, {20000, 32000}, {32000, 32000}}, 14000};
const Prism Box{{{20000, 20000}, {30000, 20000}, {30000, 30000}, {20000, 30000}}, 14000};
// A wall slanting across north: as one face, only its first four edges.
const Prism Wall{{{20000, 22000}, {34000, 30000}}, 14000};

}  // namespace

// Each hour's lines against the shadow the sun's vector casts: on one side of
// a line the ground is shaded, on the other not, and every change of shade
// between neighbouring points is crossed by a line; nothing is drawn across
// the building. An L's inside corner is crossed by the shadow of one wing in
// the morning, by the other's in the afternoon; an L drawn as two boxes, one
// against the other's wall, or wall by wall, casts the L's shadow. A lone
// wall, one face slanting across north, casts its own.
TEST(SunShadowStudy, TheTimeDiagramOfAnLShapeIsTheEdgeOfEachHoursShadow) {
    const std::vector<Prism> asTwoBoxes{{{{20000, 20000}, {28000, 20000}, {28000, 40000}, {20000, 40000}}, 14000},
                                        {{{28000, 32000}, {40000, 32000}, {40000, 40000}, {28000, 40000}}, 14000}};
    struct Case {
        const char* name;
        double declination;
        std::vector<Prism> stored;
        const Prism* building;
        bool wallByWall = false;
        bool oneFace = false;
        int storeys = 0;   // built of lines swept a storey at a time
    };
    const Case cases[] = {{"winter", -23.45, {LShape}, &LShape},
                          {"equinox", 0.0, {LShape}, &LShape},
                          {"winter, mirrored", -23.45, {MirroredL}, &MirroredL},
                          {"winter, two boxes", -23.45, asTwoBoxes, &LShape},
                          {"winter, wall by wall", -23.45, {LShape}, &LShape, true},
                          {"winter, a lone wall", -23.45, {Wall}, &Wall, false, true},
                          {"winter, swept lines", -23.45, {LShape}, &LShape, false, false, 1},
                          {"summer, swept lines", 23.45, {LShape}, &LShape, false, false, 1},
                          {"summer, swept in two storeys", 23.45, {LShape}, &LShape, false, false, 2},
                          {"winter, two boxes of swept lines", -23.45, asTwoBoxes, &LShape, false, false, 1}};
    for (const Case& c : cases) {
        const Prism& L = *c.building;
        ShadowStudy s = studyOn(c.stored, c.declination, 8, 16, 60, c.storeys);
        if (c.wallByWall)
            for (size_t k = 0; k < s.Sources.size(); ++k) s.Sources[k].ShapeNo = int32_t(k / 4) + 1;
        if (c.oneFace) s.Sources.resize(4);
        RunLineDiagramStages(s, false);
        const std::vector<ShadowLine> lines = results(s);
        for (int32_t hour = 8; hour <= 16; ++hour) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(hour));
            std::vector<ShadowLine> own;
            for (const ShadowLine& l : lines)
                if (l.Time == hour - 8 + 1) own.push_back(l);
            const SunVector sun = sunAt(Latitude, c.declination, hour);
            expectLinesBound(own, {L}, [&](P p) { return shadedBy({L}, sun, p); }, 50, {-40000, -40000},
                             {100000, 45000}, 1000);
        }
    }
}

namespace {

// Measuring times of the equal-time table: 7:00 to 17:00 every 10 minutes;
// the period 8:00 to 16:00.
bool shadedLongEnough(const std::vector<Prism>& buildings, double declination, double hours, P p) {
    if (inBuilding(buildings, p)) return true;
    const int need = int(std::lround(hours * 6)) + 1;
    int count = 0;
    for (int k = 6; k <= 54 && count < need; ++k) count += shadedBy(buildings, sunAt(Latitude, declination, 7 + k / 6.0), p);
    return count >= need;
}

std::vector<ShadowLine> equalTimeLines(const std::vector<Prism>& buildings, double declination, double hours,
                                       bool oneFace, int storeys) {
    ShadowStudy s = studyOn(buildings, declination, 7, 17, 10, storeys);
    if (oneFace) s.Sources.resize(4);
    s.StartHour = 8, s.EndHour = 16, s.Steps = int32_t(std::lround(hours * 6));
    RunLineDiagramStages(s, true);
    return results(s);
}

}  // namespace

// The equal-time line bounds the ground shaded for the duration. The diagram
// knows the sun at its measuring times only, every 10 minutes: ground shaded
// at n + 1 of them in a row is shaded n intervals, so the reference counts
// the same times, each shade found from the sun's vector. Points 0.1 m
// either side of a line fall on either side of the count; every change of
// the count's verdict on a 1 m grid is crossed by a line.
TEST(SunShadowStudy, TheEqualTimeLineBoundsTheGroundShadedThatLongOnEachDay) {
    struct Case {
        const char* name;
        const Prism* building;
        double declination, hours;
        bool oneFace = false;
        int storeys = 0;   // built of lines swept a storey at a time
    };
    const Case cases[] = {{"box winter 1 h", &Box, -23.45, 1},       {"box winter 1.5 h", &Box, -23.45, 1.5},
                          {"box winter 4 h", &Box, -23.45, 4},       {"box equinox 2 h", &Box, 0, 2},
                          {"box equinox 3 h", &Box, 0, 3},           {"box summer 1 h", &Box, 23.45, 1},
                          {"box summer 2.5 h", &Box, 23.45, 2.5},    {"L winter 2 h", &LShape, -23.45, 2},
                          {"L winter 4 h", &LShape, -23.45, 4},      {"L equinox 3 h", &LShape, 0, 3},
                          {"lone wall winter 2 h", &Wall, -23.45, 2, true},
                          {"swept box winter 2 h", &Box, -23.45, 2, false, 1},
                          {"swept box equinox 3 h", &Box, 0, 3, false, 1},
                          {"swept box summer 1.5 h", &Box, 23.45, 1.5, false, 1},
                          {"swept L winter 3 h", &LShape, -23.45, 3, false, 1},
                          {"box swept in two storeys summer 1.5 h", &Box, 23.45, 1.5, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Prism> buildings{*c.building};
        const std::vector<ShadowLine> lines = equalTimeLines(buildings, c.declination, c.hours, c.oneFace, c.storeys);
        expectLinesBound(lines, buildings, [&](P p) { return shadedLongEnough(buildings, c.declination, c.hours, p); },
                         100, {-20000, -20000}, {80000, 45000}, 1000);
    }
}

// A box of lines built the usual way, on the three days: each hour's lines
// lie on the outline of that hour's shadow, the hull of the footprint and the
// top corners moved away from the sun by the sun's vector, and every side of
// that outline is drawn but the footprint's own. The same box of faces draws
// the same.
TEST(SunShadowStudy, ASweptBoxOfLinesDrawsTheOutlineOfEachHoursShadow) {
    const std::vector<P> foot = Box.ring;
    for (double declination : {-23.45, 0.0, 23.45})
        for (bool asLines : {true, false}) {
            ShadowStudy s = studyOn({Box}, declination, 8, 16, 60, asLines ? 1 : 0);
            RunLineDiagramStages(s, false);
            const std::vector<ShadowLine> lines = results(s);
            for (int32_t hour = 8; hour <= 16; ++hour) {
                SCOPED_TRACE(std::to_string(declination) + (asLines ? " lines " : " faces ") + std::to_string(hour));
                const SunVector sun = sunAt(Latitude, declination, hour);
                const double k = (Box.height - PlaneHeight) / sun.up;
                std::vector<P> corners = foot;
                for (P c : foot) corners.push_back({c.x + k * sun.west, c.y - k * sun.south});
                const std::vector<P> outline = hull(corners);
                std::vector<ShadowLine> own;
                for (const ShadowLine& l : lines)
                    if (l.Time == hour - 8 + 1) own.push_back(l);
                ASSERT_FALSE(own.empty());
                for (const ShadowLine& l : own)
                    for (P p : samples(l))
                        EXPECT_LT(outlineDistance(outline, p), 1) << l.X1 << "," << l.Y1 << " " << l.X2 << "," << l.Y2;
                for (size_t i = 0; i < outline.size(); ++i) {
                    const P a = outline[i], b = outline[(i + 1) % outline.size()];
                    if (isFootprintCorner(a, {foot}) && isFootprintCorner(b, {foot})) continue;
                    for (double t = 0.01; t < 1; t += 0.07)
                        EXPECT_LT(nearestLine(own, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}), 1)
                            << "side " << a.x << "," << a.y << " " << b.x << "," << b.y;
                }
            }
        }
}
