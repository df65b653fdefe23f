// The environment dialog's Layer page (choosing pages, names, line types and
// colours into every chosen page) and print page (print colours, thickness
// read-outs, dash lengths and their preview).
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>
#include <set>
#include "calc/keisan.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/tokubetulayer.h"
#include "output/print_settings.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/widgetcolor.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Drives the environment dialog as a user would: opened from the menu, pressed and released with
// the mouse, edited through its fields and closed by OK or Cancel, with the results read back from
// the widgets and the global settings tables. A page's chosen state is carried by the colours of
// its edit, so choosePages can set up a selection without a press. Entry (page - 1) * 16 + row of
// the layer tables ties a row to a page. Handlers act at once, but a closed dialog is gone only
// after events are processed, hence the processEvents that follows a close.
class KankyoPages : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The program folder is redirected to the temporary directory before the base fixture
        // starts, so it is already in place when the window comes up.
        SetProgramFolder(folder.path().toStdString());
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
    }
    void TearDown() override {
        // A test may have closed the dialog itself, which leaves the global pointer null.
        // Otherwise it is closed here, and its deletion is processed before the base fixture takes
        // the window down.
        if (kankyodlg) kankyodlg->close();
        processEvents();
        DrawingWindowFixture::TearDown();
    }
    // Other > 環境設定, as the user chooses it.
    Tkankyodlg& open() {
        w->MenuItem("K122")->trigger();
        processEvents();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a reference.
        EXPECT_NE(kankyodlg, nullptr);
        return *kankyodlg;
    }
    QTemporaryDir folder;
};

std::string text(const QLineEdit* e) { return e->text().toStdString(); }
TColor ground(const QWidget* w) { return WidgetColor(w, QPalette::Base); }
TColor ink(const QWidget* w) { return WidgetColor(w, QPalette::Text); }

