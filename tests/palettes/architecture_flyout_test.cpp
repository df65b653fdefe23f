// The architecture fly-out: what each button's left press chooses (in 2D
// and refused in 3D), which part dialog its right press runs before the
// fly-out closes, the sun shadow on release, and the values the leader and
// the door take with them.
#include <gtest/gtest.h>
#include "dialogs/kaidandlg.h"
#include "dialogs/partdlgs.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "state/mainwindow.h"
#include "state/opening_settings.h"
#include "state/palette_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "view3d/nitieidlg.h"

namespace {

// The tests call the fly-out's mouse handlers directly, let the event loop run, and then read the
// global tool state, the status text and the open dialogs. The helper open() raises the fly-out
// the way a user does, by hovering over its parent button, and closeAll() clears away what a press
// left behind. Since a press may destroy the fly-out, the tables name buttons by pointer to member
// and resolve them on the instance just opened. The tool state is global too, so each case sets
// the values it compares before it presses.
class ArchitectureFlyout : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolDlg2->show();
    }
    // FlyoutChosen is cleared first so that a choice made in an earlier case does not count for
    // this one. The result is the global KentikuDlg, read after the hover, and is null if no
    // fly-out came up.
    TKentikuDlg* open() {
        FlyoutChosen = 0;
        FlyoutParentHover(Flyout::Architecture, 12);
        return KentikuDlg;
    }
    // Both pointers are tested because the press under test may already have closed the fly-out,
    // and only the stairs button brings up KaidanDlg. The events are run so that the closing is
    // finished before the next open().
    void closeAll() {
        if (KentikuDlg) KentikuDlg->close();
        if (KaidanDlg) KaidanDlg->close();
        processEvents();
    }
};

// Marks a field the press must leave alone; the checks replace it with the value set before the
// press. It must differ from the modes, commands and phases the rows expect.
constexpr int32_t Kept = -99;
const char* const kBaseWall = "基準となる壁を選択してください。";

}  // namespace

