#include "platform/flatten.h"
#include <cmath>

namespace {

struct Bezier {
    double x1, y1, x2, y2, x3, y3, x4, y4;
};

// De Casteljau at one half; the sums in this order give Qt's points bit for bit.
void halve(const Bezier& b, Bezier& first, Bezier& second) {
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
template <class Put>
void flattenCurve(const Bezier& curve, Put&& put) {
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
        if (d < 0.5 * l || level == 0) {
            put(b.x4, b.y4);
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

}  // namespace

void FlattenToPixels(const QPainterPath& path, double scale, std::vector<std::vector<QPoint>>& lines) {
    size_t used = 0;     // finished polylines
    int flatPoints = 0;  // points of the current subpath before rounding
    std::vector<QPoint>* line = nullptr;
    // Dividing by a power of two is multiplying by its reciprocal, to the bit.
    int exponent = 0;
    const bool exactInverse = std::frexp(scale, &exponent) == 0.5;
    const double inverse = 1 / scale;
    auto put = [&](double x, double y) {
        ++flatPoints;
        const QPoint q = exactInverse ? QPointF(x * inverse, y * inverse).toPoint() : QPointF(x / scale, y / scale).toPoint();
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
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start();
            put(e.x * scale, e.y * scale);
            break;
        case QPainterPath::LineToElement:
            put(e.x * scale, e.y * scale);
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= n) break;
            const QPainterPath::Element &p = path.elementAt(i - 1), &c = path.elementAt(i + 1),
                                        &d = path.elementAt(i + 2);
            flattenCurve(Bezier{p.x * scale, p.y * scale, e.x * scale, e.y * scale, c.x * scale, c.y * scale,
                                d.x * scale, d.y * scale},
                         put);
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
