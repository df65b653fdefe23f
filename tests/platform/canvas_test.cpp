// The drawing surface: GDI's pixel rules, raster operations, brushes, clip
// regions, paths, text and the cost of a call.
#include <algorithm>
#include <chrono>
#include <utility>
#include <functional>
#include <gtest/gtest.h>
#include "support/hang_limit.h"
#include "platform/canvas.h"
#include "pictures.h"

namespace {

bool ink(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

QRect inkBounds(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (ink(img, x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

int inkCount(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += ink(img, x, y);
    return n;
}

TColor px(TCanvas& c, int x, int y) { return c.Pixels(x, y); }

}  // namespace

TEST(Canvas, RectangleAndEllipseLeaveOutRightAndBottomEdge) {
    struct Case { const char* name; int pen; bool ellipse; };
    for (const Case& k : {Case{"thin rectangle", 1, false}, Case{"thin ellipse", 1, true},
                          Case{"clear-pen rectangle", 0, false}}) {
        SCOPED_TRACE(k.name);
        QImage img = whiteImage(40, 40);
        TCanvas c(&img);
        c.Pen.Style = k.pen ? psSolid : psClear;
        c.Brush.Color = clBlack;
        c.Brush.Style = k.pen ? bsClear : bsSolid;
        if (k.ellipse) c.Ellipse(5, 6, 25, 30);
        else c.Rectangle(5, 6, 25, 30);
        c.Flush();
        // A clear pen fills one pixel less on the right and at the bottom.
        EXPECT_EQ(inkBounds(img), QRect(QPoint(5, 6), QPoint(k.pen ? 24 : 23, k.pen ? 29 : 28)));
    }
}

TEST(Canvas, LineToLeavesOutItsLastPixel) {
    struct Case { int x1, y1, x2, y2; };
    for (const Case& k : {Case{2, 2, 12, 2}, Case{12, 5, 2, 5}, Case{4, 1, 4, 15}, Case{4, 15, 4, 1},
                          Case{1, 1, 11, 11}, Case{11, 11, 1, 1}, Case{15, 3, 3, 9}, Case{3, 18, 9, 2}}) {
        SCOPED_TRACE(testing::Message() << k.x1 << "," << k.y1 << " -> " << k.x2 << "," << k.y2);
        QImage img = whiteImage(20, 20);
        TCanvas c(&img);
        c.MoveTo(k.x1, k.y1);
        c.LineTo(k.x2, k.y2);
        EXPECT_EQ(c.PenPos(), (TPoint{k.x2, k.y2}));
        EXPECT_EQ(px(c, k.x1, k.y1), clBlack);
        EXPECT_EQ(px(c, k.x2, k.y2), clWhite);
        EXPECT_EQ(inkCount(img), std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1)));
    }
    // A thin line of length 0 marks nothing.
    QImage img = whiteImage(5, 5);
    TCanvas c(&img);
    c.MoveTo(2, 2);
    c.LineTo(2, 2);
    EXPECT_EQ(inkCount(img), 0);
}

TEST(Canvas, PolylineDrawsEveryPixelOnceAndLeavesOutTheLastPoint) {
    QImage img = whiteImage(20, 20);
    TCanvas c(&img);
    c.Pen.Mode = pmNotXor;   // a pixel drawn twice would turn white again
    // Repeated end points, as the program pads its fixed point buffers.
    const std::vector<TPoint> pts{{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 12}, {2, 12}};
    c.Polyline(pts);
    EXPECT_EQ(px(c, 12, 2), clBlack);
    EXPECT_EQ(px(c, 12, 12), clBlack);
    EXPECT_EQ(px(c, 2, 12), clWhite);
    EXPECT_EQ(inkCount(img), 30);
}

TEST(Canvas, ArcsRunCounterClockwiseFromTheStartRadial) {
    // Circle in (0,0)-(41,41): centre (20,20). From the right (0 deg) to the top (90 deg).
    QImage img = whiteImage(41, 41);
    TCanvas c(&img);
    c.Arc(0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_TRUE(ink(img, 34, 6));     // upper right
    EXPECT_FALSE(ink(img, 6, 6));     // upper left
    EXPECT_FALSE(ink(img, 34, 34));   // lower right
    // Swapped ends: the other three quarters.
    QImage img2 = whiteImage(41, 41);
    TCanvas c2(&img2);
    c2.Arc(0, 0, 41, 41, 20, 0, 40, 20);
    EXPECT_FALSE(ink(img2, 34, 6));
    EXPECT_TRUE(ink(img2, 6, 6));
    EXPECT_TRUE(ink(img2, 34, 34));
    EXPECT_TRUE(ink(img2, 6, 34));
}

// Both ray points on one ray: the whole circle, which the arc bands avoid
// by drawing nothing within a degree of the start.
TEST(Canvas, AnArcWithBothRaysOnOneRayIsTheWholeCircle) {
    QImage img = whiteImage(41, 41);
    TCanvas c(&img);
    c.Arc(0, 0, 41, 41, 40, 20, 30, 20);
    for (const auto& [x, y] : {std::pair{40, 20}, {20, 0}, {0, 20}, {20, 40}}) {
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) near |= ink(img, std::clamp(x + dx, 0, 40), std::clamp(y + dy, 0, 40));
        EXPECT_TRUE(near) << x << "," << y;
    }
}

TEST(Canvas, PieAndChordFillTheirPart) {
    QImage img = whiteImage(41, 41);
    TCanvas c(&img);
    c.Brush.Color = clRed;
    c.Pie(0, 0, 41, 41, 40, 20, 20, 0);   // upper right quarter
    EXPECT_EQ(px(c, 28, 12), clRed);
    EXPECT_EQ(px(c, 12, 12), clWhite);
    EXPECT_EQ(px(c, 28, 28), clWhite);
    QImage img2 = whiteImage(41, 41);
    TCanvas c2(&img2);
    c2.Brush.Color = clRed;
    c2.Chord(0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_EQ(px(c2, 32, 8), clRed);       // between the arc and its chord
    EXPECT_EQ(px(c2, 24, 16), clWhite);    // on the centre's side of the chord
}

TEST(Canvas, PolygonsFillAlternate) {
    QImage img = whiteImage(101, 101);
    TCanvas c(&img);
    c.Pen.Style = psClear;
    c.Brush.Color = clBlue;
    // A pentagram: its centre lies inside twice and stays empty.
    std::vector<TPoint> star;
    for (int i = 0; i < 5; ++i) {
        const double a = (90 + i * 144) * M_PI / 180;
        star.push_back({int(std::lround(50 + 45 * std::cos(a))), int(std::lround(50 - 45 * std::sin(a)))});
    }
    c.Polygon(star);
    EXPECT_EQ(px(c, 50, 52), clWhite);
    EXPECT_EQ(px(c, 50, 12), clBlue);   // the top point
}

TEST(Canvas, HatchBrushesPaintTheirLinesOnly) {
    struct Case { TBrushStyle style; std::function<bool(int, int)> on; };
    const Case cases[] = {
        {bsHorizontal, [](int, int y) { return y % 8 == 7; }},
        {bsVertical, [](int x, int) { return x % 8 == 4; }},
        {bsFDiagonal, [](int x, int y) { return x % 8 == y % 8; }},
        {bsBDiagonal, [](int x, int y) { return x % 8 == 7 - y % 8; }},
        {bsCross, [](int x, int y) { return y % 8 == 7 || x % 8 == 4; }},
        {bsDiagCross, [](int x, int y) { return x % 8 == y % 8 || x % 8 == 7 - y % 8; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.style));
        QImage img(24, 24, QImage::Format_RGB32);
        img.fill(QColor(0, 255, 0));
        TCanvas c(&img);
        c.Brush.Color = clRed;
        c.Brush.Style = k.style;   // the background stays: hatches are transparent
        c.FillRect(Rect(0, 0, 24, 24));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(px(c, x, y), k.on(x, y) ? clRed : clLime) << x << "," << y;
    }
}

TEST(Canvas, BitmapBrushRepeatsItsPatternFromTheOrigin) {
    TBitmap pattern(QImage(8, 8, QImage::Format_RGB32));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern.image.setPixel(x, y, (x + 2 * y) % 3 ? 0xFFFFFFFF : 0xFF0000FF);
    QImage img = whiteImage(30, 30);
    TCanvas c(&img);
    c.Pen.Style = psClear;
    c.Brush.Style = bsClear;   // the bitmap wins over the style
    c.Brush.Bitmap = pattern;
    c.Rectangle(3, 5, 29, 29);
    for (int y = 5; y < 28; ++y)
        for (int x = 3; x < 28; ++x)
            ASSERT_EQ(img.pixel(x, y), pattern.image.pixel(x % 8, y % 8)) << x << "," << y;
}

// An ellipse asked for again, anywhere and in any order, is the region the
// box alone gives.
TEST(Canvas, EllipticRegionIsTheSameWhereverItIsAskedFor) {
    const struct { int l, t, r, b; } boxes[] = {
        {10, 10, 30, 30},           {13, -7, 33, 13},     {100, 50, 1500, 950},   {99, 49, 1499, 949},
        {-3000, 77, -1600, 977},    {100, 50, 1500, 950}, {1500, 950, 100, 50},   {0, 0, 1, 1},
        {100001, 3, 100002, 900},   {5, 5, 5, 40},        {7, 9, 1407, 909},      {100, 50, 1500, 950},
    };
    for (const auto& b : boxes) {
        const QRect box = QRect(QPoint(std::min(b.l, b.r), std::min(b.t, b.b)),
                                QPoint(std::max(b.l, b.r) - 1, std::max(b.t, b.b) - 1));
        EXPECT_EQ(CreateEllipticRgn(b.l, b.t, b.r, b.b).rgn, QRegion(box, QRegion::Ellipse))
            << b.l << "," << b.t << "," << b.r << "," << b.b;
    }
}

// A clip switched off and a clip of several rectangles given next: the
// fill stays inside it (the repair of the screen depends on this).
TEST(Canvas, AClipOfManyRectanglesAfterNoneHoldsAFill) {
    QImage img = whiteImage(120, 120);
    TCanvas c(&img);
    const TRegion small = CreateRectRgn(5, 5, 10, 10);
    c.SelectClipRgn(&small);
    c.MoveTo(0, 0);
    c.LineTo(20, 20);
    c.SelectClipRgn(nullptr);
    c.MoveTo(60, 110);
    c.LineTo(100, 110);
    TRegion tiles = CreateRectRgn(32, 32, 64, 48);
    tiles.rgn |= CreateRectRgn(16, 48, 96, 64).rgn;
    tiles.rgn |= CreateRectRgn(48, 64, 64, 80).rgn;
    c.SelectClipRgn(&tiles);
    c.Brush.Color = clBlack;
    c.FillRect(Rect(0, 0, 120, 120));
    c.SelectClipRgn(nullptr);
    c.Flush();
    for (const QPoint p : {QPoint(0, 40), QPoint(70, 70), QPoint(119, 0), QPoint(20, 90)})
        EXPECT_EQ(px(c, p.x(), p.y()), clWhite) << p.x() << "," << p.y();
    EXPECT_EQ(px(c, 40, 40), clBlack);
    EXPECT_EQ(px(c, 20, 50), clBlack);
}

TEST(Canvas, ClipRegionLimitsDrawing) {
    QImage img = whiteImage(40, 40);
    TCanvas c(&img);
    TRegion rgn = CreateEllipticRgn(10, 10, 30, 30);
    c.SelectClipRgn(&rgn);
    DeleteObject(rgn);   // the canvas keeps its own copy
    c.Brush.Color = clBlack;
    c.FillRect(Rect(0, 0, 40, 40));
    c.MoveTo(0, 20);
    c.LineTo(40, 20);
    c.SetPixels(2, 2, clBlack);
    c.Flush();
    const QRect inked = inkBounds(img);
    EXPECT_TRUE(QRect(QPoint(10, 10), QPoint(29, 29)).contains(inked));
    EXPECT_GE(inked.width(), 19);
    EXPECT_EQ(px(c, 20, 20), clBlack);
    EXPECT_EQ(px(c, 11, 11), clWhite);   // outside the ellipse, inside its box
    c.SelectClipRgn(nullptr);
    c.SetPixels(2, 2, clBlack);
    EXPECT_EQ(px(c, 2, 2), clBlack);

    // A polygon region fills alternate, like the figures it clips.
    const std::vector<TPoint> ring{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
    const TRegion r2 = CreatePolygonRgn(ring.data(), int(ring.size()), ALTERNATE);
    EXPECT_TRUE(PtInRegion(r2, 2, 2));
    EXPECT_FALSE(PtInRegion(r2, 10, 10));
}

// A meta region bounds the clips selected after it, and stays when they go.
TEST(Canvas, AMetaRegionBoundsTheClipsSelectedInsideIt) {
    QImage img = whiteImage(40, 10);
    TCanvas c(&img);
    const TRegion left = CreateRectRgn(0, 0, 20, 10), right = CreateRectRgn(10, 0, 40, 10);
    c.SelectClipRgn(&left);
    c.SetMetaRgn();
    c.SelectClipRgn(&right);
    c.Brush.Color = clBlack;
    c.FillRect(Rect(0, 0, 40, 10));
    c.Flush();
    EXPECT_EQ(inkBounds(img), QRect(10, 0, 10, 10));
    c.SelectClipRgn(nullptr);
    c.Brush.Color = clRed;
    c.FillRect(Rect(0, 0, 40, 10));
    EXPECT_EQ(px(c, 5, 5), clRed);
    EXPECT_EQ(px(c, 30, 5), clWhite);
    c.ClearMetaRgn();
    c.FillRect(Rect(0, 0, 40, 10));
    EXPECT_EQ(px(c, 30, 5), clRed);
}

TEST(Canvas, BitBltRasterOperations) {
    struct Case { TCopyMode rop; uint32_t src, dst, expected; };
    const Case cases[] = {
        {SRCCOPY, 0x123456, 0xABCDEF, 0x123456},
        {SRCAND, 0x0F0FF0, 0x33CC33, 0x030C30},
        {SRCPAINT, 0x0F0FF0, 0x33CC33, 0x3FCFF3},
        {SRCINVERT, 0x0F0FF0, 0x33CC33, 0x3CC3C3},
        {MERGEPAINT, 0x0F0FF0, 0x33CC33, 0xF3FC3F},
        {NOTSRCCOPY, 0x0F0FF0, 0x33CC33, 0xF0F00F},
        {BLACKNESS, 0x0F0FF0, 0x33CC33, 0x000000},
        {WHITENESS, 0x0F0FF0, 0x33CC33, 0xFFFFFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.rop);
        QImage s(4, 4, QImage::Format_RGB32), d(6, 6, QImage::Format_RGB32);
        s.fill(QColor::fromRgb(k.src));
        d.fill(QColor::fromRgb(k.dst));
        TCanvas src(&s), dst(&d);
        ASSERT_TRUE(BitBlt(&dst, 1, 1, 4, 4, &src, 0, 0, k.rop));
        EXPECT_EQ(d.pixel(2, 2) & 0xFFFFFF, k.expected);
        EXPECT_EQ(d.pixel(0, 0) & 0xFFFFFF, k.dst);
        EXPECT_EQ(d.pixel(5, 5) & 0xFFFFFF, k.dst);
    }
}

TEST(Canvas, DrawAndStretchDrawUseTheCopyMode) {
    TBitmap pic(QImage(2, 2, QImage::Format_RGB32));
    pic.image.fill(QColor(0, 0, 255));   // blue
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));       // magenta
    TCanvas c(&img);
    c.CopyMode = cmSrcAnd;
    c.StretchDraw(Rect(2, 2, 8, 8), pic);
    EXPECT_EQ(px(c, 2, 2), clBlue);
    EXPECT_EQ(px(c, 7, 7), clBlue);
    EXPECT_EQ(px(c, 8, 8), clFuchsia);
    c.CopyMode = cmSrcCopy;
    pic.image.fill(QColor(0, 255, 0));
    c.Draw(0, 0, pic);
    EXPECT_EQ(px(c, 1, 1), clLime);
    EXPECT_EQ(px(c, 2, 2), clBlue);
}

// A stretched picture takes the pixels Qt's fast scaling takes, mirrored for
// negative extents and cut to the canvas; stretched far beyond the canvas it
// costs only the pixels seen.
TEST(Canvas, StretchDrawTakesTheNearestPixelsOfWhatIsSeen) {
    struct Case { int w, h; TRect dest; };
    const Case cases[] = {
        {7, 5, Rect(2, 3, 42, 36)},      // enlarged
        {50, 40, Rect(5, 6, 18, 13)},    // reduced
        {9, 6, Rect(40, 30, 5, 3)},      // mirrored both ways
        {9, 6, Rect(40, 3, 5, 30)},      // mirrored across
        {11, 8, Rect(-13, -9, 30, 20)},  // partly off the canvas
        {6, 6, Rect(10, 10, 16, 16)},    // as large as it is
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " to " << k.dest.Left << "," << k.dest.Top << " "
                                        << k.dest.Right << "," << k.dest.Bottom);
        const TBitmap pic(noisyImage(k.w, k.h));
        QImage img = whiteImage(48, 40);
        TCanvas c(&img);
        c.StretchDraw(k.dest, pic);
        c.Flush();
        const int w = k.dest.Right - k.dest.Left, h = k.dest.Bottom - k.dest.Top;
        const QImage want = pic.image.scaled(std::abs(w), std::abs(h), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .mirrored(w < 0, h < 0);
        const QRect d = QRect(k.dest.Left, k.dest.Top, w, h).normalized();
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb expected = d.contains(x, y) ? want.pixel(x - d.left(), y - d.top()) : white;
                wrong += img.pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
    // Four pixels over 400 million by 300 million: the canvas shows the top left one.
    QImage four(2, 2, QImage::Format_RGB32);
    four.fill(Qt::red);
    four.setPixel(1, 1, qRgb(0, 0, 255));
    QImage plain = whiteImage(60, 40), mirrored = whiteImage(60, 40);
    const auto start = std::chrono::steady_clock::now();
    TCanvas(&plain).StretchDraw(Rect(-10, -10, 400000000, 300000000), TBitmap(four));
    TCanvas(&mirrored).StretchDraw(Rect(400000000, 300000000, -10, -10), TBitmap(four));   // the bottom right one
    EXPECT_TRUE(WithinHangLimit(start));
    for (const QPoint p : {QPoint(0, 0), QPoint(59, 39)}) {
        EXPECT_EQ(plain.pixel(p), red);
        EXPECT_EQ(mirrored.pixel(p), qRgb(0, 0, 255));
    }
}

TEST(Canvas, PenModesCombinePenAndPixel) {
    struct Case { TPenMode mode; uint32_t expected; };
    const uint32_t pen = 0x0F0FF0, dst = 0x33CC33;   // as RGB
    const Case cases[] = {
        {pmCopy, pen}, {pmMask, pen & dst}, {pmMerge, pen | dst}, {pmXor, pen ^ dst},
        {pmNotXor, ~(pen ^ dst) & 0xFFFFFF}, {pmNot, ~dst & 0xFFFFFF}, {pmNotCopy, ~pen & 0xFFFFFF},
        {pmMergePenNot, (pen | ~dst) & 0xFFFFFF}, {pmMaskPenNot, pen & ~dst}, {pmMergeNotPen, (~pen | dst) & 0xFFFFFF},
        {pmMaskNotPen, ~pen & dst}, {pmNotMerge, ~(pen | dst) & 0xFFFFFF}, {pmNotMask, ~(pen & dst) & 0xFFFFFF},
        {pmBlack, 0}, {pmWhite, 0xFFFFFF}, {pmNop, dst},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.mode));
        for (int width : {1, 3}) {
            QImage img(10, 10, QImage::Format_RGB32);
            img.fill(QColor::fromRgb(dst));
            TCanvas c(&img);
            c.Pen.Color = RGBColor(0x0F, 0x0F, 0xF0);
            c.Pen.Width = width;
            c.Pen.Mode = k.mode;
            c.MoveTo(1, 5);
            c.LineTo(8, 5);
            EXPECT_EQ(img.pixel(4, 5) & 0xFFFFFF, k.expected) << "width " << width;
        }
    }
}

TEST(Canvas, NotXorDrawnTwiceRestoresEveryPixel) {
    using Draw = std::function<void(TCanvas&)>;
    struct Case { const char* name; Draw draw; };
    const std::vector<TPoint> zigzag{{5, 5}, {60, 10}, {20, 40}, {70, 70}, {5, 70}, {5, 5}};
    const Case cases[] = {
        {"line", [](TCanvas& c) { c.MoveTo(3, 4); c.LineTo(70, 50); }},
        {"rectangle", [](TCanvas& c) { c.Rectangle(10, 10, 60, 40); }},
        {"ellipse", [](TCanvas& c) { c.Ellipse(5, 8, 70, 60); }},
        {"polyline", [&](TCanvas& c) { c.Polyline(zigzag); }},
        {"polygon", [&](TCanvas& c) { c.Polygon(zigzag); }},
        {"arc", [](TCanvas& c) { c.Arc(5, 5, 70, 70, 70, 30, 10, 10); }},
        {"pie", [](TCanvas& c) { c.Pie(5, 5, 70, 70, 70, 30, 10, 10); }},
        {"focus rectangle", [](TCanvas& c) { c.DrawFocusRect(Rect(4, 4, 50, 33)); }},
    };
    struct PenCase { int width; TPenStyle style; TBrushStyle brush; };
    const PenCase pens[] = {{1, psSolid, bsClear}, {3, psSolid, bsClear}, {1, psDash, bsClear},
                            {1, psDot, bsSolid}, {4, psDashDot, bsSolid}, {1, psSolid, bsDiagCross},
                            {2, psSolid, bsCross}};
    const QImage background = noisyImage(80, 80);
    for (const Case& k : cases)
        for (const PenCase& p : pens) {
            SCOPED_TRACE(testing::Message() << k.name << " width " << p.width << " style " << int(p.style)
                                            << " brush " << int(p.brush));
            QImage img = background.copy();
            TCanvas c(&img);
            c.Pen.Mode = pmNotXor;
            c.Pen.Width = p.width;
            c.Pen.Style = p.style;
            c.Pen.Color = clRed;
            c.Brush.Style = p.brush;
            c.Brush.Color = clBlue;
            k.draw(c);
            c.Flush();
            EXPECT_NE(img, background);
            k.draw(c);
            c.Flush();
            EXPECT_EQ(img, background);
        }
}

TEST(Canvas, FillAndOutlineGetTheRasterOperationOnce) {
    // Mask mode on white: an outline pixel shows the pen, not pen AND brush.
    QImage img = whiteImage(30, 30);
    TCanvas c(&img);
    c.Pen.Color = clBlue;
    c.Pen.Mode = pmMask;
    c.Brush.Color = clRed;
    for (int round = 0; round < 2; ++round) {
        c.Ellipse(2, 2, 28, 28);
        c.Rectangle(2, 2, 28, 28);
    }
    EXPECT_EQ(px(c, 2, 15), clBlue);
    EXPECT_EQ(px(c, 15, 2), clBlue);
    EXPECT_EQ(px(c, 27, 15), clBlue);
    EXPECT_EQ(px(c, 15, 15), clRed);
}

TEST(Canvas, CosmeticDashesAndWidePens) {
    struct Case { TPenStyle style; const char* row; };
    const Case cases[] = {
        {psDot, "###...###...###...###..."},
        {psDash, "##################......"},
        {psDashDot, "#########......###......"},
        {psDashDotDot, "#########...###...###..."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.style));
        QImage img = whiteImage(30, 3);
        TCanvas c(&img);
        c.Brush.Style = bsClear;   // transparent gaps
        c.Pen.Style = k.style;
        c.MoveTo(0, 1);
        c.LineTo(30, 1);
        std::string row;
        for (int x = 0; x < 24; ++x) row += ink(img, x, 1) ? '#' : '.';
        EXPECT_EQ(row, k.row);
    }
    // With a solid brush the gaps are painted in the brush colour.
    QImage img = whiteImage(30, 3);
    TCanvas c(&img);
    c.Brush.Color = clYellow;
    c.Pen.Style = psDot;
    c.MoveTo(0, 1);
    c.LineTo(30, 1);
    EXPECT_EQ(px(c, 1, 1), clBlack);
    EXPECT_EQ(px(c, 4, 1), clYellow);
    // Wider than one pixel: solid whatever the style.
    QImage wide = whiteImage(30, 9);
    TCanvas w(&wide);
    w.Pen.Style = psDot;
    w.Pen.Width = 3;
    w.MoveTo(2, 4);
    w.LineTo(27, 4);
    for (int x = 2; x < 27; ++x) EXPECT_TRUE(ink(wide, x, 4)) << x;
}

