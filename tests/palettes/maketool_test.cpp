// The user toolbox: its layout from the settings file, the pop-up box's
// buttons starting their groups, the hover's fly-outs, and the editor.
#include <filesystem>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include "app/mainform.h"
#include "palettes/flyouts.h"
#include "palettes/maketool.h"
#include "palettes/tooldlg2.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/panel.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "platform/speedbutton.h"
#include "state/input_settings.h"
#include "state/palette_settings.h"
#include "state/requests.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "tools/annotation/textdlg.h"

namespace {

// The layout lives in globals that outlast a test, so each group of tests puts these starting
// values back, before and after its work.
void resetLayout() {
    UserToolCommands = {};
    UserToolCount = 0;
    UserToolTitle = "User";
    UserToolTitleColor = 255;
    UserToolTitleFontColor = 16777215;
}

TEST(UserToolLayout, KeysReplaceTheirVariablesByTheRulesOfTheSection) {
    const std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/qelvra.ini";
    // A key that is missing, -1 or not a number leaves its variable alone. Larger values are cut
    // to the variable's size: 65539 is 65536 + 3 and gives code 3, 260 is 256 + 4 and gives a
    // count of 4. An empty title counts as missing.
    const struct {
        const char* title;
        const char* section;
        int command1, command3, count;
        TColor titleColour;
        const char* userTitle;
    } rows[] = {
        {"no section keeps everything", "", 0, 0, 0, 255, "User"},
        {"-1 and missing keys keep", "Command1=-1\ncount=-1\ntitlecolor=-1\n", 0, 0, 0, 255, "User"},
        {"codes keep their low 16 bits", "Command1=5\nCommand3=65539\n", 5, 3, 0, 255, "User"},
        {"the count keeps its low 8 bits", "count=260\n", 0, 0, 4, 255, "User"},
        {"an empty title keeps User", "title=\ntitlecolor=65280\n", 0, 0, 0, 65280, "User"},
        {"a title is taken", "title=ユーザー\n", 0, 0, 0, 255, "ユーザー"},
        {"a word where a number goes keeps", "Command1=abc\ncount=x\n", 0, 0, 0, 255, "User"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        // Keys that are left out keep what was there, so without the reset a row would inherit
        // values from the one before it.
        resetLayout();
        // The text is turned into Shift_JIS before it is written, so the row with a Japanese title
        // also tests the way back to UTF-8.
        ASSERT_TRUE(AtomicWriteFile(path, Utf8ToSjis(std::string("[UserTool]\n") + r.section)));
        ReadUserToolLayout(TIniFile(path));
        EXPECT_EQ(UserToolCommands[1], r.command1);
        EXPECT_EQ(UserToolCommands[3], r.command3);
        EXPECT_EQ(UserToolCount, r.count);
        EXPECT_EQ(UserToolTitleColor, r.titleColour);
        EXPECT_EQ(UserToolTitle, r.userTitle);
    }
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(dir, ec);
    resetLayout();
}

class UserToolbox : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        resetLayout();
        FlyoutChosen = 0;
    }
    // The box is deleted before its window. The layout and the three flags are globals and would
    // otherwise reach the next test.
    void TearDown() override {
        delete MakeTool;
        resetLayout();
        UserToolEnable = UserToolLive = UserToolCommandActive = 0;
        DrawingWindowFixture::TearDown();
    }
    // The pop-up box with these codes on buttons 1, 2, ...
    TMakeTool* popUp(std::initializer_list<int> codes, int left = 100) {
        // Buttons are numbered from 1, so slot 0 of the commands is left out.
        int n = 1;
        for (int c : codes) UserToolCommands[size_t(n++)] = uint16_t(c);
        // The count is in rows of two buttons, rounded up: two codes give (2 + 1) / 2 = 1 row,
        // three give 2.
        UserToolCount = uint8_t((codes.size() + 1) / 2);
        // Set by hand, standing in for the editor, which is not opened by these tests before they
        // pop the box up.
        UserToolEnable = 1;
        mainForm()->PopUpUserToolbox(left, 200);
        processEvents();
        return MakeTool;
    }
};

