// The pixels of the thin-pen shapes, held as checksums of whole pictures:
// every size of small circle, dash patterns, pen modes, fills under
// outlines, clips, shapes reaching far beyond the picture, arcs across the
// 0-degree radial and pictures played through a scaling transform. A change
// in how shapes are flattened or rasterised must leave every one alike.
// Tiled pictures and texts in kept fonts are held against the plain way of
// drawing them.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QPainter>
#include "support/hang_limit.h"
#include "platform/canvas.h"
#include "platform/metafile.h"
#include "pictures.h"

namespace {

constexpr int W = 240, H = 180;

QImage noise() { return noisyImage(W, H, 2024); }

uint64_t checksum(const QImage& img) {
    uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int i = 0; i < img.width() * 4; ++i) h = (h ^ line[i]) * 1099511628211ull;
    }
    return h;
}

// Circles and flat ellipses of every box size from 0 to 29 pixels, in rows.
void everySize(TCanvas& c) {
    for (int d = 0; d < 30; ++d) {
        const int x = 4 + (d % 10) * 23, y = 4 + (d / 10) * 58;
        c.Ellipse(x, y, x + d, y + d);
        c.Ellipse(x, y + 31, x + d, y + 31 + d / 2 + 1);
    }
}

// Arcs, pies and chords whose radials lie on both sides of 0 degrees.
void aroundTheSeam(TCanvas& c, void (TCanvas::*shape)(int, int, int, int, int, int, int, int)) {
    const int ends[][4] = {{100, 10, 100, -10}, {100, -10, 100, 10}, {100, 0, 100, 0},  {100, 1, 100, -1},
                           {0, 0, 100, 0},      {-100, 5, -100, -5}, {3, 100, 100, 3},  {100, -3, 3, -100}};
    for (int i = 0; i < 8; ++i) {
        const int x = 6 + (i % 4) * 58, y = 6 + (i / 4) * 86, r = 10 + 6 * i;
        const int cx = x + 25, cy = y + 35;
        (c.*shape)(cx - r, cy - r * 3 / 4, cx + r, cy + r * 3 / 4, cx + ends[i][0], cy + ends[i][1], cx + ends[i][2],
                   cy + ends[i][3]);
    }
}

void arcs(TCanvas& c) { aroundTheSeam(c, &TCanvas::Arc); }
void pies(TCanvas& c) { aroundTheSeam(c, &TCanvas::Pie); }
void chords(TCanvas& c) { aroundTheSeam(c, &TCanvas::Chord); }

// Shapes mostly beyond the picture, from just over it to radii of thousands.
void farReaching(TCanvas& c) {
    c.Ellipse(-5000, -3000, 5200, 3100);
    c.Ellipse(-40, -30, 60, 50);
    c.Ellipse(200, 150, 300, 260);
    c.Ellipse(-100000, 90, 100000, 2000);
    c.Arc(-3000, -3000, 3100, 3100, 0, 200, 200, 0);
    c.Arc(100, 100, 9000, 7000, 100, 0, 0, 100);
    c.Arc(-20000, 60, 20000, 40060, 20000, 20060, -20000, 20060);
    c.Pie(180, -40, 300, 80, 180, 0, 300, 0);
}

void polyShapes(TCanvas& c) {
    const TPoint star[] = {{20, 20}, {120, 160}, {200, 10}, {10, 90}, {230, 100}, {20, 20}};
    c.Polygon(star, 5);
    const TPoint zig[] = {{5, 170}, {40, 120}, {41, 170}, {90, 119}, {150, 175}, {239, 0}, {239, 0}, {0, 5}};
    c.Polyline(zig, 8);
    c.Rectangle(60, 40, 180, 130);
    c.Rectangle(100, 100, 101, 101);
    c.MoveTo(-50, 90);
    c.LineTo(300, 95);
    c.LineTo(120, -40);
}

struct Look {
    TPenStyle style;
    int width;
    TPenMode mode;
    TBrushStyle brush;
    int bkMode;   // 0: as the brush leaves it
};

void applyLook(TCanvas& c, const Look& k) {
    c.Pen.Color = 0x2040C0;
    c.Pen.Style = k.style;
    c.Pen.Width = k.width;
    c.Pen.Mode = k.mode;
    c.Brush.Color = 0x30A050;
    c.Brush.Style = k.brush;
    if (k.bkMode) {
        c.SetBkMode(k.bkMode);
        c.SetBkColor(0xE0E0FF);
    }
}

