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
inline int32_t FirstPickShapeNo = 0;      // command 45: the shape it converted
inline uint8_t DivideLinePicked = 0;      // command 20
inline uint8_t CentreLineFirstPicked = 0, CentreLineSecondPicked = 0;   // command 42
inline uint8_t StretchSelected = 0, StretchWindowPending = 0;           // command 14
inline uint8_t TrimEdgePicked = 0;        // command 15 / 33
inline uint8_t PartDeleteLinePicked = 0, PartDeleteStartGiven = 0;      // command 13
inline uint8_t LengthenLinePicked = 0;    // command 22
inline float CrossPointX = 0, CrossPointY = 0;   // command 19: the cut point
// Attribute change (command 23): what the next picks change.
inline uint8_t FillColourChangePending = 0, LineColourChangePending = 0;
inline int32_t FillPatternIndex = 0, AttrLineType = 0, AttrLineWidth = 0;
inline std::array<std::string, 16> ChangeAttrNames;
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
inline constexpr int VertexHigh = 256;
inline std::array<float, VertexHigh + 1> VertexX{}, VertexY{};
inline int32_t DimPointCount = 0;
inline float DimBaseX = 0, DimBaseY = 0;
inline uint8_t DimLinePlaced = 0, DimPointsSet = 0;
inline int32_t StampCounter = 0;

KEEP_START_VALUE(PlacementCount, ShowPendingCopies, ContinuousCopyActive, DropTransferDone, FirstPickShapeNo,
                 DivideLinePicked, CentreLineFirstPicked, CentreLineSecondPicked, StretchSelected,
                 StretchWindowPending, TrimEdgePicked, PartDeleteLinePicked, PartDeleteStartGiven,
                 LengthenLinePicked, CrossPointX, CrossPointY, FillColourChangePending,
                 LineColourChangePending, FillPatternIndex, AttrLineType, AttrLineWidth, ChangeAttrNames,
                 ActiveChamferSide1, ActiveChamferSide2, ActiveChamferSlant, PreviewPoints2, PreviewPoints,
                 VertexCount, HatchVertexCount, VertexX, VertexY, DimPointCount, DimBaseX, DimBaseY,
                 DimLinePlaced, DimPointsSet, StampCounter);
