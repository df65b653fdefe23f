// Pictures as the placement of a pasted picture takes them: mirrored copies
// of every depth a BMP file has, JPEG pictures, and the memo's text wrapped
// to a width.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include "bmp_bytes.h"
#include "platform/bitmap.h"
#include "platform/bitmap_mirror.h"
#include "platform/textwrap.h"
#include "platform/jpeg.h"

namespace {

// A 3 x 2 picture of each depth, as rows of packed bytes (top row first).
struct Depth {
    int bpp;
    // Colours as 0x00RRGGBB; empty for 16 bits and more, where the pixels carry their own colour.
    std::vector<uint32_t> palette;
    std::vector<std::string> rows;
    TPixelFormat format;
};

std::vector<Depth> depths() {
    // Only six of the sixteen possible colours are given, enough for the indices 0 to 5 that the
    // rows use.
    const std::vector<uint32_t> sixteen = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
    // Pixels are packed from the high bits down: 0x80 is 1,0,0 and 0x60 is 0,1,1 at one bit, and
    // 0x12 0x30 is 1,2,3 at four bits, with the last half byte unused. The 24-bit and 32-bit rows
    // store blue first, so 00 00 FF is red. Explicit lengths keep the zero bytes, which would
    // otherwise end the string.
    return {
        {1, {0x000000, 0xFFFFFF}, {std::string(1, char(0x80)), std::string(1, char(0x60))}, pf1bit},
        {4, sixteen, {std::string("\x12\x30", 2), std::string("\x45\x10", 2)}, pf4bit},
        {8, sixteen, {std::string("\x01\x02\x03", 3), std::string("\x04\x05\x00", 3)}, pf8bit},
        // 5-5-5: red, green, blue / white, black, grey
        {16, {}, {std::string("\x00\x7C\xE0\x03\x1F\x00", 6), std::string("\xFF\x7F\x00\x00\x10\x42", 6)}, pf16bit},
        {24, {}, {std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9), std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80", 9)},
         pf24bit},
        {32, {}, {std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12),
                  std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x00\x80\x80\x80\x00", 12)},
         pf32bit},
    };
}

}  // namespace

TEST(BitmapMirror, EveryDepthKeepsItsFormatAndPaletteAndMovesEachPixel) {
    for (const Depth& depth : depths()) {
        SCOPED_TRACE(depth.bpp);
        TBitmap b;
        ASSERT_TRUE(b.LoadFromStream(bmp(3, 2, depth.bpp, depth.palette, depth.rows)));
        ASSERT_EQ(b.PixelFormat(), depth.format);
        // Left-right, top-bottom and both together, which is a half turn.
        for (auto [inX, inY] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
            SCOPED_TRACE(testing::Message() << "x " << inX << " y " << inY);
            const TBitmap m = MirroredBitmap(b, inX, inY);
            EXPECT_EQ(m.PixelFormat(), depth.format);
            // Equal tables mean that the mirror moves palette indices and does not renumber
            // colours.
            EXPECT_EQ(m.image.colorTable(), b.image.colorTable());
            ASSERT_EQ(m.Width(), 3);
            ASSERT_EQ(m.Height(), 2);
            // Three pixels do not fill a byte at one bit, so reversing whole bytes would fail
            // here: 1,0,0 is 0x80 and must become 0,0,1, which is 0x20, whereas the reversed byte
            // 0x01 would show 0,0,0.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(m.image.pixel(x, y), b.image.pixel(inX ? 2 - x : x, inY ? 1 - y : y)) << x << "," << y;
            // The copy writes back at the depth it was read.
            std::string bytes;
            ASSERT_TRUE(m.SaveToStream(bytes));
            if (depth.bpp <= 8) {
                // Byte 28 is the low byte of the bit count: 14 bytes of file header, then 14 into
                // the info header.
                EXPECT_EQ(uint8_t(bytes[28]), depth.bpp);
            }
        }
        // Guards the loop above: if the sample looked the same mirrored, an unchanged copy would
        // pass as well.
        EXPECT_NE(MirroredBitmap(b, true, false).image, b.image);
    }
}

