// The colour filters of the picture import, pixel by pixel and at every depth.
#include <functional>
#include <gtest/gtest.h>
#include "paste/picture_filters.h"
#include "platform/bmp_bytes.h"

namespace {

// Checks the colour filters at two levels: the functions that map one colour, against worked
// numbers, and the functions that change a whole picture, against those same colour functions.
// Pictures are built from BMP bytes through load() or from rows of colours through picture24(), so
// depth and colour table are under the test's control. Rotation and inversion return a new
// picture, while the other filters change the one they are given.
TColor C(int r, int g, int b) { return RGBColor(uint8_t(r), uint8_t(g), uint8_t(b)); }

TBitmap load(const std::string& bytes) {
    TBitmap b;
    EXPECT_TRUE(b.LoadFromStream(bytes));
    return b;
}

// Every row must be as long as the first, which sets the width.
TBitmap picture24(const std::vector<std::vector<TColor>>& rows) {
    QImage img(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const TColor c = rows[size_t(y)][size_t(x)];
            // TColor keeps red in its low byte and QRgb keeps it in the high one, so the channels
            // are taken apart and put together again.
            img.setPixel(x, y, qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
        }
    TBitmap b(img);
    b.SetPixelFormat(pf24bit);
    return b;
}

}  // namespace

TEST(PictureFilters, EachColourComesOutAsComputed) {
    struct Case { const char* filter; TColor (*f)(TColor); TColor in, out; };
    // Monochrome cuts the mean: 61 / 3 gives 20. Lighten averages with 255 and darken halves, with
    // halves going to the even number: 127.5 becomes 128, 128.5 becomes 128, 2.5 becomes 2.
    // Colourise keeps the middle channel and moves the outer two away from it, clipped to 0 to
    // 255: 200 over 180 rises by 20 to 220. With two equal channels the colour is unchanged.
    const Case cases[] = {
        {"monochrome", MonochromeColour, C(10, 20, 31), C(20, 20, 20)},
        {"monochrome", MonochromeColour, C(255, 255, 254), C(254, 254, 254)},
        {"lighten", LightenColour, C(0, 1, 2), C(128, 128, 128)},
        {"lighten", LightenColour, C(3, 254, 255), C(129, 254, 255)},
        {"darken", DarkenColour, C(0, 1, 3), C(0, 0, 2)},
        {"darken", DarkenColour, C(5, 255, 4), C(2, 128, 2)},
        {"colourise", ColouriseColour, C(100, 150, 200), C(50, 150, 250)},
        {"colourise", ColouriseColour, C(10, 150, 200), C(0, 150, 250)},
        {"colourise", ColouriseColour, C(200, 180, 10), C(220, 180, 0)},
        {"colourise", ColouriseColour, C(150, 200, 100), C(150, 250, 50)},
        {"colourise", ColouriseColour, C(100, 100, 200), C(100, 100, 200)},
        {"colourise", ColouriseColour, C(77, 77, 77), C(77, 77, 77)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.in), c.out) << c.filter << " " << std::hex << c.in;
}

TEST(PictureFilters, BlackAndWhiteSplitsAtTheRoundedMean) {
    struct Case { const char* name; std::vector<std::vector<TColor>> in, out; };
    const TColor K = 0, W = 0xFFFFFF, R = 0x0000FF;
    // The threshold is the rounded mean of the picture, but a pixel's own mean is cut. For (1, 2,
    // 2) the threshold is 5 / 3 rounded to 2 while the pixel counts as 1, so even a picture of one
    // colour can turn out all dark. A pixel equal to the threshold is white.
    const Case cases[] = {
        {"black and white: threshold 127.5 rounds to 128", {{K, W}}, {{R, W}}},
        {"one colour: all white", {{C(100, 100, 100), C(100, 100, 100)}}, {{W, W}}},
        {"remainder 2: all dark", {{C(1, 2, 2), C(1, 2, 2)}}, {{R, R}}},
        {"a pixel at the threshold is white", {{C(90, 90, 90), C(110, 110, 110), C(100, 100, 100)}}, {{R, W, W}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b = picture24(c.in);
        BlackWhitePicture(b, R);
        for (size_t x = 0; x < c.out[0].size(); ++x) EXPECT_EQ(b.PixelColour(int(x), 0), c.out[0][x]) << x;
    }
    // Dark pixels take the brush colour only with pattern 0. Any other pattern tried here gives
    // black, and so does a white brush, which would otherwise make dark and light pixels the same.
    struct Dark { TColor brush; uint8_t pattern; TColor dark; };
    for (const Dark& d : {Dark{0x0000FF, 0, 0x0000FF}, Dark{0xFFFFFF, 0, 0}, Dark{0, 0, 0}, Dark{0x0000FF, 1, 0},
                          Dark{0x123456, 3, 0}})
        EXPECT_EQ(BlackWhiteDarkColour(d.brush, d.pattern), d.dark) << std::hex << d.brush << " " << int(d.pattern);
}

// The turn moves raw pixels: saved again, the 1-, 4-, 8- and 24-bit pictures
// keep their depth and table and hold the source's pixels turned left.
TEST(PictureFilters, RotationTurnsLeftAtEveryDepth) {
    const std::vector<uint32_t> five = {0x000000, 0xFF0000, 0x008000, 0x0000FF, 0xFFFFFF};
    struct Case { const char* name; std::string in, out; };
    // Turning left makes the last source column the first row: 24-bit rows abc def ghi and jkl mno
    // pqr become ghi pqr, def mno, abc jkl. Rows containing a zero byte are given a length, since
    // a plain literal would end at that byte.
    const Case cases[] = {
        {"1-bit", bmp(3, 2, 1, {0x000000, 0xFFFFFF}, {"\xA0", "\x40"}),
         bmp(2, 3, 1, {0x000000, 0xFFFFFF}, {"\x80", "\x40", "\x80"})},
        {"4-bit", bmp(3, 2, 4, five, {std::string("\x12\x30", 2), std::string("\x43\x20", 2)}),
         bmp(2, 3, 4, five, {"\x32", "\x23", "\x14"})},
        {"8-bit", bmp(3, 2, 8, five, {"\x01\x02\x03", std::string("\x04\x00\x01", 3)}),
         bmp(2, 3, 8, five, {"\x03\x01", std::string("\x02\x00", 2), "\x01\x04"})},
        {"24-bit", bmp(3, 2, 24, {}, {"abcdefghi", "jklmnopqr"}), bmp(2, 3, 24, {}, {"ghipqr", "defmno", "abcjkl"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBitmap turned = RotatedLeft(load(c.in));
        std::string bytes;
        ASSERT_TRUE(turned.SaveToStream(bytes));
        // Comparing the whole file also covers the header, the colour table and the row padding,
        // not just the pixels.
        EXPECT_EQ(bytes, c.out);
    }
    // 32 bits: the top-right pixel becomes the top-left one.
    std::string row0, row1;
    // The shift puts the number into the green byte, so each pixel can be told apart by its green
    // value alone.
    for (uint32_t v : {1u, 2u, 3u}) le32(row0, v << 8);
    for (uint32_t v : {4u, 5u, 6u}) le32(row1, v << 8);
    const TBitmap turned = RotatedLeft(load(bmp(3, 2, 32, {}, {row0, row1})));
    ASSERT_EQ(turned.Width(), 2);
    ASSERT_EQ(turned.Height(), 3);
    EXPECT_EQ(turned.PixelFormat(), pf32bit);
    // Source greens are 1 2 3 over 4 5 6; the right-hand column 3, 6 becomes the top row.
    const int greens[3][2] = {{3, 6}, {2, 5}, {1, 4}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(turned.PixelColour(x, y), C(0, greens[y][x], 0)) << x << "," << y;
}

TEST(PictureFilters, InversionDrawsEveryChannelInverted) {
    const TBitmap turned = InvertedColours(picture24({{C(0, 128, 255), C(255, 255, 255)}}));
    EXPECT_EQ(turned.PixelColour(0, 0), C(255, 127, 0));
    EXPECT_EQ(turned.PixelColour(1, 0), C(0, 0, 0));
    // A picture with a table is drawn in its colours onto a true-colour one.
    const TBitmap fromTable = InvertedColours(load(bmp(2, 1, 4, {0x123456, 0x0000FF}, {"\x01"})));
    // The inverted colours need not be in the table, so the result is expected without one, at 24
    // bits.
    EXPECT_EQ(fromTable.PixelFormat(), pf24bit);
    // The byte 0x01 holds two 4-bit pixels, index 0 and then index 1. Table entries are written as
    // RRGGBB, so 0x12 is the red part.
    EXPECT_EQ(fromTable.PixelColour(0, 0), C(255 - 0x12, 255 - 0x34, 255 - 0x56));
    EXPECT_EQ(fromTable.PixelColour(1, 0), C(255, 255, 0));
}

// A picture with a table keeps it: each result is the nearest entry; deeper
// pictures take the result as it is.
TEST(PictureFilters, ResultsSnapToThePicturesOwnColours) {
    // The monochrome of red (85, 85, 85) is the table's dark grey, not a pure grey.
    TBitmap eight = load(bmp(2, 1, 8, {0x000000, 0xFFFFFF, 0xFF0000, 0x5A5A5A}, {std::string("\x02\x01", 2)}));
    MonochromePicture(eight);
    EXPECT_EQ(eight.PixelFormat(), pf8bit);
    // The table still has its four entries: the filter adds no colour for the result.
    EXPECT_EQ(eight.image.colorCount(), 4);
    // 85 is 5 away from 0x5A (90) in each channel, much nearer than black, white or red.
    EXPECT_EQ(eight.PixelColour(0, 0), C(0x5A, 0x5A, 0x5A));
    EXPECT_EQ(eight.PixelColour(1, 0), C(255, 255, 255));

    // The last entry gives the 4- and 8-bit pictures a colour with three different channels, so
    // that colourise has something to change.
    const std::vector<uint32_t> table = {0x000000, 0xFF0000, 0x008000, 0x0000FF, 0xFFFFFF, 0x808080, 0x9664C8};
    std::string row32;
    // 0x6496C8 is (100, 150, 200), which colourise turns into (50, 150, 250).
    for (uint32_t v : {0x0A141Fu, 0x6496C8u, 0x0080FFu}) le32(row32, v);
    struct Depth { const char* name; std::string bytes; TPixelFormat pf; bool snaps; };
    const Depth depths[] = {
        {"1-bit", bmp(3, 1, 1, {0x000000, 0xFFFFFF}, {"\xA0"}), pf1bit, true},
        {"4-bit", bmp(3, 1, 4, table, {std::string("\x15\x60", 2)}), pf4bit, true},
        {"8-bit", bmp(3, 1, 8, table, {"\x06\x02\x03"}), pf8bit, true},
        {"24-bit", bmp(3, 1, 24, {}, {"\x1F\x14\x0A\xC8\x96\x64\xFF\x80\x00"}), pf24bit, false},
        {"32-bit", bmp(3, 1, 32, {}, {row32}), pf32bit, false},
    };
    // Pairs each picture filter with its colour function, so the expected pixels come from the
    // function already checked by numbers above.
    struct Filter { const char* name; void (*apply)(TBitmap&); TColor (*f)(TColor); };
    const Filter filters[] = {{"monochrome", MonochromePicture, MonochromeColour},
                              {"lighten", LightenPicture, LightenColour},
                              {"darken", DarkenPicture, DarkenColour},
                              {"colourise", ColourisePicture, ColouriseColour}};
    for (const Depth& d : depths)
        for (const Filter& f : filters) {
            SCOPED_TRACE(std::string(d.name) + " " + f.name);
            const TBitmap before = load(d.bytes);
            // The filter works on a copy, because the expected colours are computed from the
            // pixels of the original.
            TBitmap after = before;
            f.apply(after);
            EXPECT_EQ(after.PixelFormat(), d.pf);
            EXPECT_EQ(after.image.colorTable(), before.image.colorTable());
            for (int x = 0; x < 3; ++x) {
                const TColor want = f.f(before.PixelColour(x, 0));
                if (!d.snaps) {
                    // Without a table there is nothing to snap to, so the computed colour must
                    // come out exactly.
                    EXPECT_EQ(after.PixelColour(x, 0), want) << x;
                    continue;
                }
                // Nearest by squared distance, the first of equals.
                int best = -1, bestD = 1 << 30;
                for (QRgb e : before.image.colorTable()) {
                    const int dr = qRed(e) - int(want & 0xFF), dg = qGreen(e) - int(want >> 8 & 0xFF),
                              db = qBlue(e) - int(want >> 16 & 0xFF);
                    // For example, lightening black in the 1-bit picture gives (128, 128, 128).
                    // That is 3 * 128 * 128 = 49152 from black and 3 * 127 * 127 = 48387 from
                    // white, so the pixel becomes white. The starting value 1 << 30 is above the
                    // largest possible distance, 3 * 255 * 255, so the first entry is always
                    // taken.
                    if (dr * dr + dg * dg + db * db < bestD) {
                        bestD = dr * dr + dg * dg + db * db;
                        best = int(C(qRed(e), qGreen(e), qBlue(e)));
                    }
                }
                EXPECT_EQ(after.PixelColour(x, 0), TColor(best)) << x;
            }
        }
}
