// Lines tangent to the circles a press picked: the touching point of a
// tangent from a point, the common tangent of two circles, and the end of a
// picked arc that a touching point beyond the arc falls back to. All in
// paint-box pixels, y downward.
#pragma once
#include <array>
#include <cstdint>

struct ScreenPoint {
    long double x = 0, y = 0;
};

// A picked circle (centre x, y and radius in drawing units: PickLine or
// WorkShapeB) on the screen. Picks are taken without the group scale; the
// radius keeps its sign, which chooses between the two tangents.
struct ScreenCircle {
    ScreenPoint centre;
    long double radius = 0;
};
ScreenCircle PickedCircleOnScreen(const std::array<float, 6>& pick);

// The touching point of a tangent from p to the circle, on the side (above or
// below the centre) of the pick whose y is pickY when the radius is positive
// and p lies beyond the circle from where the tangent goes. False, and touch
// untouched, where there is none: p on or inside the circle, p straight
// above or below the centre, or a pick level with the centre.
bool TangentTouchPoint(ScreenPoint p, const ScreenCircle& circle, long double pickY, ScreenPoint& touch);

// The common tangent of the first picked circle (PickLine, pick
// PickScreenPts 0, 1) and the second (WorkShapeB, pick 2, 3), each radius
// taken as its size, touching each circle on the side where it was picked:
// the row of the four cases used (1 .. 4: picks on the same side give an
// outer tangent, on opposite sides an inner one), with the touching points
// in start and end; 0 where there is none (overlapping circles for the case,
// a pick on the line of centres, one centre for both). The circles are
// ordered left to right first, their picks with them in PickScreenPts.
int CommonTangent(ScreenPoint& start, ScreenPoint& end);

// A touching point b on the circle of a picked arc (its angles
// PickedArcStartAngle and PickedArcEndAngle, degrees anticlockwise on the
// screen) stays while it lies on the arc and the moving end lies outside the
// circle; otherwise the arc's end nearer to it.
ScreenPoint KeepOnPickedArc(ScreenPoint b, ScreenPoint end, const ScreenCircle& circle);

// The end of a click whose later point was picked tangent to a circle
// (WorkShapeB, pick PickScreenPts 2, 3). Without a tangent start, end becomes
// the touching point of the tangent from the base point (BasePointX/Y), the
// other tangent when the band ends right of the base (the radius is turned
// for it); with one, start and end become the common tangent's touching
// points. The common tangent's case, or 0; where no tangent exists both stay.
int TangentClickEnd(ScreenPoint& start, ScreenPoint& end);
