// "面取設定", the chamfer settings: the kind, the two sides or the slanted
// side, and the preview of the corner drawn to scale.
#include <QFrame>
#include <QRadioButton>
#include <charconv>
#include <cmath>
#include "calc/keisan.h"
#include "state/overlays.h"
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "platform/dialogs.h"
#include "platform/enterkey.h"
#include "platform/inputmethod.h"
#include "platform/paintbox.h"
#include "platform/widgetcolor.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "store/drawings.h"
#include "store/entities.h"

using namespace optionform;

namespace {

constexpr int kKinds[] = {ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer};

// A stored side as the field shows it: its magnitude, in the shortest text.
QString sideText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v));
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// The number a field holds; nullopt for any other text.
std::optional<float> valueOf(const QLineEdit* box) {
    try {
        const long double v = StrToFloat(box->text().trimmed().toStdString());
        if (!std::isfinite(float(v))) return std::nullopt;
        return float(v);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

int px(long double v) { return int(std::nearbyint(v)); }

// The OK starts the chamfer afresh: a command waiting for its next pick ends
// cleanly, its picks given back and its marks erased, so no pick made before
// the settings changed is taken as one made after.
void endCommandInHand() {
    DrawingWindowBase* w = TheMainWindow() ? TheMainWindow()->ActiveDrawingWindow() : nullptr;
    const uint8_t d = CurrentDrawing;
    if (w && EditCommand == ecPartDelete && PartDeleteStartGiven) w->ErasePartDeleteMark();
    bool released = false;
    if (d >= 1 && d <= BatchSlot)
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (IsSelected(e) && EntityLive(e.Step, d)) {
                DeselectEntity(e);
                e.WorkMark = 0;
                released = true;
            }
    TrimEdgePicked = PartDeleteLinePicked = PartDeleteStartGiven = LengthenLinePicked = 0;
    ToolBusyFlag = FirstPointTaken = SelectionDone = EditPicked = 0;
    // A drawing tool's later steps go too: one left at its second point takes no click.
    ForgetToolSteps();
    if (w && released) w->FullRepaintNow();
    // The tool ended from outside its gesture leaves no preview behind.
    TakeOverlaysOffScreen();
}

}  // namespace

TkakuMenDlg::TkakuMenDlg(QWidget* owner) : TOptionForm(owner, "kakuMenDlg", "面取設定", &KakuMenDlgOpen) {
    setWindowFlag(Qt::Tool);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(8, 8, 164, 164);
    panel->setFrameShape(QFrame::StyledPanel);
    SetWidgetColor(panel, QPalette::Window, clWhite);
    panel->setAutoFillBackground(true);
    Panel1 = panel;
    PaintBox1 = new TPaintBox(panel, "PaintBox1");
    PaintBox1->setGeometry(2, 2, 160, 160);
    RadioButton1 = Radio(this, "RadioButton1", "辺寸法", 184, 8, 190);
    RadioButton1->setChecked(true);
    Label1 = Label(this, "第一辺", 200, 37);
    Label1->setObjectName("Label1");
    Label1->setToolTip(QString::fromUtf8("最初に指示する線の交点からの距離"));
    Edit1 = Edit(this, "Edit1", "20", 250, 34, 72);
    Label3 = Label(this, "mm", 328, 37);
    Label3->setObjectName("Label3");
    Label2 = Label(this, "第二辺", 200, 65);
    Label2->setObjectName("Label2");
    Label2->setToolTip(QString::fromUtf8("２番目に指示する線の交点からの距離"));
    Edit2 = Edit(this, "Edit2", "20", 250, 62, 72);
    Label4 = Label(this, "mm", 328, 65);
    Label4->setObjectName("Label4");
    RadioButton2 = Radio(this, "RadioButton2", "斜辺寸法", 184, 94, 190);
    Edit3 = Edit(this, "Edit3", "30", 250, 120, 72);
    Label5 = Label(this, "mm", 328, 123);
    Label5->setObjectName("Label5");
    Edit3->hide();
    Label5->hide();
    ComboBox1 = Combo(this, "ComboBox1", "角面取", {"角面取", "凹面取", "丸面取"}, 200, 150, 120);
    ComboBox1->setEditable(false);   // a drop-down list
    SetWidgetColor(ComboBox1, QPalette::Base, clYellow);
    SetWidgetColor(ComboBox1, QPalette::Button, clYellow);
    OKBtn = Button(this, "OKBtn", "OK", 200, 188);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 290, 188);
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) TurnOffInputMethod(e);
    Finish(this, 385, 223, 65, OKBtn, CancelBtn);
    // Enter in a field is its own: the OK button does not take it.
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    ConnectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!filling_) ComboBox1Change();
    });
    ConnectGuarded(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1Click();
    });
    ConnectGuarded(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2Click();
    });
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    ConnectGuarded(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    ConnectGuarded(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    OnEnterKey(Edit1, [this] { Edit1Enter(); });
    OnEnterKey(Edit2, [this] { Edit2Enter(); });
    OnEnterKey(Edit3, [this] { Edit3Enter(); });
    ConnectGuarded(PaintBox1, &TPaintBox::paint, this, [this] { PaintBox1Paint(); });
}

void TkakuMenDlg::sideLayout(bool sides) {
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label4)})
        w->setVisible(sides);
    Edit3->setVisible(!sides);
    Label5->setVisible(!sides);
}

