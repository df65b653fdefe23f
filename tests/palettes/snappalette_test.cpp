// The snap palette: its toggles and their refusals in 3D, the perpendicular
// command, and the right-angle and point options.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "app/mainform.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "palettes/chokkosnapdlg.h"
#include "palettes/chutendlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "render/renderstate.h"
#include "support/app_fixture.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// Presses the buttons of the snap palette in a live drawing window and compares the global snap,
// tool and angle variables, the status text and the button states with what is expected. SetUp
// opens the palette on top of the drawing-window fixture, and every test goes through ToolDlg1.
// The right presses reach two option dialogs, whose global pointers are null while closed and are
// checked again after pending events have run. Because the state is global, the tests set the
// values they depend on before they click.
class SnapPalette : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ASSERT_NE(ToolDlg1, nullptr);
        ToolDlg1->show();
    }
};

TEST_F(SnapPalette, AClickSwitchesItsSnapAndIn3DTheIntersectionAndOnLineSnapsSpringBack) {
    using T1 = TToolDlg1;
    // The flag is held by reference, so writing r.flag on a const row changes the global snap
    // variable itself.
    const struct {
        TSpeedButton* T1::*button;
        uint8_t& flag;
        bool refusedIn3D;
    } rows[] = {{&T1::ChokkakuBtn, SnapOrtho, false},       {&T1::TantenBtn, SnapEndpoint, false},
                {&T1::KotenBtn, SnapIntersection, true},   {&T1::ChutenBtn, SnapMidpoint, false},
                {&T1::SenjoBtn, SnapOnLine, true},         {&T1::SettenBtn, SnapTangent, false},
                {&T1::GridBtn, SnapGrid, false}};
    for (bool in3D : {false, true})
        for (const auto& r : rows) {
            TSpeedButton* b = ToolDlg1->*r.button;
            SCOPED_TRACE(b->objectName().toStdString() + (in3D ? " in 3D" : ""));
            Is3DView = in3D;
            // The buttons are toggles, so a row has to start released with its flag at 0.
            // Otherwise the first click would switch the snap off.
            r.flag = 0;
            b->SetDown(false);
            SetStatusText("before");
            b->click();
            const bool refused = in3D && r.refusedIn3D;
            EXPECT_EQ(b->Down(), !refused);
            EXPECT_EQ(r.flag, refused ? 0 : 1);
            // Three outcomes: a refusal shows the 3D message, an accepted intersection or on-line
            // snap leaves the text alone, and the other five clear it. The marker "before" tells
            // untouched from cleared.
            EXPECT_EQ(StatusText(), refused ? "3Dではスナップできません。" : r.refusedIn3D ? "before" : "");
            // A refused button is up already, so another click would be a second attempt and not a
            // release.
            if (refused) continue;
            b->click();
            EXPECT_EQ(r.flag, 0);
        }
}

TEST_F(SnapPalette, ThePerpendicularButtonStartsThePerpendicularLineAndGivesTheToolBackWhenReleased) {
    ToolMode = tmLine;
    EditCommand = ecNone;
    // Both tangent variables start at 1 so that the click can be seen to clear SnapTangentMenu and
    // raise the button while SnapTangent keeps its value.
    SnapTangentMenu = SnapTangent = 1;
    ToolDlg1->SettenBtn->SetDown(true);
    SetStatusText("始点を指示してください。(左クリック)");
    ToolDlg1->SuisenBtn->click();
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecPerpendicularLine);
    // The line tool is remembered here, and the second click has to bring it back together with
    // ecNone.
    EXPECT_EQ(PrevToolMode, tmLine);
    EXPECT_EQ(SnapPerpendicular, 1);
    EXPECT_EQ(SnapTangentMenu, 0);
    EXPECT_EQ(SnapTangent, 1);
    EXPECT_FALSE(ToolDlg1->SettenBtn->Down());
    EXPECT_EQ(ToolSwitched, 0);
    EXPECT_EQ(StatusText(), "始点を指示してください。(左クリック)");
    ToolDlg1->SuisenBtn->click();
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(EditCommand, ecNone);
    EXPECT_EQ(SnapPerpendicular, 0);
    // In 3D it springs back and starts nothing.
    Is3DView = 1;
    ToolDlg1->SuisenBtn->click();
    EXPECT_FALSE(ToolDlg1->SuisenBtn->Down());
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(StatusText(), "3Dではスナップできません。");
}

