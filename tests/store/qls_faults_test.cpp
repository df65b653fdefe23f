// Own drawing format: damaged files are refused whole, and saving neither
// changes the drawing nor loses what it holds.
#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>
#include "qls_support_test.h"
#include "platform/files.h"
#include "support/ordinary_user.h"

namespace {

// Fixture for tests that damage a written file at known byte offsets or compare a drawing before
// saving with what reads back. The helpers chain: smallFile writes undamaged bytes, a test patches
// a copy, often with put32, and expectRefused reads that copy and checks that its target slot is
// unchanged. The offsets in the tests follow the record layout, so a change to the writer's field
// order or sizes has to be carried over to them.
class QlsFaults : public QlsSlotTest {
protected:
    // A small drawing with a line, a text, a bitmap with pixels and a metafile.
    static std::string smallFile() {
        // The drawing exists only long enough to be written. The metafile gets no picture data, so
        // its record is the bare 40 bytes with a length of 0, which later offsets count on.
        uint8_t d = newDrawing();
        add(d, sampleEntity(1, 1));
        add(d, sampleEntity(4, 2));
        TBitmapItem b;
        b.Step = 1;
        b.Bitmap = TBitmap(QImage(2, 2, QImage::Format_RGB32));
        b.Bitmap.image.fill(Qt::red);
        DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
        TMetafileItem m;
        m.Step = 1;
        DrawingMetafiles[d]->Add(TMetafileItem::Init(nullptr, m));
        std::string data = WriteQlsDrawing(d, {}, programValues());
        ReleaseDrawingSlot(d);
        return data;
    }

    // Reads into a slot that already holds a drawing; a refused file must leave it whole.
    static void expectRefused(const std::string& data, const std::string& why) {
        // Names the damage in each failure message, since the checks below are shared by all
        // callers.
        SCOPED_TRACE(why);
        uint8_t d = newDrawing();
        add(d, sampleEntity(2, 9));
        // A value no damaged file carries: if the reader stored header fields before finding a bad
        // record further on, the width would no longer be 123.
        DrawingPaperWidth[d] = 123;
        QlsReadResult r = ReadQlsDrawing(data, d, fontOptions());
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Problem.empty());
        // Stops here on a wrong count, because the next line indexes the first entity. ShapeNo 109
        // identifies the entity added above, so a replacement read from the file would show.
        ASSERT_EQ(entities(d).size(), 1u);
        EXPECT_EQ(entities(d)[0]->ShapeNo, 109);
        EXPECT_TRUE(DrawingBitmaps[d]->IsEmpty());
        EXPECT_TRUE(DrawingMetafiles[d]->IsEmpty());
        EXPECT_EQ(DrawingPaperWidth[d], 123);
        ReleaseDrawingSlot(d);
    }

    // Overwrites four bytes in little-endian order without changing the length; at + 3 must lie
    // inside data. The cast to unsigned keeps the bit pattern of negative values: -5 becomes FB FF
    // FF FF. Float patterns go through the same way: 0x7FC00000 becomes 00 00 C0 7F.
    static void put32(std::string& data, size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = char(uint32_t(v) >> (8 * i));
    }
};

// One length byte, 16 characters and one further byte make 18. The entity, bitmap and metafile
// counts follow at +0, +4 and +8.
constexpr size_t kHeader = 18;   // the compact version string

TEST_F(QlsFaults, EveryTruncationIsRefused) {
    std::string data = smallFile();
    for (size_t n = 0; n < data.size(); ++n) {
        // Slot numbers are a uint8_t, while the file is well over 256 bytes long, so every pass
        // has to give its slot back.
        uint8_t d = newDrawing();
        QlsReadResult r = ReadQlsDrawing(std::string_view(data).substr(0, n), d, fontOptions());
        EXPECT_FALSE(r.Ok) << "cut at " << n;
        EXPECT_TRUE(DrawingEntities[d]->IsEmpty()) << "cut at " << n;
        ReleaseDrawingSlot(d);
    }
    // The uncut file must read, otherwise the refusals above would prove nothing about truncation.
    uint8_t d = newDrawing();
    EXPECT_TRUE(ReadQlsDrawing(data, d, fontOptions()).Ok);
}

