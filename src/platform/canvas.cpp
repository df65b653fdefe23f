#include "platform/canvas.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include "platform/boundedrect.h"
#include "platform/canvas_geometry.h"
#include "platform/flatten.h"
#include "platform/metafile.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace {

// Colours of the system colour indexes (0x80000000 | index), classic scheme.
constexpr TColor kSystemColours[] = {
    0xC8D0D4, 0x808000, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
    0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
    0xE1FFFF,
};

QRgb rgbOf(TColor c) {
    const TColor r = ColorToRGB(c);
    return qRgb(GetRValue(r), GetGValue(r), GetBValue(r));
}

QColor qcolorOf(TColor c) { return QColor::fromRgb(rgbOf(c)); }

// Cosmetic dash patterns in pixels, on/off alternating; each period divides 24.
QList<qreal> dashPattern(TPenStyle s) {
    switch (s) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

bool isThin(const TPen& p) { return p.Width <= 1; }
bool isDashed(const TPen& p) {
    return isThin(p) && p.Style >= psDash && p.Style <= psDashDotDot;
}

QPen makePen(const TPen& p) {
    if (p.Style == psClear) return QPen(Qt::NoPen);
    QPen q(qcolorOf(p.Color));
    if (isThin(p)) {
        q.setWidth(0);
        q.setCosmetic(true);
        q.setCapStyle(Qt::FlatCap);   // thin lines leave out their last pixel
        if (isDashed(p)) q.setDashPattern(dashPattern(p.Style));
    } else {
        // Wide pens are solid with round ends and joins, whatever the style.
        q.setWidth(p.Width);
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

QPainter::CompositionMode compositionOf(TPenMode m) {
    switch (m) {
    case pmBlack: return QPainter::RasterOp_ClearDestination;
    case pmWhite: return QPainter::RasterOp_SetDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

uint32_t rop2(TPenMode m, uint32_t p, uint32_t d) {
    switch (m) {
    case pmBlack: return 0;
    case pmWhite: return ~0u;
    case pmNop: return d;
    case pmNot: return ~d;
    case pmCopy: return p;
    case pmNotCopy: return ~p;
    case pmMergePenNot: return p | ~d;
    case pmMaskPenNot: return p & ~d;
    case pmMergeNotPen: return ~p | d;
    case pmMaskNotPen: return ~p & d;
    case pmMerge: return p | d;
    case pmNotMerge: return ~(p | d);
    case pmMask: return p & d;
    case pmNotMask: return ~(p & d);
    case pmXor: return p ^ d;
    case pmNotXor: return ~(p ^ d);
    }
    return p;
}

// A ternary raster operation: bit k of the code is the result for
// pattern = k & 4, source = k & 2, destination = k & 1.
uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    switch (code) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0xBB: return ~s | d;
    case 0x33: return ~s;
    default: break;
    }
    uint32_t r = 0;
    for (int k = 0; k < 8; ++k)
        if (code >> k & 1)
            r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    return r;
}

// The six hatches as 8 x 8 bit rows, most significant bit leftmost.
constexpr uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},   // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},   // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // forward diagonal "\"
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // backward diagonal "/"
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xFF},   // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // diagonal cross
};

QImage hatchImage(TBrushStyle s, QRgb colour, bool opaque, QRgb back) {
    QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
    const uint8_t* rows = kHatch[s - bsHorizontal];
    for (int y = 0; y < 8; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 8; ++x) line[x] = (rows[y] >> (7 - x) & 1) ? colour : (opaque ? back : 0);
    }
    return img;
}

