// The JWW reader on files built byte by byte (tests/support/jww_writer.h):
// the header, the record stream, the geometry, texts and dimensions, one
// table per subject; and the drawings Jw_cad itself saved (tests/data/jww).
#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>
#include "exchange/jww/jww_read.h"
#include "store/qls_support_test.h"
#include "support/jww_writer.h"

namespace {

constexpr double Pi = 3.14159265358979;
using Attr = JwwWriter::Attr;

class JwwReadTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        context.DefaultFont = 0;
        context.Read.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝", "IPAGothic"};
    }
    std::vector<TDrawEntity*> read(const std::string& bytes) {
        result = ReadJwwBytes(bytes, "/w/plan.jww", d, context);
        EXPECT_TRUE(result.Ok) << result.Message;
        return entities(d);
    }
    // A file of one version holding what body writes after the drawing's list count.
    template <typename F> std::vector<TDrawEntity*> readRecords(int32_t version, uint16_t count, F body) {
        JwwWriter::Header h;
        h.version = version;
        return readRecords(h, count, body);
    }
    template <typename F> std::vector<TDrawEntity*> readRecords(const JwwWriter::Header& h, uint16_t count, F body) {
        JwwWriter w(h);
        w.count(count);
        body(w);
        return read(w.bytes());
    }

    uint8_t d = 0;
    FileContext context;
    FileResult result;
};

