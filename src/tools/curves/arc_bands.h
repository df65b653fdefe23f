// What the arc tools share: the direction of a point about a centre, the ray
// points the canvas's arc and pie calls take, one function that puts an arc
// (plain, doubled or a sector's pie) into a band, the steps of the arc and
// the sector by centre, start and end, and the arcs they store. The band a
// move shows is kept with the circle tools' bands, so a click takes away
// exactly what is on the screen.
#pragma once
#include "state/tooltable.h"
#include "tools/curves/circle_frame.h"

class TCanvas;
class DrawingWindowBase;
struct TDrawEntity;

// The direction of q about c in degrees, anticlockwise on the screen from
// the right: -90 .. 270; false when q is c.
bool DirectionAngle(ScreenPoint c, ScreenPoint q, long double& degrees);
// Where the ray from c through p meets the square of half side r about c (p
// itself on a level or upright ray): a point the canvas's arc call takes for
// a direction; false when p is c.
bool RayPoint(ScreenPoint c, long double r, ScreenPoint p, ScreenPoint& out);

enum class ArcBand : uint8_t { Plain, Doubled, Sector };
// The arc about c of radius r from the ray through `from` anticlockwise to the
// one through `to`: in the tool pen; doubled, grey dash-dot with the outer
// (DoubleLineLeftOffset) and inner (DoubleLineRightOffset) arcs in the pen; or
// the sector's pie. CornerPoints keep each arc's box and ray points.
void AddArcToBand(BandBuilder& band, ScreenPoint c, long double r, ScreenPoint from, ScreenPoint to, ArcBand form);

// ---- the arc and the sector by centre, start and end ----------------------------
// The move once the centre is taken: the guide line from the centre until
// the start is given; then the arc (or pie) from the start round to the
// pointer's direction, the way the pointer left the start (ToolAuxFlag),
// with the arc's radius line.
void MoveCentreArcBand(DrawingWindowBase& window, bool sector);
// The release: the centre, the start (the radius and the start's direction,
// kept in world units), then the tool's `end`.
void CentreArcRelease(DrawingWindowBase& window, const ToolEvent& event, ToolStepFn end);
// The end click's points after the band is taken away; the state back to the
// centre. The end is the snap, the band's end, or the release when no band
// was drawn.
struct CentreArcEnd {
    ScreenPoint centre, start, end;   // pixels
    long double radius = 0;           // drawing units
};
CentreArcEnd TakeArcEnd(DrawingWindowBase& window, const ToolEvent& event);

// The angles of an arc or sector as every draw leaves them (each in 0..360,
// the end after the start), so that drawing it changes nothing of the record.
void StoreArcAngles(TDrawEntity& entity, long double z1, long double z2);

// An arc about `centre` (stored units, offset included) of `radius`, from z1
// to z2: single by the outline's rules, or doubled (grey base when shown, the
// outer and inner arc in the pen), each outline with its statement; drawn.
// `fullTurn`: a single arc's end comes after its start, by a turn when needed.
// `workMarks`: counted in WorkMarkCounter as the three-point arc does.
void EmitArc(DrawingWindowBase& window, DrawingPoint centre, long double radius, long double z1, long double z2,
             bool fullTurn, bool workMarks);
