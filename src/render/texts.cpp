// Texts: the font from the entity's fields, plain or outlined glyphs, and
// the text box written back for picking and snapping.
#include "render/texts.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <QComboBox>
#include <QImage>
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/patterns.h"
#include "render/render_settings.h"
#include "state/windowvars.h"
#include "store/place_index.h"

namespace {

// Pixels from a value stored as a float, as every screen position is.
int px(long double v) { return RoundPixel(float(v)); }

// A style nibble counts only when it is exactly 1.
uint8_t nibbleOn(uint16_t style, int shift) { return ((style >> shift) & 15) == 1 ? 1 : 0; }

bool beyondDrawArea(const RenderSurface& s) {
    const float l = -float(OffsetX()), t = -float(OffsetY());
    const float r = 2.0f * s.PaintWidth + l, b = 2.0f * s.PaintHeight + t;
    const auto& p = EntScreen;
    return (p[0] < l && p[2] < l) || (p[1] < t && p[3] < t) || (p[0] > r && p[2] > r) || (p[1] > b && p[3] > b);
}

}  // namespace

TLogFont TextFontFor(const TDrawEntity& e, long double k) {
    TLogFont lf;
    lf.lfHeight = px(e.LineType / k * Zoom);
    lf.lfEscapement = int32_t(std::clamp<int64_t>(int64_t(e.Pattern) * 10, INT32_MIN, INT32_MAX));
    if (e.FillColour != 0) {
        lf.lfWidth = px(e.FillColour * 0.85L / k * Zoom / 2);
        if (lf.lfWidth == 0) lf.lfWidth = 1;
    }
    lf.lfItalic = nibbleOn(e.BrushStyle, 12);
    lf.lfUnderline = nibbleOn(e.BrushStyle, 8);
    lf.lfStrikeOut = nibbleOn(e.BrushStyle, 4);
    lf.lfWeight = nibbleOn(e.BrushStyle, 0) ? 700 : 0;
    lf.lfFaceName = TextFaceName(e);
    return lf;
}

namespace {

// Glyph outlines stroked with the entity's pen and filled with the brush of
// the decoration's pattern number in the text's fill colour.
void drawOutlinedText(TCanvas& c, const TDrawEntity& e, int x, int y) {
    c.BeginPath();
    c.SetBkMode(TRANSPARENT);
    c.TextOut(x, y, e.Text);
    c.EndPath();
    c.Pen.Style = psSolid;
    c.Pen.Width = e.DrawMode & 15;
    c.Brush.Color = TColor(std::llabs(int64_t(e.PolyIndex)) / 16);
    const int p = e.DrawMode >> 4;
    static constexpr TBrushStyle styles[9] = {bsClear, bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                               bsCross, bsDiagCross, bsHorizontal, bsVertical};
    if (p >= 1 && p <= 8) SetBrushStyle(c, styles[p]);
    else if (p >= 11 && p <= 30) c.Brush.Bitmap = PatternBrush(p - 10, c.Brush.Color);
    // 0, 9, 10 and numbers beyond the patterns keep the clear brush: glyphs unfilled.
    c.StrokeAndFillPath();
}

// The far corner (X2, Y2) and the width (Z1) in drawing units, measured in
// the font c holds; kept as they were when any is out of range.
void storeTextExtent(TCanvas& c, TDrawEntity& e) {
    const long double scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    const CosSin a = DegreeCosSin(e.Pattern);
    const long double wW = c.TextWidth(e.Text) * scale / Zoom;
    const long double hW = e.LineType / 10.0L;
    const long double x2 = e.X1 + a.cos * wW - a.sin * hW;
    const long double y2 = e.Y1 - a.sin * wW - a.cos * hW;
    if (!std::isfinite(float(x2)) || !std::isfinite(float(y2)) || !std::isfinite(float(wW))) return;
    // The width and far corner are part of the text's box in the place index; a redraw draws the current drawing.
    if (float(wW) != e.Z1 || float(x2) != e.X2 || float(y2) != e.Y2) PlaceIndexBeforeChange(CurrentDrawing, e);
    e.X2 = float(x2);
    e.Y2 = float(y2);
    e.Z1 = float(wW);
}

}  // namespace

void UseTextFont(TCanvas& c, TLogFont lf) {
    lf.lfOrientation = 0;
    lf.lfCharSet = 1;
    lf.lfOutPrecision = 4;
    TextLogFont = lf;
    TextFontName = lf.lfFaceName;
    c.Font.Assign(lf);
}

std::string TextFaceName(const TDrawEntity& e) {
    if (ToolMode == tmTriangleAreaTable) return DefaultTextFace;   // the triangle-area tool's second phase
    std::string face = DefaultTextFace;           // also for an index beyond the list
    const QComboBox* list = TheMainWindow() ? TheMainWindow()->ComboBox2 : nullptr;
    if (list && e.Width < list->count()) face = list->itemText(e.Width).toStdString();
    return e.PolyIndex < 0 ? "@" + face : face;
}

long double TextSizeDivisor(const TDrawEntity& e) {
    const long double scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    return FontSizeFollowsScale ? 10 * scale : 1000.0L;
}

long double MeasureTextLength(const TDrawEntity& e) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas c(&scratch);
    const long double k = TextSizeDivisor(e), scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    UseTextFont(c, TextFontFor(e, k));
    return c.TextWidth(e.Text) * scale / Zoom;
}

TPoint TextOrigin(float sx, float sy, int32_t angle, long double h) {
    const CosSin a = DegreeCosSin(angle);
    return TPoint{px(sx - a.sin * h), px(sy - a.cos * h)};
}

bool TextInSight(const RenderSurface& s) {
    const TDrawEntity& e = *CurEntity;
    if (beyondDrawArea(s)) return false;
    const long double scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    // The size gate measures by the scale whatever the option says.
    return (e.LineType / 10.0L) / scale * Zoom >= 1;
}

void DrawTextEntity(const RenderSurface& s) {
    if (Is3DView || PanGesture || HideTexts || !TextInSight(s)) return;
    s.Back->Pen.Mode = pmCopy;
    DrawTextGlyphs(s);
}

void DrawTextGlyphs(const RenderSurface& s) {
    TDrawEntity& e = *CurEntity;
    TCanvas& c = *s.Back;
    if (c.Font.Color == BackColour && BackColour != clWhite) c.Font.Color = clWhite;
    SetBrushStyle(c, bsClear);

    const long double k = TextSizeDivisor(e);
    const long double h = e.LineType / k * Zoom;
    if (!std::isfinite(h)) return;
    UseTextFont(c, TextFontFor(e, k));

    // The anchor is the lower-left corner of the cell; output starts one cell
    // height above it, perpendicular to the baseline.
    const TPoint at = TextOrigin(EntScreen[0], EntScreen[1], e.Pattern, h);
    const int x = at.x + OffsetX(), y = at.y + OffsetY();
    const int64_t fillMode = std::llabs(int64_t(e.PolyIndex)) % 16;
    if (e.DrawMode == 0) c.TextOut(x, y, e.Text);
    else if (fillMode == 0) drawOutlinedText(c, e, x, y);
    else DrawFilledText(s, x, y);

    storeTextExtent(c, e);
}

void StoreHiddenTextExtent(const RenderSurface& s) {
    if (Is3DView || PanGesture || !TextInSight(s)) return;
    TDrawEntity& e = *CurEntity;
    const long double k = TextSizeDivisor(e);
    if (!std::isfinite(e.LineType / k * Zoom)) return;
    UseTextFont(*s.Back, TextFontFor(e, k));
    storeTextExtent(*s.Back, e);
}
