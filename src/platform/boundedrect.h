// Mapped rectangles as device rectangles: a damaged picture or a huge scale
// may give coordinates far outside any int, or no number at all.
#pragma once
#include <algorithm>
#include <cmath>
#include <QRect>
#include <QRectF>

// No number becomes 0 and the rest is kept within +-limit, so that the width
// still fits an int when the limit is below 2^30.
inline QRect BoundedRect(const QRectF& r, double limit) {
    auto bounded = [limit](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -limit, limit); };
    return QRectF(QPointF(bounded(r.left()), bounded(r.top())), QPointF(bounded(r.right()), bounded(r.bottom())))
        .toRect();
}
