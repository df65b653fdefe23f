// The 3D option dialog "3D作図オプション": how the 3D tools finish a figure
// (flat or swept, with a lid, the top face's ratios), the circles' facet
// angle and whether faces hide what lies behind them. One instance is kept
// for the whole run.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TD3optionDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TD3optionDlg(QWidget* owner = nullptr);
    QRadioButton* RadioButton1;  // 平面作図
    QRadioButton* RadioButton2;  // 作図後にスウィープする。
    QRadioButton* RadioButton3;  // 作図後に回転体を作る。 (offered, never chosen)
    QCheckBox* CheckBox1;        // 蓋をする。
    QLineEdit* Edit1;            // top ratio x
    QLineEdit* Edit2;            // top ratio y
    QComboBox* ComboBox1;        // 円分割角
    QCheckBox* CheckBox2;        // 透明色
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow() override;
    // Both ratios are read before anything is stored: a field that is no
    // number keeps the dialog open and changes nothing.
    void OKBtnClick();
    void CancelBtnClick() { close(); }
};

inline TD3optionDlg* D3optionDlg = nullptr;

KEEP_START_VALUE(D3optionDlg);
