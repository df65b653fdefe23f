/*
 * Builds the stamp dialog, keeps two live samples in step with its fields and turns an accepted OK
 * into the shared stamp values. The chosen style is held nowhere but in the samples' brush
 * colours: chooseStyle paints them and ChosenStyle reads them back. Field and radio changes pass
 * through Edit1Change or Edit3Change, which touch the sample labels alone. OKBtnClick reads the
 * fields of the chosen style, stores the results and, outside the 3D view, starts the stamp tool.
 */
#include "dialogs/stampdlg.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include "dialogs/shukeidlg.h"
#include "palettes/colordlg.h"
#include "palettes/flyouts.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/radiogroup.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/part_settings.h"
#include "state/projection3d.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/workingview.h"

using namespace optionform;

namespace {

QFrame* bevel(QWidget* form, int top) {
    auto* line = new QFrame(form);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(4, top, 310, 4);
    return line;
}

// A caption over a sample: clicks go through to the circle under it.
QLabel* sampleText(QWidget* form, const char* name, const char* text, const QRect& r) {
    QLabel* l = Label(form, text, r.left(), r.top(), r.width());
    l->setObjectName(name);
    l->resize(r.size());
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Item 0 is selected from the start, so the handlers that read ItemIndex find a choice before the
// first click.
TRadioGroup* choice(QWidget* form, const char* name, const char* caption, const QStringList& items, int left, int top) {
    auto* g = new TRadioGroup(form, name, QString::fromUtf8(caption), items);
    g->setGeometry(left, top, 84, 54);
    g->SetItemIndex(0);
    return g;
}

}  // namespace

TStampDlg::TStampDlg(QWidget* owner) : TPartDlg(owner, "StampDlg", "スタンプ", &StampDlgOpen) {
    setWindowFlag(Qt::Tool);
    Shape1 = new TShape(this, "Shape1", QRect(14, 12, 40, 40));
    Shape1->Circle = true;
    Label1 = sampleText(this, "Label1", "X1", QRect(14, 12, 40, 40));
    RadioGroup1 = choice(this, "RadioGroup1", "定数値", {"左", "右"}, 66, 4);
    Edit2 = Edit(this, "Edit2", "X", 158, 26, 56);
    Label2 = Label(this, "変数値(開始値）", 222, 8);
    Edit1 = Edit(this, "Edit1", "1", 222, 26, 60);
    bevel(this, 64);

    Shape2 = new TShape(this, "Shape2", QRect(9, 74, 50, 50));
    Shape2->Circle = true;
    // A line one pixel high at y = 99, the middle of the circle that runs from 74 to 124. Label3
    // (80 to 98) lies above it and Label5 (101 to 119) below.
    Shape3 = new TShape(this, "Shape3", QRect(9, 99, 50, 1));
    Label3 = sampleText(this, "Label3", "SD", QRect(14, 80, 40, 18));
    Label5 = sampleText(this, "Label5", "1", QRect(14, 101, 40, 18));
    RadioGroup2 = choice(this, "RadioGroup2", "定数値", {"上", "下"}, 66, 70);
    Edit3 = Edit(this, "Edit3", "SD", 158, 92, 56);
    Label4 = Label(this, "変数値(開始値）", 222, 74);
    Edit4 = Edit(this, "Edit4", "1", 222, 92, 60);

    CheckBox1 = Check(this, "CheckBox1", "背景を消す。", 10, 134, 130);
    CheckBox2 = Check(this, "CheckBox2", "集計する。", 150, 134, 130);
    CheckBox2->setChecked(true);
    bevel(this, 160);

    Edit6 = UnitEdit(this, "ofX", "Edit6", "0", "mm", 176, 40, 64);
    Edit7 = UnitEdit(this, "ofY", "Edit7", "0", "mm", 204, 40, 64);
    RadioGroup3 = choice(this, "RadioGroup3", "直径", {"実寸", "縮尺"}, 150, 166);
    Edit5 = Edit(this, "Edit5", "10", 150, 228, 80);
    Label(this, "mm", 236, 232);

    OKBtn = Button(this, "OKBtn", "OK", 6, 272, 72);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 84, 272, 72);
    Button1 = Button(this, "Button1", "登録", 162, 272, 72);
    Button2 = Button(this, "Button2", "集計表", 240, 272, 72);

