/*
 * Opens drawing windows inside the application's frame and checks what passes between the two. A
 * new window makes its slot the current drawing and adds its menus to the frame's menu bar. When
 * shown, it copies the frame's file list onto its macro items.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {
class DrawingWindowInFrame : public AppFixture {};
}  // namespace

TEST_F(DrawingWindowInFrame, NewDrawingWindowTakesItsSlotsView) {
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "名称未設定1");
    EXPECT_GT(w->FormHeight(), 20);
    EXPECT_EQ(CurrentDrawing, 1);
    EXPECT_EQ(LastActiveDrawing, 1);
    EXPECT_EQ(ScaleDenominator, 100.0f);
    EXPECT_EQ(w->label1->text().toStdString(), "A3横");
    // The window's menus reach the frame's menu bar.
    EXPECT_NE(menuAction("&Other", "十字カーソル"), nullptr);

    TMDIChild* w2 = makeDrawing();
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->Caption(), "名称未設定2");
    // Activating the first window by hand must bring the current slot back to 1, although the
    // second was created later.
    w->FormActivate();
    EXPECT_EQ(CurrentDrawing, 1);
}

TEST_F(DrawingWindowInFrame, MacroItemsShowTheMacroFiles) {
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    QListWidget* list = mainForm()->FileListBox1;
    list->clear();
    for (const char* f : {"a.mcr", "b.mcr", "c.mcr", "d.mcr", "e.mcr", "f.mcr"}) list->addItem(QString::fromUtf8(f));
    w->FormShow();
    EXPECT_EQ(w->Macro[0]->text().toStdString(), "a.mcr");
    EXPECT_EQ(w->Macro[5]->text().toStdString(), "f.mcr");
    // Six files fill items 0 to 5; items 6 to 9 have no file and must be hidden.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(w->Macro[k]->isVisible()) << k;
    for (int k = 6; k < 10; ++k) EXPECT_FALSE(w->Macro[k]->isVisible()) << k;
}
