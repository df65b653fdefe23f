// What the free curve, the parabola and the sine curve share: the right-angle
// constraint of a clicked point about the point before it, and the bands
// they keep as drawn, so that what goes off the screen is what was drawn on it.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/canvas.h"
#include "tools/lines/tangents.h"

class DrawingWindowBase;
class TPaintBox;
struct ToolEvent;

// p moved onto the line through b along the base direction (BaseCoordAngle)
// or onto its perpendicular, whichever is nearer by direction; a straight
// base angle takes the horizontal or the vertical. With `roundMoved` the
// moved coordinate is taken to a whole pixel.
ScreenPoint RightAngleConstraint(ScreenPoint p, ScreenPoint b, bool roundMoved);

// A line of a stroke or curve chain from pixel a to pixel b, in units of a
// group of scale `scale`, with its chain number and the current look, in the
// template's generation and shape; the template's work mark stays.
void AddChainLine(ScreenPoint a, ScreenPoint b, long double scale, uint8_t group, int32_t chainNumber,
                  uint8_t drawMode);
// The same from drawing point (x1, y1) to (x2, y2).
void AddChainLineAt(float x1, float y1, float x2, float y2, uint8_t group, int32_t chainNumber, uint8_t drawMode);

// A not-xor polyline on the paint box as it was drawn: drawn again, while no
// refill of the box took it away, it goes.
struct KeptPolyline {
    std::vector<TPoint> points;
    TPen pen;
    uint64_t serial = 0;
    bool drawn = false;
    // Still on the paint box.
    bool Shown(const TPaintBox& box) const;
    // Draws the points with the canvas's pen and keeps them.
    void Draw(TPaintBox& box, std::vector<TPoint> points);
    // Draws what is kept once more when it is still shown; nothing is kept after.
    void TakeOff(TPaintBox& box);
};

// The crosshair's repaint recovery: the free curve's control polygon, and the
// parabola's or sine curve's pass-point marks and curve, drawn again as they
// were when the repaint took them away.
void RecoverFreeCurveBand(DrawingWindowBase& window);
void RecoverPassPointCurve(DrawingWindowBase& window);

// The parabola's and the sine curve's steps: a release gives pass point 1,
// then pass point 2, then the height; the move drags the curve. They differ
// only in the curve's offset from the chord and the drag prompt.
enum class PassPointCurve : uint8_t { Parabola, Sine };
void PassPointCurveRelease(DrawingWindowBase& window, int x, int y, PassPointCurve kind);
void PassPointCurveMove(DrawingWindowBase& window, int x, int y, PassPointCurve kind);
void ForgetPassPointCurve();

// The curve through the pass points for the pointer pixel (x, y): the
// samples in pixels, one per pixel of the chord's extent in its main
// direction (at most 7,200 steps). False where a parabola has none
// (coincident pass points). Exchanges the pass points of a steep chord into
// order once.
bool PassPointCurveSamples(PassPointCurve kind, long double x, long double y, std::vector<ScreenPoint>& samples);

// The Bezier curve and the open and closed splines: the first release gives
// the first control point, left releases add points, the right release
// finishes with the pointer as the last; the move drags the curve and its
// grey control polygon. The finish turns the curve buffer as the last move
// left it into one chain of lines (the closed spline: face and outline).
enum class SmoothCurveKind : uint8_t;
void SmoothCurveRelease(DrawingWindowBase& window, const ToolEvent& event, SmoothCurveKind kind);
void SmoothCurveMove(DrawingWindowBase& window, const ToolEvent& event, SmoothCurveKind kind);
void ForgetSmoothCurve();
void RecoverSmoothCurveBands(DrawingWindowBase& window);
