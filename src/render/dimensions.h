// Dimensions (kind 8) and the dotted marks of the triangle-area table
// (kind 10): line, value and end marks.
#pragma once
#include <string>
#include "render/renderstate.h"

// A measured whole number as shown: its digits, with one comma before the
// last three once it reaches 1000 (1,234 and 1234,567).
std::string DimensionValueText(long double n);

// Draws CurEntity and writes back its angle (Pattern), value (Text) and the
// value's anchor (Z1, Z2); a downward vertical one gets its points exchanged.
void DrawDimension(const RenderSurface& s);
