// The opening dialogs "開口（平面）" and "開口（断面）": OK takes the panes of a
// fixed sash and, with the detail, W and A as expressions; a refused value
// shows one message and chooses no tool, a modeless dialog staying open; the
// previews leave out the walls with "ｻｯｼのみ描く".
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <sstream>
#include "dialogs/c_paletdlg.h"
#include "dialogs/tatekaikodlg.h"
#include "platform/dialogs.h"
#include "platform/bitmap.h"
#include "platform/widgetcolor.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"

namespace {

// Fixture for the two opening dialogs, each held by its own global pointer. Deleting a null
// pointer does nothing, so tear-down needs no test for which of them was opened.
class OpeningDialogs : public DrawingWindowFixture {
protected:
    void TearDown() override {
        delete KaikoDlg;
        delete TateKaikoDlg;
        DrawingWindowFixture::TearDown();
    }
    // The old form is deleted first, so every call starts from a new one. This also clears away a
    // dialog that a refused OK left open in the row before.
    TKaikoDlg& plan() {
        delete KaikoDlg;
        auto* form = MenuForm(KaikoDlg, true);
        form->show();
        return *form;
    }
    TTateKaikoDlg& section() {
        delete TateKaikoDlg;
        auto* form = MenuForm(TateKaikoDlg, true);
        form->show();
        return *form;
    }
};

}  // namespace

TEST_F(OpeningDialogs, PlanOkTakesPanesAndSizesOrRefusesThem) {
    // fix, dimW and dimA are the values expected after OK, also after a refusal. Kinds 1 and 3
    // read the panes, and a refused count leaves 2, not the 9 set beforehand. "256" is refused and
    // not cut to its low byte, which would be 0. With the detail on, the sizes stand at 70 and 75
    // before W is taken: "60+20" makes it 80, "abc" leaves 70.
    const struct {
        const char* title;
        uint8_t kind;
        const char* panes;
        bool detail;
        const char* w;
        bool chosen;
        uint8_t fix;
        float dimW, dimA;
    } rows[] = {
        {"two panes", 1, "2", false, "", true, 2, 1, 2},
        {"zero panes count as one", 3, "0", false, "", true, 1, 1, 2},
        {"no panes count as one", 1, "", false, "", true, 1, 1, 2},
        {"a pane count that is no number", 1, "x", false, "", false, 2, 1, 2},
        {"a pane count beyond a byte", 1, "256", false, "", false, 2, 1, 2},
        {"the panes are not read for sliding sashes", 0, "x", false, "", true, 9, 1, 2},
        {"an expression for W", 0, "2", true, "60+20", true, 9, 80, 75},
        {"W that is no number", 0, "2", true, "abc", false, 9, 70, 75},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        ToolMode = tmLine;
        // 9 is a count no row types, so finding it afterwards proves the panes were not touched.
        // The sizes 1 and 2 do the same for rows without the detail.
        FixDivisions = 9;
        DoorDims[3] = 1, DoorDims[0] = 2;
        OpeningType = r.kind;
        TKaikoDlg& dlg = plan();
        dlg.FormShow();
        EXPECT_EQ(dlg.ComboBox1->currentIndex(), r.kind);
        dlg.Edit3->setText(r.panes);
        dlg.CheckBox2->setChecked(r.detail);
        dlg.Edit1->setText(r.w);
        ClearShownDialogs();
        // Only a refused row shows a message, and its answer must be waiting before OK is clicked.
        if (!r.chosen) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        EXPECT_EQ(ToolMode, r.chosen ? tmPlanOpening : tmLine);
        EXPECT_EQ(FixDivisions, r.fix);
        EXPECT_EQ(DoorDims[3], r.dimW);
        EXPECT_EQ(DoorDims[0], r.dimA);
        // The detail flag follows its check box even when OK is refused, as the "abc" row shows.
        EXPECT_EQ(ShowDetail, r.detail ? 1 : 0);
        ASSERT_EQ(ShownDialogs().size(), r.chosen ? 0u : 1u);
        if (!r.chosen) EXPECT_EQ(ShownDialogs()[0].text, "数値を入力してください。");
        // Shown without waiting, a refused OK leaves the dialog open.
        EXPECT_EQ(KaikoDlg != nullptr, !r.chosen);
    }
}

