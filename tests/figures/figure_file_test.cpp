// Library figure files: written and read back, the older versions and early
// drawings read as figures, and damaged files refused whole.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "figures/figure_file.h"
#include "platform/files.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "figures/figure_records.h"

namespace {

// The length byte counts the terminator too, so s("g") is the bytes 2, 'g', 0 and s("") is 1, 0.
// One byte holds at most 255, which limits the text to 254 bytes.
std::string s(const std::string& sjis) { return std::string(1, char(sjis.size() + 1)) + sjis + std::string(1, '\0'); }
// Appends each number as its four raw bytes in the machine's own order; the explicit length 4
// keeps zero bytes, at which a plain C string append would stop.
std::string i32(std::initializer_list<int32_t> v) {
    std::string out;
    for (int32_t x : v) out.append(reinterpret_cast<const char*>(&x), 4);
    return out;
}

class FigureFile : public AppFixture {
protected:
    std::string dir;
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes are written
    // out before the path reaches the loader.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The caller owns the list and releases it with FreeFigureList.
    static TDList* bufferOf(const std::vector<TFigureEntity>& records) {
        TDList* list = TDList::Init();
        for (const TFigureEntity& r : records) list->Add(TFigureEntity::Init(nullptr, r));
        return list;
    }
    // Copies the records out of PlaceBuffer, where LoadFigureFile leaves them, so a test can keep
    // them through a later load.
    static std::vector<TFigureEntity> held() {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& r : RecordsOf<TFigureEntity>(PlaceBuffer)) out.push_back(r);
        return out;
    }
};


