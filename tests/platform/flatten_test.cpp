// Curves flattened to pixel polylines must be the polylines Qt's own
// flattening gives (at eight times the size, rounded back, repeats dropped):
// the canvas outlines and fills its curves along them.
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include <QFont>
#include "platform/flatten.h"

namespace {

using Lines = std::vector<std::vector<QPoint>>;

Lines qtFlattened(const QPainterPath& path) {
    Lines out;
    for (const QPolygonF& poly : path.toSubpathPolygons(QTransform::fromScale(8, 8))) {
        std::vector<QPoint> line;
        for (const QPointF& p : poly) {
            const QPoint q = (p / 8).toPoint();
            if (line.empty() || line.back() != q) line.push_back(q);
        }
        out.push_back(line);
    }
    return out;
}

// The canvas's arcs: from the start angle counter-clockwise, a sector from
// the centre, a chord closed.
QPainterPath arc(int kind, const QRectF& box, double start, double sweep) {
    QPainterPath path;
    if (kind == 1) path.moveTo(box.center());
    else path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    if (kind != 0) path.closeSubpath();
    return path;
}

}  // namespace

TEST(Flatten, CurvesGiveQtsPolylines) {
    Lines ours;   // one buffer for all, as the canvas keeps it
    auto expectSame = [&](const QPainterPath& path, const std::string& what) {
        FlattenToPixels(path, 8, ours);
        ASSERT_EQ(ours, qtFlattened(path)) << what;
    };
    // Ellipses of every small size, at whole, half and negative positions.
    for (int w = 0; w <= 64; ++w)
        for (int h = 0; h <= 64; h += 1 + h / 16)
            for (const QPointF at : {QPointF(3, 5), QPointF(-171.5, 20.5), QPointF(1e5, -7)}) {
                QPainterPath p;
                p.addEllipse(QRectF(at, QSizeF(w, h)));
                expectSame(p, "ellipse " + std::to_string(w) + "x" + std::to_string(h));
            }
    // Arcs, sectors and chords of boxes up to far beyond a picture, from and
    // across 0 degrees, and of sweeps up to a whole turn.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-5000, 5000), size(0, 600), angle(-360, 360), sweep(0.01, 360);
    for (int i = 0; i < 3000; ++i) {
        const double s = i % 7 == 0 ? size(rng) * 100 : size(rng);
        const QRectF box(std::round(pos(rng)), std::round(pos(rng)), std::round(s), std::round(i % 3 ? s : size(rng)));
        const double a = i % 5 == 0 ? 0 : angle(rng), b = i % 11 == 0 ? 360 : sweep(rng);
        expectSame(arc(i % 3, box, a, b), "arc " + std::to_string(i));
    }
    // Glyph outlines and several subpaths, one of a single point.
    QFont font;
    font.setPixelSize(23);
    QPainterPath glyphs;
    glyphs.addText(QPointF(4.25, 30), font, QString::fromUtf8("Qelvra 寝室 @&%"));
    expectSame(glyphs, "glyphs");
    expectSame(QTransform().rotate(33).scale(1.7, 0.6).map(glyphs), "turned glyphs");
    QPainterPath parts;
    parts.moveTo(10, 10);
    parts.moveTo(20, 20);
    parts.cubicTo(60, 0, 80, 90, 30, 40);
    parts.moveTo(5, 5);
    parts.lineTo(5.2, 5.1);
    parts.addRect(50, 50, 20, 10);
    expectSame(parts, "parts");
}

// Ellipses of one size share a flattening moved to each box: every box must
// still get the polyline flattened in place, wherever it lies, including the
// boxes that do not share it (off the top-left, far out, large, not on whole
// pixels) and sizes met again after others.
TEST(Flatten, MovedEllipsesGiveTheirOwnPolylines) {
    Lines shared, own;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> near(0, 1600), far(7000, 8300), off(-400, -1);
    const QPointF corners[] = {QPointF(0, 0), QPointF(1, 2), QPointF(near(rng), near(rng)), QPointF(near(rng), near(rng)),
                               QPointF(far(rng), far(rng)), QPointF(off(rng), near(rng)), QPointF(near(rng), off(rng)),
                               QPointF(8191, 3), QPointF(17.5, 3), QPointF(4, 0.25)};
    for (int pass = 0; pass < 2; ++pass)
        for (int w = 0; w <= 330; w += 1 + w / 12)
            for (int h = 0; h <= 330; h += 1 + h / 8)
                for (const QPointF& at : corners) {
                    const QRectF box(at, QSizeF(w, h));
                    QPainterPath p;
                    p.addEllipse(box);
                    FlattenEllipseToPixels(box, 8, shared);
                    FlattenToPixels(p, 8, own);
                    ASSERT_EQ(shared, own) << w << "x" << h << " at " << at.x() << "," << at.y();
                }
    for (const QRectF& box : {QRectF(100, 100, 2047, 2047), QRectF(100, 100, 2049, 30), QRectF(0, 0, 5000, 4000)}) {
        QPainterPath p;
        p.addEllipse(box);
        FlattenEllipseToPixels(box, 8, shared);
        FlattenToPixels(p, 8, own);
        ASSERT_EQ(shared, own) << box.width() << "x" << box.height();
    }
}

