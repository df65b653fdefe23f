// The modify palette: one button per edit-command family, the undo request
// and the selection filter; hovering them opens the modify fly-outs. Beyond
// the visible width lie the buttons whose glyphs the commands show. One
// instance is kept for the whole run.
#pragma once
#include <QWidget>
#include "palettes/palettecolumn.h"
#include "platform/programstate.h"
#include "state/forms.h"
#include "platform/speedbutton.h"

class TPanel;
class TShape;

class TToolDlg3 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg3(QWidget* owner = nullptr);

    TShape* Shape11;
    TPanel* Panel1;   // title band "Modify": folds and drags the palette
    PaletteDrag Drag;
    TSpeedButton* SentakuBtn;   // alone in its group, down from the start
    TSpeedButton* UndoBtn;
    TSpeedButton* TrimBtn;
    TSpeedButton* SakujoBtn;
    TSpeedButton* ZokuseiBtn;
    TSpeedButton* FukushaBtn;
    TSpeedButton* MentoriBtn;
    TSpeedButton* IdoBtn;
    TSpeedButton* HorakuBtn;
    TSpeedButton* StretchBtn;

    // Hidden buttons that carry the glyphs of the commands.
    TSpeedButton *UndoBtn2, *UndoYobi;
    TSpeedButton *SakujoBtn2, *SakujoBtn3, *SakujoYobi, *SakujoBtn4, *SakujoBtn5, *SakujoBtn6;
    TSpeedButton *IdoBtn2, *IdoBtn3, *IdoBtn4, *IdoBtn5, *IdoBtn6, *IdoBtn7, *IdoYobi;
    TSpeedButton *FukushaBtn2, *FukushaBtn3, *FukushaBtn4, *FukushaBtn5, *FukushaBtn6, *FukushaYobi;
    TSpeedButton *StretchBtn2, *StretchBtn3, *StretchBtn4, *StretchBtn5, *StretchBtn6;
    TSpeedButton *ZokuseiBtn2, *ZokuseiBtn3, *ZokuseiBtn4, *ZokuseiBtn5, *ZokuseiBtn6;
    TSpeedButton* MentoriBtn2;
    TSpeedButton *SentakuBtn2, *SentakuBtn3, *SentakuBtn4;

    // Edit-command starters.
    void SelectDeleteTool();
    void SelectTrimTool();
    void SelectMoveTool();
    void SelectCopyTool();
    void SelectStretchTool();
    void SelectEnvelopeTool();
    void SelectAttributeTool();
    void SelectChamferTool();

    // Presses of the buttons (and the copy button's release), by mouse button.
    void SentakuBtnMouseDown(Qt::MouseButton button);
    void UndoBtnMouseDown(Qt::MouseButton button);
    void TrimBtnMouseDown(Qt::MouseButton button);
    void SakujoBtnMouseDown(Qt::MouseButton button);
    void ZokuseiBtnMouseDown(Qt::MouseButton button);
    void FukushaBtnMouseDown(Qt::MouseButton button);
    void FukushaBtnMouseUp(Qt::MouseButton button);
    void MentoriBtnMouseDown(Qt::MouseButton button);
    void IdoBtnMouseDown(Qt::MouseButton button);
    void HorakuBtnMouseDown(Qt::MouseButton button);
    void StretchBtnMouseDown(Qt::MouseButton button);
    // The pointer over a button at y inside it: its fly-out opens or closes.
    void ButtonMouseMove(TSpeedButton* button, int y);
    void FormShow();   // a choice made before no longer holds the fly-outs shut
    void FormMouseMove();
    void FormClose();
    void FormActivate();
    void Panel1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void Panel1MouseMove(TShiftState Shift, int X, int Y);
    void Panel1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);

protected:
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void autoHide(Qt::MouseButton button);
};

inline TToolDlg3* ToolDlg3 = nullptr;

KEEP_START_VALUE(ToolDlg3);

inline const bool ToolDlg3ServesForms = (Forms.raiseAttributeButton = [] {
    if (ToolDlg3) ToolDlg3->ZokuseiBtn->SetDown(false);
}, true);
