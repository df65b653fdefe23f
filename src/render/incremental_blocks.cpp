// The incremental draw's picture passes and the kind blocks with rules of
// their own: each draws as the full redraw does, then a second time into
// the cache bitmap, or marks the cache stale where it cannot.
#include <algorithm>
#include <cmath>
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/damage.h"
#include "render/dimensions.h"
#include "render/ellipses.h"
#include "render/erase.h"
#include "render/fills.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/pictures.h"
#include "render/points.h"
#include "render/render_settings.h"
#include "render/texts.h"
#include "state/view3d_settings.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

void markStale() { CacheBitmapStale = 1; }

// The cache canvas takes the screen's brush: its pattern, with the style
// that sets its gaps, where the entity has one, else its style.
void copyBrushToCache(TCanvas& cache, const TCanvas& screen, const TDrawEntity& e) {
    cache.Brush.Color = screen.Brush.Color;
    if (e.Pattern != 0 || (Is3DView && Render3DMode != 0)) {
        cache.Brush.Bitmap = screen.Brush.Bitmap;
        cache.Brush.Style = screen.Brush.Style;
    } else {
        SetBrushStyle(cache, screen.Brush.Style);
    }
}

template <class Item>
FillRect cacheRect(const Item& it, const RenderSurface& s) {
    const FillRect r = ItemScreenRect(it.X1, it.Y1, it.X2, it.Y2, it.Group);
    const CacheSpot a = CacheSpotOf(r.x1, r.y1, s.PaintWidth, s.PaintHeight);
    const CacheSpot b = CacheSpotOf(r.x2, r.y2, s.PaintWidth, s.PaintHeight);
    return {float(a.x), float(a.y), float(b.x), float(b.y)};
}

// The picture items linked to a filled round shape follow it to the rectangle.
void placeLinkedItems(const TDrawEntity& e, float x1, float y1, float x2, float y2) {
    const uint8_t d = CurrentDrawing;
    auto place = [&](auto& it) {
        if (it.TileMode == 0 || it.PictureId != e.FillColour || !ItemShown(it.Group, it.Layer)) return;
        it.X1 = x1, it.Y1 = y1, it.X2 = x2, it.Y2 = y2;
    };
    if (e.BrushStyle == 0) ForEachLiveItem<TBitmapItem>(DrawingBitmaps[d], place);
    else if (e.BrushStyle == 1) ForEachLiveItem<TMetafileItem>(DrawingMetafiles[d], place);
}

}  // namespace

void IncrementalBitmapPass(const IncrementalSurface& s) {
    const uint8_t d = CurrentDrawing;
    TCanvas& back = *s.Screen.Back;
    TCanvas* cache = s.Cache;
    const int ox = OffsetX(), oy = OffsetY();
    for (TBitmapItem& it : BitmapsOf(DrawingBitmaps[d])) {
        CurBitmapItem = &it;
        if (!EntityLive(it.Step, d) || it.EditMark != 2 || it.TileMode != 0 || !ItemShown(it.Group, it.Layer)) continue;
        it.EditMark = 0;
        const FillRect r = ItemScreenRect(it.X1, it.Y1, it.X2, it.Y2, it.Group);
        DrawBitmapPicture(back, it, r.x1, r.y1, r.x2, r.y2, ox, oy, s.Screen.BackWidth, s.Screen.BackHeight);
        if (TCanvas* c = CacheToDrawOn(s); c && cache) {
            const FillRect cr = cacheRect(it, s.Screen);
            DrawBitmapPicture(*c, it, cr.x1, cr.y1, cr.x2, cr.y2, 0, 0, c->Width(), c->Height());
        }
        const int x1 = RoundPixel(r.x1), y1 = RoundPixel(r.y1), x2 = RoundPixel(r.x2), y2 = RoundPixel(r.y2);
        if (it.Picked == 1) MarkPickedPicture(back, TRect{x1 + ox, y1 + oy, x2 + ox, y2 + oy}, it.Shape == 1);
        else if (it.Picked == 2) it.Picked = 0;
        // Laid over the drawing, the picture covers what a repaint lays on it:
        // the repair lays that again.
        RecordScreenDamage(s.Screen, Rect(std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::max(x1, x2) + 1,
                                          std::max(y1, y2) + 1));
    }
}

