// Gradation fills painted onto a pixel back image: direction and colours of
// the three kinds, the middle colour, figures cut by the image's edge, and
// the transfer modes of the transparency codes.
#include <cstdlib>
#include "render_fixture.h"
#include "render/gradations.h"

namespace {

int red(TColor c) { return int(c & 0xFF); }

class GradationFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        image.fill(Qt::white);
        surface.Back = &back;
        surface.PaintWidth = 200, surface.PaintHeight = 150;   // back image 2 W x 2 H
    }
    // A figure on the box with a gradation from black to white.
    TDrawEntity figure(uint16_t style, int angle = 0, uint8_t mid = 0) {
        TDrawEntity e;
        e.Kind = 31;
        e.BrushStyle = style;
        e.FillColour = 0x000000;
        e.Colour = 0xFFFFFF;
        e.LineType = 0x0000FF;
        e.Width = mid;
        e.Pattern = angle;
        e.DrawMode = 1;
        return e;
    }
    void fill(const TDrawEntity& e, std::array<float, 4> box) {
        const TRegion all = CreateRectRgn(0, 0, 400, 300);
        DrawGradationFill(surface, e, box, all);
    }
    TColor at(int x, int y) { return back.Pixels(x, y); }

    QImage image{400, 300, QImage::Format_RGB32};
    TCanvas back{&image};
};

}  // namespace

TEST_F(GradationFixture, ParallelRunsAlongTheAngle) {
    fill(figure(2, 0), {50, 50, 150, 150});
    // One line per pixel of the run: grey rises by about 2.55 per column, the same down a column.
    for (int c : {2, 25, 50, 75, 98}) {
        EXPECT_NEAR(red(at(50 + c, 100)), c * 2.55, 4) << c;
        EXPECT_EQ(at(50 + c, 60), at(50 + c, 140)) << c;
    }
    EXPECT_EQ(at(20, 100), clWhite);   // nothing outside the box

    image.fill(Qt::white);
    fill(figure(2, 9000), {50, 50, 150, 150});
    EXPECT_LT(red(at(100, 55)), 20);
    EXPECT_GT(red(at(100, 145)), 235);
    EXPECT_EQ(at(60, 100), at(140, 100));
}

TEST_F(GradationFixture, MiddleColourAtItsPosition) {
    fill(figure(2, 0, 5), {50, 50, 150, 150});
    const TColor centre = at(100, 100);          // the middle colour on the centre line
    EXPECT_GT(red(centre), 245);
    EXPECT_LT(int((centre >> 8) & 0xFF) + int(centre >> 16), 12);
    EXPECT_LT(red(at(52, 100)) + ((at(52, 100) >> 8) & 0xFF), 20);
    EXPECT_GT((at(148, 100) >> 8) & 0xFF, 235);

    // Positions 0 and 10 give the two-colour gradation.
    const QImage two = [&] {
        image.fill(Qt::white);
        fill(figure(2, 3000), {50, 50, 150, 150});
        back.Flush();
        return image.copy();
    }();
    for (uint8_t m : {0, 10}) {
        image.fill(Qt::white);
        fill(figure(2, 3000, m), {50, 50, 150, 150});
        back.Flush();
        EXPECT_EQ(image, two) << int(m);
    }
}

TEST_F(GradationFixture, CircularFromCentreToRim) {
    // 200 x 100: the larger side makes the circle, the corners keep the end colour.
    fill(figure(3), {100, 100, 300, 200});
    EXPECT_LT(red(at(200, 150)), 10);
    EXPECT_NEAR(red(at(250, 150)), 127, 8);
    EXPECT_EQ(at(101, 101), clWhite);
    EXPECT_EQ(at(298, 198), clWhite);

    image.fill(Qt::black);
    TDrawEntity e = figure(3, 0, 5);
    e.Colour = 0x00FF00;
    fill(e, {100, 100, 300, 200});
    EXPECT_EQ(at(101, 101), TColor(0x00FF00));
    const TColor half = at(250, 150);            // the middle colour at half the radius
    EXPECT_GT(red(half), 245);
    EXPECT_LT(int((half >> 8) & 0xFF) + int(half >> 16), 12);
    EXPECT_NEAR(red(at(225, 150)), 127, 8);
}

