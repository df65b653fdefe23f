// The text dialog of the text tool; one instance kept for the whole run.
#pragma once
#include <QDialog>

class TTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTextDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("TextDlg"); }
};

inline TTextDlg* TextDlg = nullptr;
