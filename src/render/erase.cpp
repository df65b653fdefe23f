// The erase routine: each marked entity painted over in the background
// colour where the incremental draw put it, on the back image and in the
// cache bitmap; then the marks move on.
#include "render/erase.h"
#include <vector>
#include <algorithm>
#include <cmath>
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/damage.h"
#include "render/dimensions.h"
#include "render/ellipses.h"
#include "render/kind_blocks.h"
#include "render/render_settings.h"
#include "render/styleline.h"
#include "render/texts.h"
#include "store/place_index.h"
#include "state/view3d_settings.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// The image bounds in paint-box pixels: the back image with its margins.
struct Bounds {
    float L, T, R, B;
};
Bounds imageBounds(const RenderSurface& s) {
    const float offX = float(OffsetX()), offY = float(OffsetY());
    return {-offX, -offY, 2.0f * s.PaintWidth - offX, 2.0f * s.PaintHeight - offY};
}

// Filled shapes are painted over whole and may have covered others.
bool hasBrush(const TDrawEntity& e) { return e.BrushStyle != 2 || e.Pattern != 0; }
bool wasFilled(const TDrawEntity& e) {
    return (e.PolyIndex != 0 && FigureFilled(e)) || (e.Kind == ekCircle && hasBrush(e)) ||
           e.Kind == ekFilledCircle;
}

void coverBitmaps(const RenderSurface& s) {
    TCanvas& c = *s.Back;
    for (TBitmapItem& it : BitmapsOf(DrawingBitmaps[CurrentDrawing])) {
        CurBitmapItem = &it;
        if ((it.Picked != 1 && it.Picked != 3) || it.Step <= 0 || it.TileMode != 0) continue;
        CacheBitmapStale = 1;
        const ScreenTransform t(GroupScale[it.Group & 15]);
        const int l = RoundPixel(t.X(it.X1)) + OffsetX(), top = RoundPixel(t.Y(it.Y1)) + OffsetY();
        const int r = RoundPixel(t.X(it.X2)) + OffsetX(), b = RoundPixel(t.Y(it.Y2)) + OffsetY();
        c.Pen.Color = BackColour;
        c.Pen.Style = psClear;
        c.Pen.Mode = pmCopy;
        c.Brush.Color = BackColour;
        SetBrushStyle(c, bsSolid);
        if (it.Shape == 1) c.Ellipse(l, top, r, b);
        else c.Rectangle(l - 1, top - 1, r + 1, b + 1);
        RecordDamage(Rect(std::min(l, r) - 2, std::min(top, b) - 2, std::max(l, r) + 2, std::max(top, b) + 2));
    }
}

void setUpEraser(const IncrementalSurface& s, const TDrawEntity& e) {
    for (TCanvas* c : {s.Screen.Back, s.Cache}) {
        if (!c) continue;
        c->Pen.Color = c->Font.Color = c->Brush.Color = BackColour;
        c->Pen.Style = psSolid;
        c->Pen.Width = e.Width;
        c->Pen.Mode = pmCopy;
        // A pattern left by a drawn entity would paint its own colours.
        if (!c->Brush.Bitmap.Empty()) c->Brush.Bitmap = TBitmap();
    }
    TCanvas& screen = *s.Screen.Back;
    const bool shadow = e.Text == "kage";
    if (e.Pattern == 0 && !shadow && Is3DView) SetBrushStyle(screen, bsClear);
    else if (e.Kind != ekText && e.Kind != ekPoint) SetBrushStyle(screen, !Is3DView || shadow ? bsSolid : bsClear);
    else if (Is3DView && !shadow) SetBrushStyle(screen, bsClear);
}

TPoint pixel(float sx, float sy) { return TPoint{RoundPixel(sx) + OffsetX(), RoundPixel(sy) + OffsetY()}; }

// The outline of a closed figure as the eraser collects it: one point per
// degree of an arc, every 2 degrees of an elliptical arc, 181 of an ellipse.
void putPoint(int32_t pos, const ScreenTransform& t, WorldPoint p) {
    if (pos >= 0 && pos <= PolyPointsHigh) PolyPoints[pos] = TPoint{RoundPixel(t.X(p.x)), RoundPixel(t.Y(p.y))};
}