TEST_F(UserToolbox, AClickStartsItsGroupAndClosesTheBoxSaveForTheSwitchAndTheText) {
    // A -1 means that value is not compared, and a null prompt that the status text is not. Codes
    // 0 and 21 start nothing, yet the click still closes the box.
    const struct {
        int code;
        int32_t toolMode, editCommand;
        const char* prompt;
        bool staysOpen;
    } rows[] = {
        {1, tmLine, -1, "始点を指示してください。(左クリック)", false},
        {2, tmArc, -1, "円弧の中心を指示してください。(左クリック)", false},
        {6, tmRectangle, -1, "長方形の頂点を指示してください。(左クリック)", false},
        {7, tmCircle, -1, "円の中心を指示してください。(左クリック)", false},
        {9, tmTriangle, -1, "正三角形の中心を指示してください。(左クリック)", false},
        {10, -1, -1, "文字を入力し、「確定」または「閉じる」ボタンを押してください。", true},
        {12, tmEditCommand, ecTrim, "基準線を選んでください。", false},
        {13, tmEditCommand, ecMove, "移動要素を選択してください。", false},
        {14, tmEditCommand, ecStretch, "ストレッチ部分を範囲選択してください。", false},
        {15, tmEditCommand, ecEnvelope, "包絡する要素を選択してください。", false},
        {17, tmEditCommand, ecDelete, "削除要素を選択してください。", false},
        {18, tmEditCommand, ecCopy, "複写要素を選択してください。", false},
        {0, -1, -1, nullptr, false},
        {21, -1, -1, nullptr, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        ToolMode = EditCommand = -1;
        SetStatusText("");
        // The code goes on both buttons of a single row, and the second one is clicked. One row
        // gives the size 53 by 44 checked below.
        TMakeTool* box = popUp({r.code, r.code});
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->size(), QSize(53, 44));
        box->User[2]->click();
        processEvents();
        if (r.toolMode != -1) EXPECT_EQ(ToolMode, r.toolMode);
        if (r.editCommand != -1) EXPECT_EQ(EditCommand, r.editCommand);
        if (r.prompt) EXPECT_EQ(StatusText(), r.prompt);
        EXPECT_EQ(box->isVisible(), r.staysOpen);
        // The live flag goes together with the box: 0 once a click has closed it, 1 while the
        // text's row keeps it open.
        EXPECT_EQ(UserToolLive, r.staysOpen ? 1 : 0);
        // The text dialog and the box it leaves open are put away, so the next row starts with
        // neither on the screen.
        if (TextDlg) TextDlg->hide();
        box->hide();
    }
}