// Lines longer than any int: a diagonal over the whole range crosses the
// picture on its diagonal, and the dash position runs on over each vertex
// after segments of 4e9 and 2e9 pixels off the picture.
TEST(Canvas, VeryLongLinesKeepTheirPixelsAndDashes) {
    QImage diagonal = whiteImage(20, 20);
    TCanvas d(&diagonal);
    d.MoveTo(-2147483000, -2147483000);
    d.LineTo(2147483000, 2147483000);
    d.Flush();
    EXPECT_EQ(inkCount(diagonal), 20);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(ink(diagonal, i, i)) << i;

    QImage img = whiteImage(30, 5);
    TCanvas c(&img);
    c.Brush.Style = bsClear;
    c.Pen.Style = psDash;
    const std::vector<TPoint> pts{{-2000000000, 1}, {2000000000, 1}, {2000000000, 3}, {0, 3}};
    c.Polyline(pts);
    std::string row;
    for (int x = 0; x < 30; ++x) row += ink(img, x, 3) ? '#' : '.';
    EXPECT_EQ(row, ".##......##################...");
}

TEST(Canvas, TextBackgroundFollowsBrushAndBkMode) {
    struct Case { TBrushStyle brush; int bkMode; bool opaque; };
    // An opaque background with a clear brush is the brush colour inverted.
    for (const Case& k : {Case{bsSolid, 0, true}, Case{bsClear, 0, false}, Case{bsSolid, TRANSPARENT, false},
                          Case{bsClear, OPAQUE, true}}) {
        SCOPED_TRACE(testing::Message() << int(k.brush) << " " << k.bkMode);
        QImage img = whiteImage(80, 40);
        TCanvas c(&img);
        c.Brush.Color = clYellow;
        c.Brush.Style = k.brush;
        if (k.bkMode) c.SetBkMode(k.bkMode);
        c.Font.Log.lfHeight = -20;
        c.Font.Log.lfFaceName = "ＭＳ ゴシック";
        c.TextOut(5, 5, "ab");
        EXPECT_EQ(px(c, 6, 6), !k.opaque ? clWhite : k.brush == bsSolid ? clYellow : clBlue);   // no glyph there
        EXPECT_GT(inkCount(img), 20);
        EXPECT_EQ(c.PenPos(), (TPoint{5 + c.TextWidth("ab"), 5}));
    }
}

