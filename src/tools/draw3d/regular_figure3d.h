// The steps of the regular figures in a 3D view, shared by the figures by
// centre and by diameter: the band of the figure, its ground copy and rings,
// the sweep, and the faces they are stored as.
#pragma once
#include <optional>
#include <vector>
#include "state/tooltable.h"
#include "tools/draw3d/regular_corners3d.h"

class DrawingWindowBase;

void RegularFigureMove3D(DrawingWindowBase& window, const ToolEvent& event);
void RegularFigureRelease3D(DrawingWindowBase& window, const ToolEvent& event);
void RegularFigureReset3D();

// The n corners (and rings) of the figure whose diameter runs from the first
// point to plane offset e from it, as offsets from the first point: its centre
// halfway, its first corner at e. None for an e of no length.
std::optional<RegularCorners3D> DiameterCorners3D(PlaneCoords e, int n);
// The top of corner k of the single square by diagonal swept, before the sweep
// vector: its third corner (the first point) stays.
Point3D DiagonalSquareTop3D(const std::vector<Point3D>& ring, size_t k);
