// The pick-and-act command (edit command 38) on a line picked in a 2D view:
// it takes the base angle from the line, puts an arrowhead on its nearer
// end, makes it the base of a triangle area or the true north of a
// sun-shadow study, or places an equipment symbol on it.
#pragma once
#include "input/releaseparts.h"
#include "state/tooltable.h"

class DrawingWindowBase;
struct TDrawEntity;

ReleaseFlow PickAndActOnLine(DrawingWindowBase& window, const ToolEvent& event, TDrawEntity& line,
                             const PickOutcome& pick);

// The equipment symbols (equipment_symbol.cpp): the symbol of the current
// kind at the foot of the pick, one generation that changes the line in place.
void PlaceElectricSymbol(DrawingWindowBase& window, TDrawEntity& wire, float footX, float footY);
void PlacePipingSymbol(DrawingWindowBase& window, TDrawEntity& pipe, float footX, float footY);
