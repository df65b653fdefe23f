// The JWC layout's shared pieces and the JWC reader on the files that
// tests/data/jwc/make_jwc.py writes field by field from the layout.
#include <cmath>
#include <functional>
#include "exchange/dxf_read.h"
#include "exchange/jwc/jwc_format.h"
#include "exchange/jwc/jwc_read.h"
#include "store/qls_support_test.h"

namespace {

// Checks the JWC code on two levels. The JwcFormat tests call the layout's helpers for offsets,
// angles, paper units, codes and record bytes without a drawing, while the JwcReadTest tests hand
// sample bytes to ReadJwcBytes and inspect the result. The merge flag decides where records go:
// into slot d when false, into the global PlaceBuffer when true. A refused read must leave both as
// they were, so the damaged files are tried one after another on the same slot. The sample loader
// reports an unreadable file by name and still returns.
std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(std::string(QELVRA_TEST_DATA) + "/jwc/" + name, bytes)) << name;
    return bytes;
}

TEST(JwcFormat, OffsetsAngleSplitPaperUnitsAndCodeTablesGoBothWays) {
    // The float variant moves everything after the group scales by 32 bytes.
    EXPECT_EQ(JwcOffsetsOf(false).groupFlags, 1829u);
    EXPECT_EQ(JwcOffsetsOf(false).lines, 2389u);
    EXPECT_EQ(JwcOffsetsOf(true).groupFlags, 1829u + 32);
    EXPECT_EQ(JwcOffsetsOf(true).layerVisible, 2117u + 32);
    EXPECT_EQ(JwcOffsetsOf(true).lines, 2421u);

    // The fraction counts in 65535ths: 0.5 * 65535 = 32767.5, rounded to 32768. Joining gives
    // about 12.500008 and not 12.5, which is why the expected value is written as the same
    // quotient.
    const JwcAngle a = JwcSplitAngle(12.5L);
    EXPECT_EQ(a.whole, 12);
    EXPECT_EQ(a.fraction, 32768);   // 32767.5 to even
    EXPECT_EQ(JwcJoinAngle(a), 12 + 32768 / 65535.0L);
    // A full turn stays 360 and is not wrapped to 0, which would make it look like no turn at all.
    // A negative angle gives a whole part of 0.
    EXPECT_EQ(JwcSplitAngle(360).whole, 360);
    EXPECT_EQ(JwcSplitAngle(-1).whole, 0);

    // The paper's width is 518 file units, so at 1/100 on 420 mm x = 518 gives 420 * 100 = 42000.
    // The file's y runs the other way: 518 * 297 / 420 = 366.3 is the full height and maps to 0,
    // while y = 0 maps to the drawing's upper edge.
    const JwcPaper a3{100, 420, 297};
    EXPECT_NEAR(double(a3.toX(518)), 42000, 1e-9);
    EXPECT_NEAR(double(a3.toY(366.3L)), 0, 1e-9);
    EXPECT_NEAR(double(a3.fromX(42000)), 518, 1e-9);
    EXPECT_NEAR(double(a3.fromY(0)), 366.3, 1e-9);
    EXPECT_NEAR(double(a3.fromLength(a3.toLength(51.8L))), 51.8, 1e-9);

    // Several colours share a code when written, but reading a code gives just one of them.
    // 0x0000FF is written as code 2, for instance, and comes back as 0x008080.
    const struct {
        int code;
        TColor colour;
        std::vector<TColor> written;
    } colours[] = {
        {1, 0x000000, {0x000000}}, {2, 0x008080, {0x008080, 0x00FFFF, 0x0000FF, 0xFFFFFF}},
        {3, 0x008000, {0x008000, 0x00FF00}}, {4, 0x808000, {0x808000, 0xFFFF00}},
        {5, 0xFF0000, {0x800000, 0xFF0000}}, {6, 0x800080, {0x800080, 0xFF00FF}},
    };
    for (const auto& c : colours) {
        // A colour found in none of the tables, so a call that reports success without setting the
        // value is caught.
        TColor colour = 0x123456;
        EXPECT_TRUE(JwcColourOfCode(c.code, colour));
        EXPECT_EQ(colour, c.colour);
        for (TColor w : c.written) EXPECT_EQ(JwcColourCode(w), c.code) << std::hex << w;
    }
    // Reading folds codes together, so the way back is not exact: codes 3 and 4 both become line
    // type 2, which is written as 3.
    const struct {
        int code;
        int32_t lineType;
    } lineTypes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 2}, {5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 13}};
    for (const auto& c : lineTypes) {
        int32_t lineType = 99;
        EXPECT_TRUE(JwcLineTypeOfCode(c.code, lineType));
        EXPECT_EQ(lineType, c.lineType);
    }
    // Line types without a code of their own, here 6, 0 and -3, are written as code 1.
    for (auto [lineType, code] : {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 7}, {13, 9}, {6, 1}, {0, 1}, {-3, 1}})
        EXPECT_EQ(JwcLineTypeCode(lineType), code) << lineType;
    // Codes outside the tables leave the value.
    for (int code : {0, 7, 255}) {
        TColor colour = 0x123456;
        EXPECT_EQ(JwcColourOfCode(code, colour), false);
        EXPECT_EQ(colour, 0x123456u);
    }
    int32_t lineType = 42;
    EXPECT_FALSE(JwcLineTypeOfCode(10, lineType) || JwcLineTypeOfCode(0, lineType));
    EXPECT_EQ(lineType, 42);
    // A width between two sheets takes the smaller one: 364 becomes code 4, the 297 sheet,
    // although 420 is nearer. That is why its width is not compared on the way back.
    for (auto [width, code] : {std::pair{1189, 0}, {841, 1}, {594, 2}, {420, 3}, {297, 4}, {210, 5}, {364, 4}}) {
        EXPECT_EQ(JwcPaperCode(width), code) << width;
        float w = 0, h = 0;
        EXPECT_TRUE(JwcPaperOfCode(code, w, h));
        if (width != 364) EXPECT_EQ(w, width);
    }

    // A record written and read back keeps its fields, at the layout's size.
    std::string bytes;
    JwcAppend(bytes, JwcArc{1, 2, 3, 5000, JwcSplitAngle(300), JwcSplitAngle(30), JwcSplitAngle(12.5L), 9, 4, 0x37});
    ASSERT_EQ(bytes.size(), JwcArcSize);
    const JwcArc arc = JwcArcOf(bytes);
    EXPECT_EQ(arc.flatness, 5000);
    EXPECT_EQ(arc.start.whole, 300);
    EXPECT_EQ(arc.rotation.fraction, 32768);
    EXPECT_EQ(arc.layer, 0x37);
    bytes.clear();
    JwcAppend(bytes, JwcPoint{1, 2, 0x24});
    ASSERT_EQ(bytes.size(), JwcPointSize);
    // The third field lands at byte 10, so a change in the size of the two coordinates before it
    // would show here.
    EXPECT_EQ(uint8_t(bytes[10]), 0x24);
    EXPECT_EQ(JwcHeapLocator(0x635, 0), "0636:0000,0636:0000,0");
    // Short text is padded to the full block size. The last byte is a line feed, or a blank when
    // the second argument is false.
    EXPECT_EQ(JwcTextBlock("0.1,0.0").size(), JwcBlockSize);
    EXPECT_EQ(JwcTextBlock("0.1,0.0").back(), '\n');
    EXPECT_EQ(JwcTextBlock("x", false).back(), ' ');
}

class JwcReadTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        // Texts that are read take this font number as their Width. The other kinds carry 1, so a
        // text that missed the setting would stand out.
        context.Read.SelectedFont = 2;
        // PlaceBuffer is global, so the list is replaced to let each test count only the records
        // it merged itself.
        FreeFigureList(PlaceBuffer);
        PlaceBuffer = TDList::Init();
    }
    void TearDown() override {
        FreeFigureList(PlaceBuffer);
        QlsSlotTest::TearDown();
    }
    FileResult read(const std::string& name, bool merge = false) {
        return ReadJwcBytes(fixture(name), d, merge, context);
    }

    uint8_t d = 0;
    FileContext context;
};

// A plan at 1/50 on A3 with group 1 at 1/100: a paper unit is 420 / 518 mm,
// so 259 units are 10500 drawing units of group 0.
// A record's colour takes the codes' colours through its own field, as the
// readers fill their templates: the tables' colours, and a code outside them
// leaves it; DXF numbers by their tens, with a block member's own reds.
TEST(JwcFormat, ARecordsColourTakesTheTablesThroughItsField) {
    TDrawEntity e;
    // The field is not reset between the calls: each refused code is checked against the colour
    // that the last accepted one left, 0xFF0000 after code 7 and 0x0000F7 after 256.
    e.Colour = 0x123456;
    EXPECT_TRUE(JwcColourOfCode(5, e.Colour));
    EXPECT_EQ(TColor(e.Colour), 0xFF0000u);
    EXPECT_FALSE(JwcColourOfCode(7, e.Colour));
    EXPECT_EQ(TColor(e.Colour), 0xFF0000u);
    EXPECT_TRUE(DxfDecadeColour(50, e.Colour));
    EXPECT_EQ(TColor(e.Colour), 0x00FFFFu);
    EXPECT_TRUE(DxfDecadeColour(15, e.Colour, DxfColours::BlockDecade));
    EXPECT_EQ(TColor(e.Colour), 0x0000F7u);
    EXPECT_FALSE(DxfDecadeColour(256, e.Colour));
    EXPECT_EQ(TColor(e.Colour), 0x0000F7u);
}

