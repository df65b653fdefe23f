// The fly-out frame: opening by the band of the parent button, one open per
// palette, the hold of FlyoutChosen, placement beside the palette or the user
// toolbox, closing and the deferred release, hovering inside a fly-out.
#include <gtest/gtest.h>
#include <optional>
#include <QApplication>
#include "app/mainform.h"
#include "state/toolstate.h"
#include "palettes/btimagedlg.h"
#include "palettes/densetudlg.h"
#include "palettes/flyouts.h"
#include "palettes/maketool.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/screen.h"
#include "support/app_fixture.h"
#include "view3d/d3dlg.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

// Both palettes are on screen before a test starts, because the fly-outs take their place and
// their parent buttons from them. The tests drive the handlers directly and read the results from
// globals such as LineDlg, LineFlyoutOpen and FlyoutChosen, so a test has to put such a global
// into a known state before it relies on it.
class Flyouts : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // An ASSERT that fails inside the base SetUp only returns from that function. The wrapper
        // makes this SetUp stop as well, before it touches palettes that may not exist.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ASSERT_NE(ToolDlg2, nullptr);
        ASSERT_NE(ToolDlg3, nullptr);
        ToolDlg2->show();
        ToolDlg3->show();
        // A choice leaves this global at 1, and at 1 a hover over a raised parent button opens
        // nothing. Starting from 0 keeps one test's choice from shutting the fly-outs of the next.
        FlyoutChosen = 0;
    }
    // A row with an open flag is judged by the flag alone, since a closed form can still exist
    // until its release has run. A row without one counts as open while its form exists and is
    // visible.
    static bool open(Flyout f) {
        const FlyoutFrame& row = FlyoutRow(f);
        return row.open ? *row.open != 0 : FlyoutForm(f) && FlyoutForm(f)->isVisible();
    }
};

TEST_F(Flyouts, TheBandBetweenRowsThreeAndTwentyTwoOpensTheFlyoutAndTheRowsOutsideCloseIt) {
    TSpeedButton* parent = ToolDlg2->LineBtn;
    // With the picture emptied first, the later match with the Spare button's glyph shows that the
    // hover put it there.
    parent->SetGlyph(QImage());
    // Rows 4 to 21 open and 3 and 22 do not, so both edges are tried from either side. After the
    // close at 22 the second 21 has to build a fly-out again, and the last 3 closes one that is
    // open.
    const struct {
        int y;
        bool open;
    } moves[] = {{3, false}, {4, true}, {12, true}, {21, true}, {22, false}, {21, true}, {3, false}};
    // Holds the form seen at the last open move. It is compared only at 12, which directly follows
    // the open move at 4. After the close at 22 a different form is allowed.
    TFlyout* first = nullptr;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.y);
        FlyoutParentHover(Flyout::Line, m.y);
        // The release of a closed form waits for the event loop, so LineDlg becomes null only
        // after this call.
        processEvents();
        EXPECT_EQ(LineFlyoutOpen, m.open);
        EXPECT_EQ(LineDlg != nullptr, m.open);
        if (!m.open) continue;
        EXPECT_TRUE(LineDlg->isVisible());
        EXPECT_TRUE(parent->Down());
        EXPECT_EQ(parent->Glyph(), LineDlg->Spare()->Glyph());
        EXPECT_EQ(ToolDisplayStale, 1);
        EXPECT_EQ(PreviewOffScreen, 1);
        if (m.y == 12) EXPECT_EQ(LineDlg, first) << "a move inside the band keeps the open fly-out";
        first = LineDlg;
    }
}

