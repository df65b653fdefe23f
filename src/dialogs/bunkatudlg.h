// The division-copy dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"
#include "state/forms.h"

class TbunkatuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TbunkatuDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("bunkatuDlg"); }
};

inline TbunkatuDlg* bunkatuDlg = nullptr;

KEEP_START_VALUE(bunkatuDlg);

inline const bool bunkatuDlgServesForms = (Forms.showDivideDialog = [] {
    if (bunkatuDlg) bunkatuDlg->show();
}, true);
