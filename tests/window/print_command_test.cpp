// The print command as the user meets it: 印刷 opens the print-paper dialog,
// whose OK sets paper, scale and the printer's margins and starts the pick;
// the red frame of the print paper follows the pointer; a click answered Yes
// prints the page into the printer's file target. ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ shows the
// printer set-up.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <QImage>
#include "app/mainform.h"
#include "exchange/pdf_support_test.h"
#include "input/releaseparts.h"
#include "dialogs/printyousidlg.h"
#include "output/print_settings.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "platform/printer.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

class PrintCommand : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        dir = MakePrivateTempDir();
        ASSERT_NE(printyousiDlg, nullptr);
        dlg = printyousiDlg;
        dlg->RadioButton1->setChecked(true);
        dlg->Edit1->setText("1");
        dlg->CheckBox1->setChecked(false);
        dlg->ComboBox1->setCurrentIndex(-1);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        PlayFixture::TearDown();
    }
    // 印刷 from the File menu, the dialog answered inside its own exec().
    // `messages` answers the messages the dialog shows on the way.
    void printCommand(std::function<void(TprintyousiDlg&)> answer, int messages = 0) {
        DialogAnswer a;
        a.inside = [answer](QDialog* form) { answer(*static_cast<TprintyousiDlg*>(form)); };
        ScriptedAnswers::push(a);
        for (int i = 0; i < messages; ++i) ScriptedAnswers::push(mrOk);
        pressMenu("&File", "印刷");
    }
    // 印刷 answered as told, the frame's corner moved to (100, 100) and a
    // click there answered Yes.
    void printAtTheFrame(std::function<void(TprintyousiDlg&)> answer) {
        printCommand(answer);
        play("move 90 90\nmove 100 100\ncheck screen\n");
        ScriptedAnswers::push(mrYes);
        play("click L 100 100\ncheck screen\n");
    }
    static void a5Across(TprintyousiDlg& f) {
        f.ComboBox1->setCurrentIndex(5);
        f.OKBtnClick();
    }
    // A red pixel of the paint box within 2 pixels of (x, y).
    bool redNear(int x, int y) const {
        const QImage& img = w->image1->Image();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (img.rect().contains(p) && (img.pixel(p) & 0xFFFFFF) == 0xFF0000) return true;
            }
        return false;
    }
    // The page of a PDF at 254 dpi (one printer unit a pixel), in grey.
    QImage pageOf(const std::string& pdf) {
        const std::string png = pdf + "-page";
        runTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", QString::fromStdString(pdf),
                             QString::fromStdString(png)});
        return QImage(QString::fromStdString(png + ".png"));
    }
    // The dark pixels' box of a page; empty for a blank page.
    static QRect inkOf(const QImage& page) {
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        return box;
    }
    std::string dir;
    TprintyousiDlg* dlg = nullptr;
};

TEST_F(PrintCommand, TheDialogSetsPaperScaleAndMargins) {
    PaperWidth = 420, PaperHeight = 297;
    // A printer with 5 mm margins all round keeps them on every paper.
    Printer().Device().setOutputFormat(QPrinter::PdfFormat);
    Printer().Device().setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    struct Case {
        const char* what;
        int paper;
        const char* scale;   // nullptr: fit to paper
        bool turned;
        float width, height, printScale, bottom;
    };
    const Case cases[] = {
        {"no paper: the drawing's", -1, "1", false, 420, 297, 1, 5},
        {"1/2", 3, "2", false, 420, 297, 0.5f, 5},
        {"A4 upright fitted to A3 across", 10, nullptr, false, 210, 297, 210.0f / 297, 5},
        {"A4 across fitted", 4, nullptr, false, 297, 210, 297.0f / 420, 5},
        {"JIS B4 across", 18, "1", false, 364, 257, 1, 5},
        {"JIS B6 upright", 27, "1", false, 128, 182, 1, 5},
        {"turned: the bottom margin is the top offset", 3, "1", true, 420, 297, 1, 5},
    };
    for (const Case& c : cases) {
        printCommand([&](TprintyousiDlg& f) {
            f.ComboBox1->setCurrentIndex(c.paper);
            (c.scale ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            if (c.scale) f.Edit1->setText(c.scale);
            f.CheckBox1->setChecked(c.turned);
            f.OKBtnClick();
        });
        EXPECT_EQ(PrintPaperWidth, c.width) << c.what;
        EXPECT_EQ(PrintPaperHeight, c.height) << c.what;
        EXPECT_FLOAT_EQ(PrintScale, c.printScale) << c.what;
        EXPECT_EQ(PrintBottomOffset, c.bottom) << c.what << ": measured at OK, without the set-up";
        // Measured on the paper the job takes, the one chosen, turned print or not.
        EXPECT_EQ(PrintableWidth, c.width - 10) << c.what;
        EXPECT_EQ(PrintRotate90, c.turned ? 1 : 0) << c.what;
        EXPECT_EQ(ToolMode, tmPrintAreaPick);
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(ToolBusyFlag, 1);
        EXPECT_EQ(PrintAreaFirstMove, 1);
        EXPECT_EQ(PrintDrawingSlot, d);
        EXPECT_EQ(PrintOriginX, 0);
    }
    // The printer's own paper for ユーザー.
    Printer().Device().setOutputFormat(QPrinter::PdfFormat);
    Printer().Device().setPageLayout(
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter));
    printCommand([](TprintyousiDlg& f) {
        f.ComboBox1->setCurrentIndex(28);
        f.OKBtnClick();
    });
    EXPECT_EQ(PrintPaperWidth, 210);
    EXPECT_EQ(PrintPaperHeight, 148);
}

