#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <optional>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "platform/help.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "support/app_fixture.h"
#include "state/movestate.h"
#include "state/text_settings.h"
#include "state/band.h"
#include "state/keystate.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int kF1 = 112, kShift = 16, kPageUp = 33, kPageDown = 34, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

class Keys : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        processEvents();
        MemoryPriority = 0;
        BackMargin = 0.25f;
        ASSERT_GT(w->image1->width(), 100);
        ASSERT_GT(w->image1->height(), 50);
        rebuildView();
    }
    // A full rebuild, as a window shows its drawing.
    void rebuildView() {
        ViewRebuild = 1;
        w->Image1Paint();
        ASSERT_EQ(ViewRebuild, 0);
    }
    void down(int key, Qt::KeyboardModifiers shift = Qt::NoModifier) { w->FormKeyDown(key, shift); }
    void up(int key, Qt::KeyboardModifiers shift = Qt::NoModifier) { w->FormKeyUp(key, shift); }
    void press(int key, Qt::KeyboardModifiers shift = Qt::NoModifier) {
        down(key, shift);
        up(key, shift);
    }
    void setBoxes(const char* x, const char* y) {
        w->Edit1->setEditText(QString::fromUtf8(x));
        w->Edit2->setEditText(QString::fromUtf8(y));
    }
    std::string box(QComboBox* b) const { return b->currentText().toStdString(); }
};

TEST_F(Keys, PageUpAndPageDownStopAtTheZoomLimits) {
    struct Case { int key; float before, after; };
    const Case cases[] = {
        {kPageUp, 0.005f, 0.005f}, {kPageUp, 0.006f, 0.003f}, {kPageUp, 2, 1},
        {kPageDown, 800, 800},     {kPageDown, 799, 1598},    {kPageDown, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " zoom " << c.before);
        DrawingZoom[d][0] = c.before;
        DrawingViewX[d][0] = DrawingViewY[d][0] = 1000;
        LoadedViewDrawing = 0;   // the key loads the slot's view
        press(c.key);
        EXPECT_FLOAT_EQ(Zoom, c.after);
        EXPECT_FLOAT_EQ(DrawingZoom[d][0], c.after);   // written back at once
        if (c.after == c.before) {
            EXPECT_FLOAT_EQ(ViewOriginX, 1000);
            continue;
        }
        // The centre of the window stays where it was.
        const float W = float(w->image1->width()), s = ScaleDenominator;
        const float zBefore = c.before, zAfter = c.after;
        EXPECT_NEAR(ViewOriginX + W / 2 * s / zAfter, 1000 + W / 2 * s / zBefore, 1e-2 * s / zAfter);
        EXPECT_FLOAT_EQ(DrawingViewX[d][0], ViewOriginX);
    }
}

TEST_F(Keys, ArrowsMoveTheBackImageUntilItsMarginIsUsedThenRebuild) {
    const int W = w->image1->width(), H = w->image1->height();
    const int step = int(std::nearbyint(W * 0.05));
    const int startX = int(std::nearbyint(W * 0.25));
    ASSERT_EQ(BackOffsetX[d], startX);
    // Right: the image moves while its offset stays below twice the margin.
    int offset = startX;
    for (int n = 1; offset + step < W * 0.5; ++n) {
        SCOPED_TRACE(n);
        const float x0 = ViewOriginX;
        press(kRight);
        offset += step;
        EXPECT_EQ(BackOffsetX[d], offset);
        EXPECT_EQ(w->BackImage->x(), -offset);
        EXPECT_FLOAT_EQ(ViewOriginX, x0 + step * ScaleDenominator / Zoom);
        EXPECT_FLOAT_EQ(DrawingViewX[d][0], ViewOriginX);
        EXPECT_FLOAT_EQ(ViewWorldRight, W * ScaleDenominator / GroupScale[CurrentGroup] / Zoom + ViewOriginX);
    }
    // The press that reaches twice the margin rebuilds: the rebuild centres the image again.
    press(kRight);
    EXPECT_EQ(BackOffsetX[d], startX);
    EXPECT_EQ(w->BackImage->x(), -startX);

    // Up and Down step by the window's width, not its height.
    const float y0 = ViewOriginY;
    press(kDown);
    EXPECT_FLOAT_EQ(ViewOriginY, y0 + step * ScaleDenominator / Zoom);
    EXPECT_EQ(BackOffsetY[d], int(std::nearbyint(H * 0.25)) + step);
    EXPECT_EQ(w->BackImage->y(), -BackOffsetY[d]);

    // Left with the offset falling to 0 rebuilds; with MemoryPriority every key rebuilds.
    BackOffsetX[d] = step;
    press(kLeft);
    EXPECT_EQ(BackOffsetX[d], startX);
    MemoryPriority = 1;
    press(kUp);
    EXPECT_EQ(BackOffsetY[d], 0);
    EXPECT_EQ(w->BackImage->y(), 0);
}

