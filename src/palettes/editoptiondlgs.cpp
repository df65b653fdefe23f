/*
 * Implements three option dialogs of the edit commands: the repeat or array count with
 * magnifications, the move's magnification, and the envelope mode. The first two share helpers
 * that lay out the magnification boxes and turn their text into values. Input the helpers cannot
 * accept is thrown as EConvertError, and the OK handlers answer with a message and leave the
 * dialog open. The count dialog writes some settings at the press of a button, so it keeps copies
 * when shown and restores them on Cancel.
 */
#include "palettes/editoptiondlgs.h"
#include <QRadioButton>
#include <cmath>
#include <functional>
#include "calc/keisan.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "platform/dialogs.h"
#include "platform/inputmethod.h"
#include "platform/speedbutton.h"

using namespace optionform;

namespace {

constexpr const char* kCountMessage = "連続数にはゼロ以外の正の整数を入力";
constexpr const char* kScaleMessage = "倍率にはゼロ以外の実数を入力";

uint8_t flagOf(bool on) { return on ? 1 : 0; }

// Starts at "1", the neutral value for a count as well as for a factor, so OK on an untouched form
// is accepted.
QLineEdit* numberBox(QWidget* form, const char* name, int left, int top) {
    QLineEdit* e = Edit(form, name, "1", left, top, 49);
    TurnOffInputMethod(e);
    return e;
}

// The magnification boxes X and Y, "文字も縮尺する" and OK and Cancel below them.
void addMagnification(QWidget* form, int top, QLineEdit*& x, QLineEdit*& y, QCheckBox*& scaleText, QPushButton*& ok,
                      QPushButton*& cancel) {
    // Everything is placed relative to `top`: with 68 the boxes stand at 68, the check box at 98
    // and the buttons at 128. The labels sit 3 lower to line up with the text in the boxes.
    Label(form, "倍率 X", 16, top + 3);
    x = numberBox(form, "Edit2", 64, top);
    Label(form, "倍率 Y", 128, top + 3);
    y = numberBox(form, "Edit3", 176, top);
    scaleText = Check(form, "CheckBox1", "文字も縮尺する", 16, top + 30, 200);
    ok = Button(form, "OKBtn", "OK", 40, top + 60);
    cancel = Button(form, "Button1", "Cancel", 136, top + 60);
}

// A count box: 0 and less become "1" silently; the counts are bytes, so more
// than 255 is refused as a text that is no count.
uint8_t countOf(QLineEdit* box) {
    long long v = IntegerOf(box);
    if (v <= 0) {
        box->setText("1");
        v = 1;
    }
    // Without this test the cast would wrap, turning 256 into 0 and 257 into 1. 255 is the largest
    // count accepted.
    if (v > 255) throw EConvertError(box->text().toStdString());
    return uint8_t(v);
}

// A magnification box: exactly "0" or nothing stands for 1.
void blankScaleIsOne(QLineEdit* box) {
    // Compares text, not value: "0.0" is not replaced here and is refused later by scaleOf.
    if (box->text() == "0" || box->text().isEmpty()) box->setText("1");
}

// The box's expression as a magnification; no number, and a magnification
// of 0 or without a finite value, is refused.
float scaleOf(const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    try {
        const long double v = StrToFloat(CalculateExpression(text));
        // Finiteness is tested after narrowing to float, because 1e39 is finite as a long double
        // but infinite as a float. Negative factors pass.
        if (v == 0 || !std::isfinite(float(v))) throw EConvertError(text);
        return float(v);
    } catch (const EMathError&) {
        // Converted so that callers have a single exception type to catch for bad input.
        throw EConvertError(text);
    }
}

// X then Y into MoveScaleX and MoveScaleY; false, after `refused` and the
// message, when a box is refused (a value stored before it stays).
bool takeMagnifications(QLineEdit* x, QLineEdit* y, const std::function<void()>& refused) {
    // Both boxes are corrected before either is read, so an empty box counts as 1 instead of
    // raising the message.
    blankScaleIsOne(x);
    blankScaleIsOne(y);
    try {
        // If Y is refused, MoveScaleX already has its new value. What happens to it then is up to
        // `refused`, which differs between the two dialogs.
        MoveScaleX = scaleOf(x);
        MoveScaleY = scaleOf(y);
    } catch (const EConvertError&) {
        refused();
        ShowMessage(kScaleMessage);
        return false;
    }
    return true;
}

// The boxes of the second count, shown only for an array.
void showArrayBoxes(TRenzokuDlg& d, bool shown) {
    // Edit1 and Label1 are left out because they serve both modes: the repeat count normally, the
    // horizontal count for an array.
    for (QWidget* a : {static_cast<QWidget*>(d.LabelX), static_cast<QWidget*>(d.LabelY),
                       static_cast<QWidget*>(d.Edit4), static_cast<QWidget*>(d.Label4)})
        a->setVisible(shown);
}

}  // namespace