QRect normalised(int l, int t, int r, int b) {
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

// The box of Rectangle/Ellipse/Arc: right and bottom edge left out.
QRectF shapeBox(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return QRectF(l, t, r - l - 1, b - t - 1);
}

// The bounding box of an ellipse's path, from its points as the path does.
QRectF ellipseBounds(const QRectF& box) {
    QPointF points[13];
    if (!EllipsePathPoints(box, points)) return {};
    double l = points[0].x(), r = l, t = points[0].y(), b = t;
    for (const QPointF& p : points) {
        l = std::min(l, p.x()), r = std::max(r, p.x());
        t = std::min(t, p.y()), b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Parametric angle (degrees, counter-clockwise on the screen) of the point
// where the radial through (x, y) meets the ellipse of the box.
double radialAngle(const QRectF& box, int x, int y) {
    const QPointF c = box.center();
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / M_PI;
}

enum class ArcKind { Arc, Pie, Chord };

// The start and the counter-clockwise sweep of an arc, in degrees, from its radials.
std::pair<double, double> arcAngles(const QRectF& box, int x1, int y1, int x2, int y2) {
    const double a1 = radialAngle(box, x1, y1);
    double sweep = radialAngle(box, x2, y2) - a1;
    while (sweep <= 0) sweep += 360;   // the same radial twice gives the whole ellipse
    return {a1, sweep};
}

// Into `path`, which is cleared first and keeps its storage.
void arcPath(QPainterPath& path, ArcKind kind, const QRectF& box, int x1, int y1, int x2, int y2) {
    const auto [a1, sweep] = arcAngles(box, x1, y1, x2, y2);
    path.clear();
    if (kind == ArcKind::Pie) path.moveTo(box.center());
    else path.arcMoveTo(box, a1);
    path.arcTo(box, a1, sweep);
    if (kind != ArcKind::Arc) path.closeSubpath();
}

// Consecutive equal points draw nothing in GDI; Qt would mark a pixel. `out`
// is overwritten, with room for one point more (a figure's closing point).
void distinctPoints(const TPoint* pts, int count, std::vector<QPoint>& out) {
    // A buffer padded to its end with its last point hands over a long run
    // of one point: it is passed over first.
    while (count > 1 && pts[count - 1] == pts[count - 2]) --count;
    out.resize(size_t(std::max(count, 0)));
    out.reserve(out.size() + 1);
    size_t n = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint p(pts[i].x, pts[i].y);
        if (n == 0 || out[n - 1] != p) out[n++] = p;
    }
    out.resize(n);
}

QRectF pointsBounds(const std::vector<QPoint>& pts) {
    if (pts.empty()) return {};
    int l = pts[0].x(), r = l, t = pts[0].y(), b = t;
    for (const QPoint& p : pts) {
        l = std::min(l, p.x()); r = std::max(r, p.x());
        t = std::min(t, p.y()); b = std::max(b, p.y());
    }
    return QRectF(l, t, double(r) - l + 1, double(b) - t + 1);
}

bool fullWidth(uint cp) {
    if (cp < 0x80) return false;
    QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
    return SjisLength(s.toStdString()) == 2;
}

// A TRect's area as a QRect (width and height may come out negative).
QRect qrectOf(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// A painter on a shape's layer: it paints what the shape sets, alpha included,
// with the canvas transform moved to the layer's place.
void beginLayer(QPainter& lp, QImage& layer, const QTransform& xform, const QPoint& at) {
    lp.begin(&layer);
    lp.setRenderHint(QPainter::Antialiasing, false);
    lp.setCompositionMode(QPainter::CompositionMode_Source);
    lp.setWorldTransform(xform * QTransform::fromTranslate(-at.x(), -at.y()));
}

}  // namespace

QColor CanvasColour(TColor c) { return qcolorOf(c); }
QRectF CanvasShapeBox(int l, int t, int r, int b) { return shapeBox(l, t, r, b); }
QPainterPath CanvasArcPath(TMetaOp op, const QRectF& box, int x1, int y1, int x2, int y2) {
    QPainterPath path;
    arcPath(path, op == TMetaOp::Arc ? ArcKind::Arc : op == TMetaOp::Pie ? ArcKind::Pie : ArcKind::Chord, box, x1, y1,
            x2, y2);
    return path;
}
QImage CanvasHatch(TBrushStyle style, TColor colour, bool opaque, TColor back) {
    return hatchImage(style, rgbOf(colour), opaque, rgbOf(back));
}
QPen CanvasPen(const TPen& pen) { return makePen(pen); }

TColor ColorToRGB(TColor c) {
    if ((c & 0xFF000000u) == 0x80000000u) {
        const uint32_t i = c & 0xFF;
        return i < std::size(kSystemColours) ? kSystemColours[i] : 0;
    }
    return c & 0xFFFFFF;
}

TRegion CreateRectRgn(int l, int t, int r, int b) { return TRegion{QRegion(normalised(l, t, r, b))}; }

// Building an elliptic region scans every row of it, and a shape filled with
// a picture asks for the same ellipse at each repaint, moved by the scroll.
// The outline is the rounded flattening of the ellipse where it lies, so the
// last region of a size is moved instead of rebuilt only when that outline is
// exactly the last one moved too.
TRegion CreateEllipticRgn(int l, int t, int r, int b) {
    const QRect box = normalised(l, t, r, b);
    if (box.isEmpty()) return TRegion{QRegion(box, QRegion::Ellipse)};
    QPainterPath path;
    path.addEllipse(box.x(), box.y(), box.width(), box.height());
    const QList<QPolygonF> outlines = path.toSubpathPolygons();
    if (outlines.isEmpty()) return TRegion{QRegion(box, QRegion::Ellipse)};
    QPolygon outline = outlines.front().toPolygon();
    outline.translate(-box.x(), -box.y());
    static QPolygon lastOutline;
    static QRegion lastRegion;   // at the origin
    if (outline != lastOutline) {
        lastOutline = outline;
        lastRegion = QRegion(outline, Qt::OddEvenFill);
    }
    return TRegion{lastRegion.translated(box.x(), box.y())};
}

TRegion CreatePolygonRgn(const TPoint* pts, int count, int fillMode) {
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(pts[i].x, pts[i].y);
    return TRegion{QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill)};
}

bool PtInRegion(const TRegion& r, int x, int y) { return r.rgn.contains(QPoint(x, y)); }

// ---------------------------------------------------------------------------

TCanvas::TCanvas(QImage* image) : image_(image) {}
TCanvas::TCanvas(TMetafile* recording) : rec_(recording) {}

TCanvas::~TCanvas() { Flush(); }

void TCanvas::Flush() {
    if (painter_.isActive()) painter_.end();
    painterOpen_ = false;
    painterFont_.reset();
    bits_ = nullptr;
    target_ = QImage();
    penApplied_ = brushApplied_ = false;
}

// The painter stays open across calls. It paints on a header over the image's
// pixels, so that a copy or a replacement of the image is noticed here (the
// pixels move) instead of being painted on behind its back.
bool TCanvas::begin() {
    if (!image_) return false;
    if (painterOpen_) {
        if (image_->constBits() == bits_ && image_->isDetached()) return true;
        Flush();
    }
    if (image_->isNull()) return false;
    const QImage::Format f = image_->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied)
        *image_ = image_->convertToFormat(image_->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                     : QImage::Format_RGB32);
    uchar* bits = image_->bits();
    target_ = QImage(bits, image_->width(), image_->height(), image_->bytesPerLine(), image_->format());
    bits_ = bits;
    painterOpen_ = painter_.begin(&target_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    if (hasClip_) painter_.setClipRegion(clip_);
    if (xformed_) painter_.setWorldTransform(xform_);
    appliedComp_ = QPainter::CompositionMode_SourceOver;
    return true;
}

void TCanvas::setComposition(QPainter::CompositionMode m) {
    if (appliedComp_ != m) {
        painter_.setCompositionMode(m);
        appliedComp_ = m;
    }
}

void TCanvas::applyPen(bool strokes) {
    if (!strokes) {
        if (!penApplied_ || !noPenApplied_) {
            painter_.setPen(Qt::NoPen);
            penApplied_ = noPenApplied_ = true;
        }
        return;
    }
    if (!penApplied_ || noPenApplied_ || !(appliedPen_ == Pen)) {
        painter_.setPen(makePen(Pen));
        appliedPen_ = Pen;
        penApplied_ = true;
        noPenApplied_ = false;
    }
}

// The brush sets the background mode as it is realised: a solid brush makes
// text and dash gaps opaque in its colour, any other brush transparent.
void TCanvas::realiseBrush() {
    const qint64 key = Brush.Bitmap.image.cacheKey();
    if (brushRealised_ && realisedStyle_ == Brush.Style && realisedColor_ == Brush.Color && realisedKey_ == key)
        return;
    brushRealised_ = true;
    realisedStyle_ = Brush.Style;
    realisedColor_ = Brush.Color;
    realisedKey_ = key;
    const bool solid = Brush.Style == bsSolid;
    bkMode_ = solid ? OPAQUE : TRANSPARENT;
    bkColor_ = solid ? ColorToRGB(Brush.Color) : (~ColorToRGB(Brush.Color) & 0xFFFFFF);
}

void TCanvas::StartAfresh() {
    Brush = TBrush();
    brushRealised_ = false;
    bkMode_ = OPAQUE;
    bkColor_ = clWhite;
}

bool TCanvas::brushPaints() const { return !Brush.Bitmap.Empty() || Brush.Style != bsClear; }

bool TCanvas::transparentHatch() const {
    return Brush.Bitmap.Empty() && Brush.Style >= bsHorizontal && bkMode_ == TRANSPARENT;
}

QBrush TCanvas::makeBrush() const {
    if (!Brush.Bitmap.Empty()) {
        QImage pattern = Brush.Bitmap.image.convertToFormat(QImage::Format_RGB32);
        return QBrush(pattern);
    }
    switch (Brush.Style) {
    case bsSolid: return QBrush(qcolorOf(Brush.Color));
    case bsClear: return QBrush(Qt::NoBrush);
    default: return QBrush(hatchImage(Brush.Style, rgbOf(Brush.Color), bkMode_ == OPAQUE, rgbOf(bkColor_)));
    }
}

void TCanvas::applyBrush(bool fills) {
    const BrushKey key{fills, Brush.Style, Brush.Color, Brush.Bitmap.image.cacheKey(), bkMode_, bkColor_};
    if (brushApplied_ && key == appliedBrush_) return;
    painter_.setBrush(fills ? makeBrush() : QBrush(Qt::NoBrush));
    appliedBrush_ = key;
    brushApplied_ = true;
}

// Wide pens and fills without a thin outline go through Qt: `draw` issues the
// Qt calls with the painter's pen and brush. Copy mode and plain strokes use
// Qt's raster operations directly. Where Qt would touch a pixel twice under a
// raster operation (a fill under an outline) or ignore transparency (a
// transparent hatch), the shape is painted onto a layer first and the layer
// combined pixel by pixel, so every pixel gets the operation once.
template <class F>
void TCanvas::paint(const QRectF& bounds, bool fills, bool strokes, F&& draw) {
    if (!begin()) return;
    realiseBrush();
    fills = fills && brushPaints();
    strokes = strokes && Pen.Style != psClear;
    if ((!fills && !strokes) || Pen.Mode == pmNop) return;
    if (Pen.Mode == pmCopy || !(fills && (strokes || transparentHatch()))) {
        setComposition(compositionOf(Pen.Mode));
        applyPen(strokes);
        applyBrush(fills);
        draw(painter_);
        changed();
        return;
    }
    QImage layer;
    const QRect area = layerArea(bounds, layer);
    if (area.isEmpty()) return;
    {
        QPainter lp;
        beginLayer(lp, layer, xform_, area.topLeft());
        lp.setBrush(fills ? makeBrush() : QBrush(Qt::NoBrush));
        lp.setPen(strokes ? makePen(Pen) : QPen(Qt::NoPen));
        draw(lp);
    }
    combineLayer(layer, area.topLeft(), Pen.Mode);
    changed();
}

// A transparent layer over the part of the image a shape can touch.
QRect TCanvas::layerArea(const QRectF& bounds, QImage& layer) const {
    const int margin = Pen.Width + 2;
    QRect area = (xformed_ ? xform_.mapRect(bounds) : bounds).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    area &= target_.rect();
    if (hasClip_) area &= clip_.boundingRect();
    if (area.isEmpty()) return {};
    layer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    return area;
}

QRegion TCanvas::deviceClip(const QRect& area) const {
    QRegion r(area & target_.rect());
    return hasClip_ ? r & clip_ : r;
}

void TCanvas::combineLayer(const QImage& layer, const QPoint& at, TPenMode mode) {
    const QRegion region = deviceClip(QRect(at, layer.size()));
    for (const QRect& rc : region) {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y - at.y()));
            QRgb* dst = reinterpret_cast<QRgb*>(target_.scanLine(y));
            for (int x = rc.left(); x <= rc.right(); ++x) {
                const QRgb s = src[x - at.x()];
                if (qAlpha(s) == 0) continue;
                dst[x] = rop2(mode, s, dst[x]) | 0xFF000000u;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The thin pen: our own rasteriser. It keeps GDI's rules exactly (the last
// pixel left out in either direction, every pixel of a polyline once, dash
// patterns counted along the line and continued over its vertices, gaps in
// the background colour when opaque) and its raster operations cost no more
// than a copy, which Qt's do not.

namespace {

using Rop2Fn = uint32_t (*)(uint32_t, uint32_t);
template <TPenMode M> uint32_t ropOf(uint32_t p, uint32_t d) { return rop2(M, p, d); }
constexpr Rop2Fn kRop2[16] = {
    ropOf<pmBlack>, ropOf<pmWhite>, ropOf<pmNop>, ropOf<pmNot>, ropOf<pmCopy>, ropOf<pmNotCopy>,
    ropOf<pmMergePenNot>, ropOf<pmMaskPenNot>, ropOf<pmMergeNotPen>, ropOf<pmMaskNotPen>, ropOf<pmMerge>,
    ropOf<pmNotMerge>, ropOf<pmMask>, ropOf<pmNotMask>, ropOf<pmXor>, ropOf<pmNotXor>};

// Whether the pen is down at each position of 24 pixels, the common multiple
// of the periods: a position needs one remainder by a constant.
struct DashPattern {
    bool down[24];
    bool dashed = false;
    explicit DashPattern(TPenStyle s) {
        static const std::array<std::array<bool, 24>, 5> tables = [] {
            std::array<std::array<bool, 24>, 5> t{};
            for (int style = psDash; style <= psDashDotDot; ++style) {
                const QList<qreal> steps = dashPattern(TPenStyle(style));
                int period = 0;
                for (qreal v : steps) period += int(v);
                for (int p = 0; p < 24; ++p) {
                    int at = p % period, i = 0;
                    while (at >= int(steps[i])) at -= int(steps[i++]);
                    t[size_t(style)][size_t(p)] = i % 2 == 0;
                }
            }
            return t;
        }();
        dashed = s >= psDash && s <= psDashDotDot;
        std::copy_n(dashed ? tables[size_t(s)].data() : tables[0].data(), 24, down);
    }
    bool on(int64_t pos) const { return !dashed || down[uint64_t(pos) % 24]; }
};

// Calls plot(x, y, index along the line) for the pixels of a -> b without b,
// inside box. The minor coordinate is the major step times the slope, rounded.
template <class Plot>
void rasterLine(QPoint a, QPoint b, const QRect& box, Plot&& plot) {
    const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx <= 1 && ady <= 1) {   // one step, as most steps of a curve's outline
        if ((adx || ady) && a.x() >= box.left() && a.x() <= box.right() && a.y() >= box.top() && a.y() <= box.bottom())
            plot(a.x(), a.y(), 0);
        return;
    }
    const bool xMajor = adx >= ady;
    const int64_t n = xMajor ? adx : ady;
    if (n == 0 || box.isEmpty()) return;
    const int64_t amaj = n, amin = xMajor ? ady : adx;
    const int sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1, sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t maj0 = xMajor ? a.x() : a.y(), min0 = xMajor ? a.y() : a.x();
    const int64_t lo = xMajor ? box.left() : box.top(), hi = xMajor ? box.right() : box.bottom();
    const int64_t minLo = xMajor ? box.top() : box.left(), minHi = xMajor ? box.bottom() : box.right();
    // Steps whose major coordinate lies inside the box.
    int64_t i0 = 0, i1 = n;
    if (sMaj > 0) { i0 = std::max(i0, lo - maj0); i1 = std::min(i1, hi - maj0 + 1); }
    else { i0 = std::max(i0, maj0 - hi); i1 = std::min(i1, maj0 - lo + 1); }
    if (i0 >= i1) return;
    const int64_t twoMaj = 2 * amaj;
    int64_t minor = min0, err = amaj;   // at step 0: amaj / twoMaj is 0
    if (i0 > 0) {
        const __int128 num = __int128(2) * i0 * amin + amaj;   // i0 * amin may pass 2^63
        minor += sMin * int64_t(num / twoMaj);
        err = int64_t(num % twoMaj);
    }
    int64_t major = maj0 + sMaj * i0;
    for (int64_t i = i0; i < i1; ++i) {
        if (minor >= minLo && minor <= minHi) {
            if (xMajor) plot(int(major), int(minor), i);
            else plot(int(minor), int(major), i);
        }
        major += sMaj;
        err += 2 * amin;
        if (err >= twoMaj) { err -= twoMaj; minor += sMin; }
    }
}

}  // namespace

namespace {

// What the thin pen paints with and onto, gathered once a stroke.
struct ThinStroke {
    QRect box;
    bool exact;                // a clip of more than one rectangle, tested pixel by pixel
    const QRegion& clip;
    DashPattern dash;
    bool gaps;
    QRgb pen, back;
    TPenMode mode;
    uchar* bits;
    qsizetype bpl;
};

ThinStroke thinStrokeOf(const TPen& p, bool hasClip, const QRegion& clip, QImage& target, int bkMode, TColor bkColor) {
    const DashPattern dash(p.Style);
    return {hasClip ? clip.boundingRect() & target.rect() : target.rect(),
            hasClip && clip.rectCount() > 1,
            clip,
            dash,
            dash.dashed && bkMode == OPAQUE,
            rgbOf(p.Color),
            rgbOf(bkColor),
            TPenMode(p.Mode & 15),
            target.bits(),
            target.bytesPerLine()};
}

// The box of a polyline's points: every pixel rasterLine gives along it lies within.
QRect pointsBox(const QPoint* line, size_t count) {
    int l = line[0].x(), r = l, top = line[0].y(), b = top;
    for (size_t k = 1; k < count; ++k) {
        l = std::min(l, line[k].x()), r = std::max(r, line[k].x());
        top = std::min(top, line[k].y()), b = std::max(b, line[k].y());
    }
    return QRect(QPoint(l, top), QPoint(r, b));
}

// Whether the points' box lies within the picture's: Qt's own test is a
// call for every polyline, and a box of points is never empty.
bool boxWithin(const QRect& box, const QRect& points) {
    return points.left() >= box.left() && points.right() <= box.right() && points.top() >= box.top() &&
           points.bottom() <= box.bottom();
}

// The solid pen along one polyline inside a rectangle: put(pixel) for the
// pixels rasterLine gives, in its order. A polyline wholly inside, as nearly
// every one, is stepped by pointer with no test per pixel: most of its
// segments are a single step, as on a curve's outline.
template <class Put>
void solidLine(const ThinStroke& t, const QPoint* line, size_t count, Put&& put) {
    if (count < 2) return;
    const QRect& box = t.box;
    uchar* const bits = t.bits;
    const qsizetype bpl = t.bpl;
    if (!boxWithin(box, pointsBox(line, count))) {
        for (size_t k = 1; k < count; ++k)
            rasterLine(line[k - 1], line[k], box,
                       [&](int x, int y, int64_t) { put(reinterpret_cast<QRgb*>(bits + y * bpl) + x); });
        return;
    }
    // Inside the picture every coordinate and difference fits an int.
    for (size_t k = 1; k < count; ++k) {
        const QPoint a = line[k - 1];
        const int dx = line[k].x() - a.x(), dy = line[k].y() - a.y();
        uchar* p = bits + a.y() * bpl + qsizetype(a.x()) * 4;
        if (unsigned(dx + 1) <= 2 && unsigned(dy + 1) <= 2) {
            if (dx | dy) put(reinterpret_cast<QRgb*>(p));
            continue;
        }
        const int adx = std::abs(dx), ady = std::abs(dy);
        const bool xMajor = adx >= ady;
        const int n = xMajor ? adx : ady, amin = xMajor ? ady : adx;
        const qsizetype sx = dx < 0 ? -4 : 4, sy = dy < 0 ? -bpl : bpl;
        const qsizetype stepMajor = xMajor ? sx : sy, stepMinor = xMajor ? sy : sx;
        // As rasterLine: the minor coordinate moves when twice the steps
        // times the slope, plus one, pass the next whole.
        const int twoMaj = 2 * n, twoMin = 2 * amin;
        int err = n;
        for (int i = 0; i < n; ++i) {
            put(reinterpret_cast<QRgb*>(p));
            p += stepMajor;
            err += twoMin;
            if (err >= twoMaj) err -= twoMaj, p += stepMinor;
        }
    }
}

// Draws the thin pen along each polyline (device points; a closed figure
// repeats its first point at the end), one dash pattern through each:
// each(line) calls line(points, count) for every polyline. Under a clip of
// many rectangles each pixel is tested against it.
template <class EachLine>
void strokeThinTested(const ThinStroke& t, EachLine&& each) {
    const Rop2Fn rop = kRop2[t.mode];
    uchar* const bits = t.bits;
    const qsizetype bpl = t.bpl;
    const QRgb pen = t.pen;
    auto at = [&](int x, int y) { return reinterpret_cast<QRgb*>(bits + y * bpl) + x; };
    auto stroke = [&](auto&& plot) {
        each([&](const QPoint* line, size_t count) {
            int64_t along = 0;
            for (size_t k = 1; k < count; ++k) {
                const QPoint a = line[k - 1], b = line[k];
                rasterLine(a, b, t.box, [&](int x, int y, int64_t i) { plot(x, y, along + i); });
                along += std::max(std::abs(int64_t(b.x()) - a.x()), std::abs(int64_t(b.y()) - a.y()));
            }
        });
    };
    // The solid pen inside a rectangle, the common case, without the tests per
    // pixel and with the pen mode known to the compiler: a call per pixel
    // would keep the reads of the pixels beneath from overlapping.
    if (!t.dash.dashed && !t.exact) {
        auto solid = [&](auto&& put) { each([&](const QPoint* line, size_t count) { solidLine(t, line, count, put); }); };
        // A pen whose mode gives the same colour over anything (black under
        // mask, copy) need not read what lies beneath.
        const QRgb over0 = rop(pen, 0) | 0xFF000000u, over1 = rop(pen, 0xFFFFFFu) | 0xFF000000u;
        if (over0 == over1) {
            solid([&](QRgb* p) { *p = over0; });
            return;
        }
        auto inMode = [&]<int M>(std::integral_constant<int, M>) {
            solid([&](QRgb* p) { *p = rop2(TPenMode(M), pen, *p) | 0xFF000000u; });
        };
        [&]<int... M>(std::integer_sequence<int, M...>) {
            ((t.mode == M ? inMode(std::integral_constant<int, M>{}) : void()), ...);
        }(std::make_integer_sequence<int, 16>{});
        return;
    }
    stroke([&](int x, int y, int64_t pos) {
        const bool on = t.dash.on(pos);
        if (!on && !t.gaps) return;
        if (t.exact && !t.clip.contains(QPoint(x, y))) return;
        QRgb* p = at(x, y);
        *p = rop(on ? pen : t.back, *p) | 0xFF000000u;
    });
}

// The same. Under a clip of many rectangles (a repair's damage) a polyline
// within one of them is drawn as inside a rectangle and one that meets none
// is passed over, the pixels of a line lying within its points' box: only the
// rest is tested pixel by pixel, each test a look through every rectangle.
template <class EachLine>
void strokeThin(const ThinStroke& t, EachLine&& each) {
    if (!t.exact) return strokeThinTested(t, each);
    each([&](const QPoint* line, size_t count) {
        if (count < 2) return;
        const QRect ends = pointsBox(line, count);
        const QRect* within = nullptr;
        bool meets = false;
        for (const QRect& part : t.clip) {
            if (part.contains(ends)) {
                within = &part;
                break;
            }
            meets = meets || part.intersects(ends);
        }
        const auto one = [&](auto&& draw) { draw(line, count); };
        if (within) {
            ThinStroke inside = t;
            inside.box = *within & t.box;
            inside.exact = false;
            strokeThinTested(inside, one);
        } else if (meets) {
            strokeThinTested(t, one);
        }
    });
}

}  // namespace

void TCanvas::thinStroke(const std::vector<std::vector<QPoint>>& lines) {
    strokeThin(thinStrokeOf(Pen, hasClip_, clip_, target_, bkMode_, bkColor_), [&](auto&& line) {
        for (const std::vector<QPoint>& l : lines) line(l.data(), l.size());
    });
}

// Clears the outline's pixels from a fill layer, so that the fill and the
// outline each reach a pixel once.
void TCanvas::cutOutline(QImage& layer, const QPoint& at, const std::vector<std::vector<QPoint>>& lines) {
    const QRect box(at, layer.size());
    for (const std::vector<QPoint>& line : lines)
        for (size_t k = 1; k < line.size(); ++k)
            rasterLine(line[k - 1], line[k], box, [&](int x, int y, int64_t) {
                reinterpret_cast<QRgb*>(layer.scanLine(y - at.y()))[x - at.x()] = 0;
            });
}

// Whether a shape would fill its inside now: callers that must prepare the
// fill ask first.
bool TCanvas::fillsNow(bool fills) {
    if (!fills || !begin()) return false;
    realiseBrush();
    return brushPaints();
}

// A shape with a thin pen (or none): `fill` paints the inside with Qt, the
// outline (overwritten: mapped to the device) is drawn by thinStroke.
// Points are logical; `bounds` gives their bounding box when a layer needs it.
template <class Bounds, class Fill>
void TCanvas::thinShape(Bounds&& bounds, bool fills, Fill&& fill, std::vector<std::vector<QPoint>>& outline) {
    if (!begin()) return;
    realiseBrush();
    fills = fills && brushPaints();
    const bool strokes = Pen.Style != psClear && !outline.empty();
    if ((!fills && !strokes) || Pen.Mode == pmNop) return;
    if (strokes && xformed_)
        for (std::vector<QPoint>& line : outline)
            for (QPoint& p : line) p = xform_.map(p);
    if (fills) {
        if (Pen.Mode == pmCopy || (!strokes && !transparentHatch())) {
            setComposition(compositionOf(Pen.Mode));
            applyPen(false);
            applyBrush(true);
            fill(painter_);
        } else {
            QImage layer;
            const QRect area = layerArea(bounds(), layer);
            if (!area.isEmpty()) {
                {
                    QPainter lp;
                    beginLayer(lp, layer, xform_, area.topLeft());
                    lp.setPen(Qt::NoPen);
                    lp.setBrush(makeBrush());
                    fill(lp);
                }
                if (strokes) cutOutline(layer, area.topLeft(), outline);
                combineLayer(layer, area.topLeft(), Pen.Mode);
            }
        }
    }
    if (strokes) thinStroke(outline);
    changed();
}

namespace {

// Curves are flattened at eight times the size, so that the polygon follows
// them to the pixel.
constexpr double kFlatten = 8;

}  // namespace

// A curve or any path: outlined as its flattened polygon, filled as that
// polygon, so that fill and outline meet without gaps.
void TCanvas::pathShape(const QPainterPath& path, bool fills, bool strokes) {
    if (strokes && Pen.Style != psClear && !isThin(Pen)) {
        paint(path.boundingRect(), fills, true, [&](QPainter& p) { p.drawPath(path); });
        return;
    }
    FlattenToPixels(path, kFlatten, outline_);
    outlineShape([&] { return path.boundingRect(); }, path.fillRule(), fills, strokes);
}

// The flattened outline in outline_ (logical pixels), filled by `rule` and
// stroked with the thin pen; bounds() gives the curve's bounding box.
template <class Bounds> void TCanvas::outlineShape(Bounds&& bounds, Qt::FillRule rule, bool fills, bool strokes) {
    std::vector<std::vector<QPoint>>& outline = outline_;
    // The inside is the polygons with pixel (x, y) at the point (x, y): Qt's
    // fills sample pixel centres, half a pixel on.
    QPainterPath inside;
    if (fillsNow(fills)) {
        inside.setFillRule(rule);
        for (const std::vector<QPoint>& line : outline) {
            QPolygonF closed;
            closed.reserve(qsizetype(line.size()));
            for (const QPoint& p : line) closed << QPointF(p.x() + 0.5, p.y() + 0.5);
            inside.addPolygon(closed);
            inside.closeSubpath();
        }
    }
    if (!strokes) outline.clear();
    thinShape([&] { return bounds().adjusted(0, 0, 1, 1); }, fills, [&](QPainter& p) { p.drawPath(inside); }, outline);
}

// ---------------------------------------------------------------------------
// Lines and shapes

void TCanvas::MoveTo(int x, int y) {
    penPos_ = TPoint{x, y};
    if (rec_) record(TMetaOp::MoveTo, {x, y});
    else if (inPath_) path_.moveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = penPos_;
    penPos_ = TPoint{x, y};
    if (rec_) { record(TMetaOp::LineTo, {x, y}); return; }
    if (inPath_) {
        if (path_.elementCount() == 0) path_.moveTo(from.x, from.y);
        path_.lineTo(x, y);
        return;
    }
    if (Pen.Style == psClear || Pen.Mode == pmNop) return;
    if (!isThin(Pen)) {
        const QRectF bounds = QRectF(QPointF(from.x, from.y), QPointF(x, y)).normalized().adjusted(0, 0, 1, 1);
        paint(bounds, false, true, [&](QPainter& p) { p.drawLine(from.x, from.y, x, y); });
        return;
    }
    if (!begin()) return;
    realiseBrush();
    QPoint a(from.x, from.y), b(x, y);
    if (xformed_) { a = xform_.map(a); b = xform_.map(b); }
    const QPoint segment[2] = {a, b};
    strokeThin(thinStrokeOf(Pen, hasClip_, clip_, target_, bkMode_, bkColor_),
               [&](auto&& line) { line(segment, 2); });
    changed();
}

void TCanvas::Lines(const TPoint* ends, int count) {
    count &= ~1;
    if (count <= 0) return;
    // Recorded, traced into a path, or drawn by Qt: as the pairs of calls.
    if (rec_ || inPath_ || Pen.Style == psClear || Pen.Mode == pmNop || !isThin(Pen)) {
        for (int i = 0; i < count; i += 2) {
            MoveTo(ends[i].x, ends[i].y);
            LineTo(ends[i + 1].x, ends[i + 1].y);
        }
        return;
    }
    penPos_ = ends[count - 1];
    if (!begin()) return;
    realiseBrush();
    strokeThin(thinStrokeOf(Pen, hasClip_, clip_, target_, bkMode_, bkColor_), [&](auto&& line) {
        for (int i = 0; i < count; i += 2) {
            QPoint segment[2] = {QPoint(ends[i].x, ends[i].y), QPoint(ends[i + 1].x, ends[i + 1].y)};
            if (xformed_) segment[0] = xform_.map(segment[0]), segment[1] = xform_.map(segment[1]);
            line(segment, 2);
        }
    });
    changed();
}

TMetaArgs TCanvas::pointArgs(const TPoint* pts, int count) {
    TMetaArgs args;
    args.reserve(size_t(std::max(count, 0)) * 2);
    for (int i = 0; i < count; ++i) {
        args.push_back(pts[i].x);
        args.push_back(pts[i].y);
    }
    return args;
}

void TCanvas::Polyline(const TPoint* pts, int count) {
    if (count <= 0) return;
    if (rec_) { record(TMetaOp::Polyline, pointArgs(pts, count)); return; }
    outline_.resize(1);
    std::vector<QPoint>& q = outline_[0];
    distinctPoints(pts, count, q);
    if (inPath_) {
        path_.moveTo(q[0]);
        for (size_t i = 1; i < q.size(); ++i) path_.lineTo(q[i]);
        return;
    }
    if (q.size() < 2) return;
    if (!isThin(Pen)) {
        paint(pointsBounds(q), false, true, [&](QPainter& p) { p.drawPolyline(q.data(), int(q.size())); });
        return;
    }
    thinShape([&] { return pointsBounds(q); }, false, [](QPainter&) {}, outline_);
}

void TCanvas::Polygon(const TPoint* pts, int count) {
    if (count <= 0) return;
    if (rec_) { record(TMetaOp::Polygon, pointArgs(pts, count)); return; }
    outline_.resize(1);
    std::vector<QPoint>& q = outline_[0];
    distinctPoints(pts, count, q);
    if (q.size() > 1 && q.front() == q.back()) q.pop_back();
    if (inPath_) {
        path_.addPolygon(QPolygonF(QPolygon(QList<QPoint>(q.begin(), q.end()))));
        path_.closeSubpath();
        return;
    }
    if (q.size() < 2) return;
    if (Pen.Style != psClear && !isThin(Pen)) {
        paint(pointsBounds(q), true, true,
              [&](QPainter& p) { p.drawPolygon(q.data(), int(q.size()), Qt::OddEvenFill); });
        return;
    }
    // The outline is mapped to the device in place; the fill wants the points as given.
    std::vector<QPoint> given;
    if (xformed_) given = q;
    const std::vector<QPoint>& logical = xformed_ ? given : q;
    const size_t n = q.size();
    q.push_back(q.front());
    auto fill = [&](QPainter& p) {
        QPolygonF inside;
        inside.reserve(qsizetype(n));
        for (size_t i = 0; i < n; ++i) inside << QPointF(logical[i].x() + 0.5, logical[i].y() + 0.5);
        p.drawPolygon(inside, Qt::OddEvenFill);
    };
    thinShape([&] { return pointsBounds(logical); }, true, fill, outline_);
}

// The pen of an inside-frame pen wider than one pixel stays inside the box.
QRectF TCanvas::frameBox(int l, int t, int r, int b) const {
    QRectF box = shapeBox(l, t, r, b);
    if (Pen.Style == psInsideFrame && Pen.Width > 1) {
        const double h = Pen.Width / 2.0 - 0.5;
        box.adjust(h, h, -h, -h);
    }
    return box;
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    if (rec_) { record(TMetaOp::Rectangle, {l, t, r, b}); return; }
    const QRectF box = frameBox(l, t, r, b);
    if (inPath_) { path_.addRect(box); return; }
    if (box.width() < 0 || box.height() < 0) return;
    if (Pen.Style != psClear && !isThin(Pen)) {
        paint(box.adjusted(0, 0, 1, 1), true, true, [&](QPainter& p) { p.drawRect(box); });
        return;
    }
    const QRect rc = box.toRect();   // the outline's pixels: left .. right - 1
    const bool pen = Pen.Style != psClear;
    // Inside the outline, or the whole box less one pixel without a pen.
    const QRect inside = pen ? QRect(rc.left() + 1, rc.top() + 1, rc.width() - 1, rc.height() - 1)
                             : QRect(rc.left(), rc.top(), rc.width(), rc.height());
    outline_.clear();
    if (pen)
        outline_.push_back({rc.topLeft(), QPoint(rc.left() + rc.width(), rc.top()),
                            QPoint(rc.left() + rc.width(), rc.top() + rc.height()),
                            QPoint(rc.left(), rc.top() + rc.height()), rc.topLeft()});
    thinShape([&] { return box.adjusted(0, 0, 1, 1); }, true,
              [&](QPainter& p) { if (!inside.isEmpty()) p.fillRect(inside, p.brush()); }, outline_);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    if (rec_) { record(TMetaOp::Ellipse, {l, t, r, b}); return; }
    const QRectF box = frameBox(l, t, r, b);
    if (inPath_) { path_.addEllipse(box); return; }
    if (box.width() < 0 || box.height() < 0) return;
    if (Pen.Style == psClear) {
        paint(box.adjusted(0, 0, 1, 1), true, false, [&](QPainter& p) { p.drawEllipse(box); });
        return;
    }
    if (!isThin(Pen)) {
        // One path serves every ellipse: clearing keeps its storage.
        static thread_local QPainterPath path;
        path.clear();
        path.addEllipse(box);
        pathShape(path, true, true);
        return;
    }
    // The thin pen needs only the points the path would hold: making it
    // would cost more than drawing a small circle.
    FlattenEllipseToPixels(box, kFlatten, outline_);
    outlineShape([&] { return ellipseBounds(box); }, Qt::OddEvenFill, true, true);
}

void TCanvas::arcShape(TMetaOp op, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    if (rec_) { record(op, {l, t, r, b, x1, y1, x2, y2}); return; }
    const QRectF box = shapeBox(l, t, r, b);
    if (box.width() < 0 || box.height() < 0) return;
    const ArcKind kind = op == TMetaOp::Arc ? ArcKind::Arc : op == TMetaOp::Pie ? ArcKind::Pie : ArcKind::Chord;
    // The thin pen needs only the points the path would hold, as for an
    // ellipse: making it costs more than drawing a small arc. An arc fills nothing.
    if (kind == ArcKind::Arc && !inPath_ && isThin(Pen)) {
        const auto [a1, sweep] = arcAngles(box, x1, y1, x2, y2);
        FlattenArcToPixels(box, a1, sweep, kFlatten, outline_);
        outlineShape([&] { return box; }, Qt::OddEvenFill, false, true);
        return;
    }
    // One path serves every arc, as every ellipse: clearing keeps its storage.
    static thread_local QPainterPath path;
    arcPath(path, kind, box, x1, y1, x2, y2);
    if (inPath_) { path_.addPath(path); return; }
    pathShape(path, kind != ArcKind::Arc, true);
}

void TCanvas::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    arcShape(TMetaOp::Arc, l, t, r, b, x1, y1, x2, y2);
}
void TCanvas::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    arcShape(TMetaOp::Pie, l, t, r, b, x1, y1, x2, y2);
}
void TCanvas::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    arcShape(TMetaOp::Chord, l, t, r, b, x1, y1, x2, y2);
}

