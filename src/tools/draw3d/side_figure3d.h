// The steps the rectangle and the square on a base side share in a 3D view:
// the start and the end of the base side, the band, the flat face and the
// straight-walled sweep. Each tool gives its third click's corners.
#pragma once
#include <optional>
#include <vector>
#include "state/tooltable.h"
#include "tools/draw3d/conventions3d.h"

class DrawingWindowBase;

void SideFigureMove3D(DrawingWindowBase& window, const ToolEvent& event);
void SideFigureRelease3D(DrawingWindowBase& window, const ToolEvent& event);
void SideFigureReset3D();

// A figure on its base side in plane coordinates from the start A: the
// corners A, A + h, B + h, B; the double square's outer and inner rings
// beside them, corner by corner (empty where there are none).
struct SideCorners3D {
    std::vector<PlaneCoords> main, outer, inner;
};

// The rectangle on base b whose far side passes through p: perpendicular to
// the base, reaching p's v when the base runs mostly along u, else p's u.
// None for a base of no length.
std::optional<SideCorners3D> SideRectangleCorners3D(PlaneCoords b, PlaneCoords p);
// The rectangle's third click: a typed length on the pointer p's side of the
// base, a snapped point's far side, or the pointer's. None when it gives no
// rectangle.
std::optional<SideCorners3D> SideRectangleClick3D(DrawingWindowBase& window, const ToolEvent& event, PlaneCoords b,
                                                  PlaneCoords p);
// The square on base b on the side of p, with the rings of the double option.
// None when the inner ring would vanish.
std::optional<SideCorners3D> SideSquareCorners3D(PlaneCoords b, PlaneCoords p);
