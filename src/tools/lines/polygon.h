// What the polygon tool gives the rest of the program: the undo of its last
// vertex while a polygon is open, and the polygon cut-out that its closing
// click runs while a figure is picked for it.
#pragma once
#include <cstdint>
#include <vector>
#include "tools/lines/closed_figure.h"

class DrawingWindowBase;

// Undo while a polygon is open: the band goes as it was drawn, the last
// vertex is taken back and the next band starts from the vertex before.
void TakeBackPolygonVertex(DrawingWindowBase& window);

// The closed polygon V0 .. Vn (drawing units) cut out of the picked figure
// in a generation of its own; a figure without a face makes nothing. The
// next hole is numbered on from the rebuilt face's closing edge.
void CutPolygonOut(DrawingWindowBase& window, const std::vector<DrawingPoint>& hole);
