// The colour palette: sixteen user colours and the standard colours; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TC_PaletDlg : public QDialog {
    Q_OBJECT
public:
    explicit TC_PaletDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("C_PaletDlg"); }
};

inline TC_PaletDlg* C_PaletDlg = nullptr;

KEEP_START_VALUE(C_PaletDlg);
