/*
 * Recolours and turns bitmaps for the picture import. Each colour filter is a plain function of
 * one colour, and mapColours runs it over a picture in place, through the colour table where there
 * is one and pixel by pixel otherwise. Black and white needs two passes: brightnessSum first finds
 * the threshold, then mapColours applies it. Turning and inverting build a new bitmap and leave
 * the argument alone. A null image passes through unchanged.
 */
#include "paste/picture_filters.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int red(TColor c) { return int(c & 0xFF); }
int green(TColor c) { return int(c >> 8 & 0xFF); }
int blue(TColor c) { return int(c >> 16 & 0xFF); }
TColor rgb(int r, int g, int b) { return RGBColor(uint8_t(r), uint8_t(g), uint8_t(b)); }

// twice / 2 rounded to the nearest integer, halves to the even one.
int halfToEven(int twice) {
    // Division truncates, so an odd `twice` leaves a half, and an odd q then moves up to the even
    // neighbour: 5 gives 2, 7 gives 4. This holds for values of zero and above; the filters pass 0
    // to 510.
    const int q = twice / 2;
    return (twice % 2 != 0 && q % 2 != 0) ? q + 1 : q;
}

TColor fromQRgb(QRgb p) { return rgb(qRed(p), qGreen(p), qBlue(p)); }
QRgb toQRgb(TColor c) { return qRgb(red(c), green(c), blue(c)); }

// Every pixel through f. A picture with a colour table maps each entry once
// and snaps the result to the table, which gives what a pixel-by-pixel pass
// would at a fraction of the work.
template <class F>
void mapColours(TBitmap& picture, F f) {
    picture = TBitmap(picture);   // ends any painting on its canvas
    QImage& img = picture.image;
    if (img.isNull()) return;
    // One-bit pixels are packed eight to a byte; the table loop below needs one byte for each
    // index.
    if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB)
        img = img.convertToFormat(QImage::Format_Indexed8);
    if (img.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = img.colorTable();
        // Without a table the indexes stand for no colour, so the picture stays as it is.
        if (table.isEmpty()) return;
        std::vector<uchar> to(static_cast<size_t>(table.size()));
        // The table itself is not changed, so every entry is matched against the same colours.
        // Several entries may end on one index.
        for (int i = 0; i < table.size(); ++i) to[size_t(i)] = uchar(picture.NearestColourIndex(f(fromQRgb(table[i]))));
        for (int y = 0; y < img.height(); ++y) {
            uchar* row = img.scanLine(y);
            // A table may have fewer than 256 entries; an index beyond its end is kept rather than
            // read past `to`.
            for (int x = 0; x < img.width(); ++x) row[x] = row[x] < to.size() ? to[row[x]] : row[x];
        }
        return;
    }
    if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
    // 15 and 16 bit pictures are worked on as 32 bit here, so each result has to be snapped to a
    // colour their format can hold.
    const TPixelFormat pf = picture.PixelFormat();
    const bool snap = pf == pf15bit || pf == pf16bit;
    // Two loops, so that the common pictures pass without the snap's test.
    const int w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        if (snap)
            for (int x = 0; x < w; ++x) row[x] = toQRgb(picture.NearestColour(f(fromQRgb(row[x]))));
        else
            for (int x = 0; x < w; ++x) row[x] = toQRgb(f(fromQRgb(row[x])));
    }
}

// R + G + B of every pixel, added up.
int64_t brightnessSum(const QImage& img) {
    // A white pixel adds 765, so a 32-bit sum would overflow at about 2.8 million pixels.
    int64_t sum = 0;
    if (img.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = img.colorTable();
        for (int y = 0; y < img.height(); ++y) {
            const uchar* row = img.constScanLine(y);
            for (int x = 0; x < img.width(); ++x) {
                // An index outside the table counts as black.
                const QRgb p = row[x] < table.size() ? table[row[x]] : 0;
                sum += qRed(p) + qGreen(p) + qBlue(p);
            }
        }
        return sum;
    }
    // Other layouts cannot be read as rows of QRgb, so pixel() decodes them one at a time, which
    // is slower.
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                sum += qRed(p) + qGreen(p) + qBlue(p);
            }
        return sum;
    }
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) sum += qRed(row[x]) + qGreen(row[x]) + qBlue(row[x]);
    }
    return sum;
}

}  // namespace

TColor MonochromeColour(TColor c) {
    // The division drops the remainder: (10, 20, 31) adds up to 61 and gives 20.
    const int g = (red(c) + green(c) + blue(c)) / 3;
    return rgb(g, g, g);
}

TColor LightenColour(TColor c) {
    // Half the way to white: 100 becomes 355 / 2 = 177.5, rounded to 178, while 255 stays 255.
    auto up = [](int v) { return halfToEven(v + 255); };
    return rgb(up(red(c)), up(green(c)), up(blue(c)));
}

