/*
 * Holds a picture as a QImage, lets a canvas paint into it, and reads and writes it as BMP. The
 * canvas may have painting under way, so methods that copy, replace or save the image flush it
 * first. format_ remembers a depth the QImage cannot express, such as 4-bit pixels kept one to a
 * byte, and PixelFormat weighs it against the real image. Loading runs from file to stream to
 * LoadFromDib, which changes the bitmap only after its last check; saving runs back through
 * SaveToStream.
 */
#include "platform/bitmap.h"
#include <cstring>
#include "platform/canvas.h"
#include "platform/files.h"

TBitmap::TBitmap() = default;
TBitmap::TBitmap(const QImage& img) : image(img) {}

// The comma operator flushes the other canvas before its image is copied. The canvas itself is not
// copied, since it points at the image member of its own bitmap.
TBitmap::TBitmap(const TBitmap& other) : image((other.flushCanvas(), other.image)), format_(other.format_) {}

TBitmap::TBitmap(TBitmap&& other) noexcept : format_(other.format_) {
    // The canvas stays behind for the same reason: it holds the address of other.image, not of
    // this one. The source ends as an empty picture that can still be used.
    other.flushCanvas();
    image = std::move(other.image);
    other.image = QImage();
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other) return *this;
    other.flushCanvas();
    // Painting still pending here belongs to the old picture and must end before the image is
    // replaced. The canvas stays valid afterwards, because the address of the image member does
    // not change.
    flushCanvas();
    image = other.image;
    format_ = other.format_;
    return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this == &other) return *this;
    other.flushCanvas();
    flushCanvas();
    image = std::move(other.image);
    other.image = QImage();
    format_ = other.format_;
    return *this;
}

// Defined here because the header only forward-declares TCanvas, and unique_ptr needs the complete
// type to delete it.
TBitmap::~TBitmap() = default;

// Const so that copying and saving can call it; canvas_ is mutable for this. Without a canvas
// there is nothing to end.
void TBitmap::flushCanvas() const {
    if (canvas_) canvas_->Flush();
}

TCanvas* TBitmap::Canvas() {
    // The bitmap owns the canvas and returns the same one on each call, so callers must not delete
    // it.
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(&image);
    return canvas_.get();
}

void TBitmap::SetSize(int w, int h) {
    flushCanvas();
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == Width() && h == Height()) return;
    // One zero side is enough to empty the picture, and both Width and Height then read 0.
    if (w == 0 || h == 0) { image = QImage(); return; }
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
        // copy() carries the colour table along, which a newly made QImage would lack.
        image = image.copy(0, 0, w, h);
        return;
    }
    QImage sized(w, h, image.isNull() ? QImage::Format_RGB32 : image.format());
    // Filled before the copy, so whatever the old rows do not cover stays white.
    sized.fill(Qt::white);
    if (!image.isNull()) {
        const int rows = std::min(h, image.height());
        // Rows are copied one by one because the two images may differ in row length. Cutting a
        // 32-bit picture from 100 to 60 pixels wide copies 240 bytes a row.
        const qsizetype bytes = qsizetype(std::min(w, image.width())) * (sized.depth() / 8);
        for (int y = 0; y < rows; ++y) std::memcpy(sized.scanLine(y), image.constScanLine(y), size_t(bytes));
        sized.setDotsPerMeterX(image.dotsPerMeterX());
        sized.setDotsPerMeterY(image.dotsPerMeterY());
    }
    image = sized;
}

TPixelFormat TBitmap::PixelFormat() const {
    switch (image.format()) {
    // An empty picture reports the depth last asked for.
    case QImage::Format_Invalid: return format_;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    case QImage::Format_Indexed8:
        // The remembered depth counts only while the colour table fits it: pf4bit with 200 colours
        // reads as pf8bit.
        if ((format_ == pf1bit && image.colorCount() <= 2) || (format_ == pf4bit && image.colorCount() <= 16))
            return format_;
        return pf8bit;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // These images look alike whatever depth was asked for, so format_ decides; anything but
        // 32, 16 or 15 bits, pfDevice included, reads as pf24bit.
        return format_ == pf32bit || format_ == pf16bit || format_ == pf15bit ? format_ : pf24bit;
    case QImage::Format_RGB888: return pf24bit;
    case QImage::Format_RGB16: return pf16bit;
    case QImage::Format_RGB555: return pf15bit;
    default: return pfCustom;
    }
}

namespace {

// The sixteen colours of a 4-bit picture made from a deeper one.
QList<QRgb> vgaPalette() {
    return {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
            qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 0, 0),
            qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255),
            qRgb(255, 255, 255)};
}

}  // namespace

