// The sun-shadow dialog "日影図作成": the diagram's settings, the solar table
// of the chosen latitude and day, the named latitudes of "Nitiei.Con", and
// "設定完了", which leaves all of it for the diagram and asks for north.
// One instance, kept for the whole run and shown without a modal run.
#pragma once
#include <string>
#include "palettes/optionform.h"
#include "platform/programstate.h"

class QListWidget;
class TRadioGroup;

class TNitieiDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TNitieiDlg(QWidget* owner = nullptr);
    QLineEdit *Edit2, *Edit1;     // latitude: degrees, minutes
    QLineEdit *Edit4, *Edit3;     // measuring hours: from, to
    QComboBox* Edit6;             // interval in minutes, typed or chosen
    QLineEdit* Edit7;             // measuring plane in metres
    QComboBox* ComboBox2;         // 冬至, 夏至, 春秋分
    QRadioButton* RadioButton1;   // 時間日影図
    TRadioGroup* RadioGroup1;     // カラー, パターン, 線表示
    QRadioButton* RadioButton2;   // 等時間日影図
    QCheckBox* CheckBox1;         // 詳細
    QLineEdit *Edit5, *Edit8;     // equal-time duration: hours, minutes
    QPushButton *Button4, *Button7, *Button3;
    QListWidget *ListBox1, *ListBox2, *ListBox3;   // time, shadow ratio, azimuth
    QComboBox* ComboBox1;         // the named latitudes
    QPushButton *OKBtn, *CancelBtn;

    void FormShow() override;
    void Button4Click();
    void Button7Click();
    void Button3Click();
    void ComboBox1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;
};

inline TNitieiDlg* NitieiDlg = nullptr;
KEEP_START_VALUE(NitieiDlg);

// "Nitiei.Con" in the settings folder.
std::string SunShadowPresetFile();
// Keeps the dialog's latitude under `name`; false when the list holds the name
// or the file cannot keep it as a section.
bool RegisterSunShadowPreset(TNitieiDlg& dlg, const std::string& name);