void IncrementalMetafilePass(const IncrementalSurface& s) {
    const uint8_t d = CurrentDrawing;
    for (TMetafileItem& it : MetafilesOf(DrawingMetafiles[d])) {
        CurMetafileItem = &it;
        if (!EntityLive(it.Step, d) || it.TileMode != 0 || !ItemShown(it.Group, it.Layer)) continue;
        // Not on the screen: drawn over it, the picture would cover what the
        // full repaint draws on it. A placed one shows by the repaint that follows.
        if (TCanvas* cache = CacheToDrawOn(s)) {
            const FillRect c = cacheRect(it, s.Screen);
            cache->StretchDraw(Rect(RoundPixel(c.x1), RoundPixel(c.y1), RoundPixel(c.x2), RoundPixel(c.y2)), it.Metafile);
        }
    }
}

void IncrementalFigureFill(const IncrementalSurface& s) {
    TDrawEntity& e = *CurEntity;
    AppendOutlineEdge(e, true);
    if (e.Kind < ekFilledFloor) {
        TCanvas* cache = CacheToDrawOn(s);
        if (cache) copyBrushToCache(*cache, *s.Screen.Back, e);
        DrawCollectedPoints(s, true);
        return;
    }
    if (e.Kind < ekFilledEdge) return;
    const int32_t last = PolyPointCount() - 1;
    if (last < 0) return;
    for (int32_t i = last + 1; i <= PolyPointsHigh; ++i) PolyPoints[i] = PolyPoints[last];
    const int32_t offX = OffsetX(), offY = OffsetY();
    for (TPoint& p : PolyPoints) p.x += offX, p.y += offY;
    FillClosedFigureUnlimited(s.Screen);
    markStale();   // no fill goes into the cache, a metafile neither
}

void IncrementalSnapMarks(const IncrementalSurface& s) { DrawSnapMarks(s.Screen); }

namespace {
// The paint box, when the curve is drawn on it too, with the pen the back
// image draws it with, not the one a band left there: an outline in the
// clear style leaves nothing behind.
TCanvas* paintBoxWithPenOf(const IncrementalSurface& s, const TCanvas& screen) {
    if (s.PaintBox) s.PaintBox->Pen = screen.Pen;
    return s.PaintBox;
}
}  // namespace

void IncrementalCircle(const IncrementalSurface& s) {
    const TDrawEntity& e = *CurEntity;
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    // The square's size whatever the order of its corners: a tool keeps them in click order.
    const float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1), offX = float(OffsetX()), offY = float(OffsetY());
    const float W = 2.0f * s.Screen.PaintWidth, H = 2.0f * s.Screen.PaintHeight;
    auto near = [&](float x, float y) { return x > -offX - w && x < W - offX + w && y > -offY - h && y < H - offY + h; };
    if (!near(x2, y2) && !near(x1, y1)) return PassedBeyondBackImage();
    const long double D = PlanCircleDiagonal(x1, y1, x2, y2);
    if (D == 0) return;
    TCanvas& screen = *s.Screen.Back;
    TCanvas* cache = CacheToDrawOn(s);
    if (e.Kind == ekFilledCircle) {
        placeLinkedItems(e, e.X1, e.Y1, e.X2, e.Y2);
        FillRoundShapeUnlimited(s.Screen);
        markStale();   // no fill goes into the cache, a metafile neither
    } else {
        if (e.BrushStyle == 2) {
            if (s.PaintBox) SetBrushStyle(*s.PaintBox, bsClear);
            if (cache) SetBrushStyle(*cache, bsClear);
        }
        if (D < 2000) {
            screen.Ellipse(RoundPixel(x1) + OffsetX(), RoundPixel(y1) + OffsetY(), RoundPixel(x2) + OffsetX(),
                           RoundPixel(y2) + OffsetY());
            if (TCanvas* box = paintBoxWithPenOf(s, screen))
                box->Ellipse(RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2));
            if (cache) {
                copyBrushToCache(*cache, screen, e);
                const TPoint c1 = CachePoint(x1, y1, s.Screen.PaintWidth, s.Screen.PaintHeight);
                const TPoint c2 = CachePoint(x2, y2, s.Screen.PaintWidth, s.Screen.PaintHeight);
                cache->Ellipse(c1.x, c1.y, c2.x, c2.y);
            }
        } else {
            CircleIntoCurve(e);
            screen.Polygon(CurvePoints.data(), 360);
            std::array<TPoint, 360> pts;
            if (TCanvas* box = paintBoxWithPenOf(s, screen)) {
                for (size_t i = 0; i < pts.size(); ++i) pts[i] = TPoint{CurvePoints[i].x - OffsetX(), CurvePoints[i].y - OffsetY()};
                box->Polygon(pts.data(), 360);
            }
            if (cache && CacheForCurve(s)) {
                copyBrushToCache(*cache, screen, e);
                for (size_t i = 0; i < pts.size(); ++i) pts[i] = CachePixelOf(CurvePoints[i], s.Screen);
                cache->Polygon(pts.data(), 360);
            }
        }
    }
    if (D > 10) CircleSnapMarks(screen);
}