TEST_F(SnapPalette, TheRightAngleOptionsTakeABaseAngleInsideNinetyDegreesAndANonZeroStep) {
    // The stored count is 360 divided by the step: 45 gives 8, 7.5 gives 48. An angle of 90 or -90
    // gets a message and leaves the base at 5, yet the step is still taken (360 / 30 = 12) and the
    // dialog closes. Text that is no number stops earlier: the count stays 4, the dialog stays
    // open and the angle box falls back to 0.
    const struct {
        const char* angle;
        const char* step;
        bool crosshair;
        float base, pendingBase;
        float count;
        std::vector<std::string> messages;
        bool staysOpen;
        const char* angleBoxAfter;
    } rows[] = {
        {"10", "45", false, 10, 0, 8, {}, false, "10"},
        {"-30", "7.5", false, -30, 0, 48, {}, false, "-30"},
        {"89.9", "90", false, 89.9f, 0, 4, {}, false, "89.9"},
        {"90", "30", false, 5, 0, 12, {"-90度を超え、90度未満の角度を入力してください。"}, false, "90"},
        {"-90", "30", false, 5, 0, 12, {"-90度を超え、90度未満の角度を入力してください。"}, false, "-90"},
        {"ab", "30", false, 5, 0, 4, {"座標角には少数値を入力"}, true, "0"},
        // The step is refused after the angle was taken.
        {"20", "0", false, 20, 0, 4, {"division by zero"}, true, "20"},
        {"20", "x", false, 20, 0, 4, {"'x' is not a valid number"}, true, "20"},
        // With the crosshair on, the angle waits for the next pointer move.
        {"30", "60", true, 5, 30, 6, {}, false, "30"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.angle) + " / " + r.step);
        // The starting base 5 and count 4 differ from what a successful row stores in the same
        // place, or mark a value that must survive a refusal.
        BaseCoordAngle = 5;
        OrthoSnapBaseAngle = 0;
        OrthoAnglePending = 0;
        OrthoSnapCount = 4;
        Jujicursor = r.crosshair;
        ClearShownDialogs();
        ToolDlg1->ChokkakuBtnMouseDown(Qt::RightButton);
        ASSERT_NE(ChokkosnapDlg, nullptr);
        EXPECT_EQ(ChokkosnapDlg->Edit1->text().toStdString(), "5");
        ChokkosnapDlg->Edit1->setText(QString::fromUtf8(r.angle));
        ChokkosnapDlg->ComboBox1->setCurrentText(QString::fromUtf8(r.step));
        // One answer is queued per expected message, before the click that brings the messages up.
        for (size_t i = 0; i < r.messages.size(); ++i) ScriptedAnswers::push(mrOk);
        ChokkosnapDlg->OKBtn->click();
        EXPECT_FLOAT_EQ(BaseCoordAngle, r.base);
        EXPECT_FLOAT_EQ(OrthoSnapBaseAngle, r.pendingBase);
        EXPECT_EQ(OrthoAnglePending, r.pendingBase != 0);
        EXPECT_FLOAT_EQ(OrthoSnapCount, r.count);
        std::vector<std::string> shown;
        for (const ShownDialog& d : ShownDialogs()) shown.push_back(d.text);
        EXPECT_EQ(shown, r.messages);
        EXPECT_EQ(ChokkosnapDlg->Edit1->text().toStdString(), r.angleBoxAfter);
        EXPECT_EQ(ChokkosnapDlgOpen, r.staysOpen);
        // A dialog left open would be reused by the next row's right press, which could then not
        // be seen to read the base angle 5 afresh.
        if (r.staysOpen) ChokkosnapDlg->CancelBtn->click();
        processEvents();
        EXPECT_EQ(ChokkosnapDlg, nullptr);
    }
}

TEST_F(SnapPalette, ARightPressOpensTheOptionsOnceAndALeftPressOpensNothing) {
    ToolDlg1->ChokkakuBtnMouseDown(Qt::LeftButton);
    EXPECT_EQ(ChokkosnapDlg, nullptr);
    ToolDlg1->ChokkakuBtnMouseDown(Qt::RightButton);
    TChokkosnapDlg* first = ChokkosnapDlg;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    ToolDlg1->ChokkakuBtnMouseDown(Qt::RightButton);
    // The same pointer shows that the second press kept the open dialog and built no other.
    EXPECT_EQ(ChokkosnapDlg, first);
}

TEST_F(SnapPalette, ThePointOptionsEditMidpointsOrEndPointsByTheirCaption) {
    // The two flags differ on purpose: the box stays checked after the dialog changes over to end
    // points, although ShowEndpoints is 0.
    ShowMidpoints = 1;
    ShowEndpoints = 0;
    ToolDlg1->ChutenBtnMouseDown(Qt::RightButton);
    ASSERT_NE(ChutenDlg, nullptr);
    EXPECT_EQ(ChutenDlg->windowTitle().toStdString(), "中点オプション");
    EXPECT_TRUE(ChutenDlg->CheckBox1->isChecked());
    // The end-point button's right click turns the open dialog round without reading its flag.
    ToolDlg1->TantenBtnMouseDown(Qt::RightButton);
    ToolDlg1->TantenBtnMouseUp(Qt::RightButton);
    EXPECT_EQ(ChutenDlg->windowTitle().toStdString(), "端点オプション");
    EXPECT_EQ(ChutenDlg->CheckBox1->text().toStdString(), "端点を表示する。");
    EXPECT_TRUE(ChutenDlg->CheckBox1->isChecked());
    ChutenDlg->OKBtn->click();
    // OK writes to the flag the caption names at that moment, so the check mark taken from the
    // midpoints ends up in ShowEndpoints.
    EXPECT_EQ(ShowEndpoints, 1);
    EXPECT_EQ(ShowMidpoints, 1);
    EXPECT_EQ(FullRedrawPending, 1);
    processEvents();
    EXPECT_EQ(ChutenDlg, nullptr);
    EXPECT_EQ(ChutenDlgOpen, 0);
    // Made by the end-point button's press, shown by its release, reading its own flag.
    ToolDlg1->TantenBtnMouseDown(Qt::RightButton);
    ASSERT_NE(ChutenDlg, nullptr);
    EXPECT_FALSE(ChutenDlg->isVisible());
    ToolDlg1->TantenBtnMouseUp(Qt::RightButton);
    EXPECT_TRUE(ChutenDlg->isVisible());
    EXPECT_TRUE(ChutenDlg->CheckBox1->isChecked());
    ChutenDlg->CheckBox1->setChecked(false);
    ChutenDlg->CancelBtn->click();
    // Cancel drops the cleared check mark, so the flag keeps the 1 stored by the earlier OK.
    EXPECT_EQ(ShowEndpoints, 1);
}

}  // namespace
