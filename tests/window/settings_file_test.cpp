// Environment-settings files: the writer's keys and order as an independent
// INI reader sees them, values read back, the three scopes, bad files.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "dialogs/settings_file.h"
#include "platform/files.h"
#include "platform/programstate.h"
#include "platform/sjis.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "support/configparser_check.h"

namespace {

// Runs the settings writer and reader against global program variables, inside a temporary folder
// that serves as the program folder. A typical test sets variables, writes a file, puts other
// values in the variables and reads the file back, so what they hold then must have come from
// disk. Because those variables outlive a test, they are reset both before and after it. Files are
// handled as Shift-JIS on disk and as UTF-8 in the test code.
class SettingsFile : public ::testing::Test {
protected:
    // The folder is set after the reset, an order ValuesReadBack repeats for each of its cases.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SetProgramFolder(dir.path().toStdString());
        SetNewDrawingSettings();
    }
    void TearDown() override { ResetProgramState(); }

    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    // Takes UTF-8 so that cases can spell Japanese names directly. Binary mode keeps the line ends
    // exactly as the string gives them.
    void writeFile(const std::string& name, const std::string& utf8) const {
        std::ofstream(path(name), std::ios::binary) << Utf8ToSjis(utf8);
    }
    // Undoes the Shift-JIS encoding, so searches can use UTF-8 literals and a plain "\n" after a
    // value.
    std::string readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = SjisToUtf8(s.str());
        std::erase(text, '\r');   // lines as the INI layer ends them, compared without
        return text;
    }

    // googletest builds a new fixture for each test, so files left by one test are never seen by
    // another. The folder goes when the fixture is destroyed.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SettingsFile, WriterKeysInOrderAsAnIndependentReaderSeesThem) {
    // The array counts pages from 0 and holds 100 for 1/1, so 2.0 here is page 2 at 1/50. The file
    // stores a hundred times that: 2.0 becomes 200, and an untouched page's 100 becomes 10000.
    PageScales[1] = 2.0f;
    PageNames[11] = "設備";
    LayerNames[3] = "";
    LayerLineTypes[1] = 4;
    LayerColors[1] = 0xFF;
    // Colours are written as signed 32-bit numbers, so this one must appear as -1 and not as
    // 4294967295.
    PrtColor[17] = TColor(-1);
    PrtThick[3] = 35;
    PrtSenshu[3][3] = 2.5f;
    // Element 0 is a filler. The seven settings sit at 1 to 7, which is why the check below reads
    // k + 1.
    SpecialLayers = {0, -1, 2, 3, 4, 5, 6, 15};
    for (uint8_t flag : {0, 1}) {
        SCOPED_TRACE(int(flag));
        SaveSpecialLayers = flag;
        // A name for each pass keeps the second write from landing on the first file, whose
        // contents would otherwise be merged into the result.
        const std::string name = "Order" + std::to_string(flag) + ".QEL";
        ASSERT_TRUE(WriteSettingsFile(path(name)));
        // The skip leaves the whole test, so without the tools only the flag 0 file gets written
        // and its contents go unchecked.
        if (!haveConfigparser()) GTEST_SKIP() << "iconv or python3 missing";

        std::string want;   // sections and keys as the reader prints them, in lower case
        auto key = [&](const std::string& sec, const std::string& k, const std::string& v) {
            want += sec + "|" + k + "=" + v + "\n";
        };
        for (int n = 1; n <= 16; ++n) {
            const std::string sec = "page" + std::to_string(n), ns = std::to_string(n);
            key(sec, "page" + ns, PageNames[size_t(n - 1)]);
            key(sec, "shukushaku" + ns, n == 1 ? "10000" : n == 2 ? "200" : "100");
            for (int m = 1; m <= 16; ++m) {
                // Layers of all pages share one array counted from 1: page 1 layer 3 is 3, page 2
                // layer 1 is 17, page 16 layer 16 is 256.
                const size_t i = size_t((n - 1) * 16 + m);
                key(sec, "layer" + std::to_string(m), LayerNames[i]);
                key(sec, "senshu" + std::to_string(m), std::to_string(LayerLineTypes[i]));
                key(sec, "senshoku" + std::to_string(m), std::to_string(int32_t(LayerColors[i])));
            }
        }
        key("page", "yousi", "A3横");
        for (int i = 1; i <= 17; ++i) {
            key("print", "prtcolor" + std::to_string(i), std::to_string(int32_t(PrtColor[size_t(i)])));
            key("print", "prtthick" + std::to_string(i), std::to_string(PrtThick[size_t(i)]));
        }
        key("print", "fontcolor", "0");
        for (int i = 1; i <= 17; ++i)
            for (int j = 1; j <= 3; ++j)
                key("print", "prtsenshu" + std::to_string(i) + "_" + std::to_string(j),
                    std::to_string(int(std::nearbyint(PrtSenshu[size_t(i)][size_t(j)] * 10))));
        // The special-layer section is expected only when the flag is set. With flag 0 the reader
        // must print nothing after the print keys.
        if (flag) {
            const char* names[] = {"mojilayer", "sunpolayer", "hatchlayer", "zukeilayer", "bitlayer", "tategulayer", "hojolayer"};
            for (int k = 0; k < 7; ++k) key("tokubetulayer", names[k], std::to_string(SpecialLayers[size_t(k + 1)]));
        }
        // Comparing one whole string makes a missing key, an extra key or a changed order fail,
        // not just a wrong value.
        EXPECT_EQ(configparserLines(path(name), path("out.txt")), want);
    }
}

