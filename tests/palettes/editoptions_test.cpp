// The copy and move options and the envelope options: what OK stores, what
// it refuses with the dialog's own message, what each opening shows.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "state/editstate.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg3.h"
#include "platform/speedbutton.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Checks the option dialogs of the copy, move and envelope commands by filling their boxes,
// clicking OK or cancel and comparing the global settings afterwards. Start values such as 7, 9
// and 5 are ones no case enters, so they mark what was left untouched. Message boxes and modal
// dialogs take their answers from a queue, which must be filled before the click that opens them.
// The tables also fix how much is already stored when a later box is refused, and this differs
// between the copy and the move.
constexpr const char* kCount = "連続数にはゼロ以外の正の整数を入力";
constexpr const char* kScale = "倍率にはゼロ以外の実数を入力";

class EditOptions : public DrawingWindowFixture {
protected:
    // Gathers the texts of the dialogs shown since the list was last cleared, in the order they
    // appeared.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const ShownDialog& d : ShownDialogs()) out.push_back(d.text);
        return out;
    }
    // Opens the options by the double click on the window's count box. The pointer is the global
    // one, so it is fetched again for each opening.
    TRenzokuDlg* openRenzoku() {
        w->Edit1DblClick();
        return RenzokuDlg;
    }
};

}  // namespace

