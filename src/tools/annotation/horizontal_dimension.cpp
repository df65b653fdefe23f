// The horizontal dimension: chains measuring differences of x.
#include "tools/annotation/linear_dimension.h"

namespace {
void release(DrawingWindowBase& w, const ToolEvent& e) { LinearDimensionRelease(w, e, false); }
void move(DrawingWindowBase& w, const ToolEvent& e) { LinearDimensionMove(w, e, false); }
}  // namespace

extern const ToolArm HorizontalDimensionTool = {nullptr, move, release, nullptr, nullptr, nullptr};
