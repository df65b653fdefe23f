// Lines, chains of curve pieces and the edges of closed figures in the
// incremental draw. The screen gets them clipped to the back image; the cache
// bitmap gets them whole, at its own scale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include "state/toolstate.h"
#include "render/damage.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/styleline.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

// Lines whose ends round to one pixel are left to the repair, which draws
// them as the full redraw does; a line one pixel long is drawn here.
void StyledLineOnScreenAndCache(const IncrementalSurface& s, const TDrawEntity& e) {
    const RenderSurface& screen = s.Screen;
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    float cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!ClipToDrawArea(screen, cx1, cy1, cx2, cy2)) return PassedBeyondBackImage();
    // Closed-figure edges are single lines only while an unfilled figure is stretched.
    if (e.PolyIndex != 0 && !(EditCommand == ecStretch && e.BrushStyle == 2)) return;
    if (RoundPixel(x1) == RoundPixel(x2) && RoundPixel(y1) == RoundPixel(y2)) return RecordEntityDamage(screen, e);

    // The cache takes the plan position, also in a 3D view.
    const float g = GroupScale[e.Group & 15];
    const TPoint c1 = CachePointOfPlan(e.X1, e.Y1, g, screen.PaintWidth, screen.PaintHeight);
    const TPoint c2 = CachePointOfPlan(e.X2, e.Y2, g, screen.PaintWidth, screen.PaintHeight);
    SetBrushStyle(*screen.Back, bsClear);
    if (s.Cache) SetBrushStyle(*s.Cache, bsClear);

    TStyleLine& painter = *screen.StyleLine;
    painter.ResetDash(RoundPixel(cx1) + OffsetX(), RoundPixel(cy1) + OffsetY());
    painter.LineTo(RoundPixel(cx2) + OffsetX(), RoundPixel(cy2) + OffsetY());
    if (TCanvas* cache = CacheToDrawOn(s)) {
        painter.Canvas = cache;
        painter.ResetDash(c1.x, c1.y);
        painter.LineTo(c2.x, c2.y);
        painter.Canvas = screen.Back;
    }
}

void DrawCollectedPoints(const IncrementalSurface& s, bool closed) {
    const int32_t last = PolyPointCount() - 1;
    // A closed figure of one or two points (there and back over one segment)
    // is drawn as the full redraw draws it: not at all.
    if (closed && last < 2) return;
    const int32_t offX = OffsetX(), offY = OffsetY();
    // The points are whole pixels of this view: scaled into the cache they
    // round other than a repaint of the whole view does, unless it is that view.
    TCanvas* cache = CacheForCurve(s);
    if (cache) {
        for (int32_t i = 0; i <= last; ++i)
            CachePolyPoints[i] = CachePoint(float(PolyPoints[i].x), float(PolyPoints[i].y), s.Screen.PaintWidth,
                                            s.Screen.PaintHeight);
        std::fill(CachePolyPoints.begin() + last + 1, CachePolyPoints.end(), CachePolyPoints[last]);
    }
    // The points collected get the offsets, the buffer's end the last of them.
    for (int32_t i = 0; i <= last; ++i) {
        PolyPoints[i].x += offX;
        PolyPoints[i].y += offY;
    }
    std::fill(PolyPoints.begin() + last + 1, PolyPoints.end(), PolyPoints[last]);
    if (closed) {
        s.Screen.Back->Polygon(PolyPoints.data(), PolyPointsHigh + 1);
        if (cache) cache->Polygon(CachePolyPoints.data(), PolyPointsHigh + 1);
    } else {
        s.Screen.Back->Polyline(PolyPoints.data(), PolyPointsHigh + 1);
        if (cache) cache->Polyline(CachePolyPoints.data(), PolyPointsHigh + 1);
    }
}

namespace {

// A chain is drawn at its last piece; a last piece with no chain open (a
// polyline of one segment, or the first left after an undo) is a chain of
// its own. Arc points widen the figure box, line ends do not.
void chainPiece(const IncrementalSurface& s, TDrawEntity& e) {
    const bool last = e.FillColour > 0;
    // A piece with no chain open starts one: no point of what was drawn before belongs to it.
    // So does a chain's first piece, as in a repaint: a chain left open
    // before it (its last piece never drawn) gives it no points.
    if (!ChainOpen || e.FillColour == -1) PolyCursor = -1;
    if (e.Kind == ekArc) {
        AppendArcPoints(e, true);
    } else {
        AppendOutlinePoint(EntScreen[0], EntScreen[1], false);
        if (last) AppendOutlinePoint(EntScreen[2], EntScreen[3], false);
    }
    if (!last) {
        ChainOpen = 1;
        return;
    }
    DrawCollectedPoints(s, false);
    PolyCursor = -1;
    ChainOpen = 0;
}

void figureEdge(TDrawEntity& e) {
    if (e.PolyIndex == -1) PolyCursor = -1;
    if (e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc) AppendEllipticalArcPoints(e, EdgeRotation(e));
    else AppendOutlineEdge(e, false);
}

}  // namespace

long double EdgeRotation(const TDrawEntity& e) {
    // An elliptical arc edge of a closed figure keeps its turn in Text.
    if ((e.Kind != ekFilledEllipticalArc && e.Kind != ekEllipticalArc) || e.PolyIndex == 0)
        return (long double)e.Pattern / 1000;
    int32_t r = 0;
    const char* end = e.Text.data() + e.Text.size();
    const auto [ptr, ec] = std::from_chars(e.Text.data(), end, r);
    if (ec != std::errc() || ptr != end) r = e.Pattern;
    return (long double)r / 1000;
}

void DrawIncrementalOutline(const IncrementalSurface& s) {
    TDrawEntity& e = *CurEntity;
    if (Is3DView && e.PolyIndex != 0 && e.Text == " ") {
        TCanvas& screen = *s.Screen.Back;
        SetFaceEdgePen3D(screen, e, false, false);
        if (s.Cache) {
            s.Cache->Pen.Color = screen.Pen.Color;
            s.Cache->Pen.Style = screen.Pen.Style;
        }
    }
    // A figure's edge whatever its fill colour: it is a single line while an
    // unfilled figure is stretched. In 3D a repaint draws a chain's pieces as
    // single lines in their dashes, which a polyline in the pen's own would not lay.
    if ((e.Kind == ekLine && (e.FillColour == 0 || e.PolyIndex != 0 || Is3DView)) || e.Kind == ekFilledEdge)
        StyledLineOnScreenAndCache(s, e);
    if (!Is3DView && (e.Kind == ekLine || e.Kind == ekArc) && e.FillColour != 0 && e.PolyIndex == 0) chainPiece(s, e);
    if (e.PolyIndex < 0 && (EditCommand != ecStretch || e.BrushStyle != 2)) figureEdge(e);
}
