// What the pointer move keeps between moves and shares with the press and
// release handlers: the moving ends of the rubber band, the erase count, the
// steps and points of the tools whose previews and marks it redraws, and the
// state of the hover cursor and the OLE sizing frame.
#pragma once
#include <array>
#include <cstdint>
#include "platform/programstate.h"

// Rubber band: how often the old shape is drawn before the new one, and the
// moving end for the previous and the current pointer, after the constraint.
inline uint8_t ErasePasses = 1;
inline float OldEndX = 0, OldEndY = 0, NewEndX = 0, NewEndY = 0;
inline int32_t PenWidthSaved = 1;          // PenWidth as the last move ended
inline uint8_t AuxLineTypeSelected = 0;    // the current line type is the auxiliary one
inline uint8_t DoubleAllFigures = 0;       // every figure is drawn as a double line

// Tool steps and points the previews, the marks and the release arms share.
inline float RectSideX = 0, RectSideY = 0;              // first side of the rectangle tools
// The rectangles' turn (cosine and sine, y down on the screen), the extents of
// a double-line rectangle's outer and inner outline, and which corner rule
// its diagonal follows.
inline float RectCos = 1, RectSin = 0;
inline std::array<float, 4> RectDoubleLine{};
inline uint8_t RectDiagonalKind = 0;
inline uint8_t FigureRef1Given = 0, FigureRef2Given = 0; // a held figure's reference points
// A stretch placement turned the crosshair off and turns it back on at its end.
inline uint8_t CrosshairSuspended = 0;
inline float StepScreenX = 0, StepScreenY = 0;
inline float StepPointZ = 0;   // with StepScreenX/Y in 3D: the end of a figure's base side, world units
inline float RefPoint1X = 0, RefPoint1Y = 0, RefPoint2X = 0, RefPoint2Y = 0, RefPoint3X = 0, RefPoint3Y = 0;
inline std::array<float, 6> LineCrossWork{};
inline float DimEndX = 0, DimEndY = 0;
inline uint8_t TriangleSideRedraw = 0, SweepHeightPhase = 0;
// The corners of the rectangle by side's height band as the last move drew
// them: x and y of corners 1 to 4 in paint-box pixels; for the arc bands the
// box and the two ray points of each arc they drew.
inline std::array<float, 24> CornerPoints{};
inline uint8_t Start3DSnapped = 0;         // the 3D base point came from a snapped end point
inline float D3ProjX2 = 0, D3ProjY2 = 0, D3ProjH = 0;   // the pointer on the 3D work plane
// The 3D tools: the Z box's height as a stored z (the box value negated), the
// paint-box point of the click that fixed a flat figure (RefPoint3X/Y) from
// which the sweep height is measured, whether a polyline's vertices form one
// chain (else pairs), and how far a snapped end point lay off the work plane.
inline float InputZ = 0;
inline float SweepRefScreenX = 0, SweepRefScreenY = 0;
inline uint8_t PolyVerticesJoined = 1;
inline float SnapPlaneDistance = 0;
// The 3D rectangle's opposite corner as its second click left it, turned to
// the rectangle's direction, in plane coordinates: the turn step measures from it.
inline float PlaneDirX = 0, PlaneDirY = 0;
// Hatch boundary corners in drawing units, 0..HatchVertexCount.
inline std::array<float, 257> BoundaryWorldX{}, BoundaryWorldY{};

// Text placement by angle: the next clicks point the text's direction.
inline uint8_t TextByAngle = 0;

// A base angle typed into the orthogonal-snap dialog waits for the next move.
inline uint8_t OrthoAnglePending = 0;
inline float OrthoSnapBaseAngle = 0;

// Input phase kept while the first point is asked in absolute coordinates.
inline int32_t SavedInputPhase = 1;

// OLE frame sizing: the handle under the pointer (1..8) and the new frame in
// paint-box pixels for the release.
inline uint8_t OleHandleHit = 0;
inline std::array<float, 4> WorkSegment{};

KEEP_START_VALUE(ErasePasses, OldEndX, OldEndY, NewEndX, NewEndY, PenWidthSaved, AuxLineTypeSelected,
                 DoubleAllFigures, RectSideX, RectSideY, RectCos, RectSin, RectDoubleLine, RectDiagonalKind, FigureRef1Given, FigureRef2Given, StepScreenX, StepScreenY, StepPointZ,
                 RefPoint1X, RefPoint1Y, RefPoint2X, RefPoint2Y, RefPoint3X, RefPoint3Y, LineCrossWork, DimEndX,
                 DimEndY, TriangleSideRedraw, CornerPoints, SweepHeightPhase,
                 Start3DSnapped, D3ProjX2, D3ProjY2, D3ProjH, BoundaryWorldX, BoundaryWorldY, TextByAngle,
                 OrthoAnglePending, OrthoSnapBaseAngle, SavedInputPhase, OleHandleHit, WorkSegment);
KEEP_START_VALUE(CrosshairSuspended);
KEEP_START_VALUE(InputZ, SweepRefScreenX, SweepRefScreenY, PolyVerticesJoined, SnapPlaneDistance, PlaneDirX, PlaneDirY);

// The circle of the three-point arc's band (centre and radius in pixels); the
// arc and the sector keep their radius in pixels in ArcCentreX.
inline float ArcCentreX = 0, ArcCentreY = 0, ArcRadius = 0;
KEEP_START_VALUE(ArcCentreX, ArcCentreY, ArcRadius);
