// The main window's View, Window and Help menus and its small entries:
// palette toggles and arrangements, window arrangements, help without a help
// file, the About box, the figure library, search and the external input box.
#include <gtest/gtest.h>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include "app/aboutbox.h"
#include "state/appstate.h"
#include "app/mainform.h"
#include "app/statusline.h"
#include <QPointer>
#include "figures/zukeidlg.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "palettes/colordlg.h"
#include "palettes/maketool.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "support/app_fixture.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/tikandlg.h"

namespace {

// Starts each test with the four palettes shown, the launcher strip hidden and a screen tall
// enough for the whole column. A test that wants the property palette beside the others lowers
// ScreenHeightOverride itself.
class ViewMenu : public AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        // Fixed so that the layout does not depend on the machine's real screen; set before the
        // palettes are shown.
        ScreenHeightOverride = 2000;
        for (QWidget* p : palettes()) p->show();
        ToolDlg0->hide();
    }
    // The order is the stacking order from top to bottom, and the tests index by it: palettes()[i
    // - 1] belongs to PaletteHeights[i]. The list is built anew on each call, so it holds the
    // current global pointers.
    static std::vector<QWidget*> palettes() { return {ToolDlg1, ToolDlg2, ToolDlg3, ColorDlg}; }
    // A hidden palette counts as 0 high, so adding up h() of the palettes above gives the place of
    // the next one whether or not they are shown. The frame height is used because the window
    // title takes up room in the column too.
    static int h(QWidget* p) { return p->isHidden() ? 0 : p->frameGeometry().height(); }
    // allShown(false) means that all four are hidden, not that some are. A mixture of shown and
    // hidden palettes gives false for either argument.
    static bool allShown(bool shown) {
        for (QWidget* p : palettes())
            if (p->isHidden() == shown) return false;
        return true;
    }
    QAction* view(const char* item, const char* sub = "") { return menuAction("&View", item, sub); }
};

TEST_F(ViewMenu, PaletteTogglesRestackWithoutGaps) {
    const struct {
        const char* item;
        QWidget* palette;
    } rows[] = {{"SnapBox", ToolDlg1}, {"DrawBox", ToolDlg2}, {"ModifyBox", ToolDlg3}, {"PropertyBox", ColorDlg}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        pressMenu("&View", r.item);
        EXPECT_TRUE(r.palette->isHidden());
        EXPECT_FALSE(view(r.item)->isChecked());
        // The shown ones close up; where the closed one stands does not matter.
        const QPoint at[] = {{0, 63}, {0, 63 + h(ToolDlg1)}, {0, 63 + h(ToolDlg1) + h(ToolDlg2)},
                             {0, 63 + h(ToolDlg1) + h(ToolDlg2) + h(ToolDlg3)}};
        // The places in the table were worked out after the toggle, so a closed palette adds
        // nothing: with ToolDlg1 closed, ToolDlg2 is expected at 63 + 0, the top of the column.
        for (int i = 0; i < 4; ++i)
            if (palettes()[i] != r.palette) EXPECT_EQ(palettes()[i]->pos(), at[i]) << i;
        // PaletteHeights is counted from 1 and palettes() from 0. The entry of the palette just
        // closed must have become 0.
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(PaletteHeights[i], h(palettes()[i - 1]));
        pressMenu("&View", r.item);
        EXPECT_FALSE(r.palette->isHidden());
        EXPECT_TRUE(view(r.item)->isChecked());
    }
    // With a height of 0 the next check would pass without showing that ToolDlg2 takes up room
    // above ToolDlg3.
    ASSERT_GT(h(ToolDlg2), 0);
    EXPECT_EQ(ToolDlg3->pos(), QPoint(0, 63 + h(ToolDlg1) + h(ToolDlg2)));
}

