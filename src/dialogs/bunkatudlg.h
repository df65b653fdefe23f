// The division-copy dialog "分割"; one instance kept for the whole run, so
// its count stays between uses. Shown by the second pick of the command.
#pragma once
#include <array>
#include "palettes/optionform.h"
#include "platform/programstate.h"
#include "state/editstate.h"
#include "state/forms.h"

class TbunkatuDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TbunkatuDlg(QWidget* owner = nullptr);
    QLabel* Label1;
    QLineEdit* Edit1;         // 分割数
    QCheckBox* CheckBox1;     // 角度分割
    QPushButton* OKBtn;
    QPushButton* bunkatudlg;  // ｷｬﾝｾﾙ
    void OKBtnClick();
    void bunkatudlgClick();
    // Every close: the timer draws what the division marked.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // After parallel lines were refused the picks are no longer marked; the
    // next OK takes the same pair.
    bool pairKept_ = false;
};

inline TbunkatuDlg* bunkatuDlg = nullptr;

KEEP_START_VALUE(bunkatuDlg);

inline const bool bunkatuDlgServesForms = (Forms.showDivideDialog = [] {
    if (bunkatuDlg) bunkatuDlg->show();
}, true);
