// Pictures lie under every entity: the bitmaps first, then the metafiles,
// each list in its order. Of a bitmap only the part on the image is copied
// and smoothed, so zooming into a large picture costs the window's size.
#include "render/pictures.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/area_average.h"
#include "render/kind_blocks.h"
#include "render/patterns.h"
#include "render/render_settings.h"
#include "store/dlist.h"

namespace {

// Source pixels and their weights for one output pixel along one axis.
using Taps = std::vector<std::vector<std::pair<int, double>>>;

Taps bilinearTaps(int from, int to) {
    Taps taps(to);
    const double ratio = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double x = (i + 0.5) * ratio - 0.5;
        const double x0 = std::floor(x), f = x - x0;
        auto edge = [&](double v) { return std::clamp(int(v), 0, from - 1); };
        taps[i] = {{edge(x0), 1 - f}, {edge(x0 + 1), f}};
    }
    return taps;
}

TBitmap resample(const TBitmap& source, int width, int height, Taps (*taps)(int, int)) {
    if (width <= 0 || height <= 0) return TBitmap();
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::white);
    if (!source.Empty()) {
        const QImage src = source.image.convertToFormat(QImage::Format_RGB32);
        const Taps tx = taps(src.width(), width), ty = taps(src.height(), height);
        // The rows looked up once.
        std::vector<const QRgb*> rows(size_t(src.height()));
        for (int y = 0; y < src.height(); ++y) rows[size_t(y)] = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int j = 0; j < height; ++j) {
            QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(j));
            for (int i = 0; i < width; ++i) {
                double sum[3] = {0, 0, 0}, weight = 0;
                for (auto [y, wy] : ty[j]) {
                    const QRgb* row = rows[size_t(y)];
                    for (auto [x, wx] : tx[i]) {
                        const double w = wx * wy;
                        const QRgb p = row[x];
                        sum[0] += w * qRed(p), sum[1] += w * qGreen(p), sum[2] += w * qBlue(p);
                        weight += w;
                    }
                }
                if (weight <= 0) continue;
                // The sums are never negative: the cut toward zero is the floor.
                auto k = [&](double v) { return std::clamp(int(v / weight + 0.5), 0, 255); };
                line[i] = qRgb(k(sum[0]), k(sum[1]), k(sum[2]));
            }
        }
    }
    return TBitmap(out);
}

// Screen rectangle of a picture and the part of it inside [lo, hi).
struct Cut {
    float l, t, r, b;
    float cl, ct, cr, cb;
    TRect whole(int ox, int oy) const {
        return {RoundPixel(l) + ox, RoundPixel(t) + oy, RoundPixel(r) + ox, RoundPixel(b) + oy};
    }
    TRect visible(int ox, int oy) const {
        return {RoundPixel(cl) + ox, RoundPixel(ct) + oy, RoundPixel(cr) + ox, RoundPixel(cb) + oy};
    }
};

template <class Item>
Cut screenRect(const Item& item) {
    const ScreenTransform tr(GroupScale[item.Group & 15]);
    return {tr.X(item.X1), tr.Y(item.Y1), tr.X(item.X2), tr.Y(item.Y2), 0, 0, 0, 0};
}

template <class Item>
bool liveFreePicture(const Item& item) {
    const uint8_t d = CurrentDrawing;
    return item.Step >= 1 && item.Step <= DrawingStep[d] && item.TileMode == 0 &&
           LayerVisible[d][item.Group & 15][item.Layer & 15] == 1 && GroupVisible[d][item.Group & 15] == 1;
}

// False when the rectangle lies wholly outside [minX, maxX) x [minY, maxY).
bool cutTo(Cut& c, float minX, float minY, float maxX, float maxY) {
    if (c.r <= minX || c.l >= maxX || c.b <= minY || c.t >= maxY) return false;
    c.cl = std::max(c.l, minX), c.cr = std::min(c.r, maxX);
    c.ct = std::max(c.t, minY), c.cb = std::min(c.b, maxY);
    return true;
}

