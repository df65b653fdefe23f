// The sine curve through two pass points, its height dragged (pass_point_curve.cpp).
#include "state/tooltable.h"
#include "tools/curves/curve_steps.h"

namespace {
void move(DrawingWindowBase& w, const ToolEvent& e) { PassPointCurveMove(w, e.x, e.y, PassPointCurve::Sine); }
void release(DrawingWindowBase& w, const ToolEvent& e) { PassPointCurveRelease(w, e.x, e.y, PassPointCurve::Sine); }
}  // namespace

extern const ToolArm SineCurveTool = {nullptr, move, release, nullptr, nullptr, ForgetPassPointCurve};