void IncrementalOleFrame(const IncrementalSurface& s) {
    const TDrawEntity& e = *CurEntity;
    auto pixels = [](long double v) { return RoundPixel(float(v / ScaleDenominator * Zoom)); };
    const int left = pixels((long double)e.X1 - ViewOriginX) + s.PaintLeft;
    const int top = pixels((long double)e.Y1 - ViewOriginY) + s.PaintTop;
    OleFrameBounds = Rect(left, top, left + pixels((long double)e.X2 - e.X1), top + pixels((long double)e.Y2 - e.Y1));
}

namespace {
// Whether the pass reaches the arc of CurEntity, of radius r on the screen
// (its centre at EntScreen): one beyond the back image is passed over.
bool arcWithinReach(const IncrementalSurface& s, long double r) {
    const long double x = EntScreen[0], y = EntScreen[1];
    const long double offX = OffsetX(), offY = OffsetY();
    const long double W = 2.0L * s.Screen.PaintWidth, H = 2.0L * s.Screen.PaintHeight;
    const bool near = x + 3 * r > -offX && x < W - offX + r && y + 3 * r > -offY && y < H - offY + r;
    return near || (x > -offX - r && x - 3 * r < W - offX && y > -offY - r && y - 3 * r < H - offY);
}
long double arcScreenRadius(const TDrawEntity& e) { return e.X2 / ScreenTransform(GroupScale[e.Group & 15]).scale * Zoom; }
}  // namespace

void IncrementalArcAngles(const IncrementalSurface& s) {
    TDrawEntity& e = *CurEntity;
    const long double r = arcScreenRadius(e);
    if (arcWithinReach(s, r) && RoundPixel(float(r)) > 1) NormaliseArcAngles(e);
}

void IncrementalArcOrSector(const IncrementalSurface& s) {
    TDrawEntity& e = *CurEntity;
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double r = arcScreenRadius(e);
    if (!arcWithinReach(s, r)) return PassedBeyondBackImage();
    TCanvas& screen = *s.Screen.Back;
    TCanvas* cache = CacheToDrawOn(s);
    const bool sector = e.Kind == ekSector;
    // Between one pixel and one and a half this pass paints no arc where the
    // full redraw does: the repair after it lays the arc as that draws it.
    if (RoundPixel(float(r)) <= 1 && r > 1.0L) RecordEntityDamage(s.Screen, e);
    if (RoundPixel(float(r)) > 1) {
        if (!sector) {
            SetBrushStyle(screen, bsClear);
            if (cache) SetBrushStyle(*cache, bsClear);
        }
        const long double h = std::fabs(e.X2);
        const TPoint lt{RoundPixel(t.X(e.X1 - h)), RoundPixel(t.Y(e.Y1 - h))};
        const TPoint rb{RoundPixel(t.X(e.X1 + h)), RoundPixel(t.Y(e.Y1 + h))};
        NormaliseArcAngles(e);
        const TPoint S = PlanPixel(t, ArcPoint(e, e.Z1)), E = PlanPixel(t, ArcPoint(e, e.Z2));
        const int ox = OffsetX(), oy = OffsetY();
        if (S == E) {
        } else if (sector) {
            screen.Pie(lt.x + ox, lt.y + oy, rb.x + ox, rb.y + oy, S.x, S.y, E.x, E.y);
            markStale();
        } else if (r < 1000) {
            screen.Arc(lt.x + ox, lt.y + oy, rb.x + ox, rb.y + oy, S.x, S.y, E.x, E.y);
            if (TCanvas* box = paintBoxWithPenOf(s, screen))
                box->Arc(lt.x, lt.y, rb.x, rb.y, S.x - ox, S.y - oy, E.x - ox, E.y - oy);
            if (cache && CacheForCurve(s)) {
                const int W2 = s.Screen.PaintWidth, H2 = s.Screen.PaintHeight;
                const TPoint a = CachePoint(float(lt.x), float(lt.y), W2, H2), b = CachePoint(float(rb.x), float(rb.y), W2, H2);
                const TPoint p = CachePixelOf(S, s.Screen), q = CachePixelOf(E, s.Screen);
                cache->Arc(a.x, a.y, b.x, b.y, p.x, p.y, q.x, q.y);
            }
        } else {
            PadCurvePoints(SweepIntoCurve(e.Z1, e.Z2, 1, 0, [&](long double a) { return PlanPixel(t, ArcPoint(e, a)); }));
            screen.Polyline(CurvePoints.data(), 360);
            if (TCanvas* box = paintBoxWithPenOf(s, screen)) {
                std::array<TPoint, 360> pts;
                for (size_t i = 0; i < pts.size(); ++i) pts[i] = TPoint{CurvePoints[i].x - ox, CurvePoints[i].y - oy};
                box->Polyline(pts.data(), 360);
            }
            markStale();
        }
    }
    ArcSnapMarks(s.Screen, e);
}