// A clip of two rectangles and an ellipse: pixels are tested one by one.
void complexClip(TCanvas& c) {
    TRegion r = CreateRectRgn(10, 10, 110, 90);
    r.rgn |= CreateRectRgn(130, 20, 230, 170).rgn;
    r.rgn |= CreateEllipticRgn(40, 80, 160, 175).rgn;
    c.SelectClipRgn(&r);
}

void rectClip(TCanvas& c) {
    const TRegion r = CreateRectRgn(30, 25, 200, 150);
    c.SelectClipRgn(&r);
}

// The shapes recorded, then played half as large again and moved.
void playedScaled(TCanvas& c, void (*draw)(TCanvas&)) {
    TMetafile mf;
    mf.Width = W, mf.Height = H;
    {
        TMetafileCanvas rec(mf);
        rec.Pen = c.Pen;
        rec.Brush = c.Brush;
        draw(rec);
    }
    c.StretchDraw(Rect(-30, -20, W * 3 / 2 - 30, H * 3 / 2 - 20), mf);
}

struct Case {
    const char* what;
    Look look;
    void (*clip)(TCanvas&);
    void (*draw)(TCanvas&);
    bool played;
    uint64_t sum;
};

}  // namespace

TEST(CanvasPixels, ThinPenShapesKeepTheirPixels) {
    const Case cases[] = {
        {"sizes solid", {psSolid, 1, pmCopy, bsClear, 0}, nullptr, everySize, false, 0xd50ec65160d3f8b0},
        {"sizes dashed", {psDash, 1, pmCopy, bsClear, 0}, nullptr, everySize, false, 0x74daea7c3e366c6f},
        {"sizes dotted, opaque gaps", {psDot, 0, pmCopy, bsClear, OPAQUE}, nullptr, everySize, false, 0xaf2821b91b36fb97},
        {"sizes dash-dot-dot xor", {psDashDotDot, 1, pmXor, bsClear, 0}, nullptr, everySize, false, 0x719ed13e6645c6cf},
        {"sizes filled solid", {psSolid, 1, pmCopy, bsSolid, 0}, nullptr, everySize, false, 0xf7ae8c1f5df5d148},
        {"sizes filled, not-xor", {psSolid, 1, pmNotXor, bsSolid, 0}, nullptr, everySize, false, 0x30d613043f52961a},
        {"sizes hatched, mask", {psDashDot, 1, pmMask, bsDiagCross, 0}, nullptr, everySize, false, 0xd264273b034100ee},
        {"sizes clear pen", {psClear, 1, pmCopy, bsSolid, 0}, nullptr, everySize, false, 0xf83a636ea0ef4403},
        {"sizes wide pen", {psSolid, 3, pmCopy, bsClear, 0}, nullptr, everySize, false, 0x6a22531cd5e14a6d},
        {"sizes wide dashed, merge-pen-not", {psDash, 4, pmMergePenNot, bsFDiagonal, 0}, nullptr, everySize, false, 0x9d61be918534b026},
        {"sizes inside frame", {psInsideFrame, 5, pmCopy, bsSolid, 0}, nullptr, everySize, false, 0xfac46207daacf56f},
        {"sizes clipped", {psDot, 1, pmNotXor, bsClear, 0}, complexClip, everySize, false, 0x1e84f5a1da92a2b},
        {"arcs", {psSolid, 1, pmCopy, bsClear, 0}, nullptr, arcs, false, 0x34a8b3d9a5e91de9},
        {"arcs dashed", {psDash, 1, pmNotXor, bsClear, OPAQUE}, nullptr, arcs, false, 0x9c69af26405b308b},
        {"arcs wide", {psSolid, 2, pmCopy, bsClear, 0}, nullptr, arcs, false, 0x783b76a02020b9b3},
        {"arcs clipped", {psDashDot, 1, pmCopy, bsClear, 0}, rectClip, arcs, false, 0x289c09f97f165241},
        {"pies", {psSolid, 1, pmCopy, bsSolid, 0}, nullptr, pies, false, 0xf420f7ad6a1f6eb0},
        {"pies not-xor hatched", {psDot, 1, pmNotXor, bsHorizontal, 0}, nullptr, pies, false, 0xa9ecf3c1fa577ec3},
        {"chords mask", {psSolid, 1, pmMask, bsSolid, 0}, nullptr, chords, false, 0xaf2be1e344955344},
        {"chords clipped", {psDash, 1, pmXor, bsCross, OPAQUE}, complexClip, chords, false, 0xc0048fd40b651b17},
        {"far reaching", {psSolid, 1, pmCopy, bsClear, 0}, nullptr, farReaching, false, 0x10aca2c0a931682b},
        {"far reaching dashed filled", {psDash, 1, pmNotXor, bsSolid, 0}, nullptr, farReaching, false, 0xd18b8216c91cc64b},
        {"far reaching clipped", {psDot, 1, pmCopy, bsBDiagonal, 0}, complexClip, farReaching, false, 0x44ee3a08aba18a5b},
        {"polygons, lines, rectangles", {psSolid, 1, pmCopy, bsSolid, 0}, nullptr, polyShapes, false, 0x424aee161ae776b2},
        {"polygons dashed not-xor", {psDash, 1, pmNotXor, bsVertical, OPAQUE}, nullptr, polyShapes, false, 0x8dfdafd4127b6d08},
        {"polygons clipped", {psDashDotDot, 1, pmMask, bsSolid, 0}, complexClip, polyShapes, false, 0x459ed97dbe433c28},
        {"played sizes", {psSolid, 1, pmCopy, bsClear, 0}, nullptr, everySize, true, 0x1c50ddac2f1aedf7},
        {"played arcs dashed", {psDash, 1, pmNotXor, bsClear, 0}, nullptr, arcs, true, 0x8d993bad487f7fbf},
        {"played pies clipped", {psSolid, 1, pmCopy, bsSolid, 0}, rectClip, pies, true, 0xeae20e02061319b1},
        {"played far reaching", {psDot, 1, pmXor, bsClear, 0}, nullptr, farReaching, true, 0xf798b3bc8d4b990f},
    };
    for (const Case& k : cases) {
        QImage img = noise();
        {
            TCanvas c(&img);
            applyLook(c, k.look);
            if (k.clip) k.clip(c);
            if (k.played) playedScaled(c, k.draw);
            else k.draw(c);
        }
        EXPECT_EQ(checksum(img), k.sum) << k.what << ": 0x" << std::hex << checksum(img);
    }
}

