// The stamp dialog "スタンプ": the samples that choose the style and show
// the constant with the start value, what OK stores and starts or refuses (a
// refused OK stores nothing and keeps the dialog), and the tally windows of
// "集計表", released with the dialog.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include "dialogs/shukeidlg.h"
#include "dialogs/stampdlg.h"
#include "palettes/colordlg.h"
#include "platform/radiogroup.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/part_settings.h"
#include "state/projection3d.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "support/app_fixture.h"

namespace {

// Opens the stamp dialog afresh, fills its fields, calls its handlers directly and compares the
// global stamp, text-tool and tool-mode variables with what is expected. The open() helper throws
// away an earlier dialog, so that a test or table row starts from the defaults. An accepted OK
// closes the dialog and leaves StampDlg null once events have run, after which the reference from
// open() must not be used. A refused OK leaves both dialog and globals as they were. TearDown
// removes a dialog still open and resets the 3D flag before the window fixture goes.
class StampDialog : public DrawingWindowFixture {
protected:
    void TearDown() override {
        delete StampDlg;
        Is3DView = 0;
        DrawingWindowFixture::TearDown();
    }
    TStampDlg& open() {
        delete StampDlg;
        auto* form = MenuForm(StampDlg, true);
        form->show();
        return *form;
    }
};

}  // namespace

TEST_F(StampDialog, AClickOnASampleChoosesItsStyleAndOnTheChosenOneTheOther) {
    TStampDlg& dlg = open();
    EXPECT_EQ(dlg.ChosenStyle(), 0);
    EXPECT_FALSE(dlg.Edit3->isEnabled());
    // The clicks build on one another, so their order matters. From style 0, a click on the chosen
    // Shape1 gives 1, one on the now chosen Shape2 gives 0, the next picks Shape2 for 1, and the
    // last one turns back to 0. The right button counts like the left.
    const struct {
        void (TStampDlg::*click)(Qt::MouseButton);
        Qt::MouseButton button;
        int style;
    } clicks[] = {{&TStampDlg::Shape1MouseDown, Qt::LeftButton, 1},
                  {&TStampDlg::Shape2MouseDown, Qt::RightButton, 0},
                  {&TStampDlg::Shape2MouseDown, Qt::LeftButton, 1},
                  {&TStampDlg::Shape2MouseDown, Qt::LeftButton, 0}};
    for (const auto& c : clicks) {
        (dlg.*c.click)(c.button);
        EXPECT_EQ(dlg.ChosenStyle(), c.style);
        EXPECT_EQ(dlg.Shape1->BrushColor(), c.style == 0 ? clYellow : clWhite);
        EXPECT_EQ(dlg.Shape2->BrushColor(), c.style == 1 ? clYellow : clWhite);
        EXPECT_EQ(dlg.Edit1->isEnabled(), c.style == 0);
        EXPECT_EQ(dlg.Edit4->isEnabled(), c.style == 1);
    }
}

TEST_F(StampDialog, TheSamplesShowTheConstantAndTheStartValue) {
    TStampDlg& dlg = open();
    EXPECT_EQ(dlg.Label1->text(), "X1");
    dlg.Edit1->setText("5");
    EXPECT_EQ(dlg.Label1->text(), "X5");
    dlg.RadioGroup1->SetItemIndex(1);
    // The handler is called by hand after the radio group is changed, and the sample is read after
    // that: index 1 puts the constant behind the number.
    dlg.Edit1Change();
    EXPECT_EQ(dlg.Label1->text(), "5X");
    dlg.Edit4->setText("7");
    EXPECT_EQ(dlg.Label3->text(), "SD");
    EXPECT_EQ(dlg.Label5->text(), "7");
    dlg.RadioGroup2->SetItemIndex(1);
    dlg.Edit3Change();
    // In the second style the constant and the start value trade places between the two labels.
    EXPECT_EQ(dlg.Label3->text(), "7");
    EXPECT_EQ(dlg.Label5->text(), "SD");
}

