// The JWW writer: the header and settings to the byte, each record class with
// its prefix, maps and class tags, texts and dimension values, the long forms,
// a round trip through the JWW reader, and the failures that leave the target
// alone. Writing never changes the drawing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include "exchange/jww/jww_read.h"
#include "exchange/jww/jww_write.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "exchange/dxf_write_support_test.h"

namespace {

constexpr double Pi = 3.141592653589793;

// The DXF writer's drawing (A3 at 1/100, group scales 1) and the font list of the reader's tests.
class JwwWriteTest : public DxfWriteTest {
protected:
    // The base set-up must run first, since it builds the drawing and context that the next lines
    // adjust. The order of the font list matters: a text keeps its font as an index into it, so 0
    // and 1 must stay the two names the text test expects back.
    void SetUp() override {
        DxfWriteTest::SetUp();
        context.DefaultFont = 0;
        context.Read.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝", "IPAGothic"};
    }
    // Lets one test run many cases on the same drawing. The entities are freed before the list
    // head is reset; the other way round they would be lost. Names, scales and visibility stay as
    // they were.
    void clear() {
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
    }
    // Needed by the tests that compare the whole file size. With empty names each of the 272
    // strings takes two bytes, a length of 1 and a zero byte, which is what makes an empty drawing
    // 4,424 bytes long.
    void emptyNames() {
        for (auto& group : DrawingLayerNames[d]) group.fill("");
        DrawingGroupNames[d].fill("");
    }
    // A failed write is recorded as a test failure but still yields an empty string, because a
    // helper that returns a value cannot use the fatal assertions.
    std::string written() {
        const std::optional<std::string> b = WriteJwwDrawing(d, context);
        EXPECT_TRUE(b.has_value());
        return b.value_or("");
    }
    // Where the record count stands: 1,320 bytes after the last group name.
    static size_t countAt(const std::string& b) {
        JwwArchive a(b);
        a.seek(2556);
        // There are 16 groups of 16 layer names and then 16 group names, 272 strings in all. Each
        // is passed by its one-byte length, so this holds only while no name needs the long string
        // form.
        for (int i = 0; i < 272; ++i) a.skip(a.u8());
        return a.pos() + 1320;
    }
    // The fields of a class's first record, after its introduction and prefix.
    static JwwArchive firstFields(const std::string& b, const std::string& name) {
        JwwArchive a(b);
        const size_t at = b.find(name);
        EXPECT_NE(at, std::string::npos) << name;
        // The 13 prefix bytes are a 4-byte number, the line type in one byte, then the pen colour,
        // layer, group and flags in two bytes each. Only the first record of a class has its class
        // name in front, so later ones cannot be reached this way.
        a.seek(at + name.size() + 13);
        return a;
    }
    static std::string hex(std::string_view b) {
        std::string s;
        char t[4];
        // Taking the bytes as unsigned keeps values from 0x80 up at two digits; a sign-extended
        // one would not fit the four-byte buffer.
        for (unsigned char c : b) {
            std::snprintf(t, sizeof t, "%02X ", c);
            s += t;
        }
        if (!s.empty()) s.pop_back();
        return s;
    }
};

TEST_F(JwwWriteTest, TheHeaderNamesAndSettingsStandWhereTheFileSays) {
    emptyNames();
    std::string b = written();
    // The sum is 2,556 bytes up to the names, 544 for 272 empty names, 1,320 of settings, then a
    // two-byte record count and a two-byte block count, both 0.
    ASSERT_EQ(b.size(), 4424u);
    EXPECT_EQ(hex(b.substr(0, 12)), "4A 77 77 44 61 74 61 2E E6 00 00 00");
    // The length byte 0x0B stands in a literal of its own because the F after it is a hex digit
    // and would be taken into the escape.
    EXPECT_EQ(b.substr(12, 12), "\x0B" "From Qelvra");
    // The bytes are the paper code 3, the current group 0, then group 0 itself: state 3, layer 0,
    // scale 100 as a double and a zero. Its first two layers follow in eight bytes each, state 3
    // for the current one and 2 for the next.
    EXPECT_EQ(hex(b.substr(24, 8 + 20 + 16)),
              "03 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 59 40 00 00 00 00 "
              "03 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00");
    // A group block is 20 bytes and 16 layers of 8, so 148. Group 1 therefore starts at 32 + 148 =
    // 180, and its state is 2 because it is visible but not current.
    EXPECT_EQ(hex(b.substr(180, 4)), "02 00 00 00");
    EXPECT_EQ(hex(b.substr(2556, 2)), "01 00");
    JwwArchive a(b);
    a.seek(2540);
    // The sheet's lower left corner, measured from its centre: half of 420 by 297, negated.
    EXPECT_EQ(a.f64(), -210.0);
    EXPECT_EQ(a.f64(), -148.5);
    a.seek(3100 + 900);
    EXPECT_EQ(a.f64(), 42000.0);
    EXPECT_EQ(a.f64(), 42000.0);
    EXPECT_EQ(a.f64(), 29700.0);
    EXPECT_EQ(hex(b.substr(4420)), "00 00 00 00");   // no records, then the empty block list

    // Names, group scales, hidden layers and the record count.
    DrawingLayerNames[d][0][0] = "壁";
    DrawingGroupNames[d][15] = "平面図";
    LayerVisible[d][3][4] = 0;
    GroupVisible[d][2] = 0;
    context.Write.GroupScales[3] = 0.5f;
    entity(ekLine, 0, 0, 10, 10);
    entity(ekPoint, 5, 5);
    b = written();
    // The length counts the closing zero byte: two Shift-JIS bytes and the zero make 3.
    EXPECT_EQ(hex(b.substr(2556, 4)), "03 95 C7 00");
    a = JwwArchive(b);
    a.seek(32 + 3 * 148 + 8);
    // The scale written for a group is the drawing's scale divided by the group's own: 100 / 0.5 =
    // 200.
    EXPECT_EQ(a.f64(), 200.0);
    a.seek(32 + 2 * 148);
    EXPECT_EQ(a.u32(), 2u);
    a.seek(32 + 3 * 148 + 20 + 4 * 8);
    EXPECT_EQ(a.u32(), 2u);
    const size_t at = countAt(b);
    EXPECT_EQ(b.substr(at - 1320 - 8, 8), "\x07" + Utf8ToSjis("平面図") + std::string(1, '\0'));
    // After the count of 2, a class is introduced by FF FF, the version 0xE6 (230, as in the
    // header), the length of its name, 8, and the name itself.
    EXPECT_EQ(hex(b.substr(at, 2 + 6 + 8)), "02 00 FF FF E6 00 08 00 43 44 61 74 61 53 65 6E");
    EXPECT_EQ(hex(b.substr(b.size() - 2)), "00 00");
}

TEST(JwwPaper, CodesByRoundedWidth) {
    // The last five widths probe the limits. 1175 gets code 0 but 1174.5 gets 1, so that half must
    // not round up. 210 matches no larger sheet and gets 3, the same code as 420, not the 4 of
    // 297.
    const float widths[] = {1189, 841, 594, 420, 297, 1175, 1174.5f, 414.5f, 364, 210};
    const uint32_t codes[] = {0, 1, 2, 3, 4, 0, 1, 4, 4, 3};
    for (size_t i = 0; i < std::size(widths); ++i) EXPECT_EQ(JwwPaperCode(widths[i]), codes[i]) << widths[i];
}

TEST_F(JwwWriteTest, ALineRecordIsItsPrefixAndFourPaperCoordinates) {
    TDrawEntity& e = entity(ekLine, 0, 0, 42000, 0);
    e.Layer = 5, e.Group = 1;
    const std::string b = written();
    const size_t at = b.find("CDataSen") + 8;
    EXPECT_EQ(hex(b.substr(at, 13)), "00 00 00 00 01 02 00 05 00 01 00 00 00");
    JwwArchive a(b);
    a.seek(at + 13);
    // Paper coordinates are millimetres from the sheet's centre with Y upwards, while the store
    // counts from the top left with Y downwards. X 42000 gives 42000 / 100 - 210 = 210, and Y 0
    // gives 148.5.
    for (double v : {-210.0, 148.5, 210.0, 148.5}) EXPECT_EQ(a.f64(), v);
    // Four doubles end the record, and just the two-byte block count may follow it.
    EXPECT_EQ(a.pos(), b.size() - 2);
}

TEST_F(JwwWriteTest, LaterRecordsCarryTheirClassIndex) {
    struct Case {
        int lines;
        const char* tag;
    };
    for (const Case& c : {Case{3, "05 80"}, Case{300, "2E 81"}, Case{0, "01 80"}}) {
        SCOPED_TRACE(c.lines);
        clear();
        for (int i = 0; i < c.lines; ++i) entity(ekLine, 0, 0, 1, 1);
        entity(ekArc, 0, 0, 10, 0, 0, 90);
        entity(ekArc, 0, 0, 10, 0, 0, 90);
        const std::string b = written();
        // 73 is the length of an arc record: the 13-byte prefix, seven doubles and a four-byte
        // flag. The second arc's tag comes straight after it.
        EXPECT_EQ(hex(b.substr(b.find("CDataEnko") + 9 + 73, 2)), c.tag);
    }
    // The single dimension's whole record stream.
    clear();
    TDrawEntity& dim = entity(ekDimension, 0, 0, 1000, 0, 500, -300);
    dim.LineType = 250;
    const std::string b = written();
    JwwArchive a(b);
    a.seek(countAt(b));
    // One dimension becomes four records: its line, its value as text and a point at either end.
    EXPECT_EQ(a.u16(), 4);
    // The explicit length keeps the zero bytes inside the literal, and the split before the C
    // stops that letter from being read as part of the hex escape.
    EXPECT_EQ(a.view(14), std::string("\xFF\xFF\xE6\x00\x08\x00" "CDataSen", 14));
    a.skip(45);
    EXPECT_EQ(a.view(15), std::string("\xFF\xFF\xE6\x00\x09\x00" "CDataMoji", 15));
    a.skip(13 + 4 * 8 + 4 + 4 * 8);
    EXPECT_EQ(a.string(), "ＭＳ ゴシック");
    EXPECT_EQ(a.string(), "1,000");
    EXPECT_EQ(a.view(14), std::string("\xFF\xFF\xE6\x00\x08\x00" "CDataTen", 14));
    a.skip(33);
    // The line class and line took 1 and 2, the text class and text 3 and 4, so the point class is
    // 5 and the second point refers back to it. 33 bytes are the prefix, two doubles and a
    // four-byte number.
    EXPECT_EQ(hex(a.view(2)), "05 80");
    a.skip(33);
    EXPECT_EQ(hex(a.view(2)), "00 00");
    EXPECT_TRUE(a.atEnd());
}

TEST_F(JwwWriteTest, ArcRecordsOfEveryRoundKind) {
    struct Case {
        const char* what;
        TDrawEntity e;
        double cx, cy, r, start, sweep, tilt, flat;
        uint32_t whole;
    };
    auto make = [](uint8_t kind, float x1, float y1, float x2, float y2, float z1, float z2, int32_t pattern = 0) {
        TDrawEntity e;
        e.Kind = kind, e.Step = 1, e.LineType = 1;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2, e.Pattern = pattern;
        return e;
    };
    // A circle is stored by its bounding box, and half the width gives the radius: 4000 by 2000
    // makes 20 mm, still with flatness 1. Arcs hold centre, radius, flatness and angles in
    // degrees; the sweep is end minus start, so 300 to 60 is written as -240 degrees. An
    // elliptical arc's tilt is in Pattern in thousandths of a degree, 45000 being 45 degrees.
    const Case cases[] = {
        {"circle", make(ekCircle, 20000, 13850, 22000, 15850, 0, 0), 0, 0, 10, 0, 2 * Pi, 0, 1, 0},
        {"wide circle", make(ekCircle, 20000, 13850, 24000, 15850, 0, 0), 10, 0, 20, 0, 2 * Pi, 0, 1, 0},
        {"arc", make(ekArc, 21000, 14850, 1000, 0, 30, 120), 0, 0, 10, Pi / 6, Pi / 2, 0, 1, 0},
        {"arc over 0", make(ekArc, 21000, 14850, 1000, 0, 300, 60), 0, 0, 10, 300 * Pi / 180, -4 * Pi / 3, 0, 1, 0},
        {"ellipse", make(ekEllipse, 21000, 14850, 1000, 0.5f, 30, 0), 0, 0, 10, 0, Pi, Pi / 6, 0.5, 1},
        {"elliptical arc", make(ekEllipticalArc, 21000, 14850, 1000, 0.25f, 0, 90, 45000), 0, 0, 10, 0, Pi / 2,
         Pi / 4, 0.25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        add(d, c.e);
        const std::string b = written();
        JwwArchive a = firstFields(b, "CDataEnko");
        for (double v : {c.cx, c.cy, c.r, c.start, c.sweep, c.tilt, c.flat}) EXPECT_NEAR(a.f64(), v, 1e-12);
        EXPECT_EQ(a.u32(), c.whole);
    }
}

TEST_F(JwwWriteTest, ColoursLineTypesAndWhatIsLeftOut) {
    struct Case {
        TColor colour;
        int32_t lineType;
        const char* prefix;   // line type number and pen colour number
    };
    // The line type map is not one to one: types 1 and 6 both become 1, so a type 6 line cannot be
    // told from type 1 after saving.
    const Case cases[] = {{0x0000FF, 1, "01 04 00"}, {0x808080, 2, "03 09 00"}, {0x000000, 6, "01 02 00"},
                          {0xFF0000, 13, "09 06 00"}, {0x808000, 3, "02 01 00"}, {0xFF00FF, 5, "07 08 00"}};
    for (const Case& c : cases) {
        clear();
        TDrawEntity& e = entity(ekLine, 0, 0, 1, 1);
        e.Colour = c.colour, e.LineType = c.lineType;
        const std::string b = written();
        EXPECT_EQ(hex(b.substr(b.find("CDataSen") + 8 + 4, 3)), c.prefix) << c.colour;
    }
    // White, undone, deleted, step 0 and the kinds without a record: nothing at all.
    emptyNames();
    clear();
    // The drawing stands at step 2, so the text of step 3 counts as undone, while -1 marks the
    // point as deleted.
    DrawingStep[d] = 2;
    entity(ekLine, 0, 0, 1, 1).Colour = 0xFFFFFF;
    entity(ekText, 0, 0).Step = 3;
    entity(ekPoint, 0, 0).Step = -1;
    entity(ekCircle, 0, 0, 1, 1).Step = 0;
    for (uint8_t kind : {3, 7, 9, 10, 31, 32, 33, 34, 35}) entity(kind, 0, 0, 1, 1);
    EXPECT_EQ(written().size(), 4424u);
}

// The faces a rectangle, an ellipse or a filled circle keep beside their
// outline have no pen: they show only by a fill, which JWW holds for round
// figures alone. Filled round figures are round solids in their fill colour.
TEST_F(JwwWriteTest, FacesWithNoPenAreLeftOutAndFilledRoundFiguresAreSolids) {
    emptyNames();
    clear();
    constexpr TColor NoPen = 0x1FFFFFFF;
    // Covers faces tied to a negative PolyIndex and one with a positive index; all must be
    // dropped, whatever the sign.
    for (int i = 0; i < 4; ++i) {
        TDrawEntity& face = entity(ekLine, 0, 0, 100, 100);
        face.Colour = NoPen, face.LineType = 6, face.BrushStyle = 2, face.PolyIndex = i < 3 ? -(i + 1) : 4;
    }
    TDrawEntity& ring = entity(ekEllipse, 0, 0, 100, 0.5f, 0);
    ring.Colour = NoPen, ring.BrushStyle = 2;
    EXPECT_EQ(written().size(), 4424u);

    struct Case {
        const char* what;
        TDrawEntity e;
        double p[8];
    };
    auto make = [](uint8_t kind, float x1, float y1, float x2, float y2, float z1, float z2) {
        TDrawEntity e;
        e.Kind = kind, e.Step = 1, e.LineType = 1, e.Colour = NoPen, e.FillColour = 0x123456, e.BrushStyle = 1;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2;
        return e;
    };
    // The doubles are centre, radius, flatness, tilt, start, sweep and a last one that is 100 for
    // a sector and 0 for a full figure. The order differs from an arc record, and the sweep is
    // taken forwards: 300 to 60 degrees gives 120, that is 2π/3.
    const Case cases[] = {
        {"circle", make(ekCircle, 20000, 13850, 22000, 15850, 0, 0), {0, 0, 10, 1, 0, 0, 2 * Pi, 0}},
        {"ellipse", make(ekEllipse, 21000, 14850, 1000, 0.5f, 30, 0), {0, 0, 10, 0.5, Pi / 6, 0, 2 * Pi, 0}},
        {"sector over 0", make(ekSector, 21000, 14850, 1000, 1, 300, 60), {0, 0, 10, 1, 0, 300 * Pi / 180, 2 * Pi / 3, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        add(d, c.e);
        const std::string b = written();
        EXPECT_EQ(b.find("CDataEnko"), std::string::npos);
        const size_t at = b.find("CDataSolid");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(hex(b.substr(at + 10 + 4, 3)), "65 0A 00");   // line type 101, colour code 10
        JwwArchive a = firstFields(b, "CDataSolid");
        for (double v : c.p) EXPECT_NEAR(a.f64(), v, 1e-6);
        EXPECT_EQ(a.u32(), 0x123456u);
    }
    // Its pen drawn apart from the fill: an arc besides.
    clear();
    TDrawEntity both = make(ekCircle, 20000, 13850, 22000, 15850, 0, 0);
    both.Colour = 0xFF0000;
    add(d, both);
    const std::string b = written();
    EXPECT_NE(b.find("CDataEnko"), std::string::npos);
    EXPECT_NE(b.find("CDataSolid"), std::string::npos);
}

TEST_F(JwwWriteTest, TextRecordsCarryStyleDirectionFontAndSize) {
    struct Case {
        uint16_t style;
        int32_t polyIndex;
        uint8_t font;
        int32_t kind;
        uint16_t flags;
        const char* fontName;
    };
    // Style bit 0x0001 alone adds 20000 to the kind, together with 0x1000 it adds 10000, and the
    // other two styles add nothing. Index 9 lies past the font list and index 2 is its third font,
    // yet both write the first name.
    const Case cases[] = {{0x1001, 0, 0, 10000, 0, "ＭＳ ゴシック"}, {0x0110, -3, 1, 0, 0x20, "ＭＳ 明朝"},
                          {0x0001, 0, 9, 20000, 0, "ＭＳ ゴシック"}, {0x0000, 0, 2, 0, 0, "ＭＳ ゴシック"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        clear();
        TDrawEntity& e = entity(ekText, 21000, 14850, 0, 0, 1000);
        e.Text = "寸法ABC";
        e.BrushStyle = c.style, e.PolyIndex = c.polyIndex, e.Width = c.font, e.Pattern = 90;
        e.LineType = 2500, e.FillColour = 2000;
        const std::string b = written();
        EXPECT_EQ(hex(b.substr(b.find("CDataMoji") + 9 + 11, 2)), c.flags == 0x20 ? "20 00" : "00 00");
        JwwArchive a = firstFields(b, "CDataMoji");
        // The text starts at the sheet's centre. Its length of 1000 is 10 mm on paper, and at 90
        // degrees that puts the end at (0, 10).
        for (double v : {0.0, 0.0, 0.0, 10.0}) EXPECT_NEAR(a.f64(), v, 1e-9);
        EXPECT_EQ(a.i32(), c.kind);
        // Sizes of a text are stored in thousandths of a millimetre. The width 2000 is written as
        // 2 × 0.85 = 1.7, while the height 2500 goes out unchanged as 2.5.
        EXPECT_NEAR(a.f64(), 2.0 * 0.85, 1e-12);
        EXPECT_EQ(a.f64(), 2.5);
        EXPECT_EQ(a.f64(), 0.0);
        EXPECT_EQ(a.f64(), 90.0);
        EXPECT_EQ(a.string(), c.fontName);
        EXPECT_EQ(a.string(), "寸法ABC");
    }
}

TEST_F(JwwWriteTest, DimensionValuesAndWhereTheValueEnds) {
    struct Case {
        float x1, y1, x2, y2;
        int32_t pattern;
        const char* value;
        double endX, endY;   // for the value drawn at paper (10, 20) with height 150
    };
    // The value's start (10, 20) on paper is (22000, 12850) in the store.
    const Case cases[] = {
        {0, 0, 12345.4f, 0, 0, "12,345", 165, 20},
        {0, 0, 999.5f, 0, 0, "1,000", 165, 20},
        {0, 0, 2.5f, 0, 0, "2", 165, 20},
        {0, 0, 3000, 4000, 53, "5,000", 15 + std::cos(53 * Pi / 180) * 150, 15 + std::sin(53 * Pi / 180) * 150},
        {7, 0, 7, 1234, 90, "1,234", 10, 165},
        {0, 0, 500, 1234, 90, "1,234", 15 + std::cos(Pi / 2) * 150, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        clear();
        TDrawEntity& e = entity(ekDimension, c.x1, c.y1, c.x2, c.y2, 22000, 12850);
        e.Pattern = c.pattern, e.LineType = 150;
        const std::string b = written();
        JwwArchive a = firstFields(b, "CDataMoji");
        EXPECT_NEAR(a.f64(), 10, 1e-9);
        EXPECT_NEAR(a.f64(), 20, 1e-9);
        // The end lies 150 along the text's angle from a point moved 5 right and 5 down, (15, 15).
        // A level or upright dimension line keeps the start's other coordinate: the first row ends
        // at (15 + 150, 20), the fifth at (10, 15 + 150).
        EXPECT_NEAR(a.f64(), c.endX, 1e-9);
        EXPECT_NEAR(a.f64(), c.endY, 1e-9);
        EXPECT_EQ(a.i32(), 0);
        // A dimension's text size is in hundredths of a millimetre, unlike a plain text's: 150
        // gives 1.5 for both width and height.
        EXPECT_EQ(a.f64(), 1.5);
        EXPECT_EQ(a.f64(), 1.5);
        a.skip(16);
        a.string();
        EXPECT_EQ(a.string(), c.value);
    }
}

TEST_F(JwwWriteTest, AValueNeverDrawnIsPlacedOnACopy) {
    TDrawEntity& e = entity(ekDimension, 1000, 5000, 3000, 5000);
    e.LineType = 200;
    const std::string b = written();
    // Z1 and Z2 both 0 mean that the value has no place yet. The writer works one out for the
    // record, and the entity must keep its zeros because saving may not change the drawing.
    EXPECT_EQ(e.Z1, 0);
    EXPECT_EQ(e.Z2, 0);
    JwwArchive a = firstFields(b, "CDataMoji");
    const double x = a.f64(), y = a.f64();
    // Above the middle of the line, not at the sheet's corner.
    EXPECT_GT(x, -210 + 10 - 5);
    EXPECT_LT(x, -210 + 20);
    EXPECT_NEAR(y, 148.5 - 50, 1e-6);
}

TEST_F(JwwWriteTest, LongTextsAndManyRecordsTakeTheLongForms) {
    const std::string text(300, 'a');
    entity(ekText, 100, 100).Text = text;
    for (int i = 0; i < 70000; ++i) entity(ekLine, float(i), 0, float(i), 100);
    // The second circle's class index lies past 0x7FFF: the long tag.
    entity(ekCircle, 0, 0, 200, 200);
    entity(ekCircle, 0, 0, 400, 400);
    const std::string b = written();
    JwwArchive a(b);
    a.seek(countAt(b));
    // A count that does not fit two bytes is written as 0xFFFF and then in four bytes: one text,
    // 70,000 lines and two circles.
    EXPECT_EQ(a.u16(), 0xFFFF);
    EXPECT_EQ(a.u32(), 70003u);
    // The lines are written first and use numbers 1 to 70001, so the arc class is 70002, 0x11172.
    // The long tag is FF 7F followed by that number in four bytes with the top bit set.
    EXPECT_EQ(hex(b.substr(b.find("CDataEnko") + 9 + 73, 6)), "FF 7F 72 11 01 80");
    const uint8_t r = newDrawing();
    const FileResult result = ReadJwwBytes(b, "/w/many.jww", r, context);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Read.Lines, 70000);
    EXPECT_EQ(result.Read.Circles, 2);
    EXPECT_EQ(result.Read.Texts, 1);
    const std::vector<TDrawEntity*> read = entities(r);
    ASSERT_EQ(read.size(), 70003u);
    // Records come back sorted by class, not in the order drawn: lines at 0 to 69999, circles at
    // 70000 and 70001, and last the text that was added first. The second circle's box of 400
    // returns as radius 200.
    EXPECT_NEAR(read[70001]->X2, 200, 1e-3);
    EXPECT_EQ(read.back()->Text, text);
    EXPECT_EQ(read[69999]->X1, 69999);
}

TEST_F(JwwWriteTest, ARoundTripThroughTheReaderKeepsTheDrawing) {
    context.Write.GroupScales[2] = 2;
    DrawingLayerNames[d][2][3] = "壁";
    DrawingGroupNames[d][2] = "平面図";
    auto put = [&](uint8_t kind, uint8_t group, float x1, float y1, float x2, float y2, float z1, float z2) -> TDrawEntity& {
        TDrawEntity& e = entity(kind, x1, y1, x2, y2, z1, z2);
        e.Group = group, e.Layer = 3;
        return e;
    };
    TDrawEntity& line = put(ekLine, 0, 1000, 2000, 3000, 4000, 0, 0);
    line.Colour = 0xFF0000, line.LineType = 2;
    put(ekLine, 2, 100, 200, 300, 400, 0, 0).LineType = 13;
    put(ekArc, 2, 5000, 6000, 700, 0, 30, 120);
    put(ekCircle, 0, 1000, 1000, 3000, 3000, 0, 0);
    put(ekEllipticalArc, 0, 9000, 9000, 800, 0.5f, 10, 200).Pattern = 30000;
    TDrawEntity& text = put(ekText, 2, 4000, 4500, 0, 0, 0, 0);
    text.Text = "壁の厚さ", text.LineType = 1250, text.FillColour = 1250, text.Width = 1, text.PolyIndex = -1;
    text.BrushStyle = 0x1000, text.Pattern = 30;
    put(ekPoint, 0, 7000, 8000, 0, 0, 0, 0);
    TDrawEntity& dim = put(ekDimension, 0, 1000, 10000, 4000, 10000, 2500, 9800);
    dim.LineType = 250, dim.Colour = 0x808080;

    // The target already exists, so this also checks that a successful save replaces the old
    // content.
    std::ofstream(path("plan.jww"), std::ios::binary) << "before";
    const FileResult saved = FormatRow(FileFormat::Jww).Write(d, path("plan.jww"), context);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    EXPECT_EQ(saved.Status, "保存しました");
    const uint8_t r = newDrawing();
    const FileResult read = FormatRow(FileFormat::Jww).Read(path("plan.jww"), r, context);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(DrawingLayerNames[r][2][3], "壁");
    EXPECT_EQ(DrawingGroupNames[r][2], "平面図");
    EXPECT_EQ(DrawingGroupScales[r][2], 2.0f);
    EXPECT_EQ(DrawingScale[r], 100);
    const std::vector<TDrawEntity*> e = entities(r);
    ASSERT_EQ(e.size(), 11u);   // 3 lines, 3 arcs, 2 texts, 3 points
    auto near = [](const TDrawEntity* x, std::initializer_list<float> v) {
        const float* f[] = {&x->X1, &x->Y1, &x->X2, &x->Y2, &x->Z1, &x->Z2};
        size_t i = 0;
        for (float want : v) EXPECT_NEAR(*f[i++], want, 1e-3) << int(x->Kind) << " field " << i;
    };
    EXPECT_EQ(e[0]->Kind, ekLine);
    near(e[0], {1000, 2000, 3000, 4000});
    EXPECT_EQ(e[0]->Colour, TColor(0xFF0000));
    EXPECT_EQ(e[0]->LineType, 2);
    EXPECT_EQ(e[0]->Layer, 3);
    near(e[1], {100, 200, 300, 400});
    EXPECT_EQ(e[1]->Group, 2);
    EXPECT_EQ(e[1]->LineType, 13);
    near(e[2], {1000, 10000, 4000, 10000});   // the dimension's line
    EXPECT_EQ(e[2]->Colour, TColor(0x808080));
    near(e[3], {5000, 6000, 700, 1, 30, 120});
    // The circle returns in the centre form: box 1000 to 3000 becomes centre 2000, radius 1000,
    // flatness 1 and angles 0 to 360.
    near(e[4], {2000, 2000, 1000, 1, 0, 360});
    near(e[5], {9000, 9000, 800, 0.5f, 10, 200});
    EXPECT_EQ(e[5]->Pattern, 30000);
    EXPECT_EQ(e[6]->Kind, ekText);
    EXPECT_EQ(e[6]->Text, "壁の厚さ");
    near(e[6], {4000, 4500});
    EXPECT_EQ(e[6]->LineType, 1250);
    EXPECT_EQ(e[6]->Width, 1);
    EXPECT_EQ(e[6]->BrushStyle, 0x1000);
    EXPECT_LT(e[6]->PolyIndex, 0);
    EXPECT_EQ(e[6]->Pattern, 30);
    EXPECT_EQ(e[7]->Text, "3,000");
    near(e[7], {2500, 9800});
    EXPECT_EQ(e[8]->Kind, ekPoint);
    near(e[8], {7000, 8000});
    near(e[9], {1000, 10000});
    near(e[10], {4000, 10000});
}

// Drawings saved by another program, read, written and read again: the same
// entities come back (their colours and line types already through the maps).
TEST_F(JwwWriteTest, ForeignDrawingsComeBackFromTheirRewrite) {
    for (const char* name : {"2-circles-blocks.jww", "2blocks.jww", "3blocks.jww", "copy-block.jww", "non_block.jww",
                             "out1_in2.jww", "sqr-circle-blocks.jww"}) {
        SCOPED_TRACE(name);
        const uint8_t first = newDrawing();
        ASSERT_TRUE(ReadJwwFile(std::string(QELVRA_TEST_DATA) + "/jww/" + name, first, context).Ok);
        // The rewrite must use the scale, paper size and group scales the file brought with it;
        // with the fixture's own values the coordinates would be converted differently from the
        // way they were read.
        FileContext c = context;
        c.Scale = DrawingScale[first];
        c.PaperWidth = DrawingPaperWidth[first];
        c.PaperHeight = DrawingPaperHeight[first];
        c.Write.GroupScales = DrawingGroupScales[first];
        DrawingStep[first] = 1;
        const std::optional<std::string> b = WriteJwwDrawing(first, c);
        ASSERT_TRUE(b.has_value());
        const uint8_t again = newDrawing();
        ASSERT_TRUE(ReadJwwBytes(*b, name, again, context).Ok);
        std::vector<TDrawEntity*> was = entities(first), is = entities(again);
        auto order = [](std::vector<TDrawEntity*>& v) {
            // The writer groups records by class, so the first reading is put in the same order
            // before comparing by index. The sort must be stable, as entities of equal rank have
            // to keep their sequence.
            std::stable_sort(v.begin(), v.end(), [](const TDrawEntity* a, const TDrawEntity* b) {
                auto rank = [](uint8_t k) { return k == ekLine ? 0 : k == ekEllipticalArc ? 1 : k == ekText ? 2 : 3; };
                return rank(a->Kind) < rank(b->Kind);
            });
        };
        order(was);
        ASSERT_EQ(is.size(), was.size());
        ASSERT_FALSE(is.empty());
        for (size_t i = 0; i < is.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(is[i]->Kind, was[i]->Kind);
            EXPECT_EQ(is[i]->Colour, was[i]->Colour);
            EXPECT_EQ(is[i]->Group, was[i]->Group);
            EXPECT_EQ(is[i]->Layer, was[i]->Layer);
            // Texts are compared for text entities only; for other kinds the value is compared
            // with itself.
            EXPECT_EQ(is[i]->Text, was[i]->Kind == ekText ? was[i]->Text : is[i]->Text);
            // Coordinates pass through a change of units in both directions, so the tolerance
            // grows with their size: 1e-3 up to 1, then a thousandth of the value.
            for (auto f : {&TDrawEntity::X1, &TDrawEntity::Y1})
                EXPECT_NEAR(is[i]->*f, was[i]->*f, 1e-3 * std::max(1.0f, std::fabs(was[i]->*f)));
        }
        for (int g = 0; g < 16; ++g) EXPECT_EQ(DrawingGroupNames[again][g], DrawingGroupNames[first][g]);
        EXPECT_EQ(DrawingLayerNames[again], DrawingLayerNames[first]);
    }
}

TEST_F(JwwWriteTest, AFailedSaveSaysSoAndLeavesTheTargetAlone) {
    entity(ekLine, 0, 0, 10, 10);
    DrawingModified[d] = 1;
    const std::string target = path("plan.jww");
    std::ofstream(target, std::ios::binary) << "before";
    const std::vector<TDrawEntity*> before = entities(d);
    struct Case {
        const char* why;
        std::string path;
        int zeroGroup;
        const char* message;
    };
    // The first two cases fail over the path, the third in the conversion, where the group scale
    // is a divisor. That one aims at the existing file, which shows that the target is not touched
    // before the bytes are ready.
    const Case cases[] = {
        {"a missing folder", path("gone/plan.jww"), -1, "保存できません。\nフォルダが見つかりません。"},
        {"a folder in the target's place", dir, -1, "保存できません。\n同じ名前のフォルダがあります。"},
        {"a group scale of 0", target, 7, "保存できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FileContext ctx = context;
        if (c.zeroGroup >= 0) ctx.Write.GroupScales[c.zeroGroup] = 0;
        const FileResult r = FormatRow(FileFormat::Jww).Write(d, c.path, ctx);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, c.message);
    }
    // A drawing scale of 0 is refused by the conversion itself, without any file being involved.
    context.Scale = 0;
    EXPECT_FALSE(WriteJwwDrawing(d, context).has_value());
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    EXPECT_EQ(bytes, "before");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);   // no temporary file left
    // Compares the entity pointers, so it shows that no entity was added, removed, replaced or
    // moved in the list.
    EXPECT_EQ(entities(d), before);
    EXPECT_EQ(DrawingModified[d], 1);
}

}  // namespace
