// Program-wide tool state: which tool the pointer handlers run, its step and
// the working values the tools share. Every drawing window shares one set.
#pragma once
#include <array>
#include <cstdint>
#include "state/toolcodes.h"
#include "platform/canvas.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline int32_t ToolMode = tmEditCommand;
inline int32_t PrevToolMode = 0;
inline int32_t EditCommand = ecNone;
inline int32_t EditCommand2 = ecNone;
inline int32_t InputPhase = 1;       // 1: absolute X/Y entry, first point
inline uint8_t ClickState = 0;
inline uint8_t Is3DView = 0;

// Step, pick and gesture flags.
inline uint8_t ToolBusyFlag = 0;
inline uint8_t FirstPointTaken = 0;
inline uint8_t BaseSideGiven = 0;
inline uint8_t SnapOrtho = 0;
inline uint8_t ZoomGesture = 0;
inline uint8_t PanGesture = 0;
inline uint8_t SelectionClickPending = 0;
inline uint8_t SelectionDone = 0;
inline uint8_t EditPicked = 0;
inline uint8_t TypedPointPending = 0;
inline float TypedAngle = 0;              // the rotate commands' typed angle
inline uint8_t TypedAnglePending = 0;
inline uint8_t ToolSwitched = 0;
inline uint8_t ToolDisplayStale = 0;
inline uint8_t FlyoutChosen = 0;
inline uint8_t StatusWarning = 0;
inline uint8_t UserToolClosedByTool = 1;
inline uint8_t PreviewEraseSkipOnce = 0; // the next preview draws without erasing, once
inline uint8_t LineSelectMode = 0;       // edit commands pick by line instead of by window
inline uint8_t TrimPhase = 0;            // trim and join: which side was picked
inline uint8_t TriangleAreaPick = 0;     // the triangle-area tool picks its base
inline uint8_t ViewpointMoveMode = 0;    // the pointer moves the 3D viewpoint
inline uint8_t HalfSphere = 0;           // sphere tool draws half a sphere
inline int32_t TextJoinStep = 0;         // text join command: texts picked so far
inline uint8_t Origin3DByMouse = 0;      // the next press sets the 3D rotation centre
inline TPoint PressPoint{};              // where the last press of a gesture was

// Working values of the tools.
inline uint8_t PolygonInscribed = 1;
// How the fill tool finds the area of a click: round the clicked point (0)
// or inside lines of the pen colour (1); closed loops inside stay unfilled;
// circles and arcs bound the area too.
inline uint8_t FillByLineColour = 0;
inline uint8_t PaintHollow = 0, PaintCircleBounds = 0;
inline int32_t SineWaves = 1;
inline float MoveScaleX = 1.0f, MoveScaleY = 1.0f;
inline float DetailScaleLimit = 50;
inline float DoubleLineLeftOffset = 90.0f, DoubleLineRightOffset = 90.0f;
inline float GridScaleX = 1000.0f, GridScaleY = 1000.0f;
inline int32_t RepeatCount = 1;
inline int32_t PenWidth = 1;
inline int32_t LineStyle = 0;        // 0 solid
inline TColor PenColour = 0;
inline float View3DFactor = 0;
inline uint8_t PlaneInput3D = 0;     // 3D plane input active

// Steps of the drawing tools that a draw cancel resets.
inline uint8_t RotateStepAsked = 0;
inline uint8_t ArcStartAsked = 0;
inline uint8_t ThreePointStep2 = 0, ThreePointStep3 = 0;
inline int32_t ToolStepCounter = 0;
inline uint8_t ToolAuxFlag = 0;
inline uint8_t PreviewDrawn = 0;
inline uint8_t StarSuspended = 0, PolygonStar = 0;
// The regular n-gon's corner count (3 .. 36 once its dialog started it), and
// the corners of its last band or star tips, as offsets from the centre in
// drawing units, corner k in element k (1 .. 36).
inline uint8_t PolygonSides = 0;
inline std::array<float, 37> CornerWorldX{}, CornerWorldY{};
KEEP_START_VALUE(PolygonSides, CornerWorldX, CornerWorldY);
inline uint8_t ParabolaSineState1 = 0, ParabolaSineState2 = 0;   // parabola (37) and sine-curve (38) tools
inline uint8_t Tool3DStepPending = 0;      // a 3D construction was started

KEEP_START_VALUE(ToolMode, PrevToolMode, EditCommand, EditCommand2, InputPhase, ClickState, Is3DView,
                 ToolBusyFlag, FirstPointTaken, BaseSideGiven, SnapOrtho, ZoomGesture, PanGesture,
                 SelectionClickPending, SelectionDone, EditPicked, TypedPointPending, TypedAngle, TypedAnglePending, ToolSwitched,
                 ToolDisplayStale, FlyoutChosen, StatusWarning, UserToolClosedByTool, PreviewEraseSkipOnce,
                 LineSelectMode, TrimPhase, TriangleAreaPick, ViewpointMoveMode, HalfSphere, TextJoinStep,
                 Origin3DByMouse, PressPoint, PolygonInscribed, FillByLineColour, PaintHollow, PaintCircleBounds, SineWaves, MoveScaleX,
                 MoveScaleY, DetailScaleLimit, DoubleLineLeftOffset, DoubleLineRightOffset, GridScaleX,
                 GridScaleY, RepeatCount, PenWidth, LineStyle, PenColour, View3DFactor, PlaneInput3D,
                 RotateStepAsked, ArcStartAsked, ThreePointStep2, ThreePointStep3, ToolStepCounter,
                 ToolAuxFlag, PreviewDrawn, StarSuspended, PolygonStar, ParabolaSineState1,
                 ParabolaSineState2, Tool3DStepPending);
// A three-point tool whose gesture a tool switch or a cancel ended after its
// second point: it takes no click, and the points it had keep no crosses.
inline bool ThreePointIdle() { return !FirstPointTaken && ThreePointStep2 && ThreePointStep3; }
// What a tool was asking for next goes, as a draw cancel takes it.
inline void ForgetToolSteps() { RotateStepAsked = ArcStartAsked = ThreePointStep2 = ThreePointStep3 = BaseSideGiven = 0; }
// The free curve's clicks so far; the parabola's or sine curve's pass-point
// slots hold the points the other way round from their clicks.
inline int32_t FreeCurvePointCount = 0;
inline uint8_t CurveSecondPoint = 0;
KEEP_START_VALUE(FreeCurvePointCount, CurveSecondPoint);
// X or Y typed after a tool was chosen, before the first move's reset: the
// reset keeps both boxes then, so a typed point is never cut in half.
inline uint8_t BoxTypedSinceSwitch = 0;
KEEP_START_VALUE(BoxTypedSinceSwitch);
