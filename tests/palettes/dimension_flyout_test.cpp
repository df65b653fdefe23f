// The dimension fly-out: what each button chooses, in 2D and 3D, by a left
// and a right press; and its three option dialogs.
#include <gtest/gtest.h>
#include <QRadioButton>
#include "app/mainform.h"
#include "dialogs/tenshudlg.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "palettes/flyouts.h"
#include "palettes/optiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/radiogroup.h"
#include "render/render_settings.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Opens the fly-out by hovering, presses its buttons through ButtonMouseDown, and reads the choice
// from the global tool state and the status line. The fly-out and its dialogs are reached through
// global pointers and can close as a result of a press, so the tests let events run before they
// look at a pointer again. The option dialogs are opened directly with MenuForm and checked
// against the global settings that they fill from and store to.
class DimensionFlyout : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolDlg2->show();
        FlyoutChosen = 0;
    }
    TSunpoDlg* open() {
        // Forgets the choice made before, so that each hover starts from the same state.
        FlyoutChosen = 0;
        FlyoutParentHover(Flyout::Dimension, 12);
        return SunpoDlg;
    }
};

}  // namespace

TEST_F(DimensionFlyout, EachButtonChoosesItsToolOrIsRefusedIn3D) {
    struct Row {
        // A pointer to member, because each round opens the fly-out again and the button has to be
        // looked up in that instance.
        TSpeedButton* TSunpoDlg::*button;
        int32_t mode2D, command2D, mode3D;   // mode3D -1: refused in 3D
        const char* prompt;
        int32_t command2;
    };
    const Row rows[] = {
        {&TSunpoDlg::SunpoBtn2, tmVerticalDimension, ecNone, -1, "寸法基点をクリックしてください。(左クリック)", 0},
        {&TSunpoDlg::SunpoBtn3, tmAlignedDimension, ecNone, -1, "寸法基点をクリックしてください。(左クリック)", 0},
        {&TSunpoDlg::SunpoBtn8, tmDiameterDimension, ecNone, -1, "円の線上をクリックしてください。", 0},
        {&TSunpoDlg::SunpoBtn9, tmRadiusDimension, ecNone, -1, "円または円弧の線上をクリックしてください。", 0},
        {&TSunpoDlg::SunpoBtn4, tmPolyline, ecMeasureDistance, tmDistance3D, "測定点を順次クリック(左)してください。", 0},
        {&TSunpoDlg::SunpoBtn5, tmPolygon, ecMeasureArea, -1, "測定面の頂点を順次クリック(左)してください。", 0},
        {&TSunpoDlg::SunpoBtn6, tmEditCommand, ecMeasureAngle, -1, "", 0},
        {&TSunpoDlg::SunpoBtn7, tmPoint, ecNone, -1, "", 0},
        {&TSunpoDlg::SunpoBtn10, tmEditCommand, ecPickEntity, -1, "三角形の底辺を指示してください。", 0},
        {&TSunpoDlg::SunpoBtn11, tmEditCommand, ecPickEntity, tmEditCommand,
         "矢印をつける線分、円弧をポイント選択してください。", ecArrow},
    };
    // Two buttons share tmEditCommand with ecPickEntity, so the arrow row also names its second
    // command; a 0 there means it is not checked.
    for (const Row& r : rows) {
        for (bool in3D : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.mode2D << " " << r.command2D << (in3D ? " 3D" : ""));
            Is3DView = in3D;
            // A tool that no row expects in 2D or 3D, so a press that does nothing is noticed.
            ToolMode = tmLine;
            EditCommand = ecNone;
            // Raised, so that a tool which starts a new dimension has something to clear.
            DimPointsSet = DimLinePlaced = 1;
            // A marker text: the rows with an empty prompt pass only if the press really cleared
            // the line.
            SetStatusText("x");
            TSunpoDlg* f = open();
            ASSERT_NE(f, nullptr);
            f->ButtonMouseDown(f->*r.button, Qt::LeftButton);
            processEvents();
            if (in3D && r.mode3D == -1) {
                EXPECT_EQ(statusText(), "3Dでは描画できません。");
                EXPECT_EQ(ToolMode, tmLine);
                EXPECT_NE(SunpoDlg, nullptr) << "a refused press leaves the fly-out open";
                // Closed by hand, since the refusal did not do it and the next round needs a new
                // opening.
                if (SunpoDlg) SunpoDlg->close();
                processEvents();
                continue;
            }
            // A press that is accepted closes the fly-out, and its global pointer is null once
            // events have run.
            EXPECT_EQ(SunpoDlg, nullptr);
            EXPECT_EQ(ToolMode, in3D ? r.mode3D : r.mode2D);
            // The command is compared in 2D only; in 3D the distance button has a mode of its own,
            // tmDistance3D.
            if (!in3D) EXPECT_EQ(EditCommand, r.command2D);
            EXPECT_EQ(statusText(), r.prompt);
            if (r.command2) EXPECT_EQ(EditCommand2, r.command2);
            // Picks the dimension tools proper: measuring rows drop out by their command and the
            // point by its mode. In 3D these rows were refused above and never get here.
            if (r.mode2D >= tmVerticalDimension && r.command2D == ecNone && r.mode2D != tmPoint) {
                EXPECT_EQ(DimPointsSet, 0);
                EXPECT_EQ(DimLinePlaced, 0);
            }
        }
    }
    // The view flag is global, so the last 3D round must not leave it set.
    Is3DView = 0;
}

