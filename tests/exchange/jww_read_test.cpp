// The JWW reader on files built byte by byte (tests/support/jww_writer.h):
// the header, the record stream, the geometry, texts and dimensions, one
// table per subject; and the drawings Jw_cad itself saved (tests/data/jww).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <fstream>
#include <sstream>
#include "exchange/jww/jww_read.h"
#include "exchange/jww/jww_write.h"
#include "store/qls_support_test.h"
#include "support/hang_limit.h"
#include "support/jww_writer.h"

namespace {

// Given to fifteen digits, so 2 * Pi falls a few 1e-15 short of a full turn. The cases that sweep
// by 2 * Pi and expect a whole circle or a disc therefore also need the reader to take such a
// sweep as closed.
constexpr double Pi = 3.14159265358979;
using Attr = JwwWriter::Attr;

// Each test has one drawing slot and one context. Every read of a test goes into the same slot and
// replaces what it held, so a table of cases also reads over the state the case before left there.
class JwwReadTest : public QlsSlotTest {
protected:
    // The order of the font list matters: a text's Width holds the index of its face here, so a
    // Mincho name is expected as 1. The default face is set to 0 and changed by the tests that
    // must tell it from item 0.
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        context.DefaultFont = 0;
        context.Read.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝", "IPAGothic"};
    }
    // Reads a file that must open. The check is an EXPECT because a function returning a value
    // cannot use ASSERT. The pointers are the slot's own entities, so a test that compares two
    // reads copies the first one's entities by value before the second read.
    std::vector<TDrawEntity*> read(const std::string& bytes) {
        result = ReadJwwBytes(bytes, "/w/plan.jww", d, context);
        EXPECT_TRUE(result.Ok) << result.Message;
        return entities(d);
    }
    // A file of one version holding what body writes after the drawing's list count.
    template <typename F> std::vector<TDrawEntity*> readRecords(int32_t version, uint16_t count, F body) {
        // Only the version differs from the writer's default header, so the coordinates expected
        // elsewhere for A3 at 1/100 hold here too.
        JwwWriter::Header h;
        h.version = version;
        return readRecords(h, count, body);
    }
    // The count is written as given and never compared with what body writes. Several tests put
    // more or fewer records behind it, since the reader goes on to the end of the stream.
    template <typename F> std::vector<TDrawEntity*> readRecords(const JwwWriter::Header& h, uint16_t count, F body) {
        JwwWriter w(h);
        w.count(count);
        body(w);
        return read(w.bytes());
    }

    uint8_t d = 0;
    FileContext context;
    // Kept beyond the call so that tests of failing reads can look at Ok and Message after calling
    // ReadJwwBytes themselves.
    FileResult result;
};

// Each case changes one part of a default header, adds a single line so that there is a drawing to
// read, and looks at the slot's global tables. A group's factor is group 0's scale divided by the
// group's own.
TEST_F(JwwReadTest, TheHeaderSetsPaperScalesGroupsLayersAndNames) {
    // edit works on a fresh header for each case; check gets the slot number because the results
    // lie in global tables indexed by drawing, not in the entities.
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
                         // Group 0 is what the others are measured against, so its own factor
                         // stays 1.0, even here where its scale of 0 is refused and the drawing
                         // keeps 100.
                         EXPECT_EQ(DrawingGroupScales[d][0], 1.0f); }},
        {"200 and 100", [](auto& h) { h.groups[0].scale = 200; h.groups[1].scale = 100; },
         [](uint8_t d) { EXPECT_EQ(DrawingScale[d], 200); EXPECT_EQ(DrawingGroupScales[d][1], 2.0f);
                         // 200 / 100 gives group 1 the factor 2.0, while group 0 is 200 / 200.
                         EXPECT_EQ(DrawingGroupScales[d][0], 1.0f); }},
        {"0.005 and 0.01 are 1.0", [](auto& h) { h.groups[2].scale = 0.005; h.groups[4].scale = 0.01; h.groups[5].scale = -3; },
         [](uint8_t d) { EXPECT_EQ(DrawingGroupScales[d][2], 1.0f); EXPECT_EQ(DrawingGroupScales[d][4], 1.0f);
                         // The bound itself is refused: 0.01 counts as unusable like 0.005 and the
                         // negative -3. Dividing by them would give factors such as 100 / 0.01 =
                         // 10,000.
                         EXPECT_EQ(DrawingGroupScales[d][5], 1.0f); }},
        {"layer states 1, 2, 3 shown, 0 hidden; group state 0 hides the group",
         [](auto& h) { h.groups[1].layerStates[4] = 2; h.groups[1].layerStates[5] = 3; h.groups[1].layerStates[6] = 0;
                       // Groups 7 and 8 differ only in their state, 0 against 3, so the check
                       // below separates hiding from any other state.
                       h.groups[7].state = 0; h.groups[8].state = 3; },
         [](uint8_t d) { EXPECT_EQ(LayerVisible[d][1][4], 1); EXPECT_EQ(LayerVisible[d][1][5], 1);
                         EXPECT_EQ(LayerVisible[d][1][6], 0); EXPECT_EQ(LayerVisible[d][1][7], 1);
                         EXPECT_EQ(GroupVisible[d][7], 0); EXPECT_EQ(GroupVisible[d][8], 1);
                         // Hiding is not locking: layer 6 and group 7 come in hidden but are not
                         // read-only.
                         EXPECT_EQ(LayerReadOnly[d][1][6], 0); EXPECT_EQ(GroupReadOnly[d][7], 0); }},
        {"group 5's current layer is ignored", [](auto& h) { h.groups[0].currentLayer = 3; h.groups[5].currentLayer = 9; },
         [](uint8_t d) { EXPECT_EQ(DrawingCurrentLayer[d], 3); }},
        {"names of layers and groups", [](auto& h) { h.layerNames[2][3] = "壁"; h.groupNames[15] = "平面図"; },
         [](uint8_t d) { EXPECT_EQ(DrawingLayerNames[d][2][3], "壁"); EXPECT_EQ(DrawingGroupNames[d][15], "平面図");
                         // A layer the header leaves unnamed gets an empty name, not a name made
                         // up from its number.
                         EXPECT_EQ(DrawingLayerNames[d][0][1], ""); }},
        {"version 65 takes its names from offset 1381", [](auto& h) { h.version = 65; h.layerNames[0][1] = "柱"; },
         [](uint8_t d) { EXPECT_EQ(DrawingLayerNames[d][0][1], "柱"); }},
        {"a name is cut at its zero byte", [](auto& h) { h.rawName = std::string("ab\0cd", 5); h.layerNames[0][1] = "x"; },
         [](uint8_t d) { EXPECT_EQ(DrawingLayerNames[d][0][0], "ab"); EXPECT_EQ(DrawingLayerNames[d][0][1], "x"); }},
    };
    // The slot is not renewed between cases, so a table entry that a read failed to set would
    // still show the value of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwWriter::Header h;
        c.edit(h);
        JwwWriter w(h);
        w.count(1);
        w.line({}, 0, 0, 10, 0);
        // One entity, however many cases ran before: a read replaces the drawing's contents and
        // does not add to them.
        EXPECT_EQ(read(w.bytes()).size(), 1u);
        c.check(d);
    }
}

