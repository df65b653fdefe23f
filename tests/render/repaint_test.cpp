// The full repaint on a plain picture: back-image size and margin, fit,
// group-scale normalisation, the Z box, and what a rebuild leaves out.
#include "render/repaint.h"
#include "render_fixture.h"

using Repaint = RepaintFixture;

// The picture is the paint box plus a quarter of it on each side: 800 * 1.5 = 1200 by 600 * 1.5 =
// 900. It is placed at minus the margin, so that drawing pixel (0, 0) falls on the corner of the
// box.
TEST_F(Repaint, BackImageSizeAndMargin) {
    FullRepaint(target);
    ASSERT_TRUE(target.Rebuilt);
    EXPECT_EQ(back.Width(), 1200);
    EXPECT_EQ(back.Height(), 900);
    EXPECT_EQ(BackOffsetX[1], 200);
    EXPECT_EQ(BackOffsetY[1], 150);
    EXPECT_EQ(target.BackLeft, -200);
    EXPECT_EQ(target.BackTop, -150);
    EXPECT_EQ(ViewRebuild, 0);

    // MemoryPriority drops the margin, so picture and box have the same size. ViewRebuild has to
    // be raised again because the repaint above cleared it.
    MemoryPriority = 1;
    ViewRebuild = 1;
    FullRepaint(target);
    EXPECT_EQ(back.Width(), 800);
    EXPECT_EQ(back.Height(), 600);
    EXPECT_EQ(BackOffsetX[1], 0);
    EXPECT_EQ(target.BackLeft, 0);
}

TEST_F(Repaint, FitTakesTheLandscapeAspect) {
    struct Case {
        int w, h;
        double zoom;
    };
    // At 1000 wide, 1000 / 1.41421 = 707 exceeds 600, so the height decides; at 700 it is 495, so
    // the width does. The ratio is the root of 2 and not 420 / 297: 1.66658 against 1.66667, which
    // the tolerance tells apart.
    for (const Case& c : {Case{1000, 600, 600.0 / 297}, Case{700, 600, 700 / std::sqrt(2.0) / 297}}) {
        ViewRebuild = FitToPaper = 1;
        target.PaintWidth = c.w, target.PaintHeight = c.h;
        FullRepaint(target);
        EXPECT_NEAR(Zoom, c.zoom, 1e-5) << c.w;
        EXPECT_FLOAT_EQ(DrawingFitZoom[1], Zoom);
        EXPECT_EQ(FitToPaper, 0);
        ASSERT_NE(DrawingCacheBitmap[1], nullptr);
        EXPECT_EQ(DrawingCacheBitmap[1]->Width(), back.Width());
        EXPECT_EQ(DrawingCacheValid[1], 1);
        EXPECT_EQ(target.StatusText, "コマンドを選択してください。");
    }
}

TEST_F(Repaint, GroupScalesAreNormalisedIn2DOnly) {
    // No rebuild is asked for, yet the scales are normalised: everything is divided by the factor
    // of group 0, giving 100 / 2 = 50 and 4 / 2 = 2. The quotient of group 1 stays 100 / 4 = 50 /
    // 2 = 25.
    ViewRebuild = 0;
    ScaleDenominator = 100;
    GroupScale[0] = 2, GroupScale[1] = 4;
    FullRepaint(target);
    EXPECT_FLOAT_EQ(ScaleDenominator, 50);
    EXPECT_FLOAT_EQ(GroupScale[0], 1);
    EXPECT_FLOAT_EQ(GroupScale[1], 2);
    EXPECT_FLOAT_EQ(DrawingScale[1], 50);
    EXPECT_FLOAT_EQ(DrawingGroupScales[1][1], 2);

    Is3DView = 1;
    GroupScale[0] = 2;
    FullRepaint(target);
    EXPECT_FLOAT_EQ(GroupScale[0], 2);
    EXPECT_FLOAT_EQ(ScaleDenominator, 50);
}

TEST_F(Repaint, LowWindowPostponesTheRebuild) {
    // 20 is still too low and 21 is enough. The request stays pending in ViewRebuild, so the next
    // repaint does the work.
    target.FormHeight = 20;
    FullRepaint(target);
    EXPECT_FALSE(target.Rebuilt);
    EXPECT_EQ(ViewRebuild, 1);
    target.FormHeight = 21;
    FullRepaint(target);
    EXPECT_TRUE(target.Rebuilt);
}

