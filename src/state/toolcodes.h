// Named tool modes and edit commands. They keep the numbers that settings,
// macros and help contexts know them by, so they stay plain ints: ToolMode,
// PrevToolMode, EditCommand and EditCommand2 compare and switch on them as
// they are.
#pragma once
#include <climits>
#include <cstdint>

// A start or ChooseTool leaves a value that is given as KeepValue as it is.
inline constexpr int32_t KeepValue = INT32_MIN;

// ToolMode: the tool the pointer handlers run. 0, 14, 26 and 50 name no tool.
inline constexpr int32_t tmLine = 1;
inline constexpr int32_t tmFreehand = 2;
inline constexpr int32_t tmRectangle = 3;                 // by its diagonal
inline constexpr int32_t tmEllipse = 4;                   // by its centre
inline constexpr int32_t tmBoundaryFill = 5;              // fill inside a boundary
inline constexpr int32_t tmCircleByDiameter = 6;
inline constexpr int32_t tmSquare = 7;                    // by its diagonal
inline constexpr int32_t tmTriangle = 8;                  // equilateral, by its centre
inline constexpr int32_t tmCircle = 9;                    // by its centre
inline constexpr int32_t tmTextPlacement = 10;
inline constexpr int32_t tmInscribedEllipse = 11;
inline constexpr int32_t tmSquareByCentre = 12;
inline constexpr int32_t tmPolyline = 13;                 // with ecMeasureDistance: distance
inline constexpr int32_t tmRectangleBySide = 15;
inline constexpr int32_t tmSquareBySide = 16;
inline constexpr int32_t tmPentagon = 17;
inline constexpr int32_t tmStar = 18;
inline constexpr int32_t tmHexagon = 19;
inline constexpr int32_t tmEditCommand = 20;              // EditCommand says which
inline constexpr int32_t tmDoubleLine = 21;
inline constexpr int32_t tmRectangleByCentre = 22;
inline constexpr int32_t tmDoor = 23;
inline constexpr int32_t tmInscribedCircle = 24;
inline constexpr int32_t tmPolygon = 25;                  // with ecMeasureArea: area
inline constexpr int32_t tmArc = 27;                      // by its centre
inline constexpr int32_t tmThreePointCircle = 28;
inline constexpr int32_t tmSector = 29;
inline constexpr int32_t tmPoint = 30;
inline constexpr int32_t tmGuidedLine = 31;               // parallel or perpendicular line, after the base line
inline constexpr int32_t tmHorizontalDimension = 32;
inline constexpr int32_t tmVerticalDimension = 33;
inline constexpr int32_t tmFreeCurve = 34;
inline constexpr int32_t tmOpenSpline = 35;
inline constexpr int32_t tmClosedSpline = 36;
inline constexpr int32_t tmParabola = 37;
inline constexpr int32_t tmSineCurve = 38;
inline constexpr int32_t tmRegularPolygon = 39;           // n corners, from the polygon dialog
inline constexpr int32_t tmOffset = 40;                   // second phase of the offset command
inline constexpr int32_t tmThreePointArc = 41;
inline constexpr int32_t tmHatching = 42;
inline constexpr int32_t tmElevationTwoPane = 43;         // fitting elevations: 43 + ElevationKind
inline constexpr int32_t tmElevationThreePane = 44;
inline constexpr int32_t tmElevationThird = 45;
inline constexpr int32_t tmRoofSection = 46;
inline constexpr int32_t tmLeaderLine = 47;
inline constexpr int32_t tmStamp = 48;
inline constexpr int32_t tmStairs = 49;
inline constexpr int32_t tmPrintAreaPick = 51;
inline constexpr int32_t tmChangeOrigin = 52;
inline constexpr int32_t tmAlignedDimension = 53;
inline constexpr int32_t tmPlanOpening = 54;
inline constexpr int32_t tmSectionOpening = 55;
inline constexpr int32_t tmPlaceFigure = 56;              // a held figure follows the pointer
inline constexpr int32_t tmWall = 57;
inline constexpr int32_t tmDiameterDimension = 58;
inline constexpr int32_t tmRadiusDimension = 59;
inline constexpr int32_t tmBezierCurve = 60;
inline constexpr int32_t tmEllipticalArc = 61;
inline constexpr int32_t tmSphere = 62;                   // 3D only; HalfSphere for a hemisphere
inline constexpr int32_t tmCentreLine = 63;               // second phase of the centre-line command
inline constexpr int32_t tmTriangleBySide = 64;
inline constexpr int32_t tmTriangleAreaTable = 65;        // second phase of the triangle-area tool
inline constexpr int32_t tmWorkPlane = 66;                // 3D only
inline constexpr int32_t tmDistance3D = 67;
inline constexpr int32_t tmThreePointEllipse = 68;
inline constexpr int32_t tmThreePointEllipticalArc = 69;
inline constexpr int32_t tmMacroPoints = 70;              // a macro takes its points
inline constexpr int32_t tmExternalTransform = 71;
inline constexpr int32_t tmSkyFactorPoint = 72;
inline constexpr int32_t ToolModeCount = 73;              // modes run 0 .. ToolModeCount - 1

