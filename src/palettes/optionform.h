// Building blocks of the palettes' small option dialogs: named controls at
// their places, and the form behaviour they share (stay on top, centred on
// the screen, a help context, OK and Cancel through the guard).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "dialogs/menuform.h"

// The palettes' option dialogs: FormShow runs as one is shown, and a pointer
// move over one sets the default cursor.
class TOptionForm : public TMenuForm {
    Q_OBJECT
public:
    TOptionForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag);
    virtual void FormShow() {}
    virtual void FormMouseMove();

protected:
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Program values that the form's fields store as they change, taken as
    // FormShow calls this; Cancel gives them back, so it keeps nothing typed.
    template <class... T> void KeepForCancel(T&... values) {
        (kept_.push_back([&values, was = values] { values = was; }), ...);
    }
    void RestoreKept();

private:
    std::vector<std::function<void()>> kept_;
};

namespace optionform {

QLabel* Label(QWidget* form, const char* text, int left, int top, int width = 0);
QLineEdit* Edit(QWidget* form, const char* name, const char* text, int left, int top, int width);
// A box with its label at the form's left edge and its unit after it.
QLineEdit* UnitEdit(QWidget* form, const char* label, const char* name, const char* text, const char* unit, int top,
                    int left, int width);
QCheckBox* Check(QWidget* form, const char* name, const char* caption, int left, int top, int width);
QRadioButton* Radio(QWidget* form, const char* name, const char* caption, int left, int top, int width);
QComboBox* Combo(QWidget* form, const char* name, const char* text, std::initializer_list<const char*> items,
                 int left, int top, int width);
QPushButton* Button(QWidget* form, const char* name, const char* caption, int left, int top, int width = 75);
// The box's text as a whole number, or EConvertError.
long long WholeNumberOf(const QLineEdit* box);

void CentreOnScreen(QWidget* form);

// Size, help context, stay-on-top and screen centre; OKBtn and CancelBtn run the
// form's handlers.
template <class Form> void Finish(Form* form, int width, int height, int helpContext, QPushButton* ok,
                                  QPushButton* cancel) {
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    form->setFixedSize(width, height);
    if (helpContext) form->setProperty("HelpContext", helpContext);
    ok->setDefault(true);
    ConnectGuarded(ok, &QPushButton::clicked, form, [form] { form->OKBtnClick(); });
    ConnectGuarded(cancel, &QPushButton::clicked, form, [form] { form->CancelBtnClick(); });
    CentreOnScreen(form);
}

}  // namespace optionform
