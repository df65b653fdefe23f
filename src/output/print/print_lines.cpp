/*
 * Strokes straight lines between whole page points, solid or dashed. PrintStraightLine reads the
 * two points and the dash lengths from the scratch, so the entity's points have to be mapped
 * first; PrintDashedSegment needs only its arguments. Dashes are laid as fractions of the
 * segment's length, so one calculation serves every direction.
 */
#include "output/print/print_lines.h"

#include <cmath>

namespace {

// More dashes than this on one line print it solid.
constexpr long double MaxDashes = 1000000;

void solid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TCanvas& page) {
    page.MoveTo(x1, y1);
    page.LineTo(x2, y2);
}

// Halves to even, as nearbyint, without its slow saving of the floating-point state.
int32_t at(long double v) { return int32_t(std::llrint(v)); }

}  // namespace

void PrintDashedSegment(int32_t lineType, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t G, int32_t S,
                        int32_t L, TCanvas& page) {
    // The period and which lengths it needs, by line type.
    const long long g = G, sh = S, lo = L;
    long double period = 0;
    // With G 10, S 10 and L 50 the period is 60, 20, 80 and 100 for types 2 to 5. Types 2 and 3
    // accept a gap of 0; their dashes then touch.
    bool lengthsOk = false;
    int dashesPerPeriod = 0;
    switch (lineType) {
    case 2: period = float(g + lo); lengthsOk = L > 0; dashesPerPeriod = 1; break;
    case 3: period = float(g + sh); lengthsOk = S > 0; dashesPerPeriod = 1; break;
    case 4: period = float(2 * g + lo + sh); lengthsOk = L > 0 && S > 0 && G > 0; dashesPerPeriod = 2; break;
    case 5: period = float(3 * g + lo + 2 * sh); lengthsOk = L > 0 && S > 0 && G > 0; dashesPerPeriod = 3; break;
    default: return;
    }
    const long double dX = (long double)x2 - x1, dY = (long double)y2 - y1;
    float length;
    // A vertical line has no finite slope, so its length is taken directly. In the other branch
    // 300 across and 400 down gives 500.
    if (x1 == x2) {
        length = float(std::fabs(dY));
    } else {
        const float theta = float(std::atan(dY / dX));
        length = float(std::fabs(dX / std::cos((long double)theta)));
    }
    const float P = float(period);
    if (!(length > P && P > 0 && lengthsOk)) return solid(x1, y1, x2, y2, page);
    const long double N = std::trunc((long double)length / P);
    if (N * dashesPerPeriod > MaxDashes) return solid(x1, y1, x2, y2, page);
    // Type 4 with G 10, S 10 and L 50 on a length of 200: t is 0.4 and N is 2, the strokes run 0
    // to 50, 60 to 70, 80 to 130 and 140 to 150, and the rest from 160 is solid.
    const float t = P / length, fL = float(L) / length, fS = float(S) / length, fG = float(G) / length;
    // Both ends are computed from the first point and rounded on their own, so rounding errors do
    // not add up along the line.
    auto stroke = [&](long double i, long double from, long double to) {
        const long double bx = x1 + dX * t * i, by = y1 + dY * t * i;
        const TPoint pts[2] = {{at(bx + dX * from), at(by + dY * from)}, {at(bx + dX * to), at(by + dY * to)}};
        page.Polyline(pts, 2);
    };
    const long double a = fL, b = a + (long double)fG, c = b + (long double)fS, d = c + (long double)fG,
                      e = d + (long double)fS;
    for (long double i = 0; i < N; ++i) {
        switch (lineType) {
        case 2: stroke(i, 0, fL); break;
        case 3: stroke(i, 0, fS); break;
        case 4: stroke(i, 0, a); stroke(i, b, c); break;
        case 5: stroke(i, 0, a); stroke(i, b, c); stroke(i, d, e); break;
        }
    }
    // The rest after the last whole period, solid to the second point.
    const TPoint rest[2] = {{at(x1 + dX * t * N), at(y1 + dY * t * N)}, {x2, y2}};
    page.Polyline(rest, 2);
}

void PrintStraightLine(const TDrawEntity& e, const PrintScratch& s, TCanvas& page) {
    if (e.Kind != ekLine || e.Colour == clWhite) return;
    // Tested on the rounded points: a short line whose ends fall on the same page unit is not
    // drawn.
    if (s.X1p == s.X2p && s.Y1p == s.Y2p) return;
    if (e.LineType == 1) return solid(s.X1p, s.Y1p, s.X2p, s.Y2p, page);
    if (e.LineType >= 2 && e.LineType <= 5)
        PrintDashedSegment(e.LineType, s.X1p, s.Y1p, s.X2p, s.Y2p, s.DashGap, s.ShortDash, s.LongDash, page);
}