// Half the way to black: 255 becomes 127.5, rounded to 128, and 1 becomes 0.
TColor DarkenColour(TColor c) { return rgb(halfToEven(red(c)), halfToEven(green(c)), halfToEven(blue(c))); }

TColor ColouriseColour(TColor c) {
    int ch[3] = {red(c), green(c), blue(c)};
    // With two equal channels there is no single middle one to spread from, so the colour is
    // returned with its top byte cleared.
    if (ch[0] == ch[1] || ch[1] == ch[2] || ch[0] == ch[2]) return c & 0xFFFFFF;
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return ch[a] < ch[b]; });
    const int lo = ch[order[0]], mid = ch[order[1]], hi = ch[order[2]];
    // Doubles the distance of the lowest and highest channel from the middle one, within 0 to 255:
    // (100, 150, 180) becomes (50, 150, 210).
    ch[order[0]] = std::max(0, 2 * lo - mid);
    ch[order[2]] = std::min(255, 2 * hi - mid);
    return rgb(ch[0], ch[1], ch[2]);
}

// Lambdas rather than the functions themselves, so that each pass inlines its filter.
void MonochromePicture(TBitmap& picture) { mapColours(picture, [](TColor c) { return MonochromeColour(c); }); }
void LightenPicture(TBitmap& picture) { mapColours(picture, [](TColor c) { return LightenColour(c); }); }
void DarkenPicture(TBitmap& picture) { mapColours(picture, [](TColor c) { return DarkenColour(c); }); }
void ColourisePicture(TBitmap& picture) { mapColours(picture, [](TColor c) { return ColouriseColour(c); }); }

TColor BlackWhiteDarkColour(TColor brushColour, uint8_t brushPattern) {
    const TColor c = brushColour & 0xFFFFFF;
    return brushPattern == 0 && brushColour != 0 && brushColour != 0xFFFFFF ? c : 0;
}

void BlackWhitePicture(TBitmap& picture, TColor dark) {
    // Painting ends before the sum is taken, so the threshold comes from the same pixels the
    // second pass changes.
    picture = TBitmap(picture);
    const QImage& img = picture.image;
    if (img.isNull()) return;
    // Three channels a pixel: one black and one white pixel give 765 / 6 = 127.5, so the threshold
    // is 128.
    const double pixels = double(img.width()) * double(img.height()) * 3.0;
    // nearbyint rounds halves to even in the default rounding mode.
    const int threshold = int(std::nearbyint(double(brightnessSum(img)) / pixels));
    mapColours(picture, [&](TColor c) {
        // The comparison is strict: in a picture of one grey the mean equals the threshold and
        // everything turns white.
        return (red(c) + green(c) + blue(c)) / 3 < threshold ? dark : TColor(0xFFFFFF);
    });
}

TBitmap RotatedLeft(const TBitmap& picture) {
    const TBitmap painted(picture);
    const QImage& src = painted.image;
    if (src.isNull()) return picture;
    // The picture's own storage: one byte an index with a table, else 32 bits.
    QImage work = src;
    if (work.format() == QImage::Format_Mono || work.format() == QImage::Format_MonoLSB)
        work = work.convertToFormat(QImage::Format_Indexed8);
    else if (work.format() != QImage::Format_Indexed8 && work.format() != QImage::Format_RGB32)
        work = work.convertToFormat(QImage::Format_RGB32);
    const int w = work.width(), h = work.height();
    QImage out(h, w, work.format());
    // When the image cannot be allocated the result is empty; the import rejects it by its size.
    if (out.isNull()) return TBitmap();
    if (work.format() == QImage::Format_Indexed8) out.setColorTable(work.colorTable());
    // The axes change places, and their resolutions go with them.
    out.setDotsPerMeterX(work.dotsPerMeterY());
    out.setDotsPerMeterY(work.dotsPerMeterX());
    const int bytes = work.depth() / 8;
    // Every output row takes one pixel from each source row, so the row addresses are fetched
    // once. They stay valid because `work` is not changed after this.
    std::vector<const uchar*> from(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) from[size_t(y)] = work.constScanLine(y);
    for (int ny = 0; ny < w; ++ny) {
        uchar* to = out.scanLine(ny);
        // Source columns are read from the right, so the top right pixel lands top left; source
        // row y becomes output column y.
        const int x = w - 1 - ny;
        for (int nx = 0; nx < h; ++nx) std::memcpy(to + nx * bytes, from[size_t(nx)] + x * bytes, size_t(bytes));
    }
    TBitmap rotated(out);
    // `work` may have been converted, so the format of the argument is set again.
    rotated.SetPixelFormat(picture.PixelFormat());
    return rotated;
}

TBitmap InvertedColours(const TBitmap& picture) {
    if (picture.Empty()) return picture;
    // Inverting needs real colours rather than table indexes; InvertRgb leaves the alpha byte
    // alone.
    QImage out = TBitmap(picture).image.convertToFormat(QImage::Format_RGB32);
    out.invertPixels(QImage::InvertRgb);
    return TBitmap(out);
}