// ---------------------------------------------------------------------------
// Rectangles with the brush only (no pen mode, as GDI's pattern copy)

void TCanvas::FillRect(const TRect& r) {
    if (rec_) { record(TMetaOp::FillRect, {r.Left, r.Top, r.Right, r.Bottom}); return; }
    if (!begin()) return;
    realiseBrush();
    if (!brushPaints()) return;
    const QRect box(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    if (box.isEmpty()) return;
    setComposition(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(box, makeBrush());
    changed();
}

void TCanvas::FloodFill(int x, int y, TColor colour, TFillStyle style) {
    if (rec_ || !begin()) return;
    realiseBrush();
    if (!brushPaints()) return;
    TFloodArea area;
    FloodArea(x, y, colour, style, area);
    if (area.spans.empty()) return;
    setComposition(QPainter::CompositionMode_SourceOver);
    const QBrush brush = makeBrush();
    const QTransform kept = painter_.worldTransform();
    painter_.resetTransform();   // the spans are in device pixels already
    for (const QRect& span : area.spans) painter_.fillRect(span, brush);
    painter_.setWorldTransform(kept);
    changed();
}

void TCanvas::FloodArea(int x, int y, TColor colour, TFillStyle style, TFloodArea& area) {
    area.box = QRect();
    area.painted.clear();
    area.spans.clear();
    if (rec_ || !begin()) return;
    const QRect box = hasClip_ ? clip_.boundingRect() & target_.rect() : target_.rect();
    QPoint start(x, y);
    if (xformed_) start = xform_.map(start);
    if (!box.contains(start)) return;
    const QRgb key = rgbOf(colour) & 0xFFFFFF;
    auto inside = [&](int px, int py) {
        const bool same = (reinterpret_cast<const QRgb*>(target_.constScanLine(py))[px] & 0xFFFFFF) == key;
        return style == fsSurface ? same : !same;
    };
    if (!inside(start.x(), start.y())) return;
    // The spans are found on the untouched picture and filled afterwards, so
    // a brush of the area's own colour cannot make the walk run forever.
    const int w = box.width();
    area.box = box;
    area.painted.assign(size_t(w) * size_t(box.height()), 0);
    auto mark = [&](int px, int py) -> uint8_t& {
        return area.painted[size_t(py - box.top()) * size_t(w) + size_t(px - box.left())];
    };
    std::vector<QPoint> todo{start};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (mark(p.x(), p.y()) || !inside(p.x(), p.y())) continue;
        int l = p.x(), r = p.x();
        while (l > box.left() && !mark(l - 1, p.y()) && inside(l - 1, p.y())) --l;
        while (r < box.right() && !mark(r + 1, p.y()) && inside(r + 1, p.y())) ++r;
        for (int i = l; i <= r; ++i) mark(i, p.y()) = 1;
        area.spans.emplace_back(QPoint(l, p.y()), QPoint(r, p.y()));
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < box.top() || ny > box.bottom()) continue;
            for (int i = l; i <= r; ++i)
                if (!mark(i, ny) && inside(i, ny) && (i == l || mark(i - 1, ny) || !inside(i - 1, ny)))
                    todo.emplace_back(i, ny);
        }
    }
    // A clip that is no rectangle keeps the brush off part of the box.
    if (hasClip_ && clip_.rectCount() > 1) {
        std::vector<QRect> clipped;
        for (const QRect& span : area.spans)
            for (const QRect& part : clip_ & QRegion(span)) clipped.push_back(part);
        std::fill(area.painted.begin(), area.painted.end(), uint8_t(0));
        for (const QRect& part : clipped)
            for (int i = part.left(); i <= part.right(); ++i) mark(i, part.top()) = 1;
        area.spans = std::move(clipped);
    }
}