// A pen whose mode leaves one colour over anything paints as that colour
// copied, dashed or solid, through a transform or not.
TEST(CanvasPixels, PenModesThatIgnoreWhatLiesBeneathPaintTheirOneColour) {
    struct Case {
        const char* what;
        TPenMode mode;
        TColor pen, painted;
        TPenStyle style;
        bool played;
    };
    const Case cases[] = {
        {"black under mask", pmMask, clBlack, clBlack, psSolid, false},
        {"white merged", pmMerge, clWhite, clWhite, psSolid, true},
        {"white merged with not beneath", pmMergePenNot, clWhite, clWhite, psSolid, false},
        {"black pen under mask-pen-not", pmMaskPenNot, clBlack, clBlack, psSolid, true},
        {"whiteness whatever the colour", pmWhite, 0x2040C0, clWhite, psSolid, false},
        {"blackness, dashed", pmBlack, 0x2040C0, clBlack, psDash, false},
        {"not-copy", pmNotCopy, 0x2040C0, 0xDFBF3F, psSolid, true},
    };
    for (const Case& k : cases) {
        auto drawn = [&](TPenMode mode, TColor colour) {
            QImage img = noise();
            TCanvas c(&img);
            c.Pen.Style = k.style;
            c.Pen.Mode = mode;
            c.Pen.Color = colour;
            c.Brush.Style = bsClear;
            if (k.played) {
                playedScaled(c, everySize);
                playedScaled(c, polyShapes);
            } else {
                everySize(c);
                arcs(c);
                polyShapes(c);
            }
            c.Flush();
            return img;
        };
        EXPECT_TRUE(drawn(k.mode, k.pen) == drawn(pmCopy, k.painted)) << k.what;
    }
}

