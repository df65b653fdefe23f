// The stretch: a window marks what it holds (both ends of an entity, or one
// end, and the edges or corners of pictures), clicks take whole shapes in and
// out, a right click fixes the base point, and the drag moves what is marked
// by one displacement while the rest stays. The preview of the drag and the
// carry-out that takes it away share what they draw.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/canvas.h"
#include "platform/programstate.h"
#include "store/entities.h"

class DrawingWindowBase;

// The drag's preview is on the screen as the last pointer move drew it.
inline uint8_t StretchPreviewShown = 0;
// The closed figures whose edges the windows marked: the commit keeps undo
// copies of their other edges and the carry-out restamps them, so that one
// undo brings each figure back whole.
inline std::vector<int32_t> StretchClosedShapes;

KEEP_START_VALUE(StretchPreviewShown, StretchClosedShapes);

// Arcs, elliptical arcs and ellipses keep their centre in (X1, Y1) and in
// (X2, Y2) a radius with a flag, or an axis with a ratio: no place.
inline bool SecondPairIsSize(const TDrawEntity& e) {
    switch (e.Kind) {
    case ekArc: case ekSector: case ekFilledArc: case ekEllipticalArc: case ekFilledEllipticalArc:
    case ekEllipse: case ekFilledEllipse: return true;
    default: return false;
    }
}

// A picture's rectangle (drawing units of its group) once the part the
// window holds has moved by (dx, dy): the whole, one edge, or a corner that
// keeps the picture's proportions, moving along x when `alongX`, else along
// y, the other coordinate following. A move that would bring an edge onto
// the opposite one is left out; the result has x1 <= x2 and y1 <= y2.
struct StretchedRect {
    float x1, y1, x2, y2;
};
StretchedRect StretchedPicture(const TBitmapItem& picture, long double dx, long double dy, bool alongX);

// Whether a corner is driven along x: by the larger way of the pointer from
// the base point.
bool CornerAlongX(float pointerX, float pointerY);

// The stretched lines and picture frames of a 2D drag as they stand with the
// moving end at `end` (the constrained pointer) and the raw pointer at
// `pointer`, drawn once with the grey not-xor pen. Drawn again at the same
// place, it takes itself away.
void DrawStretchedFigures(TCanvas& canvas, const DrawingWindowBase& window, float endX, float endY, TPoint pointer);
