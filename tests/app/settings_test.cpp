// The program settings file: every key round trips, lengths x 100, missing
// keys and -1 keep the start values, CP932 on disk, shortcuts, write failure.
#include <filesystem>
#include <map>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <gtest/gtest.h>
#include "state/appstate.h"
#include "app/mainform.h"
#include "app/settings.h"
#include "palettes/maketool.h"
#include "state/colour_settings.h"
#include "state/env_settings.h"
#include "state/part_settings.h"
#include "exchange/exchange_settings.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "support/app_fixture.h"
#include "state/text_settings.h"
#include "state/rectangle_settings.h"
#include "state/view3d_settings.h"
#include "state/band.h"
#include "state/windowvars.h"

namespace {

using IniMap = std::map<std::string, std::string>;   // "section|key" -> value, as UTF-8

std::string readBytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// Joins each key to its section, so ObiPos=3 under [Gamen] becomes "Gamen|ObiPos" with the value
// "3". A repeated key keeps its last value, and lines without '=' are passed over.
IniMap parseIni(const std::string& path) {
    IniMap map;
    std::string section, text = SjisToUtf8(readBytes(path));
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // For a last line without a newline, end is text.size(), so pos goes one past it and the
        // loop ends.
        pos = end + 1;
        // The first and last characters are dropped as the brackets. In the other branch the line
        // is cut at its first '=', so a value may hold more of them and may be empty.
        if (line.size() > 1 && line.front() == '[') section = line.substr(1, line.size() - 2);
        else if (size_t eq = line.find('='); eq != std::string::npos)
            map[section + "|" + line.substr(0, eq)] = line.substr(eq + 1);
    }
    return map;
}

// ASSERT_TRUE returns from this helper only: the test is marked as failed, but its body goes on
// after the call.
void writeSjis(const std::string& path, const std::string& utf8) { ASSERT_TRUE(AtomicWriteFile(path, Utf8ToSjis(utf8))); }

void clearShortCuts() {
    for (auto& menu : ShortCutTexts)
        for (auto& item : menu) item.fill("");
    for (auto& menu : ShortCutSet)
        for (auto& item : menu) item.fill(0);
    // With ShortCutsChanged at 0 a write leaves the shortcuts out of the file, so a caller that
    // wants them written has to set it again.
    ShortCutsApplyPending = ShortCutsChanged = 0;
}

