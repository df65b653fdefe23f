// The Bezier curve: pulled towards its control points, from the start point to the end point. (smooth_curve_steps.cpp)
#include "state/tooltable.h"
#include "tools/curves/curve_smoothing.h"
#include "tools/curves/curve_steps.h"

namespace {
void move(DrawingWindowBase& w, const ToolEvent& e) { SmoothCurveMove(w, e, SmoothCurveKind::Bezier); }
void release(DrawingWindowBase& w, const ToolEvent& e) { SmoothCurveRelease(w, e, SmoothCurveKind::Bezier); }
}  // namespace

extern const ToolArm BezierTool = {nullptr, move, release, nullptr, nullptr, ForgetSmoothCurve};
