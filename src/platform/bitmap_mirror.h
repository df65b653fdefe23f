// Mirrored copies of a picture, as a picture dragged to the left or upwards
// is placed.
#pragma once
#include "platform/bitmap.h"

// A new picture mirrored left to right (inX), top to bottom (inY) or both,
// of the same size, pixel format and palette.
TBitmap MirroredBitmap(const TBitmap& picture, bool inX, bool inY);
