// The division-copy dialog; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TbunkatuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TbunkatuDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("bunkatuDlg"); }
};

inline TbunkatuDlg* bunkatuDlg = nullptr;

KEEP_START_VALUE(bunkatuDlg);
