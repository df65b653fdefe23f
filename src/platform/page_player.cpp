/*
 * Plays a list of recorded drawing operations onto a painter, record by record and in order. A
 * first pass over the list decides whether a raster shadow is needed. If it is, each record plays
 * on the shadow before it plays on the device, so a record that must come from the shadow finds
 * its own result already there. Other records go out as lines, paths, images and text. Between
 * records the player carries the current position, an open path and a cached pen, while colours,
 * brushes and modes come from the record itself. A metafile inside the page is played by a second
 * player without a shadow.
 */
#include "platform/page_player.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include "platform/canvas_geometry.h"
#include "platform/fonts.h"

namespace {

bool brushFills(const TMetaRecord& m) { return !m.BrushPattern().Empty() || m.Brush.Style != bsClear; }

// Arc is absent because it has no interior, and StrokePath because it only draws a line.
bool shapeFill(TMetaOp op) {
    switch (op) {
    case TMetaOp::Polygon: case TMetaOp::Rectangle: case TMetaOp::Ellipse: case TMetaOp::Pie: case TMetaOp::Chord:
    case TMetaOp::FillPath: case TMetaOp::StrokeAndFillPath: return true;
    default: return false;
    }
}

std::vector<QPoint> points(const TMetaArgs& a) {
    std::vector<QPoint> pts;
    pts.reserve(a.size() / 2);
    // An odd last number has no partner and is dropped.
    for (size_t i = 0; i + 1 < a.size(); i += 2) pts.emplace_back(a[i], a[i + 1]);
    return pts;
}

QRectF argBox(const TMetaArgs& a, size_t at = 0) {
    // Too few arguments give an empty box, which callers test for before they draw or index the
    // arguments.
    if (a.size() < at + 4) return {};
    return QRectF(QPointF(a[at], a[at + 1]), QPointF(a[at + 2], a[at + 3])).normalized();
}

QPen devicePen(const TPen& pen) {
    if (pen.Style == psClear || pen.Mode == pmNop) return QPen(Qt::NoPen);
    if (pen.Width <= 0) return CanvasPen(pen);   // the device's thinnest line, with its dashes
    // Only a pen of width 1 keeps its dash style; wider pens come out solid. The 2 is a
    // placeholder, replaced below by the real width.
    QPen q = CanvasPen(TPen{pen.Color, pen.Width == 1 ? pen.Style : psSolid, 2, pmCopy});
    // A cosmetic pen would ignore the painter's transform, so its width would count device pixels
    // and not page units.
    q.setCosmetic(false);
    q.setWidthF(pen.Width);
    if (pen.Width == 1) {
        // Any other cap would lengthen each dash at both ends and narrow the gaps.
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        const QPen dashed = CanvasPen(TPen{pen.Color, pen.Style, 1, pmCopy});
        if (dashed.style() == Qt::CustomDashLine) q.setDashPattern(dashed.dashPattern());
    }
    return q;
}

QBrush deviceBrush(const TBrush& b, int bkMode, TColor bkColor) {
    // A pattern bitmap takes precedence over the brush style.
    if (!b.Bitmap.Empty()) return QBrush(b.Bitmap.image.convertToFormat(QImage::Format_RGB32));
    switch (b.Style) {
    case bsSolid: return QBrush(CanvasColour(b.Color));
    case bsClear: return QBrush(Qt::NoBrush);
    default: {
        QImage hatch = CanvasHatch(b.Style, b.Color, bkMode == OPAQUE, bkColor);
        if (bkMode == OPAQUE) return QBrush(hatch);
        // The gaps keep the hatch's colour at no opacity: a device that smooths
        // the pattern then blends towards the page, not towards black.
        hatch = hatch.convertToFormat(QImage::Format_ARGB32);
        // The mask clears the alpha byte and keeps the colour. This needs the unpremultiplied
        // ARGB32 format, since a premultiplied pixel of no opacity can hold no colour.
        const QRgb ink = CanvasColour(b.Color).rgb() & 0xFFFFFFu;
        for (int y = 0; y < hatch.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(hatch.scanLine(y));
            for (int x = 0; x < hatch.width(); ++x)
                if (qAlpha(row[x]) == 0) row[x] = ink;
        }
        return QBrush(hatch);
    }
    }
}

class Player {
public:
    Player(QPainter& device, const QSize& page) : p_(device), page_(page) {}

