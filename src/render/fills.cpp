// Picture fills and the fills of closed figures, circles and ellipses.
#include "render/fills.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/gradations.h"
#include "render/kind_blocks.h"

FillRect DrawArea(const RenderSurface& s) {
    const float l = -float(OffsetX()), t = -float(OffsetY());
    return {l, t, 2.0f * s.PaintWidth + l, 2.0f * s.PaintHeight + t};
}

bool Reaches(const FillRect& r, const FillRect& a) {
    return r.x2 >= a.x1 && r.y2 >= a.y1 && r.x1 <= a.x2 && r.y1 <= a.y2;
}

FillRect ItemScreenRect(float x1, float y1, float x2, float y2, uint8_t group) {
    const ScreenTransform t(GroupScale[group & 15]);
    return {t.X(x1), t.Y(y1), t.X(x2), t.Y(y2)};
}

void ShowBitmapTooLarge() {
    StatusWarning = 1;
    SetStatusText(BitmapTooLargeMessage);
}

TCopyMode FillCopyMode(uint16_t drawMode) {
    return (drawMode == 0 || drawMode == 1 || drawMode == 3 || drawMode == 6) ? SRCCOPY : SRCAND;
}

namespace {

// Tile width in pixels of a tiled item. A tile size of 0 or less counts as
// 1, and a tile never shrinks below a pixel: the tiles to lay stay bounded.
float tileWidth(int32_t tileSize, uint8_t group) {
    const long double s = GroupScale[group & 15];
    const long double tw = (std::max(tileSize, 1) / 100.0L) / ((long double)ScaleDenominator / s) * Zoom;
    return float(std::max(tw, 1.0L));
}

// Drops the whole tiles that lie beyond the area on each side, keeping the
// grid anchored at the top-left corner, then extends the far sides by one
// tile. The edges jump by whole tiles at once, so a far-off figure costs no
// more than a near one.
void trimTiles(FillRect& r, float tw, float th, const FillRect& a, int& nx, int& ny) {
    auto raise = [](float& v, float t, float edge) {
        const long double k = std::floor(((long double)edge - v) / t) - 1;
        if (k > 0) v = float(v + k * t);
        for (int i = 0; i < 3 && v + t < edge; ++i) v += t;
    };
    auto lower = [](float& v, float t, float edge) {
        const long double k = std::floor(((long double)v - edge) / t) - 1;
        if (k > 0) v = float(v - k * t);
        for (int i = 0; i < 3 && v - t > edge; ++i) v -= t;
    };
    raise(r.x1, tw, a.x1);
    raise(r.y1, th, a.y1);
    lower(r.x2, tw, a.x2);
    lower(r.y2, th, a.y2);
    r.x2 += tw;
    r.y2 += th;
    nx = int(std::min(std::trunc(std::fabs((long double)r.x2 - r.x1) / tw) + 1, 1.0e6L));
    ny = int(std::min(std::trunc(std::fabs((long double)r.y2 - r.y1) / th) + 1, 1.0e6L));
}

}  // namespace

bool BitmapFillPicture(const TBitmapItem& it, FillRect& r, const FillRect& area, TBitmap& out, bool unlimited) {
    const TBitmap& pic = it.Bitmap;
    if (pic.Width() <= 0 || pic.Height() <= 0) return false;
    if (it.TileMode != 2 && unlimited) {
        const FillRect v{std::max(r.x1, area.x1), std::max(r.y1, area.y1), std::min(r.x2, area.x2), std::min(r.y2, area.y2)};
        const int l = RoundPixel(v.x1), t = RoundPixel(v.y1);
        const int w = RoundPixel(v.x2) - l, h = RoundPixel(v.y2) - t;
        if (w <= 0 || h <= 0) return false;
        out.SetSize(w, h);
        out.Canvas()->StretchDraw(Rect(RoundPixel(r.x1) - l, RoundPixel(r.y1) - t, RoundPixel(r.x2) - l, RoundPixel(r.y2) - t), pic);
        r = v;
        return true;
    }
    if (it.TileMode != 2) {
        const int w = RoundPixel(r.x2) - RoundPixel(r.x1), h = RoundPixel(r.y2) - RoundPixel(r.y1);
        if (w >= FillBitmapLimit || h >= FillBitmapLimit) {
            ShowBitmapTooLarge();
            return false;
        }
        if (w <= 0 || h <= 0) return false;
        out.SetSize(w, h);
        out.Canvas()->StretchDraw(Rect(0, 0, w, h), pic);
        return true;
    }
    const float tw = tileWidth(it.TileSize, it.Group);
    const float th = std::max(float((long double)pic.Height() * tw / pic.Width()), 1.0f);
    int nx = 0, ny = 0;
    trimTiles(r, tw, th, area, nx, ny);
    if (!unlimited && (nx * (long double)tw >= FillBitmapLimit || ny * (long double)th >= FillBitmapLimit)) {
        ShowBitmapTooLarge();
        return false;
    }
    const int w = RoundPixel(nx * tw), h = RoundPixel(ny * th), band = RoundPixel(th);
    if (w <= 0 || h <= 0) return false;
    // One row of tiles at the work size, copied into every band.
    TBitmap row;
    row.SetSize(w, band);
    for (int i = 0; i < nx; ++i)
        row.Canvas()->StretchDraw(Rect(int((long long)i * w / nx), 0, int((long long)(i + 1) * w / nx), band), pic);
    out.SetSize(w, h);
    for (int j = 0; j < ny; ++j) out.Canvas()->StretchDraw(Rect(0, j * band, w, (j + 1) * band), row);
    return true;
}

