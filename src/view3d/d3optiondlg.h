// The 3D option dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TD3optionDlg : public QDialog {
    Q_OBJECT
public:
    explicit TD3optionDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("D3optionDlg"); }
};

inline TD3optionDlg* D3optionDlg = nullptr;

KEEP_START_VALUE(D3optionDlg);