TEST_F(ArchitectureFlyout, EachLeftPressChoosesItsToolOrIsRefusedIn3D) {
    // A prompt of "" means the press empties the status line, while "x" means it leaves the text
    // that was set beforehand. The flag glyph says whether the parent palette's button takes over
    // the picture of the pressed one.
    struct Row {
        TSpeedButton* TKentikuDlg::*button;
        int32_t mode, command, phase;   // Kept: as before the press
        const char* prompt;
        bool checked3D;   // refused in 3D
        bool staysOpen, glyph;
    };
    const Row rows[] = {
        {&TKentikuDlg::KentikuBtn10, tmSectionOpening, ecNone, 4, kBaseWall, true, false, true},
        {&TKentikuDlg::KentikuBtn2, tmDoor, ecNone, 4, kBaseWall, true, false, true},
        {&TKentikuDlg::KentikuBtn3, Kept, Kept, Kept, "", false, true, true},
        {&TKentikuDlg::KentikuBtn4, tmWall, ecNone, 1, "始点をクリックしてください。(左)", true, false, true},
        {&TKentikuDlg::KentikuBtn5, Kept, Kept, Kept, "", true, false, true},
        {&TKentikuDlg::KentikuBtn12, tmEditCommand, ecSkyFactor, 1, "対象図形（建築物）を選択してください。", false, true, false},
        {&TKentikuDlg::KentikuBtn6, tmElevationThreePane, ecNone, Kept, "窓の基点をクリックしてください。", true, false, true},
        {&TKentikuDlg::KentikuBtn7, tmRoofSection, ecNone, Kept, "基点をクリックしてください。", true, false, true},
        {&TKentikuDlg::KentikuBtn8, tmStamp, ecNone, Kept, "左クリック：スタンプの描画、Shiftキー：基準点の変更", true, false, true},
        {&TKentikuDlg::KentikuBtn9, tmLeaderLine, ecNone, Kept, "文字を入力し、確定ボタンまたは閉じるボタンを押してください。", true, false, true},
        {&TKentikuDlg::KentikuBtn13, Kept, Kept, Kept, "x", false, true, false},
    };
    // Stays at 1 for the whole table, including the KentikuBtn6 row that expects
    // tmElevationThreePane, and goes back to 0 at the end.
    ElevationKind = 1;
    for (const Row& r : rows) {
        for (const bool in3D : {false, true}) {
            // Opened only to read the button's name for the trace; the press itself goes to the
            // fly-out opened again below.
            const TKentikuDlg* probe = open();
            ASSERT_NE(probe, nullptr);
            SCOPED_TRACE(testing::Message() << (probe->*r.button)->objectName().toStdString() << (in3D ? " 3D" : ""));
            Is3DView = in3D;
            // No row expects tmLine or phase 3 as the result of a start, so finding them
            // afterwards shows that the press changed neither.
            ToolMode = tmLine, EditCommand = ecNone, InputPhase = 3, PrevToolMode = tmCircle;
            SetStatusText("x");
            TKentikuDlg* f = open();
            TSpeedButton* b = f->*r.button;
            const QImage glyph = b->Glyph();   // the fly-out may be gone after the press
            f->ButtonMouseDown(b, Qt::LeftButton);
            processEvents();
            // A refusal skips the checks below, so this branch has to close the fly-out itself
            // before it continues.
            if (in3D && r.checked3D) {
                EXPECT_EQ(statusText(), "3Dでは描画できません。");
                EXPECT_EQ(ToolMode, tmLine);
                EXPECT_NE(KentikuDlg, nullptr) << "a refused press leaves the fly-out open";
                closeAll();
                continue;
            }
            // For KentikuBtn3, for example, the three Kept fields turn into tmLine, ecNone and 3,
            // the values set above.
            EXPECT_EQ(ToolMode, r.mode == Kept ? tmLine : r.mode);
            EXPECT_EQ(EditCommand, r.command == Kept ? ecNone : r.command);
            EXPECT_EQ(InputPhase, r.phase == Kept ? 3 : r.phase);
            EXPECT_EQ(statusText(), r.prompt);
            EXPECT_EQ(KentikuDlg != nullptr, r.staysOpen);
            // Compared as a truth value, so a row with glyph false also fails if the parent button
            // does take the picture.
            EXPECT_EQ(ToolDlg2->KentikuBtn->Glyph() == glyph, r.glyph);
            if (r.mode == tmStamp) EXPECT_EQ(ToolBusyFlag, 1);
            if (r.button == &TKentikuDlg::KentikuBtn5) {
                ASSERT_NE(KaidanDlg, nullptr);
                EXPECT_TRUE(KaidanDlg->isVisible()) << "the stairs dialog shows without waiting";
            }
            closeAll();
        }
    }
    Is3DView = 0;
    ElevationKind = 0;
}