TEST_F(PrintCommand, AScaleThatIsNoPositiveNumberKeepsTheDialogOpen) {
    PrintScale = 0.25f;
    for (const char* bad : {"abc", "0", "-2", ""}) {
        printCommand([bad](TprintyousiDlg& f) {
            f.Edit1->setText(bad);
            f.OKBtnClick();
            EXPECT_TRUE(f.isVisible()) << bad;
        }, 1);
        EXPECT_EQ(ShownDialogs().back().text, "数値を入力してください。") << bad;
        EXPECT_EQ(PrintScale, 0.25f) << bad;
        EXPECT_EQ(FirstPointTaken, 0) << bad;
        EXPECT_NE(ToolMode, tmPrintAreaPick) << "Cancel leaves the tool as it was";
    }
}

// After the printer set-up, a pointer move over the dialog measures the
// printer: printable area, offsets, the paper it suggests and the status line.
TEST_F(PrintCommand, ThePrinterIsMeasuredAfterItsSetUp) {
    QPrinter& p = Printer().Device();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setFullPage(false);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                QPageLayout::Millimeter));
    dlg->FormMouseMove();
    EXPECT_EQ(MeasuredPrintableWidth, 0) << "nothing is measured before the set-up";
    ScriptedAnswers::push(mrOk);
    dlg->Button1Click();
    EXPECT_EQ(ShownDialogs().back().kind, DialogKind::PrinterSetup);
    dlg->FormMouseMove();
    EXPECT_EQ(MeasuredPrintableWidth, 200);
    EXPECT_EQ(MeasuredPrintableHeight, 287);
    EXPECT_EQ(MeasuredOffsetX, 5);
    EXPECT_EQ(MeasuredOffsetY, 5);
    EXPECT_EQ(dlg->ComboBox1->currentText().toStdString(), "A4縦");
    EXPECT_EQ(statusText(), "200:287:5:5");
    EXPECT_EQ(PrinterPaperRefresh, 0);
    dlg->OKBtnClick();
    EXPECT_EQ(PrintBottomOffset, 297 - 287 - 5);
    EXPECT_EQ(PrintableWidth, 200);
}

TEST_F(PrintCommand, ThePrinterSetUpItemShowsThePrintersDialog) {
    ScriptedAnswers::push(mrCancel);
    pressMenu("&File", "ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ");
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().kind, DialogKind::PrinterSetup);
}

