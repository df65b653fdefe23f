// Each drawing window works on the slot it was made for: two windows of one
// file name, or with the very same caption, never reach each other's drawing.
#include <gtest/gtest.h>
#include <filesystem>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "store/drawings.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/toolstate.h"
#include "platform/files.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

// Counts the records live at the drawing's present step, not the records stored, so a record that
// a deletion or an undo leaves in the store without being live adds nothing.
int liveEntities(uint8_t d) {
    int n = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += EntityLive(e.Step, d);
    return n;
}

// A file that cannot be read comes back as an empty string. SetUp asserts that original_ is not
// empty, so a failed read later cannot pass as equal to it.
std::string readAll(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : std::string();
}

// The two ways two windows come to look alike.
struct Likeness { const char* name; bool sameCaption; };
const Likeness kLikenesses[] = {
    {"one file name in two folders", false},
    {"captions made identical", true},
};

// The two open windows and their slots.
struct Pair {
    TMDIChild* first = nullptr;
    TMDIChild* second = nullptr;
    uint8_t a = 0, b = 0;
};

// Both folders hold the same bytes under the same file name, so the folder is all that tells the
// two paths apart. original_ keeps those bytes as the yardstick for what a save may change.
class WindowSlot : public DrawingWindowFixture {
protected:
    // plan.qls with two lines, the same file in two folders; the fixture's
    // drawing writes it and closes.
    void SetUp() override {
        // An ASSERT inside a helper returns from that helper only; the wrapper is what ends the
        // caller as well. The tests below wrap openBoth, activate and closeAll for the same
        // reason.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        for (std::string* dir : {&dirA_, &dirB_}) {
            *dir = MakePrivateTempDir();
            ASSERT_FALSE(dir->empty());
        }
        // Two lines, from x 0 to 100 and from 50 to 150: these are the 2 live records the tests
        // expect in an untouched drawing.
        for (float x : {0.0f, 50.0f}) {
            TDrawEntity& e = entityTemplate(1, DrawingStep[d]);
            e.X1 = x;
            e.X2 = x + 100;
            AddEntityFromTemplate();
        }
        ASSERT_TRUE(mainForm()->SaveActiveDrawingAs(planA(), FileFormat::Qls));
        // Closed before the tests start, because openBoth asserts that its own two windows are the
        // only ones open.
        closeDrawing(w);
        fs::copy_file(planA(), planB());
        original_ = readAll(planA());
        ASSERT_FALSE(original_.empty());
        ClearShownDialogs();
    }
    void TearDown() override {
        // The windows go first and their folders after them. The error_code overload keeps a
        // folder that cannot be removed from throwing out of the teardown.
        DrawingWindowFixture::TearDown();
        std::error_code ec;
        for (const std::string& dir : {dirA_, dirB_}) fs::remove_all(dir, ec);
    }

    std::string planA() const { return dirA_ + "/plan.qls"; }
    std::string planB() const { return dirB_ + "/plan.qls"; }

    // Opens plan.qls of folder A, then of folder B, through File > 開く; the
    // second window may then carry the first one's caption.
    void openBoth(const Likeness& likeness, Pair& p) {
        // Each answer is queued before its menu press, since the file dialog takes it while the
        // press is still running.
        for (const std::string& path : {planA(), planB()}) {
            DialogAnswer answer;
            answer.files = {path};
            ScriptedAnswers::push(answer);
            pressMenu("&File", "開く");
        }
        ASSERT_EQ(mainForm()->MDIChildCount(), 2) << likeness.name;
        p.first = mainForm()->MDIChildren(0);
        p.second = mainForm()->MDIChildren(1);
        p.a = p.first->Slot();
        p.b = p.second->Slot();
        ASSERT_NE(p.a, p.b) << likeness.name;
        // The caption changes only after both slots have been read, so the likeness comes after
        // the windows were told apart.
        if (likeness.sameCaption) p.second->SetCaption(p.first->Caption());
    }

    void activate(TMDIChild* window) {
        mainForm()->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        processEvents();
        ASSERT_EQ(mainForm()->ActiveMDIChild(), window);
        ASSERT_EQ(CurrentDrawing, window->Slot());
    }

    // With the modified mark cleared first, each window closes as a drawing with nothing left to
    // save. The final count keeps one likeness from leaking windows into the next.
    void closeAll() {
        for (TMDIChild* window : drawingWindows()) {
            DrawingModified[window->Slot()] = 0;
            closeDrawing(window);
        }
        ASSERT_EQ(mainForm()->MDIChildCount(), 0);
    }

    std::string dirA_, dirB_, original_;
};

}  // namespace