void TkakuMenDlg::FormShow() {
    commandAtShow_ = EditCommand;
    KeepForCancel(ChamferSide1, ChamferSide2, ChamferSlant, ChamferCommand, EditCommand, ChamferByHypotenuse,
                  ActiveChamferSide1, ActiveChamferSide2, ActiveChamferSlant);
    // Filling the fields stores nothing.
    filling_ = true;
    Edit1->setText(sideText(ChamferSide1));
    Edit2->setText(sideText(ChamferSide2));
    const int item = ChamferCommand == ecConcaveChamfer ? 1 : ChamferCommand == ecRoundChamfer ? 2 : 0;
    ComboBox1->setCurrentIndex(item);
    RadioButton2->setVisible(item == 0);
    RadioButton1->setText(QString::fromUtf8(item == 2 ? "半径" : "辺寸法"));
    const bool slanted = item == 0 && ChamferByHypotenuse;
    if (slanted) Edit3->setText(sideText(ChamferSlant));
    (slanted ? RadioButton2 : RadioButton1)->setChecked(true);
    sideLayout(!slanted);
    if (item != 0) {
        Label1->show(), Edit1->show(), Label2->show(), Edit2->show();
    }
    filling_ = false;
    PaintBox1->Repaint();
}

void TkakuMenDlg::ComboBox1Change() {
    RadioButton1->setChecked(true);
    Edit3->hide();
    Label5->hide();
    const int item = std::clamp(ComboBox1->currentIndex(), 0, 2);
    // Another command in hand: the one waiting for its next pick ends first.
    // A drawing tool in hand is no command and goes on with its gesture.
    if (ToolMode == tmEditCommand && EditCommand != kKinds[item]) endCommandInHand();
    EditCommand = ChamferCommand = kKinds[item];
    RadioButton2->setVisible(item == 0);
    Edit2->setEnabled(item != 2);
    if (item == 2) Edit2->setText(Edit1->text());
    RadioButton1->setText(QString::fromUtf8(item == 2 ? "半径" : "辺寸法"));
    PaintBox1->Repaint();
}

void TkakuMenDlg::RadioButton1Click() { sideLayout(true); }
void TkakuMenDlg::RadioButton2Click() { sideLayout(false); }

// A field changed: its side stored and the preview drawn anew; a text that
// is no number gives way to the side as it was.
void TkakuMenDlg::takeSide(QLineEdit* box, float& side) {
    const auto v = valueOf(box);
    if (v) side = *v;
    else box->setText(sideText(side));
    PaintBox1->Repaint();
}

void TkakuMenDlg::Edit1Change() {
    if (filling_) return;
    takeSide(Edit1, ChamferSide1);
    Edit2->setText(Edit1->text());
}

void TkakuMenDlg::Edit2Change() {
    if (!filling_) takeSide(Edit2, ChamferSide2);
}

void TkakuMenDlg::Edit3Change() {
    if (!filling_) takeSide(Edit3, ChamferSlant);
}

// Enter writes the size of the command under way, without OK.
void TkakuMenDlg::Edit1Enter() {
    const auto v = valueOf(Edit1);
    if (!v) return ShowMessage("数値を入力してください。");
    ActiveChamferSide1 = *v;
    if (EditCommand == ecConcaveChamfer || EditCommand == ecRoundChamfer) {
        ActiveChamferSide2 = *v;
        Edit2->setText(Edit1->text());
    }
    ChamferByHypotenuse = 0;
    PaintBox1->Repaint();
}

void TkakuMenDlg::Edit2Enter() {
    const auto v = valueOf(Edit2);
    if (!v) return ShowMessage("数値を入力してください。");
    ActiveChamferSide2 = *v;
    PaintBox1->Repaint();
    ChamferByHypotenuse = 0;
}

