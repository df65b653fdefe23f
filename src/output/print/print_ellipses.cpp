/*
 * Prints whole ellipses and elliptical arcs by sampling them at even steps of the parameter angle
 * and joining the samples with straight lines. Sampler gives unturned page points; PrintDashWalk
 * is fed the length of each chord in order and answers whether to stroke it, and stroke turns the
 * ends for the page. The filled outline and the dashed walk of PrintEllipse share
 * s.EllipsePoints2, so the outline has to be printed before the walk refills it.
 */
#include "output/print/print_ellipses.h"

#include <algorithm>
#include <cmath>
#include "output/print/print_arcs.h"
#include "output/print/print_mapping.h"
#include "render/renderstate.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The unrounded page point of an ellipse at parameter angle u (degrees), not turned.
struct Sampler {
    // Held by reference, as is e, so both must outlive the sampler.
    const PrintInput& in;
    float K;
    const TDrawEntity& e;
    long double cr, sr;   // the turn of the own x direction
    Sampler(const PrintInput& in, float K, const TDrawEntity& e, long double turnDegrees)
        : in(in), K(K), e(e), cr(std::cos(turnDegrees * Pi / 180)), sr(std::sin(turnDegrees * Pi / 180)) {}
    PrintPointF at(long double u) const {
        // X2 is the half axis along the own x direction and Y2 the ratio of the other half axis to
        // it: X2 = 100 and Y2 = 0.5 give (0, 50) at u = 90.
        const float x = float(e.X2 * std::cos(u * Pi / 180)), y = float(e.X2 * std::sin(u * Pi / 180) * e.Y2);
        const float dx = float(cr * x - sr * y), dy = float(sr * x + cr * y);
        const PrintPointF m = PrintMapPlain(in, K, float((long double)e.X1 + dx), float((long double)e.Y1 - dy), e.Group);
        return {float(m.x), float(m.y)};
    }
    bool rounded(long double u, TPoint& p) const {
        const PrintPointF m = at(u);
        return PrintRound(m.x, p.x) && PrintRound(m.y, p.y);
    }
};

// A page point (x, y) on the turned page stands at (y, PaperWidth x K - x).
TPoint turned(const PrintInput& in, float K, TPoint p) {
    if (!in.Rotate90) return p;
    int32_t y = 0;
    PrintRound((long double)(in.PaperWidth * K) - p.x, y);
    return {p.y, y};
}

float chordLength(TPoint a, TPoint b) {
    // The differences are taken in long double, where far-apart int32 coordinates cannot overflow.
    const long double dx = (long double)b.x - a.x, dy = (long double)b.y - a.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

void stroke(const PrintInput& in, float K, TPoint a, TPoint b, TCanvas& page) {
    const TPoint pts[2] = {turned(in, K, a), turned(in, K, b)};
    page.Polyline(pts, 2);
}

}  // namespace

bool PrintDashWalk::Start(int32_t lineType, int32_t G, int32_t S, int32_t L) {
    lineType_ = lineType, G_ = G, S_ = S, L_ = L;
    p_ = 0;
    switch (lineType) {
    case 2: P_ = float(int64_t(L) + G); return true;
    case 3: P_ = float(int64_t(S) + G); return true;
    case 4: P_ = float(int64_t(L) + S + 2 * int64_t(G)); return true;
    case 5: P_ = float(int64_t(L) + 2 * int64_t(S) + 3 * int64_t(G)); return true;
    default: return false;
    }
}

// Start must have returned true first. A chord counts as dash or gap by where its end falls, and
// after a period the position goes back to 0 without keeping the excess. For line type 2 with L =
// 60, G = 10 and chords of 8, the end at 56 is in the dash, 64 is not, and 72 passes P = 70 and
// restarts.
bool PrintDashWalk::Step(float d) {
    p_ += d;
    const int64_t L = L_, S = S_, G = G_;
    auto within = [&](int64_t from, int64_t to) { return p_ >= float(from) && p_ < float(to); };
    bool inside = false;
    switch (lineType_) {
    case 2: inside = p_ < float(L); break;
    case 3: inside = p_ < float(S); break;
    case 4: inside = p_ < float(L) || within(L + G, L + G + S); break;
    case 5: inside = p_ < float(L) || within(L + G, L + G + S) || within(L + 2 * G + S, L + 2 * G + 2 * S); break;
    }
    if (!inside && p_ >= P_) p_ = 0;
    return inside;
}

void PrintEllipseOutline(const TDrawEntity& e, const PrintInput& in, PrintScratch& s) {
    const Sampler at(in, s.K, e, e.Z1);
    for (int i = 0; i < 360; ++i) {
        // One sample per degree; only the first 360 entries are written.
        const PrintPointF m = at.at(i);
        TPoint& p = s.EllipsePoints2[size_t(i)];
        if (in.Rotate90) {
            PrintRound(m.y, p.x);
            PrintRound((long double)(in.PaperWidth * s.K) - m.x, p.y);
        } else {
            PrintRound(m.x, p.x);
            PrintRound(m.y, p.y);
        }
    }
}

