// The door dialog "ドア": the frame's T1, X and Y, the frame type and the
// detail option; its OK stores them and chooses the door tool. Every
// opening shows the form's own defaults.
#pragma once
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"

class TImage;
class QPushButton;

class TDoorDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TDoorDlg(QWidget* owner = nullptr);
    TImage* Image1;   // the frame section with T1, X and Y marked, 118 by 118
    QLineEdit *Edit1, *Edit2, *Edit3;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QPushButton *OKBtn, *CancelBtn, *Button1;

    void ComboBox1Change();
    void OKBtnClick();
    void CancelBtnClick();
    void DrawSection();
};

inline TDoorDlg* DoorDlg = nullptr;
KEEP_START_VALUE(DoorDlg);
