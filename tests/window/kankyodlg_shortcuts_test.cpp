// The environment dialog's ShortCut page: choosing a menu, clicking items and
// sub-commands, giving keys, and the keys reaching the menus now, at the next
// repaint or at the next start.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include "app/mainform.h"
#include "app/settings.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/shortcut_menus.h"
#include "platform/files.h"
#include "platform/panel.h"
#include "state/windowvars.h"
#include "support/app_fixture.h"
#include "support/configparser_check.h"
#include "window/mdichild.h"

namespace {

// Opens the dialog on empty shortcut tables and drives the page by calling its handlers. Entries
// are addressed as [menu][row][sub], where rows and subs count from 1 and sub 1 is also the place
// of a row that has no list. The tables are globals, so they outlive the dialog and are emptied
// for each test.
class ShortCutPage : public DrawingWindowFixture {
public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path().toStdString());
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // Emptied after the base SetUp and before the dialog opens, so that neither a key read at
        // start-up nor one left by an earlier test shows in the boxes or makes a key count as
        // used.
        for (auto& menu : ShortCutTexts)
            for (auto& item : menu) item.fill("");
        for (auto& menu : ShortCutSet)
            for (auto& item : menu) item.fill(0);
        ShortCutsApplyPending = ShortCutsChanged = 0;
        w->MenuItem("K122")->trigger();   // Other > 環境設定
        processEvents();
        ASSERT_NE(kankyodlg, nullptr);
        // k does not own the dialog and is not reset when it closes. After Button1Click or
        // Button2Click and processEvents it must not be used; TearDown therefore goes by
        // kankyodlg.
        k = kankyodlg;
    }
    void TearDown() override {
        if (kankyodlg) kankyodlg->close();
        processEvents();
        DrawingWindowFixture::TearDown();
    }
    void menu(int m) {
        k->ComboBox2->setCurrentIndex(m);
        // The handler is called directly, so it also runs when the index was m already and Qt
        // reports no change. Tests rely on this to clear the selection by choosing the same menu
        // again.
        k->ComboBox2Change();
    }
    // Chooses a key of the list as the user does (or types text that is none); true when a message came.
    bool key(const std::string& text) {
        // Messages of earlier steps are dropped first, so the result and the text belong to this
        // key alone.
        ClearShownDialogs();
        // An empty text skips the search and, like a text the list does not have, ends as -1 and
        // is put in as typed text.
        const int entry = text.empty() ? -1 : k->ComboBox3->findText(QString::fromStdString(text));
        if (entry >= 0) k->ComboBox3->setCurrentIndex(entry);
        else k->ComboBox3->setEditText(QString::fromStdString(text));
        // The answer has to be waiting before the handler runs, since a refusal shows its message
        // inside that call. An answer not used is cleared afterwards, or it would go to the next
        // dialog.
        ScriptedAnswers::push(mrOk);
        k->ComboBox3Change();
        ScriptedAnswers::clear();
        message = ShownDialogs().empty() ? "" : ShownDialogs()[0].text;
        return !ShownDialogs().empty();
    }
    // Rows 1..15 (or 1..12) that are visible, as a string of digits' positions: "1111" etc.
    static std::string visible(const auto& controls, int count) {
        std::string s;
        // isVisibleTo asks about the control within its parent, so the result does not depend on
        // the page or the dialog being on the screen. Four controls with the first two shown give
        // "1100"; element 0 is skipped.
        for (int i = 1; i <= count; ++i) s += controls[size_t(i)]->isVisibleTo(controls[size_t(i)]->parentWidget()) ? '1' : '0';
        return s;
    }
    // The page shows a selected row or sub-command by its red caption, and the tests read the
    // selection from that.
    static bool red(const TPanel* p) { return p->FontColor() == clRed; }

    QTemporaryDir folder;
    Tkankyodlg* k = nullptr;
    std::string message;
};

