// The pattern-bitmap dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TpatternbitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TpatternbitDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("patternbitDlg"); }
};

inline TpatternbitDlg* patternbitDlg = nullptr;

KEEP_START_VALUE(patternbitDlg);
