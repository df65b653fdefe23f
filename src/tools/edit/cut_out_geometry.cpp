#include "tools/edit/cut_out_geometry.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr double Degree = M_PI / 180;

// A point along the segment at parameter t, in drawing units.
CutPiece segmentPiece(const TDrawEntity& e, double t0, double t1, bool inside) {
    const double dx = double(e.X2) - e.X1, dy = double(e.Y2) - e.Y1;
    auto at = [&](double t, double from, double d, float end0, float end1) {
        return t <= 0 ? double(end0) : t >= 1 ? double(end1) : from + t * d;
    };
    CutPiece p;
    p.kind = ekLine, p.inside = inside;
    p.x1 = at(t0, e.X1, dx, e.X1, e.X2), p.y1 = at(t0, e.Y1, dy, e.Y1, e.Y2);
    p.x2 = at(t1, e.X1, dx, e.X1, e.X2), p.y2 = at(t1, e.Y1, dy, e.Y1, e.Y2);
    p.z1 = e.Z1, p.z2 = e.Z2;
    return p;
}

bool hasLength(const CutPiece& p) { return p.x1 != p.x2 || p.y1 != p.y2; }

// Whether a circle crosses the window's sides strictly within them, and the
// window angles (degrees, counterclockwise on the screen) of those points.
// With no list given, only whether there is one: no angle is worked out.
bool crossingAngles(const WindowFrame& f, double pc, double qc, double r, std::vector<double>* out) {
    bool any = false;
    auto add = [&](double p, double q) {
        any = true;
        if (out) out->push_back(std::atan2(-(q - qc), p - pc) / Degree);
    };
    auto side = [&](double offset, bool upright, double at) {
        const double k = r * r - offset * offset;
        if (!(k > 0)) return;
        const double h = std::sqrt(k);
        for (double s : {-h, h}) {
            if (upright) {
                const double q = qc + s;
                if (f.H < q && q < 0) add(at, q);
            } else {
                const double p = pc + s;
                if (0 < p && p < f.W) add(p, at);
            }
        }
    };
    side(pc, true, 0);
    side(f.W - pc, true, f.W);
    side(qc, false, 0);
    side(f.H - qc, false, f.H);
    return any;
}

// The circle's point at a window angle is strictly inside.
bool midInside(const WindowFrame& f, double pc, double qc, double r, double angle) {
    return f.strictlyIn(pc + r * std::cos(angle * Degree), qc - r * std::sin(angle * Degree));
}

// The arcs between consecutive cut angles (window angles from `from`, each
// above the last), in drawing angles: the base angle added back.
WindowCut arcsBetween(const WindowFrame& f, const std::vector<double>& cuts, double pc, double qc, double r,
                      double cx, double cy) {
    const double turn = std::atan2(f.sinA, f.cosA) / Degree;
    WindowCut out;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (!(cuts[i + 1] > cuts[i])) continue;
        CutPiece p;
        p.kind = ekArc;
        p.x1 = cx, p.y1 = cy, p.x2 = r, p.y2 = 1.0;
        p.z1 = cuts[i] + turn, p.z2 = cuts[i + 1] + turn;
        p.inside = midInside(f, pc, qc, r, (cuts[i] + cuts[i + 1]) / 2);
        if (!p.inside && out.kept < 0) out.kept = int(out.pieces.size());
        out.pieces.push_back(p);
    }
    return out;
}

double sweep(double from, double to) {
    double s = std::fmod(to - from, 360.0);
    if (s < 0) s += 360;
    return s;
}

}  // namespace

bool CutOutSegmentTouched(const WindowFrame& f, double p1, double q1, double p2, double q2) {
    if (f.strictlyIn(p1, q1) || f.strictlyIn(p2, q2)) return true;
    const double W = f.W, H = f.H;
    if (p1 == p2 && q1 != q2) {
        if (!(0 <= p1 && p1 < W)) return false;
        return ((q1 >= H) != (q2 >= H)) || ((q1 < 0) != (q2 < 0));
    }
    if (q1 == q2 && p1 != p2) {
        if (!(H <= q1 && q1 < 0)) return false;
        return ((p1 >= 0) != (p2 >= 0)) || ((p1 < W) != (p2 < W));
    }
    if (p1 == p2) return false;   // no length
    const double m = (q1 - q2) / (p1 - p2), b = (p1 * q2 - p2 * q1) / (p1 - p2);
    auto between = [](double v, double lo, double hi) { return lo < v && v < hi; };
    const bool meetsSide =
        between(b, H, 0) || between(m * W + b, H, 0) || between(-b / m, 0, W) || between((H - b) / m, 0, W);
    return meetsSide && std::max(p1, p2) >= 0 && std::min(p1, p2) <= W && std::max(q1, q2) >= H &&
           std::min(q1, q2) <= 0;
}

