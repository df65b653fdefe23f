/*
 * Draws arcs and sectors of plan views and supplies the dash pattern and chord run that circles
 * use too. PrintArc works out the box and the two end rays on the page and hands sectors and
 * unbroken arcs to the canvas. For a broken line it asks PrintCurvePatternOf for dashes in
 * fractions of a turn and PrintChordRun to lay them. PrintChordRun refuses before it draws
 * anything, so its caller can still draw the curve solid.
 */
#include "output/print/print_arcs.h"

#include <algorithm>
#include <cmath>
#include "output/print/print_mapping.h"
#include "render/renderstate.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

int32_t chordsOf(float length, float K, int extra) {
    int32_t k = 0;
    PrintRound((long double)length / K, k);
    // Held in 16 bits by the pattern; a dash of no chord still gets one.
    return std::clamp(k + extra, 1, 32767);
}

// Angles run counterclockwise from the right, hence the minus on a page whose y grows downwards.
// The turn is applied here, so the centre in c must be unturned.
bool at(const PrintChordCircle& c, long double a, TPoint& p) {
    const float x = float(c.cx + c.r * std::cos(a)), y = float(c.cy - c.r * std::sin(a));
    if (c.turned) return PrintRound(y, p.x) && PrintRound(c.paperWidthK - x, p.y);
    return PrintRound(x, p.x) && PrintRound(y, p.y);
}

void chord(const PrintChordCircle& c, long double a1, long double a2, TCanvas& page) {
    TPoint pts[2];
    if (at(c, a1, pts[0]) && at(c, a2, pts[1])) page.Polyline(pts, 2);
}

bool mappedRound(const PrintInput& in, const PrintScratch& s, long double X, long double Y, int group, TPoint& p) {
    const PrintPointF m = PrintMapPoint(in, s.K, float(X), float(Y), group);
    return PrintRound(m.x, p.x) && PrintRound(m.y, p.y);
}

}  // namespace

// The sums for P are made in 64 bits so that large dash lengths cannot overflow. With L = 60, S =
// 20, G = 10 and C = 1000, line type 4 gives P = 100, period 0.1 and dashes at 0 and 0.07; line
// type 5 gives P = 130 and dashes at 0, 0.07 and 0.1. Other line types leave P at 0, which callers
// take as solid.
PrintCurvePattern PrintCurvePatternOf(int32_t lineType, int32_t G, int32_t S, int32_t L, float C, float K,
                                      int dotExtra) {
    PrintCurvePattern p;
    const float g = float(G) / C, sh = float(S) / C, lo = float(L) / C;
    const PrintCurveDash longDash{0, lo, chordsOf(float(L), K, 0)};
    const PrintCurveDash shortDash{0, sh, chordsOf(float(S), K, 0)};
    switch (lineType) {
    case 2: p.P = float(int64_t(L) + G); p.count = 1; p.dashes[0] = longDash; break;
    case 3:
        p.P = float(int64_t(S) + G);
        p.count = 1;
        p.dashes[0] = {0, sh, chordsOf(float(S), K, dotExtra)};
        break;
    case 4:
        p.P = float(int64_t(L) + S + 2 * int64_t(G));
        p.count = 2;
        p.dashes[0] = longDash;
        p.dashes[1] = shortDash;
        p.dashes[1].offset = lo + g;
        break;
    case 5:
        p.P = float(int64_t(L) + 2 * int64_t(S) + 3 * int64_t(G));
        p.count = 3;
        p.dashes[0] = longDash;
        p.dashes[1] = p.dashes[2] = shortDash;
        p.dashes[1].offset = lo + g;
        p.dashes[2].offset = lo + 2 * g + sh;
        break;
    default: return p;
    }
    p.period = p.P / C;
    return p;
}

