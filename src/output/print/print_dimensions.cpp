/*
 * Prints a dimension as a line, its measured value and a mark at each end, between two page points
 * held in s. The order matters: the font is set before the text is measured, and pen and brush are
 * changed for the marks last and not put back. Text height and arrows go from plan units to the
 * page through unit and s.K, while the dot radius does not follow the scale.
 */
#include "output/print/print_dimensions.h"

#include <algorithm>
#include <cstdint>
#include "output/print/print_mapping.h"
#include "render/circles.h"
#include "render/dimensions.h"
#include "render/renderstate.h"

namespace {

// Any angle but 0 and 90 asks for the length along the line.
constexpr int AlignedValue = -1;

struct Place {
    long double x, y;
};

// The value's upper left corner, the text standing on the line centred on its middle.
Place valuePlace(const PrintScratch& s, int a, bool turned, long double h, long double w) {
    // h is the text height and w its width. For a level line from (100, 200) to (300, 200) with a
    // = 0, h = 20 and w = 60 the corner is (170, 180), and the general formula at the end gives
    // the same.
    const long double mx = ((long double)s.X1p + s.X2p) / 2, my = ((long double)s.Y1p + s.Y2p) / 2;
    if (!turned && a == 90) return {s.X1p - h, my + w / 2};
    if (!turned && a == 0) return {mx - w / 2, s.Y1p - h};
    if (turned && a == 0) return {s.X1p - h, my + w / 2};
    if (turned && a == 90) return {mx + w / 2, s.Y1p + h};
    const CosSin t = DegreeCosSin(turned ? a + 90.0L : a);
    return {mx - t.cos * w / 2 - t.sin * h, my + t.sin * w / 2 - t.cos * h};
}

}  // namespace

void PrintDimension(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (s.X1p == s.X2p && s.Y1p == s.Y2p) return;
    page.Pen.Style = psSolid;
    page.MoveTo(s.X1p, s.Y1p);
    page.LineTo(s.X2p, s.Y2p);
    const long double unit = (long double)in.ScaleDenominator / in.GroupScale[size_t(e.Group & 15)];
    // LineType holds the value's height here, and Pattern its angle in degrees. A height of 250
    // with ScaleDenominator 100, group scale 1 and K = 10 gives 25 units on the page.
    const long double h = e.LineType / unit * s.K;
    int32_t height = 0;
    if (!PrintRound(h, height) || height <= 0) return;

    SetBrushStyle(page, bsClear);
    const int a = e.Pattern;
    const std::string value = DimensionValueFor(e, in.Rotate90 ? AlignedValue : a);
    TLogFont& font = s.PrintLogFont;
    font = DimensionValueFont(0, h);
    font.lfHeight = height;
    // Escapement counts tenths of a degree: 30 on a turned page gives 1200. The sum is made in 64
    // bits and clamped, so an extreme angle cannot overflow.
    font.lfEscapement = int32_t(std::clamp<int64_t>((int64_t(a) + (in.Rotate90 ? 90 : 0)) * 10, INT32_MIN, INT32_MAX));
    font.lfCharSet = 1;
    font.lfOutPrecision = 4;
    s.TextFontName = font.lfFaceName;
    page.Font.Assign(font);
    page.Font.Color = page.Pen.Color;
    const Place at = valuePlace(s, a, in.Rotate90, h, page.TextWidth(value));
    int32_t tx = 0, ty = 0;
    if (PrintRound(at.x, tx) && PrintRound(at.y, ty)) page.TextOut(tx, ty, value);

    if (in.DimensionEnds > 2) return;
    const long double l = in.ArrowLength / unit * s.K, b = in.ArrowWidth / 2 / unit * s.K;
    const long double r = in.PointPrintRadius / 10.0L * s.K;
    // sigma makes the barbs point inward: it is 1 when the second end lies to the right, or above
    // on an upright line. The angle of phi is negated because page y grows downwards.
    const int sigma = s.X2p > s.X1p ? 1 : s.X2p < s.X1p ? -1 : s.Y2p < s.Y1p ? 1 : -1;
    const CosSin phi = DegreeCosSin(-(in.Rotate90 ? a + 90.0L : a));
    if (in.DimensionEnds == 0) {
        page.Pen.Width = 1;
        page.Brush.Color = page.Pen.Color;
        SetBrushStyle(page, bsSolid);
    } else {
        page.Brush.Color = page.Pen.Color;
        SetBrushStyle(page, in.DimensionEnds == 2 ? bsSolid : bsClear);
    }
    const TPoint tips[2] = {{s.X1p, s.Y1p}, {s.X2p, s.Y2p}};
    for (int end = 0; end < 2; ++end) {
        const TPoint T = tips[end];
        if (in.DimensionEnds == 0) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (PrintRound(T.x - r, x1) && PrintRound(T.y - r, y1) && PrintRound(T.x + r, x2) && PrintRound(T.y + r, y2))
                page.Ellipse(x1, y1, x2, y2);
            continue;
        }
        const long double v = (end == 0 ? sigma : -sigma) * l;
        TPoint barbs[2];
        bool ok = true;
        for (int side = 0; side < 2; ++side) {
            const long double beta = side == 0 ? b : -b;
            const float bx = float(T.x + phi.cos * v - phi.sin * beta), by = float(T.y + phi.sin * v + phi.cos * beta);
            ok = ok && PrintRound(bx, barbs[side].x) && PrintRound(by, barbs[side].y);
        }
        // A barb that cannot be rounded drops the mark at this end only.
        if (!ok) continue;
        if (in.DimensionEnds == 1) {
            for (const TPoint& barb : barbs) {
                page.MoveTo(T.x, T.y);
                page.LineTo(barb.x, barb.y);
            }
        } else {
            const TPoint arrow[3] = {T, barbs[0], barbs[1]};
            page.Polygon(arrow, 3);
        }
    }
}
