// The palette column: default places beside the main window, folding by the
// title, dragging with the palettes that follow, and the launcher strip.
#include <gtest/gtest.h>
#include <QApplication>
#include "state/appstate.h"
#include "app/mainform.h"
#include "palettes/colordlg.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/palettecolumn.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/paintbox.h"
#include "support/app_fixture.h"
#include "tools/annotation/textdlg.h"
#include "state/requests.h"

namespace {

// Shows the four palettes on a pretended screen of fixed size with fixed palette sizes, so that
// the places below can be worked out as plain sums.
class PaletteColumn : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppFixture::SetUp());
        ScreenWidthOverride = 1600;
        ScreenHeightOverride = 1200;
        for (QWidget* p : {static_cast<QWidget*>(ToolDlg1), static_cast<QWidget*>(ToolDlg2),
                           static_cast<QWidget*>(ToolDlg3), static_cast<QWidget*>(ColorDlg)})
            p->show();
        processEvents();
        // Index 1 is the snap palette, 2 the drawing, 3 the modify and 4 the property palette; 0
        // is not a palette. Set last, so the figures do not depend on what showing the palettes
        // did.
        PaletteHeights = {0, 117, 143, 143, 66};
        PaletteWidths = {0, 53, 53, 53, 96};
    }
    // The main window's frame at (100, 40), 800 x 600.
    void placeMainWindow() {
        mainForm()->showNormal();
        processEvents();
        // setGeometry takes the area inside the frame, so the frame's margins are added to the
        // position and taken off the size. With a frame 4 wide at the left and right, x becomes
        // 104 and the width 792.
        const QRect f = mainForm()->frameGeometry(), g = mainForm()->geometry();
        mainForm()->setGeometry(100 + g.x() - f.x(), 40 + g.y() - f.y(), 800 - f.width() + g.width(),
                                600 - f.height() + g.height());
        processEvents();
        // Fatal only inside this function; a caller has to wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(mainForm()->frameGeometry(), QRect(100, 40, 800, 600));
    }
    // A drag of the drawing palette's title by (dx, dy) from (10, 5).
    static void dragDrawingPalette(int dx, int dy) {
        ToolDlg2->Panel1MouseDown(Qt::LeftButton, ssLeft, 10, 5);
        ToolDlg2->Panel1MouseMove(ssLeft, 10 + dx, 5 + dy);
    }
};

TEST_F(PaletteColumn, DefaultPlacesBesideTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(placeMainWindow());
    CaptionHeight = 20;
    MenuHeight = 22;
    // The column's top: the frame's top 40, the caption 20, the menu 22 and a gap of 30 make 112.
    // The drawing palette stands below the snap palette, at 112 + 117 = 229.
    const int B = 40 + 20 + 22 + 30;
    ToolLeft = 1;
    // Called again by hand, because the places are worked out in FormCreate from the values just
    // set.
    ToolDlg2->FormCreate();
    ToolDlg0->FormCreate();
    EXPECT_EQ(ToolDlg2->geometry(), QRect(104, B + 117, 53, 143));
    EXPECT_EQ(ToolDlg0->geometry(), QRect(104, B + 2, 98, 25));
    EXPECT_EQ(PaletteHeights[2], 143);
    EXPECT_EQ(PaletteWidths[2], 53);
    ToolLeft = 0;
    PaletteHeights[1] = 0;   // the snap palette closed: the drawing palette moves up
    ToolDlg2->FormCreate();
    ToolDlg0->FormCreate();
    EXPECT_EQ(ToolDlg2->pos(), QPoint(838, B));
    EXPECT_EQ(ToolDlg0->pos(), QPoint(824, B + 2));
    ToolDlg2->close();
    // Closing takes the palette out of the column by zeroing both its sizes, just as a zero height
    // for the snap palette let this one move up above.
    EXPECT_EQ(PaletteHeights[2] + PaletteWidths[2], 0);
}

