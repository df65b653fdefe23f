// The SXF reader on instance lines written by hand (CP932, CR LF, one
// instance in each comment): the scanner, the line loop and its failures,
// the tables, the geometry and the texts, one table each; and a whole plan
// (tests/data/sxf).
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include "exchange/sxf/sxf_read.h"
#include "platform/sjis.h"
#include "state/workingview.h"
#include "store/qls_support_test.h"

namespace {

// A whole file around the instances, written in UTF-8 here.
std::string sfc(const std::vector<std::string>& instances) {
    // Each instance gets a comment of its own, in the order given, which matters to tests that use
    // a colour or font before or after its definition. An empty list gives a file with a header
    // and an empty data section. The conversion to CP932 comes last, over the joined text, so
    // callers must not convert their instances first.
    std::string s = "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAFTING'));\r\nENDSEC;\r\nDATA;\r\n";
    for (const std::string& i : instances) s += "/*SXF\r\n" + i + "\r\nSXF*/\r\n";
    return Utf8ToSjis(s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

// One drawing slot serves a whole test, and each read loads into it again, so a test that reads
// many times also checks that a load starts afresh. The records returned belong to the drawing and
// are looked at before the next read. A load that is meant to fail has to call ReadSxfBytes
// directly, since readBytes expects success.
class SxfReadTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        // These sizes hold when a file has no usable sheet. SXF measures y upwards and the drawing
        // downwards from the top of the paper, so at scale 1 a y of 5 becomes 420 - 5 = 415.
        context.PaperWidth = 594;
        context.PaperHeight = 420;
        // A value other than 0 or 1, so that the text test can tell this selection from a default
        // when it finds 2 in Width.
        context.Read.SelectedFont = 2;
    }
    std::vector<TDrawEntity*> read(const std::vector<std::string>& instances) { return readBytes(sfc(instances)); }
    std::vector<TDrawEntity*> readBytes(const std::string& bytes) {
        result = ReadSxfBytes(bytes, "/w/plan.sfc", d, context);
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT; the
        // reader's message is added to the failure.
        EXPECT_TRUE(result.Ok) << result.Message;
        return entities(d);
    }

    uint8_t d = 0;
    FileContext context;
    FileResult result;
};

// A scan of one instance: what each step read, joined by "|".
using Steps = std::function<std::string(SxfScan&)>;
// A stream prints six significant digits and drops a trailing point, so 12. gives "12". That is
// too coarse to compare doubles exactly, which is why the decimal cases below compare bytes
// instead.
std::string num(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// The steps call the scanner as the reader of a feature would, one call for each parameter. The
// argument true goes with the last number of an instance, which ends at the closing bracket and
// not at a comma.
TEST(SxfScanner, ReadsTheFourParameterFormsAndTheirMends) {
    struct Case {
        const char* name;
        std::string instance;
        Steps steps;
        std::string want;   // "error" for a conversion error
    };
    // Some values are mended rather than refused: unsignedInteger drops the sign of '-4' and gives
    // 4, and an integer written 2.5 gives 2. In CP932 the second byte of 表 and of ソ is the same as
    // a backslash, so a scan for the closing \' that went byte by byte would end such a string in
    // the wrong place.
    const Case cases[] = {
        {"integers in apostrophes, signed and not", "#1 = f('12','-3','-4')",
         [](SxfScan& s) { return num(s.integer()) + "|" + num(s.integer()) + "|" + num(s.unsignedInteger(true)); },
         "12|-3|4"},
        {"a real with a trailing point", "#1 = f(12.,'0.5')",
         [](SxfScan& s) { return num(s.real()) + "|" + num(s.real(true)); }, "12|0.5"},
        {"a string, then a number", R"(#1 = f(\'ab c\',7))",
         [](SxfScan& s) { return s.string() + "|" + num(s.integer(true)); }, "ab c|7"},
        {"an empty string", R"(#1 = f(\'\',7))",
         [](SxfScan& s) { return s.string() + "|" + num(s.integer(true)); }, "|7"},
        {"a list of n values, then a parameter", "#1 = f(3,(1.,2.,3.),(4,5,6),7)",
         [](SxfScan& s) {
             // The count is a parameter of its own ahead of the lists, so it is read first and
             // handed to both.
             const int n = s.integer();
             std::string out;
             for (double v : s.list(n)) out += num(v) + ",";
             for (double v : s.list(n)) out += num(v) + ",";
             return out + "|" + num(s.integer(true));
         },
         "1,2,3,4,5,6,|7"},
        {"lists in apostrophes keep the next parameter's first digit", "#1 = f('2',('1.','2.'),('3.','4.'),'75')",
         [](SxfScan& s) {
             // The first list is read only to move past it. The second value of the second list is
             // 4, and the number after it must come out as 75 and not 5, which it would if
             // skipping the closing marks took one character too many.
             const int n = s.integer();
             s.list(n);
             return num(s.list(n)[1]) + "|" + num(s.integer(true));
         },
         "4|75"},
        {"a count of 0 reads no values", "#1 = f(0,(),(),9)",
         [](SxfScan& s) {
             // With a count of 0 the empty brackets still have to be stepped over, or the 9 behind
             // them would not be reached.
             const int n = s.integer();
             return num(s.list(n).size() + s.list(n).size()) + "|" + num(s.integer(true));
         },
         "0|9"},
        {"an exponent counts", "#1 = f(1.5E+02,2.5e-1)",
         [](SxfScan& s) { return num(s.real()) + "|" + num(s.real(true)); }, "150|0.25"},
        {"a decimal, short or long, is the double the general conversion reads",
         "#1 = f(0.1,-2.675,123456789012345,1234567890123456,0.30000000000000004,-0.,.5)",
         [](SxfScan& s) {
             std::string out;
             // The expected value comes from std::from_chars on the same digits, and the bytes are
             // compared because == would take -0. and 0. as equal. The lengths run from one digit
             // to seventeen, so a short cut for short numbers is held to the same result as the
             // general conversion. Only .5 stands last and passes true.
             for (std::string_view t : {"0.1", "-2.675", "123456789012345", "1234567890123456", "0.30000000000000004",
                                        "-0.", ".5"}) {
                 double want = 0;
                 std::from_chars(t.data(), t.data() + t.size(), want);
                 const double v = s.real(t == ".5");
                 out += std::memcmp(&v, &want, sizeof v) == 0 ? "=" : "!=" + std::string(t);
             }
             return out;
         },
         "======="},
        {"an instance that ends in a digit reads its numbers as a closed one does",
         "#1 = f(0.1,-2.675,123456789012345,12.,7",
         [](SxfScan& s) {
             std::string out;
             // This instance has no closing bracket and its last character is a digit, so nothing
             // after the 7 stops a number scan. The three decimals must still match exactly, and
             // 12. is then read as an integer; the 7 is left unread, as reading it as the last
             // parameter is an error.
             for (std::string_view t : {"0.1", "-2.675", "123456789012345"}) {
                 double want = 0;
                 std::from_chars(t.data(), t.data() + t.size(), want);
                 const double v = s.real();
                 out += std::memcmp(&v, &want, sizeof v) == 0 ? "=" : "!=" + std::string(t);
             }
             return out + "|" + num(s.integer());
         },
         "===|12"},
        {"a point in an integer is rounded", "#1 = f(420.0,1.0,2.5)",
         [](SxfScan& s) { return num(s.unsignedInteger()) + "|" + num(s.integer()) + "|" + num(s.integer(true)); },
         "420|1|2"},
        {"表 and ソ before the closing backslash", R"(#1 = f(\'表ソ\',1))",
         [](SxfScan& s) { return SjisToUtf8(s.string()) + "|" + num(s.integer(true)); }, "表ソ|1"},
        {"a backslash and apostrophe inside the string", R"(#1 = f(\'a\'b\',1))",
         [](SxfScan& s) { return s.string() + "|" + num(s.integer(true)); }, "a\\'b|1"},
        {"an empty parameter", "#1 = f(1,,2)", [](SxfScan& s) { return num(s.integer()) + num(s.integer()); },
         "error"},
        {"an instance ending before its last parameter", "#1 = f(1,2",
         [](SxfScan& s) { return num(s.integer()) + num(s.integer(true)); }, "error"},
        {"a string never closed", R"(#1 = f(\'abc)", [](SxfScan& s) { return s.string(); }, "error"},
        {"a sign alone", "#1 = f(-)", [](SxfScan& s) { return num(s.real(true)); }, "error"},
        {"an integer beyond int32", "#1 = f(9999999999)", [](SxfScan& s) { return num(s.integer(true)); }, "error"},
        {"a list longer than the instance", "#1 = f(5,(1,2))",
         [](SxfScan& s) { return num(s.list(s.integer()).size()); }, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Utf8ToSjis(c.instance);
        SxfScan s(bytes);
        std::string got;
        // Only SxfError counts as the expected "error"; an exception of another type, such as one
        // from the standard library, is not caught here and fails the test.
        try {
            got = c.steps(s);
        } catch (const SxfError&) {
            got = "error";
        }
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(SxfReadTest, TheLineLoopDispatchesJoinsAndConverts) {
    // A header-only file: an empty drawing.
    EXPECT_TRUE(read({}).empty());
    // A load without records still sets the step of the drawing to 1, the same step the records
    // carry in the last check of this test.
    EXPECT_EQ(DrawingStep[d], 1);

    // No blank after "=": not an instance.
    EXPECT_TRUE(read({"#1 =line_feature(1,1,1,1,0.,0.,10.,0.)"}).empty());

    // A name inside a string: the first name in table order takes the line.
    auto got = read({R"(#1 = text_string_feature(1,1,1,\'= layer_feature(\',10.,10.,5.,40.,0.,0.,0.,1,1))"});
    // Taken as a layer, this line would have renamed a layer and left no record, so one record
    // with the whole string as its text shows that text_string_feature won.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Text, "= layer_feature(");

    // An instance over three lines is read whole.
    got = readBytes(Utf8ToSjis("DATA;\r\n/*SXF\r\n#1 = line_feature(1,1,1,1,\r\n0.,0.,\r\n10.,5.)\r\nSXF*/\r\n"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->X2, 10);
    EXPECT_EQ(got[0]->Y2, 415);

    // The arc stored -90, -30 runs from 30 to 90.
    got = read({"#1 = arc_feature(1,1,1,1,0.,0.,10.,0,30.,90.)"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Z1, 30);
    EXPECT_EQ(got[0]->Z2, 90);

    // Each instance's records share a shape number; the slot's counter ends at the last.
    got = read({"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", "#2 = polyline_feature(1,1,1,1,1,(0.),(0.))",
                "#3 = polyline_feature(1,1,1,1,3,(0.,1.,2.),(0.,1.,0.))", "#4 = circle_feature(1,1,1,1,0.,0.,1.)"});
    // The line is shape 1. The polyline of one point makes no record and uses up no number, so the
    // next one, whose three points make two lines, has 2 on both records, and the circle has 3.
    // The counter therefore ends at 3 although there are four records.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0]->ShapeNo, 1);
    EXPECT_EQ(got[1]->ShapeNo, 2);
    EXPECT_EQ(got[2]->ShapeNo, 2);
    EXPECT_EQ(got[3]->ShapeNo, 3);
    EXPECT_EQ(DrawingShapeCounter[d], 3);
    for (const TDrawEntity* e : got) EXPECT_EQ(e->Step, 1);
}

// Ver.3 writers put a title block in "/*SXF3" .. "SXF3*/" before the features.
TEST_F(SxfReadTest, ACommentBlockOfAnotherTagIsPassedOverWhole) {
    const std::string head = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
    const std::string line = "/*SXF\r\n#20 = line_feature(1,1,1,1,0.,0.,10.,0.)\r\nSXF*/\r\n";
    // The second string holds "= line_feature(", which the line loop would take for an instance if
    // it looked inside this block.
    const std::string title = "/*SXF3\r\n#10 = sxf_title(\\'工事\\',\\'= line_feature(\\')\r\n"
                              "#11 = sxf_sheet(\\'A1\\',1)\r\nSXF3*/\r\n";
    const std::string tail = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    const struct {
        const char* name;
        std::string body;
        size_t lines;
    } cases[] = {
        {"a title block before the features", title + line + line, 2},
        {"one on a single line", "/*SXF3 #10 = line_feature(1,1,1,1,0.,0.,5.,0.) SXF3*/\r\n" + line, 1},
        {"one that never closes ends at the next feature comment", "/*SXF3\r\n#10 = sxf_title(1)\r\n" + line, 1},
        {"a tag of letters and digits", "/*SXFV30\r\n#1 = line_feature(1,1,1,1,0.,0.,5.,0.)\r\nSXFV30*/\r\n" + line, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TDrawEntity*> got = readBytes(Utf8ToSjis(head + c.body + tail));
        ASSERT_EQ(got.size(), c.lines);
        // The lines hidden in the foreign blocks end at x 5 and the real ones at 10, so this check
        // tells which were read even where the count happens to agree.
        for (const TDrawEntity* e : got) EXPECT_EQ(e->X2, 10);
    }
}

// The slot starts with one record and a layer name of its own. Each broken file opens with a good
// layer_feature naming the same layer, so a reader that stored names as it went, and not after the
// whole file had converted, would leave 壁 in place of 前.
TEST_F(SxfReadTest, AnInstanceThatDoesNotConvertFailsTheLoadAndLeavesTheSlot) {
    add(d, sampleEntity(1, 1));
    DrawingLayerNames[d][0][0] = "前";
    // The pointer is kept to show that the list itself stays in the slot, not merely one with
    // equal contents.
    TDList* const before = DrawingEntities[d];
    // In order: an empty parameter, an instance without its last parameter end, a string that is
    // never closed, and a count of 2,000,000,000 with two values behind it. At eight bytes a
    // double, room for that many would take 16 GB, so the count must be refused as a conversion
    // error and not trusted for an allocation.
    const char* const broken[] = {
        "#1 = line_feature(1,1,1,1,,0.,10.,10.)",
        "#1 = line_feature(1,1,1,1,0.,0.,10.",
        "#1 = text_string_feature(1,1,1,\\'abc,1.,1.,1.,1.,0.,0.,0.,1,1)",
        "#1 = polyline_feature(1,1,1,1,2000000000,(0.,1.),(0.,1.))",
    };
    for (const char* instance : broken) {
        SCOPED_TRACE(instance);
        const FileResult r = ReadSxfBytes(sfc({"#0 = layer_feature(\\'壁\\',1)", instance}), "/w/a.sfc", d, context);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, "/w/a.sfcを開けません");
        EXPECT_EQ(r.Warning, "/w/a.sfcを開けません");
        EXPECT_EQ(DrawingEntities[d], before);
        EXPECT_EQ(entities(d).size(), 1u);
        EXPECT_EQ(DrawingLayerNames[d][0][0], "前");
    }
    // Opened as binary so that the CR LF ends and the CP932 bytes reach the reader unchanged.
    std::ifstream in(std::string(QELVRA_TEST_DATA) + "/sxf/broken.sfc", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(ReadSxfBytes(s.str(), "broken.sfc", d, context).Message, "broken.sfcを開けません");
}

// Each row: the instances and what the drawing holds after the load.
struct Row {
    const char* name;
    std::vector<std::string> instances;
    std::function<void(const std::vector<TDrawEntity*>&, uint8_t d)> check;
};

// The parameters are strings so that a row can put in a code of any form. The width code stays 1
// and the line runs from 0,0 to 10,0, which leaves layer, colour and font as the only differences
// between rows.
std::string line(const std::string& layer, const std::string& colour, const std::string& font) {
    return "#9 = line_feature(" + layer + "," + colour + "," + font + ",1,0.,0.,10.,0.)";
}

TEST_F(SxfReadTest, ColoursFontsSheetAndLayersMapAsTheFileDefinesThem) {
    std::vector<std::string> manyLayers;
    // Names fill the layers in file order, 16 to a group: L16 is group 1 layer 0 and L255 is group
    // 15 layer 15. The 257th, L256, starts again at group 0 layer 0 and replaces L0.
    for (int i = 0; i < 257; ++i) manyLayers.push_back("#1 = layer_feature(\\'L" + std::to_string(i) + "\\',1)");
    // User colours are numbered from 17, so 240 of them fill 17 to 256. The 241st must neither
    // take a number nor overwrite the last one, so colour 256 is still 1, 2, 3, which is 0x030201
    // with blue in the high byte.
    std::vector<std::string> manyColours(240, "#1 = user_defined_colour_feature(1,2,3)");
    manyColours.push_back("#1 = user_defined_colour_feature(9,9,9)");
    manyColours.push_back(line("1", "256", "1"));
    auto font = [](const char* segments, const char* pitches) {
        return std::string("#1 = user_defined_font_feature(\\'f\\',") + segments + "," + pitches + ")";
    };
    // Returns a check for one line type. It is called after this lambda has returned, so the
    // wanted value is captured by copy; the colour check below does the same.
    auto lineType = [](int want) {
        return [want](const std::vector<TDrawEntity*>& got, uint8_t) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0]->LineType, want);
        };
    };
    auto colour = [](TColor want) {
        return [want](const std::vector<TDrawEntity*>& got, uint8_t) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0]->Colour, want);
        };
    };
    // User fonts are numbered from 17 in file order, like user colours. The segment count picks
    // the line type, and for two segments the pitches decide: 3 and 1 give dashed, 1 and 1 give
    // dotted. A count with no match, such as 3, gives type 0, while a font number above 256 gives
    // the solid type 1.
    const Row rows[] = {
        {"user colour 255, 128, 0 is colour 17", {"#1 = user_defined_colour_feature(255,128,0)", line("1", "17", "1")},
         colour(0x0080FF)},
        {"parts above 255 count as 255", {"#1 = user_defined_colour_feature(300,0,256)", line("1", "17", "1")},
         colour(0xFF00FF)},
        {"a colour used before its definition is black", {line("1", "17", "1"), "#1 = user_defined_colour_feature(255,0,0)"},
         colour(0)},
        {"the standard's teal", {line("1", "7", "1")}, colour(0x808000)},
        {"colour 0 and 257 are black", {line("1", "0", "1"), line("1", "257", "1")},
         [](const std::vector<TDrawEntity*>& got, uint8_t) {
             ASSERT_EQ(got.size(), 2u);
             EXPECT_EQ(got[0]->Colour, 0);
             EXPECT_EQ(got[1]->Colour, 0);
         }},
        {"a 241st user colour is ignored", manyColours, colour(0x030201)},
        {"segment 2, pitches 3 and 1: dashed", {font("2", "(3.0,1.0)"), line("1", "1", "17")}, lineType(2)},
        {"segment 2, pitches 1 and 1: dotted", {font("2", "(1.0,1.0)"), line("1", "1", "17")}, lineType(3)},
        {"the same in apostrophes", {font("'2'", "('1.0','1.0')"), line("1", "1", "17")}, lineType(3)},
        {"segment 4: dash-dot", {font("4", "(3.,1.,1.,1.)"), line("1", "1", "17")}, lineType(4)},
        {"segment 6: dash-dot-dot", {font("6", "(3.,1.,1.,1.,1.,1.)"), line("1", "1", "17")}, lineType(5)},
        {"segment 3: none", {font("3", "(3.,1.,1.)"), line("1", "1", "17")}, lineType(0)},
        {"the second definition is font 18", {font("4", "(3.,1.,1.,1.)"), font("2", "(1.,1.)"), line("1", "1", "18")},
         lineType(3)},
        {"font 8 is dash-dot", {line("1", "1", "8")}, lineType(4)},
        {"font 7 passes", {line("1", "1", "7")}, lineType(7)},
        {"a font above 256 is solid", {line("1", "1", "300")}, lineType(1)},
        {"the sheet sets the paper", {"#1 = drawing_sheet_feature(\\'A3\\',3,1,420,297)"},
         [](const std::vector<TDrawEntity*>&, uint8_t d) {
             EXPECT_EQ(DrawingPaperWidth[d], 420);
             EXPECT_EQ(DrawingPaperHeight[d], 297);
         }},
        {"a size with a point is read as the number", {"#1 = drawing_sheet_feature(\\'A3\\',3,1,'420.0',297.)"},
         [](const std::vector<TDrawEntity*>&, uint8_t d) { EXPECT_EQ(DrawingPaperWidth[d], 420); }},
        {"without a sheet the paper stays", {line("1", "1", "1")},
         [](const std::vector<TDrawEntity*>& got, uint8_t d) {
             // Earlier rows set this slot to 420 by 297, so 594 by 420 here shows that the paper
             // comes from the context again at each load and not from what the slot last held.
             EXPECT_EQ(DrawingPaperWidth[d], 594);
             EXPECT_EQ(DrawingPaperHeight[d], 420);
             EXPECT_EQ(got[0]->Y1, 420);
         }},
        {"a sheet of no height keeps the paper", {"#1 = drawing_sheet_feature(\\'x\\',3,1,420,0)"},
         [](const std::vector<TDrawEntity*>&, uint8_t d) { EXPECT_EQ(DrawingPaperHeight[d], 420); }},
        {"layer codes 1, 16, 17, 256, 0 and 300",
         {line("1", "1", "1"), line("16", "1", "1"), line("17", "1", "1"), line("256", "1", "1"), line("0", "1", "1"),
          line("300", "1", "1")},
         [](const std::vector<TDrawEntity*>& got, uint8_t) {
             // A layer code c from 1 to 256 goes to group (c - 1) / 16 and layer (c - 1) % 16, so
             // 17 gives 1 and 0 and 256 gives 15 and 15. Codes outside that range, here 0 and 300,
             // go to group 0 layer 0.
             const int want[][2] = {{0, 0}, {0, 15}, {1, 0}, {15, 15}, {0, 0}, {0, 0}};
             ASSERT_EQ(got.size(), 6u);
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(got[i]->Group, want[i][0]) << i;
                 EXPECT_EQ(got[i]->Layer, want[i][1]) << i;
             }
         }},
        {"layer names; the 257th renames group 0 layer 0", manyLayers,
         [](const std::vector<TDrawEntity*>&, uint8_t d) {
             EXPECT_EQ(DrawingLayerNames[d][0][0], "L256");
             EXPECT_EQ(DrawingLayerNames[d][0][15], "L15");
             EXPECT_EQ(DrawingLayerNames[d][1][0], "L16");
             EXPECT_EQ(DrawingLayerNames[d][15][15], "L255");
         }},
        {"a name numbered by its own place loses the number; another number stays",
         {"#1 = layer_feature(\\'1:壁\\',1)", "#2 = layer_feature(\\'5:柱\\',1)", "#3 = layer_feature(\\'3:\\',1)"},
         [](const std::vector<TDrawEntity*>&, uint8_t d) {
             // Layer 0 is place 1, so "1:" is dropped, while "5:" on place 2 belongs to the name
             // and stays. "3:" on place 3 leaves nothing behind, and the layer takes its default
             // name.
             EXPECT_EQ(DrawingLayerNames[d][0][0], "壁");
             EXPECT_EQ(DrawingLayerNames[d][0][1], "5:柱");
             EXPECT_EQ(DrawingLayerNames[d][0][2], LayerNames[3]);
         }},
        {"a Japanese layer name; unnamed layers take the defaults, groups too", {"#1 = layer_feature(\\'壁\\',0)"},
         [](const std::vector<TDrawEntity*>&, uint8_t d) {
             EXPECT_EQ(DrawingLayerNames[d][0][0], "壁");
             // The default layer names are counted from 1, so layer 1 has LayerNames[2]; the group
             // names are counted from 0, so group 3 has PageNames[3].
             EXPECT_EQ(DrawingLayerNames[d][0][1], LayerNames[2]);
             EXPECT_EQ(DrawingGroupNames[d][3], PageNames[3]);
             EXPECT_EQ(DrawingCurrentGroup[d], 0);
             EXPECT_EQ(DrawingCurrentLayer[d], 0);
             EXPECT_EQ(LayerReadOnly[d][0][0], 0);
         }},
    };
    // The rows share the slot, so colours and fonts defined in one row must be gone in the next:
    // colour 17 is black where it is used before its definition, although earlier rows defined it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.check(read(row.instances), d);
    }
}

