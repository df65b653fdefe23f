// JWW files through the File menu: ｲﾝﾎﾟｰﾄ > JWW, 開く, the recent files
// and the command line open a window; a file that cannot be read changes
// nothing.
#include <filesystem>
#include <fstream>
#include <functional>
#include "app/mainform.h"
#include "exchange/jww/jww_read.h"
#include "platform/files.h"
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "exchange/file_menu_support_test.h"
#include "support/jww_writer.h"
#include "window/mdichild.h"


namespace {

// A plan at 1/50 on layer "壁" with a line and a Japanese text.
std::string plan() {
    JwwWriter::Header h;
    h.groups[0].scale = 50;
    // The current layer differs from layer 1, which has the name and the line, so a check cannot
    // pass by mixing the two up.
    h.groups[0].currentLayer = 2;
    h.layerNames[0][1] = "壁";
    h.groupNames[0] = "平面図";
    JwwWriter w(h);
    // The count goes ahead of the entities, so it must match the two written below.
    w.count(2);
    w.line({.layer = 1}, 0, 0, 10, 0);
    w.text({}, {.text = "平面図"});
    return w.bytes();
}

class JwwFileMenu : public FileMenuFolderTest {};

// The order of the ways counts: the recent-files way opens entry 0, which the ways before it have
// put there. Each pass closes its window, so the next one again expects exactly one.
TEST_F(JwwFileMenu, EveryWayInOpensAWindowNamedAfterTheFile) {
    const std::string file = write("plan.jww", plan());
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"ｲﾝﾎﾟｰﾄ > JWW", [&] { answerOpen(file); pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "JWW"); }},
        {"開く", [&] { answerOpen(file); pressMenu("&File", "開く"); }},
        {"recent files", [&] { mainForm()->OpenAgainClick(0); }},
        {"command line", [&] {
             // The path is queued and the done counter set to 0 before the timer handler is called
             // by hand, so the file is still waiting when it runs.
             CommandLineFiles = {file};
             CommandLineDone = 0;
             mainForm()->Timer1Timer();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        // Stops the test when no window opened, since drawingWindows()[0] below needs one.
        ASSERT_EQ(mainForm()->MDIChildCount(), 1);
        const uint8_t d = CurrentDrawing;
        EXPECT_EQ(drawingWindows()[0]->Caption(), "plan.jww(" + dir + ")");
        EXPECT_EQ(RecentFiles[0], file);
        // Opening the same file again must leave one entry, not push a second copy down the list.
        EXPECT_EQ(RecentFiles[1], "");
        EXPECT_EQ(DrawingStep[d], 1);
        EXPECT_EQ(DrawingScale[d], 50);
        // The slot's stored scale is not enough: the working state of the active window has to
        // take over the file's values too.
        EXPECT_EQ(ScaleDenominator, 50);
        EXPECT_EQ(CurrentLayer, 2);
        EXPECT_EQ(DrawingLayerNames[d][0][1], "壁");
        EXPECT_EQ(DrawingGroupNames[d][0], "平面図");
        std::vector<std::string> texts;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Kind == ekText) texts.push_back(e.Text);
        EXPECT_EQ(texts, std::vector<std::string>{"平面図"});
        EXPECT_EQ(shownMessages().size(), 0u);
        closeDrawing(drawingWindows()[0]);
        // Clears the shown messages so that the next pass counts only its own.
        ClearShownDialogs();
    }
    // The file's names stay its own: a new drawing does not take them.
    answerOpen(file);
    pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "JWW");
    ASSERT_NE(makeDrawing(), nullptr);
    EXPECT_NE(DrawingLayerNames[CurrentDrawing][0][1], "壁");
    EXPECT_NE(DrawingGroupNames[CurrentDrawing][0], "平面図");
}