TEST_F(EditOptions, RepeatCountOkStoresCountsAndMagnificationsOrRefusesWithItsMessage) {
    const struct {
        const char* title;
        bool array;
        const char *count, *count2, *x, *y;
        const char* message;   // nullptr: none, and the dialog closes
        int repeat, columns, rows;
        float scaleX, scaleY;
        const char *countAfter, *xAfter, *yAfter;
    } cases[] = {
        {"a count and an expression", false, "3", "1", "2*3", "4", nullptr, 3, 9, 9, 6, 4, "3", "2*3", "4"},
        {"0 and less become 1 silently", false, "0", "1", "1", "1", nullptr, 1, 9, 9, 1, 1, "1", "1", "1"},
        {"a negative count", false, "-4", "1", "1", "1", nullptr, 1, 9, 9, 1, 1, "1", "1", "1"},
        {"255 is the most", false, "255", "1", "1", "1", nullptr, 255, 9, 9, 1, 1, "255", "1", "1"},
        {"above 255 is refused", false, "256", "1", "1", "1", kCount, 7, 9, 9, 5, 5, "1", "1", "1"},
        {"letters are no count", false, "abc", "1", "1", "1", kCount, 7, 9, 9, 5, 5, "1", "1", "1"},
        {"array counts", true, "2", "0", "1", "1", nullptr, 7, 2, 1, 1, 1, "2", "1", "1"},
        {"an array count of letters resets both", true, "3", "x", "1", "1", kCount, 7, 9, 9, 5, 5, "1", "1", "1"},
        {"0 and nothing are 1", false, "2", "1", "0", "", nullptr, 2, 9, 9, 1, 1, "2", "1", "1"},
        {"a magnification of 0 by value is refused", false, "2", "1", "0.0", "1", kScale, 2, 9, 9, 1, 1, "2", "0.0",
         "1"},
        {"no number resets both magnifications", false, "2", "1", "2", "x", kScale, 2, 9, 9, 1, 1, "2", "2", "x"},
    };
    // The counts are checked first: a refused count leaves the magnifications at 5, while a
    // refused magnification comes after the count of 2 was stored. The text "0" turns into 1, but
    // "0.0" is a number with the value 0 and is refused. A bad magnification sets both to 1, even
    // when the other was good, and leaves the boxes as typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RepeatCount = 7;
        ArrayCountX = ArrayCountY = 9;
        MoveScaleX = MoveScaleY = 5;
        ClearShownDialogs();
        TRenzokuDlg* dlg = openRenzoku();
        ASSERT_NE(dlg, nullptr);
        dlg->show();
        // Switches to the array, where the two boxes give columns and rows and RepeatCount keeps
        // its 7.
        if (c.array) dlg->SpeedButton3->click();
        dlg->CheckBox1->setChecked(true);
        dlg->Edit1->setText(QString::fromUtf8(c.count));
        dlg->Edit4->setText(QString::fromUtf8(c.count2));
        dlg->Edit2->setText(QString::fromUtf8(c.x));
        dlg->Edit3->setText(QString::fromUtf8(c.y));
        ContinuousCopyActive = 1;
        // Queued only when a message is expected, so that no answer is left over for the next
        // case.
        if (c.message) ScriptedAnswers::push(mrOk);
        dlg->OKBtn->click();
        EXPECT_EQ(messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(ScaleTextOnCopy, 1) << "stored before any check";
        // Ends the running copy even when the values are refused.
        EXPECT_EQ(ContinuousCopyActive, 0);
        EXPECT_EQ(ArrayCopy, c.array ? 1 : 0);
        EXPECT_EQ(RepeatCount, c.repeat);
        EXPECT_EQ(ArrayCountX, c.columns);
        EXPECT_EQ(ArrayCountY, c.rows);
        EXPECT_FLOAT_EQ(MoveScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(MoveScaleY, c.scaleY);
        EXPECT_EQ(dlg->Edit1->text().toStdString(), c.countAfter);
        if (c.array) {
            // Both array rows end at "1": the 0 was corrected to it and the letter was reset to
            // it.
            EXPECT_EQ(dlg->Edit4->text().toStdString(), "1");
        }
        EXPECT_EQ(dlg->Edit2->text().toStdString(), c.xAfter);
        EXPECT_EQ(dlg->Edit3->text().toStdString(), c.yAfter);
        EXPECT_EQ(dlg->isVisible(), c.message != nullptr) << "a refusal keeps the dialog open";
        // Closes what a refusal left open, and the events are run before the next opening.
        dlg->close();
        processEvents();
    }
}

TEST_F(EditOptions, EachOpeningShowsTheDefaultsAndTheMoveDisablesTheCount) {
    TRenzokuDlg* dlg = openRenzoku();
    dlg->show();
    dlg->SpeedButton1->click();
    EXPECT_EQ(ContinuousInput, 1);
    dlg->SpeedButton3->click();
    EXPECT_EQ(ArrayCopy, 1);
    // The two buttons exclude each other, so pressing the array releases the continuous input.
    EXPECT_FALSE(dlg->SpeedButton1->Down());
    EXPECT_FALSE(dlg->Edit4->isHidden());
    // The continuous input pops the array up; its boxes stay until the dialog closes.
    dlg->SpeedButton1->click();
    EXPECT_FALSE(dlg->SpeedButton3->Down());
    EXPECT_FALSE(dlg->Edit4->isHidden());
    dlg->Edit1->setText("4");
    dlg->Edit2->setText("3");
    dlg->OKBtn->click();
    // Although the array boxes are still shown, the button decides: OK stores the single count of
    // 4 and no array.
    EXPECT_EQ(ArrayCopy, 0);
    EXPECT_EQ(RepeatCount, 4);
    processEvents();

    // The same dialog serves the move, which has no use for a count, so that box is disabled.
    EditCommand = ecMove;
    dlg = openRenzoku();
    dlg->show();
    for (QLineEdit* e : {dlg->Edit1, dlg->Edit2, dlg->Edit3, dlg->Edit4}) {
        // The 4 and 3 typed before are gone; an opening does not show the values last stored.
        EXPECT_EQ(e->text(), "1");
        EXPECT_FALSE(e->testAttribute(Qt::WA_InputMethodEnabled)) << "no input method in the numeric boxes";
    }
    EXPECT_FALSE(dlg->SpeedButton1->Down() || dlg->SpeedButton3->Down() || dlg->CheckBox1->isChecked());
    EXPECT_TRUE(dlg->Edit4->isHidden());
    EXPECT_FALSE(dlg->Edit1->isEnabled());
    dlg->OKBtn->click();
    // The setting was 4 from the OK above, so this 1 was written now.
    EXPECT_EQ(RepeatCount, 1) << "the disabled box still gives its 1";
}

TEST_F(EditOptions, MoveMagnificationKeepsWhatItStoredBeforeAFailingBox) {
    const struct {
        const char *x, *y;
        const char* message;
        float scaleX, scaleY;
        const char *xAfter, *yAfter;
    } cases[] = {
        {"2*3", "4", nullptr, 6, 4, "2*3", "4"},
        {"0", "", nullptr, 1, 1, "1", "1"},
        {"3", "abc", kScale, 3, 5, "1", "1"},
        {"abc", "3", kScale, 5, 5, "1", "1"},
        {"0.0", "2", kScale, 5, 5, "1", "1"},
    };
    // X is stored before Y is read: "3" with "abc" leaves 3 and 5, while a bad X leaves both at 5.
    // Here a refusal sets both boxes back to "1", the other way round from the copy options.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        MoveScaleX = MoveScaleY = 5;
        ScaleTextOnMove = 0;
        ClearShownDialogs();
        DialogAnswer fill;
        // Runs while the modal dialog is up, and so before the right press below returns.
        // Capturing the case by reference is enough, as the answer is used up within the same
        // round.
        fill.fill = [&c](QDialog* d) {
            auto* dlg = static_cast<TIDOBairitu*>(d);
            dlg->show();
            EXPECT_FALSE(dlg->Edit2->testAttribute(Qt::WA_InputMethodEnabled));
            dlg->CheckBox1->setChecked(true);
            dlg->Edit2->setText(QString::fromUtf8(c.x));
            dlg->Edit3->setText(QString::fromUtf8(c.y));
            dlg->OKBtn->click();
            EXPECT_EQ(dlg->Edit2->text().toStdString(), c.xAfter);
            EXPECT_EQ(dlg->Edit3->text().toStdString(), c.yAfter);
            EXPECT_EQ(dlg->isVisible(), c.message != nullptr);
            dlg->close();
        };
        ScriptedAnswers::push(fill);
        // Second in the queue, since the message appears from the OK click inside the filled
        // dialog.
        if (c.message) ScriptedAnswers::push(mrOk);
        ToolDlg3->IdoBtnMouseDown(Qt::RightButton);
        processEvents();
        // The text option is stored even when a magnification is refused.
        EXPECT_EQ(ScaleTextOnMove, 1);
        EXPECT_FLOAT_EQ(MoveScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(MoveScaleY, c.scaleY);
        // Without a message the last entry shown is the dialog itself, recorded under its name.
        EXPECT_EQ(messages().back(), c.message ? c.message : "IDOBairitu");
    }
}

TEST_F(EditOptions, TheEnvelopeOptionsShowTheStoredModeAndStoreOnlyOnOk) {
    // The modes count from 0 and the buttons from 1: mode 1 is RadioButton2, and RadioButton3
    // stores 2.
    HorakuMode = 1;
    ToolDlg3->HorakuBtnMouseDown(Qt::RightButton);
    ASSERT_NE(HorakuDlg, nullptr);
    EXPECT_EQ(HorakuDlgOpen, 1);
    EXPECT_TRUE(HorakuDlg->RadioButton2->isChecked());
    EXPECT_FALSE(HorakuDlg->CheckBox1->isEnabled());
    HorakuDlg->RadioButton3->setChecked(true);
    HorakuDlg->CancelBtn->click();
    // The button chosen before the cancel was not stored.
    EXPECT_EQ(HorakuMode, 1);
    processEvents();
    // The open flag falls only after events have run.
    EXPECT_EQ(HorakuDlgOpen, 0);

    ToolDlg3->HorakuBtnMouseDown(Qt::RightButton);
    EXPECT_TRUE(HorakuDlg->RadioButton2->isChecked()) << "reopened, it shows the stored mode";
    HorakuDlg->RadioButton3->setChecked(true);
    HorakuDlg->OKBtn->click();
    EXPECT_EQ(HorakuMode, 2);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_NE(EditCommand, ecEnvelope) << "OK does not start the envelope";
}