TEST_F(Keys, AHeldKeyScrollsOnceAndTheReleaseRestoresTheBoxes) {
    setBoxes("12", "34");
    const float x0 = ViewOriginX;
    down(kRight);
    EXPECT_EQ(box(w->Edit1), "");
    EXPECT_EQ(box(w->Edit2), "");
    EXPECT_FALSE(w->Timer1->isActive());
    down(kRight);   // the repeat
    const float once = x0 + std::nearbyint(w->image1->width() * 0.05f) * ScaleDenominator / Zoom;
    EXPECT_FLOAT_EQ(ViewOriginX, once);
    up(kRight);
    EXPECT_EQ(box(w->Edit1), "12");
    EXPECT_EQ(box(w->Edit2), "34");
    EXPECT_EQ(RestoreBoxesPending, 1);
    EXPECT_EQ(w->Timer1->interval(), 50);
    EXPECT_EQ(ScrollKeyDown, 0);
    EXPECT_EQ(LoadedViewDrawing, d);
    press(kRight);
    EXPECT_GT(ViewOriginX, once);
}

TEST_F(Keys, ShiftVerticalAndGroupNameEditingLeaveViewAndBoxes) {
    setBoxes("5", "6");
    const float y0 = ViewOriginY;
    down(kUp, Qt::ShiftModifier);
    EXPECT_EQ(box(w->Edit1), "5");
    EXPECT_FLOAT_EQ(ViewOriginY, y0);
    EXPECT_EQ(ScrollKeyDown, 1);
    up(kUp, Qt::ShiftModifier);
    EXPECT_EQ(ScrollKeyDown, 0);
    EXPECT_FLOAT_EQ(ViewOriginY, y0);

    w->Edit6->setReadOnly(false);   // a group name is being typed
    setBoxes("7", "8");
    int key = kDown;
    w->FormKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, kDown);   // left to the box
    EXPECT_EQ(SavedEdit1Text[d - 1], "7");
    EXPECT_EQ(SavedEdit2Text[d - 1], "8");
    EXPECT_EQ(box(w->Edit1), "7");
    EXPECT_FLOAT_EQ(ViewOriginY, y0);
    w->Edit6->setReadOnly(true);
}