TEST(Canvas, TextSizeAndPlacementFollowTheLogFont) {
    QImage img = whiteImage(200, 100);
    TCanvas c(&img);
    c.Brush.Style = bsClear;
    c.Font.Log.lfFaceName = "ＭＳ ゴシック";
    c.Font.Log.lfHeight = -40;   // character height 40 pixels
    EXPECT_EQ(c.TextWidth("ああ"), 80);
    EXPECT_GE(c.TextHeight("あ"), 40);
    EXPECT_LE(c.TextHeight("あ"), 46);
    c.TextOut(10, 20, "ああ");
    c.Flush();
    const QRect r = inkBounds(img);
    EXPECT_GE(r.left(), 10);
    EXPECT_GE(r.top(), 20);
    EXPECT_LE(r.right(), 90);
    EXPECT_LE(r.bottom(), 20 + c.TextHeight("あ"));
    EXPECT_GT(r.height(), 25);
    // A positive height is the cell height.
    c.Font.Log.lfHeight = c.TextHeight("あ");
    EXPECT_EQ(c.TextWidth("あ"), 40);
    // A character width stretches the glyphs: half-width cells of 10 pixels.
    c.Font.Log.lfHeight = -40;
    c.Font.Log.lfWidth = 10;
    EXPECT_NEAR(c.TextWidth("ああ"), 40, 2);
}

