// Bitmaps: Windows BMP bytes in and out, damaged files, size and canvas.
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "bmp_bytes.h"

namespace {

// Checks TBitmap against BMP bytes whose pixels are known in advance. The fixtures pair each file
// with its expected colours, rows top first; one test loads and saves them all, and the damage
// test spoils the 8-bit one, which it takes by its position in the list. The remaining tests build
// their own pictures to cover other header forms, files on disk, copies, resizing and changes of
// depth.
struct Fixture { const char* name; std::string bytes; int bpp; std::vector<std::vector<QRgb>> pixels; };

std::vector<Fixture> fixtures() {
    // Green is 128, not 255, to match the palette entry 0x008000 and the 24-bit bytes 00 80 00.
    const QRgb K = qRgb(0, 0, 0), W = qRgb(255, 255, 255), R = qRgb(255, 0, 0), G = qRgb(0, 128, 0), B = qRgb(0, 0, 255);
    // Palettes as stored: 0x00RRGGBB read as B, G, R bytes.
    return {
        {"1-bit", bmp(3, 2, 1, {0x000000, 0xFFFFFF}, {std::string(1, char(0xA0)), std::string(1, char(0x40))}), 1,
         {{W, K, W}, {K, W, K}}},
        {"4-bit", bmp(3, 2, 4, {0x000000, 0xFF0000, 0x008000, 0x0000FF, 0xFFFFFF},
                      {std::string("\x12\x30", 2), std::string("\x43\x20", 2)}), 4,
         {{R, G, B}, {W, B, G}}},
        {"8-bit", bmp(2, 2, 8, {0x000000, 0xFF0000, 0x0000FF}, {std::string("\x01\x02", 2), std::string("\x02\x00", 2)}), 8,
         {{R, B}, {B, K}}},
        {"24-bit", bmp(2, 2, 24, {}, {std::string("\x00\x00\xFF\x00\x80\x00", 6), std::string("\xFF\x00\x00\xFF\xFF\xFF", 6)}), 24,
         {{R, G}, {B, W}}},
    };
}

}  // namespace

TEST(Bitmap, ReadsAndWritesWindowsBmpByteForByte) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        TBitmap b;
        ASSERT_TRUE(b.LoadFromStream(f.bytes));
        // The sizes must match before the loop, which uses them to index the expected pixels.
        ASSERT_EQ(b.Height(), int(f.pixels.size()));
        ASSERT_EQ(b.Width(), int(f.pixels[0].size()));
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) EXPECT_EQ(b.image.pixel(x, y), f.pixels[size_t(y)][size_t(x)]) << x << "," << y;
        EXPECT_EQ(b.PixelFormat(), f.bpp == 1 ? pf1bit : f.bpp == 4 ? pf4bit : f.bpp == 8 ? pf8bit : pf24bit);
        std::string out;
        ASSERT_TRUE(b.SaveToStream(out));
        // Equality of the whole file also covers headers, row padding and palette length: the
        // 4-bit fixture has five colours and must not be written with sixteen.
        EXPECT_EQ(out, f.bytes);
    }
}

