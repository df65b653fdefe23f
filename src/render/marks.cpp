// Small squares on the end points and mid points of lines and arcs while
// the snap-point display is on, so the points the snaps find can be seen.
#include <cmath>
#include "palettes/palette_settings.h"
#include "render/kind_blocks.h"
#include "input/toolstate.h"

namespace {

constexpr long double DegToRad = 3.141592653589793238462643383279502884L / 180;

void mark(const RenderSurface& s, long double x, long double y, TColor colour) {
    const long double g = GroupScale[CurEntity->Group & 15];
    const float sx = ScreenX(x, g), sy = ScreenY(y, g);
    const float offX = float(OffsetX()), offY = float(OffsetY());
    if (!(-offX < sx && sx < 2.0f * s.PaintWidth - offX && -offY < sy && sy < 2.0f * s.PaintHeight - offY)) return;
    TCanvas& c = *s.Back;
    c.Pen.Color = colour;
    c.Pen.Mode = pmMask;
    c.Brush.Color = colour;
    SetBrushStyle(c, bsSolid);
    const int px = RoundPixel(sx) + OffsetX(), py = RoundPixel(sy) + OffsetY();
    c.Rectangle(px - 3, py - 3, px + 3, py + 3);
}

struct XY {
    long double x, y;
};
XY arcPoint(const TDrawEntity& e, long double degrees) {
    const long double r = e.X2, a = degrees * DegToRad;
    return {e.X1 + r * std::cos(a), e.Y1 - r * std::sin(a)};
}

}  // namespace

void DrawSnapMarks(const RenderSurface& s) {
    if (Is3DView) return;
    const TDrawEntity& e = *CurEntity;
    if (e.Kind != 1 && e.Kind != 5) return;
    if (SnapEndpoint && ShowEndpoints) {
        constexpr TColor blue = 0xFF0000;
        if (e.Kind == 1) {
            mark(s, e.X1, e.Y1, blue);
            mark(s, e.X2, e.Y2, blue);
        } else {
            const XY a = arcPoint(e, e.Z1), b = arcPoint(e, e.Z2);
            mark(s, a.x, a.y, blue);
            mark(s, b.x, b.y, blue);
        }
    }
    if (SnapMidpoint && ShowMidpoints) {
        constexpr TColor grey = 0x808080;
        if (e.Kind == 1) {
            mark(s, ((long double)e.X1 + e.X2) / 2, ((long double)e.Y1 + e.Y2) / 2, grey);
        } else {
            const XY m = arcPoint(e, ((long double)e.Z1 + e.Z2) / 2);
            mark(s, m.x, m.y, grey);
        }
    }
}