TEST(Canvas, EscapementTurnsTheLineAboutItsStart) {
    QImage img = whiteImage(120, 120);
    TCanvas c(&img);
    c.Brush.Style = bsClear;
    c.Font.Log.lfFaceName = "ＭＳ ゴシック";
    c.Font.Log.lfHeight = -20;
    c.Font.Log.lfEscapement = 900;   // upward
    c.TextOut(50, 100, "あいう");
    c.Flush();
    const QRect r = inkBounds(img);
    EXPECT_GT(r.height(), r.width() * 2);
    EXPECT_LE(r.bottom(), 100);
    EXPECT_GE(r.top(), 100 - 62);
    EXPECT_GE(r.left(), 50);
}

TEST(Canvas, VerticalFaceTurnsFullWidthGlyphs) {
    auto draw = [](const std::string& face, int escapement, QImage& img) {
        TCanvas c(&img);
        c.Brush.Style = bsClear;
        c.Font.Log.lfFaceName = face;
        c.Font.Log.lfHeight = -24;
        c.Font.Log.lfEscapement = escapement;
        c.TextOut(40, 10, "あいう");
        c.Flush();
    };
    // A vertical line: the "@" face at 270 degrees writes downward, glyphs upright.
    QImage vertical = whiteImage(120, 120), plainTurned = whiteImage(120, 120), single = whiteImage(120, 120);
    draw("@ＭＳ ゴシック", 2700, vertical);
    const QRect v = inkBounds(vertical);
    EXPECT_GT(v.height(), v.width() * 2);
    // Without "@" the same escapement shows the glyphs lying on their side.
    draw("ＭＳ ゴシック", 2700, plainTurned);
    EXPECT_NE(vertical, plainTurned);
    // Each glyph of the vertical line equals the upright glyph of the plain face.
    QImage upright = whiteImage(120, 120);
    {
        TCanvas c(&upright);
        c.Brush.Style = bsClear;
        c.Font.Log.lfFaceName = "ＭＳ ゴシック";
        c.Font.Log.lfHeight = -24;
        c.TextOut(0, 0, "あ");
        c.Flush();
    }
    const QRect u = inkBounds(upright);
    const QImage firstVertical = vertical.copy(v.left(), v.top(), u.width(), u.height());
    EXPECT_EQ(firstVertical, upright.copy(u));
    // The "@" face without escapement lays the glyphs down along a level line.
    draw("@ＭＳ ゴシック", 0, single);
    const QRect s = inkBounds(single);
    EXPECT_GT(s.width(), s.height() * 2);
    EXPECT_NE(single, plainTurned);
}