TEST_F(FigureFile, RecordsComeBackAsTheFileKeepsThem) {
    struct Case {
        const char* what;
        TFigureEntity written;
        bool kept;
        // Null where the number of records read is all there is to check; the lambdas below
        // capture nothing and so convert to this plain pointer.
        void (*check)(const TFigureEntity& read);
    };
    TFigureEntity text = FigureRecord(ekText, 0, 0, 0, 0);
    text.Text = "扉";
    text.LineType = 35;
    text.FillColour = 30;
    TFigureEntity shadow = FigureRecord(ekText, 5, 5, 0, 0);
    shadow.Text = "kage";
    // A colour outside the listed ones comes back as 0 while the negative line type survives, so
    // the two fields follow different rules for odd values.
    TFigureEntity odd = FigureRecord(ekLine, 1, 2, 3, 4);
    odd.Colour = 0x123456;
    odd.LineType = -6;
    TFigureEntity aux = FigureRecord(ekLine, 1, 2, 3, 4);
    aux.LineType = 13;
    TFigureEntity turned = FigureRecord(ekEllipticalArc, 10, 10, 50, 0.5f);
    // Thousandths of a degree, brought into one full turn on the way: -30000 + 360000 = 330000.
    turned.Pattern = -30000;
    turned.Z2 = 90;
    TFigureEntity filled = FigureRecord(ekFilledCircle, 0, 0, 10, 10);
    TFigureEntity longText = FigureRecord(ekText, 1, 1, 0, 0);
    std::string kanji;
    for (int k = 0; k < 30; ++k) kanji += "漢";
    // In the file a kanji takes two bytes: 200 + 30 * 2 = 260 is too long, and 27 of them fill the
    // limit exactly, 200 + 27 * 2 = 254.
    longText.Text = std::string(200, 'a') + kanji;
    // The closing edge of a conical gradation face: start colour red, end
    // blue, middle white at half way, turned 45 degrees.
    TFigureEntity conical = FigureRecord(ekFilledEdge, 0, 0, 0, 10);
    conical.PolyIndex = 4, conical.BrushStyle = 4, conical.FillColour = 0x0000FF;
    // In a gradation LineType, Width and Pattern hold the middle colour, its place and the turn,
    // not an edge's own style, which is why the check below expects plain edge values 6, 1 and 0
    // in their place.
    conical.LineType = 0xFFFFFF, conical.Width = 5, conical.Pattern = 4500;
    TFigureEntity picture = FigureRecord(ekFilledEdge, 0, 0, 0, 10, clNone);
    picture.PolyIndex = 4, picture.BrushStyle = 0, picture.FillColour = 3, picture.LineType = 6;
    TFigureEntity stretch = FigureRecord(ekLine, 1, 1, 9, 9);
    stretch.WorkMark = 1003, stretch.SavedColour = 2, stretch.Step = 3, stretch.ShapeNo = 7;
    // The point and the line at zero have the same coordinates, yet just the point comes back:
    // whether a record at zero counts as empty depends on its kind.
    const Case cases[] = {
        {"a text at the origin", text, true, [](const TFigureEntity& r) {
             EXPECT_EQ(r.Text, "扉");
             EXPECT_EQ(r.LineType, 32);   // sizes in steps of 16
             EXPECT_EQ(r.FillColour, 30);
         }},
        {"a point at the origin", FigureRecord(ekPoint, 0, 0, 0, 0), true, nullptr},
        {"a zero line", FigureRecord(ekLine, 0, 0, 0, 0), false, nullptr},
        {"a shadow text", shadow, false, nullptr},
        {"an unlisted colour", odd, true, [](const TFigureEntity& r) {
             EXPECT_EQ(r.Colour, 0u);
             EXPECT_EQ(r.LineType, -6);
         }},
        {"the auxiliary line type", aux, true, [](const TFigureEntity& r) { EXPECT_EQ(r.LineType, 13); }},
        {"a negative turn", turned, true, [](const TFigureEntity& r) { EXPECT_EQ(r.Pattern, 330000); }},
        {"a filled circle as a circle", filled, true, [](const TFigureEntity& r) { EXPECT_EQ(r.Kind, ekCircle); }},
        {"a gradation face as a solid face of its start colour", conical, true, [](const TFigureEntity& r) {
             EXPECT_EQ(r.Kind, ekLine);
             EXPECT_EQ(r.BrushStyle, 1);
             EXPECT_EQ(r.FillColour, 0x0000FF);
             EXPECT_EQ(r.Pattern, 0);
             EXPECT_EQ(r.LineType, 6);
             EXPECT_EQ(r.Width, 1);
             EXPECT_EQ(r.PolyIndex, 4);
         }},
        {"a picture face as an unfilled face", picture, true, [](const TFigureEntity& r) {
             EXPECT_EQ(r.Kind, ekLine);
             EXPECT_EQ(r.BrushStyle, 2);
             EXPECT_EQ(r.Pattern, 0);
             EXPECT_EQ(r.FillColour, 0);
         }},
        {"a text cut at 254 bytes on a character", longText, true, [](const TFigureEntity& r) {
             std::string kept(200, 'a');
             for (int k = 0; k < 27; ++k) kept += "漢";
             EXPECT_EQ(r.Text, kept);
         }},
        {"stretch codes", stretch, true, [](const TFigureEntity& r) {
             EXPECT_EQ(r.WorkMark, 1003);
             EXPECT_EQ(r.SavedColour, 2u);
             EXPECT_EQ(r.Step, 3);
             EXPECT_EQ(r.ShapeNo, 7);
         }},
    };
    // Differs from the file's scale of 20, so a load that overwrote the drawing's scale would
    // show.
    ScaleDenominator = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDList* buffer = bufferOf({c.written});
        FigureWriteFrame frame;
        frame.scale = 20;
        // Each case writes over the same file, so a save that left an old record behind would fail
        // the cases that expect none.
        const std::string path = dir + "/one.QLS";
        ASSERT_TRUE(SaveFigureFile(path, buffer, frame));
        // The file gets 330000 for -30000 and 0 for the gradation's 4500; the comparison shows
        // that the caller's records do not take on those changes.
        EXPECT_EQ(RecordsOf<TFigureEntity>(buffer).begin()->Pattern, c.written.Pattern) << "the buffer unchanged";
        FreeFigureList(buffer);
        ASSERT_TRUE(LoadFigureFile(path));
        const std::vector<TFigureEntity> read = held();
        // Fatal on a wrong count, so that read[0] below exists.
        ASSERT_EQ(read.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(FigureFileScale, 20);
        EXPECT_EQ(ScaleDenominator, 50) << "the drawing keeps its scale";
        if (c.kept && c.check) c.check(read[0]);
    }
}

TEST_F(FigureFile, AnEmptyFigureAndItsFrameGoBack) {
    TDList* empty = TDList::Init();
    // These fractions are exact in a float, so the values can be compared with == after their way
    // through whole hundredths.
    FigureWriteFrame frame{-1.5f, 2, 300.25f, 400, 100};
    const std::string path = dir + "/empty.QLS";
    ASSERT_TRUE(SaveFigureFile(path, empty, frame));
    FreeFigureList(empty);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // After the version come the record count 0, the frame in hundredths (-1.5 becomes -150,
    // 300.25 becomes 30025) and the scale as it is; without records or texts the file ends there.
    EXPECT_EQ(bytes, s("Qelvraz ver.1.04") + i32({0, -150, 200, 30025, 40000, 100}));
    ASSERT_TRUE(LoadFigureFile(path));
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(std::vector<float>({FigureXLow, FigureYLow, FigureXHigh, FigureYHigh}),
              std::vector<float>({-1.5f, 2, 300.25f, 400}));
}

// Ten words a record: x1 x2 y1 y2, kind word, style word, z1 z2, edge word, pattern word.
std::string oldRecord(int32_t kindWord, int32_t polyWord) {
    // Coordinates are hundredths, so x2 = 500 is read as 5. The factors 4096 and 1048576 shift a
    // value by 12 and 20 bits, which packs two numbers into one word.
    return i32({100, 500, 200, 600, kindWord, 1 + 8 * 1048576, 0, 0, polyWord, 0});
}

