// The line family's option dialogs: "1線設定", the marks at the ends of
// straight lines and the arrow size, and "２重線", the double line's offsets
// and options. Each is made when it is opened and released when it closes.
#pragma once
#include <cstdint>
#include "palettes/optionform.h"
#include "platform/programstate.h"
#include "state/keystate.h"

class TRadioGroup;

inline uint8_t WLineDlgOpen = 0;

class TSingleLineDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TSingleLineDlg(QWidget* owner = nullptr);
    TRadioGroup* RadioGroup1;   // 始点: 無印, 点, 矢印
    TRadioGroup* RadioGroup2;   // 終点
    QLineEdit* Edit1;           // arrow length, mm at real size
    QLineEdit* Edit2;           // arrow width
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void OKBtnClick();
    void CancelBtnClick();
};

class TWLineDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TWLineDlg(QWidget* owner = nullptr);
    QLineEdit* Edit1;           // 左（外）線ｵﾌｾｯﾄ値
    QLineEdit* Edit2;           // 右（内）線ｵﾌｾｯﾄ値
    QCheckBox* CheckBox1;       // 基準線表示
    QCheckBox* CheckBox2;       // 包絡処理 (not used)
    QCheckBox* CheckBox3;       // 全ての図形を２重線化する。
    QCheckBox* CheckBox4;       // 端部を閉じる
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void FormShow() override;
    void FormMouseMove() override;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TSingleLineDlg* SingleLineDlg = nullptr;   // the latest of its instances
inline TWLineDlg* WLineDlg = nullptr;

// The double-line dialog as the line fly-out's right press opens it: made
// anew while none is open, and waited for.
void ShowWLineDlgModal();

KEEP_START_VALUE(WLineDlgOpen, SingleLineDlg, WLineDlg);
