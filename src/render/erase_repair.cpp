// The repair pass after an erased fill: the background-coloured disc or
// polygon may have wiped the outlines and texts of other entities, so the
// live ones are drawn again on the back image, plainly.
#include <QComboBox>
#include <cmath>
#include <utility>
#include "input/toolstate.h"
#include "render/circles.h"
#include "render/dimensions.h"
#include "render/erase.h"
#include "render/fills.h"
#include "render/kind_blocks.h"
#include "render/texts.h"
#include "tools/annotation/textdlg.h"
#include "window/windowvars.h"

namespace {

constexpr TColor GreyColour = 0x808080, Olive = 0x008080;

// Only steps from 1 up to the drawing's current one count: with DrawingStep at 5, steps 1 to 5
// pass while 0, -2 and 6 do not.
bool visited(const TDrawEntity& e, uint8_t d) {
    return e.Step >= 1 && e.Step <= DrawingStep[d] && e.Colour != PickColour && e.Text != "hikage" &&
           e.Text != "kage" && !(HideAuxLines && e.LineType == 13);
}

void setPenAndBrush(TCanvas& c, const TDrawEntity& e) {
    SetEntityPen(c, e, std::abs(e.LineType), nullptr);
    if (EntityGreyed(e)) {
        c.Brush.Color = clNone;
        SetBrushStyle(c, bsClear);
        return;
    }
    c.Brush.Color = TColor(e.FillColour);
    // With a clear brush, Ellipse strokes the outline and leaves the pixels inside alone, so the
    // repair does not cover what was drawn there before.
    SetBrushStyle(c, bsClear);
    // A pen in the background colour would not show in copy mode. Not-xor gives ~(pen ^ pixel):
    // pen 0x400000 over a 0x400000 pixel comes out white, and over a white pixel it comes out as
    // 0x400000.
    c.Pen.Mode = c.Pen.Color == BackColour && BackColour != 0 ? pmNotXor : pmCopy;
}

// The repair's own bounds: the paint box doubled, without the margins.
bool beyond(float x1, float y1, float x2, float y2, const RenderSurface& s) {
    // Both points must lie past the same edge, so they may come in either order. At a paint width
    // of 800, R is 1600: x from 1601 to 1700 is beyond, x from -5 to 1700 is not.
    const float R = 2.0f * s.PaintWidth, B = 2.0f * s.PaintHeight;
    return (x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 > R && x2 > R) || (y1 > B && y2 > B);
}

void clippedLine(TCanvas& c, const RenderSurface& s) {
    float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    // Clipped as floats before rounding, so far-off ends never reach the pixel conversion. The
    // bounds know nothing of the margins, which is why the offsets are added afterwards.
    if (!ClipSegment(x1, y1, x2, y2, 0, 0, 2.0f * s.PaintWidth, 2.0f * s.PaintHeight)) return;
    const TPoint line[2] = {{RoundPixel(x1) + OffsetX(), RoundPixel(y1) + OffsetY()},
                            {RoundPixel(x2) + OffsetX(), RoundPixel(y2) + OffsetY()}};
    c.Polyline(line, 2);
}

void repairCircle(TCanvas& c, const RenderSurface& s, const TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const float cx = t.X(((long double)e.X1 + e.X2) / 2), cy = t.Y(((long double)e.Y1 + e.Y2) / 2);
    // The radius is half the width of the box between the two stored corners, in pixels. X1 = 1000
    // and X2 = 3000 at t.scale 100 and Zoom 1 give 10.
    const float r = float(std::fabs((long double)e.X1 - e.X2) / 2 / t.scale * Zoom);
    if (beyond(cx - r, cy - r, cx + r, cy + r, s)) return;
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    if (RoundPixel(x1) == RoundPixel(x2)) return;
    const long double D = std::hypot((long double)x2 - x1, (long double)y2 - y1);
    // D is the diagonal of the box, not the diameter: for a square box the limits are diameters of
    // about 1.4 and 1414 pixels.
    if (D <= 2.0L || D >= 2000) return;
    c.Ellipse(RoundPixel(x1) + OffsetX(), RoundPixel(y1) + OffsetY(), RoundPixel(x2) + OffsetX(),
              RoundPixel(y2) + OffsetY());
}

void repairArc(TCanvas& c, const RenderSurface& s, TDrawEntity& e) {
    SetBrushStyle(c, bsClear);
    const ScreenTransform t(GroupScale[e.Group & 15]);
    // For an arc X1, Y1 is the centre and X2 the radius, unlike a circle, which keeps two corners.
    const long double r = std::fabs(e.X2);
    const TPoint lt{RoundPixel(t.X(e.X1 - r)), RoundPixel(t.Y(e.Y1 - r))};
    const TPoint rb{RoundPixel(t.X(e.X1 + r)), RoundPixel(t.Y(e.Y1 + r))};
    if (beyond(float(lt.x), float(lt.y), float(rb.x), float(rb.y), s)) return;
    // Works on the record itself and has to come before at() reads Z1 and Z2.
    NormaliseArcAngles(e);
    auto at = [&](long double a) {
        const CosSin k = DegreeCosSin(a);
        // Y grows downward, so the sine is subtracted: 90 degrees at radius 100 lands 100 units
        // above the centre.
        return TPoint{RoundPixel(t.X(e.X1 + r * k.cos)) + OffsetX(), RoundPixel(t.Y(e.Y1 - r * k.sin)) + OffsetY()};
    };
    const TPoint S = at(e.Z1), E = at(e.Z2);
    // Arc draws the whole ellipse when its two end points coincide, so a tiny arc whose ends round
    // to one pixel would turn into a full circle.
    if (S == E) return;
    if (e.X2 / t.scale * Zoom <= 1.0L || r / t.scale * Zoom >= 1000) return;
    c.Arc(lt.x + OffsetX(), lt.y + OffsetY(), rb.x + OffsetX(), rb.y + OffsetY(), S.x, S.y, E.x, E.y);
}

void repairText(TCanvas& c, const RenderSurface& s, const TDrawEntity& e) {
    if (beyond(EntScreen[0], EntScreen[1], EntScreen[2], EntScreen[3], s)) return;
    const long double scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    // LineType is the text height in tenths: 25 is 2.5 units, which at scale 100 and Zoom 10 is a
    // quarter of a pixel, too small to draw.
    if (RoundPixel(float((e.LineType / 10.0L) / scale * Zoom)) < 1 || Zoom >= 1000) return;
    if (c.Font.Color == BackColour && BackColour != clWhite) c.Font.Color = clWhite;
    SetBrushStyle(c, bsClear);
    // The font and the origin are both derived from this one divisor k, so the glyphs' size and
    // their place agree.
    const long double k = TextSizeDivisor(e), h = e.LineType / k * Zoom;
    TLogFont lf = TextFontFor(e, k);
    lf.lfFaceName = RepairTextFace(e);
    UseTextFont(c, lf);
    const TPoint at = TextOrigin(EntScreen[0], EntScreen[1], e.Pattern, h);
    c.TextOut(at.x + OffsetX(), at.y + OffsetY(), e.Text);
}

void repairDimension(TCanvas& c, const RenderSurface& s, TDrawEntity& e) {
    if (beyond(EntScreen[0], EntScreen[1], EntScreen[2], EntScreen[3], s)) return;
    // Two coincident ends have no direction: nothing to show.
    if (e.X1 == e.X2 && e.Y1 == e.Y2) return;
    // The angle is measured again from the ends and stored in the record, so drawing a dimension
    // here also updates it.
    e.Pattern = DimensionAngle(e);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    // A dimension coloured clNone shows its value without a line. The line comes before the height
    // test, so at a small zoom it stays while the value is dropped.
    if (e.Colour != clNone) clippedLine(c, s);
    const long double h = e.LineType / ((long double)ScaleDenominator / GroupScale[e.Group & 15]) * Zoom;
    if (!std::isfinite(h) || RoundPixel(float(h)) <= 1) return;
    c.Font.Color = Olive == BackColour ? clWhite : Olive;
    SetBrushStyle(c, bsClear);
    const std::string value = DimensionValueFor(e, e.Pattern);
    const TLogFont lf = DimensionValueFont(e.Pattern, h);
    // A downward vertical one is kept upward; its value keeps the angle it was set with.
    if (e.Pattern == -90) {
        // Swapping the ends turns the direction by 180 degrees, so the stored ends agree with the
        // angle 90. EntScreen was computed before the swap and keeps the old order.
        e.Pattern = 90;
        std::swap(e.X1, e.X2);
        std::swap(e.Y1, e.Y2);
    }
    // The font must be selected before TextWidth measures the value for its placing.
    UseTextFont(c, lf);
    const DimensionValueSpot spot = PlaceDimensionValue(EntScreen, e.Pattern, h, c.TextWidth(value));
    const int x = RoundPixel(float(spot.x)), y = RoundPixel(float(spot.y));
    if (x != 0 && y != 0) c.TextOut(x + OffsetX(), y + OffsetY(), value);
}

}  // namespace