// Ends in the world: paper height 420, scale 1.
struct Ends {
    uint8_t kind;
    float x1, y1, x2, y2, z1 = 0, z2 = 0;
};

void expectEnds(const std::vector<TDrawEntity*>& got, const std::vector<Ends>& want) {
    // Stops this helper before the loop can index past the shorter list; the calling test goes on
    // with its next row.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i]->Kind, want[i].kind);
        EXPECT_FLOAT_EQ(got[i]->X1, want[i].x1);
        EXPECT_FLOAT_EQ(got[i]->Y1, want[i].y1);
        EXPECT_FLOAT_EQ(got[i]->X2, want[i].x2);
        EXPECT_FLOAT_EQ(got[i]->Y2, want[i].y2);
        EXPECT_FLOAT_EQ(got[i]->Z1, want[i].z1);
        EXPECT_FLOAT_EQ(got[i]->Z2, want[i].z2);
    }
}

TEST_F(SxfReadTest, PointsLinesChainsAndRoundCurvesTakeTheirPlaces) {
    std::string xs = "(", ys = "(";
    // Builds x values 0 to 1499, all at y 0. The 1,500 points make 1,499 lines, and the last one
    // ends at x 1499.
    for (int i = 0; i < 1500; ++i) {
        xs += std::to_string(i) + (i < 1499 ? "," : ")");
        ys += "0" + std::string(i < 1499 ? "," : ")");
    }
    const struct {
        const char* name;
        std::vector<std::string> instances;
        std::vector<Ends> want;
    } rows[] = {
        {"a polyline of three points: two lines",
         {"#1 = drawing_sheet_feature(\\'A4\\',4,1,420,297)", "#2 = polyline_feature(1,1,1,1,3,(0,10,10),(0,0,10))"},
         {{ekLine, 0, 297, 10, 297}, {ekLine, 10, 297, 10, 287}}},
        {"one point: nothing", {"#1 = polyline_feature(1,1,1,1,1,(5.),(5.))", "#2 = spline_feature(1,1,1,1,0,1,(5.),(5.))"},
         {}},
        {"a spline of four points, open and closed: three lines each",
         {"#1 = spline_feature(1,1,1,1,0,4,(0.,1.,2.,0.),(0.,1.,0.,0.))",
          "#2 = spline_feature(1,1,1,1,1,4,(0.,1.,2.,0.),(0.,1.,0.,0.))"},
         {{ekLine, 0, 420, 1, 419}, {ekLine, 1, 419, 2, 420}, {ekLine, 2, 420, 0, 420},
          {ekLine, 0, 420, 1, 419}, {ekLine, 1, 419, 2, 420}, {ekLine, 2, 420, 0, 420}}},
        {"a line in apostrophes", {"#1 = line_feature('1','1','1','3','0.0','0.0','100.0','100.0')"},
         {{ekLine, 0, 420, 100, 320}}},
        {"a point's angle and scale are not used", {"#1 = point_marker_feature(1,1,5.,6.,3,45.,2.)"},
         {{ekPoint, 5, 414, 0, 0}}},
        {"a circle is its box", {"#1 = circle_feature(1,1,1,1,100.,50.,20.)"}, {{ekCircle, 80, 390, 120, 350}}},
        {"an arc, counter-clockwise and clockwise",
         {"#1 = arc_feature(1,1,1,1,0.,0.,5.,0,0.,90.)", "#2 = arc_feature(1,1,1,1,0.,0.,5.,1,0.,90.)"},
         {{ekArc, 0, 420, 5, 1, 0, 90}, {ekArc, 0, 420, 5, 1, 90, 0}}},
        {"an ellipse turned 30 degrees, radii 40 and 10", {"#1 = ellipse_feature(1,1,1,1,10.,20.,40.,10.,30.)"},
         {{ekEllipse, 10, 400, 40, 0.25, 30, 0}}},
        {"an elliptical arc, both directions",
         {"#1 = ellipse_arc_feature(1,1,1,1,10.,20.,40.,20.,0,12.3456,10.,80.)",
          "#2 = ellipse_arc_feature(1,1,1,1,10.,20.,40.,20.,1,0.,10.,80.)"},
         {{ekEllipticalArc, 10, 400, 40, 0.5, 10, 80}, {ekEllipticalArc, 10, 400, 40, 0.5, 80, 10}}},
        {"an x radius of 0 is left out, the load goes on",
         {"#1 = ellipse_feature(1,1,1,1,10.,20.,0.,10.,30.)", "#2 = ellipse_arc_feature(1,1,1,1,10.,20.,0.,20.,0,0.,10.,80.)",
          "#3 = line_feature(1,1,1,1,0.,0.,1.,0.)"},
         {{ekLine, 0, 420, 1, 420}}},
        {"a list of 1,500 values", {"#1 = polyline_feature(1,1,1,1,1500," + xs + "," + ys + ")"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto got = read(row.instances);
        // The wanted list of this row is left empty, as writing out 1,499 lines would serve
        // nothing; the count and the last end stand in for it.
        if (std::string(row.name) == "a list of 1,500 values") {
            ASSERT_EQ(got.size(), 1499u);
            EXPECT_EQ(got.back()->X2, 1499);
            continue;
        }
        expectEnds(got, row.want);
    }

    // The fields besides the ends.
    auto got = read({"#1 = arc_feature(1,1,1,1,0.,0.,5.,0,0.,90.)", "#2 = line_feature(1,2,8,9,0.,0.,1.,0.)",
                     "#3 = point_marker_feature(1,1,5.,6.,3,45.,2.)",
                     "#4 = ellipse_arc_feature(1,1,1,1,10.,20.,40.,20.,0,12.3456,10.,80.)",
                     "#5 = circle_feature(3,4,2,7,100.,50.,20.)"});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1]->Z1, 0);
    EXPECT_EQ(got[1]->Z2, 0);
    EXPECT_EQ(got[1]->Text, "");
    // Colour code 2 is red, stored with red in the low byte. Font code 8 gives line type 4, as in
    // the table of fonts above.
    EXPECT_EQ(got[1]->Colour, 0x0000FF);
    EXPECT_EQ(got[1]->LineType, 4);
    EXPECT_EQ(got[2]->LineType, 3);   // the marker code
    EXPECT_EQ(got[2]->BrushStyle, 1);
    // The turn of an elliptical arc is kept in thousandths of a degree, rounded: 12.3456 gives
    // 12346. Z1 and Z2 are already taken by the two angles.
    EXPECT_EQ(got[3]->Pattern, 12346);
    // The instances have width codes 1, 9 and 7 among them, and none of these reaches the record.
    for (const TDrawEntity* e : got) EXPECT_EQ(e->Width, 1);
    EXPECT_EQ(got[4]->BrushStyle, 2);
    EXPECT_EQ(got[4]->Layer, 2);
    EXPECT_EQ(got[4]->Colour, 0xFF0000);
    EXPECT_EQ(got[4]->LineType, 2);
}