void TCanvas::FrameRect(const TRect& r) {
    if (rec_) { record(TMetaOp::FrameRect, {r.Left, r.Top, r.Right, r.Bottom}); return; }
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    const TBrush keep = Brush;
    const TRect edges[] = {{r.Left, r.Top, r.Right, r.Top + 1}, {r.Left, r.Bottom - 1, r.Right, r.Bottom},
                           {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}};
    for (const TRect& e : edges) FillRect(e);
    Brush = keep;
}

// Every other pixel of the frame inverted: drawing it again removes it.
void TCanvas::DrawFocusRect(const TRect& r) {
    if (rec_) { record(TMetaOp::DrawFocusRect, {r.Left, r.Top, r.Right, r.Bottom}); return; }
    if (!begin() || r.Right <= r.Left || r.Bottom <= r.Top) return;
    QRect box(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    if (xformed_) box = xform_.mapRect(box);
    const QRegion frame = QRegion(box) - QRegion(box.adjusted(1, 1, -1, -1));
    for (const QRect& rc : frame & deviceClip(box)) {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(target_.scanLine(y));
            for (int x = rc.left(); x <= rc.right(); ++x)
                if (((x - box.left()) + (y - box.top())) % 2 == 0) line[x] ^= 0x00FFFFFF;
        }
    }
    changed();
}

