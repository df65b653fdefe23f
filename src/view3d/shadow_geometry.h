// Line arithmetic the sun-shadow stages share: slope forms, the range test
// along a line's dominant coordinate, projections on a direction, and a grid
// of line ends for the "within 4" connection tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>
#include "view3d/shadow_study.h"

namespace shadow {

inline constexpr double Radian = std::numbers::pi / 180;

inline bool Vertical(const ShadowLine& l) { return l.X1 == l.X2; }
inline double SlopeOf(const ShadowLine& l) { return (l.Y1 - l.Y2) / (l.X1 - l.X2); }
inline double OffsetOf(const ShadowLine& l) { return (l.X1 * l.Y2 - l.X2 * l.Y1) / (l.X1 - l.X2); }
inline bool XDominant(const ShadowLine& l) { return std::fabs(l.X1 - l.X2) >= std::fabs(l.Y1 - l.Y2); }

// c strictly inside (lo, hi) of two values, narrowed by m at each end (a
// negative m widens it).
inline bool Between(double c, double a, double b, double m) {
    return std::fmin(a, b) + m < c && c < std::fmax(a, b) - m;
}
// A point inside a line by margin m, in the line's dominant coordinate.
inline bool Inside(const ShadowLine& l, double x, double y, double m) {
    return XDominant(l) ? Between(x, l.X1, l.X2, m) : Between(y, l.Y1, l.Y2, m);
}
inline bool SameEnds(const ShadowLine& a, const ShadowLine& b) {
    return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}
inline bool SameEndsEitherWay(const ShadowLine& a, const ShadowLine& b) {
    return SameEnds(a, b) || (a.X1 == b.X2 && a.Y1 == b.Y2 && a.X2 == b.X1 && a.Y2 == b.Y1);
}
inline double Length(const ShadowLine& l) { return std::hypot(l.X2 - l.X1, l.Y2 - l.Y1); }

// The crossing of two lines, neither vertical and not of equal slope.
inline ShadowPoint SlopeCrossing(double a1, double b1, double a2, double b2) {
    return {(b2 - b1) / (a1 - a2), (a1 * b2 - b1 * a2) / (a1 - a2)};
}

// A direction of `degrees` (counter-clockwise, y up on paper, so the stored
// vector is (cos, -sin)), its cosine and sine worked out once.
struct Direction {
    double c = 1, s = 0;
    Direction() = default;
    explicit Direction(double degrees) : c(std::cos(degrees * Radian)), s(std::sin(degrees * Radian)) {}
};
// Along a direction and across it.
inline double Along(const Direction& d, ShadowPoint p) { return d.c * p.x - d.s * p.y; }
inline double Across(const Direction& d, ShadowPoint p) { return d.s * p.x + d.c * p.y; }
inline double Along(double degrees, ShadowPoint p) { return Along(Direction(degrees), p); }
inline double Across(double degrees, ShadowPoint p) { return Across(Direction(degrees), p); }

// The working frame's turn: the study's north less this leaves north almost
// along +y, with no building edge parallel to an axis.
inline constexpr double FrameTurn = 88.895;

// Classes and times of the working lines, by index, for the pairwise tests.
inline bool Live(const ShadowLine& l) { return !l.Gone; }
inline bool IsCurve(const ShadowLine& l) { return l.Class == ShadowForwardCurve || l.Class == ShadowBackwardCurve; }

// Line ends on a grid of cells as wide as the connection distance, so a
// point within 4 of an end lies in its own cell or a neighbour.
class EndGrid {
public:
    static constexpr double Reach = 4;
    void Add(double x, double y, int32_t line) { cells_[key(cell(x), cell(y))].push_back({x, y, line}); }
    // Some end within Reach of (x, y) (|dx| < 4 and |dy| < 4) whose line passes `accept`.
    template <typename Accept> bool Near(double x, double y, Accept&& accept) const {
        const int64_t cx = cell(x), cy = cell(y);
        for (int64_t i = cx - 1; i <= cx + 1; ++i)
            for (int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto found = cells_.find(key(i, j));
                if (found == cells_.end()) continue;
                for (const End& e : found->second)
                    if (std::fabs(e.x - x) < Reach && std::fabs(e.y - y) < Reach && accept(e.line)) return true;
            }
        return false;
    }

private:
    struct End { double x, y; int32_t line; };
    // Ends beyond any drawing share the outermost cells.
    static int64_t cell(double v) {
        const double c = std::floor(v / Reach);
        return c > -1e18 ? c < 1e18 ? int64_t(c) : int64_t(1e18) : int64_t(-1e18);
    }
    static uint64_t key(int64_t i, int64_t j) { return uint64_t(i) * 0x9E3779B97F4A7C15ULL ^ uint64_t(j); }
    std::unordered_map<uint64_t, std::vector<End>> cells_;
};

}  // namespace shadow