TEST_F(JwwFileMenu, AFileThatCannotBeReadOpensNoWindowAndChangesNothing) {
    const std::string whole = plan();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"missing", ""},
        {"ten bytes", whole.substr(0, 10)},
        {"cut inside the header", whole.substr(0, 2000)},
    };
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    // A marker that a failed open would push down if it added its file to the list.
    RecentFiles[0] = "/w/before.QLS";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".jww";
        // The missing case writes nothing, so its path names a file that does not exist and its
        // empty bytes go unused.
        const std::string file = std::string(c.name) == "missing" ? dir + "/" + name : write(name, c.bytes);
        ClearShownDialogs();
        const uint8_t count = DrawingCount, current = CurrentDrawing;
        answerOpen(file);
        // Answers are used in the order pushed: the path for the open dialog, then OK for the
        // error box.
        ScriptedAnswers::push(mrOk);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "JWW");
        // Comparing the whole list also shows that the message came just once.
        EXPECT_EQ(shownMessages(), std::vector<std::string>{file + "を開けません"});
        EXPECT_EQ(statusText(), file + "を開けません");
        EXPECT_EQ(mainForm()->MDIChildCount(), 1);
        EXPECT_EQ(DrawingCount, count);
        EXPECT_EQ(CurrentDrawing, current);
        EXPECT_EQ(RecentFiles[0], "/w/before.QLS");
    }
}

// ｲｸｽﾎﾟｰﾄ > JWW and 名前を付けて保存 write the active drawing; the drawing
// stays changed and its own file; a folder that cannot be written says so.
TEST_F(JwwFileMenu, ExportsWriteTheActiveDrawingAndChangeNothing) {
    const std::string file = write("plan.jww", plan());
    answerOpen(file);
    pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "JWW");
    const uint8_t d = CurrentDrawing;
    // Set by hand, because a flag that is already 0 could not show whether an export clears it.
    DrawingModified[d] = 1;
    auto answerSave = [](const std::string& path) {
        DialogAnswer a;
        a.text = path;
        // The format is chosen by its place in the dialog's filter list; 4 stands for JWW here.
        a.filterIndex = 4;
        ScriptedAnswers::push(a);
    };
    for (const char* menu : {"ｲｸｽﾎﾟｰﾄ", "名前を付けて保存."}) {
        SCOPED_TRACE(menu);
        // The menu name's first byte keeps the two targets apart: in UTF-8 they are copy239.jww
        // and copy229.jww. The mask keeps the number positive where char is signed.
        const std::string target = dir + "/copy" + std::to_string(*menu & 0xFF) + ".jww";
        answerSave(target);
        if (std::string(menu) == "ｲｸｽﾎﾟｰﾄ") pressMenu("&File", menu, "JWW");
        else pressMenu("&File", menu);
        EXPECT_EQ(statusText(), "保存しました");
        EXPECT_EQ(DrawingModified[d], 1);
        EXPECT_EQ(DrawingPath[d], file);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(target, bytes));
        const std::string name = "/w/copy.jww";
        FileContext c;
        // The reader takes the installed fonts from its context, so the test names one itself.
        c.Read.InstalledFonts = {"ＭＳ ゴシック"};
        // Reading into the batch slot leaves the open drawing in slot d untouched for the checks
        // of the next pass.
        const uint8_t r = BatchSlot;
        ASSERT_TRUE(ReadJwwBytes(bytes, name, r, c).Ok);
        EXPECT_EQ(DrawingScale[r], 50);
        EXPECT_EQ(DrawingLayerNames[r][0][1], "壁");
        int lines = 0, texts = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[r])) {
            lines += e.Kind == ekLine;
            texts += e.Kind == ekText && e.Text == "平面図";
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(texts, 1);
        // The slot's lists are released here because the next pass reads into the same slot.
        FreeDrawingLists(r);
    }
    // The folder does not exist, and the export must report that without creating it.
    answerSave(dir + "/gone/plan.jww");
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "JWW");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。\nフォルダが見つかりません。"});
    EXPECT_FALSE(std::filesystem::exists(dir + "/gone"));
    EXPECT_EQ(DrawingModified[d], 1);
}

}  // namespace
