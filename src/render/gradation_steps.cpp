/*
 * Turns two or three colours into rounded per-step colours and paints the two fixed-size gradation
 * samples with them. DrawGradationSample picks a constant Frame by size, splits the colours once
 * and hands both to the parallel, circular or conical painter. Each painter asks GradationSplit
 * where the middle colour falls, takes its increments from GradIncrementOf and calls GradColour
 * for each band, ring or wedge. The shapes overlap and later ones cover earlier ones, so the order
 * of the loops decides what is seen.
 */
#include "render/gradation_steps.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "render/gradations.h"

GradRgb SplitColour(TColor c) { return {{int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}}; }

GradIncrement GradIncrementOf(const GradRgb& from, const GradRgb& to, double over) {
    GradIncrement inc{};
    if (over == 0) return inc;   // a segment of no steps is never walked
    for (int i = 0; i < 3; ++i) inc.k[i] = float((to.k[i] - from.k[i]) / over);
    return inc;
}

// An empty increment gives the start colour back, which is how the painters get their plain
// colours: 10, 20, 30 becomes 10 + 20 x 256 + 30 x 65536 = 1971210.
TColor GradColour(const GradRgb& from, const GradIncrement& increment, double s) {
    int64_t v = 0, weight = 1;
    for (int i = 0; i < 3; ++i, weight *= 256)
        v += std::clamp(int64_t(std::nearbyint(s * double(increment.k[i]) + from.k[i])), int64_t(0), int64_t(255)) * weight;
    return TColor(v);
}

GradSplit GradationSplit(int kind, int p, double n) {
    const bool three = p > 0 && p < 10;
    if (kind == gkConical) {
        const int m = three ? 6 * p : 0;
        return three ? GradSplit{true, m, double(60 - m), double(m)} : GradSplit{false, 0, 60, 60};
    }
    if (!three) return {false, 0, n, n};
    // Only m is rounded: p = 1 over n = 25 gives at = 2.5 and m = 2, but the divisors stay 2.5 and
    // 22.5, so step 2 is four fifths of the way to the middle colour.
    const double at = p * n / 10;
    return {true, int(std::nearbyint(at)), at, n - at};
}