namespace {

// Tile pictures recorded at 20 x 20 and laid at 13 x 9 or another size:
// solid, with parts left transparent, and with raster operations on what lies
// beneath.
void opaqueTile(TCanvas& c) {
    c.Brush.Color = 0x40C0F0;
    c.Rectangle(0, 0, 20, 20);
    c.MoveTo(0, 0);
    c.LineTo(20, 20);
    c.Ellipse(4, 4, 16, 16);
}

void seeThroughTile(TCanvas& c) {
    c.Pen.Style = psDash;
    c.Brush.Style = bsDiagCross;
    c.Brush.Color = clRed;
    c.Ellipse(2, 2, 19, 15);
    c.Pen.Style = psSolid;
    c.MoveTo(0, 19);
    c.LineTo(19, 0);
}

void rasterOpTile(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    c.Brush.Color = 0x00FF80;
    c.Ellipse(0, 0, 20, 20);
    c.Pen.Mode = pmXor;
    c.Pen.Color = 0xFF00FF;
    c.MoveTo(0, 10);
    c.LineTo(20, 10);
    c.Pen.Mode = pmMask;
    c.Brush.Style = bsClear;
    c.Rectangle(5, 5, 15, 18);
    c.Pen.Mode = pmMergePenNot;
    c.Pen.Width = 3;
    c.MoveTo(3, 17);
    c.LineTo(17, 3);
}

TMetafile tileOf(void (*draw)(TCanvas&), int width = 13, int height = 9) {
    TMetafile mf;
    mf.Width = mf.Height = 20;
    {
        TMetafileCanvas rec(mf);
        draw(rec);
    }
    mf.Width = width;
    mf.Height = height;
    return mf;
}

}  // namespace

TEST(CanvasPixels, TiledPictureLooksAsItsTilesPlayedOneByOne) {
    struct Case {
        const char* what;
        void (*tile)(TCanvas&);
        int x, y, columns, rows;
        bool clipped;
        int width = 13, height = 9;
    };
    const Case cases[] = {
        {"opaque", opaqueTile, 7, 11, 17, 16, false},
        {"opaque, clipped", opaqueTile, 7, 11, 17, 16, true},
        {"see-through, clipped", seeThroughTile, 3, 2, 20, 20, true},
        {"raster operations", rasterOpTile, 0, 0, 19, 20, false},
        {"raster operations, clipped, beyond the edges", rasterOpTile, 200, -30, 8, 30, true},
        {"few tiles larger than the clip", rasterOpTile, 60, 50, 2, 2, true},
        // Wider than a run, its last rows and columns left uncovered by the stretched picture.
        {"opaque, stretched with uncovered strips", opaqueTile, 5, 3, 4, 6, true, 97, 43},
        {"see-through, stretched", seeThroughTile, -9, 4, 3, 5, false, 83, 57},
    };
    for (const Case& k : cases) {
        const TMetafile tile = tileOf(k.tile, k.width, k.height);
        const TRegion clip = CreateEllipticRgn(30, 20, 210, 160);
        QImage laid = noise(), oneByOne = noise();
        {
            TCanvas c(&laid);
            if (k.clipped) c.SelectClipRgn(&clip);
            c.DrawTiled(k.x, k.y, k.columns, k.rows, tile);
        }
        {
            // Each tile cut to its own place: a picture does not reach into its neighbours.
            TCanvas c(&oneByOne);
            for (int i = 0; i < k.columns; ++i)
                for (int j = 0; j < k.rows; ++j) {
                    const int x = k.x + i * tile.Width, y = k.y + j * tile.Height;
                    TRegion cell = CreateRectRgn(x, y, x + tile.Width, y + tile.Height);
                    if (k.clipped) cell.rgn &= clip.rgn;
                    c.SelectClipRgn(&cell);
                    c.Draw(x, y, tile);
                }
        }
        EXPECT_TRUE(laid == oneByOne) << k.what;
    }
    // However many tiles, the cost is that of the pixels covered.
    TMetafile dot = tileOf(opaqueTile);
    dot.Width = dot.Height = 1;
    QImage img = noise();
    TCanvas c(&img);
    const auto start = std::chrono::steady_clock::now();
    c.DrawTiled(-5, -5, 1000000, 1000000, dot);
    c.Flush();
    EXPECT_TRUE(WithinHangLimit(start));
    EXPECT_EQ(img.pixel(100, 100), img.pixel(101, 101));
}

