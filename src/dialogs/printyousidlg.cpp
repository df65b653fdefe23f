/*
 * Takes the paper, scale and rotation of a print and hands over to picking the print area.
 * FormShow selects the drawing's own paper. Button1Click opens the printer setup and raises
 * PrinterPaperRefresh, which the next FormMouseMove answers by measuring the printer and
 * suggesting a paper. OKBtnClick checks the scale, fills the print settings, has the printer take
 * the paper, measures it and sets ToolMode. measurePrinter serves both ways through the shared
 * Measured values.
 */
#include "dialogs/printyousidlg.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <QLocale>
#include "output/print_settings.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/printer.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"

using namespace optionform;

namespace {

struct PaperSize {
    const char* name;
    float width, height;   // mm; 0: not a fixed size
};

// The list in its order: A sizes, postcards, JIS B sizes across and upright, and the printer's own paper.
constexpr PaperSize Papers[] = {
    {"A0横", 1189, 841}, {"A1横", 841, 594}, {"A2横", 594, 420}, {"A3横", 420, 297}, {"A4横", 297, 210},
    {"A5横", 210, 148}, {"A0縦", 841, 1189}, {"A1縦", 594, 841}, {"A2縦", 420, 594}, {"A3縦", 297, 420},
    {"A4縦", 210, 297}, {"A5縦", 148, 210}, {"はがき横", 148, 104}, {"はがき縦", 104, 148},
    {"B0横", 1456, 1030}, {"B1横", 1030, 728}, {"B2横", 728, 515}, {"B3横", 515, 364}, {"B4横", 364, 257},
    {"B5横", 257, 182}, {"B6横", 182, 128}, {"B0縦", 1030, 1456}, {"B1縦", 728, 1030}, {"B2縦", 515, 728},
    {"B3縦", 364, 515}, {"B4縦", 257, 364}, {"B5縦", 182, 257}, {"B6縦", 128, 182}, {"ユーザー", 0, 0},
};
// The index of the last entry in Papers. Combo box indexes, this constant and the numbers in
// Suggestions all count on the order of that list, so a change there must be carried through to
// them.
constexpr int UserPaper = 28;

// The paper the printer's shorter printable side s (mm) suggests: the list
// index across and upright.
struct Suggestion {
    int limit, across, upright;
};
// The limits must ascend, because the first row that s does not exceed is taken. A printable area
// of 200 x 287 has s = 200, passes 186, stops at 214 and, being upright, gives index 10, A4縦.
constexpr Suggestion Suggestions[] = {
    {108, 12, 13}, {132, 20, 27}, {152, 5, 11}, {186, 19, 26}, {214, 4, 10}, {261, 18, 25}, {301, 3, 9},
    {368, 17, 24}, {424, 2, 8}, {519, 16, 23}, {598, 1, 7}, {732, 15, 22}, {845, 0, 6}, {1034, 14, 21},
};

int suggestedPaper(int width, int height) {
    // A square area has no direction to choose by; -1 tells FormMouseMove to leave the selection
    // alone.
    if (width == height) return -1;
    const bool across = width > height;
    const int s = across ? height : width;
    for (const Suggestion& g : Suggestions)
        if (s <= g.limit) return across ? g.across : g.upright;
    return UserPaper;
}

int32_t roundEven(double v) { return int32_t(std::nearbyint(v)); }

}  // namespace