TEST_F(Flyouts, AChoiceHoldsTheFlyoutShutUntilThePointerHasBeenOverTheDrawing) {
    FlyoutParentHover(Flyout::Line, 12);
    ASSERT_NE(LineDlg, nullptr);
    // This step has to come before the choice. A parent button that is still down opens its
    // fly-out in spite of the hold, and the loop below would then find the line fly-out open.
    LineDlg->ButtonMouseMove(LineDlg->LineBtn3);   // the row's end lets the parent up
    EXPECT_FALSE(ToolDlg2->LineBtn->Down());
    LineDlg->ButtonMouseDown(LineDlg->LineBtn3, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(LineDlg, nullptr);
    EXPECT_EQ(FlyoutChosen, 1);
    EXPECT_EQ(ToolMode, tmPolyline);
    // Back over the palette: every parent button stays shut.
    for (Flyout f : {Flyout::Line, Flyout::Circle, Flyout::Arc}) {
        // Row 12 lies well inside the band, so it is the hold and not the pointer's position that
        // keeps these three shut.
        FlyoutParentHover(f, 12);
        EXPECT_FALSE(open(f));
        EXPECT_FALSE(FlyoutParentButton(f)->Down());
    }
    // A parent button that is still down opens at once.
    ToolDlg2->EnBtn->SetDown(true);
    // FlyoutChosen is still 1 here, so the pressed button alone makes the difference. The circle
    // fly-out that opens is also the one the last check of this test expects to be closed by the
    // line fly-out.
    FlyoutParentHover(Flyout::Circle, 12);
    EXPECT_TRUE(open(Flyout::Circle));
    // Over the drawing and back, the line fly-out opens again. (The first
    // move only drops what the last tool left; the next one clears the hold.)
    w->Image1MouseMove({}, 300, 200);
    w->Image1MouseMove({}, 301, 200);
    EXPECT_EQ(FlyoutChosen, 0);
    FlyoutParentHover(Flyout::Line, 12);
    EXPECT_TRUE(open(Flyout::Line));
    EXPECT_FALSE(open(Flyout::Circle));
}

TEST_F(Flyouts, OneFlyoutOfAPaletteIsOpenAtATime) {
    // The steps build on each other: each entry in shut names a fly-out that the step just before
    // it opened, so the order of the rows matters. The first delete step lists nothing, because it
    // moves to the other palette and makes no statement about the dimension fly-out.
    const struct {
        const char* title;
        std::function<void()> hover;
        Flyout open;
        std::vector<Flyout> shut;
    } steps[] = {
        {"line", [] { FlyoutParentHover(Flyout::Line, 12); }, Flyout::Line, {}},
        {"rectangle closes the line", [] { FlyoutParentHover(Flyout::Rectangle, 12); }, Flyout::Rectangle,
         {Flyout::Line}},
        {"architecture closes the rectangle", [] { FlyoutParentHover(Flyout::Architecture, 12); },
         Flyout::Architecture, {Flyout::Rectangle}},
        {"dimension closes architecture", [] { FlyoutParentHover(Flyout::Dimension, 12); }, Flyout::Dimension,
         {Flyout::Architecture}},
        {"delete", [] { ToolDlg3->ButtonMouseMove(ToolDlg3->SakujoBtn, 12); }, Flyout::Delete, {}},
        {"move closes delete", [] { ToolDlg3->ButtonMouseMove(ToolDlg3->IdoBtn, 12); }, Flyout::Move,
         {Flyout::Delete}},
        {"undo closes move", [] { ToolDlg3->ButtonMouseMove(ToolDlg3->UndoBtn, 12); }, Flyout::Undo, {Flyout::Move}},
        {"the architecture button also closes the modify palette's undo",
         [] { FlyoutParentHover(Flyout::Architecture, 12); }, Flyout::Architecture, {Flyout::Undo}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.title);
        s.hover();
        EXPECT_TRUE(open(s.open));
        // This is checked before the events run, so closing has to show in the flag or the
        // visibility at once and not only when the form is released.
        for (Flyout f : s.shut) EXPECT_FALSE(open(f)) << FlyoutRow(f).name;
        processEvents();
    }
}

TEST_F(Flyouts, AFlyoutStandsBesideItsButtonAndGoesLeftOnlyWhenItWouldPassTheScreensEdge) {
    const int screen = ScreenWidth();
    // An example for the line fly-out: with the palette's left 154 pixels from the screen's edge,
    // the form starts at 27, is 127 wide and ends exactly on the edge, so it stays right. At 153
    // it would pass by one pixel and goes to -127, where its right edge meets the palette's left
    // edge.
    const struct {
        Flyout which;
        int paletteRight;   // palette's left + this = the screen's width
        int left;           // expected, from the palette's left
        int top;
        int width;
        // Only the circle rows set this. In 3D that fly-out is 202 wide instead of 152, which
        // moves the point where it changes sides by 50 pixels.
        bool in3D = false;
    } rows[] = {
        // The right edge exactly on the screen's edge stays on the right.
        {Flyout::Line, 27 + 127, 27, 15, 127},
        {Flyout::Line, 27 + 126, -127, 15, 127},
        {Flyout::Circle, 53 + 152, 53, 41, 152},
        {Flyout::Circle, 53 + 151, 28 - 152, 41, 152},
        {Flyout::Circle, 53 + 202, 53, 41, 202, true},
        {Flyout::Circle, 53 + 201, 28 - 202, 41, 202, true},
        {Flyout::Polygon, 53 + 126, 27 - 127, 93, 127},
        {Flyout::Undo, 53 + 27, 53, 15, 27},
        // The chamfer fly-out also goes left when the palette's own right edge plus 25 passes.
        {Flyout::Chamfer, 53 + 25, 27, 92, 26},
        {Flyout::Chamfer, 53 + 24, -26, 92, 26},
        // The stretch fly-out keeps 53 pixels free on its right.
        {Flyout::Stretch, 53 + 151 + 53, 53, 118, 151},
        {Flyout::Stretch, 53 + 151 + 52, 27 - 151, 118, 151},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(FlyoutRow(r.which).name) + " " + std::to_string(r.paletteRight));
        // The view has to be set before ShowFlyout, because the width and with it the side depend
        // on it.
        Is3DView = r.in3D;
        QWidget* palette = FlyoutPalette(r.which);
        palette->move(screen - r.paletteRight, 300);
        processEvents();
        // The expected place is counted from where the palette really stands after the move, not
        // from the position that was asked for.
        const QPoint p = palette->pos();
        TFlyout* f = ShowFlyout(r.which);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->pos(), QPoint(p.x() + r.left, p.y() + r.top));
        EXPECT_EQ(f->width(), r.width);
        // Closing and running the events lets the next row start with a fly-out placed afresh for
        // the palette's new position.
        CloseFlyout(r.which);
        processEvents();
    }
}

