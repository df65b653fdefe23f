// Options of the fill tool: how a click finds its area. Made at each
// opening and freed by its close; at most one at a time.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

inline uint8_t PaintDlgOpen = 0;   // set by the openers, cleared when it goes

class TPaintDlg : public TMenuForm {
    Q_OBJECT
public:
    explicit TPaintDlg(QWidget* owner = nullptr);

    QRadioButton* RadioButton1;   // "境界内を塗りつぶす。"
    QRadioButton* RadioButton2;   // "設定線色で囲まれた範囲内を塗りつぶす。"
    QCheckBox* CheckBox1;         // "中抜きをする。"
    QCheckBox* CheckBox2;         // "円、円弧で囲まれた境界も塗りつぶす。"
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

inline TPaintDlg* PaintDlg = nullptr;

KEEP_START_VALUE(PaintDlgOpen, PaintDlg);
