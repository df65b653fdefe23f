// The drawing palette as the user works it: its buttons start their tools,
// open their options and hide the automatic palette; the text button and
// the 3D switch.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <QApplication>
#include <QMouseEvent>
#include "state/appstate.h"
#include "app/mainform.h"
#include "state/workingview.h"
#include "dialogs/partdlgs.h"
#include "dialogs/sikakundlg.h"
#include "dialogs/tatekaikodlg.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "palettes/circledlg.h"
#include "palettes/flyouts.h"
#include "palettes/optiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "tools/annotation/textdlg.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3optiondlg.h"
#include "state/view3d_settings.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

using Button = TSpeedButton* TToolDlg2::*;
using T2 = TToolDlg2;

constexpr const char* kNotIn3D = "3Dでは描画できません。";
constexpr const char* kTextPrompt = "文字を入力し、「確定」または「閉じる」ボタンを押してください。";

// Runs each test against the real palette window on top of an open drawing. Tests send true mouse
// events through click() or call the palette's handlers directly, then read the global tool state,
// so every test seeds the globals it is going to check.
class DrawingPalette : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function. The wrapper makes
        // this one stop as well, before the palette is used without a drawing window behind it.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolDlg2->show();
        processEvents();
    }
    // The user's press and release of a mouse button over a palette button.
    static void click(TSpeedButton* b, Qt::MouseButton button) {
        // The point lies in the part of the button that reacts to hovering. The hover test below
        // uses the same height, 12, to press a button, and 3 to reach the top band.
        const QPointF at(12, 12);
        QMouseEvent down(QEvent::MouseButtonPress, at, b->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(b, &down);
        // A release reports the button that went up, but the set of buttons still held is empty,
        // unlike the press above, which names the button in both arguments.
        QMouseEvent up(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &up);
    }
    // Fills the shared template of the kind and adds an entity from it. Fields not set here keep
    // what the template holds. The returned pointer lets a test change or check the stored entity
    // later.
    TDrawEntity* entity(uint8_t kind, float x1, float y1, float x2 = 0, float y2 = 0) {
        TDrawEntity& e = entityTemplate(kind, 1);
        e.X1 = x1;
        e.Y1 = y1;
        e.X2 = x2;
        e.Y2 = y2;
        return AddEntityFromTemplate();
    }
};

