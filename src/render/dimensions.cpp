// Dimension lines with their value and end marks; the area table's marks
// are the same lines dotted, without end marks.
#include "render/dimensions.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include "state/toolstate.h"
#include "render/kind_blocks.h"
#include "render/render_settings.h"
#include "state/windowvars.h"
#include "render/texts.h"

namespace {

// Pixels from a value stored as a float, as every screen position is.
int px(long double v) { return RoundPixel(float(v)); }

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr TColor Olive = 0x008080, Grey = 0x808080, Green = 0x008000;

}  // namespace

// Equal X values are handled first, as the slope below would divide by zero. Y grows downward, so
// (0, 0) to (100, -100) gives atan(100 / 100), 45 degrees. Exchanging the ends of a sloping line
// leaves the quotient and the angle unchanged; an exactly upright line reads 90 or -90 by its
// order.
int DimensionAngle(const TDrawEntity& e) {
    if (e.X1 == e.X2) return e.Y1 > e.Y2 ? 90 : e.Y1 < e.Y2 ? -90 : 0;
    const long double t = std::atan(((long double)e.Y1 - e.Y2) / ((long double)e.X2 - e.X1));
    return int(std::nearbyint(t * 180 / Pi));
}

// The angle is already rounded, so a slight slope still shows the width: 20000 across and 170 down
// reads 0 degrees and shows 20,000, where the length would round to 20,001. An angle of -90 would
// fall through to the length, so callers turn it to 90 first.
std::string DimensionValueFor(const TDrawEntity& e, int angle) {
    const long double dx = (long double)e.X2 - e.X1, dy = (long double)e.Y2 - e.Y1;
    if (angle == 90) return DimensionValueText(std::fabs(std::nearbyint(dy)));
    if (angle == 0) return DimensionValueText(std::fabs(std::nearbyint(dx)));
    return DimensionValueText(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

namespace {

struct Spot {
    long double x, y;
};

TColor unlessBackground(TColor c) { return c == BackColour ? clWhite : c; }

}  // namespace

// Expects the ends in EntScreen already exchanged for a turned dimension and the angle to match
// them.
bool DrawDimensionEndMarks(TCanvas& c, int angle, long double z, long double dotRadius) {
    const Spot ends[2] = {{EntScreen[0], EntScreen[1]}, {EntScreen[2], EntScreen[3]}};
    const int offX = OffsetX(), offY = OffsetY();
    if (sunpoya == 0) {
        c.Pen.Color = c.Brush.Color = unlessBackground(Grey);
        SetBrushStyle(c, bsSolid);
        const long double r = dotRadius;
        bool drawn = false;
        for (const Spot& p : ends) {
            // An end that rounds to pixel 0 in either direction, before the margin, gets no dot;
            // with both skipped the result is false.
            if (px(p.x) == 0 || px(p.y) == 0) continue;
            c.Ellipse(px(p.x - r) + offX, px(p.y - r) + offY, px(p.x + r) + offX,
                      px(p.y + r) + offY);
            drawn = true;
        }
        return drawn;
    }
    if (sunpoya > 2) return false;
    c.Pen.Color = Green;
    if (sunpoya == 1) {
        SetBrushStyle(c, bsClear);
    } else {
        c.Brush.Color = Green;
        SetBrushStyle(c, bsSolid);
    }
    const auto& p = EntScreen;
    // The angle points right, or up when upright; sigma says whether the second end lies that way
    // from the first. With the opposite length at the second end, both arrows open inward: from x
    // 100 to 200 the barbs lie at 100 + l and 200 - l.
    const int sigma = p[2] > p[0] ? 1 : p[2] < p[0] ? -1 : p[3] > p[1] ? -1 : 1;
    const long double l = sigma * (long double)sya_l * z, w = (long double)sya_w / 2 * z;
    // Negated because the angle runs counter-clockwise while screen y grows downward: at 90 the
    // sine is -1, which is up.
    const long double b = -angle * Pi / 180, cb = std::cos(b), sb = std::sin(b);
    auto point = [&](long double x, long double y) { return TPoint{px(x) + offX, px(y) + offY}; };
    for (int end = 0; end < 2; ++end) {
        const Spot tip = ends[end];
        const long double len = end == 0 ? l : -l;
        const TPoint t = point(tip.x, tip.y);
        const TPoint barb1 = point(tip.x + cb * len - sb * w, tip.y + sb * len + cb * w);
        const TPoint barb2 = point(tip.x + cb * len + sb * w, tip.y + sb * len - cb * w);
        if (sunpoya == 1) {
            c.MoveTo(t.x, t.y);
            c.LineTo(barb1.x, barb1.y);
            c.MoveTo(t.x, t.y);
            c.LineTo(barb2.x, barb2.y);
        } else {
            const TPoint tri[3] = {t, barb1, barb2};
            c.Polygon(tri, 3);
        }
    }
    return true;
}

std::string DimensionValueText(long double n) {
    char digits[64];
    // Adding zero turns a negative zero into a plain one, which would otherwise print with a minus
    // sign.
    std::snprintf(digits, sizeof digits, "%.0Lf", n + 0.0L);
    std::string s = digits;
    if (n >= 1000) s.insert(s.size() - 3, ",");   // only one separator, whatever the size
    return s;
}

// The value is centred on the line and stands h above it; the anchor is the same corner on the
// line itself. From (100, 200) to (300, 200) with h 12 and w 40, output starts at (180, 188) and
// the anchor is (180, 200).
DimensionValueSpot PlaceDimensionValue(const std::array<float, 4>& p, int angle, long double h, long double w) {
    const long double mx = ((long double)p[0] + p[2]) / 2, my = ((long double)p[1] + p[3]) / 2;
    if (angle == 90) return {p[0] - h, my + w / 2, p[0], my + w / 2};
    if (angle == 0) return {mx - w / 2, p[1] - h, mx - w / 2, p[1]};
    const long double a = angle * Pi / 180, ca = std::cos(a), sa = std::sin(a);
    return {mx - ca * w / 2 - sa * h, my + sa * w / 2 - ca * h, mx - ca * w / 2, my + sa * w / 2};
}

void PlaceUndrawnDimensionValue(TDrawEntity& e) {
    if (e.Z1 != 0 || e.Z2 != 0) return;
    int angle = DimensionAngle(e);
    if (angle == -90) {
        angle = 90;
        TurnDimensionUpward(e);
    }
    e.Pattern = angle;
    const long double h = e.LineType;
    // Works in the record's own units, without a canvas to measure on: a value of 5 characters at
    // height 200 counts as 500 wide.
    const DimensionValueSpot spot = PlaceDimensionValue({e.X1, e.Y1, e.X2, e.Y2}, angle, h,
                                                        DimensionValueFor(e, angle).size() * h / 2);
    e.Z1 = float(spot.anchorX), e.Z2 = float(spot.anchorY);
}

TLogFont DimensionValueFont(int angle, long double h) {
    TLogFont lf;
    lf.lfHeight = px(h);
    // The escapement is in tenths of a degree, so 45 degrees is stored as 450.
    lf.lfEscapement = angle * 10;
    lf.lfFaceName = DefaultTextFace;
    return lf;
}

// Takes the anchor from screen pixels back to the record's units. With ScaleDenominator 100, g 50,
// Zoom 4 and an origin of 500, pixel 80 becomes 2 * 80 / 4 + 500 / 50 = 50.
void StoreDimensionValue(TDrawEntity& e, const DimensionValueSpot& spot, const std::string& value) {
    const long double g = GroupScale[e.Group & 15], scale = (long double)ScaleDenominator / g;
    const float z1 = float(scale * spot.anchorX / Zoom + ViewOriginX / g);
    const float z2 = float(scale * spot.anchorY / Zoom + ViewOriginY / g);
    // Both coordinates are replaced or neither, so an overflow leaves the former anchor whole.
    if (std::isfinite(z1) && std::isfinite(z2)) e.Z1 = z1, e.Z2 = z2;
    e.Text = value;
}

namespace {

// Off upright by a little, the angle reads -90 whichever end comes first:
// only a line going down turns, or every draw would turn it back.
bool endsTurnUpward(const TDrawEntity& e) { return DimensionAngle(e) == -90 && e.Y1 < e.Y2; }

}  // namespace

void TurnDimensionUpward(TDrawEntity& e) {
    if (DimensionAngle(e) != -90) return;
    // A line from (1, 1000) to (0, 0) also reads -90 but already runs upward: its ends stay and
    // just Pattern changes.
    if (endsTurnUpward(e)) {
        std::swap(e.X1, e.X2);
        std::swap(e.Y1, e.Y2);
    }
    e.Pattern = 90;
}

bool DrawDimensionLine(const RenderSurface& s, const TDrawEntity& e) {
    TCanvas& c = *s.Back;
    c.Pen.Style = e.Kind == ekTriangleAreaMark ? psDot : psSolid;
    c.Pen.Width = 1;
    // Clipping works on copies, as the value and end marks still need the unclipped ends in
    // EntScreen.
    float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    if (!ClipToDrawArea(s, x1, y1, x2, y2)) return false;
    const int offX = OffsetX(), offY = OffsetY();
    // Without a colour the line is left out, yet the result stays true so that the caller goes on
    // to the value.
    if (e.Colour != clNone) {
        const TPoint line[2] = {{px(x1) + offX, px(y1) + offY}, {px(x2) + offX, px(y2) + offY}};
        c.Polyline(line, 2);
    }
    return true;
}

void DrawDimension(const RenderSurface& s) {
    if (Is3DView) return;
    TDrawEntity& e = *CurEntity;
    TCanvas& c = *s.Back;
    SetBrushStyle(c, bsClear);
    const int offX = OffsetX(), offY = OffsetY();
    // The line of a dimension about to turn runs from its turned ends, as
    // every later redraw draws it: a line's last pixel is left out.
    const bool turns = endsTurnUpward(e);
    auto swapEnds = [] {
        std::swap(EntScreen[0], EntScreen[2]);
        std::swap(EntScreen[1], EntScreen[3]);
    };
    if (turns) swapEnds();
    if (!DrawDimensionLine(s, e)) {
        if (turns) swapEnds();
        return;
    }
    int angle = DimensionAngle(e);
    e.Pattern = angle;

    const long double scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    const long double h = e.LineType / scale * Zoom;
    // At height 200 and scale 100, Zoom 1 gives 2 pixels and goes on; Zoom 0.5 gives 1 and stops
    // here, leaving the stored value and anchor as they were.
    if (!std::isfinite(h) || px(h) <= 1) return;
    c.Font.Color = unlessBackground(Olive);

    // A downward vertical dimension is kept upward from now on. This redraw
    // already treats it as upward, so its value and arrows sit where every
    // later redraw puts them.
    if (angle == -90) {
        angle = 90;
        TurnDimensionUpward(e);
    }
    const std::string value = DimensionValueFor(e, angle);
    // The font must be set before TextWidth measures the value for its placing.
    UseTextFont(c, DimensionValueFont(angle, h));

    const DimensionValueSpot spot = PlaceDimensionValue(EntScreen, angle, h, c.TextWidth(value));
    const int tx = px(spot.x), ty = px(spot.y);
    // A spot rounding to 0 in either direction is not output, but its anchor and value are still
    // stored.
    if (tx != 0 && ty != 0) c.TextOut(tx + offX, ty + offY, value);
    StoreDimensionValue(e, spot, value);

    // The dot radius grows with Zoom up to 3 pixels: 1.5 at Zoom 5, 3 from Zoom 10 on.
    if (e.Kind == ekDimension) DrawDimensionEndMarks(c, angle, Zoom, 0.3L * std::min<long double>(Zoom, 10));
}