TEST_F(PaletteColumn, RightPressOnTheTitleFoldsAndUnfoldsTaller) {
    // Unfolding by a press gives 146, three more than the 143 of a palette shown anew. With
    // ToolBox3 at 1 the palette stays folded at 17 through hiding and showing; with 0 it comes
    // back at 143.
    const struct {
        uint8_t automatic;
        int heights[4];   // folded, unfolded, folded again, after showing anew
    } rows[] = {{0, {17, 146, 17, 143}}, {1, {17, 146, 17, 17}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.automatic));
        // Off while the palette is shown again, so each row starts unfolded whatever the row
        // before left; the row's own value is set only after that.
        ToolBox3 = 0;
        ToolDlg2->hide();
        ToolDlg2->show();
        ToolBox3 = r.automatic;
        for (int i = 0; i < 3; ++i) {
            // Set before each press, because folding and unfolding must both clear it.
            ViewRebuild = 1;
            ToolDlg2->Panel1MouseDown(Qt::RightButton, ssRight, 10, 5);
            EXPECT_EQ(ToolDlg2->height(), r.heights[i]) << i;
            EXPECT_EQ(PaletteHeights[2], r.heights[i]) << i;
            EXPECT_EQ(ViewRebuild, 0);
        }
        ToolDlg2->hide();
        ToolDlg2->show();
        EXPECT_EQ(ToolDlg2->height(), r.heights[3]);
    }
}

TEST_F(PaletteColumn, DraggingTheTitleMovesThePaletteAndItsFollowers) {
    // The snap palette is not a follower: it must stay here through every way of joining below.
    const QPoint snapAt = ToolDlg1->pos();
    ToolDlg2->move(200, 300);
    // Joined vertically: the modify palette below, the property palette below that.
    ToolBox = 1;
    dragDrawingPalette(20, 10);
    const int X = 220, Y = 310;
    EXPECT_EQ(ToolDlg2->pos(), QPoint(X, Y));
    EXPECT_EQ(ToolDlg3->pos(), QPoint(X, Y + 143));
    EXPECT_EQ(ColorDlg->pos(), QPoint(X, Y + 286));
    EXPECT_EQ(ToolDlg1->pos(), snapAt);
    // Too low a screen: beside the column, its bottom level with the modify palette's;
    // too narrow on the right: on the left.
    ScreenHeightOverride = Y + 286 + 66 - 1;
    // A move at the press point leaves the drawing palette where it is and only places the
    // followers again by the new settings.
    ToolDlg2->Panel1MouseMove(ssLeft, 10, 5);
    EXPECT_EQ(ColorDlg->pos(), QPoint(X + 53, Y + 286 - 66));
    // Beside the column it would end at 220 + 53 + 55 = 328 on a screen 327 wide, so it goes left
    // to 220 - 55 = 165. The width here is 55, not the 96 held in PaletteWidths.
    ScreenWidthOverride = X + 53 + 55 - 1;
    ToolDlg2->Panel1MouseMove(ssLeft, 10, 5);
    EXPECT_EQ(ColorDlg->pos(), QPoint(X - 55, Y + 286 - 66));
    // Joined across: to the right by the widths; with the strip, the strip above.
    ToolBox = 0;
    ToolBox2 = 1;
    UseToolBox4 = 1;
    // Joined across, the property palette goes to x 326 even though the screen is still set to
    // 327: the narrow screen does not turn it back here.
    ToolDlg2->Panel1MouseMove(ssLeft, 10, 5);
    EXPECT_EQ(ToolDlg3->pos(), QPoint(X + 53, Y));
    EXPECT_EQ(ColorDlg->pos(), QPoint(X + 106, Y));
    EXPECT_EQ(ToolDlg0->pos(), QPoint(X - 8, Y - 22));
    EXPECT_EQ(ToolDlg1->pos(), snapAt);

    // The release ends the drag; further moves move nothing.
    CrosshairOffScreen = 0;
    ToolDlg2->Panel1MouseUp(Qt::LeftButton, {}, 10, 5);
    EXPECT_EQ(CrosshairOffScreen, 1);
    ToolDlg2->Panel1MouseMove({}, 50, 50);
    EXPECT_EQ(ToolDlg2->pos(), QPoint(X, Y));
}