// Each dialog is waited for, so its answer has to be queued before the press. The answer counts
// its runs and closes the form from inside, which lets the press return.
TEST_F(ArchitectureFlyout, ARightPressRunsThePartDialogOnceThenTheFlyOutCloses) {
    const struct {
        TSpeedButton* TKentikuDlg::*button;
        const char* dialog;   // nullptr: nothing at all
        bool staysOpen;
    } rows[] = {
        {&TKentikuDlg::KentikuBtn10, "TateKaikoDlg", false}, {&TKentikuDlg::KentikuBtn2, "DoorDlg", false},
        {&TKentikuDlg::KentikuBtn3, "HasiraDlg", false},     {&TKentikuDlg::KentikuBtn4, "KabeDlg", false},
        {&TKentikuDlg::KentikuBtn6, "SugataDlg", false},     {&TKentikuDlg::KentikuBtn7, "YaneDlg", false},
        // The stamp's does not close the fly-out itself; losing the focus to its dialog may.
        {&TKentikuDlg::KentikuBtn8, "StampDlg", false},
        {&TKentikuDlg::KentikuBtn5, nullptr, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dialog ? r.dialog : "stairs");
        ToolMode = tmLine;
        // Empties the list of shown dialogs so that front() below is this row's own dialog.
        ClearShownDialogs();
        int runs = 0;
        DialogAnswer answer;
        answer.inside = [&runs](QDialog* form) {
            ++runs;
            form->close();
        };
        // Queued only where a dialog is expected: an answer nobody takes would stay pending and
        // fail the check for zero below.
        if (r.dialog) ScriptedAnswers::push(answer);
        TKentikuDlg* f = open();
        f->ButtonMouseDown(f->*r.button, Qt::RightButton);
        processEvents();
        EXPECT_EQ(ScriptedAnswers::pending(), 0u);
        EXPECT_EQ(runs, r.dialog ? 1 : 0);
        if (r.dialog) EXPECT_EQ(ShownDialogs().front().text, r.dialog);
        EXPECT_EQ(ToolMode, tmLine) << "a right press starts no tool";
        if (r.button != &TKentikuDlg::KentikuBtn8) EXPECT_EQ(KentikuDlg != nullptr, r.staysOpen);
        EXPECT_EQ(KabeDlgOpen, 0);
        closeAll();
    }
}

// Press and release are separate handlers here, so the test checks the tool between the two calls.
// The release is given the right button and still acts.
TEST_F(ArchitectureFlyout, TheSunShadowActsOnRelease) {
    TKentikuDlg* f = open();
    ToolMode = tmLine;
    f->ButtonMouseDown(f->KentikuBtn11, Qt::LeftButton);
    EXPECT_EQ(ToolMode, tmLine) << "its press does nothing";
    f->KentikuBtn11MouseUp(Qt::RightButton);
    processEvents();
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecNone);
    EXPECT_EQ(InputPhase, 1);
    EXPECT_EQ(ArchitectureFlyoutOpen, 0);
    ASSERT_NE(NitieiDlg, nullptr);
    EXPECT_TRUE(NitieiDlg->isVisible());
    NitieiDlg->close();
}

TEST_F(ArchitectureFlyout, TheLeaderAndTheDoorTakeTheirValues) {
    // A length of 0 makes the leader replace both values: 0 and 3.5 become 2 and 1. With a length
    // of 1.5 both stay as they are, so the width alone does not decide.
    const struct {
        float length, width, length2, width2;
    } arrows[] = {{0, 3.5f, 2, 1}, {1.5f, 0.5f, 1.5f, 0.5f}};
    for (const auto& a : arrows) {
        ArrowLength = a.length, ArrowWidth = a.width;
        TKentikuDlg* f = open();
        f->ButtonMouseDown(f->KentikuBtn9, Qt::MiddleButton);
        processEvents();
        EXPECT_EQ(ToolMode, tmLeaderLine) << "any button starts the leader";
        EXPECT_EQ(ArrowLength, a.length2);
        EXPECT_EQ(ArrowWidth, a.width2);
    }
    // With ShowDetail at 0 the door keeps 1, 2, 3; with 1 the press overwrites them with 10, 25,
    // 15. The dimensions are set anew for each case because the press writes to the same globals.
    const struct {
        uint8_t detail;
        std::array<float, 3> dims;
    } doors[] = {{0, {1, 2, 3}}, {1, {10, 25, 15}}};
    for (const auto& d : doors) {
        ShowDetail = d.detail;
        DoorDims[0] = 1, DoorDims[1] = 2, DoorDims[2] = 3;
        TKentikuDlg* f = open();
        f->ButtonMouseDown(f->KentikuBtn2, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(DoorDims[0], d.dims[0]);
        EXPECT_EQ(DoorDims[1], d.dims[1]);
        EXPECT_EQ(DoorDims[2], d.dims[2]);
    }
}
