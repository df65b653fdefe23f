// The figure library dialog, opened by File > 図形選択 and kept once made.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TZukeiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZukeiDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("ZukeiDlg"); }
    ~TZukeiDlg() override;
};

inline TZukeiDlg* ZukeiDlg = nullptr;

// The form may go with its owner; the variable must not outlive it.
inline TZukeiDlg::~TZukeiDlg() {
    if (ZukeiDlg == this) ZukeiDlg = nullptr;
}

KEEP_START_VALUE(ZukeiDlg);
