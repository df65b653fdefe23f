#include "platform/flatten.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

struct Bezier {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

// De Casteljau at one half; the sums in this order give Qt's points bit for bit.
[[gnu::always_inline]] inline void halve(const Bezier& b, Bezier& first, Bezier& second) {
    const double cx = (b.x2 + b.x3) * .5, cy = (b.y2 + b.y3) * .5;
    first.x1 = b.x1, first.y1 = b.y1;
    second.x4 = b.x4, second.y4 = b.y4;
    first.x2 = (b.x1 + b.x2) * .5, first.y2 = (b.y1 + b.y2) * .5;
    second.x3 = (b.x3 + b.x4) * .5, second.y3 = (b.y3 + b.y4) * .5;
    first.x3 = (first.x2 + cx) * .5, first.y3 = (first.y2 + cy) * .5;
    second.x2 = (second.x3 + cx) * .5, second.y2 = (second.y3 + cy) * .5;
    first.x4 = second.x1 = (first.x3 + second.x2) * .5;
    first.y4 = second.y1 = (first.y3 + second.y2) * .5;
}

// Splits the curve in halves until its control points lie within half a unit
// of the chord (at most nine times) and calls put with each piece's end. The
// piece at hand stays out of memory; only the second halves wait on a stack.
// watch(chord, d, l) sees each test that decides; put learns whether the end
// is the curve's own.
template <class Put, class Watch>
void flattenCurve(const Bezier& curve, Put&& put, Watch&& watch) {
    Bezier stack[10];
    int levels[10];
    Bezier b = curve;
    int level = 9, top = -1;
    for (;;) {
        const double y4y1 = b.y4 - b.y1, x4x1 = b.x4 - b.x1;
        double l = std::fabs(x4x1) + std::fabs(y4y1), d;
        if (l > 1.) {
            d = std::fabs(x4x1 * (b.y1 - b.y2) - y4y1 * (b.x1 - b.x2)) +
                std::fabs(x4x1 * (b.y1 - b.y3) - y4y1 * (b.x1 - b.x3));
        } else {
            d = std::fabs(b.x1 - b.x2) + std::fabs(b.y1 - b.y2) + std::fabs(b.x1 - b.x3) + std::fabs(b.y1 - b.y3);
            l = 1.;
        }
        if (level > 0) watch(std::fabs(x4x1) + std::fabs(y4y1), d, l);
        if (d < 0.5 * l || level == 0) {
            put(b.x4, b.y4, top < 0);
            if (top < 0) return;
            b = stack[top];
            level = levels[top--];
        } else {
            Bezier first;
            ++top;
            halve(b, first, stack[top]);
            levels[top] = --level;
            b = first;
        }
    }
}

// A painter path's elements, or an ellipse's points as its path would hold them.
struct PathElements {
    const QPainterPath& path;
    int elementCount() const { return path.elementCount(); }
    QPainterPath::Element elementAt(int i) const { return path.elementAt(i); }
};
struct EllipseElements {
    const QPointF (&points)[13];
    int elementCount() const { return 13; }
    QPainterPath::Element elementAt(int i) const {
        const QPainterPath::ElementType type = i == 0       ? QPainterPath::MoveToElement
                                               : i % 3 == 1 ? QPainterPath::CurveToElement
                                                            : QPainterPath::CurveToDataElement;
        return {points[i].x(), points[i].y(), type};
    }
};

// The polylines of `path` at `scale`, each flattened point given to
// round(x, y, whether it is one of the path's own) for its pixel; watch as in
// flattenCurve.
template <class Path, class Round, class Watch>
void flattenPath(const Path& path, double scale, std::vector<std::vector<QPoint>>& lines, Round&& round,
                 Watch&& watch) {
    size_t used = 0;     // finished polylines
    int flatPoints = 0;  // points of the current subpath before rounding
    std::vector<QPoint>* line = nullptr;
    auto put = [&](double x, double y, bool own) {
        ++flatPoints;
        const QPoint q = round(x, y, own);
        if (line->empty() || line->back() != q) line->push_back(q);
    };
    auto start = [&] {
        if (line && flatPoints > 1) ++used;
        if (used == lines.size()) lines.emplace_back();
        line = &lines[used];
        line->clear();
        flatPoints = 0;
    };
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start();
            put(e.x * scale, e.y * scale, true);
            break;
        case QPainterPath::LineToElement:
            put(e.x * scale, e.y * scale, true);
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= n) break;
            const QPainterPath::Element p = path.elementAt(i - 1), c = path.elementAt(i + 1), d = path.elementAt(i + 2);
            flattenCurve(Bezier{p.x * scale, p.y * scale, e.x * scale, e.y * scale, c.x * scale, c.y * scale,
                                d.x * scale, d.y * scale},
                         put, watch);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (line && flatPoints > 1) ++used;
    lines.resize(used);
}

// Dividing by a power of two is multiplying by its reciprocal, to the bit.
bool exactInverse(double scale) {
    int exponent = 0;
    return std::frexp(scale, &exponent) == 0.5;
}

template <class Path> void flattenToPixels(const Path& path, double scale, std::vector<std::vector<QPoint>>& lines) {
    const double inverse = 1 / scale;
    auto noWatch = [](double, double, double) {};
    if (exactInverse(scale))
        flattenPath(path, scale, lines, [&](double x, double y, bool) { return QPointF(x * inverse, y * inverse).toPoint(); },
                    noWatch);
    else
        flattenPath(path, scale, lines, [&](double x, double y, bool) { return QPointF(x / scale, y / scale).toPoint(); },
                    noWatch);
}

}  // namespace

void FlattenToPixels(const QPainterPath& path, double scale, std::vector<std::vector<QPoint>>& lines) {
    flattenToPixels(PathElements{path}, scale, lines);
}