TEST_F(JwwReadTest, TheHeaderSetsPaperScalesGroupsLayersAndNames) {
    struct Case {
        const char* name;
        std::function<void(JwwWriter::Header&)> edit;
        std::function<void(uint8_t d)> check;
    };
    const Case cases[] = {
        {"paper code 5 keeps A3", [](auto& h) { h.paper = 5; },
         [](uint8_t d) { EXPECT_EQ(DrawingPaperWidth[d], 420); EXPECT_EQ(DrawingPaperHeight[d], 297); }},
        {"paper code 8", [](auto& h) { h.paper = 8; },
         [](uint8_t d) { EXPECT_EQ(DrawingPaperWidth[d], 2378); EXPECT_EQ(DrawingPaperHeight[d], 1682); }},
        {"paper code 0 is A0", [](auto& h) { h.paper = 0; },
         [](uint8_t d) { EXPECT_EQ(DrawingPaperWidth[d], 1189); EXPECT_EQ(DrawingPaperHeight[d], 841); }},
        {"group 0 at scale 0 keeps 100; group 3 at 50 is 2.0",
         [](auto& h) { h.groups[0].scale = 0; h.groups[3].scale = 50; },
         [](uint8_t d) { EXPECT_EQ(DrawingScale[d], 100); EXPECT_EQ(DrawingGroupScales[d][3], 2.0f);
                         EXPECT_EQ(DrawingGroupScales[d][0], 1.0f); }},
        {"200 and 100", [](auto& h) { h.groups[0].scale = 200; h.groups[1].scale = 100; },
         [](uint8_t d) { EXPECT_EQ(DrawingScale[d], 200); EXPECT_EQ(DrawingGroupScales[d][1], 2.0f);
                         EXPECT_EQ(DrawingGroupScales[d][0], 1.0f); }},
        {"0.005 and 0.01 are 1.0", [](auto& h) { h.groups[2].scale = 0.005; h.groups[4].scale = 0.01; h.groups[5].scale = -3; },
         [](uint8_t d) { EXPECT_EQ(DrawingGroupScales[d][2], 1.0f); EXPECT_EQ(DrawingGroupScales[d][4], 1.0f);
                         EXPECT_EQ(DrawingGroupScales[d][5], 1.0f); }},
        {"layer states 1, 2, 3 shown, 0 hidden; group state 0 hides the group",
         [](auto& h) { h.groups[1].layerStates[4] = 2; h.groups[1].layerStates[5] = 3; h.groups[1].layerStates[6] = 0;
                       h.groups[7].state = 0; h.groups[8].state = 3; },
         [](uint8_t d) { EXPECT_EQ(LayerVisible[d][1][4], 1); EXPECT_EQ(LayerVisible[d][1][5], 1);
                         EXPECT_EQ(LayerVisible[d][1][6], 0); EXPECT_EQ(LayerVisible[d][1][7], 1);
                         EXPECT_EQ(GroupVisible[d][7], 0); EXPECT_EQ(GroupVisible[d][8], 1);
                         EXPECT_EQ(LayerReadOnly[d][1][6], 0); EXPECT_EQ(GroupReadOnly[d][7], 0); }},
        {"group 5's current layer is ignored", [](auto& h) { h.groups[0].currentLayer = 3; h.groups[5].currentLayer = 9; },
         [](uint8_t d) { EXPECT_EQ(DrawingCurrentLayer[d], 3); }},
        {"names of layers and groups", [](auto& h) { h.layerNames[2][3] = "壁"; h.groupNames[15] = "平面図"; },
         [](uint8_t d) { EXPECT_EQ(DrawingLayerNames[d][2][3], "壁"); EXPECT_EQ(DrawingGroupNames[d][15], "平面図");
                         EXPECT_EQ(DrawingLayerNames[d][0][1], ""); }},
        {"version 65 takes its names from offset 1381", [](auto& h) { h.version = 65; h.layerNames[0][1] = "柱"; },
         [](uint8_t d) { EXPECT_EQ(DrawingLayerNames[d][0][1], "柱"); }},
        {"a name is cut at its zero byte", [](auto& h) { h.rawName = std::string("ab\0cd", 5); h.layerNames[0][1] = "x"; },
         [](uint8_t d) { EXPECT_EQ(DrawingLayerNames[d][0][0], "ab"); EXPECT_EQ(DrawingLayerNames[d][0][1], "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwWriter::Header h;
        c.edit(h);
        JwwWriter w(h);
        w.count(1);
        w.line({}, 0, 0, 10, 0);
        EXPECT_EQ(read(w.bytes()).size(), 1u);
        c.check(d);
    }
}

TEST_F(JwwReadTest, TheRecordStreamFindsItsClassesByDeclarationAndTag) {
    // The count before the first record; the first line declares "CDataSen"
    // (tag 0x8001), the next is tagged 0x8001.
    {
        JwwWriter w({});
        w.count(2);
        w.line({}, 0, 0, 10, 0);
        const size_t second = w.bytes().size();
        w.line({}, 0, 0, 0, 10);
        EXPECT_EQ(w.bytes().substr(second, 2), "\x01\x80");
        const auto got = read(w.bytes());
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1]->Y2, 13850);
    }
    // One class and three records: the next class declared is 0x8005.
    {
        JwwWriter w({});
        w.count(6);
        for (int i = 0; i < 3; ++i) w.line({}, 0, 0, 10, i);
        w.point({}, 1, 1);
        const size_t tagged = w.bytes().size();
        w.point({}, 2, 2);
        EXPECT_EQ(w.bytes().substr(tagged, 2), "\x05\x80");
        const auto got = read(w.bytes());
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[4]->Kind, ekPoint);
        EXPECT_EQ(got[4]->X1, 21200);
    }
    // A declaration of schema 600 in a version-420 file names no class: its records are passed over.
    {
        JwwWriter::Header h;
        h.version = 420;
        JwwWriter w(h);
        w.count(1);
        w.foreignDeclaration("CDataSen", 600);
        for (int i = 0; i < 19; ++i) w.u16(0);   // shared fields and the line's body
        EXPECT_TRUE(read(w.bytes()).empty());
    }
    // The extra word of the shared fields from version 351 on, not at 350.
    for (int32_t version : {230, 350, 351, 600}) {
        const auto got = readRecords(version, 2, [](JwwWriter& w) {
            w.line({}, 0, 0, 10, 0);
            w.line({}, 0, 0, 0, -10);
        });
        ASSERT_EQ(got.size(), 2u) << version;
        EXPECT_EQ(got[0]->X2, 22000) << version;
        EXPECT_EQ(got[1]->Y2, 15850) << version;
    }
}