TEST(CanvasPixels, TextsInKeptFontsLookAsInFreshOnes) {
    // More fonts than the canvas keeps, taking turns, turned and opaque.
    auto font = [](int i) {
        TLogFont lf;
        lf.lfHeight = 8 + i % 40;
        lf.lfEscapement = i % 3 == 0 ? 450 * (i % 8) : 0;
        lf.lfWeight = i % 2 ? 700 : 0;
        lf.lfFaceName = i % 5 == 0 ? "@ＭＳ 明朝" : "ＭＳ ゴシック";
        return lf;
    };
    auto text = [&](TCanvas& c, int i) {
        c.Font.Assign(font(i * 7));
        c.Font.Color = TColor(0x102030 * i);
        c.SetBkMode(i % 4 == 0 ? OPAQUE : TRANSPARENT);
        c.TextOut((i * 37) % 200, (i * 23) % 150, i % 2 ? "寝室 A-1" : "W1800");
        return c.TextWidth("洋室") * 1000 + c.PenPos().x;
    };
    QImage kept = noise(), fresh = noise();
    std::vector<int> keptSizes, freshSizes;
    {
        TCanvas c(&kept);
        c.Brush.Style = bsClear;
        for (int i = 0; i < 120; ++i) keptSizes.push_back(text(c, i));
    }
    for (int i = 0; i < 120; ++i) {
        TCanvas c(&fresh);
        c.Brush.Style = bsClear;
        freshSizes.push_back(text(c, i));
    }
    EXPECT_EQ(keptSizes, freshSizes);
    EXPECT_TRUE(kept == fresh);
}

// Texts look as the painter draws the same string in the same font, whether
// the canvas draws them from their glyphs or shapes them: faces that shape
// character by character and faces that join or move characters, sizes,
// styles, widths and angles.
TEST(CanvasPixels, TextsLookAsThePainterDrawsThem) {
    struct Look {
        const char* face;
        int height, width, weight, escapement;
        uint8_t italic, underline;
    };
    const Look looks[] = {
        {"ＭＳ ゴシック", -13, 0, 0, 0, 0, 0},   {"ＭＳ 明朝", -13, 0, 0, 0, 0, 0},
        {"ＭＳ ゴシック", -8, 0, 0, 0, 0, 0},    {"ＭＳ 明朝", 21, 0, 0, 0, 0, 0},
        {"ＭＳ ゴシック", -17, 0, 700, 0, 0, 0}, {"ＭＳ 明朝", -15, 0, 0, 0, 1, 0},
        {"ＭＳ ゴシック", -14, 5, 0, 0, 0, 0},   {"ＭＳ 明朝", -14, 13, 700, 0, 1, 0},
        {"ＭＳ ゴシック", -12, 0, 0, 300, 0, 0}, {"ＭＳ 明朝", -16, 0, 0, 900, 0, 0},
        {"ＭＳ ゴシック", -11, 0, 0, 1375, 0, 0}, {"ＭＳ 明朝", -19, 0, 0, -900, 0, 0},
        {"ＭＳ ゴシック", -13, 0, 0, 0, 0, 1},   {"ＭＳ Ｐゴシック", -13, 0, 0, 0, 0, 0},
        {"DejaVu Sans", -13, 0, 0, 0, 0, 0},    {"C059", -15, 0, 0, 450, 0, 0},
        {"ＭＳ ゴシック", -70, 0, 0, 0, 0, 0},   {"ＭＳ 明朝", -130, 0, 700, 300, 0, 0},
    };
    const char* const texts[] = {"居間12", "洋室 6帖", "A-101", "W1800", "ＡＢＣ", "ｶﾞﾗｽ", "①㎡", "ffi AVAT",
                                 "全角\u3000空き", "Ωλж", "é", "عربي", "x\ty"};
    for (const Look& look : looks) {
        SCOPED_TRACE(testing::Message() << look.face << " " << look.height << " " << look.escapement);
        const TLogFont lf{.lfHeight = look.height, .lfWidth = look.width, .lfEscapement = look.escapement,
                          .lfWeight = look.weight, .lfItalic = look.italic, .lfUnderline = look.underline,
                          .lfFaceName = look.face};
        QImage canvas = noise(), painter = noise();
        {
            TCanvas c(&canvas);
            c.Brush.Style = bsClear;
            c.Font.Assign(lf);
            c.Font.Color = 0x2040C0;
            for (size_t i = 0; i < std::size(texts); ++i) c.TextOut(20 + int(i % 3) * 70, 20 + int(i / 3) * 32, texts[i]);
            c.Flush();
        }
        {
            const QFont f = FontFromLog(lf);
            QPainter p(&painter);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(f);
            p.setPen(QColor(0xC0, 0x40, 0x20));
            for (size_t i = 0; i < std::size(texts); ++i) {
                p.setTransform(QTransform::fromTranslate(20 + int(i % 3) * 70, 20 + int(i / 3) * 32).rotate(-look.escapement / 10.0));
                p.drawText(QPointF(0, QFontMetrics(f).ascent()), QString::fromUtf8(texts[i]));
            }
        }
        EXPECT_TRUE(canvas == painter);
    }
}