void IncrementalCurve3D(const IncrementalSurface& s) {
    const TDrawEntity& e = *CurEntity;
    if (e.Kind == ekCircle) DrawCircle(s.Screen);
    else DrawArcOrSector(s.Screen);
    if (e.Kind == ekArc && s.Cache) SetBrushStyle(*s.Cache, bsClear);
    markStale();
}

void IncrementalText(const IncrementalSurface& s) {
    if (Is3DView || PanGesture || !TextInSight(s.Screen)) return;
    TDrawEntity& e = *CurEntity;
    TCanvas* cache = CacheToDrawOn(s);
    if (cache) {
        if (s.Screen.Back->Font.Color == BackColour && BackColour != clWhite) cache->Font.Color = clWhite;
        SetBrushStyle(*cache, bsClear);
        cache->Pen.Mode = pmCopy;
    }
    // An outlined text is stroked in copy mode, as a repaint strokes it,
    // whatever mode the record before it left.
    s.Screen.Back->Pen.Mode = pmCopy;
    DrawTextGlyphs(s.Screen);
    const int64_t fillMode = std::llabs(int64_t(e.PolyIndex)) % 16;
    if (e.DrawMode != 0 && fillMode != 0) return markStale();
    TLogFont lf = TextLogFont;
    if (!cache || !CacheTextFont(e, lf)) return;
    UseTextFont(*cache, lf);
    const TPoint at = CacheTextPlace(e, s.Screen);
    if (e.DrawMode == 0) {
        cache->TextOut(at.x, at.y, e.Text);
    } else {
        cache->BeginPath();
        cache->SetBkMode(TRANSPARENT);
        cache->TextOut(at.x, at.y, e.Text);
        cache->EndPath();
        cache->Pen.Style = psSolid;
        cache->Pen.Width = e.DrawMode & 15;
        cache->Brush.Color = TColor(std::llabs(int64_t(e.PolyIndex)) / 16);
        static constexpr TBrushStyle styles[9] = {bsClear, bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                                   bsCross, bsDiagCross, bsHorizontal, bsVertical};
        const int p = ((e.DrawMode & 0xFF) >> 4) % 16;
        if (p >= 1 && p <= 8) SetBrushStyle(*cache, styles[p]);
        cache->StrokeAndFillPath();
    }
}

void IncrementalPoint(const IncrementalSurface& s) {
    DrawPoint(s.Screen);
    markStale();
}

namespace {

// The current dimension's value in its font on the screen's canvas, and where it goes.
struct PlacedValue {
    std::string text;
    int width = 0;
    DimensionValueSpot spot;
};
PlacedValue placeValue(TCanvas& screen, const TDrawEntity& e, int angle, long double h) {
    PlacedValue v{DimensionValueFor(e, angle)};
    UseTextFont(screen, DimensionValueFont(angle, h));
    v.width = screen.TextWidth(v.text);
    v.spot = PlaceDimensionValue(EntScreen, angle, h, v.width);
    return v;
}
// The height of its value in pixels; nullopt when too small to draw.
std::optional<long double> valueHeight(const TDrawEntity& e) {
    const long double h = e.LineType / ((long double)ScaleDenominator / GroupScale[e.Group & 15]) * Zoom;
    if (!std::isfinite(h) || std::nearbyint(h) <= 1) return std::nullopt;
    return h;
}

}  // namespace

