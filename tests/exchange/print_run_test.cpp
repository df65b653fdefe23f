// The print run: which entities it prints and by which row of its kind chain,
// that it leaves the drawing as it found it, and the PDF page it sends to the
// printer's file target, read back by independent readers.
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include "exchange/pdf_support_test.h"
#include "exchange/print_support_test.h"
#include "output/print_settings.h"
#include "platform/printer.h"
#include "render/renderstate.h"
#include "state/appstate.h"
#include "state/requests.h"
#include "support/probe_run.h"

namespace {

class PrintRun : public PrintTest {
protected:
    // Every field of every record of the slot, deleted ones too.
    std::string snapshot() const {
        std::ostringstream s;
        for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d]))
            s << e.Text << '|' << int(e.Kind) << ' ' << int(e.Group) << ' ' << int(e.Layer) << ' ' << e.Colour << ' '
              << e.LineType << ' ' << int(e.Width) << ' ' << e.FillColour << ' ' << e.BrushStyle << ' ' << e.WorkMark
              << ' ' << e.SavedColour << ' ' << e.Pattern << ' ' << e.DrawMode << ' ' << e.PolyIndex << ' '
              << e.DrawState << ' ' << e.Step << ' ' << e.ShapeNo << ' ' << e.FillNo << ' ' << e.X1 << ' ' << e.Y1
              << ' ' << e.X2 << ' ' << e.Y2 << ' ' << e.Z1 << ' ' << e.Z2 << '\n';
        return s.str() + std::to_string(DrawingStep[d]) + " " + std::to_string(DrawingModified[d]);
    }
    // The print command's settings for slot d on A3 across at full size, into file.pdf.
    void printSettings() {
        PrintDrawingSlot = d;
        PrintScale = 1;
        PrintPaperWidth = 420, PrintPaperHeight = 297;
        PrintToFilePath = path("page.pdf");
    }
};

// A field of pdfinfo's report: "Pages", "Page size".
std::string pdfField(const std::string& report, const std::string& name) {
    const size_t at = report.find(name + ":");
    if (at == std::string::npos) return {};
    const size_t from = report.find_first_not_of(' ', at + name.size() + 1), end = report.find('\n', at);
    return report.substr(from, end - from);
}

TEST_F(PrintRun, FiltersAndTheKindChain) {
    DrawingStep[d] = 3;
    struct Case {
        const char* what;
        uint8_t kind, group;
        int32_t lineType, step, polyIndex;
        bool in3D;
        float elevation;
        const char* row;   // nullptr: left out before the set-up; "" no row takes it
    };
    const Case cases[] = {
        {"a line", ekLine, 0, 1, 1, 0, false, 0, "lines and closed figures"},
        {"layer group 17", ekLine, 17, 1, 1, 0, false, 0, nullptr},
        {"undone", ekLine, 0, 1, 4, 0, false, 0, nullptr},
        {"deleted", ekLine, 0, 1, -1, 0, false, 0, nullptr},
        {"an auxiliary line", ekLine, 0, 13, 1, 0, false, 0, nullptr},
        {"a text of size 13", ekText, 0, 13, 1, 0, false, 0, "texts"},
        {"a point of line type 13", ekPoint, 0, 13, 1, 0, false, 0, "points"},
        {"a dimension of height 13", ekDimension, 0, 13, 1, 0, false, 0, "dimensions"},
        {"an arc edge", ekArc, 0, 1, 1, -1, false, 0, "lines and closed figures"},
        {"an arc", ekArc, 0, 1, 1, 0, false, 0, "arcs and sectors"},
        {"a sector edge", ekSector, 0, 1, 1, -1, false, 0, ""},
        {"a circle", ekCircle, 0, 1, 1, 0, false, 0, "circles"},
        {"a circle in 3D", ekCircle, 0, 1, 1, 0, true, 225, "circles in 3D"},
        {"a circle in 3D at elevation 0", ekCircle, 0, 1, 1, 0, true, 0, ""},
        {"an arc edge in 3D", ekArc, 0, 1, 1, -1, true, 225, "arcs and sectors in 3D"},
        {"a text in 3D", ekText, 0, 1, 1, 0, true, 225, ""},
        {"a point in 3D", ekPoint, 0, 1, 1, 0, true, 225, "points"},
        {"an ellipse in 3D", ekEllipse, 0, 1, 1, 0, true, 225, "curves in 3D"},
        {"a filled ellipse", ekFilledEllipse, 0, 1, 1, 0, false, 0, "ellipses"},
        {"a filled arc free-standing", ekFilledArc, 0, 1, 1, 0, false, 0, ""},
        {"an OLE frame", ekOleFrame, 0, 1, 1, 0, true, 0, "OLE frames"},
        {"a triangle mark", ekTriangleAreaMark, 0, 1, 1, 0, false, 0, ""},
    };
    for (const Case& c : cases) {
        TDrawEntity e;
        e.Kind = c.kind, e.Group = c.group, e.LineType = c.lineType, e.Step = c.step, e.PolyIndex = c.polyIndex;
        e.X1 = 100, e.Y1 = 100, e.X2 = 300, e.Y2 = 200;
        in = PrintInputOf(d);
        in.Is3DView = c.in3D;
        in.View3DElevation = c.elevation;
        if (!c.row) {
            EXPECT_TRUE(PrintSkips(e, in)) << c.what;
            continue;
        }
        EXPECT_FALSE(PrintSkips(e, in)) << c.what;
        const int row = PrintKindRowOf(e, in);
        EXPECT_EQ(row < 0 ? std::string() : PrintKindChain()[size_t(row)].name, c.row) << c.what;
    }
    // Nothing to draw: skipped, never deleted.
    for (const TDrawEntity& e : {TDrawEntity{.Kind = ekLine, .Step = 1},
                                 TDrawEntity{.Kind = ekCircle, .Step = 1, .X1 = 5, .Y1 = 1, .X2 = 5, .Y2 = 9},
                                 TDrawEntity{.Kind = ekArc, .Step = 1, .X1 = 5, .Y1 = 5}})
        EXPECT_TRUE(PrintSkips(e, in)) << int(e.Kind);
}

