// The fence of line-select mode, of the cut line and of trim's second stage:
// which entities a straight stroke crosses (fence.cpp), and the trim of
// every crossed line against the picked edge (fence_trim.cpp).
#pragma once
#include <cstdint>
#include <optional>
#include "input/releaseparts.h"
#include "store/entities.h"

class DrawingWindowBase;

struct FencePoint {
    long double x = 0, y = 0;
};

// Where the line of a line, filled edge or dimension meets the fence's line;
// none when the two are parallel (equal slopes, or both upright).
std::optional<FencePoint> FenceLineCrossing(const TDrawEntity& e, FencePoint f0, FencePoint f1);
// Whether the fence from f0 to f1 crosses a line, filled edge, dimension,
// circle or arc (other kinds never); every test is inclusive.
bool FenceCrosses(const TDrawEntity& e, FencePoint f0, FencePoint f1);
// The fence's end at a paint-box pixel, in drawing units of the current group.
FencePoint FenceEnd(TPoint pixel);

// The fence trim after the fence selected the lines it crosses: each
// selected line cut or extended to the edge (PickLine, TrimPhase), keeping
// the part where the fence crossed it; one undo step.
void RunFenceTrim(DrawingWindowBase& window, uint8_t d);
