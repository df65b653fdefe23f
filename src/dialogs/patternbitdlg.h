// The pattern-bitmap dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>

class TpatternbitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TpatternbitDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("patternbitDlg"); }
};

inline TpatternbitDlg* patternbitDlg = nullptr;
