// The incremental draw of pictures, fills, circles, arcs, texts, dimensions,
// points and ellipses: where it differs from the full redraw, what it puts
// into the cache bitmap and when it marks the cache stale instead.
#include <cmath>
#include <functional>
#include "state/editstate.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render_fixture.h"

namespace {

class IncrementalKinds : public IncrementalFixture {
protected:
    TDrawEntity& addNew(uint8_t kind, float x1, float y1, float x2, float y2) {
        TDrawEntity& e = add(kind, x1, y1, x2, y2);
        e.DrawState = -1;
        return e;
    }
    TBitmapItem& addBitmap(float x1, float y1, float x2, float y2) {
        TBitmapItem b;
        b.Step = 1, b.EditMark = 2;
        b.X1 = x1, b.Y1 = y1, b.X2 = x2, b.Y2 = y2;
        b.Bitmap.SetSize(10, 10);
        auto* it = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[1]->Add(it);
        return *it;
    }
    TMetafileItem& addMetafile(float x1, float y1, float x2, float y2) {
        TMetafileItem m;
        m.Step = 1;
        m.X1 = x1, m.Y1 = y1, m.X2 = x2, m.Y2 = y2;
        TMetafileCanvas rec(m.Metafile);
        rec.Rectangle(0, 0, 10, 10);
        m.Metafile.Width = m.Metafile.Height = 10;
        auto* it = TMetafileItem::Init(nullptr, m);
        DrawingMetafiles[1]->Add(it);
        return *it;
    }
    size_t screenCount(TMetaOp op) const { return ofOp(op).size(); }
    size_t cacheCount(TMetaOp op) const { return cacheOf(op).size(); }
};

}  // namespace

TEST_F(IncrementalKinds, PicturesByRequestMetafilesEveryTime) {
    cacheFile.Width = 1000, cacheFile.Height = 1000;   // room for the cache pictures
    TBitmapItem& shown = addBitmap(10, 10, 50, 50);
    TBitmapItem& hidden = addBitmap(60, 10, 90, 50);
    hidden.Layer = 4;
    LayerVisible[1][0][4] = 0;
    TMetafileItem& meta = addMetafile(100, 10, 140, 50);
    meta.Shape = 1;   // picked
    drawNew();
    EXPECT_EQ(shown.EditMark, 0);
    EXPECT_EQ(hidden.EditMark, 2);
    EXPECT_EQ(screenCount(TMetaOp::StretchBitmap), 1u);
    EXPECT_EQ(cacheCount(TMetaOp::StretchBitmap), 1u);
    // A metafile into the cache every time; never over the screen, where it
    // would cover what lies on it: the full repaint lays it, and its hatch
    // frame, under the drawing.
    EXPECT_EQ(screenCount(TMetaOp::StretchMetafile), 0u);
    EXPECT_EQ(cacheCount(TMetaOp::StretchMetafile), 1u);
    EXPECT_EQ(screenCount(TMetaOp::Rectangle), 0u);
    EXPECT_EQ(cacheCount(TMetaOp::Rectangle), 0u);

    drawNew();
    EXPECT_EQ(screenCount(TMetaOp::StretchBitmap), 1u);
    EXPECT_EQ(screenCount(TMetaOp::StretchMetafile), 0u);
    EXPECT_EQ(cacheCount(TMetaOp::StretchMetafile), 2u);
    LayerVisible[1][0][4] = 1;
    drawNew();
    EXPECT_EQ(screenCount(TMetaOp::StretchBitmap), 2u);
    EXPECT_EQ(hidden.EditMark, 0);
}

