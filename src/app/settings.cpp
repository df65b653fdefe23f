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
#include "dialogs/shortcut_menus.h"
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

// How a value is stored: Hundredths is a float kept as an integer, so 2.5 stands in the file as
// 250; the kind also picks the branch in readSetting and writeSetting.
enum class Kind { Integer, Hundredths, Flag, Text };
using Variable = std::variant<int32_t*, uint8_t*, TColor*, float*, std::string*>;

// One file entry tied to the live variable it loads and saves. A Hundredths row must point to a
// float and a Text row to a std::string, since std::get throws on another type. The section and
// key are bare pointers, so they need string literals or other text that outlives the table.
struct Setting {
    const char* section;
    const char* key;
    Kind kind;
    Variable var;
};

// Keys read at show and written at close, in file order.
const std::vector<Setting>& settings() {
    // Built once, on the first call. The rows hold addresses, not values, so each later read or
    // write works on the variables as they stand then.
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
        // Literals rather than names built in the loop, because Setting keeps only the pointer and
        // a temporary string's text would be gone after the push.
        const char* const openKeys[10] = {"Open0", "Open1", "Open2", "Open3", "Open4",
                                          "Open5", "Open6", "Open7", "Open8", "Open9"};
        // The table keeps the address of each element, so RecentFiles must not move its storage
        // once this has run.
        for (size_t i = 0; i < 10; ++i) t.push_back({"Menu", openKeys[i], Kind::Text, &RecentFiles[i]});
        // A second list, appended below, so that the ten Menu entries keep their place between the
        // Gamen and Convert sections.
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
const std::string templateNotChosen = "ファイル";   // the environment dialog's placeholder, no file

// The value behind a numeric pointer, whatever its width. A text gives 0, and a float would lose
// its fraction, which is why writeSetting fetches Hundredths with std::get instead.
int64_t numberOf(const Variable& var) {
    return std::visit([](auto* p) -> int64_t {
        if constexpr (std::is_same_v<decltype(p), std::string*>) return 0;
        else return int64_t(*p);
    }, var);
}

// Stores a number in the variable's own type; a float keeps the fraction, the others drop it and
// narrow to their width. The string branch has to be if constexpr, as the cast below would not
// compile for a std::string.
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
        // The default of -1 makes a missing key and a stored -1 look alike, and both skip the
        // assignment.
        const int v = ini.ReadInteger(s.section, s.key, -1);
        // Dividing by 100.0 and not 100 keeps the fraction: 250 gives 2.5, where integer division
        // would give 2.
        if (v != -1) setNumber(s.var, s.kind == Kind::Hundredths ? v / 100.0 : v);
        break;
    }
    case Kind::Flag:
        // A flag has no spare value to mean "missing", so the key is looked up first; otherwise an
        // absent key would switch off a flag that starts as on.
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

// The counterpart of readSetting, row for row. Any nonzero flag variable is written as true, so it
// reads back as 1.
void writeSetting(TIniFile& ini, const Setting& s) {
    switch (s.kind) {
    case Kind::Integer: ini.WriteInteger(s.section, s.key, int(numberOf(s.var))); break;
    case Kind::Hundredths: ini.WriteInteger(s.section, s.key, hundredths(*std::get<float*>(s.var))); break;
    case Kind::Flag: ini.WriteBool(s.section, s.key, numberOf(s.var) != 0); break;
    case Kind::Text: ini.WriteString(s.section, s.key, *std::get<std::string*>(s.var)); break;
    }
}

// The key form that parseShortCutKey takes apart again: 0, 3 and 1 give "0,3,1".
std::string shortCutKey(int m, int i, int s) {
    return std::to_string(m) + "," + std::to_string(i) + "," + std::to_string(s);
}

// "m,i,s" with each number inside the shortcut table; false otherwise.
bool parseShortCutKey(const std::string& key, int& m, int& i, int& s) {
    int n[3];
    // pos is the start of the current number. The first two numbers end at a comma and the third
    // at the end of the key, so "1,2" fails for want of a comma and "1,2,3,4" fails because "3,4"
    // is too long for one number.
    size_t pos = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t end = k < 2 ? key.find(',', pos) : key.size();
        // At most two digits per number, so the sum below cannot overflow; an empty number, as in
        // "1,,3", is refused too.
        if (end == std::string::npos || end == pos || end - pos > 2) return false;
        n[k] = 0;
        for (size_t j = pos; j < end; ++j) {
            if (key[j] < '0' || key[j] > '9') return false;
            n[k] = n[k] * 10 + (key[j] - '0');
        }
        pos = end + 1;
    }
    m = n[0], i = n[1], s = n[2];
    // Only the upper bounds need a test, as a minus sign has already failed the digit check.
    return m < int(ShortCutTexts.size()) && i < int(ShortCutTexts[0].size()) && s < int(ShortCutTexts[0][0].size());
}

// Goes by the keys found in the section, so slots without an entry keep their state and a
// malformed or out-of-range key is passed over without stopping the rest.
void readShortCuts(const TIniFile& ini) {
    std::vector<std::string> keys;
    ini.ReadSection(shortCutSection, keys);
    for (const std::string& key : keys) {
        int m, i, s;
        if (!parseShortCutKey(key, m, i, s)) continue;
        const std::string text = ini.ReadString(shortCutSection, key, "");
        ShortCutTexts[size_t(m)][size_t(i)][size_t(s)] = text == NoShortCutText ? "" : text;
        // Marks that the file has an entry for this slot. An empty text with the mark set means
        // "no shortcut", while an unmarked slot is left alone by ReadProgramSettings.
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
    // Commands are numbered from 1, so UserToolCommands needs at least 25 elements; element 0 is
    // not saved.
    for (int i = 1; i <= 24; ++i)
        ini.WriteInteger("UserTool", "Command" + std::to_string(i), UserToolCommands[size_t(i)]);
    ini.WriteInteger("UserTool", "count", UserToolCount);
    ini.WriteInteger("UserTool", "titlecolor", int(UserToolTitleColor));
    ini.WriteInteger("UserTool", "titlefontcolor", int(UserToolTitleFontColor));
    ini.WriteString("UserTool", "title", UserToolTitle);
}

}  // namespace

