// Settings files: lookup rules, number parsing, layout kept on rewrite,
// CP932 on disk and failed writes.
#include "platform/files.h"
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

void RunWithFileSizeLimit(long bytes, const std::function<void()>& fn);   // files_test.cpp

namespace {

// Gives each test a settings file path in a private folder of its own. No file exists there until
// put() or a TIniFile writes it, which the test of a missing file relies on.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakePrivateTempDir();
        // With an empty folder name the path would become /Qelvra.ini in the root, so the test
        // stops here.
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/Qelvra.ini";
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0700);
        // Needs the mode restored just before: a test that leaves the folder at 0500 would keep
        // its file from being deleted.
        fs::remove_all(dir_);
    }
    void put(const std::string& bytes) { ASSERT_TRUE(AtomicWriteFile(path_, bytes)); }
    std::string onDisk() const {
        std::string bytes;
        ReadFileBytes(path_, bytes);
        return bytes;
    }
    std::string dir_, path_;
};

// The blanks around keys, values and section names are deliberate, as is the lower case of
// default.qel. Title holds CP932 bytes, which must read back as 壁ｶﾍﾞ.
const char kSample[] =
    "; written by hand\r\n"
    "[Gamen]\r\n"
    "  ToolLeft = 1  \r\n"
    "Beep=0\r\n"
    "Hex1=$FF\r\n"
    "Hex2=0x1F\r\n"
    "HexAll=$FFFFFFFF\r\n"
    "Neg=-12\r\n"
    "Plus=+7\r\n"
    "Junk=12abc\r\n"
    "Empty=\r\n"
    "Huge=99999999999\r\n"
    "Float= 2.5 \r\n"
    "Exp=-1.5E3\r\n"
    "Comma=2,5\r\n"
    "Quoted=\" two  words \"\r\n"
    "Title=\x95\xc7\xb6\xcd\xde\r\n"
    "\r\n"
    "[ kankyo ]\r\n"
    "default.qel=Default.QEL\r\n";

TEST_F(IniFileTest, ReadsWithTheRulesOfTheWindowsFunctions) {
    put(kSample);
    TIniFile ini(path_);
    const struct {
        const char* section;
        const char* key;
        std::string value;   // "<def>" when the default comes back
    } strings[] = {
        {"GAMEN", "toolleft", "1"},         {"Gamen", "Empty", ""},
        {"gamen", "Quoted", " two  words "}, {"Gamen", "Title", "壁ｶﾍﾞ"},
        {"Kankyo", "Default.QEL", "Default.QEL"}, {"Gamen", "Missing", "<def>"},
        {"Nowhere", "Beep", "<def>"},
    };
    // The marker default keeps a key with an empty value, which gives an empty string, apart from
    // a key that is missing.
    for (const auto& c : strings) EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.value) << c.key;

    const struct {
        const char* key;
        // Hex digits fill 32 bits, so $FFFFFFFF is -1, while a decimal too large for an int gives
        // the default. So does text that is a number only at its start: 12abc is not 12, and 2.5
        // is not 2.
        int value;
    } ints[] = {{"ToolLeft", 1}, {"Beep", 0},  {"Hex1", 255}, {"Hex2", 31},   {"HexAll", -1}, {"Neg", -12},
                {"Plus", 7},     {"Junk", -5}, {"Empty", -5}, {"Huge", -5},   {"Float", -5},  {"Missing", -5}};
    for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("Gamen", c.key, -5), c.value) << c.key;

    // In this line and the next the default is the opposite of the stored value, so a default
    // returned by mistake shows.
    EXPECT_TRUE(ini.ReadBool("Gamen", "ToolLeft", false));
    EXPECT_FALSE(ini.ReadBool("Gamen", "Beep", true));
    EXPECT_TRUE(ini.ReadBool("Gamen", "Junk", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Gamen", "Float", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Gamen", "Exp", 0), -1500);
    // The default, not 2: a decimal comma makes the whole value unreadable instead of ending the
    // number.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Gamen", "Comma", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Gamen", "Junk", 9), 9);

    EXPECT_TRUE(ini.SectionExists("KANKYO"));
    EXPECT_TRUE(ini.ValueExists("gamen", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Gamen", "Nothing"));
    std::vector<std::string> names;
    ini.ReadSections(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Gamen", "kankyo"}));
    ini.ReadSection("Kankyo", names);
    EXPECT_EQ(names, std::vector<std::string>{"default.qel"});
    // names still holds default.qel from the call before, so an unknown section must empty the
    // list, not leave it alone.
    ini.ReadSection("Nowhere", names);
    EXPECT_TRUE(names.empty());
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreatedByReading) {
    {
        TIniFile ini(path_);
        EXPECT_EQ(ini.ReadString("Gamen", "x", "d"), "d");
        EXPECT_EQ(ini.ReadInteger("Gamen", "x", 3), 3);
        EXPECT_FALSE(ini.SectionExists("Gamen"));
    }
    // Looked at after the block, since destroying a TIniFile also writes what is pending.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniFileTest, RewriteKeepsCommentsAndOrderAndStoresCp932) {
    put("top=kept\r\n; note\r\n[Gamen]\r\nBeep=0\r\n; about Beep\r\nToolBox=1\r\n\r\n[Sunpo]\r\nfssize=15\r\n");
    {
        // UpdateFile is not called in this block; the changes reach the disk when ini is destroyed
        // at its end.
        TIniFile ini(path_);
        ini.WriteInteger("gamen", "BEEP", 1);          // in place, spelling of the file kept
        ini.WriteString("GAMEN", "Title", "壁ｱ");      // appended at the end of its section
        ini.WriteBool("Densetu", "layer", true);       // new section at the end
        EXPECT_EQ(ini.ReadString("Gamen", "title", ""), "壁ｱ");
    }
    // Title goes in above the blank line that parts the sections, not below it, and the key before
    // the first section stays.
    EXPECT_EQ(onDisk(),
              "top=kept\r\n; note\r\n[Gamen]\r\nBeep=1\r\n; about Beep\r\nToolBox=1\r\nTitle=\x95\xc7\xb1\r\n\r\n"
              "[Sunpo]\r\nfssize=15\r\n[Densetu]\r\nlayer=1\r\n");
}

TEST_F(IniFileTest, ErasedSectionComesBackAtTheEnd) {
    put("[A]\nx=1\n[B]\ny=2\nz=3\n[C]\nw=4\n");
    {
        TIniFile ini(path_);
        ini.EraseSection("b");
        EXPECT_FALSE(ini.SectionExists("B"));
        EXPECT_EQ(ini.ReadInteger("B", "y", 0), 0);
        // Starts a new [B] after [C]. Its keys follow the order of these writes, z before y, and
        // nothing of the erased section returns.
        ini.WriteInteger("B", "z", 5);
        ini.WriteInteger("B", "y", 6);
        ini.DeleteKey("A", "X");
        EXPECT_TRUE(ini.UpdateFile());
    }
    // [A] stays as a bare header after losing its only key, and the added lines end in bare line
    // feeds like the rest of the file.
    EXPECT_EQ(onDisk(), "[A]\n[C]\nw=4\n[B]\nz=5\ny=6\n");
    TIniFile again(path_);
    std::vector<std::string> names;
    again.ReadSections(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B"}));
    again.ReadSection("B", names);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "y"}));
}