// The archive numbers classes and objects in one sequence. A class takes a number when it is first
// declared, each record takes the next one, and later records of that class carry its number with
// the top bit set. The reader must count exactly as the writer does, or every later tag points to
// the wrong class.
TEST_F(JwwReadTest, TheRecordStreamFindsItsClassesByDeclarationAndTag) {
    // The count before the first record; the first line declares "CDataSen"
    // (tag 0x8001), the next is tagged 0x8001.
    {
        // The declaration of the line's class is number 1 and the first line number 2, so the
        // second line refers back to class 1 as 0x8001, stored low byte first.
        JwwWriter w({});
        w.count(2);
        w.line({}, 0, 0, 10, 0);
        const size_t second = w.bytes().size();
        w.line({}, 0, 0, 0, 10);
        EXPECT_EQ(w.bytes().substr(second, 2), "\x01\x80");
        const auto got = read(w.bytes());
        ASSERT_EQ(got.size(), 2u);
        // World y runs downwards from the top of the sheet: (148.5 - 10) × 100 = 13850 for a point
        // 10 above the middle of A3.
        EXPECT_EQ(got[1]->Y2, 13850);
    }
    // One class and three records: the next class declared is 0x8005.
    {
        JwwWriter w({});
        // Six are announced and five written. The expected five show that a count larger than the
        // stream does no harm.
        w.count(6);
        // Class 1 and objects 2, 3 and 4 are used up after these three lines, so the point's class
        // becomes number 5 and its second record is tagged 0x8005.
        for (int i = 0; i < 3; ++i) w.line({}, 0, 0, 10, i);
        w.point({}, 1, 1);
        const size_t tagged = w.bytes().size();
        w.point({}, 2, 2);
        EXPECT_EQ(w.bytes().substr(tagged, 2), "\x05\x80");
        const auto got = read(w.bytes());
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[4]->Kind, ekPoint);
        // (210 + 2) × 100: x is measured from the middle of the 420 wide sheet and moved to its
        // left edge.
        EXPECT_EQ(got[4]->X1, 21200);
    }
    // A declaration of schema 600 in a version-420 file names no class: its records are passed over.
    {
        // Schema and file version must agree for a declaration to name a class; here the name is
        // known and only the schema differs, so the name alone is not enough.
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
        // Two records are needed to see the word. A reader that took or left it wrongly would be
        // two bytes off after the shared fields, and neither the coordinates nor the second
        // record's tag would come out right.
        const auto got = readRecords(version, 2, [](JwwWriter& w) {
            w.line({}, 0, 0, 10, 0);
            w.line({}, 0, 0, 0, -10);
        });
        ASSERT_EQ(got.size(), 2u) << version;
        EXPECT_EQ(got[0]->X2, 22000) << version;
        // (148.5 + 10) × 100 = 15850, a point below the middle of the sheet.
        EXPECT_EQ(got[1]->Y2, 15850) << version;
    }
}

// The archive's long forms: a count of 0xFFFF and a uint32, a tag of 0x7FFF
// and a uint32, a string length of 0xFF and a uint16, and the Unicode form.
TEST_F(JwwReadTest, CountsTagsAndStringsAreReadInTheirLongForms) {
    // Built by hand because the writer's own calls use the short forms. Three records follow, each
    // holding one or more of the long ones, and each must be read to its exact length for the next
    // to be found.
    JwwWriter w({});
    w.u16(0xFFFF);
    w.u32(3);
    w.line({}, 0, 0, 10, 0);
    // The marker says that the tag is in the next 32 bits. There the class bit is the top bit of
    // the long value, so 0x80000001 means class 1, as 0x8001 does in the short form.
    w.u16(0x7FFF);
    w.u32(0x80000001u);   // the line's class
    // The shared fields of a line written out: 4 + 1 + 5 × 2 = 15 bytes, with the extra word that
    // versions from 351 on have. The four coordinates follow.
    w.i32(0), w.u8(1), w.u16(2), w.u16(0), w.u16(0), w.u16(0), w.u16(0);
    for (double v : {0.0, 0.0, 0.0, -10.0}) w.f64(v);
    w.start("CDataMoji", {});
    for (double v : {0.0, 0.0, 10.0, 0.0}) w.f64(v);
    w.i32(0);
    for (double v : {3.0, 3.0, 1.0, 0.0}) w.f64(v);
    const std::string font = Utf8ToSjis("ＭＳ 明朝");
    // The length would fit into one byte; the long form is used all the same, since the reader has
    // to follow the marker and not the size of the number.
    w.u8(0xFF), w.u16(uint16_t(font.size()));
    for (char c : font) w.u8(uint8_t(c));
    // The last character lies outside the basic plane and takes a surrogate pair, so text.size()
    // is 5 for four characters. The count is in 16-bit units, neither bytes nor characters, and
    // the pair must come back as a single UTF-8 character.
    const std::u16string text = u"平面図𠮷";
    w.u8(0xFF), w.u16(0xFFFE), w.u8(uint8_t(text.size()));
    for (char16_t c : text) w.u16(uint16_t(c));
    const auto got = read(w.bytes());
    // Line, line, text: the second line is known only by its long tag, and the text is reached
    // only if that line was read to its end.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1]->Kind, ekLine);
    EXPECT_EQ(got[1]->Y2, 15850);
    EXPECT_EQ(got[2]->Text, "平面図𠮷");
    EXPECT_EQ(got[2]->Width, 1);   // the Mincho item
}

// The reader carries a current line type and colour from record to record. A code found in the
// tables replaces them, one that is not leaves them alone. Solids take part: a solid's own colour
// becomes the current one for the line after it.
TEST_F(JwwReadTest, CodesOutsideTheTablesKeepWhatTheRecordBeforeLeft) {
    // A tool's template is not where the read starts: line type 1, black.
    EntityTemplate.LineType = 5;
    // Values no record here maps to, so if the template leaked into the read the first line would
    // show 5 or 0x123456.
    EntityTemplate.Colour = 0x123456;
    const auto got = readRecords(600, 5, [](JwwWriter& w) {
        w.line({.lineType = 0, .colour = 0}, 0, 0, 1, 0);
        w.line({.lineType = 5, .colour = 6}, 0, 0, 1, 0);
        w.line({.lineType = 0, .colour = 0}, 0, 0, 1, 0);
        // Code 10 takes the colour from the extra value at the end of the solid. Colours keep red
        // in the low byte, so 0x0000FF is red.
        w.solid({.lineType = 1, .colour = 10}, {0, 0, 1, 0, 1, 1, 0, 1}, 0x0000FF);
        w.line({.lineType = 9, .colour = 0, .layer = 20, .group = 17}, 0, 0, 1, 0);
    });
    // Five records make eight entities because the solid is stored as its four edges; the last
    // line is therefore at index 7.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0]->LineType, 1);
    EXPECT_EQ(got[0]->Colour, 0u);
    // File codes are translated, not copied: code 5 becomes line type 4, and code 9 further down
    // becomes 13.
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

// A definition says how many records belong to it, and the reader must take exactly that many out
// of the drawing. Taking one too few would leave a member lying in the drawing at its unplaced
// position; one too many would swallow a drawing record.
TEST_F(JwwReadTest, BlockBodiesKeepTheStreamInStepAndTheirMembersOutOfTheDrawing) {
    const auto got = readRecords(600, 7, [](JwwWriter& w) {
        w.blockRef({}, 5, 5, 1, 1, 0, 1);   // placed with the blocks, later
        w.blockList({}, 1, "部品", 3);
        w.line({}, 0, 0, 1, 0);
        // One member by the definition's count of 3, although it becomes two entities when placed.
        // The count is of records, not of entities.
        w.dimension({}, {}, 0, 0, 1, 0, {}, {});
        w.point({}, 0, 0);
        w.line({}, 0, 0, 10, 0);             // the drawing's again
        w.blockList({}, 2, "空", 0);
        w.point({}, 0, 0);                   // an empty definition has no members
    });
    // The drawing's records, then the placed members: line, dimension line and text, point.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0]->Kind, ekLine);
    EXPECT_EQ(got[0]->X2, 22000);
    EXPECT_EQ(got[1]->Kind, ekPoint);
    const uint8_t placed[] = {ekLine, ekLine, ekText, ekPoint};
    // The drawing's own two records take indices 0 and 1, although the reference was the first
    // record of the file: references are resolved after the whole stream has been read.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(got[2 + i]->Kind, placed[i]) << i;
    // The reference stands at (5, 5): (210 + 5) × 100 = 21500 and (148.5 - 5) × 100 = 14350.
    EXPECT_EQ(got[2]->X1, 21500);
    EXPECT_EQ(got[2]->Y1, 14350);
    EXPECT_EQ(got[5]->X1, 21500);
}

TEST_F(JwwReadTest, TheWholeFileIsOneUndoStepWithAShapeNumberPerRecord) {
    // A leftover step from earlier work in the slot; the read must start again at 1 and not
    // continue from 7.
    DrawingStep[d] = 7;
    const auto got = readRecords(600, 3, [](JwwWriter& w) {
        w.line({}, 0, 0, 1, 0);
        w.solid({.colour = 3}, {0, 0, 1, 0, 1, 1, 0, 1});
        w.point({}, 0, 0);
    });
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(DrawingStep[d], 1);
    // The solid's four edges share number 2, so they stay one shape. The counter ends at the last
    // number given out, 3, not at the number of entities.
    const int32_t shapes[] = {1, 2, 2, 2, 2, 3};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]->Step, 1) << i;
        EXPECT_EQ(got[i]->ShapeNo, shapes[i]) << i;
        EXPECT_EQ(got[i]->DrawState, 0) << i;
    }
    EXPECT_EQ(DrawingShapeCounter[d], 3);
}