TEST_F(UserToolbox, SelectAndUndoSetTheirRequestsAndTheSwitchTogglesItsCaption) {
    // 3 is not the value expected afterwards, so the 1 below must come from the click.
    SelectionFilter = 3;
    UndoRequest = 0;
    TMakeTool* box = popUp({11, 16, 3});
    box->User[1]->click();
    EXPECT_EQ(SelectionFilter, 1);
    // The click closed the box, so it is popped up again. It was hidden and not deleted, which is
    // why the same pointer still serves.
    mainForm()->PopUpUserToolbox(100, 200);
    box->User[2]->click();
    EXPECT_EQ(UndoRequest, 1);
    UndoRequest = 0;
    mainForm()->PopUpUserToolbox(100, 200);
    processEvents();
    EXPECT_EQ(box->User[3]->text(), "3D");
    EXPECT_EQ(box->User[3]->CaptionColor(), 16777215u);
    box->User[3]->click();
    EXPECT_EQ(Is3DView, 1);
    // The caption's colour shows the state: 16777215 with 3D off, 255 with it on. The second click
    // must bring back both the flag and the colour.
    EXPECT_EQ(box->User[3]->CaptionColor(), 255u);
    box->User[3]->click();
    EXPECT_EQ(Is3DView, 0);
    EXPECT_EQ(box->User[3]->CaptionColor(), 16777215u);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(UserToolbox, TheTextDialogStandsBesideTheButtonOrLeftOfTheBoxAtTheScreensEdge) {
    ASSERT_NE(TextDlg, nullptr);
    const int screen = ScreenWidth();
    // At 100 the dialog is expected to the right where it fits. At 60 pixels from the edge the box
    // itself takes 53, which leaves 7, so the dialog has to go to the left.
    for (int left : {100, screen - 60}) {
        SCOPED_TRACE(left);
        TMakeTool* box = popUp({0, 0, 0, 10}, left);
        box->User[4]->click();
        processEvents();
        // 27 + 26 is 53, the box's width, so this is the first pixel to its right. Code 10 is on
        // button 4, in the second row, which is why y adds the button's own offset.
        const int beside = box->x() + 27 + 26;
        const int expected = beside + TextDlg->width() < screen ? beside : box->x() - TextDlg->width();
        EXPECT_EQ(TextDlg->x(), expected);
        EXPECT_EQ(TextDlg->y(), box->y() + box->User[4]->y());
        EXPECT_TRUE(box->isVisible());
        TextDlg->hide();
        box->hide();
    }
}

TEST_F(UserToolbox, AHoverOpensItsGroupsFlyoutAndClosesTheOtherOfItsPalette) {
    TMakeTool* box = popUp({1, 2, 0, 8});
    box->UserMouseMove(1);
    ASSERT_NE(FlyoutForm(Flyout::Line), nullptr);
    EXPECT_TRUE(FlyoutForm(Flyout::Line)->isVisible());
    EXPECT_EQ(UserToolCommandActive, 1);
    // Moving to the next button opens the arc's fly-out and closes the line's. The events are run
    // before the flag is read, so that a closing left to the event loop has been done.
    box->UserMouseMove(2);
    processEvents();
    EXPECT_EQ(LineFlyoutOpen, 0);
    EXPECT_NE(FlyoutForm(Flyout::Arc), nullptr);
    CloseFlyout(Flyout::Arc);
    processEvents();
    box->UserMouseMove(3);
    EXPECT_TRUE(box->User[3]->Down()) << "code 0 is pressed and opens nothing";
    EXPECT_EQ(ArcFlyoutOpen, 0);
    // In the 3D view the curve group is refused with a status text and no fly-out. The flag is put
    // back at the end, as this fixture's tear-down does not reset it.
    Is3DView = 1;
    box->UserMouseMove(4);
    EXPECT_EQ(StatusText(), "3Dでは描画できません。");
    EXPECT_EQ(CurveFlyoutOpen, 0);
    Is3DView = 0;
}

TEST_F(UserToolbox, TheEditorBindsCountsTitlesAndClears) {
    pressMenu("&View", "ユーザーToolBoxの作成");
    TMakeTool* box = MakeTool;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ComboBox1->currentText(), "0");
    // The list starts at one row, so index 11 means 12 rows and button 24 is the last one shown.
    box->ComboBox1->setCurrentIndex(11);
    EXPECT_EQ(UserToolCount, 12);
    EXPECT_TRUE(box->User[24]->isVisibleTo(box));
    box->User[5]->click();   // no group pressed: the caption goes, the code stays
    EXPECT_EQ(UserToolCommands[5], 0);
    // Binding takes two clicks: the group pressed last is given to the user button clicked next.
    // The switch shows its caption "3D"; the line group shows a picture and an empty caption
    // instead.
    box->Group[3]->click();
    box->User[5]->click();
    EXPECT_EQ(UserToolCommands[5], 3);
    EXPECT_EQ(box->User[5]->text(), "3D");
    box->Group[1]->click();
    box->User[5]->click();
    EXPECT_EQ(UserToolCommands[5], 1);
    EXPECT_EQ(box->User[5]->text(), "");
    EXPECT_FALSE(box->User[5]->Glyph().isNull());
    box->User[23]->click();
    EXPECT_EQ(UserToolCommands[23], 1) << "buttons past twenty bind as the others";
    // Back to one row, buttons 1 and 2. Button 5 is hidden, but its code is kept for when the rows
    // return.
    box->ComboBox1->setCurrentIndex(0);
    EXPECT_FALSE(box->User[5]->isVisibleTo(box));
    EXPECT_EQ(UserToolCommands[5], 1);
    box->Edit1->setText("");
    EXPECT_EQ(UserToolTitle, "");
    // The left button sets the title's ground and the right one its lettering. The middle one must
    // change neither, or the two colours below would differ.
    box->SwatchMouseDown(8, Qt::LeftButton);
    box->SwatchMouseDown(0, Qt::RightButton);
    box->SwatchMouseDown(4, Qt::MiddleButton);
    EXPECT_EQ(UserToolTitleColor, 0xFF0000u);
    EXPECT_EQ(UserToolTitleFontColor, 0u);
    box->OKBtnClick();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(MakeTool, box) << "closed while enabled it is only hidden";
    // Popping up puts "User" in place of the empty title, and sizes the same form for one row
    // again after its time as the editor.
    mainForm()->PopUpUserToolbox(100, 200);
    processEvents();
    EXPECT_EQ(UserToolTitle, "User") << "an empty title shows User again";
    EXPECT_EQ(box->size(), QSize(53, 44));
    box->hide();
    pressMenu("&View", "ユーザーToolBoxの作成");
    // Cancel switches the toolbox off and sets the count to 0 without closing the form. With the
    // toolbox off, the close() that follows deletes it, so box must not be used after the events
    // have run.
    box->CancelBtnClick();
    EXPECT_EQ(UserToolEnable, 0);
    EXPECT_EQ(UserToolCount, 0);
    EXPECT_EQ(UserToolCommands[5], 1) << "the codes are kept";
    EXPECT_TRUE(box->isVisible());
    box->close();
    processEvents();
    EXPECT_EQ(MakeTool, nullptr) << "closed while disabled it goes";
    EXPECT_EQ(MakeToolOpen, 0);
}

