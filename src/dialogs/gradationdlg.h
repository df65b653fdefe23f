// The gradation dialog: the colours and angle of gradation fills; one instance kept for the whole run.
#pragma once
#include <QDialog>
#include "platform/programstate.h"

class TPanel;
class TSpeedButton;

class TGradationDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGradationDlg(QWidget* owner = nullptr);

    TPanel* Panel2;          // start colour
    TPanel* Panel4;          // middle colour, hidden at first
    TPanel* Panel3;          // end colour
    TSpeedButton* Button1;   // "不透明"
    TSpeedButton* Button2;   // "透明"
};

inline TGradationDlg* GradationDlg = nullptr;

KEEP_START_VALUE(GradationDlg);
