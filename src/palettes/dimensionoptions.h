// The option dialogs of the dimension fly-out: "寸法入力設定" (extension
// lines, spacing, text size and end marks of dimensions), "三斜計算オプション"
// (the text size of the triangle-area table) and "点種の設定" (the mark of
// points, in dialogs/tenshudlg.h).
#pragma once
#include <cstdint>
#include "palettes/optionform.h"
#include "platform/programstate.h"
#include "state/keystate.h"

class TRadioGroup;

class TSunpoNDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TSunpoNDlg(QWidget* owner = nullptr);
    QLineEdit* Edit1;           // X=: gap before the extension lines, mm
    QLineEdit* Edit2;           // Y=: spacing of a chain's steps, mm
    QComboBox* ComboBox2;       // text size
    TRadioGroup* RadioGroup1;   // 寸法端部: 丸, 矢印, 塗りつぶし矢印
    QLineEdit* Edit3;           // arrow length at real size
    QLineEdit* Edit4;           // arrow width
    QCheckBox* CheckBox1;       // 引き出し線を使う
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void FormShow() override;
    void ComboBox2Change();
    void OKBtnClick();
    void CancelBtnClick();
};

class TSanshaDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TSanshaDlg(QWidget* owner = nullptr);
    QComboBox* ComboBox2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TSanshaDlg* SanshaDlg = nullptr;
KEEP_START_VALUE(SanshaDlg);

// The text sizes of the size lists, in tenths of a millimetre, by item.
inline constexpr int32_t TextSizeList[] = {10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
// The item of a size in the list, -1 when it is none of them.
int TextSizeItem(int32_t size);
// The size of the chosen item; false when none is chosen or a size was typed.
bool ChosenTextSize(const QComboBox* box, int32_t& size);
// A box of the size list, "1.0" .. "10", 13 rows dropped down.
QComboBox* TextSizeCombo(QWidget* form, const char* name, const char* text, int left, int top, int width);

// The right presses of the fly-out's triangle-area and point buttons: a new
// triangle-area dialog, modeless; a new point-kind dialog, modal.
void ShowSanshaDlg();
void ShowTenshuDlg();
