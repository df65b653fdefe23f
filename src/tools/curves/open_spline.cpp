// The open spline: from the start point to the end point near its control points. (smooth_curve_steps.cpp)
#include "state/tooltable.h"
#include "tools/curves/curve_smoothing.h"
#include "tools/curves/curve_steps.h"

namespace {
void move(DrawingWindowBase& w, const ToolEvent& e) { SmoothCurveMove(w, e, SmoothCurveKind::OpenSpline); }
void release(DrawingWindowBase& w, const ToolEvent& e) { SmoothCurveRelease(w, e, SmoothCurveKind::OpenSpline); }
}  // namespace

extern const ToolArm OpenSplineTool = {nullptr, move, release, nullptr, nullptr, ForgetSmoothCurve};