    // The handlers are attached after the fields have their first texts, so the sample captions
    // set above must already match them: "X" and "1" give "X1".
    Shape1->OnMouseDown = [this](Qt::MouseButton b) { Shape1MouseDown(b); };
    Shape2->OnMouseDown = [this](Qt::MouseButton b) { Shape2MouseDown(b); };
    // The changes of the diameter and its kind refresh the first sample too.
    for (QLineEdit* box : {Edit1, Edit2, Edit5})
        ConnectGuarded(box, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    for (QLineEdit* box : {Edit3, Edit4})
        ConnectGuarded(box, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    for (TRadioGroup* g : {RadioGroup1, RadioGroup3})
        for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
            ConnectGuarded(b, &QAbstractButton::clicked, this, [this] { Edit1Change(); });
    for (QAbstractButton* b : RadioGroup2->findChildren<QAbstractButton*>())
        ConnectGuarded(b, &QAbstractButton::clicked, this, [this] { Edit3Change(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Finish(this, 318, 308, 152, OKBtn, CancelBtn);
    // Needs both samples and both groups of fields to exist, since it colours and enables them
    // all.
    chooseStyle(0);
    StampDlg = this;
}

TStampDlg::~TStampDlg() {
    // A dialog built later takes over the global pointer, so it is cleared only while it still
    // names this one.
    if (StampDlg == this) StampDlg = nullptr;
}

int TStampDlg::ChosenStyle() const { return Shape2->BrushColor() == clYellow ? 1 : 0; }

// Exactly one sample is yellow afterwards, provided style is 0 or 1. The fields of the other style
// are disabled but keep their text, so switching back loses nothing.
void TStampDlg::chooseStyle(int style) {
    Shape1->SetBrushColor(style == 0 ? clYellow : clWhite);
    Shape2->SetBrushColor(style == 1 ? clYellow : clWhite);
    for (QWidget* c : std::initializer_list<QWidget*>{RadioGroup1, Label2, Edit2, Edit1}) c->setEnabled(style == 0);
    for (QWidget* c : std::initializer_list<QWidget*>{RadioGroup2, Label4, Edit3, Edit4}) c->setEnabled(style == 1);
}

// A click on the chosen sample chooses the other one.
void TStampDlg::Shape1MouseDown(Qt::MouseButton) { chooseStyle(Shape1->BrushColor() == clYellow ? 1 : 0); }
void TStampDlg::Shape2MouseDown(Qt::MouseButton) { chooseStyle(Shape2->BrushColor() == clYellow ? 0 : 1); }

// With "X" and 1 the label reads "X1" for a constant on the left and "1X" for one on the right.
void TStampDlg::Edit1Change() {
    const QString constant = Edit2->text(), number = Edit1->text();
    Label1->setText(RadioGroup1->ItemIndex() == 1 ? number + constant : constant + number);
}

// Label3 is the upper half and Label5 the lower, so choosing "下" swaps the two texts between them.
void TStampDlg::Edit3Change() {
    const bool below = RadioGroup2->ItemIndex() == 1;
    Label3->setText(below ? Edit4->text() : Edit3->text());
    Label5->setText(below ? Edit3->text() : Edit4->text());
}

void TStampDlg::Button2Click() {
    auto* tally = new TShukeiDlg(this);
    tally->show();
}

void TStampDlg::OKBtnClick() {
    // Everything is read before anything is stored: a refused OK keeps the
    // stamp as it was and the dialog open to put the field right.
    const int style = ChosenStyle();
    const QLineEdit* start = style == 0 ? Edit1 : Edit4;
    long long first = 0;
    try {
        first = IntegerOf(start);
    } catch (const EConvertError&) {
        // Text that is no integer becomes 0, which the range check below refuses with the same
        // message.
        first = 0;
    }
    // The number is one byte: a start outside 1 .. 256 could not be shown.
    if (first < 1 || first > 256) {
        ShowMessage("開始値には整数を入力");
        return;
    }
    double diameter = 0, ofX = 0, ofY = 0;
    if (!SizeIn(Edit5, 0, diameter) || !SizeIn(Edit6, 0, ofX) || !SizeIn(Edit7, 0, ofY)) {
        ShowMessage("実数入力エラー");
        return;
    }
    // Item 0 multiplies by the scale denominator and item 1 takes the number as typed. At 1:100 a
    // diameter of 10 becomes 1000 or stays 10, and the offsets follow the same choice.
    const double scale = RadioGroup3->ItemIndex() == 1 ? 1.0 : double(ScaleDenominator);
    // The vertical offset changes sign: an ofY of 5 at a factor of 100 is stored as -500.
    const float d = float(diameter * scale), x = float(ofX * scale), y = float(-(ofY * scale));
    // Tested after narrowing, because a double such as 1e39 is finite but becomes infinite as a
    // float.
    if (!std::isfinite(d) || !std::isfinite(x) || !std::isfinite(y)) {
        ShowMessage("実数入力エラー");
        return;
    }
    StampKind = uint8_t(style);
    // Stored one lower than typed so that 1 to 256 fits the byte as 0 to 255.
    StampCounter = uint8_t(first - 1);
    // True for item 0 of the chosen style's group, which means "左" in style 0 and "上" in style 1.
    StampConstantOnTop = (style == 0 ? RadioGroup1 : RadioGroup2)->ItemIndex() == 0;
    StampText = (style == 0 ? Edit2 : Edit3)->text().toStdString();
    StampDiameter = d;
    // The characters of the text tool take a third of the circle, about.
    const double size = std::nearbyint(32.0 * d / (10.0 * ScaleDenominator));
    // A diameter of 1000 at 1:100 gives 32 * 1000 / (10 * 100) = 32. The clamp comes before the
    // cast because converting an out-of-range double to an integer is undefined; a zero
    // denominator gives no finite size and ends as 0.
    FSize = std::isfinite(size) ? int32_t(std::clamp(size, 0.0, 65535.0)) : 0;
    StampOffsetX = x, StampOffsetY = y;
    // The stamp values are already stored here, so in the 3D view they are kept although no tool
    // starts.
    if (Is3DView) {
        SetStatusText("3Dでは描画できません。");
    } else {
        if (ArchitectureFlyoutOpen) CloseFlyout(Flyout::Architecture);
        ToolStart s = ToolRow(tmStamp).start;
        // s is a copy of the table row's start, so the changed flags do not reach the table.
        s.flags = "pct";
        StartTool(s);
    }
    close();
}

void TStampDlg::CancelBtnClick() { close(); }