TEST(Bitmap, ReadsTopDownAndCoreHeaders) {
    // Top-down 24-bit: negative height, first row first.
    std::string s = bmp(1, 2, 24, {}, {std::string("\x00\x00\xFF", 3), std::string("\xFF\x00\x00", 3)});
    std::string topDown = s;
    // Pixels start at 54, after 14 bytes of file header and 40 of info header. A 24-bit row of one
    // pixel takes 3 bytes and is padded to 4, so swapping the two halves of 4 bytes reverses the
    // row order.
    const std::string rows = s.substr(54);
    topDown.replace(54, rows.size(), rows.substr(4) + rows.substr(0, 4));
    const int32_t negative = -2;
    // The height is the four-byte field at offset 22. Were its sign ignored, the swapped rows
    // would come out with blue on top.
    std::memcpy(&topDown[22], &negative, 4);
    TBitmap b;
    ASSERT_TRUE(b.LoadFromStream(topDown));
    EXPECT_EQ(b.image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(b.image.pixel(0, 1), qRgb(0, 0, 255));
    // The old 12-byte header with three-byte palette entries.
    std::string core = "BM";
    // File size: 14 bytes of file header, 12 of core header, two palette entries of 3 bytes and
    // one padded row of 4, 36 in all. The pixel offset below is the same sum without the row.
    le32(core, 14 + 12 + 6 + 4);
    le32(core, 0);
    le32(core, 14 + 12 + 6);
    le32(core, 12);
    // This header has 16-bit fields: width 2, height 1, one plane, one bit per pixel.
    le16(core, 2);
    le16(core, 1);
    le16(core, 1);
    le16(core, 1);
    core += std::string("\x00\x00\x00\x00\xFF\x00", 6);   // black, green
    // 0x40 is 01 in its top two bits; the other three bytes pad the row to 4.
    core += std::string("\x40\x00\x00\x00", 4);             // 0, 1
    ASSERT_TRUE(b.LoadFromStream(core));
    EXPECT_EQ(b.image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(b.image.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(Bitmap, DamagedFilesAreRejectedAndLeaveTheBitmap) {
    const std::string good = fixtures()[2].bytes;   // 8-bit
    // Overwrites as many bytes as it is given, so later offsets stay valid. A plain literal ends
    // at its first zero byte: "\x07\x00" changes one byte and relies on the next being zero
    // already. Patches that begin with a zero byte need an explicit length.
    auto patched = [&](size_t at, const std::string& bytes) { std::string s = good; s.replace(at, bytes.size(), bytes); return s; };
    struct Case { const char* name; std::string bytes; };
    // Numbers are little-endian: 00 01 00 00 at offset 46 asks for 256 colours, 1024 bytes in a
    // 74-byte file, and 01 01 00 00 for 257, more than 8 bits can index. The huge height is the
    // lowest 32-bit integer, which has no positive counterpart. Cutting 3 bytes takes the two
    // padding bytes and one real pixel of the last stored row.
    const Case cases[] = {
        {"empty", ""},
        {"not BM", patched(0, "XM")},
        {"truncated header", good.substr(0, 30)},
        {"truncated pixels", good.substr(0, good.size() - 3)},
        {"zero width", patched(18, std::string(4, '\0'))},
        {"negative width", patched(18, "\xFE\xFF\xFF\xFF")},
        {"huge width", patched(18, "\xFF\xFF\xFF\x7F")},
        {"huge height", patched(22, std::string("\x00\x00\x00\x80", 4))},
        {"odd depth", patched(28, "\x07\x00")},
        {"palette beyond the end", patched(46, std::string("\x00\x01\x00\x00", 4))},
        {"palette too long", patched(46, std::string("\x01\x01\x00\x00", 4))},
        {"pixels beyond the end", patched(10, "\xF0\xFF\xFF\x00")},
        {"compressed", patched(30, "\x01\x00\x00\x00")},
        {"header size", patched(14, "\xFF\xFF\x00\x00")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TBitmap b(QImage(2, 2, QImage::Format_RGB32));
        b.image.fill(Qt::green);
        EXPECT_FALSE(b.LoadFromStream(k.bytes));
        EXPECT_EQ(b.Width(), 2);
        // The width alone would prove little, since the fixture is 2 x 2 as well; its first pixel
        // is red, so green shows that the old picture stayed.
        EXPECT_EQ(b.image.pixel(0, 0), qRgb(0, 255, 0));
    }
    // A palette index beyond the palette shows colour 0 instead of reading past it.
    TBitmap b;
    // The pixels follow the 54 header bytes and three palette entries of 4. Rows are stored bottom
    // first, so this byte is pixel (0, 1), which was blue before the patch.
    ASSERT_TRUE(b.LoadFromStream(patched(54 + 12, "\xFF")));
    EXPECT_EQ(b.image.pixel(0, 1), qRgb(0, 0, 0));
}

TEST(Bitmap, FilesRoundTrip) {
    const std::string dir = MakePrivateTempDir();
    // With an empty name the paths below would point to the root directory.
    ASSERT_FALSE(dir.empty());
    TBitmap b;
    b.SetSize(5, 3);
    b.Canvas()->Pen.Color = clRed;
    b.Canvas()->MoveTo(0, 1);
    // The end point is not drawn, as in Windows GDI, so a line to 5 fills x 0 to 4, the full
    // width.
    b.Canvas()->LineTo(5, 1);
    ASSERT_TRUE(b.SaveToFile(dir + "/a.bmp"));
    TBitmap c;
    ASSERT_TRUE(c.LoadFromFile(dir + "/a.bmp"));
    EXPECT_EQ(c.image.pixel(4, 1), qRgb(255, 0, 0));
    EXPECT_EQ(c.image.pixel(4, 2), qRgb(255, 255, 255));
    EXPECT_FALSE(c.LoadFromFile(dir + "/missing.bmp"));
    // A bitmap without a picture has nothing to write, so saving it must report failure.
    EXPECT_FALSE(TBitmap().SaveToFile(dir + "/empty.bmp"));
    EXPECT_FALSE(b.SaveToFile(dir + "/no/such/folder/a.bmp"));
    std::filesystem::remove_all(dir);
}

TEST(Bitmap, CopiesDoNotFollowLaterDrawing) {
    TBitmap a;
    a.SetSize(10, 10);
    a.Canvas()->MoveTo(0, 2);
    a.Canvas()->LineTo(10, 2);
    const TBitmap copy = a;   // taken while the canvas paints
    TBitmap assigned;
    // Assignment is tested beside the copy constructor, as both must part from a canvas that is
    // still in use.
    assigned = a;
    a.Canvas()->MoveTo(0, 6);
    a.Canvas()->LineTo(10, 6);
    // The first line, drawn before the copy, must be in it; the second, at row 6, must appear only
    // in the original.
    EXPECT_EQ(copy.image.pixel(5, 2), qRgb(0, 0, 0));
    EXPECT_EQ(copy.image.pixel(5, 6), qRgb(255, 255, 255));
    EXPECT_EQ(assigned.image.pixel(5, 6), qRgb(255, 255, 255));
    EXPECT_EQ(a.image.pixel(5, 6), qRgb(0, 0, 0));
}

TEST(Bitmap, SetSizeKeepsThePictureAndPaletteDepthsWrite) {
    TBitmap b;
    b.SetSize(4, 4);
    b.Canvas()->SetPixels(1, 1, clBlue);
    // Wider and shorter at once: (1, 1) lies inside both sizes and must survive, while (7, 1) is
    // new and must be white.
    b.SetSize(8, 2);
    EXPECT_EQ(b.Width(), 8);
    EXPECT_EQ(b.image.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(b.image.pixel(7, 1), qRgb(255, 255, 255));
    // Depth asked for: a 4-bit picture writes as 4 bits and reads back as such.
    b.SetPixelFormat(pf4bit);
    EXPECT_EQ(b.PixelFormat(), pf4bit);
    std::string bytes;
    ASSERT_TRUE(b.SaveToStream(bytes));
    EXPECT_EQ(uint8_t(bytes[28]), 4);
    TBitmap c;
    ASSERT_TRUE(c.LoadFromStream(bytes));
    EXPECT_EQ(c.PixelFormat(), pf4bit);
    // Blue has to come through the reduction to a palette and the trip through the file unchanged.
    EXPECT_EQ(c.image.pixel(1, 1), qRgb(0, 0, 255));
    // Drawing on a palette picture makes it a true-colour one.
    c.Canvas()->SetPixels(0, 0, RGBColor(1, 2, 3));
    EXPECT_EQ(c.PixelFormat(), pf24bit);
    // The colour must be exact, not the nearest one in the old palette.
    EXPECT_EQ(c.image.pixel(0, 0), qRgb(1, 2, 3));
}
