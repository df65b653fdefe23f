// DRA-CAD MPP files through the File menu: every way in, the batch
// conversion, files that cannot be read, and the export item.
#include <filesystem>
#include <functional>
#include "app/mainform.h"
#include "exchange/file_menu_support_test.h"
#include "exchange/mpp/mpp_read.h"
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be loaded is reported by name, and the empty string returned lets the test
// run on.
std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(std::string(QELVRA_TEST_DATA) + "/mpp/" + name, bytes)) << name;
    return bytes;
}

// Counts the entities whose Step is 1, the value they have right after a file is read; others in
// the slot are passed over.
int liveEntities(uint8_t d) {
    int n = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += e.Step == 1;
    return n;
}

class MppFileMenu : public FileMenuFolderTest {};

TEST_F(MppFileMenu, EveryWayInOpensAWindowNamedAfterTheFile) {
    const std::string file = write("room.mpp", fixture("room.mpp"));
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    // The order matters: the recent files entry opens item 0, which the ways before it have put
    // there. The lambdas run later, inside the loop, one window at a time.
    const Way ways[] = {
        {"ｲﾝﾎﾟｰﾄ > MPP", [&] { answerOpen(file); pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "MPP"); }},
        {"開く", [&] { answerOpen(file); pressMenu("&File", "開く"); }},
        {"recent files", [&] { mainForm()->OpenAgainClick(0); }},
        {"command line", [&] { EXPECT_TRUE(mainForm()->OpenFileByExtension(file)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        ASSERT_EQ(mainForm()->MDIChildCount(), 1);
        // Taken after opening, since the window may get another slot on each pass.
        const uint8_t d = CurrentDrawing;
        EXPECT_EQ(drawingWindows()[0]->Caption(), "room.mpp(" + dir + ")");
        EXPECT_EQ(RecentFiles[0], file);
        // Opening the same path again must not list it twice, so the second entry stays empty
        // through all four ways.
        EXPECT_EQ(RecentFiles[1], "");
        EXPECT_EQ(DrawingStep[d], 1);
        EXPECT_EQ(liveEntities(d), 10);
        EXPECT_EQ(PaperWidth, 80);   // 8000 wide at 1/100
        // The title is compared by its first 22 bytes, not characters: the Japanese characters
        // take three bytes each in UTF-8. The counts add up to the ten entities checked above, 5 +
        // 2 + 3.
        EXPECT_EQ(mainForm()->windowTitle().toStdString().substr(0, 22), "線 5  円 2  文字 3");
        std::vector<std::string> texts;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Kind == ekText) texts.push_back(e.Text);
        EXPECT_EQ(texts, (std::vector<std::string>{"居間", "台所  キッチン", "PLAN 1/100"}));
        EXPECT_EQ(shownMessages().size(), 0u);
        // Closes the window and forgets the dialogs, so that the next way again finds one window
        // and no messages.
        closeDrawing(drawingWindows()[0]);
        ClearShownDialogs();
    }
}

TEST_F(MppFileMenu, BatchConversionReadsIntoTheHiddenSlotWithoutAWindow) {
    // The extension is in capitals here, so the conversion has to accept both cases; the result is
    // named room.QLS in the same folder.
    const std::string room = write("room.MPP", fixture("room.mpp"));
    const std::string plan = write("plan.mpp", fixture("plan.mpp"));
    const uint8_t count = DrawingCount;
    DialogAnswer a;
    a.files = {room, plan};
    ScriptedAnswers::push(a);
    pressMenu("&File", "QLSﾌｧｲﾙへ連続変換");
    // These checks stand before the loop below, which opens windows itself.
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    EXPECT_EQ(DrawingCount, count);
    EXPECT_EQ(RecentFiles[0], "");
    EXPECT_EQ(shownMessages().size(), 0u);
    for (const char* converted : {"/room.QLS", "/plan.QLS"}) {
        SCOPED_TRACE(converted);
        ASSERT_TRUE(fs::exists(dir + converted));
        EXPECT_TRUE(mainForm()->OpenFileByExtension(dir + converted));
    }
    // The plan was opened last, so the current drawing is that one: three lines, an arc and a
    // text.
    EXPECT_EQ(liveEntities(CurrentDrawing), 5);
}

TEST_F(MppFileMenu, AFileThatCannotBeReadChangesNothing) {
    const struct {
        const char* name;
        std::string bytes;   // a file never written: missing
    } cases[] = {
        {"missing", ""},
        {"short", fixture("line.mpp").substr(0, 1024 + 2 * 2 + 3)},
        {"no terminator", fixture("no-terminator.mpp")},
    };
    // An open drawing and a filled recent list give the failed import something it could damage;
    // the values noted in the loop are compared afterwards.
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    RecentFiles[0] = "/w/before.QLS";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".mpp";
        // The missing case is never written to the folder, so its empty bytes are not used. The
        // short case ends seven bytes after the 1024 byte header, in the middle of a 16-bit word.
        const std::string file = std::string(c.name) == "missing" ? dir + "/" + name : write(name, c.bytes);
        ClearShownDialogs();
        const uint8_t count = DrawingCount, current = CurrentDrawing;
        const int32_t step = DrawingStep[current];
        answerOpen(file);
        // The second answer closes the message box; the file choice is queued before it because
        // the dialog comes first.
        ScriptedAnswers::push(mrOk);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "MPP");
        EXPECT_EQ(shownMessages(), std::vector<std::string>{MppNotMppMessage});
        EXPECT_EQ(mainForm()->MDIChildCount(), 1);
        EXPECT_EQ(DrawingCount, count);
        EXPECT_EQ(CurrentDrawing, current);
        EXPECT_EQ(DrawingStep[current], step);
        EXPECT_EQ(RecentFiles[0], "/w/before.QLS");
        EXPECT_EQ(RecentFiles[1], "");
    }
}

TEST_F(MppFileMenu, TheExportItemSaysTheFormatIsOnlyRead) {
    makeDrawing();
    ScriptedAnswers::push(mrOk);
    // No file name is queued, just the OK for the message. The folder has had nothing written to
    // it, so finding it empty shows that no export was made.
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "MPP");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"コード作成中"});
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
