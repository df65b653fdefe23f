// The equal-time line put together: each curve joined to the outline of the
// time that bounds it, curves, outlines and tip paths cut at their crossings,
// dangling pieces and pieces inside the shaded ground removed, the frame
// turned back.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <vector>
#include "view3d/shadow_geometry.h"
#include "view3d/shadow_study.h"

using namespace shadow;

namespace {

struct Junction {
    bool found = false;
    ShadowPoint q{};
    ShadowLine line;   // the outline line it lies on
};

// Where an outline line L meets a curve line C: counted when both slant and
// it lies inside both by -2; `direct` when one is vertical and it lies
// strictly within both.
struct Meet { bool counted, direct; ShadowPoint p; };
Meet junctionMeet(const ShadowLine& l, const ShadowLine& c) {
    const bool lv = Vertical(l), cv = Vertical(c);
    if (lv && cv) return {false, false, {}};
    if (lv || cv) {
        const ShadowLine& v = lv ? l : c;
        const ShadowLine& o = lv ? c : l;
        const ShadowPoint p{v.X1, SlopeOf(o) * v.X1 + OffsetOf(o)};
        return {false, Inside(l, p.x, p.y, 0) && Inside(c, p.x, p.y, 0), p};
    }
    const double al = SlopeOf(l), ac = SlopeOf(c);
    if (al == ac) return {false, false, {}};
    const ShadowPoint p = SlopeCrossing(al, OffsetOf(l), ac, OffsetOf(c));
    return {Inside(l, p.x, p.y, -2) && Inside(c, p.x, p.y, -2), false, p};
}

template <typename Better>
Junction findJunction(const ShadowStudy& s, int32_t time, int32_t curve, Better&& better) {
    Junction j;
    std::vector<const ShadowLine*> curves;
    for (const ShadowLine& c : s.Lines)
        if (!c.Gone && c.Class == curve) curves.push_back(&c);
    for (const ShadowLine& l : s.Lines) {
        if (l.Gone || l.Time != time || l.Class != ShadowOutlineLine) continue;
        for (const ShadowLine* cp : curves) {
            const ShadowLine& c = *cp;
            const Meet m = junctionMeet(l, c);
            if (m.direct || (m.counted && (!j.found || better(m.p, j.q)))) {
                j.q = m.p, j.line = l;
                if (m.counted) j.found = true;
            }
        }
    }
    return j;
}

// The crossing of two lines for cutting; the vertical one gives its x.
std::optional<ShadowPoint> crossing(const ShadowLine& l, const ShadowLine& c) {
    const bool lv = Vertical(l), cv = Vertical(c);
    if (lv && cv) return std::nullopt;
    if (lv || cv) {
        const ShadowLine& v = lv ? l : c;
        const ShadowLine& o = lv ? c : l;
        return ShadowPoint{v.X1, SlopeOf(o) * v.X1 + OffsetOf(o)};
    }
    const double al = SlopeOf(l), ac = SlopeOf(c);
    if (al == ac) return std::nullopt;
    return SlopeCrossing(al, OffsetOf(l), ac, OffsetOf(c));
}

// Cuts line `at` at p, unless p lies within 2 of one of its ends: that end
// moves onto p and no piece is made (a piece starting on its crossing would
// be cut there again for ever). The line to test further comes back.
size_t cutAt(ShadowStudy& s, size_t at, ShadowPoint p, int32_t pieceWidth) {
    ShadowLine& l = s.Lines[at];
    const bool byX = XDominant(l);
    const double c = byX ? p.x : p.y, c1 = byX ? l.X1 : l.Y1, c2 = byX ? l.X2 : l.Y2;
    if (!Between(c, c1, c2, 2)) {
        if (std::fabs(c - c1) <= std::fabs(c - c2)) l.X1 = p.x, l.Y1 = p.y;
        else l.X2 = p.x, l.Y2 = p.y;
        return at;
    }
    ShadowLine piece = l;
    piece.X1 = p.x, piece.Y1 = p.y;
    piece.Width = pieceWidth;
    piece.Mark = piece.Mark2 = 0;
    l.X2 = p.x, l.Y2 = p.y;
    s.Lines.push_back(piece);
    return s.Lines.size() - 1;
}

// Where the north line through m meets c; nothing when they are parallel.
std::optional<ShadowPoint> northCrossing(const Direction& north, ShadowPoint m, const ShadowLine& c) {
    const double cs = north.c, sn = -north.s;
    const bool dv = cs == 0, cv = Vertical(c);
    if (dv && cv) return std::nullopt;
    const double aD = dv ? 0 : sn / cs, bD = m.y - aD * m.x;
    if (cv) return ShadowPoint{c.X1, aD * c.X1 + bD};
    if (dv) return ShadowPoint{m.x, SlopeOf(c) * m.x + OffsetOf(c)};
    const double ac = SlopeOf(c);
    if (ac == aD) return std::nullopt;
    return SlopeCrossing(aD, bD, ac, OffsetOf(c));
}

double dominant(const ShadowLine& c, ShadowPoint p, double& c1, double& c2) {
    const bool byX = !Vertical(c) && XDominant(c);
    c1 = byX ? c.X1 : c.Y1, c2 = byX ? c.X2 : c.Y2;
    return byX ? p.x : p.y;
}

bool strictlyBetween(double m, double a, double b) {
    return (m - a) * (m - b) < -std::fmax(std::fabs(m - a), std::fabs(m - b));
}

// Lines of class `cls` whose midpoint's north line meets the copies on both
// sides (more than 1 to spare) lie inside the shaded ground and go.
template <typename Copy> void removeInside(ShadowStudy& s, int32_t cls, Copy&& copy) {
    const Direction north(s.North);
    std::vector<ShadowLine> copies;
    for (const ShadowLine& l : s.Lines)
        if (!l.Gone && copy(l)) copies.push_back(l);
    for (ShadowLine& l : s.Lines) {
        if (l.Gone || l.Class != cls) continue;
        const ShadowPoint m{(l.X1 + l.X2) / 2, (l.Y1 + l.Y2) / 2};
        bool first = true;
        ShadowPoint p1{};
        for (const ShadowLine& c : copies) {
            if (SameEnds(c, l)) continue;
            const std::optional<ShadowPoint> p = northCrossing(north, m, c);
            if (!p) continue;
            double c1, c2;
            const double pc = dominant(c, *p, c1, c2);
            if (!strictlyBetween(pc, c1, c2)) continue;
            if (first) {
                p1 = *p, l.Mark = 0, first = false;
            } else if (l.Mark != -1 && strictlyBetween(m.x, p1.x, p->x) && strictlyBetween(m.y, p1.y, p->y)) {
                l.Mark = -1;
            }
        }
    }
    for (ShadowLine& l : s.Lines) {
        if (l.Gone) continue;
        if (l.Class == cls && l.Mark == -1) l.Gone = true;
        l.Mark = 0;
    }
}

}  // namespace

