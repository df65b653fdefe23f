// Point marks: star, circle, dot, cross, square, triangle or X by the
// point's LineType, sized by the zoom within a few pixels.
#include "render/points.h"
#include <cmath>
#include <initializer_list>
#include "store/entities.h"
#include "state/windowvars.h"

// With k the unit returned, a dot's radius is 0.3 k. Zoom 16 gives k = 1.6 and a radius of 0.48,
// which rounds to 0, so k becomes 2; zoom 20 gives 2 directly, and from zoom 60 on k stays 6.
float PointSizeUnit(float zoom) {
    float k = zoom > 10 ? zoom / 10 : 1.0f;
    if (std::nearbyint(0.3L * k) == 0 && zoom > 0.5f) k = 2.0f;
    if (k > 6.0f) k = 6.0f;
    return k;
}

namespace {

int32_t roundHalfEven(long double v) { return int32_t(std::nearbyint(v)); }

void stroke(TCanvas& c, std::initializer_list<TPoint> pts) { c.Polyline(pts.begin(), int(pts.size())); }

// A dot in the background colour would vanish: it is drawn white.
void whiteOnOwnBackground(TCanvas& c, bool brushToo) {
    // Only the pen is compared; a brush of another colour is overwritten too when brushToo is set.
    if (c.Pen.Color != BackColour) return;
    c.Pen.Color = clWhite;
    if (brushToo) c.Brush.Color = clWhite;
}

}  // namespace

void DrawPoint(const RenderSurface& s) {
    const float x = EntScreen[0], y = EntScreen[1];
    const int32_t offX = OffsetX(), offY = OffsetY();
    // EntScreen leaves out the margin, so the bounds are shifted by it: width 800 with margin 400
    // admits x between -400 and 1200. Written as a negated test, it also turns away NaN.
    if (!(-offX < x && x < 2.0f * s.PaintWidth - offX && -offY < y && y < 2.0f * s.PaintHeight - offY)) return;
    TCanvas& c = *s.Back;
    c.Pen.Style = psSolid;

    const long double k = PointSizeUnit(Zoom);
    const long double root2 = std::sqrt(2.0L), root3 = std::sqrt(3.0L);
    // At k = 6 these come to a = 5, t = 2, g = 4, h = 5 and v = 3.
    const int32_t a = roundHalfEven(0.9L * k), t = roundHalfEven(0.3L * k);
    const int32_t g = roundHalfEven(0.9L * k * root2 / 2);
    const int32_t h = roundHalfEven(0.9L * k * root3 / 2), v = roundHalfEven(0.9L * k / 2);
    const long double q = 0.9L * k * root2 / 2;
    const int32_t cx = RoundPixel(x) + offX, cy = RoundPixel(y) + offY;

    switch (CurEntity->LineType) {
    case 1:
        stroke(c, {{cx - a, cy}, {cx + a, cy}});
        stroke(c, {{cx, cy - a}, {cx, cy + a}});
        stroke(c, {{cx - g, cy - g}, {cx + g, cy + g}});
        stroke(c, {{cx - g, cy + g}, {cx + g, cy - g}});
        break;
    case 2:
        SetBrushStyle(c, bsClear);
        c.Ellipse(cx - a, cy - a, cx + a, cy + a);
        break;
    case 3:
        // Must come before the brush takes over the pen's colour, so that outline and filling turn
        // white together.
        whiteOnOwnBackground(c, false);
        SetBrushStyle(c, bsSolid);
        c.Brush.Color = c.Pen.Color;
        c.Ellipse(cx - t, cy - t, cx + t, cy + t);
        break;
    case 4:
        stroke(c, {{cx - a, cy}, {cx + a, cy}});
        stroke(c, {{cx, cy - a}, {cx, cy + a}});
        break;
    case 5:
        // Polyline does not close a figure, so the first corner is repeated.
        stroke(c, {{cx - a, cy - a}, {cx + a, cy - a}, {cx + a, cy + a}, {cx - a, cy + a}, {cx - a, cy - a}});
        break;
    case 6:
        // Equilateral about the point: the tip lies a above the centre, the base half of that
        // below.
        stroke(c, {{cx, cy - a}, {cx + h, cy + v}, {cx - h, cy + v}, {cx, cy - a}});
        break;
    case 7: {
        // Here the margin is rounded together with the position.
        auto px = [&](long double d) { return roundHalfEven((long double)x + d + offX); };
        auto py = [&](long double d) { return roundHalfEven((long double)y + d + offY); };
        // With x = 10.4, q = 1.27 and no margin the ends fall on 9 and 12, where cx and g would
        // give 9 and 11.
        stroke(c, {{px(-q), py(-q)}, {px(q), py(q)}});
        stroke(c, {{px(-q), py(q)}, {px(q), py(-q)}});
        break;
    }
    default:
        // The brush style stays as the frame set it.
        whiteOnOwnBackground(c, true);
        c.Ellipse(cx - t, cy - t, cx + t, cy + t);
        break;
    }
}