TEST_F(WindowSlot, AnEditOfTheSecondWindowStaysInItsDrawing) {
    for (const Likeness& likeness : kLikenesses) {
        Pair p;
        ASSERT_NO_FATAL_FAILURE(openBoth(likeness, p));
        ASSERT_NO_FATAL_FAILURE(activate(p.second));
        p.second->MenuItem("K99")->trigger();   // 全削除
        EXPECT_EQ(liveEntities(p.a), 2) << likeness.name;
        EXPECT_EQ(DrawingModified[p.a], 0) << likeness.name;
        EXPECT_EQ(liveEntities(p.b), 0) << likeness.name;
        EXPECT_EQ(DrawingModified[p.b], 1) << likeness.name;

        // Each window saves its own drawing to its own file.
        for (TMDIChild* window : {p.first, p.second}) {
            ASSERT_NO_FATAL_FAILURE(activate(window));
            pressMenu("&File", "上書き保存");
        }
        // The first drawing was saved without an edit, so its file must match the original byte
        // for byte; the second lost its two lines, so its file must differ.
        EXPECT_EQ(readAll(planA()), original_) << likeness.name;
        EXPECT_NE(readAll(planB()), original_) << likeness.name;
        EXPECT_EQ(DrawingPath[p.a], planA()) << likeness.name;
        EXPECT_EQ(DrawingPath[p.b], planB()) << likeness.name;
        ASSERT_NO_FATAL_FAILURE(closeAll());
        // Folder B now holds the emptied drawing. Copying A over it gives the next likeness two
        // equal files again; without overwrite_existing the copy would fail on the existing file.
        fs::copy_file(planA(), planB(), fs::copy_options::overwrite_existing);
    }
}

TEST_F(WindowSlot, UndoInAWindowUndoesInItsDrawing) {
    for (const Likeness& likeness : kLikenesses) {
        Pair p;
        ASSERT_NO_FATAL_FAILURE(openBoth(likeness, p));
        ToolMode = 1;
        EditCommand = EditCommand2 = 0;
        p.first->MenuItem("K99")->trigger();
        p.second->MenuItem("K99")->trigger();
        ASSERT_EQ(liveEntities(p.a) + liveEntities(p.b), 0) << likeness.name;
        ASSERT_NO_FATAL_FAILURE(activate(p.first));
        // The undo is asked of the window that is not active. If it followed the active window
        // instead, p.a would get its 2 records back and p.b would stay at 0.
        p.second->UndoGo();
        EXPECT_EQ(liveEntities(p.a), 0) << likeness.name;
        EXPECT_EQ(liveEntities(p.b), 2) << likeness.name;
        p.first->UndoGo();
        EXPECT_EQ(liveEntities(p.a), 2) << likeness.name;
        ASSERT_NO_FATAL_FAILURE(closeAll());
    }
}

TEST_F(WindowSlot, ClosingAWindowFreesItsOwnSlot) {
    for (const Likeness& likeness : kLikenesses) {
        Pair p;
        ASSERT_NO_FATAL_FAILURE(openBoth(likeness, p));
        ASSERT_NO_FATAL_FAILURE(activate(p.first));
        // The first window is active while the second closes, so freeing the current drawing's
        // slot instead of the window's own would show up in the checks below.
        closeDrawing(p.second);
        ASSERT_EQ(drawingWindows(), std::vector<TMDIChild*>{p.first}) << likeness.name;
        EXPECT_EQ(DrawingSlotFree[p.b], 1) << likeness.name;
        EXPECT_EQ(DrawingSlotFree[p.a], 0) << likeness.name;
        EXPECT_EQ(DrawingPath[p.a], planA()) << likeness.name;
        ASSERT_NE(DrawingEntities[p.a], nullptr) << likeness.name;
        EXPECT_EQ(liveEntities(p.a), 2) << likeness.name;
        // The slot given back is the next drawing's; the open window keeps its own.
        TMDIChild* again = makeDrawing();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Slot(), p.b) << likeness.name;
        // Making a drawing may have moved CurrentDrawing to the new slot; the handler, called
        // directly, must bring it back to the slot of its own window.
        p.first->FormActivate();
        EXPECT_EQ(CurrentDrawing, p.a) << likeness.name;
        ASSERT_NO_FATAL_FAILURE(closeAll());
    }
}
