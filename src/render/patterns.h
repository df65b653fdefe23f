// The 8 x 8 fill patterns 1..20, the selection hatch, and the pattern brush
// the redraw builds from them.
#pragma once
#include "platform/bitmap.h"
#include "platform/tcolor.h"

// Pattern n (1..20) as black on white.
const TBitmap& FillPattern(int n);
// Pattern n (1..20) repeated two by two: the 16 x 16 tile that shows it.
const TBitmap& FillPatternDouble(int n);
// White with red dots; drawn in mask mode it keeps only the red of what lies under it.
const TBitmap& SelectionHatch();
// The brush work image: cleared to white, then pattern n (1..20) copied onto
// it with its black pixels in `colour`; any other n leaves it white. The
// same picture is handed back while pattern and colour stay the same.
const TBitmap& PatternBrush(int n, TColor colour);