TprintyousiDlg::TprintyousiDlg(QWidget* owner) : TOptionForm(owner, "printyousiDlg", "印刷", nullptr) {
    RadioButton1 = Radio(this, "RadioButton1", "固定スケール", 8, 8, 97);
    RadioButton1->setChecked(true);
    Label1 = Label(this, "印刷スケール = 1/", 112, 10);
    Edit1 = Edit(this, "Edit1", "1", 208, 6, 73);
    RadioButton2 = Radio(this, "RadioButton2", "スケールを用紙に合わす", 8, 32, 161);
    CheckBox1 = Check(this, "CheckBox1", "90°回転", 184, 32, 97);
    Label2 = Label(this, "用紙サイズ", 8, 62);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 72, 58, 209);
    for (const PaperSize& p : Papers) ComboBox1->addItem(QString::fromUtf8(p.name));
    ComboBox1->setEditable(true);
    // Starts with no paper selected, a state OKBtnClick reads as the drawing's own paper.
    ComboBox1->setCurrentIndex(-1);
    OKBtn = Button(this, "OKBtn", "OK", 8, 98, 75);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 104, 98, 75);
    Button1 = Button(this, "Button1", "PrinterSetUP", 200, 98, 83);
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    fitCaptions();
}

// Each caption whole at the font in use: a control as wide as its caption,
// the next one on its row after it, the form as wide as its widest row.
void TprintyousiDlg::fitCaptions() {
    auto widen = [](QWidget* c) { c->resize(std::max(c->width(), c->sizeHint().width()), c->height()); };
    auto after = [](const QWidget* c, int gap) { return c->x() + c->width() + gap; };
    for (QWidget* c : std::initializer_list<QWidget*>{RadioButton1, Label1, RadioButton2, CheckBox1, Label2, OKBtn,
                                                      CancelBtn, Button1})
        widen(c);
    auto follow = [&](QWidget* c, const QWidget* before, int gap) {
        // Controls move only to the right: CancelBtn stays at 104 until OKBtn is wider than 88,
        // since 8 + 88 + 8 = 104.
        c->move(std::max(c->x(), after(before, gap)), c->y());
    };
    follow(Label1, RadioButton1, 7);
    follow(Edit1, Label1, 4);
    follow(CheckBox1, RadioButton2, 8);
    follow(ComboBox1, Label2, 6);
    follow(CancelBtn, OKBtn, 8);
    follow(Button1, CancelBtn, 8);
    int width = 291;
    for (const QWidget* c : std::initializer_list<const QWidget*>{Edit1, CheckBox1, ComboBox1, Button1})
        width = std::max(width, after(c, 8));
    Finish(this, width, 134, 23, OKBtn, CancelBtn);
}

void TprintyousiDlg::FormShow() {
    // The drawing's own paper, where the list has it.
    int index = -1;
    // Stops at the first exact match of both sides; a paper not in the list leaves the index at
    // -1.
    for (size_t i = 0; i < std::size(Papers) && index < 0; ++i)
        if (Papers[i].width == PaperWidth && Papers[i].height == PaperHeight) index = int(i);
    ComboBox1->setCurrentIndex(index);
}