// Positions are (x + 210) × 100 and (148.5 - y) × 100 at A3 and 1/100, divided by the group's
// factor. For an arc X1 and Y1 are the centre, X2 the radius, Y2 the flatness, Z1 and Z2 the
// angles in degrees, and Pattern the tilt in thousandths of a degree.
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
                             // The factor 2 acts on the finished world value, sheet offset
                             // included: 22000 / 2 = 11000 and 14850 / 2 = 7425.
                             EXPECT_EQ(g[0]->X2, 11000); EXPECT_EQ(g[0]->Y2, 7425); EXPECT_EQ(g[0]->Group, 1); }},
        {"an arc turned the other way", [](JwwWriter& w) { w.arc({}, 0, 0, 5, Pi / 2, -Pi / 2, 0, 1); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekEllipticalArc);
                             // It starts at 90 degrees and sweeps by -90. Stored arcs run upwards,
                             // so the ends change places and it becomes 0 to 90.
                             EXPECT_NEAR(g[0]->Z1, 0, 1e-4); EXPECT_NEAR(g[0]->Z2, 90, 1e-4);
                             EXPECT_EQ(g[0]->X2, 500); }},
        {"a circle", [](JwwWriter& w) { w.arc({}, 1, 2, 5, 0, 2 * Pi, 0, 1); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekEllipticalArc);
                             EXPECT_EQ(g[0]->Z1, 0); EXPECT_NEAR(g[0]->Z2, 360, 1e-4); EXPECT_EQ(g[0]->Y2, 1);
                             // The centre (1, 2) gives (210 + 1) × 100 and (148.5 - 2) × 100. The
                             // angles are not turned over with the y axis.
                             EXPECT_EQ(g[0]->Pattern, 0); EXPECT_EQ(g[0]->X1, 21100); EXPECT_EQ(g[0]->Y1, 14650); }},
        {"an ellipse tilted 30 degrees", [](JwwWriter& w) { w.arc({}, 0, 0, 5, 0, 2 * Pi, 0.5235987756, 0.5); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Pattern, 30000); EXPECT_EQ(g[0]->Y2, 0.5f); }},
        {"a point keeps line type 3", [](JwwWriter& w) { w.point({.lineType = 1}, 0, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekPoint); EXPECT_EQ(g[0]->LineType, 3); }},
        {"a solid of code 10 in its own red",
         [](JwwWriter& w) { w.solid({.colour = 10}, {0, 0, 10, 0, 10, 10, 0, 10}, 0x0000FF); },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 4u);
             // How a closed outline is marked: edges are numbered with a minus sign and the last
             // one carries the count of edges as a positive number. Code that walks the outline
             // can tell from the sign alone where it ends.
             const int32_t index[] = {-1, -2, -3, 4};
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(g[i]->Kind, ekLine);
                 EXPECT_EQ(g[i]->Colour, 0x0000FFu);
                 EXPECT_EQ(g[i]->FillColour, 0x0000FF);
                 EXPECT_EQ(g[i]->BrushStyle, 1);
                 EXPECT_EQ(g[i]->PolyIndex, index[i]);
                 // Each edge ends where the next begins, and the modulo lets the fourth end at the
                 // first's start, so the outline is closed exactly and not just within a
                 // tolerance.
                 EXPECT_EQ(g[i]->X2, g[(i + 1) % 4]->X1);
                 EXPECT_EQ(g[i]->Y2, g[(i + 1) % 4]->Y1);
             }
             EXPECT_EQ(g[1]->X1, 22000);
             EXPECT_EQ(g[1]->Y2, 13850); }},
        {"a solid of code 3 reads no extra value",
         [](JwwWriter& w) { w.solid({.colour = 3}, {0, 0, 10, 0, 10, 10, 0, 10}); w.line({}, 0, 0, 1, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 5u); EXPECT_EQ(g[0]->Colour, 0x008000u);
                             // The line behind the solid is the real check. Only code 10 is
                             // followed by a colour value, and reading one here would take the
                             // first four bytes of the line's record.
                             EXPECT_EQ(g[0]->FillColour, 0x008000); EXPECT_EQ(g[4]->X2, 21100); }},
        {"a value that is no number makes nothing",
         [](JwwWriter& w) { w.line({}, NAN, 0, 1, 0); w.line({}, 0, 0, 1e300, 0); w.line({}, 0, 0, 1, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->X2, 21100); }},
    };
    // All cases use the same header with group 1 at scale 50, and the count stays 1 even where a
    // case writes two or three records. The records after a refused one are still read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwWriter w(h);
        w.count(1);
        c.write(w);
        c.check(read(w.bytes()));
    }
}

