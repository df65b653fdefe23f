// The vertical dimension: chains measuring differences of y.
#include "tools/annotation/linear_dimension.h"

namespace {
void release(DrawingWindowBase& w, const ToolEvent& e) { LinearDimensionRelease(w, e, true); }
void move(DrawingWindowBase& w, const ToolEvent& e) { LinearDimensionMove(w, e, true); }
}  // namespace

extern const ToolArm VerticalDimensionTool = {nullptr, move, release, nullptr, nullptr, nullptr};
