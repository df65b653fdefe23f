// The SVGZ export: the document of an empty paper byte for byte, one element
// per entity kind with the print pens' colours, widths and dashes, arcs as
// exact arc pieces, and the file as one gzip member.
#include <cmath>
#include <functional>
#include <regex>
#include "exchange/pdf_support_test.h"
#include "output/svg.h"

namespace {

// The case tables fill the drawing through lambdas that hold a plain SvgTest reference, which
// cannot reach protected members; the using lines make the needed ones public. body() stays
// protected, as the tests call it on themselves.
class SvgTest : public PdfTest {
public:
    // For the case tables' makers.
    using PdfTest::context;
    using PdfTest::entity;
    using PdfTest::text;

protected:
    // The entity elements between the paper's rectangle and the end tag.
    std::string body() {
        // The document is built anew at each call, so a change to the drawing or the context shows
        // in the next one. It is compared as plain narrow text; the UTF-16 form belongs to the
        // written file.
        const std::string doc = SvgDocument(d, context);
        const std::string rectEnd = "stroke-width=\"2\" />\r";
        const size_t from = doc.find(rectEnd), to = doc.rfind("</svg>\r");
        if (from == std::string::npos || to == std::string::npos) {
            // Without this failure a broken document would give an empty body and pass wherever no
            // elements are expected. Returning here also keeps npos out of the arithmetic below.
            ADD_FAILURE() << doc;
            return {};
        }
        return doc.substr(from + rectEnd.size(), to - from - rectEnd.size());
    }
};

// SVG holds no fills here: a face with no pen is nothing at all.
TEST_F(SvgTest, FacesWithNoPenAreLeftOut) {
    for (uint16_t brush : {1, 2}) {
        clearDrawing();
        facesWithNoPen(brush);
        EXPECT_EQ(body(), "") << brush;
    }
}

TEST_F(SvgTest, AnEmptyA4PaperIsTheDocumentAroundItsEdgeInOneGzipMember) {
    context.PaperWidth = 210;
    context.PaperHeight = 297;
    const std::string p = path("empty.svgz");
    const FileResult r = FormatRow(FileFormat::Svgz).Write(d, p, context);
    EXPECT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Status, "保存しました。");
    std::string z;
    ASSERT_TRUE(ReadFileBytes(p, z));
    EXPECT_EQ(z.substr(0, 2), "\x1f\x8b");
    // Lines end in a bare carriage return, except for the line feed inside the rectangle's tag.
    // The edge starts at 1 and is one less than the paper each way: 210 by 297 gives 209 by 296.
    const std::string doc =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
        "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\r"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 210 297\" xml:space=\"default\">\r"
        "<rect x=\"1\" y=\"1\" width=\"209\" height=\"296\"\nfill=\"none\" stroke=\"blue\" stroke-width=\"2\" />\r"
        "</svg>\r";
    // The file holds UTF-16, low byte first, behind its byte order mark. Adding a zero after each
    // byte is a correct conversion only because this document is pure ASCII.
    std::string utf16 = "\xFF\xFE";
    for (char ch : doc) utf16 += ch, utf16 += '\0';
    EXPECT_EQ(gunzipped(z), utf16);
    // The same drawing gives the same bytes.
    std::string again;
    // The second file has another name, so equal bytes also show that the name does not enter the
    // gzip header.
    ASSERT_TRUE(FormatRow(FileFormat::Svgz).Write(d, path("again.svgz"), context).Ok);
    ASSERT_TRUE(ReadFileBytes(path("again.svgz"), again));
    EXPECT_EQ(again, z);
    // gzip -t unpacks the file and checks the checksum and length at its end.
    EXPECT_EQ(runTool("gzip", {"-t", QString::fromStdString(p)}).exitCode, 0);
}

// make puts the entities into a cleared drawing and may change the context; elements is the exact
// text that body() must then give.
struct ElementCase {
    const char* name;
    std::function<void(SvgTest&)> make;
    std::string elements;
};

