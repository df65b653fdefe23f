// The figure-name dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TZuNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZuNameDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("ZuNameDlg"); }
};

inline TZuNameDlg* ZuNameDlg = nullptr;

KEEP_START_VALUE(ZuNameDlg);