// The same clean-up as in UserToolbox, on the fixture that can play scripts.
class UserToolboxPlay : public PlayFixture {
protected:
    void TearDown() override {
        delete MakeTool;
        resetLayout();
        UserToolEnable = UserToolLive = UserToolCommandActive = 0;
        PlayFixture::TearDown();
    }
};

TEST_F(UserToolboxPlay, ABoxBuiltInTheEditorPopsUpAndItsLineButtonDrawsALine) {
    resetLayout();
    pressMenu("&View", "ユーザーToolBoxの作成");
    ASSERT_NE(MakeTool, nullptr);
    MakeTool->ComboBox1->setCurrentIndex(0);
    MakeTool->Group[1]->click();
    MakeTool->User[1]->click();
    MakeTool->Group[12]->click();
    MakeTool->User[2]->click();
    MakeTool->OKBtnClick();
    EXPECT_EQ(UserToolCommands[2], 12);
    // Counts the lines in the current drawing; each comparison adds 1 or 0. The test compares the
    // number before and after, so lines that were already there do not matter.
    const auto lines = [] {
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) n += e.Kind == 1 && e.Step >= 1;
        return n;
    };
    const int before = lines();
    // With the right button held, a left press pops the box up, hence UserToolLive=1. Its first
    // button then closes it and starts the line tool, and the clicks at (200, 200) and (300, 200)
    // give the line's two ends.
    const std::string out = play("set DrawingScale[1] 1\nview 1 0 0\nrepaint\n"
                                 "move 100 100\npress R 100 100\npress L 100 100\nrelease L 100 100\n"
                                 "release R 100 100\nstate UserToolLive\ncall MakeTool.User1Click\n"
                                 "state UserToolLive ToolMode\n"
                                 "move 200 200\nclick L 200 200\nmove 260 200\nmove 300 200\nclick L 300 200\n");
    EXPECT_EQ(out, "UserToolLive=1\nUserToolLive=0\nToolMode=1\n");
    EXPECT_FALSE(MakeTool->isVisible());
    EXPECT_EQ(lines(), before + 1);
}

}  // namespace
