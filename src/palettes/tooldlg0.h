// The launcher strip: four tabs, one per palette; the pointer over a tab
// shows that palette alone below the strip. One instance for the whole run,
// moved only as a follower of a dragged palette.
#pragma once
#include <QWidget>
#include "palettes/palettecolumn.h"
#include "platform/panel.h"
#include "platform/programstate.h"
#include "platform/shiftstate.h"

class TShape;

class TToolDlg0 : public QWidget {
    Q_OBJECT
public:
    explicit TToolDlg0(QWidget* owner = nullptr);

    TShape *Shape1, *Shape2, *Shape3, *Shape4;   // white circle outlines behind the tabs
    TPanel* Image1;                              // the tabs' picture
    TMyShape FrameShape;

    void FormCreate();
    void FormShow();
    void Image1MouseMove(TShiftState Shift, int X, int Y);

protected:
    void showEvent(QShowEvent* e) override;
};

inline TToolDlg0* ToolDlg0 = nullptr;

KEEP_START_VALUE(ToolDlg0);
