/*
 * Lets the user pick one of two window elevations and a size A, previews the pick and starts the
 * matching drawing tool. ElevationKind is the shared state: the list writes it at once, the
 * preview draws from it and OK derives the tool mode from it. The picture is redrawn when the
 * window becomes active and after a choice in the list.
 */
#include "dialogs/sugatadlg.h"
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <cmath>
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "state/mainwindow.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

TSugataDlg::TSugataDlg(QWidget* owner) : TPartDlg(owner, "SugataDlg", "建具姿図", &SugataDlgOpen) {
    setWindowFlag(Qt::Tool);
    PaintBox1 = new TImage(this, "PaintBox1");
    PaintBox1->setGeometry(8, 8, 200, 150);
    ComboBox1 = Combo(this, "ComboBox1", "引き違い窓", {"引き違い窓", "３本引き窓"}, 8, 166, 200);
    Label(this, "A=", 8, 200);
    Edit1 = Edit(this, "Edit1", "60", 32, 196, 80);
    Label(this, "mm", 116, 200);
    OKBtn = Button(this, "OKBtn", "OK", 290, 8);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 290, 36);
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    Finish(this, 378, 234, 150, OKBtn, CancelBtn);
    SugataDlg = this;
}

TSugataDlg::~TSugataDlg() {
    if (SugataDlg == this) SugataDlg = nullptr;
}

void TSugataDlg::FormShow() {
    // Setting the index from code does not emit activated, so the text in Edit1 is not reset here.
    if (ElevationKind <= 1) ComboBox1->setCurrentIndex(ElevationKind);
}

void TSugataDlg::FormActivate() { SugataDraw(); }

void TSugataDlg::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i == 0 || i == 1) {
        ElevationKind = uint8_t(i);
        // The signal also comes when the same entry is picked again, so that too puts A back to
        // 60.
        Edit1->setText("60");
    }
    SugataDraw();
}

void TSugataDlg::OKBtnClick() {
    const int i = ComboBox1->currentIndex();
    if (i == 0 || i == 1) ElevationKind = uint8_t(i);
    // An elevation tool that is running follows the kind at once.
    if (ToolMode == tmElevationTwoPane && ElevationKind == 1) ToolMode = tmElevationThreePane;
    else if (ToolMode == tmElevationThreePane && ElevationKind == 0) ToolMode = tmElevationTwoPane;
    double a = 0;
    // The kind and a running tool's mode are already updated here; a refused A leaves only
    // ElevationA as it was and still closes the dialog.
    if (!SizeIn(Edit1, 0, a) || !std::isfinite(float(a))) {
        ShowMessage("実数値を入力してください");
        close();
        return;
    }
    ElevationA = float(a);
    if (Is3DView) {
        SetStatusText("3Dでは描画できません。");
    } else {
        // The kind is added to the first mode, so the modes must follow one another in the order
        // of the kinds: 0 gives two panes, 1 gives three.
        StartTool({ElevationKind <= 2 ? tmElevationTwoPane + ElevationKind : ToolMode, ecNone, KeepValue, "pcbfts",
                   "窓の基点をクリックしてください。", "KentikuBtn6", "KentikuBtn"});
    }
    close();
}

void TSugataDlg::CancelBtnClick() { close(); }

void TSugataDlg::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    TPartDlg::changeEvent(e);
}

// Draws on any canvas without clearing it; a kind above 1 leaves it untouched apart from pen and
// brush.
void TSugataDlg::SugataDraw(TCanvas& c) const {
    c.Pen = TPen{};
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    auto line = [&c](int x1, int y1, int x2, int y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    if (ElevationKind == 0) {
        c.Rectangle(20, 15, 180, 135);
        c.Rectangle(103, 21, 174, 129);
        // Open on its right side, which the full-height line at x = 97 closes.
        c.Polyline({{97, 21}, {26, 21}, {26, 129}, {97, 129}});
        line(97, 15, 97, 135);
    } else if (ElevationKind == 1) {
        c.Rectangle(10, 15, 190, 135);
        c.Rectangle(133, 21, 184, 129);
        c.Polyline({{67, 21}, {16, 21}, {16, 129}, {67, 129}});
        c.Polyline({{127, 21}, {73, 21}, {73, 129}, {127, 129}});
        line(67, 15, 67, 135);
        line(127, 15, 127, 135);
    }
}

void TSugataDlg::SugataDraw() {
    TCanvas& c = *PaintBox1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    // Wipes the previous elevation first, over the same 200 by 150 area the constructor gave the
    // image.
    c.FillRect({0, 0, 200, 150});
    SugataDraw(c);
    PaintBox1->Changed();
}
