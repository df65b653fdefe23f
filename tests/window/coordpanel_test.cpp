/*
 * Drives the coordinate band of a drawing window, with its boxes, labels and menu items, by
 * calling handlers and sending key and mouse events, then checks the widgets together with the
 * global state they write. Typed X text goes into TypedXText, Enter replaces it in the box by its
 * value, and TypedValuesToLists moves it into the box's list. Paper and scale choices must reach
 * both the arrays indexed by the drawing's slot d and working copies such as PaperWidth and
 * GroupScale. The dialogs opened here do not block: they are reached through the globals UserInput
 * and RenzokuDlg, and events must run before a closed one is gone.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "dialogs/userinput.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "support/app_fixture.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

class CoordinateBand : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up does not stop the caller by itself. This stops here,
        // before d is used as an index.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        DrawingModified[d] = 0;
    }
    void TearDown() override {
        // A test that ended early can leave the dialog open. It is closed before the base
        // tear-down runs.
        if (UserInput) UserInput->close();
        DrawingWindowFixture::TearDown();
    }
    std::vector<std::string> list(QComboBox* box) {
        std::vector<std::string> out;
        for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).toStdString());
        return out;
    }
    void typeX(const std::string& text) {
        w->Edit1->setEditText(QString::fromStdString(text));
        // The argument is a list index: -1 means the text was typed, while 0 or more picks that
        // entry, as Edit1Change(0) does further down.
        w->Edit1Change(-1);
    }
};

TEST_F(CoordinateBand, EnterEvaluatesTheXBoxAndTheNextPressListsTheValue) {
    typeX("12+3");
    EXPECT_EQ(TypedXText, "12+3");
    EXPECT_EQ(TypedSizePending, 1);
    EXPECT_EQ(InputBoxEdited, 1);
    EXPECT_TRUE(w->Edit1KeyDown(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "15");
    w->TypedValuesToLists();
    // The list receives the evaluated 15, not the typed 12+3. TypedXText is emptied by this, but
    // the box keeps showing its value.
    EXPECT_EQ(list(w->Edit1), std::vector<std::string>{"15"});
    EXPECT_EQ(TypedXText, "");
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "15");

    // Enter in an empty box does nothing; a press with nothing typed lists nothing.
    w->Edit1->setEditText(QString());
    // The return value tells whether the key was used: false for Enter in an empty box, true when
    // there was a text to evaluate, even one that turns out to be no number.
    EXPECT_FALSE(w->Edit1KeyDown(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "");
    w->Edit2->setEditText(QString());
    EXPECT_FALSE(w->Edit2KeyDown(Qt::Key_Return, Qt::NoModifier));
    w->TypedValuesToLists();
    EXPECT_EQ(w->Edit1->count(), 1);

    // The box's own key events reach the handler.
    w->Edit1->setEditText("2*3");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to the inner line edit, because that is the widget that gets the keys typed into an
    // editable combo box.
    QApplication::sendEvent(w->Edit1->lineEdit(), &enter);
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "6");

    // A text that is no number stays for the user and is reported.
    typeX("1+x");
    // Key_Enter is the keypad's key and Key_Return the main one. Both have to evaluate the box.
    EXPECT_TRUE(w->Edit1KeyDown(Qt::Key_Enter, Qt::NoModifier));
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "1+x");
    EXPECT_EQ(statusText(), "数値入力エラー");
}

TEST_F(CoordinateBand, ValueListsKeepEightDistinctEntries) {
    // Nine values, 10 to 90, for a list of eight: the ninth pushes out the first, so 10 is missing
    // below.
    for (int v = 1; v <= 9; ++v) {
        typeX(std::to_string(v * 10));
        w->TypedValuesToLists();
    }
    EXPECT_EQ(list(w->Edit1), (std::vector<std::string>{"20", "30", "40", "50", "60", "70", "80", "90"}));
    typeX("50");   // already listed: the full list still drops its oldest entry
    w->TypedValuesToLists();
    // The full list drops 20, and 50 is not added a second time, which leaves seven entries. The
    // 55 that follows then fits without another drop and brings the count back to eight.
    EXPECT_EQ(list(w->Edit1), (std::vector<std::string>{"30", "40", "50", "60", "70", "80", "90"}));
    typeX("55");
    w->TypedValuesToLists();
    EXPECT_EQ(list(w->Edit1).back(), "55");
    EXPECT_EQ(w->Edit1->count(), 8);

    // The Y list takes values only while the Y box is visible.
    w->Edit2->setEditText("7");
    w->Edit2Change(-1);
    EXPECT_EQ(TypedYText, "7");
    w->Edit2->hide();
    w->TypedValuesToLists();
    EXPECT_EQ(w->Edit2->count(), 0);
    // A value typed before the box was hidden is not lost: it waits in TypedYText and is listed by
    // the first call after the box is shown again.
    EXPECT_EQ(TypedYText, "7");
    w->Edit2->show();
    w->TypedValuesToLists();
    EXPECT_EQ(list(w->Edit2), std::vector<std::string>{"7"});
}

// Keys typed into every editable combo box of the program, with longer
// earlier values in its list: the box shows what was typed, nothing
// completed from the list, and the list stays as it was.
TEST_F(CoordinateBand, EveryEditableComboBoxShowsOnlyWhatIsTyped) {
    std::vector<QComboBox*> seen;
    // Covers the widgets that exist at this moment, hidden windows included. A dialog that is
    // created only when opened is not among them.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<QComboBox*>(widget);
        if (!box || !box->isEditable()) continue;
        const std::string name = box->window()->objectName().toStdString() + "." + box->objectName().toStdString();
        SCOPED_TRACE(name);
        seen.push_back(box);
        // Each entry begins with one of the texts typed below, 6000 with 600 and 250 with 25, so a
        // completer would have something to add.
        box->addItem("6000");
        box->addItem("250");
        const std::vector<std::string> before = list(box);
        box->setEditText(QString());
        // Completion follows the keyboard focus: the box gets it as a click gives it.
        box->window()->activateWindow();
        box->lineEdit()->setFocus(Qt::OtherFocusReason);
        for (const char* typed : {"600", "25"}) {
            box->setEditText(QString());
            for (const char* c = typed; *c; ++c) {
                // The key code is worked out from the character, '6' giving Qt::Key_6, so only
                // digits may stand in the typed texts.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, QString(QChar(*c)));
                QApplication::sendEvent(box->lineEdit(), &key);
            }
            EXPECT_EQ(box->currentText().toStdString(), typed);
            // Inline completion leaves the part it added selected, so a selection would show it at
            // work.
            EXPECT_FALSE(box->lineEdit()->hasSelectedText());
        }
        EXPECT_EQ(list(box), before);
    }
    // Guards against a loop that found nothing to test: the band's own two boxes must have been
    // among those visited.
    for (QComboBox* band : {w->Edit1, w->Edit2})
        EXPECT_NE(std::find(seen.begin(), seen.end(), band), seen.end()) << band->objectName().toStdString();
}

TEST_F(CoordinateBand, TypingPromptsByEntryModeAndChoosingAnEntryDoesNot) {
    // firstPoint is the value given to FirstPointTaken, which decides the prompt together with the
    // phase: phase 2 asks for an angle only when it is 1.
    struct Case { int32_t phase; uint8_t firstPoint; const char* prompt; };
    const Case cases[] = {
        {1, 0, "TABを押してY値を入力してください。"},
        {3, 1, "TABを押してY値を入力してください。"},
        {2, 1, "TABを押して角度(時計逆回り）を入力してください。"},
        // Before the first point a length and angle have nothing to start from: absolute.
        {2, 0, "TABを押してY値を入力してください。"},
        {4, 1, "数値入力確定：作図画面をクリックしてください。"},
        {4, 0, "unchanged"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that a prompt left by the case before cannot pass for
        // this one. In the last case it must survive, as no prompt is due.
        SetStatusText("unchanged");
        InputPhase = c.phase;
        FirstPointTaken = c.firstPoint;
        typeX("100");
        EXPECT_EQ(statusText(), c.prompt) << "phase " << c.phase;
    }
    w->Edit1->addItem("250");
    // The typing in the loop set this flag. It is cleared here so that the check below sees
    // whether choosing an entry sets it again.
    TypedSizePending = 0;
    SetStatusText("unchanged");
    w->Edit1Change(0);
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "250");
    // The 100 typed in the loop is dropped: a chosen entry does not count as typed text.
    EXPECT_EQ(TypedXText, "");
    EXPECT_EQ(TypedSizePending, 0);
    EXPECT_EQ(statusText(), "unchanged");
}

TEST_F(CoordinateBand, ProposedValueIsReplacedByTheFirstKeyExceptCtrlInTheXBox) {
    // While this flag is 1 the box holds a proposal, and the next key empties it and clears the
    // flag. With Ctrl held the X box leaves both alone, but the Y box empties all the same.
    InputBoxOvertype = 1;
    w->Edit1->setEditText("500");
    w->Edit1KeyDown(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "500");
    EXPECT_EQ(InputBoxOvertype, 1);
    w->Edit1KeyDown(Qt::Key_1, Qt::NoModifier);
    // Empty and not "1", because the handler is called directly and no key event reaches the line
    // edit to insert the character.
    EXPECT_EQ(w->Edit1->currentText().toStdString(), "");
    EXPECT_EQ(InputBoxOvertype, 0);

    InputBoxOvertype = 1;
    w->Edit2->setEditText("300");
    w->Edit2KeyDown(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Edit2->currentText().toStdString(), "");
    EXPECT_EQ(InputBoxOvertype, 0);
}

TEST_F(CoordinateBand, ZBoxNeverStaysEmpty) {
    w->Edit3->setEnabled(true);
    // No handler is called here: emptying the text is enough to bring the 0 back and to set
    // PanelEdit3Changed.
    w->Edit3->setText("");
    EXPECT_EQ(w->Edit3->text().toStdString(), "0");
    EXPECT_EQ(PanelEdit3Changed, 1);
    w->Edit3->setText("2*4");
    EXPECT_TRUE(w->Edit3KeyDown(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(w->Edit3->text().toStdString(), "8");
}

TEST_F(CoordinateBand, RightClickOnXCyclesTheEntryMode) {
    // Joins the two labels, so one comparison covers both: "L=" and "角=" give "L=角=".
    auto captions = [&] { return w->Label5->text().toStdString() + w->Label6->text().toStdString(); };
    w->Label5MouseDown(Qt::LeftButton);
    EXPECT_EQ(InputPhase, 1);
    w->Label5MouseDown(Qt::RightButton);
    EXPECT_EQ(InputPhase, 2);
    EXPECT_EQ(captions(), "L=角=");
    w->Label5MouseDown(Qt::RightButton);
    EXPECT_EQ(InputPhase, 3);
    EXPECT_EQ(captions(), "x=y=");
    w->Label5MouseDown(Qt::RightButton);   // before the first point relative stays
    EXPECT_EQ(InputPhase, 3);
    // Phase 3 goes on to 1 only once a first point is taken. This is the step that closes the
    // cycle 1, 2, 3, 1.
    FirstPointTaken = 1;
    w->Label5MouseDown(Qt::RightButton);
    EXPECT_EQ(InputPhase, 1);
    EXPECT_EQ(captions(), "X=Y=");
}

TEST_F(CoordinateBand, DoubleClickOnXOpensANewRepeatCountDialogWithoutWaiting) {
    auto doubleClickX = [&] {
        QLineEdit* box = w->Edit1->lineEdit();
        const QPointF at(5, 5);
        // The event needs the position twice, within the line edit and on the screen.
        QMouseEvent click(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &click);
    };
    doubleClickX();   // returns: the dialog does not wait for an answer
    // Kept in a local, since the second double-click points RenzokuDlg at a new dialog.
    TRenzokuDlg* first = RenzokuDlg;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle().toStdString(), "連続数");
    EXPECT_EQ(first->parent(), w);

    doubleClickX();
    EXPECT_NE(RenzokuDlg, first);
    // Counted by object name among the window's children, because the global reaches only the
    // newest of the two.
    EXPECT_EQ(w->findChildren<QDialog*>("RenzokuDlg").size(), 2);
    first->close();
    // The closed dialog is freed when events run, not inside close(), so the count is taken after
    // them.
    processEvents();
    EXPECT_EQ(w->findChildren<QDialog*>("RenzokuDlg").size(), 1) << "a closed one is freed";
    // Closing the older dialog must not clear the pointer to the newer one.
    EXPECT_NE(RenzokuDlg, nullptr);
}

TEST_F(CoordinateBand, OffsetLabelShowsAndHidesTheOffsetBoxes) {
    w->Label9Click();
    EXPECT_EQ(w->Label9->text().toStdString(), "OfX=");
    // isHidden looks at the widget's own hidden state. isVisible would also be false whenever a
    // parent is not shown.
    EXPECT_FALSE(w->Edit4->isHidden());
    EXPECT_FALSE(w->Label10->isHidden());
    EXPECT_FALSE(w->Edit5->isHidden());
    // The tool tip is set by the mouse move handler, so that has to run before the text is read.
    w->Label9MouseMove();
    EXPECT_EQ(w->Label9->toolTip().toStdString(), "ｸﾘｯｸ：オフセット終了");
    // Nonzero values, so that the reset to 0 on hiding the boxes can be seen.
    OffsetBoxX = 5;
    OffsetBoxY = 6;
    w->Label9Click();
    EXPECT_EQ(w->Label9->text().toStdString(), "Offset");
    EXPECT_TRUE(w->Edit4->isHidden());
    EXPECT_TRUE(w->Edit5->isHidden());
    EXPECT_EQ(OffsetBoxX, 0.0f);
    EXPECT_EQ(OffsetBoxY, 0.0f);
    w->Label9MouseMove();
    EXPECT_EQ(w->Label9->toolTip().toStdString(), "ｸﾘｯｸ：オフセット入力");
}

TEST_F(CoordinateBand, PaperItemsSetTheSlotTheWorkingPaperAndTheCaption) {
    // landscape tells whether the item is expected to write its caption into Yousi, not the shape
    // of the sheet: K94 is 148 wide and 104 high, yet it has false and leaves Yousi at "before".
    struct Case { const char* item; const char* caption; float width, height; bool landscape; };
    const Case cases[] = {
        {"A01", "A0横", 1189, 841, true},  {"A51", "A5横", 210, 148, true},
        {"KA01", "A0縦", 841, 1189, false}, {"KA41", "A4縦", 210, 297, false},
        {"K94", "葉書横", 148, 104, false},  {"K168", "葉書縦", 104, 148, false},
    };
    for (const Case& c : cases) {
        Yousi = "before";
        CacheBitmapStale = 0;
        DrawingModified[d] = 0;
        CurrentDrawing = 0;   // the item finds its drawing by the window
        QAction* a = w->PopupMenu1->findChild<QAction*>(c.item);
        ASSERT_NE(a, nullptr) << c.item;
        a->trigger();
        EXPECT_EQ(w->label1->text().toStdString(), c.caption);
        EXPECT_EQ(DrawingPaperWidth[d], c.width) << c.item;
        EXPECT_EQ(DrawingPaperHeight[d], c.height) << c.item;
        EXPECT_EQ(PaperWidth, c.width);
        EXPECT_EQ(PaperHeight, c.height);
        EXPECT_EQ(Yousi, c.landscape ? c.caption : "before") << c.item;
        EXPECT_EQ(DrawingModified[d], 1);
        // The repaint's caption agrees with the item's.
        w->FormPaint();
        EXPECT_EQ(w->label1->text().toStdString(), c.caption);
    }
    EXPECT_EQ(w->PopupMenu1->actions().at(6)->text().toStdString(), "ﾕｰｻﾞｰ");
}

TEST_F(CoordinateBand, ScaleItemsSetTheGroupFactorOrTheDrawingScale) {
    // Group 2 gets its own factor while the drawing stays at 1/100: choosing 1/50 gives 100 / 50 =
    // 2, and the label shows the group's 1/50.
    DrawingScale[d] = ScaleDenominator = 100;
    DrawingCurrentGroup[d] = CurrentGroup = 2;
    // Starts as some other name, so that the change to "ファイル" made by the scale item can be seen.
    TemplateIniName = "Mine.QEL";
    w->N1401Click();
    EXPECT_EQ(w->label2->text().toStdString(), "1/50");
    EXPECT_EQ(DrawingGroupScales[d][2], 2.0f);
    EXPECT_EQ(GroupScale[2], 2.0f);
    EXPECT_EQ(DrawingScale[d], 100.0f);
    EXPECT_EQ(TemplateIniName, "ファイル");
    EXPECT_EQ(DrawingModified[d], 1);
    w->FormPaint();
    EXPECT_EQ(w->label2->text().toStdString(), "1/50");

    // Group 1 (index 0) with basicgroup: the whole drawing changes scale.
    DrawingCurrentGroup[d] = CurrentGroup = 0;
    basicgroup = 1;
    w->N12001Click();
    EXPECT_EQ(DrawingScale[d], 200.0f);
    EXPECT_EQ(ScaleDenominator, 200.0f);
    EXPECT_EQ(DrawingGroupScales[d][0], 1.0f);
    EXPECT_EQ(w->label2->text().toStdString(), "1/200");
    // Without it group 1 gets its own factor, which the repaint moves into
    // the drawing's scale: group 1 is drawn at 1/10 either way.
    basicgroup = 0;
    w->N1101Click();
    // Only the quotient is checked, since the factor may move into the scale: 200 / 20 and 10 / 1
    // both mean 1/10.
    EXPECT_EQ(DrawingScale[d] / DrawingGroupScales[d][0], 10.0f);
    w->FormPaint();
    EXPECT_EQ(w->label2->text().toStdString(), "1/10");
}

TEST_F(CoordinateBand, UserPaperSizeThroughTheDialog) {
    w->N22Click();
    ASSERT_NE(UserInput, nullptr);
    EXPECT_EQ(UserInputTarget, 2);
    EXPECT_EQ(UserInput->windowTitle().toStdString(), "用紙設定");
    EXPECT_EQ(UserInput->Edit1->text().toStdString(), "420");
    EXPECT_EQ(UserInput->Edit2->text().toStdString(), "297");
    EXPECT_EQ(UserInput->ComboBox1->currentIndex(), 0);
    UserInput->ComboBox1->setCurrentIndex(5);
    // Selecting the entry from code is followed by the handler call that fills both boxes. Entry 5
    // is 364 by 257.
    UserInput->ComboBox1Change();
    EXPECT_EQ(UserInput->Edit1->text().toStdString(), "364");
    EXPECT_EQ(UserInput->Edit2->text().toStdString(), "257");
    // Cleared first, and checked before any event runs, so the 1 below must come from OKBtnClick
    // itself.
    FullRedrawPending = 0;
    UserInput->OKBtnClick();
    EXPECT_EQ(FullRedrawPending, 1);   // served by the window's timer once events run
    processEvents();
    // The global becomes null only after events have run, so the dialog must not be opened again
    // before that.
    EXPECT_EQ(UserInput, nullptr);
    EXPECT_EQ(DrawingPaperWidth[d], 364.0f);
    EXPECT_EQ(DrawingPaperHeight[d], 257.0f);
    EXPECT_EQ(PaperWidth, 364.0f);
    EXPECT_EQ(DrawingModified[d], 1);

    // An expression is evaluated; a half millimetre shows as it is.
    PaperWidth = 420.5f;
    w->N22Click();
    ASSERT_NE(UserInput, nullptr);
    EXPECT_EQ(UserInput->Edit1->text().toStdString(), "420.5");
    UserInput->Edit1->setText("200+10");
    UserInput->Edit2->setText("148");
    UserInput->OKBtnClick();
    EXPECT_EQ(DrawingPaperWidth[d], 210.0f);
    processEvents();
}

TEST_F(CoordinateBand, UserInputRefusesWhatIsNoPositiveNumber) {
    DrawingPaperWidth[d] = PaperWidth = 420;
    DrawingPaperHeight[d] = PaperHeight = 297;
    w->N22Click();
    ASSERT_NE(UserInput, nullptr);
    // The width is valid and only the height is not. Both boxes must go back to the old size and
    // 500 must not be stored: the pair is taken together or not at all.
    UserInput->Edit1->setText("500");
    UserInput->Edit2->setText("abc");
    ScriptedAnswers::push(mrOk);
    ClearShownDialogs();
    UserInput->OKBtnClick();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, "実数値を入力してください。");
    EXPECT_NE(UserInput, nullptr);   // stays open
    EXPECT_EQ(UserInput->Edit1->text().toStdString(), "420");
    EXPECT_EQ(UserInput->Edit2->text().toStdString(), "297");
    EXPECT_EQ(DrawingPaperWidth[d], 420.0f);
    EXPECT_EQ(PaperWidth, 420.0f);
    UserInput->CancelBtnClick();
    processEvents();

    // Scale: 0 would divide the group factor by zero.
    DrawingScale[d] = ScaleDenominator = 100;
    CurrentGroup = 2;
    // With factor 1 the group's scale is 100 / 1, which is the 100 the dialog shows.
    DrawingGroupScales[d][2] = GroupScale[2] = 1;
    w->N21Click();
    ASSERT_NE(UserInput, nullptr);
    EXPECT_EQ(UserInput->windowTitle().toStdString(), "縮尺設定");
    EXPECT_EQ(UserInput->Edit1->text().toStdString(), "100");
    EXPECT_TRUE(UserInput->Edit2->isHidden());
    for (const char* bad : {"0", "", "-5"}) {
        UserInput->Edit1->setText(bad);
        // Each refusal shows a message that takes one answer, so one is queued for each round.
        ScriptedAnswers::push(mrOk);
        UserInput->OKBtnClick();
        EXPECT_EQ(UserInput->Edit1->text().toStdString(), "100") << bad;
        EXPECT_EQ(DrawingGroupScales[d][2], 1.0f) << bad;
    }
    UserInput->Edit1->setText("50");
    UserInput->OKBtnClick();
    // 100 / 50 = 2: the group's factor changes and the drawing's own scale stays at 100.
    EXPECT_EQ(DrawingGroupScales[d][2], 2.0f);
    EXPECT_EQ(GroupScale[2], 2.0f);
    EXPECT_EQ(ScaleDenominator, 100.0f);
    EXPECT_EQ(TemplateIniName, "ファイル");
    processEvents();
}

TEST_F(CoordinateBand, BandClickEndsTheCommandAndDoubleClicksCycleThePlacement) {
    // Looks like a command interrupted halfway, with a tool, an edit command and a first point, so
    // that each reset below is a visible change.
    ToolMode = 1;
    EditCommand = 4;
    FirstPointTaken = ToolBusyFlag = 1;
    w->Panel2Click();
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(EditCommand, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(ToolDisplayStale, 1);

    ObiPos = 1;
    // The placement goes up by one with each double-click and returns from 4 to 1.
    const int expected[] = {2, 3, 4, 1};
    for (int pos : expected) {
        w->Panel2DblClick();
        EXPECT_EQ(ObiPos, pos);
    }
    // Back on top with the restored layout, a few pixels off the design one.
    EXPECT_EQ(w->Label6->pos(), QPoint(116, 6));
    EXPECT_EQ(w->label1->pos(), QPoint(302, 2));
    EXPECT_EQ(w->Panel2->height(), 25);
}

TEST_F(CoordinateBand, DraggingTheBandScrollsItsControls) {
    w->Panel2->resize(800, 25);
    w->Panel2MouseDown(QPoint(500, 10));
    w->Panel2MouseMove(QPoint(380, 10));
    // The offset is the distance dragged to the left, 500 - 380 = 120, and the controls move by
    // it: Edit1 goes from 32 to -88, partly or wholly out of sight.
    EXPECT_EQ(BandScrollOffset, 120);
    EXPECT_EQ(w->Edit1->x(), 32 - 120);
    EXPECT_EQ(PointerOverInputBar, 1);
    // Measured from the press this would be 500 - 700 = -200, but the offset stops at 0, so the
    // controls never move right of their normal place.
    w->Panel2MouseMove(QPoint(700, 10));
    EXPECT_EQ(BandScrollOffset, 0);
    EXPECT_EQ(w->Edit1->x(), 32);
    w->Panel2MouseUp();
    // After the release a move no longer scrolls. Were the drag still on, this one would ask for
    // an offset of 400.
    w->Panel2MouseMove(QPoint(100, 10));
    EXPECT_EQ(BandScrollOffset, 0);
}

}  // namespace