TEST_F(SxfReadTest, TextsArePlacedByTheirBasePoint) {
    // The rest holds x, y, height, width, spacing, angle, slant, base point code and direction, in
    // that order.
    auto text = [](const std::string& s, const char* rest) {
        return "#1 = text_string_feature(1,1,1,\\'" + s + "\\'," + rest + ")";
    };
    // The stored place is the lower left corner, found by going back from the base point along the
    // turned text. For code 5 that is half of 40 and half of 5: 100 - 20 = 80 and 50 - 2.5 = 47.5.
    // At 90 degrees the same offsets turn with the text and give 102.5 and 30. Codes outside 1 to
    // 9 act as code 1. The angle is rounded to a whole degree first, halves to the even one, so
    // 30.5 is placed and stored as 30 and 31.5 as 32.
    const struct {
        const char* name;
        std::string instance;
        float x, y;
        int angle;
    } rows[] = {
        {"code 5 at 0 degrees", text("abcd", "100.,50.,5.,40.,0.,0.,0.,5,1"), 80, 420 - 47.5f, 0},
        {"code 5 at 90 degrees", text("abcd", "100.,50.,5.,40.,0.,90.,0.,5,1"), 102.5f, 420 - 30, 90},
        {"code 9", text("abcd", "100.,50.,5.,40.,0.,0.,0.,9,1"), 60, 420 - 45, 0},
        {"code 0", text("abcd", "100.,50.,5.,40.,0.,0.,0.,0,1"), 100, 370, 0},
        {"code 12", text("abcd", "100.,50.,5.,40.,0.,0.,0.,12,1"), 100, 370, 0},
        {"30.5 turns by 30", text("abcd", "0.,0.,5.,40.,0.,30.5,0.,3,1"), float(-40 * std::cos(3.14159265358979 / 6)),
         float(420 + 40 * std::sin(3.14159265358979 / 6)), 30},
        {"31.5 gives 32", text("abcd", "100.,50.,5.,40.,0.,31.5,0.,1,1"), 100, 370, 32},
        {"direction 2 still horizontal", text("abcd", "100.,50.,5.,40.,0.,0.,0.,1,2"), 100, 370, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto got = read({row.instance});
        ASSERT_EQ(got.size(), 1u);
        // The places pass through a sine and a cosine and end in floats, so they are compared
        // within a thousandth and not exactly.
        EXPECT_NEAR(got[0]->X1, row.x, 1e-3);
        EXPECT_NEAR(got[0]->Y1, row.y, 1e-3);
        EXPECT_EQ(got[0]->X2, got[0]->X1);
        EXPECT_EQ(got[0]->Y2, got[0]->Y1);
        EXPECT_EQ(got[0]->Pattern, row.angle);
        EXPECT_EQ(got[0]->PolyIndex, 0);
        EXPECT_EQ(got[0]->Width, 2);   // the font list's selection
        EXPECT_EQ(got[0]->BrushStyle, 2);
        // The height of 5 mm in tenths of a millimetre; in a text record LineType holds this and
        // Pattern the angle.
        EXPECT_EQ(got[0]->LineType, 50);
    }

    // Heights and widths in tenths of a millimetre; a four-byte string of
    // width 10 has characters of 10 / 4 × 2 / 0.85; an empty one none.
    auto got = read({text("表示", "0.,0.,2.5,10.,0.,0.,0.,1,1"), text("", "0.,0.,2.5,10.,0.,0.,0.,1,1")});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Text, "表示");
    EXPECT_EQ(got[0]->LineType, 25);
    // 10 / 4 × 2 / 0.85 is 5.88 mm, or 59 tenths when rounded. The length is counted in CP932
    // bytes, two for each of these characters; an empty string would divide by zero, so its width
    // has to be settled as 0 apart from this sum.
    EXPECT_EQ(got[0]->FillColour, 59);
    EXPECT_EQ(got[1]->Text, "");
    EXPECT_EQ(got[1]->FillColour, 0);
}

