#include "platform/bitmap_mirror.h"

TBitmap MirroredBitmap(const TBitmap& picture, bool inX, bool inY) {
    // Copying flushes what was drawn on the picture's canvas.
    const TBitmap source(picture);
    TBitmap out(source.image.mirrored(inX, inY));
    // The pixels keep their form; this only restores the depth the picture reports.
    out.SetPixelFormat(source.PixelFormat());
    return out;
}
