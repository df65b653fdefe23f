// The crosshair's guide lines: where they run, their pen and ruler ticks, the
// edge rule, the first moves after an activation, the marks a repaint
// brings back, and the base angle taken over from the snap dialog.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <QPainter>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "support/app_fixture.h"
#include "tools/annotation/dimension_chain.h"
#include "state/keystate.h"
#include "window/mdichild.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

class Crosshair : public DrawingWindowFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ScreenCursorHook = nullptr;
        w->resize(800, 600);
        w->image1->resize(600, 400);
        processEvents();
        blank();
        Jujicursor = JujicursorActive = 1;
        JujiSenshu = 1;
        JujiColor = 0x808080;
        SetScreenCursor(3);
    }
    void blank() {
        TCanvas& c = *w->image1->Canvas();
        c.Brush.Color = clWhite;
        SetBrushStyle(c, bsSolid);
        c.FillRect(TRect{0, 0, w->image1->width(), w->image1->height()});
    }
    QImage image() { return w->image1->Image().copy(); }
    bool drawn(int x, int y) { return w->image1->Image().pixel(x, y) != qRgb(255, 255, 255); }
    // A line's pixel here or one row off, as the line's rounding puts it.
    bool drawnNear(int x, int y) { return drawn(x, y - 1) || drawn(x, y) || drawn(x, y + 1); }
};

// Guide lines through p on a white image of the given size.
QImage guideLines(TPoint p, int W, int H) {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas c(&img);
    SetGuidePen(c);
    DrawGuideLines2D(c, p, W, H);
    c.Flush();
    return img;
}

}  // namespace

TEST_F(Crosshair, NearTheEdgeTheMoveEndsWithTheDefaultCursor) {
    struct Row {
        const char* name;
        int32_t tool;
        TPoint last;
        int x, y;
        bool repaints;
    };
    const int W = w->image1->width(), H = w->image1->height();
    const Row rows[] = {
        {"left margin", tmLine, {5, 200}, 4, 200, true},
        {"bottom margin", tmLine, {300, H - 7}, 300, H - 4, true},
        {"fast towards the right edge", tmLine, {W - 60, 200}, W - 20, 200, true},
        {"placing a figure does not repaint", tmPlaceFigure, {5, 200}, 3, 200, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ToolMode = r.tool;
        LastPointer = r.last;
        LoadedViewDrawing = 0;
        CrosshairOffScreen = 0;
        SetScreenCursor(3);
        const int repaints = w->image1->RepaintCount;
        w->Image1MouseMove({}, r.x, r.y);
        EXPECT_EQ(ScreenCursorNumber, crDefault);
        EXPECT_EQ(LastPointer, (TPoint{r.x, r.y}));
        EXPECT_EQ(CrosshairOffScreen, 1);
        EXPECT_EQ(LoadedViewDrawing, 0);
        EXPECT_EQ(w->image1->RepaintCount, repaints + (r.repaints ? 1 : 0));
    }
    // Away from the edges the move goes on and the drawing cursor comes back.
    LastPointer = TPoint{300, 200};
    w->Image1MouseMove({}, 301, 200);
    EXPECT_EQ(ScreenCursorNumber, 3);
    EXPECT_EQ(LoadedViewDrawing, d);
}

TEST_F(Crosshair, RulerTicksOnlyWhenAGridStepIsWiderThanThreePixels) {
    JujiSenshu = 6;
    GridScaleX = GridScaleY = 300;
    ScaleDenominator = 100;
    const TPoint p{100, 80};
    for (const float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        Zoom = zoom;
        const int step = int(3 * zoom);
        const QImage img = guideLines(p, 300, 200);
        const bool ticks = zoom > 1;
        EXPECT_EQ(img.pixel(p.x + step, p.y - 2) != qRgb(255, 255, 255), ticks);
        EXPECT_EQ(img.pixel(p.x - step, p.y + 2) != qRgb(255, 255, 255), ticks);
        EXPECT_EQ(img.pixel(p.x + 2, p.y + step) != qRgb(255, 255, 255), ticks);
        EXPECT_NE(img.pixel(p.x + 7, p.y), qRgb(255, 255, 255));   // the line itself
    }
}

TEST_F(Crosshair, GuidePenColourAndStyle) {
    struct Row {
        TColor back, juji;
        int32_t senshu;
        TColor colour;
        TPenStyle style;
    };
    const Row rows[] = {
        {0xC0C0C0, 0x808080, 1, 0, psSolid},   {0xC0C0C0, 0x0000FF, 2, 0x0000FF, psDash},
        {clWhite, 0x808080, 3, 0x808080, psDot}, {clWhite, 0x808080, 4, 0x808080, psDashDot},
        {clWhite, 0x808080, 5, 0x808080, psDashDotDot}, {clWhite, 0x808080, 6, 0x808080, psSolid},
        {clWhite, 0x808080, 9, 0x808080, psInsideFrame},   // another value leaves the style
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.senshu);
        BackColour = r.back;
        JujiColor = r.juji;
        JujiSenshu = r.senshu;
        TCanvas& c = *w->image1->Canvas();
        c.Pen.Style = psInsideFrame;
        c.Pen.Width = 4;
        SetGuidePen(c);
        EXPECT_EQ(c.Pen.Color, r.colour);
        EXPECT_EQ(c.Pen.Style, r.style);
        EXPECT_EQ(c.Pen.Mode, pmNotXor);
        EXPECT_EQ(c.Pen.Width, 1);
    }
}