TEST_F(Flyouts, FromThePopUpToolboxAFlyoutStandsBesideTheHighestButtonWithItsCode) {
    MakeTool = new TMakeTool(MainForm);
    MakeTool->move(100, 200);
    UserToolEnable = UserToolCommandActive = UserToolLive = 1;
    const int screen = ScreenWidth();
    // Buttons stand in two columns, 25 pixels a row. Indexes 5 and 6 share the third step down, so
    // both give 200 + 75 - 7 = 268. In the first row 3 and 6 carry the same code and 6 wins. In
    // the third, 53 + 127 from a toolbox 100 pixels before the edge would pass it by 80, so the
    // form ends at the toolbox's left plus 26 instead.
    const struct {
        const char* title;
        std::vector<std::pair<int, int>> buttons;   // index, code
        int toolboxLeft;
        QPoint expected;   // (-1, -1): beside the palette
    } rows[] = {
        {"an even index is the right column", {{3, 1}, {6, 1}}, 100, {100 + 53, 200 + 3 * 25 - 7}},
        {"an odd index is the left column", {{5, 1}}, 100, {100 + 27, 200 + 3 * 25 - 7}},
        {"past the screen's edge it goes left of the toolbox", {{6, 1}}, screen - 100, {screen - 100 + 26 - 127, 200 + 3 * 25 - 7}},
        {"no button with its code: beside the palette", {{6, 2}}, 100, {-1, -1}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        // All codes are emptied first. A button left from the row before could otherwise match and
        // hide the case where none does.
        UserToolCommands = {};
        for (auto [index, code] : r.buttons) UserToolCommands[index] = code;
        MakeTool->move(r.toolboxLeft, 200);
        processEvents();
        TFlyout* f = ShowFlyout(Flyout::Line);
        // The offset 27, 15 is the place of the line fly-out on the right of its palette, the same
        // as in the placement test.
        const QPoint besidePalette = ToolDlg2->pos() + QPoint(27, 15);
        EXPECT_EQ(f->pos(), r.expected == QPoint(-1, -1) ? besidePalette : r.expected);
        CloseFlyout(Flyout::Line);
        processEvents();
    }
}

TEST_F(Flyouts, AClosedFlyoutIsReleasedAfterItsEventAndANewOneKeepsItsFlag) {
    FlyoutParentHover(Flyout::Line, 12);
    TLineDlg* first = LineDlg;
    ASSERT_NE(first, nullptr);
    // Calling the handler directly, with no events run afterwards, holds the test in the moment
    // between closing and release: the flag is already 0 while the form still exists.
    first->FormDeactivate();
    EXPECT_EQ(LineFlyoutOpen, 0);
    EXPECT_EQ(LineDlg, first) << "released only after the event that closed it";
    // Opened again before the old one is gone: the old one's release leaves the new one alone.
    FlyoutParentHover(Flyout::Line, 12);
    TLineDlg* second = LineDlg;
    // The first form has not been freed yet, so its address cannot have been reused and two
    // different pointers really mean two forms.
    ASSERT_NE(second, first);
    // The first form's release runs here. If it cleared LineDlg and the flag without checking
    // whose they are, the second fly-out would stay on screen while the program took it for
    // closed.
    processEvents();
    EXPECT_EQ(LineDlg, second);
    EXPECT_EQ(LineFlyoutOpen, 1);
    EXPECT_EQ(QApplication::topLevelWidgets().count(second), 1);
    second->close();
    processEvents();
    EXPECT_EQ(LineDlg, nullptr);
    EXPECT_EQ(LineFlyoutOpen, 0);
}

TEST_F(Flyouts, AFlyoutClosesWhenAnotherWindowTakesTheActivation) {
    // The main window is made active first, so that the fly-out has to take the activation on
    // opening and can lose it again below.
    MainForm->activateWindow();
    processEvents();
    FlyoutParentHover(Flyout::Circle, 12);
    processEvents();
    ASSERT_NE(EnDlg, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), EnDlg);
    MainForm->activateWindow();
    processEvents();
    EXPECT_EQ(CircleFlyoutOpen, 0);
    EXPECT_EQ(EnDlg, nullptr);
}