template <typename At>
void appendSweep(TDrawEntity& e, long double step, bool backward, At at) {
    if (e.Z1 > e.Z2) e.Z2 += 360;
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const int32_t n = int32_t(std::clamp<long double>(std::trunc(((long double)e.Z2 - e.Z1) / step), 0, PolyPointsHigh));
    const int32_t c = std::min(PolyCursor, int32_t(PolyPointsHigh));
    for (int32_t i = 0; i <= n; ++i) putPoint(backward ? c + n + 2 - i : c + 1 + i, t, at(e.Z1 + i * step));
    putPoint(backward ? c + 1 : c + n + 2, t, at(e.Z2));
    PolyCursor = c + n + 2;
}

// The outline kind of a face a picture or a gradation fills: its points are
// those of the outline, as the draws take them.
uint8_t outlineKind(uint8_t k) {
    switch (k) {
    case ekFilledEdge: return ekLine;
    case ekFilledArc: return ekArc;
    case ekFilledEllipticalArc: return ekEllipticalArc;
    case ekFilledEllipse: return ekEllipse;
    default: return k;
    }
}

void appendEdge(TDrawEntity& e, bool closing) {
    const uint8_t kind = outlineKind(e.Kind);
    if (kind == ekArc && (e.Y2 == 1 || e.Y2 == 2)) {
        appendSweep(e, 1, e.Y2 == 2, [&](long double a) { return ArcPoint(e, a); });
    } else if (kind == ekEllipticalArc && e.LineType != 0) {
        const Turn r(EdgeRotation(e));
        appendSweep(e, 2, e.LineType < 0, [&](long double a) {
            const CosSin k = DegreeCosSin(a);
            return EllipsePoint(e, k.cos, k.sin, r);
        });
    } else if (kind == ekEllipse && !closing) {
        const Turn r(e.Z1);
        const ScreenTransform t(GroupScale[e.Group & 15]);
        const int32_t c = std::min(PolyCursor, int32_t(PolyPointsHigh));
        for (int32_t i = 0; i <= 180; ++i) {
            const CosSin k = DegreeCosSin(2 * i);
            putPoint(c + 1 + i, t, EllipsePoint(e, k.cos, k.sin, r));
        }
        PolyCursor = c + 181;
    } else if (kind == ekLine || kind == ekEllipse) {
        PolyCursor = std::min(PolyCursor, int32_t(PolyPointsHigh)) + 1;
        if (PolyCursor <= PolyPointsHigh) PolyPoints[PolyCursor] = TPoint{RoundPixel(EntScreen[0]), RoundPixel(EntScreen[1])};
    }
}

void clearBrushes(const IncrementalSurface& s) {
    SetBrushStyle(*s.Screen.Back, bsClear);
    if (s.Cache) SetBrushStyle(*s.Cache, bsClear);
}

// The box of the points the figure being collected had from edges before
// its first one painted over, which stay: a figure begun without its first
// edge is drawn with those of the edges shown before it in the list.
std::optional<TRect> pointsBefore;

// A face painted over wipes what lies inside it too, not only along its
// edges, whose boxes each record keeps: the repair takes the whole face.
void recordFaceDamage(const RenderSurface& s, int32_t margin = 1) {
    const int32_t n = PolyPointCount();
    if (n <= 0 || Is3DView) return;
    int32_t l = PolyPoints[0].x, t = PolyPoints[0].y, r = l, b = t;
    for (int32_t i = 1; i < n; ++i) {
        l = std::min(l, PolyPoints[i].x), r = std::max(r, PolyPoints[i].x);
        t = std::min(t, PolyPoints[i].y), b = std::max(b, PolyPoints[i].y);
    }
    std::optional<TRect> face = pointsBefore;
    WidenBox(face, Rect(l - margin, t - margin, r + margin + 1, b + margin + 1));
    RecordScreenDamage(s, *face);
}

