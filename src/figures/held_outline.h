// The frame of the figures the numeric dialogs build and hand to the
// placement (tool mode 56): the held records take the current line
// attributes, the figure offset is added to their points, and the placing
// clicks give each copy its own undo step and shape.
#pragma once
#include <cstdint>

// False, with nothing changed, when no drawing is open to place into;
// otherwise PlaceBuffer is emptied and the record template filled.
bool BeginHeldOutline();
// One record: a line from (x1, y1) to (x2, y2), a circle in that box, or an
// arc about (x1, y1) of radius x2, direction mark y2, from z1 to z2 degrees.
// FigureOffsetX and FigureOffsetY go onto its points only.
void AddHeldRecord(uint8_t kind, double x1, double y1, double x2, double y2, double z1 = 0, double z2 = 0);
// Holds the figure for the placement; the Shift key steps the base point
// round the width by height box.
void HoldOutline(double width, double height);
