// The Z dialog: moves the selected lines and circles along Z ("Z軸移動"), or
// copies the lines held in SelectionBuffer along Z a number of times
// ("Z軸複写"), with the upright edges between the copies when sweeping.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"
#include "state/forms.h"

class TZ_jikuDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TZ_jikuDlg(QWidget* owner = nullptr);
    QLineEdit* Edit1;      // the distance along the user's Z
    QLabel* Label3;        // 連続
    QLineEdit* Edit2;      // copies
    QLabel* Label4;        // 回
    QCheckBox* CheckBox1;  // スイープする。
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // Caption and controls for edit command 10 (move) or 11 (copy).
    void SetUpFor(int32_t editCommand);
    void OKBtnClick();
    void CancelBtnClick();
};

inline TZ_jikuDlg* Z_jikuDlg = nullptr;
KEEP_START_VALUE(Z_jikuDlg);

// Another release while the selection stands makes the dialog anew.
void OpenAlongZDialog(int32_t editCommand);
inline const bool Z_jikuDlgServesForms = (Forms.openAlongZDialog = OpenAlongZDialog, true);