// Stray carriage returns in a file of bare line feeds belong to no name or
// value, so what is written beside them reads back after the rewrite.
TEST_F(IniFileTest, StrayCarriageReturnsAreBlanks) {
    // The section header also lacks its closing bracket and must still be read as Gamen.
    put("x=0\n[Gamen\r\r\nBeep=1\r\r\n");
    {
        TIniFile ini(path_);
        std::vector<std::string> names;
        ini.ReadSections(names);
        EXPECT_EQ(names, (std::vector<std::string>{"Gamen"}));
        EXPECT_EQ(ini.ReadInteger("Gamen", "Beep", 0), 1);
        ini.WriteInteger("Gamen", "ToolBox", 2);
        EXPECT_TRUE(ini.UpdateFile());
    }
    TIniFile again(path_);
    EXPECT_EQ(again.ReadInteger("Gamen", "Beep", 0), 1);
    EXPECT_EQ(again.ReadInteger("Gamen", "ToolBox", 0), 2);
}

TEST_F(IniFileTest, WritesOnlyWhenSomethingChanged) {
    put("[Gamen]\r\nBeep = 1\r\n");
    TIniFile ini(path_);
    // Equal to the stored value, so it is no change; a rewritten line would lose the blanks around
    // its equals sign, as the last expectation shows. The key added and deleted next must cancel
    // out too.
    ini.WriteInteger("Gamen", "Beep", 1);
    ini.WriteString("Gamen", "Title", "x");
    ini.DeleteKey("Gamen", "Title");
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(onDisk(), "[Gamen]\r\nBeep = 1\r\n");
    ini.WriteInteger("Gamen", "Beep", 0);
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(onDisk(), "[Gamen]\r\nBeep=0\r\n");
}

TEST_F(IniFileTest, TwoObjectsOnOneFileKeepEachOthersChanges) {
    put("[Menu]\r\nOpen0=a.qls\r\n");
    {
        TIniFile first(path_);
        // Both objects are open before either writes. The second must put its own changes onto the
        // file as the first left it; writing out what it knew at the start would lose Open1.
        TIniFile second(path_);
        first.WriteString("Menu", "Open1", "b.qls");
        second.WriteString("Gamen", "Beep", "0");
        second.EraseSection("Sunpo");
        EXPECT_TRUE(first.UpdateFile());
        EXPECT_TRUE(second.UpdateFile());
        EXPECT_EQ(second.ReadString("Menu", "Open1", ""), "b.qls");   // re-read when written
    }
    EXPECT_EQ(onDisk(), "[Menu]\r\nOpen0=a.qls\r\nOpen1=b.qls\r\n[Gamen]\r\nBeep=0\r\n");
}