TEST_F(DimensionFlyout, RightPressesStartTheToolOrOpenItsOptions) {
    TSunpoDlg* f = open();
    ASSERT_NE(f, nullptr);
    ToolMode = tmLine;
    // This button has no options of its own, so the right press does the same as the left.
    f->ButtonMouseDown(f->SunpoBtn3, Qt::RightButton);
    processEvents();
    EXPECT_EQ(ToolMode, tmAlignedDimension);
    // The triangle-area button's right press opens its options and starts nothing.
    f = open();
    ToolMode = tmLine;
    f->ButtonMouseDown(f->SunpoBtn10, Qt::RightButton);
    processEvents();
    EXPECT_EQ(ToolMode, tmLine);
    ASSERT_NE(SanshaDlg, nullptr);
    EXPECT_TRUE(SanshaDlg->isVisible());
    SanshaDlg->close();
    processEvents();
    // The point button's right press runs the point-kind dialog modally.
    f = open();
    ASSERT_NE(f, nullptr);
    // Queued before the press, because the modal dialog takes its answer while the press is still
    // being handled.
    ScriptedAnswers::push(mrCancel);
    f->ButtonMouseDown(f->SunpoBtn7, Qt::RightButton);
    processEvents();
    EXPECT_EQ(ToolMode, tmLine);
}

