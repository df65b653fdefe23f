// Start-up: the forms of the whole run, the main window's start state.
#include <QComboBox>
#include <QGuiApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "palettes/colordlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "platform/cursors.h"
#include "state/paste_settings.h"
#include "store/entities.h"
#include "state/windowvars.h"
#include "support/app_fixture.h"

using Startup = AppFixture;

TEST_F(Startup, CreatesTheFormsInProgramOrderAndNoDrawing) {
    // The forms are children of the main window in the order they were made;
    // the 3D view comes first because the main window makes it when it shows.
    std::vector<std::string> made;
    for (QObject* o : mainForm()->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !qobject_cast<QMenu*>(w)) made.push_back(w->metaObject()->className());
    const std::vector<std::string> expected = {
        "TD3VIEW",      "TTenshuDlg",     "TNitieiDlg",    "TTenkuDlg",   "TGradationDlg", "TToolDlg1",
        "TToolDlg2",    "TToolDlg3",      "TColorDlg",     "TToolDlg0",   "TTextDlg",      "TC_PaletDlg",
        "TpaturnDlg",   "TD3SetteiDlg",   "TD3DataDlg",    "TBtImageDlg", "TZuNameDlg",    "TprintyousiDlg",
        "TbunkatuDlg",  "TDensetuDlg",    "TD3optionDlg",  "TpatternbitDlg"};
    EXPECT_EQ(made, expected);

    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    EXPECT_EQ(CurrentDrawing, 0);
    EXPECT_EQ(DrawingCount, 0);
    EXPECT_FALSE(mainForm()->Panel4->isHidden());
    EXPECT_FALSE(mainForm()->Panel1->isHidden());
    EXPECT_FALSE(mainForm()->Label1->isHidden()) << "no splash: start-up is over at once";
    EXPECT_TRUE(mainForm()->isMaximized());
}

TEST_F(Startup, MainWindowStartValues) {
    EXPECT_EQ(PaperWidth, 420.5f);
    EXPECT_EQ(TemplateIniName, "Default.QEL");
    ASSERT_NE(SelectionBuffer, nullptr);
    ASSERT_NE(DrawingEntities[BatchSlot], nullptr);
    ASSERT_NE(PendingBitmap, nullptr);
    // Palette controls the drawing window works on.
    EXPECT_EQ(ToolDlg2->KentikuBtn->Left(), 1);
    EXPECT_EQ(ToolDlg2->DensetuBtn->Left(), 64);
    EXPECT_EQ(ToolDlg2->KentikuBtn->Top(), ToolDlg2->DensetuBtn->Top());
    EXPECT_EQ(ColorDlg->ComboBox3->count(), 7);
    EXPECT_EQ(ColorDlg->ComboBox4->count(), 5);
    EXPECT_EQ(ColorDlg->theBrushBitmap.Width(), 8);
    EXPECT_EQ(ColorDlg->theBrushBitmap.Height(), 8);
    EXPECT_TRUE(ToolDlg2->windowFlags() & Qt::Tool);
    // Made hidden, already in the column with its size kept.
    EXPECT_EQ(ToolDlg2->size(), QSize(53, 143));
    EXPECT_EQ(PaletteHeights[2], 143);
    EXPECT_EQ(ToolDlg2->y(), ToolDlg1->y() + PaletteHeights[1]);
}

TEST_F(Startup, TheScreenCursorsSkipCursor4) {
    // Cursor 3 is CURSOR5 and cursor 5 is CURSOR3.
    auto bits = [](const QCursor& c) { return c.bitmap().toImage(); };
    EXPECT_EQ(bits(ScreenCursors[3]), bits(LoadCursorResource("CURSOR5")));
    EXPECT_EQ(bits(ScreenCursors[5]), bits(LoadCursorResource("CURSOR3")));
    EXPECT_EQ(bits(ScreenCursors[12]), bits(LoadCursorResource("CURSOR13")));
    EXPECT_NE(bits(ScreenCursors[3]), bits(ScreenCursors[5]));
}

TEST_F(Startup, BackMarginFollowsTheScreenWidth) {
    const struct {
        int width;
        float margin;
    } cases[] = {{1280, 0.25f}, {1279, 0.5f}, {1920, 0.25f}, {1024, 0.5f}};
    for (const auto& c : cases) {
        ScreenWidthOverride = c.width;
        mainForm()->FormCreate();
        EXPECT_EQ(BackMargin, c.margin) << c.width << " pixels";
    }
}

TEST_F(Startup, VerticalFontsAreListedWithoutTheirAtSign) {
    for (int i = 0; i < mainForm()->ComboBox2->count(); ++i)
        EXPECT_FALSE(mainForm()->ComboBox2->itemText(i).startsWith('@'));
    const int gothic = mainForm()->ComboBox2->findText("ＭＳ ゴシック");
    EXPECT_EQ(DefaultFontIndex, gothic);
    if (gothic >= 0) {
        EXPECT_EQ(mainForm()->ComboBox2->currentIndex(), gothic);
    }
}

TEST_F(Startup, CaptionsAreExactlyWhatTheProgramSets) {
    // Qt appends a display name it was given to every window's caption under
    // X11 ("… — Qelvra ver1.69"); the title is held apart from it.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(mainForm()->windowTitle().toStdString(), "Qelvra ver1.69");
    ScriptedAnswers::push(mrOk);
    ShowMessage("これ以上ファイルを開けません。");
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].caption, "Qelvra ver1.69");
}