// The sides of the figure whose points are being collected. A figure begun
// without its first edge, or whose line edges do not meet end to start (one
// trimmed away), is drawn with sides that no edge of its own lies on, where
// no edge's box keeps the damage.
struct FigureSides {
    bool stray = false, firstKnown = false, endKnown = false;
    TPoint first, end;
} figureSides;

void noteSides(const TDrawEntity& e, bool starts) {
    FigureSides& f = figureSides;
    const bool line = outlineKind(e.Kind) == ekLine;
    const TPoint a{RoundPixel(EntScreen[0]), RoundPixel(EntScreen[1])};
    const TPoint b{RoundPixel(EntScreen[2]), RoundPixel(EntScreen[3])};
    if (starts) f = {e.PolyIndex != -1, line, false, a, {}};
    else if (line && f.endKnown && !(a == f.end)) f.stray = true;
    if (e.PolyIndex > 0 && line && f.firstKnown && !(b == f.first)) f.stray = true;
    f.endKnown = line;
    f.end = b;
}

void eraseFigureEdge(const IncrementalSurface& s, TDrawEntity& e) {
    if (e.PolyIndex == 0) return;
    // A figure starts its own points, as both draws do, also after one left without its closing edge.
    if (e.PolyIndex == -1) PolyCursor = -1;
    if (PolyCursor < 0) pointsBefore = Is3DView ? std::nullopt : FigureBoxBefore(e);
    noteSides(e, PolyCursor < 0);
    appendEdge(e, e.PolyIndex > 0);
    if (e.PolyIndex < 0 || PolyCursor < 0) return;
    // An unfilled figure loses its outline only; what lies inside stays.
    if (wasFilled(e)) {
        // A picture's or gradation's face keeps no pen width: the eraser's reaches past it.
        recordFaceDamage(s.Screen, e.Kind > ekFilledFloor ? std::max<int32_t>(e.Width, 1) + 1 : 1);
    } else {
        clearBrushes(s);
        if (figureSides.stray) recordFaceDamage(s.Screen, std::max<int32_t>(e.Width, 1) + 1);
    }
    DrawCollectedPoints(s, true);
    PolyCursor = -1;
}

void eraseLine(const IncrementalSurface& s, TDrawEntity& e) {
    const Bounds b = imageBounds(s.Screen);
    float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    const bool asLine = e.PolyIndex == 0 || (EditCommand == ecStretch && e.BrushStyle == 2);
    // A line one pixel long goes too, as both draws paint it.
    const bool paint = asLine && !(RoundPixel(x1) == RoundPixel(x2) && RoundPixel(y1) == RoundPixel(y2)) &&
                       ClipSegment(x1, y1, x2, y2, b.L, b.T, b.R, b.B);
    if (paint) {
        SetBrushStyle(*s.Screen.Back, bsClear);
        EntScreen = {x1, y1, x2, y2};
        LineOnScreenAndCache(s, CacheToDrawOn(s), x1, y1, x2, y2);
        // Dashes run between rounded points of their own and can step off the
        // solid line's pixels: go over them as they were drawn.
        const int style = PainterStyleOf(e.LineType);
        if (style > 1 && s.Screen.StyleLine) {
            TStyleLine& painter = *s.Screen.StyleLine;
            const TStyleLine before = painter;
            painter.SetStyle(uint8_t(style));
            painter.SetWidth(e.Width);
            StyledLineOnScreenAndCache(s, e);
            painter = before;
        }
    }
    eraseFigureEdge(s, e);
}

}  // namespace

void CurveOnScreenAndCache(const IncrementalSurface& s, bool closed) {
    TCanvas& screen = *s.Screen.Back;
    closed ? screen.Polygon(CurvePoints.data(), 360) : screen.Polyline(CurvePoints.data(), 360);
    TCanvas* cache = CacheForCurve(s);
    if (!cache) return;
    std::array<TPoint, 360> points;
    for (size_t i = 0; i < points.size(); ++i) points[i] = CachePixelOf(CurvePoints[i], s.Screen);
    closed ? cache->Polygon(points.data(), 360) : cache->Polyline(points.data(), 360);
}