// A press as the pointer gives it: to the control under it, with the keys held.
void press(QWidget* target, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier,
           QEvent::Type type = QEvent::MouseButtonPress) {
    const QPointF at(4, 4);
    // sendEvent delivers synchronously, so the handlers have finished when press returns and the
    // caller can check the result at once. The button is passed both as the one that changed and
    // as the one held down.
    QMouseEvent e(type, at, target->mapToGlobal(at), button, button, keys);
    QApplication::sendEvent(target, &e);
}
void release(QWidget* target, Qt::MouseButton button) {
    const QPointF at(4, 4);
    // The held buttons are given as none, since the released button no longer counts as down
    // during a release event.
    QMouseEvent e(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Every entry of the layer table told apart: names, colours and line types 1..5.
void distinctLayerTable() {
    for (size_t e = 1; e <= 256; ++e) {
        LayerNames[e] = "L" + std::to_string(e);
        // The factor gives each entry its own colour, from 0x000101 for entry 1 to 0x010100 for
        // entry 256. The line types below repeat every five entries (entry 4 has 5, entry 5 has
        // 1), so neighbouring rows always differ.
        LayerColors[e] = TColor(0x000101 * e);
        LayerLineTypes[e] = uint8_t(1 + e % 5);
    }
}

std::set<int> chosenPages(const Tkankyodlg& k) {
    std::set<int> chosen;
    for (int p = 1; p <= 16; ++p)
        if (k.PageChosen(p)) chosen.insert(p);
    return chosen;
}

// Pages chosen as presses leave them; the rows' own values kept out of the table.
void choosePages(Tkankyodlg& k, const std::set<int>& pages) {
    for (int p = 1; p <= 16; ++p) {
        // Red ground with yellow text is what a press leaves on a chosen page. Only the colours
        // are set, no handler runs, so the rows are not refilled and the layer table stays
        // untouched.
        SetWidgetColor(k.page_n[size_t(p)], QPalette::Base, pages.count(p) ? clRed : clWhite);
        SetWidgetColor(k.page_n[size_t(p)], QPalette::Text, pages.count(p) ? clYellow : clBlack);
    }
}

// The page whose entries the rows show; 0 for rows showing none.
int pageShown(const Tkankyodlg& k) {
    for (int p = 1; p <= 16; ++p) {
        bool all = true;
        for (int m = 1; m <= 16 && all; ++m) {
            // Entries count from 1 through all pages: page 3, row 4 is (3 - 1) * 16 + 4 = 36.
            const size_t e = size_t((p - 1) * 16 + m);
            // A page counts as shown only if all 16 rows agree in name, colour and line type, on
            // the panel as well as on the label over it. The names of distinctLayerTable are
            // unique, so at most one page can match.
            all = text(k.Layer_n[size_t(m)]) == LayerNames[e] && k.sen_n[size_t(m)]->FontColor() == LayerColors[e] &&
                  k.sen_n[size_t(m)]->text() == QString::fromUtf8(LineTypeCaption(LayerLineTypes[e])) &&
                  k.l_[size_t(m)]->text() == k.sen_n[size_t(m)]->text() &&
                  WidgetColor(k.l_[size_t(m)], QPalette::WindowText) == LayerColors[e];
        }
        if (all) return p;
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The Layer page

TEST_F(KankyoPages, PagePressesChooseAndShowOnlyASingleChosenPage) {
    // Ctrl adds a page and does not take a chosen one away. Shift chooses from the lowest page
    // chosen before up to the pressed one: {3, 12} with a press on 6 gives 3 to 6. If the pressed
    // page lies below the lowest, as 6 does for {12}, it alone is chosen. Other buttons, other key
    // combinations and double clicks choose just the pressed page.
    struct Case {
        std::set<int> before;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool dbl;
        int page;
        std::set<int> after;
        int shown;   // 0: the rows keep what they showed
    } cases[] = {
        {{2, 5, 9}, Qt::LeftButton, Qt::NoModifier, false, 5, {5}, 5},
        {{3}, Qt::LeftButton, Qt::ControlModifier, false, 7, {3, 7}, 0},
        {{4}, Qt::LeftButton, Qt::ControlModifier, false, 4, {4}, 4},
        {{4, 6}, Qt::LeftButton, Qt::ControlModifier, false, 4, {4, 6}, 0},
        {{2, 6}, Qt::LeftButton, Qt::ShiftModifier, false, 9, {2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {{2, 10}, Qt::LeftButton, Qt::ShiftModifier, false, 16, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 0},
        {{3, 12}, Qt::LeftButton, Qt::ShiftModifier, false, 6, {3, 4, 5, 6}, 0},
        {{12}, Qt::LeftButton, Qt::ShiftModifier, false, 6, {6}, 6},
        {{5}, Qt::LeftButton, Qt::ShiftModifier, false, 1, {1}, 1},
        {{3, 8}, Qt::RightButton, Qt::NoModifier, false, 8, {8}, 8},
        {{3, 8}, Qt::RightButton, Qt::ControlModifier, false, 3, {3}, 3},
        {{3, 8}, Qt::LeftButton, Qt::NoModifier, true, 16, {16}, 16},
        {{3, 8}, Qt::LeftButton, Qt::ControlModifier, true, 11, {11}, 11},
        {{3, 8}, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, false, 12, {12}, 12},
        {{3, 8}, Qt::LeftButton, Qt::AltModifier, false, 3, {3}, 3},
        {{3, 8}, Qt::MiddleButton, Qt::ShiftModifier, false, 10, {10}, 10},
    };
    Tkankyodlg& k = open();
    distinctLayerTable();
    const auto names = LayerNames;
    const auto colours = LayerColors;
    const auto types = LayerLineTypes;
    const auto pageNames = PageNames;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " button " << c.button << " keys " << c.keys.toInt());
        choosePages(k, c.before);
        {
            // Signals are blocked because a text change in a row is stored into every chosen page.
            // The marker text also breaks the match in pageShown, so rows filled by the previous
            // case cannot pass for this one.
            const QSignalBlocker quiet(k.Layer_n[1]);
            k.Layer_n[1]->setText("rows as they were");
        }
        SettingsChanged = 0;
        press(k.page_n[size_t(c.page)], c.button, c.keys, c.dbl ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress);
        EXPECT_EQ(chosenPages(k), c.after);
        for (int p = 1; p <= 16; ++p) {
            EXPECT_EQ(ground(k.page_n[size_t(p)]), c.after.count(p) ? clRed : clWhite) << p;
            EXPECT_EQ(ink(k.page_n[size_t(p)]), c.after.count(p) ? clYellow : clBlack) << p;
        }
        // With several pages chosen there is no single set of entries to show, so the marker text
        // must survive the press.
        if (c.shown) EXPECT_EQ(pageShown(k), c.shown);
        else EXPECT_EQ(text(k.Layer_n[1]), "rows as they were");
        EXPECT_EQ(SettingsChanged, 0);
        EXPECT_EQ(LayerNames, names);
        EXPECT_EQ(LayerColors, colours);
        EXPECT_EQ(LayerLineTypes, types);
        EXPECT_EQ(PageNames, pageNames);
    }
}

TEST_F(KankyoPages, AfterTheShowingThePageChosenKeepsItsWhiteTextAndUnknownLineTypesKeepTheRow) {
    distinctLayerTable();
    // 0 and 6 lie just outside the codes 1 to 5 that have a caption. Entry 35 is (3 - 1) * 16 + 3,
    // and 36 is the row after it.
    LayerLineTypes[35] = 0;   // page 3, layer 3
    LayerLineTypes[36] = 6;
    // Groups count from 0 and pages from 1, so group 1 opens the dialog with page 2 chosen.
    CurrentGroup = 1;
    Tkankyodlg& k = open();
    ASSERT_EQ(chosenPages(k), std::set<int>{2});
    // Opening paints the chosen page's text white, a press paints it yellow. The Ctrl press on
    // page 9 leaves page 2 as it was, so both colours stand side by side and both pages still
    // count as chosen.
    EXPECT_EQ(ink(k.page_n[2]), clWhite);
    k.page_nMouseDown(9, Qt::LeftButton, ssCtrl | ssLeft);
    EXPECT_EQ(chosenPages(k), (std::set<int>{2, 9}));
    EXPECT_EQ(ink(k.page_n[2]), clWhite);
    EXPECT_EQ(ink(k.page_n[9]), clYellow);

    // Rows 3 and 4 show page 2's pictures when page 3 is shown.
    const QString third = k.sen_n[3]->text(), fourth = k.sen_n[4]->text();
    k.page_nMouseDown(3, Qt::LeftButton, ssLeft);
    EXPECT_EQ(k.sen_n[3]->text(), third);
    EXPECT_EQ(k.sen_n[4]->text(), fourth);
    EXPECT_EQ(k.l_[4]->text(), fourth);
    // Only the caption is kept for an unknown line type; the row's colour still comes from its
    // entry. The name in row 16, entry 48, shows that the filling went on past the unknown rows.
    EXPECT_EQ(k.sen_n[4]->FontColor(), LayerColors[36]);
    EXPECT_EQ(text(k.Layer_n[16]), LayerNames[48]);
}

TEST_F(KankyoPages, LineTypePanelsPickOnPressAndStoreOnReleaseIntoEveryChosenPage) {
    Tkankyodlg& k = open();
    // The caption cycle of the left button, through the label as through the panel.
    k.sen_n[2]->setText(QString::fromUtf8(LineTypeCaption(4)));
    // From caption 4 the left button goes to 5, 1, 3, 2 and back to 4, which is not numeric order.
    // Odd codes are pressed on the panel and even ones on the label, and both must move the same
    // cycle.
    for (int code : {5, 1, 3, 2, 4}) {
        press(code % 2 ? k.sen_n[2] : static_cast<QWidget*>(k.l_[2]), Qt::LeftButton);
        EXPECT_EQ(PickedLineType, code);
        EXPECT_EQ(k.sen_n[2]->text(), QString::fromUtf8(LineTypeCaption(code)));
        EXPECT_EQ(k.l_[2]->text(), k.sen_n[2]->text());
    }

    // Panel 12 skips the cycle colour that equals BackColour: on white, black goes to gray where
    // panel 3 goes to white, and on black, olive goes to white where panel 8 goes to black. A
    // ground of 0x010000 is near black but not equal, so nothing is skipped. clRed and 0x123456
    // are not in the cycle, whose red is 0x0000F7, and stay as they are.
    struct Colours {
        int panel;
        TColor back, from, to;
    } steps[] = {
        {3, clWhite, clBlack, clWhite},     {3, clWhite, clWhite, clGray},     {3, clWhite, clSilver, 0x0000F7},
        {3, clWhite, 0x0000F7, clFuchsia},  {3, clWhite, clOlive, clBlack},    {8, 0, clOlive, clBlack},
        {12, clWhite, clBlack, clGray},     {12, clWhite, clWhite, clGray},    {12, 0, clOlive, clWhite},
        {12, 0x010000, clOlive, clBlack},   {9, clWhite, clMaroon, clOlive},   {16, clWhite, clRed, clRed},
        {5, clWhite, 0x123456, 0x123456},
    };
    for (const Colours& s : steps) {
        SCOPED_TRACE(testing::Message() << "panel " << s.panel << " from " << s.from);
        BackColour = s.back;
        k.sen_n[size_t(s.panel)]->SetFontColor(s.from);
        k.sen_n[size_t(s.panel)]->setText(QString::fromUtf8(LineTypeCaption(3)));
        // Set to a different code than the row's caption 3, so the check below proves that a right
        // press picks up the row's line type although it only steps the colour.
        PickedLineType = 1;
        press(k.l_[size_t(s.panel)], Qt::RightButton);
        EXPECT_EQ(k.sen_n[size_t(s.panel)]->FontColor(), s.to);
        EXPECT_EQ(WidgetColor(k.l_[size_t(s.panel)], QPalette::WindowText), s.to);
        EXPECT_EQ(k.sen_n[size_t(s.panel)]->text(), QString::fromUtf8(LineTypeCaption(3)));
        EXPECT_EQ(PickedLineType, 3);
    }
    // Sixteen right presses go round once.
    k.sen_n[1]->SetFontColor(clBlack);
    for (int n = 0; n < 16; ++n) k.sen_nMouseDown(1, Qt::RightButton);
    EXPECT_EQ(k.sen_n[1]->FontColor(), clBlack);

    // A middle press changes nothing.
    const QString caption = k.sen_n[6]->text();
    const TColor colour = k.sen_n[6]->FontColor();
    PickedLineType = 2;
    press(k.sen_n[6], Qt::MiddleButton);
    EXPECT_EQ(k.sen_n[6]->text(), caption);
    EXPECT_EQ(k.sen_n[6]->FontColor(), colour);
    EXPECT_EQ(PickedLineType, 2);
}

TEST_F(KankyoPages, ReleasesStoreTheRowsPickIntoTheChosenPagesOnly) {
    Tkankyodlg& k = open();
    distinctLayerTable();
    const auto colours = LayerColors;
    const auto types = LayerLineTypes;
    // Each row starts with caption 4 and the given panel colour. A left press steps the type to 5
    // and keeps the colour, a right press steps the colour and keeps type 4. Row 6 on pages 2 and
    // 14 goes to entries 16 + 6 = 22 and 208 + 6 = 214. Only exact white is stored as black;
    // 0xFFFFFE is stored unchanged.
    struct Case {
        std::set<int> pages;
        int row;
        Qt::MouseButton pressed;   // NoButton: no press before the release
        TColor panel;
        std::vector<size_t> written;
        TColor stored;
        uint8_t type;
    } cases[] = {
        {{16}, 16, Qt::LeftButton, clNavy, {256}, clNavy, 5},
        {{2, 14}, 6, Qt::RightButton, clWhite, {22, 214}, clGray, 4},
        {{2, 14}, 7, Qt::RightButton, clBlack, {23, 215}, 0, 4},   // white stored as black
        {{1}, 2, Qt::RightButton, clSilver, {2}, 0x0000F7, 4},
        {{1}, 3, Qt::RightButton, clOlive, {3}, 0, 4},   // black
        {{1}, 4, Qt::RightButton, 0xFFFFFE, {4}, 0xFFFFFE, 4},   // near white, outside the cycle
        {{1}, 5, Qt::MiddleButton, clNavy, {}, 0, 0},
        {{1}, 5, Qt::NoButton, clNavy, {}, 0, 0},
    };
    BackColour = clWhite;
    uint8_t settings = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        choosePages(k, c.pages);
        k.sen_n[size_t(c.row)]->setText(QString::fromUtf8(LineTypeCaption(4)));
        k.sen_n[size_t(c.row)]->SetFontColor(c.panel);
        SettingsChanged = 0;
        if (c.pressed != Qt::NoButton) press(k.sen_n[size_t(c.row)], c.pressed);
        // The press went to the panel and the release goes to its label, which must count as the
        // same row. After a middle press, or without any press, the release stores nothing.
        release(k.l_[size_t(c.row)], c.pressed == Qt::NoButton ? Qt::LeftButton : c.pressed);
        EXPECT_EQ(SettingsChanged, c.written.empty() ? 0 : 1);
        settings |= SettingsChanged;
        for (size_t e : c.written) {
            EXPECT_EQ(LayerColors[e], c.stored) << e;
            EXPECT_EQ(LayerLineTypes[e], c.type) << e;
        }
    }
    EXPECT_EQ(settings, 1);
    // No entry outside the chosen pages and rows changed.
    for (size_t e = 1; e <= 256; ++e)
        if (!std::set<size_t>{256, 22, 214, 23, 215, 2, 3, 4}.count(e)) {
            // Entry 5 is not in the list above, so this also covers the two cases that must write
            // nothing.
            EXPECT_EQ(LayerColors[e], colours[e]) << e;
            EXPECT_EQ(LayerLineTypes[e], types[e]) << e;
        }

    // Unchanged values still mark the settings; a press on one row and the
    // release on another stores nothing.
    choosePages(k, {1});
    k.sen_nMouseDown(9, Qt::RightButton);
    k.sen_nMouseUp(9);
    const TColor kept = LayerColors[9];
    k.sen_nMouseDown(9, Qt::RightButton);
    // The press has already stepped the panel's colour. Putting the stored one back makes the
    // release write the value that is there already, and the settings are marked all the same.
    k.sen_n[9]->SetFontColor(kept);
    SettingsChanged = 0;
    k.sen_nMouseUp(9);
    EXPECT_EQ(SettingsChanged, 1);
    EXPECT_EQ(LayerColors[9], kept);
    SettingsChanged = 0;
    k.sen_nMouseDown(10, Qt::LeftButton);
    k.sen_nMouseUp(11);
    EXPECT_EQ(SettingsChanged, 0);
    EXPECT_EQ(LayerLineTypes[11], types[11]);
}

TEST_F(KankyoPages, NamesGoIntoEveryChosenPageAtOnce) {
    Tkankyodlg& k = open();
    distinctLayerTable();
    const auto names = LayerNames;
    // Pages 2 and 5, typed a character at a time: every intermediate text is stored.
    choosePages(k, {2, 5});
    SettingsChanged = 0;
    // QLineEdit reports a text change only when the text really differs. Setting "x" first makes
    // sure that clear() causes one, so the empty name reaches entries 16 + 3 = 19 and 64 + 3 = 67.
    k.Layer_n[3]->setText("x");
    k.Layer_n[3]->clear();
    EXPECT_EQ(LayerNames[19], "");
    EXPECT_EQ(LayerNames[67], "");
    for (const char* typed : {"壁", "壁A", "壁AB"}) {
        k.Layer_n[3]->setText(QString::fromUtf8(typed));
        EXPECT_EQ(LayerNames[19], typed);
        EXPECT_EQ(LayerNames[67], typed);
    }
    EXPECT_EQ(SettingsChanged, 1);
    for (size_t e = 1; e <= 256; ++e)
        if (e != 19 && e != 67) EXPECT_EQ(LayerNames[e], names[e]) << e;

    // Pages 1 and 3, page 1 already named so: page 3 is written.
    choosePages(k, {1, 3});
    // Page 1's entry 2 already holds the new name while page 3's entry 34 does not. A match on the
    // first chosen page must not stop the others from being written.
    LayerNames[2] = "柱";
    SettingsChanged = 0;
    k.Layer_n[2]->setText(QString::fromUtf8("柱"));
    EXPECT_EQ(LayerNames[34], "柱");
    EXPECT_EQ(SettingsChanged, 1);
    // A text every chosen page holds already changes nothing.
    choosePages(k, {4});
    // Entry 50 is page 4, row 2. The field still shows the previous name, so the change is
    // reported and the comparison with the table is what keeps SettingsChanged at 0.
    LayerNames[50] = "同";
    SettingsChanged = 0;
    k.Layer_n[2]->setText(QString::fromUtf8("同"));
    EXPECT_EQ(SettingsChanged, 0);

    struct Page {
        const char* from;
        const char* typed;
        uint8_t changed;
    } pages[] = {{"page7", "page7", 0}, {"page7", "倉庫", 1}, {"倉庫", "", 1}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.typed);
        // PageNames counts from 0 while the edits count from 1, so page 7 has its name at index 6.
        PageNames[6] = p.from;
        SettingsChanged = 0;
        {
            // The edit may already show the text about to be typed, and then no change would be
            // reported. The "x" forces one, and the blocked signals keep it out of PageNames.
            const QSignalBlocker quiet(k.page_n[7]);
            k.page_n[7]->setText("x");
        }
        k.page_n[7]->setText(QString::fromUtf8(p.typed));
        EXPECT_EQ(PageNames[6], p.typed);
        EXPECT_EQ(SettingsChanged, p.changed);
    }
    // Cancel takes nothing back.
    k.Button2->click();
    processEvents();
    EXPECT_EQ(LayerNames[34], "柱");
    EXPECT_EQ(PageNames[6], "");
}

TEST_F(KankyoPages, EachRightPressOnThePageNumberOneOpensAnotherSpecialLayerDialog) {
    Tkankyodlg& k = open();
    emit k.Label25->mouseDown(Qt::LeftButton, ssLeft, 1, 1);
    emit k.Label25->mouseDown(Qt::MiddleButton, ssMiddle, 1, 1);
    EXPECT_TRUE(k.findChildren<TTokubetuLayer*>().empty());
    emit k.Label25->mouseDown(Qt::RightButton, ssRight, 1, 1);
    TTokubetuLayer* first = TokubetuLayer;
    emit k.Label25->mouseDown(Qt::RightButton, ssRight, 1, 1);
    // Both special layer dialogs live on as children of the environment dialog, and the global
    // pointer names the newest. They therefore go when their parent is deleted, which the end of
    // the test checks.
    ASSERT_EQ(k.findChildren<TTokubetuLayer*>().size(), 2u);
    EXPECT_NE(TokubetuLayer, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(TokubetuLayer->isVisible());
    EXPECT_EQ(first->windowTitle().toStdString(), "レイヤ特性");
    k.close();
    processEvents();
    EXPECT_EQ(TokubetuLayer, nullptr) << "gone with the environment dialog";
}

// ---------------------------------------------------------------------------
// The print page: colours and thicknesses

TEST_F(KankyoPages, PrintColourBoxesStepByButtonAndTakeAChosenColour) {
    Tkankyodlg& k = open();
    // The black text and the display text alternate, and buttons other than the right one act like
    // the left. An empty text stands for a chosen colour shown as the ground; a step from there
    // leads to the display text on white. A text that is none of these is left alone together with
    // its ground.
    struct Step {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        const char* before;
        TColor beforeGround;
        const char* after;
        TColor afterGround;
    } steps[] = {
        {Qt::LeftButton, Qt::NoModifier, "　　黒", clWhite, " 表示色", clWhite},
        {Qt::LeftButton, Qt::NoModifier, " 表示色", clWhite, "　　黒", clWhite},
        {Qt::MiddleButton, Qt::NoModifier, "　　黒", clWhite, " 表示色", clWhite},
        {Qt::LeftButton, Qt::ShiftModifier, " 表示色", clWhite, "　　黒", clWhite},
        {Qt::LeftButton, Qt::ControlModifier, "", 0x00FF00, " 表示色", clWhite},
        {Qt::LeftButton, Qt::NoModifier, "other", 0x00FF00, "other", 0x00FF00},
    };
    for (QLineEdit* box : {k.clBox[1], k.clBox[9], k.clBox[17], k.clFont})
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << box->objectName().toStdString() << " " << s.before);
            box->setText(QString::fromUtf8(s.before));
            SetWidgetColor(box, QPalette::Base, s.beforeGround);
            press(box, s.button, s.keys);
            EXPECT_EQ(text(box), s.after);
            EXPECT_EQ(ground(box), s.afterGround);
        }

    // The right button: a chosen colour, a cancelled dialog.
    k.clBox[4]->setText(QString::fromUtf8(PrintBlackText));
    DialogAnswer cancelled;
    cancelled.result = mrCancel;
    // The answer has to be queued before the press, because the colour dialog opens and is
    // answered inside the press handler.
    ScriptedAnswers::push(cancelled);
    press(k.clBox[4], Qt::RightButton);
    EXPECT_EQ(text(k.clBox[4]), PrintBlackText);
    DialogAnswer chosen;
    chosen.colour = 0x336699;
    ScriptedAnswers::push(chosen);
    press(k.clBox[4], Qt::RightButton);
    EXPECT_EQ(text(k.clBox[4]), "");
    EXPECT_EQ(ground(k.clBox[4]), 0x336699);
}

TEST_F(KankyoPages, OkTakesThePrintBoxesAndTheyFillBackOnOpening) {
    // A box left on the display text stores its row's own colour, 0x0000F7 for row 5 and -1 for
    // row 17. On opening, the stored colour is turned back into a text: white in row 1 reads as
    // the display text, 0 in row 7 as black, and 0x204060 matches neither, so the text is empty.
    struct Row {
        int row;
        Qt::MouseButton button;
        TColor chosen;
        TColor stored;
        const char* shown;
    } rows[] = {
        {1, Qt::RightButton, 0xFFFFFF, 0xFFFFFF, " 表示色"},
        {7, Qt::RightButton, 0, 0, "　　黒"},
        {5, Qt::LeftButton, 0, 0x0000F7, " 表示色"},
        {17, Qt::LeftButton, 0, TColor(-1), " 表示色"},
        {12, Qt::RightButton, 0x204060, 0x204060, ""},
    };
    Tkankyodlg& k = open();
    for (const Row& r : rows) {
        if (r.button == Qt::RightButton) {
            DialogAnswer a;
            a.colour = r.chosen;
            ScriptedAnswers::push(a);
        } else {
            // Starting from the black text fixes where the left press leads, whatever the box
            // showed on opening.
            k.clBox[size_t(r.row)]->setText(QString::fromUtf8(PrintBlackText));
        }
        k.clBoxMouseDown(r.row, r.button);
    }
    k.clFontMouseDown(Qt::LeftButton);
    k.Button1->click();
    processEvents();
    ASSERT_EQ(kankyodlg, nullptr);
    EXPECT_EQ(PrintFontColor, 1);
    Tkankyodlg& again = open();
    EXPECT_EQ(text(again.clFont), PrintDisplayText);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(PrtColor[size_t(r.row)], r.stored);
        EXPECT_EQ(text(again.clBox[size_t(r.row)]), r.shown);
    }
    // Both reds fill back as row 5's display colour.
    PrtColor[5] = 0x0000FF;
    // Calling FormCreate again refills the boxes from PrtColor without closing the dialog.
    // 0x0000FF must read like the 0x0000F7 that row 5 stores itself.
    again.FormCreate();
    EXPECT_EQ(text(again.clBox[5]), PrintDisplayText);
    // An OK that touches nothing keeps the text colour.
    again.Button1->click();
    processEvents();
    ASSERT_EQ(kankyodlg, nullptr);
    EXPECT_EQ(PrintFontColor, 1);
}