void TkakuMenDlg::Edit3Enter() {
    const auto v = valueOf(Edit3);
    if (!v) return ShowMessage("数値を入力してください。");
    ActiveChamferSlant = *v;
    ChamferByHypotenuse = 1;
    PaintBox1->Repaint();
}

void TkakuMenDlg::OKBtnClick() {
    // Every field read before anything is stored: a field that holds no
    // number stops the OK with its message and changes nothing.
    const auto s1 = valueOf(Edit1), s2 = valueOf(Edit2);
    const bool slanted = RadioButton2->isChecked();
    const auto slant = slanted ? valueOf(Edit3) : std::optional<float>(ChamferSlant);
    if (!s1 || !s2 || !slant) return ShowMessage("数値を入力してください。");
    const int item = std::clamp(ComboBox1->currentIndex(), 0, 2);
    ChamferSide1 = *s1;
    ChamferSide2 = item == 2 ? *s1 : *s2;
    if (item == 0) ChamferSlant = *slant;
    if (slanted) {
        ChamferSide1 = ChamferSide2 = ChamferSlant;
        ChamferByHypotenuse = 1;
    } else {
        ChamferByHypotenuse = 0;
    }
    if (EditCommand == ecRoundChamfer) ChamferSide2 = ChamferSlant = ChamferSide1;
    endCommandInHand();
    EditCommand = ChamferCommand;
    PrevToolMode = ToolMode;
    ToolMode = tmEditCommand;
    SetStatusText("基準線を選んでください。");
    TrimPhase = 0;
    InputPhase = 1;
    ActiveChamferSide1 = ChamferSide1;
    ActiveChamferSide2 = ChamferSide2;
    ActiveChamferSlant = ChamferSlant;
    close();
}

void TkakuMenDlg::CancelBtnClick() {
    // The command the kinds chose meanwhile ends before the one before comes back.
    if (ToolMode == tmEditCommand && EditCommand != commandAtShow_) endCommandInHand();
    RestoreKept();
    close();
}

void TkakuMenDlg::PaintBox1Paint() { MenDraw(*PaintBox1->Canvas()); }

void TkakuMenDlg::MenDraw(TCanvas& c) {
    const long double root2 = std::sqrt(2.0L);
    long double a = ChamferSide1, b = ChamferSide2, s = ChamferSlant;
    const bool sides = RadioButton1->isChecked();
    // The longer side (or the slanted side's leg) at 100 pixels at most.
    if (sides) {
        if (ChamferSide1 > 100 && ChamferSide1 >= ChamferSide2) a *= 100.0L / ChamferSide1, b *= 100.0L / ChamferSide1;
        else if (ChamferSide2 > 100 && ChamferSide2 >= ChamferSide1) a *= 100.0L / ChamferSide2, b *= 100.0L / ChamferSide2;
    } else if (s / root2 > 100) {
        s = s * 100 / (ChamferSlant / root2);
    }
    if (!sides && ChamferCommand == ecSquareChamfer) a = b = s / root2;
    auto guides = [&] {
        c.Pen.Color = 0x808080;
        c.Pen.Style = psDot;
        c.Pen.Width = 1;
        c.MoveTo(px(120 - a), 40);
        c.LineTo(150, 40);
        c.MoveTo(120, 10);
        c.LineTo(120, px(40 + b));
    };
    auto outlinePen = [&] {
        c.Pen.Color = clBlack;
        c.Pen.Style = psSolid;
        c.Pen.Width = 2;
    };
    outlinePen();
    if (ChamferCommand == ecRoundChamfer) {
        guides();
        outlinePen();
        c.MoveTo(10, 40);
        c.LineTo(px(120 - a), 40);
        c.MoveTo(120, px(40 + b));
        c.LineTo(120, 150);
        c.Arc(px(120 - 2 * a), 40, 120, px(40 + 2 * b), 120, px(40 + b), px(120 - a), 40);
        return;
    }
    if (ChamferCommand == ecConcaveChamfer)
        c.Polyline({{10, 40}, {px(120 - a), 40}, {px(120 - a), px(40 + b)}, {120, px(40 + b)}, {120, 150}});
    else
        c.Polyline({{10, 40}, {px(120 - a), 40}, {120, px(40 + b)}, {120, 150}});
    guides();
}

void OpenChamferSettings() {
    if (!KakuMenDlgOpen) MenuForm(kakuMenDlg, true);
    if (kakuMenDlg) kakuMenDlg->show();
}
