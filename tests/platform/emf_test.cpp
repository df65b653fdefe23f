// Enhanced metafiles read into recorded calls and played back onto a canvas.
#include <functional>
#include <gtest/gtest.h>
#include "platform/metafile.h"
#include "platform/metafile_write.h"
#include "pictures.h"
#include "store/qls_pictures.h"

namespace {

// The cast to unsigned makes shifting a negative value plain bit movement, so -40 comes out as D8
// FF FF FF, lowest byte first.
std::string le(std::initializer_list<int32_t> values) {
    std::string s;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) s += char(uint32_t(v) >> (8 * i));
    return s;
}

// A picture 100 x 100 device pixels of 0.1 mm: frame 0..1000 in 0.01 mm.
struct Emf {
    std::string body;
    // Starts at one for the header record. The end record is not counted here, so bytes() writes
    // count + 1.
    int count = 1;
    Emf& rec(int type, const std::string& params) {
        // A record's size covers its own type and size words, hence the 8: a move to (10, 50) is
        // 16 bytes. Nothing is padded here, so params must already be a multiple of four bytes
        // long to keep the next record aligned.
        body += le({type, int32_t(8 + params.size())}) + params;
        ++count;
        return *this;
    }
    Emf& rec(int type, std::initializer_list<int32_t> params) { return rec(type, le(params)); }
    std::string bytes() const {
        // The end record repeats its size, 20, in its last word.
        const std::string eof = le({14, 20, 0, 16, 20});
        std::string h = le({1, 88, 0, 0, 99, 99, 0, 0, 1000, 1000, 0x464D4520, 0x10000});
        // These ten words complete the 88-byte header (22 words). The total size must include the
        // header and the end record, so it can only be worked out once the body is finished. A
        // device of 100 pixels over 10 mm gives the 0.1 mm pixel.
        h += le({int32_t(88 + body.size() + eof.size()), count + 1, 1, 0, 0, 0, 100, 100, 10, 10});
        return h + body + eof;
    }
};

// Pen, brush and the 2 x 2 picture every scene may use (objects 1 and 2).
Emf& redBrush(Emf& e) { return e.rec(39, {2, 0, 0x0000FF, 0}).rec(37, {2}); }

std::string dib2x2() {   // bottom-up rows: blue, green / red, white
    // The header takes 12 + 4 + 24 = 40 bytes. The explicit length 4 keeps the NUL bytes, which
    // would otherwise end the literal.
    std::string s = le({40, 2, 2}) + std::string("\x01\x00\x18\x00", 4) + le({0, 16, 0, 0, 0, 0});
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and each row is padded to 8,
    // which gives the 16 bytes of bits named in the header.
    s += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8) + std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    return s;
}

// A BitBlt (or, stretched, StretchBlt of the whole 2 x 2 source) record's
// numbers up to its bitmap, which starts at `bitmapAt` (0: none).
std::string blt(std::initializer_list<int32_t> dest, int32_t rop, int32_t bitmapAt, bool stretched) {
    std::string s = le({0, 0, 0, 0}) + le(dest) + le({rop, 0, 0});
    s += le({0x3F800000, 0, 0, 0x3F800000, 0, 0}) + le({0xFFFFFF, 0});
    // The numbers up to here and these four make 23 words, 92 bytes, so with the 8-byte record
    // head a BitBlt bitmap starts at 100. The two source extents that StretchBlt adds move it to
    // 108. The caller passes the matching offset; the pixels follow the 40-byte bitmap header.
    s += bitmapAt ? le({bitmapAt, 40, bitmapAt + 40, 16}) : le({0, 0, 0, 0});
    return stretched ? s + le({2, 2}) : s;
}

// Counts the pixels that are not pure white, so faint smoothed edges count too. QRect's right and
// bottom are inclusive, hence the <=. The rectangle must lie inside the image.
int inkIn(const QImage& img, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}


}  // namespace

