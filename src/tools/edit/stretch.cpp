// Stretch by a window: the preview of the drag, and the figures it shares
// with the carry-out (the carry-out's steps are in stretch_release.cpp).
#include "tools/edit/stretch.h"
#include <cmath>
#include <cstdlib>
#include "state/workingview.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/kind_blocks.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

using LD = long double;

struct Segment {
    LD x1, y1, x2, y2;
};

// Where a segment's two ends lie strictly on either side of a border
// (a = border), the end outside is put on the border; `outsideBelow`: the
// outside is where a < border.
void cutAt(LD& a1, LD& b1, LD& a2, LD& b2, LD border, bool outsideBelow) {
    if (!((a1 < border && a2 > border) || (a1 > border && a2 < border))) return;
    const LD b = b1 + (b2 - b1) * (border - a1) / (a2 - a1);
    if ((a1 < border) == outsideBelow) a1 = border, b1 = b;
    else a2 = border, b2 = b;
}

// A line reaching far beyond the window is cut at a band twice the paint
// box's size past the back image's margin, border by border; a segment
// wholly outside stays as it is.
void clipToBand(Segment& s, LD left, LD top, LD right, LD bottom) {
    cutAt(s.x1, s.y1, s.x2, s.y2, left, true);
    cutAt(s.y1, s.x1, s.y2, s.x2, top, true);
    cutAt(s.x1, s.y1, s.x2, s.y2, right, false);
    cutAt(s.y1, s.x1, s.y2, s.x2, bottom, false);
}

}  // namespace

StretchedRect StretchedPicture(const TBitmapItem& b, LD dx, LD dy, bool alongX) {
    float x1 = b.X1, y1 = b.Y1, x2 = b.X2, y2 = b.Y2;
    // An edge moved onto the opposite one leaves the picture as it was.
    auto move = [](float& v, LD by, float opposite) {
        const float moved = float(v + by);
        if (moved == opposite || !std::isfinite(moved)) return false;
        v = moved;
        return true;
    };
    const uint8_t handle = b.StretchHandle;
    if (handle == 1) {
        const float nx1 = float(x1 + dx), ny1 = float(y1 + dy), nx2 = float(x2 + dx), ny2 = float(y2 + dy);
        if (std::isfinite(nx1) && std::isfinite(ny1) && std::isfinite(nx2) && std::isfinite(ny2))
            x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    } else if (handle == 2) {
        move(x1, dx, x2);
    } else if (handle == 3) {
        move(y1, dy, y2);
    } else if (handle == 4) {
        move(x2, dx, x1);
    } else if (handle == 5) {
        move(y2, dy, y1);
    } else if (handle >= 6 && handle <= 9) {
        const bool left = handle == 6 || handle == 8, top = handle == 6 || handle == 7;
        const LD ratio = (LD(y2) - y1) / (LD(x2) - x1);
        // The corner's moving coordinate, then the other one from the ratio.
        const float was[4] = {x1, y1, x2, y2};
        bool moved;
        float follow;
        if (alongX) {
            moved = left ? move(x1, dx, x2) : move(x2, dx, x1);
            follow = top ? float(y2 - (LD(x2) - x1) * ratio) : float(y1 + (LD(x2) - x1) * ratio);
            if (moved && std::isfinite(follow)) (top ? y1 : y2) = follow;
        } else {
            moved = top ? move(y1, dy, y2) : move(y2, dy, y1);
            follow = left ? float(x2 - (LD(y2) - y1) / ratio) : float(x1 + (LD(y2) - y1) / ratio);
            if (moved && std::isfinite(follow)) (left ? x1 : x2) = follow;
        }
        // A picture without proportions (no width or height) keeps its place.
        if (!std::isfinite(follow)) x1 = was[0], y1 = was[1], x2 = was[2], y2 = was[3];
    }
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return {x1, y1, x2, y2};
}

bool CornerAlongX(float pointerX, float pointerY) {
    return std::fabs(pointerX - BasePointX) > std::fabs(pointerY - BasePointY);
}

