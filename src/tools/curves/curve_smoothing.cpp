/*
 * Smooths a control polygon into a curve by repeated averaging, one coordinate at a time.
 * SmoothCurve checks the size and runs smooth for x and then for y; expand lays out the polygon
 * with its extra points, and the averaging passes then work on it in place. Both runs share the
 * two file-level buffers, so calls must not overlap. The limits in MostControlPoints and the
 * counts in SmoothCurvePointCount follow from expand and the number of rounds, and have to change
 * with them.
 */
#include "tools/curves/curve_smoothing.h"
#include <algorithm>
#include <array>
#include "platform/faults.h"
#include "state/editstate.h"
#include "tools/lines/polyline_state.h"

namespace {

// The output arrays are filled up to this size too, so they need at least this many entries.
constexpr int32_t Room = 256;
using Buffer = std::array<float, Room>;
Buffer work, curve;

// The point 1/d of the way from a to b.
float toward(float a, float b, int d) { return float(a + ((long double)b - a) / d); }

// The control polygon of one coordinate: p[0..n], the moving point m.
int32_t expand(SmoothCurveKind kind, const float* p, int32_t n, float m, Buffer& q) {
    // Points written: 3n + 3 for the Bezier curve, 7n + 5 for the open spline, 7n + 14 for the
    // closed one.
    int32_t k = 0;
    auto put = [&](float v) { q[size_t(k++)] = v; };
    auto next = [&](int32_t i) { return i < n ? p[i + 1] : m; };
    if (kind == SmoothCurveKind::Bezier) {
        put(p[0]);
        for (int32_t i = 1; i <= n; ++i) {
            put(toward(p[i], p[i - 1], 8));
            put(p[i]);
            put(toward(p[i], next(i), 8));
        }
        put(toward(m, p[n], 8));
        put(m);
        return k;
    }
    const bool closed = kind == SmoothCurveKind::ClosedSpline;
    put(p[0]);
    // The closer extra points sit to a control point, the more they hold the curve to it through
    // the averaging.
    if (closed)
        for (int d : {27, 9, 3}) put(toward(p[0], p[1 <= n ? 1 : 0], d));
    for (int32_t i = 1; i <= n; ++i) {
        for (int d : {3, 9, 27}) put(toward(p[i], p[i - 1], d));
        put(p[i]);
        for (int d : {27, 9, 3}) put(toward(p[i], next(i), d));
    }
    for (int d : {3, 9, 27}) put(toward(m, p[n], d));
    put(m);
    // The ring is closed by the points between m and p[0]; p[0] itself is not repeated.
    if (closed) {
        for (int d : {27, 9, 3}) put(toward(m, p[0], d));
        for (int d : {3, 9, 27}) put(toward(p[0], m, d));
    }
    return k;
}

// One averaging pass of an open curve: count points in, count + 1 out.
void pass(const Buffer& a, int32_t count, Buffer& out) {
    // The end points are copied, so an open curve starts and ends on its control points: 0, 4, 8
    // becomes 0, 2, 6, 8.
    out[0] = a[0];
    for (int32_t j = 1; j < count; ++j) out[size_t(j)] = (a[size_t(j - 1)] + a[size_t(j)]) / 2;
    out[size_t(count)] = a[size_t(count - 1)];
}

// One round around a ring: halfway to the predecessor, then to the successor.
void cyclicStep(Buffer& v, int32_t count) {
    // The two half steps in opposite directions cancel the shift, leaving (previous + 2 * own +
    // next) / 4: 0, 0, 4, 0 becomes 0, 1, 2, 1.
    work[0] = (v[size_t(count - 1)] + v[0]) / 2;
    for (int32_t j = 1; j < count; ++j) work[size_t(j)] = (v[size_t(j - 1)] + v[size_t(j)]) / 2;
    for (int32_t j = 0; j + 1 < count; ++j) v[size_t(j)] = (work[size_t(j)] + work[size_t(j + 1)]) / 2;
    v[size_t(count - 1)] = (work[size_t(count - 1)] + work[0]) / 2;
}

void smooth(SmoothCurveKind kind, const float* p, int32_t n, float m, std::array<float, VertexHigh + 1>& out) {
    int32_t count = expand(kind, p, n, m, curve);
    if (kind == SmoothCurveKind::ClosedSpline) {
        for (int r = 0; r < 24; ++r) cyclicStep(curve, count);
    } else {
        const int rounds = kind == SmoothCurveKind::Bezier ? 32 : 18;
        // Each round makes two passes, so the result is back in curve and two points longer.
        for (int r = 0; r < rounds; ++r) {
            pass(curve, count, work);
            pass(work, count + 1, curve);
            count += 2;
        }
    }
    std::copy_n(curve.begin(), count, out.begin());
    std::fill(out.begin() + count, out.begin() + Room, curve[size_t(count - 1)]);
}

}  // namespace

int32_t MostControlPoints(SmoothCurveKind kind) {
    switch (kind) {
        // 3 * 63 + 67 = 256 fills the buffer exactly. The splines stop at 251 and 252 points, as
        // one more control point would add 7.
        case SmoothCurveKind::Bezier: return 63;
        case SmoothCurveKind::OpenSpline: return 30;
        case SmoothCurveKind::ClosedSpline: return 34;
    }
    return 0;
}

int32_t SmoothCurvePointCount(SmoothCurveKind kind, int32_t n) {
    switch (kind) {
        case SmoothCurveKind::Bezier: return 3 * n + 67;
        case SmoothCurveKind::OpenSpline: return 7 * n + 41;
        case SmoothCurveKind::ClosedSpline: return 7 * n + 14;
    }
    return 0;
}

void SmoothCurve(SmoothCurveKind kind, int32_t n, float mx, float my) {
    // The buffers hold the largest curve each kind allows, and no more.
    if (n < 1 || n > MostControlPoints(kind)) throw EMathError("too many control points");
    smooth(kind, PolyVertexX.data(), n, mx, VertexX);
    smooth(kind, PolyVertexY.data(), n, my, VertexY);
}
