// The point-type dialog: the point kind of new points; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TTenshuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTenshuDlg(QWidget* owner = nullptr) : QDialog(owner) { setObjectName("TenshuDlg"); }
};

inline TTenshuDlg* TenshuDlg = nullptr;

KEEP_START_VALUE(TenshuDlg);
