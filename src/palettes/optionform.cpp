#include "palettes/optionform.h"
#include "platform/cursors.h"
#include "platform/screen.h"

TOptionForm::TOptionForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag)
    : TMenuForm(owner, name, caption, openFlag) {
    setMouseTracking(true);
}

void TOptionForm::FormMouseMove() { ShowScreenCursor(crDefault); }

void TOptionForm::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    TMenuForm::showEvent(e);
}

void TOptionForm::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { FormMouseMove(); });
    TMenuForm::mouseMoveEvent(e);
}

namespace optionform {

namespace {
template <class Control> Control* named(Control* c, const char* name) {
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
}  // namespace

QLabel* Label(QWidget* form, const char* text, int left, int top, int width) {
    auto* l = new QLabel(QString::fromUtf8(text), form);
    l->move(left, top);
    if (width) l->resize(width, l->sizeHint().height());
    else l->adjustSize();
    return l;
}

QLineEdit* Edit(QWidget* form, const char* name, const char* text, int left, int top, int width) {
    auto* e = named(new QLineEdit(QString::fromUtf8(text), form), name);
    e->setGeometry(left, top, width, 21);
    return e;
}

QCheckBox* Check(QWidget* form, const char* name, const char* caption, int left, int top, int width) {
    auto* c = named(new QCheckBox(QString::fromUtf8(caption), form), name);
    c->setGeometry(left, top, width, 20);
    return c;
}

QComboBox* Combo(QWidget* form, const char* name, const char* text, std::initializer_list<const char*> items,
                 int left, int top, int width) {
    auto* c = named(new QComboBox(form), name);
    c->setEditable(true);
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    c->setCurrentText(QString::fromUtf8(text));
    c->setGeometry(left, top, width, 21);
    return c;
}

QPushButton* Button(QWidget* form, const char* name, const char* caption, int left, int top, int width) {
    auto* b = named(new QPushButton(QString::fromUtf8(caption), form), name);
    b->setGeometry(left, top, width, 25);
    return b;
}

void CentreOnScreen(QWidget* form) {
    form->move((ScreenWidth() - form->width()) / 2, (ScreenHeight() - form->height()) / 2);
}

}  // namespace optionform
