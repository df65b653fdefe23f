// The SXF writer on drawings built in the slots: the empty drawing's whole
// file, the number form, the elements of each kind (one table), texts that
// would end their parameter, and the way back through the SXF reader. Every
// file written here also passes tests/sxf/check_sfc.py.
#include <functional>
#include <limits>
#include <sstream>
#include "exchange/sxf/sxf_read.h"
#include "exchange/sxf/sxf_write.h"
#include "exchange/sxf_write_support_test.h"
#include "platform/sjis.h"
#include "state/workingview.h"
#include "store/qls_support_test.h"

namespace {

// Joins the strings with CRLF after each one, the last included, because the file is compared byte
// for byte and ends with a line break.
std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += l + "\r\n";
    return s;
}

// Builds a drawing in a fresh slot, has it written with the fixture's context and splits the
// result into instance lines. Tests add entities through put, edge, chain or rectangle, then call
// written or elements; both run the checker, so a test of the wording of one element also checks
// the whole file around it.
class SxfWriteTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        // Blank names make each layer line of the file depend only on its number, so a test that
        // wants a name has to set it first.
        for (auto& group : DrawingLayerNames[d]) group.fill("");
        // With a factor of 1 in each group, coordinates reach the file at the size they were
        // given; the tests of scaled groups change one entry.
        context.Write.GroupScales.fill(1);
    }
    // A live black solid entity; the caller sets the rest.
    TDrawEntity& put(uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0) {
        return addPlain(d, kind, x1, y1, x2, y2, z1, z2);
    }
    // One side of a closed figure. The sides run in list order with polyIndex -1, -2 and so on,
    // and the last one carries its number as a positive value: four sides are -1, -2, -3, 4. A
    // brush of 1 fills with red, 2 leaves the figure unfilled.
    TDrawEntity& edge(float x1, float y1, float x2, float y2, int32_t polyIndex, uint16_t brush) {
        TDrawEntity& e = put(ekLine, x1, y1, x2, y2);
        e.PolyIndex = polyIndex;
        e.BrushStyle = brush;
        e.FillColour = 0x0000FF;
        return e;
    }
    // One line of an open chain. Its position sits in FillColour instead of PolyIndex, with the
    // same signs: negative while more lines follow, positive on the last, as in -1, -2, 3.
    TDrawEntity& chain(float x1, float y1, float x2, float y2, int32_t position) {
        TDrawEntity& e = put(ekLine, x1, y1, x2, y2);
        e.FillColour = position;
        return e;
    }
    // A closed figure 100 wide and 50 high from the origin; each side starts where the one before
    // it ended, and the fourth returns to the start.
    void rectangle(uint16_t brush) {
        edge(0, 0, 100, 0, -1, brush);
        edge(100, 0, 100, 50, -2, brush);
        edge(100, 50, 0, 50, -3, brush);
        edge(0, 50, 0, 0, 4, brush);
    }
    // The file, checked.
    std::string written() {
        // An empty optional becomes an empty string below, so a refused write shows up as failed
        // expectations with the checker's report instead of a crash.
        const auto bytes = WriteSxfDrawing(d, context);
        EXPECT_TRUE(bytes);
        const std::string report = CheckSfc(bytes.value_or(""));
        EXPECT_EQ(report.substr(0, 3), "ok\n") << report;
        return bytes.value_or(std::string());
    }
    // The instance lines of the drawing's elements, in UTF-8, without their numbers.
    std::vector<std::string> elements() {
        std::istringstream in(SjisToUtf8(written()));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] != '#') continue;
            // Drops the number and " = ", three characters, and also the CR that getline leaves at
            // the end: that makes four off the length. For "#170 = x\r" the result is "x".
            const std::string instance = line.substr(line.find(" = ") + 3, line.size() - line.find(" = ") - 4);
            // The part drawing comes right after the last element, so whatever follows it, such as
            // the sheet and the layers, is no element.
            if (instance.starts_with("sfig_org_feature")) break;
            out.push_back(instance);
        }
        // Eight colours, five line fonts, two widths and one text font make the sixteen
        // definitions ahead of the elements. The min keeps the start of the range valid when the
        // file was refused and nothing was collected.
        return std::vector<std::string>(out.begin() + std::min<size_t>(16, out.size()), out.end());
    }

    uint8_t d = 0;
    // The paper height at this scale, 297 x 100 = 29700, is the base of the expected y values: the
    // drawing's y runs down and the file's runs up, so y = 20 is written as 29680.
    FileContext context;   // 1/100 on 420 x 297
};