void LineOnScreenAndCache(const IncrementalSurface& s, TCanvas* cache, float x1, float y1, float x2, float y2) {
    s.Screen.Back->MoveTo(RoundPixel(x1) + OffsetX(), RoundPixel(y1) + OffsetY());
    s.Screen.Back->LineTo(RoundPixel(x2) + OffsetX(), RoundPixel(y2) + OffsetY());
    if (!cache) return;
    const TPoint c1 = CachePoint(x1, y1, s.Screen.PaintWidth, s.Screen.PaintHeight);
    const TPoint c2 = CachePoint(x2, y2, s.Screen.PaintWidth, s.Screen.PaintHeight);
    cache->MoveTo(c1.x, c1.y);
    cache->LineTo(c2.x, c2.y);
}

void EllipticalArcIntoCurve(TDrawEntity& e) {
    if (e.Z1 > e.Z2) e.Z2 += 360;
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const Turn r((long double)e.Pattern / 1000);
    const EllipsePixels at(t, e, r);
    PadCurvePoints(SweepIntoCurve(e.Z1, e.Z2, 1, 0, [&](long double a) { return at(DegreeCosSin(a)); }));
}

void CircleIntoCurve(const TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
    const long double r = std::fabs((long double)e.X1 - e.X2) / 2;
    WholeDegreeRingIntoCurve([&](const CosSin& k) { return PlanPixel(t, {cx + r * k.cos, cy - r * k.sin}); });
}

void EllipseIntoCurve(const TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    EllipseRingIntoCurve(t, e, Turn(e.Z1));
}