// The visible part of the picture at its own resolution; empty when the
// rectangle has no width or height.
TBitmap visiblePart(const TBitmap& picture, const Cut& c) {
    if (c.r == c.l || c.b == c.t) return TBitmap();
    const float w = picture.Width(), h = picture.Height();
    const float rw = c.r - c.l, rh = c.b - c.t;
    const TRect src{RoundPixel(w * (c.cl - c.l) / rw), RoundPixel(h * (c.ct - c.t) / rh),
                    RoundPixel(w * (c.cr - c.l) / rw), RoundPixel(h * (c.cb - c.t) / rh)};
    const int tw = RoundPixel(w * (c.cr - c.cl) / rw), th = RoundPixel(h * (c.cb - c.ct) / rh);
    if (tw <= 0 || th <= 0) return TBitmap();
    TBitmap part;
    part.SetSize(tw, th);
    TCanvas& pc = *part.Canvas();
    pc.CopyMode = SRCCOPY;
    pc.CopyRect(TRect{0, 0, tw, th}, picture, src);
    return part;
}

// Smoothed when shown at another width than its own, if smoothing is on.
void drawPlain(TCanvas& back, const TBitmap& picture, const TBitmap& part, const Cut& c, const TRect& dest) {
    if (part.Empty()) return;
    back.CopyMode = SRCCOPY;
    const float shown = std::fabs(c.r - c.l);
    const int w = RoundPixel(std::fabs(c.cr - c.cl)), h = RoundPixel(std::fabs(c.cb - c.ct));
    if (SmoothDrawing && picture.Width() < shown) back.StretchDraw(dest, Enlarge(part, w, h));
    else if (SmoothDrawing && picture.Width() > shown) back.StretchDraw(dest, Shrink(part, w, h));
    else back.StretchDraw(dest, part);
}

}  // namespace

void DrawTransparentBitmap(TCanvas& back, TBitmap& picture, const TRect& whole) {
    const int w = picture.Width(), h = picture.Height();
    const TRect all{0, 0, w, h};
    if (w <= 0 || h <= 0) return;
    // One pixel in from the left of the bottom row, inside the narrowest picture.
    const TColor key = picture.Canvas()->Pixels(std::min(1, w - 1), h - 1);
    TBitmap mask;
    mask.SetSize(w, h);
    TCanvas& m = *mask.Canvas();
    m.CopyMode = SRCCOPY;
    m.CopyRect(all, picture, all);
    m.Brush.Color = clBlack;
    m.BrushCopy(all, picture, all, key);
    m.CopyMode = MERGEPAINT;
    m.CopyRect(all, picture, all);
    back.CopyMode = SRCPAINT;
    back.StretchDraw(whole, mask);
    back.CopyMode = SRCAND;
    back.StretchDraw(whole, picture);
}

namespace {

// The frame takes a pen of its own: what the entity drawn last left differs
// between a repaint and a draw of new records.
void hatchMark(TCanvas& back) {
    back.Brush.Bitmap = SelectionHatch();
    back.Pen.Color = clBlack;
    back.Pen.Style = psSolid;
    back.Pen.Width = 1;
    back.Pen.Mode = pmMask;
}

}  // namespace

TBitmap Enlarge(const TBitmap& source, int width, int height) {
    return resample(source, width, height, bilinearTaps);
}

TBitmap Shrink(const TBitmap& source, int width, int height) {
    if (width <= 0 || height <= 0) return TBitmap();
    QImage out(width, height, QImage::Format_RGB32);
    if (source.Empty()) out.fill(Qt::white);
    else AreaAverage(source.image, out);
    return TBitmap(out);
}