TEST_F(Flyouts, TheEquipmentFlyoutIsHiddenNotReleased) {
    // This form exists before it is shown, unlike the line fly-out, whose pointer is null while it
    // is closed. Code that holds DensetuDlg may therefore keep the pointer across a close and has
    // to ask for its visibility instead.
    ASSERT_NE(DensetuDlg, nullptr);
    TFlyout* kept = ShowFlyout(Flyout::Equipment);
    EXPECT_EQ(kept, DensetuDlg);
    EXPECT_TRUE(DensetuDlg->isVisible());
    EXPECT_EQ(DensetuDlg->width(), 102);
    DensetuDlg->FormDeactivate();
    processEvents();
    EXPECT_EQ(DensetuDlg, kept);
    EXPECT_FALSE(DensetuDlg->isVisible());
}

TEST_F(Flyouts, HoveringInsideAFlyoutPressesTheButtonUnderThePointerAndItsRowsEndsLetTheParentUp) {
    Is3DView = 1;
    FlyoutParentHover(Flyout::Circle, 12);
    ASSERT_NE(EnDlg, nullptr);
    EXPECT_EQ(EnDlg->width(), 202);
    // EnBtn2 and EnBtn10 are the row's ends in the 3D width of 202. Moving onto either lets the
    // parent button up, while EnBtn5 and EnBtn8 between them leave it down.
    const struct {
        TSpeedButton* TEnDlg::*button;
        bool parentUp;
    } moves[] = {{&TEnDlg::EnBtn5, false}, {&TEnDlg::EnBtn8, false}, {&TEnDlg::EnBtn10, true}, {&TEnDlg::EnBtn2, true}};
    for (const auto& m : moves) {
        TSpeedButton* b = EnDlg->*m.button;
        SCOPED_TRACE(b->objectName().toStdString());
        // The parent is pressed again before each move, so that its state afterwards comes from
        // this move. Without it the last row would find it already up from the row before.
        ToolDlg2->EnBtn->SetDown(true);
        EnDlg->ButtonMouseMove(b);
        for (auto* other : EnDlg->findChildren<TSpeedButton*>()) EXPECT_EQ(other->Down(), other == b);
        EXPECT_EQ(ToolDlg2->EnBtn->Down(), !m.parentUp);
    }
}

