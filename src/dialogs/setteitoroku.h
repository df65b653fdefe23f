// The registration dialog "設定登録": asks for the name under which the
// opener keeps its current settings. Its caption chooses what it registers:
// "円・楕円 設定登録" a preset of the numeric circle dialog, "日影図設定登録"
// a named latitude of the sun-shadow dialog, "壁設定登録" a wall preset,
// "屋根設定登録" a roof preset, "ハッチ設定登録" a hatch preset,
// "鉄骨部材設定登録" a steel member preset, "環境設定登録" a settings
// file of the environment dialog that opened it.
#pragma once
#include "palettes/optionform.h"
#include <string>
#include "platform/programstate.h"
#include "dialogs/preset_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TIniFile;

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

inline constexpr const char* SettingsFileMode = "環境設定登録";

inline TSetteiToroku* SetteiToroku = nullptr;   // the current instance
KEEP_START_VALUE(SetteiToroku);

// Shows a new registration dialog with `caption` modally over `owner`; it
// is freed once it has run.
int ShowSetteiToroku(const char* caption, QWidget* owner);