// ---- 連続数 -------------------------------------------------------------------

TRenzokuDlg::TRenzokuDlg(QWidget* owner) : TOptionForm(owner, "RenzokuDlg", "連続数", nullptr) {
    setWindowFlag(Qt::Tool);
    LabelX = Label(this, "ヨコ", 16, 6);
    LabelY = Label(this, "タテ", 96, 6);
    Edit1 = numberBox(this, "Edit1", 16, 24);
    Label1 = Label(this, "回", 70, 27);
    Edit4 = numberBox(this, "Edit4", 96, 24);
    Label4 = Label(this, "回", 150, 27);
    SpeedButton1 = new TSpeedButton(this, "SpeedButton1", 176, 8, 25);
    SpeedButton1->resize(70, 25);
    SpeedButton1->setText("連続入力");
    SpeedButton3 = new TSpeedButton(this, "SpeedButton3", 176, 36, 25);
    SpeedButton3->resize(70, 25);
    SpeedButton3->setText("配列");
    for (TSpeedButton* b : {SpeedButton1, SpeedButton3}) b->GroupIndex = 1;
    ConnectGuarded(SpeedButton1, &TSpeedButton::Click, this, &TRenzokuDlg::SpeedButton1Click);
    ConnectGuarded(SpeedButton3, &TSpeedButton::Click, this, &TRenzokuDlg::SpeedButton3Click);
    addMagnification(this, 68, Edit2, Edit3, CheckBox1, OKBtn, Button1);
    // A new dialog opens in the plain repeat mode, whatever ArrayCopy holds, to match its
    // unpressed array button.
    showArrayBoxes(*this, false);
    Finish(this, 256, 164, 61, OKBtn, Button1);
}

void TRenzokuDlg::FormShow() {
    // Taken before the user can press anything, as both speed buttons write their flags at once.
    KeepForCancel(ContinuousInput, ArrayCopy, ScaleTextOnCopy, ContinuousCopyActive, ArrayCountX, ArrayCountY,
                  RepeatCount, MoveScaleX, MoveScaleY);
    // The move commands lock the count box and the copy commands unlock it; under another command
    // the box stays as it is.
    if (EditCommand == ecMove || EditCommand == ecRotateMove) Edit1->setEnabled(false);
    if (EditCommand == ecCopy || EditCommand == ecRotateCopy) Edit1->setEnabled(true);
}

void TRenzokuDlg::SpeedButton1Click() { ContinuousInput = flagOf(SpeedButton1->Down()); }

// Changes ArrayCopy and the layout at once. Releasing the other button here is followed up in
// OKBtnClick, which reads ContinuousInput from that button again.
void TRenzokuDlg::SpeedButton3Click() {
    ArrayCopy = flagOf(SpeedButton3->Down());
    if (ArrayCopy) SpeedButton1->SetDown(false);
    showArrayBoxes(*this, ArrayCopy != 0);
}