TEST_F(StampDialog, OKStoresTheStampAndStartsTheToolFollowingThePointer) {
    // The counter holds the start value less one, so 1 to 256 fits a byte as 0 to 255. A 実寸
    // diameter of 10 is stored as 1000, while a 縮尺 one of 500 stays 500. Offsets are scaled by 100
    // too, and Y changes sign: 3 becomes -300. FSize follows the diameter, 32 at 1000 and 16 at
    // 500.
    const struct {
        const char* title;
        int style, side, kind;   // kind: 0 "実寸", 1 "縮尺"
        const char *start, *diameter, *ofX, *ofY;
        uint8_t counter, first;
        const char* text;
        float d, x, y;
        int32_t fsize;
    } rows[] = {
        {"the defaults", 0, 0, 0, "1", "10", "0", "0", 0, 1, "X", 1000, 0, 0, 32},
        {"縮尺 500 at 1/100", 0, 1, 1, "5", "500", "0", "0", 4, 0, "X", 500, 0, 0, 16},
        {"実寸 ofY 3 is 300 up", 0, 0, 0, "1", "10", "2", "3", 0, 1, "X", 1000, 200, -300, 32},
        {"style 1 reads its own start and constant", 1, 1, 0, "256", "10", "0", "0", 255, 0, "SD", 1000, 0, 0, 32},
        {"an empty diameter is 0", 0, 0, 0, "1", "", "", "", 0, 1, "X", 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        ToolMode = tmLine;
        TStampDlg& dlg = open();
        // A new dialog starts in style 0, so one click on the second sample is enough to choose
        // style 1.
        if (r.style == 1) dlg.Shape2MouseDown(Qt::LeftButton);
        (r.style == 0 ? dlg.RadioGroup1 : dlg.RadioGroup2)->SetItemIndex(r.side);
        (r.style == 0 ? dlg.Edit1 : dlg.Edit4)->setText(r.start);
        // The other style's fields are not read.
        (r.style == 0 ? dlg.Edit4 : dlg.Edit1)->setText("x");
        dlg.RadioGroup3->SetItemIndex(r.kind);
        dlg.Edit5->setText(r.diameter);
        dlg.Edit6->setText(r.ofX);
        dlg.Edit7->setText(r.ofY);
        ClearShownDialogs();
        dlg.OKBtnClick();
        // The dialog goes away while these events run, so the checks below read globals and never
        // dlg.
        processEvents();
        ExpectShownOnly(nullptr);
        EXPECT_EQ(StampKind, r.style);
        EXPECT_EQ(StampCounter, r.counter);
        EXPECT_EQ(StampConstantOnTop, r.first);
        EXPECT_EQ(StampText, r.text);
        EXPECT_FLOAT_EQ(StampDiameter, r.d);
        EXPECT_FLOAT_EQ(StampOffsetX, r.x);
        EXPECT_FLOAT_EQ(StampOffsetY, r.y);
        EXPECT_EQ(FSize, r.fsize) << "the text tool's size too";
        EXPECT_EQ(ToolMode, tmStamp);
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(ToolBusyFlag, 1);
        EXPECT_EQ(ToolSwitched, 0) << "the circle follows the pointer at once";
        EXPECT_EQ(statusText(), "Shiftを押すと、基準点が変化します。");
        EXPECT_EQ(StampDlg, nullptr) << "closed";
    }
}

TEST_F(StampDialog, ARefusedOKStoresNothingAndStaysOpen) {
    // Start values outside 1 to 256 are refused. Less one and cut to a byte, 257 would become 0
    // and 300 would become 43, both looking like valid counters. The last two rows have a good
    // start value, so they show that nothing is stored before the later fields have been read.
    const struct {
        const char *start, *diameter, *ofY;
        const char* said;
    } rows[] = {
        {"", "10", "0", "開始値には整数を入力"},   {"1.5", "10", "0", "開始値には整数を入力"},
        {"0", "10", "0", "開始値には整数を入力"},  {"257", "10", "0", "開始値には整数を入力"},
        {"300", "10", "0", "開始値には整数を入力"}, {"2", "x", "0", "実数入力エラー"},
        {"2", "10", "1/0", "実数入力エラー"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.start << " / " << r.diameter << " / " << r.ofY);
        ToolMode = tmLine;
        // These values differ from what the form would store: style 1 instead of 0, and counter 1
        // instead of 9 for a start of 2.
        StampKind = 0, StampCounter = 9, StampDiameter = 1000, StampOffsetY = 0, FSize = 15;
        TStampDlg& dlg = open();
        dlg.Shape2MouseDown(Qt::LeftButton);
        dlg.Edit4->setText(r.start);
        dlg.Edit5->setText(r.diameter);
        dlg.Edit7->setText(r.ofY);
        ClearShownDialogs();
        ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        ExpectShownOnly(r.said);
        EXPECT_EQ(StampKind, 0);
        EXPECT_EQ(StampCounter, 9);
        EXPECT_EQ(StampDiameter, 1000);
        EXPECT_EQ(FSize, 15);
        EXPECT_EQ(ToolMode, tmLine);
        // The pointer is asserted first because the next line dereferences it.
        ASSERT_NE(StampDlg, nullptr);
        EXPECT_TRUE(StampDlg->isVisible());
    }
}

TEST_F(StampDialog, InTheThreeDViewOKStoresButStartsNothing) {
    Is3DView = 1;
    ToolMode = tmLine;
    TStampDlg& dlg = open();
    dlg.Edit1->setText("4");
    dlg.OKBtnClick();
    // The start value 4 is stored as 3 even though the tool does not start, so storing comes apart
    // from starting.
    EXPECT_EQ(StampCounter, 3);
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(statusText(), "3Dでは描画できません。");
}

TEST_F(StampDialog, EachTallyPressOpensOneMoreWindowAllReleasedWithTheDialog) {
    TStampDlg& dlg = open();
    for (int n = 1; n <= 3; ++n) {
        dlg.Button2Click();
        EXPECT_EQ(dlg.findChildren<TShukeiDlg*>().size(), n);
    }
    const QList<TShukeiDlg*> tallies = dlg.findChildren<TShukeiDlg*>();
    for (TShukeiDlg* t : tallies) {
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->windowTitle(), "集計表");
        EXPECT_TRUE(t->Memo1->toPlainText().isEmpty());
    }
    // One closed by its own OK goes at once; the others go with the dialog.
    QPointer<TShukeiDlg> first = tallies[0], second = tallies[1];
    first->OKBtnClick();
    // Delivers the pending deferred deletions at once, so the window closed by its own OK can be
    // checked without waiting for an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    second->Button1->click();
    EXPECT_FALSE(second.isNull()) << "the copy button does nothing";
    dlg.CancelBtnClick();
    // Destroys the dialog now if the cancel has not already done so. Its child windows go with it,
    // which is what clears the second pointer.
    delete StampDlg;
    EXPECT_TRUE(second.isNull());
}
