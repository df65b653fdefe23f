// The curve fly-out: each button's tool and prompt from a left, right and
// middle press, and the sine button's right press with the wave-count dialog.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include "palettes/flyouts.h"
#include "palettes/sindlg.h"
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"

namespace {

class CurveFlyout : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // The fly-out is opened from a button of this palette, so the palette has to be up first.
        ToolDlg2->show();
        FlyoutChosen = 0;
    }
    // A press leaves FlyoutChosen at 1. Clearing it for each opening means that a 1 found later
    // comes from the new press.
    TjiyuDlg* openFlyout() {
        FlyoutChosen = 0;
        ToolDlg2->JiyuBtnMouseMove({}, 0, 12);
        return jiyuDlg;
    }
    // The sine button's right press, the dialog answered with `count` and OK.
    std::string sineDialog(const char* count) {
        std::string shown;
        DialogAnswer a;
        // The lambda writes to the local variable by reference, which holds because the dialog is
        // answered before this function returns.
        a.fill = [&shown, count](QDialog* d) {
            auto* dialog = static_cast<TSinDlg*>(d);
            dialog->show();
            // Read before the new count replaces it: this is the text the dialog opened with.
            shown = dialog->Edit1->text().toStdString();
            dialog->Edit1->setText(QString::fromUtf8(count));
            dialog->OKBtn->click();
        };
        ScriptedAnswers::push(a);
        TjiyuDlg* f = openFlyout();
        f->ButtonMouseDown(f->JiyuBtn4, Qt::RightButton);
        QApplication::processEvents();
        return shown;
    }
};

TEST_F(CurveFlyout, EachButtonStartsItsToolFromEveryPressButTheSinesRight) {
    const struct {
        // A pointer to member, because the rows are made before any fly-out is open; each round
        // applies it to the fly-out it has just opened.
        TSpeedButton* TjiyuDlg::*button;
        int32_t mode;
        const char* prompt;
    } rows[] = {
        {&TjiyuDlg::JiyuBtn7, tmBezierCurve, "始点を指示してください。(左クリック)"},
        {&TjiyuDlg::jiyubtn2, tmOpenSpline, "始点を指示してください。(左クリック)"},
        {&TjiyuDlg::JiyuBtn3, tmClosedSpline, "最初の制御点を指示してください。(左クリック)"},
        {&TjiyuDlg::JiyuBtn4, tmSineCurve, "通過点１をクリックしてください。"},
        {&TjiyuDlg::JiyuBtn5, tmParabola, "通過点１をクリックしてください。"},
        {&TjiyuDlg::JiyuBtn6, tmFreehand, "始点を指示してください。(左クリック)"},
    };
    for (const auto& r : rows) {
        for (const Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(testing::Message() << r.mode << " button " << int(mouse));
            // This press opens the wave-count dialog instead of starting a tool, and no answer is
            // queued for it here.
            if (r.mode == tmSineCurve && mouse == Qt::RightButton) continue;
            TjiyuDlg* f = openFlyout();
            ASSERT_NE(f, nullptr);
            // All of these differ from the values expected after the press, so a handler that left
            // one alone would be noticed.
            ToolMode = tmLine;
            EditCommand = ecMeasureAngle;
            InputPhase = 2;
            FirstPointTaken = ParabolaSineState1 = 1;
            f->ButtonMouseDown(f->*r.button, mouse);
            EXPECT_EQ(ToolMode, r.mode);
            EXPECT_EQ(EditCommand, ecNone);
            EXPECT_EQ(InputPhase, 1);
            EXPECT_EQ(FlyoutChosen, 1);
            EXPECT_EQ(FirstPointTaken, 0);
            EXPECT_EQ(StatusText(), r.prompt);
            // The parabola and the sine curve start at pass point 1 again.
            if (r.mode == tmParabola || r.mode == tmSineCurve) EXPECT_EQ(ParabolaSineState1, 0);
            // Lets work left over from this press finish before the next fly-out is opened.
            QApplication::processEvents();
        }
    }
}

// The dialog always opens with "1"; OK stores a count of 0 to 65535 and
// reports anything else as no number, the count kept. The tool stays.
TEST_F(CurveFlyout, TheSineButtonsRightPressAsksForTheWaveCount) {
    // A tool other than the sine curve, to show that the right press does not start it.
    ToolMode = tmLine;
    SineWaves = 1;
    EXPECT_EQ(sineDialog("3"), "1");
    EXPECT_EQ(SineWaves, 3);
    EXPECT_EQ(ToolMode, tmLine);
    // No number at all, one above 65535 and one below 0.
    for (const char* bad : {"x", "70000", "-1"}) {
        SCOPED_TRACE(bad);
        ClearShownDialogs();
        DialogAnswer a;
        a.fill = [bad](QDialog* d) {
            auto* dialog = static_cast<TSinDlg*>(d);
            dialog->show();
            dialog->Edit1->setText(QString::fromUtf8(bad));
            dialog->OKBtn->click();
        };
        ScriptedAnswers::push(a);
        // The second answer is for the error message. Answers are used in order, so the dialog's
        // own must be pushed first; the pending count of 0 below proves that both were used.
        ScriptedAnswers::push(mrOk);
        TjiyuDlg* f = openFlyout();
        f->ButtonMouseDown(f->JiyuBtn4, Qt::RightButton);
        QApplication::processEvents();
        // Still the 3 stored by the first call, not a clipped or wrapped form of the bad text.
        EXPECT_EQ(SineWaves, 3);
        EXPECT_EQ(ScriptedAnswers::pending(), 0u);
        bool reported = false;
        // Searches all the texts, so it does not matter where in the list the message stands.
        for (const ShownDialog& s : ShownDialogs()) reported |= s.text.find("is not a valid number") != std::string::npos;
        EXPECT_TRUE(reported);
    }
    // The stored count is 3 at this point and the dialog still opens with "1". The 0 is the lower
    // limit and is accepted.
    EXPECT_EQ(sineDialog("0"), "1");
    EXPECT_EQ(SineWaves, 0);
    EXPECT_EQ(ToolMode, tmLine);
}

}  // namespace
