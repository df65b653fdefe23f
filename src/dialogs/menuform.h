// The small dialogs the drawing window's menus open. A form is created on
// first use and kept in its form variable (emptied when the form goes), or
// made anew at every call; its open flag is set while it is shown and
// cleared by its close.
#pragma once
#include <cstdint>
#include <QDialog>

class TMenuForm : public QDialog {
    Q_OBJECT
public:
    TMenuForm(QWidget* owner, const char* name, const char* caption, uint8_t& openFlag);
    void MarkOpen() { open_ = 1; }
    void FormClose() { open_ = 0; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    uint8_t& open_;
};

// The owner of the menu forms: the main window, so they last for the whole run.
QWidget* MenuFormOwner();

// The form in `variable`, created there when there is none or when `fresh`
// asks for a new instance (which is then freed by its close); marked open.
template <class Form> Form* MenuForm(Form*& variable, bool fresh = false) {
    if (fresh || !variable) {
        Form* made = new Form(MenuFormOwner());
        if (fresh) made->setAttribute(Qt::WA_DeleteOnClose);
        variable = made;
        QObject::connect(made, &QObject::destroyed, [&variable, made] {
            if (variable == made) variable = nullptr;
        });
    }
    variable->MarkOpen();
    return variable;
}

// Runs the form modally through the modal seam; the end of the run is its close.
int ShowMenuFormModal(TMenuForm* form);

// A menu form class of that name, object name, caption and open flag; the
// later work on each dialog gives it its fields.
#define QELVRA_MENU_FORM(Class, objectName, caption, openFlag)        \
    class Class : public TMenuForm {                                  \
    public:                                                           \
        explicit Class(QWidget* owner = nullptr)                      \
            : TMenuForm(owner, objectName, caption, openFlag) {}      \
    }