// A box given from any corner draws the one circle of that box: the
// inscribed circle stores its square in click order.
TEST(CanvasPixels, AnEllipseBoxFromEitherCornerIsOneCircle) {
    const int corners[][4] = {{10, 10, 60, 60}, {60, 60, 10, 10}, {60, 10, 10, 60}, {10, 60, 60, 10}};
    QImage first;
    for (const auto& k : corners) {
        QImage img(W, H, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            TCanvas c(&img);
            c.Pen.Mode = pmNotXor;
            c.Ellipse(k[0], k[1], k[2], k[3]);
        }
        if (first.isNull()) first = img;
        else EXPECT_EQ(img, first) << k[0] << "," << k[1] << " to " << k[2] << "," << k[3];
    }
}

namespace {

// A white picture with a black ring round (20, 20) and a black dot inside it.
QImage ringed() {
    QImage img(41, 41, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas c(&img);
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    c.Ellipse(5, 5, 36, 36);
    c.SetPixels(20, 20, clBlack);
    c.Flush();
    return img;
}

int countOf(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) | 0xFF000000) == colour;
    return n;
}

}  // namespace

TEST(CanvasPixels, AFloodFillTakesTheConnectedAreaOnly) {
    const struct {
        const char* what;
        int x, y;
        TColor colour;
        TFillStyle style;
        bool insideFilled, outsideFilled;
    } cases[] = {
        {"the ring's inside, by its colour", 15, 20, clWhite, fsSurface, true, false},
        {"the outside, by its colour", 1, 1, clWhite, fsSurface, false, true},
        {"up to the black border", 15, 20, clBlack, fsBorder, true, false},
        {"a start of another colour", 20, 20, clWhite, fsSurface, false, false},
    };
    // The area found without painting is the one painted, and under a clip
    // that is no rectangle only its part within; the picture stays as it was.
    const TRegion diamond = [] {
        const TPoint corners[] = {{20, 0}, {40, 20}, {20, 40}, {0, 20}};
        return CreatePolygonRgn(corners, 4);
    }();
    for (const TRegion* clip : {static_cast<const TRegion*>(nullptr), &diamond})
        for (const auto& c : cases) {
            QImage img = ringed(), unpainted = ringed();
            const int blackBefore = countOf(img, 0xFF000000);
            TFloodArea area;
            {
                TCanvas canvas(&img), finder(&unpainted);
                canvas.SelectClipRgn(clip);
                finder.SelectClipRgn(clip);
                canvas.Brush.Color = clRed;
                canvas.Brush.Style = bsSolid;
                canvas.FloodFill(c.x, c.y, c.colour, c.style);
                finder.FloodArea(c.x, c.y, c.colour, c.style, area);
            }
            if (!clip) {
                EXPECT_EQ((img.pixel(12, 20) | 0xFF000000) == 0xFFFF0000, c.insideFilled) << c.what;
                EXPECT_EQ((img.pixel(1, 1) | 0xFF000000) == 0xFFFF0000, c.outsideFilled) << c.what;
            }
            EXPECT_EQ(countOf(img, 0xFF000000), blackBefore) << c.what << ": the ring and the dot stay";
            EXPECT_EQ(unpainted, ringed()) << c.what;
            int differ = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    differ += area.Contains(x, y) != ((img.pixel(x, y) | 0xFF000000) == 0xFFFF0000);
            EXPECT_EQ(differ, 0) << c.what << (clip ? ", clipped" : "");
        }
}