std::string text(const QLineEdit* e) { return e->text().toStdString(); }

TEST_F(ShortCutPage, AMenuShowsItsRowsAndBoxesAndClearsTheSelection) {
    // A case may first put the page in another state through before. The last one leaves a
    // sub-command list open with sub 2 selected, so choosing menu 4 has to hide the list and clear
    // both selections.
    struct Case {
        std::function<void(ShortCutPage&)> before;
        int menu;
        const char* rows;    // MP1..MP15 shown
        const char* boxes;   // M1Edit..M15Edit shown
    } cases[] = {
        {[](ShortCutPage& t) { t.menu(0); }, 1, "111100000000000", "111100000000000"},
        {nullptr, 5, "111111111111110", "010111111111100"},
        {nullptr, 3, "111111111111111", "011010000101001"},
        {[](ShortCutPage& t) { t.menu(2), t.k->MPClick(1), t.k->SPClick(2); }, 4, "111111111000000", "001111111000000"},
    };
    for (const Case& c : cases) {
        if (c.before) c.before(*this);
        menu(c.menu);
        EXPECT_EQ(visible(k->MP, 15), c.rows) << c.menu;
        EXPECT_EQ(visible(k->MEdit, 15), c.boxes) << c.menu;
        EXPECT_FALSE(k->subPanel->isVisibleTo(k->TabSheet6)) << c.menu;
        for (int r = 1; r <= 15; ++r) EXPECT_FALSE(red(k->MP[size_t(r)])) << c.menu << " row " << r;
        for (int s = 1; s <= 12; ++s) EXPECT_FALSE(red(k->SP[size_t(s)])) << c.menu << " sub " << s;
    }
    // The last case left menu 4 chosen, so this caption and the steps below belong to that menu.
    EXPECT_EQ(k->MP[4]->text().toStdString(), "塗りパターン");
    // Text typed into the menu list is no menu: the rows stay as they were.
    k->MPClick(3);
    k->ComboBox2->setEditText("Prop");
    k->ComboBox2Change();
    EXPECT_EQ(visible(k->MP, 15), "111111111000000");
    EXPECT_FALSE(red(k->MP[3]));
    // Row 3 lost its selection with the typed text, so the key has no command to go to: no message
    // comes, and [4][3][1], which row 3 would have filled, stays empty.
    EXPECT_FALSE(key("Ctrl+Q"));
    EXPECT_EQ(ShortCutTexts[4][3][1], "");
}