TEST_F(SvgTest, EachKindBecomesItsElementsDrawnWithThePrintPens) {
    // At 1/100 a paper millimetre is 100 drawing units, so 1000 is written as 10.00. A circle is
    // given by the corners of its box: (1000, 1000) and (3000, 3000) give centre 20 and radius 10.
    // Angles change sign, because SVG turns clockwise. Some widths are written with two decimals
    // and others as a float with all its digits, 0.129999995231628 for 0.13, and the strings keep
    // that difference.
    const ElementCase cases[] = {
        {"line", [](SvgTest& t) { t.entity(ekLine, 1000, 2000, 3000, 4500); },
         "<line x1=\"10.00\" y1=\"20.00\" x2=\"30.00\" y2=\"45.00\" fill=\"none\" stroke=\"black\" "
         "stroke-dasharray=\"none\" stroke-width=\"0.13\" />\r"},
        {"circle", [](SvgTest& t) { t.entity(ekCircle, 1000, 1000, 3000, 3000); },
         "<circle cx=\"20.00\" cy=\"20.00\" r=\"10.00\" fill=\"none\" stroke=\"black\" stroke-dasharray=\"none\" "
         "stroke-width=\"0.129999995231628\" />\r"},
        {"text", [](SvgTest& t) { t.text("a<&>b", 1000, 2000, 30); },
         "<text x=\"10.00\" y=\"20.00\" font-family=\"MS-PGothic,MS-Gothic\" font-size=\"2.98\" fill=\"black\" "
         "stroke=\"black\" stroke-width=\"0.1\" transform=\"rotate(-30,10.00,20.00)\">\ra&lt;&amp;&gt;b\r</text>\r"},
        {"vertical text", [](SvgTest& t) { t.text("寝室\x01", 1000, 2000, 0, true); },
         "<text x=\"10.00\" y=\"20.00\" writing-mode=\"tb\" font-family=\"MS-PGothic,MS-Gothic\" font-size=\"2.98\" "
         "fill=\"black\" stroke=\"black\" stroke-width=\"0.1\" transform=\"rotate(-90,10.00,20.00)\">\r寝室 \r</text>\r"},
        {"point", [](SvgTest& t) { t.entity(ekPoint, 1000, 2000); },
         "<circle cx=\"10.00\" cy=\"20.00\" r=\"0.50\" fill=\"black\" stroke=\"black\" stroke-width=\"0.5\" />\r"},
        {"dimension at any scale",
         [](SvgTest& t) {
             // Places and the text height are divided by the scale, 3000 / 50 = 60.00 and 150 / 50
             // = 3.00, while the value is the real length: 3000 and 4000 across and down give
             // 5000.
             t.context.Scale = 50;
             t.entity(ekDimension, 0, 0, 3000, 4000, 1500, 2000).LineType = 150;
         },
         "<line x1=\"0.00\" y1=\"0.00\" x2=\"60.00\" y2=\"80.00\" stroke=\"black\" stroke-width=\"0.129999995231628\" />\r"
         "<circle cx=\"0.00\" cy=\"0.00\" r=\"0.50\" fill=\"black\" stroke=\"black\" stroke-width=\"0.5\" />\r"
         "<circle cx=\"60.00\" cy=\"80.00\" r=\"0.50\" fill=\"black\" stroke=\"black\" stroke-width=\"0.5\" />\r"
         "<text x=\"30.00\" y=\"40.00\" font-family=\"MS-PGothic,MS-Gothic\" font-size=\"3.00\" stroke=\"black\" "
         "stroke-width=\"0.1\" transform=\"rotate(0,30.00,40.00)\">\r5000\r</text>\r"},
        {"ellipse", [](SvgTest& t) { t.entity(ekEllipse, 5000, 5000, 1000, 0.5f, 30); },
         "<ellipse transform=\"translate(50.00 50.00) rotate(-30.00)\" rx=\"10.00\" ry=\"5.00\" fill=\"none\" "
         "stroke=\"black\" stroke-dasharray=\"none\" stroke-width=\"0.13\" />\r"},
        {"colour of the red pen",
         [](SvgTest& t) {
             // Colours keep red in the lowest byte, so 0x0000FF is written as red, and 0x8000FF in
             // the next case as #FF0080. The entity's own 0x0000F7 does not appear: the pen's
             // colour replaces it.
             t.context.Values.PrtColor[5] = 0x0000FF;
             t.entity(ekPoint, 0, 100).Colour = 0x0000F7;
         },
         "<circle cx=\"0.00\" cy=\"1.00\" r=\"0.50\" fill=\"red\" stroke=\"red\" stroke-width=\"0.5\" />\r"},
        {"own colour of the last pen", [](SvgTest& t) { t.entity(ekPoint, 0, 100).Colour = 0x8000FF; },
         "<circle cx=\"0.00\" cy=\"1.00\" r=\"0.50\" fill=\"#FF0080\" stroke=\"#FF0080\" stroke-width=\"0.5\" />\r"},
        {"thin pen and dashes",
         [](SvgTest& t) {
             // A thickness of 5 is 0.05 mm, and the width written is 0.10, the least a pen gets
             // here. The elements follow the order in which the entities are added, so line type 4
             // comes before 3.
             t.context.Values.PrtThick[2] = 5;
             t.entity(ekLine, 0, 100, 100, 100).LineType = 2;
             t.entity(ekLine, 0, 100, 100, 100).LineType = 4;
             t.entity(ekCircle, 0, 100, 100, 200).LineType = 3;
         },
         "<line x1=\"0.00\" y1=\"1.00\" x2=\"1.00\" y2=\"1.00\" fill=\"none\" stroke=\"black\" "
         "stroke-dasharray=\"10,1\" stroke-width=\"0.10\" />\r"
         "<line x1=\"0.00\" y1=\"1.00\" x2=\"1.00\" y2=\"1.00\" fill=\"none\" stroke=\"black\" "
         "stroke-dasharray=\"10,1,1,1\" stroke-width=\"0.10\" />\r"
         "<circle cx=\"0.50\" cy=\"1.50\" r=\"0.50\" fill=\"none\" stroke=\"black\" stroke-dasharray=\"1,1\" "
         "stroke-width=\"0.100000001490116\" />\r"},
        {"degenerate entities and a negative zero",
         [](SvgTest& t) {
             // A circle whose box has no width, a point at the origin and an arc of radius 0 leave
             // no element. The last point lies at -0.001 mm, which two decimals would print as
             // -0.00; it must read 0.00.
             t.entity(ekCircle, 1000, 1000, 1000, 3000);
             t.entity(ekPoint, 0, 0);
             t.entity(ekArc, 1000, 1000, 0, 0, 0, 90);
             t.entity(ekPoint, -0.1f, 100);
         },
         "<circle cx=\"0.00\" cy=\"1.00\" r=\"0.50\" fill=\"black\" stroke=\"black\" stroke-width=\"0.5\" />\r"},
    };
    // Some makers change the scale or the pens, so each case starts from this copy and does not
    // depend on the cases before it.
    const FileContext start = context;
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearDrawing();
        context = start;
        c.make(*this);
        EXPECT_EQ(body(), c.elements);
    }
}