namespace {

// The geometry of the two sample sizes.
struct Frame {
    double n;                // steps across a parallel band run
    int cx, cy;              // centre
    double up, down;         // a band's reach on either side of its offset line
    int circleN;             // rings of the circular kind
    TRect background;        // the circular kind's ground of the end colour
    TRect pie;               // the cone's wedge box
    int radius;              // where the cone's directions point
};
// The pie box is twice the square's size: its circle of radius 100 about (50, 50) reaches past the
// corners, which lie about 71 away, so the wedges leave none of the square bare.
const Frame previewFrame{100, 50, 50, 100, 100, 50, {0, 0, 100, 100}, {-50, -50, 150, 150}, 50};
const Frame swatchFrame{50, 25, 12, 37, 63, 25, {0, 0, 50, 24}, {-25, -38, 75, 62}, 25};

int rnd(double v) { return int(std::nearbyint(v)); }

struct Colours {
    GradRgb start, middle, end;
    TColor startColour() const { return GradColour(start, {}, 0); }
    TColor endColour() const { return GradColour(end, {}, 0); }
};

void parallel(TCanvas& c, const Colours& k, const GradationLook& g, const Frame& f) {
    const double th = g.angle * std::numbers::pi / 180.0, cs = std::cos(th), sn = std::sin(th);
    const double half = f.n / 2;
    // One line across the direction of the run, t steps along it. At angle 0 it is vertical: in
    // the preview t = 30 falls at x = 50 + 30 - 50 = 30.
    auto band = [&](double t, TColor colour) {
        SetSolidPenAndBrush(c, colour, 2);
        const double along = t - half;
        c.MoveTo(rnd(f.cx + along * cs + f.up * sn), rnd(f.cy + along * sn - f.up * cs));
        c.LineTo(rnd(f.cx + along * cs - f.down * sn), rnd(f.cy + along * sn + f.down * cs));
    };
    const GradSplit split = GradationSplit(gkParallel, g.position, f.n);
    // The run is extended by half its length at both ends, -50 to 150 in the preview, so that a
    // slanted gradation still reaches the corners.
    const int first = -int(half), last = int(1.5 * f.n);
    if (!split.three) {
        const GradIncrement inc = GradIncrementOf(k.start, k.end, f.n);
        for (int t = first; t <= last; ++t)
            band(t, t < 0 ? k.startColour() : t > f.n ? k.endColour() : GradColour(k.start, inc, t));
        return;
    }
    const GradIncrement one = GradIncrementOf(k.start, k.middle, split.firstOver);
    const GradIncrement two = GradIncrementOf(k.middle, k.end, split.secondOver);
    for (int t = first; t <= split.m; ++t) band(t, t < 0 ? k.startColour() : GradColour(k.start, one, t));
    for (int j = 1; j <= last; ++j)
        band(split.m + j, j > f.n - split.m ? k.endColour() : GradColour(k.middle, two, j));
}

void circular(TCanvas& c, const Colours& k, const GradationLook& g, const Frame& f) {
    SetSolidPenAndBrush(c, k.endColour(), 1);
    c.Rectangle(f.background);
    auto ring = [&](int r, TColor colour) {
        SetSolidPenAndBrush(c, colour, 1);
        c.Ellipse(f.cx - r, f.cy - r, f.cx + r, f.cy + r);
    };
    const GradSplit split = GradationSplit(gkCircular, g.position, f.circleN);
    if (!split.three) {
        const GradIncrement inc = GradIncrementOf(k.start, k.end, f.circleN);
        // From the outside in, because each ring is a filled disc that would hide any smaller one
        // drawn before it.
        for (int r = f.circleN; r >= 0; --r) ring(r, GradColour(k.start, inc, r));
        return;
    }
    const GradIncrement one = GradIncrementOf(k.start, k.middle, split.firstOver);
    const GradIncrement two = GradIncrementOf(k.middle, k.end, split.secondOver);
    for (int r = f.circleN; r >= split.m; --r) ring(r, GradColour(k.middle, two, r - split.m));
    for (int r = split.m; r >= 0; --r) ring(r, GradColour(k.start, one, r));
}

void conical(TCanvas& c, const Colours& k, const GradationLook& g, const Frame& f) {
    auto at = [&](double deg) {
        const double a = deg * std::numbers::pi / 180.0;
        // Screen y grows downwards, so the sine is subtracted to make angles run anticlockwise.
        // Pie uses the point only as a direction.
        return TPoint{f.cx + rnd(f.radius * std::cos(a)), f.cy - rnd(f.radius * std::sin(a))};
    };
    auto wedges = [&](int j, TColor colour) {
        SetSolidPenAndBrush(c, colour, 1);
        for (auto [from, to] : {std::pair{3.0 * (j - 1), 3.0 * (j + 1)}, std::pair{-3.0 * (j + 1), -3.0 * (j - 1)}}) {
            const TPoint a = at(from + g.angle), b = at(to + g.angle);
            c.Pie(f.pie.Left, f.pie.Top, f.pie.Right, f.pie.Bottom, a.x, a.y, b.x, b.y);
        }
    };
    const GradSplit split = GradationSplit(gkConical, g.position, 60);
    if (!split.three) {
        const GradIncrement inc = GradIncrementOf(k.start, k.end, 60);
        // Wedge j and its mirror image span 6 degrees but advance by 3, each covering half of the
        // one before. The end colour lies along the angle and the start colour opposite it.
        for (int j = 1; j <= 59; ++j) wedges(j, GradColour(k.start, inc, 60 - j));
        return;
    }
    const GradIncrement one = GradIncrementOf(k.start, k.middle, split.firstOver);
    const GradIncrement two = GradIncrementOf(k.middle, k.end, split.secondOver);
    // With p = 3, m is 18: wedges 1 to 17 go from near the end colour towards the middle, and
    // wedge 18 takes 42 of 42 steps from the start, which is the middle colour.
    for (int j = 1; j <= split.m - 1; ++j) wedges(j, GradColour(k.middle, two, split.m - j));
    for (int j = split.m; j <= 59; ++j) wedges(j, GradColour(k.start, one, 60 - j));
}

}  // namespace

// Uses only the kind, colours, position and angle of the look, and any kind other than circular or
// conical is drawn parallel. The canvas keeps the last pen and brush.
void DrawGradationSample(TCanvas& c, const GradationLook& g, GradSample size) {
    const Frame& f = size == GradSample::Preview ? previewFrame : swatchFrame;
    const Colours k{SplitColour(g.start), SplitColour(g.middle), SplitColour(g.end)};
    if (g.kind == gkCircular) circular(c, k, g, f);
    else if (g.kind == gkConical) conical(c, k, g, f);
    else parallel(c, k, g, f);
}
