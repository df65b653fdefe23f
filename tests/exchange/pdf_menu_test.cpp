// File > ｲｸｽﾎﾟｰﾄ > PDF, SVG and the hidden VML: the save dialog with the one
// entry of the format, a name typed without extension, a cancelled dialog, a
// file that cannot be written.
#include <filesystem>
#include <QAction>
#include <QApplication>
#include "exchange/dxf_write_support_test.h"
#include "state/mainwindow.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace {

// Starts the application with a new drawing holding one line, and a private directory for the
// exported files. The tests queue the answers to the dialogs first and then press the menu entry,
// since the answers must be waiting when the dialogs open.
class PdfMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
        makeDrawing();
        TDrawEntity line;
        line.Kind = ekLine;
        line.LineType = 1;
        // The line takes the drawing's current step, so it counts as present and not as undone.
        line.Step = DrawingStep[CurrentDrawing];
        line.X1 = 1000, line.Y1 = 1000, line.X2 = 2000, line.Y2 = 1000;
        DrawingEntities[CurrentDrawing]->Add(TDrawEntity::Init(nullptr, line));
        // Dialogs from the set-up are forgotten, so the first one a test sees is the save dialog.
        ClearShownDialogs();
    }
    void TearDown() override {
        // The application is closed down before its directory goes. The error code keeps a failed
        // removal from throwing out of the teardown.
        AppFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Queues one answer for the next save dialog: the typed path and the button.
    static void answerSave(const std::string& path, int result = mrOk) {
        DialogAnswer a;
        a.text = path;
        a.result = result;
        ScriptedAnswers::push(a);
    }
    std::string dir;
};

TEST_F(PdfMenu, ANameWithoutExtensionIsSavedAsPdf) {
    answerSave(dir + "/plan");
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "PDF");
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().front().text, "*.PDF|*.PDF");
    std::string bytes;
    // The typed name was "plan", so finding plan.PDF proves the extension was added, in capitals.
    ASSERT_TRUE(ReadFileBytes(dir + "/plan.PDF", bytes));
    EXPECT_EQ(bytes.substr(0, 10), "%PDF-1.3\r\n");
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 "), std::string::npos);
    EXPECT_TRUE(shownMessages().empty());
    // Qt returns null when no override cursor is set, so a waiting pointer left behind by the
    // export would show here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PdfMenu, ACancelledDialogWritesNothing) {
    // The dialog carries a complete, usable name, so only the cancel button can be the reason that
    // no file appears.
    answerSave(dir + "/plan.PDF", mrCancel);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "PDF");
    EXPECT_FALSE(std::filesystem::exists(dir + "/plan.PDF"));
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(PdfMenu, AFileThatCannotBeWrittenSaysSoAndGivesThePointerBack) {
    for (const auto& [item, name] : {std::pair{"PDF", "/taken.PDF"}, std::pair{"SVG", "/taken.svgz"}}) {
        SCOPED_TRACE(item);
        ClearShownDialogs();
        SetStatusText("");
        // A directory under the wanted name makes writing impossible whatever rights the user has.
        std::filesystem::create_directory(dir + name);
        answerSave(dir + name);
        DialogAnswer replace;
        replace.result = mrYes;
        ScriptedAnswers::push(replace);   // the name is taken: replace it
        // Three dialogs need answers in this order: the save dialog, the question about replacing,
        // and the error message.
        ScriptedAnswers::push(DialogAnswer{});
        pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", item);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。\n同じ名前のフォルダがあります。"});
        EXPECT_TRUE(std::filesystem::is_directory(dir + name));
        // The status text was emptied before the export, so it also shows that no success was
        // reported.
        EXPECT_EQ(statusText(), "");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// What the export leaves out stays in the drawing as it was.
std::vector<int32_t> stepsOf(uint8_t d) {
    // The steps in record order, so that a record lost, added or changed in its step makes two
    // lists differ.
    std::vector<int32_t> out;
    for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d])) out.push_back(e.Step);
    return out;
}

TEST_F(PdfMenu, SvgAndTheHiddenVmlSaveThroughTheirOwnEntryAndKeepTheDrawing) {
    struct Case {
        const char* item;
        const char* filter;
        const char* file;
        std::string start;    // the file's first bytes
        const char* status;
    };
    const Case cases[] = {
        {"SVG", "*.svgz|*.svgz", "plan.svgz", "\x1f\x8b", "保存しました。"},
        {"VML", "*.HTM|*.HTM", "plan.HTM", "<html lang=\"ja\"", ""},
    };
    TDrawEntity circle;
    circle.Kind = ekCircle, circle.Step = DrawingStep[CurrentDrawing];
    // The circle's box has no width, X1 = X2 = 500, while its height is 800.
    circle.X1 = circle.X2 = 500, circle.Y1 = 100, circle.Y2 = 900;
    DrawingEntities[CurrentDrawing]->Add(TDrawEntity::Init(nullptr, circle));
    TDrawEntity point;
    point.Kind = ekPoint, point.Step = DrawingStep[CurrentDrawing];
    DrawingEntities[CurrentDrawing]->Add(TDrawEntity::Init(nullptr, point));
    // Steps and modified mark are taken after the last Add and before the first export; taken
    // earlier, they would differ through the test's own additions.
    const std::vector<int32_t> steps = stepsOf(CurrentDrawing);
    const uint8_t modified = DrawingModified[CurrentDrawing];
    EXPECT_FALSE(menuAction("&File", "ｲｸｽﾎﾟｰﾄ", "VML")->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ClearShownDialogs();
        answerSave(dir + "/cancelled", mrCancel);
        // The action is triggered directly, because the VML entry is hidden and cannot be clicked.
        // The cancelled run comes first and must leave the steps alone too.
        menuAction("&File", "ｲｸｽﾎﾟｰﾄ", c.item)->trigger();
        EXPECT_EQ(stepsOf(CurrentDrawing), steps);
        answerSave(dir + "/plan");
        menuAction("&File", "ｲｸｽﾎﾟｰﾄ", c.item)->trigger();
        // One dialog from the cancelled run and one from the saved run.
        ASSERT_EQ(ShownDialogs().size(), 2u);
        EXPECT_EQ(ShownDialogs().back().text, c.filter);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(dir + "/" + c.file, bytes));
        // An svgz file is gzip data, which begins with the bytes 1f 8b; the VML file is plain HTML
        // text.
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        // VML runs after SVG and expects an empty text, so the message of the SVG export must be
        // gone by then.
        EXPECT_EQ(statusText(), c.status);
        EXPECT_TRUE(shownMessages().empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(stepsOf(CurrentDrawing), steps);
        EXPECT_EQ(DrawingModified[CurrentDrawing], modified);
    }
    // Just plan.svgz and plan.HTM: the cancelled runs left no file, and the exports no temporary
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

}  // namespace
