// The 3D-to-2D conversion settings; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TD3SetteiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TD3SetteiDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("D3SetteiDlg"); }
};

inline TD3SetteiDlg* D3SetteiDlg = nullptr;

KEEP_START_VALUE(D3SetteiDlg);
