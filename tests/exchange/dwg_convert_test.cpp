// DWG files through the outside converter, with a stand-in converter that
// logs its arguments and writes its output beside its input: the arguments
// by the converter's name, file names that reach it as one argument and run
// nothing, an import named after the DWG file that leaves no temporary file,
// an export that touches nothing but its target, and converters that fail.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <QTimer>
#include <sstream>
#include "state/appstate.h"
#include "app/mainform.h"
#include "state/env_settings.h"
#include "exchange/dxf_support_test.h"
#include "exchange/dxf_write_support_test.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

class DwgConverter : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
        // Our temporary folders go where the test can see them.
        const char* tmp = std::getenv("TMPDIR");
        oldTmp = tmp ? tmp : "";
        hadTmp = tmp != nullptr;
        fs::create_directories(dir + "/tmp");
        fs::create_directories(dir + "/bin");
        setenv("TMPDIR", (dir + "/tmp").c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp) setenv("TMPDIR", oldTmp.c_str(), 1);
        else unsetenv("TMPDIR");
        dwgconverter.clear();
        AppFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What a stand-in converter leaves: a copy of its input, nothing, an
    // empty file, or a part of one before it exits with status 1.
    enum class Output { Copy, Nothing, Empty, PartThenFail };
    // A stand-in converter of this name: logs its argument count and its
    // arguments, one a line, then writes its output beside its input.
    std::string converter(const std::string& name, bool writes = true, const std::string& sleep = "") {
        return converter(name, writes ? Output::Copy : Output::Nothing, sleep);
    }
    std::string converter(const std::string& name, Output output, const std::string& sleep = "") {
        const std::string path = dir + "/bin/" + name;
        std::ofstream(path) << "#!/bin/sh\n"
                            << "log='" << dir << "/args.log'\n"
                            << "echo \"$#\" >>\"$log\"\n"
                            << "for a in \"$@\"; do printf '%s\\n' \"$a\" >>\"$log\"; done\n"
                            << (sleep.empty() ? "" : "sleep " + sleep + "\n")
                            << (output == Output::Nothing ? "exit 0\n" : "")
                            << "case \"$2\" in\n"
                            << "  DXF|-dxf) out=\"${1%.*}.dxf\" ;;\n"
                            << "  DWG|-dwg) out=\"${1%.*}.dwg\" ;;\n"
                            << "  *) exit 3 ;;\n"
                            << "esac\n"
                            << (output == Output::Copy    ? "cp -- \"$1\" \"$out\"\n"
                                : output == Output::Empty ? ": >\"$out\"\n"
                                                          : "head -c 40 -- \"$1\" >\"$out\"\nexit 1\n");
        fs::permissions(path, fs::perms::owner_all);
        useConverter(path);
        return path;
    }
    // The start shows the DWG entries when the settings name a converter.
    void useConverter(const std::string& path) {
        dwgconverter = path;
        mainForm()->DWG1->setVisible(true);
        mainForm()->DWG2->setVisible(true);
    }
    // The lines the converter logged since the last call.
    std::vector<std::string> logged() {
        std::vector<std::string> lines;
        std::istringstream in(readAll(dir + "/args.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        fs::remove(dir + "/args.log");
        return lines;
    }
    // A "DWG file" the stand-in converts by copying: DXF text with one line.
    std::string dwgFile(const std::string& name) {
        const std::string path = dir + "/" + name;
        const DxfPairs header{{9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {9, "$EXTMAX"}, {10, "42000"}, {20, "29700"}};
        std::ofstream(path, std::ios::binary)
            << dxfFile(DxfPairs{{0, "LINE"}, {8, "0"}, {10, "100"}, {20, "200"}, {11, "300"}, {21, "250"}}, {}, header);
        return path;
    }
    bool noTemporaryFile() const { return fs::is_empty(dir + "/tmp"); }
    // 開く with the DWG entry, the last of the list; a message the command shows is answered.
    void openDwg(const std::string& path, bool message = false) {
        DialogAnswer a;
        a.files = {path};
        a.filterIndex = 7;
        ScriptedAnswers::push(a);
        if (message) ScriptedAnswers::push(mrOk);
        pressMenu("&File", "開く");
    }
    // ｲﾝﾎﾟｰﾄ > DWG, whose dialog starts on the DWG entry.
    void importDwg(const std::string& path, bool message) {
        DialogAnswer a;
        a.files = {path};
        ScriptedAnswers::push(a);
        if (message) ScriptedAnswers::push(mrOk);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "DWG");
    }
    void exportDwg(const std::string& path) {
        DialogAnswer a;
        a.text = path;
        ScriptedAnswers::push(a);
        pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "DWG");
    }
    std::string dir, oldTmp;
    bool hadTmp = false;
};

