// A form the menus create on first use and show modeless. Its close frees it
// and clears its open flag, so the next menu click makes a fresh one; a form
// that dies with its owner clears the flag and its form variable as well.
#pragma once
#include <cstdint>
#include <QCloseEvent>
#include <QDialog>

class TModelessForm : public QDialog {
    Q_OBJECT
public:
    TModelessForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag)
        : QDialog(owner), openFlag_(openFlag) {
        setObjectName(name);
        setWindowTitle(QString::fromUtf8(caption));
        setModal(false);
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (openFlag_) *openFlag_ = 0;
        QDialog::closeEvent(e);
    }
    // For the destructors: forget this form unless a newer one took its place.
    template <typename Form> void Forget(Form*& variable) {
        if (variable != this) return;
        variable = nullptr;
        if (openFlag_) *openFlag_ = 0;
    }

private:
    uint8_t* openFlag_;
};