TEST_F(PaletteColumn, MiddlePressEndsADragAndTheTitleClosesTheFlyouts) {
    ToolDlg2->move(200, 300);
    dragDrawingPalette(5, 5);
    ToolDlg2->Panel1MouseDown(Qt::MiddleButton, ssMiddle, 10, 5);
    EXPECT_EQ(ToolDlg2->Drag.FrameShape.Dragging, 0);
    LineDlg = new TLineDlg(ToolDlg2);
    ASSERT_EQ(LineFlyoutOpen, 1);
    // With the drag ended by the middle press, this move only closes the fly-out; the palette
    // stays where the drag left it, at (205, 305).
    ToolDlg2->Panel1MouseMove({}, 40, 40);
    EXPECT_EQ(ToolDlg2->pos(), QPoint(205, 305));
    EXPECT_EQ(LineFlyoutOpen, 0);
    processEvents();
}

TEST_F(PaletteColumn, ReleasePlacesTheTextDialogAndTheFollowersWithoutTheSnapPalette) {
    ToolDlg2->move(200, 300);
    TextDlg->show();
    ToolDlg1->hide();
    ToolBox = 1;
    dragDrawingPalette(20, 10);
    // Moved away so that only the release can bring it back below the drawing palette, at 310 +
    // 143 = 453.
    ToolDlg3->move(0, 0);
    // The window system left the palette behind the pointer.
    ToolDlg2->move(0, 0);
    // The palette returns to the last place the drag gave it, (220, 310), and not to a shift from
    // (0, 0), which would give (20, 10).
    ToolDlg2->Panel1MouseUp(Qt::LeftButton, {}, 30, 15);
    EXPECT_EQ(ToolDlg2->pos(), QPoint(220, 310));
    EXPECT_EQ(TextDlg->pos(), QPoint(273, 429));
    EXPECT_EQ(ToolDlg3->pos(), QPoint(220, 453));
}

TEST_F(PaletteColumn, TheStripShowsOnePaletteByItsTab) {
    UseToolBox4 = 1;
    ToolDlg0->move(300, 100);
    ToolDlg0->show();
    // Each tab is 18 wide, so x / 18 picks the palette: 17 is still the first, 18 the second, 53
    // the third and 54 the fourth. The rows test both sides of the borders. The palette opens 22
    // below the strip's top and 8 to its right, the property palette 7.
    const struct {
        int x;
        QWidget* shown;
        int left;
    } rows[] = {{0, ToolDlg1, 308}, {17, ToolDlg1, 308}, {18, ToolDlg2, 308},
                {53, ToolDlg3, 308}, {54, ColorDlg, 307}, {71, ColorDlg, 307}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        ToolDlg0->Image1MouseMove({}, r.x, 9);
        for (QWidget* p : {static_cast<QWidget*>(ToolDlg1), static_cast<QWidget*>(ToolDlg2),
                           static_cast<QWidget*>(ToolDlg3), static_cast<QWidget*>(ColorDlg)})
            EXPECT_EQ(p->isVisible(), p == r.shown) << p->objectName().toStdString();
        EXPECT_EQ(r.shown->pos(), QPoint(r.left, 122));
    }
    // The strip's black ground is left out.
    EXPECT_FALSE(ToolDlg0->mask().contains(QPoint(97, 24)));
    EXPECT_TRUE(ToolDlg0->mask().contains(QPoint(9, 11)));
}

TEST(MyShape, TheFocusFrameGoesOnePixelOutsideAndASecondOneRemovesIt) {
    TMyShape shape;
    shape.SetFrameRect(Rect(0, 0, 10, 6));
    shape.BeginFrameDrag();
    shape.DrawFrameAt(Point(5, 5));
    EXPECT_EQ(shape.DrawCount, 1);
    EXPECT_EQ(shape.Dragging, 1);
    TPaintBox box, expected;
    box.resize(30, 20);
    expected.resize(30, 20);
    const QImage blank = box.Image();
    // The 10 x 6 shape at (5, 5) covers 5 to 15 across and 5 to 11 down; one pixel more on each
    // side gives (4, 4, 16, 12).
    expected.Canvas()->DrawFocusRect(Rect(4, 4, 16, 12));
    shape.DrawFocusFrame(*box.Canvas(), Point(5, 5));
    EXPECT_EQ(box.Image(), expected.Image());
    // Drawing the same frame at the same point undoes it, so a frame must be removed at its old
    // point before it is drawn at a new one.
    shape.DrawFocusFrame(*box.Canvas(), Point(5, 5));
    EXPECT_EQ(box.Image(), blank);
    shape.EndFrameDrag();
    EXPECT_EQ(shape.Dragging, 0);
}

}  // namespace
