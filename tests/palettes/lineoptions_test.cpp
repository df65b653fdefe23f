// The line family's option dialogs: what OK stores, what it refuses, and what
// each opening shows.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "state/movestate.h"
#include "state/toolstate.h"
#include "palettes/flyouts.h"
#include "palettes/lineoptiondlgs.h"
#include "state/palette_settings.h"
#include "platform/radiogroup.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Fixture for the option dialogs of the line family. They are opened through menu items or a
// fly-out, as in use, and reached by their global pointers.
class LineOptions : public DrawingWindowFixture {
protected:
    // Messages shown since the test's start.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const ShownDialog& d : ShownDialogs()) out.push_back(d.text);
        return out;
    }
};

TEST_F(LineOptions, DoubleLineOkStoresPositiveOffsetsAndSaysSoOnceWhenOneIsNot) {
    // Zero counts as not positive, so "0" and "-5" are refused while the other box is still
    // stored. The boxes are taken left first: "60" with "x" keeps the 60, but "abc" with "50"
    // stops before the right box, which stays at 90.
    const struct {
        const char* left;
        const char* right;
        float leftAfter, rightAfter;
        bool message;
    } rows[] = {
        {"30", "40", 30, 40, false},
        {"120", "0", 120, 90, true},
        {"-5", "40", 90, 40, true},
        // An empty box is no number: nothing is taken for it, the other box is.
        {"", "50", 90, 50, true},
        // Text that is no number stops the steps where it stands.
        {"abc", "50", 90, 90, true},
        {"60", "x", 60, 90, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.left) + " / " + r.right);
        // 90 is typed in no row, so finding it afterwards means that box was not stored.
        DoubleLineLeftOffset = DoubleLineRightOffset = 90;
        ClearShownDialogs();
        // The dialog does not wait here: trigger() returns with it open, and the test fills the
        // boxes itself.
        w->MenuItem("K109")->trigger();
        ASSERT_NE(WLineDlg, nullptr);
        WLineDlg->Edit1->setText(QString::fromUtf8(r.left));
        WLineDlg->Edit2->setText(QString::fromUtf8(r.right));
        if (r.message) ScriptedAnswers::push(mrOk);
        WLineDlg->OKBtn->click();
        EXPECT_EQ(DoubleLineLeftOffset, r.leftAfter);
        EXPECT_EQ(DoubleLineRightOffset, r.rightAfter);
        // Comparing the whole list checks the number as well as the text: a second message would
        // fail the row.
        EXPECT_EQ(messages(), r.message ? std::vector<std::string>{"正の数値を入力してください"} : std::vector<std::string>{});
        // A refusal closes the dialog as well, so each row has to open it again.
        EXPECT_FALSE(WLineDlg->isVisible());
        EXPECT_EQ(WLineDlgOpen, 0);
    }
}

TEST_F(LineOptions, TheDoubleLineDialogShowsTheOffsetsAndClearBoxesSoOkWritesEveryFlag) {
    DoubleLineLeftOffset = 12.5f;
    DoubleLineRightOffset = 7;
    // The flags are set while the boxes come up clear. OK writes the boxes over the flags, so the
    // two left unchecked turn to 0 and only the ends, checked through CheckBox4, remain 1.
    DoubleAllFigures = WLineShowBaseLine = WLineCloseEnds = 1;
    w->MenuItem("K109")->trigger();
    EXPECT_EQ(WLineDlg->Edit1->text().toStdString(), "12.5");
    EXPECT_EQ(WLineDlg->Edit2->text().toStdString(), "7");
    for (QCheckBox* box : {WLineDlg->CheckBox1, WLineDlg->CheckBox2, WLineDlg->CheckBox3, WLineDlg->CheckBox4})
        EXPECT_FALSE(box->isChecked());
    WLineDlg->CheckBox4->setChecked(true);
    WLineDlg->OKBtn->click();
    EXPECT_EQ(DoubleAllFigures, 0);
    EXPECT_EQ(WLineShowBaseLine, 0);
    EXPECT_EQ(WLineCloseEnds, 1);
    // Cancel writes nothing.
    w->MenuItem("K109")->trigger();
    WLineDlg->CheckBox1->setChecked(true);
    WLineDlg->Edit1->setText("1");
    // CheckBox1 and the "1" are dropped: the flag stays at the 0 of the OK before, and the offset
    // at 12.5.
    WLineDlg->CancelBtn->click();
    EXPECT_EQ(WLineShowBaseLine, 0);
    EXPECT_EQ(DoubleLineLeftOffset, 12.5f);
}