TEST_F(GradationFixture, ConicalEndTowardsTheAngle) {
    fill(figure(4, 0), {100, 50, 200, 150});
    EXPECT_GT(red(at(190, 100)), 230);   // right: end colour
    EXPECT_LT(red(at(110, 100)), 25);    // left: start colour
    image.fill(Qt::white);
    fill(figure(4, 9000), {100, 50, 200, 150});
    EXPECT_GT(red(at(150, 60)), 230);    // 90 degrees points up on the screen
    EXPECT_LT(red(at(150, 140)), 25);
}

TEST_F(GradationFixture, FigureCutByTheImageEdgeKeepsItsColours) {
    struct Case {
        const char* what;
        int style;
    };
    for (const Case c : {Case{"parallel", 2}, Case{"circular", 3}, Case{"conical", 4}}) {
        image.fill(Qt::white);
        fill(figure(c.style, 4500), {130, 20, 230, 120});
        back.Flush();
        const QImage whole = image.copy();
        image.fill(Qt::white);
        fill(figure(c.style, 4500), {-20, 20, 80, 120});
        back.Flush();
        int differing = 0;
        for (int y = 20; y < 120; ++y)
            for (int x = 0; x < 78; ++x) differing += image.pixel(x, y) != whole.pixel(x + 150, y);
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST_F(GradationFixture, BoxesReachingFarBeyondTheImage) {
    // A box touching one edge and reaching past the other gets a bitmap cut
    // at the image's edge and the colours of the whole box.
    fill(figure(2), {0, 10, 20000, 60});
    EXPECT_LT(red(at(10, 30)), 5);
    fill(figure(2), {-20000, 100, 400, 160});
    EXPECT_GT(red(at(390, 130)), 250);
    // Zoomed far in: only what falls on the image is painted, and quickly.
    image.fill(Qt::white);
    fill(figure(2), {-2.0e6f, 0, 2.0e6f, 300});
    EXPECT_NEAR(red(at(200, 150)), 128, 2);
    fill(figure(3), {-2.0e6f, -2.0e6f, 2.0e6f, 2.0e6f});
    EXPECT_LT(red(at(200, 150)), 2);
    // Nothing to run along and no circle to draw.
    image.fill(Qt::white);
    fill(figure(2), {300, 200, 300, 250});
    fill(figure(3), {300, 200, 300, 200});
    EXPECT_EQ(at(300, 220), clWhite);
    // Wholly outside.
    fill(figure(2), {-300, 200, -100, 250});
    EXPECT_EQ(at(0, 220), clWhite);
}

TEST_F(GradationFixture, TransparencyCodes) {
    struct Case {
        uint16_t mode;
        TColor want;   // a white gradation over a red image
    };
    const Case cases[] = {{0, clWhite}, {1, clWhite}, {2, clWhite}, {5, clWhite}, {3, 0x0000FF},
                          {4, 0x0000FF}, {6, 0x0000FF}, {7, 0x0000FF}, {8, 0x0000FF}, {12, 0x0000FF}};
    for (const Case& c : cases) {
        image.fill(QColor(255, 0, 0));
        TDrawEntity e = figure(3);
        e.FillColour = 0xFFFFFF;
        e.DrawMode = c.mode;
        fill(e, {50, 50, 150, 150});
        EXPECT_EQ(at(100, 100), c.want) << c.mode;
    }
}

TEST_F(GradationFixture, CopiedThroughTheFiguresRegion) {
    const TPoint triangle[] = {{50, 50}, {150, 50}, {50, 150}};
    const TRegion clip = CreatePolygonRgn(triangle, 3);
    TDrawEntity e = figure(2);
    e.Colour = 0;
    DrawGradationFill(surface, e, {50, 50, 150, 150}, clip);
    EXPECT_EQ(at(60, 60), clBlack);
    EXPECT_EQ(at(140, 140), clWhite);
    back.Rectangle(300, 200, 310, 210);   // the clip is removed afterwards
    EXPECT_EQ(at(305, 200), clBlack);
}
