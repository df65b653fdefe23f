// Pasted bitmaps and metafiles of the full redraw and the quick preview, and
// the smoothing of bitmaps shown larger or smaller than their own size.
#pragma once
#include <array>
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/programstate.h"

// The rectangle, in drawing units, of a picture being moved or resized; a
// metafile whose Shape is 2 is covered there with white.
inline std::array<float, 4> BitmapEditRect{};

// A new 24-bit picture of width x height made from source by bilinear
// interpolation (edges clamped). The source is not changed.
TBitmap Enlarge(const TBitmap& source, int width, int height);
// A new 24-bit picture of width x height whose pixels are the area-weighted
// averages of the source pixels they cover.
TBitmap Shrink(const TBitmap& source, int width, int height);
// The picture stretched into `whole` with the colour of its pixel at column 1
// of the bottom row left transparent.
void DrawTransparentBitmap(TCanvas& back, TBitmap& picture, const TRect& whole);

struct TBitmapItem;
// A pasted bitmap's picture by its shape (1 elliptic, 2 transparent, else
// plain) into the rectangle l, t, r, b of a canvas of width x height, with
// the offsets added; of a plain or elliptic one only the part on the canvas
// is made. False when it lies wholly off the canvas or has no pixels.
bool DrawBitmapPicture(TCanvas& c, TBitmapItem& item, float l, float t, float r, float b, int ox, int oy, int width,
                       int height);
// The selection hatch over a picked picture.
void MarkPickedPicture(TCanvas& c, const TRect& whole, bool ellipse);
// White over the rectangle a picture is moved or resized to.
void CoverEditRect(TCanvas& c, uint8_t group);

KEEP_START_VALUE(BitmapEditRect);