TEST_F(KankyoPages, ThicknessReadOutsFollowTheSpinTextInTheShortestForm) {
    Tkankyodlg& k = open();
    QSpinBox* spin = k.thBox[3];
    auto* edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The spin value counts hundredths of a millimetre, and trailing zeros are dropped: 30 gives
    // 0.3mm and 100 gives 1mm.
    struct Step {
        int value;
        const char* shown;
    } steps[] = {{25, "0.25mm"}, {100, "1mm"}, {30, "0.3mm"}, {10, "0.1mm"}};
    for (const Step& s : steps) {
        spin->setValue(s.value);
        EXPECT_EQ(text(k.WEdit[3]), s.shown);
    }
    spin->setValue(40);
    spin->setFocus();
    edit->selectAll();
    // 5 is below the smallest value of 10, so it can exist only as text being typed. The read-out
    // follows that text and shows 0.05mm until the focus-out event below makes the spin box
    // correct it to 10, not back to the earlier 40.
    edit->insert("5");
    EXPECT_EQ(text(k.WEdit[3]), "0.05mm");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &out);
    EXPECT_EQ(spin->value(), 10);
    EXPECT_EQ(text(k.WEdit[3]), "0.1mm");
}

// ---------------------------------------------------------------------------
// The print page: dash lengths and the preview