// Solids of line-type code 101 and above hold centre, radius, flatness, tilt,
// start, sweep and fill mode: a filled round column is a disc at its place,
// not a quadrilateral across the sheet.
TEST_F(JwwReadTest, RoundSolidsAreFilledCirclesEllipsesSectorsAndArcs) {
    struct Case {
        const char* name;
        std::array<double, 8> p;
        std::function<void(const std::vector<TDrawEntity*>&)> check;
    };
    // All of these are filled in the solid's own colour, so the same three fields hold for every
    // piece, chords and radii included.
    auto filled = [](const TDrawEntity* e) {
        EXPECT_EQ(e->Colour, 0x0000FFu);
        EXPECT_EQ(e->FillColour, 0x0000FF);
        EXPECT_EQ(e->BrushStyle, 1);
    };
    const Case cases[] = {
        {"a disc", {1, 2, 5, 1, 0, 0, 2 * Pi, 0},
         [&](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekCircle); filled(g[0]);
                              // A plain circle is stored by its bounding box, unlike the other
                              // round kinds: centre (21100, 14650) less and plus the radius 500
                              // gives 20600 to 21600 and 14150 to 15150.
                              EXPECT_EQ(g[0]->X1, 20600); EXPECT_EQ(g[0]->Y1, 14150);
                              EXPECT_EQ(g[0]->X2, 21600); EXPECT_EQ(g[0]->Y2, 15150); EXPECT_EQ(g[0]->PolyIndex, 0); }},
        {"a flat one tilted 30 degrees", {0, 0, 5, 0.5, Pi / 6, 0, 2 * Pi, 0},
         [&](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekEllipse); filled(g[0]);
                              // A full ellipse has the centre in X1 and Y1, the radius in X2 and
                              // the flatness in Y2. Its tilt is in Z1 in whole degrees, not in
                              // Pattern as for an elliptical arc.
                              EXPECT_EQ(g[0]->X1, 21000); EXPECT_EQ(g[0]->X2, 500); EXPECT_EQ(g[0]->Y2, 0.5f);
                              EXPECT_NEAR(g[0]->Z1, 30, 1e-4); }},
        {"a sector swept backwards", {0, 0, 5, 1, 0, Pi / 2, -Pi / 2, 100},
         [&](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Kind, ekSector); filled(g[0]);
                              EXPECT_EQ(g[0]->X1, 21000); EXPECT_EQ(g[0]->Y1, 14850); EXPECT_EQ(g[0]->X2, 500);
                              EXPECT_NEAR(g[0]->Z1, 0, 1e-4); EXPECT_NEAR(g[0]->Z2, 90, 1e-4); }},
        {"an arc closed by its chord", {0, 0, 5, 1, 0, 0, Pi, 0},
         [&](const auto& g) {
             // The arc is piece -1 and the chord the closing piece 2. The chord starts at the
             // arc's end, 180 degrees or 21000 - 500, and runs back to its start at 21000 + 500.
             ASSERT_EQ(g.size(), 2u);
             EXPECT_EQ(g[0]->Kind, ekArc); EXPECT_EQ(g[0]->PolyIndex, -1); EXPECT_EQ(g[0]->Y2, 1);
             EXPECT_NEAR(g[0]->Z2, 180, 1e-4);
             EXPECT_EQ(g[1]->Kind, ekLine); EXPECT_EQ(g[1]->PolyIndex, 2);
             EXPECT_NEAR(g[1]->X1, 20500, 1e-2); EXPECT_NEAR(g[1]->X2, 21500, 1e-2);
             for (const TDrawEntity* e : g) filled(e);
         }},
        {"a flat sector: an elliptical arc and two lines by the centre", {0, 0, 5, 0.5, 0, 0, Pi / 2, 100},
         [&](const auto& g) {
             ASSERT_EQ(g.size(), 3u);
             EXPECT_EQ(g[0]->Kind, ekEllipticalArc); EXPECT_EQ(g[0]->Y2, 0.5f); EXPECT_EQ(g[0]->Text, "0");
             // The arc ends at 90 degrees, where the flatness halves the radius: 5 × 0.5 × 100 =
             // 250 above the centre. The first line goes from there to the centre, the second from
             // the centre to the arc's start at 21500.
             EXPECT_NEAR(g[1]->X1, 21000, 1e-2); EXPECT_NEAR(g[1]->Y1, 14850 - 250, 1e-2);
             EXPECT_EQ(g[1]->X2, 21000); EXPECT_EQ(g[1]->Y2, 14850);
             EXPECT_NEAR(g[2]->X2, 21500, 1e-2);
             EXPECT_EQ(g[1]->PolyIndex, -2); EXPECT_EQ(g[2]->PolyIndex, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type code 101 alone decides that the eight numbers are a round shape. Colour code 10
        // has the extra colour value follow them, as it does for a solid with corners.
        const auto got = readRecords(600, 1, [&](JwwWriter& w) { w.solid({.lineType = 101, .colour = 10}, c.p, 0x0000FF); });
        c.check(got);
    }
    // Below 101 the eight numbers are still four corners.
    const auto quad = readRecords(600, 1, [](JwwWriter& w) { w.solid({.lineType = 100, .colour = 2}, {0, 0, 10, 0, 10, 10, 0, 10}); });
    EXPECT_EQ(quad.size(), 4u);
}

// A drawing of every solid and plain kind, read, written and read again:
// each entity comes back once, with its fill.
TEST_F(JwwReadTest, SolidsComeBackOnceFromTheirRewrite) {
    const auto first = readRecords(600, 9, [](JwwWriter& w) {
        w.solid({.colour = 10}, {0, 0, 10, 0, 10, 10, 0, 10}, 0x0000FF);
        w.solid({.colour = 3}, {20, 0, 30, 0, 30, 5, 20, 5});
        w.solid({.lineType = 101, .colour = 10}, {1, 2, 5, 1, 0, 0, 2 * Pi, 0}, 0x00FF00);
        w.solid({.lineType = 101, .colour = 10}, {0, 0, 5, 0.5, Pi / 6, 0, 2 * Pi, 0}, 0x00FF00);
        w.solid({.lineType = 101, .colour = 10}, {0, 0, 5, 1, 0, Pi / 4, Pi / 2, 100}, 0xFF0000);
        w.solid({.lineType = 101, .colour = 10}, {0, 0, 5, 1, 0, 0, Pi, 0}, 0xFF0000);
        w.line({}, 0, 0, 10, 0);
        w.arc({}, 0, 0, 5, 0, Pi, 0, 1);
        w.point({}, 1, 1);
    });
    // By record: two solids of four edges, a disc, an ellipse, a sector, an arc with its chord,
    // and three plain entities, 16 in all.
    ASSERT_EQ(first.size(), 4u + 4 + 1 + 1 + 1 + 2 + 3);
    std::vector<TDrawEntity> before;
    // Copied by value because the second read below replaces the entities these pointers refer to.
    for (const TDrawEntity* e : first) before.push_back(*e);
    // The writer takes scale and paper from the context and not from the slot's tables, so the
    // context must be given what the first read stored. With other values the second read would
    // put everything in another place.
    context.Scale = DrawingScale[d];
    context.PaperWidth = DrawingPaperWidth[d];
    context.PaperHeight = DrawingPaperHeight[d];
    context.Write.GroupScales.fill(1);
    const std::optional<std::string> bytes = WriteJwwDrawing(d, context);
    ASSERT_TRUE(bytes);
    std::vector<TDrawEntity> after;
    for (const TDrawEntity* e : read(*bytes)) after.push_back(*e);
    ASSERT_EQ(after.size(), before.size());
    // The file holds them class by class: compared in one order.
    auto order = [](const TDrawEntity& a, const TDrawEntity& b) {
        return std::make_tuple(a.Kind, a.PolyIndex, std::lround(a.X1), std::lround(a.Y1), std::lround(a.X2), std::lround(a.Y2)) <
               std::make_tuple(b.Kind, b.PolyIndex, std::lround(b.X1), std::lround(b.Y1), std::lround(b.X2), std::lround(b.Y2));
    };
    std::sort(before.begin(), before.end(), order);
    std::sort(after.begin(), after.end(), order);
    for (size_t i = 0; i < before.size(); ++i) {
        const TDrawEntity &a = before[i], &b = after[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Kind, a.Kind);
        EXPECT_EQ(b.PolyIndex, a.PolyIndex);
        EXPECT_EQ(b.Colour, a.Colour);
        EXPECT_EQ(b.FillColour, a.FillColour);
        EXPECT_EQ(b.BrushStyle, a.BrushStyle);
        // Positions, radii and angles pass through the file's own units and back, so they are
        // compared within 0.01; kinds, colours and outline numbers above must be equal.
        const float got[] = {b.X1, b.Y1, b.X2, b.Y2, b.Z1, b.Z2}, want[] = {a.X1, a.Y1, a.X2, a.Y2, a.Z1, a.Z2};
        for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 0.01) << k;
    }
}

// A text reuses the fields of other kinds: LineType holds the height and FillColour the width in
// thousandths, Pattern the angle in whole degrees, BrushStyle the style bits, PolyIndex -1 for
// vertical writing and Width the index of the face.
TEST_F(JwwReadTest, TextsTakeSizeAngleStyleDirectionAndFont) {
    JwwWriter::Header h;
    h.groups[1].scale = 50;
    using T = JwwWriter::Text;
    // The expected values stand in the order height, width, angle, style, poly, font. A 0 in the
    // font column means the default face, whatever its index is.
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
    // Moved away from 0 so that "default face" and "item 0 of the list" differ. The Gothic name is
    // item 0, but the result is 2.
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
        // Half degrees go to the even neighbour: 45.5 becomes 46 and 44.5 becomes 44.
        EXPECT_EQ(e.Pattern, c.angle);
        // Style comes from the number range of the type: 10005 is italic and 20003 bold, while
        // 10011, 30000 and negative numbers fall outside the ranges and stay plain.
        EXPECT_EQ(e.BrushStyle, c.style);
        // The vertical mark is not one bit on its own: 0x30 shares bit 0x20 with 0x21 and is still
        // written horizontally.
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

// The dimension's own colour, code 2, appears in neither entity. The line takes code 3 from its
// own fields, and the text takes code 6 and layer 4 from its own.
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
    // Two numbers for one record, unlike the edges of a solid: the line and the text are separate
    // shapes afterwards.
    EXPECT_EQ(got[1]->ShapeNo, got[0]->ShapeNo + 1);
}