TEST_F(ShortCutPage, AnItemClickShowsItsListOrItsMenusBoxes) {
    // The keys are put in the table before the clicks, because the boxes are expected to show it
    // as it stands when a row is chosen. [2][1][7] = "F8", for example, must appear in SEdit[7]
    // after menu 2, row 1.
    ShortCutTexts[2][1][1] = "F2", ShortCutTexts[2][1][7] = "F8";
    ShortCutTexts[2][5][4] = "Ctrl+A", ShortCutTexts[2][5][6] = "Ctrl+B";
    ShortCutTexts[3][6][7] = "Ctrl+C", ShortCutTexts[3][13][6] = "Ctrl+D", ShortCutTexts[6][6][4] = "Ctrl+E";
    ShortCutTexts[4][9][1] = "F9", ShortCutTexts[6][4][1] = "F10";
    struct Case {
        int menu, row;
        const char* subs;    // SP1..SP12 shown, "" when the list is hidden
        const char* first;   // SP1's caption, or the box checked
        int lastSub;         // sub-command whose box and caption are checked
        const char* last;
        const char* lastKey;
    } cases[] = {
        {2, 9, "111111111111", "平面開口", 12, "詳細設定", ""},
        {2, 1, "111111100000", "一線", 7, "二線数値入力", "F8"},
        {5, 3, "110000000000", "ｸﾞﾙｰﾌﾟ化", 2, "ｸﾞﾙｰﾌﾟ解除", ""},
        {2, 5, "111111000000", "自由曲線", 6, "ﾌﾘｰﾊﾝﾄﾞ", "Ctrl+B"},
        {3, 6, "111111100000", "平行移動", 7, "面図形前後移動", "Ctrl+C"},
        {3, 13, "111111000000", "属性変更", 6, "軸角取得", "Ctrl+D"},
        {6, 6, "111100000000", "画面左", 4, "スクリーン右", "Ctrl+E"},
    };
    for (const Case& c : cases) {
        menu(c.menu);
        k->MPClick(c.row);
        EXPECT_TRUE(red(k->MP[size_t(c.row)]));
        ASSERT_TRUE(k->subPanel->isVisibleTo(k->TabSheet6)) << c.menu << "," << c.row;
        EXPECT_EQ(visible(k->SP, 12), c.subs) << c.menu << "," << c.row;
        // Each sub-command shown has its box beside it, so one pattern serves both; the boxes of
        // the menu itself are all hidden meanwhile.
        EXPECT_EQ(visible(k->SEdit, 12), c.subs) << c.menu << "," << c.row;
        EXPECT_EQ(visible(k->MEdit, 15), "000000000000000");
        EXPECT_EQ(k->SP[1]->text().toStdString(), c.first);
        EXPECT_EQ(k->SP[size_t(c.lastSub)]->text().toStdString(), c.last);
        EXPECT_EQ(text(k->SEdit[size_t(c.lastSub)]), c.lastKey);
        // The list lies over the menu's boxes, its corner 4 pixels left of and above the first
        // one.
        EXPECT_EQ(k->subPanel->pos(), k->MEdit[1]->pos() - QPoint(4, 4));
    }
    menu(2);
    k->MPClick(1);
    EXPECT_EQ(text(k->SEdit[1]), "F2");
    // Row 9 of this menu showed twelve sub-commands earlier; row 1 has seven, so the eighth must
    // not be left over.
    EXPECT_FALSE(k->SP[8]->isVisibleTo(k->subPanel));

    // A command row while a list shows: the menu's boxes with the current keys.
    menu(6);
    k->MPClick(6);
    k->SPClick(2);
    k->MPClick(4);
    EXPECT_FALSE(k->subPanel->isVisibleTo(k->TabSheet6));
    // The 0 in sixth place is row 6, which opens a list and so has no box of its own.
    EXPECT_EQ(visible(k->MEdit, 15), "111110111000000");
    EXPECT_EQ(text(k->MEdit[4]), "F10");
    // The selection of sub 2 went with the list; otherwise a key given now could still be meant
    // for the hidden sub-command.
    EXPECT_FALSE(red(k->SP[2]));
    k->MPClick(1);
    EXPECT_EQ(visible(k->MEdit, 15), "111110111000000");
    // The selected row clicked again: nothing selected, nothing else changes.
    k->MPClick(1);
    EXPECT_FALSE(red(k->MP[1]));
    EXPECT_FALSE(red(k->MP[4]));
    EXPECT_EQ(visible(k->MEdit, 15), "111110111000000");

    menu(4);
    k->MPClick(9);
    EXPECT_EQ(text(k->MEdit[9]), "F9");
    EXPECT_TRUE(k->MEdit[9]->isVisibleTo(k->TabSheet6));
    EXPECT_FALSE(k->MEdit[2]->isVisibleTo(k->TabSheet6)) << "ペン太さ＞ has no box";
}

TEST_F(ShortCutPage, OneSubCommandIsSelectedAtATime) {
    menu(2);
    k->MPClick(9);
    k->SPClick(3);
    // A click on another sub-command moves the selection, from 3 to 11 here, and a second click on
    // the same one takes it away.
    k->SPClick(11);
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(red(k->SP[size_t(s)]), s == 11) << s;
    k->SPClick(11);
    for (int s = 1; s <= 12; ++s) EXPECT_FALSE(red(k->SP[size_t(s)])) << s;
    k->SPClick(5);
    k->MPClick(9);   // the same list again: no sub-command selected
    EXPECT_FALSE(red(k->SP[5]));
    EXPECT_TRUE(k->subPanel->isVisibleTo(k->TabSheet6));
}