TEST_F(FigureFile, OlderFilesAndEarlyDrawingsAreReadAsFigures) {
    // The 2 above the low 12 bits of the kind word comes back as LineType, and the low 20 bits of
    // the edge word, 42, as ShapeNo.
    const std::string line = oldRecord(1 + 2 * 4096, 255 * 1048576 + 42);
    // The early drawing has these tables between its header and its record. Entries vary in length
    // with their strings, so a reader must step through them one by one; a wrong step would shift
    // the ten words that follow.
    std::string tables;
    for (int g = 0; g < 16; ++g) tables += i32({1}) + "\1" + i32({100}) + s("g");
    for (int l = 0; l < 256; ++l) tables += s("") + "\1" + i32({0});
    for (int k = 0; k < 16; ++k) tables += i32({k});
    tables += std::string("\2") + s("a") + s("b");
    // Neither file has this scale, so the 30 checked below can only come from the load.
    FigureFileScale = 1;
    ASSERT_TRUE(LoadFigureFile(write("old.qls", s("Qelvraz ver.1.03") + i32({1, 0, 0, 1000, 1000, 30}) + line)));
    std::vector<TFigureEntity> r = held();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Step, 1);
    EXPECT_EQ(r[0].ShapeNo, 42);
    EXPECT_EQ(r[0].LineType, 2);
    EXPECT_EQ(r[0].Colour, 0xFF0000u);
    EXPECT_EQ(FigureFileScale, 30);
    ASSERT_TRUE(LoadFigureFile(write("Early.QLS", s("Qelvra ver.1.11B") + i32({9, 1, 30, 40, 100}) + tables + line)));
    r = held();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FLOAT_EQ(r[0].X2, 5);
    // The header's 30 and 40 become a frame 4000 wide and 3000 high, each times 100, with the
    // height first in the header.
    EXPECT_EQ(std::vector<float>({FigureXLow, FigureYLow, FigureXHigh, FigureYHigh}),
              std::vector<float>({0, 0, 4000, 3000}));
    EXPECT_EQ(FigureFileScale, 100);
}

TEST_F(FigureFile, ADamagedFileIsRefusedAndNothingOfItIsHeld) {
    TDList* one = bufferOf({FigureRecord(ekLine, 1, 2, 3, 4), FigureRecord(ekText, 5, 5, 0, 0)});
    const std::string whole = FigureFileBytes(one, {0, 0, 10, 10, 100});
    FreeFigureList(one);
    // The version string takes 18 bytes and the six numbers 24, so the cut at 60 bytes falls 18
    // bytes into the first record.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a drawing of today", s("Qelvra ver2.70") + i32({0, 0, 0, 0, 0, 100})},
        {"cut in its texts", whole.substr(0, whole.size() - 2)},
        {"cut in its records", whole.substr(0, 60)},
        {"scale 0", s("Qelvraz ver.1.04") + i32({0, 0, 0, 10, 10, 0})},
        {"a count beyond the file", s("Qelvraz ver.1.04") + i32({1 << 30, 0, 0, 10, 10, 100})},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good figure is held first, so the empty buffer after the refusal shows that a failed
        // load drops the earlier figure as well.
        ASSERT_TRUE(LoadFigureFile(write("good.QLS", whole)));
        CurrentFileName = dir + "/bad.QLS";
        ClearShownDialogs();
        // The refusal opens a dialog, so its answer has to be queued before the load.
        ScriptedAnswers::push(mrOk);
        EXPECT_FALSE(LoadFigureFile(write("bad.QLS", c.bytes)));
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text, "このファイルは設定ファイルではありません。");
        EXPECT_TRUE(held().empty());
        EXPECT_EQ(CurrentFileName, "");
    }
}

TEST_F(FigureFile, TheSeedsOfItsFuzzTargetReadOrAreRefused) {
    const struct {
        const char* name;
        bool read;
        size_t records;
    } seeds[] = {{"figure-104.qls", true, 5}, {"figure-103.qls", true, 3}, {"drawing-111b.qls", true, 1},
                 {"figure-cut.qls", false, 0}, {"figure-no-scale.qls", false, 0}};
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.name);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(std::string(QELVRA_FUZZ_CORPUS) + "/figure_reader/" + seed.name, bytes));
        FigureFileContent c;
        EXPECT_EQ(ReadFigureBytes(bytes, c, 0), seed.read);
        // The count is compared for accepted seeds only; what a refused read leaves in c is not
        // checked.
        if (seed.read) EXPECT_EQ(c.records.size(), seed.records);
    }
}

}  // namespace
