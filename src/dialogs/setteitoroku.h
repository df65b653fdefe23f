// The registration dialog "設定登録": asks for the name under which the
// opener keeps its current settings. Its caption chooses what it registers;
// in the mode "円・楕円 設定登録" a preset of the numeric circle dialog.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"

class QLabel;
class QLineEdit;

class TSetteiToroku : public TOptionForm {
    Q_OBJECT
public:
    explicit TSetteiToroku(QWidget* owner = nullptr);
    QLabel *Label1, *Label2;
    QLineEdit* Edit1;
    QPushButton *OKBtn, *CancelBtn;
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TSetteiToroku* SetteiToroku = nullptr;   // the current instance
KEEP_START_VALUE(SetteiToroku);

// Shows a new registration dialog with `caption` modally over `owner`; it
// is freed once it has run.
int ShowSetteiToroku(const char* caption, QWidget* owner);