// Every variable of the file: distinct values, or all zero and empty; the
// sources of the keys that are only written are left alone on request.
void setEveryVariable(bool distinct, bool writeOnlyToo = true) {
    // Multiplying by k gives the distinct value or zero from one expression, so both sets cover
    // the same variables.
    const int k = distinct ? 1 : 0;
    auto text = [distinct](const char* t) { return distinct ? std::string(t) : std::string(); };
    BackColour = k * 0x123456, ObiColor = k * 0x010203, ObiFontColor = k * 0xFF, ObiPos = k * 3;
    // Lengths go to the file times 100, here 34025. The fractions used in this function are halves
    // and quarters, which a float holds exactly, so the values read back can be compared with ==.
    Monitor = k * 340.25f, Toumei = uint8_t(k * 5), Snappixel = k * 100, JujiColor = k * 0xFF00;
    JujiSenshu = k * 7;
    ToolBox = ToolBox2 = ToolBox3 = UseToolBox4 = uint8_t(k);
    // Flags set to 1 - k are 0 in the distinct set and 1 in the other. A flag that isn't read back
    // therefore keeps the wrong value and shows up in the second file.
    ToolLeft = uint8_t(1 - k), Snap = uint8_t(k), Shosaiido = Beep = uint8_t(1 - k);
    Heimendraw3D = Obichange = Ikkatubyouga = Jujicursor = ShowGrid = uint8_t(k), SmoothDrawing = uint8_t(1 - k);
    TemplateIniName = text("テンプレ.QEL");
    for (auto& f : RecentFiles) f.clear();
    // Slots 0 and 3 are filled and those between stay empty, which checks that an empty slot is
    // still written, as Open1 with no text, and that the later ones keep their numbers.
    if (distinct) RecentFiles[0] = "/home/u/図面.qls", RecentFiles[3] = "/b.dxf";
    dwgconverter = text("/opt/conv/dconvert");
    DxfPolyline = PointGrid = depoly = setteifont = backup = backup2 = basicgroup = uint8_t(k);
    MemoryPriority = uint8_t(1 - k);
    backupinterval = k * 30;
    GridScaleX = k * 1000.0f, GridScaleY = k * 2.5f;
    InitialDir = text("/home/u/図面");
    ZukeiInitialDir = text("/z"), InitialDir2 = text("/i2"), ZukeiInitialDir2 = text("/z2");
    SunpoOff = k * 1.5f, SunpoKankaku = k * 7.25f, sya_l = k * 2.0f, sya_w = k * 0.75f;
    FSSize = k * 20, FSize = k * 25, FWSize = k * 10, sunpoya = uint8_t(k * 2), hikidasisen = uint8_t(k);
    kabe = uint8_t(k), WallBaseWidth = k * 70.0f, sitajip = k * 455.5f;
    // Element 0 has no key: siage11 to siage13 are elements 1 to 3. The last element of siage2 is
    // 0 even in the distinct set, so a zero length is checked as well.
    siage1 = {0, k * 12.0f, k * 9.0f, k * 3.5f};
    siage2 = {0, k * 15.0f, k * 5.5f, 0.0f};
    UserToolEnable = uint8_t(k);
    DrawCommandSet = k, DensetuFont = k * 35, DensetuSenshu = DensetuLayer = uint8_t(k);
    clearShortCuts();
    // Reading the file doesn't bring the values below back. A test that writes, reads and writes
    // again must leave them as they are, or its second file would differ from the first.
    if (!writeOnlyToo) return;
    // Commands are counted from 1, so Command24 is element 24 with the value 240. The colours
    // further down are counted from 0 in memory and from 1 in the file: Color1 is element 0.
    for (int i = 1; i <= 24; ++i) UserToolCommands[size_t(i)] = k * i * 10;
    UserToolCount = k * 24, UserToolTitleColor = k * 0xFF, UserToolTitleFontColor = 0;
    UserToolTitle = text("ユーザー");
    for (int i = 0; i < 16; ++i) UserColours[size_t(i)] = TColor(k * (i + 1) * 1000);
    if (distinct) {   // shortcuts changed by the environment dialog
        ShortCutTexts[0][1][0] = "Ctrl+N";
        ShortCutTexts[2][3][1] = "F5";
        ShortCutsChanged = 1;
    }
}

// Gives each test a directory of its own for the file. The settings themselves are global
// variables that outlive a test, so each test sets those it relies on.
class ProgramSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakePrivateTempDir();
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/qelvra.ini";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so cleaning up can't
        // end the test program.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_, path_;
};

}  // namespace

