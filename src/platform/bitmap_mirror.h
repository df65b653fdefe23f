// Mirrored and turned copies of a picture: a picture dragged to the left or
// upwards is placed mirrored, and a page printed turned takes its pictures
// turned with it.
#pragma once
#include "platform/bitmap.h"

// A new picture mirrored left to right (inX), top to bottom (inY) or both,
// of the same size, pixel format and palette.
TBitmap MirroredBitmap(const TBitmap& picture, bool inX, bool inY);

// A new picture turned a quarter turn counter-clockwise, as seen with y
// downward: its pixel (i, j) is the picture's (width - 1 - j, i). It keeps
// the picture's pixel format and palette.
TBitmap QuarterTurnedBitmap(const TBitmap& picture);