// The archive's long forms: a count of 0xFFFF and a uint32, a tag of 0x7FFF
// and a uint32, a string length of 0xFF and a uint16, and the Unicode form.
TEST_F(JwwReadTest, CountsTagsAndStringsAreReadInTheirLongForms) {
    JwwWriter w({});
    w.u16(0xFFFF);
    w.u32(3);
    w.line({}, 0, 0, 10, 0);
    w.u16(0x7FFF);
    w.u32(0x80000001u);   // the line's class
    w.i32(0), w.u8(1), w.u16(2), w.u16(0), w.u16(0), w.u16(0), w.u16(0);
    for (double v : {0.0, 0.0, 0.0, -10.0}) w.f64(v);
    w.start("CDataMoji", {});
    for (double v : {0.0, 0.0, 10.0, 0.0}) w.f64(v);
    w.i32(0);
    for (double v : {3.0, 3.0, 1.0, 0.0}) w.f64(v);
    const std::string font = Utf8ToSjis("ＭＳ 明朝");
    w.u8(0xFF), w.u16(uint16_t(font.size()));
    for (char c : font) w.u8(uint8_t(c));
    const std::u16string text = u"平面図𠮷";
    w.u8(0xFF), w.u16(0xFFFE), w.u8(uint8_t(text.size()));
    for (char16_t c : text) w.u16(uint16_t(c));
    const auto got = read(w.bytes());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1]->Kind, ekLine);
    EXPECT_EQ(got[1]->Y2, 15850);
    EXPECT_EQ(got[2]->Text, "平面図𠮷");
    EXPECT_EQ(got[2]->Width, 1);   // the Mincho item
}

TEST_F(JwwReadTest, CodesOutsideTheTablesKeepWhatTheRecordBeforeLeft) {
    // A tool's template is not where the read starts: line type 1, black.
    EntityTemplate.LineType = 5;
    EntityTemplate.Colour = 0x123456;
    const auto got = readRecords(600, 5, [](JwwWriter& w) {
        w.line({.lineType = 0, .colour = 0}, 0, 0, 1, 0);
        w.line({.lineType = 5, .colour = 6}, 0, 0, 1, 0);
        w.line({.lineType = 0, .colour = 0}, 0, 0, 1, 0);
        w.solid({.lineType = 1, .colour = 10}, {0, 0, 1, 0, 1, 1, 0, 1}, 0x0000FF);
        w.line({.lineType = 9, .colour = 0, .layer = 20, .group = 17}, 0, 0, 1, 0);
    });
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0]->LineType, 1);
    EXPECT_EQ(got[0]->Colour, 0u);
    EXPECT_EQ(got[1]->LineType, 4);
    EXPECT_EQ(got[1]->Colour, 0xFF0000u);
    EXPECT_EQ(got[2]->LineType, 4);
    EXPECT_EQ(got[2]->Colour, 0xFF0000u);
    EXPECT_EQ(got[7]->LineType, 13);
    EXPECT_EQ(got[7]->Colour, 0x0000FFu);   // the solid's own colour
    // A group or layer above 15 counts as 15.
    EXPECT_EQ(got[7]->Group, 15);
    EXPECT_EQ(got[7]->Layer, 15);
}

TEST_F(JwwReadTest, BlockBodiesKeepTheStreamInStepAndTheirMembersOutOfTheDrawing) {
    const auto got = readRecords(600, 7, [](JwwWriter& w) {
        w.blockRef({}, 5, 5, 1, 1, 0, 1);   // placed with the blocks, later
        w.blockList({}, 1, "部品", 3);
        w.line({}, 0, 0, 1, 0);
        w.dimension({}, {}, 0, 0, 1, 0, {}, {});
        w.point({}, 0, 0);
        w.line({}, 0, 0, 10, 0);             // the drawing's again
        w.blockList({}, 2, "空", 0);
        w.point({}, 0, 0);                   // an empty definition has no members
    });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Kind, ekLine);
    EXPECT_EQ(got[0]->X2, 22000);
    EXPECT_EQ(got[1]->Kind, ekPoint);
}

TEST_F(JwwReadTest, TheWholeFileIsOneUndoStepWithAShapeNumberPerRecord) {
    DrawingStep[d] = 7;
    const auto got = readRecords(600, 3, [](JwwWriter& w) {
        w.line({}, 0, 0, 1, 0);
        w.solid({.colour = 3}, {0, 0, 1, 0, 1, 1, 0, 1});
        w.point({}, 0, 0);
    });
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(DrawingStep[d], 1);
    const int32_t shapes[] = {1, 2, 2, 2, 2, 3};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]->Step, 1) << i;
        EXPECT_EQ(got[i]->ShapeNo, shapes[i]) << i;
        EXPECT_EQ(got[i]->DrawState, 0) << i;
    }
    EXPECT_EQ(DrawingShapeCounter[d], 3);
}

