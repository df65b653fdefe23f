// The page player against the canvas's own playback: fills and pictures
// drawn with raster operations reach the device as the canvas paints them,
// through the player's raster shadow; copy-mode shapes and clips as vectors.
#include <gtest/gtest.h>
#include <functional>
#include <QImage>
#include <QPainter>
#include "platform/metafile.h"
#include "platform/page_player.h"

namespace {

// The page and the device image share one size, so records play at scale 1 and the two results can
// be compared pixel for pixel.
constexpr int W = 200, H = 100;

// Yellow on the left, blue on the right. Stretched to x 20..180 the colours meet at x = 100,
// between the probes at 90 and 110. Channels are 0 or 255, which keeps AND and OR results exact.
QImage checker() {
    QImage img(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) img.setPixel(x, y, (x < 10) ? qRgb(255, 255, 0) : qRgb(0, 0, 255));
    return img;
}

// Gives each raster operation both a black and a white destination. It leaves its clear pen and
// black brush on the canvas, so callers set what they need afterwards.
void blackLeftHalf(TCanvas& c) {
    c.Pen = TPen{clBlack, psClear, 1, pmCopy};
    c.Brush.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Rectangle(0, 0, W / 2, H);
}

QImage viaCanvas(const TMetafile& m) {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        TCanvas c(&img);
        c.PlayRecords(m.Records(), QRect(0, 0, W, H), QRectF(0, 0, W, H));
        c.Flush();
    }
    return img;
}

QImage viaPlayer(const TMetafile& m) {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PlayPage(m.Records(), QSize(W, H), p);
    p.end();
    return img;
}

TEST(PagePlayer, DevicePixelsEqualTheCanvasOwnPlayback) {
    struct Case {
        const char* what;
        std::function<void(TCanvas&)> draw;
        bool throughShadow;
    };
    const Case cases[] = {
        {"copy fill", [](TCanvas& c) {
             blackLeftHalf(c);
             c.Pen = TPen{clBlue, psSolid, 3, pmCopy};
             c.Brush.Color = 0x00FFFF;
             c.Rectangle(20, 20, 180, 80);
         }, false},
        {"mask fill over white and black", [](TCanvas& c) {
             blackLeftHalf(c);
             // The brush is yellow, as the low byte is red. ANDed with the page it stays yellow
             // over white and black over black, so a plain copy would differ on the left half.
             c.Pen = TPen{clBlack, psSolid, 1, pmMask};
             c.Brush.Color = 0x00FFFF;
             c.Rectangle(20, 20, 180, 80);
         }, true},
        {"SRCAND picture", [](TCanvas& c) {
             blackLeftHalf(c);
             c.CopyMode = SRCAND;
             c.StretchDraw(TRect{20, 20, 180, 80}, TBitmap(checker()));
         }, true},
        {"SRCAND mask then SRCPAINT picture", [](TCanvas& c) {
             blackLeftHalf(c);
             QImage mask(20, 20, QImage::Format_RGB32);
             mask.fill(Qt::black);
             for (int y = 0; y < 20; ++y)
                 for (int x = 0; x < 5; ++x) mask.setPixel(x, y, qRgb(255, 255, 255));
             // The white mask columns widen to x 20..59 and keep the page; the black ones clear
             // the rest. The OR then puts the picture on black. Without the first step blue OR
             // white would leave the right half white.
             c.CopyMode = SRCAND;
             c.StretchDraw(TRect{20, 20, 180, 80}, TBitmap(mask));
             c.CopyMode = SRCPAINT;
             c.StretchDraw(TRect{20, 20, 180, 80}, TBitmap(checker()));
         }, true},
        {"a clip", [](TCanvas& c) {
             const TRegion r = CreateRectRgn(50, 10, 150, 90);
             c.SelectClipRgn(&r);
             c.Pen = TPen{clBlack, psClear, 1, pmCopy};
             c.Brush.Color = clRed;
             c.Rectangle(0, 0, W, H);
             c.SelectClipRgn(nullptr);
         }, false},
    };
    for (const Case& k : cases) {
        TMetafile m;
        {
            TMetafileCanvas c(m);
            k.draw(c);
        }
        // One record that needs the shadow is enough to set the flag. The copy-mode fill of
        // blackLeftHalf does not set it, as the first case shows.
        bool shadow = false;
        for (const TMetaRecord& r : m.Records()) shadow = shadow || PlaysThroughShadow(r);
        EXPECT_EQ(shadow, k.throughShadow) << k.what;
        const QImage a = viaCanvas(m), b = viaPlayer(m);
        // Inside the shapes, away from edges that vector strokes place by subpixels.
        for (int y : {5, 30, 50, 70, 95})
            for (int x : {5, 10, 30, 45, 60, 90, 110, 140, 160, 170, 195})
                EXPECT_EQ(a.pixel(x, y) & 0xFFFFFF, b.pixel(x, y) & 0xFFFFFF) << k.what << " at " << x << "," << y;
    }
}