TEST_F(ProgramSettingsFile, EveryKeyIsWrittenUnderItsNameAndReadBack) {
    setEveryVariable(true);
    ASSERT_TRUE(WriteProgramSettingsFile(path_));
    const IniMap written = parseIni(path_);
    // Worked out by hand from setEveryVariable(true): 0x123456 is 1193046, and a wall width of
    // 70.0 times 100 is 7000. Only the keys listed here are looked up, so a new key in the file
    // doesn't fail this part.
    const IniMap expected = {
        {"Gamen|BackGround", "1193046"}, {"Gamen|ObiColor", "66051"}, {"Gamen|ObiFontColor", "255"},
        {"Gamen|ObiPos", "3"}, {"Gamen|Monitor", "34025"}, {"Gamen|Toumei", "5"}, {"Gamen|Snappixel", "100"},
        {"Gamen|JujiColor", "65280"}, {"Gamen|JujiSenshu", "7"}, {"Gamen|ToolBox", "1"}, {"Gamen|ToolBox2", "1"},
        {"Gamen|ToolBox3", "1"}, {"Gamen|ToolBox4", "1"}, {"Gamen|ToolLeft", "0"}, {"Gamen|Snap", "1"},
        {"Gamen|Shosaiido", "0"}, {"Gamen|Beep", "0"}, {"Gamen|3Dheimendraw", "1"}, {"Gamen|Obichange", "1"},
        {"Gamen|Ikkatubyouga", "1"}, {"Gamen|Jujicursor", "1"}, {"Gamen|Grid", "1"}, {"Gamen|Smooth", "0"},
        {"Kankyo|default.qel", "テンプレ.QEL"},
        {"Menu|Open0", "/home/u/図面.qls"}, {"Menu|Open1", ""}, {"Menu|Open3", "/b.dxf"}, {"Menu|Open9", ""},
        {"Convert|dwgconverter", "/opt/conv/dconvert"}, {"Convert|DXFpoly", "1"},
        {"Sonota|pGrid", "1"}, {"Sonota|depoly", "1"}, {"Sonota|setteifont", "1"}, {"Sonota|backup", "1"},
        {"Sonota|backup2", "1"}, {"Sonota|basicgroup", "1"}, {"Sonota|memoryyusen", "0"},
        {"Sonota|backupinterval", "30"}, {"Sonota|Gridscalex", "100000"}, {"Sonota|Gridscaley", "250"},
        {"Sonota|InitialDir", "/home/u/図面"}, {"Sonota|ZukeiInitialDir", "/z"}, {"Sonota|InitialDir2", "/i2"},
        {"Sonota|ZukeiInitialDir2", "/z2"},
        {"Sunpo|sunpooff", "150"}, {"Sunpo|sunpokankaku", "725"}, {"Sunpo|sya_l", "200"}, {"Sunpo|sya_w", "75"},
        {"Sunpo|fssize", "20"}, {"Sunpo|fsize", "25"}, {"Sunpo|fwsize", "10"}, {"Sunpo|sunpoya", "2"},
        {"Sunpo|hikidasisen", "1"},
        {"Kabe|kabe", "1"}, {"Kabe|sitajiw", "7000"}, {"Kabe|sitajip", "45550"}, {"Kabe|siage11", "1200"},
        {"Kabe|siage12", "900"}, {"Kabe|siage13", "350"}, {"Kabe|siage21", "1500"}, {"Kabe|siage22", "550"},
        {"Kabe|siage23", "0"},
        {"UserTool|enable", "1"}, {"UserTool|Command1", "10"}, {"UserTool|Command24", "240"},
        {"UserTool|count", "24"}, {"UserTool|titlecolor", "255"}, {"UserTool|titlefontcolor", "0"},
        {"UserTool|title", "ユーザー"},
        {"TokubetuDraw|tokubetudraw", "1"},
        {"Densetu|font", "35"}, {"Densetu|senshu", "1"}, {"Densetu|layer", "1"},
        {"Color|Color1", "1000"}, {"Color|Color16", "16000"},
        {"ShortCut|0,1,0", "Ctrl+N"}, {"ShortCut|2,3,1", "F5"},
    };
    for (const auto& [key, value] : expected) {
        auto it = written.find(key);
        // An ASSERT, because the next line reads through the iterator and must not do so at the
        // end of the map.
        ASSERT_NE(it, written.end()) << key;
        EXPECT_EQ(it->second, value) << key;
    }
    // Read back over other values and write again: the same file.
    setEveryVariable(false, false);
    ReadProgramSettingsFile(path_);
    // setEveryVariable cleared this flag, and without it the second file would lack the shortcuts
    // that the first one holds.
    ShortCutsChanged = 1;
    const std::string again = dir_ + "/again.ini";
    ASSERT_TRUE(WriteProgramSettingsFile(again));
    // Compares the whole maps, so keys missing from the list above are covered too: one that is
    // written but read back wrongly makes the files differ.
    EXPECT_EQ(parseIni(again), written);
    EXPECT_EQ(Monitor, 340.25f);
    EXPECT_EQ(siage1[3], 3.5f);
    EXPECT_EQ(RecentFiles[0], "/home/u/図面.qls");
    EXPECT_EQ(ShortCutSet[2][3][1], 1);
}

TEST_F(ProgramSettingsFile, IsCp932OnDisk) {
    setEveryVariable(true);
    ASSERT_TRUE(WriteProgramSettingsFile(path_));
    const std::string bytes = readBytes(path_);
    EXPECT_NE(bytes.find("Open0=" + Utf8ToSjis("/home/u/図面.qls")), std::string::npos);
    EXPECT_NE(bytes.find("title=" + Utf8ToSjis("ユーザー")), std::string::npos);
    // The literal is UTF-8 in this source, so finding its bytes would mean that the text was
    // written without conversion.
    EXPECT_EQ(bytes.find("図面"), std::string::npos) << "no UTF-8 in the file";
}