bool CircleStrictlyInside(const WindowFrame& f, double pc, double qc, double r) {
    return pc - r > 0 && pc + r < f.W && qc + r < 0 && qc - r > f.H;
}

bool CutOutCircleTouched(const WindowFrame& f, double pc, double qc, double r) {
    return CircleStrictlyInside(f, pc, qc, r) || crossingAngles(f, pc, qc, r, nullptr);
}

WindowCut CutLineAtWindow(const WindowFrame& f, const TDrawEntity& e) {
    const double p1 = f.p(e.X1, e.Y1), q1 = f.q(e.X1, e.Y1), p2 = f.p(e.X2, e.Y2), q2 = f.q(e.X2, e.Y2);
    // The part of the segment within the closed window, by its parameter.
    double t0 = 0, t1 = 1;
    const double dp = p2 - p1, dq = q2 - q1;
    auto clip = [&](double num, double den) {   // keeps t with num + t·den >= 0
        if (den == 0) return num >= 0;
        const double t = -num / den;
        if (den > 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return true;
    };
    WindowCut out;
    if (!clip(p1, dp) || !clip(f.W - p1, -dp) || !clip(q1 - f.H, dq) || !clip(-q1, -dq) || !(t0 < t1)) return out;
    CutPiece in = segmentPiece(e, t0, t1, true);
    const bool alongUpright = p1 == p2 && q1 != q2, alongLevel = q1 == q2 && p1 != p2;
    // Along the left and right sides through the top and the bottom: from
    // the bottom side up.
    if (alongUpright && t0 > 0 && t1 < 1 && q1 < q2) {
        std::swap(in.x1, in.x2);
        std::swap(in.y1, in.y2);
    }
    const CutPiece before = segmentPiece(e, 0, t0, false), after = segmentPiece(e, t1, 1, false);
    const bool hasBefore = t0 > 0 && hasLength(before), hasAfter = t1 < 1 && hasLength(after);
    if (hasLength(in)) out.pieces.push_back(in);
    if (hasBefore) out.pieces.push_back(before);
    if (hasAfter) out.pieces.push_back(after);
    if (!hasBefore && !hasAfter) return out;
    const int beforeAt = hasLength(in) ? 1 : 0, afterAt = beforeAt + (hasBefore ? 1 : 0);
    bool keepBefore = hasBefore;
    // The entity keeps the piece beyond the top side, or beyond the left side.
    if (alongUpright && hasBefore && hasAfter) keepBefore = q1 < f.H;
    else if (alongLevel && hasBefore && hasAfter) keepBefore = p1 < 0;
    out.kept = keepBefore ? beforeAt : afterAt;
    return out;
}

WindowCut CutCircleAtWindow(const WindowFrame& f, const TDrawEntity& e) {
    const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2, r = std::fabs(double(e.X2) - e.X1) / 2;
    const double pc = f.p(cx, cy), qc = f.q(cx, cy);
    std::vector<double> cuts;
    crossingAngles(f, pc, qc, r, &cuts);
    if (cuts.size() < 2) return {};
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (cuts.size() < 2) return {};
    cuts.push_back(cuts.front() + 360);
    return arcsBetween(f, cuts, pc, qc, r, cx, cy);
}

WindowCut CutArcAtWindow(const WindowFrame& f, const TDrawEntity& e) {
    const double r = std::fabs(double(e.X2)), pc = f.p(e.X1, e.Y1), qc = f.q(e.X1, e.Y1);
    const double turn = std::atan2(f.sinA, f.cosA) / Degree;
    const double start = double(e.Z1) - turn;   // window angles
    double span = sweep(e.Z1, e.Z2);
    if (span == 0 && e.Z2 != e.Z1) span = 360;
    std::vector<double> cuts{start};
    std::vector<double> crossings;
    crossingAngles(f, pc, qc, r, &crossings);
    for (double a : crossings) {
        const double o = sweep(start, a);
        if (0 < o && o < span) cuts.push_back(start + o);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(start + span);
    if (cuts.size() < 3) return {};   // no side within its sweep
    WindowCut out = arcsBetween(f, cuts, pc, qc, r, e.X1, e.Y1);
    out.pieces.front().z1 = e.Z1;   // its own ends exactly
    out.pieces.back().z2 = double(e.Z1) + span;
    return out;
}