TEST_F(QlsFaults, BadCountsSizesAndIndexesAreRefused) {
    const std::string good = smallFile();
    // The offsets below hold for this version's layout only, so the test stops if the writer
    // picked another form.
    ASSERT_EQ(good.substr(1, 16), "Qelvra ver2.70_2");
    struct Case {
        const char* why;
        size_t at;
        int32_t value;
    };
    // Each entry replaces one 32-bit field. smallFile writes two entities, so a count of 3 asks
    // for one that isn't there. Group scales are four bytes each from +569, so 4 * 3 reaches the
    // scale at index 3. Zero has the same bits as an integer and as a float, so the zero cases
    // work for either.
    const Case cases[] = {
        {"huge entity count", kHeader + 0, 0x7FFFFFFF},
        {"negative entity count", kHeader + 0, -1},
        {"one entity more than stored", kHeader + 0, 3},
        {"huge bitmap count", kHeader + 4, 0x10000000},
        {"negative metafile count", kHeader + 8, -5},
        {"zero paper height", kHeader + 12, 0},
        {"negative paper width", kHeader + 16, -420},
        {"zero scale", kHeader + 20, 0},
        {"zero group scale", kHeader + 569 + 4 * 3, 0},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so that a refusal can only come from this one change.
        std::string data = good;
        put32(data, c.at, c.value);
        expectRefused(data, c.why);
    }
    // Offsets at the end of the file: the metafile record is the last 40 bytes.
    size_t meta = good.size() - 40;
    std::string data = good;
    data[meta] = 16;   // group 16
    expectRefused(data, "metafile group out of range");
    data = good;
    // The length is the last field of the record and nothing follows it, so claiming a single byte
    // already runs past the end.
    put32(data, meta + 36, 1);
    expectRefused(data, "metafile length past the end");
    data = good;
    put32(data, meta + 36, -1);
    expectRefused(data, "negative metafile length");
    // The bitmap record: 52 bytes of fields before the BMP bytes.
    size_t bmp = good.find("BM");
    ASSERT_NE(bmp, std::string::npos);
    // Confirms that the match is the bitmap data and not a chance "BM" earlier in the file. Only
    // the low byte of the length is compared, so the encoded picture must stay under 256 bytes;
    // the 2 by 2 image in smallFile keeps it there.
    ASSERT_EQ(uint8_t(good[bmp - 4]), meta - bmp);   // the length field just before it
    data = good;
    data[bmp] = 'X';
    expectRefused(data, "undecodable bitmap");
    data = good;
    data[bmp - 52 + 4] = 20;
    expectRefused(data, "bitmap group out of range");
    data = good;
    put32(data, bmp - 4, 0x7FFFFFF0);
    expectRefused(data, "bitmap length past the end");
}

TEST_F(QlsFaults, BadStringsAndNumbersAreRefused) {
    uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    std::string good = WriteQlsDrawing(d, {}, programValues());
    // Position of the first name's length byte, 18 + 719 = 737 bytes into the file.
    size_t names = kHeader + 719;
    std::string data = good;
    data[names] = 0;   // a length byte of 0 cannot come from a writer
    expectRefused(data, "string length 0");
    data = good;
    // This drawing has no pictures, so the line's 48-byte compact record ends the file and starts
    // with X1.
    put32(data, good.size() - 48, 0x7FC00000);   // X1 of the line: NaN
    expectRefused(data, "NaN coordinate");
    data = good;
    put32(data, good.size() - 48, 0x7F800000);
    expectRefused(data, "infinite coordinate");
    expectRefused("", "empty file");
    expectRefused(Bin().str("Qelvra ver.1.02").i32(0).b, "old dotted version");
    expectRefused(Bin().str("Qelvraz ver.1.03").i32(0).b, "figure file");
}

