// The print-paper dialog "印刷": print paper, fixed scale or fit to paper, the
// quarter turn and the printer set-up; OK starts the print-area pick. One
// instance kept for the whole run, so its choices stay between uses; the
// paper starts from the drawing's own at every show.
#pragma once
#include <cstdint>
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TprintyousiDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TprintyousiDlg(QWidget* owner = nullptr);
    QRadioButton* RadioButton1;   // 固定スケール
    QLabel* Label1;
    QLineEdit* Edit1;             // n of the scale 1/n
    QRadioButton* RadioButton2;   // スケールを用紙に合わす
    QCheckBox* CheckBox1;         // 90°回転
    QLabel* Label2;
    QComboBox* ComboBox1;         // 用紙サイズ
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;         // PrinterSetUP
    void OKBtnClick();
    void CancelBtnClick();
    void Button1Click();
    void FormShow() override;
    void FormMouseMove() override;

private:
    void fitCaptions();
    // The printer's printable area and offsets on its paper as it stands.
    void measurePrinter();
};

inline TprintyousiDlg* printyousiDlg = nullptr;
// The printer's printable area and its left and top physical offsets (mm),
// measured after a printer set-up from this dialog; 0 until then.
inline int32_t MeasuredPrintableWidth = 0, MeasuredPrintableHeight = 0;
inline int32_t MeasuredOffsetX = 0, MeasuredOffsetY = 0;

KEEP_START_VALUE(printyousiDlg, MeasuredPrintableWidth, MeasuredPrintableHeight, MeasuredOffsetX, MeasuredOffsetY);