// Two kinds of cut: behind the header the read succeeds with the complete records, inside the
// header it fails and the drawing stays as it was.
TEST_F(JwwReadTest, ACutFileKeepsTheRecordsBeforeTheCutAndAHeaderCutReadsNothing) {
    JwwWriter w({});
    w.count(3);
    w.line({}, 0, 0, 1, 0);
    w.text({}, {});
    // The length up to the end of the second record. One byte further the cut splits the
    // dimension's tag, then it falls deeper in the record, and finally only the last byte is
    // missing.
    const size_t whole = w.bytes().size();
    w.dimension({}, {}, 0, 0, 1, 0, {}, {});
    const std::string bytes = w.bytes();
    for (size_t cut : {whole + 1, whole + 30, bytes.size() - 1}) {
        const auto got = read(bytes.substr(0, cut));
        // The text written before the cut is one of the two. A dimension is taken whole or not at
        // all, so even with a single byte missing its line does not appear alone.
        EXPECT_EQ(got.size(), 2u) << cut;
    }
    // The slot still holds the result of the last cut read. The same pointer after each failed
    // read shows that the entities were left in place, not removed and made again.
    TDrawEntity* before = entities(d)[0];
    // An empty file, a cut early in the header, and one a single byte before its end. ReadJwwBytes
    // is called directly because read() expects success.
    for (size_t cut : {size_t(0), size_t(10), w.headerEnd() - 1}) {
        result = ReadJwwBytes(bytes.substr(0, cut), "/w/cut.jww", d, context);
        EXPECT_FALSE(result.Ok) << cut;
        EXPECT_EQ(result.Message, "/w/cut.jwwを開けません") << cut;
        ASSERT_EQ(entities(d).size(), 2u) << cut;
        EXPECT_EQ(entities(d)[0], before);
    }
}

// Files whose drawing places block definitions: the drawing's list holds the
// references, the definitions come after it, as Jw_cad writes them.
class JwwBlocksTest : public JwwReadTest {
protected:
    void SetUp() override {
        JwwReadTest::SetUp();
        header.groups[1].scale = 50;   // group scale 2
    }
    // The references, then what blocks writes (definitions and their members).
    std::vector<TDrawEntity*> place(const std::vector<JwwReference>& refs, const std::function<void(JwwWriter&)>& blocks) {
        JwwWriter w(header);
        w.count(uint16_t(refs.size()));
        for (const JwwReference& ref : refs) w.blockRef({}, ref.x, ref.y, ref.sx, ref.sy, ref.angle, ref.number);
        w.count(1);
        blocks(w);
        return read(w.bytes());
    }
    // Position, scale and angle are left at their defaults, which put the definition at the origin
    // unscaled, so a member's coordinates can be read off as if it were drawn directly.
    std::vector<TDrawEntity*> placeOnce(uint32_t number, const std::function<void(JwwWriter&)>& blocks) {
        return place({{.number = number}}, blocks);
    }
    JwwWriter::Header header;
};

struct BlockCase {
    const char* name;
    uint32_t placed;
    std::function<void(JwwWriter&)> blocks;
    std::function<void(const std::vector<TDrawEntity*>&)> check;
};

// Compared exactly: the closing chord of a flattened arc has the same point at both ends, not
// merely two close ones.
bool zeroLength(const TDrawEntity& e) { return e.X1 == e.X2 && e.Y1 == e.Y2; }