namespace {

void eraseCircle(const IncrementalSurface& s, const TDrawEntity& e) {
    const Bounds b = imageBounds(s.Screen);
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    // The square's size whatever the order of its corners, as the draw has it.
    const float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    const bool farInside = b.L - w < x2 && x2 < b.R + w && b.T - h < y2 && y2 < b.B + h;
    if (!farInside && (x1 <= b.L - w || x1 >= b.R + w || y1 <= b.T - h || y1 >= b.B + h)) return;
    if (RoundPixel(x1) == RoundPixel(x2)) return;
    const TBrushStyle style = e.Kind == ekCircle && e.BrushStyle == 2 && e.Pattern == 0 ? bsClear : bsSolid;
    SetBrushStyle(*s.Screen.Back, style);
    if (s.Cache) SetBrushStyle(*s.Cache, style);
    if (std::hypot((long double)w, (long double)h) < 2000) {
        const TPoint p1 = pixel(x1, y1), p2 = pixel(x2, y2);
        s.Screen.Back->Ellipse(p1.x, p1.y, p2.x, p2.y);
        if (TCanvas* cache = CacheToDrawOn(s)) {
            const TPoint c1 = CachePoint(x1, y1, s.Screen.PaintWidth, s.Screen.PaintHeight);
            const TPoint c2 = CachePoint(x2, y2, s.Screen.PaintWidth, s.Screen.PaintHeight);
            cache->Ellipse(c1.x, c1.y, c2.x, c2.y);
        }
        return;
    }
    CircleIntoCurve(e);
    CurveOnScreenAndCache(s, true);
}

void eraseArcOrSector(const IncrementalSurface& s, TDrawEntity& e) {
    const Bounds b = imageBounds(s.Screen);
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double P = e.X2 / t.scale * Zoom;
    const long double x = EntScreen[0], y = EntScreen[1];
    const bool near = b.L < x + 3 * P && x < b.R + P && b.T < y + 3 * P && y < b.B + P;
    if (!near && (b.L - P >= x || b.R <= x - 3 * P || b.T - P >= y || b.B <= y - 3 * P)) return;
    if (RoundPixel(float(P)) <= 1) return;
    const bool sector = e.Kind == ekSector;
    if (!sector || !hasBrush(e)) clearBrushes(s);
    const long double r = std::fabs(e.X2);
    const TPoint lt{RoundPixel(t.X(e.X1 - r)), RoundPixel(t.Y(e.Y1 - r))};
    const TPoint rb{RoundPixel(t.X(e.X1 + r)), RoundPixel(t.Y(e.Y1 + r))};
    NormaliseArcAngles(e);
    auto at = [&](long double a) {
        const CosSin k = DegreeCosSin(a);
        return TPoint{RoundPixel(t.X(e.X1 + r * k.cos)), RoundPixel(t.Y(e.Y1 - r * k.sin))};
    };
    const TPoint S = at(e.Z1), E = at(e.Z2);
    if (S == E) return;
    if (!sector && P >= 1000) {
        const int32_t last = SweepIntoCurve(e.Z1, e.Z2, 1, 0, [&](long double a) { return PlanPixel(t, ArcPoint(e, a)); });
        PadCurvePoints(last);
        CurveOnScreenAndCache(s, false);
        return;
    }
    const int ox = OffsetX(), oy = OffsetY();
    const TPoint pts[4] = {lt, rb, S, E};
    TPoint q[4];
    auto shape = [&](TCanvas& c) {
        if (sector) c.Pie(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y);
        else c.Arc(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y);
    };
    for (int i = 0; i < 4; ++i) q[i] = TPoint{pts[i].x + ox, pts[i].y + oy};
    shape(*s.Screen.Back);
    if (TCanvas* cache = CacheToDrawOn(s)) {
        for (int i = 0; i < 4; ++i) q[i] = CachePoint(float(pts[i].x), float(pts[i].y), s.Screen.PaintWidth, s.Screen.PaintHeight);
        shape(*cache);
    }
}

void eraseText(const IncrementalSurface& s, const TDrawEntity& e) {
    const Bounds b = imageBounds(s.Screen);
    const float sx = EntScreen[0], sy = EntScreen[1];
    if (b.L >= sx || b.R <= sx || b.T >= sy || b.B <= sy) return;
    const long double scale = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    if (RoundPixel(float((e.LineType / 10.0L) / scale * Zoom)) <= 1) return;
    TCanvas& screen = *s.Screen.Back;
    SetBrushStyle(screen, bsClear);
    if (s.Cache) SetBrushStyle(*s.Cache, bsClear);
    const long double k = TextSizeDivisor(e), h = e.LineType / k * Zoom;
    TLogFont lf = TextFontFor(e, k);
    UseTextFont(screen, lf);
    lf = TextLogFont;
    const TPoint at = TextOrigin(sx, sy, e.Pattern, h);
    screen.TextOut(at.x + OffsetX(), at.y + OffsetY(), e.Text);
    TCanvas* cache = CacheToDrawOn(s);
    if (!cache || !CacheTextFont(e, lf)) return;
    UseTextFont(*cache, lf);
    const TPoint c = CacheTextPlace(e, s.Screen);
    cache->TextOut(c.x, c.y, e.Text);
}

void erasePoint(const RenderSurface& s) {
    if (RoundPixel(0.3f * Zoom) <= 1) return;
    const float sx = EntScreen[0], sy = EntScreen[1];
    if (sx <= 0 || sx >= s.PaintWidth || sy <= 0 || sy >= s.PaintHeight) return;
    s.Back->Ellipse(RoundPixel(sx - 3) + OffsetX(), RoundPixel(sy - 3) + OffsetY(), RoundPixel(sx + 3) + OffsetX(),
                    RoundPixel(sy + 3) + OffsetY());
}

void eraseDimension(const IncrementalSurface& s, const TDrawEntity& e) {
    TCanvas& screen = *s.Screen.Back;
    TCanvas* cache = CacheToDrawOn(s);
    for (TCanvas* c : {&screen, cache}) {
        if (!c) continue;
        c->Pen.Style = psSolid;
        c->Pen.Width = 1;
    }
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    if (e.Colour != clNone) LineOnScreenAndCache(s, cache, x1, y1, x2, y2);
    const long double h = e.LineType / ((long double)ScaleDenominator / GroupScale[e.Group & 15]) * Zoom;
    if (!std::isfinite(h) || RoundPixel(float(h)) <= 1) return;
    screen.Font.Color = BackColour;
    SetBrushStyle(screen, bsClear);
    const std::string value = DimensionValueFor(e, e.Pattern);
    UseTextFont(screen, DimensionValueFont(e.Pattern, h));
    const TLogFont lf = TextLogFont;
    const int w = screen.TextWidth(value);
    const DimensionValueSpot spot = PlaceDimensionValue(EntScreen, e.Pattern, h, w);
    screen.TextOut(RoundPixel(float(spot.x)) + OffsetX(), RoundPixel(float(spot.y)) + OffsetY(), value);
    if (cache) CacheDimensionValue(*cache, e, s.Screen, lf, e.Pattern, w, value);
}

void eraseEllipticalArc(const IncrementalSurface& s, TDrawEntity& e) {
    clearBrushes(s);
    EllipticalArcIntoCurve(e);
    CurveOnScreenAndCache(s, false);
}

void eraseEllipse(const IncrementalSurface& s, const TDrawEntity& e) {
    if (!hasBrush(e) && e.Kind < ekFilledFloor) clearBrushes(s);
    EllipseIntoCurve(e);
    CurveOnScreenAndCache(s, true);
}

// The full redraw's 3D curves, in the eraser's pen and brush.
void erase3D(const IncrementalSurface& s, const TDrawEntity& e) {
    switch (e.Kind) {
    case ekCircle: DrawCircle(s.Screen); break;
    case ekArc: case ekSector: DrawArcOrSector(s.Screen); break;
    case ekEllipticalArc: DrawEllipticalArc(s.Screen); break;
    default: DrawEllipse(s.Screen); break;
    }
}

void eraseEntity(const IncrementalSurface& s, TDrawEntity& e) {
    const bool plan = !Is3DView, curves3D = Is3DView && View3DElevation != 0;
    const uint8_t k = e.Kind;
    if (k == ekLine) return eraseLine(s, e);
    // A figure's curved edge, and every edge of a face a picture or a
    // gradation fills, goes with the figure's last edge.
    const uint8_t outline = outlineKind(k);
    if ((outline == ekLine || outline == ekArc || outline == ekEllipticalArc || outline == ekEllipse) && plan &&
        e.PolyIndex != 0)
        return eraseFigureEdge(s, e);
    switch (k) {
    case ekCircle: case ekFilledCircle:
        if (plan) eraseCircle(s, e);
        else if (curves3D && k == ekCircle) erase3D(s, e);
        break;
    case ekArc: case ekSector:
        if (plan) eraseArcOrSector(s, e);
        else if (curves3D) erase3D(s, e);
        break;
    case ekText:
        if (plan && !PanGesture) eraseText(s, e);
        break;
    case ekPoint: erasePoint(s.Screen); break;
    case ekDimension:
        if (plan) eraseDimension(s, e);
        break;
    case ekEllipticalArc:
        if (plan) eraseEllipticalArc(s, e);
        else if (curves3D) erase3D(s, e);
        break;
    case ekEllipse:
        if (plan) eraseEllipse(s, e);
        else if (curves3D) erase3D(s, e);
        break;
    default: break;
    }
}

void moveMarkOn(TDrawEntity& e) {
    if (e.DrawState != -2) return;
    if (EditCommand == ecMakeCurved || EditCommand == ecStretch || ToolMode == tmPolyline) {
        e.DrawState = -1;
    } else {
        // An erase retires nothing: the piping symbol retires its own pipe,
        // and what an undo erases waits for redo.
        e.DrawState = 0;
    }
}

}  // namespace

