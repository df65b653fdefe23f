// The 3D option dialog "3D作図オプション" as the 3D fly-out's right press
// shows it: the fields from the settings, OK storing them, and a ratio that
// is no number refused with nothing changed.
#include <gtest/gtest.h>
#include <string>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include "render/render_settings.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "support/app_fixture.h"
#include "view3d/d3dlg.h"
#include "view3d/d3optiondlg.h"

namespace {

// Opens the global D3optionDlg the way a user does, through the fly-out, and compares its controls
// with the global settings in both directions. Each case sets the globals first, since showing the
// dialog fills the controls from them and OK writes the controls back. The settings outlive a
// case, so every test states its own starting values.
class D3Option : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppFixture::SetUp());
        ASSERT_NE(D3optionDlg, nullptr);
    }
    // The fly-out's fix-viewpoint button, right press: the dialog, modeless.
    TD3optionDlg& open() {
        // The fly-out is a local and is gone on return; the reference stays good because the
        // dialog is the global one.
        TD3Dlg flyout;
        flyout.D3Btn3MouseDown(Qt::RightButton);
        EXPECT_TRUE(D3optionDlg->isVisible());
        EXPECT_FALSE(D3optionDlg->isModal());
        return *D3optionDlg;
    }
};

TEST_F(D3Option, ShowingFillsTheFieldsFromTheSettings) {
    struct Case {
        int32_t angle;
        uint8_t sweep, lid;
        uint16_t opaque;
        int combo;  // -1: the selection before stays
        const char* checked;
    } const cases[] = {
        {15, 0, 0, 1, 0, "RadioButton1"}, {10, 1, 1, 0, 1, "RadioButton2"},
        {5, 2, 0, 1, 2, "RadioButton3"},  {1, 1, 0, 1, 3, "RadioButton2"},
        {7, 9, 1, 0, -1, nullptr},
    };
    // Angles 15, 10, 5 and 1 are items 0 to 3. An angle of 7 is not on offer and a sweep of 9 has
    // no button, so the last row moves no selection and checks nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Hidden first, so that open() is a new showing and fills the fields again.
        D3optionDlg->hide();
        // Preselects item 2, so a selection that stays can be told from one that was set.
        D3optionDlg->ComboBox1->setCurrentIndex(2);
        CircleDivisionAngle = c.angle, SweepAfterDrawing = c.sweep, CapEnds3D = c.lid, D3OpaqueFaces = c.opaque;
        TD3optionDlg& dlg = open();
        EXPECT_EQ(dlg.ComboBox1->currentIndex(), c.combo < 0 ? 2 : c.combo);
        EXPECT_EQ(dlg.CheckBox1->isChecked(), c.lid == 1);
        EXPECT_EQ(dlg.CheckBox2->isChecked(), c.opaque == 0) << "透明色 is the opposite of opaque faces";
        for (QRadioButton* r : {dlg.RadioButton1, dlg.RadioButton2, dlg.RadioButton3})
            EXPECT_EQ(r->isChecked(), c.checked && r->objectName() == c.checked) << r->objectName().toStdString();
        // This holds even in the row where a sweep of 2 has checked it.
        EXPECT_FALSE(dlg.RadioButton3->isEnabled()) << "offered, never chosen";
    }
}

