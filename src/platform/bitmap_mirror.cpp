#include "platform/bitmap_mirror.h"

#include <algorithm>
#include <cstring>

TBitmap MirroredBitmap(const TBitmap& picture, bool inX, bool inY) {
    // Copying flushes what was drawn on the picture's canvas.
    const TBitmap source(picture);
    TBitmap out(source.image.mirrored(inX, inY));
    // The pixels keep their form; this only restores the depth the picture reports.
    out.SetPixelFormat(source.PixelFormat());
    return out;
}

namespace {

// Whole pixels of n bytes, in square blocks so that the rows read and the
// rows written both stay in the cache.
template <int n> void turnBytes(const QImage& from, QImage& to) {
    constexpr int block = 64;
    const int w = from.width(), h = from.height();
    const qsizetype fromLine = from.bytesPerLine(), toLine = to.bytesPerLine();
    const uchar* src = from.constBits();
    uchar* dst = to.bits();
    for (int j0 = 0; j0 < w; j0 += block) {
        const int j1 = std::min(w, j0 + block);
        for (int i0 = 0; i0 < h; i0 += block) {
            const int i1 = std::min(h, i0 + block);
            for (int j = j0; j < j1; ++j) {
                uchar* row = dst + j * toLine;
                const uchar* column = src + qsizetype(w - 1 - j) * n;
                for (int i = i0; i < i1; ++i) std::memcpy(row + qsizetype(i) * n, column + i * fromLine, n);
            }
        }
    }
}

// One bit a pixel, the first pixel in the high bit (or the low one for LSB).
void turnBits(const QImage& from, QImage& to, bool lsb) {
    const int w = from.width(), h = from.height();
    auto bitOf = [lsb](int x) { return lsb ? uchar(1u << (x & 7)) : uchar(0x80u >> (x & 7)); };
    for (int j = 0; j < w; ++j) {
        uchar* row = to.scanLine(j);
        std::memset(row, 0, size_t(to.bytesPerLine()));
        const int c = w - 1 - j;
        const uchar in = bitOf(c);
        for (int i = 0; i < h; ++i)
            if (from.constScanLine(i)[c >> 3] & in) row[i >> 3] |= bitOf(i);
    }
}

}  // namespace

TBitmap QuarterTurnedBitmap(const TBitmap& picture) {
    const TBitmap source(picture);
    const QImage& from = source.image;
    if (from.isNull()) return TBitmap();
    QImage to(from.height(), from.width(), from.format());
    to.setColorTable(from.colorTable());
    to.setDotsPerMeterX(from.dotsPerMeterY());
    to.setDotsPerMeterY(from.dotsPerMeterX());
    switch (from.depth()) {
    case 1: turnBits(from, to, from.format() == QImage::Format_MonoLSB); break;
    case 8: turnBytes<1>(from, to); break;
    case 16: turnBytes<2>(from, to); break;
    case 24: turnBytes<3>(from, to); break;
    case 32: turnBytes<4>(from, to); break;
    case 64: turnBytes<8>(from, to); break;
    default: to = from.transformed(QTransform().rotate(270)); break;
    }
    TBitmap out(to);
    // Only the depth the picture reports; the pixels are already in their form.
    if (out.PixelFormat() != source.PixelFormat()) out.SetPixelFormat(source.PixelFormat());
    return out;
}