TEST_F(JwwReadTest, LinesArcsPointsAndSolidsTakeWorldCoordinates) {
    JwwWriter::Header h;
    h.groups[1].scale = 50;   // group scale 2
    struct Case {
        const char* name;
        std::function<void(JwwWriter&)> write;
        std::function<void(const std::vector<TDrawEntity*>&)> check;
    };
    const Case cases[] = {
        {"a line at A3 1/100", [](JwwWriter& w) { w.line({}, 0, 0, 10, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekLine);
                             EXPECT_EQ(g[0]->X1, 21000); EXPECT_EQ(g[0]->Y1, 14850);
                             EXPECT_EQ(g[0]->X2, 22000); EXPECT_EQ(g[0]->Y2, 14850);
                             EXPECT_EQ(g[0]->BrushStyle, 2); EXPECT_EQ(g[0]->Width, 1); }},
        {"halved at group scale 2", [](JwwWriter& w) { w.line({.group = 1}, 0, 0, 10, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->X1, 10500); EXPECT_EQ(g[0]->Y1, 7425);
                             EXPECT_EQ(g[0]->X2, 11000); EXPECT_EQ(g[0]->Y2, 7425); EXPECT_EQ(g[0]->Group, 1); }},
        {"an arc turned the other way", [](JwwWriter& w) { w.arc({}, 0, 0, 5, Pi / 2, -Pi / 2, 0, 1); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekEllipticalArc);
                             EXPECT_NEAR(g[0]->Z1, 0, 1e-4); EXPECT_NEAR(g[0]->Z2, 90, 1e-4);
                             EXPECT_EQ(g[0]->X2, 500); }},
        {"a circle", [](JwwWriter& w) { w.arc({}, 1, 2, 5, 0, 2 * Pi, 0, 1); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekEllipticalArc);
                             EXPECT_EQ(g[0]->Z1, 0); EXPECT_NEAR(g[0]->Z2, 360, 1e-4); EXPECT_EQ(g[0]->Y2, 1);
                             EXPECT_EQ(g[0]->Pattern, 0); EXPECT_EQ(g[0]->X1, 21100); EXPECT_EQ(g[0]->Y1, 14650); }},
        {"an ellipse tilted 30 degrees", [](JwwWriter& w) { w.arc({}, 0, 0, 5, 0, 2 * Pi, 0.5235987756, 0.5); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Pattern, 30000); EXPECT_EQ(g[0]->Y2, 0.5f); }},
        {"a point keeps line type 3", [](JwwWriter& w) { w.point({.lineType = 1}, 0, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekPoint); EXPECT_EQ(g[0]->LineType, 3); }},
        {"a solid of code 10 in its own red",
         [](JwwWriter& w) { w.solid({.colour = 10}, {0, 0, 10, 0, 10, 10, 0, 10}, 0x0000FF); },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 4u);
             const int32_t index[] = {-1, -2, -3, 4};
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(g[i]->Kind, ekLine);
                 EXPECT_EQ(g[i]->Colour, 0x0000FFu);
                 EXPECT_EQ(g[i]->FillColour, 0x0000FF);
                 EXPECT_EQ(g[i]->BrushStyle, 1);
                 EXPECT_EQ(g[i]->PolyIndex, index[i]);
                 EXPECT_EQ(g[i]->X2, g[(i + 1) % 4]->X1);
                 EXPECT_EQ(g[i]->Y2, g[(i + 1) % 4]->Y1);
             }
             EXPECT_EQ(g[1]->X1, 22000);
             EXPECT_EQ(g[1]->Y2, 13850); }},
        {"a solid of code 3 reads no extra value",
         [](JwwWriter& w) { w.solid({.colour = 3}, {0, 0, 10, 0, 10, 10, 0, 10}); w.line({}, 0, 0, 1, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 5u); EXPECT_EQ(g[0]->Colour, 0x008000u);
                             EXPECT_EQ(g[0]->FillColour, 0x008000); EXPECT_EQ(g[4]->X2, 21100); }},
        {"a value that is no number makes nothing",
         [](JwwWriter& w) { w.line({}, NAN, 0, 1, 0); w.line({}, 0, 0, 1e300, 0); w.line({}, 0, 0, 1, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->X2, 21100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwWriter w(h);
        w.count(1);
        c.write(w);
        c.check(read(w.bytes()));
    }
}

TEST_F(JwwReadTest, TextsTakeSizeAngleStyleDirectionAndFont) {
    JwwWriter::Header h;
    h.groups[1].scale = 50;
    using T = JwwWriter::Text;
    struct Case {
        const char* name;
        Attr attr;
        T text;
        int32_t height, width, angle;
        uint16_t style;
        int32_t poly;
        uint8_t font;
    };
    const Case cases[] = {
        {"3.5 by 3.0", {}, {.width = 3.0, .height = 3.5}, 3500, 3000, 0, 0, 0, 0},
        {"at group scale 2", {.group = 1}, {.width = 3.0, .height = 3.5}, 1750, 1500, 0, 0, 0, 0},
        {"45.5 degrees", {}, {.angle = 45.5}, 3000, 3000, 46, 0, 0, 0},
        {"44.5 degrees", {}, {.angle = 44.5}, 3000, 3000, 44, 0, 0, 0},
        {"90 degrees", {}, {.angle = 90}, 3000, 3000, 90, 0, 0, 0},
        {"italic 10005", {}, {.type = 10005}, 3000, 3000, 0, 0x1000, 0, 0},
        {"bold 20003", {}, {.type = 20003}, 3000, 3000, 0, 1, 0, 0},
        {"10011 plain", {}, {.type = 10011}, 3000, 3000, 0, 0, 0, 0},
        {"30000 plain", {}, {.type = 30000}, 3000, 3000, 0, 0, 0, 0},
        {"negative plain", {}, {.type = -10005}, 3000, 3000, 0, 0, 0, 0},
        {"flag 0x21 vertical", {.flag = 0x21}, {}, 3000, 3000, 0, 0, -1, 0},
        {"flag 0x10 not", {.flag = 0x10}, {}, 3000, 3000, 0, 0, 0, 0},
        {"flag 0x30 not", {.flag = 0x30}, {}, 3000, 3000, 0, 0, 0, 0},
        {"ＭＳ 明朝", {}, {.font = "ＭＳ 明朝"}, 3000, 3000, 0, 0, 0, 1},
        {"明朝", {}, {.font = "明朝"}, 3000, 3000, 0, 0, 0, 1},
        {"ＭＳ Ｐ明朝", {}, {.font = "ＭＳ Ｐ明朝"}, 3000, 3000, 0, 0, 0, 1},
        {"ＭＳ ゴシック", {}, {.font = "ＭＳ ゴシック"}, 3000, 3000, 0, 0, 0, 0},
    };
    context.DefaultFont = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwWriter w(h);
        w.count(1);
        w.text(c.attr, c.text);
        const auto got = read(w.bytes());
        ASSERT_EQ(got.size(), 1u);
        const TDrawEntity& e = *got[0];
        EXPECT_EQ(e.Kind, ekText);
        EXPECT_EQ(e.Text, "文字");
        EXPECT_EQ(e.LineType, c.height);
        EXPECT_EQ(e.FillColour, c.width);
        EXPECT_EQ(e.Pattern, c.angle);
        EXPECT_EQ(e.BrushStyle, c.style);
        EXPECT_EQ(e.PolyIndex, c.poly);
        EXPECT_EQ(e.Width, c.font == 0 ? 2 : c.font);
    }
    // Without "ＭＳ 明朝" in the list a Mincho name falls back to the default.
    context.Read.InstalledFonts = {"ＭＳ ゴシック", "", "ＭＳ 明朝"};
    JwwWriter w(h);
    w.count(1);
    w.text({}, {.font = "ＭＳ 明朝"});
    const auto got = read(w.bytes());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Width, 2);
}

