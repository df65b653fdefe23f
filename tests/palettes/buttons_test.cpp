// The modify palette's and the line, circle and arc fly-outs' buttons: what a
// press starts, what it refuses in 3D, and when it hides its palette.
#include <gtest/gtest.h>
#include <functional>
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "palettes/colordlg.h"
#include "palettes/editoptiondlgs.h"
#include "palettes/flyouts.h"
#include "palettes/lineoptiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg3.h"
#include "window/mdichild.h"
#include "support/app_fixture.h"
#include "state/requests.h"

namespace {

// A table of presses is run against the same half-finished rectangle, and the global tool state,
// the prompt and the palette's visibility are compared after each one. A Press packs the action as
// a closure together with the palette it may hide, so fly-out buttons and modify palette buttons
// go through one loop. Before each row busyRectangle() puts the shared state back, because the
// presses write to globals that the next row would otherwise inherit. The tests after the table
// follow sequences a single press cannot show, such as options opened by the right button, and
// then check the layout and the pictures.
constexpr int32_t kBefore = tmRectangle;   // a rectangle is half drawn when a button is pressed
// No row that starts a tool expects phase 9, so finding it means the press was refused or ignored.
// The command 77 is also expected by the move row under macro recording, where the tool starts but
// the command stays.
constexpr int32_t kEditBefore = 77, kPhaseBefore = 9;
const char* const kUnchanged = "before";

class PaletteButtons : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolDlg2->show();
        ToolDlg3->show();
    }
    // Gives the flags the opposite of what a start leaves: those it clears begin at 1, and
    // ToolSwitched, which it sets, begins at 0. PrevToolMode is 0 so that kBefore can appear there
    // only through a start.
    void busyRectangle(bool in3D) {
        Is3DView = in3D;
        ToolMode = kBefore;
        PrevToolMode = 0;
        EditCommand = kEditBefore;
        InputPhase = kPhaseBefore;
        ToolBusyFlag = FirstPointTaken = TypedPointPending = 1;
        FlyoutChosen = ToolSwitched = DrawCancelPending = 0;
        // The checks that expect a hidden palette are made with this at 1.
        ToolBox3 = 1;
        // Shown again because the row before may have hidden either palette.
        ToolDlg2->show();
        ToolDlg3->show();
        SetStatusText(kUnchanged);
    }
};

// A press and the palette whose auto-hide it may trigger.
struct Press {
    std::function<void()> run;
    // A function rather than a widget pointer, so the global palette is looked up when the check
    // is made.
    QWidget* (*palette)();
};
QWidget* drawingPalette() { return ToolDlg2; }
QWidget* modifyPalette() { return ToolDlg3; }

// A fly-out button pressed with a mouse button, its fly-out opened first.
Press flyout(Flyout which, const char* button, Qt::MouseButton mouse = Qt::LeftButton) {
    // Captures by value because the closure runs long after flyout() has returned. The button is
    // found by its object name, so the strings in the table must match those names. A failed
    // ASSERT leaves only this closure, and the row's checks still run.
    return {[=] {
                TFlyout* f = ShowFlyout(which);
                ASSERT_NE(f, nullptr);
                auto* b = f->findChild<TSpeedButton*>(button);
                ASSERT_NE(b, nullptr) << button;
                f->ButtonMouseDown(b, mouse);
            },
            drawingPalette};
}

// The member pointer is applied to ToolDlg3 when the closure runs, not when the table is built.
Press modify(void (TToolDlg3::*press)(Qt::MouseButton), Qt::MouseButton mouse = Qt::LeftButton) {
    return {[=] { (ToolDlg3->*press)(mouse); }, modifyPalette};
}

// Wraps another press and keeps its palette. The flag is raised inside the closure because the
// loop sets MacroRecording to 0 just before it runs the row.
Press recording(Press p) {
    return {[run = p.run] {
                MacroRecording = 1;
                run();
            },
            p.palette};
}

