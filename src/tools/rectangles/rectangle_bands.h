// What the rectangle by diagonal and the rectangle by centre share between
// their clicks: the turn that points a rectangle's diagonal at a point, the
// pixel and drawing-unit scale of the current group, and the rubber band.
// Every pointer move draws the band with the not-xor pens over the one the
// move before drew; a click draws the last one once more, which takes it
// away. One function draws it, and the erase replays what it drew, so the
// click takes away exactly what the last move showed.
#pragma once
#include <cstdint>
#include "state/tooltable.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

class TCanvas;
class DrawingWindowBase;

// Pixels of one drawing unit of the current group; throws EMathError for a
// view without a scale.
long double PixelsPerUnit();
// The drawing point of a paint-box pixel in the current group.
DrawingPoint DrawingPointOf(ScreenPoint p);

// RectCos and RectSin that turn the side vector (RectSideX, RectSideY) so
// that the diagonal points from b towards d (pixels, y down). A d on b, or
// sides of no length, leave the rectangle unturned.
void TurnTowards(ScreenPoint b, ScreenPoint d);
// A turned typed into the X box: the first side at BaseCoordAngle + degrees,
// counter-clockwise on the screen.
void TurnByTyped(long double degrees);

// A later click's snap, confirmed by its marker, or the click itself.
ScreenPoint SnapOrClick(DrawingWindowBase& window, const ToolEvent& event);
// A later click's point: the snap (confirmed by its marker), the typed
// point, or the click; into StepScreenX/Y.
ScreenPoint TakeLaterPoint(DrawingWindowBase& window, const ToolEvent& event);
// A turn typed at the turning click replaces the pointer's: the X box is
// emptied and the next rectangle waits for a turn of its own.
void TakeTypedTurn(DrawingWindowBase& window);
// The offset boxes' offset turned by the base angle, in drawing units: what
// every stored point of the figure gets.
DrawingPoint TurnedOffset();
// Any offset (x, y) turned by the base angle.
DrawingPoint TurnedOffset(long double x, long double y);
// The prompts of the turn and of a new rectangle's corner.
inline constexpr const char* TurnPrompt = "左クリック：回転後の対角頂点の指示、右クリック：作図キャンセル";
inline constexpr const char* DiagonalPrompt = "左クリック：対角頂点の指示、右クリック：作図キャンセル";

// A release of either tool: the first point, then its own second and third
// click.
void RectangleRelease(DrawingWindowBase& window, const ToolEvent& event, void (*second)(DrawingWindowBase&, const ToolEvent&),
                      void (*third)(DrawingWindowBase&, const ToolEvent&));

// The corner rule of a double-line diagonal (dx, dy pixels from its first
// point, not straight above it): 0 where the sides come out of one sign.
uint8_t DiagonalKind(long double dx, long double dy);
// The double-line sides (sx, sy) with that rule: RectSideX/Y, RectDiagonalKind
// and the extents of the outer outline (DoubleLineLeftOffset outside) and the
// inner one (DoubleLineRightOffset inside).
void SetDoubleSides(long double sx, long double sy, uint8_t kind);

// The band of toolMode for the pointer p and the moving end e, from
// BasePointX/Y in the tool's step: for tmRectangle and tmRectangleByCentre
// the rectangle with its guide line, or the double-line rectangle's two
// outlines about its grey base; the squares' and the side-based tools' bands
// as BuildSquareBand draws them. It is kept for the erase.
void DrawRectangleBand(TCanvas& canvas, int32_t toolMode, ScreenPoint p, ScreenPoint e);
// The band as the last move drew it once more, when one is on the screen: a
// move drew it since the last click and no repaint took it away.
void EraseRectangleBand(DrawingWindowBase& window);
// The square on a side's fixed base side drawn again where a repaint took
// it away since it was drawn (or none was drawn), or in the pen it takes
// now: the direction step's moves and the repaint recovery both ask, and it
// comes back once.
void RedrawFixedBaseSide(DrawingWindowBase& window);

// The pointer move of the rectangle tools: the band follows the moving end.
void MoveRectangleBand(DrawingWindowBase& window, const ToolEvent& event);