PrintPictureBox PrintEllipseBox(const TDrawEntity& e, const PrintInput& in, float K) {
    const Sampler at(in, K, e, e.Z1);
    const PrintPointF first = at.at(0);
    PrintPictureBox b{first.x, first.y, first.x, first.y};
    for (int i = 1; i < 360; ++i) {
        const PrintPointF m = at.at(i);
        b = {std::min(b.l, m.x), std::min(b.t, m.y), std::max(b.r, m.x), std::max(b.b, m.y)};
    }
    if (!in.Rotate90) return b;
    const long double PW = (long double)in.PaperWidth * K;
    // The corners are turned one by one, so l = 10 and r = 30 with PW = 100 give t = 90 and b =
    // 70: on a turned page t is the larger.
    return {b.t, PW - b.l, b.b, PW - b.r};
}

void PrintEllipse(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.Kind != ekEllipse) return;
    PrintEllipseOutline(e, in, s);
    if (e.LineType == 1) return page.Polygon(s.EllipsePoints2.data(), 360);
    // The inside under a white pen; the pen of the print table draws the dashes.
    if (!(e.BrushStyle == 2 && e.Pattern == 0)) {
        const TColor kept = page.Pen.Color;
        page.Pen.Color = clWhite;
        page.Polygon(s.EllipsePoints2.data(), 360);
        // Put back before the walk, whose strokes would otherwise be white.
        page.Pen.Color = kept;
    }
    PrintDashWalk walk;
    if (!walk.Start(e.LineType, s.DashGap, s.ShortDash, s.LongDash)) return;
    const Sampler at(in, s.K, e, e.Z1);
    float D = 0;
    // Five samples a degree, the last closing the turn at 360; they overwrite the outline printed
    // above.
    for (int j = 0; j <= 1800; ++j) {
        TPoint& p = s.EllipsePoints2[size_t(j)];
        if (!at.rounded(j / 5.0L, p)) return;
        if (j > 0) D += chordLength(s.EllipsePoints2[size_t(j - 1)], p);
    }
    // A total of 0 means that the samples all rounded to one point.
    if (D == 0) return;
    for (int c = 1; c <= 1800; ++c) {
        const TPoint a = s.EllipsePoints2[size_t(c - 1)], b = s.EllipsePoints2[size_t(c)];
        if (walk.Step(chordLength(a, b))) stroke(in, s.K, a, b, page);
    }
}

void PrintEllipticalArc(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    // The end angle raised past the start is the run's own; the entity keeps its angle.
    const long double z1 = e.Z1, z2 = e.Z1 > e.Z2 ? e.Z2 + 360.0f : e.Z2;
    SetBrushStyle(page, bsClear);
    // Z1 and Z2 hold the ends of the arc, so the tilt comes from Pattern in thousandths of a
    // degree: 45000 is 45. PrintEllipse takes its tilt from Z1.
    const Sampler at(in, s.K, e, e.Pattern / 1000.0L);
    auto solid = [&] {
        for (int j = 0; j < 50; ++j) {
            const PrintPointF a = at.at(z1 + (z2 - z1) / 50 * j), b = at.at(z1 + (z2 - z1) / 50 * (j + 1));
            TPoint pa, pb;
            if (!PrintRound(a.x, pa.x) || !PrintRound(a.y, pa.y) || !PrintRound(b.x, pb.x) || !PrintRound(b.y, pb.y))
                continue;
            pa = turned(in, s.K, pa);
            pb = turned(in, s.K, pb);
            page.MoveTo(pa.x, pa.y);
            page.LineTo(pb.x, pb.y);
        }
    };
    if (e.LineType == 1) return solid();
    PrintDashWalk walk;
    if (!walk.Start(e.LineType, s.DashGap, s.ShortDash, s.LongDash)) return;
    const long double steps = std::trunc((z2 - z1) * 5);
    // Checked before the cast to an integer: a huge or NaN count goes to the 50 chords of solid.
    // From 350 to 10 degrees the count is (370 - 350) * 5 = 100.
    if (!(steps <= PrintMaxChords)) return solid();
    const int64_t n = int64_t(steps);
    TPoint q, prev, end;
    if (!at.rounded(z1, prev) || !at.rounded(z2, end)) return;
    float total = 0;
    for (int64_t i = 1; i <= n; ++i) {
        if (!at.rounded(z1 + i / 5.0L, q)) return;
        total += chordLength(prev, q);
        prev = q;
    }
    // Adds the piece from the last whole step to the end angle, such as 10.0 to 10.1 degrees.
    total += chordLength(prev, end);
    // The walk samples whole steps only; it ends once it has traced the total,
    // and a curve that rounds to too few points cannot hold it past one more turn.
    float traced = 0;
    // The same sample succeeded above, so the result needs no second test.
    at.rounded(z1, prev);
    for (int64_t i = 1; traced < total && i <= n + 1801; ++i) {
        if (!at.rounded(z1 + i / 5.0L, q)) return;
        const float d = chordLength(prev, q);
        traced += d;
        if (walk.Step(d)) stroke(in, s.K, prev, q, page);
        prev = q;
    }
}