TEST_F(LineOptions, TheLineFlyoutsRightPressWaitsForTheDoubleLineDialog) {
    ShowFlyout(Flyout::Line);
    DialogAnswer fill;
    fill.fill = [](QDialog* d) {
        auto* dialog = static_cast<TWLineDlg*>(d);
        dialog->show();   // as the modal run shows it
        dialog->Edit1->setText("45");
        dialog->CheckBox3->setChecked(true);
        dialog->OKBtn->click();
    };
    // The right press runs the dialog and returns after it, so the answer must be waiting first.
    // The values can then be checked straight after the press.
    ScriptedAnswers::push(fill);
    LineDlg->ButtonMouseDown(LineDlg->LineBtn2, Qt::RightButton);
    EXPECT_EQ(DoubleLineLeftOffset, 45);
    EXPECT_EQ(DoubleAllFigures, 1);
    EXPECT_EQ(ToolMode, tmEditCommand);
    processEvents();
    EXPECT_EQ(WLineDlgOpen, 0);
}

TEST_F(LineOptions, SingleLineOkStoresTheMarksAndTheArrowAndEachOpeningStartsAfresh) {
    w->MenuItem("K83")->trigger();
    ASSERT_NE(SingleLineDlg, nullptr);
    SingleLineDlg->RadioGroup1->SetItemIndex(2);
    SingleLineDlg->RadioGroup2->SetItemIndex(1);
    SingleLineDlg->Edit1->setText("3.5");
    // The arrow's sizes are not held to be positive: -1 is stored as it is, where the double
    // line's dialog would refuse it.
    SingleLineDlg->Edit2->setText("-1");
    SingleLineDlg->OKBtn->click();
    EXPECT_EQ(LineStartMark, 2);
    EXPECT_EQ(LineEndMark, 1);
    EXPECT_EQ(ArrowLength, 3.5f);
    EXPECT_EQ(ArrowWidth, -1.0f);
    processEvents();
    EXPECT_EQ(SingleLineDlgOpen, 0);

    // The second opening shows 0, 0, "2" and "1", not the marks and sizes stored a moment ago.
    w->MenuItem("K83")->trigger();
    EXPECT_EQ(SingleLineDlg->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(SingleLineDlg->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(SingleLineDlg->Edit1->text().toStdString(), "2");
    EXPECT_EQ(SingleLineDlg->Edit2->text().toStdString(), "1");
    // A box that is no number: what came before it is kept, the dialog stays.
    SingleLineDlg->RadioGroup1->SetItemIndex(1);
    // OK stores the marks, then the length, then the width. "wide" stops it at the last step, so
    // mark 1 and length 4 are kept and the width is still -1 from the first OK.
    SingleLineDlg->Edit1->setText("4");
    SingleLineDlg->Edit2->setText("wide");
    ScriptedAnswers::push(mrOk);
    SingleLineDlg->OKBtn->click();
    EXPECT_EQ(LineStartMark, 1);
    EXPECT_EQ(ArrowLength, 4.0f);
    EXPECT_EQ(ArrowWidth, -1.0f);
    // Unlike the double line's dialog, this one stays open after a refusal, so its open flag
    // remains 1.
    EXPECT_TRUE(SingleLineDlg->isVisible());
    EXPECT_EQ(SingleLineDlgOpen, 1);
}

}  // namespace
