// The construction of the horizontal and vertical dimension tools: one
// chain, with x and y exchanged for the vertical tool.
#pragma once
#include "state/tooltable.h"

class DrawingWindowBase;

void LinearDimensionRelease(DrawingWindowBase& window, const ToolEvent& event, bool vertical);
void LinearDimensionMove(DrawingWindowBase& window, const ToolEvent& event, bool vertical);