bool CacheTextFont(const TDrawEntity& e, TLogFont& lf) {
    const long double unit = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    const long double cz = DrawingCacheZoom[CurrentDrawing];
    lf.lfHeight = RoundPixel(float(e.LineType / unit / 10 * cz));
    lf.lfWidth = e.FillColour != 0 ? RoundPixel(float(e.FillColour * 0.85L / unit / 10 * cz / 2)) : 0;
    return lf.lfHeight > 0;
}

TPoint CacheTextPlace(const TDrawEntity& e, const RenderSurface& s) {
    const long double unit = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    const long double hc = e.LineType / unit / 10 * DrawingCacheZoom[CurrentDrawing];
    const CacheSpot c = CacheSpotOf(EntScreen[0], EntScreen[1], s.PaintWidth, s.PaintHeight);
    const CosSin a = DegreeCosSin(e.Pattern);
    return TPoint{RoundPixel(float(c.x - a.sin * hc)), RoundPixel(float(c.y - a.cos * hc))};
}

void CacheDimensionValue(TCanvas& cache, const TDrawEntity& e, const RenderSurface& s, TLogFont lf, int angle,
                         long double w, const std::string& value) {
    const long double unit = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    const long double hc = e.LineType / unit * DrawingCacheZoom[CurrentDrawing];
    lf.lfHeight = RoundPixel(float(hc));
    UseTextFont(cache, lf);
    const CacheSpot a = CacheSpotOf(EntScreen[0], EntScreen[1], s.PaintWidth, s.PaintHeight);
    const CacheSpot b = CacheSpotOf(EntScreen[2], EntScreen[3], s.PaintWidth, s.PaintHeight);
    const std::array<float, 4> ends{float(a.x), float(a.y), float(b.x), float(b.y)};
    const DimensionValueSpot spot = PlaceDimensionValue(ends, angle, hc, w);
    cache.TextOut(RoundPixel(float(spot.x)), RoundPixel(float(spot.y)), value);
}