TEST_F(DrawingPalette, ButtonsStartTheirToolsAndRefuseIn3D) {
    const char* start = "始点を指示してください。(左クリック)";
    // The button, the mouse button, busy and in3D are the input of a row; the remaining fields are
    // the state expected after one click. A row whose toolMode is 99 expects a refusal.
    const struct {
        Button button;
        Qt::MouseButton mouse;
        uint8_t busy, in3D;
        int32_t toolMode, editCommand, inputPhase;
        const char* status;
        uint8_t drawCancel;
    } rows[] = {
        // The line cancels a running step; with none it leaves the cancel alone.
        {&T2::LineBtn, Qt::LeftButton, 1, 0, 1, 0, 1, start, 1},
        {&T2::LineBtn, Qt::LeftButton, 0, 0, 1, 0, 1, start, 0},
        {&T2::LineBtn, Qt::LeftButton, 0, 1, 1, 0, 1, start, 0},
        {&T2::SikakuBtn, Qt::LeftButton, 1, 0, 3, 0, 1, "長方形の頂点を指示してください。(左クリック)", 0},
        {&T2::EnkoBtn, Qt::RightButton, 1, 0, 27, 0, 1, "円弧の中心を指示してください。(左クリック)", 0},
        {&T2::EnBtn, Qt::LeftButton, 1, 1, 9, 0, 1, "円の中心を指示してください。(左クリック)", 0},
        {&T2::JiyuBtn, Qt::MiddleButton, 0, 0, 34, 0, 1, start, 0},
        {&T2::SunpoBtn, Qt::LeftButton, 0, 0, 32, 0, 1, "寸法基点をクリックしてください。(左クリック)", 0},
        {&T2::PolyGBtn, Qt::LeftButton, 0, 1, 8, 0, 1, "正三角形の中心を指示してください。(左クリック)", 0},
        {&T2::KentikuBtn, Qt::LeftButton, 0, 0, 54, 0, 4, "基準となる壁を選択してください。", 0},
        // In 3D these write the refusal and nothing else.
        {&T2::JiyuBtn, Qt::LeftButton, 1, 1, 99, 77, 9, kNotIn3D, 0},
        {&T2::SunpoBtn, Qt::LeftButton, 1, 1, 99, 77, 9, kNotIn3D, 0},
        {&T2::KentikuBtn, Qt::LeftButton, 1, 1, 99, 77, 9, kNotIn3D, 0},
    };
    for (const auto& r : rows) {
        TSpeedButton* b = ToolDlg2->*r.button;
        SCOPED_TRACE(b->objectName().toStdString() + " " + std::to_string(r.mouse) + (r.in3D ? " in 3D" : ""));
        // 99, 77 and 9 are marks that no started tool in the table leaves behind, so a refused
        // press can be told from one that set the same values again.
        ToolMode = 99;
        PrevToolMode = 0;
        EditCommand = 77;
        InputPhase = 9;
        ToolBusyFlag = FirstPointTaken = r.busy;
        DrawCancelPending = ToolSwitched = 0;
        // The flag is set directly, not through the 3D button, so no entity is tagged or moved and
        // only the buttons' own check of the flag is tested.
        Is3DView = r.in3D;
        click(b, r.mouse);
        EXPECT_EQ(ToolMode, r.toolMode);
        EXPECT_EQ(EditCommand, r.editCommand);
        EXPECT_EQ(InputPhase, r.inputPhase);
        EXPECT_EQ(statusText(), r.status);
        EXPECT_EQ(DrawCancelPending, r.drawCancel);
        // A start records the old mode 99 in PrevToolMode, raises ToolSwitched and ends the
        // running step. A refusal must leave all three as they were seeded, including a busy flag
        // of 1.
        const bool started = r.toolMode != 99;
        EXPECT_EQ(PrevToolMode, started ? 99 : 0);
        EXPECT_EQ(ToolSwitched, started ? 1 : 0);
        EXPECT_EQ(ToolBusyFlag, started ? 0 : r.busy);
    }
    // The same button twice: the tool before is the tool itself.
    click(ToolDlg2->EnBtn, Qt::LeftButton);
    // Is3DView is still 1 from the last row, which the circle tool accepts. That row was refused,
    // so the first click stores 99 as the previous mode; only this second one stores 9.
    click(ToolDlg2->EnBtn, Qt::LeftButton);
    EXPECT_EQ(PrevToolMode, 9);
    EXPECT_EQ(ToolMode, 9);
}

TEST_F(DrawingPalette, AutomaticPaletteHidesOnALeftReleaseOfAToolButton) {
    // Starting a tool and hiding the palette are separate effects: a right press on EnkoBtn starts
    // its tool in the test above, while here the table lists a middle release that must leave the
    // palette in view.
    const struct {
        Button button;
        Qt::MouseButton mouse;
        bool hides;
    } rows[] = {
        {&T2::LineBtn, Qt::LeftButton, true},     {&T2::LineBtn, Qt::RightButton, false},
        {&T2::EnkoBtn, Qt::LeftButton, true},     {&T2::EnkoBtn, Qt::MiddleButton, false},
        {&T2::KentikuBtn, Qt::LeftButton, true},  {&T2::DensetuBtn, Qt::LeftButton, true},
        {&T2::TextBtn, Qt::LeftButton, false},    {&T2::D3Btn, Qt::LeftButton, false},
    };
    for (const auto& r : rows) {
        TSpeedButton* b = ToolDlg2->*r.button;
        SCOPED_TRACE(b->objectName().toStdString() + " " + std::to_string(r.mouse));
        // ToolBox3 is what makes the palette automatic. Each row is clicked once with it set and
        // once with it cleared, and the second click must never hide the palette, whatever the row
        // says.
        ToolBox3 = 1;
        ToolDlg2->show();
        click(b, r.mouse);
        EXPECT_EQ(ToolDlg2->isHidden(), r.hides);
        ToolBox3 = 0;
        ToolDlg2->show();
        click(b, r.mouse);
        EXPECT_FALSE(ToolDlg2->isHidden());
        processEvents();
    }
}

