// The main menu: enabling by the number of drawing windows, merging of the
// drawing window's menus, and the command-line files by extension.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include "state/appstate.h"
#include "app/mainform.h"
#include "platform/menumerge.h"
#include "window/mdichild.h"
#include "support/app_fixture.h"

using MainMenu = AppFixture;

TEST_F(MainMenu, ItemsFollowTheNumberOfDrawingWindows) {
    const struct {
        const char* menu;
        const char* item;
    } needDrawing[] = {{"&File", "閉じる"}, {"&File", "上書き保存"}, {"&File", "名前を付けて保存."},
                       {"&File", "印刷"},   {"&File", "合成ｲﾝﾎﾟｰﾄ"}, {"&File", "ｲｸｽﾎﾟｰﾄ"},
                       {"&File", "図形選択"}, {"&File", "図形登録"}};
    // Checks the whole table and the Edit and View menus against one expected state, so that the
    // same set is compared after each change in the number of windows.
    auto enabled = [&](bool expected) {
        for (const auto& c : needDrawing) EXPECT_EQ(menuAction(c.menu, c.item)->isEnabled(), expected) << c.item;
        EXPECT_EQ(mainForm()->Edit1->menuAction()->isEnabled(), expected);
        EXPECT_EQ(mainForm()->View1->menuAction()->isEnabled(), expected);
    };
    enabled(false);
    EXPECT_FALSE(mainForm()->Window1->menuAction()->isEnabled());
    EXPECT_TRUE(menuAction("&File", "新規作成")->isEnabled());

    TMDIChild* first = makeDrawing();
    enabled(true);
    EXPECT_FALSE(mainForm()->Window1->menuAction()->isEnabled()) << "the Window menu needs two windows";
    makeDrawing();
    EXPECT_TRUE(mainForm()->Window1->menuAction()->isEnabled());
    closeDrawing(first);
    EXPECT_FALSE(mainForm()->Window1->menuAction()->isEnabled());
    // The first drawing is already closed, so front() is the second one, and closing it brings the
    // count back to zero.
    closeDrawing(drawingWindows().front());
    enabled(false);
}

TEST_F(MainMenu, DrawingWindowMenusStandBetweenEditAndView) {
    TMDIChild* child = makeDrawing();
    ASSERT_NE(child, nullptr);
    std::vector<int> groups;
    // A menu of the main window has a non-zero index from MenuGroupIndex; for one that gives 0 the
    // drawing window's own table is asked. Both kinds end up in one list, which must ascend along
    // the bar, equal indexes being allowed.
    for (QAction* a : mainForm()->menuBar()->actions())
        if (a->menu()) groups.push_back(MenuGroupIndex(a->menu()) ? MenuGroupIndex(a->menu()) : TMDIChild::GroupIndex(a->menu()));
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
    auto bar = mainForm()->menuBar()->actions();
    EXPECT_EQ(bar.front()->text(), "&File");
    EXPECT_EQ(bar.back()->text(), "&Help");
    // The main window has five menus of its own, so a sixth must come from the drawing window.
    EXPECT_GT(int(bar.size()), 5) << "the drawing window's menus are merged";

    closeDrawing(child);
    QStringList titles;
    for (QAction* a : mainForm()->menuBar()->actions()) titles << a->text();
    // Closing the last drawing must take out the merged menus and leave the main window's five in
    // their order.
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Window", "&Help"}));
}

TEST_F(MainMenu, CommandLineFilesAreReadByExactlyCasedExtensionOnce) {
    const struct {
        const char* file;
        bool handled;
    } cases[] = {{"/tmp/plan.dxf", true}, {"/tmp/PLAN.JWW", true}, {"/tmp/plan.Dxf", false},
                 {"/tmp/notes.txt", false}, {"/tmp/plan", false}};
    // Emptied so that the list holds the files of the table and nothing else.
    CommandLineFiles.clear();
    int handled = 0;
    for (const auto& c : cases) {
        CommandLineFiles.push_back(c.file);
        if (c.handled) ++handled;
    }
    // Readers of these formats are not part of the program yet: each handled
    // file gets a plain message naming it, the others are skipped silently.
    for (int i = 0; i < handled; ++i) ScriptedAnswers::push(mrOk);
    ClearShownDialogs();
    // At 0 the next timer call goes through the list, after which the flag is 1. The answers have
    // to be queued before that call.
    CommandLineDone = 0;
    mainForm()->Timer1Timer();
    // Stops the test on a wrong count, because the next lines index the first two messages.
    ASSERT_EQ(int(ShownDialogs().size()), handled);
    EXPECT_NE(ShownDialogs()[0].text.find("/tmp/plan.dxf"), std::string::npos);
    EXPECT_NE(ShownDialogs()[1].text.find("/tmp/PLAN.JWW"), std::string::npos);
    EXPECT_EQ(CommandLineDone, 1);
    mainForm()->Timer1Timer();
    // Painting comes after the timer here because neither may go through the files a second time;
    // no answers are left for further messages.
    mainForm()->FormPaint();
    EXPECT_EQ(int(ShownDialogs().size()), handled) << "the command line is handled once";
}