// One arc piece in the order of the path's numbers: start, radii, turn of the axes in degrees,
// end. The members match groups 1 to 7 of the expression below.
struct Piece {
    double x0, y0, rx, ry, turn, x1, y1;
};

std::vector<Piece> piecesOf(const std::string& elements) {
    // Both arc flags are fixed at 0 in the expression. A piece written with another flag is not
    // matched, and the count of pieces in the test then fails.
    static const std::regex path(
        "<path d=\"M ([-0-9.]+),([-0-9.]+) A ([-0-9.]+),([-0-9.]+) ([-0-9.]+) 0,0 ([-0-9.]+),([-0-9.]+)\" fill=\"none\"");
    std::vector<Piece> out;
    for (std::sregex_iterator m(elements.begin(), elements.end(), path), end; m != end; ++m) {
        auto v = [&](int k) { return std::stod((*m)[k].str()); };
        out.push_back({v(1), v(2), v(3), v(4), v(5), v(6), v(7)});
    }
    return out;
}

TEST_F(SvgTest, ArcsArePiecesOfAtMostAQuarterWhoseEndsLieOnTheCurve) {
    struct ArcCase {
        float from, to;
        std::vector<double> ends;   // the pieces' start and end angles
    };
    // The end is taken as lying after the start, a full turn being added where needed: 350 to 10
    // is one piece from 350 to 370, not 340 degrees backwards. 270 degrees split into three
    // quarters, and equal angles give no piece.
    const ArcCase cases[] = {
        {0, 270, {0, 90, 90, 180, 180, 270}},
        {350, 10, {350, 370}},
        {-30, 60, {330, 420}},
        {0, 0, {}},
    };
    const double rad = M_PI / 180;
    for (const bool elliptical : {false, true}) {
        for (const ArcCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.from << " " << c.to << (elliptical ? " elliptical" : ""));
            clearDrawing();
            // Centre (50, 60) mm, radius 10 mm; the elliptical arc's second radius is 5 mm, turned 30 degrees.
            TDrawEntity& e = entity(elliptical ? ekEllipticalArc : ekArc, 5000, 6000, 1000, elliptical ? 0.5f : 0,
                                    c.from, c.to);
            // The turn of an elliptical arc is held in thousandths of a degree: 30000 is 30
            // degrees.
            if (elliptical) e.Pattern = 30000;
            const std::vector<Piece> pieces = piecesOf(body());
            // Two angles belong to each piece. The assertion also keeps the index 2 * k + end
            // below inside the table.
            ASSERT_EQ(pieces.size() * 2, c.ends.size()) << body();
            const double ry = elliptical ? 5 : 10, turn = elliptical ? -30 : 0;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const Piece& p = pieces[k];
                EXPECT_EQ(p.rx, 10);
                EXPECT_EQ(p.ry, ry);
                EXPECT_EQ(p.turn, turn);
                for (int end = 0; end < 2; ++end) {
                    const double a = c.ends[2 * k + size_t(end)] * rad, t = turn * rad;
                    // The point on the unturned curve, with y pointing down, is then turned about
                    // the centre. For the elliptical arc at angle 0, dx = 10 and dy = 0, and a
                    // turn of -30 degrees gives (50 + 8.66, 60 - 5) = (58.66, 55.00).
                    const double dx = 10 * std::cos(a), dy = -ry * std::sin(a);
                    // Coordinates are written with two decimals, which can move them by up to
                    // 0.005; the tolerance lies just above that.
                    EXPECT_NEAR(end ? p.x1 : p.x0, 50 + dx * std::cos(t) - dy * std::sin(t), 0.006);
                    EXPECT_NEAR(end ? p.y1 : p.y0, 60 + dx * std::sin(t) + dy * std::cos(t), 0.006);
                }
            }
        }
    }
}

}  // namespace
