// Pieces of the print tests: a slot on A3 at 1/100, the print table of the
// program's start (black pens 0.13 mm, dashes 1, 1 and 5 mm), the input of a
// run over it and the calls the run records on its page.
#pragma once
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <sstream>
#include <string>
#include <vector>
#include "exchange/pdf_support_test.h"
#include "output/print/print_run.h"
#include "output/print_settings.h"
#include "output/printdrawing.h"
#include "platform/metafile.h"
#include "platform/page_player.h"
#include "platform/printer.h"
#include "store/qls_support_test.h"
#include "state/windowvars.h"

class PrintTest : public QlsFileTest {
public:
    // The calls of a recorded page, one a line: "LineTo 1000 500" and so on.
    static std::vector<std::string> calls(const TMetafile& m) {
        static const char* names[] = {"MoveTo", "LineTo", "Polyline", "Polygon", "Rectangle", "Ellipse", "Arc", "Pie", "Chord"};
        std::vector<std::string> out;
        for (const TMetaRecord& r : m.Records()) {
            std::ostringstream s;
            const size_t op = size_t(r.Op);
            s << (op < std::size(names) ? names[op] : "other");
            for (int a : r.Args) s << " " << a;
            out.push_back(s.str());
        }
        return out;
    }

protected:
    void SetUp() override {
        QlsFileTest::SetUp();
        d = newDrawing();
        for (size_t r = 1; r <= 17; ++r) {
            PrtColor[r] = 0;
            PrtThick[r] = 13;
            PrtSenshu[r] = {0, 1, 1, 5};
        }
        PrtColor[17] = TColor(-1);
        in = PrintInputOf(d);
    }
    TDrawEntity& entity(uint8_t kind, float x1, float y1, float x2 = 0, float y2 = 0, float z1 = 0, float z2 = 0) {
        TDrawEntity e;
        e.Kind = kind;
        e.Step = 1;
        e.LineType = 1;
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.Z2 = z2;
        return add(d, e);
    }
    // The records of the page with the given operation.
    std::vector<TMetaRecord> records(TMetaOp op) {
        page();
        std::vector<TMetaRecord> out;
        for (const TMetaRecord& r : recorded.Records())
            if (r.Op == op) out.push_back(r);
        return out;
    }
    static std::vector<TPoint> pointsOf(const TMetaRecord& r) {
        std::vector<TPoint> pts;
        for (size_t i = 0; i + 1 < r.Args.size(); i += 2) pts.push_back({r.Args[i], r.Args[i + 1]});
        return pts;
    }
    // Earlier cases deleted.
    void clear() {
        for (TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d])) e.Step = -1;
    }
    // Prints the slot on A3 across at full size into name.pdf through the
    // printer's file target, checks the file and gives its page at 254 dpi:
    // one printer unit a pixel. A null picture when anything failed.
    QImage printedPage(const std::string& name, bool gray = false) {
        PrintDrawingSlot = d;
        PrintScale = 1;
        // The A3 drawing turned goes onto upright A3.
        PrintPaperWidth = PrintRotate90 ? 297 : 420, PrintPaperHeight = PrintRotate90 ? 420 : 297;
        PrintToFilePath = path(name + ".pdf");
        EXPECT_TRUE(PrintDrawing());
        const QString pdf = QString::fromStdString(PrintToFilePath);
        EXPECT_EQ(runTool("qpdf", {"--check", pdf}).exitCode, 0);
        QStringList args{"-r", "254", "-png", "-singlefile", pdf, QString::fromStdString(path(name))};
        if (gray) args.prepend("-gray");
        runTool("pdftoppm", args);
        return QImage(QString::fromStdString(path(name) + ".png"));
    }
    // The recorded page played as the printer plays it, one unit a pixel.
    QImage played(int w = 500, int h = 400) {
        page();
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        PlayPage(recorded.Records(), QSize(w, h), p);
        p.end();
        return image;
    }
    // The calls the run records for the slot.
    std::vector<std::string> page() {
        recorded.Clear();
        {
            TMetafileCanvas c(recorded);
            scratch = std::make_unique<PrintScratch>();
            RecordPrintPage(in, *scratch, c);
        }
        return calls(recorded);
    }

    uint8_t d = 0;
    PrintInput in;
    std::unique_ptr<PrintScratch> scratch;
    TMetafile recorded;
};

using Calls = std::vector<std::string>;
