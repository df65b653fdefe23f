#include "dialogs/menuform.h"
#include <QCloseEvent>
#include <QPointer>
#include "state/mainwindow.h"
#include "platform/dialogs.h"
#include "state/overlays.h"

TMenuForm::TMenuForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag)
    : QDialog(owner), open_(openFlag) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
}

// A form shown beside the drawing, modal or not, opens over it: the tool's
// previews go first, so that none stays behind a tool the form ends or swaps.
void TMenuForm::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) TakeOverlaysOffScreen();
    QDialog::showEvent(e);
}

void TMenuForm::closeEvent(QCloseEvent* e) {
    FormClose();
    QDialog::closeEvent(e);
}

void TMenuForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

QWidget* MenuFormOwner() { return TheMainWindow() ? TheMainWindow()->Widget() : nullptr; }

int ShowMenuFormModal(TMenuForm* form) {
    QPointer<TMenuForm> alive(form);
    const int result = ShowModal(form);
    if (alive) form->FormClose();
    return result;
}
