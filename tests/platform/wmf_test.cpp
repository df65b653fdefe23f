// Windows metafiles of 16-bit records, placeable and plain, played back onto a canvas.
#include <functional>
#include <gtest/gtest.h>
#include "platform/metafile.h"
#include "platform/sjis.h"
#include "pictures.h"

namespace {

// Packs each value as two bytes, low byte first, and drops the bits above 16. Negative values come
// out in two's complement: -40 gives D8 FF.
std::string w16(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); }
    return s;
}

// Collects records in body and wraps them into a whole file in bytes(), which computes sizes and
// checksum afresh on each call, so records can be added until then.
struct Wmf {
    std::string body;
    // A record's size counts 16-bit words and includes its own three header words: two parameters
    // give 5. The params must have an even number of bytes, or the halving loses the last one and
    // the size no longer fits.
    Wmf& rec(int fn, const std::string& params) {
        const uint32_t words = uint32_t(3 + params.size() / 2);
        body += w16({int(words & 0xFFFF), int(words >> 16), fn}) + params;
        return *this;
    }
    // Parameters stand in file order, which is the reverse of the drawing call's: {50, 10} is y
    // 50, x 10.
    Wmf& rec(int fn, std::initializer_list<int> params) { return rec(fn, w16(params)); }
    // Placeable with the box 0..100 at 96 units per inch, or plain.
    std::string bytes(bool placeable = true) const {
        std::string s;
        if (placeable) {
            s = w16({0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 96, 0, 0});
            int sum = 0;
            // The checksum is the XOR of the ten words before it. The casts to uint8_t keep bytes
            // from 0x80 up from being sign-extended into the upper bits.
            for (size_t i = 0; i < s.size(); i += 2) sum ^= uint8_t(s[i]) | uint8_t(s[i + 1]) << 8;
            s += w16({sum});
        }
        // The file size in words: 9 for the header, the records, and 3 for the closing record. The
        // placeable header in front is not counted.
        const int words = int(9 + body.size() / 2 + 3);
        return s + w16({1, 9, 0x300, words & 0xFFFF, words >> 16, 2, 100, 0, 0}) + body + w16({3, 0, 0});
    }
};

// Makes a red brush and selects it by slot 0, so it has to come before any other record that
// creates an object. The colour's low byte is red, hence 0x00FF in its low word.
Wmf& redBrush(Wmf& w) { return w.rec(0x02FC, {0, 0x00FF, 0, 0}).rec(0x012D, {0}); }


}  // namespace

