// The segments of each measuring time cut down to the outline of the shadow
// area: split at crossings, pieces inside the shadow hidden, pieces with a
// free end removed; first within each shape, then across shapes.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include "view3d/shadow_geometry.h"
#include "view3d/shadow_study.h"

using namespace shadow;

namespace {

constexpr const char* Block = "■";

int32_t stride(int32_t n) { return int32_t(std::nearbyint(double(n) / 6)) + 1; }

bool shapeRuleHolds(int32_t mode, const ShadowLine& e, const ShadowLine& f) {
    return mode == 0 ? e.ShapeNo == f.ShapeNo : e.ShapeNo != f.ShapeNo;
}

// The copies a line of time k meets: those of its own time and every base
// line of the run, in list order. Every time repeats the same base lines; a
// repeat crosses where the first did and changes nothing, so only the first
// is kept.
std::vector<std::vector<int32_t>> copiesByTime(const ShadowStudy& s) {
    const size_t times = size_t(s.Last()) + 2;
    std::vector<std::vector<int32_t>> own(times);
    std::vector<int32_t> bases;
    std::set<std::tuple<double, double, double, double, int32_t>> seen;
    for (size_t c = 0; c < s.Copies.size(); ++c) {
        const ShadowLine& f = s.Copies[c];
        if (f.Class == ShadowBaseLine) {
            if (seen.insert({f.X1, f.Y1, f.X2, f.Y2, f.ShapeNo}).second) bases.push_back(int32_t(c));
        } else if (f.Time >= 1 && size_t(f.Time) < times) own[size_t(f.Time)].push_back(int32_t(c));
    }
    for (std::vector<int32_t>& list : own) {
        std::vector<int32_t> merged;
        merged.reserve(list.size() + bases.size());
        std::merge(list.begin(), list.end(), bases.begin(), bases.end(), std::back_inserter(merged));
        list = std::move(merged);
    }
    return own;
}

// A line's extent, widened by a margin: lines whose extents do not meet
// cannot cross within them.
struct Box {
    double x0, y0, x1, y1;
    bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
Box boxOf(const ShadowLine& l, double m) {
    return {std::fmin(l.X1, l.X2) - m, std::fmin(l.Y1, l.Y2) - m, std::fmax(l.X1, l.X2) + m, std::fmax(l.Y1, l.Y2) + m};
}

// The live working lines of each time, in list order.
std::vector<std::vector<size_t>> linesByTime(const ShadowStudy& s) {
    std::vector<std::vector<size_t>> by(size_t(s.Last()) + 2);
    for (size_t i = 0; i < s.Lines.size(); ++i)
        if (!s.Lines[i].Gone && s.Lines[i].Time >= 1 && size_t(s.Lines[i].Time) < by.size())
            by[size_t(s.Lines[i].Time)].push_back(i);
    return by;
}

struct Crossing { bool found; double x, y; };

// Where E is crossed by F for splitting; margin m on F (and on E where one is vertical).
Crossing splitCrossing(const ShadowLine& e, const ShadowLine& f, double m) {
    const bool ev = Vertical(e), fv = Vertical(f);
    if (ev && fv) return {false, 0, 0};
    if (!ev && !fv) {
        const double ae = SlopeOf(e), af = SlopeOf(f);
        if (std::fabs(ae - af) <= std::numbers::pi / 360) return {false, 0, 0};
        const ShadowPoint p = SlopeCrossing(ae, OffsetOf(e), af, OffsetOf(f));
        return {Inside(e, p.x, p.y, 2) && Inside(f, p.x, p.y, m), p.x, p.y};
    }
    if (ev) {
        const double x = e.X1, y = SlopeOf(f) * x + OffsetOf(f);
        return {Between(y, e.Y1, e.Y2, m) && Between(x, f.X1, f.X2, m), x, y};
    }
    const double x = f.X1, y = SlopeOf(e) * x + OffsetOf(e);
    return {Between(x, e.X1, e.X2, m) && Between(y, f.Y1, f.Y2, m), x, y};
}

// (c1 - c)(c2 - c) against the distance to the farther end: inside with
// more than 1 to spare when below -w; on the line or less than 1 beyond an
// end when below w.
bool onCopy(double c1, double c2, double c, bool strict) {
    const double w = std::fmax(std::fabs(c - c1), std::fabs(c - c2));
    return strict ? (c1 - c) * (c2 - c) < -w : (c1 - c) * (c2 - c) < w;
}

bool strictlyBetween(double m, double a, double b) {
    return (m - a) * (m - b) < -std::fmax(std::fabs(m - a), std::fabs(m - b));
}

}  // namespace

void SplitAtCrossings(ShadowStudy& s, int32_t mode) {
    s.Copies.clear();
    for (const ShadowLine& l : s.Lines)
        if (Live(l)) s.Copies.push_back(l);
    const std::vector<std::vector<int32_t>> candidates = copiesByTime(s);
    std::string progress = "交点計算中";
    s.Say(progress);
    const int32_t n = s.Last(), every = stride(n);
    std::vector<Box> boxes;
    for (const ShadowLine& f : s.Copies) boxes.push_back(boxOf(f, 2));
    // A line that met no crossing in a pass meets none in the next: the
    // copies stay as the mode began.
    std::vector<bool> settled;
    std::vector<std::vector<size_t>> byTime = linesByTime(s);
    for (int32_t k = 1; k <= n + 1; ++k) {
        std::vector<size_t>& lines = byTime[size_t(k)];
        bool split = true;
        while (split) {
            if (k % every == 0) s.Say(progress += Block);
            split = false;
            // Pieces made in the pass are visited too.
            for (size_t at = 0; at < lines.size(); ++at) {
                const size_t i = lines[at];
                if (settled.size() < s.Lines.size()) settled.resize(s.Lines.size());
                // Both pieces of a split wait for the next pass.
                if (settled[i] || s.Lines[i].Class == ShadowSplitOutline || s.Lines[i].Class == ShadowSplitBase)
                    continue;
                const Box own = boxOf(s.Lines[i], 2);
                bool cut = false;
                for (int32_t c : candidates[size_t(k)]) {
                    ShadowLine& e = s.Lines[i];
                    const ShadowLine& f = s.Copies[size_t(c)];
                    if (!shapeRuleHolds(mode, e, f) || !own.Meets(boxes[size_t(c)])) continue;
                    const double m = mode == 1 && f.Class != ShadowBaseLine ? -2 : 2;
                    const Crossing x = splitCrossing(e, f, m);
                    if (!x.found) continue;
                    e.Class = e.Class == ShadowBaseLine ? ShadowSplitBase : ShadowSplitOutline;
                    ShadowLine piece = e;
                    piece.X1 = x.x, piece.Y1 = x.y;
                    piece.Mark = piece.Mark2 = 0;
                    e.X2 = x.x, e.Y2 = x.y;
                    s.Lines.push_back(piece);
                    lines.push_back(s.Lines.size() - 1);
                    split = cut = true;
                    break;
                }
                if (!cut) settled[i] = true;
            }
            for (size_t i : lines) {
                ShadowLine& l = s.Lines[i];
                if (l.Class == ShadowSplitBase) l.Class = ShadowBaseLine;
                else if (l.Class == ShadowSplitOutline) l.Class = ShadowOutlineLine;
            }
        }
    }
}

void RemoveHiddenShadowLines(ShadowStudy& s, int32_t mode) {
    const std::vector<std::vector<int32_t>> candidates = copiesByTime(s);
    s.Say("時刻日影計算中");
    std::string progress;
    const int32_t n = s.Last(), every = stride(n) / 2;
    const std::vector<std::vector<size_t>> byTime = linesByTime(s);
    std::vector<double> copySlope(s.Copies.size()), copyOffset(s.Copies.size()), copyAngle(s.Copies.size());
    for (size_t c = 0; c < s.Copies.size(); ++c)
        if (!Vertical(s.Copies[c]))
            copySlope[c] = SlopeOf(s.Copies[c]), copyOffset[c] = OffsetOf(s.Copies[c]),
            copyAngle[c] = std::atan(copySlope[c]);
    for (int32_t k = 1; k <= n + 1; ++k) {
        if (k == 1) s.Say(progress = "陰線処理計算中");
        else if (every == 0 || k % every == 0) s.Say(progress += Block);
        const double r = s.Ratio[size_t(k - 1)];
        if (!(r > 0)) continue;
        const double theta = s.North - s.Azimuth[size_t(k - 1)];
        for (int32_t j = 0; j <= 1 - mode; ++j) {
            const double phi = (theta + (1 - 2 * j) * (1 - mode) / (30 * r)) * Radian;
            const bool rayVertical = std::cos(-phi) == 0;
            const double aD = rayVertical ? 0 : std::sin(-phi) / std::cos(-phi), rayAngle = std::atan(aD);
            for (size_t i : byTime[size_t(k)]) {
                ShadowLine& e = s.Lines[i];
                const double mx = (e.X1 + e.X2) / 2, my = (e.Y1 + e.Y2) / 2, bD = my - aD * mx;
                bool first = true;
                double p1x = 0, p1y = 0;
                for (int32_t c : candidates[size_t(k)]) {
                    const ShadowLine& f = s.Copies[size_t(c)];
                    if (!shapeRuleHolds(mode, e, f) || SameEnds(e, f)) continue;
                    const bool fv = Vertical(f);
                    if (fv && rayVertical) continue;
                    // Nearly parallel ray and line never hide each other.
                    double gap = std::fabs(rayVertical ? std::numbers::pi / 2 - std::fabs(copyAngle[size_t(c)])
                                           : fv         ? std::numbers::pi / 2 - std::fabs(rayAngle)
                                                        : rayAngle - copyAngle[size_t(c)]);
                    if (gap <= 0.0333333 / r) continue;
                    double x, y;
                    if (rayVertical) x = mx, y = copySlope[size_t(c)] * mx + copyOffset[size_t(c)];
                    else if (fv) x = f.X1, y = aD * x + bD;
                    else {
                        const ShadowPoint p = SlopeCrossing(aD, bD, copySlope[size_t(c)], copyOffset[size_t(c)]);
                        x = p.x, y = p.y;
                    }
                    const bool byX = !fv && XDominant(f);
                    if (!onCopy(byX ? f.X1 : f.Y1, byX ? f.X2 : f.Y2, byX ? x : y, mode == 0)) continue;
                    if (first) {
                        p1x = x, p1y = y;
                        if (mode == 1 || j == 0) e.Mark = 0;
                        first = false;
                        continue;
                    }
                    if (e.Mark == -1) continue;
                    const bool between = (rayVertical || strictlyBetween(mx, p1x, x)) && strictlyBetween(my, p1y, y);
                    if (!between) continue;
                    if (mode == 1) e.Mark = -1;
                    else if (j == 0) e.Mark = -5;
                    else if (e.Mark == -5) e.Mark = -1;
                }
            }
        }
    }
    for (ShadowLine& l : s.Lines)
        if (!l.Gone && l.Mark == -1) l.Gone = true, l.Mark = l.Mark2 = 0;
}

void RemoveOpenShadowEnds(ShadowStudy& s) {
    s.Say("不要線消去中");
    // A piece needs a line of its own time, or a base line, at both ends.
    for (bool dropped = true; dropped;) {
        dropped = false;
        EndGrid ends;
        // Every time repeats the base lines: one of each joins as well as all.
        std::set<std::tuple<double, double, double, double>> bases;
        for (size_t i = 0; i < s.Lines.size(); ++i) {
            const ShadowLine& l = s.Lines[i];
            if (l.Gone || (l.Class == ShadowBaseLine && !bases.insert({l.X1, l.Y1, l.X2, l.Y2}).second)) continue;
            ends.Add(l.X1, l.Y1, int32_t(i));
            ends.Add(l.X2, l.Y2, int32_t(i));
        }
        for (size_t i = 0; i < s.Lines.size(); ++i) {
            ShadowLine& e = s.Lines[i];
            if (e.Gone || e.Class == ShadowBaseLine) continue;
            // Lines dropped in this round still count: the round tests its start.
            auto joins = [&](int32_t c) {
                const ShadowLine& f = s.Lines[size_t(c)];
                return (f.Time == e.Time || f.Class == ShadowBaseLine) && !SameEnds(e, f);
            };
            if (ends.Near(e.X1, e.Y1, joins) && ends.Near(e.X2, e.Y2, joins)) continue;
            e.Gone = true;
            dropped = true;
        }
    }
    // A shadow line from a building's foot that ends nowhere goes.
    EndGrid feet, all;
    for (const ShadowSource& src : s.Sources) {
        feet.Add(src.X1, src.Y1, -1);
        feet.Add(src.X2, src.Y2, -1);
        all.Add(src.X1, src.Y1, -1);
        all.Add(src.X2, src.Y2, -1);
    }
    for (size_t i = 0; i < s.Lines.size(); ++i) {
        const ShadowLine& l = s.Lines[i];
        if (l.Gone || l.Class == ShadowBaseLine) continue;
        all.Add(l.X1, l.Y1, int32_t(i));
        all.Add(l.X2, l.Y2, int32_t(i));
    }
    for (size_t i = 0; i < s.Lines.size(); ++i) {
        ShadowLine& e = s.Lines[i];
        if (e.Gone || e.Class == ShadowBaseLine) continue;
        auto any = [&](int32_t c) { return c < 0 || !SameEnds(e, s.Lines[size_t(c)]); };
        if (feet.Near(e.X1, e.Y1, any) && !all.Near(e.X2, e.Y2, any)) e.Gone = true;
    }
    if (s.Rotation != 0) {
        TurnShadowLines(s, -s.Rotation);
        TurnShadowSources(s, -s.Rotation);
        s.North += s.Rotation;
        s.Rotation = 0;
    }
}
