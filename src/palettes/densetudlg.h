// The equipment-symbol fly-out, kept for the whole run and hidden instead of
// closed, so it has no open flag; and its settings dialog, which chooses the
// piping symbol or the number of wires, the size and two options, and then
// starts the symbol command itself.
#pragma once
#include "palettes/flyouts.h"
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TDensetuDlg : public TFlyout {
    Q_OBJECT
public:
    explicit TDensetuDlg(QWidget* owner = nullptr);
    TSpeedButton *DensetuBtn2, *DensetuBtn3, *DensetuBtn4, *DensetuBtn5;
};

inline TDensetuDlg* DensetuDlg = nullptr;

KEEP_START_VALUE(DensetuDlg);

// Modeless; its caption, "設備記号" or "電気記号", is its mode.
class TDensetuNDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TDensetuNDlg(QWidget* owner = nullptr);
    QLabel* Label2;
    QComboBox* ComboBox1;   // the piping symbols
    QComboBox* ComboBox3;   // the number of wires
    QLabel* Label1;
    QComboBox* ComboBox2;   // the size
    QCheckBox* CheckBox1;   // カレント線色、線種にする
    QCheckBox* CheckBox2;   // カレントﾚｲﾔｰにする
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TDensetuNDlg* DensetuNDlg = nullptr;
KEEP_START_VALUE(DensetuNDlg);

// The right press of the piping (true) or electric button: the settings
// dialog in that mode, made when none is open, shown again when one is.
void ShowDensetuNDlg(bool piping);
