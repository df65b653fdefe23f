// The point-kind dialog "点種の設定": the mark of new points, each kind with
// a sample beside its radio button. A new instance at every opening.
#pragma once
#include <array>
#include "palettes/optionform.h"
#include "platform/programstate.h"

class QRadioButton;
class TImage;

class TTenshuDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TTenshuDlg(QWidget* owner = nullptr);
    std::array<QRadioButton*, 7> RadioButtons{};   // RadioButton1..7: マーク 円 点 十字 四角 三角 バツ
    std::array<TImage*, 7> Images{};               // Image1..7: 21 x 21 samples
    QPushButton* Button1;                          // OK
    QPushButton* Button2;                          // Cancel
    void FormShow() override;
    void Button1Click();
    void Button2Click();
    // Finish connects OK and Cancel by these names.
    void OKBtnClick() { Button1Click(); }
    void CancelBtnClick() { Button2Click(); }
};

inline TTenshuDlg* TenshuDlg = nullptr;

KEEP_START_VALUE(TenshuDlg);
