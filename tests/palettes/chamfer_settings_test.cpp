// The chamfer settings "面取設定" and the chamfer fly-out: what the fields
// show and store, Enter for a running command, OK, the preview's scale, and
// the fly-out's corner join.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "platform/metafile.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

class ChamferSettings : public DrawingWindowFixture {
protected:
    // The table test needs kakuMenDlg to read null once a form has been deleted through another
    // pointer, as its loop does; a stale pointer here would be deleted twice. The form goes before
    // the base class takes down the window it was opened from.
    void TearDown() override {
        if (kakuMenDlg) delete kakuMenDlg;
        DrawingWindowFixture::TearDown();
    }
};

// The texts come in the order shown and reach back to the last ClearShownDialogs, so comparing the
// whole vector also proves that no other message appeared.
std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const ShownDialog& d : ShownDialogs()) out.push_back(d.text);
    return out;
}

// sendEvent delivers the key at once and takes no ownership, so the event can live on the stack
// and its effects are there when this returns.
void pressEnter(QLineEdit* box) {
    box->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &down);
}

// The points of the preview's first polyline, and its arc's box and ends.
std::vector<int> outline(TkakuMenDlg* f) {
    // How to read the numbers: the corner is at (120, 40). For 200/50 the cut runs from (20, 40)
    // to (120, 65), so the legs are 120 - 20 = 100 and 65 - 40 = 25: both halved to bring the
    // longer one to 100. For 80/60 it runs from (40, 40) to (120, 100), legs 80 and 60, unscaled.
    TMetafile mf;
    {
        // The inner block destroys the canvas before the records are read.
        TMetafileCanvas c(mf);
        f->MenDraw(c);
    }
    // A polyline yields x, y pairs. An arc yields its box and then its two ends: for radius 30 the
    // box 60, 40, 120, 100 is 60 wide, and the ends (120, 70) and (90, 40) each lie 30 from the
    // corner.
    for (const TMetaRecord& r : mf.Records())
        if (r.Op == TMetaOp::Polyline || r.Op == TMetaOp::Arc) return r.Args.Vector();
    // With neither record drawn the result is empty and fails against each expected outline.
    return {};
}

// The loop runs before, act and check in that order. Only before has no form to work on, because
// it runs ahead of the opening.
struct Case {
    const char* title;
    std::function<void()> before;            // the stored values as the dialog opens
    std::function<void(TkakuMenDlg*)> act;   // what the user does in it
    // OK can destroy the form, and the pointer passed here is then null; a check that follows OK
    // has to look at the globals alone.
    std::function<void(TkakuMenDlg*)> check;
};