// EditCommand (with tmEditCommand unless said otherwise); EditCommand2 holds
// the same numbers and a few of its own.
inline constexpr int32_t ecNone = 0;
inline constexpr int32_t ecMirrorMove = 1;
inline constexpr int32_t ecMirrorCopy = 2;
inline constexpr int32_t ecCopy = 3;                      // parallel copy
inline constexpr int32_t ecMove = 4;                      // parallel move
inline constexpr int32_t ecRotateCopy = 5;
inline constexpr int32_t ecRotateMove = 6;
inline constexpr int32_t ecPanView = 7;
inline constexpr int32_t ecMoveToDrawing = 8;
inline constexpr int32_t ecCopyToDrawing = 9;
inline constexpr int32_t ecMoveAlongZ = 10;
inline constexpr int32_t ecCopyAlongZ = 11;
inline constexpr int32_t ecDelete = 12;
inline constexpr int32_t ecPartDelete = 13;
inline constexpr int32_t ecStretch = 14;
inline constexpr int32_t ecTrim = 15;
inline constexpr int32_t ecSquareChamfer = 16;
inline constexpr int32_t ecConcaveChamfer = 17;
inline constexpr int32_t ecRoundChamfer = 18;
inline constexpr int32_t ecCutLine = 19;
inline constexpr int32_t ecDivideLine = 20;
inline constexpr int32_t ecEnvelope = 21;
inline constexpr int32_t ecLengthen = 22;                 // extend or shorten a line
inline constexpr int32_t ecChangeAttributes = 23;
inline constexpr int32_t ecApplyAttributes = 24;          // the current attributes onto the picks
inline constexpr int32_t ecTakeLineType = 25;
inline constexpr int32_t ecTakeLayer = 26;
inline constexpr int32_t ecMeasureDistance = 27;          // with tmPolyline
inline constexpr int32_t ecMeasureArea = 28;              // with tmPolygon
inline constexpr int32_t ecOffsetLines = 29;
inline constexpr int32_t ecParallelLine = 30;
inline constexpr int32_t ecPerpendicularLine = 31;
inline constexpr int32_t ecRegisterFigure = 32;
inline constexpr int32_t ecButtJoint = 33;
inline constexpr int32_t ecGroup = 34;
inline constexpr int32_t ecUngroup = 35;
inline constexpr int32_t ecExplodePolygon = 36;
inline constexpr int32_t ecScaleFigure = 37;
inline constexpr int32_t ecPickEntity = 38;               // then acts by EditCommand2
inline constexpr int32_t ecMeasureAngle = 39;
inline constexpr int32_t ecUnnamed40 = 40;               // no menu starts it; the pointer handlers list it
inline constexpr int32_t ecTakeFillColour = 41;
inline constexpr int32_t ecCentreLine = 42;
inline constexpr int32_t ecLineCleanUp = 43;
inline constexpr int32_t ecCompose3D = 44;
inline constexpr int32_t ecMakeCurved = 45;
inline constexpr int32_t ecAddVertex = 46;
inline constexpr int32_t ecRectangleCutOut = 47;
inline constexpr int32_t ecCircleCutOut = 48;
inline constexpr int32_t ecPolygonCutOut = 49;
inline constexpr int32_t ecFaceOrder = 50;                // move a face to the front or back
inline constexpr int32_t ecFaceOrderPlace = 51;           // EditCommand2: the picks of ecFaceOrder are done
inline constexpr int32_t ecPipingSymbol = 52;             // EditCommand2 of ecPickEntity
inline constexpr int32_t ecElectricSymbol = 53;           // EditCommand2 of ecPickEntity
inline constexpr int32_t ecTextSize = 54;                 // change text sizes at once
inline constexpr int32_t ecJoinTexts = 55;
inline constexpr int32_t ecMacroOnSelection = 56;
inline constexpr int32_t ecHeightsTo3D = 57;
inline constexpr int32_t ecSkyFactor = 58;
inline constexpr int32_t ecArrow = 59;                    // EditCommand2 of ecPickEntity
inline constexpr int32_t EditCommandCount = 60;           // commands run 0 .. EditCommandCount - 1