// ---------------------------------------------------------------------------
// Text

const MadeFont& TCanvas::currentFont() {
    const uint64_t generation = FontCacheGeneration();
    if (!font_ || fontGeneration_ != generation || !(fontLog_ == Font.Log)) {
        font_ = FontFor(Font.Log);
        fontLog_ = Font.Log;
        fontGeneration_ = generation;
    }
    return *font_;
}

int TCanvas::TextWidth(const std::string& text) { return currentFont().TextWidth(text); }

int TCanvas::TextHeight(const std::string&) {
    const MadeFont& f = currentFont();
    return f.ascent + f.descent;
}

namespace {

// Pixels; the painter keeps glyphs in its cache below 64 and fills larger
// ones from their outlines.
constexpr int GlyphsCachedUpTo = 48;

// Every size of a font file shares one FreeType face, and a glyph the
// painter draws smoothed at a fraction of a pixel leaves that fraction set
// in the face, where the outlines of glyphs too large for its cache are then
// read with it: a large text came out a sliver aside once the window had
// lettered a label in its face, and no longer as a repaint drew it before.
// A font made afresh at another size on each face the text is drawn in
// sets the face back to no shift.
void unshiftOutlines(const QFont& font, const QString& s) {
    QTextLayout layout(s, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QRawFont face = run.rawFont();
        face.setPixelSize(face.pixelSize() + 1);
    }
}

}  // namespace