// A picture marked new while its layer is hidden is laid under the drawing
// by the full redraw once the layer shows: the next incremental draw must not
// lay it again over the lines on it. A redraw kept from the model (a repair, the
// screen check) leaves the mark as it was.
TEST_F(IncrementalKinds, PictureLaidByTheFullRedrawIsNoLongerNew) {
    TBitmapItem& pic = addBitmap(10, 10, 50, 50);
    pic.Layer = 4;
    LayerVisible[1][0][4] = 0;
    drawNew();
    EXPECT_EQ(pic.EditMark, 2);
    LayerVisible[1][0][4] = 1;
    {
        const KeptRecords kept(1);
        draw();
        EXPECT_EQ(pic.EditMark, 0);
    }
    EXPECT_EQ(pic.EditMark, 2);
    draw();
    EXPECT_EQ(pic.EditMark, 0);
    ASSERT_EQ(screenCount(TMetaOp::StretchBitmap), 2u);
    addNew(ekLine, 0, 30, 60, 30);
    drawNew();
    EXPECT_EQ(screenCount(TMetaOp::StretchBitmap), 2u);
}

TEST_F(IncrementalKinds, PictureSizesWithAndWithoutSmoothing) {
    // A 100 x 40 picture; the cache is drawn at half the screen's size.
    struct Case {
        const char* what;
        uint8_t smooth;
        float x1, y1, x2, y2;
        int screenW, screenH, cacheW, cacheH;
    };
    const Case cases[] = {
        {"enlarged on the screen, its own size on the cache", 1, 10, 10, 210, 90, 200, 80, 100, 40},
        {"shrunk on both", 1, 10, 10, 60, 30, 50, 20, 25, 10},
        {"smoothing off", 0, 10, 10, 210, 90, 100, 40, 100, 40},
        {"reaching past the left edge: the part on each canvas only", 1, -100, 10, 300, 170, 300, 160, 150, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        cacheFile.Width = 1000, cacheFile.Height = 1000;
        SmoothDrawing = c.smooth;
        addBitmap(c.x1, c.y1, c.x2, c.y2).Bitmap.SetSize(100, 40);
        drawNew();
        const auto screen = ofOp(TMetaOp::StretchBitmap), cache = cacheOf(TMetaOp::StretchBitmap);
        ASSERT_EQ(screen.size(), 1u);
        ASSERT_EQ(cache.size(), 1u);
        EXPECT_EQ(screen[0]->Picture().Width(), c.screenW);
        EXPECT_EQ(screen[0]->Picture().Height(), c.screenH);
        EXPECT_EQ(cache[0]->Picture().Width(), c.cacheW);
        EXPECT_EQ(cache[0]->Picture().Height(), c.cacheH);
    }
}

TEST_F(IncrementalKinds, FillsOfAHugeFigureMakeBoundedWorkBitmaps) {
    // The figure spans 10,000 pixels; the draw area is 800 x 600, the back
    // image 400 x 300. A stretched picture is made for the draw area, tiles of
    // 50 as whole tiles over it, a gradation for the back image only.
    struct Case {
        const char* what;
        uint16_t brush;
        uint8_t tileMode;
        int width, height;
    };
    const Case cases[] = {
        {"stretched picture", 0, 1, 800, 600},
        {"tiles", 0, 2, 950, 750},
        {"circular gradation", 3, 0, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.tileMode) {
            TBitmapItem& pic = addBitmap(0, 0, 10, 10);
            pic.TileMode = c.tileMode, pic.TileSize = 5000, pic.PictureId = 7, pic.EditMark = 0;
        }
        addPolygon({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, c.brush);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1, e.Kind = 31, e.FillColour = 7;
        drawNew();
        const auto drawn = ofOp(TMetaOp::StretchBitmap);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0]->Picture().Width(), c.width);
        EXPECT_EQ(drawn[0]->Picture().Height(), c.height);
        EXPECT_EQ(CacheBitmapStale, 1);
    }
}

