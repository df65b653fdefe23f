// The frame of the figures the numeric dialogs build and hand to the
// placement (tool mode 56): the held records take the current line
// attributes, the figure offset is added to their points, and the placing
// clicks give each copy its own undo step and shape.
#pragma once
#include <cstdint>
#include <vector>

// A record of an outline: a line (x1, y1)-(x2, y2), a circle in that box,
// or an arc about (x1, y1) of radius x2 from z1 to z2 degrees, passed from
// start to end (mark y2 = 1) or from end to start (2).
struct OutlineRecord {
    uint8_t kind = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
};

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
// The whole hand-over of a numeric figure: the records, in their order, held
// for the placement over the width by height box with the placing prompt; a
// chain is one closed loop. Without a drawing nothing is built.
void HoldRecords(const std::vector<OutlineRecord>& records, bool chain, double width, double height);