// The frame of the print paper at the pointer: the first move repaints and
// draws the paper frame, the arrow above it and the dotted printable area;
// the next move takes them away and draws them at the pointer.
TEST_F(PrintCommand, TheFrameFollowsThePointer) {
    setPlainView(600, 400);
    play("repaint\n");
    // A printer whose printable area is 100 x 60 mm, 10 mm from the paper's
    // left and top edges, on the paper chosen (A5 across), turned print or not.
    auto printerArea = [] {
        Printer().Device().setOutputFormat(QPrinter::PdfFormat);
        Printer().Device().setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                     QMarginsF(10, 10, 100, 78), QPageLayout::Millimeter));
    };
    struct Case {
        bool turned;
        QPoint apex;   // the arrow's point from the frame's corner
    };
    // A5 across (210 x 148) at a print scale of 2: 105 x 74 pixels; the
    // printable area 5 from the left edge and 39 (turned: 5) from the other.
    for (const Case c : {Case{false, {52, -50}}, Case{true, {74 + 50, 52}}}) {
        printerArea();
        printCommand([c](TprintyousiDlg& f) {
            f.ComboBox1->setCurrentIndex(5);
            f.Edit1->setText("0.5");
            f.CheckBox1->setChecked(c.turned);
            f.OKBtnClick();
        });
        const int repaints = w->image1->RepaintCount;
        play("move 100 100\n");
        EXPECT_EQ(w->image1->RepaintCount, repaints + 1) << "the first move repaints";
        play("move 200 150\ncheck screen\n");
        EXPECT_EQ(w->image1->RepaintCount, repaints + 1);
        EXPECT_TRUE(redNear(200, 150)) << "the corner at the pointer";
        EXPECT_FALSE(redNear(100, 100)) << "taken away from the last corner";
        const int pw = c.turned ? 74 : 105, ph = c.turned ? 105 : 74;
        EXPECT_TRUE(redNear(200 + pw - 1, 150 + ph - 1)) << c.turned;
        EXPECT_TRUE(redNear(200 + c.apex.x(), 150 + c.apex.y())) << "the arrow's point, turned " << c.turned;
        EXPECT_FALSE(redNear(220, 170)) << "nothing between the lines";
        const QPoint area = c.turned ? QPoint(205, 155) : QPoint(205, 189);
        const QSize size = c.turned ? QSize(30, 50) : QSize(50, 30);
        EXPECT_TRUE(redNear(area.x(), area.y())) << "the printable area, turned " << c.turned;
        EXPECT_TRUE(redNear(area.x() + size.width() - 1, area.y() + size.height() - 1)) << c.turned;
        ScriptedAnswers::push(mrCancel);
        play("click L 200 150\ncheck screen\n");
        EXPECT_EQ(FirstPointTaken, 1) << "a declined print keeps the pick";
    }
}

// 印刷, OK, a click answered Yes: the page goes to the printer's file target
// with the printable area's corner at the frame's corner.
TEST_F(PrintCommand, AClickAnsweredYesPrintsThePage) {
    setPlainView(600, 400);
    PrintToFilePath = dir + "/page.pdf";
    play("add Kind=1 X1=150 Y1=120 X2=350 Y2=120 Colour=0 LineType=1 Width=1 ShapeNo=1\nrepaint\n");
    printAtTheFrame(a5Across);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(ToolBusyFlag, 0);
    ASSERT_TRUE(std::filesystem::exists(dir + "/page.pdf"));
    const std::vector<TMetaRecord>& page = Printer().LastPage().Records();
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[1].Op, TMetaOp::LineTo);
    // The drawing point under the frame's corner is the page's origin.
    EXPECT_NEAR(PrintOriginX, PixelToDrawingX(100, 1), 0.01);
}

// The first print after the start inks the page where a later one does,
// once the printer was measured: the frame's corner is the page's corner,
// not a paper's height above it.
TEST_F(PrintCommand, TheFirstPrintInksAsALaterOne) {
    setPlainView(600, 400);
    play("add Kind=1 X1=150 Y1=120 X2=350 Y2=120 Colour=0 LineType=1 Width=1 ShapeNo=1\nrepaint\n");
    auto printed = [&](const std::string& name) {
        PrintToFilePath = dir + "/" + name + ".pdf";
        printAtTheFrame(a5Across);
        return inkOf(pageOf(PrintToFilePath));
    };
    const QRect first = printed("first");
    ScriptedAnswers::push(mrOk);
    dlg->Button1Click();
    dlg->FormMouseMove();
    const QRect later = printed("later");
    // The line from 50 mm to the page's right edge, 20 mm down: 10 pixels a millimetre.
    EXPECT_NEAR(later.left(), 500, 3);
    EXPECT_NEAR(later.right(), 2099, 3);
    EXPECT_NEAR(later.center().y(), 200, 3);
    EXPECT_EQ(first, later);
}

// A tool chosen just before 印刷: OK arms the pick, and the first move over
// the drawing clears what the chosen tool left without disarming it.
TEST_F(PrintCommand, APickArmedAfterAToolChoiceStaysArmed) {
    setPlainView(600, 400);
    PrintToFilePath = dir + "/armed.pdf";
    play("repaint\ncall ToolDlg2.LineBtnMouseDown.L\n");
    EXPECT_EQ(ToolSwitched, 1);
    printCommand([](TprintyousiDlg& f) { f.OKBtnClick(); });
    play("move 100 100\nmove 110 110\ncheck screen\n");
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_TRUE(redNear(110, 110)) << "the frame follows the pointer";
    ScriptedAnswers::push(mrYes);
    play("click L 110 110\ncheck screen\n");
    EXPECT_TRUE(std::filesystem::exists(dir + "/armed.pdf"));
    EXPECT_EQ(FirstPointTaken, 0);
}