// The plan of tests/data/sxf: sheet, two layers, a user colour and font, a
// line, a polyline, a circle, an arc, an ellipse, a Japanese text and a point.
TEST_F(SxfReadTest, AWholePlanOpensAsWritten) {
    std::ifstream in(std::string(QELVRA_TEST_DATA) + "/sxf/plan.sfc", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto got = readBytes(bytes.str());
    std::ostringstream dump;
    for (const TDrawEntity* e : got) {
        // The casts print the small fields as numbers, since a stream would write a uint8_t as a
        // character. Hex stays on until it is reset, hence std::dec right after the colour.
        dump << int(e->Kind) << ' ' << int(e->Group) << '/' << int(e->Layer) << ' ' << std::hex << e->Colour << std::dec
             << ' ' << e->LineType << ' ' << e->FillColour << ' ' << e->Pattern << ' ' << e->ShapeNo << " |";
        for (float v : {e->X1, e->Y1, e->X2, e->Y2, e->Z1, e->Z2}) dump << ' ' << v;
        dump << " | " << e->Text << "\n";
    }
    // A row holds kind, group/layer, colour in hex, line type, fill colour, pattern and shape
    // number, then the six ends and the text. The two lines of the polyline share shape 2, so
    // eight records end at a counter of 7. Comparing the whole dump at once also fixes the order
    // of the records, which is that of the file.
    EXPECT_EQ(dump.str(),
              "1 0/0 80ff 2 0 0 1 | 10 287 110 287 0 0 | \n"
              "1 0/0 ff 1 0 0 2 | 0 297 10 297 0 0 | \n"
              "1 0/0 ff 1 0 0 2 | 10 297 10 287 0 0 | \n"
              "2 0/0 8000 1 0 0 3 | 80 267 120 227 0 0 | \n"
              "5 0/0 ff0000 2 0 0 4 | 200 197 30 1 30 90 | \n"
              "14 0/0 ffff 1 0 0 5 | 300 97 40 0.25 30 0 | \n"
              "4 0/1 0 50 94 0 6 | 80 249.5 80 249.5 0 0 | 表示ソフト\n"
              "6 0/1 ff 1 0 0 7 | 50 237 0 0 0 0 | \n");
    EXPECT_EQ(DrawingPaperWidth[d], 420);
    EXPECT_EQ(DrawingPaperHeight[d], 297);
    EXPECT_EQ(DrawingScale[d], 1);
    EXPECT_EQ(DrawingLayerNames[d][0][0], "壁");
    EXPECT_EQ(DrawingLayerNames[d][0][1], "文字");
    EXPECT_EQ(DrawingShapeCounter[d], 7);
    // The read counts are of records and not of features: the line and the two parts of the
    // polyline make 3.
    EXPECT_EQ(result.Read.Lines, 3);
    EXPECT_EQ(result.Read.Texts, 1);
}

}  // namespace
