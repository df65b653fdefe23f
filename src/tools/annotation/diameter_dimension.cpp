// The diameter dimension: a click on a circle.
#include "tools/annotation/circle_dimension.h"

namespace {
void release(DrawingWindowBase& w, const ToolEvent& e) { PickCircleDimension(w, e, true); }
}  // namespace

extern const ToolArm DiameterDimensionTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
