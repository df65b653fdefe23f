// The program settings file. Lengths held as floats are stored as integers
// x 100; a missing number or -1 keeps the start value, a missing flag or an
// empty text leaves its variable as it is.
#include "app/settings.h"
#include <cmath>
#include <climits>
#include <filesystem>
#include <variant>
#include <vector>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include "state/appstate.h"
#include "app/mainform.h"
#include "dialogs/c_paletdlg.h"
#include "state/colour_settings.h"
#include "state/env_settings.h"
#include "state/part_settings.h"
#include "exchange/exchange_settings.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/text_settings.h"
#include "state/rectangle_settings.h"
#include "state/view3d_settings.h"
#include "state/band.h"
#include "state/windowvars.h"

namespace {

enum class Kind { Integer, Hundredths, Flag, Text };
using Variable = std::variant<int32_t*, uint8_t*, TColor*, float*, std::string*>;

struct Setting {
    const char* section;
    const char* key;
    Kind kind;
    Variable var;
};

// Keys read at show and written at close, in file order.
const std::vector<Setting>& settings() {
    static const std::vector<Setting> table = [] {
        std::vector<Setting> t = {
            {"Gamen", "BackGround", Kind::Integer, &BackColour},
            {"Gamen", "ObiColor", Kind::Integer, &ObiColor},
            {"Gamen", "ObiFontColor", Kind::Integer, &ObiFontColor},
            {"Gamen", "ObiPos", Kind::Integer, &ObiPos},
            {"Gamen", "Monitor", Kind::Hundredths, &Monitor},
            {"Gamen", "Toumei", Kind::Integer, &Toumei},
            {"Gamen", "Snappixel", Kind::Integer, &Snappixel},
            {"Gamen", "JujiColor", Kind::Integer, &JujiColor},
            {"Gamen", "JujiSenshu", Kind::Integer, &JujiSenshu},
            {"Gamen", "ToolBox", Kind::Flag, &ToolBox},
            {"Gamen", "ToolBox2", Kind::Flag, &ToolBox2},
            {"Gamen", "ToolBox3", Kind::Flag, &ToolBox3},
            {"Gamen", "ToolBox4", Kind::Flag, &UseToolBox4},
            {"Gamen", "ToolLeft", Kind::Flag, &ToolLeft},
            {"Gamen", "Snap", Kind::Flag, &Snap},
            {"Gamen", "Shosaiido", Kind::Flag, &Shosaiido},
            {"Gamen", "Beep", Kind::Flag, &Beep},
            {"Gamen", "3Dheimendraw", Kind::Flag, &Heimendraw3D},
            {"Gamen", "Obichange", Kind::Flag, &Obichange},
            {"Gamen", "Ikkatubyouga", Kind::Flag, &Ikkatubyouga},
            {"Gamen", "Jujicursor", Kind::Flag, &Jujicursor},
            {"Gamen", "Grid", Kind::Flag, &ShowGrid},
            {"Gamen", "Smooth", Kind::Flag, &SmoothDrawing},
        };
        const char* const openKeys[10] = {"Open0", "Open1", "Open2", "Open3", "Open4",
                                          "Open5", "Open6", "Open7", "Open8", "Open9"};
        for (size_t i = 0; i < 10; ++i) t.push_back({"Menu", openKeys[i], Kind::Text, &RecentFiles[i]});
        const std::vector<Setting> rest = {
            {"Convert", "dwgconverter", Kind::Text, &dwgconverter},
            {"Convert", "DXFpoly", Kind::Flag, &DxfPolyline},
            {"Sonota", "pGrid", Kind::Flag, &PointGrid},
            {"Sonota", "depoly", Kind::Flag, &depoly},
            {"Sonota", "setteifont", Kind::Flag, &setteifont},
            {"Sonota", "backup", Kind::Flag, &backup},
            {"Sonota", "backup2", Kind::Flag, &backup2},
            {"Sonota", "basicgroup", Kind::Flag, &basicgroup},
            {"Sonota", "memoryyusen", Kind::Flag, &MemoryPriority},
            {"Sonota", "backupinterval", Kind::Integer, &backupinterval},
            {"Sonota", "Gridscalex", Kind::Hundredths, &GridScaleX},
            {"Sonota", "Gridscaley", Kind::Hundredths, &GridScaleY},
            {"Sonota", "InitialDir", Kind::Text, &InitialDir},
            {"Sonota", "ZukeiInitialDir", Kind::Text, &ZukeiInitialDir},
            {"Sonota", "InitialDir2", Kind::Text, &InitialDir2},
            {"Sonota", "ZukeiInitialDir2", Kind::Text, &ZukeiInitialDir2},
            {"Sunpo", "sunpooff", Kind::Hundredths, &SunpoOff},
            {"Sunpo", "sunpokankaku", Kind::Hundredths, &SunpoKankaku},
            {"Sunpo", "sya_l", Kind::Hundredths, &sya_l},
            {"Sunpo", "sya_w", Kind::Hundredths, &sya_w},
            {"Sunpo", "fssize", Kind::Integer, &FSSize},
            {"Sunpo", "fsize", Kind::Integer, &FSize},
            {"Sunpo", "fwsize", Kind::Integer, &FWSize},
            {"Sunpo", "sunpoya", Kind::Integer, &sunpoya},
            {"Sunpo", "hikidasisen", Kind::Flag, &hikidasisen},
            {"Kabe", "kabe", Kind::Integer, &kabe},
            {"Kabe", "sitajiw", Kind::Hundredths, &WallBaseWidth},
            {"Kabe", "sitajip", Kind::Hundredths, &sitajip},
            {"Kabe", "siage11", Kind::Hundredths, &siage1[1]},
            {"Kabe", "siage12", Kind::Hundredths, &siage1[2]},
            {"Kabe", "siage13", Kind::Hundredths, &siage1[3]},
            {"Kabe", "siage21", Kind::Hundredths, &siage2[1]},
            {"Kabe", "siage22", Kind::Hundredths, &siage2[2]},
            {"Kabe", "siage23", Kind::Hundredths, &siage2[3]},
            {"UserTool", "enable", Kind::Flag, &UserToolEnable},
            {"TokubetuDraw", "tokubetudraw", Kind::Integer, &DrawCommandSet},
            {"Densetu", "font", Kind::Integer, &DensetuFont},
            {"Densetu", "senshu", Kind::Flag, &DensetuSenshu},
            {"Densetu", "layer", Kind::Flag, &DensetuLayer},
        };
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

const std::string shortCutSection = "ShortCut";
const std::string noShortCut = "(なし)";
const std::string templateNotChosen = "ファイル";   // the environment dialog's placeholder, no file

int64_t numberOf(const Variable& var) {
    return std::visit([](auto* p) -> int64_t {
        if constexpr (std::is_same_v<decltype(p), std::string*>) return 0;
        else return int64_t(*p);
    }, var);
}

void setNumber(const Variable& var, double value) {
    std::visit([value](auto* p) {
        if constexpr (std::is_same_v<decltype(p), std::string*>) return;
        else if constexpr (std::is_same_v<decltype(p), float*>) *p = float(value);
        else *p = static_cast<std::remove_pointer_t<decltype(p)>>(int64_t(value));
    }, var);
}

void readSetting(const TIniFile& ini, const Setting& s) {
    switch (s.kind) {
    case Kind::Integer:
    case Kind::Hundredths: {
        const int v = ini.ReadInteger(s.section, s.key, -1);
        if (v != -1) setNumber(s.var, s.kind == Kind::Hundredths ? v / 100.0 : v);
        break;
    }
    case Kind::Flag:
        if (ini.ValueExists(s.section, s.key)) setNumber(s.var, ini.ReadBool(s.section, s.key, false) ? 1 : 0);
        break;
    case Kind::Text: {
        const std::string v = ini.ReadString(s.section, s.key, "");
        if (!v.empty()) *std::get<std::string*>(s.var) = v;
        break;
    }
    }
}

int hundredths(float value) {
    const double v = std::nearbyint(double(value) * 100.0);
    return std::isfinite(v) && v > INT_MIN && v < INT_MAX ? int(v) : -1;   // -1 keeps the start value
}

void writeSetting(TIniFile& ini, const Setting& s) {
    switch (s.kind) {
    case Kind::Integer: ini.WriteInteger(s.section, s.key, int(numberOf(s.var))); break;
    case Kind::Hundredths: ini.WriteInteger(s.section, s.key, hundredths(*std::get<float*>(s.var))); break;
    case Kind::Flag: ini.WriteBool(s.section, s.key, numberOf(s.var) != 0); break;
    case Kind::Text: ini.WriteString(s.section, s.key, *std::get<std::string*>(s.var)); break;
    }
}

std::string shortCutKey(int m, int i, int s) {
    return std::to_string(m) + "," + std::to_string(i) + "," + std::to_string(s);
}

// "m,i,s" with each number inside the shortcut table; false otherwise.
bool parseShortCutKey(const std::string& key, int& m, int& i, int& s) {
    int n[3];
    size_t pos = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t end = k < 2 ? key.find(',', pos) : key.size();
        if (end == std::string::npos || end == pos || end - pos > 2) return false;
        n[k] = 0;
        for (size_t j = pos; j < end; ++j) {
            if (key[j] < '0' || key[j] > '9') return false;
            n[k] = n[k] * 10 + (key[j] - '0');
        }
        pos = end + 1;
    }
    m = n[0], i = n[1], s = n[2];
    return m < int(ShortCutTexts.size()) && i < int(ShortCutTexts[0].size()) && s < int(ShortCutTexts[0][0].size());
}

void readShortCuts(const TIniFile& ini) {
    std::vector<std::string> keys;
    ini.ReadSection(shortCutSection, keys);
    for (const std::string& key : keys) {
        int m, i, s;
        if (!parseShortCutKey(key, m, i, s)) continue;
        const std::string text = ini.ReadString(shortCutSection, key, "");
        ShortCutTexts[size_t(m)][size_t(i)][size_t(s)] = text == noShortCut ? "" : text;
        ShortCutSet[size_t(m)][size_t(i)][size_t(s)] = 1;
        ShortCutsApplyPending = 1;
    }
}

void writeShortCuts(TIniFile& ini) {
    for (size_t m = 0; m < ShortCutTexts.size(); ++m)
        for (size_t i = 0; i < ShortCutTexts[m].size(); ++i)
            for (size_t s = 0; s < ShortCutTexts[m][i].size(); ++s)
                if (!ShortCutTexts[m][i][s].empty())
                    ini.WriteString(shortCutSection, shortCutKey(int(m), int(i), int(s)), ShortCutTexts[m][i][s]);
}

void writeUserTool(TIniFile& ini) {
    for (int i = 1; i <= 24; ++i)
        ini.WriteInteger("UserTool", "Command" + std::to_string(i), UserToolCommands[size_t(i)]);
    ini.WriteInteger("UserTool", "count", UserToolCount);
    ini.WriteInteger("UserTool", "titlecolor", int(UserToolTitleColor));
    ini.WriteInteger("UserTool", "titlefontcolor", int(UserToolTitleFontColor));
    ini.WriteString("UserTool", "title", UserToolTitle);
}

// The main window's items that carry shortcuts, by menu, item and sub-item (0: the item itself).
struct ShortCutItem {
    int m, i, s;
    const char* item;
    const char* sub;
};
const ShortCutItem mainShortCutItems[] = {
    {0, 1, 0, "新規作成", nullptr}, {0, 2, 0, "開く", nullptr}, {0, 4, 0, "閉じる", nullptr},
    {0, 5, 0, "上書き保存", nullptr}, {0, 6, 0, "名前を付けて保存.", nullptr},
    {0, 7, 0, "ﾌﾟﾘﾝﾀｰｾｯﾄｱｯﾌﾟ", nullptr}, {0, 8, 0, "印刷", nullptr}, {0, 9, 0, "連続印刷", nullptr},
    {0, 10, 0, "図形選択", nullptr}, {0, 11, 0, "図形登録", nullptr},
    {0, 12, 1, "ｲﾝﾎﾟｰﾄ", "DXF"}, {0, 12, 2, "ｲﾝﾎﾟｰﾄ", "JWC"}, {0, 12, 3, "ｲﾝﾎﾟｰﾄ", "MPP"},
    {0, 13, 1, "ｲｸｽﾎﾟｰﾄ", "DXF"}, {0, 13, 2, "ｲｸｽﾎﾟｰﾄ", "JWC"}, {0, 13, 3, "ｲｸｽﾎﾟｰﾄ", "MPP"},
    {0, 14, 1, "合成ｲﾝﾎﾟｰﾄ", "DXF"}, {0, 14, 2, "合成ｲﾝﾎﾟｰﾄ", "JWC"}, {0, 14, 4, "合成ｲﾝﾎﾟｰﾄ", "BMP,JPEG"},
    {0, 14, 5, "合成ｲﾝﾎﾟｰﾄ", "TXT"}, {0, 15, 0, "QLSﾌｧｲﾙへ連続変換", nullptr},
    {1, 1, 0, "切り取り", nullptr}, {1, 2, 0, "ｺﾋﾟｰ", nullptr}, {1, 3, 0, "貼り付け", nullptr},
    {1, 4, 0, "文字の検索・置換", nullptr},
    {6, 1, 0, "SnapBox", nullptr}, {6, 2, 0, "DrawBox", nullptr}, {6, 3, 0, "ModifyBox", nullptr},
    {6, 4, 0, "PropertyBox", nullptr}, {6, 5, 0, "StatusBar", nullptr},
    {6, 6, 1, "ToolBoxの整列", "画面左"}, {6, 6, 2, "ToolBoxの整列", "画面右"},
    {6, 6, 3, "ToolBoxの整列", "スクリーン左"}, {6, 6, 4, "ToolBoxの整列", "スクリーン右"},
    {6, 7, 0, "ToolBoxの合体（縦）", nullptr}, {6, 8, 0, "ToolBoxの合体（横）", nullptr},
    {6, 9, 0, "ユーザーToolBoxの作成", nullptr},
    {7, 1, 0, "重ねて表示", nullptr}, {7, 2, 0, "縦に並べて表示", nullptr}, {7, 3, 0, "横に並べて表示", nullptr},
    {7, 4, 0, "ｱｲｺﾝの整列", nullptr}, {7, 5, 0, "すべてをｱｲｺﾝ化", nullptr},
    {8, 1, 0, "目次", nullptr}, {8, 2, 0, "ｷｰﾜｰﾄﾞで検索", nullptr}, {8, 3, 0, "ﾍﾙﾌﾟの使い方", nullptr},
    {8, 4, 0, "ﾊﾞｰｼﾞｮﾝ情報", nullptr},
};

QAction* actionByCaption(QMenu* menu, const char* caption) {
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8(caption)) return a;
    return nullptr;
}

void applyShortCut(QAction* action, const std::string& text) {
    if (action) action->setShortcut(QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText));
}

}  // namespace