// Printing adds, deletes and changes nothing: no end marker, points keep
// their attributes, degenerate entities stay, the step and the modified mark too.
TEST_F(PrintRun, APrintLeavesTheDrawingAsItWas) {
    entity(ekLine, 0, 0, 10000, 5000);
    entity(ekLine, 0, 0, 0, 0);
    TDrawEntity& point = entity(ekPoint, 500, 500);
    point.LineType = 4, point.DrawMode = 0, point.PolyIndex = -3;
    entity(ekCircle, 10, 10, 10, 50);
    DrawingModified[d] = 0;
    printSettings();
    PrintRotate90 = 1;
    const std::string before = snapshot();
    ASSERT_TRUE(PrintDrawing());
    ASSERT_TRUE(PrintDrawing());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(PrintPaperWidth, 420) << "a turned print exchanges only its own copies";
    EXPECT_EQ(PrintOriginX, 0);
    EXPECT_TRUE(std::filesystem::exists(path("page.pdf")));
    EXPECT_TRUE(std::filesystem::exists(path("page-2.pdf"))) << "the second job is a file of its own";
    EXPECT_EQ(ScreenCursorNumber, crDefault);
    EXPECT_EQ(PreviewOffScreen, 1);
}

TEST_F(PrintRun, ABatchPrintsTheHiddenSlot) {
    entity(ekLine, 0, 0, 10000, 5000);
    const uint8_t batchDrawing = d;
    d = BatchSlot;
    DrawingStep[d] = 1;
    DrawingScale[d] = 100;
    DrawingPaperWidth[d] = 420, DrawingPaperHeight[d] = 297;
    DrawingGroupScales[d].fill(1);
    for (auto& g : LayerVisible[d]) g.fill(1);
    GroupVisible[d].fill(1);
    entity(ekLine, 0, 0, 2000, 0);
    printSettings();
    PrintDrawingSlot = batchDrawing;
    BatchRunning = 1;
    ASSERT_TRUE(PrintDrawing());
    EXPECT_EQ(calls(Printer().LastPage()), (Calls{"MoveTo 0 0", "LineTo 200 0"}));
}

TEST_F(PrintRun, AJobThePrinterRefusesIsDroppedWithAMessage) {
    entity(ekLine, 0, 0, 10000, 5000);
    printSettings();
    PrintToFilePath = path("no/such/folder/page.pdf");
    ScriptedAnswers::push(mrOk);
    EXPECT_FALSE(PrintDrawing());
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text.rfind("印刷できません。", 0), 0u) << ShownDialogs().back().text;
    EXPECT_EQ(ScreenCursorNumber, crDefault);
    EXPECT_FALSE(std::filesystem::exists(path("no")));
}

// The page through Qt's PDF printer: the print paper without margins, one
// printer unit a pixel at 254 dots per inch.
TEST_F(PrintRun, ThePdfPageIsThePrintPaperWithTheLinesInk) {
    entity(ekLine, 0, 0, 10000, 5000);
    entity(ekLine, 0, 20000, 30000, 20000).Colour = 0x0000FF;   // red, printed black by row 5
    PrtThick[2] = PrtThick[5] = 30;
    printSettings();
    ASSERT_TRUE(PrintDrawing());
    const QString pdf = QString::fromStdString(path("page.pdf"));
    const ToolRun check = runTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    const ToolRun info = runTool("pdfinfo", {pdf});
    EXPECT_EQ(pdfField(info.out, "Pages"), "1");
    EXPECT_EQ(pdfField(info.out, "Page size"), "1191 x 842 pts (A3)");

    const std::string png = path("page");
    runTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", pdf, QString::fromStdString(png)});
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    // The page in whole points: 4200 x 2970 pixels and a part of one.
    EXPECT_NEAR(image.width(), 4200, 3);
    EXPECT_NEAR(image.height(), 2970, 3);
    for (int x : {100, 500, 900}) {
        EXPECT_LT(qGray(image.pixel(x, x / 2)), 96) << x;
        EXPECT_GT(qGray(image.pixel(x, x / 2 + 8)), 224) << x;
    }
    for (int x : {100, 1500, 2900}) EXPECT_LT(qGray(image.pixel(x, 2000)), 40) << "black, not red: " << x;
    EXPECT_GT(qGray(image.pixel(3100, 2000)), 224);

    // Turned onto upright A3, the page is that paper.
    PrintRotate90 = 1;
    PrintPaperWidth = 297, PrintPaperHeight = 420;
    PrintToFilePath = path("turned.pdf");
    ASSERT_TRUE(PrintDrawing());
    const ToolRun turned = runTool("pdfinfo", {QString::fromStdString(path("turned.pdf"))});
    EXPECT_EQ(pdfField(turned.out, "Page size"), "842 x 1191 pts (A3)");
}

