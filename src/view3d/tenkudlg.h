// The sky-factor dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TTenkuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTenkuDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("TenkuDlg"); }
};

inline TTenkuDlg* TenkuDlg = nullptr;

KEEP_START_VALUE(TenkuDlg);
