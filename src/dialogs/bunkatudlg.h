// The division-copy dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>

class TbunkatuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TbunkatuDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("bunkatuDlg"); }
};

inline TbunkatuDlg* bunkatuDlg = nullptr;