TEST_F(Flyouts, TheParentButtonShowsTheLastChoiceUntilItsFlyoutOpensAgain) {
    const QImage own = PalettePicture("chokusen_bmp");
    FlyoutParentHover(Flyout::Line, 12);
    // The picture is copied while the fly-out stands, because the press closes the form and its
    // buttons go with it.
    const QImage polyline = LineDlg->LineBtn3->Glyph();
    LineDlg->ButtonMouseDown(LineDlg->LineBtn3, Qt::LeftButton);
    EXPECT_EQ(ToolDlg2->LineBtn->Glyph(), polyline);
    w->Image1MouseMove({}, 300, 200);
    FlyoutParentHover(Flyout::Line, 12);
    // Opening gives the parent the glyph of the fly-out's Spare button, which replaces the
    // polyline picture left by the choice.
    EXPECT_EQ(ToolDlg2->LineBtn->Glyph(), own);
}

TEST_F(Flyouts, TheCurveFlyoutStaysShutIn3D) {
    Is3DView = 1;
    FlyoutParentHover(Flyout::Curve, 12);
    EXPECT_FALSE(open(Flyout::Curve));
    // The same hover is repeated with nothing but the view changed, so the refusal above is due to
    // 3D alone.
    Is3DView = 0;
    FlyoutParentHover(Flyout::Curve, 12);
    EXPECT_TRUE(open(Flyout::Curve));
}

}  // namespace