namespace {

// What both erases do before the records: the pictures are covered and the
// fill flag starts clear. False when no record is to be painted over.
bool beginErase(IncrementalSurface& s) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !s.Screen.Back) return false;
    if (!DrawingCacheValid[d]) s.Cache = nullptr;
    coverBitmaps(s.Screen);
    PolyCursor = -1;
    SelectionFillDrawn = 0;
    return DrawingEntities[d] && !EditFlyOutOpen();
}

void eraseRecord(const IncrementalSurface& s, TDrawEntity& e) {
    CurEntity = &e;
    if (wasFilled(e)) SelectionFillDrawn = 1;
    if (EditCommand != ecOffsetLines) CacheBitmapStale = 1;
    if (EntityFinite(e) && IncrementalEntityScreen()) {
        RecordEntityDamage(s.Screen, e);
        setUpEraser(s, e);
        eraseEntity(s, e);
    }
    moveMarkOn(e);
}

// What painting e over writes into it besides its mark: an arc's angles not
// yet as drawn, a figure's or curve's points.
bool eraseWritesInto(const TDrawEntity& e) {
    switch (e.Kind) {
    case ekLine: case ekCircle: case ekFilledCircle: case ekText: case ekPoint: return false;
    case ekArc: case ekSector: {
        if (e.PolyIndex != 0) return true;
        TDrawEntity angles;
        angles.Z1 = e.Z1, angles.Z2 = e.Z2;
        NormaliseArcAngles(angles);
        return angles.Z1 != e.Z1 || angles.Z2 != e.Z2;
    }
    default: return true;
    }
}

// Past most of the view, the repair draws the whole view anew over what is
// painted out: a record is only marked, as painting it out marks it.
void passOver(TDrawEntity& e) {
    CurEntity = &e;
    if (wasFilled(e)) SelectionFillDrawn = 1;
    if (EditCommand != ecOffsetLines) CacheBitmapStale = 1;
    moveMarkOn(e);
}

// What the erase wiped of others is drawn again by the repair its caller
// ends with (RepairDamage), not here: the erased records may still be live.
void endErase() {
    DrawingEntities[CurrentDrawing]->cursor = nullptr;
    SelectionFillDrawn = 0;
}

// What a chain draws with a record erased besides the record's own box,
// up to its start. A chain is drawn in its last piece's colour, in one path:
// that piece picked showed the earlier pieces in the pick colour too, and
// that piece gone takes the earlier pieces' path with it.
void recordChainBefore(const IncrementalSurface& s, const TDrawEntity& e, const TDListNode* node, uint8_t d) {
    if (!node || !IsChainPiece(e)) return;
    // Their path runs from each start to the next one's, beyond a cut piece's box.
    if (e.FillColour > 0 && EntityLive(e.Step, d)) RecordChainDamage(s.Screen, ChainBefore(node, d), e);
    // What the chain draws from the piece before to this one's start.
    if (const TDrawEntity* before = MetBefore(node); before && IsChainPiece(*before) && before->FillColour < 0)
        RecordChainStepDamage(s.Screen, *before, e);
}