TEST_F(Keys, HomeFitsFromTheCacheWhenItIsCurrent) {
    const int W = w->image1->width(), H = w->image1->height();
    const double viewHeight = W < H * std::sqrt(2.0) ? W / std::sqrt(2.0) : H;
    const float fit = float(viewHeight / PaperHeight);
    // A stale cache at the fit zoom is remade by a fit.
    press(kPageDown);
    DrawingCacheZoom[d] = fit;
    CacheBitmapStale = 1;
    press(kHome);
    EXPECT_FLOAT_EQ(Zoom, fit);
    EXPECT_EQ(CacheBitmapStale, 0);
    EXPECT_EQ(FitToPaper, 0);
    ASSERT_NE(DrawingCacheBitmap[d], nullptr);
    EXPECT_FLOAT_EQ(DrawingCacheZoom[d], fit);

    // Zoomed in and scrolled; Home now stretches the cache onto the back image, no rebuild.
    press(kPageDown);
    press(kRight);
    DrawingCacheBitmap[d]->image.fill(QColor(Qt::red));
    press(kHome);
    EXPECT_FLOAT_EQ(Zoom, fit);
    EXPECT_FLOAT_EQ(ViewOriginX, 0);
    EXPECT_FLOAT_EQ(ViewOriginY, 0);
    EXPECT_EQ(BackOffsetX[d], int(std::nearbyint(W * 0.25)));
    EXPECT_EQ(w->BackImage->x(), -BackOffsetX[d]);
    const QImage& back = w->BackImage->Picture().image;
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixelColor(back.width() / 2, back.height() / 2), QColor(Qt::red));
    EXPECT_FLOAT_EQ(DrawingZoom[d][0], fit);

    // In 3D the cache is not used.
    Is3DView = 1;
    press(kPageDown);
    press(kHome);
    EXPECT_NE(w->BackImage->Picture().image.pixelColor(back.width() / 2, back.height() / 2), QColor(Qt::red));
}

TEST_F(Keys, F1PicksTheTopicOfTheToolAndTheOpenDialog) {
    struct Case { int32_t tool, command; uint8_t* flag; int context; };
    const Case cases[] = {
        {1, 0, &Is3DView, 96},        {1, 0, &PointerOverInputBar, 13}, {20, 0, &SingleLineDlgOpen, 117},
        {5, 0, &SikakuNDlgOpen, 124}, {5, 3, &CircleDlgOpen, 127},      {5, 0, &SunpoNDlgOpen, 140},
        {5, 0, nullptr, 42005},       {5, 13, nullptr, 44013},          {20, 58, nullptr, 44058},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        ToolMode = c.tool;
        EditCommand = c.command;
        if (c.flag) *c.flag = 1;
        int key = kF1;
        w->FormKeyDown(key, Qt::NoModifier);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(w->HelpContext, c.context);
        EXPECT_EQ(LastHelpContext, c.context);
        if (c.flag) *c.flag = 0;
    }
    // Tools without a topic keep the last one; with no help file the status bar says so.
    w->HelpContext = 7;
    ToolMode = 26;
    EditCommand = 0;
    press(kF1);
    EXPECT_EQ(w->HelpContext, 7);
    EXPECT_NE(statusText().find("ヘルプファイル"), std::string::npos);
}

TEST_F(Keys, WhileTheMacroTextShowsOnlyHelpActs) {
    w->MacroMemo->show();
    ToolMode = 48;
    const float zoom = Zoom;
    press(kPageDown);
    press(kShift);
    EXPECT_FLOAT_EQ(Zoom, zoom);
    EXPECT_EQ(ToolStepCounter, 0);
    EXPECT_EQ(ScrollKeyDown, 0);
    press(kF1);
    EXPECT_EQ(LastHelpContext, 104000);
    w->MacroMemo->hide();
}

