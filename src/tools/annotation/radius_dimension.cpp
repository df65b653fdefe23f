// The radius dimension: a click on a circle, arc or sector.
#include "tools/annotation/circle_dimension.h"

namespace {
void release(DrawingWindowBase& w, const ToolEvent& e) { PickCircleDimension(w, e, false); }
}  // namespace

extern const ToolArm RadiusDimensionTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