namespace {

TEST_F(Flyouts, TheModifyPalettesButtonsOpenTheirFlyoutsEachByItsOwnRule) {
    using T3 = TToolDlg3;
    const struct {
        const char* title;
        TSpeedButton* T3::*button;
        int y;
        bool chosen;        // FlyoutChosen
        bool down;
        // Without a value all six fly-outs checked below have to be shut, since an empty optional
        // equals none of them.
        std::optional<Flyout> open;
        bool stale, preview;
        const char* glyph;  // the button's glyph afterwards: a hidden button's, "spare", or nullptr for none
    } rows[] = {
        {"selection above its band", &T3::SentakuBtn, 2, false, false, std::nullopt, false, false, nullptr},
        {"selection in its band", &T3::SentakuBtn, 12, false, true, Flyout::Selection, false, true, "spare"},
        {"selection after a choice", &T3::SentakuBtn, 12, true, false, std::nullopt, false, false, nullptr},
        {"undo is never pressed but opens", &T3::UndoBtn, 12, false, false, Flyout::Undo, false, true, nullptr},
        {"delete below its band is pressed and opens nothing", &T3::SakujoBtn, 22, false, true, std::nullopt, false,
         false, nullptr},
        {"delete in its band", &T3::SakujoBtn, 12, false, true, Flyout::Delete, true, true, "SakujoYobi"},
        {"copy in its band", &T3::FukushaBtn, 4, false, true, Flyout::Copy, true, true, "FukushaYobi"},
        {"stretch in its band", &T3::StretchBtn, 21, false, true, Flyout::Stretch, true, true, "spare"},
        {"chamfer opens pressed or not", &T3::MentoriBtn, 12, true, false, Flyout::Chamfer, true, false, "spare"},
        {"trim has no band", &T3::TrimBtn, 1, false, true, std::nullopt, true, false, nullptr},
        {"the envelope after a choice", &T3::HorakuBtn, 12, true, false, std::nullopt, false, false, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        TSpeedButton* b = ToolDlg3->*r.button;
        // All 18 fly-outs are closed by number, whichever palette they belong to, so that one left
        // open by the row before cannot pass for the result of this row.
        for (int f = 0; f < 18; ++f) CloseFlyout(static_cast<Flyout>(f));
        processEvents();
        // The button has to be up, or the rows after a choice could open through a button that is
        // still pressed. The empty glyph lets the rows without a picture show that the hover left
        // it alone.
        b->SetDown(false);
        b->SetGlyph(QImage());
        FlyoutChosen = r.chosen;
        ToolDisplayStale = PreviewOffScreen = 0;
        ToolDlg3->ButtonMouseMove(b, r.y);
        EXPECT_EQ(b->Down(), r.down);
        for (Flyout f : {Flyout::Selection, Flyout::Undo, Flyout::Delete, Flyout::Copy, Flyout::Stretch, Flyout::Chamfer})
            EXPECT_EQ(open(f), r.open == f) << FlyoutRow(f).name;
        EXPECT_EQ(ToolDisplayStale, r.stale);
        EXPECT_EQ(PreviewOffScreen, r.preview);
        // A "spare" glyph is read from the open form, so such a row has to name a fly-out in open;
        // an empty optional must not be dereferenced here. Other names are looked up among the
        // modify palette's own buttons.
        const QImage expected = !r.glyph                         ? QImage()
                                : std::string(r.glyph) == "spare" ? FlyoutForm(*r.open)->Spare()->Glyph()
                                                                  : ToolDlg3->findChild<TSpeedButton*>(r.glyph)->Glyph();
        EXPECT_EQ(b->Glyph(), expected);
    }
}

}  // namespace

TEST_F(Flyouts, TheMoveCopyAndStretchFlyoutsStartTheirEditCommands) {
    const struct {
        const char* title;
        Flyout flyout;
        const char* button;
        int32_t command, phase;
        const char* prompt;
    } rows[] = {
        {"rotate-move asks for an angle", Flyout::Move, "IdoBtn2", ecRotateMove, 5, "移動要素を選択してください。"},
        {"mirror-move", Flyout::Move, "IdoBtn3", ecMirrorMove, 1, "移動要素を選択してください。"},
        {"mirror-copy", Flyout::Copy, "FukushaBtn3", ecMirrorCopy, 1, "複写要素を選択してください。"},
        {"divide line", Flyout::Copy, "FukushaBtn4", ecDivideLine, 1, "分割対象線を選んでください。"},
        {"scale a figure asks for a factor", Flyout::Stretch, "StretchBtn4", ecScaleFigure, 8,
         "図伸縮要素を選択してください。"},
        {"offset lines", Flyout::Stretch, "StretchBtn2", ecOffsetLines, 4,
         "複線化要素をクリックして選択してください。"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        // Mode and command start from other values than the expected ones, so a press that did
        // nothing would be noticed.
        ToolMode = tmLine;
        EditCommand = ecNone;
        // The row before left this at 1. From 0, the check at the end shows that this row's own
        // press sets it.
        FlyoutChosen = 0;
        ToolDlg3->ButtonMouseMove(FlyoutParentButton(r.flyout), 12);
        TFlyout* form = FlyoutForm(r.flyout);
        ASSERT_NE(form, nullptr);
        TSpeedButton* b = form->findChild<TSpeedButton*>(r.button);
        ASSERT_NE(b, nullptr);
        const QImage glyph = b->Glyph();
        // Two empty images compare equal, so without this check the last comparison of the row
        // would prove nothing.
        EXPECT_FALSE(glyph.isNull());
        form->ButtonMouseDown(b, Qt::LeftButton);
        processEvents();
        EXPECT_FALSE(open(r.flyout)) << "the press closes it";
        EXPECT_EQ(ToolMode, tmEditCommand);
        EXPECT_EQ(EditCommand, r.command);
        EXPECT_EQ(InputPhase, r.phase);
        EXPECT_EQ(statusText(), r.prompt);
        EXPECT_EQ(ToolSwitched, 1);
        EXPECT_EQ(FlyoutChosen, 1);
        EXPECT_EQ(FlyoutParentButton(r.flyout)->Glyph(), glyph) << "the parent shows the choice";
    }
}

TEST_F(Flyouts, TheRectangleFlyoutStartsItsToolsAndKeepsTheChoiceFlag) {
    struct Row {
        TSpeedButton* TSikakuDlg::*button;
        int32_t mode;
        const char* prompt;
    };
    const Row rows[] = {
        {&TSikakuDlg::SikakuBtn2, tmRectangleByCentre, "長方形の中心を指示してください。(左クリック)"},
        {&TSikakuDlg::SikakuBtn3, tmRectangleBySide, "長方形底辺の始点を指示してください。(左クリック)"},
        {&TSikakuDlg::SikakuBtn4, tmSquare, "正方形の頂点を指示してください。(左クリック)"},
        {&TSikakuDlg::SikakuBtn5, tmSquareByCentre, "正方形の中心を指示してください。(左クリック)"},
        {&TSikakuDlg::SikakuBtn6, tmSquareBySide, "正方形の底辺の始点を指示してください。(左クリック)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        // From the second row on FlyoutChosen is still 1 from the row before, and the hover has to
        // open the fly-out all the same.
        ToolDlg2->SikakuBtnMouseMove({}, 0, 12);
        ASSERT_TRUE(open(Flyout::Rectangle));
        ASSERT_NE(SikakuDlg, nullptr);
        ToolMode = tmLine;
        // A phase of 2 and the line tool beforehand make the later values telling: the press has
        // to set the phase back to 1 and remember the line tool as the previous one.
        InputPhase = 2;
        FlyoutChosen = 1;
        SikakuDlg->ButtonMouseDown(SikakuDlg->*r.button, Qt::LeftButton);
        EXPECT_EQ(ToolMode, r.mode);
        EXPECT_EQ(PrevToolMode, tmLine);
        EXPECT_EQ(InputPhase, 1);
        EXPECT_EQ(StatusText(), r.prompt);
        EXPECT_EQ(FlyoutChosen, 1);
        QApplication::processEvents();
    }
}

// The polygon fly-out holds its five tools; the star and the triangle on a
// side are refused in 3D and leave the fly-out open.
TEST_F(Flyouts, ThePolygonFlyoutStartsItsToolsOrRefusesThemIn3D) {
    struct Row {
        TSpeedButton* TPolyGDlg::*button;
        int32_t mode, phase;
        bool in3D;
        const char* prompt;
    };
    const Row rows[] = {
        {&TPolyGDlg::PolyGBtn2, tmPentagon, 1, true, "正五角形の中心を指示してください。(左クリック)"},
        {&TPolyGDlg::PolyGBtn3, tmHexagon, 1, true, "正六角形の中心を指示してください。(左クリック)"},
        {&TPolyGDlg::PolyGBtn5, tmStar, 1, false, "星型の中心を指示してください。(左クリック)"},
        {&TPolyGDlg::PolyGBtn6, tmPolygon, 1, true, "最初の頂点を指示してください。(左クリック)"},
        {&TPolyGDlg::PolyGBtn7, tmTriangleBySide, 4, false, "三角形の底辺の始点を指示してください。(左クリック)"},
    };
    for (const Row& r : rows) {
        // Each tool is tried in both views. Of the ten passes two are refused, the star and the
        // triangle on a side in 3D.
        for (bool in3D : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.mode << (in3D ? " 3D" : ""));
            Is3DView = in3D;
            FlyoutChosen = 0;
            ToolDlg2->PolyGBtnMouseMove({}, 0, 12);
            ASSERT_TRUE(open(Flyout::Polygon));
            ASSERT_NE(PolyGDlg, nullptr);
            ToolMode = tmLine;
            // A running edit command is set up so that an accepted tool has to clear it.
            EditCommand = ecMeasureAngle;
            InputPhase = 2;
            PolyGDlg->ButtonMouseDown(PolyGDlg->*r.button, Qt::LeftButton);
            if (in3D && !r.in3D) {
                EXPECT_EQ(StatusText(), "3Dでは描画できません。");
                EXPECT_EQ(ToolMode, tmLine);
                EXPECT_TRUE(open(Flyout::Polygon));
                // A refusal leaves the fly-out open, so it is closed by hand for the next pass to
                // begin with a shut one.
                PolyGDlg->close();
            } else {
                EXPECT_EQ(ToolMode, r.mode);
                EXPECT_EQ(EditCommand, ecNone);
                EXPECT_EQ(InputPhase, r.phase);
                EXPECT_EQ(StatusText(), r.prompt);
                EXPECT_FALSE(open(Flyout::Polygon));
            }
            QApplication::processEvents();
        }
    }
    // The last pass ran in 3D, and the global would otherwise stay set after this test.
    Is3DView = 0;
}