// The text as outlines (or painted) in the line's own frame: the cell's top
// left corner at the origin. With a vertical face every full-width character
// lies turned a quarter counter-clockwise in its cell, so that a line running
// downward shows it upright.
void TCanvas::TextRun(const MadeFont& f, bool vertical, const QString& s, QPainter* p, QPainterPath* into) {
    const double scale = p ? std::sqrt(std::abs(p->combinedTransform().determinant())) : 1;
    if (into || f.font.pixelSize() * scale > GlyphsCachedUpTo) unshiftOutlines(f.font, s);
    const QFontMetrics& fm = f.metrics;
    const int ascent = f.ascent, height = f.ascent + f.descent;
    auto put = [&](const QString& part, double x, const QTransform& t) {
        if (into) {
            QPainterPath g;
            g.addText(QPointF(x, ascent), f.font, part);
            into->addPath(t.map(g));
        } else if (t.isIdentity()) {
            p->drawText(QPointF(x, ascent), part);
        } else {
            p->save();
            p->setTransform(t, true);
            p->drawText(QPointF(x, ascent), part);
            p->restore();
        }
    };
    if (!vertical) {
        put(s, 0, QTransform());
        return;
    }
    double x = 0;
    for (int i = 0; i < s.size();) {
        const int n = (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        const QString ch = s.mid(i, n);
        const uint cp = n == 2 ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : s.at(i).unicode();
        const int advance = fm.horizontalAdvance(ch);
        if (fullWidth(cp)) {
            const QPointF c(x + advance / 2.0, height / 2.0);
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(-90);
            t.translate(-c.x(), -c.y());
            put(ch, x, t);
        } else {
            put(ch, x, QTransform());
        }
        x += advance;
        i += n;
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (rec_) {
        record(TMetaOp::TextOut, {x, y}, text);
        penPos_ = TPoint{x + TextWidth(text), y};
        return;
    }
    QTransform line;
    line.translate(x, y);
    line.rotate(-(Font.Log.lfEscapement % 3600) / 10.0);   // reduced first: negating INT_MIN overflows
    const MadeFont& f = currentFont();
    const bool vertical = IsVerticalFace(Font.Log.lfFaceName);
    if (inPath_) {
        QPainterPath glyphs;
        TextRun(f, vertical, QString::fromStdString(text), nullptr, &glyphs);
        path_.addPath(line.map(glyphs));
        return;
    }
    if (!begin()) return;
    realiseBrush();
    // A text the face shapes character by character is drawn from its glyphs
    // as measured: drawing a repaint's many texts then shapes none of them.
    // Decorations, upright glyphs, scaled pictures and glyphs too large for
    // the painter's glyph cache (which it fills as outlines) are its own.
    const bool byGlyphs = !vertical && !f.font.underline() && !f.font.strikeOut() &&
                          f.font.pixelSize() <= GlyphsCachedUpTo && xform_.type() <= QTransform::TxTranslate &&
                          f.GlyphsOf(text, glyphs_);
    const int advance = byGlyphs ? glyphs_.width : f.TextWidth(text);
    const QTransform device = line * xform_;
    painter_.setWorldTransform(device);
    setComposition(QPainter::CompositionMode_SourceOver);   // text ignores the pen mode
    if (bkMode_ == OPAQUE)
        painter_.fillRect(QRect(0, 0, advance, f.ascent + f.descent), qcolorOf(bkColor_));
    // FreeType fails on a glyph tens of thousands of pixels across, and Qt then
    // reads through the glyph it did not get: such text is filled as outlines.
    const double glyphWidth = double(f.font.pixelSize()) * std::max(100, f.font.stretch()) / 100.0 * std::hypot(device.m11(), device.m12());
    const double glyphHeight = f.font.pixelSize() * std::hypot(device.m21(), device.m22());
    if (std::max(glyphWidth, glyphHeight) > 8192) {
        QPainterPath glyphs;
        TextRun(f, vertical, QString::fromStdString(text), nullptr, &glyphs);
        painter_.fillPath(glyphs, qcolorOf(Font.Color));
    } else if (byGlyphs) {
        painter_.setPen(qcolorOf(Font.Color));
        glyphRun_.setRawFont(glyphs_.face);
        glyphRun_.setRawData(glyphs_.glyphs.constData(), glyphs_.positions.constData(), int(glyphs_.glyphs.size()));
        painter_.drawGlyphRun(QPointF(0, f.ascent), glyphRun_);
    } else {
        // Setting a font makes the painter look its face up again: only a new one is set.
        if (painterFont_ != font_) {
            painter_.setFont(f.font);
            painterFont_ = font_;
        }
        painter_.setPen(qcolorOf(Font.Color));
        TextRun(f, vertical, QString::fromStdString(text), &painter_, nullptr);
    }
    painter_.setWorldTransform(xform_);
    penApplied_ = brushApplied_ = false;
    penPos_ = TPoint{x + advance, y};
    changed();
}

void TCanvas::SetBkMode(int mode) {
    if (rec_) { record(TMetaOp::SetBkMode, {mode}); }
    realiseBrush();
    bkMode_ = mode == TRANSPARENT ? TRANSPARENT : OPAQUE;
}

// ---------------------------------------------------------------------------
// Pictures and raster operations

namespace {

// The source pixel of each pixel of a stretch from `from` to `to` pixels, the
// nearest one as Qt's fast scaling takes it (16.16 fixed point, the first
// sample half a pixel in), mirrored when asked. Beyond 65536 pixels 16 bits
// of fraction drift by whole pixels, so there 32 are taken. Only the pixels
// from `first` on, `count` of them, are asked for: a picture stretched far
// beyond the target costs no more than the part that is seen.
std::vector<int> stretchIndexes(int from, int to, bool mirrored, int first, int count) {
    const int fraction = from <= 65536 && to <= 65536 ? 16 : 32;
    const double scale = std::ldexp(double(from) / to, fraction);
    const int64_t step = int64_t(scale), start = int64_t(std::ceil(0.5 * scale)) - 1;
    std::vector<int> at(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const int64_t k = mirrored ? int64_t(to) - 1 - (first + i) : first + i;
        at[size_t(i)] = int(std::clamp<int64_t>((start + k * step) >> fraction, 0, from - 1));
    }
    return at;
}

}  // namespace

void TCanvas::blit(const QRect& dest, const QImage& src, const QRect& part, TCopyMode rop) {
    if (!begin() || src.isNull() || part.isEmpty() || dest.width() == 0 || dest.height() == 0) return;
    QRect d = dest.normalized();
    if (xformed_) d = BoundedRect(xform_.mapRect(QRectF(d)), 1 << 29);
    if (d.isEmpty()) return;
    const QRegion region = deviceClip(d);
    if (region.isEmpty()) return;
    // Another whole picture is read in place; a part, or this canvas, is copied first.
    const bool inPlace = part == src.rect() && src.constBits() != target_.constBits();
    const QImage pic = (inPlace ? src : src.copy(part)).convertToFormat(QImage::Format_RGB32);
    const QRect seen = region.boundingRect();
    if (uint8_t(rop >> 16) == 0xCC && pic.size() == d.size() && dest.width() > 0 && dest.height() > 0) {
        // Copied as it is: row by row, no pixel looked up.
        for (const QRect& rc : region) {
            const int n = rc.width();
            for (int y = rc.top(); y <= rc.bottom(); ++y) {
                const QRgb* s = reinterpret_cast<const QRgb*>(pic.constScanLine(y - d.top())) + (rc.left() - d.left());
                QRgb* line = reinterpret_cast<QRgb*>(target_.scanLine(y)) + rc.left();
                for (int x = 0; x < n; ++x) line[x] = s[x] | 0xFF000000u;
            }
        }
        changed();
        return;
    }
    const std::vector<int> xs =
        stretchIndexes(pic.width(), d.width(), dest.width() < 0, seen.left() - d.left(), seen.width());
    const std::vector<int> ys =
        stretchIndexes(pic.height(), d.height(), dest.height() < 0, seen.top() - d.top(), seen.height());
    const uint8_t code = uint8_t(rop >> 16);
    const uint32_t pat = rgbOf(Brush.Color);
    for (const QRect& rc : region) {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(pic.constScanLine(ys[size_t(y - seen.top())]));
            QRgb* line = reinterpret_cast<QRgb*>(target_.scanLine(y));
            for (int x = rc.left(); x <= rc.right(); ++x)
                line[x] = rop3(code, pat, s[xs[size_t(x - seen.left())]], line[x]) | 0xFF000000u;
        }
    }
    changed();
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sr) {
    if (rec_) {
        TMetaRecord& m = record(TMetaOp::StretchBitmap, {dest.Left, dest.Top, dest.Right, dest.Bottom,
                                                         sr.Left, sr.Top, sr.Right, sr.Bottom});
        m.SetPicture(source);
        return;
    }
    blit(qrectOf(dest), source.image, qrectOf(sr).normalized(), CopyMode);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sr) {
    if (!source.image_) return;
    const QRect part = qrectOf(sr).normalized();
    if (rec_) {
        CopyRect(dest, TBitmap(source.image_->copy(part)), TRect{0, 0, part.width(), part.height()});
        return;
    }
    // Read in place: blit copies the part before it writes, so source may be this canvas.
    blit(qrectOf(dest), *source.image_, part, CopyMode);
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
    StretchDraw(TRect{x, y, x + picture.Width(), y + picture.Height()}, picture);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& picture) {
    if (picture.Empty()) return;
    CopyRect(dest, picture, TRect{0, 0, picture.Width(), picture.Height()});
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& source, const TRect& sr, TColor transparent) {
    if (rec_) {
        TMetaRecord& m = record(TMetaOp::BrushCopy, {dest.Left, dest.Top, dest.Right, dest.Bottom, sr.Left,
                                                     sr.Top, sr.Right, sr.Bottom, int(transparent)});
        m.SetPicture(source);
        return;
    }
    if (source.Empty()) return;
    QImage img = source.image.convertToFormat(QImage::Format_RGB32);
    const QRgb from = rgbOf(transparent), to = rgbOf(Brush.Color);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == from) line[x] = to;
    }
    blit(qrectOf(dest), img, qrectOf(sr).normalized(), SRCCOPY);
}

void TCanvas::Draw(int x, int y, const TMetafile& picture) {
    StretchDraw(TRect{x, y, x + picture.Width, y + picture.Height}, picture);
}

