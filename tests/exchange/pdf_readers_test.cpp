// A plan written to PDF through the probe's conversion, read back by
// independent readers: qpdf checks the structure, poppler gives the page
// size, the fonts, the Japanese texts and the picture.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include "exchange/pdf_support_test.h"
#include "support/probe_run.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

ToolRun runTool(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: run scripts/setup";
        return {};
    }
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString()};
}

class PdfReaders : public PdfTest {
protected:
    // A plan at 1/100 on A3 with 1 mm black pens, saved as a drawing and
    // converted by the probe.
    std::string convertedPlan() {
        entity(ekLine, 5000, 10000, 30000, 10000);
        entity(ekCircle, 32000, 8000, 36000, 12000);
        entity(ekArc, 20000, 20000, 3000, 0, 30, 250);
        TDrawEntity& ellipse = entity(ekEllipse, 10000, 20000, 3000, 0.5f, 30);
        ellipse.BrushStyle = 1, ellipse.FillColour = 0xC0C0C0;
        entity(ekPoint, 25000, 25000);
        entity(ekDimension, 5000, 26000, 15000, 26000, 9000, 25500).LineType = 300;
        text("平面図", 5000, 5000);
        text("寝室", 38000, 15000, 0, true);
        QlsProgramValues values;
        for (size_t i = 1; i <= 17; ++i) values.PrtThick[i] = 100, values.PrtColor[i] = 0;
        values.PrtColor[17] = TColor(-1);
        const std::string in = path("plan.qls"), out = path("plan.pdf");
        EXPECT_TRUE(SaveQlsFile(in, d, QlsWriteOptions{}, values));
        const ProbeRun r = runProbe({"convert", QString::fromStdString(in), QString::fromStdString(out)});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return out;
    }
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
