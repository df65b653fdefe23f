/*
 * Builds a regular figure's corners by repeated turning about the centre and derives its double
 * rings by moving each corner along its own radius.
 */
#include "tools/draw3d/regular_corners3d.h"
#include <cmath>
#include "state/toolstate.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

std::vector<PlaneCoords> ringAt(const std::vector<PlaneCoords>& corners, long double grow) {
    std::vector<PlaneCoords> out(corners.size());
    for (size_t k = 0; k < corners.size(); ++k) {
        // A corner on the centre has no direction, so it keeps factor 1 and avoids a division by
        // zero.
        const long double r = std::hypot(corners[k].u, corners[k].v), f = r == 0 ? 1 : (r + grow) / r;
        out[k] = {corners[k].u * f, corners[k].v * f};
    }
    return out;
}

}  // namespace

std::optional<RegularCorners3D> RegularCorners(PlaneCoords v1, int n, bool rings,
                                               const std::vector<PlaneCoords>* fixed) {
    if (v1.u == 0 && v1.v == 0) return std::nullopt;
    RegularCorners3D f;
    const bool star = fixed && fixed->size() == size_t(n);
    const int step = star ? 2 : 1;
    f.main = star ? *fixed : std::vector<PlaneCoords>(size_t(n));
    f.main[0] = v1;
    // With n = 5 and a star pass, k = 2 and 4 are recomputed by 144° turns, while 1 and 3 stay as
    // fixed.
    for (int k = step; k < n; k += step)
        f.main[size_t(k)] = TurnedInPlane(f.main[size_t(k - step)], -step * 2 * Pi / n);
    if (rings && std::hypot(v1.u, v1.v) > DoubleLineRightOffset) {
        f.outer = ringAt(f.main, DoubleLineLeftOffset);
        f.inner = ringAt(f.main, -(long double)DoubleLineRightOffset);
    }
    return f;
}