TEST(Canvas, TextWrittenAgainInTheBackgroundColourLeavesNoTrace) {
    // Turned, italic, bold, stretched: every glyph pixel is covered by the second pass.
    struct Case { int escapement; bool italic; int width; };
    for (const Case& k : {Case{0, false, 0}, Case{300, true, 0}, Case{-900, false, 7}}) {
        SCOPED_TRACE(k.escapement);
        QImage img = whiteImage(160, 160);
        TCanvas c(&img);
        c.Brush.Style = bsClear;
        c.Font.Log.lfFaceName = "ＭＳ ゴシック";
        c.Font.Log.lfHeight = 23;
        c.Font.Log.lfWidth = k.width;
        c.Font.Log.lfEscapement = k.escapement;
        c.Font.Log.lfItalic = k.italic;
        c.Font.Log.lfWeight = 700;
        c.Font.Color = clBlack;
        c.TextOut(60, 70, "Wa文字");
        c.Flush();
        ASSERT_GT(inkCount(img), 30);
        c.Font.Color = clWhite;
        c.TextOut(60, 70, "Wa文字");
        c.Flush();
        EXPECT_EQ(inkCount(img), 0);
    }
}

TEST(Canvas, BrushCopyPutsTheBrushColourForTheTransparentOne) {
    TBitmap source;
    source.SetSize(4, 2);
    TCanvas& s = *source.Canvas();
    for (int x = 0; x < 4; ++x) s.SetPixels(x, 0, clRed), s.SetPixels(x, 1, x % 2 ? clLime : clRed);
    QImage img = whiteImage(20, 10);
    TCanvas c(&img);
    c.Brush.Color = clBlue;
    c.BrushCopy(TRect{2, 2, 10, 6}, source, TRect{0, 0, 4, 2}, clRed);   // stretched twice
    EXPECT_EQ(px(c, 2, 2), clBlue);
    EXPECT_EQ(px(c, 9, 5), clLime);
    EXPECT_EQ(px(c, 7, 4), clBlue);
    EXPECT_EQ(px(c, 1, 1), clWhite);   // nothing beyond the destination
    EXPECT_EQ(px(c, 10, 6), clWhite);
}

