// What the dimension tools share: the chain's base click and end of chain,
// the green frame that follows the pointer while the dimension line is
// dragged (one function per tool serves the move, the clicks and the repaint
// recovery), the foot of the aligned tool, and the writers of extension
// lines and dimension entities with their macro statements.
#pragma once
#include <cstdint>
#include "state/tooltable.h"
#include "tools/lines/tangents.h"

class TCanvas;
class DrawingWindowBase;
class TPaintBox;

// Drawing units of a paper millimetre in the current group (u/s).
long double DimensionUnits();
// Pixel and drawing coordinates in the current group.
ScreenPoint DimensionPixel(float x, float y);
float DimensionWorldX(long double px);
float DimensionWorldY(long double py);

// DimBase and DimEnd from the drawing points RefPoint1 and RefPoint2 in the
// current view, and back: the chain's points keep their places in the
// drawing when the view changes between clicks.
void DimensionPointsFromWorld();
void DimensionPointsToWorld();

// Base click of a chain (every linear tool): the base point, snapped or
// clicked, the gap, no shift and no direction yet.
void TakeDimensionBase(DrawingWindowBase& window, const ToolEvent& event);
// The right click that ends a chain; a chain the aligned tool handed over
// goes back to it.
void EndDimensionChain(const ToolEvent& event);
// The chain's end point of a click: the snapped point (with its marker) or
// the click's own.
ScreenPoint TakeDimensionEnd(DrawingWindowBase& window, const ToolEvent& event);
// One more dimension in the chain's record, for undo: its base in drawing
// units while the record has room.
void RecordDimensionBase(float x, float y);
// Ctrl down and nothing else: a chained click then makes no dimension.
bool OnlyCtrl(const ToolEvent& event);

// The green not-xor pen of the frames.
void SetDimensionFramePen(TCanvas& c);
// The frames at the pointer coordinate p (y for the horizontal tool, x for
// the vertical one), from DimBaseX/Y and DimEndX/Y.
void DrawHorizontalDimensionFrame(TCanvas& c, long double p);
void DrawVerticalDimensionFrame(TCanvas& c, long double p);
// The foot of the perpendicular from p onto the line through b and e, which
// differ in x and in y.
ScreenPoint DimensionFoot(ScreenPoint b, ScreenPoint e, ScreenPoint p);
// The aligned frame for pointer p; false (nothing drawn) when DimBase and
// DimEnd share a pixel row or column.
bool DrawAlignedDimensionFrame(TCanvas& c, ScreenPoint p);
// After a repaint: the frame of the dimension being dragged, again at the
// last pointer position. An aligned chain on one row or column carries on
// as the horizontal or vertical tool.
void RedrawDimensionFrame(TCanvas& c);
// Whether the frame drawn at the last pointer is still on the screen.
bool DimensionFrameShown();
// The end click has drawn the frame over the box as it is now.
void NoteDimensionFrameDrawn(TPaintBox& box);

// The entities of a dimension click, in the units of the current group, on
// the dimension layer; the template's generation and shape are the click's.
// A recording macro gets the dimension's line unless recorded is false (the
// radius and diameter, which a macro does not replay).
void AddExtensionLine(DrawingWindowBase& window, long double x1, long double y1, long double x2, long double y2);
void AddDimensionEntity(DrawingWindowBase& window, long double x1, long double y1, long double x2, long double y2,
                        int32_t fillColour, int32_t angle, bool recorded = true);
// The template of that dimension entity, not yet added.
void SetDimensionTemplate(long double x1, long double y1, long double x2, long double y2, int32_t fillColour,
                          int32_t angle);

inline constexpr const char* DimensionBasePrompt = "寸法基点をクリックしてください。(左クリック)";
inline constexpr const char* DimensionEndPrompt = "寸法終点をクリックしてください。(左クリック)";
inline constexpr const char* DimensionDragPrompt = "ドラッグして引出し線を確定してください。(左クリック)";
inline constexpr const char* DimensionChainPrompt = "左クリック：寸法基点の追加、右クリック：終了";