void TprintyousiDlg::OKBtnClick() {
    float n = 0;
    if (RadioButton1->isChecked()) {
        bool ok = false;
        const double v = QLocale::c().toDouble(Edit1->text().trimmed(), &ok);
        // The value is tested again as a float, since 1e-50 is positive as a double but becomes 0
        // as a float and would then be the divisor of 1 / n. Written as !(v > 0), the test turns
        // NaN away too. Nothing has been stored yet, so a refused entry leaves the settings alone
        // and the dialog open.
        if (!ok || !(v > 0) || !std::isfinite(float(v)) || !(float(v) > 0)) {
            ShowMessage("数値を入力してください。");
            return;
        }
        n = float(v);
    }
    PrintRotate90 = CheckBox1->isChecked() ? 1 : 0;
    const int index = ComboBox1->currentIndex();
    if (index < 0) {
        PrintPaperWidth = PaperWidth;
        PrintPaperHeight = PaperHeight;
    } else if (index == UserPaper) {
        PrintPaperWidth = float(Printer().PaperWidthMm());
        PrintPaperHeight = float(Printer().PaperHeightMm());
    } else if (index < int(std::size(Papers))) {
        PrintPaperWidth = Papers[index].width;
        PrintPaperHeight = Papers[index].height;
    }
    if (RadioButton1->isChecked()) {
        PrintScale = 1 / n;
    } else if (RadioButton2->isChecked()) {
        // An A3横 drawing, 420 x 297, on A4横 gives 297 / 420, about 0.707. On A4縦 the height is the
        // divisor, 210 / 297, again about 0.707.
        const float side = PrintPaperHeight > PrintPaperWidth ? PaperHeight : PaperWidth;
        // A float division by zero would yield infinity without any error, so it is raised here.
        if (side == 0) throw EMathError("division by zero");
        PrintScale = PrintPaperWidth / side;
    }
    // The margins are those of the paper the job will take, measured now:
    // unmeasured, the frame's corner would lie a paper's height off the page.
    Printer().UsePaper(PrintPaperWidth, PrintPaperHeight);
    measurePrinter();
    PrintOffsetX = float(MeasuredOffsetX);
    // Unrotated, this is what remains below the printable area: a 297 mm page with 287 mm
    // printable and 5 mm above leaves 5 mm.
    PrintBottomOffset = PrintRotate90 ? float(MeasuredOffsetY)
                                      : PrintPaperHeight - float(MeasuredPrintableHeight) - float(MeasuredOffsetY);
    PrintOffsetY = float(MeasuredOffsetY);
    PrintableWidth = float(MeasuredPrintableWidth);
    PrintableHeight = float(MeasuredPrintableHeight);
    // From here the state for picking the area is set up, with origin and preview flags cleared
    // and the current drawing remembered. done() comes last, once everything is in place.
    ToolMode = tmPrintAreaPick;
    EditCommand = 0;
    PrintDrawingSlot = CurrentDrawing;
    PrintOriginX = 0;
    PrintOriginY = 0;
    PreviewDrawn = 0;
    ToolBusyFlag = 1;
    FirstPointTaken = 1;
    PrintAreaFirstMove = 1;
    ToolAuxFlag = 0;
    done(mrOk);
}

void TprintyousiDlg::CancelBtnClick() { done(mrCancel); }

void TprintyousiDlg::Button1Click() {
    // Raised before the setup opens and whatever its outcome, so a cancelled setup is followed by
    // a new measurement as well.
    PrinterPaperRefresh = 1;
    PrinterSetupDialog();
}

void TprintyousiDlg::measurePrinter() {
    TPrinter& printer = Printer();
    MeasuredPrintableWidth = printer.GetDeviceCaps(HORZSIZE);
    MeasuredPrintableHeight = printer.GetDeviceCaps(VERTSIZE);
    const int pageWidth = printer.GetDeviceCaps(HORZRES), pageHeight = printer.GetDeviceCaps(VERTRES);
    // Millimetres per device pixel: 200 mm over 4724 pixels makes an offset of 118 pixels about
    // 4.996, stored as 5. If the printer reports 0, the factor is 0 and the earlier offset stays.
    const double mx = pageWidth ? double(MeasuredPrintableWidth) / pageWidth : 0;
    const double my = pageHeight ? double(MeasuredPrintableHeight) / pageHeight : 0;
    if (mx != 0) MeasuredOffsetX = roundEven(printer.GetDeviceCaps(PHYSICALOFFSETX) * mx);
    if (my != 0) MeasuredOffsetY = roundEven(printer.GetDeviceCaps(PHYSICALOFFSETY) * my);
}

void TprintyousiDlg::FormMouseMove() {
    TOptionForm::FormMouseMove();
    // Mouse moves are frequent, so the measuring runs only while the flag is up, and the last line
    // lowers it again.
    if (!PrinterPaperRefresh) return;
    measurePrinter();
    const int suggested = suggestedPaper(MeasuredPrintableWidth, MeasuredPrintableHeight);
    if (suggested >= 0) ComboBox1->setCurrentIndex(suggested);
    SetStatusText(std::to_string(MeasuredPrintableWidth) + ":" + std::to_string(MeasuredPrintableHeight) + ":" +
                  std::to_string(MeasuredOffsetX) + ":" + std::to_string(MeasuredOffsetY));
    PrinterPaperRefresh = 0;
}
