/*
 * Draws a point entity as a filled disc around its mapped position, using the pen colour already
 * on the page and leaving pen and brush changed.
 */
#include "output/print/print_points.h"

#include "output/print/print_mapping.h"
#include "render/renderstate.h"

void PrintPoint(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const PrintPointF c = PrintMapPoint(in, s.K, e.X1, e.Y1, e.Group);
    // The radius is in tenths: 5 at K = 20 gives 10 units, so the disc's box is 20 wide.
    const long double r = in.PointPrintRadius / 10.0L * s.K;
    int32_t l = 0, t = 0, rt = 0, b = 0;
    if (!PrintRound(c.x - r, l) || !PrintRound(c.y - r, t) || !PrintRound(c.x + r, rt) || !PrintRound(c.y + r, b))
        return;
    page.Pen.Width = 1;
    // White would vanish on paper.
    if (page.Pen.Color == clWhite) page.Pen.Color = clBlack;
    page.Brush.Color = page.Pen.Color;
    SetBrushStyle(page, bsSolid);
    page.Pen.Mode = pmCopy;
    page.Ellipse(l, t, rt, b);
}
