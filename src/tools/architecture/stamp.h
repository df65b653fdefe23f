// The numbered stamp: a circle with a constant and a running number that
// follows the pointer, held by its centre or one of its four outermost
// points (the Shift key steps through them) and set apart by the dialog's
// offset. Every left click places one stamp as one undo step; a right click
// ends the series. One function finds the circle's centre and one draws it,
// so the move, the click, the Shift key and the right click agree on where
// the circle on the screen is.
#pragma once
#include <cstdint>
#include <string>
#include <QSizeF>
#include "tools/lines/tangents.h"

class TCanvas;
class DrawingWindowBase;

// The centre of the stamp held at the pointer p, in pixels: the dialog's
// offset turned by the base angle, then the shift of the reference point.
ScreenPoint StampCentre(ScreenPoint p);
// The circle's diameter in pixels.
long double StampDiameterPixels();

// The preview circle about c with the not-xor pen, kept as the one on the
// screen; and that one drawn again, which takes it away, when no repaint
// took it already.
void DrawStampCircle(DrawingWindowBase& window, ScreenPoint c);
void EraseStampCircle(DrawingWindowBase& window);

// The Shift key let go: the next reference point, and the circle moved to it
// about the pointer of the last move.
void StampShiftKeyUp(DrawingWindowBase& window);

// The width and height in pixels of a stamp's text in the text dialog's
// face at a character height of `height` pixels.
QSizeF StampTextExtent(const std::string& text, long double height);

// The running number follows the stamps: each stamp's generation keeps the
// number before it and the one it showed. After an undo from `stepBefore`
// down to the drawing's step the number is the one before the oldest stamp
// taken back; after a redo up from `stepBefore`, the one the newest stamp
// brought back showed. Other generations leave it.
void FollowStampsUndone(uint8_t slot, int32_t stepBefore);
void FollowStampsRedone(uint8_t slot, int32_t stepBefore);
