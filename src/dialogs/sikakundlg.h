// The numeric rectangle and column dialog "四角形・柱　数値入力": width and
// height, an inset for a double outline, a corner treatment and an offset
// from the reference point, with named presets in "Hasira.Con". Its OK
// reads and checks the values and holds the outline for the placement.
#pragma once
#include <string>
#include "dialogs/partframe.h"
#include "state/keystate.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TSikaku_NDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TSikaku_NDlg(QWidget* owner = nullptr);
    QLineEdit *Edit1, *Edit2, *Edit3;   // X, Y, inset
    QLineEdit *Edit7, *Edit8;           // corner x (or radius), corner y
    QLineEdit *Edit5, *Edit6;           // offset x, y
    QLabel *Label7, *Label8;            // "y=", "x=" or "半径="
    QComboBox *ComboBox2, *ComboBox1;   // corner kind; presets
    QPushButton *OKBtn, *CancelBtn, *Button2;

    void FormShow() override;
    void ComboBox1Change();
    void ComboBox2Change();
    void Button2Click();
    void OKBtnClick();
    void CancelBtnClick();
};

inline TSikaku_NDlg* Sikaku_NDlg = nullptr;
KEEP_START_VALUE(Sikaku_NDlg);

std::string RectanglePresetFile();
// "四角形・柱 設定登録": the dialog's values under a new name. False, with
// nothing written, when the name is taken or unfit.
bool RegisterRectanglePreset(TSikaku_NDlg& dialog, const std::string& name);