void AssembleEqualTimeDiagram(ShadowStudy& s) {
    const int32_t n = s.Last(), e = s.Steps;
    const double sStart = double(s.StartHour - 7) * 60 / s.Interval, eTail = double(17 - s.EndHour) * 60 / s.Interval;
    const int32_t s0 = int32_t(std::nearbyint(sStart)) + e, s1 = n - int32_t(std::nearbyint(eTail)) - e;
    const int32_t half = int32_t(std::nearbyint(double(s.EndHour - s.StartHour) / 2 * 60 / s.Interval));
    const Direction sa(s.North);
    auto azimuth = [&](int32_t i) { return i >= 0 && i <= n ? s.Azimuth[size_t(i)] : 0.0; };
    const Direction theta0(s.North - azimuth(s0)), theta1(s.North - azimuth(s1));
    const bool shorter = e < half;
    // Every time repeats the base lines; they only join pieces and never
    // reach the drawing, so one of each serves.
    std::set<std::tuple<double, double, double, double>> bases;
    for (ShadowLine& l : s.Lines)
        if (!l.Gone && l.Class == ShadowBaseLine && !bases.insert({l.X1, l.Y1, l.X2, l.Y2}).second) l.Gone = true;

    // 1, 2: where each curve meets the outline of the time that bounds it.
    const Junction j1 = findJunction(s, s0 + 1, ShadowForwardCurve, [&](ShadowPoint p, ShadowPoint q) {
        return (shorter && Along(theta0, p) > Along(theta0, q)) || Across(sa, p) < Across(sa, q);
    });
    const Junction j2 = findJunction(s, s1 + 1, ShadowBackwardCurve, [&](ShadowPoint p, ShadowPoint q) {
        return (shorter && Along(theta1, p) > Along(theta1, q)) || Across(sa, p) > Across(sa, q);
    });
    const ShadowPoint q1 = j1.q, q2 = j2.q;
    auto side0 = [&](double x, double y) { return theta0.s * (x - q1.x) + theta0.c * (y - q1.y); };
    auto side1 = [&](double x, double y) { return theta1.s * (x - q2.x) + theta1.c * (y - q2.y); };

    // 3: with half the period the junction outline serves both curves.
    if (e == half)
        for (size_t i = 0, end = s.Lines.size(); i < end; ++i) {
            const ShadowLine& l = s.Lines[i];
            if (l.Gone || l.Time != s0 + 1 || l.Mark == -5 || l.Class != ShadowOutlineLine) continue;
            ShadowLine twin = l;
            twin.Mark = -5;
            s.Lines.push_back(twin);
        }

    // 4: the junction outlines kept on their side of the junction, every other time's outline dropped.
    bool done1 = false, done2 = false;
    for (ShadowLine& l : s.Lines) {
        if (l.Gone || IsCurve(l)) continue;
        if (l.Time == s0 + 1 && l.Class != ShadowBaseLine && l.Mark != -5) {
            const double p1 = side0(l.X1, l.Y1), p2 = side0(l.X2, l.Y2);
            if (j1.found && SameEnds(l, j1.line) && !done1) {
                if (p1 > -3 && p1 < 3 && p2 > -3 && p2 < 3) l.X2 = q1.x, l.Y2 = q1.y, done1 = true;
                else if (p1 > 0 && 0 > p2) l.X1 = q1.x, l.Y1 = q1.y, done1 = true;
                else if (p1 < 0 && 0 < p2) l.X2 = q1.x, l.Y2 = q1.y, done1 = true;
                if (done1) continue;
            }
            if (p1 > -1 && p2 > -1) l.Gone = true;
        } else if (l.Time == s1 + 1 && l.Class != ShadowBaseLine) {
            const double r1 = side1(l.X1, l.Y1), r2 = side1(l.X2, l.Y2);
            if (j2.found && SameEnds(l, j2.line) && !done2) {
                if (r1 > -3 && r1 < 3 && r2 > -3 && r2 < 3) l.X2 = q2.x, l.Y2 = q2.y, done2 = true;
                else if (r1 < 0 && 0 < r2) l.X1 = q2.x, l.Y1 = q2.y, done2 = true;
                else if (r1 > 0 && 0 > r2) l.X2 = q2.x, l.Y2 = q2.y, done2 = true;
                if (done2) continue;
            }
            if (r1 < 1 && r2 < 1) l.Gone = true;
        } else if (l.Class != ShadowBaseLine && l.Class != ShadowTipPath) {
            l.Gone = true;
        }
    }

    // 5: curves cut where anything else crosses them.
    {
        std::vector<ShadowLine> copies;
        for (const ShadowLine& l : s.Lines)
            if (!l.Gone && l.Class != ShadowBaseLine && l.Class != ShadowTipPath) copies.push_back(l);
        for (size_t i = 0; i < s.Lines.size(); ++i) {
            if (s.Lines[i].Gone || !IsCurve(s.Lines[i]) || s.Lines[i].Width == ShadowCutPiece) continue;
            size_t at = i;
            for (const ShadowLine& c : copies) {
                const ShadowLine& l = s.Lines[at];
                if (c.Class == l.Class || SameEndsEitherWay(c, l)) continue;
                const std::optional<ShadowPoint> p = crossing(l, c);
                if (p && Inside(l, p->x, p->y, -2) && Inside(c, p->x, p->y, -2))
                    at = cutAt(s, at, *p, ShadowCutPiece);
            }
        }
    }
    // 6: outlines and tip paths cut likewise, then curve pieces beyond the junctions dropped.
    {
        std::vector<ShadowLine> copies;
        for (const ShadowLine& l : s.Lines)
            if (!l.Gone && l.Class != ShadowBaseLine) copies.push_back(l);
        for (size_t i = 0; i < s.Lines.size(); ++i) {
            const ShadowLine& first = s.Lines[i];
            if (first.Gone || first.Width == ShadowCutPiece ||
                (first.Class != ShadowOutlineLine && first.Class != ShadowTipPath))
                continue;
            const int32_t width = first.Class == ShadowTipPath ? ShadowCutPiece : 0;
            size_t at = i;
            for (const ShadowLine& c : copies) {
                const ShadowLine& l = s.Lines[at];
                if (c.Class == l.Class || SameEndsEitherWay(c, l)) continue;
                const std::optional<ShadowPoint> p = crossing(l, c);
                if (!p) continue;
                const double m = Vertical(l) || Vertical(c) ? 2 : -2;
                if (Inside(l, p->x, p->y, m) && Inside(c, p->x, p->y, m)) at = cutAt(s, at, *p, width);
            }
        }
        const double a1 = Across(sa, q1) + 2, a2 = Across(sa, q2) - 2;
        for (ShadowLine& l : s.Lines) {
            if (l.Gone || !IsCurve(l)) continue;
            const double x1 = Across(sa, {l.X1, l.Y1}), x2 = Across(sa, {l.X2, l.Y2});
            if ((x1 < a1 && x2 < a1) || (x1 > a2 && x2 > a2)) l.Gone = true;
        }
    }

    // 7: pieces with a free end go, round after round.
    for (bool dropped = true; dropped;) {
        dropped = false;
        EndGrid ends;
        for (size_t i = 0; i < s.Lines.size(); ++i) {
            const ShadowLine& l = s.Lines[i];
            if (l.Gone || Length(l) <= 2) continue;
            ends.Add(l.X1, l.Y1, int32_t(i));
            ends.Add(l.X2, l.Y2, int32_t(i));
        }
        for (ShadowLine& l : s.Lines) {
            if (l.Gone) continue;
            // A tip path joins its own serial's path, an outline or a base line, never a curve.
            auto joins = [&](int32_t c) {
                const ShadowLine& f = s.Lines[size_t(c)];
                if (SameEnds(f, l)) return false;
                if (l.Class == ShadowTipPath) return !IsCurve(f) && (f.Class != ShadowTipPath || f.Serial == l.Serial);
                return true;
            };
            const bool kept = Length(l) > 2 && ends.Near(l.X1, l.Y1, joins) && ends.Near(l.X2, l.Y2, joins);
            if (kept) l.Mark = 0, l.Mark2 = 1;
            else l.Gone = true, dropped = true;
        }
    }

    // 8: a curve piece with the other curve more than 2 north of it goes.
    {
        std::vector<ShadowLine> copies;
        for (const ShadowLine& l : s.Lines)
            if (!l.Gone && IsCurve(l)) copies.push_back(l);
        for (ShadowLine& l : s.Lines) {
            if (l.Gone || !IsCurve(l)) continue;
            const ShadowPoint m{(l.X1 + l.X2) / 2, (l.Y1 + l.Y2) / 2};
            for (const ShadowLine& c : copies) {
                if (c.Class == l.Class) continue;
                const std::optional<ShadowPoint> p = northCrossing(sa, m, c);
                if (!p) continue;
                double c1, c2;
                const double pc = dominant(c, *p, c1, c2);
                if ((c1 - pc) * (c2 - pc) < -2 && Along(sa, m) < Along(sa, *p) - 2) {
                    l.Gone = true;
                    break;
                }
            }
        }
    }
    // 9, 10: tip paths, then outlines, lying inside the shaded ground go.
    removeInside(s, ShadowTipPath, [](const ShadowLine& l) { return l.Class != ShadowTipPath; });
    removeInside(s, ShadowOutlineLine, [](const ShadowLine& l) {
        return l.Class == ShadowOutlineLine || l.Class == ShadowTipPath || l.Class == ShadowBaseLine;
    });

    // 11: back to the drawing's frame.
    for (ShadowLine& l : s.Lines) l.X1 += s.ShiftX, l.Y1 += s.ShiftY, l.X2 += s.ShiftX, l.Y2 += s.ShiftY;
    s.ShiftX = s.ShiftY = 0;
    if (s.Rotation != 0) {
        TurnShadowLines(s, -s.Rotation);
        s.North += s.Rotation;
        s.Rotation = 0;
    }
}
