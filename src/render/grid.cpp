// The grid of snap points, the paper's outline with its lower-left corner
// mark, and in 3D views the input plane at the height of the Z box.
#include <cmath>
#include "state/toolstate.h"
#include "render/kind_blocks.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

long double groupScale() { return GroupScale[CurrentGroup & 15]; }
// A side of the paper in drawing units of the current group.
long double paperUnits(float side) { return (long double)ScaleDenominator / groupScale() * side; }

// A count of grid steps over the paper; nothing for a spacing that gives
// no finite count, and at most what a 16-bit count holds.
int32_t gridCount(float paper, float spacing) {
    const long double n = std::trunc((long double)paper * ScaleDenominator / groupScale() / spacing);
    if (!std::isfinite(n) || n < 0) return 0;
    return int32_t(std::min<long double>(n, 65535));
}

struct Screen {
    float x, y;
    bool ok() const { return std::isfinite(x) && std::isfinite(y); }
};

// A drawing point of the current group to the screen, through the 3D view
// as a point at height 0 (shifted by the rotation centre).
Screen project(long double x, long double y) {
    const long double s = groupScale();
    if (Is3DView) {
        const Projected3D p = ProjectPoint3D(x - D3CentreX, y - D3CentreY, 0, s);
        x = p.x;
        y = p.y;
    }
    return {ScreenX(x, s), ScreenY(y, s)};
}

void drawGrid(const RenderSurface& s) {
    TCanvas& c = *s.Back;
    const int32_t nx = gridCount(PaperWidth, GridScaleX), ny = gridCount(PaperHeight, GridScaleY);
    const int32_t ox = OffsetX(), oy = OffsetY();
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmNotXor;
    if (Zoom < 0.2f) return;
    if (PointGrid) {
        c.Pen.Color = 0x808080;
        for (int32_t i = 1; i <= nx; ++i) {
            for (int32_t j = 1; j <= ny; ++j) {
                const Screen p = project((long double)i * GridScaleX, (long double)j * GridScaleY);
                if (p.ok()) c.SetPixels(RoundPixel(p.x) + ox, RoundPixel(p.y) + oy, c.Pen.Color);
            }
        }
        return;
    }
    c.Pen.Color = clSilver;
    if (ToolMode == tmBoundaryFill) return;   // the boundary fill reads the back image's pixels
    const long double pw = paperUnits(PaperWidth), ph = paperUnits(PaperHeight);
    auto line = [&](long double x1, long double y1, long double x2, long double y2) {
        const Screen a = project(x1, y1), b = project(x2, y2);
        if (!a.ok() || !b.ok()) return;
        c.MoveTo(RoundPixel(a.x) + ox, RoundPixel(a.y) + oy);
        c.LineTo(RoundPixel(b.x) + ox, RoundPixel(b.y) + oy);
    };
    for (int32_t i = 1; i <= nx; ++i) line((long double)i * GridScaleX, 0, (long double)i * GridScaleX, ph);
    for (int32_t j = 1; j <= ny; ++j) line(0, (long double)j * GridScaleY, pw, (long double)j * GridScaleY);
}

// The solid square on the paper's lower left corner, about the start of the
// frame's left side as the draw area clips that side (paint-box pixels).
std::optional<TRect> cornerMark(const RenderSurface& s) {
    if (ToolMode == tmBoundaryFill) return std::nullopt;
    const Screen a = project(0, paperUnits(PaperHeight)), b = project(0, 0);
    float x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    if (!a.ok() || !b.ok() || !ClipToDrawArea(s, x1, y1, x2, y2)) return std::nullopt;
    const int px = RoundPixel(x1), py = RoundPixel(y1);
    return Rect(px - 4, py - 4, px + 4, py + 4);
}