std::string ProgramSettingsFilePath() {
    std::string name = "qelvra";
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    return FindFileIgnoringCase(SettingsFolder(), name + ".ini");
}

void ReadProgramSettingsFile(const std::string& path) {
    const TIniFile ini(path);
    for (const Setting& s : settings()) readSetting(ini, s);
    ReadUserColours(ini);
    if (BackColour > 0xFFFFF0) BackColour = 0xFFFFFF;
    if (Snappixel != 3 && Snappixel != 5 && Snappixel != 10 && Snappixel != 100) Snappixel = 10;
    const std::string templateName = ini.ReadString("Kankyo", "default.qel", "");
    if (!templateName.empty()) TemplateIniName = templateName;
    readShortCuts(ini);
}

bool WriteProgramSettingsFile(const std::string& path) {
    TIniFile ini(path);
    for (const Setting& s : settings()) writeSetting(ini, s);
    WriteUserColours(ini);
    if (UserToolEnable) writeUserTool(ini);
    if (ShortCutsChanged) writeShortCuts(ini);
    if (TemplateIniName != templateNotChosen) ini.WriteString("Kankyo", "default.qel", TemplateIniName);
    return ini.UpdateFile();
}

void TMainForm::ReadProgramSettings() {
    ReadProgramSettingsFile(ProgramSettingsFilePath());
    // Shortcuts of the main window's own menus take effect now; the drawing
    // window applies those of its menus itself.
    QMenu* menus[9] = {File1, Edit1, nullptr, nullptr, nullptr, nullptr, View1, Window1, Help1};
    for (int s = 1; s <= 10; ++s)
        if (ShortCutSet[0][3][size_t(s)]) applyShortCut(OpenAgainItems[s - 1], ShortCutTexts[0][3][size_t(s)]);
    for (const ShortCutItem& it : mainShortCutItems) {
        if (!ShortCutSet[size_t(it.m)][size_t(it.i)][size_t(it.s)]) continue;
        QAction* a = actionByCaption(menus[it.m], it.item);
        if (it.sub && a) a = actionByCaption(a->menu(), it.sub);
        applyShortCut(a, ShortCutTexts[size_t(it.m)][size_t(it.i)][size_t(it.s)]);
    }
    oolBox1->setChecked(UseToolBox4 != 0);
}

void TMainForm::WriteProgramSettings() {
    const std::string path = ProgramSettingsFilePath();
    if (!WriteProgramSettingsFile(path)) MessageDlg(path + "\n保存できません。", mtError, mbOK);
}