TEST_F(ViewMenu, PropertyPaletteGoesBesideOnALowScreen) {
    // The bottom edge of the three tool palettes, which is where the property palette starts while
    // it still fits under them.
    const int below = 63 + h(ToolDlg1) + h(ToolDlg2) + h(ToolDlg3);
    ScreenHeightOverride = below + h(ColorDlg);   // just fits
    mainForm()->RestackPalettesAtScreenLeft();
    EXPECT_EQ(ColorDlg->pos(), QPoint(0, below));
    // One pixel less is enough to move it. If the three palettes end at 500 and ColorDlg is 200
    // high, a screen of 700 keeps it in the column and one of 699 sends it to the side.
    ScreenHeightOverride = below + h(ColorDlg) - 1;
    mainForm()->RestackPalettesAtScreenLeft();
    EXPECT_EQ(ColorDlg->pos(), QPoint(54, ToolDlg2->y() + 106));
}

TEST_F(ViewMenu, ArrangementsUseTheirBasesAndLefts) {
    const QRect f = mainForm()->frameGeometry();
    // One past the last pixel column of the window, unlike QRect::right(), which would be one
    // less. The right-hand arrangements subtract their offsets from this value.
    const int right = f.left() + f.width(), sw = 1600;
    ScreenWidthOverride = sw;
    const int stack = h(ToolDlg1) + h(ToolDlg2) + h(ToolDlg3);
    const struct {
        const char* item;
        // A toolLeft of -1 marks the two screen arrangements, which must leave ToolLeft as it was.
        // The other two write 1 for the left side and 0 for the right.
        int top, left, propertyLeft, propertyLeftBeside, besideTopBase, toolLeft;
    } rows[] = {
        {"画面左", f.top() + 72, f.left() + 4, f.left() + 2, f.left() + 58, f.top(), 1},
        {"画面右", f.top() + 72, right - 57, right - 57, right - 113, f.top(), 0},
        {"スクリーン左", 68, 0, 0, 54, 0, -1},
        {"スクリーン右", 68, sw - 53, sw - 53, sw - 109, 0, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        // 7 is a value that none of the arrangements writes, so a ToolLeft left alone can be told
        // from one that was set.
        ToolLeft = 7;
        // Set again for each row, because the end of the previous row made the screen too low for
        // the column.
        ScreenHeightOverride = 2000;
        pressMenu("&View", "ToolBoxの整列", r.item);
        EXPECT_EQ(ToolDlg1->pos(), QPoint(r.left, r.top));
        EXPECT_EQ(ToolDlg2->pos(), QPoint(r.left, r.top + h(ToolDlg1)));
        EXPECT_EQ(ToolDlg3->pos(), QPoint(r.left, r.top + h(ToolDlg1) + h(ToolDlg2)));
        EXPECT_EQ(ColorDlg->pos(), QPoint(r.propertyLeft, r.top + stack));
        EXPECT_EQ(ToolLeft, r.toolLeft < 0 ? 7 : r.toolLeft);
        // One pixel short of what the whole column needs, so the same menu entry now has to put
        // the property palette beside the others.
        ScreenHeightOverride = r.top + stack + h(ColorDlg) - 1;
        pressMenu("&View", "ToolBoxの整列", r.item);
        EXPECT_EQ(ColorDlg->pos(), QPoint(r.propertyLeftBeside, r.besideTopBase + ToolDlg2->y() + 106));
    }
}

TEST_F(ViewMenu, JoinedAutomaticAndLauncherLayouts) {
    // Joined vertically, twice: the flag is cleared again and the palettes stay shown.
    ToolBox2 = ToolBox3 = 1;
    // Hidden first, so that finding them shown afterwards is the work of the menu entry. ToolBox2
    // and ToolBox3 were set for the same reason: choosing the vertical layout has to clear them.
    for (QWidget* p : palettes()) p->hide();
    pressMenu("&View", "ToolBoxの合体（縦）");
    EXPECT_EQ(ToolBox, 1);
    EXPECT_EQ(ToolBox2, 0);
    EXPECT_EQ(ToolBox3, 0);
    EXPECT_TRUE(view("ToolBoxの合体（縦）")->isChecked());
    EXPECT_TRUE(allShown(true));
    pressMenu("&View", "ToolBoxの合体（縦）");
    EXPECT_EQ(ToolBox, 0);
    EXPECT_FALSE(view("ToolBoxの合体（縦）")->isChecked());
    EXPECT_TRUE(allShown(true));

    pressMenu("&View", "ToolBoxの合体（横）");
    EXPECT_EQ(ToolBox2, 1);
    // Automatic palettes end the other layouts and hide the palettes.
    UseToolBox4 = 1;
    pressMenu("&View", "Auto ToolBox");
    EXPECT_EQ(ToolBox3, 1);
    // One sum stands for three checks: flags of 0 or 1 add up to 0 when none of them is set.
    EXPECT_EQ(UseToolBox4 + ToolBox + ToolBox2, 0);
    EXPECT_TRUE(allShown(false));
    EXPECT_TRUE(view("Auto ToolBox")->isChecked());
    EXPECT_FALSE(view("ToolBoxの合体（横）")->isChecked());
    // Opening the menu ticks the layouts by their flags.
    mainForm()->View1Click();
    // View1Click has just run, as it does when the menu opens; the ticks must agree with the flags
    // and not merely with the entry pressed last.
    EXPECT_TRUE(view("Auto ToolBox")->isChecked());
    EXPECT_FALSE(view("ToolBoxの合体（縦）")->isChecked());

    // The launcher strip in place of the four palettes, and back.
    pressMenu("&View", "ToolBoxの一体化");
    EXPECT_EQ(UseToolBox4, 1);
    EXPECT_EQ(ToolBox3, 0);
    EXPECT_FALSE(ToolDlg0->isHidden());
    EXPECT_TRUE(allShown(false));
    EXPECT_TRUE(view("ToolBoxの一体化")->isChecked());
    EXPECT_FALSE(view("Auto ToolBox")->isChecked());
    // Leaving the launcher strip shows all four palettes, although the automatic layout had them
    // hidden before the strip was turned on. The earlier layout is not brought back.
    pressMenu("&View", "ToolBoxの一体化");
    EXPECT_EQ(UseToolBox4, 0);
    EXPECT_TRUE(ToolDlg0->isHidden());
    EXPECT_TRUE(allShown(true));
    EXPECT_FALSE(view("ToolBoxの一体化")->isChecked());
}

TEST_F(ViewMenu, StatusBarAndUserToolbox) {
    pressMenu("&View", "StatusBar");
    EXPECT_TRUE(mainForm()->StatusLine->isHidden());
    EXPECT_FALSE(view("StatusBar")->isChecked());
    pressMenu("&View", "StatusBar");
    EXPECT_FALSE(mainForm()->StatusLine->isHidden());

    // Both are set beforehand so that the sum of 0 below proves that opening the editor ends a
    // running user tool command.
    UserToolLive = UserToolCommandActive = 1;
    pressMenu("&View", "ユーザーToolBoxの作成");
    ASSERT_NE(MakeTool, nullptr);
    EXPECT_EQ(MakeTool->objectName(), "MakeTool");
    EXPECT_EQ(MakeTool->size(), QSize(562, 365));
    EXPECT_TRUE(MakeTool->isVisible());
    EXPECT_EQ(UserToolEnable, 1);
    EXPECT_EQ(MakeToolOpen, 1);
    EXPECT_EQ(UserToolLive + UserToolCommandActive, 0);
    // Kept for comparison by address: neither a second press nor closing the window may replace or
    // release the editor.
    TMakeTool* first = MakeTool;
    pressMenu("&View", "ユーザーToolBoxの作成");
    EXPECT_EQ(MakeTool, first) << "an open editor is not made again";
    MakeTool->close();
    EXPECT_EQ(MakeTool, first) << "closed while enabled it is only hidden";
    EXPECT_EQ(MakeToolOpen, 1);
}

using WindowMenu = AppFixture;

TEST_F(WindowMenu, ArrangesTheDrawingWindows) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(makeDrawing(), nullptr);
    std::vector<QMdiSubWindow*> subs;
    // The form's parent is the MDI frame that the arrangements move. The frames stay in the order
    // of drawingWindows(), and the checks on the stairs and on the minimising order below count by
    // that order.
    for (TMDIChild* c : drawingWindows()) subs.push_back(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
    const QRect area = mainForm()->MdiArea->viewport()->rect();
    // Checks one direction of tiling: windows side by side fill the full height of the area,
    // windows above each other its full width, and no two overlap. The other dimension is left
    // open because it depends on how the area is divided among three windows.
    auto tiled = [&](bool sideBySide) {
        for (size_t i = 0; i < subs.size(); ++i) {
            const QRect g = subs[i]->geometry();
            EXPECT_EQ(sideBySide ? g.height() : g.width(), sideBySide ? area.height() : area.width());
            for (size_t j = i + 1; j < subs.size(); ++j) EXPECT_FALSE(g.intersects(subs[j]->geometry()));
        }
    };
    pressMenu("&Window", "縦に並べて表示");
    tiled(true);
    pressMenu("&Window", "横に並べて表示");
    tiled(false);
    pressMenu("&Window", "重ねて表示");
    EXPECT_LT(subs[0]->pos().y(), subs[2]->pos().y());
    // Stairs of windows that each keep most of the area and stay inside it.
    for (QMdiSubWindow* s : subs) {
        EXPECT_GE(s->width(), area.width() / 2);
        EXPECT_GE(s->height(), area.height() / 2);
        EXPECT_TRUE(area.contains(s->geometry()));
    }
    EXPECT_LT(subs[0]->pos().x(), subs[1]->pos().x());

    // Collects positions in subs in the order in which the windows become minimised. It has to be
    // connected before the menu entry is pressed, since the final state no longer tells the order.
    std::vector<int> minimisedOrder;
    for (int i = 0; i < 3; ++i)
        QObject::connect(subs[i], &QMdiSubWindow::windowStateChanged, [&, i](Qt::WindowStates, Qt::WindowStates now) {
            // The signal also comes for other changes, such as activation, so a window that is
            // already minimised can report that state again. Its first report is the one that
            // counts.
            if ((now & Qt::WindowMinimized) && std::find(minimisedOrder.begin(), minimisedOrder.end(), i) ==
                                                    minimisedOrder.end())
                minimisedOrder.push_back(i);
        });
    pressMenu("&Window", "すべてをｱｲｺﾝ化");
    EXPECT_EQ(minimisedOrder, (std::vector<int>{2, 1, 0})) << "the last first";
    pressMenu("&Window", "ｱｲｺﾝの整列");
    for (size_t i = 0; i < subs.size(); ++i) {
        // Both values are inclusive bottom edges in the viewport's coordinates, so equality means
        // that the icon rests on the lower border.
        EXPECT_EQ(subs[i]->geometry().bottom(), area.bottom());
        for (size_t j = i + 1; j < subs.size(); ++j) EXPECT_FALSE(subs[i]->geometry().intersects(subs[j]->geometry()));
    }
    pressMenu("&Window", "全てのアイコンの標準化");
    for (QMdiSubWindow* s : subs) EXPECT_FALSE(s->isMinimized());
}

using HelpMenu = AppFixture;

TEST_F(HelpMenu, WithoutAHelpFileAShortMessage) {
    for (const char* item : {"目次", "ｷｰﾜｰﾄﾞで検索", "ﾍﾙﾌﾟの使い方"}) {
        // Cleared before each entry, otherwise the message of the previous one would satisfy the
        // check.
        SetStatusText("");
        pressMenu("&Help", item);
        EXPECT_EQ(statusText(), "ヘルプファイル Qelva.hlp が見つかりません。") << item;
    }
}

TEST_F(HelpMenu, AboutBoxGoesWithAnyKey) {
    // The checks run inside the callback. Without this flag the test would pass even if the box
    // never opened.
    bool seen = false;
    DialogAnswer answer;
    answer.fill = [&](QDialog* form) {
        seen = true;
        EXPECT_EQ(form, AboutBox);
        EXPECT_EQ(form->size(), QSize(294, 214));
        EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(form->findChild<QPushButton*>("OKButton")->text(), "OK");
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        // sendEvent delivers at once and to the form itself, not to the OK button, so the form's
        // own key handling has to set the result that the next line reads.
        QApplication::sendEvent(form, &key);
        EXPECT_EQ(form->result(), mrOk);
    };
    // Queued before the menu entry is pressed, because the box is filled in and closed before
    // pressMenu returns.
    ScriptedAnswers::push(answer);
    pressMenu("&Help", "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_TRUE(seen);
    EXPECT_EQ(AboutBox, nullptr) << "released";
}

using SmallEntries = AppFixture;

TEST_F(SmallEntries, FigureLibrarySearchPaletteAndInputBox) {
    makeDrawing();
    // Sets up a different tool with a half-finished command, so that the checks after the menu
    // entry show that it switches the tool and drops what was begun.
    ToolMode = 1;
    EditCommand = 12;
    ToolBusyFlag = FirstPointTaken = TypedSizePending = 1;
    ToolSwitched = 0;
    pressMenu("&File", "図形選択");
    ASSERT_NE(ZukeiDlg, nullptr);
    EXPECT_TRUE(ZukeiDlg->isVisible());
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(EditCommand, 0);
    EXPECT_EQ(ToolBusyFlag + FirstPointTaken + TypedSizePending, 0);
    EXPECT_EQ(ToolSwitched, 1);
    // A QPointer turns null when its object is destroyed. Comparing plain addresses would not do,
    // since the new form could be placed where the old one was.
    QPointer<TZukeiDlg> library = ZukeiDlg;
    pressMenu("&File", "図形選択");
    EXPECT_TRUE(library.isNull()) << "each opening a fresh form";
    ASSERT_NE(ZukeiDlg, nullptr);
    EXPECT_TRUE(ZukeiDlg->isVisible());

    // Set again because opening the library cleared them; the search entry has to drop a
    // half-finished command as well.
    ToolBusyFlag = FirstPointTaken = 1;
    pressMenu("&Edit", "文字の検索・置換");
    ASSERT_NE(TikanDlg, nullptr);
    const QRect f = mainForm()->frameGeometry();
    EXPECT_EQ(TikanDlg->pos(), f.topLeft() + QPoint(53, 68));
    EXPECT_EQ(ToolBusyFlag + FirstPointTaken, 0);

    mainForm()->FormMouseUp();
    // The expected place still uses the frame measured above, as the main window has not moved
    // since.
    EXPECT_EQ(ToolDlg1->pos(), f.topLeft() + QPoint(4, 67));

    // Enter in the external programs' input box; an empty box still asks for the reading.
    ExtInputText = "1";
    ExtTransformPending = 0;
    mainForm()->GaibuEdit->clear();
    emit mainForm()->GaibuEdit->returnPressed();
    EXPECT_EQ(ExtTransformPending, 1);
    // An empty box adds nothing, not even a comma, while the request to read is still raised.
    EXPECT_EQ(ExtInputText, "1");
    ExtTransformPending = 0;
    mainForm()->GaibuEdit->setText("25");
    // A key other than Enter leaves both the request and the collected text alone.
    mainForm()->GaibuEditKeyDown(Qt::Key_A);
    EXPECT_EQ(ExtTransformPending, 0);
    mainForm()->GaibuEditKeyDown(Qt::Key_Enter);
    // New input is joined to the text already waiting with a comma: "1" and "25" become "1,25".
    EXPECT_EQ(ExtInputText, "1,25");
    EXPECT_EQ(ExtTransformPending, 1);
}

}  // namespace