void drawPaperFrame(const RenderSurface& s) {
    TCanvas& c = *s.Back;
    TColor colour = 0xFF0000;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    const long double g = groupScale();
    const long double pw = paperUnits(PaperWidth), ph = paperUnits(PaperHeight);
    if (Is3DView) {
        if (ParallelView()) {
            ProjElevation1 = View3DElevation;
        } else {
            const long double e = (long double)View3DElevation * Pi / 900, F = View3DFactor / g;
            ProjElevation1 = float(std::atan(std::sin(e) * F / (std::sin(e) * InputPlaneHeight + std::cos(e) * F)) * 900 / Pi);
        }
        if (View3DElevation > 450) colour = 0x0000FF;   // seen from below
    }
    c.Pen.Color = colour;
    c.Brush.Color = colour;
    const long double cx[5] = {0, pw, pw, 0, 0}, cy[5] = {0, 0, ph, ph, 0};
    const int32_t ox = OffsetX(), oy = OffsetY();
    for (int k = 0; k < 4; ++k) {
        const Screen a = project(cx[k], cy[k]), b = project(cx[k + 1], cy[k + 1]);
        float x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        if (!a.ok() || !b.ok() || !ClipToDrawArea(s, x1, y1, x2, y2)) continue;
        c.MoveTo(RoundPixel(x1) + ox, RoundPixel(y1) + oy);
        c.LineTo(RoundPixel(x2) + ox, RoundPixel(y2) + oy);
        if (k == 3) {
            if (const std::optional<TRect> m = cornerMark(s)) {
                SetBrushStyle(c, bsSolid);
                c.Rectangle(m->Left + ox, m->Top + oy, m->Right + ox, m->Bottom + oy);
            }
        }
    }
    if (Is3DView) {
        // The rotation centre's paper corner, without group scale.
        const float h = PaperHeight * ScaleDenominator;
        const long double px = Rd3changex(0, h), py = Rd3changey(0, h);
        const float sx = float((px - ViewOriginX) / ScaleDenominator * Zoom);
        const float sy = float((py - ViewOriginY) / ScaleDenominator * Zoom);
        if (std::isfinite(sx) && std::isfinite(sy)) {
            c.Brush.Color = 0x00FFFF;
            SetBrushStyle(c, bsSolid);
            const int qx = RoundPixel(sx) + ox, qy = RoundPixel(sy) + oy;
            c.Rectangle(qx - 3, qy - 3, qx + 3, qy + 3);
        }
    }
    SetBrushStyle(c, bsClear);
    c.Brush.Color = clNone;
}

void drawInputPlane(const RenderSurface& s) {
    TCanvas& c = *s.Back;
    c.Pen.Color = 0x0000FF;
    SetBrushStyle(c, bsClear);
    const long double g = groupScale();
    const long double pw = paperUnits(PaperWidth), ph = paperUnits(PaperHeight);
    const long double H = ph, r = (long double)View3DRotation * Pi / 900;
    const long double e = (long double)View3DElevation * Pi / 900;
    const long double cx[4] = {0, pw, pw, 0}, cy[4] = {0, 0, ph, ph};
    TPoint pts[4];
    for (int k = 0; k < 4; ++k) {
        const long double x = cx[k] - D3CentreX, y = cy[k] - D3CentreY;
        long double px = std::cos(r) * x - std::sin(r) * (H - y);
        long double py = H - (std::sin(r) * x + std::cos(r) * (H - y));
        const Projected3D raised = ProjectPoint3D(x, y, InputPlaneHeight, g);
        if (k == 0) ProjBaseY1 = float(raised.baseY);
        if (k == 1) ProjBaseY2 = float(raised.baseY);
        // A plane at height 0 is only turned, not tilted.
        if (std::sin(e) != 0 && InputPlaneHeight != 0) {
            px = raised.x;
            py = raised.y;
        }
        const float sx = ScreenX(px, g), sy = ScreenY(py, g);
        if (!std::isfinite(sx) || !std::isfinite(sy)) return;
        pts[k] = TPoint{RoundPixel(sx) + OffsetX(), RoundPixel(sy) + OffsetY()};
    }
    if (ProjElevation1 < 0) c.Pen.Color = 0x008000;   // seen from below
    if (Zoom >= 0.2f && !NoPaperFrame) c.Polygon(pts, 4);
}

}  // namespace

std::optional<TRect> PaperFrameBox() {
    if (Is3DView) return std::nullopt;
    const Screen a = project(0, 0), b = project(paperUnits(PaperWidth), paperUnits(PaperHeight));
    if (!a.ok() || !b.ok()) return std::nullopt;
    const int l = RoundPixel(a.x), t = RoundPixel(a.y), r = RoundPixel(b.x), btm = RoundPixel(b.y);
    return Rect(std::min(l, r), std::min(t, btm), std::max(l, r) + 1, std::max(t, btm) + 1);
}

std::optional<TRect> PaperCornerMarkBox(const RenderSurface& s) {
    if (Is3DView) return std::nullopt;
    return cornerMark(s);
}

void DrawPaperFrameOver(const RenderSurface& s) {
    s.Back->Pen.Mode = pmCopy;
    SetBrushStyle(*s.Back, bsClear);
    drawPaperFrame(s);
}

void DrawGridAndPaper(const RenderSurface& s) {
    if (ShowGrid) drawGrid(s);
    drawPaperFrame(s);
    if (Is3DView && ZBoxNonZero && !WorkPlaneDefined) drawInputPlane(s);
}