TEST_F(Crosshair, StraightUpOrDownTheLinesStandAsAtNoAngle) {
    BaseCoordAngle = 0;
    const QImage level = guideLines({120, 90}, 300, 200);
    for (const float a : {90.0f, -90.0f, 270.0f}) {
        BaseCoordAngle = a;
        EXPECT_EQ(guideLines({120, 90}, 300, 200), level) << a;
    }
    BaseCoordAngle = 30;
    EXPECT_NE(guideLines({120, 90}, 300, 200), level);
}

TEST_F(Crosshair, TheFirstTwoMovesAfterAnActivationTakeTheOldLinesAsGone) {
    MovesSinceActivate = 0;
    for (const uint8_t expected : {1, 1, 0}) {
        CrosshairOffScreen = 0;
        CrosshairWarmUp();
        EXPECT_EQ(CrosshairOffScreen, expected);
    }
    EXPECT_EQ(MovesSinceActivate, 3);
    MovesSinceActivate = 20;
    CrosshairWarmUp();
    EXPECT_EQ(MovesSinceActivate, 20);
}

TEST_F(Crosshair, AMoveErasesTheOldPairAndDrawsTheNewOne) {
    LastPointer = TPoint{100, 100};
    Crosshair2D(*w, 150, 120);   // the old pair was never drawn: the move leaves it
    blank();
    CrosshairOffScreen = 0;
    LastPointer = TPoint{150, 120};
    // Draw the pair at (150, 120) as the last move left it, then move on.
    {
        TCanvas& c = *w->image1->Canvas();
        SetGuidePen(c);
        DrawGuideLines2D(c, {150, 120}, w->width(), w->height());
    }
    Crosshair2D(*w, 200, 160);
    EXPECT_FALSE(drawn(150, 50));
    EXPECT_TRUE(drawn(200, 50));
    EXPECT_TRUE(drawn(50, 160));
    EXPECT_EQ(LastPointer, (TPoint{200, 160}));
    // After a repaint wiped them, the old pair is drawn twice: no stale copy.
    blank();
    CrosshairOffScreen = 1;
    Crosshair2D(*w, 250, 180);
    EXPECT_FALSE(drawn(200, 50));
    EXPECT_TRUE(drawn(250, 50));
}

TEST_F(Crosshair, APendingBaseAngleTurns2DLinesAtOnce) {
    OrthoAnglePending = 1;
    OrthoSnapBaseAngle = 30;
    LastPointer = TPoint{100, 100};
    CrosshairOffScreen = 0;
    Crosshair2D(*w, 200, 150);
    EXPECT_EQ(OrthoAnglePending, 0);
    EXPECT_EQ(BaseCoordAngle, 30);
    EXPECT_EQ(CrosshairOffScreen, 1);
    // The second line through (200, 150) rises by tan 30 to the right.
    EXPECT_TRUE(drawnNear(250, 150 - int(std::lround(50 * std::tan(M_PI / 6)))));
    EXPECT_FALSE(drawn(250, 150));
}

TEST_F(Crosshair, In3DThePendingAngleWaitsAMoveAndOffThePaperNothingIsDrawn) {
    Is3DView = 1;
    ScaleDenominator = 1;
    Zoom = 1;
    PaperWidth = 400;
    PaperHeight = 300;
    GroupScale.fill(1);
    ViewDistanceInfinite = 1;
    View3DElevationStart = 0;
    // Far off the paper: no guide lines.
    ViewOriginX = ViewOriginY = -100000;
    LastPointer = TPoint{100, 100};
    const QImage before = image();
    Crosshair3D(*w, 120, 110);
    EXPECT_EQ(image(), before);

    // On the paper, a pending angle is taken over but this move draws as before it.
    ViewOriginX = ViewOriginY = 0;
    blank();
    LastPointer = TPoint{100, 100};
    Crosshair3D(*w, 120, 110);
    const QImage level = image();
    EXPECT_NE(level, before);
    blank();
    LastPointer = TPoint{100, 100};
    OrthoAnglePending = 1;
    OrthoSnapBaseAngle = 30;
    Crosshair3D(*w, 120, 110);
    EXPECT_EQ(BaseCoordAngle, 30);
    EXPECT_EQ(image(), level);
}

TEST_F(Crosshair, ARepaintBringsBackTheMarksOfTheToolInProgress) {
    ToolMode = tmAlignedDimension;
    FirstPointTaken = 1;
    LastPointer = TPoint{300, 200};
    struct Row {
        float endX, endY;
        int32_t becomes;
    };
    for (const Row r : {Row{10, 50, tmVerticalDimension}, Row{50, 10, tmHorizontalDimension}}) {
        SCOPED_TRACE(r.becomes);
        ToolMode = tmAlignedDimension;
        DimBaseX = DimBaseY = 10;
        DimEndX = r.endX;
        DimEndY = r.endY;
        DimensionPointsToWorld();   // the tool keeps its points in the drawing's units
        CrosshairOffScreen = 1;
        const int repaints = w->image1->RepaintCount;
        RepaintRecovery(*w, 310, 210);
        EXPECT_EQ(ToolMode, r.becomes);
        EXPECT_EQ(PrevToolMode, tmAlignedDimension);
        EXPECT_EQ(w->image1->RepaintCount, repaints + 1);
    }
    // A turned one draws its band through the last pointer.
    ToolMode = tmAlignedDimension;
    DimEndX = DimEndY = 110;
    DimensionPointsToWorld();
    blank();
    RepaintRecovery(*w, 310, 210);
    EXPECT_EQ(ToolMode, tmAlignedDimension);
    // Base (10, 10), end (110, 110), pointer (300, 200): the band is moved by (50, -50).
    EXPECT_TRUE(drawnNear(135, 85));
    // Nothing to recover without the crosshair.
    Jujicursor = 0;
    const int repaints = w->image1->RepaintCount;
    RepaintRecovery(*w, 310, 210);
    EXPECT_EQ(w->image1->RepaintCount, repaints);
}
