// The JIS X 0208 conversion and the MPP reader, on the files that
// tests/data/mpp/make_mpp.py writes from the layout; the conversion also
// against tests/data/jis/jis_reference.txt, made with python's cp932 codec.
#include <cmath>
#include <fstream>
#include <sstream>
#include "exchange/mpp/jis.h"
#include "exchange/mpp/mpp_read.h"
#include "store/qls_support_test.h"

namespace {

std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(std::string(QELVRA_TEST_DATA) + "/mpp/" + name, bytes)) << name;
    return bytes;
}

// Shows converted bytes as digits, because they are not UTF-8 and would be unreadable in a failure
// message. The loop variable is unsigned so that bytes from 0x80 up give a valid index into the
// digits.
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

TEST(Jis, CodesGiveTheirCharactersRowThreeAsciiAndOtherCodesOneByte) {
    // A code with no character of its own falls back to its low byte: 0x4F54 gives 0x54, the
    // letter T, and 0x8140 gives @. Where the low byte is no printable character, as in 0x0009 or
    // 0xFFFF, the result is a question mark. Some empty cells, such as 0x2639, give nothing at
    // all.
    const struct {
        uint16_t code;
        std::string_view bytes;
    } cases[] = {
        {0x2121, "  "},           {0x2120, " "},           {0x4F53, "\x98\x72"},   // 腕
        {0x4F54, "T"},            {0x2473, "\x82\xF1"},    {0x2474, "t"},          {0x222E, "\x81\xAC"},
        {0x222F, "/"},            {0x2639, ""},            {0x2659, ""},           {0x2D3F, ""},
        {0x2D40, "\x87\x5F"},     {0x2330, "0"},           {0x2341, "A"},          {0x2361, "a"},
        {0x0041, "A"},            {0x8140, "@"},           {0x2422, "\x82\xA0"},   // あ
        {0x2721, "\x84\x40"},     {0x2821, "\x84\x9F"},    {0x5021, "\x98\x9F"},   // А ─ 弌
        {0xFFFF, "?"},            {0x0081, "?"},           {0x0009, "?"},          {0x00B1, "\xB1"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(JIS(int16_t(c.code))), hex(c.bytes)) << std::hex << c.code;
    // A zero word is one zero byte: it ends the text it stands in.
    EXPECT_EQ(JIS(0), std::string_view("\0", 1));

    std::ifstream in(std::string(QELVRA_TEST_DATA) + "/jis/jis_reference.txt");
    std::string line;
    int rows = 0, codes = 0;
    while (std::getline(in, line)) {
        // A line of the reference starts with the row as two hex digits and a separator; the rest
        // are the expected bytes of its cells, with a dash for a code that gives nothing.
        const unsigned row = unsigned(std::stoul(line.substr(0, 2), nullptr, 16));
        std::istringstream tokens(line.substr(3));
        std::string want;
        // The first row starts at cell 0x21 and the others at 0, so the cells outside the 94 by 94
        // table are checked too.
        for (unsigned cell = row == 0x21 ? 0x21 : 0; tokens >> want; ++cell, ++codes) {
            const uint16_t code = uint16_t(row << 8 | cell);
            // Stops at the first wrong code, since one mistake in the conversion could otherwise
            // fail thousands of times.
            ASSERT_EQ(hex(JIS(int16_t(code))), want == "-" ? "" : want) << std::hex << code;
        }
        ++rows;
    }
    // With the reference missing the loop would not run and nothing would fail, so the totals are
    // checked. From 0x2121 to 0x7E7E there are 23902 codes.
    EXPECT_EQ(rows, 94);
    EXPECT_EQ(codes, 0x7E7E - 0x2121 + 1);
}

TEST(MppFormat, ColumnsRecordStartsTextSlotsAndExtensionWords) {
    const auto empty = ReadMppSlots(fixture("empty.mpp"));
    ASSERT_TRUE(empty);
    // Slots are counted from 1, and the closing slot is part of the count: a file without records
    // has one slot, of kind 0, and the one-line file below has two.
    EXPECT_EQ(empty->count(), 1u);
    EXPECT_EQ(empty->kind(1), 0);

    const auto line = ReadMppSlots(fixture("line.mpp"));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 2u);
    EXPECT_EQ(line->kind(1), MppLine);
    EXPECT_EQ(line->at(1, 1), 0x0211);
    EXPECT_EQ(line->at(3, 1), 0x0101);
    // Columns 4 to 7 hold the coordinates of the line as signed words: x and y of one end, then of
    // the other.
    for (auto [c, v] : {std::pair{4, 100}, {5, -200}, {6, 300}, {7, -400}}) EXPECT_EQ(line->at(c, 1), v) << c;
    EXPECT_EQ(line->kind(2), 0);
    // Reading beyond the end gives 0 and not an error, so a record near the end can be looked up
    // without a check of the count.
    EXPECT_EQ(line->at(4, 3), 0) << "past the last slot";

    // A circle's angles lie in its second slot and are filed under the first.
    const auto circles = ReadMppSlots(fixture("circles.mpp"));
    ASSERT_TRUE(circles);
    EXPECT_EQ(circles->kind(2), MppCircle);
    // A full turn in hundredths of a degree is 36000, which does not fit a signed word and is held
    // as 36000 - 65536 = -29536. The cast makes the expected value wrap the same way.
    EXPECT_EQ(circles->extensionOf(7, 2), int16_t(36000));
    // The word has been moved, not copied: its old place in the second slot now reads 0.
    EXPECT_EQ(circles->at(7, 3), 0);
    // A line right after a circle's start: the words there are the circle's.
    const auto extension = ReadMppSlots(fixture("extension.mpp"));
    ASSERT_TRUE(extension);
    EXPECT_EQ(extension->kind(2), MppLine);
    // Words of 9000 and 18000 are 90 and 180 degrees. They belong to slot 1, though they stood in
    // the slot where the line begins, and the line must not take them for coordinates.
    EXPECT_EQ(extension->extensionOf(6, 1), 9000);
    EXPECT_EQ(extension->extensionOf(7, 1), 18000);
    EXPECT_EQ(extension->at(6, 2), 0);
    EXPECT_EQ(extension->at(7, 2), 0);
    EXPECT_EQ(extension->at(5, 2), 2) << "column 5 follows a text only";

    const struct {
        const char* file;
        size_t bytes;
    } texts[] = {
        {"text-10.mpp", 12}, {"text-40.mpp", 42}, {"text-40-double.mpp", 72},   // 36 あ
        {"text-20-guard.mpp", 18}, {"text-8-guard.mpp", 0},
    };
    for (const auto& t : texts) {
        const auto s = ReadMppSlots(fixture(t.file));
        ASSERT_TRUE(s) << t.file;
        // Sizes are in bytes after conversion: 36 double-byte characters make 72. The last file
        // gives no bytes at all, and the reader further down turns it into an empty text.
        EXPECT_EQ(MppTextBytes(*s, 1).size(), t.bytes) << t.file;
    }
    // Can be used without a check, since the loop above has already asserted that this file is
    // read.
    const auto text10 = ReadMppSlots(fixture("text-10.mpp"));
    EXPECT_EQ(MppTextBytes(*text10, 1), "ABCDEFGHIJKL");

    for (const char* damaged : {"cut.mpp", "no-terminator.mpp"}) EXPECT_FALSE(ReadMppSlots(fixture(damaged))) << damaged;
    // 1000 bytes is less than the 1024 byte header, so the file is refused before any column is
    // reached.
    EXPECT_FALSE(ReadMppSlots(fixture("line.mpp").substr(0, 1000)));
}

