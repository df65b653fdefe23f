// The equipment-symbol fly-out: its piping and electric buttons start the
// symbol command, fittings and catch basins are refused, a right press opens
// the settings dialog in its mode; and what the dialog's OK and Cancel keep.
#include <gtest/gtest.h>
#include "palettes/densetudlg.h"
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"

namespace {

// Puts the tool and symbol settings into a known state before each test. They are globals that
// outlive a test, so a value left by an earlier one would otherwise decide what a later one sees.
class EquipmentFlyout : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function. The wrapper stops
        // this one as well, before it touches windows that may not exist.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolDlg2->show();
        ToolMode = tmLine;
        EditCommand = EditCommand2 = ecNone;
        DensetuFont = 25;
        DensetuSenshu = DensetuLayer = 0;
        PipeSymbolKind = ElectricSymbolKind = 0;
    }
    void TearDown() override {
        // The pointer is null when a test has already closed the dialog. The events are then run
        // so that the release that follows a close happens before the base class takes the window
        // down.
        if (DensetuNDlg) DensetuNDlg->close();
        processEvents();
        DrawingWindowFixture::TearDown();
    }
    TDensetuDlg* open() {
        // Cleared first, so a 1 found later can only come from a button press on the fly-out.
        // Moving the mouse over the tool button is what brings it up, and callers check the
        // returned pointer for null.
        FlyoutChosen = 0;
        ToolDlg2->DensetuBtnMouseMove({}, 0, 12);
        processEvents();
        return DensetuDlg;
    }
};

}  // namespace

TEST_F(EquipmentFlyout, TheButtonsStartTheSymbolsOrAreRefused) {
    struct Row {
        // A pointer to member lets the table name a button before the fly-out exists;
        // `f->*r.button` resolves it once open() has returned the form.
        TSpeedButton* TDensetuDlg::*button;
        int32_t command2;   // 0: refused
    };
    const Row rows[] = {
        {&TDensetuDlg::DensetuBtn2, ecPipingSymbol},
        {&TDensetuDlg::DensetuBtn3, ecElectricSymbol},
        {&TDensetuDlg::DensetuBtn4, 0},
        {&TDensetuDlg::DensetuBtn5, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command2);
        ToolMode = tmLine;
        EditCommand = EditCommand2 = ecNone;
        // A marker text: an accepted press must clear it and a refused one must replace it with
        // the message, so neither can pass by leaving the status line alone.
        SetStatusText("x");
        TDensetuDlg* f = open();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible());
        f->ButtonMouseDown(f->*r.button, Qt::LeftButton);
        processEvents();
        if (!r.command2) {
            EXPECT_EQ(statusText(), "ver 1.12では機能しません。");
            SetStatusText("x");
            f->ButtonMouseDown(f->*r.button, Qt::RightButton);
            EXPECT_EQ(statusText(), "x") << "a right press does nothing";
            EXPECT_EQ(ToolMode, tmLine);
            EXPECT_EQ(EditCommand, ecNone);
            EXPECT_TRUE(f->isVisible()) << "the fly-out stays";
            continue;
        }
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(ToolMode, tmEditCommand);
        EXPECT_EQ(PrevToolMode, tmLine);
        // The command has two levels: EditCommand waits for an entity to be picked, while
        // EditCommand2 says which symbol the pick is for.
        EXPECT_EQ(EditCommand, ecPickEntity);
        EXPECT_EQ(EditCommand2, r.command2);
        EXPECT_EQ(FlyoutChosen, 1);
        EXPECT_EQ(statusText(), "");
        EXPECT_EQ(ToolDlg2->KentikuBtn->Glyph(), f->DensetuBtn2->Glyph()) << "the piping glyph for both";
    }
}

