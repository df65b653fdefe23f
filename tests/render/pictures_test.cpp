// Pasted pictures of the full redraw on a pixel back image: the part of a
// bitmap that is copied, the ellipse and transparent shapes, smoothing,
// pick marks, metafiles and the quick preview.
#include "render_fixture.h"
#include "render/pictures.h"
#include "render/render_settings.h"

namespace {

// A picture whose column x has the red value x (a TColor of x).
QImage ramp(int w, int h) {
    // Red is the low byte of a TColor, so a pixel read back from the canvas is directly the number
    // of its source column. Beyond 255 the numbers start again at 0.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x & 0xFF, 0, 0));
    return img;
}

QImage plain(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Draws on real pixels instead of checking recorded calls: the tests add items to the drawing's
// picture lists, run the picture pass and read single pixels or counts back from the canvas.
class PictureFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A new QImage has undefined contents. White also serves the tests as the sign of a pixel
        // that nothing has drawn on.
        image.fill(Qt::white);
        surface.Back = &back;
        // Smoothing would blend neighbouring columns and spoil the exact colour comparisons; the
        // smoothing test sets it for each case.
        SmoothDrawing = 0;
    }
    TBitmapItem& addBitmap(const QImage& img, float x1, float y1, float x2, float y2, uint8_t shape = 0) {
        TBitmapItem f;
        // Step 1 makes the picture part of the drawing. Tests set it to 0 later to take a picture
        // out without removing it from the list.
        f.Step = 1;
        f.Shape = shape;
        f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2;
        f.Bitmap = TBitmap(img);
        auto* item = TBitmapItem::Init(nullptr, f);
        DrawingBitmaps[1]->Add(item);
        // The reference is to the item in the list, so a test can still change its Step, Picked or
        // TileMode before drawing.
        return *item;
    }
    // A metafile of one blue square.
    TMetafileItem& addMetafile(float x1, float y1, float x2, float y2, uint8_t shape = 0) {
        TMetafileItem f;
        f.Step = 1;
        f.Shape = shape;
        f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2;
        {
            // The recording canvas hands its records to the metafile when it is destroyed, so this
            // block must end before the item is made from f.
            TMetafileCanvas rec(f.Metafile);
            rec.Pen.Color = rec.Brush.Color = 0xFF0000;
            rec.Rectangle(0, 0, 10, 10);
        }
        auto* item = TMetafileItem::Init(nullptr, f);
        DrawingMetafiles[1]->Add(item);
        return *item;
    }
    void drawPictures() { DrawPastedPictures(surface); }
    TColor at(int x, int y) { return back.Pixels(x, y); }
    // Right and Bottom are excluded, so a picture's own rectangle counts exactly its pixels.
    int count(TRect r, TColor colour) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += at(x, y) == colour;
        return n;
    }
    // Pictures of pure black and white columns can give other colours only by averaging, so a
    // count above zero means that smoothing took place.
    int greys(int y, int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x) n += at(x, y) != clBlack && at(x, y) != clWhite;
        return n;
    }

    // Must stay declared before the canvas that draws on it: members are built in this order and
    // destroyed in reverse.
    QImage image{400, 300, QImage::Format_RGB32};
    TCanvas back{&image};
};

}  // namespace

