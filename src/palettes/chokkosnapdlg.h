// The right-angle snap's options: the base angle that turns the crosshair and
// the orthogonal directions, and the snap angle step.
#pragma once
#include <cstdint>
#include "palettes/optionform.h"
#include "platform/programstate.h"

inline uint8_t ChokkosnapDlgOpen = 0;   // set by whatever shows it, cleared by its close

class TChokkosnapDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TChokkosnapDlg(QWidget* owner = nullptr);
    QLineEdit* Edit1;        // 基準座標角, degrees
    QComboBox* ComboBox1;    // ｽﾅｯﾌﾟ角度, degrees
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;    // 設定を保存: no action
    QPushButton* Button2;    // ﾃﾞﾌｫﾙﾄに戻す: no action
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TChokkosnapDlg* ChokkosnapDlg = nullptr;

KEEP_START_VALUE(ChokkosnapDlgOpen, ChokkosnapDlg);
