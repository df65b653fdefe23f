// The one pick of the radius and diameter dimensions.
#pragma once
#include "state/tooltable.h"

class DrawingWindowBase;

// A click on the outline of a circle (or, for the radius, an arc or a sector)
// dimensions it: from the picked point to the centre, or through the centre
// to the opposite point. The older of overlapping outlines wins.
void PickCircleDimension(DrawingWindowBase& window, const ToolEvent& event, bool diameter);