TEST_F(IncrementalKinds, WhatMarksTheCacheStale) {
    struct Case {
        const char* what;
        std::function<void()> make;
        uint8_t stale;
    };
    auto figure = [this](uint8_t kind, uint16_t brush) {
        return [this, kind, brush] {
            addPolygon({{10, 10}, {90, 10}, {90, 60}}, brush);
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1, e.Kind = kind;
        };
    };
    auto arc = [this](uint8_t kind, float radius) {
        return [this, kind, radius] {
            TDrawEntity& e = addNew(kind, 100, 100, radius, 0);
            e.Z1 = 10, e.Z2 = 100;
        };
    };
    const Case cases[] = {
        // A figure's pixels go into the cache only from the cache's own view, as an arc's do.
        {"hatched figure in the cache's own view", [&figure] { Zoom = DrawingCacheZoom[1], figure(1, 5)(); }, 0},
        {"hatched figure in another view", figure(1, 5), 1},
        {"gradation figure", figure(31, 3), 1},
        {"picture figure", figure(31, 0), 1},
        {"metafile figure without tiles", figure(31, 1), 1},
        {"circle", [this] { addNew(2, 10, 10, 50, 50); }, 0},
        // An arc's screen pixels go into the cache only from its own view.
        {"arc in the cache's own view", [&arc] { Zoom = DrawingCacheZoom[1], arc(5, 50)(); }, 0},
        {"arc in another view", arc(5, 50), 1},
        {"large arc", arc(5, 1200), 1},
        {"sector", arc(9, 50), 1},
        {"point", [this] { addNew(6, 20, 20, 0, 0); }, 1},
        {"3D circle", [this] { parallelView3D(150), addNew(2, 10, 10, 50, 50); }, 1},
        {"dimension with its end marks", [this] { addNew(8, 10, 10, 90, 10).LineType = 20; }, 1},
        {"dimension without end marks", [this] { sunpoya = 3, addNew(8, 10, 10, 90, 10).LineType = 20; }, 0},
        {"text", [this] { TDrawEntity& e = addNew(4, 20, 40, 0, 0); e.Text = "a", e.LineType = 200; }, 0},
        {"filled text", [this] {
             TDrawEntity& e = addNew(4, 20, 40, 0, 0);
             e.Text = "a", e.LineType = 200, e.DrawMode = 1, e.PolyIndex = 3;
         }, 1},
        {"filled ellipse", [this] { addNew(34, 100, 100, 40, 0.5f).BrushStyle = 2; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.make();
        drawNew();
        EXPECT_EQ(CacheBitmapStale, c.stale);
    }
}

TEST_F(IncrementalKinds, FiguresAndCirclesWhereTheFullRedrawDiffers) {
    // A figure of two points is drawn as the full redraw draws it: not at all.
    addPolygon({{10, 10}, {90, 10}});
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1;
    drawNew();
    EXPECT_EQ(screenCount(TMetaOp::Polygon), 0u);
    EXPECT_EQ(cacheCount(TMetaOp::Polygon), 0u);
    // Three points are a polygon of the whole buffer, in the cache too in its own view.
    fresh();
    Zoom = DrawingCacheZoom[1];
    addPolygon({{10, 10}, {90, 10}, {90, 60}});
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1;
    drawNew();
    ASSERT_EQ(screenCount(TMetaOp::Polygon), 1u);
    EXPECT_EQ(RecordPoints(*ofOp(TMetaOp::Polygon)[0]).size(), 7201u);
    EXPECT_EQ(cacheCount(TMetaOp::Polygon), 1u);

    // A filled figure without fill while stretching.
    fresh();
    EditCommand = ecStretch;
    addPolygon({{10, 10}, {90, 10}, {90, 60}}, 2);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1, e.Kind = 31;
    drawNew();
    EXPECT_EQ(CacheBitmapStale, 0);
    EXPECT_EQ(screenCount(TMetaOp::StretchBitmap), 0u);

    // A circle is drawn, on the screen, the paint box and the cache, only
    // where the full redraw draws it: its square's diagonal over two pixels.
    for (const float corner : {11.1f, 11.6f}) {
        SCOPED_TRACE(corner);
        fresh();
        TMetafile boxFile;
        TMetafileCanvas box(boxFile);
        incremental.PaintBox = &box;
        addNew(2, 10, 10, corner, corner);
        drawNew();
        const size_t drawn = (corner - 10) * std::sqrt(2.0f) > 2 ? 1 : 0;
        EXPECT_EQ(screenCount(TMetaOp::Ellipse), drawn);
        EXPECT_EQ(cacheCount(TMetaOp::Ellipse), drawn);
        EXPECT_EQ(boxFile.Records().size(), drawn);
        incremental.PaintBox = nullptr;
    }

    // An arc of 1.2 pixels shows its end marks only.
    fresh();
    SnapEndpoint = ShowEndpoints = 1;
    TDrawEntity& arc = addNew(5, 100, 100, 1.2f, 0);
    arc.Z2 = 90;
    drawNew();
    EXPECT_EQ(screenCount(TMetaOp::Arc), 0u);
    EXPECT_EQ(screenCount(TMetaOp::Rectangle), 2u);
}

TEST_F(IncrementalKinds, LinkedPicturesFollowTheirRoundShape) {
    struct Case {
        uint8_t kind;
        float x1, y1, x2, y2;
        std::array<float, 4> want;
    };
    for (const Case& c : {Case{32, 10, 20, 50, 60, {10, 20, 50, 60}},
                          Case{34, 100, 100, 40, 1.5f, {40, 40, 160, 160}},
                          Case{34, 100, 100, 40, 0.5f, {60, 60, 140, 140}}}) {
        SCOPED_TRACE(int(c.kind));
        fresh();
        TBitmapItem& pic = addBitmap(500, 500, 600, 600);
        pic.TileMode = 1, pic.PictureId = 7, pic.EditMark = 0;
        TDrawEntity& e = addNew(c.kind, c.x1, c.y1, c.x2, c.y2);
        e.BrushStyle = 0, e.FillColour = 7;
        drawNew();
        EXPECT_EQ((std::array<float, 4>{pic.X1, pic.Y1, pic.X2, pic.Y2}), c.want);
        EXPECT_EQ(CacheBitmapStale, 1);
    }
}

TEST_F(IncrementalKinds, OleFramePlacesTheContainer) {
    incremental.PaintLeft = 7, incremental.PaintTop = 3;
    ScaleDenominator = 10, Zoom = 2, ViewOriginX = 100;
    addNew(3, 200, 50, 400, 150);
    drawNew();
    ASSERT_TRUE(OleFrameBounds);
    EXPECT_EQ(*OleFrameBounds, Rect(27, 13, 67, 33));
}

TEST_F(IncrementalKinds, Texts) {
    struct Case {
        const char* what;
        std::function<void(TDrawEntity&)> make;
        bool drawn, cached;
    };
    const Case cases[] = {
        {"plain", [](TDrawEntity&) {}, true, true},
        {"while texts are hidden", [](TDrawEntity&) { HideTexts = 1; }, true, true},
        // As a repaint draws them.
        {"anchor left of the image, glyphs inside", [](TDrawEntity& e) { e.X1 = -1; }, true, true},
        {"one pixel high", [](TDrawEntity& e) { e.LineType = 10; }, true, false},
        {"just under a pixel high", [](TDrawEntity& e) { e.LineType = 9; }, false, false},
        {"1.6 pixels high, 0.4 on the cache", [](TDrawEntity& e) { e.LineType = 16, DrawingCacheZoom[1] = 0.25f; }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TDrawEntity& e = addNew(4, 20, 40, 0, 0);
        e.Text = "ab", e.LineType = 200;
        c.make(e);
        drawNew();
        EXPECT_EQ(screenCount(TMetaOp::TextOut), c.drawn ? 1u : 0u);
        EXPECT_EQ(cacheCount(TMetaOp::TextOut), c.cached ? 1u : 0u);
        EXPECT_EQ(CacheBitmapStale, 0);
        EXPECT_EQ(e.DrawState, 0);
    }
    // An outline pattern the cache has no style for is taken modulo 16.
    fresh();
    TDrawEntity& outlined = addNew(4, 20, 40, 0, 0);
    outlined.Text = "ab", outlined.LineType = 200, outlined.DrawMode = (18 << 4) | 1;
    drawNew();
    ASSERT_EQ(cacheCount(TMetaOp::StrokeAndFillPath), 1u);
    EXPECT_EQ(cacheOf(TMetaOp::StrokeAndFillPath)[0]->Brush.Style, bsClear);
}

TEST_F(IncrementalKinds, Dimensions) {
    // Far outside the view: drawn and cached; stored -90 goes the aligned way.
    TDrawEntity& d = addNew(8, 5000, 100, 5000, 200);
    d.Pattern = -90, d.LineType = 12;
    drawNew();
    EXPECT_EQ(d.Pattern, -90);
    EXPECT_EQ(d.Y1, 100);
    ASSERT_EQ(screenCount(TMetaOp::TextOut), 1u);
    EXPECT_EQ(ofOp(TMetaOp::TextOut)[0]->Font().Log.lfEscapement, -900);
    EXPECT_EQ(ofOp(TMetaOp::TextOut)[0]->Text(), "100");
    EXPECT_EQ(cacheCount(TMetaOp::LineTo), 1u);
    ASSERT_EQ(cacheCount(TMetaOp::TextOut), 1u);

    // The cache value is moved by half the screen width of the value.
    fresh();
    TDrawEntity& h = addNew(8, 100, 100, 300, 100);
    h.LineType = 20;
    drawNew();
    const int w = widthOf(*ofOp(TMetaOp::TextOut)[0]);
    EXPECT_EQ(cacheOf(TMetaOp::TextOut)[0]->Args, (std::vector<int>{100 - RoundPixel(w / 2.0f), 40}));
}

TEST_F(IncrementalKinds, EllipsesMarksAndGradations) {
    // A curve goes into the cache from its screen pixels only in the cache's
    // own view; from another (the fixture's zoom) they would go in scaled
    // over, jagged, so the cache is drawn anew instead.
    for (const float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        const size_t cached = zoom == DrawingCacheZoom[1] ? 1 : 0;
        fresh();
        Zoom = zoom;
        SnapEndpoint = ShowEndpoints = 1;
        TDrawEntity& arc = addNew(13, 100, 100, 40, 0.5f);
        arc.Z1 = 0, arc.Z2 = 90;
        drawNew();
        EXPECT_EQ(screenCount(TMetaOp::Rectangle), 0u);
        EXPECT_EQ(cacheCount(TMetaOp::Polyline), cached);
        EXPECT_EQ(CacheBitmapStale, 1 - int(cached));
        fresh();
        Zoom = zoom;
        SnapEndpoint = ShowEndpoints = 1;
        addNew(14, 100, 100, 40, 0.5f);
        drawNew();
        EXPECT_EQ(screenCount(TMetaOp::Rectangle), 4u);
        EXPECT_EQ(cacheCount(TMetaOp::Polygon), cached);
        EXPECT_EQ(CacheBitmapStale, 1 - int(cached));
    }

    // The gradation of a filled ellipse: copied as figures are, or not at all.
    struct Case {
        uint16_t mode;
        size_t copies;
    };
    for (const Case& c : {Case{2, 1}, Case{8, 0}}) {
        SCOPED_TRACE(c.mode);
        fresh();
        TDrawEntity& e = addNew(34, 100, 100, 40, 0.5f);
        e.BrushStyle = 3, e.DrawMode = c.mode, e.FillColour = 0xFF, e.Colour = 0xFF0000;
        drawNew();
        EXPECT_EQ(screenCount(TMetaOp::StretchBitmap), c.copies);
        if (c.copies) EXPECT_EQ(ofOp(TMetaOp::StretchBitmap)[0]->CopyMode, SRCCOPY);
    }
}