TEST(Wmf, ScenesPlayBackAsDrawn) {
    // A 2 by 2 bitmap of 24 bits: a 40-byte header, then rows of 6 bytes padded to 8. The bottom
    // row comes first and pixels are stored blue, green, red, so the picture is red and white
    // above blue and green. The explicit length 8 keeps the zero bytes in the strings.
    std::string dib = w16({40, 0, 2, 0, 2, 0, 1, 24}) + std::string(24, '\0');
    dib += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8) + std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    struct Case { const char* name; std::function<void(Wmf&)> draw; std::vector<Probe> probes; };
    const std::vector<Case> cases = {
        {"line", [](Wmf& w) { w.rec(0x0214, {50, 10}).rec(0x0213, {50, 90}); }, {{50, 50, black}, {50, 52, white}}},
        {"polygon", [](Wmf& w) { redBrush(w).rec(0x0324, {3, 10, 10, 90, 10, 50, 90}); },
         {{50, 30, red}, {12, 80, white}}},
        {"poly-polygon with a hole",
         [](Wmf& w) { redBrush(w).rec(0x0538, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 40, 40, 60, 40, 60, 60, 40, 60}); },
         {{20, 20, red}, {50, 50, white}}},
        {"ellipse", [](Wmf& w) { redBrush(w).rec(0x0418, {80, 80, 20, 20}); }, {{50, 50, red}, {22, 22, white}}},
        {"deleted pen slot is reused",
         [](Wmf& w) {
             // The first pen takes slot 0 and is deleted; the red one must get the same slot,
             // because the select names 0.
             w.rec(0x02FA, {5, 0, 0, 0, 0}).rec(0x01F0, {0}).rec(0x02FA, {0, 0, 0, 0xFF, 0}).rec(0x012D, {0});
             w.rec(0x0214, {50, 10}).rec(0x0213, {50, 90});
         },
         {{50, 50, red}}},
        {"window onto viewport",
         [](Wmf& w) {
             // Ten window units cover 100 pixels, so the rectangle from 2 to 8 lands on 20 to 80:
             // 25 is inside, 15 outside.
             redBrush(w).rec(0x0103, {8}).rec(0x020C, {10, 10}).rec(0x020E, {100, 100}).rec(0x041B, {8, 8, 2, 2});
         },
         {{50, 50, red}, {25, 25, red}, {15, 15, white}}},
        {"clip rect", [](Wmf& w) { redBrush(w).rec(0x0416, {100, 50, 0, 0}).rec(0x041B, {100, 100, 0, 0}); },
         {{25, 50, red}, {75, 50, white}}},
        {"StretchBlt without a bitmap fills with the brush",
         [](Wmf& w) { redBrush(w).rec(0x0B41, {0x0021, 0x00F0, 2, 2, 0, 0, 0, 60, 60, 20, 20}); },
         {{50, 50, red}, {10, 10, white}, {85, 85, white}}},
        {"BitBlt without a bitmap fills with the brush",
         [](Wmf& w) { redBrush(w).rec(0x0940, {0x0021, 0x00F0, 0, 0, 0, 60, 60, 20, 20}); },
         {{50, 50, red}, {10, 10, white}, {85, 85, white}}},
        {"stretched DIB",
         [dib](Wmf& w) { w.rec(0x0F43, w16({0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0}) + dib); },
         {{25, 25, red}, {75, 25, white}, {25, 75, qRgb(0, 0, 255)}, {75, 75, qRgb(0, 255, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wmf w;
        c.draw(w);
        TMetafile mf;
        ASSERT_TRUE(mf.LoadFromStream(w.bytes()));
        EXPECT_EQ(mf.Frame(), QRect(0, 0, 100, 100));
        EXPECT_EQ(mf.Width, 100);
        EXPECT_EQ(mf.FileBytes, w.bytes());
        const QImage img = play(mf);
        expectPixels(img, c.probes);
    }
}

TEST(Wmf, ShiftJisTextAndPlainFileFrame) {
    std::string face = Utf8ToSjis("ＭＳ ゴシック");
    face.resize(32, '\0');
    const std::string text = Utf8ToSjis("図面");
    Wmf w;
    // A plain file has no box, so the frame expected below can only come from these window origin
    // and extent records.
    w.rec(0x020B, {0, 0}).rec(0x020C, {100, 100}).rec(0x0102, {1});
    w.rec(0x02FB, w16({-40, 0, 0, 0, 400, 0, 0x8000, 0, 0}) + face).rec(0x012D, {0});
    // The text is 4 bytes long and so fills whole words; an odd length would need a padding byte
    // before the position. The position is stored as y 30, x 10, and the record's Args turn it
    // round to x, y.
    w.rec(0x0521, w16({int(text.size())}) + text + w16({30, 10}));
    TMetafile mf;
    ASSERT_TRUE(mf.LoadFromStream(w.bytes(false)));
    EXPECT_EQ(mf.Frame(), QRect(0, 0, 100, 100));
    const auto& recs = mf.Records();
    const auto t = std::find_if(recs.begin(), recs.end(), [](const TMetaRecord& r) { return r.Op == TMetaOp::TextOut; });
    ASSERT_NE(t, recs.end());
    EXPECT_EQ(t->Text(), "図面");
    EXPECT_EQ(t->Font().Log.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(t->Args, (std::vector<int>{10, 30}));
    const QImage img = play(mf);
    int ink = 0, above = 0;
    // The text hangs down from y 30. Rows 0 to 28 must stay white, and row 29 is counted with the
    // ink to allow for smoothing at the edge.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) (y < 29 ? above : ink) += img.pixel(x, y) != white;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(above, 0);
}

TEST(Wmf, DamagedFilesAreRejected) {
    Wmf w;
    redBrush(w).rec(0x0324, {3, 10, 10, 90, 10, 50, 90});
    for (bool placeable : {true, false}) {
        const std::string good = w.bytes(placeable);
        TMetafile mf;
        // Each shorter length from 0 on must be refused, including a file that lacks only part of
        // its closing record.
        for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(mf.LoadFromStream(good.substr(0, n))) << n;
        ASSERT_TRUE(mf.LoadFromStream(good));
        // Any byte set to an extreme value: read and played without harm.
        for (size_t i = 0; i < good.size(); ++i)
            for (char v : {'\xFF', '\x7F', '\x80'}) {
                std::string bad = good;
                bad[i] = v;
                // Some damaged files still load, for instance when only a colour changed, so
                // neither result is checked; loading and playing just have to return.
                if (mf.LoadFromStream(bad)) play(mf);
            }
    }
    Wmf over;
    over.rec(0x0324, {30000, 10, 10});   // more points than the record holds
    TMetafile mf;
    EXPECT_FALSE(mf.LoadFromStream(over.bytes()));
    EXPECT_FALSE(mf.LoadFromStream(std::string(40, '\xFF')));
}