// Definitions and the references inside them, seen through a drawing reference at the origin.
TEST_F(JwwBlocksTest, DefinitionsKeepTheirMembersAndFlattenTheReferencesInsideThem) {
    const BlockCase cases[] = {
        {"a definition of count 0 and then a line: a drawing line", 1,
         [](JwwWriter& w) { w.blockList({}, 1, "空", 0); w.line({}, 0, 0, 1, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->X2, 21100); }},
        {"line, reference, line: three members, then the drawing's point", 1,
         [](JwwWriter& w) {
             w.blockList({}, 1, "部品", 3);
             w.line({}, 0, 0, 1, 0);
             w.blockRef({}, 0, 0, 1, 1, 0, 7);
             w.line({}, 0, 0, 0, 1);
             w.point({}, 0, 0);
         },
         [](const auto& g) { ASSERT_EQ(g.size(), 3u); EXPECT_EQ(g[0]->Kind, ekPoint);
                             EXPECT_EQ(g[1]->X2, 21100); EXPECT_EQ(g[2]->Y2, 14750); }},
        {"definition 1 in 2 at (10, 0), twice the size, a quarter turn", 2,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.line({}, 0, 0, 1, 0);
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 10, 0, 2, 2, Pi / 2, 1);
         },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_NEAR(g[0]->X1, 22000, 1e-3); EXPECT_NEAR(g[0]->Y1, 14850, 1e-3);
                             // Scale, then turn, then move: (1, 0) becomes (2, 0), then (0, 2),
                             // then (10, 2), which is 22000 and (148.5 - 2) × 100 = 14650. Moving
                             // before turning would end elsewhere.
                             EXPECT_NEAR(g[0]->X2, 22000, 1e-3); EXPECT_NEAR(g[0]->Y2, 14650, 1e-3); }},
        {"a definition read later brings nothing", 2,
         [](JwwWriter& w) {
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 10, 0, 2, 2, Pi / 2, 1);
             w.blockList({}, 1, "a", 1);
             w.line({}, 0, 0, 1, 0);
         },
         [](const auto& g) { EXPECT_TRUE(g.empty()); }},
        {"a circle under sx 1, sy 2: 361 chords, the last of zero length", 2,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.arc({}, 0, 0, 5, 0, 2 * Pi, 0, 1);
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 0, 0, 1, 2, 0, 1);
         },
         [](const auto& g) {
             // A circle scaled unequally is not kept as an arc but cut into one chord per degree.
             // Chord i runs from degree i to i + 1, and the one for degree 360 has nowhere left to
             // go.
             ASSERT_EQ(g.size(), 361u);
             for (const TDrawEntity* e : g) EXPECT_EQ(e->Kind, ekLine);
             EXPECT_NEAR(g[0]->X1, 21500, 1e-2); EXPECT_NEAR(g[0]->Y1, 14850, 1e-2);
             EXPECT_NEAR(g[89]->X2, 21000, 1e-2); EXPECT_NEAR(g[89]->Y2, 13850, 1e-2);   // (0, 10) at 90 degrees
             EXPECT_TRUE(zeroLength(*g[360])); EXPECT_FALSE(zeroLength(*g[359]));
         }},
        {"an arc under sx 1, sy -1: 91 chords below the reference point", 2,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.arc({}, 0, 0, 4, 0, Pi / 2, 0, 0.5);
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 10, 5, 1, -1, 0, 1);
         },
         [](const auto& g) {
             // Equal sizes of opposite sign count as unequal, so a mirrored arc is cut up too: 90
             // degrees give 90 chords and the empty last one.
             ASSERT_EQ(g.size(), 91u);
             EXPECT_NEAR(g[0]->X1, 22400, 1e-2); EXPECT_NEAR(g[0]->Y1, 14350, 1e-2);
             // The end of the quarter, (0, 4 × 0.5), is mirrored to (0, -2) and moved to (10, 3),
             // which gives (148.5 - 3) × 100 = 14550.
             EXPECT_NEAR(g[89]->X2, 22000, 1e-2); EXPECT_NEAR(g[89]->Y2, 14550, 1e-2);
             EXPECT_TRUE(zeroLength(*g[90]));
             for (const TDrawEntity* e : g) EXPECT_GE(e->Y2, 14350 - 1e-2);
         }},
        {"sx = sy = 3, 0.1 radians: one arc, three times the radius, tilted 0.1 more", 2,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.arc({}, 1, 0, 2, 0.5, 1, 0.2, 0.5);
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 0, 0, 3, 3, 0.1, 1);
         },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 1u);
             EXPECT_EQ(g[0]->Kind, ekEllipticalArc);
             EXPECT_NEAR(g[0]->X2, 600, 1e-3);
             // The start and end are measured from the arc's own axis, so turning the reference
             // changes the tilt only: 0.2 + 0.1 = 0.3 radians, or 17.189 degrees, while 0.5 to 1.5
             // radians stays.
             EXPECT_NEAR(g[0]->Z1, 0.5 * 180 / Pi, 1e-4); EXPECT_NEAR(g[0]->Z2, 1.5 * 180 / Pi, 1e-4);
             EXPECT_EQ(g[0]->Pattern, 17189);
             EXPECT_EQ(g[0]->Y2, 0.5f);
             EXPECT_NEAR(g[0]->X1, (210 + 3 * std::cos(0.1)) * 100, 1e-2);
             EXPECT_NEAR(g[0]->Y1, (148.5 - 3 * std::sin(0.1)) * 100, 1e-2);
         }},
        {"sx = sy = -1: a negative radius", 2,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.arc({}, 1, 0, 2, 0, Pi, 0, 1);
             w.blockList({}, 2, "b", 1);
             // The two signs are equal, so this is a half turn and not a mirroring, and the arc
             // stays one entity. Its radius is multiplied by the scale, sign included: 2 × -1 ×
             // 100 = -200.
             w.blockRef({}, 0, 0, -1, -1, 0, 1);
         },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->X2, -200); EXPECT_EQ(g[0]->X1, 20900); }},
        {"a text turned by pi: 180 degrees more, its type kept", 2,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.text({}, {.type = 10005, .angle = 30});
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 0, 0, 1, 1, Pi, 1);
         },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Pattern, 210); EXPECT_EQ(g[0]->BrushStyle, 0x1000);
                             EXPECT_NEAR(g[0]->X2, 20000, 1e-2); }},
        {"a solid corner or a flatness past the ten-thousandths is no member", 1,
         [](JwwWriter& w) {
             // The count of 4 includes the two members that are dropped. If refused members were
             // not counted, the definition would reach on past the line.
             w.blockList({}, 1, "a", 4);
             w.solid({.colour = 3}, {0, 0, 1, 0, 1, 1, 3e5, 1});
             w.arc({}, 0, 0, 1, 0, Pi, 0, 3e5);
             w.solid({.colour = 3}, {0, 0, 1, 0, 1, 1, 0, 1});
             w.line({}, 0, 0, 1, 0);
         },
         [](const auto& g) { ASSERT_EQ(g.size(), 5u); EXPECT_EQ(g[3]->PolyIndex, 4); EXPECT_EQ(g[3]->X1, 21000);
                             EXPECT_EQ(g[4]->X2, 21100); }},
        {"16,777,216 and 16,777,217 are two definitions", 16777216,
         [](JwwWriter& w) {
             // The larger number comes first on purpose. In single precision both would be
             // 16,777,216, and a lookup by such a value could take this horizontal line instead of
             // the vertical one.
             w.blockList({}, 16777217, "a", 1);
             w.line({}, 0, 0, 1, 0);
             w.blockList({}, 16777216, "b", 1);
             w.line({}, 0, 0, 0, 1);
         },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Y2, 14750); }},
        {"a definition placing itself copies what it held before, once", 1,
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 3);
             w.line({}, 0, 0, 1, 0);
             w.blockRef({}, 0, 1, 1, 1, 0, 1);
             w.blockRef({}, 0, 2, 1, 1, 0, 1);
         },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 4u);
             // The first reference copies the one line held so far to y = 1; the second copies
             // both lines to y = 2 and 3. Each takes the members as they stand at that moment, so
             // the read comes to an end.
             const float ys[] = {14850, 14750, 14650, 14550};
             for (size_t i = 0; i < 4; ++i) EXPECT_EQ(g[i]->Y1, ys[i]) << i;
         }},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(placeOnce(c.placed, c.blocks));
    }
}

