// The gestures the release finishes: the both-button click and drags, the
// palette a drag shows with the automatic palettes, and the end of a pan.
#include <string>
#include <vector>
#include "state/appstate.h"
#include "app/mainform.h"
#include "state/env_settings.h"
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "palettes/colordlg.h"
#include "palettes/maketool.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"

namespace {

struct View {
    float zoom, x, y;
};

View current() { return {Zoom, ViewOriginX, ViewOriginY}; }

void expectView(const View& want, uint8_t d) {
    EXPECT_FLOAT_EQ(Zoom, want.zoom);
    EXPECT_FLOAT_EQ(ViewOriginX, want.x);
    EXPECT_FLOAT_EQ(ViewOriginY, want.y);
    // The slot keeps what the window shows.
    EXPECT_FLOAT_EQ(DrawingZoom[d][0], want.zoom);
    EXPECT_FLOAT_EQ(DrawingViewX[d][0], want.x);
    EXPECT_FLOAT_EQ(DrawingViewY[d][0], want.y);
}

class Gestures : public ReleaseFixture {
public:
    // Both buttons pressed at `from`, released at `to`.
    void bothButtons(TPoint from, TPoint to) {
        // The right button goes down while ssLeft is already held, which is how a press of both
        // buttons arrives; the left is then let go first, with the right still held.
        w->Image1MouseDown(Qt::RightButton, ssLeft | ssRight, from.x, from.y);
        w->Image1MouseUp(Qt::LeftButton, ssRight, to.x, to.y);
    }
    void pan(TPoint from, TPoint to) {
        w->Image1MouseDown(Qt::LeftButton, ssShift | ssLeft, from.x, from.y);
        w->Image1MouseUp(Qt::LeftButton, ssShift, to.x, to.y);
    }
};

const View start{2, 1000, 500};
// A box from (100, 100) to (200, 105) fills the 600-pixel width: zoom 12,
// centred upright in the 400-pixel height.
const View boxed{12, 6000, 5500 - (100 * 400 / 600.0f - 5) / 2 * 50};

}  // namespace

TEST_F(Gestures, EachDragDoesItsGestureToTheView) {
    // At scale 100 and zoom 2 a pixel is 100 / 2 = 50 drawing units, the factor in the expected
    // origins. Zooming out, 800 pixels shrink into 200, so the zoom is 2 / 4 = 0.5 and a pixel 200
    // units; the old origin must land on the box's corner (100, 200), hence 1000 - 100 * 200 and
    // 500 - 200 * 200.
    const struct {
        const char* name;
        float zoom;   // the view's zoom before
        // Run in order, each from the view the one before left. In the three-drag case the box
        // zooms, the first down-left drag returns to the start and the second to the box, so a
        // previous view swaps with the current one.
        std::vector<std::pair<TPoint, TPoint>> drags;
        View want;
        uint8_t clickState;
    } cases[] = {
        {"a level drag is actual size: the start goes to the corner", 2, {{{100, 100}, {200, 104}}},
         {4, 1000 + 100 * 50, 500 + 100 * 50}, 10},
        {"five pixels down is a zoom into the box", 2, {{{100, 100}, {200, 105}}}, boxed, 10},
        {"no zoom into a box at 1600", 1600, {{{100, 100}, {200, 150}}}, {1600, 1000, 500}, 10},
        {"no zoom out at 0.01", 0.01f, {{{200, 200}, {100, 150}}}, {0.01f, 1000, 500}, 10},
        // The 800-pixel window goes into the 200-pixel box.
        {"zoom out", 2, {{{300, 300}, {100, 200}}}, {0.5f, 1000 - 100 * 200, 500 - 200 * 200}, 10},
        {"a window wider than the paper puts the paper into the box", 1, {{{300, 300}, {100, 200}}},
         {200 / 420.0f, -100 * 100 * 420 / 200.0f, -200 * 100 * 420 / 200.0f}, 10},
        {"down-left without a saved view", 2, {{{200, 100}, {100, 200}}}, start, 0},
        {"after one zoom two previous views come back to it", 2,
         {{{100, 100}, {200, 105}}, {{200, 100}, {100, 200}}, {{200, 100}, {100, 200}}}, boxed, 10},
        {"up-right is the whole paper", 2, {{{100, 200}, {200, 100}}}, {400 / 297.0f, 0, 0}, 10},
    };
    // A quarter millimetre per pixel makes actual size 1 / 0.25 = 4 pixels per millimetre, the
    // zoom the level drag must reach.
    MmPerPixel = 0.25f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both elements of the slot are written, so nothing an earlier case left in either carries
        // over. Zoom itself is not set: the gesture has to work from the slot.
        DrawingZoom[d] = {c.zoom, 0};
        DrawingViewX[d] = {1000, 0};
        DrawingViewY[d] = {500, 0};
        ClickState = 0;
        for (const auto& [from, to] : c.drags) bothButtons(from, to);
        expectView(c.want, d);
        EXPECT_EQ(ZoomGesture, 0);
        EXPECT_EQ(ClickState, c.clickState);
    }
}