// ... and from an erased piece to the next, which takes it itself when it
// goes too: every marked record does where all are erased, but a command
// erasing records of its own leaves a picked next piece on the screen.
void recordChainAfter(const IncrementalSurface& s, const TDrawEntity& e, const TDListNode* node, bool allMarkedGo) {
    if (!node || !IsChainPiece(e) || e.FillColour >= 0) return;
    if (const TDrawEntity* next = MetAfter(node); next && IsChainPiece(*next) && !(allMarkedGo && MarkedForErase(*next)))
        RecordChainStepDamage(s.Screen, e, *next);
}

}  // namespace

void EraseMarked(const IncrementalSurface& surface) {
    IncrementalSurface s = surface;
    if (!beginErase(s)) return;
    const uint8_t d = CurrentDrawing;
    // Most of the view damaged: one box of the whole back image stands for the rest.
    DamageCover cover(s.Screen);
    bool whole = false;
    // Each marked record in list order, with its neighbours in the list:
    // those a chain draws with it are repaired with it.
    auto erase = [&](TDrawEntity& e, const TDListNode* node) {
        if (!MarkedForErase(e)) return;
        if (whole) {
            if (eraseWritesInto(e)) eraseRecord(s, e);
            else passOver(e);
            return;
        }
        recordChainBefore(s, e, node, d);
        eraseRecord(s, e);
        cover.Update();
        // The cache bitmap an offset keeps in use is painted out record by record.
        if (cover.MostOfView() && !Is3DView && (EditCommand != ecOffsetLines || !s.Cache)) {
            whole = true;
            RecordDamage(Rect(0, 0, s.Screen.BackWidth, s.Screen.BackHeight));
        }
        if (!whole) recordChainAfter(s, e, node, true);
    };
    if (EditCommand == ecStretch) {
        // The stretch's own pick colour marks no record for the store.
        for (const TDListNode* n = DrawingEntities[d]->first; n; n = n->next) erase(EntityAt(n), n);
    } else {
        // The store notes every marked record: the drawing is not walked.
        for (TDrawEntity* e : NotedEntitiesOf(d)) erase(*e, PlaceNodeOf(d, *e));
    }
    endErase();
}

bool EraseByPuttingBack(const IncrementalSurface& surface, TDrawEntity& e) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d] || EditFlyOutOpen() || !MarkedForErase(e) ||
        EditCommand == ecStretch || EditCommand == ecOffsetLines || !EntityFinite(e))
        return false;
    CurEntity = &e;
    if (!IncrementalEntityScreen()) return false;
    for (const TDrawEntity* m : NotedEntitiesOf(d))
        if (m != &e && MarkedForErase(*m)) return false;
    if (!PutBackPixelsUnder(surface.Screen, e)) return false;
    IncrementalSurface s = surface;
    beginErase(s);
    passOver(e);
    endErase();
    return true;
}

void EraseRecords(const IncrementalSurface& surface, std::span<TDrawEntity* const> records) {
    IncrementalSurface s = surface;
    if (!beginErase(s)) return;
    const uint8_t d = CurrentDrawing;
    const TDListNode* last = nullptr;
    for (TDrawEntity* e : records) {
        if (!MarkedForErase(*e)) continue;
        const TDListNode* node = PlaceNodeOf(d, *e);
        // The records may be some edges of a figure only: the erase paints
        // over their own points, and the rest of the figure, its face over
        // its whole box, is drawn anew without them. Once for edges in a row.
        const bool edge = e->PolyIndex != 0 && EntersOutlineBlock(*e);
        const bool rowGoesOn = node && last && node->prev == last && EntityAt(last).PolyIndex < 0;
        if (edge && !rowGoesOn) RecordChainStepsAt(s.Screen, *e);
        last = edge ? node : nullptr;
        recordChainBefore(s, *e, node, d);
        eraseRecord(s, *e);
        recordChainAfter(s, *e, node, false);
    }
    endErase();
}
