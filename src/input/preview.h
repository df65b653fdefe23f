// What every rubber band of the pointer move shares: paint-box positions of
// drawing points, the erase count, the pens, the moving ends with the
// orthogonal constraint, and the points turned into pixels before the tools
// draw. Previews draw with the not-xor pen straight onto the paint box and
// erase by drawing the same shape again.
#pragma once
#include <cstdint>
#include "platform/canvas.h"

// Paint-box pixel of a drawing value in the current group, unrounded; throws
// EMathError where the view gives no finite value.
float PreviewX(long double x);
float PreviewY(long double y);
// A length in drawing units of the current group in pixels.
float PreviewPixels(long double length);
// The drawing value under a paint-box pixel in the current group.
float PreviewWorldX(long double px);
float PreviewWorldY(long double py);

// How a preview counts its erase passes into ErasePasses.
enum class EraseForm : uint8_t {
    OneShot,   // PreviewOffScreen or PreviewEraseSkipOnce: 2, and the one-shot flag is used up
    Cover,     // PreviewOffScreen: 2; PreviewEraseSkipOnce stays for a one-shot preview
};
uint8_t CountErasePasses(EraseForm form);

class TPaintBox;
// Before a handler draws previews: whatever refilled the box since they were
// drawn took them away, so they are drawn without erasing.
void NoteWipedOverlay(TPaintBox& box);
// After it drew them: they are on the box as it is now.
void NoteOverlayDrawn(TPaintBox& box);
class DrawingWindowBase;
// What a preview drew is still on the paint box: no repaint took it away
// since the last move.
bool PreviewStillShown(DrawingWindowBase& window);

enum class PreviewPen : uint8_t {
    Attribute,             // the current line attributes, or the grey dots of the auxiliary type
    AttributeVisible,      // the same, but the clear style is drawn grey and solid
    Guide,                 // grey dots: radius and centre lines beside a shape
    DoubleLine,            // the two outlines of a double line
    Pen,                   // the current line attributes as they stand, the clear style too
    DoubleLineCentre,      // its centre line, grey dash-dot
    Offset,                // the offset copies and the centre line: the pick colour in the line style
    Measuring,             // red dots: what the distance and area commands measure
};
// Sets the not-xor pen of that kind (and a clear brush).
void SetPreviewPen(TCanvas& c, PreviewPen pen);
// The grey solid not-xor pen of width 1 and a clear brush: the selection
// window and the stretched figures.
void SetGreyPreviewPen(TCanvas& c);
// A double line's offsets in pixels of the current group: left, right.
float DoubleLineOffsetPixels(float millimetres);

// Old and new moving end of the rubber band for the previous and the current
// pointer, with the orthogonal constraint of the current tool.
void ComputeMovingEnds(int X, int Y);
// The same constraint about a given base for the edit drags: each end on the
// nearest snap direction, the directions turned by the base angle alone.
void OrthoMovingEnds(long double baseX, long double baseY, long double oldX, long double oldY, long double newX,
                     long double newY);
// Points of the door, opening and hatch tools turned into pixels for their previews.
void ConvertBeforeDispatch();
