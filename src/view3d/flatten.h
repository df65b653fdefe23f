// Turning the drawing shown in 3D into a flat drawing of what the view shows:
// curves become chains of lines, lines are projected into the picture plane
// and laid flat, everything else goes. Worked out first, changed in one
// undoable generation afterwards, so a fault leaves the drawing as it was.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>
#include "store/entities.h"

// The 3D view's picture kind (0 wire frame, 1 hidden lines, 2 shaded); the
// lines are projected as the view shows them.
struct FlatView {
    int mode = 0;
};

// The view as the program holds it; EMathError when it cannot be projected
// by (no eye distance, or looking straight down).
FlatView CurrentFlatView();

// A circle, arc, sector, elliptical arc or ellipse as lines at `angle`
// degrees a piece, in plan (heights 0); nothing for other kinds.
std::vector<TDrawEntity> CurvePieces(const TDrawEntity& curve, int angle);
bool FlattensToLines(uint8_t kind);

// The line projected as the 3D view shows it and laid flat, with the
// attributes of the view's picture kind.
TDrawEntity ProjectedLine(const TDrawEntity& line, const FlatView& v);

struct FlatChanges {
    std::vector<std::pair<TDrawEntity*, TDrawEntity>> Changed;   // record, its state after
    std::vector<TDrawEntity> Added;                              // the pieces of the curves
};
// What flattening the live records of drawing d gives; nothing is changed.
FlatChanges FlattenDrawing(uint8_t d, const FlatView& v, int angle);
// The changes as one operation of the current drawing; its generation.
int32_t ApplyFlatChanges(FlatChanges& changes);