TEST_F(JwcReadTest, APlanBecomesItsRecordsInFileOrder) {
    struct Want {
        uint8_t kind, group, layer;
        TColor colour;
        int32_t lineType;
        // What the coordinates mean depends on the kind. A line has its two ends and a circle the
        // corners of its box: 8400 to 12600 and 2250 to 6450 give the centre 10500, 4350 and the
        // radius 2100. An arc has the centre in x1, y1, the radius in x2, the ratio of its axes in
        // y2 and its two angles in z1 and z2.
        float x1, y1, x2, y2, z1 = 0, z2 = 0;
        int32_t pattern = 0, fillColour = 0, polyIndex = 0;
        // A record that is not a text holds a single blank here, not an empty string.
        std::string text = " ";
    };
    // 533.3 * 12 / 96 is about 66.66 units. The unturned text moves by it towards smaller x and
    // larger y; the one turned by 270 degrees moves towards smaller x and smaller y.
    const float h11 = 5333 / 10.0f * 12 / 96;   // the shift of a type-11 text
    // The rows stand in file order, as they are compared by index. In the third, 100 paper units
    // are 100 * 420 / 518 * 50, about 4054 drawing units, taken from the upper edge at 14850.
    const Want want[] = {
        {ekLine, 0, 2, 0xFF0000, 2, 0, 14850, 10500, 4350},
        {ekLine, 1, 3, 0xFF0000, 2, 21000, 29700, 42000, 29700},   // codes 0 keep the line before's
        {ekLine, 0, 5, 0x808080, 13, 0, 14850 - 100 * 50 * 420 / 518.0f, 21000, 14850 - 100 * 50 * 420 / 518.0f},
        {ekCircle, 0, 0, 0x008080, 1, 8400, 2250, 12600, 6450},
        {ekArc, 0, 0, 0x008000, 1, 10500, 4350, 2100, 1, -60, 30},
        {ekEllipticalArc, 0, 0, 0x808000, 1, 10500, 4350, 2100, 0.5, 0, 360, 12500},
        {ekText, 0, 1, 0x008080, 1000, -12.5, 14862.5, -12.5f + 7 * 500, 13862.5, 0, 0, 0, 867, 0, "平面図"},
        {ekText, 0, 1, 0x800080, 5333, 10500 - h11, 4350 - h11, 10500 - h11 + 2666.5f, 4350 - h11 - 5333, 0, 0, 270,
         4533, -1, ""},
        {ekText, 0, 1, 0x008080, 1000, -12.5, 14862.5, -12.5f + 2 * 500, 13862.5, 0, 0, 0, 867, 0, "a"},   // type 0 as 1
        {ekText, 0, 1, 0x800080, 5333, -h11, 14850 + h11, -h11 + 2 * 2666.5f, 14850 + h11 - 5333, 0, 0, 0, 4533, 0,
         "b"},   // type 12 as 11
        {ekPoint, 2, 4, 0x808080, 3, 10500, 4350, 0, 0, 0, 0, 0, 0x808080},
    };
    const FileResult r = read("plan.jwc");
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Caption, " 線3 円3 文字4 点1");
    const auto got = entities(d);
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        const TDrawEntity& e = *got[i];
        const Want& w = want[i];
        EXPECT_EQ(e.Kind, w.kind);
        EXPECT_EQ(e.Group, w.group);
        EXPECT_EQ(e.Layer, w.layer);
        EXPECT_EQ(e.Colour, w.colour);
        EXPECT_EQ(e.LineType, w.lineType);
        const float got6[] = {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}, want6[] = {w.x1, w.y1, w.x2, w.y2, w.z1, w.z2};
        for (int c = 0; c < 6; ++c) EXPECT_NEAR(got6[c], want6[c], 0.01) << "coordinate " << c;
        EXPECT_EQ(e.Pattern, w.pattern);
        EXPECT_EQ(e.FillColour, w.fillColour);
        EXPECT_EQ(e.PolyIndex, w.polyIndex);
        EXPECT_EQ(e.Text, w.text);
        // Each record of an opened file gets a shape number of its own, counted from 1, so the
        // drawing's counter ends at 11.
        EXPECT_EQ(e.ShapeNo, int32_t(i + 1));
        EXPECT_EQ(e.Step, 1);
        EXPECT_EQ(e.Width, w.kind == ekText ? 2 : 1);
    }
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(DrawingShapeCounter[d], 11);
    EXPECT_EQ(DrawingScale[d], 50);
    EXPECT_EQ(DrawingPaperWidth[d], 420);
    EXPECT_EQ(DrawingPaperHeight[d], 297);
    EXPECT_EQ(DrawingGroupScales[d][0], 1);
    EXPECT_EQ(DrawingGroupScales[d][1], 0.5);
    EXPECT_EQ(DrawingGroupScales[d][2], 1);
    EXPECT_EQ(GroupVisible[d][3], 0);
    EXPECT_EQ(GroupVisible[d][2], 1);
    EXPECT_EQ(LayerVisible[d][0][5], 0);
    EXPECT_EQ(LayerVisible[d][0][4], 1);
    // Names keep their blanks; a long one is cut at its eight bytes.
    EXPECT_EQ(DrawingLayerNames[d][0][1], "壁      ");
    EXPECT_EQ(DrawingLayerNames[d][0][2], "ABCDEFGH");
    EXPECT_EQ(DrawingLayerNames[d][0][0], "        ");
    // A group name fills sixteen bytes: six for the three characters and ten blanks.
    EXPECT_EQ(DrawingGroupNames[d][0], "平面図          ");

    // The auxiliary line goes to its special layer when one is set.
    context.AuxiliaryLayer = 7;
    // The second read replaces the records of the first, so index 2 is the auxiliary line again
    // and not a leftover.
    ASSERT_TRUE(read("plan.jwc").Ok);
    EXPECT_EQ(entities(d)[2]->Layer, 7);
    EXPECT_EQ(entities(d)[2]->Group, 0);
}

