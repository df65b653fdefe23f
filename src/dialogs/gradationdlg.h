// The gradation dialog: the colours and angle of gradation fills; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TGradationDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGradationDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("GradationDlg"); }
};

inline TGradationDlg* GradationDlg = nullptr;

KEEP_START_VALUE(GradationDlg);
