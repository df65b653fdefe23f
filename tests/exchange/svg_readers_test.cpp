// A plan written to SVGZ through the probe's conversion, read back by
// independent readers: xmllint parses the document, librsvg draws it.
#include <QImage>
#include "exchange/pdf_support_test.h"

namespace {

class SvgReaders : public PdfTest {};

TEST_F(SvgReaders, XmllintParsesThePlanAndLibrsvgDrawsItAsDrawn) {
    const std::string svgz = convertedPlanAs("plan.svgz");
    std::string z;
    ASSERT_TRUE(ReadFileBytes(svgz, z));
    const std::string svg = path("plan.svg");
    ASSERT_TRUE(AtomicWriteFile(svg, gunzipped(z)));
    const ToolRun lint = runTool("xmllint", {"--noout", "--nonet", QString::fromStdString(svg)});
    EXPECT_EQ(lint.exitCode, 0) << lint.out;
    EXPECT_EQ(lint.out, "");

    // One pixel per millimetre of the A3 paper.
    const std::string png = path("plan.png");
    const ToolRun draw = runTool("rsvg-convert", {"-w", "420", "-h", "297", "-b", "white", "-o",
                                                  QString::fromStdString(png), QString::fromStdString(svgz)});
    ASSERT_EQ(draw.exitCode, 0) << draw.out;
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(420, 297));
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    // The 1 mm line from 50 to 300 mm at 100 mm, and its end's gap.
    for (int x : {60, 150, 290}) EXPECT_TRUE(dark(x, 100)) << x;
    EXPECT_FALSE(dark(310, 100));
    // The text "平面図" from (50, 50) mm, 3 mm high, to the right.
    int ink = 0;
    for (int x = 50; x < 60; ++x)
        for (int y = 46; y < 51; ++y) ink += dark(x, y);
    EXPECT_GT(ink, 3);
    // The paper's blue edge.
    const QColor edge = image.pixelColor(1, 150);
    EXPECT_GT(edge.blue(), 200);
    EXPECT_LT(edge.red(), 100);
}

}  // namespace