TEST_F(ShortCutPage, KeysAreGivenRefusedAndRemoved) {
    TMainForm& main = *mainForm();
    // The menu item has this key but the table does not. The first case can therefore give Ctrl+S
    // without a refusal: used keys are those in ShortCutTexts, not those the menu items carry.
    main.FileSaveItem->setShortcut(QKeySequence("Ctrl+S"));
    // menu() clears the selection first, so that MPClick selects the row even when the case before
    // used the same one; without it the second click would unselect. Row 0 or sub 0 leaves out
    // that click.
    auto select = [this](int m, int row, int sub) {
        menu(m);
        if (row) k->MPClick(row);
        if (sub) k->SPClick(sub);
    };
    // The selection (m, row, sub) and the entry checked (em, ei, es) are given apart, because they
    // differ: a row without a list is kept under sub 1, so selection 0, 5, 0 is checked at
    // [0][5][1].
    struct Case {
        const char* what;
        std::function<void()> before;
        int m, row, sub;     // selection; m < 0 chooses no menu
        const char* key;
        const char* message;   // "" when none
        int em, ei, es;      // the entry checked
        const char* entry;
        uint8_t set;         // ShortCutSet of that entry afterwards
    } cases[] = {
        {"a free key for a main command", nullptr, 0, 5, 0, "Ctrl+S", "", 0, 5, 1, "Ctrl+S", 0},
        {"the command's own key", nullptr, 0, 5, 0, "Ctrl+S", "Ctrl+Sは既に使われています。", 0, 5, 1, "Ctrl+S", 0},
        {"a key of another menu", [] { ShortCutTexts[3][2][1] = "Ctrl+Z"; }, 1, 1, 0, "Ctrl+Z",
         "Ctrl+Zは既に使われています。", 1, 1, 1, "", 0},
        {"removed", nullptr, 0, 5, 0, "(なし)", "", 0, 5, 1, "(なし)", 0},
        {"(なし) on a second command, never refused", nullptr, 0, 6, 0, "(なし)", "", 0, 6, 1, "(なし)", 0},
        {"no command selected", nullptr, 2, 0, 0, "F4", "", 2, 1, 1, "", 0},
        {"a list with no sub-command", nullptr, 2, 1, 0, "F4", "", 2, 1, 1, "", 0},
        {"File 14 sub 3", nullptr, 0, 14, 3, "F3", "", 0, 14, 3, "", 0},
        {"File 14 sub 6", nullptr, 0, 14, 6, "F3", "", 0, 14, 6, "", 0},
        {"再描画", nullptr, 3, 15, 0, "F3", "", 3, 15, 1, "", 0},
        {"Draw 1 at the next repaint", nullptr, 2, 1, 2, "F5", "", 2, 1, 2, "F5", 1},
        {"Draw 2 only kept", nullptr, 2, 2, 1, "F6", "", 2, 2, 1, "F6", 0},
        {"テキスト変更＞ through its hidden box", nullptr, 3, 14, 0, "F7", "", 3, 14, 1, "F7", 0},
        {"a sub-command of the main window", nullptr, 6, 6, 3, "Shift+F3", "", 6, 6, 3, "Shift+F3", 0},
        {"typed text is no key", nullptr, 4, 3, 0, "Ctrl+", "", 4, 3, 1, "", 0},
        {"no entry at all", nullptr, 4, 3, 0, "", "", 4, 3, 1, "", 0},
    };
    // The cases run in order on one table and build on each other. The first stores Ctrl+S, which
    // makes the second a refusal even for the command that has it, and the fourth replaces it by
    // (なし).
    for (const Case& c : cases) {
        if (c.before) c.before();
        if (c.m >= 0) select(c.m, c.row, c.sub);
        // Both flags are lowered before each key, so the checks below show that this call raised
        // them. They go up even when the key was refused or not kept.
        ShortCutsApplyPending = ShortCutsChanged = 0;
        EXPECT_EQ(key(c.key), *c.message != 0) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(ShortCutTexts[size_t(c.em)][size_t(c.ei)][size_t(c.es)], c.entry) << c.what;
        // Of all the cases only Draw 1 ends with 1 here: its key waits for the next repaint, while
        // Draw 2 next to it is stored and stays at 0.
        EXPECT_EQ(ShortCutSet[size_t(c.em)][size_t(c.ei)][size_t(c.es)], c.set) << c.what;
        EXPECT_EQ(ShortCutsApplyPending, 1) << c.what;
        EXPECT_EQ(ShortCutsChanged, 1) << c.what;
    }
    EXPECT_TRUE(main.FileSaveItem->shortcut().isEmpty()) << "(なし) took the built-in key away";
    // This item belongs to the main window, so it has its key as soon as the key is given, without
    // OK and without a repaint.
    EXPECT_EQ(menuAction("&View", "ToolBoxの整列", "スクリーン左")->shortcut(), QKeySequence("Shift+F3"));
    // The key a kept-nothing row showed stays free.
    select(1, 4, 0);
    // F3 was tried above on File 14 sub 3, File 14 sub 6 and 再描画, none of which kept it. No
    // message may come now, as only a stored key counts as used.
    EXPECT_FALSE(key("F3"));
    EXPECT_EQ(ShortCutTexts[1][4][1], "F3");
    // What a box holds typed is never kept: the key replaces it.
    select(1, 3, 0);
    k->MEdit[3]->setText("typed");
    EXPECT_FALSE(key("Ctrl+V"));
    EXPECT_EQ(ShortCutTexts[1][3][1], "Ctrl+V");
    EXPECT_EQ(text(k->MEdit[3]), "Ctrl+V");
    // Cancel keeps what was given.
    k->Button2Click();
    processEvents();
    EXPECT_EQ(ShortCutTexts[1][3][1], "Ctrl+V");
    // Read through main and not through k, since the dialog is closed by now.
    EXPECT_EQ(main.PasteItem->shortcut(), QKeySequence("Ctrl+V"));
}