TEST(Emf, ScenesPlayBackAsDrawn) {
    struct Case { const char* name; std::function<void(Emf&)> draw; std::vector<Probe> probes; };
    const std::vector<Case> cases = {
        {"line", [](Emf& e) { e.rec(27, {10, 50}).rec(54, {90, 50}); }, {{50, 50, black}, {50, 52, white}}},
        {"polygon16",
         [](Emf& e) {
             // Three points as 16-bit pairs: (10, 10), (90, 10) and (50, 90). The probe at (12,
             // 80) lies inside their bounding box but outside the triangle.
             redBrush(e).rec(86, le({0, 0, 0, 0, 3}) + std::string("\x0A\x00\x0A\x00\x5A\x00\x0A\x00\x32\x00\x5A\x00", 12));
         },
         {{50, 30, red}, {12, 80, white}}},
        {"polygon32 winding",
         [](Emf& e) { redBrush(e).rec(19, {2}).rec(3, {0, 0, 0, 0, 4, 10, 10, 90, 10, 90, 90, 10, 90}); },
         {{50, 50, red}}},
        {"ellipse", [](Emf& e) { redBrush(e).rec(42, {20, 20, 80, 80}); }, {{50, 50, red}, {22, 22, white}}},
        {"null brush", [](Emf& e) { e.rec(37, {int32_t(0x80000005)}).rec(43, {20, 20, 80, 80}); },
         {{50, 50, white}, {20, 50, black}}},
        {"anisotropic window onto viewport",
         [](Emf& e) { redBrush(e).rec(17, {8}).rec(9, {10, 10}).rec(11, {100, 100}).rec(43, {2, 2, 8, 8}); },
         {{50, 50, red}, {25, 25, red}, {15, 15, white}, {85, 85, white}}},
        {"viewport origin moves",
         [](Emf& e) { redBrush(e).rec(12, {50, 0}).rec(43, {0, 0, 20, 20}); }, {{60, 10, red}, {10, 10, white}}},
        {"world transform scales",
         [](Emf& e) {
             // 0x40000000 is 2.0 as a float, so the rectangle 10..40 lands on 20..80. Unscaled,
             // (70, 70) would stay white and (15, 15) would be red.
             redBrush(e).rec(35, le({0x40000000, 0, 0, 0x40000000, 0, 0})).rec(43, {10, 10, 40, 40});
         },
         {{70, 70, red}, {15, 15, white}}},
        {"NaN world transform is left out",
         [](Emf& e) {
             // A valid doubling comes first, so that ignoring the NaN record can be told from
             // falling back to no transform: only the kept doubling satisfies both probes.
             redBrush(e).rec(35, le({0x40000000, 0, 0, 0x40000000, 0, 0}));
             e.rec(35, le({0x7FC00000, 0, 0, 0x3F800000, 0, 0})).rec(43, {10, 10, 40, 40});
         },
         {{70, 70, red}, {15, 15, white}}},
        {"infinite world transform is left out",
         [](Emf& e) {
             redBrush(e).rec(35, le({0x40000000, 0, 0, 0x40000000, 0, 0}));
             // Record 36 multiplies into the current transform instead of replacing it. Its only
             // infinite number is the horizontal shift, and that alone must make the whole record
             // drop out.
             e.rec(36, le({0x3F800000, 0, 0, 0x3F800000, 0x7F800000, 0, 2})).rec(43, {10, 10, 40, 40});
         },
         {{70, 70, red}, {15, 15, white}}},
        {"clip rect", [](Emf& e) { redBrush(e).rec(30, {0, 0, 50, 100}).rec(43, {0, 0, 100, 100}); },
         {{25, 50, red}, {75, 50, white}}},
        {"restore ends the clip",
         [](Emf& e) { redBrush(e).rec(33, {}).rec(30, {0, 0, 10, 10}).rec(34, {-1}).rec(43, {0, 0, 100, 100}); },
         {{75, 50, red}}},
        {"stretched DIB",
         [](Emf& e) {
             const std::string d = dib2x2();
             // The eighteen words and the record head take 80 bytes, so the bitmap header is at 80
             // and its bits at 120. Each source pixel covers 50 x 50, and the bottom-up rows put
             // blue at the lower left.
             e.rec(81, le({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 100, 100}) + d);
         },
         {{25, 25, red}, {75, 25, white}, {25, 75, qRgb(0, 0, 255)}, {75, 75, qRgb(0, 255, 0)}}},
        // BitBlt and StretchBlt: the bitmap's offsets follow the source's
        // transform, background colour and colour usage.
        {"BitBlt of a DIB",
         [](Emf& e) { e.rec(76, blt({40, 40, 2, 2}, 0x00CC0020, 100, false) + dib2x2()); },
         {{40, 40, red}, {41, 40, white}, {40, 41, qRgb(0, 0, 255)}, {41, 41, qRgb(0, 255, 0)}, {42, 42, white}}},
        {"StretchBlt of a DIB",
         [](Emf& e) { e.rec(77, blt({0, 0, 100, 100}, 0x00CC0020, 108, true) + dib2x2()); },
         {{25, 25, red}, {75, 25, white}, {25, 75, qRgb(0, 0, 255)}, {75, 75, qRgb(0, 255, 0)}}},
        {"BitBlt without a bitmap fills with the brush",
         [](Emf& e) { redBrush(e).rec(76, blt({20, 20, 60, 60}, 0x00F00021, 0, false)); },
         {{50, 50, red}, {10, 10, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emf e;
        c.draw(e);
        TMetafile mf;
        ASSERT_TRUE(mf.LoadFromStream(e.bytes()));
        EXPECT_EQ(mf.Frame(), QRect(0, 0, 1000, 1000));
        // At 96 dots per inch 10 mm is 37.8 pixels, which rounds to 38.
        EXPECT_EQ(mf.Width, 38);   // 10 mm on the screen
        EXPECT_EQ(mf.FileBytes, e.bytes());
        const QImage img = play(mf);
        expectPixels(img, c.probes);
    }
}

TEST(Emf, TextWithItsFontAndAlignment) {
    std::string face(64, '\0');
    face[0] = 'A';
    // The negative height asks for a character height of 40 rather than a cell height. The word
    // 0x80000000 is four single bytes: italic, underline and strikeout off, then character set
    // 128. The face name fills a fixed 64 bytes, 32 UTF-16 units.
    const std::string font = le({3, -40, 0, 0, 0, 400, int32_t(0x80000000u)}) + le({0}) + face;
    // The reference point is (10, 60), with 2 characters at offset 76, just after the 8-byte head
    // and these 17 words.
    const std::string text = le({0, 0, 0, 0, 1, 0, 0, 10, 60, 2, 76, 0, 0, 0, 0, 0, 0}) + std::string("W\0W\0", 4);
    for (int align : {0, 24}) {   // top, baseline
        SCOPED_TRACE(align);
        Emf e;
        e.rec(82, font).rec(37, {3}).rec(22, {align}).rec(18, {1}).rec(84, text);
        TMetafile mf;
        ASSERT_TRUE(mf.LoadFromStream(e.bytes()));
        const QImage img = play(mf);
        // Top alignment writes below the reference line, baseline alignment above it.
        EXPECT_GT(inkIn(img, align ? QRect(0, 20, 100, 39) : QRect(0, 61, 100, 39)), 20);
        // "W" has no descender, so with baseline alignment nothing falls below the line. Rows
        // right at the line are in neither rectangle, so an edge pixel there decides nothing.
        EXPECT_EQ(inkIn(img, align ? QRect(0, 62, 100, 38) : QRect(0, 0, 100, 59)), 0);
    }
}

// A written text holds the UTF-16 units Qt's conversion gives, for
// well-formed UTF-8 and malformed bytes alike, and its record ends padded
// with zeros to a whole word.
TEST(Emf, WrittenTextsHoldTheUnitsOfQtsConversion) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\xBF"
    // followed directly by a would be read as one escape.
    const std::string texts[] = {
        "", "W", "平面図 1/100", "ｺﾋﾟｰ㎡", "\xC3\xA9\xF0\x9F\x98\x80", std::string("a\0b", 3),
        "\xEF\xBB\xBF" "a",                      // byte-order mark
        "\xEF\xBF\xBF", "\xEF\xB7\x90", "\xF0\x9F\xBF\xBE",   // noncharacters
        "\xC0\x80", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",   // overlong, surrogate, past U+10FFFF
        "\xE3\x81", "a\xFF" "b", "\x80", "\xE3\x81" "a\xF0\x9F\x98"};   // cut short, stray bytes
    // The reverse of le. The uint8_t cast keeps bytes from 0x80 up from being sign-extended into
    // the higher bytes. There is no bounds check, so the caller must know that four bytes remain.
    auto u32 = [](const std::string& b, size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
        return v;
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(QByteArray::fromStdString(text).toHex().toStdString());
        TMetafile mf;
        mf.Width = mf.Height = 100;
        {
            // The inner scope destroys the canvas before the metafile is saved, so whatever its
            // destructor finishes is in place by then.
            TMetafileCanvas c(mf);
            c.TextOut(7, 9, text);
        }
        std::string bytes;
        ASSERT_TRUE(SaveEmfBytes(mf, bytes, 10, 10));
        // The word at 4 is the header's size and so the offset of the first record. From there
        // each record's size leads to the next until a text record, type 84, turns up.
        size_t at = u32(bytes, 4);
        while (at + 8 <= bytes.size() && u32(bytes, at) != 84) at += u32(bytes, at + 4);
        // This also fails when no text record was found, since the walk then stops with fewer than
        // 8 bytes left.
        ASSERT_LE(at + 76, bytes.size());
        const std::u16string want = QString::fromStdString(text).toStdU16String();
        const size_t size = u32(bytes, at + 4);
        // Text bytes are rounded up to a multiple of four: one unit gives 76 + 4 = 80, three units
        // 76 + 8 = 84, and an empty text just 76.
        EXPECT_EQ(size, 76 + (want.size() * 2 + 3) / 4 * 4);
        ASSERT_LE(at + size, bytes.size());
        EXPECT_EQ(u32(bytes, at + 36), 7u);
        EXPECT_EQ(u32(bytes, at + 40), 9u);
        ASSERT_EQ(u32(bytes, at + 44), want.size());
        std::u16string got;
        for (size_t i = 0; i < want.size(); ++i)
            got += char16_t(uint8_t(bytes[at + 76 + 2 * i]) | uint8_t(bytes[at + 77 + 2 * i]) << 8);
        EXPECT_EQ(got, want);
        for (size_t i = 76 + want.size() * 2; i < size; ++i) EXPECT_EQ(bytes[at + i], '\0');
        EXPECT_EQ(u32(bytes, at + size), 14u) << "the end record follows";
    }
}

TEST(Emf, DamagedFilesAreRejected) {
    Emf e;
    redBrush(e).rec(86, le({0, 0, 0, 0, 3}) + std::string("\x0A\x00\x0A\x00\x5A\x00\x0A\x00\x32\x00\x5A\x00", 12));
    const std::string good = e.bytes();
    TMetafile mf;
    // Every proper prefix must be refused, including the empty one and those that end exactly
    // between two records.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(mf.LoadFromStream(good.substr(0, n))) << n;
        EXPECT_TRUE(mf.Records().empty() && mf.FileBytes.empty());
    }
    // A point count beyond the record and a record larger than the file.
    Emf big;
    // A million 16-bit points need 4,000,000 bytes, but only 12 follow.
    big.rec(86, le({0, 0, 0, 0, 1000000}) + std::string(12, '\0'));
    EXPECT_FALSE(mf.LoadFromStream(big.bytes()));
    std::string over = good;
    // The first record starts at 88 and its size word at 92, so this sets that word's third byte:
    // 24 becomes 0x7F0018, over eight million.
    over[88 + 6] = char(0x7F);
    EXPECT_FALSE(mf.LoadFromStream(over));
    EXPECT_TRUE(mf.LoadFromStream(good));
    // Any byte of a fuller picture set to an extreme value: read and played without harm.
    std::string face(64, '\0');
    face[0] = 'A';
    // Appends to the scene already in e; good was copied earlier and does not change.
    redBrush(e).rec(35, le({0x3F000000, 0, 0, 0x40000000, 3, 4})).rec(30, {0, 0, 90, 90}).rec(42, {1, 2, 50, 60});
    e.rec(47, {0, 0, 50, 50, 50, 25, 25, 0}).rec(17, {3}).rec(44, {0, 0, 40, 40, 5, 5});
    e.rec(82, le({3, -40, 0, 0, 0, 400, 0}) + le({0}) + face).rec(37, {3}).rec(22, {6});
    e.rec(84, le({0, 0, 0, 0, 1, 0, 0, 10, 60, 2, 76, 2, 0, 0, 9, 9, 0}) + std::string("W\0W\0", 4));
    e.rec(81, le({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 100, 100}) + dib2x2());
    const std::string rich = e.bytes();
    ASSERT_TRUE(mf.LoadFromStream(rich));
    // Either answer from the load is accepted; the check is that reading and playing end normally.
    // In the top byte of a zero word, 0x7F gives a huge positive number and 0x80 the most negative
    // one.
    for (size_t i = 0; i < rich.size(); ++i)
        for (char v : {'\xFF', '\x7F', '\x80'}) {
            std::string bad = rich;
            bad[i] = v;
            if (mf.LoadFromStream(bad)) play(mf);
        }
}

TEST(Emf, DrawingFilesKeepPicturesTheyCannotRead) {
    Emf e;
    redBrush(e).rec(43, {0, 0, 10, 10});
    TMetafile mf;
    ASSERT_TRUE(QlsMetafileFromBytes(e.bytes(), mf));
    EXPECT_FALSE(mf.Records().empty());
    EXPECT_EQ(QlsMetafileToBytes(mf), e.bytes());
    // Bytes that are no picture still count as success. They replace the earlier picture's records
    // and come back unchanged on saving, so a drawing does not lose them.
    ASSERT_TRUE(QlsMetafileFromBytes("not a picture", mf));
    EXPECT_TRUE(mf.Records().empty());
    EXPECT_EQ(QlsMetafileToBytes(mf), "not a picture");
}