TEST_F(JwwReadTest, ADimensionIsALineAndATextWithConsecutiveShapeNumbers) {
    const auto got = readRecords(600, 1, [](JwwWriter& w) {
        w.dimension({.colour = 2}, {.colour = 3}, 0, 0, 10, 0, {.colour = 6, .layer = 4},
                    {.x1 = 2, .y1 = 1, .x2 = 8, .y2 = 1, .text = "1000"});
    });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Kind, ekLine);
    EXPECT_EQ(got[0]->Colour, 0x008000u);
    EXPECT_EQ(got[0]->X2, 22000);
    EXPECT_EQ(got[1]->Kind, ekText);
    EXPECT_EQ(got[1]->Colour, 0xFF0000u);
    EXPECT_EQ(got[1]->Layer, 4);
    EXPECT_EQ(got[1]->Text, "1000");
    EXPECT_EQ(got[1]->X1, 21200);
    EXPECT_EQ(got[1]->ShapeNo, got[0]->ShapeNo + 1);
}

TEST_F(JwwReadTest, ACutFileKeepsTheRecordsBeforeTheCutAndAHeaderCutReadsNothing) {
    JwwWriter w({});
    w.count(3);
    w.line({}, 0, 0, 1, 0);
    w.text({}, {});
    const size_t whole = w.bytes().size();
    w.dimension({}, {}, 0, 0, 1, 0, {}, {});
    const std::string bytes = w.bytes();
    for (size_t cut : {whole + 1, whole + 30, bytes.size() - 1}) {
        const auto got = read(bytes.substr(0, cut));
        EXPECT_EQ(got.size(), 2u) << cut;
    }
    TDrawEntity* before = entities(d)[0];
    for (size_t cut : {size_t(0), size_t(10), w.headerEnd() - 1}) {
        result = ReadJwwBytes(bytes.substr(0, cut), "/w/cut.jww", d, context);
        EXPECT_FALSE(result.Ok) << cut;
        EXPECT_EQ(result.Message, "/w/cut.jwwを開けません") << cut;
        ASSERT_EQ(entities(d).size(), 2u) << cut;
        EXPECT_EQ(entities(d)[0], before);
    }
}