TEST_F(ProgramSettingsFile, MissingKeysAndMinusOneKeepTheStartValues) {
    setEveryVariable(false);
    // Start values that differ from zero, so a key wrongly taken as 0 or -1 can be told from one
    // that was left alone.
    ObiPos = 1, FSSize = 15, SunpoKankaku = 5.0f, Snap = 1, dwgconverter = "keep", Snappixel = 10;
    ShortCutTexts[1][2][0] = "Ctrl+C";
    // 16777213 is 0xFFFFFD, just above the limit for white, and a Monitor of 34000 is 340.00.
    // Shortcut keys such as 0,99,0 and x stand among good ones to check that these are still
    // taken.
    writeSjis(path_,
              "[Gamen]\nObiPos=-1\nMonitor=34000\nBackGround=16777213\n"
              "[Sunpo]\nfssize=-1\nsunpokankaku=-1\n"
              "[Convert]\ndwgconverter=\n"
              "[Menu]\nOpen0=/データ/図面.qls\n"
              "[Kankyo]\ndefault.qel=設定.QEL\n"
              "[ShortCut]\n0,1,0=Ctrl+N\n1,2,0=(なし)\n9,1,1=Ctrl+X\n0,99,0=Ctrl+Y\nx=Ctrl+Z\n");
    ReadProgramSettingsFile(path_);
    EXPECT_EQ(ObiPos, 1);
    EXPECT_EQ(FSSize, 15);
    EXPECT_EQ(SunpoKankaku, 5.0f);
    EXPECT_EQ(Snap, 1) << "a missing flag stays as it is";
    EXPECT_EQ(dwgconverter, "keep") << "an empty text stays as it is";
    EXPECT_EQ(Snappixel, 10);
    EXPECT_EQ(Monitor, 340.0f);
    EXPECT_EQ(BackColour, 0xFFFFFFu) << "above 0xFFFFF0 becomes white";
    EXPECT_EQ(RecentFiles[0], "/データ/図面.qls");
    EXPECT_EQ(TemplateIniName, "設定.QEL");
    EXPECT_EQ(ShortCutTexts[0][1][0], "Ctrl+N");
    EXPECT_EQ(ShortCutTexts[1][2][0], "") << "(なし) removes the shortcut";
    EXPECT_EQ(ShortCutSet[1][2][0], 1);
    EXPECT_EQ(ShortCutsApplyPending, 1);
}

TEST_F(ProgramSettingsFile, SnapRadiusAndBackgroundAreChecked) {
    const struct {
        const char* line;
        int snap;
        TColor back;
    } cases[] = {{"Snappixel=7", 10, 0x00FF00}, {"Snappixel=100", 100, 0x00FF00}, {"Snappixel=3", 3, 0x00FF00},
                 {"BackGround=16777215", 10, 0xFFFFFF}, {"BackGround=16777200", 10, 0xFFFFF0}};
    for (const auto& c : cases) {
        // Both start values are set again for each row, since a refused value leaves the variable
        // as it was: after Snappixel=3 the BackGround rows would otherwise find 3 and not 10. The
        // last row is the limit itself, 0xFFFFF0, which is kept.
        Snappixel = 10, BackColour = 0x00FF00;
        writeSjis(path_, std::string("[Gamen]\n") + c.line + "\n");
        ReadProgramSettingsFile(path_);
        EXPECT_EQ(Snappixel, c.snap) << c.line;
        EXPECT_EQ(BackColour, c.back) << c.line;
    }
}

TEST_F(ProgramSettingsFile, ConditionalSectionsAreLeftAlone) {
    setEveryVariable(false);
    writeSjis(path_, "[Kankyo]\ndefault.qel=Old.QEL\n[UserTool]\ncount=3\n");
    TemplateIniName = "ファイル";   // the environment dialog chose no file
    UserToolEnable = 0;
    ShortCutTexts[0][1][0] = "Ctrl+N";   // unchanged in this run: not written
    // The write goes over the file made above and must keep the keys it doesn't write: Old.QEL and
    // count=3 can only come from there.
    ASSERT_TRUE(WriteProgramSettingsFile(path_));
    const IniMap written = parseIni(path_);
    EXPECT_EQ(written.at("Kankyo|default.qel"), "Old.QEL");
    EXPECT_EQ(written.at("UserTool|count"), "3");
    EXPECT_EQ(written.at("UserTool|enable"), "0");
    EXPECT_EQ(written.count("UserTool|Command1"), 0u);
    EXPECT_EQ(written.count("ShortCut|0,1,0"), 0u);
}

TEST_F(ProgramSettingsFile, AFileThatCannotBeWrittenIsReported) {
    // The folder missing was never created, so there is no place for the file and the call must
    // return false.
    EXPECT_FALSE(WriteProgramSettingsFile(dir_ + "/missing/qelvra.ini"));
}