void TCanvas::StretchDraw(const TRect& dest, const TMetafile& picture, bool quarterTurned) {
    if (rec_) {
        std::vector<int> args{dest.Left, dest.Top, dest.Right, dest.Bottom};
        if (quarterTurned) args.push_back(1);
        record(TMetaOp::StretchMetafile, std::move(args)).SetMetafile(std::make_shared<const TMetafile>(picture));
        return;
    }
    PlayRecords(picture.Records(), picture.Frame(), QRectF(qrectOf(dest)), quarterTurned);
}

bool StretchBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* source, int sx, int sy, int sw, int sh,
                TCopyMode rop) {
    if (!dest || !source || !source->Image()) return false;
    const TCopyMode keep = dest->CopyMode;
    dest->CopyMode = rop;
    dest->CopyRect(TRect{x, y, x + w, y + h}, *source, TRect{sx, sy, sx + sw, sy + sh});
    dest->CopyMode = keep;
    return true;
}

bool BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* source, int sx, int sy, TCopyMode rop) {
    return StretchBlt(dest, x, y, w, h, source, sx, sy, w, h, rop);
}

// ---------------------------------------------------------------------------
// Pixels

namespace {
// The canvas's pixels and the words at their places, row by row.
template <class Image, class Word, class F> void eachRowWithWords(Image& image, Word* words, F f) {
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        Word* at = words + size_t(y) * size_t(w);
        if constexpr (std::is_const_v<Image>) f(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), at, w);
        else f(reinterpret_cast<uint32_t*>(image.scanLine(y)), at, w);
    }
}
}  // namespace

void TCanvas::PixelCopy(PixelWords& into) {
    if (rec_ || !image_ || hasClip_ || xformed_ || !begin()) return into.clear();
    Flush();
    into.resize(size_t(image_->width()) * size_t(image_->height()));
    eachRowWithWords(std::as_const(*image_), into.data(), [](const uint32_t* row, uint32_t* words, int w) { std::copy(row, row + w, words); });
}

void TCanvas::XorIntoWords(PixelWords& words) {
    if (rec_ || !image_ || image_->isNull() || hasClip_ || xformed_ ||
        words.size() != size_t(image_->width()) * size_t(image_->height()) || !begin()) {
        words.clear();
        return;
    }
    Flush();
    eachRowWithWords(std::as_const(*image_), words.data(), [](const uint32_t* row, uint32_t* by, int w) {
        for (int x = 0; x < w; ++x) by[x] ^= row[x];
    });
}

bool TCanvas::XorPixels(PixelWords& words, bool thenCopy) {
    if (rec_ || !image_ || image_->isNull() || hasClip_ || xformed_ ||
        words.size() != size_t(image_->width()) * size_t(image_->height()) || !begin())
        return false;
    Flush();
    eachRowWithWords(*image_, words.data(), [thenCopy](uint32_t* row, uint32_t* by, int w) {
        if (thenCopy)
            for (int x = 0; x < w; ++x) by[x] = row[x] ^= by[x];
        else
            for (int x = 0; x < w; ++x) row[x] ^= by[x];
    });
    changed();
    return true;
}

TColor TCanvas::Pixels(int x, int y) {
    if (!image_ || !image_->valid(x, y)) return CLR_INVALID;
    const QRgb p = image_->pixel(x, y);
    return RGBColor(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
}

void TCanvas::SetPixels(int x, int y, TColor c) {
    if (rec_) { record(TMetaOp::SetPixel, {x, y, int(c)}); return; }
    if (!begin()) return;
    QPoint p(x, y);
    if (xformed_) p = xform_.map(p);
    if (!target_.valid(p) || (hasClip_ && !clip_.contains(p))) return;
    reinterpret_cast<QRgb*>(target_.scanLine(p.y()))[p.x()] = rgbOf(c);
    changed();
}

// ---------------------------------------------------------------------------
// Paths and clipping

void TCanvas::BeginPath() {
    if (rec_) { record(TMetaOp::BeginPath); return; }
    inPath_ = true;
    pathValid_ = false;
    path_ = QPainterPath();
    path_.setFillRule(Qt::OddEvenFill);
}

void TCanvas::EndPath() {
    if (rec_) { record(TMetaOp::EndPath); return; }
    if (!inPath_) return;
    inPath_ = false;
    pathValid_ = true;
}

void TCanvas::AbortPath() {
    if (rec_) { record(TMetaOp::AbortPath); return; }
    inPath_ = pathValid_ = false;
    path_ = QPainterPath();
}

void TCanvas::drawPath(TMetaOp op, bool fills, bool strokes) {
    if (rec_) { record(op); return; }
    if (!pathValid_) return;
    QPainterPath path = path_;
    AbortPath();
    if (fills) path.closeSubpath();
    pathShape(path, fills, strokes);
}

void TCanvas::StrokePath() { drawPath(TMetaOp::StrokePath, false, true); }
void TCanvas::FillPath() { drawPath(TMetaOp::FillPath, true, false); }
void TCanvas::StrokeAndFillPath() { drawPath(TMetaOp::StrokeAndFillPath, true, true); }

namespace {

// The part of a polygon inside a box, cut edge by edge (Sutherland-Hodgman).
// Inside the box every point keeps its winding number, so the polygon fills
// there as before by either rule; points that are no number are left out.
QPolygonF cutToBox(const QPolygonF& polygon, const QRectF& box) {
    QPolygonF in;
    for (const QPointF& p : polygon)
        if (std::isfinite(p.x()) && std::isfinite(p.y())) in << p;
    const double limit[4] = {box.left(), box.right(), box.top(), box.bottom()};
    for (int edge = 0; edge < 4 && !in.isEmpty(); ++edge) {
        const bool vertical = edge < 2, low = edge % 2 == 0;
        const double at = limit[edge];
        auto inside = [&](const QPointF& p) {
            const double v = vertical ? p.x() : p.y();
            return low ? v >= at : v <= at;
        };
        auto crossing = [&](const QPointF& a, const QPointF& b) {
            if (vertical) return QPointF(at, a.y() + (b.y() - a.y()) * (at - a.x()) / (b.x() - a.x()));
            return QPointF(a.x() + (b.x() - a.x()) * (at - a.y()) / (b.y() - a.y()), at);
        };
        QPolygonF out;
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& prev = in[(i + in.size() - 1) % in.size()];
            const QPointF& cur = in[i];
            if (inside(cur) != inside(prev)) out << crossing(prev, cur);
            if (inside(cur)) out << cur;
        }
        in = out;
    }
    return in;
}

}  // namespace

// The path as pixels of this canvas: cut to the picture first, so a path of
// any size costs no more than the picture and its points fit an int. The cut
// lies well outside the picture, so rounding the points where edges cross it
// moves those edges inside the picture by a fraction of a pixel at most.
QRegion TCanvas::pathRegion() {
    if (!pathValid_) return {};
    const QRect picture = image_ ? image_->rect() : QRect();
    const int margin = std::max({picture.width(), picture.height(), 64});
    const QRectF box = QRectF(picture).adjusted(-margin, -margin, margin, margin);
    const QPolygon poly = cutToBox((xformed_ ? xform_.map(path_) : path_).toFillPolygon(), box).toPolygon();
    AbortPath();
    return QRegion(poly, Qt::OddEvenFill);
}

TRegion TCanvas::PathToRegion() {
    if (rec_) return {};
    return TRegion{pathRegion()};
}

void TCanvas::SelectClipPath() {
    if (rec_) { record(TMetaOp::SelectClipPath); return; }
    if (!pathValid_) return;
    setClip(pathRegion(), true);
}

void TCanvas::SelectClipRgn(const TRegion* rgn) {
    if (rec_) {
        TMetaRecord& m = record(TMetaOp::SelectClipRgn, rgn ? std::vector<int>{1} : std::vector<int>{});
        if (rgn) m.SetRegion(rgn->rgn);
        return;
    }
    if (!rgn) { setClip(QRegion(), false); return; }
    setClip(xformed_ ? xform_.map(rgn->rgn) : rgn->rgn, true);
}

void TCanvas::SetMetaRgn() {
    if (rec_) return;
    playClipped_ = hasClip_;
    playClip_ = clip_;
}

void TCanvas::ClearMetaRgn() {
    if (rec_) return;
    playClipped_ = false;
    playClip_ = QRegion();
    setClip(QRegion(), false);
}

// A clip given in device pixels; during playback it stays inside the clip the
// picture was drawn with.
void TCanvas::setClip(const QRegion& device, bool on) {
    hasClip_ = on || playClipped_;
    clip_ = on ? (playClipped_ ? device & playClip_ : device) : playClip_;
    if (!painter_.isActive()) return;
    // Not setClipping(false): a painter switched off that way lets fills
    // escape the next many-rectangle clip it is given.
    if (!hasClip_) {
        painter_.setClipRegion(QRegion(), Qt::NoClip);
    } else {
        painter_.setWorldTransform(QTransform());
        painter_.setClipRegion(clip_);
        painter_.setWorldTransform(xform_);
    }
    forgetPenAndBrush();
}

// Qt 6.4's raster engine keeps the pen's and the brush's span data pointing
// at the clip they were set under: once that clip is replaced, a stroke or
// fill with the same pen reads freed memory (and, under a raster operation,
// crashes). Setting both anew after every clip change refreshes them.
void TCanvas::forgetPenAndBrush() {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::NoBrush);
    penApplied_ = brushApplied_ = false;
}

TRect TCanvas::ClipRect() const {
    QRect r = hasClip_ ? clip_.boundingRect() : QRect(0, 0, Width(), Height());
    return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// ---------------------------------------------------------------------------
// Device

int TCanvas::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return caps_[0] ? caps_[0] : ScreenLogPixels();
    case HORZRES: return caps_[1] ? caps_[1] : ScreenWidth();
    case VERTRES: return caps_[2] ? caps_[2] : ScreenHeight();
    case HORZSIZE: return caps_[3] ? caps_[3] : ScreenWidthMm();
    case VERTSIZE: return caps_[4] ? caps_[4] : ScreenHeightMm();
    default: return 0;
    }
}

