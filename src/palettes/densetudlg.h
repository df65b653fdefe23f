// The equipment-symbol palette; one instance kept for the whole run.
#pragma once
#include <QWidget>
#include "platform/programstate.h"

class TDensetuDlg : public QWidget {
    Q_OBJECT
public:
    explicit TDensetuDlg(QWidget* owner = nullptr) : QWidget(owner, Qt::Tool) { setObjectName("DensetuDlg"); }
};

inline TDensetuDlg* DensetuDlg = nullptr;

KEEP_START_VALUE(DensetuDlg);