// A 3D view prints unturned whatever 90°回転 says: on the paper chosen, with
// the pick's origin, the drawing point under the pointer, at the page's corner.
TEST_F(PrintRun, A3DViewPrintsUnturnedFromThePicksOrigin) {
    entity(ekLine, 3000, 2000, 13000, 7000);
    printSettings();
    PrintPaperWidth = 297, PrintPaperHeight = 420;
    Is3DView = 1, View3DElevation = 0;
    PrintRotate90 = 1;
    PrintOriginX = 1000, PrintOriginY = 500;   // as the pick in 3D stores them
    ASSERT_TRUE(PrintDrawing());
    // (X - origin) / 100 drawing units a millimetre, 10 printer units a millimetre.
    const std::vector<TMetaRecord>& page = Printer().LastPage().Records();
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].Args, (std::vector<int>{200, 150}));
    EXPECT_EQ(page[1].Args, (std::vector<int>{1200, 650}));
    const ToolRun info = runTool("pdfinfo", {QString::fromStdString(path("page.pdf"))});
    EXPECT_EQ(pdfField(info.out, "Page size"), "842 x 1191 pts (A3)");
}

// Without the file target the job goes to the printer the set-up chose; its
// "Print to File (PDF)" leaves a PDF printer with a file name and its margins,
// and the job takes the print paper.
TEST_F(PrintRun, ThePrinterChosenInTheSetUpGetsThePage) {
    entity(ekLine, 0, 0, 10000, 5000);
    PrtThick[2] = 30;
    printSettings();
    PrintToFilePath.clear();
    QPrinter& p = Printer().Device();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setFullPage(false);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter));
    ScriptedAnswers::push(mrOk);
    EXPECT_FALSE(PrintDrawing()) << "tests never print onto a real printer, only into files";
    p.setOutputFileName(QString::fromStdString(path("chosen.pdf")));
    ASSERT_TRUE(PrintDrawing());
    const ToolRun info = runTool("pdfinfo", {QString::fromStdString(path("chosen.pdf"))});
    EXPECT_EQ(pdfField(info.out, "Page size"), "1191 x 842 pts (A3)");
    // The page's origin is the printable area's corner, 10 mm in.
    const std::string png = path("chosen");
    runTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", QString::fromStdString(path("chosen.pdf")),
                         QString::fromStdString(png)});
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(qGray(image.pixel(100 + 400, 100 + 200)), 128);
    EXPECT_GT(qGray(image.pixel(100 + 400, 100 + 220)), 224);
}

TEST_F(PrintRun, AnEmptyDrawingPrintsABlankPage) {
    printSettings();
    ASSERT_TRUE(PrintDrawing());
    EXPECT_TRUE(Printer().LastPage().Records().empty());
    const ToolRun info = runTool("pdfinfo", {QString::fromStdString(path("page.pdf"))});
    EXPECT_EQ(pdfField(info.out, "Pages"), "1");
}

// The probe answers the dialog as told and prints, or lists the page.
TEST_F(PrintRun, TheProbePrintsAndListsThePage) {
    entity(ekLine, 0, 0, 10000, 5000).Colour = 0x0000FF;
    QlsProgramValues values;
    for (size_t i = 1; i <= 17; ++i) values.PrtThick[i] = 30, values.PrtColor[i] = 0x123456;
    const std::string in = path("plan.qls");
    ASSERT_TRUE(SaveQlsFile(in, d, QlsWriteOptions{}, values));
    const ProbeRun listed = runProbe({"print", QString::fromStdString(in), "-", "--paper", "A4横", "--scale", "2"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The brush is the line's fill colour, 0.
    EXPECT_EQ(listed.out, "MoveTo 0 0 pen=123456,0,2,12 brush=000000,0 copy=CC0020\n"
                          "LineTo 500 250 pen=123456,0,2,12 brush=000000,0 copy=CC0020\n");

    const std::string pdf = path("turned.pdf");
    const ProbeRun printed = runProbe({"print", QString::fromStdString(in), QString::fromStdString(pdf), "--paper",
                                       "A3縦", "--fit", "--turn", "--origin", "100", "0"});
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    const ToolRun info = runTool("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_EQ(pdfField(info.out, "Page size"), "842 x 1191 pts (A3)");

    const ProbeRun refused = runProbe({"print", QString::fromStdString(in), "-", "--scale", "abc"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("数値を入力してください。"), std::string::npos) << refused.err;
}

}  // namespace
