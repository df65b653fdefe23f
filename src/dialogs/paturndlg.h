// The fill-pattern palette; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TpaturnDlg : public QDialog {
    Q_OBJECT
public:
    explicit TpaturnDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("paturnDlg"); }
};

inline TpaturnDlg* paturnDlg = nullptr;

KEEP_START_VALUE(paturnDlg);