void StoreHiddenDimensionValue(const IncrementalSurface& s) {
    if (Is3DView) return;
    TDrawEntity& e = *CurEntity;
    const std::optional<long double> h = valueHeight(e);
    if (!h) return;
    const PlacedValue v = placeValue(*s.Screen.Back, e, e.Pattern, *h);
    StoreDimensionValue(e, v.spot, v.text);
}

void IncrementalDimension(const IncrementalSurface& s) {
    if (Is3DView) return;
    TDrawEntity& e = *CurEntity;
    TCanvas& screen = *s.Screen.Back;
    TCanvas* cache = CacheToDrawOn(s);
    for (TCanvas* c : {&screen, cache}) {
        if (!c) continue;
        c->Pen.Style = e.Kind == ekTriangleAreaMark ? psDot : psSolid;
        c->Pen.Width = 1;
        SetBrushStyle(*c, bsClear);
    }
    // The screen's line as a repaint draws it, or its dots would shift. One
    // the repaint leaves out whole gets no end marks either: a dot just past
    // the band's edge reaches into the view.
    const bool onScreen = DrawDimensionLine(s.Screen, e);
    if (cache && e.Colour != clNone) {
        const TPoint c1 = CachePoint(EntScreen[0], EntScreen[1], s.Screen.PaintWidth, s.Screen.PaintHeight);
        const TPoint c2 = CachePoint(EntScreen[2], EntScreen[3], s.Screen.PaintWidth, s.Screen.PaintHeight);
        cache->MoveTo(c1.x, c1.y);
        cache->LineTo(c2.x, c2.y);
    }
    const std::optional<long double> h = valueHeight(e);
    if (!h) return;
    screen.Font.Color = 0x008080 == BackColour ? clWhite : 0x008080;
    const int angle = e.Pattern;
    const PlacedValue v = placeValue(screen, e, angle, *h);
    const TLogFont lf = TextLogFont;
    // A repaint leaves out a value on the view's first row or column; so does this draw.
    const int tx = RoundPixel(float(v.spot.x)), ty = RoundPixel(float(v.spot.y));
    if (tx != 0 && ty != 0) screen.TextOut(tx + OffsetX(), ty + OffsetY(), v.text);
    if (cache) CacheDimensionValue(*cache, e, s.Screen, lf, angle, v.width, v.text);
    StoreDimensionValue(e, v.spot, v.text);
    if (e.Kind != ekDimension) return;
    // The end marks go to the screen only.
    if (onScreen && DrawDimensionEndMarks(screen, angle, Zoom, 0.3L * std::min<long double>(Zoom, 10))) markStale();
    if (sunpoya == 1 && cache) {
        cache->Pen.Color = 0x008000;
        SetBrushStyle(*cache, bsClear);
    }
}

void IncrementalEllipticalArc(const IncrementalSurface& s) {
    TDrawEntity& e = *CurEntity;
    if (Is3DView) {
        if (View3DElevation != 0) {
            DrawEllipticalArc(s.Screen);
            markStale();
        }
        return;
    }
    if (e.PolyIndex != 0) return;
    SetBrushStyle(*s.Screen.Back, bsClear);
    if (s.Cache) SetBrushStyle(*s.Cache, bsClear);
    EllipticalArcIntoCurve(e);
    CurveOnScreenAndCache(s, false);
}

void IncrementalEllipse(const IncrementalSurface& s) {
    TDrawEntity& e = *CurEntity;
    if (Is3DView) {
        if (e.Kind == ekEllipse && View3DElevation != 0) {
            DrawEllipse(s.Screen);
            markStale();
        }
        return;
    }
    if (e.PolyIndex != 0) return;
    EllipseIntoCurve(e);
    if (e.Kind == ekEllipse) {
        if (s.Cache) copyBrushToCache(*s.Cache, *s.Screen.Back, e);
        CurveOnScreenAndCache(s, true);
    } else {
        const long double h = e.Y2 > 1 ? (long double)e.X2 * e.Y2 : e.X2;
        placeLinkedItems(e, float(e.X1 - h), float(e.Y1 - h), float(e.X1 + h), float(e.Y1 + h));
        FillRoundShapeUnlimited(s.Screen);
        markStale();   // no fill goes into the cache, a metafile neither
    }
    EllipseSnapMarks(s.Screen, e);
}
