// The window's incremental draw: new lines on the back image and in the cache
// bitmap that the fit-to-paper paint made, and the views it asks to redraw.
#include <gtest/gtest.h>
#include "state/appstate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/incremental.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "view3d/d3view.h"

namespace {

// Draws a freshly added line through ImageDraw2 and reads pixels back from the back image and the
// cache bitmap to see which of them received it. SetUp first runs a fit-to-paper paint that must
// leave a valid cache. Each test then adds an entity with newLine, calls ImageDraw2 and compares a
// pixel on the line, located by onScreen or inCache.
class ImageDraw2Window : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        processEvents();
        MemoryPriority = 0;
        BackMargin = 0.25f;
        ViewRebuild = FitToPaper = 1;
        w->Image1Paint();
        ASSERT_EQ(DrawingCacheValid[d], 1);
    }
    TDrawEntity* newLine(float x1, float y1, float x2, float y2) {
        TDrawEntity& t = entityTemplate(1, BeginDrawingOperation());
        // The entity starts with DrawState -1; the first test expects ImageDraw2 to bring it to 0.
        t.Colour = 0x0000FF, t.LineType = 1, t.Width = 1, t.BrushStyle = 2, t.DrawMode = 1, t.DrawState = -1;
        t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
        return AddEntityFromTemplate();
    }
    // Colour of the picture's pixel at a drawing point, on the screen or in the cache.
    static TColor at(const TBitmap& b, TPoint p) { return fromQColor(b.image.pixelColor(p.x, p.y)); }
    TPoint onScreen(float x, float y) const {
        return {RoundPixel(ScreenX(x, 1)) + OffsetX(), RoundPixel(ScreenY(y, 1)) + OffsetY()};
    }
    TPoint inCache(float x, float y) const {
        return CachePoint(ScreenX(x, 1), ScreenY(y, 1), w->image1->width(), w->image1->height());
    }
};

}  // namespace

TEST_F(ImageDraw2Window, NewLineShowsOnTheScreenAndInTheCache) {
    const float y = 100 * ScaleDenominator / Zoom;   // 100 pixels below the paper's top
    const float x1 = 50 * ScaleDenominator / Zoom, x2 = 300 * ScaleDenominator / Zoom, xm = (x1 + x2) / 2;
    // The pixel must not be red beforehand, or the check after the draw would pass with nothing
    // drawn.
    ASSERT_NE(at(w->BackImage->Picture(), onScreen(xm, y)), TColor(0x0000FF));
    TDrawEntity* e = newLine(x1, y, x2, y);
    PlaneInput3D = 1;
    const int repaints = D3VIEW->D3IMAGE->RepaintCount;
    w->ImageDraw2();
    EXPECT_EQ(at(w->BackImage->Picture(), onScreen(xm, y)), TColor(0x0000FF));
    EXPECT_EQ(at(*DrawingCacheBitmap[d], inCache(xm, y)), TColor(0x0000FF));
    EXPECT_EQ(e->DrawState, 0);
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(D3VIEW->D3IMAGE->RepaintCount, repaints + 1) << "the 3D view drew again";
    EXPECT_EQ(CacheBitmapStale, 0);
}

TEST_F(ImageDraw2Window, WithoutAValidCacheOnlyTheScreenIsDrawn) {
    DrawingCacheValid[d] = 0;
    // A deep copy taken before the draw, so the later comparison catches any pixel written into
    // the cache.
    const QImage cache = DrawingCacheBitmap[d]->image.copy();
    const float y = 120 * ScaleDenominator / Zoom, x = 200 * ScaleDenominator / Zoom;
    newLine(0, y, 2 * x, y);
    w->ImageDraw2();
    EXPECT_EQ(at(w->BackImage->Picture(), onScreen(x, y)), TColor(0x0000FF));
    EXPECT_EQ(DrawingCacheBitmap[d]->image, cache);
    // An invalid cache is left as it was and flagged stale, whereas the draw into a valid one
    // above ends with the flag at 0.
    EXPECT_EQ(CacheBitmapStale, 1);
    EXPECT_EQ(D3ViewDirty, 0);
}
