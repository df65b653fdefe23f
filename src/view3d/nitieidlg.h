// The sun-shadow dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TNitieiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNitieiDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("NitieiDlg"); }
};

inline TNitieiDlg* NitieiDlg = nullptr;

KEEP_START_VALUE(NitieiDlg);
