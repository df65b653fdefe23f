// The VML export: the page around its shapes, the shapes of lines, circles,
// texts and ellipses in paper millimetres, nothing of the other kinds, and
// Japanese texts as CP932 bytes.
#include "exchange/pdf_support_test.h"
#include "output/vml.h"
#include "platform/sjis.h"

namespace {

// Compared byte for byte, CR LF included, so any change to the page around the shapes fails the
// tests that call shapes().
const std::string header =
    "<html lang=\"ja\" xmlns:v=\"urn:schemas-microsoft-com:vml\">\r\n<head>\r\n<style type=\"text/css\">\r\n"
    "<!--\r\nv\\:* { behavior: url(#default#VML); }\r\n-->\r\n</style>\r\n<body>\r\n<div>\r\n";
const std::string footer = "</div>\r\n</body>\r\n</html>\r\n";

// Takes the drawing d, the context and the entity helpers from PdfTest and adds only a way to look
// at the shapes alone.
class VmlTest : public PdfTest {
protected:
    // The shapes between the header and the footer.
    std::string shapes() {
        const std::string page = VmlPage(d, context);
        EXPECT_EQ(page.substr(0, header.size()), header);
        EXPECT_GE(page.size(), header.size() + footer.size());
        EXPECT_EQ(page.substr(page.size() - footer.size()), footer);
        // What is left after both fixed parts are cut off by length; an empty drawing gives an
        // empty string here.
        return page.substr(header.size(), page.size() - header.size() - footer.size());
    }
};

TEST_F(VmlTest, AnEmptyDrawingIsTheHeaderAndTheFooter) { EXPECT_EQ(shapes(), ""); }

// Coordinates are hundredths of a paper millimetre: 1000 becomes 10mm. The first x, 1234, prints
// as 12.3400001525879mm because 12.34 is held as a float and printed with a double's digits. The
// circle's two corners give its box, 3000 - 1000 = 20mm wide. The ellipse is given by centre,
// radius and ratio: left 50 - 10 = 40mm, top 50 - 5 = 45mm, height half the width. Angles change
// sign, 30 becoming rotation -30.
TEST_F(VmlTest, LinesCirclesTextsAndEllipsesBecomeShapesOnOneLine) {
    entity(ekLine, 1234, 0, 3050, 4025).LineType = 3;
    entity(ekLine, 0, 0, 100, 100).LineType = 7;
    entity(ekCircle, 1000, 2000, 3000, 4000).LineType = 2;
    text("a<b&c", 1000, 2000, 30);
    entity(ekEllipse, 5000, 5000, 1000, 0.5f, 30).LineType = 4;
    // The arc, point, dimension and elliptical arc must leave no trace in the expected string,
    // which goes straight from the ellipse to its end.
    entity(ekArc, 5000, 5000, 1000, 0, 0, 90);
    entity(ekPoint, 100, 100);
    entity(ekDimension, 0, 0, 3000, 4000, 100, 100);
    entity(ekEllipticalArc, 5000, 5000, 1000, 0.5f, 0, 90);
    // Both x values are 1000, so the box has a height but no width.
    entity(ekCircle, 1000, 2000, 1000, 4000);   // no width: left out
    EXPECT_EQ(shapes(),
              "<v:line style=\"position: absolute;\" from=\"12.3400001525879mm,0mm\" to=\"30.5mm,40.25mm\""
              "strokecolor=\"black\" strokeweight=\"1pt\"><v:stroke dashstyle=\"dot\" /></v:line>"
              "<v:line style=\"position: absolute;\" from=\"0mm,0mm\" to=\"1mm,1mm\""
              "strokecolor=\"black\" strokeweight=\"1pt\"><v:stroke dashstyle=\"solid\" /></v:line>"
              "<v:oval style=\"position:absolute;margin-top:20mm;margin-left:10mm;width:20mm;height:20mm\" "
              "fillcolor=\"none\" strokecolor=\"black\" strokeweight=\"0.1mm\"/></v:oval>"
              "<v:textbox style=\"position:absolute;margin-top:16.50mm;margin-left:10.00mm;rotation:-30\" "
              "font-size=\"2.98mm\" >a&lt;b&amp;c</v:textbox>"
              "<v:oval style=\"position:absolute;margin-top:45.00mm;margin-left:40.00mm;width:20.00mm;"
              "height:10.00mm;rotation:-30.00\" fill=\"none\" strokecolor=\"black\" strokeweight=\"1mm\"/>"
              "<v:stroke dashstyle=\"dashdot\" /></v:oval>");
}

TEST_F(VmlTest, TheFileHoldsJapaneseTextsAsCp932AndReadsAsHtml) {
    text("平面図", 1000, 2000);
    const std::string p = path("plan.HTM");
    const FileResult r = FormatRow(FileFormat::Vml).Write(d, p, context);
    ASSERT_TRUE(r.Ok) << r.Message;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(p, bytes));
    // The closing tag is part of the search, so the CP932 bytes must be the end of a text shape.
    EXPECT_NE(bytes.find(Utf8ToSjis("平面図") + "</v:textbox>"), std::string::npos);
    EXPECT_EQ(runTool("xmllint", {"--html", "--noout", QString::fromStdString(p)}).exitCode, 0);
    // iconv decodes the file independently of the program's own Utf8ToSjis, which the check above
    // relies on.
    const ToolRun utf8 = runTool("iconv", {"-f", "CP932", "-t", "UTF-8", QString::fromStdString(p)});
    EXPECT_EQ(utf8.exitCode, 0);
    EXPECT_NE(utf8.out.find(">平面図</v:textbox>"), std::string::npos) << utf8.out;
}

// The menu item stays hidden; a script reaches it as the program's own call.
TEST_F(VmlTest, APlayedScriptReachesTheHiddenItem) {
    // The script answers the file dialog with a name that has no extension; the page is then read
    // from that name with .HTM added.
    const std::string script = path("vml.play"), page = path("played");
    ASSERT_TRUE(AtomicWriteFile(script, "gen\nadd Kind=1 X1=1000 Y1=1000 X2=2000 Y2=1000 LineType=1\n"
                                        "answer file " + page + "\ncall MainForm.VML1Click\n"));
    const ProbeRun r = runProbe({"play", "new", QString::fromStdString(script), "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(page + ".HTM", bytes));
    EXPECT_NE(bytes.find("<div>\r\n<v:line style=\"position: absolute;\" from=\"10mm,10mm\" to=\"20mm,10mm\""),
              std::string::npos)
        << bytes;
}

}  // namespace