// A list of segments under one pen and brush paints what its pairs of MoveTo
// and LineTo paint, dash patterns, gaps, raster operations, clips and the
// playing transform included, and leaves the pen where the last one ends.
TEST(CanvasPixels, SegmentListPaintsAsItsPairsOfCalls) {
    struct Case {
        const char* what;
        Look look;
        void (*clip)(TCanvas&);
        bool played;
    };
    const Case cases[] = {
        {"solid copy", {psSolid, 1, pmCopy, bsClear, 0}, nullptr, false},
        {"solid not-xor clipped", {psSolid, 0, pmNotXor, bsClear, 0}, complexClip, false},
        {"dashed, opaque gaps of a solid brush", {psDash, 1, pmCopy, bsSolid, 0}, nullptr, false},
        {"dotted xor, transparent", {psDot, 1, pmXor, bsClear, TRANSPARENT}, rectClip, false},
        {"dash-dot-dot mask, opaque", {psDashDotDot, 1, pmMask, bsCross, OPAQUE}, complexClip, false},
        {"wide", {psSolid, 3, pmCopy, bsClear, 0}, nullptr, false},
        {"wide dashed merge-pen-not", {psDash, 4, pmMergePenNot, bsClear, 0}, rectClip, false},
        {"clear pen", {psClear, 1, pmCopy, bsSolid, 0}, nullptr, false},
        {"no-op mode", {psSolid, 1, pmNop, bsSolid, 0}, nullptr, false},
        {"played solid", {psSolid, 1, pmCopy, bsClear, 0}, nullptr, true},
        {"played dashed not-xor clipped", {psDashDot, 1, pmNotXor, bsSolid, 0}, complexClip, true},
    };
    // Long, short, one-step, empty, steep and far-reaching segments, crossing.
    std::vector<TPoint> ends = {{5, 5},     {230, 170}, {10, 170}, {235, 8},   {100, 90}, {101, 91}, {50, 50},
                                {50, 50},   {-4000, 80}, {5000, 95}, {120, -900}, {118, 4000}, {3, 60},  {4, 179},
                                {200, 10},  {60, 12}};
    uint32_t seed = 7;
    auto next = [&](int span) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(span)) - 20;
    };
    for (int i = 0; i < 400; ++i) ends.push_back({next(W + 40), next(H + 40)});
    for (const Case& k : cases) {
        auto drawn = [&](bool list, TPoint& penAt) {
            QImage img = noise();
            TCanvas c(&img);
            applyLook(c, k.look);
            if (k.clip) k.clip(c);
            if (k.played) c.BeginPlay(QRect(0, 0, W, H), QRectF(-30, -20, W * 1.5, H * 1.5));
            if (list) {
                c.Lines(ends.data(), int(ends.size()));
            } else {
                for (size_t i = 0; i < ends.size(); i += 2) {
                    c.MoveTo(ends[i].x, ends[i].y);
                    c.LineTo(ends[i + 1].x, ends[i + 1].y);
                }
            }
            penAt = c.PenPos();
            if (k.played) c.EndPlay();
            c.Flush();
            return img;
        };
        TPoint listEnd, pairsEnd;
        const QImage list = drawn(true, listEnd), pairs = drawn(false, pairsEnd);
        EXPECT_TRUE(list == pairs) << k.what;
        EXPECT_EQ(listEnd, pairsEnd) << k.what;
        EXPECT_TRUE(list != noise() || k.look.style == psClear || k.look.mode == pmNop) << k.what;
    }
}