TEST_F(ShortCutPage, AMainWindowCommandRunsOnItsNewKeyAtOnce) {
    menu(0);
    k->MPClick(2);   // 開く
    EXPECT_FALSE(key("Ctrl+E"));
    EXPECT_EQ(ShortCutTexts[0][2][1], "Ctrl+E");
    // The dialog is left by Button2Click, so the key has to work without OK having been pressed.
    k->Button2Click();
    processEvents();
    TMainForm& main = *mainForm();
    ASSERT_EQ(main.K22->shortcut(), QKeySequence("Ctrl+E"));
    main.show();
    // A shortcut of a window only fires while that window is active, so it is shown and activated
    // before the key is sent.
    main.activateWindow();
    processEvents();
    ClearShownDialogs();
    // Queued before the key press, because the command asks for its file while the key is still
    // being handled.
    ScriptedAnswers::push(mrCancel);   // the file dialog, cancelled
    // windowHandle is null until the native window exists, so it is fetched after show().
    QWindow* window = main.windowHandle();
    ASSERT_NE(window, nullptr);
    // Through the window system's shortcut map, as a real key press goes.
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    processEvents();
    // Fatal, since the next line reads the first entry. Exactly one dialog also shows that the key
    // ran the command once.
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::OpenFile);
}

TEST_F(ShortCutPage, KeysAreKeptInTheSettingsFileAndComeBackAtTheNextStart) {
    // Three kinds of entry go through the file: a sub-command of the drawing window, a command of
    // the main window, and a key taken away.
    menu(2);
    k->MPClick(1);
    k->SPClick(3);   // ポリライン
    EXPECT_FALSE(key("Ctrl+K"));
    menu(8);
    k->MPClick(4);   // バージョン情報
    EXPECT_FALSE(key("F11"));
    menu(0);
    k->MPClick(2);
    EXPECT_FALSE(key("(なし)"));
    k->Button1Click();
    processEvents();
    const std::string path = ProgramSettingsFilePath();
    ASSERT_TRUE(WriteProgramSettingsFile(path));
    // Reading the file back with another parser is extra and left out where that is not available;
    // the rest of the test does not depend on it.
    if (haveConfigparser()) {
        const std::string lines = configparserLines(path, path + ".txt");
        // The name of a line is the table index, so 2,1,3 stands for ShortCutTexts[2][1][3].
        EXPECT_NE(lines.find("shortcut|2,1,3=Ctrl+K"), std::string::npos) << lines;
        EXPECT_NE(lines.find("shortcut|8,4,1=F11"), std::string::npos) << lines;
        EXPECT_NE(lines.find("shortcut|0,2,1=(なし)"), std::string::npos) << lines;
    }
    // The next start: a fresh table read from the file.
    for (auto& menu : ShortCutTexts)
        for (auto& item : menu) item.fill("");
    for (auto& menu : ShortCutSet)
        for (auto& item : menu) item.fill(0);
    ShortCutsApplyPending = 0;
    TMainForm& main = *mainForm();
    // The items are set to the opposite of what the file should bring: K22 gets a key for the
    // stored (なし) to remove, and the two others lose theirs, so a key found on them later can only
    // come from the file.
    main.K22->setShortcut(QKeySequence("Ctrl+O"));
    main.HelpAboutItem->setShortcut(QKeySequence());
    ASSERT_NE(w->ShortCutItem(2, 1, 3), nullptr);
    w->ShortCutItem(2, 1, 3)->setShortcut(QKeySequence());
    main.ReadProgramSettings();
    // Main window items have their keys once the settings are read; the drawing window's item is
    // checked only after FormPaint, which brings it the key.
    EXPECT_EQ(main.HelpAboutItem->shortcut(), QKeySequence("F11"));
    EXPECT_TRUE(main.K22->shortcut().isEmpty());
    // The table had the text (なし) before saving and has an empty one after reading, yet K22 lost
    // its key. The removal therefore happens during reading and cannot be told from the table
    // later.
    EXPECT_EQ(ShortCutTexts[0][2][1], "") << "a stored (なし) reads as no key";
    w->FormPaint();
    EXPECT_EQ(w->ShortCutItem(2, 1, 3)->shortcut(), QKeySequence("Ctrl+K"));
}

// Needs no window or dialog, only the list of key texts and their translation into key sequences.
TEST(ShortCutMenus, KeyTextsAndTheirKeys) {
    const auto& keys = ShortCutKeyTexts();
    // Fatal, because index 61 is read below. The count fits one entry for no key, 26 letters with
    // Ctrl at 1 to 26, F2 to F12 at 27 to 37, and twelve function keys each with Ctrl from 38 and
    // with Shift from 50.
    ASSERT_EQ(keys.size(), 62u);
    EXPECT_EQ(keys[1], "Ctrl+A");
    EXPECT_EQ(keys[27], "F2");
    EXPECT_EQ(keys[38], "Ctrl+F1");
    EXPECT_EQ(keys[61], "Shift+F12");
    // Every text offered must give a real key sequence, except (なし). A text Qt could not read
    // would come out empty and fail here under its own name.
    for (const std::string& key : keys)
        EXPECT_EQ(ShortCutKeys(key).isEmpty(), key == "(なし)") << key;
    EXPECT_TRUE(ShortCutKeys("").isEmpty());
    EXPECT_TRUE(ShortCutKeys("Ctrl+").isEmpty());
}

}  // namespace

