// Shadows of the selected lines on the measuring plane, one set per
// measuring time: as fills, or as the working segments the clean-up cuts.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include "view3d/shadow_geometry.h"
#include "view3d/shadow_study.h"

using namespace shadow;

namespace {

// Projects the source lines onto the measuring plane for each time the sun is up, along that
// time's azimuth and ratio. Both builders share ProjectShadowPoint: the fill builder appends every
// edge to Fills in the drawing's own frame, while the segment builder first turns Sources and
// North in place, then appends numbered segments to Lines and flags duplicates. A table row with a
// negative ratio yields nothing in either.
bool sunUp(const ShadowStudy& s, int32_t i) { return s.Ratio[size_t(i)] >= 0; }

void turnPoint(double& x, double& y, double cx, double cy, double c, double sn) {
    // Both offsets are taken before x is overwritten, because y needs the old x.
    const double dx = x - cx, dy = y - cy;
    x = cx + c * dx - sn * dy;
    y = cy + sn * dx + c * dy;
}

}  // namespace

ShadowPoint ProjectShadowPoint(const ShadowStudy& s, double x, double y, double z, int32_t i) {
    const double above = z + s.Plane;
    // Heights are -z, so a negative sum lies above the plane. A point on or below it keeps its
    // plan position at every time.
    if (above >= 0) return {x, y};
    // With North 90, azimuth 0, ratio 2 and a point 1500 above the plane, theta is 90° and y falls
    // by 3000.
    const double theta = (s.North - s.Azimuth[size_t(i)]) * Radian, r = s.Ratio[size_t(i)];
    return {x - std::cos(theta) * above * r, y + std::sin(theta) * above * r};
}

void TurnShadowLines(ShadowStudy& s, double degrees) {
    const double c = std::cos(degrees * Radian), sn = std::sin(degrees * Radian);
    for (ShadowLine& l : s.Lines) {
        turnPoint(l.X1, l.Y1, s.WorkX, s.WorkY, c, sn);
        turnPoint(l.X2, l.Y2, s.WorkX, s.WorkY, c, sn);
    }
}

void TurnShadowSources(ShadowStudy& s, double degrees) {
    const double c = std::cos(degrees * Radian), sn = std::sin(degrees * Radian);
    for (ShadowSource& l : s.Sources) {
        turnPoint(l.X1, l.Y1, s.WorkX, s.WorkY, c, sn);
        turnPoint(l.X2, l.Y2, s.WorkX, s.WorkY, c, sn);
    }
}

void BuildFillShadows(ShadowStudy& s, int32_t display) {
    static constexpr int32_t colours[5] = {0xC0C0C0, 0xCBB5CC, 0xCBB7B6, 0xCBC8B6, 0xB7C5CA};
    static constexpr int32_t patterns[5] = {0xFF0000, 0x8000, 0xFF, 0x800080, 0x80};
    const int32_t n = s.Last();
    for (int32_t i = 0; i <= n; ++i) {
        if (!sunUp(s, i)) continue;
        // No edge is skipped, even one on the plane or without length, since a gap would open its
        // figure.
        for (const ShadowSource& l : s.Sources) {
            ShadowFill f;
            f.PolyIndex = l.PolyIndex;
            if (display == 1) f.Pattern = i % 2 == 0 ? 11 : 12;
            // Solid: a closed figure without a brush style shows no face.
            f.BrushStyle = 1;
            const ShadowPoint a = ProjectShadowPoint(s, l.X1, l.Y1, l.Z1, i);
            const ShadowPoint b = ProjectShadowPoint(s, l.X2, l.Y2, l.Z2, i);
            f.X1 = a.x, f.Y1 = a.y, f.X2 = b.x, f.Y2 = b.y;
            // Colours go by the time's index, so time 5 repeats time 0; a table of one row has its
            // own colour.
            if (display == 0) f.FillColour = n == 0 ? 0x808080 : colours[i % 5];
            else f.FillColour = n == 0 ? 0 : patterns[i % 5];
            s.Fills.push_back(f);
        }
    }
}

void BuildShadowSegments(ShadowStudy& s) {
    s.Rotation = s.North + FrameTurn;
    TurnShadowSources(s, s.Rotation);
    // Taking the same turn off North keeps the shadows' direction relative to the turned sources.
    s.North -= s.Rotation;
    const int32_t n = s.Last();
    s.SegmentCount = 0;
    for (int32_t i = 0; i <= n; ++i) {
        if (!sunUp(s, i)) continue;
        int32_t serial = 0;
        for (const ShadowSource& src : s.Sources) {
            const bool below1 = src.Z1 + s.Plane >= 0, below2 = src.Z2 + s.Plane >= 0;
            // Wholly on or below the plane, only a source with PolyIndex -1 goes on, as a base
            // line with serial 0.
            if (below1 && below2 && src.PolyIndex != -1) continue;
            // The lower end first; heights are -z.
            const bool firstLow = src.Z1 >= src.Z2;
            const ShadowPoint a = firstLow ? ProjectShadowPoint(s, src.X1, src.Y1, src.Z1, i)
                                           : ProjectShadowPoint(s, src.X2, src.Y2, src.Z2, i);
            const ShadowPoint b = firstLow ? ProjectShadowPoint(s, src.X2, src.Y2, src.Z2, i)
                                           : ProjectShadowPoint(s, src.X1, src.Y1, src.Z1, i);
            ShadowLine w;
            w.X1 = a.x, w.Y1 = a.y, w.X2 = b.x, w.Y2 = b.y;
            w.Time = i + 1;
            w.ShapeNo = src.ShapeNo;
            if (below1 && below2) {
                w.Class = ShadowBaseLine;
            } else {
                // Counted before the length test, so a source keeps its serial at every time: if
                // the second of three shrinks to a point, the others stay 1 and 3.
                w.Serial = ++serial;
                // A shadow of no length (a point, or a line aimed at the sun)
                // bounds nothing.
                if (a.x == b.x && a.y == b.y) continue;
            }
            s.Lines.push_back(w);
        }
        s.SegmentCount = std::max(s.SegmentCount, serial);
    }
    // Of identical segments the first in list order goes: two leave one,
    // three leave two.
    std::map<std::tuple<double, double, double, double>, std::pair<size_t, int32_t>> seen;
    for (size_t k = 0; k < s.Lines.size(); ++k) {
        const ShadowLine& w = s.Lines[k];
        if (w.Class == ShadowBaseLine) continue;
        // The key leaves out Time, so segments of different times can match; the stored index
        // stays that of the first.
        auto [it, fresh] = seen.try_emplace({w.X1, w.Y1, w.X2, w.Y2}, k, 0);
        ++it->second.second;
    }
    for (const auto& [ends, first] : seen)
        if (first.second > 1) s.Lines[first.first].Gone = true;
}
