/*
 * Triggers the edit items of a drawing window and checks the global tool state, status text,
 * palette glyphs and selection panel they leave behind. A preset gives the shared variables values
 * the items do not write, so an expected value can only come from the item under test. One table
 * carries the bulk of the expectations, and the smaller tests cover what does not fit a row:
 * flyout flags, 3D refusal, selection filters, macro recording and two settings dialogs. The last
 * test follows delete all through undo and redo by the step numbers of four records.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <cstring>
#include "store/drawings.h"
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "palettes/editoptiondlgs.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "palettes/tooldlg3.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/undo.h"

namespace {

using Btn = TSpeedButton* TToolDlg3::*;
using T = TToolDlg3;

class ModifyMenu : public DrawingWindowFixture {
protected:
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before going on. ToolDlg3 must exist because the tests reach its buttons through member
    // pointers.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ASSERT_NE(ToolDlg3, nullptr);
    }
    // Every tool value a row may write, set to what no row writes.
    void presetToolState() {
        // An item that saves the old tool turns PrevToolMode from 0 into this 7, so the copy is
        // told apart from an untouched value.
        ToolMode = 7;
        PrevToolMode = 0;
        EditCommand = 99;
        EditCommand2 = 15;
        InputPhase = 9;
        // Flags an item clears start at 1 and flags it sets start at 0. Starting from the expected
        // value would let an item that does nothing pass.
        ToolBusyFlag = FirstPointTaken = TypedPointPending = StatusWarning = 1;
        ToolDisplayStale = FlyoutChosen = ToolSwitched = 0;
        DrawCancelPending = 0;
        IdoDlgOpen = AttributeFlyoutOpen = 1;
        TextJoinStep = 3;
        TrimPhase = 1;
        ActiveChamferSide1 = ActiveChamferSide2 = ActiveChamferSlant = 5;
        SetStatusText("before");
        w->DrugPL->hide();
    }
    // Glyphs of one size and format differ in colour alone, and QImage compares by content, so
    // equal images mean that one button's glyph was copied to the other.
    static QImage mark(QRgb colour) {
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(colour);
        return img;
    }
    // Fills the shared template and adds a record from it. The caller picks the step, which
    // decides whether the record counts as live, deleted or undone.
    TDrawEntity* line(int32_t step, float x) {
        TDrawEntity& e = entityTemplate(1, step);
        e.X1 = x;
        e.X2 = x + 10;
        return AddEntityFromTemplate();
    }
    // Liveness is worked out from the record's step against drawing d, so the answer changes with
    // undo and redo while the pointer stays the same.
    bool live(const TDrawEntity* e) const { return EntityLive(e->Step, d); }
};

struct Row {
    const char* item;
    int32_t editCommand, inputPhase;
    // p saves the old ToolMode in PrevToolMode, d sets ToolDisplayStale, c sets FlyoutChosen, b
    // clears ToolBusyFlag, t clears TypedPointPending and s sets ToolSwitched. A missing letter
    // means the preset value must survive.
    const char* flags;     // letters of the tool protocol the item carries out
    // An empty string is not the same as nullptr: it demands that the status text was cleared.
    const char* prompt;    // nullptr: the status text stays
    // Member pointers let the table be filled without a ToolDlg3 object. The pair is null together
    // for items that touch no palette button.
    Btn glyph, group;
    bool panel;            // shows the selection panel
};

constexpr const char* kMove = "移動要素を選択してください。";
constexpr const char* kCopy = "複写要素を選択してください。";
constexpr const char* kCut = "切り抜く面図形をポイント選択してください。";
constexpr const char* kBase = "基準線を選んでください。";

// Taking K70 as the example: ToolMode goes from 7 to 20, PrevToolMode becomes 7, EditCommand 6 and
// InputPhase 5, the six flags change, IdoBtn takes the glyph of IdoBtn2, and the panel appears.
const Row kRows[] = {
    {"Delete2", 12, 1, "pdbts", "削除要素を選択してください。", nullptr, nullptr, false},
    {"K100", 13, 1, "pdcbts", "要素をポイント選択してください。", &T::SakujoBtn2, &T::SakujoBtn, false},
    {"K38", 19, 1, "pdcbts", nullptr, &T::SakujoBtn3, &T::SakujoBtn, false},
    {"K164", 47, 1, "pdcbts", kCut, &T::SakujoBtn4, &T::SakujoBtn, false},
    {"K165", 48, 1, "pdcbts", kCut, &T::SakujoBtn5, &T::SakujoBtn, false},
    {"K166", 49, 1, "pdcbts", kCut, &T::SakujoBtn6, &T::SakujoBtn, false},
    {"N11", 15, 1, "pdbts", kBase, nullptr, nullptr, false},
    {"K69", 4, 1, "pdbts", kMove, nullptr, nullptr, false},
    {"K70", 6, 5, "pdcbts", kMove, &T::IdoBtn2, &T::IdoBtn, true},
    {"K71", 1, 1, "pdcbts", kMove, &T::IdoBtn3, &T::IdoBtn, true},
    {"K97", 7, 1, "pdcbts", "左ボタンを押したままマウスドラッグしてください。", &T::IdoBtn4, &T::IdoBtn, false},
    {"K126", 8, 1, "pdcbts", kMove, &T::IdoBtn5, &T::IdoBtn, false},
    {"K39", 10, 1, "pdcbts", kMove, &T::IdoBtn6, &T::IdoBtn, true},
    {"K44", 50, 1, "pdcbts", "面図形をポイント選択してください。", &T::IdoBtn7, &T::IdoBtn, false},
    {"K72", 3, 1, "pdbts", kCopy, nullptr, nullptr, false},
    {"K73", 5, 5, "pdcbts", kCopy, &T::FukushaBtn2, &T::FukushaBtn, true},
    {"K74", 2, 1, "pdcbts", kCopy, &T::FukushaBtn3, &T::FukushaBtn, true},
    {"K86", 20, 1, "pdcbts", "分割対象線を選んでください。", &T::FukushaBtn4, &T::FukushaBtn, false},
    {"K40", 9, 1, "pdcbts", kCopy, &T::FukushaBtn5, &T::FukushaBtn, false},
    {"K41", 11, 1, "pdcbts", kCopy, &T::FukushaBtn6, &T::FukushaBtn, true},
    {"N14", 14, 1, "pdbts", "ストレッチ部分を範囲選択してください。", nullptr, nullptr, false},
    {"K42", 29, 4, "pdcbts", "複線化要素をクリックして選択してください。", &T::StretchBtn2, &T::StretchBtn, false},
    {"K128", 22, 1, "pdcbts", "伸縮対象線をポイント選択してください。", &T::StretchBtn3, &T::StretchBtn, false},
    {"K116", 45, 1, "pdcbts", "曲線化する対象線をポイント選択してください。", &T::StretchBtn5, &T::StretchBtn, false},
    {"K158", 46, 1, "pdcbts", "頂点追加する対象線をポイント選択してください。", &T::StretchBtn6, &T::StretchBtn, false},
    {"K65", 33, 1, "pdbts", kBase, nullptr, nullptr, false},
    {"K78", 16, 1, "pdbts", kBase, nullptr, nullptr, false},
    {"K79", 17, 1, "pdcbts", kBase, nullptr, nullptr, false},
    {"K80", 18, 1, "pdcbts", kBase, nullptr, nullptr, false},
    {"K67", 21, 1, "pdbts", "包絡する要素を選択してください。", nullptr, nullptr, false},
    {"K68", 23, 1, "pdbts", "属性変更する要素を選択してください。", nullptr, nullptr, false},
    {"K81", 24, 1, "pdcbts", "現属性に変更する要素を選択してください。", &T::ZokuseiBtn2, &T::ZokuseiBtn, true},
    {"K98", 25, 1, "pdcbt", "", &T::ZokuseiBtn3, &T::ZokuseiBtn, false},
    {"K102", 26, 1, "pdcbt", "", &T::ZokuseiBtn4, &T::ZokuseiBtn, false},
    {"K149", 38, 1, "pdcbt", "", &T::ZokuseiBtn6, &T::ZokuseiBtn, false},
    {"K12", 54, 1, "pdbts", "サイズ変更する文字を選択してください。", nullptr, nullptr, false},
    {"K175", 55, 1, "pbts", "サイズ変更する文字をポイント選択してください。", nullptr, nullptr, false},
};

TEST_F(ModifyMenu, EveryEditItemChoosesItsCommand) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.item);
        // Preset again for each row, otherwise a row would inherit the state its predecessor left
        // and could pass without writing anything.
        presetToolState();
        // The two buttons start out red and blue, so the equality checked after the trigger cannot
        // hold beforehand.
        if (r.glyph) {
            (ToolDlg3->*r.glyph)->SetGlyph(mark(qRgb(200, 10, 10)));
            (ToolDlg3->*r.group)->SetGlyph(mark(qRgb(10, 10, 200)));
        }
        QAction* item = w->MenuItem(r.item);
        ASSERT_NE(item, nullptr);
        item->trigger();
        auto has = [&](char c) { return std::strchr(r.flags, c) != nullptr; };
        EXPECT_EQ(ToolMode, 20);
        EXPECT_EQ(PrevToolMode, has('p') ? 7 : 0);
        EXPECT_EQ(EditCommand, r.editCommand);
        // K65 starts afresh, and the base angle drops an arrowhead or symbol command left behind.
        const bool dropsSecond = std::strcmp(r.item, "K65") == 0 || std::strcmp(r.item, "K149") == 0;
        // 15 is the preset value, kept by the other rows.
        EXPECT_EQ(EditCommand2, dropsSecond ? 0 : 15);
        EXPECT_EQ(InputPhase, r.inputPhase);
        EXPECT_EQ(ToolDisplayStale, has('d') ? 1 : 0);
        EXPECT_EQ(FlyoutChosen, has('c') ? 1 : 0);
        EXPECT_EQ(ToolBusyFlag, has('b') ? 0 : 1);
        // No row touches FirstPointTaken or StatusWarning, so both are expected at their preset 1
        // without a letter in the table.
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(TypedPointPending, has('t') ? 0 : 1);
        EXPECT_EQ(ToolSwitched, has('s') ? 1 : 0);
        EXPECT_EQ(StatusWarning, 1);
        EXPECT_EQ(statusText(), r.prompt ? r.prompt : "before");
        if (r.glyph) {
            EXPECT_EQ((ToolDlg3->*r.group)->Glyph(), (ToolDlg3->*r.glyph)->Glyph());
        }
        // isHidden reports the panel's own hidden state, so the result does not depend on whether
        // its parents are on screen.
        EXPECT_EQ(!w->DrugPL->isHidden(), r.panel);
    }
}

TEST_F(ModifyMenu, ItemsResetTheirOwnStateAndCloseTheirFlyouts) {
    presetToolState();
    w->K70Click();
    EXPECT_EQ(IdoDlgOpen, 0);
    // K70 closes its own flyout and leaves the attribute flyout's flag alone; that one falls with
    // K81 below.
    EXPECT_EQ(AttributeFlyoutOpen, 1);
    w->K81Click();
    EXPECT_EQ(AttributeFlyoutOpen, 0);

    presetToolState();
    w->K65Click();
    EXPECT_EQ(TrimPhase, 0);
    EXPECT_EQ(ActiveChamferSide1 + ActiveChamferSide2 + ActiveChamferSlant, 0);
    // The preset's 15 is dropped by K65, as the table shows, while 14 has to survive the same
    // click.
    EditCommand2 = 14;
    w->K65Click();
    EXPECT_EQ(EditCommand2, 14);   // only a trim's second command is dropped

    w->K175Click();
    EXPECT_EQ(TextJoinStep, 0);

    // The preset sets ToolBusyFlag to 1, which is the condition for the cancel request expected
    // here.
    presetToolState();
    w->Delete2Click();
    EXPECT_EQ(DrawCancelPending, 1);   // a busy tool is cancelled

    presetToolState();
    ChangeAttrNames[3] = "x";
    FillPatternIndex = 4;
    w->K68Click();
    EXPECT_EQ(ChangeAttrNames[3], "");
    EXPECT_EQ(FillPatternIndex, 0);
}

TEST_F(ModifyMenu, TrimAndEnvelopeRefuseIn3D) {
    for (const char* item : {"N11", "K67"}) {
        SCOPED_TRACE(item);
        presetToolState();
        // Set after the preset, which does not touch this switch.
        Is3DView = 1;
        w->MenuItem(item)->trigger();
        EXPECT_EQ(statusText(), "3Dでは機能しません。");
        // The refusal comes before the tool state is written, so the preset 7 and 99 are still
        // there.
        EXPECT_EQ(ToolMode, 7);
        EXPECT_EQ(EditCommand, 99);
    }
}

TEST_F(ModifyMenu, SelectionFilterItems) {
    struct Case { const char* item; uint8_t filter; Btn glyph; const char* status; };
    const Case cases[] = {{"K112", 1, nullptr, "before"},
                          {"K113", 2, &T::SentakuBtn2, ""},
                          {"K114", 3, &T::SentakuBtn3, ""},
                          {"K148", 4, &T::SentakuBtn4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        presetToolState();
        // Zero is none of the four filter values, so every row has to write its own.
        SelectionFilter = 0;
        ToolDlg3->SentakuBtn->SetGlyph(mark(qRgb(1, 2, 3)));
        if (c.glyph) (ToolDlg3->*c.glyph)->SetGlyph(mark(qRgb(200, 0, 0)));
        w->MenuItem(c.item)->trigger();
        EXPECT_EQ(SelectionFilter, c.filter);
        // K112 leaves the status text as it was; the three items with a glyph clear it.
        EXPECT_EQ(statusText(), c.status);
        EXPECT_EQ(ToolMode, 7);
        if (c.glyph) {
            EXPECT_EQ(ToolDlg3->SentakuBtn->Glyph(), (ToolDlg3->*c.glyph)->Glyph());
        }
    }
}

TEST_F(ModifyMenu, ParallelMoveWhileRecordingAMacroKeepsTheEditCommand) {
    presetToolState();
    MacroRecording = 1;
    w->MenuItem("K69")->trigger();
    // Outside a recording the same item writes 4, as its table row says. While recording, the tool
    // mode and the prompt still change but the command does not.
    EXPECT_EQ(EditCommand, 99);
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(statusText(), "移動要素を選択してください。");
}

TEST_F(ModifyMenu, FillAndPatternPickDoesNothing) {
    presetToolState();
    w->K103->trigger();
    EXPECT_EQ(ToolMode, 7);
    EXPECT_EQ(EditCommand, 99);
    EXPECT_EQ(ToolDisplayStale, 0);
    EXPECT_EQ(statusText(), "before");
}

TEST_F(ModifyMenu, CopySettingsTwiceShowsTheRepeatDialogOnceAndEndsUnchecked) {
    ToolMode = 1;
    QAction* item = w->MenuItem("K75");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isCheckable());
    // Triggering a checkable action flips its check before the handlers run, so two triggers pass
    // through checked and back to unchecked.
    item->trigger();
    ASSERT_NE(RenzokuDlg, nullptr);
    EXPECT_TRUE(RenzokuDlg->isVisible());
    EXPECT_EQ(RenzokuDlg->windowTitle().toStdString(), "連続数");
    EXPECT_EQ(RenzokuDlg->parent(), w);
    EXPECT_EQ(ToolMode, 20);
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    // Counting the window's children by object name would reveal a second dialog even if the
    // global pointer hid it.
    EXPECT_EQ(w->findChildren<QDialog*>("RenzokuDlg").size(), 1);
}

// Made when opened, never twice while open, released on close.
TEST_F(ModifyMenu, ChamferSettingsAreCreatedOnce) {
    w->MenuItem("K60")->trigger();
    // A QPointer turns null when its object is destroyed, which is how the release after the close
    // is seen.
    QPointer<TkakuMenDlg> first = kakuMenDlg;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle().toStdString(), "面取設定");
    w->MenuItem("K60")->trigger();
    EXPECT_EQ(kakuMenDlg, first.data());
    EXPECT_TRUE(first->isVisible());
    first->close();
    // Deferred deletes are delivered explicitly, since ordinary event processing may hold them
    // back until control returns to an outer event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(KakuMenDlgOpen, 0);
    w->MenuItem("K60")->trigger();
    ASSERT_NE(kakuMenDlg, nullptr);
    EXPECT_TRUE(kakuMenDlg->isVisible());
    EXPECT_EQ(KakuMenDlgOpen, 1);
    // This last dialog is still open, so the test frees it itself.
    delete kakuMenDlg;
}

TEST_F(ModifyMenu, DeleteAllIsOneUndoableGenerationOverTheLiveRecords) {
    // If a gets step n, b gets n+1, and the undone record gets n+2, one past the current step.
    // Together with RedoCount at 1 that looks like an operation undone a moment ago.
    BeginDrawingOperation();
    TDrawEntity* a = line(DrawingStep[d], 0);
    BeginDrawingOperation();
    TDrawEntity* b = line(DrawingStep[d], 20);
    TDrawEntity* deleted = line(-1, 40);            // deleted for good before
    TDrawEntity* undone = line(DrawingStep[d] + 1, 60);   // undone before, still redoable
    // A picked record shows the pick colour and keeps its real one in SavedColour. The check after
    // the undo makes sure the pick does not come back with the record.
    b->SavedColour = b->Colour;
    b->Colour = 0x8000FF;                           // picked
    RedoCount = 1;
    // Cleared so that the 1 below can only come from delete all.
    DrawingModified[d] = 0;

    w->MenuItem("K99")->trigger();
    for (TDrawEntity* e : {a, b, deleted, undone}) EXPECT_FALSE(live(e));
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(ViewRebuild, 0);   // repainted

    // Had the old redo entry outlived delete all, this would bring the undone record back.
    w->SpeedButton2Click();      // nothing to redo after delete all
    for (TDrawEntity* e : {a, b, deleted, undone}) EXPECT_FALSE(live(e));

    w->UndoGo();
    EXPECT_TRUE(live(a));
    EXPECT_TRUE(live(b));
    EXPECT_NE(b->Colour, TColor(0x8000FF));
    EXPECT_FALSE(live(deleted));
    EXPECT_FALSE(live(undone));

    // An ordinary generation: redo deletes again, undo restores again, and the
    // generations before it are still there to undo.
    w->SpeedButton2Click();
    for (TDrawEntity* e : {a, b, deleted, undone}) EXPECT_FALSE(live(e));
    w->UndoGo();
    EXPECT_TRUE(live(a));
    EXPECT_TRUE(live(b));
    // This second undo takes back b's own operation and leaves a, so delete all did not swallow
    // the steps before it.
    w->UndoGo();
    EXPECT_TRUE(live(a));
    EXPECT_FALSE(live(b));
    EXPECT_FALSE(live(deleted));
    EXPECT_FALSE(live(undone));
}

}  // namespace
