// The small dialogs the drawing window's menus open. A form is created on
// first use and kept in its form variable, or made anew at every call (then
// its close frees it). Its open flag, where it has one, is set while it is
// shown and cleared by its close; a form that goes (with its owner, or freed
// by its close) empties its variable and clears the flag unless a newer
// instance took its place.
#pragma once
#include <cstdint>
#include <QDialog>
#include <QPointer>
#include "platform/guard.h"

class TMenuForm : public QDialog {
    Q_OBJECT
public:
    TMenuForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag);
    void MarkOpen() { SetOpen(1); }
    void FormClose() { SetOpen(0); }
    uint8_t* OpenFlag() const { return open_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    void SetOpen(uint8_t v) {
        if (open_) *open_ = v;
    }
    uint8_t* open_;
};

// The owner of the menu forms: the main window, so they last for the whole run.
QWidget* MenuFormOwner();

// The form in `variable`, created there (by `owner`) when there is none or
// when `fresh` asks for a new instance; marked open.
// A fresh modeless form frees itself on close; a fresh modal one is freed by
// ShowMenuFormModal once exec() has returned (freeOnClose false).
template <class Form>
Form* MenuForm(Form*& variable, bool fresh = false, QWidget* owner = MenuFormOwner(), bool freeOnClose = true) {
    if (fresh || !variable) {
        Form* made = new Form(owner);
        if (fresh && freeOnClose) made->setAttribute(Qt::WA_DeleteOnClose);
        variable = made;
        ConnectGuarded(made, &QObject::destroyed, [&variable, made, flag = made->OpenFlag()] {
            if (variable != made) return;
            variable = nullptr;
            if (flag) *flag = 0;
        });
    }
    variable->MarkOpen();
    return variable;
}

// Runs the form modally through the modal seam; the end of the run is its
// close.
int ShowMenuFormModal(TMenuForm* form);

// Runs the form in `variable` modally. A fresh form belongs to this call and
// is freed once exec() has returned, never by its own close; a kept form
// stays in its variable.
template <class Form> int ShowMenuFormModal(Form*& variable, bool fresh = false) {
    QPointer<Form> form(MenuForm(variable, fresh, MenuFormOwner(), false));
    const int result = ShowMenuFormModal(static_cast<TMenuForm*>(form.data()));
    if (fresh) delete form.data();
    return result;
}

// A menu form class of that name, object name, caption and open flag (a
// pointer, nullptr for a form without one); the later work on each dialog
// gives it its fields.
#define QELVRA_MENU_FORM(Class, objectName, caption, openFlag)        \
    class Class : public TMenuForm {                                  \
    public:                                                           \
        explicit Class(QWidget* owner = nullptr)                      \
            : TMenuForm(owner, objectName, caption, openFlag) {}      \
    }