// An ellipse flattened without its painter path starts from the points the
// path would hold: each one the path's own, to the bit, for boxes of whole
// and fractional corners and sizes, negative, far out, flat or empty.
TEST(Flatten, EllipsePointsAreThePathsOwn) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> pos(-9000, 9000), size(0, 3000);
    std::vector<QRectF> boxes = {QRectF(0, 0, 0, 0), QRectF(5, 7, 0, 0), QRectF(3, 4, 0, 9), QRectF(3, 4, 9, 0),
                                 QRectF(10, 20, 30, 40), QRectF(-171.5, 20.5, 3, 3), QRectF(1e5, -7, 1e6, 0.25)};
    for (int i = 0; i < 20000; ++i) {
        const bool whole = i % 3 != 0;
        auto pick = [&](double v) { return whole ? std::floor(v) : v; };
        boxes.emplace_back(pick(pos(rng)), pick(pos(rng)), pick(size(rng)), i % 7 == 0 ? 0 : pick(size(rng)));
    }
    for (const QRectF& box : boxes) {
        QPainterPath path;
        path.addEllipse(box);
        QPointF points[13];
        const bool any = EllipsePathPoints(box, points);
        ASSERT_EQ(any ? 13 : 0, path.elementCount()) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        for (int k = 0; any && k < 13; ++k) {
            ASSERT_EQ(points[k].x(), path.elementAt(k).x) << k << " of " << box.x() << "," << box.y() << " " << box.width();
            ASSERT_EQ(points[k].y(), path.elementAt(k).y) << k << " of " << box.x() << "," << box.y() << " " << box.height();
        }
    }
}

// An arc flattened without its painter path starts from the points the path
// of its move and arc would hold, to the bit: from and to every quarter's
// edge, across 0 degrees, whole turns either way, sweeps of next to nothing,
// boxes flat, empty, fractional and far out; and flattens to the path's polyline.
TEST(Flatten, ArcPointsAreThePathsOwn) {
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> pos(-9000, 9000), size(0, 3000), angle(-400, 400), sweep(0, 360);
    const double edges[] = {0, 90, 180, 270, 360, -90, 45, 1e-13, 90 - 1e-13, 90 + 1e-11, 359.9999999999999};
    Lines ours;
    for (int i = 0; i < 60000; ++i) {
        const bool whole = i % 3 != 0;
        auto pick = [&](double v) { return whole ? std::floor(v) : v; };
        const QRectF box = i < 40 ? QRectF(5, 7, i % 4 ? 20 : 0, i % 3 ? 12 : 0)
                                  : QRectF(pick(pos(rng)), pick(pos(rng)), pick(size(rng)), i % 7 == 0 ? 0 : pick(size(rng)));
        const double start = i % 4 == 0 ? edges[size_t(i / 4) % std::size(edges)] : angle(rng);
        double turn = i % 5 == 0 ? edges[size_t(i / 5) % std::size(edges)] : sweep(rng);
        if (i % 9 == 0) turn = -turn;
        if (i % 13 == 0) turn = std::ldexp(turn, -40);
        QPainterPath path;
        path.arcMoveTo(box, start);
        path.arcTo(box, start, turn);
        QPointF points[16];
        const int n = ArcPathPoints(box, start, turn, points);
        const std::string what = std::to_string(i) + ": " + std::to_string(box.x()) + "," + std::to_string(box.y()) + " " +
                                 std::to_string(box.width()) + "x" + std::to_string(box.height()) + " from " +
                                 std::to_string(start) + " by " + std::to_string(turn);
        ASSERT_EQ(n, path.elementCount()) << what;
        for (int k = 0; k < n; ++k) {
            ASSERT_EQ(points[k].x(), path.elementAt(k).x) << k << " of " << what;
            ASSERT_EQ(points[k].y(), path.elementAt(k).y) << k << " of " << what;
            const QPainterPath::ElementType type = k == 0 ? QPainterPath::MoveToElement
                                                   : n == 2 ? QPainterPath::LineToElement
                                                   : k % 3 == 1 ? QPainterPath::CurveToElement
                                                                : QPainterPath::CurveToDataElement;
            ASSERT_EQ(type, path.elementAt(k).type) << k << " of " << what;
        }
        FlattenArcToPixels(box, start, turn, 8, ours);
        ASSERT_EQ(ours, qtFlattened(path)) << what;
    }
}