TEST_F(Keys, ShiftStepsThroughTheReferencePoints) {
    ToolMode = 48;   // stamp: five points, back to the centre
    for (int n = 1; n <= 5; ++n) press(kShift);
    EXPECT_EQ(ToolStepCounter, 0);

    ToolMode = 56;   // held figure of 200 x 100
    NumFigureWidth = 200;
    NumFigureHeight = 100;
    static int drawn;
    drawn = 0;
    const auto placementPreview = DrawFigurePreview;
    DrawFigurePreview = [](DrawingWindowBase*, int, int) { ++drawn; };
    int calls = 0;
    const std::pair<float, float> base[9] = {{0, 50}, {0, 100}, {100, 100}, {200, 100}, {200, 50},
                                             {200, 0}, {100, 0}, {100, 50}, {0, 0}};
    for (const auto& [x, y] : base) {
        SCOPED_TRACE(++calls);
        press(kShift);
        EXPECT_FLOAT_EQ(FigureBaseX, x);
        EXPECT_FLOAT_EQ(FigureBaseY, y);
    }
    EXPECT_EQ(drawn, 9);   // shown anew at every step
    DrawFigurePreview = placementPreview;
    ToolStepCounter = 9;   // not stepping
    press(kShift);
    EXPECT_EQ(ToolStepCounter, 9);

    ToolMode = 10;   // text: two releases put the pointer at the upper left, eight at the centre
    ToolStepCounter = 0;
    TextFrameWidth = 80;
    TextFrameHeight = 20;
    FirstPointTaken = 1;
    PreviewPointX = 300, PreviewPointY = 200;
    press(kShift);
    press(kShift);
    EXPECT_EQ(ToolStepCounter, 2);
    EXPECT_EQ(NewEndX, 300);
    EXPECT_EQ(NewEndY, 220);
    for (int n = 3; n <= 8; ++n) press(kShift);
    EXPECT_EQ(NewEndX, 260);
    EXPECT_EQ(NewEndY, 210);
    EXPECT_EQ(TextBoxShown, 1);
    EXPECT_EQ(ToolAuxFlag, 1);
    EXPECT_EQ(PreviewEraseSkipOnce, 1);
    FirstPointTaken = 0;

    ToolMode = 1;   // other tools: nothing
    press(kShift);
    EXPECT_EQ(ToolStepCounter, 8);
    EXPECT_EQ(StampCentreOffset(1, 40), QPointF(-20, 0));
    EXPECT_EQ(StampCentreOffset(4, 40), QPointF(0, 20));
}

// Keys reach the window before the box that has the focus.
TEST_F(Keys, TheWindowSeesTheBoxKeysFirst) {
    QWidget* edit = w->Edit1->lineEdit();
    auto send = [edit](QEvent::Type type, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent e(type, key, m, text);
        QApplication::sendEvent(edit, &e);
    };
    setBoxes("9", "");
    const float zoom = Zoom;
    send(QEvent::KeyPress, Qt::Key_PageDown);
    EXPECT_FLOAT_EQ(Zoom, zoom * 2);
    EXPECT_EQ(box(w->Edit1), "");
    send(QEvent::KeyRelease, Qt::Key_PageDown);
    EXPECT_EQ(box(w->Edit1), "9");

    // A release the box passes on to its parents steps once.
    ToolMode = 48;
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(ToolStepCounter, 1);
    // Other keys are the box's own.
    send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(box(w->Edit1), "9a");
}

// Events are told apart by what they are, not by where they live: here every
// event takes the same address and time stamp, as a held key's release and
// press do under X11.
TEST_F(Keys, EqualEventsAtOneAddressAreEachHandledOnce) {
    QWidget* edit = w->Edit1->lineEdit();
    std::optional<QKeyEvent> event;
    auto send = [&](QObject* to, QEvent::Type type, int key) {
        event.emplace(type, key, Qt::NoModifier);
        event->setTimestamp(1000);
        QApplication::sendEvent(to, &*event);
        event.reset();
    };
    setBoxes("9", "");
    const float zoom = Zoom;
    send(edit, QEvent::KeyPress, Qt::Key_PageDown);
    EXPECT_FLOAT_EQ(Zoom, zoom * 2);
    send(edit, QEvent::KeyRelease, Qt::Key_PageDown);
    EXPECT_EQ(box(w->Edit1), "9") << "the release is not the press";

    // Each release is passed on from the box to the window and steps once.
    ToolMode = 48;
    for (int step : {1, 2}) {
        send(edit, QEvent::KeyRelease, Qt::Key_Shift);
        EXPECT_EQ(ToolStepCounter, step);
    }
    send(w, QEvent::KeyRelease, Qt::Key_Shift);
    EXPECT_EQ(ToolStepCounter, 3) << "sent to the window after one it saw passed on";
}

}  // namespace