TEST_F(JwcReadTest, SettingsAndTablesGiveScalePaperAndVisibility) {
    struct Case {
        const char* file;
        std::function<void(uint8_t d)> check;
    };
    const Case cases[] = {
        {"empty.jwc",
         [](uint8_t d) {
             EXPECT_TRUE(entities(d).empty());
             EXPECT_EQ(DrawingScale[d], 200);
             // "12": the "1" is taken before the whole field is seen.
             EXPECT_EQ(DrawingPaperWidth[d], 841);
             EXPECT_EQ(DrawingPaperHeight[d], 594);
             EXPECT_EQ(GroupVisible[d][0], 0);
             EXPECT_EQ(DrawingLayerNames[d][0][0], "柱      ");
             EXPECT_EQ(DrawingGroupNames[d][1], "立面            ");
             EXPECT_EQ(DrawingShapeCounter[d], 0);
         }},
        {"float.jwc",
         [](uint8_t d) {
             EXPECT_EQ(DrawingScale[d], 100);
             // The file is at 1/100 and the factor 2 puts group 1 at 1/50. Its line across the
             // paper therefore ends at 420 * 50 = 21000, not at 42000.
             EXPECT_EQ(DrawingGroupScales[d][1], 2);
             ASSERT_EQ(entities(d).size(), 1u);
             EXPECT_EQ(entities(d)[0]->Group, 1);
             EXPECT_NEAR(entities(d)[0]->X2, 50 * 420, 0.01);
         }},
        {"scale-from-settings.jwc",
         [](uint8_t d) {
             EXPECT_EQ(DrawingScale[d], 100);
             ASSERT_EQ(entities(d).size(), 1u);
             EXPECT_NEAR(entities(d)[0]->X2, 42000, 0.01);
         }},
    };
    // All the files go into one slot in turn, so the entity counts of 1 also show that the records
    // of the file before are gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const FileResult r = read(c.file);
        ASSERT_TRUE(r.Ok) << r.Message;
        c.check(d);
    }
}

