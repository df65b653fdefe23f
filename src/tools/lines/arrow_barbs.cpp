/*
 * Finds the two barb ends by stepping back from the tip along the line's unit direction and then
 * out to both sides at right angles.
 */
#include "tools/lines/arrow_barbs.h"
#include <cmath>

bool ArrowBarbEnds(float tipX, float tipY, float otherX, float otherY, long double length, long double width,
                   ScreenPoint ends[2]) {
    using LD = long double;
    const LD halfWidth = width / 2;
    const LD dx = otherX - tipX, dy = otherY - tipY, d = std::hypot(dx, dy);
    // Leaves ends untouched, and keeps the divisions by d below from dividing by zero.
    if (d == 0) return false;
    // Along an axis the barbs are exact: no cosine rounds them off.
    if (dx == 0) {
        const LD a = dy > 0 ? length : -length;
        ends[0] = {tipX - halfWidth, tipY + a};
        ends[1] = {tipX + halfWidth, tipY + a};
    } else if (dy == 0) {
        const LD a = dx > 0 ? length : -length;
        ends[0] = {tipX + a, tipY - halfWidth};
        ends[1] = {tipX + a, tipY + halfWidth};
    } else {
        const LD ux = dx / d, uy = dy / d;
        // From (0, 0) towards (6, 8) with length 5 and width 2, the ends are (2.2, 4.6) and (3.8,
        // 3.4).
        ends[0] = {tipX + length * ux - halfWidth * uy, tipY + length * uy + halfWidth * ux};
        ends[1] = {tipX + length * ux + halfWidth * uy, tipY + length * uy - halfWidth * ux};
    }
    return true;
}