void TBitmap::SetPixelFormat(TPixelFormat pf) {
    flushCanvas();
    // Set before the null check, so an empty picture keeps the wish, and before PixelFormat is
    // called below, which relies on it.
    format_ = pf;
    if (image.isNull()) return;
    // Each pixel takes the closest palette colour, with no dither pattern.
    const auto flags = Qt::ColorOnly | Qt::ThresholdDither | Qt::AvoidDither;
    switch (pf) {
    case pf1bit:
        // With format_ already pf1bit, an indexed picture of at most two colours passes as it is
        // and keeps its own colours instead of turning black and white.
        if (PixelFormat() != pf1bit)
            image = image.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, flags);
        break;
    case pf4bit:
        // A table of up to 16 colours is kept too; only deeper pictures are mapped to the fixed
        // sixteen.
        if (image.format() != QImage::Format_Indexed8 || image.colorCount() > 16)
            image = image.convertToFormat(QImage::Format_Indexed8, vgaPalette(), flags);
        break;
    case pf8bit:
        if (image.format() != QImage::Format_Indexed8) image = image.convertToFormat(QImage::Format_Indexed8, flags);
        break;
    default:
        // 15 and 16 bits are held as 32-bit pixels too; the smaller depth lives on in format_
        // alone.
        if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
        break;
    }
}

// ---------------------------------------------------------------------------
// BMP files

namespace {

// Built byte by byte, low byte first, so neither alignment nor the machine's byte order matters.
uint32_t u16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t u32(const uint8_t* p) { return u16(p) | u16(p + 2) << 16; }
int32_t s32(const uint8_t* p) { return int32_t(u32(p)); }

void put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8 & 0xFF));
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// One colour channel of a bit-field pixel, scaled to 8 bits.
int channel(uint32_t px, uint32_t mask) {
    // A zero mask has no set bit, and the loop below would never find its end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    const uint32_t max = mask >> shift;
    // Example: mask 0x07E0 gives shift 5 and max 63, so a stored 32 becomes 32 * 255 / 63 = 129.
    return int(((px & mask) >> shift) * 255 / max);
}

// 268,435,456 pixels, which is 1 GiB at four bytes each.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

}  // namespace

bool TBitmap::LoadFromStream(const std::string& bytes) {
    const auto* d = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 14 + 12 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t offBits = u32(d + 10);
    // Keeps both substr calls in range. An offset that leaves less than a header between the two
    // parts is refused by LoadFromDib.
    if (offBits < 14 || offBits > size) return false;
    return LoadFromDib(std::string_view(bytes).substr(14, offBits - 14), std::string_view(bytes).substr(offBits));
}