// Fixture for reading into one drawing slot. SetUp takes a new slot and fixes the two settings the
// expected values depend on: the font number 2, which texts carry as their width, and the scale
// 100, which turns file units into paper size. A test may call read() several times, and each
// successful read replaces the drawing before it.
class MppReadTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        context.Read.SelectedFont = 2;
        context.Scale = 100;
    }
    FileResult read(const std::string& name) { return ReadMppBytes(fixture(name), d, context); }

    uint8_t d = 0;
    FileContext context;
};

TEST_F(MppReadTest, TheOneLineFileSizesItsPaperFromTheLine) {
    std::vector<std::string> captions;
    // Collects what the reader reports on the way; one call is expected, with the same caption as
    // the result.
    context.Progress = [&](const std::string&, const std::string& caption) { captions.push_back(caption); };
    const FileResult r = read("line.mpp");
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Caption, "線 1  円 0  文字 0");
    EXPECT_EQ(captions, std::vector<std::string>{"線 1  円 0  文字 0"});
    // The line runs from x 100 to 300, so the paper is 200 / 100 = 2 wide, and its height is the
    // width divided by the square root of two.
    EXPECT_EQ(DrawingPaperWidth[d], 2.0f);
    EXPECT_EQ(DrawingPaperHeight[d], 1.4142135f);
    EXPECT_EQ(DrawingScale[d], 100);
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(DrawingShapeCounter[d], 1);
    const auto got = entities(d);
    ASSERT_EQ(got.size(), 1u);
    const TDrawEntity& e = *got[0];
    EXPECT_EQ(e.Kind, ekLine);
    EXPECT_EQ(e.Group, 1);
    EXPECT_EQ(e.Layer, 0);
    EXPECT_EQ(e.Colour, 0xFF0000u);
    EXPECT_EQ(e.LineType, 1);
    EXPECT_EQ(e.Width, 1);
    EXPECT_EQ(e.ShapeNo, 1);
    EXPECT_EQ(e.Step, 1);
    // The left end of the line becomes x 0, and y is moved by the paper height in drawing units:
    // 1.4142135 × 100 - 200 = -58.58 and 141.42 - 400 = -258.58. Negative values are expected
    // here.
    EXPECT_FLOAT_EQ(e.X1, 0);
    EXPECT_FLOAT_EQ(e.Y1, -58.578648f);
    EXPECT_FLOAT_EQ(e.X2, 200);
    EXPECT_FLOAT_EQ(e.Y2, -258.57864f);
    // The file names no layer: the slot keeps its names; every layer shown and editable.
    EXPECT_EQ(DrawingLayerNames[d][1][0], "レイヤ1-0");
    EXPECT_EQ(DrawingGroupScales[d][5], 1);
    EXPECT_EQ(LayerVisible[d][3][4], 1);
}

