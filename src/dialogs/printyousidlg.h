// The print-paper dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>

class TprintyousiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TprintyousiDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("printyousiDlg"); }
};

inline TprintyousiDlg* printyousiDlg = nullptr;