TEST_F(SxfWriteTest, AnEmptyDrawingIsTheWholeFrameByteForByte) {
    DrawingLayerNames[d][0][0] = "壁";
    // The last layer of the last group: 15 x 16 + 15 + 1 gives number 256.
    DrawingLayerNames[d][15][15] = "最後";
    // The half millimetre must not keep the sheet from being taken for A3; the sheet line below
    // still says 420.
    context.PaperWidth = 420.5f;
    std::vector<std::string> want = {
        "ISO-10303-21;", "HEADER;", "FILE_DESCRIPTION(('SCADEC level2 feature_mode'),", "        '2;1');",
        "FILE_NAME('',", "        '',", "        (''),", "        (''),", "        'SCADEC_API_Ver2.01',",
        "        'Qelvra',", "        '');", "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));", "ENDSEC;", "DATA;", ""};
    const char* instances[] = {
        "#10 = pre_defined_colour_feature(\\'black\\')",
        "#20 = pre_defined_colour_feature(\\'red\\')",
        "#30 = pre_defined_colour_feature(\\'green\\')",
        "#40 = pre_defined_colour_feature(\\'blue\\')",
        "#50 = pre_defined_colour_feature(\\'yellow\\')",
        "#60 = pre_defined_colour_feature(\\'magenta\\')",
        "#70 = pre_defined_colour_feature(\\'cyan\\')",
        "#80 = pre_defined_colour_feature(\\'white\\')",
        "#90 = pre_defined_font_feature(\\'continuous\\')",
        "#100 = user_defined_font_feature(\\'破線\\','2','(3.000000,1.000000)')",
        "#110 = user_defined_font_feature(\\'点線\\','2','(1.000000,1.000000)')",
        "#120 = user_defined_font_feature(\\'一点鎖線\\','4','(10.000000,1.000000,1.000000,1.000000)')",
        "#130 = user_defined_font_feature(\\'二点鎖線\\','6','(10.000000,1.000000,1.000000,1.000000,1.000000,1.000000)')",
        "#140 = width_feature('0.180000')",
        "#150 = width_feature('0.250000')",
        "#160 = text_font_feature(\\'ＭＳ　ゴシック\\')",
        "#170 = sfig_org_feature(\\'Drawing\\','1')",
        "#180 = sfig_locate_feature('1',\\'Drawing\\','0.000000','0.000000','0.00000000000000','0.0100','0.0100')",
        "#190 = drawing_sheet_feature(\\'A3 横\\','3','1','420','297')",
    };
    // Each instance stands in a comment block of its own, followed by an empty line; the checker
    // also fails a file where that empty line is gone.
    for (const char* i : instances) want.insert(want.end(), {"/*SXF", i, "SXF*/", ""});
    // Instance numbers go up by ten and the sheet is #190, so layer 1 is #200 and layer 256 is
    // #2750. Unnamed layers are written too, as their number and a colon.
    for (int k = 1; k <= 256; ++k) {
        const std::string name = k == 1 ? "壁" : k == 256 ? "最後" : "";
        const std::string i = "#" + std::to_string(190 + 10 * k) + " = layer_feature(\\'" + std::to_string(k) + ":" + name + "\\','1')";
        want.insert(want.end(), {"/*SXF", i, "SXF*/", ""});
    }
    want.insert(want.end(), {"ENDSEC;", "END-ISO-10303-21;"});
    const std::string bytes = written();
    // The expected text is turned into CP932 before the comparison, so the Japanese names are
    // compared in the encoding the file is stored in.
    EXPECT_EQ(bytes, Utf8ToSjis(lines(want)));
    // Literal bytes, which unlike the expected text above do not pass through Utf8ToSjis, so a
    // mistake in that conversion cannot hide here.
    EXPECT_NE(bytes.find("\x82\x6C\x82\x72\x81\x40\x83\x53"), std::string::npos) << "ＭＳ, the full-width space, ゴ";
    EXPECT_NE(bytes.find("#2750 = layer_feature(\\'256:"), std::string::npos);

    // Live entities that are all degenerate or white leave the frame as it was.
    put(ekLine, 0, 0, 0, 0);
    // The corners share one x, so the circle has no radius; the arc on the next line has a radius
    // of 0 in X2.
    put(ekCircle, 10, 10, 10, 20);
    put(ekArc, 10, 10, 0, 0, 0, 90);
    put(ekLine, 0, 0, 10, 10).Colour = 0xFFFFFF;
    // Equal bytes also mean that entities left out use up no instance number: the part drawing is
    // still #170.
    EXPECT_EQ(written(), bytes);
    // Leaving an entity out of the file must not remove it from the drawing.
    EXPECT_EQ(entities(d).size(), 4u);
}

