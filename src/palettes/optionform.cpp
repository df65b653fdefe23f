/*
 * Gives the option dialogs their shared show, cancel and pointer behaviour, and builds their
 * controls at fixed places. At each showing FormShow fills the fields and may hand program values
 * to KeepForCancel; RestoreKept writes those values back when a form cancels. The functions in
 * optionform create children of the form, so Qt deletes them with it.
 */
#include "palettes/optionform.h"
#include <QRadioButton>
#include <charconv>
#include "platform/faults.h"
#include "platform/cursors.h"
#include "platform/screen.h"
#include "platform/typedcombo.h"

TOptionForm::TOptionForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag)
    : TMenuForm(owner, name, caption, openFlag) {
    // Without tracking, Qt reports moves only while a button is held, and FormMouseMove would not
    // run on plain hovering.
    setMouseTracking(true);
}

void TOptionForm::FormMouseMove() { ShowScreenCursor(crDefault); }

void TOptionForm::showEvent(QShowEvent* e) {
    // Cleared before FormShow refills it, so that a cancel cannot bring back values from an
    // earlier showing.
    kept_.clear();
    RunGuarded([this] { FormShow(); });
    TMenuForm::showEvent(e);
}

void TOptionForm::RestoreKept() {
    // Each entry writes through a reference, so the kept variables must outlive the showing.
    for (const auto& giveBack : kept_) giveBack();
    kept_.clear();
}

void TOptionForm::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { FormMouseMove(); });
    TMenuForm::mouseMoveEvent(e);
}

namespace optionform {

namespace {
template <class Control> Control* placed(Control* c, const char* name, int left, int top, int width, int height) {
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(left, top, width, height);
    return c;
}
}  // namespace

long long WholeNumberOf(const QLineEdit* box) {
    const std::string t = box->text().trimmed().toStdString();
    // from_chars accepts a minus but no plus, so a leading plus is skipped: "+5" gives 5. "12.5"
    // stops at the point and throws, as do an empty box, a lone "+" and a number too large for
    // long long.
    const char* first = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
    long long v = 0;
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) throw EConvertError(t);
    return v;
}

QLabel* Label(QWidget* form, const char* text, int left, int top, int width) {
    auto* l = new QLabel(QString::fromUtf8(text), form);
    l->move(left, top);
    if (width) l->resize(width, l->sizeHint().height());
    else l->adjustSize();
    return l;
}

QLineEdit* Edit(QWidget* form, const char* name, const char* text, int left, int top, int width) {
    return placed(new QLineEdit(QString::fromUtf8(text), form), name, left, top, width, 21);
}

QLineEdit* UnitEdit(QWidget* form, const char* label, const char* name, const char* text, const char* unit, int top,
                    int left, int width) {
    Label(form, label, 8, top + 3);
    // The unit starts 5 pixels after the box: left 100 and width 60 put it at 165.
    Label(form, unit, left + width + 5, top + 3);
    return Edit(form, name, text, left, top, width);
}

QCheckBox* Check(QWidget* form, const char* name, const char* caption, int left, int top, int width) {
    return placed(new QCheckBox(QString::fromUtf8(caption), form), name, left, top, width, 20);
}

QRadioButton* Radio(QWidget* form, const char* name, const char* caption, int left, int top, int width) {
    return placed(new QRadioButton(QString::fromUtf8(caption), form), name, left, top, width, 20);
}

QComboBox* Combo(QWidget* form, const char* name, const char* text, std::initializer_list<const char*> items,
                 int left, int top, int width) {
    auto* c = placed(new QComboBox(form), name, left, top, width, 21);
    MakeTypedCombo(c);
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    // Set after the items, because adding the first one makes it current and would replace the
    // text.
    c->setCurrentText(QString::fromUtf8(text));
    return c;
}

QPushButton* Button(QWidget* form, const char* name, const char* caption, int left, int top, int width) {
    return placed(new QPushButton(QString::fromUtf8(caption), form), name, left, top, width, 25);
}

void CentreOnScreen(QWidget* form) {
    // Uses the size the form has now, so the size must be fixed first, as Finish does.
    form->move((ScreenWidth() - form->width()) / 2, (ScreenHeight() - form->height()) / 2);
}

}  // namespace optionform