// Each case writes the variables it sets up, or reads a file as given, and
// checks what the variables hold afterwards.
TEST_F(SettingsFile, ValuesReadBack) {
    // The steps are plain function pointers, so the lambdas capture nothing and work on the global
    // variables alone.
    struct Case {
        const char* name;
        const char* file;   // nullptr: write the set-up variables first
        void (*setUp)();
        void (*check)(const std::string& text);
    };
    const Case cases[] = {
        {"page 2 at 1/50", nullptr, [] { PageScales[1] = 2.0f; },
         [](const std::string& text) {
             EXPECT_NE(text.find("shukushaku1=10000\n"), std::string::npos);
             EXPECT_NE(text.find("shukushaku2=200\n"), std::string::npos);
             EXPECT_EQ(PageScales[1], 2.0f);
         }},
        {"page 2 at 1/300 comes back at 1/300", nullptr, [] { PageScales[1] = float(100.0 / 300.0); },
         [](const std::string& text) {
             // 1/300 has no exact decimal form, so only the leading digits are compared. The ratio
             // to page 1 is then rounded: 100 / 0.33333 gives 300.
             EXPECT_NE(text.find("shukushaku2=33.33333"), std::string::npos);
             EXPECT_EQ(std::nearbyint(PageScales[0] / PageScales[1]), 300.0f);
         }},
        {"special and print row 17 at -1, an empty layer name", nullptr,
         [] {
             // Without the flag the section would not be written, and the 3 put in
             // SpecialLayers[1] before reading would remain.
             SaveSpecialLayers = 1;
             SpecialLayers[1] = -1;
             PrtColor[17] = TColor(-1);
             LayerNames[5] = "";
         },
         [](const std::string&) {
             EXPECT_EQ(SpecialLayers[1], -1);
             EXPECT_EQ(PrtColor[17], TColor(-1));
             EXPECT_EQ(LayerNames[5], "");
         }},
        {"names with outer blanks or quotes come back whole", nullptr,
         [] {
             // INI readers commonly trim outer blanks and strip an enclosing pair of quotes. These
             // names cover both, plus a lone quote and quotes inside the text.
             PageNames[0] = "\"一階\"";
             PageNames[1] = "\t二階 ";
             LayerNames[1] = "  壁  ";
             LayerNames[2] = "'x'";
             LayerNames[3] = "\"";
             LayerNames[4] = "a \"b\"";
             Yousi = " A3横";
         },
         [](const std::string&) {
             EXPECT_EQ(PageNames[0], "\"一階\"");
             EXPECT_EQ(PageNames[1], "\t二階 ");
             EXPECT_EQ(LayerNames[1], "  壁  ");
             EXPECT_EQ(LayerNames[2], "'x'");
             EXPECT_EQ(LayerNames[3], "\"");
             EXPECT_EQ(LayerNames[4], "a \"b\"");
             EXPECT_EQ(Yousi, " A3横");
         }},
        {"dash lengths", "[Print]\nprtsenshu3_1=0\nprtsenshu3_2=-4\nprtsenshu3_3=0\nprtsenshu4_3=25\n", nullptr,
         [](const std::string&) {
             // Lengths are stored in tenths, so 25 reads as 2.5. Zero or a negative number gives 1
             // in the first two columns, and zero gives 5 in the third.
             EXPECT_EQ(PrtSenshu[3][1], 1.0f);
             EXPECT_EQ(PrtSenshu[3][2], 1.0f);
             EXPECT_EQ(PrtSenshu[3][3], 5.0f);
             EXPECT_EQ(PrtSenshu[4][3], 2.5f);
         }},
        {"low byte, hexadecimal and out-of-table values",
         "[Page1]\nsenshu1=261\nsenshu2=$10\nsenshu3=0x10\nshukushaku1=abc\n"
         "[TokubetuLayer]\nmojilayer=16\nsunpolayer=-2\nhatchlayer=15\n",
         [] { SpecialLayers = {0, 7, 7, 7, 7, 7, 7, 7}; },
         [](const std::string&) {
             // Only the low byte counts: 261 is 256 + 5, so 5 remains. The two hexadecimal
             // spellings below yield 0, not 16, and a scale that is no number yields 100, which is
             // 1/1.
             EXPECT_EQ(LayerLineTypes[1], 5);
             EXPECT_EQ(LayerLineTypes[2], 0);
             EXPECT_EQ(LayerLineTypes[3], 0);
             EXPECT_EQ(PageScales[0], 100.0f);
             // A value that names no layer of a page is none.
             EXPECT_EQ(SpecialLayers[1], -1);
             EXPECT_EQ(SpecialLayers[2], -1);
             EXPECT_EQ(SpecialLayers[3], 15);
             EXPECT_EQ(SpecialLayers[4], 7) << "an absent key keeps";
         }},
        {"no row 17, no special layers", "[Print]\nprtcolor1=5\n",
         [] {
             // None of these three has a key in the file, so each must survive the read unchanged.
             PrtColor[17] = 77;
             PrtSenshu[17][2] = 3;
             SpecialLayers[4] = 9;
         },
         [](const std::string&) {
             EXPECT_EQ(PrtColor[1], 5u);
             EXPECT_EQ(PrtColor[17], 77u);
             EXPECT_EQ(PrtSenshu[17][2], 3.0f);
             EXPECT_EQ(SpecialLayers[4], 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        SetProgramFolder(dir.path().toStdString());
        SetNewDrawingSettings();
        if (c.setUp) c.setUp();
        if (c.file) writeFile("Case.QEL", c.file);
        else ASSERT_TRUE(WriteSettingsFile(path("Case.QEL")));
        // Taken before the read, so the checks see the text just as it was written.
        const std::string text = readFile("Case.QEL");
        if (!c.file) {
            // What the file brings back, not what was left.
            SetNewDrawingSettings();
            // These values differ from what the third case expects (-1, -1 and an empty name), so
            // a read that skipped a key would show. File cases omit this step because their set-up
            // values must still be there when the read starts.
            SpecialLayers[1] = 3;
            PrtColor[17] = 0;
            LayerNames[5] = "before";
        }
        ReadSettingsFile(path("Case.QEL"), SettingsScope::Whole);
        c.check(text);
    }
}

TEST_F(SettingsFile, OverwriteWithoutTheFlagKeepsTheFilesSpecialLayers) {
    // The 4 here and the 9 in the variable tell the two sources apart: 4 must survive the write
    // without the flag, and 9 must replace it once the flag is set. The section [Mine] shows that
    // unrelated contents are kept.
    writeFile("Keep.QEL", "; notes\n[TokubetuLayer]\nmojilayer=4\n[Mine]\nx=1\n");
    SaveSpecialLayers = 0;
    SpecialLayers[1] = 9;
    ASSERT_TRUE(WriteSettingsFile(path("Keep.QEL")));
    const std::string text = readFile("Keep.QEL");
    EXPECT_NE(text.find("mojilayer=4"), std::string::npos);
    EXPECT_NE(text.find("[Mine]"), std::string::npos);
    EXPECT_EQ(text.find("sunpolayer"), std::string::npos);
    SaveSpecialLayers = 1;
    ASSERT_TRUE(WriteSettingsFile(path("Keep.QEL")));
    EXPECT_NE(readFile("Keep.QEL").find("mojilayer=9"), std::string::npos);
}

TEST_F(SettingsFile, ScopesAndBadFiles) {
    writeFile("Scope.QEL",
              "[Page1]\npage1=平面\nshukushaku1=5000\nlayer1=壁\n[Page]\nyousi=A1横\n"
              "[Print]\nprtcolor2=255\n[TokubetuLayer]\nmojilayer=3\n");
    // Each scope takes less from the same file: everything, then names without scale and paper,
    // then neither names nor scale nor paper. A stored 5000 reads as 50.
    struct Case {
        SettingsScope scope;
        const char* page;
        float scale;
        const char* paper;
    } cases[] = {
        {SettingsScope::Whole, "平面", 50, "A1横"},
        {SettingsScope::KeepScalesAndPaper, "平面", 100, "A3横"},
        {SettingsScope::PrintOnly, "", 100, "A3横"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scope));
        SetNewDrawingSettings();
        // Cleared on each pass, since print colours and special layers are expected from the file
        // in all three scopes and a value left by the pass before would hide a failure.
        PrtColor[2] = 0;
        SpecialLayers[1] = -1;
        ReadSettingsFile(path("Scope.QEL"), c.scope);
        EXPECT_EQ(PageNames[0], c.page);
        EXPECT_EQ(PageScales[0], c.scale);
        EXPECT_EQ(Yousi, c.paper);
        EXPECT_EQ(PrtColor[2], 255u);
        EXPECT_EQ(SpecialLayers[1], 3);
    }

    // A missing file, and bytes that are no INI text, change nothing.
    std::string garbage = "\x89PNG\r\n\x1a\n[Page1\n=\n\xff\xfe[[]]shukushaku1=\x81";
    // The zero bytes are appended separately because a string built from a literal stops at the
    // first one.
    garbage += std::string(3, '\0') + "page1=x";
    // Written raw, since writeFile would run these bytes through the Shift-JIS conversion.
    std::ofstream(path("Bad.QEL"), std::ios::binary) << garbage;
    for (const char* name : {"Missing.QEL", "Bad.QEL"}) {
        SCOPED_TRACE(name);
        SetNewDrawingSettings();
        ReadSettingsFile(path(name), SettingsScope::Whole);
        EXPECT_EQ(PageNames[0], "");
        EXPECT_EQ(PageScales[0], 100.0f);
    }
}

TEST_F(SettingsFile, DefaultFileIsSeededOnceWithTheNewDrawingValues) {
    // A name that differs from a new drawing's empty one shows both that seeding leaves the
    // working variables alone and that it does not write them to the file.
    PageNames[0] = "作業中";
    SeedDefaultSettingsFile();
    EXPECT_EQ(PageNames[0], "作業中");   // the variables stay
    const std::string text = readFile("Default.QEL");
    EXPECT_NE(text.find("shukushaku1=10000\n"), std::string::npos);
    EXPECT_NE(text.find("page1=\n"), std::string::npos);

    // A file of that name in any letter case is the default file.
    std::filesystem::remove(path("Default.QEL"));
    writeFile("default.qel", "[Page1]\npage1=既定\n");
    // The lower-case file must be recognised, so this second call may not create another one, and
    // the template path must carry the spelling found on disk.
    SeedDefaultSettingsFile();
    EXPECT_FALSE(std::filesystem::exists(path("Default.QEL")));
    EXPECT_EQ(TemplateFilePath(), path("default.qel"));
}