// The main window: shortcuts of its own menus at once, the monitor width
// from the file over the screen's, a failed write in a message.
class MainWindowSettings : public AppFixture {
protected:
    void SetUp() override {
        // The base class comes first here and last in TearDown, so the program's window exists
        // whenever the folder is set or removed.
        AppFixture::SetUp();
        dir_ = MakePrivateTempDir();
        SetProgramFolder(dir_);
    }
    void TearDown() override {
        // Has to come before the base class closes the window, or the close would write settings
        // into a folder that has just been removed.
        UseSettingsFile = false;   // the close writes no settings
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        AppFixture::TearDown();
    }
    std::string dir_;
};

TEST_F(MainWindowSettings, ShortCutsOfTheMainMenusApplyAtShow) {
    const std::string path = ProgramSettingsFilePath();
    // Makes sure that the program folder was changed before anything is written, so that the test
    // can't overwrite a settings file outside its own directory. rfind from position 0 tests for a
    // prefix.
    ASSERT_EQ(path.rfind(dir_ + "/", 0), 0u) << path;
    writeSjis(path, "[Gamen]\nMonitor=34000\nToolBox4=1\n"
                    "[ShortCut]\n0,1,1=Ctrl+N\n0,3,3=Ctrl+2\n0,12,3=Ctrl+M\n1,1,1=(なし)\n6,6,2=Shift+F2\n8,4,1=F1\n");
    // Gives the item a shortcut to lose, so that the empty text expected below proves that (なし)
    // took it away.
    mainForm()->CutItem->setShortcut(QKeySequence("Ctrl+X"));
    UseSettingsFile = true;
    mainForm()->FormShow();
    EXPECT_EQ(Monitor, 340.0f) << "the file's value replaces the screen's";
    // A menu item that isn't found gives "?" and a readable failure instead of a crash.
    // PortableText keeps the key names the same whatever the system's language.
    auto keys = [](QAction* a) { return a ? a->shortcut().toString(QKeySequence::PortableText).toStdString() : "?"; };
    EXPECT_EQ(keys(mainForm()->FileNewItem), "Ctrl+N");
    // The third number of the key 0,3,3 counts from 1 and the array from 0, so it reaches element
    // 2.
    EXPECT_EQ(keys(mainForm()->OpenAgainItems[2]), "Ctrl+2");
    EXPECT_EQ(keys(mainForm()->MPP1), "Ctrl+M");
    EXPECT_EQ(keys(mainForm()->CutItem), "");
    EXPECT_EQ(keys(menuAction("&View", "ToolBoxの整列", "画面右")), "Shift+F2");
    EXPECT_EQ(keys(menuAction("&Help", "ﾊﾞｰｼﾞｮﾝ情報")), "F1");
    QAction* joined = menuAction("&View", "ToolBoxの一体化");
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->isChecked());
}

TEST_F(MainWindowSettings, TheUserToolboxIsMadeAtShowOnlyWhenEnabled) {
    for (int enable : {0, 1}) {
        SCOPED_TRACE(enable);
        delete MakeTool;
        // Emptied in each round, so that the 5 expected when the toolbox is enabled can only come
        // from the file.
        UserToolCommands = {};
        writeSjis(ProgramSettingsFilePath(),
                  "[UserTool]\nenable=" + std::to_string(enable) + "\nCommand1=5\ncount=2\n");
        UseSettingsFile = true;
        mainForm()->FormShow();
        EXPECT_EQ(MakeTool != nullptr, enable == 1);
        EXPECT_EQ(MakeToolOpen, enable);
        EXPECT_EQ(UserToolCommands[1], enable ? 5 : 0) << "the layout is read as the window is made";
        if (MakeTool) EXPECT_FALSE(MakeTool->isVisible());
    }
    // The window and these variables are global and outlast the fixture, so they are put back for
    // the tests that follow.
    delete MakeTool;
    UserToolEnable = 0;
    UserToolCount = 0;
    UserToolCommands = {};
}

TEST_F(MainWindowSettings, AFailedWriteIsReported) {
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directory(ProgramSettingsFilePath());
    // The answer must be waiting before the call, which opens its message and needs the reply
    // before it returns.
    ScriptedAnswers::push(mrOk);
    // Drops the dialogs recorded earlier, so that the count of one below is this message alone.
    ClearShownDialogs();
    mainForm()->WriteProgramSettings();
    // Stops here if no message came, because the next line reads the first element.
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_NE(ShownDialogs()[0].text.find("保存できません。"), std::string::npos);
}