TEST_F(MppReadTest, RecordsBecomeLinesCirclesArcsAndTextsNumberedInFileOrder) {
    struct Want {
        uint8_t kind, group, layer;
        TColor colour;
        int32_t lineType;
        float x1, y1, x2, y2, z1 = 0, z2 = 0;
        int32_t pattern = 0;
        std::string text;
    };
    // About 707.1: the plan is 1000 wide, the paper therefore 10, and its height 7.071 at scale
    // 100. The y values in the table are written as distances from it.
    const float y0 = float(10 / std::sqrt(2.0L)) * 100;   // paper height × scale of a 1000-wide plan
    const Want plan[] = {
        {ekLine, 0, 0, 0x0000F7, 3, 0, y0 - 100, 1000, y0 - 100},
        {ekLine, 1, 4, 0x000000, 4, 0, y0 - 100, 0, y0 - 700},
        {ekLine, 3, 0, 0x00FFFF, 1, 1000, y0 - 100, 1000, y0 - 700},   // layer nibble 0
        {ekArc, 0, 0, 0xFF0000, 1, 500, y0 - 400, 100, y0 - 700, 90, 180},
        {ekText, 0, 0, 0x00FF00, 50, 100, y0 - 200, 100 + 150, y0 - 250, 0, 0, 46, "ABC"},
    };
    const FileResult r = read("plan.mpp");
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Caption, "線 3  円 1  文字 1");
    EXPECT_EQ(DrawingPaperWidth[d], 10.0f);
    const auto got = entities(d);
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(got.size(), std::size(plan));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        const TDrawEntity& e = *got[i];
        const Want& w = plan[i];
        EXPECT_EQ(e.Kind, w.kind);
        EXPECT_EQ(e.Group, w.group);
        EXPECT_EQ(e.Layer, w.layer);
        EXPECT_EQ(e.Colour, w.colour);
        EXPECT_EQ(e.LineType, w.lineType);
        const float got6[] = {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}, want6[] = {w.x1, w.y1, w.x2, w.y2, w.z1, w.z2};
        // The coordinates pass through float sums with the paper height, so they are compared
        // within a hundredth of a unit.
        for (int c = 0; c < 6; ++c) EXPECT_NEAR(got6[c], want6[c], 0.01) << "coordinate " << c;
        EXPECT_EQ(e.Pattern, w.pattern);
        EXPECT_EQ(e.Text, w.text);
        // Shape numbers count from 1 in file order, without gaps between the kinds.
        EXPECT_EQ(e.ShapeNo, int32_t(i + 1));
        EXPECT_EQ(e.Width, w.kind == ekText ? 2 : 1);
    }

    // Slot 1 a line from 500 to 2500: the paper starts there; a full circle and an arc.
    ASSERT_TRUE(read("circles.mpp").Ok);
    // 2500 - 500 = 2000 wide. The x values that follow are measured from 500, the left end of the
    // line.
    EXPECT_EQ(DrawingPaperWidth[d], 2000 / 100.0f);
    const float c0 = float(20 / std::sqrt(2.0L)) * 100;
    const auto shapes = entities(d);
    ASSERT_EQ(shapes.size(), 3u);
    const TDrawEntity& circle = *shapes[1];
    EXPECT_EQ(circle.Kind, ekCircle);
    EXPECT_EQ(circle.BrushStyle, 2);
    EXPECT_EQ(circle.Colour, 0x0000F7u);
    EXPECT_EQ(circle.LineType, 3);
    EXPECT_NEAR(circle.X1, 400, 0.01);
    EXPECT_NEAR(circle.Y1, c0 - 400, 0.01);
    EXPECT_NEAR(circle.X2, 600, 0.01);
    EXPECT_NEAR(circle.Y2, c0 - 200, 0.01);
    EXPECT_EQ(circle.Z1, 0);
    EXPECT_EQ(circle.Z2, 0);
    const TDrawEntity& arc = *shapes[2];
    EXPECT_EQ(arc.Kind, ekArc);
    // Angles that arrive as hundredths of a degree are whole degrees in the entity. The arc keeps
    // its radius in X2, whereas the circle above keeps two opposite corners.
    EXPECT_EQ(arc.Group, 2);
    EXPECT_EQ(arc.Layer, 3);
    EXPECT_NEAR(arc.X1, 1000, 0.01);
    EXPECT_EQ(arc.X2, 200);
    EXPECT_EQ(arc.Z1, 90);
    EXPECT_EQ(arc.Z2, 180);
    // The same line after another record: the paper reaches x = 0.
    ASSERT_TRUE(read("line-after-circle.mpp").Ok);
    // Outside the first slot the line no longer moves the origin: the width is measured from 0 to
    // 2500, giving 25, and the line keeps its start at x 500.
    EXPECT_EQ(DrawingPaperWidth[d], 2500 / 100.0f);
    EXPECT_NEAR(entities(d)[1]->X1, 500, 0.01);

    // Double-byte characters through the conversion; 44.5 degrees to the even 44.
    ASSERT_TRUE(read("jis-text.mpp").Ok);
    const auto texts = entities(d);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, "あA");
    EXPECT_EQ(texts[0]->Colour, 0xFF00FFu);
    // The width counts the converted bytes at half the text height, 7 × 40 / 2 = 140. The four
    // zero bytes count towards it, although the text kept above ends before them.
    EXPECT_NEAR(texts[0]->X2 - texts[0]->X1, 7 * 40 / 2.0, 0.01) << "あ, A and four zero bytes";
    EXPECT_EQ(texts[1]->Text, "xy");
    EXPECT_EQ(texts[1]->Pattern, 44);
    // A text whose characters cannot be placed is empty.
    ASSERT_TRUE(read("text-8-guard.mpp").Ok);
    EXPECT_EQ(entities(d)[0]->Text, "");
    // No bytes, so no width: the text begins and ends at the same x.
    EXPECT_EQ(entities(d)[0]->X2, entities(d)[0]->X1);
}