void DrawStretchedFigures(TCanvas& c, const DrawingWindowBase& w, float endX, float endY, TPoint pointer) {
    const uint8_t d = CurrentDrawing;
    SetGreyPreviewPen(c);
    const LD u = ScaleDenominator, z = Zoom;
    const bool alongX = CornerAlongX(float(pointer.x), float(pointer.y));
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (!EntityLive(b.Step, d) || b.Picked != 1 || b.TileMode != 0 || b.StretchHandle < 1 || b.StretchHandle > 9)
            continue;
        const LD s = GroupScale[b.Group & 15];
        // Edges follow the constrained end, corners the pointer itself.
        const bool corner = b.StretchHandle >= 6;
        const LD px = corner ? pointer.x : endX, py = corner ? pointer.y : endY;
        const StretchedRect r = StretchedPicture(b, (px - BasePointX) * (u / s) / z, (py - BasePointY) * (u / s) / z, alongX);
        const ScreenTransform t(s);
        c.Rectangle(RoundPixel(t.X(r.x1)), RoundPixel(t.Y(r.y1)), RoundPixel(t.X(r.x2)), RoundPixel(t.Y(r.y2)));
    }
    const LD W = w.image1->width(), H = w.image1->height();
    const LD left = -BackOffsetX[d], top = -BackOffsetY[d];
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || e.WorkMark < 2 || e.WorkMark > 4 || e.SavedColour == clNone || !EntityLive(e.Step, d))
            continue;
        const ScreenTransform t(GroupScale[e.Group & 15]);
        Segment s{t.X(e.X1), t.Y(e.Y1), t.X(e.X2), t.Y(e.Y2)};
        clipToBand(s, left, top, 2 * W + left, 2 * H + top);
        EntScreen = {float(s.x1), float(s.y1), float(s.x2), float(s.y2)};
        SetLineTypeStyle(c, std::abs(e.LineType));
        auto at = [&](LD x, LD y, bool moves) {
            if (moves) x += endX - BasePointX, y += endY - BasePointY;
            return TPoint{RoundPixel(float(x)), RoundPixel(float(y))};
        };
        const TPoint a = at(s.x1, s.y1, e.WorkMark != 4), b = at(s.x2, s.y2, e.WorkMark != 3);
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
    }
}

namespace {

// In a 3D view every marked entity shows as one line, its moving ends
// displaced on the plan by (dx, dy) and kept at their heights. The pen is the
// canvas's as it stands.
void drawStretched3D(TCanvas& c, const ForwardProjection3D& view, LD dx, LD dy) {
    const uint8_t d = CurrentDrawing;
    auto pixel = [&](LD px, LD py, float h) {
        const float fx = float(px), fy = float(py);
        return TPoint{RoundPixel(float((view.X(fx, fy) - ViewOriginX) / ScaleDenominator * Zoom)),
                      RoundPixel(float((view.YZ(fx, fy, h) - ViewOriginY) / ScaleDenominator * Zoom))};
    };
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        // A curve's second pair is its size: no end of a band.
        if (e.Step <= 0 || e.WorkMark < 2 || e.WorkMark > 4 || SecondPairIsSize(e)) continue;
        c.Pen.Mode = pmNotXor;
        const bool first = e.WorkMark != 4, second = e.WorkMark != 3;
        const TPoint ends[2] = {pixel(e.X1 + (first ? dx : 0), e.Y1 + (first ? dy : 0), e.Z1),
                                pixel(e.X2 + (second ? dx : 0), e.Y2 + (second ? dy : 0), e.Z2)};
        c.Polyline(ends, 2);
    }
}

// The displacement the last 3D move drew the lines with.
struct Shown3D {
    LD dx = 0, dy = 0;
};
Shown3D shown3D;
KEEP_START_VALUE(shown3D);

}  // namespace

void StretchDragPreview(DrawingWindowBase& w, int X, int Y) {
    if (EditCommand != ecStretch || !StretchBaseFixed) return;
    TCanvas& c = *w.image1->Canvas();
    if (Is3DView) {
        // The plan points are those an earlier move of the 3D block left:
        // the old one need not be where the last move drew, and the base's
        // plan point shifts when a view key moved it on the screen. So the
        // lines go off as they were drawn, unless a refill took them.
        const ForwardProjection3D view(true);
        if (StretchPreviewShown && !PreviewOffScreen) drawStretched3D(c, view, shown3D.dx, shown3D.dy);
        shown3D = {LD(D3ProjX2) - LastPoint3DX, LD(D3ProjY2) - LastPoint3DY};
        drawStretched3D(c, view, shown3D.dx, shown3D.dy);
        StretchPreviewShown = 1;
        return;
    }
    const int passes = CountErasePasses(EraseForm::Cover);
    for (int k = 0; k < passes; ++k) DrawStretchedFigures(c, w, OldEndX, OldEndY, LastPointer);
    DrawStretchedFigures(c, w, NewEndX, NewEndY, TPoint{X, Y});
    MoveDestX = NewEndX;
    MoveDestY = NewEndY;
    StretchPreviewShown = 1;
}
