// The snap cascade of a press: which snap runs for a first point and for a
// later point, the 2D cascade's set-up and step order by the snap switches,
// and the two result sets the release handler takes the snapped point from.
// A step accepts a candidate at distance d when d <= SnapBestDist, so among
// equally near candidates the last one examined wins.
#pragma once
#include <array>
#include <cstdint>
#include <QtCore/qnamespace.h>
#include "platform/programstate.h"

// First-point set (a left press that starts a gesture). In 2D the point is
// in pixels of the paint box, after Snap3D in drawing units.
inline uint8_t SnapHitFirst = 0;
inline float SnapFirstX = 0, SnapFirstY = 0, SnapFirstZ = 0;
inline uint8_t SnapFirstGroup = 0;   // the group whose scale turns the point back into drawing units
inline uint8_t TangentLineFirst = 0, TangentCircleFirst = 0, TangentArcFirst = 0;
// Later-point set (a press during a gesture).
inline uint8_t SnapHitNext = 0;
inline float SnapNextX = 0, SnapNextY = 0, SnapNextZ = 0;
inline uint8_t SnapNextGroup = 0;
inline uint8_t TangentLineNext = 0, TangentCircleNext = 0, TangentArcNext = 0;
// Tangent points in pixels: [0], [1] of the first point, [2], [3] of the later one.
inline std::array<float, 4> PickScreenPts{};
// Tangent geometry: PickLine and the arc angles for the first point,
// WorkShapeB for the later one; the intersection step uses both as scratch.
inline std::array<float, 6> PickLine{}, WorkShapeB{};
inline float PickedArcStartAngle = 0, PickedArcEndAngle = 0;
// Distance in pixels of the best candidate so far; the hover search of the
// move handler reads what the last press left. The intersection step keeps
// its entry value in SnapBestDist2.
inline float SnapBestDist = 0, SnapBestDist2 = 0;

KEEP_START_VALUE(SnapHitFirst, SnapFirstX, SnapFirstY, SnapFirstZ, SnapFirstGroup, TangentLineFirst,
                 TangentCircleFirst, TangentArcFirst, SnapHitNext, SnapNextX, SnapNextY, SnapNextZ, SnapNextGroup,
                 TangentLineNext, TangentCircleNext, TangentArcNext, PickScreenPts, PickLine, WorkShapeB,
                 PickedArcStartAngle, PickedArcEndAngle, SnapBestDist, SnapBestDist2);

enum class SnapPoint : uint8_t { First, Later };

// The hit flag, point and group of one result set.
struct SnapResultSet {
    uint8_t& Hit;
    float& X;
    float& Y;
    float& Z;
    uint8_t& Group;
};
SnapResultSet SnapResults(SnapPoint which);

// What a press snaps with.
enum class SnapRun : uint8_t { None, Cascade2D, Snap3D };
// A later point: the press with `button` while a gesture may be running.
SnapRun LaterPointSnapRun(Qt::MouseButton button);
// A first point: a left press that has just started a gesture.
SnapRun FirstPointSnapRun();
// Runs what those choose at pointer (X, Y).
void LaterPointSnap(Qt::MouseButton button, int X, int Y);
void FirstPointSnap(int X, int Y);

// The 2D cascade: set-up (group := CurrentGroup, SnapBestDist and
// SnapBestDist2 := the tolerance, hit := 0, point := the pointer), then the
// steps below in this order by their switches.
void SnapCascade(int X, int Y, SnapPoint which);

// The steps. Each walks the drawing, accepts candidates as said above and
// writes the result set of `which`; Snap3D stands in for the whole cascade
// in a 3D view.
void GridSnap(int X, int Y, SnapPoint which);
void MidpointSnap(int X, int Y, SnapPoint which);
void IntersectionSnap(int X, int Y, SnapPoint which);
void TangentSnap(int X, int Y, SnapPoint which);
void EndpointSnap(int X, int Y, SnapPoint which);
void OnLineSnap(int X, int Y, SnapPoint which);
void Snap3D(int X, int Y, SnapPoint which);