TEST_F(MppReadTest, AFileWithoutLinesGetsAPaperTheWindowCanFit) {
    // A vertical line has no width of its own, so sizing the paper from it would give 0, just as a
    // file with no records would.
    for (const char* file : {"empty.mpp", "vertical.mpp"}) {
        SCOPED_TRACE(file);
        context.Scale = 50;
        const FileResult r = read(file);
        ASSERT_TRUE(r.Ok) << r.Message;
        EXPECT_GT(DrawingPaperWidth[d], 0);
        EXPECT_GT(DrawingPaperHeight[d], 0);
        EXPECT_EQ(DrawingScale[d], 50);
    }
    ASSERT_TRUE(read("empty.mpp").Ok);
    EXPECT_EQ(entities(d).size(), 0u);
    // An A3 sheet, not divided by the scale of 50 set above.
    EXPECT_EQ(DrawingPaperWidth[d], 420);
    EXPECT_EQ(DrawingPaperHeight[d], 297);
}

TEST_F(MppReadTest, ADamagedFileIsRefusedAndTheSlotKeepsItsDrawing) {
    TDrawEntity line;
    line.Kind = ekLine;
    line.Step = 1;
    // The value that marks this line as the old one; the loop looks for it after each refused
    // file.
    line.X2 = 5;
    add(d, line);
    const std::string plan = fixture("plan.mpp");
    // The files break off at different depths: inside the header, right after it, in the middle of
    // a later column, or with every byte there but no -1 to close the first column.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"header only", plan.substr(0, 1024)},
        {"short header", plan.substr(0, 10)},
        {"cut in column 7", fixture("cut.mpp")},
        {"cut in column 2", plan.substr(0, 1024 + 2 * 12 + 4)},
        {"column 1 without -1", fixture("no-terminator.mpp")},
    };
    for (const auto& c : cases) {
        const FileResult r = ReadMppBytes(c.bytes, d, context);
        EXPECT_FALSE(r.Ok) << c.name;
        EXPECT_EQ(r.Message, MppNotMppMessage) << c.name;
        // Asserted so that the next line never indexes an empty list if a refused read were to
        // clear the slot.
        ASSERT_EQ(entities(d).size(), 1u) << c.name;
        EXPECT_EQ(entities(d)[0]->X2, 5) << c.name;
    }
    // A file that does not exist gets the same message as a damaged one, so the user sees a single
    // wording for both.
    EXPECT_EQ(ReadMppFile(std::string(QELVRA_TEST_DATA) + "/mpp/missing.mpp", d, context).Message, MppNotMppMessage);
}

}  // namespace