// Every coordinate of a record, in either form, is refused as an infinity or
// a NaN of either sign, and read back bit for bit at the edges of the finite.
TEST_F(QlsFaults, EveryCoordinateIsFiniteOrRefused) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full form" : "compact form");
        uint8_t d = newDrawing();
        TDrawEntity line = sampleEntity(1, 1);
        // One nonzero height on the line is enough to move the whole file to the full form,
        // including the circle's record.
        if (full) line.Z1 = 2;
        add(d, line);
        add(d, sampleEntity(2, 2));
        const std::string good = WriteQlsDrawing(d, {}, programValues());
        ReleaseDrawingSlot(d);
        ASSERT_EQ(good.substr(1, 16) == "Qelvra ver2.70_2", !full);
        // The circle's record ends the file, the line's lies before it; the
        // file's order is X1, X2, Y1, Y2, the packed kind, then Z1, Z2.
        const size_t circle = good.size() - (full ? 60 : 56), lineAt = circle - (full ? 60 : 48);
        struct Place {
            size_t at;
            float TDrawEntity::*field;
            int record;
        };
        std::vector<Place> places;
        // The last element tells whether the record stores heights: the circle does in both forms,
        // the line only in the full one. Z1 sits at +20 because four coordinates and the four-byte
        // kind come first.
        for (auto [record, at, heights] : {std::tuple{0, lineAt, full}, std::tuple{1, circle, true}}) {
            places.push_back({at, &TDrawEntity::X1, record});
            places.push_back({at + 4, &TDrawEntity::X2, record});
            places.push_back({at + 8, &TDrawEntity::Y1, record});
            places.push_back({at + 12, &TDrawEntity::Y2, record});
            if (heights) {
                places.push_back({at + 20, &TDrawEntity::Z1, record});
                places.push_back({at + 24, &TDrawEntity::Z2, record});
            }
        }
        for (const Place& p : places) {
            SCOPED_TRACE(p.at);
            // Quiet NaNs of both signs, both infinities, and a signalling NaN. Matching the exact
            // problem text shows that the number was refused, not some later consequence of it.
            for (uint32_t bad : {0x7FC00000u, 0xFFC00001u, 0x7F800000u, 0xFF800000u, 0x7F800001u}) {
                std::string data = good;
                put32(data, p.at, int32_t(bad));
                uint8_t r = newDrawing();
                EXPECT_EQ(ReadQlsDrawing(data, r, fontOptions()).Problem, "non-finite number") << std::hex << bad;
                EXPECT_TRUE(DrawingEntities[r]->IsEmpty());
                ReleaseDrawingSlot(r);
            }
            // The largest finite values of both signs, negative zero, the smallest positive
            // subnormal and the largest negative subnormal in magnitude.
            for (uint32_t edge : {0x7F7FFFFFu, 0xFF7FFFFFu, 0x80000000u, 0x00000001u, 0x807FFFFFu}) {
                std::string data = good;
                put32(data, p.at, int32_t(edge));
                uint8_t r = newDrawing();
                ASSERT_TRUE(ReadQlsDrawing(data, r, fontOptions()).Ok) << std::hex << edge;
                const float v = (*entities(r)[size_t(p.record)]).*p.field;
                uint32_t bits;
                // Compares bits because == on floats treats -0.0 and 0.0 as equal and would miss a
                // lost sign.
                std::memcpy(&bits, &v, 4);
                EXPECT_EQ(bits, edge);
                ReleaseDrawingSlot(r);
            }
        }
    }
}

TEST_F(QlsFaults, SavingLeavesTheDrawingAsItWas) {
    uint8_t d = newDrawing();
    TDrawEntity shadow = sampleEntity(1, 1);
    shadow.Text = "kage";
    add(d, shadow);
    TDrawEntity face = sampleEntity(1, 2);
    face.FillNo = 4;   // a boundary-fill line: saved without its shading in 3D
    add(d, face);
    TDrawEntity circle = sampleEntity(2, 3);
    add(d, circle);
    // Copies by value, since entities() returns pointers to the live objects and saving could
    // change those.
    std::vector<TDrawEntity> before;
    for (auto* e : entities(d)) before.push_back(*e);

    QlsWriteOptions o;
    o.Is3DView = true;
    o.D3CentreX = 100;
    o.D3CentreY = -50;
    // Only the circle's group gets a scale of 2. The saved shift is the 3D centre divided by the
    // group's scale: the circle moves by 100 / 2 = 50 and -50 / 2 = -25, the face by the full 100
    // and -50. The two must be in different groups for this.
    o.GroupScales[circle.Group] = 2;
    std::string data = WriteQlsDrawing(d, o, programValues());

    auto after = entities(d);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->Step, before[i].Step);
        EXPECT_EQ(after[i]->Pattern, before[i].Pattern);
        EXPECT_EQ(after[i]->DrawMode, before[i].DrawMode);
        EXPECT_EQ(after[i]->SavedColour, before[i].SavedColour);
        EXPECT_EQ(after[i]->X1, before[i].X1);
        EXPECT_EQ(after[i]->Y2, before[i].Y2);
    }
    uint8_t r = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(data, r, fontOptions()).Ok);
    auto read = entities(r);
    ASSERT_EQ(read.size(), 2u);   // the shadow is not saved
    EXPECT_EQ(read[0]->Pattern, 0);
    EXPECT_EQ(read[0]->DrawMode, 0);
    EXPECT_EQ(read[0]->FillNo, 0);
    EXPECT_EQ(read[0]->X1, face.X1 + 100.0f);
    EXPECT_EQ(read[0]->Y2, face.Y2 - 50.0f);
    EXPECT_EQ(read[1]->X1, circle.X1 + 50.0f);   // its group's scale is 2
    EXPECT_EQ(read[1]->X2, circle.X2 + 50.0f);
    EXPECT_EQ(read[1]->Y1, circle.Y1 - 25.0f);
}

