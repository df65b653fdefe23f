// The launcher strip of the palettes; one instance kept for the whole run.
#pragma once
#include <QWidget>
#include "platform/programstate.h"

class TToolDlg0 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg0(QWidget* owner = nullptr) : QWidget(owner, Qt::Tool) { setObjectName("ToolDlg0"); }
};

inline TToolDlg0* ToolDlg0 = nullptr;

KEEP_START_VALUE(ToolDlg0);