TEST_F(DimensionFlyout, TheDimensionSettingsStoreWhatOkFinds) {
    struct Row {
        const char* title;
        bool extensionLines;
        const char *x, *y, *length, *width;
        int size, mark;
        // expected
        float off, spacing, length2, width2;
        uint8_t noLines;
        int32_t fsSize;
        uint8_t ya;
        bool closes;
    };
    const Row rows[] = {
        {"extension lines off store no gap", false, "3", "7", "9", "9", 3, 0, 0, 7, 2, 1, 1, 25, 0, true},
        {"arrows take length and width", true, "0.3", "5", "4", "1.5", 11, 2, 0.3f, 5, 4, 1.5f, 0, 100, 2, true},
        {"a field that is no number stops at it", true, "x", "6", "1", "1", 0, 1, 0, 6, 2, 1, 0, 100, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        // Every row starts from these values, so an expected 2, 1 or 100 can mean that the field
        // was not stored.
        SunpoOff = 0, SunpoKankaku = 5, sya_l = 2, sya_w = 1, hikidasisen = 0, FSSize = 100, sunpoya = 0;
        TSunpoNDlg* dlg = MenuForm(SunpoNDlg);
        dlg->show();
        processEvents();
        // With the lines off, the gap is stored as 0 although the box says 3.
        dlg->CheckBox1->setChecked(r.extensionLines);
        dlg->Edit1->setText(r.x);
        dlg->Edit2->setText(r.y);
        dlg->Edit3->setText(r.length);
        dlg->Edit4->setText(r.width);
        // Length and width count only with the arrow mark: mark 0 leaves 2 and 1 in spite of the
        // 9s, mark 2 takes 4 and 1.5.
        dlg->RadioGroup1->SetItemIndex(r.mark);
        // Item 3 is size 25 and item 11 is size 100.
        if (r.closes) dlg->ComboBox2->setCurrentIndex(r.size);
        if (!r.closes) ScriptedAnswers::push(mrOk);   // the conversion error's message
        dlg->OKBtnClick();
        processEvents();
        EXPECT_FLOAT_EQ(SunpoOff, r.off);
        // In the failing row the spacing is 6 already: it is stored before the gap "x" stops the
        // OK, and the arrow sizes and the mark after it keep their old values.
        EXPECT_FLOAT_EQ(SunpoKankaku, r.spacing);
        EXPECT_FLOAT_EQ(sya_l, r.length2);
        EXPECT_FLOAT_EQ(sya_w, r.width2);
        EXPECT_EQ(hikidasisen, r.noLines);
        EXPECT_EQ(FSSize, r.fsSize);
        EXPECT_EQ(sunpoya, r.ya);
        // The failing row leaves the dialog open, so the flag must still be set there.
        EXPECT_EQ(SunpoNDlgOpen == 0, r.closes);
        if (SunpoNDlg) SunpoNDlg->close();
        processEvents();
    }
    // The stored single-precision value in fifteen digits.
    SunpoOff = 0.3f;
    TSunpoNDlg* dlg = MenuForm(SunpoNDlg);
    dlg->show();
    processEvents();
    // 0.3 has no exact float; widened to double and shown in fifteen digits, its rounding error
    // becomes visible.
    EXPECT_EQ(dlg->Edit1->text().toStdString(), "0.300000011920929");
    // The box is the reverse of hikidasisen, which the last row left at 0.
    EXPECT_TRUE(dlg->CheckBox1->isChecked());
    dlg->CancelBtnClick();
    processEvents();

    // A size chosen counts at once; ｷｬﾝｾﾙ gives back the one before.
    FSSize = 100;
    dlg = MenuForm(SunpoNDlg);
    dlg->show();
    processEvents();
    dlg->ComboBox2->setCurrentIndex(2);
    // The size is global from here on, before any OK, so the cancel below has to restore 100
    // itself.
    dlg->ComboBox2Change();
    EXPECT_EQ(FSSize, 20);
    dlg->CancelBtnClick();
    EXPECT_EQ(FSSize, 100);
}

TEST_F(DimensionFlyout, TheTriangleAreaOptionsAndThePointKinds) {
    FSSize = 40;
    MenuForm(SanshaDlg, true)->show();
    processEvents();
    // The box opens on its own first text and does not show the stored size of 40, so OK must not
    // take it for a choice.
    EXPECT_EQ(SanshaDlg->ComboBox2->currentText().toStdString(), "1.5");
    SanshaDlg->OKBtnClick();   // nothing chosen: the size stays
    processEvents();
    EXPECT_EQ(FSSize, 40);
    MenuForm(SanshaDlg, true)->show();
    SanshaDlg->ComboBox2->setCurrentIndex(2);
    SanshaDlg->OKBtnClick();
    processEvents();
    EXPECT_EQ(FSSize, 20);

    PointKind = 5;
    TTenshuDlg* t = MenuForm(TenshuDlg, true);
    t->show();
    processEvents();
    // Kinds count from 1 and the buttons from 0: kind 5 is button 4.
    EXPECT_TRUE(t->RadioButtons[4]->isChecked());
    EXPECT_EQ(t->RadioButtons[4]->text().toStdString(), "四角");
    // The square's sample: a frame round the edge, nothing in the middle.
    const QImage& square = t->Images[4]->Image();
    // The mask drops the alpha byte, leaving the colour to compare with black.
    EXPECT_EQ(square.pixel(1, 10) & 0xFFFFFF, 0u);
    EXPECT_NE(square.pixel(10, 10) & 0xFFFFFF, 0u);
    t->RadioButtons[1]->setChecked(true);
    t->Button2Click();
    // Button2 discards the choice of button 1.
    EXPECT_EQ(PointKind, 5);
    t = MenuForm(TenshuDlg, true);
    t->show();
    t->Button1Click();
    // OK on a new opening gives 5 again, so the discarded choice did not survive in the buttons
    // either.
    EXPECT_EQ(PointKind, 5);
    processEvents();
}