TEST_F(PaletteButtons, EachButtonStartsItsToolRefusesIn3DAndHidesItsPaletteOnALeftPress) {
    using T3 = TToolDlg3;
    const struct Row {
        const char* title;
        Press press;
        bool in3D;
        int32_t toolMode, editCommand, inputPhase;
        const char* prompt;
        bool started;          // the tool's start ran: PrevToolMode is the tool before, the gesture is dropped
        bool drawCancel;
        bool paletteHidden;
        // For checks that concern one tool only; it defaults to empty, and the loop tests it
        // before calling.
        std::function<void()> extra = nullptr;
    } rows[] = {
        // The line fly-out.
        {"polyline", flyout(Flyout::Line, "LineBtn3"), false, tmPolyline, ecNone, 1, "始点を指示してください（左クリック）",
         true, false, true},
        {"polyline by the right button keeps the palette", flyout(Flyout::Line, "LineBtn3", Qt::RightButton), false,
         tmPolyline, ecNone, 1, "始点を指示してください（左クリック）", true, false, false},
        {"double line", flyout(Flyout::Line, "LineBtn2"), true, tmDoubleLine, ecNone, 1,
         "始点を指示してください。(左クリック)", true, false, true},
        {"double line, middle button: nothing", flyout(Flyout::Line, "LineBtn2", Qt::MiddleButton), false, kBefore,
         kEditBefore, kPhaseBefore, kUnchanged, false, false, false},
        {"parallel", flyout(Flyout::Line, "LineBtn4"), false, tmEditCommand, ecParallelLine, 1, "基準線を選んでください。",
         true, false, true},
        {"parallel refused in 3D, the palette stays", flyout(Flyout::Line, "LineBtn4"), true, kBefore, kEditBefore,
         kPhaseBefore, "3Dでは描画できません。", false, false, false},
        {"perpendicular", flyout(Flyout::Line, "LineBtn5"), false, tmEditCommand, ecPerpendicularLine, 1,
         "基準線を選んでください。", true, false, true},
        {"centre line", flyout(Flyout::Line, "LineBtn6"), false, tmEditCommand, ecCentreLine, 1,
         "中心基準線を選んでください。", true, false, true},
        {"centre line refused in 3D", flyout(Flyout::Line, "LineBtn6"), true, kBefore, kEditBefore, kPhaseBefore,
         "3Dでは描画できません。", false, false, false},
        // The circle fly-out.
        {"circle by diameter", flyout(Flyout::Circle, "EnBtn2"), false, tmCircleByDiameter, ecNone, 1,
         "円周上の一点を指示してください。(左クリック)", true, false, true},
        {"three-point circle refused in 3D still hides the palette", flyout(Flyout::Circle, "EnBtn3"), true, kBefore,
         kEditBefore, kPhaseBefore, "3Dでは描画できません。", false, false, true},
        {"inscribed circle", flyout(Flyout::Circle, "EnBtn4"), false, tmInscribedCircle, ecNone, 1,
         "内接円の外接正方形の頂点を指示してください。(左クリック)", true, false, true},
        {"ellipse by centre in 3D", flyout(Flyout::Circle, "EnBtn5"), true, tmEllipse, ecNone, 1,
         "楕円の中心を指示してください。(左クリック)", true, false, true},
        {"inscribed ellipse", flyout(Flyout::Circle, "EnBtn7"), false, tmInscribedEllipse, ecNone, 1,
         "内接楕円の外接長方形の頂点を指示してください。(左クリック)", true, false, true},
        {"three-point ellipse", flyout(Flyout::Circle, "EnBtn10"), false, tmThreePointEllipse, ecNone, 1,
         "楕円軸の始点を指示してください。(左クリック)", true, false, true},
        {"sphere", flyout(Flyout::Circle, "EnBtn8"), true, tmSphere, ecNone, 1, "球の中心を指示してください。（左クリック）",
         true, false, true, [] { EXPECT_EQ(HalfSphere, 0); }},
        {"hemisphere", flyout(Flyout::Circle, "EnBtn9"), true, tmSphere, ecNone, 1,
         "半球の中心を指示してください。（左クリック）", true, false, true, [] { EXPECT_EQ(HalfSphere, 1); }},
        // The arc fly-out.
        {"three-point arc leaves FlyoutChosen", flyout(Flyout::Arc, "Enko2Btn"), false, tmThreePointArc, ecNone, 1,
         "円弧の一番目の端点を指示してください。", true, false, true,
         [] {
             // busyRectangle() set this to 0 and the arc button leaves it so, unlike the line
             // fly-out's choice, which sets it to 1.
             EXPECT_EQ(FlyoutChosen, 0);
             // Both steps are 1 before the press, so the sum has to fall from 2 to 0.
             EXPECT_EQ(ThreePointStep2 + ThreePointStep3, 0);
         }},
        {"sector", flyout(Flyout::Arc, "Enko3Btn"), false, tmSector, ecNone, 1, "扇形の中心を指示してください。(左クリック)",
         true, false, true, [] { EXPECT_EQ(ThreePointStep2 + ThreePointStep3, 0); }},
        {"elliptical arc", flyout(Flyout::Arc, "Enko4Btn", Qt::MiddleButton), true, tmEllipticalArc, ecNone, 1,
         "楕円弧の中心を指示してください。(左クリック)", true, false, false},
        {"three-point elliptical arc refused in 3D", flyout(Flyout::Arc, "Enko5Btn"), true, kBefore, kEditBefore,
         kPhaseBefore, "3Dでは描画できません。", false, false, true},
        // The modify palette: edit commands keep FirstPointTaken and need no fly-out.
        {"delete while a step runs cancels it", modify(&T3::SakujoBtnMouseDown), false, tmEditCommand, ecDelete, 1,
         "削除要素を選択してください。", true, true, true},
        {"trim", modify(&T3::TrimBtnMouseDown, Qt::RightButton), false, tmEditCommand, ecTrim, 1,
         "基準線を選んでください。", true, false, false},
        {"trim refused in 3D", modify(&T3::TrimBtnMouseDown), true, kBefore, kEditBefore, kPhaseBefore,
         "3Dでは機能しません。", false, false, true},
        {"envelope refused in 3D", modify(&T3::HorakuBtnMouseDown), true, kBefore, kEditBefore, kPhaseBefore,
         "3Dでは機能しません。", false, false, true},
        {"attribute change", modify(&T3::ZokuseiBtnMouseDown), true, tmEditCommand, ecChangeAttributes, 1,
         "属性変更する要素を選択してください。", true, false, true},
        {"move", modify(&T3::IdoBtnMouseDown), false, tmEditCommand, ecMove, 1, "移動要素を選択してください。", true,
         false, true},
        {"move while a macro is recorded keeps the command", recording(modify(&T3::IdoBtnMouseDown)), false, tmEditCommand,
         kEditBefore, 1, "移動要素を選択してください。", true, false, true},
        {"copy hides on its release, not its press", modify(&T3::FukushaBtnMouseDown), false, tmEditCommand, ecCopy, 1,
         "複写要素を選択してください。", true, false, false},
        {"stretch", modify(&T3::StretchBtnMouseDown), false, tmEditCommand, ecStretch, 1,
         "ストレッチ部分を範囲選択してください。", true, false, true},
        {"chamfer by the chamfer settings' kind and sides", modify(&T3::MentoriBtnMouseDown), false, tmEditCommand,
         ecRoundChamfer, 1, "基準線を選んでください。", true, false, true,
         [] { EXPECT_EQ(ActiveChamferSide1 + ActiveChamferSide2 + ActiveChamferSlant, 6.0f); }},
        {"undo asks the window, the tool stays", modify(&T3::UndoBtnMouseDown), false, kBefore, kEditBefore,
         kPhaseBefore, kUnchanged, false, false, true, [] { EXPECT_EQ(UndoRequest, 1); }},
        {"selection takes everything", modify(&T3::SentakuBtnMouseDown, Qt::RightButton), false, kBefore, kEditBefore,
         kPhaseBefore, kUnchanged, false, false, false, [] { EXPECT_EQ(SelectionFilter, 1); }},
    };
    // The order inside matters: the common state first, then the values particular rows look at,
    // then the press, and the checks only after the events have run.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        busyRectangle(r.in3D);
        // The recording row leaves this at 1, and the rows after it must start without it.
        MacroRecording = 0;
        ChamferCommand = ecRoundChamfer;
        // The chamfer row expects these to be copied to the active values, whose sum is then 1 + 2
        // + 3 = 6.
        ChamferSide1 = 1, ChamferSide2 = 2, ChamferSlant = 3;
        ThreePointStep2 = ThreePointStep3 = 1;
        // Neither 0 nor 1, so the sphere and the hemisphere must each write their own value to
        // pass.
        HalfSphere = 7;
        // Differs from the 1 that the selection row expects, so that 1 can only come from the
        // press.
        SelectionFilter = 4;
        UndoRequest = 0;
        r.press.run();
        processEvents();
        EXPECT_EQ(ToolMode, r.toolMode);
        EXPECT_EQ(EditCommand, r.editCommand);
        EXPECT_EQ(InputPhase, r.inputPhase);
        EXPECT_EQ(StatusText(), r.prompt);
        // A refused press, an ignored one and the undo and selection buttons all leave the 0 from
        // busyRectangle(); a start stores the rectangle's mode here.
        EXPECT_EQ(PrevToolMode, r.started ? kBefore : 0);
        EXPECT_EQ(ToolBusyFlag, r.started ? 0 : 1);
        EXPECT_EQ(ToolSwitched, r.started ? 1 : 0);
        EXPECT_EQ(DrawCancelPending, r.drawCancel);
        // Refusal does not settle this by itself: the refused parallel line leaves its palette
        // showing, while the refused three-point circle hides it.
        EXPECT_EQ(r.press.palette()->isHidden(), r.paletteHidden);
        if (r.extra) r.extra();
        // A refused press or one that only opens options can leave its fly-out up. Closing it and
        // running the events gives the next row a new one.
        for (Flyout f : {Flyout::Line, Flyout::Circle, Flyout::Arc}) CloseFlyout(f);
        processEvents();
    }
}

