// The snap palette; one instance kept for the whole run.
#pragma once
#include <QWidget>
#include "platform/programstate.h"
#include "platform/speedbutton.h"

class TToolDlg1 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg1(QWidget* owner = nullptr);

    // Each button toggles by itself (a group of its own, all up allowed).
    TSpeedButton* ChokkakuBtn;   // right angle
    TSpeedButton* TantenBtn;     // end point
    TSpeedButton* KotenBtn;      // intersection
    TSpeedButton* ChutenBtn;     // midpoint
    TSpeedButton* SuisenBtn;     // perpendicular
    TSpeedButton* SenjoBtn;      // on line
    TSpeedButton* SettenBtn;     // tangent
    TSpeedButton* GridBtn;       // grid
};

inline TToolDlg1* ToolDlg1 = nullptr;

KEEP_START_VALUE(ToolDlg1);