std::string RepairTextFace(const TDrawEntity& e) {
    if (ToolMode == tmTriangleAreaTable) return DefaultTextFace;
    const QComboBox* list = TextDlg ? TextDlg->ComboBox3 : nullptr;
    std::string face = DefaultTextFace;   // also for an empty list or an index beyond it
    if (list && e.Width < list->count()) face = list->itemText(e.Width).toStdString();
    // A face name starting with "@" selects the Windows variant of a font with glyphs turned for
    // vertical writing.
    return e.PolyIndex < 0 ? "@" + face : face;
}

void RepairAfterErase(const RenderSurface& s) {
    const uint8_t d = CurrentDrawing;
    TDList* list = DrawingEntities[d];
    if (Is3DView || !list || EditFlyOutOpen()) return;
    TCanvas& c = *s.Back;
    for (TDrawEntity& e : EntitiesOf(list)) {
        if (!visited(e, d)) continue;
        // ComputeEntityScreen takes no argument: it works on CurEntity and leaves the points in
        // EntScreen, which the repair functions read. CurEntity is not put back after the walk.
        CurEntity = &e;
        // Ends the erase mark (-2) along with other states, but keeps -3. It comes before the
        // finite and layer tests, so hidden records are reset as well.
        if (e.DrawState != -3) e.DrawState = 0;
        if (!EntityFinite(e) || !ComputeEntityScreen()) continue;
        setPenAndBrush(c, e);
        if (!ItemShown(e.Group, e.Layer)) continue;
        switch (e.Kind) {
        case ekLine:
            if (beyond(EntScreen[0], EntScreen[1], EntScreen[2], EntScreen[3], s)) break;
            SetBrushStyle(c, bsClear);
            clippedLine(c, s);
            break;
        case ekCircle: repairCircle(c, s, e); break;
        case ekArc:
            // An arc with a PolyIndex other than 0 is an edge of a figure and is not drawn singly.
            if (e.PolyIndex == 0) repairArc(c, s, e);
            break;
        case ekText: repairText(c, s, e); break;
        case ekDimension: repairDimension(c, s, e); break;
        default: break;
        }
    }
    list->cursor = nullptr;
}