TEST_F(JwcReadTest, ALineLongerThanFivePapersIsLeftOutOfAnOpenWithANote) {
    FileResult r = read("long-line.jwc");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(entities(d).size(), 1u);
    EXPECT_EQ(entities(d)[0]->ShapeNo, 2);   // the one left out still took its number
    EXPECT_EQ(r.Warning, "長い線を1本読み込みませんでした。");
    // The length limit holds for opening only: a merge keeps both lines and has nothing to report.
    r = read("long-line.jwc", true);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(items<TFigureEntity>(PlaceBuffer).size(), 2u);
    EXPECT_EQ(r.Warning, "");
}

TEST_F(JwcReadTest, ADamagedFileIsRefusedAndNothingReadIsKept) {
    const std::string plan = fixture("plan.jwc");
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
        // True where the damage lies in the names at the file's end: opening fails on it, while a
        // merge succeeds.
        bool mergeReads = false;
    };
    const Case cases[] = {
        {"paper field 3a", fixture("paper-3a.jwc"), JwcNotJwcMessage},
        {"a settings line short of its commas", fixture("no-comma.jwc"), JwcNotJwcMessage},
        {"only the text blocks", plan.substr(0, 800), JwcDamagedMessage},
        {"a cut fixed table", plan.substr(0, 1800), JwcDamagedMessage},
        {"a cut record", plan.substr(0, 2389 + 30), JwcDamagedMessage},
        {"a heap without its 0", fixture("heap-without-zero.jwc"), JwcDamagedMessage},
        {"counts promising more records", fixture("more-counted.jwc"), JwcDamagedMessage},
        {"no scale anywhere", fixture("no-scale.jwc"), JwcDamagedMessage},
        {"no names", fixture("no-names.jwc"), JwcDamagedMessage, true},
        {"cut in the names", plan.substr(0, plan.size() - 100), JwcDamagedMessage, true},
    };
    TDList* const entitiesBefore = DrawingEntities[d];
    // One record in the drawing and one in the buffer, so that a refused read which empties or
    // replaces either list is noticed.
    DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, TDrawEntity{.Kind = ekLine, .Step = 1}));
    PlaceBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{.Kind = ekPoint}));
    TDList* bufferBefore = PlaceBuffer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool merge : {false, true}) {
            const FileResult r = ReadJwcBytes(c.bytes, d, merge, context);
            if (merge && c.mergeReads) {
                EXPECT_TRUE(r.Ok);
                // This merge succeeded and filled the buffer. It is rebuilt with its one record
                // and the remembered address is renewed with it, or the later cases would compare
                // against a list already freed.
                FreeFigureList(PlaceBuffer);
                PlaceBuffer = bufferBefore = TDList::Init();
                PlaceBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{.Kind = ekPoint}));
                continue;
            }
            EXPECT_FALSE(r.Ok);
            EXPECT_EQ(r.Message, c.message);
            EXPECT_EQ(DrawingEntities[d], entitiesBefore);
            EXPECT_EQ(entities(d).size(), 1u);
            // The slot's own scale and layer name, which differ from the plan's 50 and 壁, show
            // that no settings were taken over before the damage was found.
            EXPECT_EQ(DrawingScale[d], 100);
            EXPECT_EQ(DrawingLayerNames[d][0][1], "レイヤ0-1");
            EXPECT_EQ(PlaceBuffer, bufferBefore);
            EXPECT_EQ(items<TFigureEntity>(PlaceBuffer).size(), 1u);
        }
    }
    // A file that cannot be opened gives the same message as one that is not JWC.
    EXPECT_EQ(ReadJwcFile("/nonexistent/plan.jwc", d, context).Message, JwcNotJwcMessage);
}

}  // namespace
