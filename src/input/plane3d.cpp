#include "input/plane3d.h"
#include <cstdint>
#include "input/releaseparts.h"
#include "state/projection3d.h"
#include "state/view3d_settings.h"
#include "state/windowvars.h"
#include "state/workingview.h"

Point3D PlanePointUnder(long double px, long double py) {
    return {d3changeh(1, float(px), float(py)), d3changeh(2, float(px), float(py)), d3changeh(3, float(px), float(py))};
}

Point3D GroundPointUnder(long double px, long double py) {
    const long double s = GroupScale[CurrentGroup & 15];
    const float x = PixelToDrawingX(px, s), y = PixelToDrawingY(py, s);
    return {d3changex(x, y), d3changey(x, y), 0};
}

Point3D PlaneFoot(Point3D p) {
    if (DrawCoordAngle1 == 0) return {p.x, p.y, D3PlaneLine[0]};
    auto foot = [&](uint8_t selector) {
        return D3heimensuisen(selector, float(p.x), float(p.y), float(p.z), DrawCoordAngle1, DrawCoordAngle2,
                              D3PlaneLine[0], D3PlaneLine[1], D3PlaneLine[2], D3PlaneLine[3]);
    };
    return {foot(1), foot(2), foot(3)};
}