bool MetafileFillPicture(TMetafileItem& it, FillRect& r, const FillRect& area, MetafileFill& out) {
    TMetafile& pic = it.Metafile;
    if (pic.Width <= 0 || pic.Height <= 0) return false;
    out = MetafileFill{&pic, 1, 1};
    if (it.TileMode != 2) {
        pic.Width = RoundPixel(std::fabs(r.x2 - r.x1));
        pic.Height = RoundPixel(std::fabs(r.y2 - r.y1));
        return pic.Width > 0 && pic.Height > 0;
    }
    const float tw = tileWidth(it.TileSize, it.Group);
    const float th = std::max(float((long double)pic.Height * tw / pic.Width), 1.0f);
    pic.Width = RoundPixel(tw);
    pic.Height = RoundPixel(th);
    trimTiles(r, tw, th, area, out.columns, out.rows);
    return true;
}

void DrawMetafileAt(TCanvas& c, const FillRect& r, const MetafileFill& fill) {
    const int x = RoundPixel(r.x1) + OffsetX(), y = RoundPixel(r.y1) + OffsetY();
    const TMetafile& pic = *fill.picture;
    if (fill.columns == 1 && fill.rows == 1) c.StretchDraw(Rect(x, y, x + pic.Width, y + pic.Height), pic);
    else c.DrawTiled(x, y, fill.columns, fill.rows, pic);
}