TEST(Canvas, PathsStrokeFillAndBecomeRegions) {
    QImage img = whiteImage(40, 40);
    TCanvas c(&img);
    c.BeginPath();
    c.Rectangle(5, 5, 35, 35);
    c.EndPath();
    c.Flush();
    EXPECT_EQ(inkCount(img), 0);   // inside a path nothing is drawn
    c.Brush.Color = clRed;
    c.StrokeAndFillPath();
    EXPECT_EQ(px(c, 20, 20), clRed);
    EXPECT_EQ(px(c, 5, 20), clBlack);
    c.StrokePath();   // consumed: nothing more to do
    c.BeginPath();
    c.MoveTo(0, 0);
    c.LineTo(20, 0);
    c.LineTo(0, 20);
    c.EndPath();
    const TRegion r = c.PathToRegion();
    EXPECT_TRUE(PtInRegion(r, 3, 3));
    EXPECT_FALSE(PtInRegion(r, 15, 15));

    // Text outlines as a clip: only the glyphs take the fill.
    QImage t = whiteImage(60, 40);
    TCanvas tc(&t);
    tc.Font.Log.lfHeight = -30;
    tc.Font.Log.lfFaceName = "ＭＳ ゴシック";
    tc.BeginPath();
    tc.SetBkMode(TRANSPARENT);
    tc.TextOut(2, 2, "田");
    tc.EndPath();
    tc.SelectClipPath();
    tc.Brush.Color = clBlue;
    tc.FillRect(Rect(0, 0, 60, 40));
    tc.Flush();
    const int blue = inkCount(t);
    EXPECT_GT(blue, 50);
    EXPECT_LT(blue, 30 * 30 / 2);
}

