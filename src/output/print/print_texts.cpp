/*
 * Turns a text entity into a font record and a corner point in printer units, then draws plain
 * glyphs or a glyph path that is filled and stroked. PrintText runs the steps in order: cell
 * height, corner, font, and then the branch chosen by DrawMode and the low four bits of PolyIndex.
 * The font must be on the page before textBox measures with it, and textBox must leave s.TextBox
 * behind before PrintTextFill reads it.
 */
#include "output/print/print_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include "output/print/print_mapping.h"
#include "output/print/print_textfills.h"
#include "render/circles.h"
#include "render/renderstate.h"
#include "render/texts.h"

namespace {

// A style nibble counts only when it is exactly 1.
uint8_t nibbleOn(uint16_t style, int shift) { return ((style >> shift) & 15) == 1 ? 1 : 0; }

// The product is formed in 64 bits and then clamped, so a large angle cannot wrap round; 90 gives
// 900.
int32_t tenths(int64_t degrees) { return int32_t(std::clamp<int64_t>(degrees * 10, INT32_MIN, INT32_MAX)); }

// World units per paper unit for the entity's group: scale 100 with group scale 2 gives 50. The
// mask keeps the index within 0 to 15.
long double worldPerUnit(const TDrawEntity& e, const PrintInput& in) {
    return (long double)in.ScaleDenominator / in.GroupScale[size_t(e.Group & 15)];
}

struct Spot {
    int32_t x = 0, y = 0;
};

// The upper left corner of the cell; turned, by the page's own three rules.
bool textSpot(const TDrawEntity& e, const PrintInput& in, float K, long double H, Spot& out) {
    const PrintPointF p = PrintMapPlain(in, K, e.X1, e.Y1, e.Group);
    const CosSin a = DegreeCosSin(e.Pattern);
    long double px = p.x, py = p.y;
    // A quarter turn sends the page's y to x and PW minus x to y. At angle 0 with PolyIndex not
    // negative, the last rule and the return below together give (p.y - H, PW - p.x).
    if (in.Rotate90) {
        const long double PW = (long double)in.PaperWidth * K;
        if (e.PolyIndex < 0) px = p.y + a.sin * H, py = PW - p.x + a.sin * H;
        else if (e.Pattern == 90) px = p.y + H, py = PW - p.x + H;
        else px = p.y + (2 * a.sin - 1) * H, py = PW - p.x + (a.sin + 1) * H;
    }
    // The stored point is the cell's foot, so the corner lies one height H up the text's own
    // vertical. On false PrintText draws nothing.
    return PrintRound(px - a.sin * H, out.x) && PrintRound(py - a.cos * H, out.y);
}

// Stroking the path or selecting it as a clip uses it up, so callers lay it again for each use.
// The transparent mode makes the path the glyphs themselves and not the cell around them.
void glyphPath(const TDrawEntity& e, const TLogFont& font, Spot at, TCanvas& page) {
    page.BeginPath();
    page.SetBkMode(TRANSPARENT);
    page.Font.Assign(font);
    page.TextOut(at.x, at.y, e.Text);
    page.EndPath();
}

// Hatches are fixed to the page and do not turn with the drawing, so a turned print swaps the two
// diagonals and swaps horizontal with vertical. Selector 7 is bsHorizontal plain and bsVertical
// turned.
TBrushStyle selectorBrush(int selector, bool turned) {
    static constexpr TBrushStyle plain[9] = {bsClear, bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                              bsCross, bsDiagCross, bsHorizontal, bsVertical};
    static constexpr TBrushStyle onTurned[9] = {bsClear, bsSolid, bsClear, bsFDiagonal, bsBDiagonal,
                                                 bsCross, bsDiagCross, bsVertical, bsHorizontal};
    if (selector < 1 || selector > 8) return bsClear;   // picture patterns do not print
    return (turned ? onTurned : plain)[selector];
}

// The box of a text filled from a fill item and its length, the run's own:
// the drawing keeps what the screen stored.
void textBox(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const long double unit = worldPerUnit(e, in);
    // TextWidth is in printer units and needs the print font on the page. Width 50 at unit 100 and
    // K 10 is a world length of 500.
    const long double Lw = page.TextWidth(e.Text) * unit / s.K, S = e.LineType;
    const CosSin a = DegreeCosSin(e.Pattern);
    const float X2 = float(e.X1 + a.cos * Lw - a.sin * S), Y2 = float(e.Y1 - a.sin * Lw - a.cos * S);
    const PrintPointF p1 = PrintMapPlain(in, s.K, e.X1, e.Y1, e.Group), p2 = PrintMapPlain(in, s.K, X2, Y2, e.Group);
    const long double dx = p2.x - p1.x, dy = p2.y - p1.y;
    // L and D are the diagonal measured along and across the text direction; they give the four
    // corners, whose extremes form an upright box.
    const long double L = a.cos * dx + a.sin * dy, D = a.cos * dy - a.sin * dx;
    const long double xs[4] = {p1.x, p1.x - a.sin * D, p1.x + a.cos * L - a.sin * D, p1.x + a.cos * L};
    const long double ys[4] = {p1.y, p1.y + a.cos * D, p1.y + a.sin * L + a.cos * D, p1.y + a.sin * L};
    PrintTextBox b{float(*std::min_element(xs, xs + 4)), float(*std::min_element(ys, ys + 4)),
                   float(*std::max_element(xs, xs + 4)), float(*std::max_element(ys, ys + 4))};
    if (in.Rotate90) {
        const float PW = float((long double)in.PaperWidth * s.K);
        // The edges stay ordered after the turn: with PW 100, box 10, 20, 30, 25 becomes 20, 70,
        // 25, 90.
        b = {b.Top, PW - b.Right, b.Bottom, PW - b.Left};
    }
    s.TextBox = b;
    s.TextLength = float(Lw);
}

}  // namespace

