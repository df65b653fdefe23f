// The DXF writer: its number forms, the frame of an empty drawing to the
// byte, every entity kind as the file carries it, and the failures that
// leave the target alone. Writing never changes the drawing.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>
#include "exchange/dxf_write_support_test.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "store/dxf_layers.h"

namespace {

// The long double values are narrowed to double before DxfFixed sees them, as the writer's
// coordinates are checked in double. Twelve significant digits are settled before the three
// decimals: 123456789012.6 becomes 123456789013 and then gains .000, and 1234567890.123 loses its
// last digit to become 1234567890.120.
TEST(DxfNumberForms, GeneralFixedAndIntegerAsTheFileWritesThem) {
    struct Case {
        // Held in long double so that a product such as 420.7f * 100 reaches DxfGeneral without a
        // further rounding. The float is 420.70001220703125, and its product shows as
        // 42070.0012207031 in the general form and as 42070.001 in the fixed one.
        long double value;
        const char* general;   // nullptr: not a header value
        const char* fixed;
    };
    const Case cases[] = {
        {420.0L * 100, "42000", "42000.000"},
        {420.5L * 100, "42050", "42050.000"},
        {420.5L, "420.5", "420.500"},
        // Not exact in single precision: its single-precision value shows.
        {(long double)420.7f * 100, "42070.0012207031", "42070.001"},
        {0, "0", "0.000"},
        {-0.0004L, nullptr, "0.000"},
        {-0.0L, nullptr, "0.000"},
        {-12.5L, nullptr, "-12.500"},
        {0.0005L, nullptr, "0.001"},      // halves away from zero
        {-0.0005L, nullptr, "-0.001"},
        {1.0005, nullptr, "1.000"},        // the double lies just below the half
        {2.0005, nullptr, "2.001"},        // and this one just above
        {0.41421356237, nullptr, "0.414"},
        {999999999.9996L, nullptr, "1000000000.000"},
        {1234567890.123L, nullptr, "1234567890.120"},   // twelve significant digits
        {123456789012.6L, nullptr, "123456789013.000"},
        {1e13L, nullptr, "1E13"},                         // the general form of twelve
        {-2.5e13L, nullptr, "-2.5E13"},
    };
    // A row without a general form still has its fixed form checked, so a nullptr narrows the row
    // instead of switching it off.
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.value));
        if (c.general) EXPECT_EQ(DxfGeneral(c.value), c.general);
        EXPECT_EQ(DxfFixed(double(c.value)), c.fixed);
    }
}

TEST_F(DxfWriteTest, AnEmptyA3DrawingAt1To100IsTheGoldenFileToTheByte) {
    // Stored names would go into the layer table and change its bytes, so they are emptied before
    // the comparison.
    for (auto& group : DrawingLayerNames[d]) group.fill("");
    // What a read DXF file left: two layer colours, kept as the file gave them.
    DrawingDxfLayerColours[d][2] = "1";
    // 256 is the highest number that group x 16 + layer + 1 can give, for the last layer of the
    // last group: 15 x 16 + 15 + 1.
    DrawingDxfLayerColours[d][256] = "250";
    std::string golden;
    // An assertion, because the comparison below would tell nothing about the writer if the
    // expected bytes had not been read.
    ASSERT_TRUE(ReadFileBytes(QELVRA_TEST_DATA "/dxf_write/empty_a3_100.dxf", golden));
    // The whole file is compared as one string, so a changed line end, blank or order of records
    // fails here as surely as a wrong value.
    EXPECT_EQ(WriteDxfDrawing(d, context), golden);
    // The unnamed layers are named in the file only.
    EXPECT_EQ(DrawingLayerNames[d][0][1], "");
}

