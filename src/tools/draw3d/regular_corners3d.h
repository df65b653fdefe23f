// The corners of a regular figure in the work plane, shared by the figures
// by centre and by diameter: the first corner, each next one 2π/n on, and the
// rings of the double option.
#pragma once
#include <optional>
#include <vector>
#include "tools/draw3d/conventions3d.h"

// Plane coordinates about the figure's centre: the polygon, and the outer
// and inner rings of the double option (empty where there are none).
struct RegularCorners3D {
    std::vector<PlaneCoords> main, outer, inner;
};

// n corners from v1, each turned 2π/n on from the one before; over `fixed`
// (the star's second pass) only every second one, 4π/n on, the others as
// they stand. With `rings` the outer ring lies DoubleLineLeftOffset out and
// the inner DoubleLineRightOffset in, along each corner's direction; none
// where the inner one would vanish. None at all for a v1 of no length.
std::optional<RegularCorners3D> RegularCorners(PlaneCoords v1, int n, bool rings,
                                               const std::vector<PlaneCoords>* fixed = nullptr);