// The painter path's own sums, in its order: the start at 0 degrees, then a
// quarter at a time through the bottom, left and top.
bool EllipsePathPoints(const QRectF& box, QPointF (&points)[13]) {
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    if (w == 0 && h == 0) return false;
    constexpr double kappa = 0.5522847498;
    const double w2 = w / 2, h2 = h / 2, w2k = w2 * kappa, h2k = h2 * kappa;
    const QPointF p[13] = {{x + w, y + h2},
                           {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h},
                           {x + w2 - w2k, y + h}, {x, y + h2 + h2k}, {x, y + h2},
                           {x, y + h2 - h2k}, {x + w2 - w2k, y}, {x + w2, y},
                           {x + w2 + w2k, y}, {x + w, y + h2 - h2k}, {x + w, y + h2}};
    std::copy(std::begin(p), std::end(p), points);
    return true;
}

namespace {

// An ellipse's outline flattened once at the box's origin, kept for every
// ellipse of its size whose outline it gives moved by whole pixels.
struct EllipseOutline {
    std::vector<QPointF> elements;   // the path's points at the scale
    std::vector<bool> onHalf;        // such a point lies on a half pixel
    std::vector<std::vector<QPoint>> lines;
    bool movable = false;            // no test or rounding lay near its edge
};

// Bounds within which a moved outline is the outline flattened in place. In
// scaled units the ellipse lies within +-2^16 and measures up to 2^14, so
// every rounding of the flattening in place is within 2^-36 and the points
// of the two flattenings stay within 2^-28 of each other after nine halvings;
// a test or rounding decided by more than a wide multiple of that decides
// alike in both.
constexpr double kFarthest = 65536, kLargest = 16384, kNear = 0x1p-26, kElementSlack = 0x1p-29;

EllipseOutline flattenAtOrigin(double w, double h, double scale) {
    EllipseOutline out;
    QPointF points[13];
    if (!EllipsePathPoints(QRectF(0, 0, w, h), points)) return out;
    for (const QPointF& e : points) {
        out.elements.emplace_back(e.x() * scale, e.y() * scale);
        out.onHalf.push_back(e.x() - std::floor(e.x()) == 0.5 || e.y() - std::floor(e.y()) == 0.5);
    }
    const double size = (std::max(w, h) + 1) * scale;
    const double inverse = 1 / scale;
    bool movable = true;
    // Halves round up, as they do on the moved ellipse where it lies at
    // positive coordinates; only the path's own points are exact halves there.
    auto round = [&](double x, double y, bool own) {
        auto decided = [&](double v) {
            const double f = v - std::floor(v);
            return std::fabs(f - 0.5) > kNear || (own && f == 0.5);
        };
        const double u = x * inverse, v = y * inverse;
        movable = movable && decided(u) && decided(v);
        return QPoint(int(std::floor(u + 0.5)), int(std::floor(v + 0.5)));
    };
    auto watch = [&](double chord, double d, double l) {
        movable = movable && std::fabs(chord - 1) > 8 * kNear &&
                  std::fabs(d - 0.5 * l) > 64 * (size + 1) * kNear + 0x1p-40 * (d + l);
    };
    flattenPath(EllipseElements{points}, scale, out.lines, round, watch);
    out.movable = movable;
    return out;
}

}  // namespace

void FlattenEllipseToPixels(const QRectF& box, double scale, std::vector<std::vector<QPoint>>& lines) {
    QPointF points[13];
    if (!EllipsePathPoints(box, points)) {
        lines.clear();
        return;
    }
    const EllipseElements path{points};
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const bool whole = x == std::trunc(x) && y == std::trunc(y) && w == std::trunc(w) && h == std::trunc(h);
    const double farthest = std::max({std::fabs(x), std::fabs(y), std::fabs(x + w), std::fabs(y + h)}) * scale;
    if (!whole || !exactInverse(scale) || x < 0 || y < 0 || w < 0 || h < 0 || farthest > kFarthest ||
        std::max(w, h) * scale > kLargest) {
        flattenToPixels(path, scale, lines);
        return;
    }
    static std::unordered_map<uint64_t, EllipseOutline> outlines;
    static double outlinesScale = 0;
    if (outlinesScale != scale || outlines.size() > 4096) outlines.clear(), outlinesScale = scale;
    const uint64_t key = uint64_t(w) << 32 | uint64_t(h);
    auto it = outlines.find(key);
    if (it == outlines.end()) it = outlines.emplace(key, flattenAtOrigin(w, h, scale)).first;
    const EllipseOutline& o = it->second;
    // The path must be the one flattened, moved: Qt builds it from the box's
    // corner. Its points on halves of a pixel must be exactly so.
    bool same = o.movable && path.elementCount() == int(o.elements.size());
    const double dx = x * scale, dy = y * scale;
    for (int i = 0; same && i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double ex = e.x * scale - dx, ey = e.y * scale - dy, ox = o.elements[size_t(i)].x(),
                     oy = o.elements[size_t(i)].y();
        same = std::fabs(ex - ox) <= kElementSlack && std::fabs(ey - oy) <= kElementSlack &&
               (!o.onHalf[size_t(i)] || (e.x - x == o.elements[size_t(i)].x() / scale && e.y - y == o.elements[size_t(i)].y() / scale));
    }
    if (!same) {
        flattenToPixels(path, scale, lines);
        return;
    }
    const QPoint by{int(x), int(y)};
    lines.resize(o.lines.size());
    for (size_t k = 0; k < o.lines.size(); ++k) {
        std::vector<QPoint>& line = lines[k];
        line.resize(o.lines[k].size());
        for (size_t i = 0; i < line.size(); ++i) line[i] = o.lines[k][i] + by;
    }
}