// Rows do not build on each other: the loop resets the values first, so a side that a row does not
// set is 20 and the kind is the square one.
const Case cases[] = {
    {"stored sides shown as they are, a negative one as its magnitude",
     [] { ChamferSide1 = 30, ChamferSide2 = -10; },
     [](TkakuMenDlg*) {},
     [](TkakuMenDlg* f) {
         EXPECT_EQ(f->Edit1->text().toStdString(), "30");
         EXPECT_EQ(f->Edit2->text().toStdString(), "10");
         EXPECT_EQ(ChamferSide2, -10) << "showing stores nothing";
     }},
    {"the first side typed sets both", [] {},
     [](TkakuMenDlg* f) { f->Edit1->setText("35"); },
     [](TkakuMenDlg* f) {
         EXPECT_EQ(ChamferSide1, 35);
         EXPECT_EQ(ChamferSide2, 35);
         EXPECT_EQ(f->Edit2->text().toStdString(), "35");
     }},
    {"the round kind: the second field off with the first's text, caption 半径",
     [] { ChamferSide1 = 12; },
     [](TkakuMenDlg* f) { f->ComboBox1->setCurrentIndex(2); },
     [](TkakuMenDlg* f) {
         EXPECT_FALSE(f->Edit2->isEnabled());
         EXPECT_EQ(f->Edit2->text().toStdString(), "12");
         EXPECT_EQ(f->RadioButton1->text().toStdString(), "半径");
         EXPECT_TRUE(f->RadioButton2->isHidden());
         // Choosing a kind takes effect without OK, both in the remembered kind and in the current
         // command.
         EXPECT_EQ(ChamferCommand, ecRoundChamfer);
         EXPECT_EQ(EditCommand, ecRoundChamfer);
     }},
    {"the concave kind hides 斜辺寸法", [] {},
     [](TkakuMenDlg* f) { f->ComboBox1->setCurrentIndex(1); },
     [](TkakuMenDlg* f) {
         EXPECT_TRUE(f->RadioButton2->isHidden());
         EXPECT_TRUE(f->Edit2->isEnabled());
         EXPECT_EQ(ChamferCommand, ecConcaveChamfer);
     }},
    {"letters give way to the value before", [] { ChamferSide1 = 20, ChamferSide2 = 15; },
     [](TkakuMenDlg* f) {
         // From 20/15, "abc" falls back to 20, and the second field ends at 20 rather than its own
         // 15, because the first field's value is carried over to it. The "x" then gives way to
         // that 20.
         f->Edit1->setText("abc");
         f->Edit2->setText("x");
     },
     [](TkakuMenDlg* f) {
         EXPECT_EQ(f->Edit1->text().toStdString(), "20");
         EXPECT_EQ(f->Edit2->text().toStdString(), "20");
         EXPECT_EQ(ChamferSide1, 20);
     }},
    {"Enter on letters asks for a number", [] {},
     [](TkakuMenDlg* f) {
         f->Edit3->show();
         // Without the blocker the change signal could put the old value back before Enter sees
         // the letters. It also lasts through pressEnter, so the handling of Enter must not depend
         // on a signal of this box, such as returnPressed.
         const QSignalBlocker quiet(f->Edit3);
         f->Edit3->setText("abc");
         // The answer is queued first because the message waits for it inside the key press.
         ScriptedAnswers::push(mrOk);
         pressEnter(f->Edit3);
     },
     [](TkakuMenDlg* f) {
         EXPECT_EQ(messages(), std::vector<std::string>{"数値を入力してください。"});
         EXPECT_TRUE(f->isVisible()) << "Enter did not reach the OK button";
     }},
    {"Enter writes the running command's sizes", [] { EditCommand = ecRoundChamfer; },
     [](TkakuMenDlg* f) {
         f->Edit1->setText("8");
         pressEnter(f->Edit1);
     },
     [](TkakuMenDlg* f) {
         EXPECT_EQ(ActiveChamferSide1, 8);
         // Only the first field was typed; the second 8 comes from the rule that it sets both.
         EXPECT_EQ(ActiveChamferSide2, 8);
         EXPECT_EQ(ChamferByHypotenuse, 0);
         EXPECT_TRUE(f->isVisible());
     }},
    {"Enter in the slanted side sets the slant option", [] {},
     [](TkakuMenDlg* f) {
         f->RadioButton2->setChecked(true);
         f->Edit3->setText("12");
         pressEnter(f->Edit3);
     },
     [](TkakuMenDlg*) {
         EXPECT_EQ(ActiveChamferSlant, 12);
         EXPECT_EQ(ChamferByHypotenuse, 1);
     }},
    {"OK in the slanted layout stores 30 three times", [] {},
     [](TkakuMenDlg* f) {
         f->RadioButton2->setChecked(true);
         f->Edit3->setText("30");
         f->OKBtnClick();
     },
     [](TkakuMenDlg*) {
         EXPECT_EQ(ChamferSide1, 30);
         EXPECT_EQ(ChamferSide2, 30);
         EXPECT_EQ(ChamferSlant, 30);
         EXPECT_EQ(ChamferByHypotenuse, 1);
         // 30 + 30 + 30: OK also fills the running command's set, which the loop had put to 0.
         EXPECT_EQ(ActiveChamferSide1 + ActiveChamferSide2 + ActiveChamferSlant, 90);
         EXPECT_EQ(EditCommand, ecSquareChamfer);
         EXPECT_EQ(ToolMode, tmEditCommand);
         EXPECT_EQ(KakuMenDlgOpen, 0);
     }},
    {"the preview of 200/50 is 100/25 pixels", [] { ChamferSide1 = 200, ChamferSide2 = 50; },
     [](TkakuMenDlg*) {},
     [](TkakuMenDlg* f) { EXPECT_EQ(outline(f), (std::vector<int>{10, 40, 20, 40, 120, 65, 120, 150})); }},
    {"the preview of 80/60 is 80/60 pixels", [] { ChamferSide1 = 80, ChamferSide2 = 60; },
     [](TkakuMenDlg*) {},
     [](TkakuMenDlg* f) { EXPECT_EQ(outline(f), (std::vector<int>{10, 40, 40, 40, 120, 100, 120, 150})); }},
    {"the preview of a slanted side 200 has legs of 100",
     [] { ChamferSlant = 200, ChamferByHypotenuse = 1; },
     [](TkakuMenDlg*) {},
     [](TkakuMenDlg* f) { EXPECT_EQ(outline(f), (std::vector<int>{10, 40, 20, 40, 120, 140, 120, 150})); }},
    {"the round preview: the quarter next to the corner", [] { ChamferCommand = 18, ChamferSide1 = ChamferSide2 = 30; },
     [](TkakuMenDlg*) {},
     [](TkakuMenDlg* f) { EXPECT_EQ(outline(f), (std::vector<int>{60, 40, 120, 100, 120, 70, 90, 40})); }},
};

}  // namespace