// A path far larger than the canvas becomes, on the canvas, the region of its
// part there, as quickly as a small one.
TEST(Canvas, HugePathsBecomeTheirRegionOnTheCanvas) {
    struct Case { const char* name; std::vector<TPoint> huge, small; };
    const int far = 2000000000;
    const std::vector<Case> cases = {
        {"left part", {{-far, -far}, {20, -far}, {20, far}, {-far, far}}, {{-5, -5}, {20, -5}, {20, 45}, {-5, 45}}},
        {"below the diagonal", {{-far, -far}, {far, far}, {-far, far}}, {{-50, -50}, {90, 90}, {-50, 90}}},
        {"crossed", {{-far, -far}, {far, far}, {far, -far}, {-far, far}},
         {{-100, -100}, {100, 100}, {100, -100}, {-100, 100}}},
    };
    const QRegion canvasArea(0, 0, 40, 40);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QImage img = whiteImage(40, 40);
        TCanvas c(&img);
        auto region = [&c](const std::vector<TPoint>& pts) {
            c.BeginPath();
            c.Polygon(pts);
            c.EndPath();
            return c.PathToRegion().rgn;
        };
        const auto start = std::chrono::steady_clock::now();
        const QRegion huge = region(k.huge);
        EXPECT_TRUE(WithinHangLimit(start));
        EXPECT_EQ(huge & canvasArea, region(k.small) & canvasArea);
        EXPECT_FALSE((huge & canvasArea).isEmpty());
    }
}

