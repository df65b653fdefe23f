// Straight lines, chains of lines and arcs, and the outlines of closed
// figures collected edge by edge in PolyPoints.
#include <algorithm>
#include <cmath>
#include "state/toolstate.h"
#include "render/ellipses.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/styleline.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

// Writes past the buffer are dropped: a figure with more points than fit is
// drawn as far as it fits.
void putPoint(int32_t pos, float sx, float sy, bool figure) {
    if (pos < 0 || pos > PolyPointsHigh) return;
    PolyPoints[pos] = TPoint{RoundPixel(sx), RoundPixel(sy)};
    if (!figure) return;
    const float px = float(PolyPoints[pos].x), py = float(PolyPoints[pos].y);
    if (!PolyBoxStarted) {
        PolyBox = {px, py, px, py};
        PolyBoxStarted = 1;
    } else {
        PolyBox = {std::min(PolyBox[0], px), std::min(PolyBox[1], py), std::max(PolyBox[2], px),
                   std::max(PolyBox[3], py)};
    }
}

void appendStartPoint(bool figure) { putPoint(++PolyCursor, EntScreen[0], EntScreen[1], figure); }

// Points every 2 degrees from Z1 to Z2 (Z2 raised by 360 when below Z1,
// kept in the entity), then the end point; stored forward or backward.
// pointAt gives the drawing point for the cosine and sine of an angle.
template <typename PointAt>
void appendCurve(TDrawEntity& e, bool backward, bool figure, PointAt pointAt) {
    if (e.Z1 > e.Z2) e.Z2 = e.Z2 + 360;
    // More points than the buffer holds are never stored.
    const long double span = std::trunc(((long double)e.Z2 - e.Z1) / 2);
    const int32_t n = int32_t(std::clamp<long double>(span, -1, PolyPointsHigh + 1));
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const int32_t c = PolyCursor;
    auto store = [&](int32_t pos, double cosA, double sinA) {
        const auto [x, y] = pointAt(cosA, sinA);
        putPoint(pos, t.X(x), t.Y(y), figure);
    };
    // The angle advances by 2 degrees as a turn of the previous cosine and
    // sine: one sine and cosine per curve instead of per point; the error
    // stays many orders below a pixel.
    constexpr double rad = 3.14159265358979323846 / 180;
    const double cos2 = std::cos(2 * rad), sin2 = std::sin(2 * rad);
    double cosA = std::cos(double(e.Z1) * rad), sinA = std::sin(double(e.Z1) * rad);
    for (int32_t i = 0; i <= n; ++i) {
        store(backward ? c + n + 2 - i : c + 1 + i, cosA, sinA);
        const double next = cosA * cos2 - sinA * sin2;
        sinA = sinA * cos2 + cosA * sin2;
        cosA = next;
    }
    store(backward ? c + 1 : c + n + 2, std::cos(double(e.Z2) * rad), std::sin(double(e.Z2) * rad));
    PolyCursor = c + n + 2;
}

void appendEllipse(const TDrawEntity& e) {
    const Turn rotation(e.Z1);
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const int32_t c = PolyCursor;
    for (int32_t i = 0; i <= 180; ++i) {
        const double a = 2.0 * i * (3.14159265358979323846 / 180);
        const WorldPoint p = EllipsePoint(e, std::cos(a), std::sin(a), rotation);
        putPoint(c + 1 + i, t.X(p.x), t.Y(p.y), true);
    }
    PolyCursor = c + 181;
}

void addMargin() {
    const int32_t offX = OffsetX(), offY = OffsetY();
    for (int32_t i = 0, n = PolyPointCount(); i < n; ++i) {
        PolyPoints[i].x += offX;
        PolyPoints[i].y += offY;
    }
}

void drawSingleLine(const RenderSurface& s) {
    float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    if (!ClipToDrawArea(s, x1, y1, x2, y2)) return;
    const int32_t ox = OffsetX(), oy = OffsetY();
    s.StyleLine->ResetDash(RoundPixel(x1) + ox, RoundPixel(y1) + oy);
    s.StyleLine->LineTo(RoundPixel(x2) + ox, RoundPixel(y2) + oy);
}