// The thin pen's pixels, whichever way it goes: inside a clip of one
// rectangle (or none) each polyline is stepped as a whole; with a clip of
// several rectangles every pixel is tested on its own. A second rectangle
// off the picture sends the same strokes the second way, so both must paint
// alike: segments of every slope and length from none to far beyond the
// picture, one-step outlines of curves, polylines in and out of the clip,
// dash patterns, gaps and pen modes that read what lies beneath.
TEST(CanvasPixels, ThinStrokesPaintAsTestedPixelByPixel) {
    struct Look {
        const char* what;
        TPenStyle style;
        TPenMode mode;
        TColor colour;
        int bkMode;
    };
    const Look looks[] = {
        {"solid copy", psSolid, pmCopy, 0x2040C0, 0},
        {"solid black mask", psSolid, pmMask, clBlack, 0},
        {"solid mask", psSolid, pmMask, 0x30A0F0, 0},
        {"solid xor", psSolid, pmXor, 0xFFFFFF, 0},
        {"solid not-xor", psSolid, pmNotXor, 0x804020, 0},
        {"solid merge-pen-not", psSolid, pmMergePenNot, 0x00FF00, 0},
        {"dashed copy, opaque gaps", psDash, pmCopy, 0x2040C0, OPAQUE},
        {"dotted xor", psDot, pmXor, 0xFF00FF, TRANSPARENT},
        {"dash-dot-dot mask", psDashDotDot, pmMask, 0x30A0F0, OPAQUE},
    };
    const QRect clips[] = {QRect(0, 0, W, H), QRect(30, 25, 170, 125), QRect(-10, 100, 130, 200), QRect(119, 89, 3, 3)};
    // Spokes of every slope at lengths 0 to 70 from points inside, on the
    // picture's edge and outside it, and lines reaching far beyond.
    std::vector<TPoint> ends;
    const TPoint hubs[] = {{120, 90}, {0, 0}, {239, 179}, {-30, 60}, {100, -5}, {37, 150}};
    int turn = 0;
    for (const TPoint& hub : hubs)
        for (int len : {0, 1, 2, 3, 7, 16, 41, 70})
            for (int k = 0; k < 24; ++k, ++turn) {
                const double a = (k + 0.37 * (turn % 5)) * M_PI / 12;
                ends.push_back(hub);
                ends.push_back({hub.x + int(std::lround(len * std::cos(a))), hub.y + int(std::lround(len * std::sin(a)))});
            }
    for (const TPoint& far : std::vector<TPoint>{{-4000, 80}, {5000, 95}, {120, -900}, {118, 4000}, {-3000, -2000},
                                                 {3200, 2500}, {-100000, 170}, {100000, 3}})
        ends.push_back(far);
    // A wandering polyline of one-pixel steps across the clips' edges.
    std::vector<TPoint> walk{{60, 20}};
    uint32_t seed = 11;
    for (int i = 0; i < 900; ++i) {
        seed = seed * 1103515245u + 12345u;
        const TPoint& p = walk.back();
        walk.push_back({std::clamp(p.x + int(seed >> 12) % 3 - 1, -8, W + 8), std::clamp(p.y + int(seed >> 20) % 3 - 1, -8, H + 8)});
    }
    auto draw = [&](TCanvas& c) {
        c.Lines(ends.data(), int(ends.size()));
        c.Polyline(walk.data(), int(walk.size()));
        for (int d = 1; d < 40; d += 3) {
            c.Ellipse(100 - d, 80 - d / 2, 100 + d, 80 + d);
            c.Ellipse(-d, H - d, d + 3, H + d);
            c.Arc(150 - d, 40 - d, 150 + d, 40 + d, 150 + d, 40 - d / 3, 150 - d, 40 + 1);
        }
        const TPoint closed[] = {{10, 10}, {230, 12}, {200, 170}, {12, 160}, {10, 10}};
        c.Polyline(closed, 5);
    };
    for (const Look& look : looks)
        for (const QRect& clip : clips) {
            auto drawn = [&](bool pixelByPixel) {
                QImage img = noise();
                TCanvas c(&img);
                c.Pen.Style = look.style;
                c.Pen.Mode = look.mode;
                c.Pen.Color = look.colour;
                c.Brush.Style = bsClear;
                if (look.bkMode) {
                    c.SetBkMode(look.bkMode);
                    c.SetBkColor(0xE0E0FF);
                }
                TRegion r{QRegion(clip)};
                if (pixelByPixel) r.rgn |= QRegion(-20, -20, 2, 2);
                c.SelectClipRgn(&r);
                draw(c);
                c.Flush();
                return img;
            };
            const QImage stepped = drawn(false);
            EXPECT_TRUE(stepped == drawn(true)) << look.what << " in " << clip.x() << "," << clip.y() << " "
                                                << clip.width() << "x" << clip.height();
            EXPECT_TRUE(stepped != noise()) << look.what;
        }
}