TEST_F(QlsFaults, PickedEntitiesAreSavedWithTheirOwnColour) {
    uint8_t d = newDrawing();
    for (TColor mark : {QlsPickColour, QlsStretchPickColour}) {
        TDrawEntity e = sampleEntity(5, 1);
        e.Colour = mark;
        // While an entity is picked, Colour holds the mark and SavedColour its real colour; the
        // file must carry the latter for both kinds of mark.
        e.SavedColour = 0x00FF00;
        add(d, e);
    }
    uint8_t r = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(WriteQlsDrawing(d, {}, programValues()), r, fontOptions()).Ok);
    for (auto* e : entities(r)) EXPECT_EQ(e->Colour, 0x00FF00u);
}

TEST_F(QlsFaults, AreaMarksFilledEllipticalArcsAndArcEdgeRotationSurvive) {
    uint8_t d = newDrawing();
    TDrawEntity mark = sampleEntity(10, 1);
    add(d, mark);
    TDrawEntity edge = sampleEntity(33, 2);
    edge.PolyIndex = -2;
    // 45 * 1000 is above 32767, so the value also shows that it isn't squeezed into a signed
    // 16-bit field.
    edge.Pattern = 45000;   // rotation of 45 degrees in 0.001 degree
    add(d, edge);
    uint8_t r = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(WriteQlsDrawing(d, {}, programValues()), r, fontOptions()).Ok);
    auto read = entities(r);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Kind, 10);
    EXPECT_EQ(read[1]->Kind, 33);
    EXPECT_EQ(read[1]->Pattern, 45000);
    EXPECT_EQ(read[1]->PolyIndex, -2);
}

TEST_F(QlsFaults, LongTextsAreCutOnACharacterBoundary) {
    struct Case {
        std::string text;
        std::string expected;
    };
    std::string kana;
    // Each character is three bytes here in UTF-8 but two in the file, so the limit of 254 file
    // bytes leaves 127 characters, which is 381 bytes of this string.
    for (int i = 0; i < 200; ++i) kana += "あ";
    const Case cases[] = {
        {kana, kana.substr(0, 127 * 3)},                                   // 400 bytes -> 127 characters
        {std::string(300, 'a'), std::string(254, 'a')},
        {std::string(253, 'a') + "あ", std::string(253, 'a')},           // the 2-byte character would make 255
        {std::string(252, 'a') + "あ", std::string(252, 'a') + "あ"},   // exactly 254
    };
    uint8_t d = newDrawing();
    for (const Case& c : cases) {
        TDrawEntity t = sampleEntity(4, 1);
        t.Text = c.text;
        add(d, t);
    }
    // Layer names are cut by the same limit as entity texts.
    DrawingLayerNames[d][1][2] = kana;
    uint8_t r = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(WriteQlsDrawing(d, {}, programValues()), r, fontOptions()).Ok);
    auto read = entities(r);
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i]->Text, cases[i].expected) << i;
    EXPECT_EQ(DrawingLayerNames[r][1][2], cases[0].expected);
}

TEST_F(QlsFaults, BatchFilesHoldNoPictures) {
    uint8_t d = newDrawing();
    TBitmapItem b;
    b.Step = 1;
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
    QlsWriteOptions o;
    o.Batch = true;
    std::string data = WriteQlsDrawing(d, o, programValues());
    // These eight bytes are the bitmap and metafile counts. The expected string is built by length
    // because a literal would end at its first zero byte.
    EXPECT_EQ(data.substr(kHeader + 4, 8), std::string(8, '\0'));
    uint8_t r = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(data, r, fontOptions()).Ok);
    EXPECT_TRUE(DrawingBitmaps[r]->IsEmpty());
}

TEST_F(QlsFaults, AFailedSaveKeepsThePreviousFile) {
    std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    // A file the user may not write, in a folder they may.
    std::string path = dir + "/kept.QLS";
    { std::ofstream(path) << "previous"; }
    // Renaming a new file over this one needs write permission on the folder alone, so a save that
    // did so would succeed; the test requires it to fail. It runs as an ordinary user because root
    // ignores the mode bits.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    RunAsOrdinaryUser({dir}, [&] { EXPECT_FALSE(SaveQlsFile(path, d, {}, programValues())); });
    std::string kept;
    ASSERT_TRUE(ReadFileBytes(path, kept));
    EXPECT_EQ(kept, "previous");
    std::string good = dir + "/plan.QLS";
    EXPECT_TRUE(SaveQlsFile(good, d, {}, programValues()));
    ASSERT_TRUE(ReadFileBytes(good, kept));
    EXPECT_EQ(kept, WriteQlsDrawing(d, {}, programValues()));
    std::filesystem::remove_all(dir);
}

}  // namespace