// The drawing's references made into entities of the drawing.
TEST_F(JwwBlocksTest, TheDrawingsReferencesBecomeItsEntities) {
    // Shared by several cases and by the comparison at the end: definition 1 with one line from
    // (0, 0) to (10, 0).
    auto oneLine = [](JwwWriter& w) { w.blockList({}, 1, "a", 1); w.line({}, 0, 0, 10, 0); };
    struct Case {
        const char* name;
        std::vector<JwwReference> refs;
        std::function<void(JwwWriter&)> blocks;
        std::function<void(const std::vector<TDrawEntity*>&)> check;
    };
    const Case cases[] = {
        {"no definition at all: the references make nothing", {{.number = 1}, {.number = 2}},
         [](JwwWriter& w) { w.line({}, 0, 0, 1, 0); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->X2, 21100); }},
        {"a reference to a number no definition has makes nothing", {{.number = 2}}, oneLine,
         [](const auto& g) { EXPECT_TRUE(g.empty()); }},
        {"at (0, 0) and at (10, 0): two lines, two shapes", {{.number = 1}, {.x = 10, .number = 1}}, oneLine,
         [](const auto& g) {
             ASSERT_EQ(g.size(), 2u);
             EXPECT_EQ(g[0]->X1, 21000); EXPECT_EQ(g[0]->Y1, 14850); EXPECT_EQ(g[0]->X2, 22000); EXPECT_EQ(g[0]->Y2, 14850);
             // The reference at x = 10 moves both ends: (210 + 10) × 100 and (210 + 20) × 100.
             // Each reference gives its members new shape numbers, yet all belong to the file's
             // one undo step.
             EXPECT_EQ(g[1]->X1, 22000); EXPECT_EQ(g[1]->X2, 23000);
             EXPECT_NE(g[0]->ShapeNo, g[1]->ShapeNo);
             EXPECT_EQ(g[0]->Step, 1); EXPECT_EQ(g[1]->Step, 1);
         }},
        {"sx 2, sy 1, a quarter turn at (10, 0): x scaled by 2 turns to y, y to -x",
         {{.x = 10, .sx = 2, .sy = 1, .angle = Pi / 2, .number = 1}},
         [](JwwWriter& w) { w.blockList({}, 1, "a", 2); w.line({}, 0, 0, 10, 0); w.point({}, 0, 5); },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 2u);
             EXPECT_NEAR(g[0]->X1, 22000, 1e-3); EXPECT_NEAR(g[0]->Y1, 14850, 1e-3);
             // (10, 0) is scaled to (20, 0), turned to (0, 20) and moved to (10, 20), so y is
             // (148.5 - 20) × 100 = 12850. The point (0, 5) turns to (-5, 0) and lands at x = 5,
             // which is 21500.
             EXPECT_NEAR(g[0]->X2, 22000, 1e-3); EXPECT_NEAR(g[0]->Y2, 12850, 1e-3);
             EXPECT_EQ(g[1]->Kind, ekPoint); EXPECT_EQ(g[1]->LineType, 3);
             EXPECT_NEAR(g[1]->X1, 21500, 1e-3); EXPECT_NEAR(g[1]->Y1, 14850, 1e-3);
         }},
        {"a circle under sx 1, sy 2: 361 lines of one shape", {{.sx = 1, .sy = 2, .number = 1}},
         [](JwwWriter& w) { w.blockList({}, 1, "a", 1); w.arc({}, 0, 0, 5, 0, 2 * Pi, 0, 1); },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 361u);
             // One arc was one shape, so its chords stay together under a single number.
             for (const TDrawEntity* e : g) EXPECT_EQ(e->ShapeNo, g[0]->ShapeNo);
             EXPECT_NEAR(g[89]->Y2, 13850, 1e-2);
             EXPECT_TRUE(zeroLength(*g[360]));
         }},
        {"tilt 0.5 under sx = sy = 2 and 0.25 radians", {{.sx = 2, .sy = 2, .angle = 0.25, .number = 1}},
         [](JwwWriter& w) { w.blockList({}, 1, "a", 1); w.arc({}, 0, 0, 5, 0, 2 * Pi, 0.5, 0.5); },
         [](const auto& g) { ASSERT_EQ(g.size(), 1u); EXPECT_EQ(g[0]->Pattern, 42972); EXPECT_EQ(g[0]->X2, 1000);
                             EXPECT_EQ(g[0]->Y2, 0.5f); EXPECT_NEAR(g[0]->Z2, 360, 1e-3); }},
        {"a round solid, twice as large, a quarter turn at (10, 0): a disc and a sector turned with it",
         {{.x = 10, .sx = 2, .sy = 2, .angle = Pi / 2, .number = 1}},
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 2);
             w.solid({.lineType = 101, .colour = 10}, {5, 0, 1, 1, 0, 0, 2 * Pi, 0}, 0x0000FF);
             w.solid({.lineType = 101, .colour = 10}, {0, 0, 5, 1, 0, 0, Pi / 2, 100}, 0x0000FF);
         },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 2u);
             EXPECT_EQ(g[0]->Kind, ekCircle);
             // The centre (5, 0) becomes (10, 0), turns to (0, 10) and moves to (10, 10). The
             // radius 1 doubles to 200 units, and the box is the centre less and plus that.
             EXPECT_NEAR(g[0]->X1, 22000 - 200, 1e-2); EXPECT_NEAR(g[0]->Y1, 14850 - 1000 - 200, 1e-2);
             EXPECT_NEAR(g[0]->X2, 22000 + 200, 1e-2);
             EXPECT_EQ(g[1]->Kind, ekSector);
             EXPECT_EQ(g[1]->X2, 1000);
             // A sector has no tilt to take up the turn, so the quarter turn goes into both its
             // angles: 0 to 90 becomes 90 to 180.
             EXPECT_NEAR(g[1]->Z1, 90, 1e-3); EXPECT_NEAR(g[1]->Z2, 180, 1e-3);
             for (const TDrawEntity* e : g) EXPECT_EQ(e->FillColour, 0x0000FF);
         }},
        {"a round solid under unequal scales is left out", {{.sx = 1, .sy = 2, .number = 1}},
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.solid({.lineType = 101, .colour = 10}, {0, 0, 5, 1, 0, 0, 2 * Pi, 0}, 0x0000FF);
         },
         [](const auto& g) { EXPECT_TRUE(g.empty()); }},
        {"a solid: four edges in its colour, on its member's group and layer", {{.x = 10, .number = 1}},
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.solid({.colour = 10, .layer = 3, .group = 1}, {0, 0, 10, 0, 10, 10, 0, 10}, 0x0000FF);
         },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 4u);
             const int32_t index[] = {-1, -2, -3, 4};
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(g[i]->Kind, ekLine);
                 EXPECT_EQ(g[i]->PolyIndex, index[i]);
                 EXPECT_EQ(g[i]->Colour, 0x0000FFu);
                 EXPECT_EQ(g[i]->FillColour, 0x0000FF);
                 EXPECT_EQ(g[i]->BrushStyle, 1);
                 // Group and layer come from the member, not from the reference, which was written
                 // with default attributes. The group also brings its factor of 2 to the
                 // coordinates.
                 EXPECT_EQ(g[i]->Group, 1);
                 EXPECT_EQ(g[i]->Layer, 3);
                 EXPECT_EQ(g[i]->ShapeNo, g[0]->ShapeNo);
             }
             EXPECT_EQ(g[0]->X1, 11000);   // (10 + 210) × 100 / 2
             EXPECT_EQ(g[2]->X1, 11500);
             // The third corner (10, 10) is placed at (20, 10): (210 + 20) × 100 / 2 = 11500 and
             // (148.5 - 10) × 100 / 2 = 6925.
             EXPECT_EQ(g[2]->Y1, 6925);
         }},
        {"a text under sx 2, sy 1 and pi/6", {{.sx = 2, .sy = 1, .angle = Pi / 6, .number = 1}},
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 2);
             w.text({.flag = 0x21}, {.width = 3.0, .height = 3.5, .angle = 30, .font = "ＭＳ Ｐ明朝", .text = "扉"});
             w.text({}, {.font = "ＭＳ ゴシック"});
         },
         [](const auto& g) {
             ASSERT_EQ(g.size(), 2u);
             EXPECT_EQ(g[0]->Kind, ekText);
             EXPECT_EQ(g[0]->Text, "扉");
             // The width follows sx and the height sy: 3.0 × 2 and 3.5 × 1. The angles add up to
             // 30 + 30 = 60 degrees.
             EXPECT_EQ(g[0]->FillColour, 6000);
             EXPECT_EQ(g[0]->LineType, 3500);
             EXPECT_EQ(g[0]->Pattern, 60);
             EXPECT_EQ(g[0]->PolyIndex, -1);
             EXPECT_EQ(g[0]->Width, 1);   // the Mincho item
             EXPECT_EQ(g[1]->Width, 2);   // the default face
         }},
        {"a reference inside a definition is not the drawing's", {},
         [](JwwWriter& w) {
             w.blockList({}, 1, "a", 1);
             w.line({}, 0, 0, 1, 0);
             w.blockList({}, 2, "b", 1);
             w.blockRef({}, 0, 0, 1, 1, 0, 1);
         },
         [](const auto& g) { EXPECT_TRUE(g.empty()); }},
    };
    // Not item 0, so the default face of the Gothic text can be told from its place in the list.
    context.DefaultFont = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(place(c.refs, c.blocks));
    }

    // A placed line is the line a record of the drawing at that place makes.
    const TDrawEntity placed = *place({{.x = 10, .number = 1}}, oneLine)[0];
    JwwWriter w(header);
    w.count(1);
    w.line({}, 10, 0, 20, 0);
    const TDrawEntity& record = *read(w.bytes())[0];
    for (auto [a, b] : {std::pair{placed.X1, record.X1}, {placed.Y1, record.Y1}, {placed.X2, record.X2},
                        {placed.Y2, record.Y2}, {placed.Z1, record.Z1}, {placed.Z2, record.Z2}})
        EXPECT_EQ(a, b);
    EXPECT_EQ(placed.Kind, record.Kind);
    EXPECT_EQ(placed.Text, record.Text);
    EXPECT_EQ(placed.Colour, record.Colour);
    EXPECT_EQ(placed.LineType, record.LineType);
    EXPECT_EQ(placed.Width, record.Width);
    EXPECT_EQ(placed.FillColour, record.FillColour);
    EXPECT_EQ(placed.BrushStyle, record.BrushStyle);
    EXPECT_EQ(placed.Pattern, record.Pattern);
    EXPECT_EQ(placed.DrawMode, record.DrawMode);
    EXPECT_EQ(placed.PolyIndex, record.PolyIndex);
    EXPECT_EQ(placed.Step, record.Step);
    EXPECT_EQ(placed.DrawState, record.DrawState);
}