TEST_F(SxfWriteTest, ScaleAndSheetLines) {
    // The ratios are 1 / scale at four decimals, so 3000 gives 0.0003. A sheet is named only when
    // both sides fit a listed size: 1189 x 841 is A0, but 1189 x 840 becomes an unnamed sheet of
    // code 9 with its own measures. The third value is 1 when the sheet is wider than high and 0
    // otherwise.
    const struct {
        float scale, width, height;
        const char* locate;   // the two ratios
        const char* sheet;
    } cases[] = {
        {100, 420.5f, 297, "'0.0100','0.0100'", "\\'A3 横\\','3','1','420','297'"},
        {3000, 420, 297, "'0.0003','0.0003'", "\\'A3 横\\','3','1','420','297'"},
        {50, 1189, 841, "'0.0200','0.0200'", "\\'A0 横\\','0','1','1189','841'"},
        {50, 1189, 840, "'0.0200','0.0200'", "\\'\\','9','1','1189','840'"},
        {1, 210, 297, "'1.0000','1.0000'", "\\'A4 縦\\','4','0','210','297'"},
        {1, 148, 210, "'1.0000','1.0000'", "\\'A5 縦\\','5','0','148','210'"},
        {1, 364, 257, "'1.0000','1.0000'", "\\'\\','9','1','364','257'"},
    };
    for (const auto& c : cases) {
        context.Scale = c.scale, context.PaperWidth = c.width, context.PaperHeight = c.height;
        const std::string text = SjisToUtf8(written());
        SCOPED_TRACE(c.sheet);
        // The fourteen-decimal field in front ties the match to the placing of the part drawing,
        // so a pair of equal ratios elsewhere cannot satisfy it.
        EXPECT_NE(text.find("'0.00000000000000'," + std::string(c.locate) + ")"), std::string::npos);
        EXPECT_NE(text.find("drawing_sheet_feature(" + std::string(c.sheet) + ")"), std::string::npos);
    }
    // A scale of 0 has no ratio to write, so the writer returns nothing instead of a file.
    context.Scale = 0;
    EXPECT_FALSE(WriteSxfDrawing(d, context));
    // Put back so that the next refusal can only come from the group scale.
    context.Scale = 100;
    // The drawing is empty and no entity belongs to group 3, yet the write is refused: the scales
    // themselves are checked, not just those in use.
    context.Write.GroupScales[3] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(WriteSxfDrawing(d, context));
}

// A value is first cut to twelve significant digits and then shown with four decimals:
// 123456789.123456 keeps 123456789.123 and prints as 123456789.1230. Exact ties go to the even
// digit, 0.03125 to 0.0312 but 0.09375 to 0.0938, and a tiny negative value loses its minus sign.
TEST_F(SxfWriteTest, NumbersHaveFourDecimalsAndTwelveSignificantDigits) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {29680, "29680.0000"},         {0.5, "0.5000"},           {-10.25, "-10.2500"},
        {1.0 / 3000, "0.0003"},        {123456789.123456, "123456789.1230"}, {12345678901.5, "12345678901.5000"},
        {99999999.99999, "100000000.0000"}, {-0.00001, "0.0000"}, {0.03125, "0.0312"},
        {0.09375, "0.0938"},           {-0.03125, "-0.0312"},     {2.00006, "2.0001"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendSxfNumber(out, c.v);
        EXPECT_EQ(out, c.text) << c.v;
    }
}