std::string ProgramSettingsFilePath() {
    // The name used when no application object exists, since applicationFilePath needs one.
    // Otherwise the file follows the executable: draw.exe uses draw.ini, and a renamed copy gets
    // its own settings.
    std::string name = "qelvra";
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    return FindFileIgnoringCase(SettingsFolder(), name + ".ini");
}

void ReadProgramSettingsFile(const std::string& path) {
    const TIniFile ini(path);
    for (const Setting& s : settings()) readSetting(ini, s);
    ReadUserColours(ini);
    // Near-white backgrounds become pure white: 0xFFFFF5 turns into 0xFFFFFF, while 0xFFFFF0
    // stays. This and the next check must follow the table loop, which loads the values.
    if (BackColour > 0xFFFFF0) BackColour = 0xFFFFFF;
    // Only 3, 5, 10 and 100 are accepted; a 7 in the file becomes 10.
    if (Snappixel != 3 && Snappixel != 5 && Snappixel != 10 && Snappixel != 100) Snappixel = 10;
    const std::string templateName = ini.ReadString("Kankyo", "default.qel", "");
    if (!templateName.empty()) TemplateIniName = templateName;
    readShortCuts(ini);
}

bool WriteProgramSettingsFile(const std::string& path) {
    TIniFile ini(path);
    for (const Setting& s : settings()) writeSetting(ini, s);
    WriteUserColours(ini);
    // The toolbox layout is written only while the toolbox is enabled; K12Click is one place that
    // enables it.
    if (UserToolEnable) writeUserTool(ini);
    if (ShortCutsChanged) writeShortCuts(ini);
    // The placeholder must stay out of the file, or the next start would load it as a template
    // name.
    if (TemplateIniName != templateNotChosen) ini.WriteString("Kankyo", "default.qel", TemplateIniName);
    // The one result that tells of a failed save; WriteProgramSettings turns false into the error
    // message.
    return ini.UpdateFile();
}

void TMainForm::ReadProgramSettings() {
    ReadProgramSettingsFile(ProgramSettingsFilePath());
    // Shortcuts of the main window's own menus take effect now; the drawing
    // window applies those of its menus itself.
    for (int m = 0; m < ShortCutMenuCount; ++m)
        for (int i = 1; IsMainWindowMenu(m) && i <= ShortCutRowCount; ++i)
            for (int s = 1; s <= ShortCutSubCount; ++s)
                if (ShortCutSet[size_t(m)][size_t(i)][size_t(s)] && ShortCutKept(m, i, s)) ApplyMainShortCut(*this, m, i, s);
    // View1Click sets the ticks of KToolBox2 to KToolBox4 from their flags but not this one, so it
    // is set here, after the flag has been read.
    oolBox1->setChecked(UseToolBox4 != 0);
}

void TMainForm::WriteProgramSettings() {
    const std::string path = ProgramSettingsFilePath();
    if (!WriteProgramSettingsFile(path)) MessageDlg(path + "\n" + SaveFailedMessage(), mtError, mbOK);
}

void ApplyMainShortCut(TMainForm& form, int m, int i, int s) {
    // Maps the shortcut table's menu number to an index in menus, with -1 for a menu the main
    // window does not own: 6 leads to index 2, View1, and 3 is turned away below.
    static const int menuOf[ShortCutMenuCount] = {0, 1, -1, -1, -1, -1, 2, 3, 4};
    QMenu* menus[5] = {form.File1, form.Edit1, form.View1, form.Window1, form.Help1};
    // The range tests on m must stay ahead of menuOf[m], which they protect.
    if (m < 0 || m >= ShortCutMenuCount || menuOf[m] < 0 || !ShortCutKept(m, i, s)) return;
    const ShortCutRow& row = ShortCutRowOf(m, i);
    // Finds an entry by its exact caption. A null menu or caption, or no match, gives nullptr, and
    // the shortcut is then skipped without a message.
    auto byCaption = [](QMenu* menu, const char* caption) -> QAction* {
        for (QAction* it : menu && caption ? menu->actions() : QList<QAction*>())
            if (it->text() == QString::fromUtf8(caption)) return it;
        return nullptr;
    };
    // Row 3 of the first menu is reached by position, not caption; s counts from 1, so slot 0,3,1
    // is OpenAgainItems[0].
    QAction* a = m == 0 && i == 3 ? form.OpenAgainItems[s - 1] : byCaption(menus[menuOf[m]], row.item);
    // For a List row the action found so far only opens a submenu, so the search goes one level
    // down for entry s. Row 3 of the first menu is left out because its action is already the
    // final one.
    if (a && row.kind == ShortCutRowKind::List && !(m == 0 && i == 3)) a = byCaption(a->menu(), row.subItems[size_t(s - 1)]);
    if (a) a->setShortcut(ShortCutKeys(ShortCutTexts[size_t(m)][size_t(i)][size_t(s)]));
}