namespace {

// Runs of the pen's colour along the strip's row y, as (start, length).
std::vector<std::pair<int, int>> runs(const QImage& strip, int y, TColor pen) {
    std::vector<std::pair<int, int>> found;
    // A TColor keeps red in its lowest byte and a QRgb in its third, so the channels are taken
    // apart and put together again. The comparison below masks the alpha byte off.
    const QRgb want = qRgb(int(pen & 0xFF), int((pen >> 8) & 0xFF), int((pen >> 16) & 0xFF));
    for (int x = 0; x < strip.width(); ++x) {
        if ((strip.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF)) continue;
        // The pixel extends the last run if that run ends exactly here: (0, 2) becomes (0, 3) at x
        // = 2, while x = 4 opens a new run.
        if (!found.empty() && found.back().first + found.back().second == x) ++found.back().second;
        else found.push_back({x, 1});
    }
    return found;
}

// The periods of a pattern: its runs as long as the long (or short) dash.
int periods(const QImage& strip, int y, TColor pen, int length) {
    int n = 0;
    for (auto [start, len] : runs(strip, y, pen)) n += len == length;
    return n;
}

}  // namespace

TEST_F(KankyoPages, ThePreviewDrawsTheFivePatternsOfTheChosenRow) {
    // Elements 1 to 3 hold the gap, the short and the long dash in millimetres. The work values
    // checked below are twice that in pixels: 2, 2 and 10.
    PrtSenshu[2] = {0, 1, 1, 5};
    Tkankyodlg& k = open();
    EXPECT_EQ(PrintDashGap, 2);
    EXPECT_EQ(PrintShortDash, 2);
    EXPECT_EQ(PrintLongDash, 10);
    const QImage& strip = k.PreviewStrip();
    // The longest pattern needs this width. At y = 100 a period is 10 + 2 + 2 + 2 + 2 + 2 = 20
    // pixels, so the twelfth starts at 220 and its last dash ends at 238.
    ASSERT_GE(strip.width(), 240);
    EXPECT_EQ(runs(strip, 20, clBlack), (std::vector<std::pair<int, int>>{{0, 200}}));
    EXPECT_EQ(runs(strip, 40, clBlack).size(), 52u);
    EXPECT_EQ(periods(strip, 40, clBlack, 2), 52);
    EXPECT_EQ(runs(strip, 40, clBlack)[1].first, 4);
    EXPECT_EQ(periods(strip, 60, clBlack, 10), 18);
    EXPECT_EQ(runs(strip, 60, clBlack)[1].first, 12);
    EXPECT_EQ(periods(strip, 80, clBlack, 10), 14);
    // Each period has one long and one short dash, so 14 periods give 28 runs. The pattern at y =
    // 100 has two short ones, and 12 periods give 36.
    EXPECT_EQ(runs(strip, 80, clBlack).size(), 28u);
    EXPECT_EQ(periods(strip, 100, clBlack, 10), 12);
    EXPECT_EQ(runs(strip, 100, clBlack).size(), 36u);
    // The box shows the strip's left part.
    const QImage shown = k.PaintBox1->Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, strip.copy(0, 0, shown.width(), shown.height()).convertToFormat(QImage::Format_RGB32));

    // The pen and ground of a row: white on black for row 1, the sample's red for
    // row 5, black on white for the row of every other colour.
    struct Row {
        int row;
        TColor pen, back;
    } rows[] = {{1, clWhite, clBlack}, {5, clRed, clWhite}, {9, clBlue, clWhite}, {17, clBlack, clWhite}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // Choosing a row loads its lengths, so every row gets the same ones before the click and
        // the count of 18 long dashes holds for each.
        PrtSenshu[size_t(r.row)] = {0, 1, 1, 5};
        k.RadioButton[size_t(r.row)]->click();
        EXPECT_EQ(k.Panel17->Color(), r.back);
        EXPECT_EQ(periods(k.PreviewStrip(), 60, r.pen, 10), 18);
        // y = 50 lies between the patterns at 40 and 60, so this pixel shows the ground.
        EXPECT_EQ(QColor(k.PreviewStrip().pixel(5, 50)).rgb() & 0xFFFFFF,
                  QColor(int(r.back & 0xFF), int((r.back >> 8) & 0xFF), int(r.back >> 16)).rgb() & 0xFFFFFF);
    }
}

