// A plan written to PDF through the probe's conversion, read back by
// independent readers: qpdf checks the structure, poppler gives the page
// size, the fonts, the Japanese texts and the picture.
#include <QImage>
#include "exchange/pdf_support_test.h"

namespace {

class PdfReaders : public PdfTest {
protected:
    std::string convertedPlan() { return convertedPlanAs("plan.pdf"); }
};

TEST_F(PdfReaders, QpdfAndPopplerReadThePlanAsDrawn) {
    const QString pdf = QString::fromStdString(convertedPlan());
    const ToolRun check = runTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors found"), std::string::npos) << check.out;

    const ToolRun info = runTool("pdfinfo", {pdf});
    EXPECT_NE(info.out.find("1190.49 x 841.85 pts"), std::string::npos) << info.out;

    const ToolRun fonts = runTool("pdffonts", {pdf});
    for (const char* font : {"Gothic ", "@Gothic "}) {
        const size_t at = fonts.out.find(std::string("\n") + font);
        ASSERT_NE(at, std::string::npos) << fonts.out;
        const std::string row = fonts.out.substr(at + 1, fonts.out.find('\n', at + 1) - at - 1);
        EXPECT_NE(row.find(font[0] == '@' ? "90ms-RKSJ-V" : "90ms-RKSJ-H"), std::string::npos) << row;
        EXPECT_NE(row.find(" no "), std::string::npos) << "not embedded: " << row;
    }

    const ToolRun text = runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    for (const char* s : {"平面図", "寝", "室", "10000"}) EXPECT_NE(text.out.find(s), std::string::npos) << s << text.out;

    // The line from 50 to 300 mm, 100 mm below the paper's top, 1 mm wide:
    // at 72 dots per inch a point is a dot.
    const std::string png = path("plan");
    runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, QString::fromStdString(png)});
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1191, 842));
    const int y = int(std::lround(100 * PdfUnitsPerMm));
    for (int x : {200, 500, 800}) {
        EXPECT_LT(qGray(image.pixel(x, y)), 64) << x;
        EXPECT_GT(qGray(image.pixel(x, y - 4)), 192) << x;
        EXPECT_GT(qGray(image.pixel(x, y + 4)), 192) << x;
    }
    EXPECT_GT(qGray(image.pixel(130, y)), 192) << "the line begins at 50 mm";
}

}  // namespace