TEST_F(D3Option, OkStoresTheSweepAndItsRatios) {
    struct Case {
        const char *x, *y;
        float rx, ry;
    } const cases[] = {
        {"0", "2.5", 0.001f, 2.5f},  // a flat top would be a point
        {"-1", " 0.5 ", -1.0f, 0.5f},
    };
    // A ratio of 0 is raised to 0.001, a negative one is kept as it is, and blanks around the
    // number are ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Each start value differs from what is entered below, so every match afterwards must come
        // from OK.
        SweepAfterDrawing = 0, CapEnds3D = 0, D3OpaqueFaces = 1, CircleDivisionAngle = 15;
        TD3optionDlg& dlg = open();
        dlg.RadioButton2->setChecked(true);
        dlg.CheckBox1->setChecked(true);
        dlg.CheckBox2->setChecked(true);
        dlg.ComboBox1->setCurrentIndex(3);
        dlg.Edit1->setText(c.x);
        dlg.Edit2->setText(c.y);
        dlg.OKBtn->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(SweepAfterDrawing, 1);
        EXPECT_EQ(CapEnds3D, 1);
        EXPECT_FLOAT_EQ(SweepTopRatioX, c.rx);
        EXPECT_FLOAT_EQ(SweepTopRatioY, c.ry);
        // Item 3 of the box is the angle 1.
        EXPECT_EQ(CircleDivisionAngle, 1);
        EXPECT_EQ(D3OpaqueFaces, 0);
    }
}

TEST_F(D3Option, FlatDrawingLeavesTheLidAndRatios) {
    SweepAfterDrawing = 1, CapEnds3D = 1, SweepTopRatioX = 0.75f, SweepTopRatioY = 1.5f, D3OpaqueFaces = 0;
    TD3optionDlg& dlg = open();
    dlg.RadioButton1->setChecked(true);
    dlg.CheckBox1->setChecked(false);
    dlg.CheckBox2->setChecked(false);
    dlg.Edit1->setText("abc");  // not read for a flat drawing
    // A good number on purpose: the ratio still at 1.5 shows that this box is skipped too, not
    // just the one that could not be read.
    dlg.Edit2->setText("3");
    dlg.OKBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(SweepAfterDrawing, 0);
    // The lid box was cleared above, yet the setting stays at 1, because flat drawing does not
    // store it.
    EXPECT_EQ(CapEnds3D, 1);
    EXPECT_FLOAT_EQ(SweepTopRatioX, 0.75f);
    EXPECT_FLOAT_EQ(SweepTopRatioY, 1.5f);
    // The colour box is stored whatever the sweep, so clearing it turns opaque faces on.
    EXPECT_EQ(D3OpaqueFaces, 1);
}

// Both ratios are read before anything is stored; the dialog stays open.
TEST_F(D3Option, ARatioThatIsNoNumberChangesNothing) {
    // With "2" and "abc" the first ratio is good and must still not be stored. 1e60 is a number
    // but lies beyond the range of a float, about 3.4e38, and an empty box is refused as well.
    for (const auto& [x, y] : {std::pair{"2", "abc"}, {"abc", "2"}, {"1e60", "1"}, {"", "1"}}) {
        SCOPED_TRACE(std::string(x) + " " + y);
        SweepAfterDrawing = 0, CapEnds3D = 0, SweepTopRatioX = SweepTopRatioY = 1, D3OpaqueFaces = 1;
        // Cleared for each round, so that the warning seen below is this round's own.
        CircleDivisionAngle = 15, StatusWarning = 0;
        TD3optionDlg& dlg = open();
        dlg.RadioButton2->setChecked(true);
        dlg.CheckBox1->setChecked(true);
        dlg.CheckBox2->setChecked(true);
        dlg.ComboBox1->setCurrentIndex(1);
        dlg.Edit1->setText(x);
        dlg.Edit2->setText(y);
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(statusText(), "数値入力エラー");
        EXPECT_EQ(StatusWarning, 1) << "said in red";
        EXPECT_EQ(SweepAfterDrawing, 0);
        EXPECT_EQ(CapEnds3D, 0);
        EXPECT_FLOAT_EQ(SweepTopRatioX, 1);
        EXPECT_FLOAT_EQ(SweepTopRatioY, 1);
        EXPECT_EQ(D3OpaqueFaces, 1);
        EXPECT_EQ(CircleDivisionAngle, 15);
        // The refusal left the dialog open; closing it lets the next round open it anew.
        dlg.CancelBtn->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(SweepAfterDrawing, 0) << "Cancel keeps nothing";
    }
}

}  // namespace