// Drawings saved by Jw_cad (version 700: Unicode strings, a record area far
// behind the header's skip). What non_block.jww holds, read from its bytes:
// at 0x40CA the drawing's list counts 12 records, the first declaring
// "CDataSen" at 0x40CC: four lines of a rectangle (the first's coordinates at
// 0x40E9, from (-118.55, 22.76)), two "CDataEnko" full circles (radius 39.241
// at (20.296, 3.226), 31.751 at (90.511, -55.902)) and six "CDataMoji" texts
// of the printer settings, the first "Printer_Orientation = 0" in
// "ＭＳ ゴシック". Group 0's scale at 0x20 is 50, group 1's 200; group 8's
// layer names from 0xBF5 on run "通り芯", "躯体", "仕上", ..., its layer 14
// "設備".
std::string readData(const std::string& name) {
    std::ifstream in(std::string(QELVRA_TEST_DATA) + "/jww/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(JwwReadTest, DrawingsSavedByJwCadOpenWithTheirEntitiesAndNames) {
    const auto got = read(readData("non_block.jww"));
    int lines = 0, circles = 0;
    std::vector<std::string> texts;
    for (const TDrawEntity* e : got) {
        lines += e->Kind == ekLine;
        circles += e->Kind == ekEllipticalArc && std::fabs(e->Z2 - e->Z1 - 360) < 1e-3;
        if (e->Kind == ekText) texts.push_back(e->Text);
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(circles, 2);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Printer_Orientation = 0");
    EXPECT_EQ(DrawingScale[d], 50);
    EXPECT_EQ(DrawingPaperWidth[d], 420);
    EXPECT_EQ(DrawingLayerNames[d][8][0], "通り芯");
    EXPECT_EQ(DrawingLayerNames[d][8][1], "躯体");
    EXPECT_EQ(DrawingLayerNames[d][8][14], "設備");
    EXPECT_EQ(DrawingGroupScales[d][1], 0.25f);
    // The rectangle's first corner: (-118.55 + 210) × 50, (148.5 - 22.76) × 50.
    EXPECT_NEAR(got[0]->X1, 4572.5, 0.1);
    EXPECT_NEAR(got[0]->Y1, 6287.0, 0.1);

    // The others open too, each with its plain entities, none off in the air.
    for (const char* name : {"2-circles-blocks.jww", "2blocks.jww", "3blocks.jww", "copy-block.jww",
                             "out1_in2.jww", "sqr-circle-blocks.jww"}) {
        SCOPED_TRACE(name);
        const auto all = read(readData(name));
        EXPECT_FALSE(all.empty());
        for (const TDrawEntity* e : all) {
            EXPECT_TRUE(e->Kind == ekLine || e->Kind == ekEllipticalArc || e->Kind == ekText);
            EXPECT_GT(e->X1, -1e6);
            EXPECT_LT(e->X1, 1e6);
        }
    }
}

}  // namespace