TEST(ZBox, TextToInputPlane) {
    struct Case {
        const char* text;
        uint8_t nonZero;
        float height;
    };
    // The height is the number with its sign turned. The flag compares the text and not the value:
    // "0.0" sets it with height 0. Text that doesn't parse as a whole, or overflows, counts as
    // zero.
    const Case cases[] = {
        {"", 0, 0}, {"0", 0, 0}, {"-500", 1, 500}, {"12.5", 1, -12.5f},
        {"0.0", 1, 0}, {"abc", 0, 0}, {"5x", 0, 0}, {"1e999", 0, 0},
    };
    for (const Case& c : cases) {
        ZBoxNonZero = 7;
        ReadZBox(c.text);
        EXPECT_EQ(ZBoxNonZero, c.nonZero) << c.text;
        EXPECT_FLOAT_EQ(InputPlaneHeight, c.height) << c.text;
    }
}

TEST_F(Repaint, EntitiesUnderTheFrameAtTheMargin) {
    TDrawEntity& e = add(1, 10, 40, 100, 40);
    e.Colour = 0x0000FF;
    e.DrawMode = 1;
    FullRepaint(target);
    // World (50, 40) lies at (250, 190) in the picture, past the margin of (200, 150).
    EXPECT_EQ(pixel(200 + 50, 150 + 40), TColor(0x0000FF));
    EXPECT_EQ(pixel(200 + 50, 150 + 41), clWhite);
    EXPECT_EQ(pixel(200 + 200, 150), TColor(0xFF0000));   // the paper's top side
}

TEST_F(Repaint, NoPaperFrameRenewsOnlyTheBackground) {
    add(1, 10, 40, 100, 40);
    BackColour = 0x00FFFF;
    NoPaperFrame = 1;
    FullRepaint(target);
    // The first pixel would be on the line and the second on the paper's top side. The flag holds
    // for one repaint.
    EXPECT_EQ(pixel(250, 190), TColor(0x00FFFF));
    EXPECT_EQ(pixel(400, 150), TColor(0x00FFFF));
    EXPECT_EQ(NoPaperFrame, 0);
}

TEST_F(Repaint, LabelsOnceAndTheOleFrame) {
    LabelsInitialised = 0;
    ScaleDenominator = 100;
    PaperHeight = 297;
    TDrawEntity& ole = add(3, 100, 200, 500, 600);
    ole.Step = 1;
    EditCommand = 12;
    FullRepaint(target);
    EXPECT_TRUE(target.Label2Set);
    EXPECT_EQ(target.Label2, "1/100");
    EXPECT_EQ(target.Label1, "A3横");
    EXPECT_TRUE(target.OleFound);
    // World units over 100 give pixels; the bounds leave out the margin of the picture.
    EXPECT_EQ(target.OleBounds, Rect(1, 2, 5, 6));
    EXPECT_FALSE(target.OleShow);

    RepaintTarget again = target;
    again.Label1Set = again.Label2Set = false;
    ViewRebuild = 1;
    FullRepaint(again);
    EXPECT_FALSE(again.Label1Set);
    EXPECT_FALSE(again.Label2Set);
}

TEST_F(Repaint, QuickPreviewDrawsLinesAndCirclesOnTheScreen) {
    Ikkatubyouga = 0;
    target.Screen = &canvas;
    // The preview draws in screen pixels without the margin, and the line's start at -50 is cut to
    // 0.
    add(1, -50, 10, 100, 10);
    add(2, 10, 10, 11, 11);       // corners too close
    add(2, 100, 100, 200, 200);
    FullRepaint(target);
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Args, (std::vector<int>{0, 10, 100, 10}));
    const auto circles = ofOp(TMetaOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->Args, (std::vector<int>{100, 100, 200, 200}));
    EXPECT_EQ(circles[0]->Brush.Style, bsClear);

    mf.Clear();
    Is3DView = 1;
    ViewRebuild = 1;
    FullRepaint(target);
    EXPECT_TRUE(ofOp(TMetaOp::Polyline).empty());
}