bool DrawBitmapPicture(TCanvas& c, TBitmapItem& item, float l, float t, float r, float b, int ox, int oy, int width,
                       int height) {
    Cut cut{l, t, r, b, 0, 0, 0, 0};
    if (item.Bitmap.Width() <= 0 || item.Bitmap.Height() <= 0) return false;
    if (!cutTo(cut, float(-ox), float(-oy), float(width - ox), float(height - oy))) return false;
    const TRect whole = cut.whole(ox, oy);
    if (item.Shape == 2) {
        DrawTransparentBitmap(c, item.Bitmap, whole);
        return true;
    }
    const TBitmap part = visiblePart(item.Bitmap, cut);
    if (item.Shape == 1) {
        const TRegion ellipse = CreateEllipticRgn(whole.Left, whole.Top, whole.Right, whole.Bottom);
        c.SelectClipRgn(&ellipse);
    }
    drawPlain(c, item.Bitmap, part, cut, cut.visible(ox, oy));
    if (item.Shape == 1) c.SelectClipRgn(nullptr);
    return true;
}

void MarkPickedPicture(TCanvas& c, const TRect& whole, bool ellipse) {
    hatchMark(c);
    if (ellipse) c.Ellipse(whole);
    else c.Rectangle(whole);
}

void CoverEditRect(TCanvas& c, uint8_t group) {
    c.Brush.Color = clWhite;
    SetBrushStyle(c, bsSolid);
    c.Pen.Mode = pmCopy;
    const ScreenTransform tr(GroupScale[group & 15]);
    const auto& e = BitmapEditRect;
    c.Rectangle(RoundPixel(tr.X(e[0])) + OffsetX(), RoundPixel(tr.Y(e[1])) + OffsetY(), RoundPixel(tr.X(e[2])) + OffsetX(),
                RoundPixel(tr.Y(e[3])) + OffsetY());
}

void DrawPastedPictures(const RenderSurface& s, bool wholeView) {
    const uint8_t d = CurrentDrawing;
    TCanvas& back = *s.Back;
    const int ox = OffsetX(), oy = OffsetY();
    for (TBitmapItem& item : BitmapsOf(DrawingBitmaps[d])) {
        CurBitmapItem = &item;
        if (!liveFreePicture(item)) continue;
        // Laid under the drawing now, a picture still marked new would be
        // laid again by the next incremental draw over what lies on it.
        if (wholeView) item.EditMark = 0;
        const Cut c = screenRect(item);
        if (!DrawBitmapPicture(back, item, c.l, c.t, c.r, c.b, ox, oy, s.BackWidth, s.BackHeight)) continue;
        if (item.Picked == 1) MarkPickedPicture(back, c.whole(ox, oy), item.Shape == 1);
        else if (item.Picked == 2) item.Picked = 0;
    }
    for (TMetafileItem& item : MetafilesOf(DrawingMetafiles[d])) {
        CurMetafileItem = &item;
        if (!liveFreePicture(item)) continue;
        const Cut c = screenRect(item);
        item.Metafile.Width = RoundPixel(c.r - c.l);
        item.Metafile.Height = RoundPixel(c.b - c.t);
        back.Draw(RoundPixel(c.l) + ox, RoundPixel(c.t) + oy, item.Metafile);
        if (item.Shape == 1) MarkPickedPicture(back, c.whole(ox, oy), false);
        else if (item.Shape == 2) CoverEditRect(back, item.Group);
    }
}

void PreviewPastedBitmaps(TCanvas& screen, int width, int height) {
    TDList* list = DrawingBitmaps[CurrentDrawing];
    for (TBitmapItem& item : BitmapsOf(list)) {
        CurBitmapItem = &item;
        if (item.Shape != 0 || !liveFreePicture(item)) continue;
        Cut c = screenRect(item);
        if (!cutTo(c, 0, 0, float(width), float(height))) continue;
        const TBitmap part = visiblePart(item.Bitmap, c);
        if (!part.Empty()) screen.StretchDraw(c.visible(0, 0), part);
    }
}