TEST_F(Gestures, ABothButtonClickTogglesTheUserToolboxAndLeavesTheView) {
    UserToolEnable = 1;
    UserToolCount = 4;
    // Two pixels across and two up still count as a click; taken as an up-right drag this would
    // show the whole paper and fail expectView.
    bothButtons({100, 100}, {102, 98});
    ASSERT_NE(MakeTool, nullptr);
    EXPECT_TRUE(MakeTool->isVisible());
    EXPECT_TRUE(MakeTool->Borderless());
    EXPECT_EQ(MakeTool->size(), QSize(53, 4 * 25 + 19));
    EXPECT_EQ(MakeTool->pos(), QPoint(w->BackPL->x() + 102 + 6 + MainForm->x(), w->BackPL->y() + 98 + MainForm->y() + 25));
    EXPECT_EQ(UserToolLive, 1);
    EXPECT_EQ(ClickState, 10);
    expectView(start, d);
    bothButtons({100, 100}, {100, 100});
    EXPECT_FALSE(MakeTool->isVisible());
    EXPECT_EQ(UserToolLive, 0);
    expectView(start, d);
}

TEST_F(Gestures, AZoomBoxAtTheLimitIsErasedFromTheScreen) {
    DrawingZoom[d][0] = 1600;
    w->Image1MouseDown(Qt::RightButton, ssLeft | ssRight, 100, 100);
    const QImage before = w->image1->Image().copy();
    // The moves left the box drawn in not-xor; the release comes a little further on.
    w->Image1MouseMove(ssLeft | ssRight, 150, 120);
    w->Image1MouseMove(ssLeft | ssRight, 200, 150);
    // Without this check the test would pass even if the moves drew no box at all.
    ASSERT_NE(w->image1->Image(), before);
    // Not-xor drawn twice restores the pixels, so the box must be erased at its last drawn corner
    // (200, 150); drawing it at (210, 170) instead would leave two boxes on the screen.
    w->Image1MouseUp(Qt::LeftButton, ssRight, 210, 170);
    EXPECT_EQ(w->image1->Image(), before);
}

TEST_F(Gestures, WithTheAutomaticPalettesADragShowsOnePaletteAtItsStart) {
    ToolBox3 = 1;
    MainForm->ShowFourPalettes(true);
    w->Image1MouseDown(Qt::RightButton, ssLeft | ssRight, 100, 100);
    // The moves classed the drag down-right: the drawing palette.
    ZoomGestureClass = 2;
    PaletteGesture = 1;
    w->Image1MouseUp(Qt::LeftButton, ssRight, 200, 150);
    EXPECT_FALSE(ToolDlg2->isHidden());
    for (QWidget* other : {static_cast<QWidget*>(ToolDlg1), static_cast<QWidget*>(ToolDlg3),
                           static_cast<QWidget*>(ColorDlg)})
        EXPECT_TRUE(other->isHidden()) << other->objectName().toStdString();
    // Measured from the press at (100, 100), not from the release at (200, 150).
    EXPECT_EQ(ToolDlg2->x(), w->Frame()->x() + 100 + MainForm->x() + w->BackPL->x() - 53);
    EXPECT_EQ(ToolDlg2->y(), w->Frame()->y() + 100 + MainForm->y() + 50 + w->BackPL->y());
    expectView(start, d);
}

TEST_F(Gestures, APanWithinTheBackImagesMarginRepaintsNothingBeyondItRebuilds) {
    // The back image is 1200 pixels wide and the paint box 600, so offsets from 0 to 600 keep the
    // box covered: 100 does, 700 would need pixels up to 1300, and -1 starts left of the image.
    // Vertically 200 + 400 = 600 fits into 800 in each case.
    const struct {
        int32_t offsetX;
        bool rebuilt;
    } cases[] = {{100, false}, {700, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetX);
        LoadDrawingView(d);
        MemoryPriority = 0;
        BackMargin = 0.5f;
        w->BackImage->Picture().SetSize(1200, 800);
        // Red marks the old picture: a rebuild paints over pixel (5, 5), a mere shift leaves it.
        w->BackImage->Picture().image.fill(Qt::red);
        w->Image1MouseDown(Qt::LeftButton, ssShift | ssLeft, 100, 100);
        // The moves carried the back image along.
        BackOffsetX[d] = c.offsetX;
        BackOffsetY[d] = 200;
        w->Image1MouseUp(Qt::LeftButton, ssShift, 150, 120);
        expectView({2, 1000 - 50 * 50, 500 - 20 * 50}, d);
        EXPECT_EQ(PanGesture, 0);
        EXPECT_EQ(ClickState, 10);
        EXPECT_EQ(w->BackImage->Image().pixelColor(5, 5) != QColor(Qt::red), c.rebuilt);
        // The derived edge has to follow the pan even where nothing is repainted: 600 * 50 - 1500
        // = 28500.
        EXPECT_FLOAT_EQ(ViewWorldRight, 600 * 50 + ViewOriginX);
        // The pan wrote its result into the slot, so the slot is put back for LoadDrawingView at
        // the top of the next case.
        DrawingZoom[d][0] = 2;
        DrawingViewX[d][0] = 1000;
        DrawingViewY[d][0] = 500;
    }
}