TLogFont PrintTextFont(const TDrawEntity& e, const PrintInput& in, float K) {
    const long double unit = worldPerUnit(e, in);
    TLogFont lf;
    PrintRound(e.LineType / 10.0L / unit * K, lf.lfHeight);
    if (e.FillColour != 0) PrintRound(e.FillColour * 0.85L / 10 / unit * K / 2, lf.lfWidth);
    // The page's quarter turn is added to the glyph angle here, to match the turned corner from
    // textSpot: 30 degrees becomes 1200 tenths.
    lf.lfEscapement = tenths(int64_t(e.Pattern) + (in.Rotate90 ? 90 : 0));
    lf.lfWeight = nibbleOn(e.BrushStyle, 0) ? 700 : 0;
    lf.lfItalic = nibbleOn(e.BrushStyle, 12);
    lf.lfUnderline = nibbleOn(e.BrushStyle, 8);
    lf.lfStrikeOut = nibbleOn(e.BrushStyle, 4);
    lf.lfCharSet = 1;
    lf.lfOutPrecision = 4;
    lf.lfFaceName = TextFaceName(e);
    return lf;
}

void PrintText(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.Text.empty()) return;
    const long double H = e.LineType / 10.0L / worldPerUnit(e, in) * s.K;
    Spot at;
    if (!textSpot(e, in, s.K, H, at)) return;
    TLogFont& font = s.PrintLogFont;
    font = PrintTextFont(e, in, s.K);
    s.TextFontName = font.lfFaceName;
    // A zero height would leave the size to the font mapper: a visible default text.
    if (font.lfHeight == 0) return;
    SetBrushStyle(page, bsClear);
    page.Font.Assign(font);
    if (e.DrawMode == 0) return page.TextOut(at.x, at.y, e.Text);

    // The sign serves textSpot only; the magnitude packs the fill mode in the low four bits and
    // the colour above them. So -4080 is mode 0 with colour 255. Widening first keeps INT32_MIN
    // within range of llabs.
    const uint32_t fill = uint32_t(std::llabs(int64_t(e.PolyIndex)));
    if (fill % 16 == 0) {
        glyphPath(e, font, at, page);
        page.Pen.Style = psSolid;
        page.Brush.Color = TColor(fill / 16);
        SetBrushStyle(page, selectorBrush(e.DrawMode >> 4, in.Rotate90));
        return page.StrokeAndFillPath();
    }
    textBox(e, in, s, page);
    const int mode = int(fill % 16);
    // Modes 6 to 15 get no fill, only the outline below.
    if (mode <= 5) PrintTextFill(e, mode, [&] { glyphPath(e, font, at, page); }, in, s, page);
    // The outline comes last so that the fill does not cover it, on a fresh path because the
    // fill's clips used up theirs.
    glyphPath(e, font, at, page);
    page.StrokePath();
}