// Cancel in the dialog leaves the tool and its started line as they were:
// the next click ends the line and asks nothing.
TEST_F(PrintCommand, CancelLeavesTheStartedLine) {
    setPlainView(600, 400);
    play("repaint\ncall ToolDlg2.LineBtnMouseDown.L\nmove 50 50\nclick L 50 50\nmove 60 60\n");
    ASSERT_EQ(FirstPointTaken, 1);
    const int32_t tool = ToolMode;
    ScriptedAnswers::push(mrCancel);
    pressMenu("&File", "印刷");
    EXPECT_EQ(ToolMode, tool);
    EXPECT_EQ(FirstPointTaken, 1);
    play("move 200 50\nclick L 200 50\ncheck screen\n");
    for (const ShownDialog& shown : ShownDialogs()) EXPECT_NE(shown.text, "印刷しますか？");
    int lines = 0;
    for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d]))
        lines += e.Kind == ekLine && e.Step > 0 && e.Step <= DrawingStep[d] && std::fabs(e.X2 - e.X1) > 100;
    EXPECT_EQ(lines, 1) << "the line started before 印刷 is drawn";
}

// The dialog starts from the drawing's paper, and the job takes the paper
// chosen, whatever the printer's own: Qt's "Print to File (PDF)" left on A4
// upright prints A3 across.
TEST_F(PrintCommand, TheJobTakesThePaperOfTheDialog) {
    setPlainView(600, 400);
    play("add Kind=1 X1=150 Y1=120 X2=350 Y2=120 Colour=0 LineType=1 Width=1 ShapeNo=1\nrepaint\n");
    QPrinter& p = Printer().Device();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(dir + "/chosen.pdf"));
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter));
    struct Case { float width, height; const char* item; };
    for (const Case& c : {Case{420, 297, "A3横"}, Case{297, 420, "A3縦"}, Case{500, 300, ""}}) {
        PaperWidth = c.width, PaperHeight = c.height;
        DrawingPaperWidth[d] = c.width, DrawingPaperHeight[d] = c.height;
        play("repaint\n");
        std::string shown;
        printAtTheFrame([&](TprintyousiDlg& f) {
            shown = f.ComboBox1->currentText().toStdString();
            f.OKBtnClick();
        });
        EXPECT_EQ(shown, c.item);
        const ToolRun info = runTool("pdfinfo", {QString::fromStdString(dir + "/chosen.pdf")});
        double w = 0, h = 0;
        const size_t at = info.out.find("Page size:");
        ASSERT_NE(at, std::string::npos) << info.out;
        ASSERT_EQ(std::sscanf(info.out.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info.out;
        EXPECT_NEAR(w, c.width * 72 / 25.4, 1) << c.item;
        EXPECT_NEAR(h, c.height * 72 / 25.4, 1) << c.item;
        const QRect ink = inkOf(pageOf(dir + "/chosen.pdf"));
        EXPECT_NEAR(ink.left(), 500, 3) << c.item;
        EXPECT_NEAR(ink.center().y(), 200, 3) << c.item;
    }
}

// A turned print lands whole on the paper chosen (A3縦 is 297 wide and 420
// tall whether turned or not): the frame the pick shows is that paper turned
// on the drawing, and what lies in it turns a quarter counter-clockwise onto
// the page, the frame's right edge to the page's top and its top edge to the
// page's left. A border 5 mm inside what the frame covers of the drawing's A3
// paper prints where that turn puts it, read with poppler.
TEST_F(PrintCommand, ATurnedPrintLandsWholeOnThePaperChosen) {
    setPlainView(600, 400);
    PaperWidth = 420, PaperHeight = 297;
    DrawingPaperWidth[d] = 420, DrawingPaperHeight[d] = 297;
    QPrinter& p = Printer().Device();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter));
    struct Case {
        const char* what;
        int item;
        const char* scale;   // nullptr: fitted
        double width, height;   // the paper, mm
    };
    const Case cases[] = {{"A3縦 1/1", 9, "1", 297, 420},       {"A3縦 fitted", 9, nullptr, 297, 420},
                          {"A4縦 1/2", 10, "2", 210, 297},      {"A4縦 fitted", 10, nullptr, 210, 297},
                          {"A3横 1/1", 3, "1", 420, 297}};
    const double u = DrawingScale[d];   // drawing units per millimetre of the drawing's paper
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Print scale S: 1/n, or fitted the upright paper's width to the drawing's height.
        const double S = c.scale ? 1 / std::atof(c.scale) : c.width / (c.height > c.width ? 297.0 : 420.0);
        // The frame on the drawing, in millimetres of its paper: the paper turned.
        const double frameWide = c.height / S, frameHigh = c.width / S;
        const double right = std::min(420.0, frameWide) - 5, bottom = std::min(297.0, frameHigh) - 5;
        for (TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d])) e.Step = -1;
        const double fx = PixelToDrawingX(100, 1), fy = PixelToDrawingY(100, 1);
        const double xs[4] = {5, right, right, 5}, ys[4] = {5, 5, bottom, bottom};
        std::string border;
        for (int k = 0; k < 4; ++k)
            border += "add Kind=1 X1=" + std::to_string(fx + xs[k] * u) + " Y1=" + std::to_string(fy + ys[k] * u) +
                      " X2=" + std::to_string(fx + xs[(k + 1) % 4] * u) + " Y2=" + std::to_string(fy + ys[(k + 1) % 4] * u) +
                      " Colour=0 LineType=1 Width=1 ShapeNo=1\n";
        play(border + "repaint\n");
        const std::string pdf = dir + "/turned" + std::to_string(run++) + ".pdf";
        PrintToFilePath = pdf;
        printAtTheFrame([&](TprintyousiDlg& f) {
            f.ComboBox1->setCurrentIndex(c.item);
            (c.scale ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            if (c.scale) f.Edit1->setText(c.scale);
            f.CheckBox1->setChecked(true);
            f.OKBtnClick();
        });
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const ToolRun info = runTool("pdfinfo", {QString::fromStdString(pdf)});
        double w = 0, h = 0;
        const size_t at = info.out.find("Page size:");
        ASSERT_NE(at, std::string::npos) << info.out;
        ASSERT_EQ(std::sscanf(info.out.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info.out;
        EXPECT_NEAR(w, c.width * 72 / 25.4, 1);
        EXPECT_NEAR(h, c.height * 72 / 25.4, 1);
        // The turn: page x = (y - top) S, page y = (frame's width - (x - left)) S; 10 pixels a millimetre.
        const QRect ink = inkOf(pageOf(pdf));
        EXPECT_NEAR(ink.left(), 5 * S * 10, 3);
        EXPECT_NEAR(ink.right(), bottom * S * 10, 3);
        EXPECT_NEAR(ink.top(), (frameWide - right) * S * 10, 3);
        EXPECT_NEAR(ink.bottom(), (frameWide - 5) * S * 10, 3);
    }
}

// Every label, radio button and check box of the dialog shows its caption
// whole at the default font: as wide as it needs, inside the form, and
// covered by no other control.
TEST_F(PrintCommand, EveryCaptionShowsWhole) {
    const QList<QWidget*> controls = dlg->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : controls) {
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c)) continue;
        const std::string caption = c->property("text").toString().toStdString();
        const QRect needs(c->pos(), QSize(std::max(c->width(), c->sizeHint().width()), c->height()));
        EXPECT_GE(c->width(), c->sizeHint().width()) << caption;
        EXPECT_TRUE(dlg->rect().contains(needs)) << caption;
        for (QWidget* other : controls)
            if (other != c && !other->isHidden()) EXPECT_FALSE(other->geometry().intersects(needs)) << caption << " under "
                << other->objectName().toStdString() << " " << other->property("text").toString().toStdString();
    }
}

// A play script reaches the same: the file target by name, the dialog's
// controls and its OK button.
TEST_F(PrintCommand, AScriptPrintsThroughTheDialogIntoTheFileTarget) {
    setPlainView(600, 400);
    const std::string out = play("repaint\nset PrintToFilePath \"" + dir + "/script.pdf\"\n"
                                 "set printyousiDlg.Edit1.Text 4\nanswer cancel\ncall MainForm.PrintItemClick\n"
                                 "call printyousiDlg.OKBtnClick\nmove 100 100\nanswer yes\nclick L 100 100\n"
                                 "check screen\nstate PrintScale\n");
    EXPECT_NE(out.find("PrintScale=0.25"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/script.pdf"));
}

}  // namespace
