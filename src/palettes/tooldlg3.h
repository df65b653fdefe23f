// The modify palette: one group button per edit-command family, the buttons
// of its fly-outs and the edit-command starters.
#pragma once
#include <QWidget>
#include "platform/programstate.h"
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
    TSpeedButton* SentakuBtn;

    // Fly-out buttons (hidden; they carry the glyphs of the commands).
    TSpeedButton *SakujoBtn2, *SakujoBtn3, *SakujoBtn4, *SakujoBtn5, *SakujoBtn6;
    TSpeedButton *IdoBtn2, *IdoBtn3, *IdoBtn4, *IdoBtn5, *IdoBtn6, *IdoBtn7;
    TSpeedButton *FukushaBtn2, *FukushaBtn3, *FukushaBtn4, *FukushaBtn5, *FukushaBtn6;
    TSpeedButton *StretchBtn2, *StretchBtn3, *StretchBtn4, *StretchBtn5, *StretchBtn6;
    TSpeedButton *ZokuseiBtn2, *ZokuseiBtn3, *ZokuseiBtn4, *ZokuseiBtn5, *ZokuseiBtn6;
    TSpeedButton *SentakuBtn2, *SentakuBtn3, *SentakuBtn4;

    // Edit-command starters.
    void SelectDeleteTool();
    void SelectTrimTool();
    void SelectMoveTool();
    void SelectCopyTool();
    void SelectStretchTool();
    void SelectEnvelopeTool();
    void SelectAttributeTool();
};

inline TToolDlg3* ToolDlg3 = nullptr;

KEEP_START_VALUE(ToolDlg3);
