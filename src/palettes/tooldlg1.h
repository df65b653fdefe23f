// The snap palette: eight buttons that switch the kinds of point snapping,
// each toggling by itself; the perpendicular one also starts the
// perpendicular-line command. Right presses open the snap options. One
// instance is kept for the whole run.
#pragma once
#include <QWidget>
#include "palettes/palettecolumn.h"
#include "platform/programstate.h"
#include "platform/speedbutton.h"

class TPanel;
class TShape;

class TToolDlg1 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg1(QWidget* owner = nullptr);

    TShape* Shape1;
    TPanel* Panel1;   // title band "Snap": folds and drags the palette
    PaletteDrag Drag;
    // Each button toggles by itself (a group of its own, all up allowed).
    TSpeedButton* ChokkakuBtn;   // right angle
    TSpeedButton* TantenBtn;     // end point
    TSpeedButton* KotenBtn;      // intersection
    TSpeedButton* ChutenBtn;     // midpoint
    TSpeedButton* SuisenBtn;     // perpendicular
    TSpeedButton* SenjoBtn;      // on line
    TSpeedButton* SettenBtn;     // tangent
    TSpeedButton* GridBtn;       // grid

    // After a button toggled: its state into its snap flag.
    void ChokkakuBtnClick();
    void TantenBtnClick();
    void KotenBtnClick();
    void ChutenBtnClick();
    void SuisenBtnClick();
    void SenjoBtnClick();
    void SettenBtnClick();
    void GridBtnClick();
    // Right presses and the right release that open the options.
    void ChokkakuBtnMouseDown(Qt::MouseButton button);
    void ChutenBtnMouseDown(Qt::MouseButton button);
    void TantenBtnMouseDown(Qt::MouseButton button);
    void TantenBtnMouseUp(Qt::MouseButton button);
    // The pointer over one of the buttons.
    void ButtonMouseMove(TSpeedButton* button);
    void FormMouseMove();
    void FormShow();
    void FormClose();
    void FormActivate();
    void Panel1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void Panel1MouseMove(TShiftState Shift, int X, int Y);
    void Panel1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void toggled(int row);
};

inline TToolDlg1* ToolDlg1 = nullptr;

KEEP_START_VALUE(ToolDlg1);