TEST_F(DwgConverter, EachConverterNameGetsItsArguments) {
    struct Case {
        const char* name;
        const char* toDxf;
        const char* toDwg;
    };
    const Case cases[] = {{"dconvertcon", "-dxf", "-dwg"}, {"DConvert.EXE", "DXF", "DWG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        converter(c.name);
        const std::string dwg = dwgFile("my house.dwg");
        openDwg(dwg);
        ASSERT_EQ(mainForm()->MDIChildCount(), 1);
        std::vector<std::string> args = logged();
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(args[0], "2");
        EXPECT_EQ(fs::path(args[1]).filename(), "qemyhouse.dwg");
        EXPECT_EQ(fs::path(args[1]).parent_path().parent_path(), dir + "/tmp");
        EXPECT_EQ(args[2], c.toDxf);
        // The drawing is the DWG file's.
        EXPECT_EQ(drawingWindows()[0]->Caption(), "my house.dwg(" + dir + ")");
        EXPECT_EQ(DrawingPath[CurrentDrawing], dwg);
        EXPECT_EQ(RecentFiles[0], dwg);
        EXPECT_TRUE(noTemporaryFile());

        // The export leaves a DXF file that stands beside the target as it was.
        fs::create_directories(dir + "/out");
        std::ofstream(dir + "/out/plan.dxf") << "mine";
        exportDwg(dir + "/out/plan.dwg");
        args = logged();
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(fs::path(args[1]).filename(), "plan.dxf");
        EXPECT_EQ(fs::path(args[1]).parent_path().parent_path(), dir + "/tmp");
        EXPECT_EQ(args[2], c.toDwg);
        EXPECT_EQ(writtenEntities(readAll(dir + "/out/plan.dwg")).size(), 1u);
        EXPECT_EQ(readAll(dir + "/out/plan.dxf"), "mine");
        EXPECT_EQ(statusText(), "保存しました。");
        EXPECT_TRUE(noTemporaryFile());
        EXPECT_TRUE(shownMessages().empty());
        closeDrawing(drawingWindows()[0]);
        fs::remove_all(dir + "/out");
    }
}

TEST_F(DwgConverter, ANameOfBlanksQuotesAndCommandsIsOneArgumentAndRunsNothing) {
    converter("dconvertcon");
    const std::string odd = "a \"b\" 'c'; $(touch pwned) `touch pwned2` -x";
    openDwg(dwgFile(odd + ".dwg"));
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    std::vector<std::string> args = logged();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(fs::path(args[1]).filename(), "qea\"b\"'c';$(touchpwned)`touchpwned2`-x.dwg");

    fs::create_directories(dir + "/out");
    exportDwg(dir + "/out/" + odd + ".dwg");
    args = logged();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(fs::path(args[1]).filename(), odd + ".dxf");
    EXPECT_TRUE(fs::exists(dir + "/out/" + odd + ".dwg"));
    for (const char* trace : {"pwned", "pwned2"}) {
        EXPECT_FALSE(fs::exists(trace));
        EXPECT_FALSE(fs::exists(dir + "/" + trace));
        EXPECT_FALSE(fs::exists(dir + "/out/" + trace));
    }
}

TEST_F(DwgConverter, AConverterThatFailsSaysSoAndLeavesEverythingAsItWas) {
    struct Case {
        const char* why;
        std::string converter;
    };
    const Case cases[] = {
        {"missing", dir + "/bin/none/dconvertcon"},
        {"of another name", converter("dwg2dxf")},
        {"writing nothing", converter("dconvert", false)},
        {"writing an empty file", converter("DCONVERT", Output::Empty)},
        {"writing part of a file and exiting with 1", converter("dconvert.exe", Output::PartThenFail)},
    };
    const std::string dwg = dwgFile("plan.dwg");
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    const std::string target = dir + "/out.dwg";
    std::ofstream(target) << "before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        useConverter(c.converter);
        ClearShownDialogs();
        importDwg(dwg, true);
        EXPECT_EQ(mainForm()->MDIChildCount(), 1);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"DWGファイルを変換できません。\n" + dwg});
        EXPECT_TRUE(noTemporaryFile());

        ClearShownDialogs();
        DialogAnswer save;
        save.text = target;
        ScriptedAnswers::push(save);
        ScriptedAnswers::push(mrYes);   // the file is there: replace it
        ScriptedAnswers::push(mrOk);
        pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "DWG");
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。"});
        EXPECT_EQ(readAll(target), "before");
        EXPECT_NE(statusText(), "保存しました。");
        EXPECT_TRUE(noTemporaryFile());
        logged();
    }
}

TEST_F(DwgConverter, ADrawingOpenedWhileTheConverterRunsKeepsItsSlot) {
    converter("dconvertcon", false, "0.5");
    // The user opens a new drawing while the converter runs, and then the conversion fails.
    QTimer::singleShot(100, mainForm(), [this] { mainForm()->FileNewItemClick(); });
    importDwg(dwgFile("plan.dwg"), true);
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    makeDrawing();
    makeDrawing();
    std::set<uint8_t> taken;
    for (TMDIChild* w : drawingWindows()) taken.insert(w->Slot());
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken.count(0), 0u);
}

}  // namespace
