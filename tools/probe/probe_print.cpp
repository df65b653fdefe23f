// qelvra_probe print IN OUT.pdf|- [--paper NAME] [--scale N|--fit] [--turn]
// [--origin X Y]: opens IN, answers the print-paper dialog as given, and
// prints the drawing into OUT.pdf through the printer's file target, or with
// "-" lists the calls recorded on the page.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include "app/mainform.h"
#include "dialogs/printyousidlg.h"
#include "output/print_settings.h"
#include "platform/files.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "state/toolstate.h"
#include "tools/probe/probe.h"

namespace {

// Indexed by the numeric value of the operation, so the names must stay in the order of TMetaOp;
// an operation inserted in the middle of the enum would shift every later name. A value past the
// end gives "?".
const char* opName(TMetaOp op) {
    static const char* names[] = {"MoveTo", "LineTo", "Polyline", "Polygon", "Rectangle", "Ellipse", "Arc", "Pie",
                                  "Chord", "TextOut", "SetBkMode", "FillRect", "FrameRect", "DrawFocusRect",
                                  "SetPixel", "StretchBitmap", "BrushCopy", "StretchMetafile", "BeginPath",
                                  "EndPath", "AbortPath", "StrokePath", "FillPath", "StrokeAndFillPath",
                                  "SelectClipPath", "SelectClipRgn"};
    const size_t i = size_t(op);
    return i < std::size(names) ? names[i] : "?";
}

// Pads to at least six digits, so 255 becomes 0000FF; a value above FFFFFF takes up to eight,
// which still fits the buffer.
std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", v);
    return buf;
}

}  // namespace

void ListPageRecords(const TMetafile& page, std::ostream& os) {
    for (const TMetaRecord& m : page.Records()) {
        os << opName(m.Op);
        for (int a : m.Args) os << " " << a;
        if (m.Op == TMetaOp::TextOut) {
            const TLogFont& f = m.Font().Log;
            os << " \"" << m.Text() << "\" font=" << f.lfHeight << "," << f.lfWidth << "," << f.lfEscapement << ","
               << f.lfWeight << "," << int(f.lfItalic) << int(f.lfUnderline) << int(f.lfStrikeOut) << ",\""
               << f.lfFaceName << "\"," << hex(m.Font().Color);
        }
        if (m.Op == TMetaOp::SelectClipRgn && !m.Args.empty()) {
            // QRect's right() and bottom() are the last pixel inside, so 1 is added to print the
            // edge just past it: left 10 and width 5 give right() 14, printed as 15. A region of
            // several parts is shown by its bounding box alone.
            const QRect r = m.Region().boundingRect();
            os << " region=" << r.left() << "," << r.top() << "," << r.right() + 1 << "," << r.bottom() + 1;
        }
        if (m.Op == TMetaOp::StretchBitmap || m.Op == TMetaOp::BrushCopy)
            os << " picture=" << m.Picture().Width() << "x" << m.Picture().Height();
        // The nested metafile may be null; the line then goes without its size.
        if (m.Op == TMetaOp::StretchMetafile && m.Metafile())
            os << " metafile=" << m.Metafile()->Frame().width() << "x" << m.Metafile()->Frame().height();
        os << " pen=" << hex(m.Pen.Color) << "," << int(m.Pen.Style) << "," << m.Pen.Width << "," << int(m.Pen.Mode)
           << " brush=" << hex(m.Brush.Color) << "," << int(m.Brush.Style) << " copy=" << hex(m.CopyMode) << "\n";
    }
}

int ProbePrint(int argc, char** argv) {
    std::string in, out, paper;
    std::string scale;
    bool fit = false, turn = false, origin = false;
    double ox = 0, oy = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        // An option matches only when its value follows; otherwise it falls through to the file
        // names, so a trailing --paper after both names ends in the usage error.
        if (a == "--paper" && i + 1 < argc) paper = argv[++i];
        else if (a == "--scale" && i + 1 < argc) scale = argv[++i];
        else if (a == "--fit") fit = true;
        else if (a == "--turn") turn = true;
        else if (a == "--origin" && i + 2 < argc) {
            char* end1 = nullptr;
            char* end2 = nullptr;
            ox = std::strtod(argv[i + 1], &end1);
            oy = std::strtod(argv[i + 2], &end2);
            // Each number must use up its whole argument: "12.5" leaves the end pointer on the
            // terminator, "12mm" leaves it on the m and is refused.
            if (*end1 || *end2) return ProbeUsageError();
            origin = true;
            i += 2;
        } else if (in.empty()) in = a;
        else if (out.empty()) out = a;
        else return ProbeUsageError();
    }
    // --fit and --scale exclude each other; checking after the loop makes their order irrelevant.
    if (out.empty() || (fit && !scale.empty())) return ProbeUsageError();
    uint8_t d = 0;
    if (!ProbeOpenDrawing(in, d)) return 1;
    // 印刷, then the dialog answered as the user would, then the pick's Yes.
    MainForm->Print1Click();
    TprintyousiDlg& dlg = *printyousiDlg;
    if (!paper.empty()) {
        // findText matches the whole name, case included, and returns -1 when the list has no such
        // paper. Without --paper the dialog keeps its own choice.
        const int index = dlg.ComboBox1->findText(QString::fromStdString(paper));
        if (index < 0) {
            std::cerr << "用紙がありません: " << paper << "\n";
            return 2;
        }
        dlg.ComboBox1->setCurrentIndex(index);
    }
    (fit ? dlg.RadioButton2 : dlg.RadioButton1)->setChecked(true);
    // Handed over as typed, so the dialog itself judges the number when OK is clicked.
    if (!scale.empty()) dlg.Edit1->setText(QString::fromStdString(scale));
    dlg.CheckBox1->setChecked(turn);
    dlg.OKBtnClick();
    if (!FirstPointTaken) return 1;   // the dialog refused what was typed and has said why
    // Applied after the OK click and before printing; without --origin the values then in place
    // are used.
    if (origin) {
        PrintOriginX = float(ox);
        PrintOriginY = float(oy);
    }
    const bool list = out == "-";
    // A listing also needs a real print run, since the records come from the printer's last page;
    // the PDF goes to a temporary directory made for this run.
    const std::string target = list ? MakePrivateTempDir() + "/page.pdf" : AbsolutePath(out);
    // Must be set before PrintDrawing, which prints to this target.
    PrintToFilePath = target;
    PrintToFileJobs = 0;
    const bool ok = MainForm->PrintDrawing();
    if (list) {
        ListPageRecords(Printer().LastPage(), std::cout);
        std::error_code ec;
        // Removes the whole directory that holds the target, so it must stay inside the list
        // branch: for a named OUT.pdf the parent is the user's own folder. With ec a failed
        // removal neither throws nor changes the exit code.
        std::filesystem::remove_all(std::filesystem::path(target).parent_path(), ec);
    }
    return ok ? 0 : 1;
}