void TCanvas::SetDeviceCaps(int logPixels, int horzRes, int vertRes, int horzSizeMm, int vertSizeMm) {
    caps_[0] = logPixels;
    caps_[1] = horzRes;
    caps_[2] = vertRes;
    caps_[3] = horzSizeMm;
    caps_[4] = vertSizeMm;
}

int TCanvas::Width() const {
    if (rec_) return rec_->Width ? rec_->Width : rec_->bounds_.right() + 1;
    return image_ ? image_->width() : 0;
}

int TCanvas::Height() const {
    if (rec_) return rec_->Height ? rec_->Height : rec_->bounds_.bottom() + 1;
    return image_ ? image_->height() : 0;
}

// ---------------------------------------------------------------------------
// Recording and playback

namespace {

// The part of a record's arguments that are canvas coordinates.
int coordinateCount(TMetaOp op, size_t args) {
    switch (op) {
    case TMetaOp::MoveTo: case TMetaOp::LineTo: case TMetaOp::SetPixel: case TMetaOp::TextOut: return 2;
    case TMetaOp::Polyline: case TMetaOp::Polygon: return int(args);
    case TMetaOp::SetBkMode: case TMetaOp::SelectClipRgn: return 0;
    default: return args >= 4 ? 4 : 0;
    }
}

// Ops whose records hold a picture, a played metafile or a clip region.
bool carriesRare(TMetaOp op) {
    return op == TMetaOp::StretchBitmap || op == TMetaOp::BrushCopy || op == TMetaOp::StretchMetafile ||
           op == TMetaOp::SelectClipRgn;
}

}  // namespace

TMetaRecord& TCanvas::record(TMetaOp op, TMetaArgs args, const std::string& text) {
    realiseBrush();
    // A sink takes the last record once its caller has finished it. Its slot
    // then takes the new one, so one text holder serves the texts of a whole
    // recording; only a picture, a played metafile or a clip region, which the
    // next record must not carry, empties it.
    TMetaRecord* slot = nullptr;
    if (rec_->sink_ && !rec_->records_.empty()) {
        TMetaRecord& last = rec_->records_.back();
        rec_->sink_->Take(last);
        if (carriesRare(last.Op)) rec_->records_.clear();
        else slot = &last;
    }
    // Built where it stays: a record is large, and a copy of it costs.
    TMetaRecord& m = slot ? *slot : rec_->records_.emplace_back();
    if (slot && slot->Op == TMetaOp::TextOut && op != TMetaOp::TextOut) m.SetLettering(std::string(), nullptr);
    m.Op = op;
    m.Args = std::move(args);
    m.Pen = Pen;
    m.SetBrush(Brush);
    if (op == TMetaOp::TextOut) {
        // The texts of one font share it.
        if (!recordedFont_ || recordedFont_->Color != Font.Color || !(recordedFont_->Log == Font.Log))
            recordedFont_ = std::make_shared<const TFont>(Font);
        m.SetLettering(text, recordedFont_);
    }
    m.BkMode = bkMode_;
    m.BkColor = bkColor_;
    m.CopyMode = CopyMode;
    // A size given beforehand is the frame: the drawn bounds are not needed.
    if (rec_->Width > 0 && rec_->Height > 0) return m;
    const int n = coordinateCount(op, m.Args.size());
    QRect drawn;
    for (int i = 0; i + 1 < n; i += 2) drawn |= QRect(m.Args[i], m.Args[i + 1], 1, 1);
    if (op == TMetaOp::TextOut && n == 2)
        drawn |= QRect(m.Args[0], m.Args[1], TextWidth(text), TextHeight(text));
    rec_->bounds_ |= drawn;
    return m;
}

namespace {
std::vector<TPoint> argPoints(const TMetaArgs& a) {
    std::vector<TPoint> pts;
    for (size_t i = 0; i + 1 < a.size(); i += 2) pts.push_back(TPoint{a[i], a[i + 1]});
    return pts;
}
TRect argRect(const TMetaArgs& a, size_t at = 0) {
    return a.size() >= at + 4 ? TRect{a[at], a[at + 1], a[at + 2], a[at + 3]} : TRect{};
}
}  // namespace

void TCanvas::playRecord(const TMetaRecord& m) {
    const TMetaArgs& a = m.Args;
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : 0; };
    switch (m.Op) {
    case TMetaOp::MoveTo: MoveTo(arg(0), arg(1)); break;
    case TMetaOp::LineTo: LineTo(arg(0), arg(1)); break;
    case TMetaOp::Polyline: Polyline(argPoints(a)); break;
    case TMetaOp::Polygon: Polygon(argPoints(a)); break;
    case TMetaOp::Rectangle: Rectangle(argRect(a)); break;
    case TMetaOp::Ellipse: Ellipse(argRect(a)); break;
    case TMetaOp::Arc:
    case TMetaOp::Pie:
    case TMetaOp::Chord: arcShape(m.Op, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7)); break;
    case TMetaOp::TextOut: TextOut(arg(0), arg(1), m.Text()); break;
    case TMetaOp::SetBkMode: SetBkMode(arg(0)); break;
    case TMetaOp::FillRect: FillRect(argRect(a)); break;
    case TMetaOp::FrameRect: FrameRect(argRect(a)); break;
    case TMetaOp::DrawFocusRect: DrawFocusRect(argRect(a)); break;
    case TMetaOp::SetPixel: SetPixels(arg(0), arg(1), TColor(arg(2))); break;
    case TMetaOp::StretchBitmap: CopyRect(argRect(a), m.Picture(), argRect(a, 4)); break;
    case TMetaOp::BrushCopy: BrushCopy(argRect(a), m.Picture(), argRect(a, 4), TColor(arg(8))); break;
    case TMetaOp::StretchMetafile: if (m.Metafile()) StretchDraw(argRect(a), *m.Metafile(), arg(4) == 1); break;
    case TMetaOp::BeginPath: BeginPath(); break;
    case TMetaOp::EndPath: EndPath(); break;
    case TMetaOp::AbortPath: AbortPath(); break;
    case TMetaOp::StrokePath: StrokePath(); break;
    case TMetaOp::FillPath: FillPath(); break;
    case TMetaOp::StrokeAndFillPath: StrokeAndFillPath(); break;
    case TMetaOp::SelectClipPath: SelectClipPath(); break;
    case TMetaOp::SelectClipRgn: {
        const TRegion r{m.Region()};
        SelectClipRgn(a.empty() ? nullptr : &r);
        break;
    }
    }
}

void TCanvas::PlayRecords(const std::vector<TMetaRecord>& records, const QRect& frame, const QRectF& dest,
                          bool quarterTurned) {
    if (frame.isEmpty() || dest.width() == 0 || dest.height() == 0 || records.empty()) return;
    // A picture inside a picture being played: the outer one's state is put
    // aside and comes back after, so its clip still holds the inner one.
    std::unique_ptr<PlayState> outer = std::move(saved_);
    BeginPlay(frame, dest, quarterTurned);
    for (const TMetaRecord& m : records) PlayOne(m);
    EndPlay();
    saved_ = std::move(outer);
}

QTransform MetafilePlacement(const QRect& frame, const QRectF& dest, bool quarterTurned) {
    if (frame.isEmpty() || dest.width() == 0 || dest.height() == 0) return {};
    const double fx = frame.x(), fy = frame.y(), fw = frame.width(), fh = frame.height();
    if (!quarterTurned)
        return QTransform::fromTranslate(-fx, -fy) * QTransform::fromScale(dest.width() / fw, dest.height() / fh) *
               QTransform::fromTranslate(dest.x(), dest.y());
    // The frame's top row becomes the left column, its right column the top row.
    const double sx = dest.width() / fh, sy = dest.height() / fw;
    return QTransform(0, -sy, sx, 0, dest.x() - fy * sx, dest.y() + (fx + fw) * sy);
}

void TCanvas::BeginPlay(const QRect& frame, const QRectF& dest, bool quarterTurned) {
    if (saved_) EndPlay();
    // The canvas state is the picture's own while it plays and is given back after.
    saved_ = std::make_unique<PlayState>(PlayState{Pen, Brush, Font, CopyMode, bkMode_, bkColor_, penPos_, hasClip_,
                                                   playClipped_, clip_, playClip_, xform_, inPath_, pathValid_, path_});
    playClipped_ = hasClip_;
    playClip_ = clip_;
    setTransform(MetafilePlacement(frame, dest, quarterTurned) * xform_);
    inPath_ = pathValid_ = false;
}

void TCanvas::PlayOne(const TMetaRecord& m) {
    Pen = m.Pen;
    Brush.Color = m.Brush.Color;
    Brush.Style = m.Brush.Style;
    Brush.Bitmap = m.BrushPattern();
    if (m.Op == TMetaOp::TextOut) Font = m.Font();
    CopyMode = m.CopyMode;
    realiseBrush();
    bkMode_ = m.BkMode;
    bkColor_ = m.BkColor;
    playRecord(m);
}

void TCanvas::EndPlay() {
    if (!saved_) return;
    const std::unique_ptr<PlayState> st = std::move(saved_);
    setTransform(st->xform);
    playClipped_ = st->playClipped;
    playClip_ = st->playClip;
    setClip(st->clip, st->hadClip);
    Pen = st->pen;
    Brush = st->brush;
    Font = st->font;
    CopyMode = st->copyMode;
    realiseBrush();
    bkMode_ = st->bkMode;
    bkColor_ = st->bkColor;
    penPos_ = st->penPos;
    inPath_ = st->inPath;
    pathValid_ = st->pathValid;
    path_ = st->path;
}

void TCanvas::setTransform(const QTransform& t) {
    xform_ = t;
    xformed_ = !t.isIdentity();
    if (painter_.isActive()) painter_.setWorldTransform(t);
}