TEST_F(SxfWriteTest, ElementsOfEachKind) {
    using Setup = std::function<void()>;
    // Each setup draws into the fixture's slot when the loop calls it, not when the table is
    // built, so a case may change the context as well. The wanted lines are in file order.
    const struct {
        const char* name;
        Setup setup;
        std::vector<std::string> want;
    } cases[] = {
        {"a filled red rectangle, then a plain line",
         [&] {
             // The outline is one polyline of five points, the first repeated at the end, with a
             // composite curve after it. The fill comes last, behind the line drawn later, and
             // names the curve by its count, 1.
             rectangle(1);
             put(ekLine, 10, 20, 110, 20);
         },
         {"polyline_feature('1','1','1','3','5','(0.0000,100.0000,100.0000,0.0000,0.0000)',"
          "'(29700.0000,29700.0000,29650.0000,29650.0000,29700.0000)')",
          "composite_curve_org_feature('1','1','3','1')",
          "line_feature('1','1','1','3','10.0000','29680.0000','110.0000','29680.0000')",
          "fill_area_style_colour_feature('1','2','1','0','()')"}},
        {"the rectangle unfilled",
         [&] { rectangle(2); },
         {"line_feature('1','1','1','3','0.0000','29700.0000','100.0000','29700.0000')",
          "line_feature('1','1','1','3','100.0000','29700.0000','100.0000','29650.0000')",
          "line_feature('1','1','1','3','100.0000','29650.0000','0.0000','29650.0000')",
          "line_feature('1','1','1','3','0.0000','29650.0000','0.0000','29700.0000')"}},
        {"a filled figure that never closes: its edges as lines",
         [&] {
             // No side has a positive index, so the figure has no end: despite the brush there is
             // neither a curve nor a fill, only the two lines.
             edge(0, 0, 100, 0, -1, 1);
             edge(100, 0, 100, 50, -2, 1);
         },
         {"line_feature('1','1','1','3','0.0000','29700.0000','100.0000','29700.0000')",
          "line_feature('1','1','1','3','100.0000','29700.0000','100.0000','29650.0000')"}},
        {"arcs, elliptical arcs and ellipses turned into one turn",
         [&] {
             // Both ends are brought within one turn: -90 becomes 270 and 450 becomes 90.
             put(ekArc, 100, 100, 50, 0, -90, 450);
             // Y2 is the ratio of the radii, so 100 x 0.5 gives 50, and Pattern holds the turn in
             // thousandths of a degree: -45000 is -45, written as 315.
             put(ekEllipticalArc, 100, 100, 100, 0.5f, 0, 90).Pattern = -45000;
             // The turn of an ellipse is in Z1, in whole degrees. 400 is written as it stands,
             // while the -30 of the next one becomes 330.
             put(ekEllipse, 100, 100, 100, 0.25f, 400);
             put(ekEllipse, 100, 100, 100, 0.25f, -30);
             // A circle is held by two opposite corners of its box, here giving centre (50, 50)
             // and radius 50.
             put(ekCircle, 0, 0, 100, 100);
         },
         {"arc_feature('1','1','1','3','100.0000','29600.0000','50.0000','0','270.0000','90.0000')",
          "ellipse_arc_feature('1','1','1','3','100.0000','29600.0000','100.0000','50.0000','0','315.0000','0.0000','90.0000')",
          "ellipse_feature('1','1','1','3','100.0000','29600.0000','100.0000','25.0000','400.0000')",
          "ellipse_feature('1','1','1','3','100.0000','29600.0000','100.0000','25.0000','330.0000')",
          "circle_feature('1','1','1','3','50.0000','29650.0000','50.0000')"}},
        {"a text at group scale 2, a point and a dimension",
         [&] {
             // Group 1, layer 0 is layer number 17. The scale of 2 doubles position, width and
             // height: (10, 20) goes to (20, 29660), Z1 of 40 to 80, and the height, kept in
             // tenths in LineType, from 3.5 to 7.
             TDrawEntity& t = put(ekText, 10, 20, 0, 0, 40);
             t.Text = "ab";
             t.LineType = 35;
             t.Pattern = 90;
             t.Group = 1;
             context.Write.GroupScales[1] = 2;
             // For a point LineType is the code of the marker, not a line font, and goes to the
             // file unchanged.
             put(ekPoint, 5, 5, 0, 0).LineType = 5;
             // A dimension is taken apart into its line, a marker of code 3 at each end and its
             // text at (Z1, Z2). Its LineType is the full text height, so 150 gives 150.0000,
             // where the plain text below with the same 150 gives 15.0000. The width is half the
             // height for each of the five characters: 375.
             TDrawEntity& m = put(ekDimension, 0, 0, 1000, 0, 500, -100);
             m.Text = "1,000";
             m.LineType = 150;
             // A text with no characters is written all the same, with an empty string.
             put(ekText, 0, 10, 0, 0, 20).LineType = 150;
         },
         {"text_string_feature('17','1','1',\\'ab\\','20.0000','29660.0000','7.0000','80.0000','0.0000','90.0000','0.0000','1','1')",
          "point_marker_feature('1','1','5.0000','29695.0000','5','0.0000','1.0000')",
          "line_feature('1','1','1','3','0.0000','29700.0000','1000.0000','29700.0000')",
          "point_marker_feature('1','1','0.0000','29700.0000','3','0.0000','1.0000')",
          "point_marker_feature('1','1','1000.0000','29700.0000','3','0.0000','1.0000')",
          "text_string_feature('1','1','1',\\'1,000\\','500.0000','29800.0000','150.0000','375.0000','0.0000','0.0000','0.0000','1','1')",
          "text_string_feature('1','1','1',\\'\\','0.0000','29690.0000','15.0000','20.0000','0.0000','0.0000','0.0000','1','1')"}},
        {"texts at angles beyond one turn come within it",
         [&] {
             // Here angles above one turn are reduced as well as negative ones: 450 becomes 90,
             // and both 360 and -720 become 0.
             for (int32_t angle : {-90, 450, 360, -720}) {
                 TDrawEntity& t = put(ekText, 0, 0, 0, 0, 20);
                 t.Text = "a";
                 t.LineType = 35;
                 t.Pattern = angle;
             }
         },
         {"text_string_feature('1','1','1',\\'a\\','0.0000','29700.0000','3.5000','20.0000','0.0000','270.0000','0.0000','1','1')",
          "text_string_feature('1','1','1',\\'a\\','0.0000','29700.0000','3.5000','20.0000','0.0000','90.0000','0.0000','1','1')",
          "text_string_feature('1','1','1',\\'a\\','0.0000','29700.0000','3.5000','20.0000','0.0000','0.0000','0.0000','1','1')",
          "text_string_feature('1','1','1',\\'a\\','0.0000','29700.0000','3.5000','20.0000','0.0000','0.0000','0.0000','1','1')"}},
        {"faces with no pen: filled ones edged in their fill, unfilled ones not at all",
         [&] {
             rectangle(1);
             rectangle(2);
             put(ekCircle, 0, 0, 100, 100).BrushStyle = 1;
             put(ekEllipse, 100, 100, 100, 0.5f, 0);
             // This colour stands for no pen. The filled rectangle then takes red, its fill
             // colour, for both its outline and its curve, and the unfilled shapes vanish. The two
             // fills come at the end in the order of their curves, so the circle's names curve 2.
             for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Colour = 0x1FFFFFFF;
         },
         {"polyline_feature('1','2','1','3','5','(0.0000,100.0000,100.0000,0.0000,0.0000)',"
          "'(29700.0000,29700.0000,29650.0000,29650.0000,29700.0000)')",
          "composite_curve_org_feature('2','1','3','1')",
          "circle_feature('1','1','1','3','50.0000','29650.0000','50.0000')",
          "composite_curve_org_feature('1','1','3','1')",
          "fill_area_style_colour_feature('1','2','1','0','()')",
          "fill_area_style_colour_feature('1','1','2','0','()')"}},
        {"line types, colours, layers; auxiliary and white ones left out",
         [&] {
             // Type 6 comes out as font 1, the continuous one. Types 2 and 5 become 17 and 20,
             // since the fonts the file defines itself count from 17.
             put(ekLine, 0, 0, 1, 0).LineType = 6;
             put(ekLine, 0, 0, 1, 0).LineType = 2;
             put(ekLine, 0, 0, 1, 0).LineType = 5;
             // Type 13 marks auxiliary geometry on lines and arcs, which is left out; on a text or
             // a point the same number means something else, and those are written.
             put(ekLine, 0, 0, 1, 0).LineType = 13;
             put(ekArc, 0, 0, 1, 0, 0, 90).LineType = 13;
             // Only full white is left out. The light grey below is written with the white code,
             // 8, so the test is on the drawing's colour and not on the code it maps to.
             put(ekLine, 0, 0, 1, 0).Colour = 0xFFFFFF;
             put(ekLine, 0, 0, 1, 0).Colour = 0x808080;
             put(ekLine, 0, 0, 1, 0).Colour = 0x0000F7;
             TDrawEntity& last = put(ekLine, 0, 0, 1, 0);
             last.Colour = 0xC0C0C0;
             last.Group = 15, last.Layer = 15;
             put(ekText, 0, 0, 0, 0, 1).LineType = 13;   // a height, no auxiliary line
             put(ekPoint, 1, 0, 0, 0).LineType = 13;     // a marker
             put(ekLine, 0, 0, 2, 0).Text = "kage";      // shadows are written too
             // A negative PolyIndex on a text does not make it a side of a closed figure; it must
             // not be collected into one or dropped.
             TDrawEntity& vertical = put(ekText, 0, 0, 0, 0, 1);
             vertical.Text = "縦";
             vertical.LineType = 20;
             vertical.PolyIndex = -(3 * 16 + 1);
         },
         {"line_feature('1','1','1','3','0.0000','29700.0000','1.0000','29700.0000')",
          "line_feature('1','1','17','3','0.0000','29700.0000','1.0000','29700.0000')",
          "line_feature('1','1','20','3','0.0000','29700.0000','1.0000','29700.0000')",
          "line_feature('1','1','1','3','0.0000','29700.0000','1.0000','29700.0000')",
          "line_feature('1','2','1','3','0.0000','29700.0000','1.0000','29700.0000')",
          "line_feature('256','8','1','3','0.0000','29700.0000','1.0000','29700.0000')",
          "text_string_feature('1','1','1',\\'\\','0.0000','29700.0000','1.3000','1.0000','0.0000','0.0000','0.0000','1','1')",
          "point_marker_feature('1','1','1.0000','29700.0000','13','0.0000','1.0000')",
          "line_feature('1','1','1','3','0.0000','29700.0000','2.0000','29700.0000')",
          "text_string_feature('1','1','1',\\'縦\\','0.0000','29700.0000','2.0000','1.0000','0.0000','0.0000','0.0000','1','1')"}},
        {"open chains: three lines; line, arc, line",
         [&] {
             // Three joined lines make one polyline of four points. No composite curve follows,
             // since an open chain has no inside to fill.
             chain(0, 0, 10, 0, -1);
             chain(10, 0, 10, 10, -2);
             chain(10, 10, 0, 10, 3);
             chain(0, 100, 10, 100, -1);
             // The arc runs from (10, 100) to (10, 110), joining the two lines. A polyline cannot
             // hold it, so the chain is split into a polyline, an arc and another polyline.
             put(ekArc, 10, 105, 5, 0, -90, 90).FillColour = -2;
             chain(10, 110, 0, 110, 3);
         },
         {"polyline_feature('1','1','1','3','4','(0.0000,10.0000,10.0000,0.0000)','(29700.0000,29700.0000,29690.0000,29690.0000)')",
          "polyline_feature('1','1','1','3','2','(0.0000,10.0000)','(29600.0000,29600.0000)')",
          "arc_feature('1','1','1','3','10.0000','29595.0000','5.0000','0','270.0000','90.0000')",
          "polyline_feature('1','1','1','3','2','(10.0000,0.0000)','(29590.0000,29590.0000)')"}},
        {"chains cut by a gap, a new look or a missing last line",
         [&] {
             // The jump from x = 10 to x = 20 ends the first polyline and the change to red ends
             // the second. No line has a positive position, so the last run has to be written when
             // the entities run out.
             chain(0, 0, 10, 0, -1);
             chain(20, 0, 30, 0, -2);
             chain(30, 0, 40, 0, -3).Colour = 0x0000FF;
             chain(40, 0, 50, 0, -4).Colour = 0x0000FF;
         },
         {"polyline_feature('1','1','1','3','2','(0.0000,10.0000)','(29700.0000,29700.0000)')",
          "polyline_feature('1','1','1','3','2','(20.0000,30.0000)','(29700.0000,29700.0000)')",
          "polyline_feature('1','2','1','3','3','(30.0000,40.0000,50.0000)','(29700.0000,29700.0000,29700.0000)')"}},
        {"curves in closed figures and kinds the format has not: left out",
         [&] {
             // A PolyIndex other than 0 puts these curves inside a closed figure, where they are
             // skipped; the same kinds standing alone are written.
             put(ekCircle, 0, 0, 10, 10).PolyIndex = -1;
             put(ekArc, 0, 0, 10, 0, 0, 90).PolyIndex = 2;
             put(ekEllipse, 0, 0, 10, 0.5f, 0).PolyIndex = 3;
             for (uint8_t kind : {ekOleFrame, ekOldText, ekSector, ekTriangleAreaMark, ekFilledEdge, ekFilledCircle,
                                  ekFilledEllipticalArc, ekFilledEllipse, ekFilledArc})
                 put(kind, 0, 0, 10, 10, 1, 1);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is freed and made anew for each case. Otherwise the elements of earlier cases
        // would come first and curve numbers would not start at 1.
        FreeDrawingLists(d);
        DrawingEntities[d] = TDList::Init();
        // The text case sets group 1 to a scale of 2, which would carry over into the cases after
        // it.
        context.Write.GroupScales.fill(1);
        c.setup();
        EXPECT_EQ(elements(), c.want);
    }
}

// Sixteen definitions numbered by tens end at #160, so the first element takes the number the part
// drawing has in an empty file.
TEST_F(SxfWriteTest, TheFirstElementIsInstance170) {
    put(ekLine, 10, 20, 110, 20);
    EXPECT_NE(written().find("\r\n#170 = line_feature('1','1','1','3','10.0000','29680.0000','110.0000','29680.0000')\r\n"),
              std::string::npos);
}

// The figures and chains of many points are written whole.
TEST_F(SxfWriteTest, NoLimitOfPointsOrFigures) {
    constexpr int32_t Edges = 1100;
    for (int32_t i = 1; i <= Edges; ++i) {
        // The points lie on a curve with y = x * x / 1000, and the last side returns to (0, 0), so
        // 1100 sides give a polyline of 1101 points.
        const float a = float(i - 1), b = i == Edges ? 0.0f : float(i);
        edge(a, a * a / 1000, b, b * b / 1000, i < Edges ? -i : i, 1);
    }
    for (int i = 0; i < 1030; ++i) rectangle(1);
    const std::vector<std::string> got = elements();
    // The large figure and the 1030 rectangles each give a polyline, a curve and a fill: 2 + 2060
    // + 1 + 1030 = 3093 elements.
    ASSERT_EQ(got.size(), 2 + 2 * 1030 + 1 + 1030u);
    EXPECT_TRUE(got[0].starts_with("polyline_feature('1','1','1','3','1101','(0.0000,1.0000,")) << got[0].substr(0, 60);
    // The large figure holds curve 1, so the last rectangle holds curve 1031.
    EXPECT_EQ(got.back(), "fill_area_style_colour_feature('1','2','1031','0','()')");
}

// A text and a dimension never drawn (a file converted unopened) carry the
// length and the value a draw would give them.
TEST_F(SxfWriteTest, TextsAndDimensionsNeverDrawnAreMeasured) {
    TDrawEntity& t = put(ekText, 10, 20, 0, 0);
    t.Text = "平面図";
    t.LineType = 1000;
    put(ekDimension, 0, 0, 1000, 0).LineType = 250;
    const std::vector<std::string> got = elements();
    // One element for the text and four for the dimension, whose own text is therefore got[4].
    ASSERT_EQ(got.size(), 5u);
    // The height is 1000 tenths, 100. A width of 0 right behind it would mean that Z1 was written
    // without measuring the text.
    EXPECT_EQ(got[0].find("'100.0000','0.0000','0.0000'"), std::string::npos) << got[0] << ": a width";
    EXPECT_NE(got[4].find("\\'1,000\\','"), std::string::npos) << got[4];
    // The value comes from the length of 1000, and the five characters of "1,000" at height 250
    // give a width of 5 x 125 = 625.
    EXPECT_NE(got[4].find("'250.0000','625.0000'"), std::string::npos) << got[4];
    // The measured width goes to the file only: writing must not alter the entities, so Z1 and the
    // dimension's text stay as they were.
    EXPECT_EQ(entities(d)[0]->Z1, 0) << "the drawing keeps its own";
    EXPECT_EQ(entities(d)[1]->Text, "");
}

// Texts and layer names that hold what would end a text parameter or the
// comment: read back whole, with the full-width backslash and slash.
TEST_F(SxfWriteTest, TextsThatWouldEndTheirParameterComeBackWhole) {
    // A backslash with an apostrophe closes a text parameter, and an asterisk with a slash closes
    // the comment around the instance. In CP932 the second byte of both 表 and ソ equals a
    // backslash, so the replacement has to go by characters, not by bytes. The backslash after C:
    // stays as it is.
    const std::string awkward = "it's \\a, C:\\d 表ソ */ \\',x";
    const std::string back = "it's ＼a, C:\\d 表ソ *／ ＼',x";
    DrawingLayerNames[d][2][3] = awkward;
    TDrawEntity& t = put(ekText, 10, 10, 0, 0, 50);
    t.Text = awkward;
    t.LineType = 30;
    const std::string bytes = written();
    // Looks in the file itself, so that the reader cannot be what puts the full-width characters
    // in.
    EXPECT_NE(bytes.find(Utf8ToSjis("\\'it's ＼a, C:\\d 表ソ *／ ＼',x\\'")), std::string::npos);
    const uint8_t r = newDrawing();
    FileContext c;
    ASSERT_TRUE(ReadSxfBytes(bytes, "w.sfc", r, c).Ok);
    const auto read = entities(r);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Text, back);
    // A layer's name comes back without the number the file puts before it;
    // an unnamed one takes the name a new drawing gives it.
    EXPECT_EQ(DrawingLayerNames[r][2][3], back);
    EXPECT_EQ(DrawingLayerNames[r][0][0], LayerNames[1]);
}

// Every kind at 1/100 with groups of scale 1 and 2 comes back at full size
// with the drawing's scale, its fills, texts and layer names.
TEST_F(SxfWriteTest, TheReaderTakesBackEveryKind) {
    DrawingLayerNames[d][0][0] = "通り芯";
    DrawingLayerNames[d][1][2] = "壁";
    context.Write.GroupScales[1] = 2;
    // Layer 2 of group 1 is the one named above. The pointer it returns lets a caller set one more
    // member in the same statement.
    auto inGroup1 = [](TDrawEntity& e) {
        e.Group = 1, e.Layer = 2;
        return &e;
    };
    put(ekLine, 100, 200, 1100, 200).Colour = 0x0000FF;
    inGroup1(put(ekLine, 100, 200, 1100, 200))->LineType = 2;
    put(ekCircle, 0, 0, 200, 200).Colour = 0x008000;
    put(ekArc, 500, 500, 100, 0, 0, 90).Colour = 0xFF0000;
    put(ekEllipse, 500, 500, 100, 0.5f, 30);
    put(ekEllipticalArc, 500, 500, 100, 0.5f, 0, 90).Pattern = 30000;
    // Comes back with LineType 2000 and its position doubled, because the group's scale has gone
    // into the values in the file.
    TDrawEntity& t = *inGroup1(put(ekText, 100, 300, 0, 0, 400));
    t.Text = "平面図";
    t.LineType = 1000;
    t.Pattern = 0;
    put(ekPoint, 50, 60, 0, 0).LineType = 1;
    // The format has no dimension here, so it returns as a line, two points and a text. The height
    // of 250 becomes LineType 2500, in the tenths that texts use.
    TDrawEntity& m = put(ekDimension, 0, 800, 1000, 800, 500, 750);
    m.Text = "1,000";
    m.LineType = 250;
    // A chain of two lines written as one polyline; the reader gives back two lines.
    TDrawEntity& ch = put(ekLine, 0, 900, 100, 900);
    ch.FillColour = -1;
    put(ekLine, 100, 900, 100, 1000).FillColour = 2;
    // Side i runs from point i - 1 to point i, and the fifth point repeats the first to close the
    // figure. The group's scale turns x from 2000 to 3000 into 4000 to 6000.
    for (int32_t i = 1; i <= 4; ++i) {
        const float xs[] = {0, 1000, 1000, 0, 0}, ys[] = {0, 0, 500, 500, 0};
        TDrawEntity& e = *inGroup1(put(ekLine, 2000 + xs[i - 1], ys[i - 1], 2000 + xs[i], ys[i]));
        e.PolyIndex = i < 4 ? -i : i;
        e.BrushStyle = 1;
        // Near red goes out as the code for red, so the fill comes back as ff and not f7.
        e.FillColour = 0x0000F7;
    }

    const uint8_t r = newDrawing();
    FileContext rc;
    ASSERT_TRUE(ReadSxfBytes(written(), "w.sfc", r, rc).Ok);
    EXPECT_EQ(DrawingScale[r], 100);
    EXPECT_EQ(DrawingPaperWidth[r], 420);
    EXPECT_EQ(DrawingPaperHeight[r], 297);
    EXPECT_EQ(DrawingLayerNames[r][0][0], "通り芯");
    EXPECT_EQ(DrawingLayerNames[r][1][2], "壁");
    std::ostringstream got;
    for (const TDrawEntity* e : entities(r)) {
        // Colours are printed in hexadecimal; the stream is set back to decimal because the
        // setting would otherwise stay for the numbers that follow.
        got << int(e->Kind) << " g" << int(e->Group) << " l" << int(e->Layer) << " c" << std::hex << e->Colour
            << std::dec << " t" << e->LineType;
        // To the hundredth: the reader keeps single precision.
        for (float v : {e->X1, e->Y1, e->X2, e->Y2, e->Z1, e->Z2}) got << " " << std::round(v * 100) / 100;
        // The index, brush and fill appear only for sides of closed figures, so the expected text
        // says nothing about the FillColour of other entities.
        if (e->PolyIndex) got << " poly" << e->PolyIndex << " brush" << e->BrushStyle << " fill" << std::hex << e->FillColour << std::dec;
        // Pattern is printed for texts and elliptical arcs, where it is the turn; the empty text
        // of an arc leaves the two spaces before p30000.
        if (!e->Text.empty() || e->Kind == ekEllipticalArc) got << " " << e->Text << " p" << e->Pattern;
        got << "\n";
    }
    // The arc's 1 and the circle's corners are the reader's own forms.
    EXPECT_EQ(got.str(),
              "1 g0 l0 cff t1 100 200 1100 200 0 0\n"
              "1 g1 l2 c0 t2 200 400 2200 400 0 0\n"
              "2 g0 l0 c8000 t1 0 200 200 0 0 0\n"
              "5 g0 l0 cff0000 t1 500 500 100 1 0 90\n"
              "14 g0 l0 c0 t1 500 500 100 0.5 30 0\n"
              "13 g0 l0 c0 t1 500 500 100 0.5 0 90  p30000\n"
              "4 g1 l2 c0 t2000 200 600 200 600 0 0 平面図 p0\n"
              "6 g0 l0 c0 t1 50 60 0 0 0 0\n"
              "1 g0 l0 c0 t1 0 800 1000 800 0 0\n"
              "6 g0 l0 c0 t3 0 800 0 0 0 0\n"
              "6 g0 l0 c0 t3 1000 800 0 0 0 0\n"
              "4 g0 l0 c0 t2500 500 750 500 750 0 0 1,000 p0\n"
              "1 g0 l0 c0 t1 0 900 100 900 0 0\n"
              "1 g0 l0 c0 t1 100 900 100 1000 0 0\n"
              "1 g1 l2 c0 t1 4000 0 6000 0 0 0 poly-1 brush1 fillff\n"
              "1 g1 l2 c0 t1 6000 0 6000 1000 0 0 poly-2 brush1 fillff\n"
              "1 g1 l2 c0 t1 6000 1000 4000 1000 0 0 poly-3 brush1 fillff\n"
              "1 g1 l2 c0 t1 4000 1000 4000 0 0 0 poly4 brush1 fillff\n");
}

}  // namespace

