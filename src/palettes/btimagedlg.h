// The glyph holder (menu pictures, fill patterns, selection hatch); kept for the whole run.
#pragma once
#include <QWidget>

class TBtImageDlg : public QWidget {
    Q_OBJECT
public:
    explicit TBtImageDlg(QWidget* owner = nullptr) : QWidget(owner, Qt::Window) { setObjectName("BtImageDlg"); }
};

inline TBtImageDlg* BtImageDlg = nullptr;
