// The circle by its diameter (24 corners) and the square by its diagonal in a
// 3D view: a regular figure from the first point to the second, its centre
// halfway. Flat, doubled or swept as the figures by centre are; the double
// ring gives every side a shape and fill number of its own, and the swept
// square keeps its first corner as its top scales.
#include "tools/draw3d/regular_figure3d.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/toolstate.h"

std::optional<RegularCorners3D> DiameterCorners3D(PlaneCoords e, int n) {
    const PlaneCoords m{e.u / 2, e.v / 2};
    std::optional<RegularCorners3D> f = RegularCorners(m, n, DoubleAllFigures);
    if (!f) return f;
    for (std::vector<PlaneCoords>* ring : {&f->main, &f->outer, &f->inner})
        for (PlaneCoords& c : *ring) c = {c.u + m.u, c.v + m.v};
    return f;
}

Point3D DiagonalSquareTop3D(const std::vector<Point3D>& ring, size_t k) {
    // From the first point (corner 3) along the sides to corners 2 and 4.
    static constexpr size_t fromFirst[4] = {2, 1, 0, 3};
    return CornerTopOffset3D({ring[2], ring[1], ring[0], ring[3]}, fromFirst[k], SweepTopRatioX, SweepTopRatioY);
}

extern const ToolArm DiameterCircleSquare3DTool = {nullptr, RegularFigureMove3D, RegularFigureRelease3D, nullptr,
                                                   nullptr, RegularFigureReset3D};