    void Play(const std::vector<TMetaRecord>& records, bool withShadow) {
        if (withShadow && std::any_of(records.begin(), records.end(), PlaysThroughShadow)) startShadow();
        for (const TMetaRecord& m : records) {
            // The shadow must go first: one() may copy the shadow's pixels for this very record.
            if (shadow_) shadow_->PlayOne(m);
            one(m);
        }
        if (shadow_) shadow_->EndPlay();
        // A clip set by the records must not outlast them. With an outer clip set, the caller's
        // restore() puts the clip back.
        if (!outerClip_) p_.setClipping(false);
    }

    // Set while the player plays a picture drawn inside a clip.
    std::optional<QPainterPath> outerClip_;

private:
    QPainter& p_;
    QSize page_;
    // Declared before shadow_, so the canvas that points at this image is destroyed first.
    QImage shadowImage_;
    std::unique_ptr<TCanvas> shadow_;
    QPoint pos_;
    bool inPath_ = false;
    QPainterPath path_;
    // False means that the device's pen may differ from pen_. Code that sets the painter's pen
    // without usePen() must clear this.
    bool penSet_ = false;
    TPen pen_;

    void startShadow() {
        const int step = PageShadowStep(page_);
        // Rounds up so that the last partial pixel is covered: 10001 units at step 2 need 5001
        // pixels. BeginPlay gets the unrounded 5000.5, which keeps the scale at exactly 1/step.
        const QSize size((page_.width() + step - 1) / step, (page_.height() + step - 1) / step);
        if (size.isEmpty()) return;
        shadowImage_ = QImage(size, QImage::Format_RGB32);
        shadowImage_.fill(Qt::white);
        shadow_ = std::make_unique<TCanvas>(&shadowImage_);
        shadow_->BeginPlay(QRect(QPoint(0, 0), page_), QRectF(0, 0, double(page_.width()) / step,
                                                                 double(page_.height()) / step));
    }

    void clipTo(const QPainterPath& path) {
        // Replaces the previous clip, so successive clips don't add up; only the outer clip still
        // applies.
        p_.setClipPath(path);
        if (outerClip_) p_.setClipPath(*outerClip_, Qt::IntersectClip);
    }

    void usePen(const TPen& pen) {
        if (penSet_ && pen == pen_) return;
        p_.setPen(devicePen(pen));
        pen_ = pen;
        penSet_ = true;
    }
    void useBrush(const TMetaRecord& m) { p_.setBrush(deviceBrush(m.WholeBrush(), m.BkMode, m.BkColor)); }
    void noBrush() { p_.setBrush(Qt::NoBrush); }

