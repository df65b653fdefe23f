// The end of a cut-out: the picked filled figure is rebuilt with a hole. Its
// face becomes one closed polygon that runs round the figure, crosses to the
// hole along a bridge, runs round the hole and comes back; its outline comes
// again unchanged and the hole gets an outline of its own. The rebuilt
// figure stays picked and its copies are kept, so the next shape cuts the
// next hole; each cut is an undo step of its own (the copies bring the
// figure before it back). No macro line is written for a cut.
#pragma once
#include <vector>
#include "tools/lines/closed_figure.h"

class DrawingWindowBase;

// The copies of the current cut hold a face edge that starts the figure (-1),
// or with startEdge false any face edge: without one there is nothing to cut.
bool CutOutHasFace(bool startEdge = true);

// Cuts the hole with corners `hole` (drawing units, no offset) into the
// picked figure, in the generation begun for the cut, which the renewed
// copies share. The bridge starts where the face edge -1 starts, or without
// one where the first face edge does.
void CutOutHole(DrawingWindowBase& window, const std::vector<DrawingPoint>& hole);

// Cuts the round hole about `centre` of `radius` (drawing units, no offset)
// the same way: its face edge is a whole arc, its outline a circle; every
// point of the hole gets the turned offset `shift`.
void CutOutCircle(DrawingWindowBase& window, DrawingPoint centre, long double radius, DrawingPoint shift);
// The closing edge number of the face as the copies of the current cut hold
// it (CutOutEdgeBase when none is positive).
int32_t CutOutFaceClosing();
