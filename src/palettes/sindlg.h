// "ｻｲﾝｶｰﾌﾞ振動数": the sine curve's number of waves, from a right press on
// the curve fly-out's sine button. Each press makes a new one and waits for it.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TSinDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TSinDlg(QWidget* owner = nullptr);
    QLineEdit* Edit1;   // 振動数 .. 回
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TSinDlg* SinDlg = nullptr;
KEEP_START_VALUE(SinDlg);

// The dialog as the sine button's right press opens it.
void ShowSinDlgModal();