TEST(Canvas, PixelsReadAndWrite) {
    QImage img = whiteImage(4, 4);
    TCanvas c(&img);
    c.Pen.Mode = pmXor;   // writes ignore the pen mode
    c.SetPixels(1, 2, RGBColor(10, 20, 30));
    EXPECT_EQ(px(c, 1, 2), RGBColor(10, 20, 30));
    EXPECT_EQ(img.pixel(1, 2), qRgb(10, 20, 30));
    EXPECT_EQ(px(c, -1, 0), CLR_INVALID);
    EXPECT_EQ(px(c, 4, 0), CLR_INVALID);
    c.SetPixels(9, 9, clBlack);   // outside: ignored
}

TEST(Canvas, ImageCopiesKeepTheirPixelsAndReplacedImagesArePaintedAnew) {
    QImage img = whiteImage(10, 10);
    TCanvas c(&img);
    c.MoveTo(0, 1);
    c.LineTo(10, 1);
    const QImage snapshot = img;   // shares the pixels while the painter is open
    c.MoveTo(0, 5);
    c.LineTo(10, 5);
    EXPECT_FALSE(ink(snapshot, 3, 5));
    EXPECT_TRUE(ink(img, 3, 5));
    img = whiteImage(20, 20);   // replaced under the canvas
    c.MoveTo(0, 15);
    c.LineTo(20, 15);
    EXPECT_TRUE(ink(img, 12, 15));
}

TEST(Canvas, DeviceCapabilities) {
    QImage img = whiteImage(4, 4);
    TCanvas c(&img);
    EXPECT_EQ(c.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(c.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_GT(c.GetDeviceCaps(HORZRES), 0);
    EXPECT_GT(c.GetDeviceCaps(HORZSIZE), 0);
    c.SetDeviceCaps(600, 4960, 7016, 210, 297);
    EXPECT_EQ(c.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(c.GetDeviceCaps(VERTSIZE), 297);
}

// A band drawn not-xor with a pen of width w is covered by a copy-mode
// rectangle in the background colour one pixel wider: the overpaint some
// clicks use leaves the background where the band was.
TEST(CanvasOverpaint, OneWiderBackgroundPenCoversANotXorRectangle) {
    for (int width : {1, 2, 3, 5}) {
        SCOPED_TRACE(width);
        QImage img(120, 90, QImage::Format_RGB32);
        img.fill(Qt::white);
        const QImage white = img.copy();
        {
            TCanvas c(&img);
            c.Brush.Style = bsClear;
            c.Pen.Mode = pmNotXor;
            c.Pen.Color = 0xFF;
            c.Pen.Width = width;
            c.Rectangle(20, 15, 97, 71);
            c.Pen.Mode = pmCopy;
            c.Pen.Color = clWhite;
            c.Pen.Width = width + 1;
            c.Rectangle(20, 15, 97, 71);
        }
        EXPECT_EQ(img, white);
    }
}