TEST_F(ChamferSettings, FieldsKindsEnterOkAndPreview) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // These resets come before the row's own values, which would otherwise be overwritten.
        ChamferSide1 = ChamferSide2 = ChamferSlant = 20;
        ChamferCommand = ecSquareChamfer;
        ChamferByHypotenuse = 0;
        // Zeros here mean that a size found later was written by the row's action.
        ActiveChamferSide1 = ActiveChamferSide2 = ActiveChamferSlant = 0;
        EditCommand = ecNone;
        ClearShownDialogs();
        // Must precede the opening, since the form takes its fields from the stored values at that
        // moment.
        c.before();
        w->K60Click();
        // A QPointer turns null if the action destroys the form, which makes the delete at the end
        // of the loop safe to skip.
        QPointer<TkakuMenDlg> f = kakuMenDlg;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(KakuMenDlgOpen, 1);
        c.act(f);
        c.check(f);
        if (f) delete f.data();
    }
}

// The fly-out's 突合: the corner join with no chamfer sides.
TEST_F(ChamferSettings, TheFlyoutsButtJointSetsTheSidesToNothing) {
    // Sevens and a leftover second command make the checks below meaningful: the press itself has
    // to clear them.
    ActiveChamferSide1 = ActiveChamferSide2 = ActiveChamferSlant = 7;
    EditCommand2 = ecTrim;
    // The cast is unchecked and holds only while this fly-out is a TMentoriDlg. A null result
    // stays null through it, so the assertion still works.
    auto* flyout = static_cast<TMentoriDlg*>(ShowFlyout(Flyout::Chamfer));
    ASSERT_NE(flyout, nullptr);
    flyout->ButtonMouseDown(flyout->MentoriBtn2, Qt::RightButton);
    EXPECT_EQ(EditCommand, ecButtJoint);
    EXPECT_EQ(EditCommand2, ecNone);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(ActiveChamferSide1 + ActiveChamferSide2 + ActiveChamferSlant, 0);
    EXPECT_EQ(StatusText(), "基準線を選んでください。");
    EXPECT_EQ(MentoriDlgOpen, 1) << "the press leaves the fly-out open";
    // Since the press does not close the fly-out, the test does it.
    CloseFlyout(Flyout::Chamfer);
}