TEST_F(DxfWriteTest, LayerTableNamesEachLayerAndEntitiesCarryThoseNames) {
    // The name holds a CR and an LF. Values stand on lines of their own in a DXF file, so a raw
    // line break would shift the pairs after it. One blank replaces each of the two, hence the two
    // blanks expected below.
    DrawingLayerNames[d][0][2] = "壁\r\n1";
    DrawingLayerNames[d][1][0] = "";
    entity(ekLine, 0, 0, 10, 10).Layer = 0;   // layer 1
    TDrawEntity& wall = entity(ekLine, 0, 0, 10, 10);
    wall.Layer = 2;
    TDrawEntity& unnamed = entity(ekLine, 0, 0, 10, 10);
    // Group 1 with the first layer has the number 1 x 16 + 0 + 1 = 17, and with an empty name that
    // number becomes its name in the file.
    unnamed.Group = 1;
    const std::string file = WriteDxfDrawing(d, context);
    const std::vector<std::string> lines = crlfLines(file);
    std::vector<std::string> names;
    // Codes and values alternate, so the even lines are codes and i moves by two. The name is the
    // value of the pair after the record's start, at i + 3, and the loop stops while that index is
    // still inside the file. The word LAYER in the table's own head follows another code and is
    // not counted.
    for (size_t i = 0; i + 3 < lines.size(); i += 2)
        if (lines[i] == "  0" && lines[i + 1] == "LAYER") names.push_back(lines[i + 3]);
    // Sixteen groups of sixteen layers, named or not. The assertion also guards the fixed indexes
    // below.
    ASSERT_EQ(names.size(), 256u);
    EXPECT_EQ(names[0], "0");
    EXPECT_EQ(names[1], Utf8ToSjis("レイヤ0-1"));
    EXPECT_EQ(names[2], Utf8ToSjis("壁  1"));   // no value breaks the pairs
    EXPECT_EQ(names[16], "17");
    const auto e = written();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]["  8"], "0");
    EXPECT_EQ(e[1]["  8"], Utf8ToSjis("壁  1"));
    EXPECT_EQ(e[2]["  8"], "17");
    // The file says "17", but the stored name must still be empty: the substitute name stays in
    // the output.
    EXPECT_EQ(DrawingLayerNames[d][1][0], "");
}

// Layer 1 keeps the name the user gave it, in the table and on its
// entities; without one it is "0".
TEST_F(DxfWriteTest, TheFirstLayerKeepsItsNameAndIsZeroOnlyWithoutOne) {
    entity(ekLine, 0, 0, 10, 10).Layer = 0;
    for (const char* name : {"壁", ""}) {
        SCOPED_TRACE(name);
        DrawingLayerNames[d][0][0] = name;
        const std::string want = *name ? Utf8ToSjis(name) : "0";
        const std::vector<std::string> lines = crlfLines(WriteDxfDrawing(d, context));
        // The first LAYER is the name of the table and the second starts its first entry. From
        // there first[1] is the code of the next pair and first[2] its value, the layer's name.
        auto first = std::find(lines.begin(), lines.end(), "LAYER");
        ASSERT_NE(first = std::find(first + 1, lines.end(), "LAYER"), lines.end());   // the table's first entry
        // first[2] is read below, so at least three lines must be left from here on.
        ASSERT_GT(lines.end() - first, 2);
        EXPECT_EQ(first[2], want);
        const auto e = written();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]["  8"], want);
    }
}

// One drawing entity and the DXF entities it becomes.
struct KindCase {
    const char* why;
    TDrawEntity entity;
    float scale = 100, groupScale = 1;
    // The kinds expected, in file order. An empty list means that the entity leaves nothing in the
    // file.
    std::vector<std::string> types;
    std::vector<std::pair<std::string, std::string>> first;   // pairs of the first entity, in order, all of them
};

// LineType 1 is the one written as CONTINUOUS, so a case that does not care about line types can
// use the result as it is. Z1 and Z2 serve as heights for a line, as angles for an arc and as the
// text's place for a dimension.
TDrawEntity make(uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0) {
    TDrawEntity e;
    e.Kind = kind;
    e.Step = 1;
    e.LineType = 1;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2;
    return e;
}

// The entity is taken by value, so a case row can wrap make() in one expression and change its own
// copy.
TDrawEntity with(TDrawEntity e, int32_t lineType, TColor colour) {
    e.LineType = lineType;
    e.Colour = colour;
    return e;
}

// Changes the colour alone. A text must go through this and not through with(), which would
// overwrite the LineType that holds the text's size.
TDrawEntity tinted(TDrawEntity e, TColor colour) {
    e.Colour = colour;
    return e;
}

// Text reuses the line fields: LineType is the size in tenths, FillColour the width in percent
// with 0 for normal width, and PolyIndex -1 means vertical. Size 100 is thus 10 high, written as
// 7.500, three quarters of it, and placed an eighth, 1.25, right of and above the corner.
TDrawEntity text(const std::string& s, int32_t size, int32_t width, int32_t polyIndex, float x = 1000, float y = 2000) {
    TDrawEntity e = make(ekText, x, y, x, y);
    e.Text = s;
    e.LineType = size;
    e.FillColour = width;
    e.PolyIndex = polyIndex;
    return e;
}

