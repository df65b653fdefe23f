/*
 * Closes drawing windows one at a time or through the main form, and checks which dialogs came up,
 * whether the window is still listed and what the per-drawing arrays hold afterwards. Answers are
 * queued with ScriptedAnswers::push before the close, in the order the dialogs will ask for them,
 * and ShownDialogs then tells which dialogs appeared. The slot number d links a window to its
 * entries in DrawingModified, DrawingStep, DrawingPath and DrawingSlotFree. It is read from
 * CurrentDrawing right after the window is made, because the next makeDrawing changes
 * CurrentDrawing.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <filesystem>
#include "store/drawings.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/env_settings.h"
#include "platform/dialogs.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

class DrawingWindowClose : public AppFixture {
protected:
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // A changed drawing, saved first under name when one is given.
    TMDIChild* changedDrawing(uint8_t& d, const std::string& name = "") {
        TMDIChild* w = makeDrawing();
        d = CurrentDrawing;
        if (!name.empty()) {
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not
            // compile in a function that returns a pointer.
            EXPECT_TRUE(mainForm()->SaveActiveDrawingAs(path(name), FileFormat::Qls));
            processEvents();
        }
        // The change is written straight into the arrays, after the save, so that nothing the save
        // does to them can undo it. Step 3 is just a nonzero mark: a discarded drawing ends at 0,
        // a kept one must still show 3.
        DrawingModified[d] = 1;
        DrawingStep[d] = 3;
        // Forgets what the preparation showed, so that ShownDialogs()[0] is the first dialog of
        // the close itself.
        ClearShownDialogs();
        return w;
    }
    // Compares pointers without following them, so it may be asked about a window that has already
    // been deleted.
    bool isOpen(TMDIChild* w) const {
        for (TMDIChild* c : drawingWindows())
            if (c == w) return true;
        return false;
    }
    // Removed with the fixture object, and each test gets its own, so file names can repeat
    // between tests.
    QTemporaryDir dir;
};

TEST_F(DrawingWindowClose, UnchangedDrawingClosesSilentlyAndFreesItsSlot) {
    TMDIChild* w = makeDrawing();
    const uint8_t d = CurrentDrawing;
    ClearShownDialogs();
    closeDrawing(w);
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_TRUE(drawingWindows().empty());
    EXPECT_EQ(DrawingSlotFree[d], 1);
    EXPECT_TRUE(DrawingPath[d].empty());
    EXPECT_EQ(DrawingStep[d], 0);
    // The freed slot is handed out again.
    ASSERT_NE(makeDrawing(), nullptr);
    EXPECT_EQ(CurrentDrawing, d);
    EXPECT_EQ(DrawingSlotFree[d], 0);
}

TEST_F(DrawingWindowClose, ChangedDrawingAsksByItsPath) {
    uint8_t d = 0;
    TMDIChild* w = changedDrawing(d);
    ScriptedAnswers::push(mrCancel);
    closeDrawing(w);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::MessageDlg);
    EXPECT_EQ(ShownDialogs()[0].text, "名称未設定1は変更されています。保存しますか?");
    EXPECT_EQ(ShownDialogs()[0].buttons, mbYesNoCancel);
}

// Each answer and what becomes of the window and the drawing.
TEST_F(DrawingWindowClose, AnswersDecideTheClose) {
    struct Case {
        const char* what;
        std::vector<DialogAnswer> answers;
        bool closes;
    };
    // A cancelled file dialog: no path, only the result.
    DialogAnswer cancelDialog;
    cancelDialog.result = mrCancel;
    // The third case needs two answers: Yes on a drawing without a file of its own opens the save
    // dialog, and cancelling that cancels the close too.
    const Case cases[] = {
        {"no", {{mrNo}}, true},
        {"cancel", {{mrCancel}}, false},
        {"yes, save dialog cancelled", {{mrYes}, cancelDialog}, false},
    };
    for (const Case& c : cases) {
        uint8_t d = 0;
        TMDIChild* w = changedDrawing(d);
        const std::string before = DrawingPath[d];
        for (const DialogAnswer& a : c.answers) ScriptedAnswers::push(a);
        closeDrawing(w);
        // Nothing left in the queue proves that the close asked as many questions as the case
        // lists.
        EXPECT_EQ(ScriptedAnswers::pending(), 0u) << c.what;
        EXPECT_EQ(isOpen(w), !c.closes) << c.what;
        if (c.closes) {
            EXPECT_EQ(DrawingSlotFree[d], 1) << c.what;
            EXPECT_EQ(DrawingModified[d], 0) << c.what;
            EXPECT_EQ(DrawingStep[d], 0) << c.what;
        } else {
            EXPECT_EQ(DrawingModified[d], 1) << c.what;
            EXPECT_EQ(DrawingStep[d], 3) << c.what;
            EXPECT_EQ(DrawingPath[d], before) << c.what;
            EXPECT_EQ(DrawingSlotFree[d], 0) << c.what;
            // The window that stayed must be gone before the next case. With the flag cleared it
            // closes without a question, so no further answer is needed.
            DrawingModified[d] = 0;
            closeDrawing(w);
        }
    }
}

TEST_F(DrawingWindowClose, YesOnUntitledSavesThroughTheDialog) {
    uint8_t d = 0;
    TMDIChild* w = changedDrawing(d);
    ScriptedAnswers::push(mrYes);
    // For a file dialog the answer carries the chosen path in text and the chosen file type in
    // filterIndex.
    DialogAnswer file;
    file.text = path("new.qls");
    file.filterIndex = 1;
    ScriptedAnswers::push(file);
    closeDrawing(w);
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[1].kind, DialogKind::SaveFile);
    EXPECT_TRUE(std::filesystem::exists(path("new.qls")));
    EXPECT_FALSE(isOpen(w));
    EXPECT_EQ(DrawingSlotFree[d], 1);
}

TEST_F(DrawingWindowClose, YesOnOwnFormatWritesInPlace) {
    uint8_t d = 0;
    TMDIChild* w = changedDrawing(d, "plan.qls");
    // With the earlier save deleted, the file can exist afterwards only if the close wrote it
    // again.
    std::filesystem::remove(path("plan.qls"));
    ScriptedAnswers::push(mrYes);
    closeDrawing(w);
    // The question alone: a drawing that has its own file does not open the save dialog.
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(path("plan.qls")));
    EXPECT_FALSE(isOpen(w));
}

// A save that fails keeps the window and the changes.
TEST_F(DrawingWindowClose, YesWithFailedSaveKeepsTheWindow) {
    uint8_t d = 0;
    TMDIChild* w = changedDrawing(d);
    DrawingPath[d] = path("missing/plan.qls");   // the folder does not exist
    // Brings the window's caption in line with the path that was set by hand.
    w->SetCaption(DrawingCaption(d));
    ScriptedAnswers::push(mrYes);
    ScriptedAnswers::push(mrOk);   // "保存できません。"
    closeDrawing(w);
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[1].text, "保存できません。\nフォルダが見つかりません。");
    EXPECT_TRUE(isOpen(w));
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(DrawingStep[d], 3);
}

// Foreign formats are written in place only with the overwrite option.
TEST_F(DrawingWindowClose, DxfDrawingWithoutOverwriteOptionGoesThroughTheDialog) {
    uint8_t d = 0;
    TMDIChild* w = changedDrawing(d);
    DrawingPath[d] = path("plan.dxf");
    w->SetCaption(DrawingCaption(d));
    OverwriteForeignFiles = 0;
    ScriptedAnswers::push(mrYes);
    DialogAnswer cancel;
    cancel.result = mrCancel;
    ScriptedAnswers::push(cancel);
    closeDrawing(w);
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[1].kind, DialogKind::SaveFile);
    EXPECT_TRUE(isOpen(w));
    // The window is still open here. Clearing the flag leaves a later close nothing to ask about.
    DrawingModified[d] = 0;
}

// The main window's close closes every drawing window; one kept by its user
// keeps the program open.
TEST_F(DrawingWindowClose, MainWindowCloseAsksEachChangedDrawing) {
    uint8_t d1 = 0, d2 = 0;
    changedDrawing(d1);
    changedDrawing(d2);
    // One window takes the No and closes, the other takes the Cancel and stays, which makes
    // FormClose return false. The test does not rely on which one is asked first.
    ScriptedAnswers::push(mrNo);
    ScriptedAnswers::push(mrCancel);
    EXPECT_FALSE(mainForm()->FormClose());
    processEvents();
    EXPECT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(drawingWindows().size(), 1u);
    // Only the kept window is left to ask, so one answer is enough this time.
    ScriptedAnswers::push(mrNo);
    EXPECT_TRUE(mainForm()->FormClose());
    processEvents();
    EXPECT_TRUE(drawingWindows().empty());
    EXPECT_EQ(DrawingSlotFree[d1], 1);
    EXPECT_EQ(DrawingSlotFree[d2], 1);
}

}  // namespace
