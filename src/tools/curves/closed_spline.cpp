// The closed spline: a filled ring near its control points. (smooth_curve_steps.cpp)
#include "state/tooltable.h"
#include "tools/curves/curve_smoothing.h"
#include "tools/curves/curve_steps.h"

namespace {
void move(DrawingWindowBase& w, const ToolEvent& e) { SmoothCurveMove(w, e, SmoothCurveKind::ClosedSpline); }
void release(DrawingWindowBase& w, const ToolEvent& e) { SmoothCurveRelease(w, e, SmoothCurveKind::ClosedSpline); }
}  // namespace

extern const ToolArm ClosedSplineTool = {nullptr, move, release, nullptr, nullptr, ForgetSmoothCurve};
