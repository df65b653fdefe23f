// What the squares and the side-based rectangles share: the corner
// constructions that the rubber band, its erase and the click all use, the
// base side that two clicks fix, and the squares they store. Points are
// paint-box pixels (y down) until a figure is stored.
#pragma once
#include <array>
#include <cstdint>
#include "state/tooltable.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

class BandBuilder;
class DrawingWindowBase;

using ScreenCorners = std::array<ScreenPoint, 4>;

// The square about the centre c with a corner at p, clockwise on the screen
// from the corner opposite p: 2c - p, c + (py - cy, cx - px), p, c - (py - cy, cx - px).
ScreenCorners SquareAbout(ScreenPoint c, ScreenPoint p);
// The square whose diagonal runs from b to o, from b.
ScreenCorners SquareOnDiagonal(ScreenPoint b, ScreenPoint o);

// The two outlines of a double square about c with the corner p: the corner
// moved along the diagonal by sqrt 2 times the outer offset r and the inner
// offset l (pixels), so that the sides lie r outside and l inside. A corner
// on the centre has no diagonal: false.
struct DoubleSquareCorners {
    ScreenCorners outer, inner;
};
bool DoubleSquareAbout(ScreenPoint c, ScreenPoint p, long double r, long double l, DoubleSquareCorners& out);

// The rectangle on the base b-e whose far side passes the pointer p at right
// angles to the base, measured at p's y for a base nearer horizontal (45
// degrees included), else at its x: b, b + h, e + h, e.
ScreenCorners HeightCorners(ScreenPoint b, ScreenPoint e, ScreenPoint p);

// The side of the square on the base b-e that a release at (x, y) chooses:
// the base turned a quarter either way; above or below the base end's
// height for a base nearer horizontal, left or right of it otherwise.
ScreenPoint SquareSide(ScreenPoint b, ScreenPoint e, long double x, long double y);

// The corners in drawing units with the offset `shift`, as a figure stores them.
std::array<DrawingPoint, 4> StoredCorners(const ScreenCorners& corners, DrawingPoint shift);

// The first click of the side-based tools: the base start (snap, typed
// point or click) and the prompt for its end.
void TakeBaseStart(DrawingWindowBase& window, const ToolEvent& event);
// The base end of their second click: the snap, confirmed, or the click,
// put onto the base directions by the orthogonal snap as the release
// position says; into StepScreenX/Y and, in drawing units, RefPoint1X/Y.
// False where the turned snap has no direction for a release straight above
// or below the start, which leaves the end as it came.
bool TakeBaseEnd(DrawingWindowBase& window, const ToolEvent& event);
// The base start and end in the pixels of the view as it is now.
void BaseSideOnScreen();
inline constexpr const char* BaseEndPrompt = "左クリック：底辺の終点指示、右クリック：作図キャンセル";

// The second click of the squares by diagonal and by centre: the corner the
// band showed (or the snap, or the typed point), the square as one closed
// figure in the base line's look when it is shown, then its double lines.
void CommitSquare(DrawingWindowBase& window, bool onDiagonal, const char* prompt);

// A double square about c with the corner p: the ring and both outlines;
// nothing for a corner on the centre. firstKeepsShape: under depoly the
// first outline edge keeps the template's shape number. The caller draws.
void EmitDoubleSquare(DrawingWindowBase& window, ScreenPoint c, ScreenPoint p, bool firstKeepsShape);

// The rules of the squares' single figure: no faces among double lines, the
// base line's grey when shown, the template's draw mode; on a side, under
// depoly, the first edge keeps the figure's shape number. The rectangle by
// side keeps its faces and only the draw mode.
inline constexpr FigureRules SquareRules = {false, true, false, false};
inline constexpr FigureRules SideSquareRules = {false, true, false, true};
inline constexpr FigureRules SideRectangleRules = {true, false, false, false};

// The bands of the squares (tmSquare, tmSquareByCentre) and the side-based
// tools (tmRectangleBySide, tmSquareBySide) from b for the pointer p and the
// moving end e; false for the other tools.
bool BuildSquareBand(BandBuilder& band, int32_t toolMode, ScreenPoint b, ScreenPoint p, ScreenPoint e);