void drawChainMember(const RenderSurface& s, TDrawEntity& e) {
    if (e.FillColour < 0) {
        if (e.FillColour == -1) PolyCursor = -1;
        if (e.Kind == ekArc) AppendArcPoints(e, false);
        else appendStartPoint(false);
        ChainOpen = 1;
        return;
    }
    // A last piece with no chain open is a chain of its own.
    if (!ChainOpen) PolyCursor = -1;
    if (e.Kind == ekArc) {
        AppendArcPoints(e, false);
    } else {
        appendStartPoint(false);
        putPoint(++PolyCursor, EntScreen[2], EntScreen[3], false);
    }
    addMargin();
    s.Back->Polyline(PolyPoints.data(), PolyPointCount());
    PolyCursor = -1;
    ChainOpen = 0;
}

}  // namespace

void AppendOutlinePoint(float sx, float sy, bool widenBox) { putPoint(++PolyCursor, sx, sy, widenBox); }

void AppendArcPoints(TDrawEntity& e, bool widenBox) {
    const long double cx = e.X1, cy = e.Y1, r = e.X2;
    // Only 2 runs backward; any other direction value is taken as forward
    // so that no stale points of an earlier figure are drawn.
    appendCurve(e, e.Y2 == 2, widenBox, [&](double cosA, double sinA) { return WorldPoint{cx + r * cosA, cy - r * sinA}; });
}

void AppendEllipticalArcPoints(TDrawEntity& e, long double rotation) {
    const Turn turn(rotation);
    appendCurve(e, e.LineType < 0, true, [&](double cosA, double sinA) { return EllipsePoint(e, cosA, sinA, turn); });
}

void AppendOutlineEdge(TDrawEntity& e, bool closing) {
    switch (e.Kind) {
    case ekArc: case ekFilledArc: AppendArcPoints(e, true); break;
    // The same turn as the incremental draw: Pattern, or the Text of a closed figure's part.
    case ekEllipticalArc: case ekFilledEllipticalArc: AppendEllipticalArcPoints(e, EdgeRotation(e)); break;
    case ekEllipse: case ekFilledEllipse:
        if (!closing) {
            appendEllipse(e);
            break;
        }
        [[fallthrough]];
    default: appendStartPoint(true); break;
    }
}

bool CollectOutlineEdge(TDrawEntity& e) {
    if (e.PolyIndex == -1) {
        PolyCursor = -1;
        PolyBoxStarted = 0;
    }
    AppendOutlineEdge(e, e.PolyIndex > 0);
    if (e.PolyIndex <= 0) return false;
    addMargin();
    return true;
}

namespace {

void closeFigure(const RenderSurface& s, TDrawEntity& e) {
    if (Is3DView && e.Text == " ") SetFaceEdgePen3D(*s.Back, e, true, true);
    if (e.Kind < ekFilledFloor) {
        // Unused positions would repeat the last point: the same outline.
        if (PolyCursor >= 2) s.Back->Polygon(PolyPoints.data(), PolyPointCount());
    } else if (e.Kind >= ekFilledEdge) {
        FillClosedFigure(s);
    }
    PolyCursor = -1;
    PolyBoxStarted = 0;
}

}  // namespace

void SetFaceEdgePen3D(TCanvas& c, const TDrawEntity& e, bool zeroFillIsNone, bool pickInWireframeOnly) {
    const TColor contrast = BackColour != 0 ? clBlack : clWhite;
    c.Pen.Style = psSolid;
    if (Render3DMode == 0) {
        const TColor fill = TColor(e.FillColour);
        const bool none = fill == clNone || fill == clWhite || (zeroFillIsNone && fill == 0);
        c.Pen.Color = none ? contrast : fill;
    } else {
        c.Pen.Color = (Render3DMode == 2 && HideLines3D) ? TColor(e.Pattern) : contrast;
    }
    if (e.LineType == 13) {
        c.Pen.Color = 0x808080;
        c.Pen.Style = psDot;
        c.Pen.Width = 1;
        SetBrushStyle(c, bsClear);
    }
    if ((Render3DMode == 0 || !pickInWireframeOnly) && e.Colour == PickColour) c.Pen.Color = PickColour;
}