// Closing has two stages: the open flag drops during the press, but LineDlg becomes null only once
// the events have run.
TEST_F(PaletteButtons, AFlyoutChoiceClosesTheFlyoutAndSetsFlyoutChosen) {
    busyRectangle(false);
    TFlyout* f = ShowFlyout(Flyout::Line);
    LineDlg->ButtonMouseDown(LineDlg->LineBtn4, Qt::LeftButton);
    EXPECT_EQ(LineFlyoutOpen, 0);
    EXPECT_EQ(FlyoutChosen, 1);
    EXPECT_EQ(FirstPointTaken, 0);
    // Has to come before processEvents(), because f and its buttons are still read here and the
    // fly-out is gone afterwards.
    EXPECT_EQ(ToolDlg2->LineBtn->Glyph(), static_cast<TLineDlg*>(f)->LineBtn4->Glyph());
    processEvents();
    EXPECT_EQ(LineDlg, nullptr);
}

// The steps build on each other, since the command left by one is what the next must not disturb.
// Where a dialog is waited for, its answer is queued before the press that opens it; back() then
// names the dialog shown last.
TEST_F(PaletteButtons, RightButtonsOpenTheOptionsInsteadOfStartingATool) {
    busyRectangle(false);
    ToolBox3 = 0;
    // The double line's options are waited for; the fly-out stays open behind them.
    ScriptedAnswers::push(mrCancel);
    flyout(Flyout::Line, "LineBtn2", Qt::RightButton).run();
    EXPECT_EQ(ShownDialogs().back().text, "WLineDlg");
    EXPECT_EQ(ToolMode, kBefore);
    EXPECT_EQ(LineFlyoutOpen, 1);
    // The chamfer settings and the envelope options are shown without waiting.
    ToolDlg3->MentoriBtnMouseDown(Qt::RightButton);
    ASSERT_NE(kakuMenDlg, nullptr);
    EXPECT_TRUE(kakuMenDlg->isVisible());
    EXPECT_EQ(KakuMenDlgOpen, 1);
    ToolDlg3->HorakuBtnMouseDown(Qt::RightButton);
    ASSERT_NE(HorakuDlg, nullptr);
    EXPECT_TRUE(HorakuDlg->isVisible());
    EXPECT_EQ(HorakuDlgOpen, 1);
    // Neither settings window has started a tool, so the rectangle's mode is still in place.
    EXPECT_EQ(ToolMode, kBefore);
    // A second right press while the envelope options are open starts the envelope.
    ToolDlg3->HorakuBtnMouseDown(Qt::RightButton);
    EXPECT_EQ(EditCommand, ecEnvelope);
    // The move's magnification is waited for and starts nothing.
    ScriptedAnswers::push(mrCancel);
    ToolDlg3->IdoBtnMouseDown(Qt::RightButton);
    EXPECT_EQ(ShownDialogs().back().text, "IDOBairitu");
    // Still the envelope from the step before, which shows that the move's right press did not
    // replace it.
    EXPECT_EQ(EditCommand, ecEnvelope);
    // The copy starts on the press and asks its repeat count on the right release.
    ToolDlg3->FukushaBtnMouseDown(Qt::RightButton);
    EXPECT_EQ(EditCommand, ecCopy);
    // Queued only after the press, so the cancel is there for the dialog that the release opens.
    ScriptedAnswers::push(mrCancel);
    ToolDlg3->FukushaBtnMouseUp(Qt::RightButton);
    EXPECT_EQ(ShownDialogs().back().text, "RenzokuDlg");
}

