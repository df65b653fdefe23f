/*
 * Sets the pen, font colour, dash lengths and brush for one entity and tells the caller whether it
 * is hidden or which stage draws it. The entity's colour picks a row of the print table, and that
 * row gives colour, thickness and dashes. Results stay in the page and the scratch, where the
 * drawing code finds them.
 */
#include "output/print/print_pens.h"

#include <cmath>
#include "output/print/print_brushes.h"
#include "output/print/print_colour.h"

namespace {

// A value that is not finite or is beyond 2e9 becomes 0, which keeps the cast in range.
int32_t roundToInt(long double v) {
    if (!std::isfinite(v) || std::fabs(v) > 2e9L) return 0;
    return int32_t(std::nearbyint(v));
}

bool straightLineStage(const TDrawEntity& e, const PrintInput& in) {
    if (e.Kind == ekLine || e.Kind == ekFilledEdge) return true;
    if (in.Is3DView || e.PolyIndex == 0) return false;
    return e.Kind == ekArc || e.Kind == ekFilledArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse;
}

}  // namespace

int32_t PrintPenWidth(uint8_t thickness, float K) {
    // The test uses a tenth and the result a hundredth. At K = 20, thickness 0 gives 1, thickness
    // 2 passes with 4 and gives 0.4, rounded to 0, and thickness 13 gives 2.6, rounded to 3.
    if (roundToInt((long double)thickness * K / 10) <= 0) return 1;
    return roundToInt((long double)thickness * K / 100);
}

int32_t PrintDashLength(float v, float K) { return roundToInt(v >= 1.0f ? (long double)v * K : (long double)K); }

PrintRoute PrintSetUpEntity(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    TPen& pen = page.Pen;
    pen.Color = e.Colour;
    pen.Width = e.Width;
    if (e.Kind == ekText && e.DrawMode == 0) {
        // With any other PrintFontColor the font keeps the colour it has.
        if (in.PrintFontColor == 0) page.Font.Color = clBlack;
        else if (in.PrintFontColor == 1) page.Font.Color = e.Colour;
    } else {
        const size_t row = size_t(PrintColourIndex(e.Colour));
        const TColor own = in.PrtColor[row];
        // A colour of -1 in row 17 stands for the entity's own colour; in other rows the table's
        // value is taken as it is.
        pen.Color = row == 17 && own == TColor(-1) ? TColor(e.Colour) : own;
        pen.Width = PrintPenWidth(in.PrtThick[row], s.K);
        if (e.LineType != 1 && e.Kind != ekDimension && e.Kind != ekText) {
            s.DashGap = PrintDashLength(in.PrtSenshu[row][1], s.K);
            s.ShortDash = PrintDashLength(in.PrtSenshu[row][2], s.K);
            s.LongDash = PrintDashLength(in.PrtSenshu[row][3], s.K);
        }
    }
    if (e.Colour != clWhite) pen.Style = psSolid;
    // Sun-shadow figures print without outline.
    if (e.Text == "kage") pen.Style = psClear;
    PrintSetBrush(e, in, s, page);
    switch (e.DrawMode) {
    case 0: case 2: case 3: case 4: pen.Mode = pmMask; break;
    default: pen.Mode = pmCopy; break;
    }
    // Pen and brush are already changed when a hidden entity leaves here.
    const size_t g = size_t(e.Group & 15);
    if (LayerVisible[in.Slot][g][size_t(e.Layer & 15)] == 0 || GroupVisible[in.Slot][g] == 0) return PrintRoute::Hidden;
    return straightLineStage(e, in) ? PrintRoute::StraightLines : PrintRoute::KindChain;
}