TEST_F(DrawingPalette, RightPressesOpenTheOptionDialogsOnce) {
    // The dialog that shows, and the tool mode it saw while it was shown.
    struct ShowWatch : QObject {
        std::string shown;
        int32_t toolMode = -1;
        bool eventFilter(QObject* o, QEvent* e) override {
            // Child widgets get show events too. Without the isWindow() test, a control inside the
            // dialog could overwrite the recorded name.
            if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
                shown = o->objectName().toStdString();
                toolMode = ToolMode;
            }
            // Returning false passes the event on, so the watcher does not keep any widget from
            // being shown.
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    const struct {
        Button button;
        const char* dialog;
        uint8_t* open;
        // A function and not the pointer's value, because the global changes during a row: it is
        // set when the dialog is created and must be null after closing. A copy taken when the
        // table is built would be stale.
        QWidget* (*form)();
        // The circle row shows why both modes are kept: the mode is 20 while its dialog appears
        // and 6 once the press has been handled. The other dialogs leave 99 untouched throughout.
        int32_t seenMode, afterMode;
        uint8_t cancels;
    } rows[] = {
        {&T2::LineBtn, "SingleLineDlg", &SingleLineDlgOpen, []() -> QWidget* { return SingleLineDlg; }, 99, 99, 0},
        {&T2::SikakuBtn, "Sikaku_NDlg", &SikakuNDlgOpen, []() -> QWidget* { return Sikaku_NDlg; }, 99, 99, 1},
        {&T2::EnBtn, "CircleDlg", &CircleDlgOpen, []() -> QWidget* { return CircleDlg; }, 20, 6, 1},
        {&T2::PolyGBtn, "TakakukeiDlg", &TakakukeiDlgOpen, []() -> QWidget* { return TakakukeiDlg; }, 99, 99, 0},
        {&T2::KentikuBtn, "KaikoDlg", &KaikoDlgOpen, []() -> QWidget* { return KaikoDlg; }, 99, 99, 0},
        {&T2::SunpoBtn, "SunpoNDlg", &SunpoNDlgOpen, []() -> QWidget* { return SunpoNDlg; }, 99, 99, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dialog);
        ToolMode = PrevToolMode = 99;
        ToolBusyFlag = FirstPointTaken = 1;
        DrawCancelPending = 0;
        // Each row starts with the rectangle fly-out open. Only the rectangle button's press
        // closes it, so the row after that one has to create it again.
        if (!RectangleFlyoutOpen) SikakuDlg = new TSikakuDlg(ToolDlg2);
        watch.shown.clear();
        click(ToolDlg2->*r.button, Qt::RightButton);
        // Fatal on purpose: without the dialog, r.form() could be null and the close() below would
        // go through a null pointer.
        ASSERT_EQ(watch.shown, r.dialog);
        EXPECT_EQ(watch.toolMode, r.seenMode);
        EXPECT_EQ(ToolMode, r.afterMode);
        EXPECT_EQ(*r.open, 1);
        EXPECT_EQ(DrawCancelPending, r.cancels);
        EXPECT_EQ(ToolBusyFlag, r.cancels ? 0 : 1);
        EXPECT_EQ(RectangleFlyoutOpen, r.button == &T2::SikakuBtn ? 0 : 1);
        QWidget* first = r.form();
        // Again: the same dialog comes forward, but the dimension settings
        // being open, the press starts the horizontal dimension instead.
        click(ToolDlg2->*r.button, Qt::RightButton);
        EXPECT_EQ(r.form(), first);
        if (r.button == &T2::SunpoBtn) {
            EXPECT_EQ(ToolMode, 32);
        }
        // Closing releases it and clears its flag.
        first->close();
        // Lets the work queued by closing run before the flag and the pointer are checked.
        processEvents();
        EXPECT_EQ(*r.open, 0);
        EXPECT_EQ(r.form(), nullptr);
    }
    qApp->removeEventFilter(&watch);
}

TEST_F(DrawingPalette, TextButtonPreparesTheTextOrRefuses) {
    TDrawEntity* line = entity(ekLine, 0, 0, 10, 10);
    TDrawEntity* text = entity(ekText, 5, 5);
    const struct {
        const char* name;
        int32_t toolMode, editCommand;
        // Selection is expressed through the colour: an entity drawn in PickColour counts as
        // selected, and 0 stands for an unselected one.
        bool lineSelected, textSelected;
        uint8_t in3D;
        int32_t toolAfter, commandAfter;
        const char* status;
        bool dialogShown;
    } rows[] = {
        // A leader line waiting for its text gives way to the edit commands.
        {"leader", 47, 5, false, false, 0, 20, 0, kTextPrompt, true},
        // Nothing selected ends the attribute command; the new text's prompt follows.
        {"nothing to change", 1, 23, false, false, 0, 1, 0, kTextPrompt, true},
        {"nothing to apply", 1, 24, false, false, 0, 1, 0, kTextPrompt, true},
        {"only lines", 1, 23, true, false, 0, 1, 23, "選択要素に文字がないのでテキスト変更はできません。", false},
        // The dialog edits the selected texts: the prompt stays.
        {"a text", 1, 23, true, true, 0, 1, 23, "before", true},
        {"in 3D", 1, 5, false, false, 1, 1, 0, kNotIn3D, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The dialog may still be open from the row before, which would make the visibility check
        // below meaningless.
        TextDlg->hide();
        ToolMode = r.toolMode;
        EditCommand = r.editCommand;
        line->Colour = r.lineSelected ? PickColour : 0;
        text->Colour = r.textSelected ? PickColour : 0;
        Is3DView = r.in3D;
        StatusWarning = 0;
        ToolBusyFlag = 1;
        // A known text shows whether the handler wrote a prompt. In the row "a text" it must
        // survive, since the dialog then edits the selection and asks for nothing new.
        SetStatusText("before");
        ToolDlg2->TextBtnMouseUp(Qt::RightButton, {}, 0, 0);
        EXPECT_EQ(ToolMode, r.toolAfter);
        EXPECT_EQ(EditCommand, r.commandAfter);
        EXPECT_EQ(TextDlg->isVisible(), r.dialogShown);
        // The condition groups as (dialogShown || in3D) ? 0 : 1, so only the "only lines" row
        // expects a warning. The 3D refusal writes its status text without raising the flag.
        EXPECT_EQ(StatusWarning, r.dialogShown || r.in3D ? 0 : 1);
        EXPECT_EQ(statusText(), r.status);
        if (r.dialogShown) {
            EXPECT_EQ(ToolBusyFlag, 0);
            EXPECT_EQ(InputPhase, 1);
        }
    }
}

TEST_F(DrawingPalette, TextDialogGoesBesideThePaletteOrLeftOfItAtTheScreenEdge) {
    ToolDlg2->move(300, 200);
    ScreenWidthOverride = 2000;
    ToolDlg2->TextBtnMouseUp(Qt::LeftButton, {}, 0, 0);
    // With the palette at (300, 200), the dialog is offset by 53 across and 119 down.
    EXPECT_EQ(TextDlg->pos(), QPoint(353, 319));
    EXPECT_EQ(TextDlg->height(), 55);
    ScreenWidthOverride = 353 + TextDlg->width();   // not greater: no room on the right
    ToolDlg2->TextBtnMouseUp(Qt::LeftButton, {}, 0, 0);
    // The dialog now ends where the palette begins, at x = 300, and keeps the same height on the
    // screen.
    EXPECT_EQ(TextDlg->pos(), QPoint(300 - TextDlg->width(), 319));
}

TEST_F(DrawingPalette, SwitchTo3DTagsFlatEntitiesAndBackMovesThemBack) {
    GroupScale.fill(1);
    // Group 1 gets a scale other than 1 so that the move back shows whether it divides the centre
    // by the group's scale.
    GroupScale[1] = 2;
    const struct {
        const char* name;
        uint8_t kind, group;
        // A line is tagged "2d" only when it has neither a height nor a fill number; the second
        // and third rows each break one of these conditions.
        float z2;
        int32_t fillNo;
        bool tagged;
        // The shift is the centre divided by the group's scale. In group 1 with scale 2, x goes
        // from 10 to 10 + 100/2 = 60 and y from 20 to 20 + 50/2 = 45; with scale 1 they become 110
        // and 70. Lines and circles move both points, while arcs, points and ellipses move only
        // the first, so their 30 and 40 remain.
        float x1, y1, x2, y2;   // after leaving 3D with the centre (100, 50)
    } rows[] = {
        {"flat line of group 1", ekLine, 1, 0, 0, true, 60, 45, 80, 65},
        {"line with a height", ekLine, 0, 3, 0, false, 110, 70, 130, 90},
        {"edge of a face", ekLine, 0, 0, 2, false, 110, 70, 130, 90},
        {"circle", ekCircle, 0, 0, 0, true, 110, 70, 130, 90},
        {"arc", ekArc, 0, 0, 0, true, 110, 70, 30, 40},
        {"point", ekPoint, 0, 0, 0, true, 110, 70, 30, 40},
        {"elliptical arc", ekEllipticalArc, 0, 0, 0, true, 110, 70, 30, 40},
        {"ellipse", ekEllipse, 0, 0, 0, true, 110, 70, 30, 40},
        {"text", ekText, 0, 0, 0, false, 10, 20, 30, 40},
        {"dimension", ekDimension, 0, 0, 0, true, 10, 20, 30, 40},
    };
    std::vector<TDrawEntity*> made;
    for (const auto& r : rows) {
        TDrawEntity* e = entity(r.kind, 10, 20, 30, 40);
        e->Group = r.group;
        e->Z2 = r.z2;
        e->FillNo = r.fillNo;
        // Three nines add up to 27, which the check after leaving 3D expects unchanged, except for
        // the face's edge, where the sum must be 0.
        e->SavedColour = e->Pattern = e->DrawMode = 9;
        made.push_back(e);
    }
    ToolMode = 1;
    ToolDlg2->D3BtnMouseUp(Qt::LeftButton, {}, 0, 0);
    ASSERT_EQ(Is3DView, 1);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->Text == "2d", rows[i].tagged) << rows[i].name;
    EXPECT_EQ(ToolDlg2->D3Btn->CaptionColor(), clRed);
    EXPECT_EQ(PrevToolMode, 1);
    EXPECT_EQ(SnapIntersection + SnapOnLine, 0);
    EXPECT_TRUE(D3DataDlg->isVisible());
    EXPECT_EQ(View3DFactor, PaperWidth * 2 * ScaleDenominator);

    // The fixed viewpoint's look: a right release opens the 3D options.
    ToolDlg2->D3Btn->setText("Fix");
    ToolDlg2->D3Btn->SetGlyph(QImage(16, 16, QImage::Format_ARGB32));
    ToolDlg2->D3BtnMouseUp(Qt::RightButton, {}, 0, 0);
    EXPECT_EQ(Is3DView, 1);
    EXPECT_TRUE(D3optionDlg->isVisible());

    // Added after the switch, so it missed the tagging. Its text "kage" makes leaving 3D take it
    // out by setting Step to -1.
    TDrawEntity* shadow = entity(ekLine, 1, 1, 2, 2);
    shadow->Text = "kage";
    D3CentreX = 100;
    D3CentreY = 50;
    ViewOriginX = ViewOriginY = 1;
    ToolMode = 5;
    ToolDlg2->D3BtnMouseUp(Qt::LeftButton, {}, 0, 0);
    EXPECT_EQ(Is3DView, 0);
    EXPECT_EQ(ToolMode, 5);
    EXPECT_EQ(InputPhase, 1);
    EXPECT_EQ(shadow->Step, -1);
    // Back by the centre over the group's scale; texts and dimensions stay.
    for (size_t i = 0; i < made.size(); ++i) {
        const auto& r = rows[i];
        const TDrawEntity& e = *made[i];
        // Exact comparison of floats is sound here, because every coordinate and shift is a small
        // whole number.
        EXPECT_EQ(std::vector<float>({e.X1, e.Y1, e.X2, e.Y2}), std::vector<float>({r.x1, r.y1, r.x2, r.y2})) << r.name;
        // A face's edge loses its fill look.
        EXPECT_EQ(e.SavedColour + e.Pattern + e.DrawMode, r.fillNo ? 0u : 27u) << r.name;
    }
    // The drawing's stored view takes up the centre as well: 1 + 100 = 101 across and 1 + 50 = 51
    // down. The centre itself is then reset, so it cannot be applied a second time.
    EXPECT_EQ(DrawingViewX[d][0], 101);
    EXPECT_EQ(DrawingViewY[d][0], 51);
    EXPECT_EQ(D3CentreX + D3CentreY, 0);
    EXPECT_EQ(ToolDlg2->D3Btn->text(), "3D");
    EXPECT_TRUE(ToolDlg2->D3Btn->Glyph().isNull());
    EXPECT_EQ(ToolDlg2->D3Btn->CaptionColor(), clWhite);
    EXPECT_FALSE(D3DataDlg->isVisible());
    // As the menu item does, the view is drawn anew at once; the cache and the
    // next full redraw are still asked for.
    EXPECT_EQ(ViewRebuild, 0);
    EXPECT_EQ(CacheBitmapStale + FullRedrawPending, 2);
}

TEST_F(DrawingPalette, SwitchWithoutADrawingTouchesNoSlotAndOtherColoursOnlyClearTheStatus) {
    // The closed drawing's records are freed: touching them would be caught.
    entity(ekLine, 10, 20, 30, 40);
    closeDrawing(w);
    ToolDlg2->ToggleD3Mode();
    EXPECT_EQ(Is3DView, 1);
    // A centre other than zero gives the way back a shift to apply, so the loop over entities
    // would have something to do if it ran without a drawing.
    D3CentreX = 10;
    ToolDlg2->ToggleD3Mode();
    EXPECT_EQ(Is3DView, 0);

    // The caption's colour decides the direction of the toggle: white enters 3D and red leaves it.
    // Blue is neither, so the mode stays and only the status and the input phase are reset.
    ToolDlg2->D3Btn->SetCaptionColor(clBlue);
    SetStatusText("before");
    InputPhase = 4;
    ToolDlg2->ToggleD3Mode();
    EXPECT_EQ(Is3DView, 0);
    EXPECT_EQ(statusText(), "");
    EXPECT_EQ(InputPhase, 1);
}

TEST_F(DrawingPalette, HoverInTheBandPressesTheButtonAndOpensItsFlyout) {
    // Emptying the glyph first proves that the hover itself puts a picture on the button.
    ToolDlg2->LineBtn->SetGlyph(QImage());
    ToolDlg2->LineBtnMouseMove({}, 12, 12);
    EXPECT_TRUE(ToolDlg2->LineBtn->Down());
    EXPECT_EQ(LineFlyoutOpen, 1);
    EXPECT_EQ(ToolDisplayStale, 1);
    EXPECT_FALSE(ToolDlg2->LineBtn->Glyph().isNull());
    // Another family's fly-out closes this one; the top band closes it too.
    ToolDlg2->EnBtnMouseMove({}, 12, 12);
    EXPECT_EQ(CircleFlyoutOpen, 1);
    EXPECT_EQ(LineFlyoutOpen, 0);
    // Same button and same x as before; only the height differs, 3 instead of 12, which puts the
    // pointer in the top band.
    ToolDlg2->EnBtnMouseMove({}, 12, 3);
    EXPECT_EQ(CircleFlyoutOpen, 0);
    // The text button presses nothing and closes the fly-outs.
    ToolDlg2->LineBtnMouseMove({}, 12, 12);
    ToolDlg2->TextBtnMouseMove({}, 12, 12);
    EXPECT_FALSE(ToolDlg2->TextBtn->Down());
    EXPECT_EQ(LineFlyoutOpen, 0);
    processEvents();
}

}  // namespace