bool PrintChordRun(const PrintChordCircle& c, long double start, const PrintCurvePattern& p, int64_t N,
                   const std::function<bool(int64_t)>& more, TCanvas& page) {
    const PrintCurveDash& first = p.dashes[0];
    const long double twoPi = 2 * Pi;
    // Whole periods and a tail no longer than one period of first-dash chords.
    long double perPeriod = 0;
    for (int d = 0; d < p.count; ++d) perPeriod += p.dashes[d].chords;
    const long double tail = first.length > 0 ? (long double)p.period / first.length * first.chords + 2 : PrintMaxChords;
    // With dashes of 6 and 2 chords, a first length of 0.06 and a period of 0.1, three periods
    // need 3 * 8 + (0.1 / 0.06 * 6 + 2) = 36 chords. The negated comparison turns NaN away as
    // well, and a first dash of length 0 claims the whole allowance, so a run of one period or
    // more is refused.
    if (!(N * perPeriod + tail <= PrintMaxChords)) return false;
    for (int64_t i = 0; i < N; ++i) {
        const long double b = start + twoPi * p.period * (long double)i;
        for (int d = 0; d < p.count; ++d) {
            const PrintCurveDash& dash = p.dashes[d];
            const long double from = b + twoPi * dash.offset, step = twoPi * dash.length / dash.chords;
            for (int32_t j = 0; j < dash.chords; ++j) chord(c, from + step * j, from + step * (j + 1), page);
        }
    }
    const long double b = start + twoPi * p.period * (long double)N, t = twoPi * first.length / first.chords;
    // The chord is drawn before more is asked, so the tail has at least one; the bound on j ends
    // the loop even if more stays true.
    for (int64_t j = 0;; ++j) {
        chord(c, b + t * j, b + t * (j + 1), page);
        if (!more(j) || j > int64_t(tail)) break;
    }
    return true;
}

void PrintArc(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const long double g = in.GroupScale[size_t(e.Group & 15)];
    const long double radius = (long double)e.X2 * g / in.ScaleDenominator * s.K;
    const long double rounded = std::nearbyint(radius);
    if (!(rounded > 0) || !std::isfinite(radius)) return;
    if (e.Z1 == e.Z2) return;
    if (e.Kind == ekArc) SetBrushStyle(page, bsClear);
    const long double d = std::fabs((long double)e.X2), a1 = e.Z1 * Pi / 180, a2 = e.Z2 * Pi / 180;
    TPoint A, B, R1, R2;
    // The ray points lie at twice the radius, so rounding them to whole units shifts the end
    // angles less than points on the curve would.
    if (!mappedRound(in, s, e.X1 - d, e.Y1 - d, e.Group, A) || !mappedRound(in, s, e.X1 + d, e.Y1 + d, e.Group, B) ||
        !mappedRound(in, s, e.X1 + 2 * d * std::cos(a1), e.Y1 - 2 * d * std::sin(a1), e.Group, R1) ||
        !mappedRound(in, s, e.X1 + 2 * d * std::cos(a2), e.Y1 - 2 * d * std::sin(a2), e.Group, R2))
        return;
    if (A.x == B.x || A.y == B.y || R1 == R2) return;
    if (e.Kind == ekSector) return page.Pie(A.x, A.y, B.x, B.y, R1.x, R1.y, R2.x, R2.y);
    auto solid = [&] { page.Arc(A.x, A.y, B.x, B.y, R1.x, R1.y, R2.x, R2.y); };
    if (e.LineType < 2 || e.LineType > 5) return solid();
    // The end angle raised past the start is the run's own; the entity keeps its angle.
    const float z2 = e.Z1 > e.Z2 ? e.Z2 + 360.0f : e.Z2;
    const float r = float(radius);
    const float C = float(2 * Pi * r);
    // From 350 to 10 degrees is run as 350 to 370, a sweep of 20; with C = 3600 lambda is 200,
    // which holds two whole periods of 70.
    const float lambda = float(std::fabs((long double)z2 - e.Z1) * C / 360);
    const PrintPointF centre = PrintMapPlain(in, s.K, e.X1, e.Y1, e.Group);
    const PrintCurvePattern p = PrintCurvePatternOf(e.LineType, s.DashGap, s.ShortDash, s.LongDash, C, s.K, 1);
    if (!(p.P > 0)) return solid();
    const long double periods = std::trunc((long double)lambda / p.P);
    if (periods < 1 || !(periods <= PrintMaxChords)) return solid();
    const PrintChordCircle circle{float(centre.x), float(centre.y), r, in.Rotate90, in.PaperWidth * s.K};
    const long double start = e.Z1 * Pi / 180, end = z2 * Pi / 180;
    const long double b = start + 2 * Pi * p.period * periods, t = 2 * Pi * p.dashes[0].length / p.dashes[0].chords;
    // Another tail chord follows while its start lies before the end angle.
    if (!PrintChordRun(circle, start, p, int64_t(periods), [&](int64_t j) { return end > b + t * (j + 1); }, page))
        solid();
}
