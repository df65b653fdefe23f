// The registration dialog "設定登録": asks for the name under which the
// opener keeps its current settings. Its caption chooses what it registers:
// "円・楕円 設定登録" a preset of the numeric circle dialog, "日影図設定登録"
// a named latitude of the sun-shadow dialog, "壁設定登録" a wall preset.
#pragma once
#include "palettes/optionform.h"
#include <string>
#include "platform/programstate.h"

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

inline TSetteiToroku* SetteiToroku = nullptr;   // the current instance
KEEP_START_VALUE(SetteiToroku);

// Shows a new registration dialog with `caption` modally over `owner`; it
// is freed once it has run.
int ShowSetteiToroku(const char* caption, QWidget* owner);

// The preset files' list of names: section "torokumei", keys "0", "1", ...
inline constexpr const char* PresetNamesSection = "torokumei";
// A name the file can keep as a section of its own.
bool PresetNameFits(const std::string& name);
// The names of `file` into the emptied box, up to the first missing key; a
// sorted box places each in order.
void ListPresetNames(QComboBox& box, const std::string& file, bool sorted);
void InsertPresetName(QComboBox& box, const std::string& name, bool sorted);
// The list of names written afresh in the box's order.
void WritePresetNames(TIniFile& ini, const QComboBox& box);
