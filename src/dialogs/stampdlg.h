// The stamp dialog "スタンプ": one of two stamp styles chosen by a click on
// its sample, the constant, the start value and the side of the constant,
// the circle's diameter and the offset from the pointer, on paper or at
// drawing scale; its OK sets the stamp's values and starts the stamp tool.
// "集計表" opens one more tally window each time, owned by the dialog and
// released with it. Shown modally.
#pragma once
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;
class TShape;

class TStampDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TStampDlg(QWidget* owner = nullptr);
    ~TStampDlg() override;
    // Style 0: the constant beside the number.
    TShape* Shape1;
    QLabel *Label1, *Label2;
    TRadioGroup* RadioGroup1;   // "定数値": "左", "右"
    QLineEdit *Edit2, *Edit1;   // constant, start value
    // Style 1: the constant over or under the number, on a diameter.
    TShape *Shape2, *Shape3;
    QLabel *Label3, *Label5, *Label4;
    TRadioGroup* RadioGroup2;   // "定数値": "上", "下"
    QLineEdit *Edit3, *Edit4;   // constant, start value
    QCheckBox *CheckBox1, *CheckBox2;
    QLineEdit *Edit6, *Edit7;   // ofX, ofY
    TRadioGroup* RadioGroup3;   // "直径": "実寸", "縮尺"
    QLineEdit* Edit5;           // diameter
    QPushButton *OKBtn, *CancelBtn, *Button1, *Button2;

    // The style whose sample is yellow.
    int ChosenStyle() const;
    void Shape1MouseDown(Qt::MouseButton button);
    void Shape2MouseDown(Qt::MouseButton button);
    void Edit1Change();   // the first sample's text
    void Edit3Change();   // the second sample's texts
    void Button2Click();
    void OKBtnClick();
    void CancelBtnClick();

private:
    void chooseStyle(int style);
};

inline TStampDlg* StampDlg = nullptr;
KEEP_START_VALUE(StampDlg);