TEST_F(PictureFixture, OnlyThePartOnTheImageIsDrawn) {
    struct Case {
        const char* what;
        int offset;             // back-image margin
        float x1, x2;           // the picture's rectangle, 100 columns
        int firstX, lastX;      // drawn span on the back image
        int firstCol, lastCol;  // the columns seen at its ends
    };
    const Case cases[] = {
        {"own size, half left of the image", 0, -50, 50, 0, 49, 50, 99},
        {"own size, beyond the margin", 20, -70, 30, 0, 49, 50, 99},
        {"twice enlarged, cut", 0, -50, 150, 0, 149, 25, 99},
        {"right edge", 0, 350, 450, 350, 399, 0, 49},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        BackOffsetX[1] = c.offset;
        // Worked for the enlarged case: 100 columns cover 200 pixels from -50 on, so pixel 0 lies
        // 50 pixels into the picture and shows column 25, and pixel 149 lies 199 in and shows
        // column 99.
        TBitmapItem& item = addBitmap(ramp(100, 10), c.x1, 0, c.x2, 10);
        drawPictures();
        EXPECT_EQ(at(c.firstX, 5), TColor(c.firstCol)) << c.what;
        EXPECT_EQ(at(c.lastX, 5), TColor(c.lastCol)) << c.what;
        // The right-edge case ends at pixel 399 and has no pixel beyond it to look at.
        if (c.lastX + 1 < 400) {
            EXPECT_EQ(at(c.lastX + 1, 5), clWhite) << c.what;
        }
        // The item stays in the list, and without this it would be drawn again in the next case.
        item.Step = 0;
    }
}

TEST_F(PictureFixture, EllipseAndTransparentShapes) {
    TBitmapItem& oval = addBitmap(plain(100, 100, Qt::black), 100, 100, 200, 200, 1);
    drawPictures();
    EXPECT_EQ(at(150, 150), clBlack);
    EXPECT_EQ(at(150, 102), clBlack);
    // The ellipse has radius 50 around (150, 150). This corner pixel is about 66 away and stays
    // white, while (150, 102) is 48 away and is covered.
    EXPECT_EQ(at(103, 103), clWhite);
    back.Rectangle(300, 10, 310, 20);   // the ellipse clip is removed again
    EXPECT_EQ(at(300, 15), clBlack);

    // White (the pixel at column 1 of the bottom row) lets the image below show.
    image.fill(QColor(0, 0, 255));
    // Shown at twice its size from (20, 20), so the black square of pixels 5 to 14 covers 30 to 49
    // on the image.
    QImage pic = plain(20, 20, Qt::white);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) pic.setPixel(x, y, qRgb(0, 0, 0));
    oval.Step = 0;
    addBitmap(pic, 20, 20, 60, 60, 2);
    addBitmap(plain(10, 10, Qt::green), 100, 20, 110, 30);   // drawn in copy mode after it
    drawPictures();
    // Picture pixel (1, 1) is white and therefore transparent: the blue below shows, which is
    // 0xFF0000 as a TColor.
    EXPECT_EQ(at(22, 22), TColor(0xFF0000));
    EXPECT_EQ(at(40, 40), clBlack);
    EXPECT_EQ(at(105, 25), TColor(0x00FF00));
}

TEST_F(PictureFixture, SmoothingByWidth) {
    // Black and white columns.
    auto stripes = [](int w) {
        QImage img(w, 4, QImage::Format_RGB32);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < 4; ++y) img.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        return img;
    };
    struct Case {
        const char* what;
        QImage picture;
        float width;
        uint8_t smooth;
        bool wantGrey;
    };
    // Unsmoothed scaling repeats or drops whole columns and so keeps pure black and white. At its
    // own width a picture is copied as it is, even with smoothing on.
    const Case cases[] = {
        {"enlarged, smoothed", stripes(2), 100, 1, true},
        {"enlarged, not smoothed", stripes(2), 100, 0, false},
        {"reduced, smoothed", stripes(100), 50, 1, true},
        {"reduced, not smoothed", stripes(100), 50, 0, false},
        {"own width", stripes(100), 100, 1, false},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        SmoothDrawing = c.smooth;
        TBitmapItem& item = addBitmap(c.picture, 10, 10, 10 + c.width, 14);
        drawPictures();
        EXPECT_EQ(greys(12, 10, 10 + int(c.width)) > 0, c.wantGrey) << c.what;
        item.Step = 0;
    }
}