    // The shadow's pixels under the shape, then the outline in copy mode.
    void throughShadow(const QPainterPath& shape, const TMetaRecord& m, bool outline) {
        // Drawing still pending on the canvas has to reach shadowImage_ before its pixels are
        // read.
        shadow_->Flush();
        p_.save();
        p_.setClipPath(shape, p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // Only the shadow's part under the shape, so that a page of many fills
        // stays small; cut on whole inches (254 units), which every device
        // resolution maps to whole pixels, so the part lands unsmoothed.
        const int step = PageShadowStep(page_), inch = 254;
        // The box of the control points can be larger than a curved shape, but never smaller; the
        // clip cuts off the surplus.
        const QRectF under = shape.controlPointRect();
        // With step 2, a shape from 1000 to 1500 gives floor(1.97) * 254 = 254 and ceil(2.95) *
        // 254 = 762 in shadow pixels, which is 508 to 1524 in page units.
        const int l = int(std::floor(under.left() / step / inch)) * inch;
        const int t = int(std::floor(under.top() / step / inch)) * inch;
        const int r = int(std::ceil(under.right() / step / inch)) * inch;
        const int b = int(std::ceil(under.bottom() / step / inch)) * inch;
        // QRect includes its bottom right corner, hence the - 1. The intersection drops what lies
        // off the page.
        const QRect part = QRect(QPoint(l, t), QPoint(r - 1, b - 1)) & shadowImage_.rect();
        if (!part.isEmpty())
            p_.drawImage(QRectF(part.x() * step, part.y() * step, part.width() * step, part.height() * step),
                         shadowImage_, part);
        // The shape's clip must go before the outline is drawn, or the outer half of the pen would
        // be cut away.
        p_.restore();
        if (outline) {
            usePen(m.Pen);
            noBrush();
            p_.drawPath(shape);
        }
    }

    void shape(const QPainterPath& path, const TMetaRecord& m, bool fills) {
        // Inside an open path a shape only adds its geometry; the later stroke, fill or clip
        // record decides how it is used.
        if (inPath_) {
            path_.addPath(path);
            return;
        }
        if (fills && shadow_ && PlaysThroughShadow(m)) return throughShadow(path, m, true);
        usePen(m.Pen);
        if (fills) useBrush(m); else noBrush();
        p_.drawPath(path);
    }

    // The image is used only for a plain copy. Through the shadow, the result is already there and
    // only the destination box matters.
    void picture(const TMetaRecord& m, const QImage& image) {
        const QRectF dest = argBox(m.Args), src = argBox(m.Args, 4);
        if (dest.isEmpty()) return;
        if (shadow_ && PlaysThroughShadow(m)) {
            QPainterPath box;
            box.addRect(dest);
            return throughShadow(box, m, false);
        }
        if (m.CopyMode != SRCCOPY) return;   // no shadow to take it from
        p_.drawImage(dest, image, src);
    }

    void text(const TMetaRecord& m) {
        const std::shared_ptr<const MadeFont> f = FontFor(m.Font().Log);
        if (!f) return;
        const QString s = QString::fromStdString(m.Text());
        QTransform line;
        line.translate(m.Args.size() >= 2 ? m.Args[0] : 0, m.Args.size() >= 2 ? m.Args[1] : 0);
        // The escapement counts tenths of a degree anticlockwise, while the painter turns
        // clockwise with y pointing down: 900 becomes rotate(-90), text running upwards.
        line.rotate(-(m.Font().Log.lfEscapement % 3600) / 10.0);
        const bool vertical = IsVerticalFace(m.Font().Log.lfFaceName);
        if (inPath_) {
            QPainterPath glyphs;
            TCanvas::TextRun(*f, vertical, s, nullptr, &glyphs);
            // The outlines are mapped to page units here, since the painter's transform is not
            // changed for them.
            path_.addPath(line.map(glyphs));
            return;
        }
        p_.save();
        // Combines with the transform already set, so the mapping from page to device stays in
        // force.
        p_.setTransform(line, true);
        if (m.BkMode == OPAQUE)
            p_.fillRect(QRectF(0, 0, f->TextWidth(m.Text()), f->ascent + f->descent), CanvasColour(m.BkColor));
        p_.setFont(f->font);
        p_.setPen(CanvasColour(m.Font().Color));
        TCanvas::TextRun(*f, vertical, s, &p_, nullptr);
        p_.restore();
        penSet_ = false;
    }

    void one(const TMetaRecord& m) {
        const TMetaArgs& a = m.Args;
        // A missing argument reads as 0.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : 0; };
        switch (m.Op) {
        case TMetaOp::MoveTo:
            pos_ = QPoint(arg(0), arg(1));
            if (inPath_) path_.moveTo(pos_);
            return;
        case TMetaOp::LineTo: {
            const QPoint to(arg(0), arg(1));
            if (inPath_) {
                // A path without a start would begin at the origin; it begins at the current
                // position, which may have been set before BeginPath.
                if (path_.elementCount() == 0) path_.moveTo(pos_);
                path_.lineTo(to);
            } else {
                usePen(m.Pen);
                p_.drawLine(pos_, to);
            }
            pos_ = to;
            return;
        }
        case TMetaOp::Polyline: {
            const std::vector<QPoint> pts = points(a);
            if (pts.size() < 2) return;
            if (inPath_) {
                QPolygonF poly;
                for (const QPoint& q : pts) poly << q;
                path_.addPolygon(poly);
                return;
            }
            usePen(m.Pen);
            p_.drawPolyline(pts.data(), int(pts.size()));
            return;
        }
        case TMetaOp::Polygon: {
            const std::vector<QPoint> pts = points(a);
            if (pts.size() < 2) return;
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            QPolygonF poly;
            for (const QPoint& q : pts) poly << q;
            path.addPolygon(poly);
            // Closing adds the outline's last edge when the final point differs from the first.
            path.closeSubpath();
            return shape(path, m, brushFills(m));
        }
        case TMetaOp::Rectangle:
        case TMetaOp::Ellipse: {
            const QRectF box = CanvasShapeBox(arg(0), arg(1), arg(2), arg(3));
            // A box of zero width or height still passes, only a negative one is dropped.
            if (box.width() < 0 || box.height() < 0) return;
            QPainterPath path;
            if (m.Op == TMetaOp::Rectangle) path.addRect(box); else path.addEllipse(box);
            return shape(path, m, brushFills(m));
        }
        case TMetaOp::Arc:
        case TMetaOp::Pie:
        case TMetaOp::Chord: {
            const QRectF box = CanvasShapeBox(arg(0), arg(1), arg(2), arg(3));
            if (box.width() < 0 || box.height() < 0) return;
            return shape(CanvasArcPath(m.Op, box, arg(4), arg(5), arg(6), arg(7)), m,
                         m.Op != TMetaOp::Arc && brushFills(m));
        }
        case TMetaOp::TextOut: return text(m);
        // Nothing to remember, because each record that needs the background mode carries it.
        case TMetaOp::SetBkMode: return;
        case TMetaOp::FillRect: {
            const QRectF box = argBox(a);
            // fillRect() leaves the painter's pen and brush alone, so the cached pen stays valid.
            if (!box.isEmpty()) p_.fillRect(box, deviceBrush(m.WholeBrush(), m.BkMode, m.BkColor));
            return;
        }
        case TMetaOp::FrameRect: {
            const QRectF r = argBox(a);
            if (r.width() <= 0 || r.height() <= 0) return;
            const QColor c = CanvasColour(m.Brush.Color);
            // The four edges are one unit thick and lie inside the box: with right at 20, the
            // right edge covers 19 to 20.
            p_.fillRect(QRectF(r.left(), r.top(), r.width(), 1), c);
            p_.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), c);
            p_.fillRect(QRectF(r.left(), r.top(), 1, r.height()), c);
            p_.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), c);
            return;
        }
        case TMetaOp::DrawFocusRect: return;   // a screen mark, no ink
        case TMetaOp::SetPixel: p_.fillRect(QRectF(arg(0), arg(1), 1, 1), CanvasColour(TColor(arg(2)))); return;
        case TMetaOp::StretchBitmap: return picture(m, m.Picture().image);
        case TMetaOp::BrushCopy: {
            QImage img = m.Picture().image.convertToFormat(QImage::Format_RGB32);
            const QRgb from = CanvasColour(TColor(arg(8))).rgb(), to = CanvasColour(m.Brush.Color).rgb();
            for (int y = 0; y < img.height(); ++y) {
                // The writable scanLine() detaches the image first, so the record's own picture
                // keeps its colours.
                auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if ((row[x] | 0xFF000000u) == (from | 0xFF000000u)) row[x] = to;
            }
            return picture(m, img);
        }
        case TMetaOp::StretchMetafile: {
            if (!m.Metafile()) return;
            const QRectF dest = argBox(a);
            const QRect frame = m.Metafile()->Frame();
            if (dest.isEmpty() || frame.isEmpty()) return;
            if (shadow_ && PlaysThroughShadow(m)) {
                QPainterPath box;
                box.addRect(dest);
                return throughShadow(box, m, false);
            }
            if (m.CopyMode != SRCCOPY) return;
            p_.save();
            // The placement gets the corners in their recorded order, unlike the normalized dest.
            // Indexing is in range because a box that isn't empty needs four arguments.
            p_.setTransform(MetafilePlacement(frame, QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])), arg(4) == 1),
                            true);
            // The picture's own clips stay inside the clip it is drawn in.
            Player inner(p_, frame.size());
            // Read after the transform is set, because clipPath() answers in current coordinates
            // and the inner player clips in the metafile's units.
            inner.outerClip_ = p_.hasClipping() ? std::optional<QPainterPath>(p_.clipPath()) : std::nullopt;
            inner.Play(m.Metafile()->Records(), false);
            p_.restore();
            penSet_ = false;
            return;
        }
        case TMetaOp::BeginPath:
            inPath_ = true;
            path_ = QPainterPath();
            path_.setFillRule(Qt::OddEvenFill);
            return;
        // The collected path stays for the stroke, fill or clip record that follows; AbortPath
        // discards it.
        case TMetaOp::EndPath: inPath_ = false; return;
        case TMetaOp::AbortPath: inPath_ = false; path_ = QPainterPath(); return;
        case TMetaOp::StrokePath: usePen(m.Pen); noBrush(); p_.drawPath(path_); path_ = QPainterPath(); return;
        case TMetaOp::FillPath:
        case TMetaOp::StrokeAndFillPath: {
            // Taken out first, so that path_ is empty whichever way this case ends.
            const QPainterPath path = path_;
            path_ = QPainterPath();
            if (shadow_ && PlaysThroughShadow(m)) return throughShadow(path, m, m.Op == TMetaOp::StrokeAndFillPath);
            // The pen is set past usePen() here, so the cache is marked stale.
            if (m.Op == TMetaOp::FillPath) p_.setPen(Qt::NoPen), penSet_ = false; else usePen(m.Pen);
            useBrush(m);
            p_.drawPath(path);
            return;
        }
        case TMetaOp::SelectClipPath:
            clipTo(path_);
            path_ = QPainterPath();
            return;
        case TMetaOp::SelectClipRgn:
            // A record without arguments removes the clip, which inside a nested picture means
            // going back to the outer clip.
            if (!a.empty()) {
                QPainterPath region;
                region.addRegion(m.Region());
                clipTo(region);
            } else if (outerClip_) {
                p_.setClipPath(*outerClip_);
            } else {
                p_.setClipping(false);
            }
            return;
        }
    }
};

}  // namespace

bool PlaysThroughShadow(const TMetaRecord& m) {
    // The pen's mode governs the fill too, so a shape with a clear brush stays vector whatever its
    // mode.
    if (shapeFill(m.Op)) return brushFills(m) && m.Pen.Mode != pmCopy;
    switch (m.Op) {
    case TMetaOp::StretchBitmap: case TMetaOp::BrushCopy: case TMetaOp::StretchMetafile: return m.CopyMode != SRCCOPY;
    default: return false;
    }
}

int PageShadowStep(const QSize& page) {
    int step = 1;
    auto pixels = [&] {
        // Computed in double because the product of two page sides can exceed an int. A page of
        // 20000 x 28000 units has 560 million pixels at step 1 and 140 million at step 2, so it
        // ends at step 4 with 35 million.
        return (double(page.width()) / step) * (double(page.height()) / step);
    };
    while (pixels() > 64e6) step *= 2;
    return step;
}

void PlayPage(const std::vector<TMetaRecord>& records, const QSize& pageUnits, QPainter& device) {
    Player(device, pageUnits).Play(records, true);
}