// Nesting multiplies: past the record limit the read fails as a file that
// cannot be read, leaves the slot as it was, and does so at once.
TEST_F(JwwBlocksTest, NestingPastTheRecordLimitFailsAndLeavesNothing) {
    // Ten arcs, ten of those, ... 100,000 arcs in definition 5; placed under
    // unequal scales each would be 361 lines.
    JwwWriter w(header);
    w.count(1);
    w.blockRef({}, 0, 0, 1, 2, 0, 5);
    w.count(1);
    w.blockList({}, 1, "a", 10);
    for (int i = 0; i < 10; ++i) w.arc({}, i, 0, 1, 0, 2 * Pi, 0, 1);
    for (uint32_t n = 2; n <= 5; ++n) {
        w.blockList({}, n, "b", 10);
        for (int i = 0; i < 10; ++i) w.blockRef({}, 0, i, 1, 1, 0, n - 1);
    }
    // A definition doubling itself, under a lower limit.
    JwwWriter twice(header);
    twice.count(1);
    twice.blockRef({}, 0, 0, 1, 1, 0, 1);
    twice.count(1);
    twice.blockList({}, 1, "a", 60);
    twice.line({}, 0, 0, 1, 0);
    // Each reference copies all the members held so far, so the number doubles 59 times. The lower
    // limit of 100,000 is passed at the seventeenth doubling, 131,072.
    for (int i = 0; i < 59; ++i) twice.blockRef({}, 0, 1, 1, 1, 0, 1);

    JwwWriter small(header);
    small.count(1);
    small.line({}, 0, 0, 1, 0);
    // A good drawing is put into the slot first, so that each failed read has something it could
    // damage. The pointer is compared after both.
    TDrawEntity* before = read(small.bytes())[0];
    for (auto [bytes, limit] : {std::pair{&w.bytes(), int64_t(10'000'000)}, {&twice.bytes(), int64_t(100'000)}}) {
        DxfRecordLimit = limit;
        // Time is part of the requirement: the limit must stop the copying while it goes on, not
        // judge the result once everything has been built.
        const auto started = std::chrono::steady_clock::now();
        result = ReadJwwBytes(*bytes, "/w/blocks.jww", d, context);
        EXPECT_TRUE(WithinHangLimit(started));
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, "/w/blocks.jwwを開けません");
        ASSERT_EQ(entities(d).size(), 1u);
        EXPECT_EQ(entities(d)[0], before);
    }
    // The limit is a global, so the value the other tests rely on has to be put back before the
    // last read.
    DxfRecordLimit = 10'000'000;
    // Under the limit the same nesting is read whole: 100 circles, 361 lines each.
    JwwWriter fewer(header);
    fewer.count(1);
    fewer.blockRef({}, 0, 0, 1, 2, 0, 2);
    fewer.count(1);
    fewer.blockList({}, 1, "a", 10);
    for (int i = 0; i < 10; ++i) fewer.arc({}, i, 0, 1, 0, 2 * Pi, 0, 1);
    fewer.blockList({}, 2, "b", 10);
    for (int i = 0; i < 10; ++i) fewer.blockRef({}, 0, i, 1, 1, 0, 1);
    // 10 × 10 circles of 361 lines each, so a large but permitted expansion is neither refused nor
    // cut short.
    EXPECT_EQ(read(fewer.bytes()).size(), 36'100u);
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
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened gives an empty string, and read() then reports the failure.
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
        // Circles in a file of this kind are elliptical arcs over a full turn, known by the
        // difference of their angles and not by their kind.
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
    // Group 0's scale over group 1's: 50 / 200.
    EXPECT_EQ(DrawingGroupScales[d][1], 0.25f);
    // The rectangle's first corner: (-118.55 + 210) × 50, (148.5 - 22.76) × 50.
    EXPECT_NEAR(got[0]->X1, 4572.5, 0.1);
    EXPECT_NEAR(got[0]->Y1, 6287.0, 0.1);

    // The others open too, each with its plain entities, none off in the air.
    for (const char* name : {"2-circles-blocks.jww", "2blocks.jww", "3blocks.jww", "copy-block.jww",
                             "out1_in2.jww", "sqr-circle-blocks.jww"}) {
        SCOPED_TRACE(name);
        const auto all = read(readData(name));
        // Checked before the loop, which would pass without looking at anything if the drawing
        // came out empty.
        EXPECT_FALSE(all.empty());
        for (const TDrawEntity* e : all) {
            EXPECT_TRUE(e->Kind == ekLine || e->Kind == ekEllipticalArc || e->Kind == ekText);
            // Wide bounds that only catch misread numbers or a wrong transformation; the exact
            // places are the subject of the next test.
            EXPECT_GT(e->X1, -1e6);
            EXPECT_LT(e->X1, 1e6);
        }
    }
}

// The block drawings Jw_cad saved: three of them are non_block.jww's
// rectangle and two circles with parts of it in definitions, so their
// placed members stand exactly where non_block.jww draws them.
TEST_F(JwwReadTest, BlockDrawingsSavedByJwCadPlaceTheirMembers) {
    // Makes two drawings comparable whatever the order of their entities, since placed members
    // come after the drawing's own records. Coordinates are rounded to hundredths, and a multiset
    // keeps count of equal shapes. Texts are left out and counted separately.
    auto shapes = [](const std::vector<TDrawEntity*>& got) {
        std::multiset<std::tuple<int, long, long, long, long>> s;
        for (const TDrawEntity* e : got)
            if (e->Kind != ekText)
                s.insert({e->Kind, std::lround(e->X1 * 100), std::lround(e->Y1 * 100), std::lround(e->X2 * 100),
                          std::lround(e->Y2 * 100)});
        return s;
    };
    const auto plain = shapes(read(readData("non_block.jww")));
    // Four lines and two circles; this guards against comparing the cases below with an empty set.
    ASSERT_EQ(plain.size(), 6u);
    struct Case {
        const char* name;
        size_t lines, wholeArcs, texts;
        bool asNonBlock;
    };
    const Case cases[] = {
        {"2blocks.jww", 2, 2, 6, false},          // two definitions: two lines; two circles
        {"2-circles-blocks.jww", 4, 2, 6, true},
        {"sqr-circle-blocks.jww", 4, 2, 6, true},  // a square and a circle in one definition
        {"3blocks.jww", 4, 2, 6, true},
        {"out1_in2.jww", 3, 0, 6, false},         // a line outside, two in the definition
        {"copy-block.jww", 8, 0, 6, false},       // one square placed twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = read(readData(c.name));
        size_t lines = 0, wholeArcs = 0, texts = 0;
        for (const TDrawEntity* e : got) {
            lines += e->Kind == ekLine;
            wholeArcs += e->Kind == ekEllipticalArc && std::fabs(e->Z2 - e->Z1 - 360) < 1e-3;
            texts += e->Kind == ekText;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(wholeArcs, c.wholeArcs);
        EXPECT_EQ(texts, c.texts);
        // The three counts must add up to everything read, so no entity of another kind can slip
        // through.
        EXPECT_EQ(got.size(), c.lines + c.wholeArcs + c.texts);
        if (c.asNonBlock) EXPECT_EQ(shapes(got), plain);
    }
    // The square copied: the second placement is the first moved, not redrawn.
    const auto copies = read(readData("copy-block.jww"));
    // Six texts of the drawing come first, then the first square at 6 to 9 and the second at 10 to
    // 13.
    ASSERT_EQ(copies.size(), 14u);
    const float dx = copies[10]->X1 - copies[6]->X1, dy = copies[10]->Y1 - copies[6]->Y1;
    // Without this, two squares in the same place would pass the comparison below with a shift of
    // 0.
    EXPECT_NE(dx, 0);
    for (int i = 6; i < 10; ++i) {
        // All four lines must be shifted by what the first corner was shifted by. This holds for
        // any distance, so the test needs no coordinates from the file.
        EXPECT_NEAR(copies[i + 4]->X2 - copies[i]->X2, dx, 0.01) << i;
        EXPECT_NEAR(copies[i + 4]->Y2 - copies[i]->Y2, dy, 0.01) << i;
    }
}

}  // namespace