TEST(Resampling, EnlargeInterpolatesAndShrinkAverages) {
    QImage row(2, 1, QImage::Format_RGB32);
    row.setPixel(0, 0, qRgb(0, 0, 0));
    row.setPixel(1, 0, qRgb(255, 0, 0));
    const TBitmap big = Enlarge(TBitmap(row), 4, 3);
    ASSERT_EQ(big.Width(), 4);
    ASSERT_EQ(big.Height(), 3);
    EXPECT_EQ(big.PixelFormat(), pf24bit);
    // Pixel centres are mapped back to the source: x = 1 falls at 1.5 / 2 - 0.5 = 0.25, a quarter
    // of 255, which rounds to 64. The outer pixels fall beyond the source centres and take the end
    // values.
    const int wantBig[] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(qRed(big.image.pixel(x, 2)), wantBig[x]) << x;

    QImage three(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) three.setPixel(x, y, qRgb(90 * x, 0, 0));
    const TBitmap small = Shrink(TBitmap(three), 2, 1);
    ASSERT_EQ(small.Width(), 2);
    EXPECT_EQ(qRed(small.image.pixel(0, 0)), 30);    // (0 + 90 / 2) / 1.5
    EXPECT_EQ(qRed(small.image.pixel(1, 0)), 150);   // (90 / 2 + 180) / 1.5
    // Copies of a QImage share their pixels until one is written to, so a change made in place
    // could show up here.
    EXPECT_EQ(qRed(three.pixel(2, 0)), 180);         // the source is left alone

    // A target without width gives an empty bitmap instead of a failure.
    EXPECT_TRUE(Enlarge(TBitmap(row), 0, 5).Empty());
}

// The reduction is the exact area average, half rounded up: each source
// pixel cut into to x to parts and each output pixel the mean of its from x
// from parts. Thumbnails halve; other whole ratios sum blocks of up to 256
// pixels; the rest cut pixels, or give ties.
TEST(Resampling, ShrinkIsTheExactAreaAverage) {
    struct Case {
        int sw, sh, w, h;
    };
    // 48 to 3 sums blocks of 16 x 16, the full 256 pixels. The last case has more output than
    // source pixels, and the same averaging rule must hold there.
    const Case cases[] = {{30, 22, 15, 11}, {7, 5, 3, 2}, {16, 9, 6, 4}, {2, 52, 1, 34}, {9, 6, 3, 2}, {48, 48, 3, 3}, {3, 2, 5, 3}};
    // A fixed start gives the same pixels in every run; the unsigned arithmetic below wraps by
    // definition.
    uint32_t seed = 7;
    for (const Case& c : cases) {
        QImage src(c.sw, c.sh, QImage::Format_RGB32);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x) {
                seed = seed * 1103515245 + 12345;
                // The lowest bits of such a generator repeat after very few steps, so the last
                // four are dropped.
                src.setPixel(x, y, (seed >> 4) & 0xFFFFFF);
            }
        const TBitmap small = Shrink(TBitmap(src), c.w, c.h);
        ASSERT_EQ(small.Width(), c.w);
        ASSERT_EQ(small.Height(), c.h);
        // The number of parts in one output pixel, and so the divisor of its mean.
        const int64_t area = int64_t(c.sw) * c.sh;
        int wrong = 0;
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                int64_t sum[3] = {0, 0, 0};
                for (int v = j * c.sh; v < (j + 1) * c.sh; ++v)
                    for (int u = i * c.sw; u < (i + 1) * c.sw; ++u) {
                        // Dividing a part's index by the parts per pixel gives its source pixel.
                        // For 7 to 3 columns, output 1 covers parts 7 to 13, which takes columns
                        // 2, 3 and 4 with weights 2, 3 and 2.
                        const QRgb p = src.pixel(u / c.w, v / c.h);
                        sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
                    }
                const QRgb got = small.image.pixel(i, j);
                // Integer form of sum / area + 1/2 rounded down: a sum of 3 over an area of 2
                // gives (6 + 2) / 4 = 2.
                const int want[3] = {int((2 * sum[0] + area) / (2 * area)), int((2 * sum[1] + area) / (2 * area)),
                                     int((2 * sum[2] + area) / (2 * area))};
                if (qRed(got) != want[0] || qGreen(got) != want[1] || qBlue(got) != want[2]) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h;
    }
}

