// The faces the drawing tools keep beside an outline.
#pragma once
#include "store/entities.h"

// A line or curve with no pen (colour 0x1FFFFFFF): the face of a closed
// figure, ellipse or circle, whose outline is an entity of its own. It shows
// only by its fill; an export that writes no fill writes nothing of it.
inline bool DrawsNoLine(const TDrawEntity& e) {
    return e.Colour == 0x1FFFFFFF && !LineTypeHoldsSize(e.Kind) && e.Kind != ekPoint;
}
