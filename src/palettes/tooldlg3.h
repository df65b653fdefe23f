// The modify palette: one group button per edit-command family.
#pragma once
#include <QWidget>
#include "platform/speedbutton.h"

class TToolDlg3 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg3(QWidget* owner = nullptr);

    TSpeedButton* TrimBtn;
    TSpeedButton* SakujoBtn;
    TSpeedButton* IdoBtn;
    TSpeedButton* FukushaBtn;
    TSpeedButton* StretchBtn;
    TSpeedButton* ZokuseiBtn;
    TSpeedButton* HorakuBtn;
    TSpeedButton* MentoriBtn;
};

inline TToolDlg3* ToolDlg3 = nullptr;