TEST_F(EquipmentFlyout, ARightPressOpensTheSettingsInItsMode) {
    TDensetuDlg* f = open();
    ASSERT_NE(f, nullptr);
    f->ButtonMouseDown(f->DensetuBtn2, Qt::RightButton);
    processEvents();
    ASSERT_NE(DensetuNDlg, nullptr);
    // Kept to compare with the global after the second right press: the same address shows that
    // the dialog was switched over, not built again.
    TDensetuNDlg* dlg = DensetuNDlg;
    EXPECT_EQ(DensetuNDlgOpen, 1);
    EXPECT_EQ(ToolMode, tmLine) << "the right press starts nothing";
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dlg->windowTitle(), QString("設備記号"));
    EXPECT_TRUE(dlg->ComboBox1->isVisible());
    EXPECT_FALSE(dlg->ComboBox3->isVisible());
    // DensetuFont counts tenths, so the 25 from SetUp is shown as 2.5.
    EXPECT_EQ(dlg->ComboBox2->currentText(), QString("2.5"));
    EXPECT_EQ(dlg->ComboBox1->currentIndex(), -1);
    // The open dialog is reused with the other mode, and shows its list at once.
    f = open();
    f->ButtonMouseDown(f->DensetuBtn3, Qt::RightButton);
    processEvents();
    EXPECT_EQ(DensetuNDlg, dlg);
    EXPECT_EQ(dlg->windowTitle(), QString("電気記号"));
    EXPECT_TRUE(dlg->ComboBox3->isVisible());
    EXPECT_FALSE(dlg->ComboBox1->isVisible());
    EXPECT_EQ(dlg->ComboBox3->pos(), QPoint(16, 24));
}

TEST_F(EquipmentFlyout, TheSettingsKeepWhatOkFindsAndCancelNothing) {
    // One way of leaving the dialog, with the values the globals must hold afterwards. Both symbol
    // kinds are checked in each row, which also shows that a mode leaves the other mode's kind
    // alone.
    struct Row {
        const char* name;
        bool piping;
        int item;   // -1: none chosen
        int sizeItem;
        bool senshu;
        bool ok;
        uint8_t pipe, wire;
        int32_t font;
        int32_t command2;
    };
    // List indexes are stored as they are: item 8 gives wire count 8 and item 11 gives piping
    // symbol 11. Sizes are looked up: item 0 gives 10 and item 6 gives 50. With nothing chosen,
    // the old kind 6 and size 25 stay.
    const Row rows[] = {
        {"OK in electric mode without a choice", false, -1, -1, false, true, 4, 6, 25, ecElectricSymbol},
        {"a wire count and a size", false, 8, 6, true, true, 4, 8, 50, ecElectricSymbol},
        {"a piping symbol", true, 11, 0, false, true, 11, 6, 10, ecPipingSymbol},
        {"Cancel", true, 11, 0, true, false, 4, 6, 25, ecNone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ToolMode = tmLine;
        EditCommand = EditCommand2 = ecNone;
        PipeSymbolKind = 4, ElectricSymbolKind = 6, DensetuFont = 25, DensetuSenshu = 1;
        ShowDensetuNDlg(r.piping);
        processEvents();
        TDensetuNDlg* dlg = DensetuNDlg;
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->CheckBox1->isChecked());
        (r.piping ? dlg->ComboBox1 : dlg->ComboBox3)->setCurrentIndex(r.item);
        // A size item of -1 leaves the box as the dialog filled it, so OK reads back the size that
        // was set before.
        if (r.sizeItem >= 0) dlg->ComboBox2->setCurrentIndex(r.sizeItem);
        dlg->CheckBox1->setChecked(r.senshu);
        if (r.ok) dlg->OKBtnClick();
        else dlg->CancelBtnClick();
        processEvents();
        EXPECT_EQ(DensetuNDlg, nullptr) << "the dialog closes and is released";
        EXPECT_EQ(DensetuNDlgOpen, 0);
        EXPECT_EQ(PipeSymbolKind, r.pipe);
        EXPECT_EQ(ElectricSymbolKind, r.wire);
        EXPECT_EQ(DensetuFont, r.font);
        EXPECT_EQ(DensetuSenshu, r.ok ? r.senshu : 1);
        EXPECT_EQ(EditCommand2, r.command2);
        // OK also starts the symbol command of the dialog's mode, while Cancel leaves the line
        // tool and both edit commands as they were.
        EXPECT_EQ(ToolMode, r.ok ? tmEditCommand : tmLine);
        EXPECT_EQ(EditCommand, r.ok ? ecPickEntity : ecNone);
    }
}
