// The rectangle or column section of "四角形・柱　数値入力": the outer
// outline with its corners cut, notched or rounded, and an inner outline
// at an inset for a double line, held for the placement.
#pragma once
#include <cstdint>
#include <vector>
#include "figures/held_outline.h"

struct RectangleSizes {
    float w = 0, h = 0, inset = 0, cx = 0, cy = 0;
    uint8_t kind = 3;   // 0 "角面", 1 "凹面", 2 "丸面", 3 none
    static RectangleSizes Now();   // the dialog's variables
};

// The records in their order, in the box (0, 0)-(w, h), y downward.
std::vector<OutlineRecord> RectangleOutline(const RectangleSizes& s);

// The builder behind the dialog's OK; without a drawing it builds nothing.
void SikakuNBuildFigure();