namespace {

// How the picture items of a figure or round shape are placed and cut.
struct PictureFillPlan {
    const FillRect* worldBox = nullptr;   // figures: the items follow the figure
    TRect pixelBox{};                     // the figure's box on the back image, with worldBox
    FillRect bitmapArea;                  // where bitmap tiles are kept
    bool bitmapLayers = false;            // bitmap items also need their layer shown
    bool unlimited = false;               // no work bitmap refused for its size
    const TRegion* clip = nullptr;        // null: the ellipse inscribed in the item's rectangle
};

TRegion clipFor(const PictureFillPlan& p, const FillRect& r) {
    if (p.clip) return *p.clip;
    return CreateEllipticRgn(RoundPixel(r.x1) + OffsetX(), RoundPixel(r.y1) + OffsetY(), RoundPixel(r.x2) + OffsetX(),
                             RoundPixel(r.y2) + OffsetY());
}

template <class Item>
FillRect placeItem(Item& it, const PictureFillPlan& p) {
    FillRect r = ItemScreenRect(it.X1, it.Y1, it.X2, it.Y2, it.Group);
    if (!p.worldBox) return r;
    // A box already on the figure's pixels stays as it is: showing a drawing
    // never changes it, only a figure that has moved takes its items along.
    const int ox = OffsetX(), oy = OffsetY();
    const TRect& b = p.pixelBox;
    if (RoundPixel(std::min(r.x1, r.x2)) + ox == b.Left && RoundPixel(std::max(r.x1, r.x2)) + ox == b.Right &&
        RoundPixel(std::min(r.y1, r.y2)) + oy == b.Top && RoundPixel(std::max(r.y1, r.y2)) + oy == b.Bottom)
        return r;
    // A projected figure's pixels say nothing of where it lies on the plan:
    // its picture covers them, and the item keeps its place.
    if (Is3DView) return FillRect{float(b.Left - ox), float(b.Top - oy), float(b.Right - ox), float(b.Bottom - oy)};
    it.X1 = p.worldBox->x1, it.Y1 = p.worldBox->y1, it.X2 = p.worldBox->x2, it.Y2 = p.worldBox->y2;
    return ItemScreenRect(it.X1, it.Y1, it.X2, it.Y2, it.Group);
}

// The item is a fill picture of the face.
bool fillsFace(const TBitmapItem& it, const TDrawEntity& e) { return it.TileMode != 0 && it.PictureId == e.FillColour; }
bool fillsFace(const TMetafileItem& it, const TDrawEntity& e) {
    return it.TileMode != 0 && it.PictureId > 0 && it.PictureId == e.FillColour;
}

void drawBitmapItems(const RenderSurface& s, const TDrawEntity& e, const PictureFillPlan& p) {
    TCanvas& c = *s.Back;
    ForEachLiveItem<TBitmapItem>(DrawingBitmaps[CurrentDrawing], [&](TBitmapItem& it) {
        if (!fillsFace(it, e)) return;
        if (p.bitmapLayers && !ItemShown(it.Group, it.Layer)) return;
        FillRect r = placeItem(it, p);
        if (!Reaches(r, p.bitmapArea)) return;
        const TRegion clip = clipFor(p, r);
        TBitmap work;
        if (BitmapFillPicture(it, r, p.bitmapArea, work, p.unlimited)) {
            c.SelectClipRgn(&clip);
            c.CopyMode = FillCopyMode(e.DrawMode);
            const int x = RoundPixel(r.x1) + OffsetX(), y = RoundPixel(r.y1) + OffsetY();
            // Tiles keep their size; the clip cuts what lies beyond the shape.
            if (it.TileMode == 2) c.Draw(x, y, work);
            else c.StretchDraw(Rect(x, y, RoundPixel(r.x2) + OffsetX(), RoundPixel(r.y2) + OffsetY()), work);
            c.SelectClipRgn(nullptr);
        }
        if (it.Picked == 2) it.Picked = 0;
    });
}

void drawMetafileItems(const RenderSurface& s, const TDrawEntity& e, const PictureFillPlan& p) {
    TCanvas& c = *s.Back;
    const FillRect area = DrawArea(s);
    ForEachLiveItem<TMetafileItem>(DrawingMetafiles[CurrentDrawing], [&](TMetafileItem& it) {
        if (!fillsFace(it, e) || !ItemShown(it.Group, it.Layer)) return;
        FillRect r = placeItem(it, p);
        if (!Reaches(r, area)) return;
        const TRegion clip = clipFor(p, r);
        MetafileFill work;
        if (!MetafileFillPicture(it, r, area, work)) return;
        c.SelectClipRgn(&clip);
        DrawMetafileAt(c, r, work);
        c.SelectClipRgn(nullptr);
    });
}

void drawPictureItems(const RenderSurface& s, const TDrawEntity& e, const PictureFillPlan& p) {
    if (e.BrushStyle == 0) drawBitmapItems(s, e, p);
    else drawMetafileItems(s, e, p);
}

}  // namespace

namespace {

// The box of the figure's outline in PolyPoints on the back image, and back
// in drawing units, for the picture items to follow.
struct FigureBox {
    TRect pixels;
    FillRect world;
};

FigureBox figureBox(const TDrawEntity& e) {
    const int n = PolyPointCount();
    const long double offX = OffsetX(), offY = OffsetY();
    int32_t minX = PolyPoints[0].x, minY = PolyPoints[0].y, maxX = minX, maxY = minY;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, PolyPoints[i].x), maxX = std::max(maxX, PolyPoints[i].x);
        minY = std::min(minY, PolyPoints[i].y), maxY = std::max(maxY, PolyPoints[i].y);
    }
    const long double sc = GroupScale[e.Group & 15], unit = (long double)ScaleDenominator / sc;
    auto wx = [&](int32_t p) { return float((p - offX) * unit / Zoom + ViewOriginX / sc); };
    auto wy = [&](int32_t p) { return float((p - offY) * unit / Zoom + ViewOriginY / sc); };
    return {Rect(minX, minY, maxX, maxY), FillRect{wx(minX), wy(minY), wx(maxX), wy(maxY)}};
}

