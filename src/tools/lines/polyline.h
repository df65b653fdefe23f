// What the polyline tool gives the rest of the program: the open polyline
// following undo and redo of its segments.
#pragma once

class DrawingWindowBase;

// Undo or redo while a polyline is open: the next segment starts where the
// last live one ends, or at the first vertex when none is live.
void FollowPolylineUndo(DrawingWindowBase& window);
