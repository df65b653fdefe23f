// The launcher strip of the palettes; one instance kept for the whole run.
#pragma once
#include <QWidget>

class TToolDlg0 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg0(QWidget* owner = nullptr) : QWidget(owner, Qt::Tool) { setObjectName("ToolDlg0"); }
};

inline TToolDlg0* ToolDlg0 = nullptr;