bool TBitmap::LoadFromDib(std::string_view info, std::string_view bits) {
    const auto* h = reinterpret_cast<const uint8_t*>(info.data());
    const size_t size = info.size();
    if (size < 12) return false;
    const uint32_t hdr = u32(h);
    const bool core = hdr == 12;
    if (!core && (hdr < 40 || hdr > 1024)) return false;
    // The fields below are read at fixed offsets, so the whole header must be present first.
    if (size < size_t(hdr)) return false;
    // Held in 64 bits, so negating the lowest 32-bit height and multiplying width by height cannot
    // overflow.
    const int64_t width = core ? int64_t(u16(h + 4)) : s32(h + 4);
    const int64_t rawHeight = core ? int64_t(u16(h + 6)) : s32(h + 8);
    const uint32_t planes = core ? u16(h + 8) : u16(h + 12);
    const uint32_t bpp = core ? u16(h + 10) : u16(h + 14);
    const uint32_t compression = core ? 0 : u32(h + 16);
    // A negative height marks rows stored from the top: -200 means 200 rows, first row first.
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width * height > kMaxPixels || planes != 1) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    const bool bitfields = compression == 3;
    if (compression != 0 && !(bitfields && (bpp == 16 || bpp == 32))) return false;

    // Palette (after the header and, for bit fields in a 40-byte header, the three masks).
    size_t pos = hdr;
    // Without masks in the file, 16-bit pixels are read as five bits per channel.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) { masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF; }
    if (bitfields) {
        // Headers of 52 bytes or more hold the masks at offset 40; shorter ones have them right
        // behind, and pos moves past those 12 bytes.
        const uint8_t* m = hdr >= 52 ? h + 40 : h + pos;
        if (hdr < 52) {
            if (size < pos + 12) return false;
            pos += 12;
        }
        for (int i = 0; i < 3; ++i) masks[i] = u32(m + 4 * i);
    }
    QList<QRgb> palette;
    if (bpp <= 8) {
        const uint32_t clrUsed = core ? 0 : u32(h + 32);
        // Zero colours used means a full table, 256 entries at 8 bits. A larger count than the
        // depth allows is refused.
        const uint32_t count = clrUsed ? clrUsed : 1u << bpp;
        const size_t entry = core ? 3 : 4;
        if (count > (1u << bpp) || size < pos + count * entry) return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = h + pos + i * entry;
            palette << qRgb(e[2], e[1], e[0]);
        }
    }

    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, rounded up to 32 bytes.
    const int64_t stride = (width * bpp + 31) / 32 * 4;
    // This one check covers every pixel read below; surplus bytes are ignored.
    if (int64_t(bits.size()) < stride * height) return false;
    const auto* d = reinterpret_cast<const uint8_t*>(bits.data());

    QImage img(int(width), int(height), bpp <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (img.isNull()) return false;
    if (bpp <= 8) img.setColorTable(palette);
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = d + row * stride;
        uchar* dst = img.scanLine(int(topDown ? row : height - 1 - row));
        // The depth decides once a row, so the common 24-bit rows run tight.
        if (bpp == 24) {
            auto* out = reinterpret_cast<QRgb*>(dst);
            for (int64_t x = 0; x < width; ++x) out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        } else if (bpp <= 8) {
            for (int64_t x = 0; x < width; ++x) {
                const int64_t bit = x * bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 0, the low half.
                const uint32_t index = src[bit / 8] >> (8 - bpp - bit % 8) & ((1u << bpp) - 1);
                dst[x] = uchar(index < uint32_t(palette.size()) ? index : 0);   // a damaged index shows colour 0
            }
        } else {
            for (int64_t x = 0; x < width; ++x) {
                const uint32_t px = bpp == 16 ? u16(src + 2 * x) : u32(src + 4 * x);
                reinterpret_cast<QRgb*>(dst)[x] = qRgb(channel(px, masks[0]), channel(px, masks[1]), channel(px, masks[2]));
            }
        }
    }
    if (!core) {
        const int32_t xppm = s32(h + 24), yppm = s32(h + 28);
        // Zero or negative resolutions are skipped, leaving the image's default.
        if (xppm > 0) img.setDotsPerMeterX(xppm);
        if (yppm > 0) img.setDotsPerMeterY(yppm);
    }
    // Nothing can fail from here on, so only now is the old picture given up.
    flushCanvas();
    image = img;
    // The image is 32-bit for 16, 24 and 32 bits alike, so the depth read has to be remembered
    // here.
    format_ = bpp == 1 ? pf1bit : bpp == 4 ? pf4bit : bpp == 8 ? pf8bit : bpp == 32 ? pf32bit
            : bpp == 16 ? pf16bit : pf24bit;
    return true;
}

bool TBitmap::LoadFromFile(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes) && LoadFromStream(bytes);
}

bool TBitmap::SaveToStream(std::string& bytes) const {
    if (image.isNull()) return false;
    flushCanvas();
    const TPixelFormat pf = PixelFormat();
    // Depths of 15, 16 and 32 bits are all written as 24.
    int bpp = pf == pf1bit ? 1 : pf == pf4bit ? 4 : pf == pf8bit ? 8 : 24;
    QImage img;
    if (bpp <= 8) {
        img = image.format() == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_Indexed8);
        // A missing colour table, or one too large for the depth, makes the file 24-bit, and the
        // next step then converts from the original image.
        if (img.colorCount() > (1 << bpp) || img.colorCount() == 0) bpp = 24;
    }
    if (bpp == 24) img = image.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    const QList<QRgb> palette = bpp <= 8 ? img.colorTable() : QList<QRgb>();
    const uint32_t colours = uint32_t(palette.size());
    const uint32_t stride = uint32_t((int64_t(w) * bpp + 31) / 32 * 4);
    // Pixels follow the 14-byte file header, the 40-byte info header and four bytes per colour: 62
    // for two colours, 1078 for 256.
    const uint32_t offBits = 14 + 40 + 4 * colours;
    const uint32_t imageSize = stride * uint32_t(h);

    std::string out;
    out.reserve(offBits + imageSize);
    out += "BM";
    put32(out, offBits + imageSize);
    put32(out, 0);
    put32(out, offBits);
    put32(out, 40);
    put32(out, uint32_t(w));
    put32(out, uint32_t(h));
    put16(out, 1);
    put16(out, uint32_t(bpp));
    put32(out, 0);
    put32(out, imageSize);
    put32(out, uint32_t(std::max(image.dotsPerMeterX(), 0)));
    put32(out, uint32_t(std::max(image.dotsPerMeterY(), 0)));
    // A full table is written as 0, which the reader takes as full; 200 colours at 8 bits are
    // written as 200.
    put32(out, bpp <= 8 && colours != (1u << bpp) ? colours : 0);
    put32(out, 0);
    for (QRgb c : palette) {
        out.push_back(char(qBlue(c)));
        out.push_back(char(qGreen(c)));
        out.push_back(char(qRed(c)));
        out.push_back(0);
    }
    std::string row(stride, '\0');
    // The height written is positive, so the rows must go out bottom first.
    for (int y = h - 1; y >= 0; --y) {
        // Paletted pixels are ORed into the row, so bits of the previous row would show through
        // without this; it also zeroes the padding.
        std::fill(row.begin(), row.end(), '\0');
        const uchar* src = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (bpp == 24) {
                const QRgb c = reinterpret_cast<const QRgb*>(src)[x];
                row[size_t(3 * x)] = char(qBlue(c));
                row[size_t(3 * x + 1)] = char(qGreen(c));
                row[size_t(3 * x + 2)] = char(qRed(c));
            } else {
                const int bit = x * bpp;
                row[size_t(bit / 8)] = char(uint8_t(row[size_t(bit / 8)]) | (src[x] & ((1 << bpp) - 1)) << (8 - bpp - bit % 8));
            }
        }
        out += row;
    }
    // The caller's string is replaced only once the file is complete.
    bytes = std::move(out);
    return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
    std::string bytes;
    return SaveToStream(bytes) && AtomicWriteFile(path, bytes);
}