TEST_F(IniFileTest, LineBreaksInAValueCannotForgeKeysOrSections) {
    {
        TIniFile ini(path_);
        ini.WriteString("Menu", "Open0", "a.qls\r\n[Gamen]\nBeep=0");
    }
    TIniFile ini(path_);
    EXPECT_FALSE(ini.SectionExists("Gamen"));
    // Each carriage return or line feed becomes one blank, so the pair gives two and the lone line
    // feed one, and the value stays on a single line.
    EXPECT_EQ(ini.ReadString("Menu", "Open0", ""), "a.qls  [Gamen] Beep=0");
}

// Makes LC_NUMERIC a locale with a decimal comma, compiling one into a private
// folder when the system has none; false when that is not possible.
bool useDecimalCommaLocale(const std::string& scratch) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) return true;
    std::string command = "localedef -i de_DE -f UTF-8 '" + scratch + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    ::setenv("LOCPATH", scratch.c_str(), 1);
    // LOCPATH is set for this one call only, so that later locale lookups search the system's
    // usual places again.
    bool ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    return ok;
}

TEST_F(IniFileTest, FloatsUseADecimalPointInAnyLocale) {
    std::string scratch = MakePrivateTempDir();
    bool german = useDecimalCommaLocale(scratch);
    // The locale is already loaded by now and no longer needs its folder.
    fs::remove_all(scratch);
    if (!german || std::localeconv()->decimal_point != std::string(",")) {
        // The locale belongs to the whole process, so it is put back before leaving, or later
        // tests would run with a decimal comma.
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a decimal comma";
    }
    // Numbers are written with up to 15 significant digits. 0.0001 is still plain and 0.00001
    // turns to 1E-5; 123456789012345 has 15 digits and is plain, while 1e15 needs 16 and becomes
    // 1E15.
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.5, "2.5"},           {-0.1, "-0.1"},    {100, "100"},       {1.0 / 3, "0.333333333333333"},
                 {0.0001, "0.0001"},     {0.00001, "1E-5"}, {1e-6, "1E-6"},     {123456789012345, "123456789012345"},
                 {1e15, "1E15"},         {1.5e20, "1.5E20"}};
    {
        TIniFile ini(path_);
        // The expected text serves as the key as well, so each case has its own line in the file.
        for (const auto& c : cases) ini.WriteFloat("F", c.text, c.value);
    }
    TIniFile ini(path_);
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadString("F", c.text, ""), c.text);
        // A third cut to 15 digits is off by about one part in 1e15, within the tolerance of
        // 1e-14.
        EXPECT_NEAR(ini.ReadFloat("F", c.text, 0), c.value, std::abs(c.value) * 1e-14) << c.text;
    }
    ini.WriteString("F", "comma", "2,5");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "comma", 7), 7);
    std::setlocale(LC_NUMERIC, "C");
}

TEST_F(IniFileTest, FailedWriteKeepsTheOldFileAndReportsIt) {
    {
        TIniFile ini(dir_ + "/no such folder/Qelvra.ini");
        ini.WriteInteger("Gamen", "Beep", 1);
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_FALSE(fs::exists(dir_ + "/no such folder"));

    put("[Gamen]\r\nBeep=1\r\n");
    TIniFile ini(path_);
    ini.WriteString("Gamen", "Title", std::string(10000, 'x'));
    // Starts as true so that the check below also fails if the callback is never run.
    bool written = true;
    RunWithFileSizeLimit(1000, [&] { written = ini.UpdateFile(); });
    EXPECT_FALSE(written);
    EXPECT_EQ(onDisk(), "[Gamen]\r\nBeep=1\r\n");
    // The settings file is the folder's single entry: a failed write must leave no partial file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // The change is still pending and goes out once writing works again.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(onDisk(), "[Gamen]\r\nBeep=1\r\nTitle=" + std::string(10000, 'x') + "\r\n");
}

TEST_F(IniFileTest, ReadOnlyFolderFailsTheWrite) {
    put("[Gamen]\r\nBeep=1\r\n");
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
    // The superuser, for one, is not held back by the mode bits, and then the write below would
    // succeed.
    if (::access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "a read-only folder is writable for this user";
    TIniFile ini(path_);
    ini.WriteInteger("Gamen", "Beep", 0);
    EXPECT_FALSE(ini.UpdateFile());
    // The object goes on answering with the unsaved value, while the disk keeps the old one.
    EXPECT_EQ(ini.ReadInteger("Gamen", "Beep", 9), 0);
    EXPECT_EQ(onDisk(), "[Gamen]\r\nBeep=1\r\n");
}

}  // namespace
