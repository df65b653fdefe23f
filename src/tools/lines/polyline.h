// What the polyline tool gives the rest of the program: the open polyline
// following undo and redo of its segments.
#pragma once
#include <cstdint>

class DrawingWindowBase;

// Undo or redo while a polyline is open: the next segment starts where the
// last live one ends, or at the first vertex when none is live.
void FollowPolylineUndo(DrawingWindowBase& window);

// Undo while a double or depoly polyline or a distance measurement is open:
// the last vertex is taken back. The generation its click made (0: none), for
// the undo to take back; -1 when no such figure is open.
int32_t TakeBackPolylineVertex(DrawingWindowBase& window);

// Redo while such a figure is open: the vertex whose click made `generation`
// or one below it comes back.
void FollowPolylineRedo(DrawingWindowBase& window, int32_t generation);
