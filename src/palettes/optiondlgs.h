// Option dialogs of the drawing palette that the Draw menu opens; the line
// family's have their fields, the others' come with their tools.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "palettes/optionform.h"
#include "palettes/dimensionoptions.h"
#include "palettes/lineoptiondlgs.h"
#include "platform/programstate.h"
#include "state/keystate.h"

inline uint8_t TakakukeiDlgOpen = 0;

class TPaintBox;

// "多角形数値入力": the regular polygon's corner count, inscribed or
// circumscribed, and the star; its preview shows the polygon in its circle.
class TTakakukeiDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TTakakukeiDlg(QWidget* owner = nullptr);
    TPaintBox* PaintBox1;
    QLineEdit* Edit1;             // 角数
    QRadioButton* RadioButton1;   // 内接
    QRadioButton* RadioButton2;   // 外接
    QCheckBox* CheckBox1;         // 星形にする
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void FormShow() override;
    void Edit1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void PaintBox1Paint();
    void OKBtnClick();
    void CancelBtnClick();
};

inline TTakakukeiDlg* TakakukeiDlg = nullptr;
inline TSunpoNDlg* SunpoNDlg = nullptr;

KEEP_START_VALUE(TakakukeiDlgOpen, TakakukeiDlg, SunpoNDlg);