bool ClipSegment(float& x1, float& y1, float& x2, float& y2, float l, float t, float r, float b) {
    if ((x1 < l && x2 < l) || (y1 < t && y2 < t) || (x1 > r && x2 > r) || (y1 > b && y2 > b)) return false;
    // Moves the outside end a onto the edge where the line crosses it; u is
    // the coordinate tested, v the one interpolated.
    auto cut = [](float& ua, float& va, float ub, float vb, float edge) {
        const long double k = ((long double)edge - ub) / ((long double)ua - ub);
        ua = float(ub + ((long double)ua - ub) * k);
        va = float(vb + k * ((long double)va - vb));
    };
    if (x1 < l && l < x2) cut(x1, y1, x2, y2, l);
    else if (x2 < l && l < x1) cut(x2, y2, x1, y1, l);
    if (y1 < t && t < y2) cut(y1, x1, y2, x2, t);
    else if (y2 < t && t < y1) cut(y2, x2, y1, x1, t);
    if (x1 > r && r > x2) cut(x1, y1, x2, y2, r);
    else if (x2 > r && r > x1) cut(x2, y2, x1, y1, r);
    if (y1 > b && b > y2) cut(y1, x1, y2, x2, b);
    else if (y2 > b && b > y1) cut(y2, x2, y1, x1, b);
    return true;
}

bool ClipToDrawArea(const RenderSurface& s, float& x1, float& y1, float& x2, float& y2) {
    const float offX = float(OffsetX()), offY = float(OffsetY());
    return ClipSegment(x1, y1, x2, y2, -offX, -offY, 2.0f * s.PaintWidth - offX, 2.0f * s.PaintHeight - offY);
}

bool DrawAreaCutsLine(const TDrawEntity& e, int paintWidth, int paintHeight) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const float x1 = t.X(e.X1), y1 = t.Y(e.Y1), x2 = t.X(e.X2), y2 = t.Y(e.Y2);
    float a = x1, b = y1, c = x2, d = y2;
    const float offX = float(OffsetX()), offY = float(OffsetY());
    if (!ClipSegment(a, b, c, d, -offX, -offY, 2.0f * paintWidth - offX, 2.0f * paintHeight - offY)) return true;
    return a != x1 || b != y1 || c != x2 || d != y2;
}

bool EntersOutlineBlock(const TDrawEntity& e) {
    if (e.Kind == ekLine || e.Kind == ekFilledEdge) return true;
    if (Is3DView) return false;
    switch (e.Kind) {
    case ekArc: return e.PolyIndex != 0 || e.FillColour != 0;
    case ekFilledArc: case ekEllipticalArc: case ekFilledEllipticalArc: case ekEllipse: case ekFilledEllipse:
        return e.PolyIndex != 0;
    default: return false;
    }
}

void DrawOutlineBlock(const RenderSurface& s) {
    TDrawEntity& e = *CurEntity;
    const bool stretching = EditCommand == ecStretch;
    // While stretching, an unfilled figure's edges are single lines whatever
    // fill colour they keep: a white one must not make the figure vanish.
    const bool stretchedEdge = e.PolyIndex != 0 && stretching && e.BrushStyle == 2;
    if (((e.Kind == ekLine && (e.FillColour == 0 || Is3DView || stretchedEdge)) || e.Kind == ekFilledEdge) &&
        (e.PolyIndex == 0 || stretchedEdge))
        drawSingleLine(s);
    if (!Is3DView && (e.Kind == ekLine || e.Kind == ekArc) && e.FillColour != 0 && e.PolyIndex == 0)
        drawChainMember(s, e);
    // While stretching, the edges of an unfilled figure are single lines.
    if (stretching && ((e.Kind < ekFilledFloor && e.BrushStyle == 2) || e.Kind == ekFilledFloor)) return;
    if (e.PolyIndex != 0 && CollectOutlineEdge(e)) closeFigure(s, e);
}
