// The one pick of the radius and diameter dimensions.
#pragma once
#include "input/tooltable.h"

class TMDIChild;

// A click on the outline of a circle (or, for the radius, an arc or a sector)
// dimensions it: from the picked point to the centre, or through the centre
// to the opposite point. The older of overlapping outlines wins.
void PickCircleDimension(TMDIChild& window, const ToolEvent& event, bool diameter);