// The items follow the figure's box, which outlives the plan.
PictureFillPlan planOn(const FigureBox& box) {
    PictureFillPlan p;
    p.worldBox = &box.world;
    p.pixelBox = box.pixels;
    return p;
}

void fillClosedFigure(const RenderSurface& s, bool incremental) {
    const TDrawEntity& e = *CurEntity;
    if (PolyCursor < 0 || e.BrushStyle > 4) return;
    const int n = PolyPointCount();   // points past the buffer were dropped
    const TRegion clip = CreatePolygonRgn(PolyPoints.data(), n, ALTERNATE);
    if (e.BrushStyle >= 2) {
        DrawGradationFill(s, e, PolyBox, clip);
        return;
    }
    const FigureBox box = figureBox(e);
    PictureFillPlan p = planOn(box);
    p.bitmapArea = incremental ? DrawArea(s) : FillRect{0, 0, float(s.PaintWidth), float(s.PaintHeight)};
    p.unlimited = incremental;
    p.clip = &clip;
    drawPictureItems(s, e, p);
}

void fillRoundShape(const RenderSurface& s, bool incremental) {
    const TDrawEntity& e = *CurEntity;
    if (e.BrushStyle > 4) return;
    const bool circle = e.Kind == ekFilledCircle;
    const TRegion outline = circle ? TRegion{} : CreatePolygonRgn(CurvePoints.data(), int(CurvePoints.size()), ALTERNATE);
    if (e.BrushStyle >= 2) {
        // The incremental draw copies an ellipse's gradation as figures have it.
        TCopyMode rop;
        if (!incremental || circle) FillRoundGradation(s, e, outline);
        else if (GradationCopyMode(e.DrawMode, rop)) FillRoundGradation(s, e, outline, &rop, true);
        return;
    }
    PictureFillPlan p;
    p.bitmapArea = DrawArea(s);
    p.bitmapLayers = true;
    p.unlimited = incremental;
    p.clip = circle ? nullptr : &outline;
    drawPictureItems(s, e, p);
}

}  // namespace

void PlaceEditedFigurePictures(std::span<TDrawEntity* const> edges) {
    if (Is3DView) return;
    // Most edits change no picture face: they cost a look at each changed
    // record, not a walk of the drawing.
    if (std::none_of(edges.begin(), edges.end(), [](const TDrawEntity* e) { return PictureFaceEdge(*e); })) return;
    // Only edges of figures can mark a figure edited; sorted, the walk finds
    // them in a few steps however many the edit changed.
    std::vector<const TDrawEntity*> figureEdges;
    for (const TDrawEntity* e : edges)
        if (e->PolyIndex != 0) figureEdges.push_back(e);
    std::sort(figureEdges.begin(), figureEdges.end(), std::less<>());
    TDrawEntity* const current = CurEntity;
    PolyCursor = -1;
    PolyBoxStarted = 0;
    bool edited = false;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) {
        CurEntity = &e;
        if (e.PolyIndex == 0 || !EntersOutlineBlock(e) || !EntityInRedraw(e) || !EntityFinite(e) ||
            !ComputeEntityScreen())
            continue;
        if (e.PolyIndex == -1) edited = false;
        edited |= std::binary_search(figureEdges.begin(), figureEdges.end(), &e, std::less<>());
        if (!CollectOutlineEdge(e)) continue;
        if (edited && PictureFaceEdge(e)) {
            const FigureBox box = figureBox(e);
            const PictureFillPlan p = planOn(box);
            auto place = [&](auto& it) {
                if (fillsFace(it, e)) placeItem(it, p);
            };
            if (e.BrushStyle == 0) ForEachLiveItem<TBitmapItem>(DrawingBitmaps[CurrentDrawing], place);
            else ForEachLiveItem<TMetafileItem>(DrawingMetafiles[CurrentDrawing], place);
        }
        PolyCursor = -1;
        PolyBoxStarted = 0;
        edited = false;
    }
    CurEntity = current;
}

void FillClosedFigure(const RenderSurface& s) { fillClosedFigure(s, false); }
void FillClosedFigureUnlimited(const RenderSurface& s) { fillClosedFigure(s, true); }
void FillRoundShape(const RenderSurface& s) { fillRoundShape(s, false); }
void FillRoundShapeUnlimited(const RenderSurface& s) { fillRoundShape(s, true); }
