// The rubber band of the line and double-line tools. Every pointer move
// after the first click draws it from the base point to the moving end with
// the not-xor pens, over the one the move before drew; the click that
// commits draws the last one once more, which takes it away. One function
// draws it for both, so the erase is the very shape that was drawn.
#pragma once
#include <cstdint>
#include "state/tooltable.h"
#include "input/preview.h"
#include "platform/canvas.h"
#include "platform/programstate.h"
#include "tools/lines/tangents.h"

class DrawingWindowBase;

// The pens and double-line offsets (pixels) the band on the screen was drawn with.
// Before any band is drawn the pens are not-XOR, so that an erase of none
// (drawn twice, as an erase off the screen is) leaves the screen as it is.
struct LineBandLook {
    TPen line{.Mode = pmNotXor}, centre{.Mode = pmNotXor};
    float left = 0, right = 0;
};
inline LineBandLook LineBandDrawnLook;
KEEP_START_VALUE(LineBandDrawnLook);

// The band of tmLine or tmDoubleLine from b to e (pixels, rounded where they
// reach the canvas): the line, or the left and right lines at the double
// line's offsets and its grey dash-dot base line (only that when e is b).
void DrawLineRubberBand(TCanvas& canvas, int32_t toolMode, ScreenPoint b, ScreenPoint e);

// The band as the last move drew it (BasePointX/Y to VertexX/Y[1]) once more,
// when one is on the screen: a move drew it since the first click and no
// repaint took it away.
void EraseLineRubberBand(TCanvas& canvas, int32_t toolMode);

// Where the band ends for the moving end m from base b with the length and
// angle typed into the band's boxes (m itself when they hold neither or m is
// b): the release makes this line, the very one the band shows.
ScreenPoint TypedBandEnd(DrawingWindowBase& window, ScreenPoint m, ScreenPoint b);

// The pointer move of both tools: the band follows the pointer, along a
// tangent to the circle or arc of a tangent start (the horizontal or
// vertical tangent with the orthogonal snap), or at the length and angle
// typed into the band's boxes in the length-and-angle phase. A box text that
// is no number is passed over for that move.
void MoveLineRubberBand(DrawingWindowBase& window, const ToolEvent& event);

// The band's base on the paint box now: BaseX/Y in pixels of the current
// view, also kept in BasePointX/Y.
ScreenPoint BandBaseOnScreen();

// A band of one segment as it was drawn, pen and all (the guided lines and
// the centre line): the erase draws this very segment, whatever changed since.
struct SegmentBand {
    bool drawn = false;
    ScreenPoint b, e;
    TPen pen{.Mode = pmNotXor};
};
// Draws b-e with the canvas's pen (rounded where it reaches the canvas) and
// keeps it as the band.
void DrawSegmentBand(TCanvas& canvas, SegmentBand& band, ScreenPoint b, ScreenPoint e);
// The kept band drawn over `passes` times, if there is one; none is kept after.
void EraseSegmentBand(TCanvas& canvas, SegmentBand& band, int passes);
