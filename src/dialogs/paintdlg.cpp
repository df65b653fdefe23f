/*
 * Edits three shared settings of the fill tool. Each showing loads the controls from them, and
 * only OK writes them back; Cancel and Esc close without storing. The event overrides run their
 * work through RunGuarded and, except for Esc, pass the event on to the base form.
 */
#include "dialogs/paintdlg.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include "platform/guard.h"
#include "state/toolstate.h"

namespace {
// The control is a child of the owner, which deletes it, so the dialog needs no destructor for its
// controls.
template <class Control> Control* control(QWidget* owner, const char* name, const char* caption, QRect place) {
    auto* c = new Control(QString::fromUtf8(caption), owner);
    c->setObjectName(name);
    c->setGeometry(place);
    return c;
}
}  // namespace

TPaintDlg::TPaintDlg(QWidget* owner) : TMenuForm(owner, "PaintDlg", "Paint 設定", &PaintDlgOpen) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    setFixedSize(261, 146);
    RadioButton1 = control<QRadioButton>(this, "RadioButton1", "境界内を塗りつぶす。", {16, 16, 130, 17});
    RadioButton2 = control<QRadioButton>(this, "RadioButton2", "設定線色で囲まれた範囲内を塗りつぶす。", {16, 39, 241, 17});
    RadioButton1->setChecked(true);
    CheckBox1 = control<QCheckBox>(this, "CheckBox1", "中抜きをする。", {16, 64, 97, 17});
    CheckBox2 = control<QCheckBox>(this, "CheckBox2", "円、円弧で囲まれた境界も塗りつぶす。", {16, 88, 249, 17});
    OKBtn = control<QPushButton>(this, "OKBtn", "OK", {46, 115, 74, 24});
    CancelBtn = control<QPushButton>(this, "CancelBtn", "ｷｬﾝｾﾙ", {124, 115, 73, 24});
    OKBtn->setDefault(true);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TPaintDlg::FormShow() {
    (FillByLineColour != 0 ? RadioButton2 : RadioButton1)->setChecked(true);
    CheckBox1->setChecked(PaintHollow != 0);
    CheckBox2->setChecked(PaintCircleBounds != 0);
}

void TPaintDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 180);
}

void TPaintDlg::OKBtnClick() {
    // With neither radio button checked the setting keeps its value.
    if (RadioButton1->isChecked()) FillByLineColour = 0;
    else if (RadioButton2->isChecked()) FillByLineColour = 1;
    PaintHollow = CheckBox1->isChecked() ? 1 : 0;
    PaintCircleBounds = CheckBox2->isChecked() ? 1 : 0;
    // Closing comes last, after the values have been read from the controls, and leads to
    // closeEvent, which clears the open flag.
    close();
}

void TPaintDlg::CancelBtnClick() { close(); }

void TPaintDlg::showEvent(QShowEvent* e) {
    // The controls are loaded before the base class handles the event, so values left from an
    // earlier showing are replaced.
    RunGuarded([this] { FormShow(); });
    TMenuForm::showEvent(e);
}

void TPaintDlg::changeEvent(QEvent* e) {
    // This event also arrives when the window loses activation, hence the second test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    TMenuForm::changeEvent(e);
}

void TPaintDlg::keyPressEvent(QKeyEvent* e) {
    // Esc closes as Cancel does, freeing the form.
    if (e->key() == Qt::Key_Escape) RunGuarded([this] { CancelBtnClick(); });
    else TMenuForm::keyPressEvent(e);
}