// Both halves of the click are needed: the palette must still be there after the press, as the
// release is what hides it.
TEST_F(PaletteButtons, TheCopyButtonHidesItsPaletteOnTheLeftRelease) {
    busyRectangle(false);
    ToolDlg3->FukushaBtnMouseDown(Qt::LeftButton);
    EXPECT_FALSE(ToolDlg3->isHidden());
    ToolDlg3->FukushaBtnMouseUp(Qt::LeftButton);
    EXPECT_TRUE(ToolDlg3->isHidden());
}

// The array lists the buttons in reading order, left to right and then down, so the index alone
// gives the position. Moving a button on the palette means moving it here as well.
TEST_F(PaletteButtons, TheModifyPaletteStandsInTwoColumnsOfTwentyFivePixels) {
    using T3 = TToolDlg3;
    TSpeedButton* T3::*order[] = {&T3::SentakuBtn, &T3::UndoBtn,   &T3::TrimBtn, &T3::SakujoBtn, &T3::ZokuseiBtn,
                                  &T3::FukushaBtn, &T3::MentoriBtn, &T3::IdoBtn,  &T3::HorakuBtn, &T3::StretchBtn};
    int i = 0;
    for (auto button : order) {
        TSpeedButton* b = ToolDlg3->*button;
        SCOPED_TRACE(b->objectName().toStdString());
        // The division is done in whole numbers before the multiplication, so two neighbours share
        // a row. For i = 3, SakujoBtn, the column is at 27 and the top at 17 + 1 * 25 = 42.
        EXPECT_EQ(b->geometry(), QRect(i % 2 ? 27 : 1, 17 + i / 2 * 25, 25, 25));
        // The selection button, first in the array, has group 50 to itself; the other buttons
        // share 40.
        EXPECT_EQ(b->GroupIndex, i == 0 ? 50 : 40);
        EXPECT_FALSE(b->Glyph().isNull());
        ++i;
    }
    EXPECT_TRUE(ToolDlg3->SentakuBtn->Down());
    // The last row starts at 17 + 4 * 25 = 117 and ends at 142, and the right column ends at 27 +
    // 25 = 52; one pixel more each way gives 53 by 143.
    EXPECT_EQ(ToolDlg3->size(), QSize(53, 143));
}

// Every button a user reaches on the palettes and the window's bar shows a
// picture: a blank one reads as a broken control.
TEST_F(PaletteButtons, TheButtonsOfTheBarAndThePalettesShowTheirPictures) {
    // Asserted rather than expected, because both palettes are dereferenced just below.
    ASSERT_NE(ColorDlg, nullptr);
    ASSERT_NE(ToolDlg1, nullptr);
    std::vector<TSpeedButton*> buttons = {w->SpeedButton1, w->SpeedButton2, ColorDlg->SpeedButton1,
                                          ColorDlg->SpeedButton2};
    // Searched for instead of listed, so a button added to ToolDlg1 is checked without a change
    // here.
    for (TSpeedButton* b : ToolDlg1->findChildren<TSpeedButton*>()) buttons.push_back(b);
    for (TSpeedButton* b : buttons) {
        // Names the parent too, since SpeedButton1 and SpeedButton2 occur both on the window and
        // on ColorDlg.
        SCOPED_TRACE(b->objectName().toStdString() + " on " + b->parentWidget()->objectName().toStdString());
        EXPECT_FALSE(b->Glyph().isNull());
    }
}

}  // namespace
