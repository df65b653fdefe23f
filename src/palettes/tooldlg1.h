// The snap palette; one instance kept for the whole run.
#pragma once
#include <QWidget>

class TToolDlg1 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg1(QWidget* owner = nullptr) : QWidget(owner, Qt::Tool) { setObjectName("ToolDlg1"); }
};

inline TToolDlg1* ToolDlg1 = nullptr;
