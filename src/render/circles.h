// Circles, arcs and sectors, and what the curve blocks share: the 360-point
// outline buffer CurvePoints, the placement of outline points in the plan and
// in 3D views, and the marks of the snap points.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include "render/renderstate.h"
#include "store/entities.h"

// Kinds 2 and 32: circle and filled circle.
void DrawCircle(const RenderSurface& s);
// Kinds 5 and 9: arc and sector.
void DrawArcOrSector(const RenderSurface& s);

// The diagonal of a circle's square on the screen (corners as in EntScreen,
// no margin); 0 where a circle is drawn as nothing: corners in one pixel
// column, or two pixels apart or less.
long double PlanCircleDiagonal(float x1, float y1, float x2, float y2);

// The snap-point marks of a circle at EntScreen, and of an arc.
void CircleSnapMarks(TCanvas& c);
void ArcSnapMarks(const RenderSurface& s, const TDrawEntity& e);

// Each angle brought once into 0..360, then the end raised above the start;
// kept in the entity, which is then stored and saved so.
void NormaliseArcAngles(TDrawEntity& e);
// What drawing the record writes into its angles, whether or not it is drawn:
// an arc's or sector's of its own as above, any other arc's end raised above
// its start.
void NormaliseAnglesAsDrawn(TDrawEntity& e);

// The fill of a filled circle or ellipse (kinds 32, 34) cut to its shape;
// for an ellipse its outline is in CurvePoints.
void FillRoundShape(const RenderSurface& s);

struct WorldPoint {
    long double x, y;
};

// The cosine and sine of an angle in degrees, exactly as std::cos and
// std::sin of it in radians; whole degrees come from a table, for the curves
// that take hundreds of them per shape.
struct CosSin {
    long double cos, sin;
};
CosSin DegreeCosSin(long double degrees);
// The same of every whole degree from 0 to 359.
const std::array<CosSin, 360>& WholeDegrees();

// The point at an angle (degrees, counter-clockwise on the screen) of an arc
// with centre (X1, Y1) and radius X2.
WorldPoint ArcPoint(const TDrawEntity& e, long double degrees);

// A world point on the back image: the plan transform of the entity's group,
// or in a 3D view the projection (no group scale); margins added.
inline TPoint PlanPixel(const ScreenTransform& t, WorldPoint p) {
    return TPoint{RoundPixel(t.X(p.x)) + OffsetX(), RoundPixel(t.Y(p.y)) + OffsetY()};
}
TPoint ViewPixel3D(WorldPoint p);

// Degrees per facet of curves in 3D views, held to 1..360.
long double DivisionAngle3D();

// Entries last + 1 .. 359 of CurvePoints repeat entry last, so a call given
// the whole buffer draws nothing beyond it.
void PadCurvePoints(int32_t last);

// CurvePoints from entry 0: the points at the angles from, from + step, ...
// (one per whole step of the sweep), then the point at exactly `to`; at(a)
// places the point of angle a. `extra` entries are kept free behind the end
// point. A sweep needing more entries than the buffer holds keeps its step
// and stops where the buffer does (a sweep of 359 degrees or more at 358 whole
// steps), then goes straight to its end point; a sweep still negative is
// raised by whole turns. Returns the index of the end point.
template <typename At>
int32_t SweepIntoCurve(long double from, long double to, long double step, int32_t extra, At at) {
    const int32_t most = int32_t(CurvePoints.size()) - 2 - extra;
    long double sweep = to - from;
    if (sweep < 0) sweep = std::fmod(sweep, 360.0L) + 360;
    const int32_t n = int32_t(std::clamp<long double>(std::trunc(sweep / step), 0, most));
    for (int32_t i = 0; i <= n; ++i) CurvePoints[i] = at(from + i * step);
    CurvePoints[n + 1] = at(to);
    return n + 1;
}

// CurvePoints as a closed outline of n points (at most 360) at the angles
// 0, step, 2 step, ...; at(a) places the point of angle a.
template <typename At>
void RingIntoCurve(int32_t n, long double step, At at) {
    n = std::clamp<int32_t>(n, 1, int32_t(CurvePoints.size()));
    for (int32_t i = 0; i < n; ++i) CurvePoints[i] = at(i * step);
    PadCurvePoints(n - 1);
}
// The same ring of 360 points, one per whole degree, its cosines and sines
// straight from the table: at(k) places the point of the angle k.
template <typename At>
void WholeDegreeRingIntoCurve(At at) {
    const std::array<CosSin, 360>& degrees = WholeDegrees();
    for (size_t i = 0; i < 360; ++i) CurvePoints[i] = at(degrees[i]);
    PadCurvePoints(359);
}
// The closed outline of a 3D view: one facet per division angle.
template <typename At>
void RingIntoCurve3D(At at) {
    const long double step = DivisionAngle3D();
    RingIntoCurve(int32_t(360 / int32_t(step)), step, at);
}

// The pixel box (without margin) of the square of half size h around the
// centre (X1, Y1); false when it lies wholly beyond one edge of the draw
// rectangle, the back image's area reached by the redraw.
bool SquareInDrawRect(const RenderSurface& s, const ScreenTransform& t, const TDrawEntity& e, long double h, TRect& box);

// A snap-point mark of the curve blocks: the square round(x - 3) .. round(x + 3)
// around a screen point without margin, in the marks' look.
void MarkSquare(TCanvas& c, float x, float y, TColor colour);
inline constexpr TColor EndpointMarkColour = 0xFF0000, MidpointMarkColour = 0x808080;