// The last two arguments are the place of the text, which comes out at 3000 and 29700 - 1500 =
// 28200. LineType is the text's size, written as 40 x 0.75 = 30, and Pattern its angle in degrees.
TDrawEntity dimension(float x1, float y1, float x2, float y2) {
    TDrawEntity e = make(ekDimension, x1, y1, x2, y2, 3000, 1500);
    e.LineType = 40;
    e.Pattern = 30;
    e.Text = " 4000 ";
    e.Colour = 0x0000F7;
    return e;
}

using P = std::vector<std::pair<std::string, std::string>>;

TEST_F(DxfWriteTest, EachKindBecomesItsEntities) {
    const std::string layer = "0";   // layer 1, whatever its name
    // The file's y runs up from the lower edge while the stored y runs down. An A3 sheet at 1/100
    // is 29700 high, so a stored 2000 is written as 29700 - 2000 = 27700.
    const P line{{"  8", layer},      {"  6", "DASHED2"},   {" 62", "    1"},     {" 10", "1000.000"},
                 {" 20", "27700.000"}, {" 30", "0.000"},    {" 11", "5000.000"},  {" 21", "27700.000"},
                 {" 31", "0.000"}};
    // Group scale multiplies the stored values before y is turned over: with scale 2 a y of 2000
    // becomes 29700 - 4000 = 25700. At 1/50 the sheet is 14850 high, so y 200 becomes 14650, and
    // the point's radius of 25 is half a millimetre on paper. Heights change sign: 250 x 2 is
    // written as -500. A circle is stored by two corners, so 1000 to 3000 gives centre 2000 and
    // radius 1000.
    const KindCase cases[] = {
        {"a dashed red line", with(make(ekLine, 1000, 2000, 5000, 2000), 2, 0x0000F7), 100, 1, {"LINE"}, line},
        {"the line in a group of scale 2", with(make(ekLine, 1000, 2000, 5000, 2000), 2, 0x0000F7), 100, 2, {"LINE"},
         {{"  8", layer}, {"  6", "DASHED2"}, {" 62", "    1"}, {" 10", "2000.000"}, {" 20", "25700.000"},
          {" 30", "0.000"}, {" 11", "10000.000"}, {" 21", "25700.000"}, {" 31", "0.000"}}},
        {"pure red is no colour of the table", with(make(ekLine, 0, 0, 10, 0), 1, 0x0000FF), 100, 1, {"LINE"},
         {{"  8", layer}, {"  6", "CONTINUOUS"}, {" 62", "    7"}, {" 10", "0.000"}, {" 20", "29700.000"},
          {" 30", "0.000"}, {" 11", "10.000"}, {" 21", "29700.000"}, {" 31", "0.000"}}},
        {"white is not written", with(make(ekLine, 0, 0, 10, 0), 1, 0xFFFFFF), 100, 1, {}, {}},
        {"an auxiliary line is not written", with(make(ekLine, 0, 0, 10, 0), 13, 0), 100, 1, {}, {}},
        // The faces of closed figures and ellipses: their outlines are written already.
        {"an edge without a pen is not written", with(make(ekLine, 0, 0, 10, 0), 6, clNone), 100, 1, {}, {}},
        {"an ellipse without a pen is not written", with(make(ekEllipse, 100, 100, 50, 0.5f), 6, clNone), 100, 1,
         {}, {}},
        // A text's and a dimension's line-type field holds their size.
        {"a text of size 1.3 is written", text("A", 13, 0, 0), 100, 1, {"TEXT"},
         {{"  8", layer}, {" 10", "1000.163"}, {" 20", "27700.162"}, {" 30", "0.000"}, {" 40", "0.975"},
          {" 41", "1"}, {" 50", "0"}, {" 62", "    7"}, {"  1", "A"}, {"  7", "STANDARD"}}},
        {"a dimension of text size 13 is written", [] {
             // 13 is the line type that keeps an auxiliary line out of the file. As the size of a
             // dimension's text it must not have that effect, so the four parts are still
             // expected.
             TDrawEntity e = dimension(1000, 2000, 5000, 2000);
             e.LineType = 13;
             return e;
         }(), 100, 1, {"LINE", "CIRCLE", "CIRCLE", "TEXT"}, {}},
        {"a transparent line draws solid", with(make(ekLine, 0, 0, 10, 0), 6, 0x808080), 100, 1, {"LINE"},
         {{"  8", layer}, {"  6", "CONTINUOUS"}, {" 62", "    8"}, {" 10", "0.000"}, {" 20", "29700.000"},
          {" 30", "0.000"}, {" 11", "10.000"}, {" 21", "29700.000"}, {" 31", "0.000"}}},
        {"a line that differs in height only", make(ekLine, 5, 5, 5, 5, 0, 250), 100, 2, {"LINE"},
         {{"  8", layer}, {"  6", "CONTINUOUS"}, {" 62", "    7"}, {" 10", "10.000"}, {" 20", "29690.000"},
          {" 30", "0.000"}, {" 11", "10.000"}, {" 21", "29690.000"}, {" 31", "-500.000"}}},
        {"a line of no length", make(ekLine, 5, 5, 5, 5, 7, 7), 100, 1, {}, {}},
        {"a circle", with(make(ekCircle, 1000, 1000, 3000, 3000), 4, 0xFF0000), 100, 1, {"CIRCLE"},
         {{"  8", layer}, {"  6", "CENTER2"}, {" 62", "    5"}, {" 10", "2000.000"}, {" 20", "27700.000"},
          {" 30", "0.000"}, {" 40", "1000.000"}}},
        {"a flat circle is left out", make(ekCircle, 1000, 1000, 3000, 1000), 100, 1, {}, {}},
        {"an arc", with(make(ekArc, 100, 200, 50, 1, 30, 120), 5, 0x808000), 100, 1, {"ARC"},
         {{"  8", layer}, {"  6", "PHANTOM2"}, {" 62", "    4"}, {" 10", "100.000"}, {" 20", "29500.000"},
          {" 30", "0.000"}, {" 40", "50.000"}, {" 50", "30.000"}, {" 51", "120.000"}}},
        {"a point at 1/50", with(make(ekPoint, 100, 200, 100, 200), 3, 0x0000F7), 50, 1, {"CIRCLE"},
         {{"  8", layer}, {"  6", "CONTINUOUS"}, {" 62", "    8"}, {" 10", "100.000"}, {" 20", "14650.000"},
          {" 30", "0.000"}, {" 40", "25.000"}}},
        {"a dimension", dimension(1000, 2000, 5000, 2000), 100, 1, {"LINE", "CIRCLE", "CIRCLE", "TEXT"},
         {{"  8", layer}, {"  6", "CONTINUOUS"}, {" 62", "    3"}, {" 10", "1000.000"}, {" 20", "27700.000"},
          {" 30", "0.000"}, {" 11", "5000.000"}, {" 21", "27700.000"}, {" 31", "0.000"}}},
        {"a dimension of no length", dimension(1000, 2000, 1000, 2000), 100, 1, {}, {}},
        {"a text of size 10", tinted(text("平面図", 100, 0, 0), 0x008000), 100, 1, {"TEXT"},
         {{"  8", layer}, {" 10", "1001.250"}, {" 20", "27701.250"}, {" 30", "0.000"}, {" 40", "7.500"},
          {" 41", "1"}, {" 50", "0"}, {" 62", "    3"}, {"  1", Utf8ToSjis("平面図")}, {"  7", "STANDARD"}}},
        {"a narrow text without its blanks", text("  A\tB  \r\n", 100, 80, 0), 100, 1, {"TEXT"},
         {{"  8", layer}, {" 10", "1001.250"}, {" 20", "27701.250"}, {" 30", "0.000"}, {" 40", "7.500"},
          {" 41", "0.800"}, {" 50", "0"}, {" 62", "    7"}, {"  1", "A B"}, {"  7", "STANDARD"}}},
        {"a vertical text", text("縦", 100, 0, -1), 100, 1, {"TEXT"},
         {{"  8", layer}, {" 10", "1001.250"}, {" 20", "27701.250"}, {" 30", "0.000"}, {" 40", "7.500"},
          {" 41", "1"}, {" 50", "90"}, {" 62", "    7"}, {"  1", Utf8ToSjis("縦")}, {"  7", "TATEGAKI"}}},
        {"a filled vertical text writes as a horizontal one", text("縦", 100, 0, -3), 100, 1, {"TEXT"},
         {{"  8", layer}, {" 10", "1001.250"}, {" 20", "27701.250"}, {" 30", "0.000"}, {" 40", "7.500"},
          {" 41", "1"}, {" 50", "0"}, {" 62", "    7"}, {"  1", Utf8ToSjis("縦")}, {"  7", "STANDARD"}}},
        {"a text of size 0 has normal width", text("0", 0, 80, 0), 100, 1, {"TEXT"},
         {{"  8", layer}, {" 10", "1000.000"}, {" 20", "27700.000"}, {" 30", "0.000"}, {" 40", "0.000"},
          {" 41", "1"}, {" 50", "0"}, {" 62", "    7"}, {"  1", "0"}, {"  7", "STANDARD"}}},
        {"a sector has no DXF form", make(ekSector, 100, 200, 50, 1, 30, 120), 100, 1, {}, {}},
        {"an entity at the origin with nothing set", make(ekText, 0, 0, 0, 0), 100, 1, {}, {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A case starts from an empty list, since an entity left from the case before would appear
        // among the types. The new list has to be in place before add() uses it.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        add(d, c.entity);
        context.Scale = c.scale;
        // Only group 0 is set, the group the case entities lie in.
        context.Write.GroupScales[0] = c.groupScale;
        const auto e = written();
        EXPECT_EQ(typesOf(e), c.types);
        // The pairs are compared with their order and their number, so an extra pair fails too. A
        // case that lists no pairs checks just the types.
        if (!e.empty() && !c.first.empty()) EXPECT_EQ(e[0].pairs, c.first);
    }
}

// The dimension keeps " 4000 " as its text; the screen shows its length at 30 degrees.
TEST_F(DxfWriteTest, ADimensionsMarksAndTextTakeFixedColoursAndTheValueTheScreenShows) {
    add(d, dimension(1000, 2000, 5000, 2000));
    const auto e = written();
    ASSERT_EQ(e.size(), 4u);
    // The two marks are circles of half a millimetre on paper, 0.5 x 100 = 50 in the drawing, in
    // colour 8 whatever the colour of the dimension.
    for (int i : {1, 2}) {
        EXPECT_EQ(e[i]["  6"], "CONTINUOUS");
        EXPECT_EQ(e[i][" 62"], "    8");
        EXPECT_EQ(e[i][" 40"], "50.000");
    }
    EXPECT_EQ(e[2][" 10"], "5000.000");
    // The value is the measured length, 5000 - 1000, with its comma. Unlike a text entity, this
    // one carries neither a width nor a style pair, and comparing the whole list keeps it so.
    EXPECT_EQ(e[3].pairs, (P{{"  8", "0"}, {" 10", "3000.000"}, {" 20", "28200.000"},
                             {" 30", "0.000"}, {" 40", "30.000"}, {" 50", "30"}, {" 62", "    2"}, {"  1", "4,000"}}));
}

// The stored point of parameter angle t on an ellipse turned by r, by the
// ellipse's own equation.
std::pair<double, double> onEllipse(const TDrawEntity& e, double t, double r) {
    // X2 is the half axis and Y2 the ratio of the other one to it, so 400 and 0.5 give half axes
    // of 400 and 200. The result is in stored units with y down the sheet, which is why the
    // callers subtract it from 29700.
    const double rad = std::numbers::pi / 180, a = e.X2, b = e.X2 * e.Y2;
    const double px = a * std::cos(t * rad), py = b * std::sin(t * rad);
    return {e.X1 + px * std::cos(r * rad) - py * std::sin(r * rad), e.Y1 - (px * std::sin(r * rad) + py * std::cos(r * rad))};
}

TEST_F(DxfWriteTest, EllipsesAndEllipticalArcsBecomeChordsOfOneDegree) {
    struct Case {
        const char* why;
        float from, to;
        // One chord for a full degree and one for the rest: 90.5 degrees take 90 + 1 = 91, and 350
        // to 10 degrees is taken as 350 to 370, which makes 20.
        int chords;
        double lastEnd;   // parameter angle where the last chord ends
    };
    const Case cases[] = {
        {"a quarter", 0, 90, 90, 90},
        {"a quarter and a half degree", 0, 90.5f, 91, 90.5},
        {"an arc through 0 degrees", 350, 10, 20, 370},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        TDrawEntity& arc = entity(ekEllipticalArc, 2000, 1500, 400, 0.5f, c.from, c.to);
        // An elliptical arc keeps its turn in thousandths of a degree in Pattern, while the full
        // ellipse further down keeps it in whole degrees in Z1.
        arc.Pattern = 30000;   // turned 30 degrees
        const auto e = written();
        ASSERT_EQ(e.size(), size_t(c.chords));
        const auto [sx, sy] = onEllipse(arc, c.from, 30);
        // Coordinates are written with three decimals, so half of the last digit is the most that
        // rounding may add.
        EXPECT_NEAR(e.front().number(" 10"), sx, 0.0005);
        EXPECT_NEAR(e.front().number(" 20"), 29700 - sy, 0.0005);
        const auto [ex, ey] = onEllipse(arc, c.lastEnd, 30);
        EXPECT_NEAR(e.back().number(" 11"), ex, 0.0005);
        EXPECT_NEAR(e.back().number(" 21"), 29700 - ey, 0.0005);
        // The written text of a start must equal that of the end before it, so the chords meet
        // without a gap from rounding.
        for (size_t i = 1; i < e.size(); ++i) EXPECT_EQ(e[i][" 10"], e[i - 1][" 11"]);
        EXPECT_EQ(arc.Z2, c.to);   // the drawing keeps its angles
    }
    FreeEntityList(DrawingEntities[d]);
    DrawingEntities[d] = TDList::Init();
    TDrawEntity& ellipse = entity(ekEllipse, 2000, 1500, 400, 0.5f, 45);
    ellipse.Group = 1;
    context.Write.GroupScales[1] = 2;
    const auto e = written();
    ASSERT_EQ(e.size(), 360u);
    // The last chord has to end on the very digits the first one starts with, or the outline would
    // stay open.
    EXPECT_EQ(e.front()[" 10"], e.back()[" 11"]);
    EXPECT_EQ(e.front()[" 20"], e.back()[" 21"]);
    const auto [x, y] = onEllipse(ellipse, 90, 45);
    // Chord 90 starts at the parameter angle of 90 degrees. Group 1 has scale 2, which doubles
    // both coordinates before y is turned over.
    EXPECT_NEAR(e[90].number(" 10"), 2 * x, 0.0005);
    EXPECT_NEAR(e[90].number(" 20"), 29700 - 2 * y, 0.0005);
}

TEST_F(DxfWriteTest, WritingLeavesTheDrawingAsItWas) {
    entity(ekCircle, 1000, 1000, 3000, 1000);        // degenerate
    entity(ekLine, 0, 0, 0, 0);                       // degenerate
    entity(ekEllipticalArc, 100, 100, 50, 0.5f, 350, 10);
    entity(ekLine, 0, 0, 10, 10).Step = 5;            // undone
    DrawingLayerNames[d][3][3] = "";
    // Set beforehand, so that a writer which cleared the mark as a save does would be noticed.
    DrawingModified[d] = 1;
    // The drawing's own format serves as a snapshot of its state: equal bytes before and after
    // mean that the export changed nothing this format stores.
    const std::string before = WriteQlsDrawing(d, {}, programValues());
    ASSERT_TRUE(FormatRow(FileFormat::Dxf).Write(d, path("plan.dxf"), context).Ok);
    EXPECT_EQ(WriteQlsDrawing(d, {}, programValues()), before);
    EXPECT_EQ(DrawingModified[d], 1);
    for (const TDrawEntity* e : entities(d)) EXPECT_NE(e->Step, -1);
}

TEST_F(DxfWriteTest, AFailedWriteSaysSoAndLeavesTheTargetAlone) {
    entity(ekLine, 0, 0, 10, 10);
    const std::string target = path("plan.dxf");
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file is closed before the writer meets it.
    std::ofstream(target, std::ios::binary) << "before";
    struct Case {
        const char* why;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"a missing folder", path("gone/plan.dxf"), "保存できません。\nフォルダが見つかりません。"},
        {"a folder in the target's place", dir, "保存できません。\n同じ名前のフォルダがあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const FileResult r = FormatRow(FileFormat::Dxf).Write(d, c.path, context);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, c.message);
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    EXPECT_EQ(bytes, "before");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The same target is then written with success, which shows that the failures above came from
    // their paths and that an existing file is replaced.
    ASSERT_TRUE(FormatRow(FileFormat::Dxf).Write(d, target, context).Ok);
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    EXPECT_EQ(bytes, WriteDxfDrawing(d, context));
    // The folder must hold plan.dxf alone, after two failed writes and one good one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);   // no temporary file left
}

}  // namespace