TEST(Jpeg, ColourAndGreyPicturesComeOutAtTheirDepths) {
    const struct {
        const char* name;
        QImage picture;
        TPixelFormat format;
        // How the QImage stores the pixels, which differs from the reported depth: a 24-bit
        // picture is held in 32-bit pixels.
        QImage::Format holds;
    } cases[] = {
        {"colour", QImage(12, 8, QImage::Format_RGB32), pf24bit, QImage::Format_RGB32},
        {"grey", QImage(12, 8, QImage::Format_Grayscale8), pf8bit, QImage::Format_Indexed8},
    };
    // Taken by value because the array is const and fill() changes the picture.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.picture.fill(QColor(200, 100, 50));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer needs no open() call, as Qt's image writer opens a closed device itself.
        ASSERT_TRUE(c.picture.save(&buffer, "JPEG", 100));
        TBitmap b;
        // Starts at a value other than 0, so the check below proves that a successful load sets
        // it.
        int error = -5;
        ASSERT_TRUE(LoadJpegFromStream(bytes.toStdString(), b, error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(b.Width(), 12);
        EXPECT_EQ(b.Height(), 8);
        EXPECT_EQ(b.PixelFormat(), c.format);
        EXPECT_EQ(b.image.format(), c.holds);
        // JPEG is lossy even at quality 100, hence the margin of 3 per channel. The grey picture
        // is compared with the grey that fill() made of the colour, not with 200, 100, 50.
        const QRgb centre = b.image.pixel(6, 4), want = c.picture.pixel(6, 4);
        EXPECT_NEAR(qRed(centre), qRed(want), 3);
        EXPECT_NEAR(qGreen(centre), qGreen(want), 3);
        EXPECT_NEAR(qBlue(centre), qBlue(want), 3);
    }
}

TEST(Jpeg, DamagedDataIsRefusedWithTheDecodersNumber) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    const std::string good = bytes.toStdString();
    const struct {
        const char* name;
        std::string bytes;
        bool numbered;   // libjpeg names the fault
    } cases[] = {
        {"nothing", "", false},
        {"a bitmap", bmp(1, 1, 24, {}, {std::string(3, '\0')}), true},
        {"no image after the header", good.substr(0, 20), true},
        {"a frame header of no length", good.substr(0, 2) + std::string("\xFF\xC0\x00\x02", 4) + good.substr(2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b(QImage(2, 2, QImage::Format_RGB32));
        int error = 0;
        EXPECT_FALSE(LoadJpegFromStream(c.bytes, b, error));
        // Checks only whether a number was given, not which one; for empty data error must still
        // be 0.
        EXPECT_EQ(error != 0, c.numbered);
        EXPECT_EQ(b.Width(), 2);   // unchanged
    }
}

TEST(TextWrap, ParagraphsBreakAtTheWidthAndEmptyLinesStay) {
    QFont font("IPAGothic");
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const std::string text = "one two three four five six\n\n長い日本語の行はどこでも折り返します。";
    // Measured with the same font that does the wrapping, so the test holds even if Qt substitutes
    // another font.
    const int width = metrics.horizontalAdvance("one two three");
    const std::vector<std::string> lines = WrapToWidth(text, font, width);
    // At least two lines for the English paragraph, one empty line and two for the Japanese one.
    ASSERT_GE(lines.size(), 5u);
    std::string joined;
    bool sawEmpty = false;
    for (const std::string& l : lines) {
        // Trimmed because the space at a break stays on its line and may reach past the width.
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(l).trimmed()), width) << l;
        sawEmpty = sawEmpty || l.empty();
        joined += l;
    }
    EXPECT_TRUE(sawEmpty);
    // The spaces survive wrapping and only the two line breaks are gone, so joining the lines
    // gives back every other character.
    EXPECT_EQ(joined, "one two three four five six長い日本語の行はどこでも折り返します。");
    EXPECT_EQ(lines.front().substr(0, 4), "one ");
    // A width of nothing still gives every character, one or more to a line.
    EXPECT_EQ(WrapToWidth("abc", font, 0).size(), 3u);
    // \r\n counts as one break, with no empty line between and no \r left on the first line.
    EXPECT_EQ(WrapToWidth("a\r\nb", font, 500), (std::vector<std::string>{"a", "b"}));
}

// Turned a quarter counter-clockwise at every depth, as QImage turns it by
// 270 degrees: same format, palette and pixels.
TEST(BitmapTurn, EveryDepthTurnsAsQImageDoes) {
    for (const Depth& depth : depths()) {
        SCOPED_TRACE(depth.bpp);
        TBitmap b;
        ASSERT_TRUE(b.LoadFromStream(bmp(3, 2, depth.bpp, depth.palette, depth.rows)));
        const TBitmap t = QuarterTurnedBitmap(b);
        EXPECT_EQ(t.PixelFormat(), depth.format);
        EXPECT_EQ(t.image.colorTable(), b.image.colorTable());
        // QImage turns clockwise for positive angles, so 270 degrees is a quarter turn the other
        // way.
        const QImage want = b.image.transformed(QTransform().rotate(270));
        ASSERT_EQ(t.Width(), 2);
        ASSERT_EQ(t.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(t.image.pixel(x, y), want.pixel(x, y)) << x << "," << y;
                // States the turn without relying on Qt: the top right source pixel (2, 0) lands
                // at (0, 0), and the top left one (0, 0) at (0, 2).
                EXPECT_EQ(t.image.pixel(x, y), b.image.pixel(2 - y, x)) << x << "," << y;
            }
    }
    // Wider than a byte of bits and than a block of the copy.
    QImage mono(77, 70, QImage::Format_Mono);
    QImage wide(130, 70, QImage::Format_RGB888);
    for (int y = 0; y < 70; ++y) {
        // Sets the pixels whose x and y leave the same remainder by 5, such as (6, 1): 42 + 3 =
        // 45. A row of 77 bits is 9 full bytes and 5 bits, and a turned row of 70 is 8 bytes and 6
        // bits.
        for (int x = 0; x < 77; ++x) mono.setPixel(x, y, (x * 7 + y * 3) % 5 == 0);
        // Red holds x and green holds y, so a misplaced pixel shows where it came from.
        for (int x = 0; x < 130; ++x) wide.setPixel(x, y, qRgb(x, y, (x ^ y) & 0xFF));
    }
    for (const QImage& source : {mono, wide}) {
        const QImage turned = QuarterTurnedBitmap(TBitmap(source)).image;
        EXPECT_EQ(turned.format(), source.format());
        // Both sides are converted so that only the pixels count, whatever format transformed()
        // returns.
        EXPECT_EQ(turned.convertToFormat(QImage::Format_RGB32),
                  source.transformed(QTransform().rotate(270)).convertToFormat(QImage::Format_RGB32));
    }
}
