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

// A painter path's elements, or an ellipse's or arc's points as its path would hold them.
struct PathElements {
    const QPainterPath& path;
    int elementCount() const { return path.elementCount(); }
    QPainterPath::Element elementAt(int i) const { return path.elementAt(i); }
};
struct CurveElements {
    const QPointF* points;
    int count;
    int elementCount() const { return count; }
    // Two points are a move and a line; more, a move and curves.
    QPainterPath::Element elementAt(int i) const {
        const QPainterPath::ElementType type = i == 0       ? QPainterPath::MoveToElement
                                               : count == 2 ? QPainterPath::LineToElement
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

// The painter path's control distance of a quarter ellipse, as a share of its radius.
constexpr double kKappa = 0.5522847498;

// The painter path's own sums, in its order: the start at 0 degrees, then a
// quarter at a time through the bottom, left and top.
bool EllipsePathPoints(const QRectF& box, QPointF (&points)[13]) {
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    if (w == 0 && h == 0) return false;
    const double w2 = w / 2, h2 = h / 2, w2k = w2 * kKappa, h2k = h2 * kKappa;
    const QPointF p[13] = {{x + w, y + h2},
                           {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h},
                           {x + w2 - w2k, y + h}, {x, y + h2 + h2k}, {x, y + h2},
                           {x, y + h2 - h2k}, {x + w2 - w2k, y}, {x + w2, y},
                           {x + w2 + w2k, y}, {x + w, y + h2 - h2k}, {x + w, y + h2}};
    std::copy(std::begin(p), std::end(p), points);
    return true;
}

namespace {

bool fuzzyNull(double d) { return std::fabs(d) <= 0.000000000001; }
bool fuzzyEqual(double a, double b) { return std::fabs(a - b) * 1000000000000. <= std::min(std::fabs(a), std::fabs(b)); }

// The curve parameter of a quarter ellipse's curve at `angle` degrees into
// it: two Newton steps on each coordinate, averaged, as the painter path finds it.
double arcParameter(double angle) {
    if (fuzzyNull(angle)) return 0;
    if (fuzzyEqual(angle, 90)) return 1;
    const double radians = angle * (M_PI / 180);
    const double cosAngle = std::cos(radians), sinAngle = std::sin(radians);
    constexpr double k = kKappa;
    double tc = angle / 90;
    tc -= ((((2 - 3 * k) * tc + 3 * (k - 1)) * tc) * tc + 1 - cosAngle) / (((6 - 9 * k) * tc + 6 * (k - 1)) * tc);
    tc -= ((((2 - 3 * k) * tc + 3 * (k - 1)) * tc) * tc + 1 - cosAngle) / (((6 - 9 * k) * tc + 6 * (k - 1)) * tc);
    double ts = tc;
    ts -= ((((3 * k - 2) * ts - 6 * k + 3) * ts + 3 * k) * ts - sinAngle) / (((9 * k - 6) * ts + 12 * k - 6) * ts + 3 * k);
    ts -= ((((3 * k - 2) * ts - 6 * k + 3) * ts + 3 * k) * ts - sinAngle) / (((9 * k - 6) * ts + 12 * k - 6) * ts + 3 * k);
    return 0.5 * (tc + ts);
}

// The point of the box's ellipse at `angle` degrees, on the painter path's curves.
QPointF ellipseAt(const QRectF& box, double angle) {
    const double w2 = box.width() / 2, h2 = box.height() / 2;
    const double theta = angle - 360 * int(std::floor(angle / 360));
    double t = theta / 90;
    const int quadrant = int(t);
    t -= quadrant;
    t = arcParameter(90 * t);
    if (quadrant & 1) t = 1 - t;
    const double mt = 1. - t;
    double b = mt * mt, c = t * t;
    const double d = c * t, a = b * mt;
    b *= 3. * t;
    c *= 3. * mt;
    double px = a + b + c * kKappa, py = d + c + b * kKappa;
    if (quadrant == 1 || quadrant == 2) px = -px;
    if (quadrant == 0 || quadrant == 1) py = -py;
    return box.center() + QPointF(w2 * px, h2 * py);
}

// The part of a curve from t0 to t1, split as the painter path splits it.
void splitLeft(Bezier& b, double t, Bezier& left) {
    left.x1 = b.x1, left.y1 = b.y1;
    left.x2 = b.x1 + t * (b.x2 - b.x1), left.y2 = b.y1 + t * (b.y2 - b.y1);
    left.x3 = b.x2 + t * (b.x3 - b.x2), left.y3 = b.y2 + t * (b.y3 - b.y2);
    b.x3 = b.x3 + t * (b.x4 - b.x3), b.y3 = b.y3 + t * (b.y4 - b.y3);
    b.x2 = left.x3 + t * (b.x3 - left.x3), b.y2 = left.y3 + t * (b.y3 - left.y3);
    left.x3 = left.x2 + t * (left.x3 - left.x2), left.y3 = left.y2 + t * (left.y3 - left.y2);
    left.x4 = b.x1 = left.x3 + t * (b.x2 - left.x3);
    left.y4 = b.y1 = left.y3 + t * (b.y2 - left.y3);
}
Bezier onInterval(const Bezier& curve, double t0, double t1) {
    if (t0 == 0 && t1 == 1) return curve;
    Bezier b = curve, part;
    splitLeft(b, t0, part);
    splitLeft(b, (t1 - t0) / (1 - t0), part);
    return part;
}

}  // namespace

int ArcPathPoints(const QRectF& box, double start, double sweep, QPointF (&points)[16]) {
    QPointF quarter[13];
    if (!EllipsePathPoints(box, quarter)) return 0;
    int n = 0;
    points[n++] = ellipseAt(box, start);
    // Each curve added unless it is a single point, as the path leaves it out.
    auto curve = [&](QPointF c1, QPointF c2, QPointF e) {
        if (points[n - 1] == c1 && c1 == c2 && c2 == e) return;
        points[n++] = c1, points[n++] = c2, points[n++] = e;
    };
    sweep = std::clamp(sweep, -360., 360.);
    if (start == 0.0 && std::fabs(sweep) == 360.0) {
        for (int k = 0; k < 4; ++k) {
            if (sweep > 0) curve(quarter[11 - 3 * k], quarter[10 - 3 * k], quarter[9 - 3 * k]);
            else curve(quarter[1 + 3 * k], quarter[2 + 3 * k], quarter[3 + 3 * k]);
        }
        return n;
    }
    int startSegment = int(std::floor(start / 90)), endSegment = int(std::floor((start + sweep) / 90));
    double startT = (start - startSegment * 90) / 90, endT = (start + sweep - endSegment * 90) / 90;
    const int delta = sweep > 0 ? 1 : -1;
    if (delta < 0) startT = 1 - startT, endT = 1 - endT;
    if (fuzzyNull(startT - 1)) startT = 0, startSegment += delta;
    if (fuzzyNull(endT)) endT = 1, endSegment -= delta;
    startT = arcParameter(startT * 90);
    endT = arcParameter(endT * 90);
    const bool splitAtStart = !fuzzyNull(startT), splitAtEnd = !fuzzyNull(endT - 1);
    const int end = endSegment + delta;
    if (startSegment == end) {
        // No curve: a line to the path's own corner of the quarter.
        const int j = 3 * (3 - ((startSegment % 4) + 4) % 4);
        const QPointF corner = delta > 0 ? quarter[j + 3] : quarter[j];
        if (!(corner == points[0])) points[n++] = corner;
        return n;
    }
    if (startSegment == endSegment && fuzzyEqual(startT, endT)) return n;
    const QPointF endPoint = ellipseAt(box, start + sweep);
    QPointF curves[15];
    int count = 0;
    for (int i = startSegment; i != end; i += delta) {
        const int j = 3 * (3 - ((i % 4) + 4) % 4);
        const QPointF* q = quarter + j;
        Bezier b = delta > 0 ? Bezier{q[3].x(), q[3].y(), q[2].x(), q[2].y(), q[1].x(), q[1].y(), q[0].x(), q[0].y()}
                             : Bezier{q[0].x(), q[0].y(), q[1].x(), q[1].y(), q[2].x(), q[2].y(), q[3].x(), q[3].y()};
        if (i == startSegment) {
            if (i == endSegment && splitAtEnd) b = onInterval(b, startT, endT);
            else if (splitAtStart) b = onInterval(b, startT, 1);
        } else if (i == endSegment && splitAtEnd) {
            b = onInterval(b, 0, endT);
        }
        curves[count++] = QPointF(b.x2, b.y2), curves[count++] = QPointF(b.x3, b.y3), curves[count++] = QPointF(b.x4, b.y4);
    }
    curves[count - 1] = endPoint;
    for (int k = 0; k < count; k += 3) curve(curves[k], curves[k + 1], curves[k + 2]);
    return n;
}

void FlattenArcToPixels(const QRectF& box, double start, double sweep, double scale,
                        std::vector<std::vector<QPoint>>& lines) {
    QPointF points[16];
    flattenToPixels(CurveElements{points, ArcPathPoints(box, start, sweep, points)}, scale, lines);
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
    flattenPath(CurveElements{points, 13}, scale, out.lines, round, watch);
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
    const CurveElements path{points, 13};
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
