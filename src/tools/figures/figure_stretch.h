// The stretch placement of a figure with reference points: the first click
// fixes reference point 1 and holds converted copies in CopyBuffer; the
// pointer then jumps to where reference point 2 falls, and one or two
// further clicks turn the figure about reference point 1 and stretch it so
// that its points land on them, each point moving by the share its
// non-stretch area gives it. A band shows the stretched figure between the
// clicks; the last click makes it one undo step and one shape.
#pragma once
#include <cstdint>

class DrawingWindowBase;
class TCanvas;
class TPaintBox;
struct ToolEvent;

// The share of a stretch that an area code gives a point: the code of the
// stretch's far reference point (2, or 3 for the stretch from 2 to 3) the
// whole way, a mid area q * 1000 + r the way r / q, any other nothing. Codes
// 21 to 59 of converted fittings give a whole entity (not a line end) the
// way of their units over their tens.
double AreaShare(int32_t code, int32_t farPoint, bool wholeEntity);

// A position number of converted fittings with its marks of 10000, 11000,
// 20000 or 30000 taken off: the position 1 .. N between reference points 1 and 2.
int32_t ReducedPosition(int32_t n);

// The held figure's first click, its placement point in StepScreenX/Y:
// whether it begins a stretch (a blue mark of a figure, a green one of a
// table, while the figure takes further reference clicks). Then the copies
// are held in CopyBuffer and the pointer has jumped by the mark's offset; a
// table goes on with the scale-figure command.
bool BeginStretch(int pointerX, int pointerY);

// The pointer moves while a stretch waits: the band follows.
void StretchMove(DrawingWindowBase& w, const ToolEvent& e);
// A left click while a stretch waits: reference point 2 or 3 taken.
void StretchClick(DrawingWindowBase& w, const ToolEvent& e);
// A right click: the band taken away, the stretch abandoned.
void AbandonStretch(TPaintBox& box);
void ResetStretch();