TEST_F(OpeningDialogs, KindShowsThePaneFieldAndIsTakenAtOnce) {
    OpeningType = 0;
    TKaikoDlg& dlg = plan();
    dlg.FormShow();
    EXPECT_FALSE(dlg.Edit3->isVisible());
    // Setting the index is enough here: the change signal reaches the dialog, which stores the
    // kind and shows the pane field without a call to the handler.
    dlg.ComboBox1->setCurrentIndex(3);
    EXPECT_EQ(OpeningType, 3);
    EXPECT_TRUE(dlg.Edit3->isVisible());
    dlg.CheckBox2->setChecked(true);
    EXPECT_TRUE(dlg.Edit1->isVisible());
    EXPECT_TRUE(dlg.CheckBox3->isVisible());
    // Cancel does not take the kind back, since it was stored when the box changed.
    dlg.CancelBtnClick();
    processEvents();
    EXPECT_EQ(OpeningType, 3);
}

TEST_F(OpeningDialogs, SashOnlyLeavesTheWallsOutOfThePreviews) {
    // Runs one preview on a white sheet of 350 by 370 and hands back the picture, so a pixel that
    // is not white was drawn. The result is read from the bitmap, as QImage shares its data until
    // one side is written to and the local image may stay white.
    auto drawn = [](auto draw) {
        QImage image(350, 370, QImage::Format_RGB32);
        image.fill(Qt::white);
        TBitmap bitmap(image);
        draw(*bitmap.Canvas());
        return bitmap.image.copy();
    };
    // A point on a wall line of each preview: the exterior plan's outer
    // wall, the fusuma's (none) and the section's wall below.
    const QRgb white = qRgb(255, 255, 255);
    for (const bool sashOnly : {false, true}) {
        SCOPED_TRACE(sashOnly);
        const QImage exterior = drawn([&](TCanvas& c) { DrawPlanOpeningPreview(c, 0, sashOnly); });
        // Both sides are truth values: the wall's pixel must be white exactly when sashOnly is
        // set, so one line checks both passes.
        EXPECT_EQ(exterior.pixel(100, 133) == white, sashOnly);
        EXPECT_NE(exterior.pixel(100, 57), white);   // the frame's teal line stays
        const QImage fusuma = drawn([&](TCanvas& c) { DrawPlanOpeningPreview(c, 5, sashOnly); });
        // Kind 5 has no wall to leave out, so its line must be there in both passes.
        EXPECT_NE(fusuma.pixel(100, 65), white);
        const QImage louvre = drawn([&](TCanvas& c) { DrawSectionOpeningPreview(c, 1, sashOnly); });
        EXPECT_EQ(louvre.pixel(133, 200) == white, sashOnly);
        EXPECT_NE(louvre.pixel(57, 200), white);
    }
}

TEST_F(OpeningDialogs, SectionOkTakesTheSizesAndClosesOnARefusal) {
    // pair{...} deduces const char* for both texts although their lengths differ, which gives the
    // two elements the same type, as the list needs.
    for (const auto& [w, chosen] : {std::pair{"60+20", true}, std::pair{"abc", false}}) {
        SCOPED_TRACE(w);
        ToolMode = tmLine;
        SectionOpeningType = 1;
        TTateKaikoDlg& dlg = section();
        dlg.FormShow();
        EXPECT_EQ(dlg.ComboBox1->currentIndex(), 1);
        dlg.CheckBox2->setChecked(true);
        dlg.Edit1->setText(w);
        ClearShownDialogs();
        if (!chosen) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        EXPECT_EQ(ToolMode, chosen ? tmSectionOpening : tmLine);
        // The first pass stores 80. That the refused second one ends at 70 shows the sizes start
        // again from 70 and 75 at each opening with the detail on, and are not carried over.
        EXPECT_EQ(DoorDims[3], chosen ? 80 : 70);
        EXPECT_EQ(DoorDims[0], 75);
        // Closed after the refusal as well, unlike the plan dialog, which stays open for another
        // try.
        EXPECT_EQ(TateKaikoDlg, nullptr);
    }
}

