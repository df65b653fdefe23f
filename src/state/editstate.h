// State the edit commands keep between their steps and leave for undo: the
// cut-out placements, the pending-copy switch, the picks of the line, trim,
// stretch and centre-line commands, and the points of the polygon, hatch and
// dimension tools.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/canvas.h"
#include "platform/programstate.h"

inline int32_t PlacementCount = 0;        // cut-out commands: placements made so far
inline uint8_t ShowPendingCopies = 0;     // copies stay provisional until confirmed
inline uint8_t ContinuousCopyActive = 0;  // copy command 3 repeats
inline uint8_t DropTransferDone = 0;      // commands 8, 9: entities were dropped into another drawing
inline int32_t FirstPickShapeNo = -1;     // shape the pick took into the selection, -1: none
inline uint8_t DivideLinePicked = 0;      // command 20
inline uint8_t CentreLineFirstPicked = 0, CentreLineSecondPicked = 0;   // command 42
inline uint8_t StretchSelected = 0, StretchWindowPending = 0;           // command 14
inline uint8_t TrimEdgePicked = 0;        // command 15 / 33
inline uint8_t PartDeleteLinePicked = 0, PartDeleteStartGiven = 0;      // command 13
inline uint8_t LengthenLinePicked = 0;    // command 22
inline float CrossPointX = 0, CrossPointY = 0;   // command 19: the cut point; trim, join, chamfers: the first pick
// The corner of trim, join and the chamfers, as the pass of the second pick
// leaves it: which end of the first line is cut (1 its second), the corner
// on the first entity (an arc's: its angle in FirstCornerA) and on the second,
// a refused corner, and a first line already cut short of the corner.
inline uint8_t FirstEndMoved = 0, CornerRefused = 0, FirstChamferPointSet = 0;
inline float FirstCornerA = 0, FirstCornerY = 0, SecondCornerA = 0, SecondCornerY = 0;
KEEP_START_VALUE(FirstEndMoved, CornerRefused, FirstChamferPointSet, FirstCornerA, FirstCornerY, SecondCornerA,
                 SecondCornerY);
// The pick of a click and the first pick of the two-pick commands.
inline uint8_t PickHit = 0;               // this release's pick selected something
inline int32_t UnpickShapeNo = -1;        // shape the pick took out of the selection, -1: none
inline float PickDistance = 0;            // best hit so far, in pixels
inline float PickAngle = 0;               // angle of the click on a picked arc, or an ellipse's ratio
inline int32_t PickedKind1 = 0, PickedKind2 = 0;
inline int32_t FirstPickGroup = 0;        // layer group of the first picked line
inline int32_t CutOutEdgeBase = 0;        // edge number base of the figure picked for a cut-out
inline float WorkPointX = 0, WorkPointY = 0;
inline uint8_t BaseLineVertical = 0, BaseLineHorizontal = 0;   // parallel and perpendicular lines
inline float PickLineSlope = 0;
inline uint8_t OffsetPreviewShown = 0;    // the offset's preview ran since its pick: a release makes the copy
inline std::string TextJoinBuffer;        // first text of a text join, or a measured angle
// Attribute change (command 23): what the next picks change.
inline uint8_t FillColourChangePending = 0, LineColourChangePending = 0;
inline int32_t FillPatternIndex = 0, AttrLineType = 0, AttrLineWidth = 0;
inline std::array<std::string, 16> ChangeAttrNames;
inline uint8_t ClickedGroupPanel = 0, ClickedLayerPanel = 0;   // 1..16: the picks go to that group, layer
// Chamfer sides of the join command in progress.
inline float ActiveChamferSide1 = 0, ActiveChamferSide2 = 0, ActiveChamferSlant = 0;

// Points of the tools in progress: polygon (PreviewPoints2, VertexCount),
// hatch boundary (PreviewPoints, HatchVertexCount), dimension and vertex
// points (VertexX/VertexY, DimPointCount; command 45 keeps a former kind and
// its six coordinates in VertexX[1..7]).
inline constexpr int PreviewPointCount = 256;
inline std::array<TPoint, PreviewPointCount> PreviewPoints2{};
inline std::array<TPoint, PreviewPointCount> PreviewPoints{};
inline int32_t VertexCount = 0, HatchVertexCount = 0;
inline constexpr int VertexHigh = 1024;
inline std::array<float, VertexHigh + 1> VertexX{}, VertexY{};
// Heights beside them: the 3D figures' corners (stored z).
inline std::array<float, VertexHigh + 1> VertexZ{};
inline int32_t DimPointCount = 0;
inline float DimBaseX = 0, DimBaseY = 0;
inline uint8_t DimLinePlaced = 0, DimPointsSet = 0;
// The dimension chain: the gap before each extension line and the shift of
// the dimension line (drawing units), the direction of the last dimension
// (2 while there is none), the aligned chain's first base point and the
// offset of its dimension line from the measured points.
inline float DimExtGap = 0, DimLineShift = 0;
inline uint8_t DimChainForward = 2;
inline float DimChainOriginX = 0, DimChainOriginY = 0;
inline float DimOffsetX = 0, DimOffsetY = 0;
// The number the last stamp showed; the next plain click shows one more, 255 then 0.
inline uint8_t StampCounter = 0;

KEEP_START_VALUE(PickHit, UnpickShapeNo, PickDistance, PickAngle, PickedKind1, PickedKind2, FirstPickGroup,
                 CutOutEdgeBase, WorkPointX, WorkPointY, BaseLineVertical, BaseLineHorizontal, PickLineSlope,
                 OffsetPreviewShown, TextJoinBuffer);
KEEP_START_VALUE(PlacementCount, ShowPendingCopies, ContinuousCopyActive, DropTransferDone, FirstPickShapeNo,
                 DivideLinePicked, CentreLineFirstPicked, CentreLineSecondPicked, StretchSelected,
                 StretchWindowPending, TrimEdgePicked, PartDeleteLinePicked, PartDeleteStartGiven,
                 LengthenLinePicked, CrossPointX, CrossPointY, FillColourChangePending,
                 LineColourChangePending, FillPatternIndex, AttrLineType, AttrLineWidth, ChangeAttrNames,
                 ClickedGroupPanel, ClickedLayerPanel,
                 ActiveChamferSide1, ActiveChamferSide2, ActiveChamferSlant, PreviewPoints2, PreviewPoints,
                 VertexCount, HatchVertexCount, VertexX, VertexY, VertexZ, DimPointCount, DimBaseX, DimBaseY,
                 DimLinePlaced, DimPointsSet, StampCounter);
KEEP_START_VALUE(DimExtGap, DimLineShift, DimChainForward, DimChainOriginX, DimChainOriginY, DimOffsetX, DimOffsetY);
// The figure a command took last: the divide dialog's second pick (X1, Y1,
// X2, Y2, Z1, Z2 and the rotation in degrees); the sky factor's measuring
// point in its first two.
inline std::array<float, 7> PickedShape{};
KEEP_START_VALUE(PickedShape);