// The flags are stored before the boxes are checked, so a refused OK leaves them changed while the
// dialog stays open; Cancel then brings the former values back.
void TRenzokuDlg::OKBtnClick() {
    ScaleTextOnCopy = flagOf(CheckBox1->isChecked());
    ContinuousInput = flagOf(SpeedButton1->Down());
    ContinuousCopyActive = 0;
    ArrayCopy = flagOf(SpeedButton3->Down());
    try {
        if (ArrayCopy) {
            // Both counts are read into locals first, so they are stored together or not at all.
            // With 3 and 300 the second is refused and ArrayCountX keeps its old value.
            const uint8_t x = countOf(Edit1);
            const uint8_t y = countOf(Edit4);
            ArrayCountX = x;
            ArrayCountY = y;
        } else {
            RepeatCount = countOf(Edit1);
        }
    } catch (const EConvertError&) {
        // The refused text is replaced by "1", so a second OK gets past the counts.
        Edit1->setText("1");
        if (ArrayCopy) Edit4->setText("1");
        ShowMessage(kCountMessage);
        return;
    }
    // A refused magnification sets both factors to 1.0, even one that was valid, and keeps the
    // dialog open. The counts accepted above remain stored.
    if (takeMagnifications(Edit2, Edit3, [] { MoveScaleX = MoveScaleY = 1.0f; })) close();
}

void TRenzokuDlg::CancelBtnClick() {
    RestoreKept();
    close();
}

// ---- 移動倍率 -----------------------------------------------------------------

TIDOBairitu::TIDOBairitu(QWidget* owner) : TOptionForm(owner, "IDOBairitu", "移動倍率", nullptr) {
    addMagnification(this, 12, Edit2, Edit3, CheckBox1, OKBtn, Button1);
    Finish(this, 240, 108, 0, OKBtn, Button1);
}

// A magnification stored before the failing box keeps its new value.
void TIDOBairitu::OKBtnClick() {
    // Stored before the magnifications are checked, so it holds even when they are refused.
    ScaleTextOnMove = flagOf(CheckBox1->isChecked());
    // Resets the text of both boxes and not the stored factors, unlike the count dialog's handler,
    // which resets the factors and not the text.
    auto boxesToOne = [this] {
        Edit2->setText("1");
        Edit3->setText("1");
    };
    if (takeMagnifications(Edit2, Edit3, boxesToOne)) close();
}

// No copies are kept in this dialog, so closing restores nothing.
void TIDOBairitu::CancelBtnClick() { close(); }

// ---- 包絡オプション ---------------------------------------------------------------

THorakuDlg::THorakuDlg(QWidget* owner) : TOptionForm(owner, "HorakuDlg", "包絡オプション", &HorakuDlgOpen) {
    setWindowFlag(Qt::Tool);
    RadioButton1 = Radio(this, "RadioButton1", "設定線色を包絡する。", 16, 12, 240);
    RadioButton2 = Radio(this, "RadioButton2", "実線のみ包絡する。", 16, 36, 240);
    RadioButton3 = Radio(this, "RadioButton3", "全ての直線を包絡する。", 16, 60, 240);
    // The fallback choice, which stands when HorakuMode is above 2 and FormShow selects nothing.
    RadioButton1->setChecked(true);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 86, 248, 2);
    CheckBox1 = Check(this, "CheckBox1", "円と円弧も包絡する。", 16, 94, 240);
    CheckBox1->setEnabled(false);
    OKBtn = Button(this, "OKBtn", "OK", 48, 124);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 140, 124);
    Finish(this, 264, 160, 64, OKBtn, CancelBtn);
}

void THorakuDlg::FormShow() {
    QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    // The limit guards the array index. The array's order is the meaning of HorakuMode and must
    // match the chain in OKBtnClick.
    if (HorakuMode <= 2) buttons[HorakuMode]->setChecked(true);
}

void THorakuDlg::OKBtnClick() {
    if (RadioButton1->isChecked()) HorakuMode = 0;
    else if (RadioButton2->isChecked()) HorakuMode = 1;
    else if (RadioButton3->isChecked()) HorakuMode = 2;
    close();
}

// The radio buttons write nothing by themselves, so closing is enough to discard a change.
void THorakuDlg::CancelBtnClick() { close(); }
