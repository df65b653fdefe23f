// Numbers the previews read from the coordinate band while the pointer moves.
#pragma once

class DrawingWindowBase;

// A section that ends the move at once, leaving out the common end (no
// LastPointer, no LoadedViewDrawing); the frame catches it.
struct MoveEndsEarly {};

// Typed values the previews read, each with its own guard (moveguards.cpp).
// The offsets of a figure being placed; clears both boxes and ends the move
// early on a conversion error.
void ReadFigureOffsets(DrawingWindowBase& w);
// The typed angle of a figure being placed, in degrees, 0..360 in 2D; an
// unreadable box is emptied and gives 0.
float ReadFigureAngle(DrawingWindowBase& w);
float ReadFigureAngle3D(DrawingWindowBase& w);
// The typed text angle into PlaceAngle; true when the preview restarts. An
// unreadable box is emptied, PlaceAngle 0, and the move ends early.
bool ReadTextAngle(DrawingWindowBase& w);
