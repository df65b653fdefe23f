// The print-paper dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TprintyousiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TprintyousiDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("printyousiDlg"); }
};

inline TprintyousiDlg* printyousiDlg = nullptr;

KEEP_START_VALUE(printyousiDlg);