TEST(PagePlayer, TheShadowStaysBelow64Megapixels) {
    // 4200 x 2970 is about 12.5 million pixels and fits as it is. 11890 x 8410 is about 100
    // million, and halving each side leaves about 25 million. For the largest page only the limit
    // is checked, not the step.
    EXPECT_EQ(PageShadowStep(QSize(4200, 2970)), 1);
    EXPECT_EQ(PageShadowStep(QSize(11890, 8410)), 2);   // A0 at 0.1 mm
    EXPECT_LE(double(23780 / PageShadowStep(QSize(23780, 16820))) * (16820 / PageShadowStep(QSize(23780, 16820))),
              64e6);
}

}  // namespace

// A metafile drawn turned a quarter counter-clockwise into a clip: its right
// half comes to the top, and its own clips never reach past the page's.
TEST(PagePlayer, ATurnedPictureStaysInsideItsClip) {
    TMetafile picture;
    picture.Width = 40, picture.Height = 20;
    {
        TMetafileCanvas c(picture);
        // Setting and dropping a clip inside the picture records both acts. If the drop replaced
        // the page's clip on playback, the fills below would spill over the whole target.
        const TRegion all = CreateRectRgn(0, 0, 40, 20);
        c.SelectClipRgn(&all);
        c.SelectClipRgn(nullptr);
        c.Pen = TPen{clBlack, psClear, 1, pmCopy};
        c.Brush.Color = clRed;
        // With a clear pen the fill ends one pixel earlier, so 21 fills columns 0..19 and the blue
        // one fills 20..39.
        c.Rectangle(0, 0, 21, 21);
        c.Brush.Color = clBlue;
        c.Rectangle(20, 0, 41, 21);
    }
    TMetafile m;
    {
        TMetafileCanvas c(m);
        const TRegion clip = CreateRectRgn(50, 10, 150, 90);
        c.SelectClipRgn(&clip);
        c.StretchDraw(TRect{0, 0, W, H}, picture, true);
        c.SelectClipRgn(nullptr);
    }
    // Record 0 is the clip and record 1 the picture; its last argument, 1, carries the turn.
    ASSERT_EQ(m.Records()[1].Args, (std::vector<int>{0, 0, W, H, 1}));
    for (const QImage& img : {viaCanvas(m), viaPlayer(m)}) {
        EXPECT_EQ(img.pixel(100, 30) & 0xFFFFFF, 0x0000FFu) << "the right half at the top";
        EXPECT_EQ(img.pixel(100, 70) & 0xFFFFFF, 0xFF0000u) << "the left half below";
        // These points lie inside the 200 x 100 target but left, right, above and below the clip,
        // so they must stay white.
        for (auto [x, y] : {std::pair{20, 30}, std::pair{180, 70}, std::pair{100, 5}, std::pair{100, 95}})
            EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    }
}
