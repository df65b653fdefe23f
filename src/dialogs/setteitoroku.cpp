#include "dialogs/setteitoroku.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cmath>
#include "calc/keisan.h"
#include "dialogs/kabedlg.h"
#include "dialogs/partframe.h"
#include "palettes/circledlg.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "view3d/nitieidlg.h"

using namespace optionform;

namespace {

constexpr const char* CircleMode = "円・楕円 設定登録";
constexpr const char* SunShadowMode = "日影図設定登録";
constexpr const char* WallMode = "壁設定登録";
constexpr const char* Duplicate = "同名の登録名があります。\n別の登録名をつけてください。";

// A size box as it is kept: times ten, whole; a box that is no number keeps 0.
int tenths(const QLineEdit* box) {
    try {
        const long double v = StrToFloat(box->text().toStdString());
        return std::isfinite(v) ? int(std::nearbyint(v * 10)) : 0;
    } catch (const EConvertError&) {
        return 0;
    }
}

// The circle dialog's preset: its name appended to the list and the file
// written afresh with every name and this preset's sizes; nothing without an
// X diameter. False for a name that is taken or unfit.
bool registerCirclePreset(TCircleDlg& dlg, const std::string& name) {
    if (!PresetNameIsNew(*dlg.ComboBox1, name)) return false;
    if (dlg.Edit1->text().isEmpty()) return true;
    TIniFile ini(CirclePresetFile());
    AddPresetName(*dlg.ComboBox1, ini, name);
    ini.WriteInteger(name, "X", tenths(dlg.Edit1));
    ini.WriteInteger(name, "Y", tenths(dlg.Edit2->text().isEmpty() ? dlg.Edit1 : dlg.Edit2));
    ini.WriteInteger(name, "nijusen", tenths(dlg.Edit3));
    if (!ini.UpdateFile()) ShowMessage("保存できません。");
    return true;
}

}  // namespace

TSetteiToroku::TSetteiToroku(QWidget* owner) : TOptionForm(owner, "SetteiToroku", "設定登録", nullptr) {
    setWindowFlag(Qt::Tool);
    Label1 = Label(this, "", 8, 8, 220);
    Label1->setMinimumHeight(30);
    Edit1 = Edit(this, "Edit1", "", 8, 44, 160);
    Label2 = Label(this, "", 172, 48, 48);
    OKBtn = Button(this, "OKBtn", "OK", 8, 76);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 96, 76);
    Finish(this, 232, 110, 0, OKBtn, CancelBtn);
    SetteiToroku = this;
}

void TSetteiToroku::FormShow() {
    Label1->setText(QString::fromUtf8("登録名をつけてください。"));
    Label2->setText(windowTitle() == QString::fromUtf8("環境設定登録") ? ".QEL" : "");
}

void TSetteiToroku::OKBtnClick() {
    const std::string name = Edit1->text().toStdString();
    const QString mode = windowTitle();
    // A name the list holds, or one the file cannot keep as a section, asks for another.
    bool taken = false;
    if (!name.empty()) {
        if (mode == QString::fromUtf8(SunShadowMode) && NitieiDlg) taken = !RegisterSunShadowPreset(*NitieiDlg, name);
        else if (mode == QString::fromUtf8(WallMode) && KabeDlg) taken = !RegisterWallPreset(*KabeDlg, name);
        else if (mode == QString::fromUtf8(CircleMode) && CircleDlg) taken = !registerCirclePreset(*CircleDlg, name);
    }
    if (taken) {
        Label1->setText(QString::fromUtf8(Duplicate));
        Edit1->clear();
        return;
    }
    close();
}

void TSetteiToroku::CancelBtnClick() { close(); }

int ShowSetteiToroku(const char* caption, QWidget* owner) {
    QPointer<TSetteiToroku> form(MenuForm(SetteiToroku, true, owner, false));
    form->setWindowTitle(QString::fromUtf8(caption));
    const int result = ShowMenuFormModal(form.data());
    delete form.data();
    return result;
}

bool PresetNameFits(const std::string& name) {
    if (name.empty() || name.find_first_of("[]=\r\n") != std::string::npos) return false;
    return !SameTextIgnoringCase(name, PresetNamesSection);
}

void ListPresetNames(QComboBox& box, const std::string& file, bool sorted) {
    box.clear();
    const TIniFile ini(file);
    for (int n = 0;; ++n) {
        const std::string name = ini.ReadString(PresetNamesSection, std::to_string(n), "");
        if (name.empty()) break;
        InsertPresetName(box, name, sorted);
    }
}

void InsertPresetName(QComboBox& box, const std::string& name, bool sorted) {
    const QString text = QString::fromStdString(name);
    int at = box.count();
    if (sorted)
        for (int i = 0; i < box.count(); ++i)
            if (QString::compare(text, box.itemText(i), Qt::CaseInsensitive) < 0) {
                at = i;
                break;
            }
    box.insertItem(at, text);
}

void WritePresetNames(TIniFile& ini, const QComboBox& box) {
    ini.EraseSection(PresetNamesSection);
    for (int n = 0; n < box.count(); ++n)
        ini.WriteString(PresetNamesSection, std::to_string(n), box.itemText(n).toStdString());
}