// The palette stands where the label names it and its pick colours that label only.
TEST_F(OpeningDialogs, EachColourLabelPlacesThePaletteAndTakesItsPick) {
    ASSERT_NE(C_PaletDlg, nullptr);
    for (int which : {TPartDlg::Thick, TPartDlg::Medium, TPartDlg::Thin})
        for (bool sectional : {false, true}) {
            // Puts both loop values in one number: the tens give the label, the last digit is 1
            // for the section dialog.
            SCOPED_TRACE(which * 10 + sectional);
            // The two dialogs are different classes, so both branches are cast to the shared base
            // to give the conditional one type.
            TPartDlg& dlg = sectional ? static_cast<TPartDlg&>(section()) : static_cast<TPartDlg&>(plan());
            dlg.move(100, 80);
            // Worked out after the move, from where the dialog really stands. At (100, 80) the
            // label with number 2 puts the section's palette at (320, 370), and the plan's at x
            // 300 just under the dialog.
            const QPoint at = sectional ? QPoint(dlg.x() + 220, dlg.y() + 250 + 20 * which)
                                        : QPoint(dlg.x() + 200 + 50 * which, dlg.y() + dlg.height());
            sectional ? TateKaikoDlg->CheckBox3->setChecked(true) : KaikoDlg->CheckBox3->setChecked(true);
            // setChecked() does not emit clicked, so the handler is called by hand; until it has
            // run the labels are disabled and a click on them opens nothing.
            dlg.CheckBoxLineColourClick();
            dlg.LabelClick(which);
            ASSERT_TRUE(C_PaletDlg->isVisible());
            EXPECT_EQ(C_PaletDlg->pos(), at);
            C_PaletDlg->ShapeMouseDown(9);
            EXPECT_FALSE(C_PaletDlg->isVisible());
            for (int other = 0; other < 3; ++other)
                EXPECT_EQ(WidgetColor(dlg.LineColourLabel(other), QPalette::WindowText),
                          other == which ? TColor(0xFF0000) : TColor(0));
        }
}

// Opened from the palette, the dialog's box shows the kind chosen before, and
// every kind's name whole in the font this screen gives.
TEST_F(OpeningDialogs, ThePlanDialogShowsEveryKindsNameWhole) {
    OpeningType = 4;
    std::ostringstream out;
    ScriptPlayer player(w, out);
    std::istringstream script("call ToolDlg2.KentikuBtnMouseDown.R\ncheck screen\nstate KaikoDlg.ComboBox1.Text\n");
    // Run() gives false when a script line fails, and the player's error then says why.
    ASSERT_TRUE(player.Run(script, "opening")) << player.Error();
    ASSERT_NE(KaikoDlg, nullptr);
    EXPECT_EQ(out.str(), "KaikoDlg.ComboBox1.Text=\"アルミ３本引き\"\n");
    const QLineEdit* shown = KaikoDlg->ComboBox1->lineEdit();
    for (int i = 0; i < KaikoDlg->ComboBox1->count(); ++i) {
        const QString name = KaikoDlg->ComboBox1->itemText(i);
        // The text's width plus 4 pixels must fit the edit field. It is measured with the field's
        // own font, so the check holds for whatever font the machine supplies.
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(name) + 4, shown->width()) << name.toStdString();
    }
    EXPECT_GE(KaikoDlg->width(), KaikoDlg->ComboBox1->geometry().right());
}