namespace {

// The checker the other tests rely on fails a file with any fault it looks for.
TEST_F(SxfWriteTest, TheCheckerFindsEachFaultItLooksFor) {
    rectangle(1);
    put(ekLine, 10, 20, 110, 20);
    const std::string good = written();
    // Changes each place the text occurs, going on behind the inserted text so that a replacement
    // containing the searched text cannot loop for ever.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
        return s;
    };
    // Each case alters the same good file in one respect, so a failure names the one check that
    // did not fire.
    const struct {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"lines ended by LF alone", replaced("\r\n", "\n")},
        {"a header line changed", replaced("'Qelvra'", "'Other'")},
        {"an instance numbered out of order", replaced("#180 = ", "#185 = ")},
        {"a parameter without apostrophes", replaced("line_feature('1'", "line_feature(1")},
        {"a text without its closing pair", replaced("\\'Drawing\\','1'", "\\'Drawing','1'")},
        {"a polyline's count", replaced("'1','3','5','(", "'1','3','4','(")},
        {"a fill of no written curve", replaced("fill_area_style_colour_feature('1','2','1'", "fill_area_style_colour_feature('1','2','2'")},
        {"a block without its empty line", replaced("SXF*/\r\n\r\n/*SXF\r\n#180", "SXF*/\r\n/*SXF\r\n#180")},
        {"no end", good.substr(0, good.size() - std::string("END-ISO-10303-21;\r\n").size())},
        {"bytes that are not CP932", replaced("'1','3','5','(", "'1','3','5','\x82(")},
    };
    for (const auto& c : cases) {
        // If the writer's wording changes and a searched text is no longer found, the copy equals
        // the good file; this stops the case with that reason.
        ASSERT_NE(c.bytes, good) << c.fault;
        // CheckSfc puts the exit status before the report. Requiring 1 keeps a checker that could
        // not be started, which the shell reports as 127, from passing as a fault found.
        EXPECT_EQ(CheckSfc(c.bytes).substr(0, 7), "exit 1\n") << c.fault;
    }
}

}  // namespace
