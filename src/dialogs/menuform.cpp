/*
 * Clears a menu dialog's open flag whether it ends by a close event, by done() or by the return of
 * its modal run.
 */
#include "dialogs/menuform.h"
#include <QCloseEvent>
#include <QPointer>
#include "state/mainwindow.h"
#include "platform/dialogs.h"

TMenuForm::TMenuForm(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag)
    : QDialog(owner), open_(openFlag) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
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
    // The form may be deleted during the run, so it is touched afterwards only if still alive.
    QPointer<TMenuForm> alive(form);
    const int result = ShowModal(form);
    if (alive) form->FormClose();
    return result;
}