TEST_F(KankyoPages, DashFieldsStoreIntoTheChosenRowAndRefuseWhatPrintingCannotUse) {
    Tkankyodlg& k = open();
    k.RadioButton[6]->click();
    // The expected length comes from the program's own evaluator, so it is rounded the same way as
    // the stored one.
    const std::string third = CalculateExpression("1/3");
    const auto otherRow = PrtSenshu[2];
    struct Case {
        // A pointer to member lets the table name the field; it is bound to the open dialog with
        // k.*c.field in the loop.
        QLineEdit* Tkankyodlg::*field;
        const char* typed;
        // Text that cannot be evaluated is replaced by a default, which is then stored: "abc"
        // becomes 10.0 and "1x" becomes 1.0. An empty text, a division by zero and a result of
        // zero or less stay visible in the field but change neither the row nor the work value.
        const char* shown;        // the field's text afterwards
        int element;
        float stored;             // 0: the row keeps its value
        // Twice the length, with halves rounded to the even number: 0.25 gives 0.5 and so 0, 1.25
        // gives 2.5 and so 2, 1.75 gives 3.5 and so 4.
        int32_t work;             // -1: the work value keeps its value
    } cases[] = {
        {&Tkankyodlg::Edit4, "0.25", "0.25", 1, 0.25f, 0},
        {&Tkankyodlg::Edit9, "abc", "10.0", 3, 10.0f, 20},
        {&Tkankyodlg::Edit4, "1x", "1.0", 1, 1.0f, 2},
        {&Tkankyodlg::Edit5, "1+0.5", "1+0.5", 2, 1.5f, 3},
        {&Tkankyodlg::Edit5, "1/3", "1/3", 2, float(StrToFloat(third)), 1},
        {&Tkankyodlg::Edit4, "1.25", "1.25", 1, 1.25f, 2},
        {&Tkankyodlg::Edit4, "1.75", "1.75", 1, 1.75f, 4},
        {&Tkankyodlg::Edit9, "1/0", "1/0", 3, 0, -1},
        {&Tkankyodlg::Edit9, "0", "0", 3, 0, -1},
        {&Tkankyodlg::Edit9, "", "", 3, 0, -1},
        {&Tkankyodlg::Edit4, "-2", "-2", 1, 0, -1},
        {&Tkankyodlg::Edit5, "2-5", "2-5", 2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* field = k.*c.field;
        int32_t& work = c.element == 1 ? PrintDashGap : c.element == 2 ? PrintShortDash : PrintLongDash;
        const float before = PrtSenshu[6][size_t(c.element)];
        const int32_t workBefore = work;
        // A separate copy is needed, because PreviewStrip hands out a reference to the strip that
        // the next change redraws.
        const QImage preview = k.PreviewStrip().copy();
        field->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(text(field), c.shown);
        EXPECT_EQ(PrtSenshu[6][size_t(c.element)], c.stored ? c.stored : before);
        EXPECT_EQ(work, c.work >= 0 ? c.work : workBefore);
        if (c.work < 0) EXPECT_EQ(k.PreviewStrip(), preview);
    }
    EXPECT_EQ(PrtSenshu[2], otherRow) << "only the chosen row";
    // A gap of 0.25 mm shows row 6's solid line alone.
    k.Edit4->setText("0.25");
    k.Edit5->setText("1");
    k.Edit9->setText("5");
    // A gap of 0.25 makes the work value 0, and then the dashed patterns are left out. Fuchsia is
    // the pen of row 6.
    EXPECT_TRUE(runs(k.PreviewStrip(), 40, clFuchsia).empty());
    EXPECT_EQ(runs(k.PreviewStrip(), 20, clFuchsia).size(), 1u);

    // Choosing a row shows its lengths; OK refuses a length of 0, puts the
    // design texts back and they go into the row; Cancel leaves no length of 0.
    PrtSenshu[11] = {0, 2.5f, 0.1f, 7};
    k.RadioButton[11]->click();
    EXPECT_EQ(text(k.Edit4), "2.5");
    // The row holds a float; widened to double and written with 15 digits, 0.1 shows its rounding
    // error.
    EXPECT_EQ(text(k.Edit5), "0.100000001490116");
    EXPECT_EQ(text(k.Edit9), "7");
    EXPECT_EQ(PrintDashGap, 5);
    k.Edit5->setText("0");
    // Earlier messages are cleared so that ExpectShownOnly sees just the one from this OK, whose
    // answer is queued before the click.
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    k.Button1->click();
    processEvents();
    ExpectShownOnly("線長には正の実数を入力");
    // The refusal resets all three lengths, including the gap of 2.5 and the long dash of 7 that
    // were valid. The dialog stays open.
    EXPECT_EQ(PrtSenshu[11][1], 1.0f);
    EXPECT_EQ(PrtSenshu[11][2], 1.0f);
    EXPECT_EQ(PrtSenshu[11][3], 5.0f);
    // An empty field is not stored, so the row still holds 5 when Cancel closes the dialog.
    k.Edit9->setText("");
    k.Button2->click();
    processEvents();
    EXPECT_EQ(PrtSenshu[11][3], 5.0f);
}