// ---------------------------------------------------------------------------
// Pixel colours

TColor TBitmap::PixelColour(int x, int y) const {
    // A position outside the picture gives CLR_INVALID instead of a colour.
    if (!image.valid(x, y)) return CLR_INVALID;
    flushCanvas();
    const QRgb p = image.pixel(x, y);
    return RGBColor(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
}

int TBitmap::NearestColourIndex(TColor c) const {
    const QList<QRgb> table = image.colorTable();
    // A TColor keeps red in its lowest byte, the reverse of QRgb.
    const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
    int best = 0;
    int bestDistance = INT32_MAX;
    // The first of equally near entries wins.
    for (int i = 0; i < table.size(); ++i) {
        const int dr = qRed(table[i]) - r, dg = qGreen(table[i]) - g, db = qBlue(table[i]) - b;
        // Plain squared distance, at most 3 * 255 * 255 = 195075, so it fits an int.
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

namespace {

// A channel kept in `bits` bits, read back as the BMP reader scales it.
int snapChannel(int v, int bits) {
    const int max = (1 << bits) - 1;
    // Adding 127 rounds to the nearest step. At 5 bits, 100 becomes step 12, which reads back as
    // 12 * 255 / 31 = 98.
    return (v * max + 127) / 255 * 255 / max;
}

}  // namespace

TColor TBitmap::NearestColour(TColor c) const {
    c &= 0xFFFFFF;
    if (image.colorCount() > 0) {
        const QRgb e = image.color(NearestColourIndex(c));
        return RGBColor(uint8_t(qRed(e)), uint8_t(qGreen(e)), uint8_t(qBlue(e)));
    }
    const TPixelFormat pf = PixelFormat();
    // Deeper pictures hold any 24-bit colour, so c comes back unchanged.
    if (pf != pf15bit && pf != pf16bit) return c;
    // 16-bit pixels give green the sixth bit; red and blue have five either way.
    const int green = pf == pf16bit ? 6 : 5;
    return RGBColor(uint8_t(snapChannel(int(c & 0xFF), 5)), uint8_t(snapChannel(int(c >> 8 & 0xFF), green)),
                    uint8_t(snapChannel(int(c >> 16 & 0xFF), 5)));
}

void TBitmap::SetPixelColour(int x, int y, TColor c) {
    if (!image.valid(x, y)) return;
    flushCanvas();
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_Indexed8);
    if (image.format() == QImage::Format_Indexed8) {
        // For an indexed image setPixel takes a table index, not a colour. Without a table nothing
        // is written.
        if (image.colorCount() > 0) image.setPixel(x, y, uint(NearestColourIndex(c)));
        return;
    }
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // A picture marked 15 or 16 bits gets its colour rounded here, since its 32-bit pixels would
    // hold the exact one.
    const TColor n = NearestColour(c);
    image.setPixel(x, y, qRgb(int(n & 0xFF), int(n >> 8 & 0xFF), int(n >> 16 & 0xFF)));
}