TEST_F(PictureFixture, PickMarks) {
    back.Pen.Color = clWhite;
    TBitmapItem& rect = addBitmap(plain(100, 100, Qt::white), 20, 20, 120, 120, 0);
    TBitmapItem& oval = addBitmap(plain(100, 100, Qt::white), 200, 20, 300, 120, 1);
    TBitmapItem& unpicked = addBitmap(plain(50, 50, Qt::white), 20, 150, 70, 200, 0);
    TBitmapItem& undone = addBitmap(plain(50, 50, Qt::white), 100, 150, 150, 200, 0);
    rect.Picked = oval.Picked = 1;
    // The value 2 asks for the mark to be dropped: the drawing pass shows no hatch and sets it to
    // 0. It does so only for items it draws, so the one at Step 2 keeps its value.
    unpicked.Picked = undone.Picked = 2;
    undone.Step = 2;
    drawPictures();
    const TColor hatch = 0x0000FF;
    EXPECT_GT(count({22, 22, 32, 32}, hatch), 0);
    EXPECT_GT(count({60, 60, 80, 80}, hatch), 0);
    // Even the inner corner of this square is about 54 from the centre (250, 70), outside the
    // radius of 50.
    EXPECT_EQ(count({202, 22, 212, 32}, hatch), 0);   // the ellipse leaves the corners
    EXPECT_GT(count({240, 60, 260, 80}, hatch), 0);
    EXPECT_EQ(count({20, 150, 70, 200}, hatch), 0);
    EXPECT_EQ(unpicked.Picked, 0);
    EXPECT_EQ(undone.Picked, 2);
    EXPECT_EQ(rect.Picked, 1);
}

TEST_F(PictureFixture, MetafilesFillTheirRectangle) {
    TMetafileItem& shown = addMetafile(50, 50, 150, 100);
    TMetafileItem& picked = addMetafile(200, 50, 300, 150, 1);
    addMetafile(50, 200, 150, 280, 2);
    TMetafileItem& fill = addMetafile(300, 200, 350, 250);
    fill.TileMode = 1;
    BitmapEditRect = {60, 210, 80, 230};
    back.Pen.Color = clWhite;
    drawPictures();
    // Drawing sets the metafile's own size to that of its rectangle, 100 by 50, whatever was
    // recorded.
    EXPECT_EQ(shown.Metafile.Width, 100);
    EXPECT_EQ(shown.Metafile.Height, 50);
    EXPECT_EQ(at(100, 75), TColor(0xFF0000));
    EXPECT_EQ(at(155, 75), clWhite);
    EXPECT_EQ(at(100, 105), clWhite);
    // The red hatch of the other marks turns black on blue, as the two colours have no bits in
    // common.
    EXPECT_GT(count({200, 50, 300, 150}, clBlack), 0);   // hatch over blue
    EXPECT_EQ(count({50, 50, 150, 100}, clBlack), 0);
    EXPECT_EQ(at(70, 220), clWhite);                      // the edit rectangle covered
    EXPECT_EQ(at(100, 240), TColor(0xFF0000));
    EXPECT_EQ(at(320, 220), clWhite);                     // fill pictures are not free pictures
    EXPECT_EQ(picked.Shape, 1);
}

TEST_F(PictureFixture, QuickPreviewCutsToThePaintBox) {
    addBitmap(ramp(100, 10), 150, 0, 250, 10);
    addBitmap(plain(20, 20, Qt::black), 10, 50, 30, 70, 1);    // not previewed
    TBitmapItem& fill = addBitmap(plain(20, 20, Qt::black), 50, 50, 70, 70);
    fill.TileMode = 2;
    PreviewPastedBitmaps(back, 200, 150);
    EXPECT_EQ(at(150, 5), TColor(0));
    EXPECT_EQ(at(199, 5), TColor(49));
    // The image itself is 400 wide, so white at 200 shows that the cut comes from the given box
    // width.
    EXPECT_EQ(at(200, 5), clWhite);
    EXPECT_EQ(at(20, 60), clWhite);
    EXPECT_EQ(at(60, 60), clWhite);
}
