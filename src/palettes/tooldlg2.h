// The drawing palette: one group button per tool family.
#pragma once
#include <QWidget>
#include "platform/speedbutton.h"

class TToolDlg2 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg2(QWidget* owner = nullptr);

    TSpeedButton* LineBtn;
    TSpeedButton* SikakuBtn;
    TSpeedButton* EnkoBtn;
    TSpeedButton* EnBtn;
    TSpeedButton* JiyuBtn;
    TSpeedButton* SunpoBtn;
    TSpeedButton* PolyGBtn;
    TSpeedButton* TextBtn;
    TSpeedButton* KentikuBtn;
    TSpeedButton* DensetuBtn;
};

inline TToolDlg2* ToolDlg2 = nullptr;
