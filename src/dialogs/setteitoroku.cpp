#include "dialogs/setteitoroku.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cmath>
#include "calc/keisan.h"
#include "dialogs/hasiradlg.h"
#include "dialogs/hatchdlg.h"
#include "dialogs/kabedlg.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/settings_file.h"
#include "dialogs/sikakundlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/partframe.h"
#include "palettes/circledlg.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/sjis.h"
#include "view3d/nitieidlg.h"

using namespace optionform;

namespace {

constexpr const char* CircleMode = "円・楕円 設定登録";
constexpr const char* SunShadowMode = "日影図設定登録";
constexpr const char* WallMode = "壁設定登録";
constexpr const char* SteelMode = "鉄骨部材設定登録";
constexpr const char* RoofMode = "屋根設定登録";
constexpr const char* RectangleMode = "四角形・柱 設定登録";
constexpr const char* Duplicate = "同名の登録名があります。\n別の登録名をつけてください。";

// The circle dialog's preset: every size read before anything is written,
// nothing without an X diameter. False for a name that is taken or unfit.
bool registerCirclePreset(TCircleDlg& dlg, const std::string& name) {
    if (!PresetNameIsNew(*dlg.ComboBox1, name)) return false;
    if (dlg.Edit1->text().isEmpty()) return true;
    const auto x = PresetTenths(dlg.Edit1);
    if (!x) return true;
    const auto y = dlg.Edit2->text().isEmpty() ? x : PresetTenths(dlg.Edit2);
    if (!y) return true;
    const auto inner = PresetTenths(dlg.Edit3);
    if (!inner) return true;
    SaveNamedPreset(*dlg.ComboBox1, CirclePresetFile(), name, false, [&](TIniFile& ini) {
        ini.WriteInteger(name, "X", *x);
        ini.WriteInteger(name, "Y", *y);
        ini.WriteInteger(name, "nijusen", *inner);
    });
    return true;
}

// The environment dialog's settings under name + ".QEL" in the settings
// folder; the name joins its list only once the file is written. False for a
// name the list holds or that cannot be a file.
bool registerSettingsFile(Tkankyodlg& dlg, const std::string& name) {
    const std::string file = name + ".QEL";
    if (!PresetNameFits(name) || dlg.ComboBox4->findText(QString::fromStdString(file)) >= 0)
        return false;
    const std::string path = SettingsFolder() + "/" + file;
    if (!WriteSettingsFile(path)) {
        ShowMessage(path + " に書き込めません");
        return true;
    }
    dlg.ComboBox4->addItem(QString::fromStdString(file));
    return true;
}

// The kinds of named settings: the caption that chooses one, the opener's
// list of names (none when the opener is of another kind), whether that list
// is a preset file's, and the registration, false for a name refused.
struct Kind {
    const char* caption;
    QComboBox* (*list)(QWidget* opener);
    bool limited;
    bool (*add)(QWidget* opener, const std::string& name);
};

template <class Dialog, QComboBox* Dialog::*List> QComboBox* listOf(QWidget* opener) {
    auto* d = dynamic_cast<Dialog*>(opener);
    return d ? d->*List : nullptr;
}
template <class Dialog, bool (*Register)(Dialog&, const std::string&)> bool add(QWidget* opener, const std::string& name) {
    return Register(*dynamic_cast<Dialog*>(opener), name);
}

const Kind Kinds[] = {
    {CircleMode, listOf<TCircleDlg, &TCircleDlg::ComboBox1>, true, add<TCircleDlg, registerCirclePreset>},
    {SunShadowMode, listOf<TNitieiDlg, &TNitieiDlg::ComboBox1>, true, add<TNitieiDlg, RegisterSunShadowPreset>},
    {WallMode, listOf<TKabeDlg, &TKabeDlg::ComboBox2>, true, add<TKabeDlg, RegisterWallPreset>},
    {SteelMode, listOf<THasiraDlg, &THasiraDlg::ComboBox1>, true, add<THasiraDlg, RegisterSteelPreset>},
    {RoofMode, listOf<TYaneDlg, &TYaneDlg::ComboBox1>, true, add<TYaneDlg, RegisterRoofPreset>},
    {HatchPresetMode, listOf<THatchDlg, &THatchDlg::ComboBox2>, true, add<THatchDlg, RegisterHatchPreset>},
    {RectangleMode, listOf<TSikaku_NDlg, &TSikaku_NDlg::ComboBox1>, true, add<TSikaku_NDlg, RegisterRectanglePreset>},
    {SettingsFileMode, listOf<Tkankyodlg, &Tkankyodlg::ComboBox4>, false, add<Tkankyodlg, registerSettingsFile>},
};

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
    Label2->setText(windowTitle() == QString::fromUtf8(SettingsFileMode) ? ".QEL" : "");
}

void TSetteiToroku::OKBtnClick() {
    const std::string name = Edit1->text().toStdString();
    const std::string mode = windowTitle().toStdString();
    // The opener that made this dialog, whichever dialog is current now.
    const Kind* kind = nullptr;
    for (const Kind& k : Kinds)
        if (mode == k.caption && k.list(parentWidget())) kind = &k;
    if (name.empty() || !kind) {
        close();
        return;
    }
    if (kind->limited && kind->list(parentWidget())->count() >= MaxPresetNames) {
        Label1->setText(QString::fromUtf8("これ以上登録できません。"));
        return;
    }
    // A name the list holds, or one the file cannot keep, asks for another.
    if (!kind->add(parentWidget(), name)) {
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
