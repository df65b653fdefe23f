// Small squares on the end points and mid points of lines and arcs while
// the snap-point display is on, so the points the snaps find can be seen.
#include <cmath>
#include "state/palette_settings.h"
#include "render/circles.h"
#include "render/kind_blocks.h"
#include "state/toolstate.h"

// Nothing is restored afterwards: the pen colour, the pmMask mode and the solid brush stay on the
// canvas, so later drawing has to set its own.
void SetMarkLook(TCanvas& c, TColor colour) {
    c.Pen.Color = colour;
    c.Pen.Mode = pmMask;
    c.Brush.Color = colour;
    SetBrushStyle(c, bsSolid);
}

// x and y are drawing values. They are scaled by the page of CurEntity, so CurEntity must be the
// entity the point belongs to.
void DrawSnapMark(const RenderSurface& s, long double x, long double y, TColor colour) {
    const long double g = GroupScale[CurEntity->Group & 15];
    const float sx = ScreenX(x, g), sy = ScreenY(y, g);
    const float offX = float(OffsetX()), offY = float(OffsetY());
    // The test runs before the offset is added: with PaintWidth 400 and OffsetX 100, sx must lie
    // between -100 and 700, which is 0 to 800 on the canvas. A point exactly on the border gets no
    // mark.
    if (!(-offX < sx && sx < 2.0f * s.PaintWidth - offX && -offY < sy && sy < 2.0f * s.PaintHeight - offY)) return;
    TCanvas& c = *s.Back;
    SetMarkLook(c, colour);
    const int px = RoundPixel(sx) + OffsetX(), py = RoundPixel(sy) + OffsetY();
    c.Rectangle(px - 3, py - 3, px + 3, py + 3);
}

void DrawSnapMarks(const RenderSurface& s) {
    if (Is3DView) return;
    const TDrawEntity& e = *CurEntity;
    if (e.Kind != ekLine && e.Kind != ekArc) return;
    if (SnapEndpoint && ShowEndpoints) {
        if (e.Kind == ekLine) {
            DrawSnapMark(s, e.X1, e.Y1, EndpointMarkColour);
            DrawSnapMark(s, e.X2, e.Y2, EndpointMarkColour);
        } else {
            // An arc keeps its radius in X2, so its ends are worked out from the angles Z1 and Z2.
            const WorldPoint a = ArcPoint(e, e.Z1), b = ArcPoint(e, e.Z2);
            DrawSnapMark(s, a.x, a.y, EndpointMarkColour);
            DrawSnapMark(s, b.x, b.y, EndpointMarkColour);
        }
    }
    if (SnapMidpoint && ShowMidpoints) {
        if (e.Kind == ekLine) {
            DrawSnapMark(s, ((long double)e.X1 + e.X2) / 2, ((long double)e.Y1 + e.Y2) / 2, MidpointMarkColour);
        } else {
            const WorldPoint m = ArcPoint(e, ((long double)e.Z1 + e.Z2) / 2);
            DrawSnapMark(s, m.x, m.y, MidpointMarkColour);
        }
    }
}
