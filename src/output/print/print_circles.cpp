/*
 * Prints a circle from the box in s.X1p to s.Y2p, as an ellipse when solid and otherwise as chords
 * laid by PrintChordRun, with the ellipse again when no whole period fits or the run is refused.
 */
#include "output/print/print_circles.h"

#include <cmath>
#include "output/print/print_arcs.h"

namespace {
constexpr long double Pi = 3.141592653589793238462643383279502884L;
}

void PrintCircle(const TDrawEntity& e, const PrintInput&, PrintScratch& s, TCanvas& page) {
    if (e.Kind != ekCircle) return;
    const TPoint A{s.X1p, s.Y1p}, B{s.X2p, s.Y2p};
    if (A.x == B.x || A.y == B.y) return;
    auto solid = [&] { page.Ellipse(A.x, A.y, B.x, B.y); };
    if (e.LineType == 1 || e.Colour == clWhite) return solid();
    // Measured by the box's width alone.
    const long double w = std::fabs((long double)B.x - A.x);
    const float C = float(w * Pi), r = float(w / 2);
    const float cx = float(((long double)A.x + B.x) / 2), cy = float(((long double)A.y + B.y) / 2);
    if (C == 0 || e.LineType < 2 || e.LineType > 5) return;
    const PrintCurvePattern p = PrintCurvePatternOf(e.LineType, s.DashGap, s.ShortDash, s.LongDash, C, s.K, 0);
    if (!(p.P > 0)) return solid();
    const long double periods = std::trunc((long double)C / p.P);
    if (periods < 1 || !(periods <= PrintMaxChords)) return solid();
    // The tail has to leave a gap before the starting point. With C = 1000, G = 10, a dash of 60
    // in 6 chords and 14 periods, whole is 0.98 and gapLeft 0.99; a second tail chord would end at
    // 1.00, so only one is drawn.
    const float gapLeft = 1 - float(s.DashGap) / C, step = p.dashes[0].length / p.dashes[0].chords;
    const float whole = p.period * float(periods);
    const PrintChordCircle circle{cx, cy, r, false, 0};
    if (!PrintChordRun(circle, 0, p, int64_t(periods), [&](int64_t j) { return gapLeft > whole + step * float(j + 2); },
                       page))
        solid();
}
