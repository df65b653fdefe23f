// The construction of the horizontal and vertical dimension tools: one
// chain, with x and y exchanged for the vertical tool.
#pragma once
#include "input/tooltable.h"

class TMDIChild;

void LinearDimensionRelease(TMDIChild& window, const ToolEvent& event, bool vertical);
void LinearDimensionMove(TMDIChild& window, const ToolEvent& event, bool vertical);
