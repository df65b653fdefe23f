// File > 新規作成: slots, captions, window arrangement and the 64-window limit.
#include <QFrame>
#include <QMdiSubWindow>
#include "store/drawings.h"
#include "app/mainform.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "support/app_fixture.h"

using FileNew = AppFixture;

namespace {
// Position and maximised state belong to the QMdiSubWindow around the form, not to the form
// itself, so the layout checks go through the parent widget. The cast gives null when the parent
// is some other kind of widget.
QMdiSubWindow* frameOf(TMDIChild* child) { return qobject_cast<QMdiSubWindow*>(child->parentWidget()); }
}  // namespace

TEST_F(FileNew, FirstDrawingIsSlotOneMaximisedWithTheNewDrawingValues) {
    // Taken before the first drawing is made, because making it hides this panel, as checked
    // below.
    const int welcomeHeight = mainForm()->Panel1->height();
    TMDIChild* first = makeDrawing();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Caption(), "名称未設定1");
    EXPECT_EQ(CurrentDrawing, 1);
    EXPECT_EQ(DrawingPath[1], "名称未設定1");
    EXPECT_TRUE(frameOf(first)->isMaximized());
    EXPECT_TRUE(mainForm()->Panel1->isHidden());
    EXPECT_TRUE(mainForm()->Panel4->isHidden());
    EXPECT_EQ(DrawingPaperWidth[1], 420.0f);
    EXPECT_EQ(DrawingPaperHeight[1], 297.0f);
    EXPECT_EQ(DrawingScale[1], 100.0f);
    // File > New starts from the welcome panel's height; the first paint then fits the paper.
    EXPECT_GT(welcomeHeight, 0);
    EXPECT_EQ(FitToPaper, 0);
    EXPECT_GT(DrawingZoom[1][0], 0.0f);
    EXPECT_EQ(DrawingStep[1], 1);
    ASSERT_NE(DrawingEntities[1], nullptr);
    EXPECT_TRUE(DrawingEntities[1]->IsEmpty());
    EXPECT_EQ(LayerVisible[1][15][15], 1);
}

TEST_F(FileNew, TwoDrawingsAreTiledSideBySide) {
    TMDIChild* first = makeDrawing();
    TMDIChild* second = makeDrawing();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->Caption(), "名称未設定2");
    EXPECT_EQ(CurrentDrawing, 2);
    QRect a = frameOf(first)->geometry(), b = frameOf(second)->geometry();
    EXPECT_FALSE(frameOf(first)->isMaximized());
    EXPECT_EQ(a.top(), b.top());
    EXPECT_EQ(a.height(), b.height());
    // QRect::right() is left + width - 1, so a window at 0 that is 400 wide ends at 399 and its
    // neighbour may start at 400.
    EXPECT_LE(a.right(), b.left()) << "columns side by side";
}

TEST_F(FileNew, AClosedSlotIsTakenAgainLowestFirst) {
    TMDIChild* first = makeDrawing();
    makeDrawing();
    // Slot 1 is free while slot 2 is still in use. The next drawing therefore gets 1, and the one
    // after it must pass over 2 and take 3; the captions carry the same numbers.
    closeDrawing(first);
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    TMDIChild* again = makeDrawing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Caption(), "名称未設定1");
    EXPECT_EQ(CurrentDrawing, 1);
    TMDIChild* third = makeDrawing();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Caption(), "名称未設定3");
    EXPECT_EQ(CurrentDrawing, 3);
}

TEST_F(FileNew, TheSixtyFifthWindowIsRefusedAndNothingChanges) {
    for (int i = 0; i < MaxDrawings; ++i) ASSERT_NE(makeDrawing(), nullptr) << "window " << i + 1;
    // Taken once all slots are full, so the refused attempt is compared with the state just before
    // it.
    const uint8_t current = CurrentDrawing, count = DrawingCount;
    const std::string status = statusText();
    ClearShownDialogs();
    // The answer has to be queued before the menu entry runs, since the message is shown and
    // answered within pressMenu.
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "新規作成");
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::Message);
    EXPECT_EQ(ShownDialogs()[0].text, "これ以上ファイルを開けません。");
    EXPECT_EQ(mainForm()->MDIChildCount(), MaxDrawings);
    EXPECT_EQ(CurrentDrawing, current);
    EXPECT_EQ(DrawingCount, count);
    EXPECT_EQ(statusText(), status);
}
