// Picture and gradation fills of closed figures, circles and ellipses:
// placement, tiling, size limits, transparency and the clip to the shape.
#include "app/mainform.h"
#include "state/toolstate.h"
#include "render/fills.h"
#include "render_fixture.h"

namespace {

// A TColor holds red in its lowest byte, green in the next and blue in the third, so 0x0000FF is
// red; QColor takes the same parts in the order red, green, blue.
TBitmap solid(int w, int h, TColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    return TBitmap(img);
}

// The square is the only record in the metafile, so the record count of a tiled picture equals its
// number of tiles. The inner block ends the recording canvas before the metafile is returned.
TMetafile recordedSquare(int size) {
    TMetafile m;
    m.Width = m.Height = size;
    {
        TMetafileCanvas mc(m);
        mc.Rectangle(0, 0, size, size);
    }
    return m;
}

// A test puts picture items into the lists of drawing 1 and adds a shape whose FillColour names an
// item's PictureId. It then calls draw() to check the recorded calls or drawPixels() to check real
// pixels. Only pixels show what clipping and ANDing leave visible.
class Fills : public RenderFixture {
protected:
    void SetUp() override {
        MakeMainForm();
        RenderFixture::SetUp();
    }

    // A closed figure of the filled kind through the points; the closing edge returned.
    TDrawEntity& figure(std::initializer_list<TPoint> pts, uint16_t brushStyle, int32_t pictureId, uint16_t drawMode = 0) {
        addPolygon(pts, brushStyle);
        // This changes every entity in drawing 1, not just the new edges, so a circle or ellipse
        // added before a figure would become kind 31 as well.
        for (TDrawEntity& edge : EntitiesOf(DrawingEntities[1])) edge.Kind = 31;
        // The fill settings go on the last edge only. For picture fills FillColour is the id of
        // the item; for gradations the same field is the start colour.
        TDrawEntity& e = EntitiesOf(DrawingEntities[1]).back();
        e.FillColour = pictureId;
        e.DrawMode = drawMode;
        return e;
    }
    TDrawEntity& rect(float l, float t, float r, float b, uint16_t brushStyle, int32_t id, uint16_t drawMode = 0) {
        // The corners run from the upper left over the right side to the lower left, so the last
        // edge closes up the left side. Coordinates are cut to whole numbers.
        return figure({{int(l), int(t)}, {int(r), int(t)}, {int(r), int(b)}, {int(l), int(b)}}, brushStyle, id, drawMode);
    }
    // Tile mode 1 stretches the picture and 2 tiles it; the tile size is in hundredths of a unit,
    // so 1000 means 10. The reference returned is the listed item itself: a test can read what
    // drawing wrote into it, but not after the list has been freed.
    TBitmapItem& bitmapItem(int32_t id, uint8_t tileMode, const TBitmap& pic, int32_t tileSize = 0) {
        TBitmapItem f;
        f.Step = 1;
        f.TileMode = tileMode;
        f.PictureId = id;
        f.TileSize = tileSize;
        f.Bitmap = pic;
        auto* it = TBitmapItem::Init(nullptr, f);
        DrawingBitmaps[1]->Add(it);
        return *it;
    }
    TMetafileItem& metafileItem(int32_t id, uint8_t tileMode, int32_t tileSize = 0) {
        TMetafileItem f;
        f.Step = 1;
        f.TileMode = tileMode;
        f.PictureId = id;
        f.TileSize = tileSize;
        f.Metafile = recordedSquare(20);
        auto* it = TMetafileItem::Init(nullptr, f);
        DrawingMetafiles[1]->Add(it);
        return *it;
    }
    // Needs a record with at least four arguments, so it does not fit a SelectClipRgn record that
    // removes the clip, whose list is empty.
    static TRect destOf(const TMetaRecord* r) { return Rect(r->Args[0], r->Args[1], r->Args[2], r->Args[3]); }

    // The redraw on pixels instead of the recording.
    QImage drawPixels(TColor background = clWhite) {
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(QColor(int(background & 0xFF), int((background >> 8) & 0xFF), int((background >> 16) & 0xFF)));
        {
            TCanvas c(&img);
            // Only the copy gets the pixel canvas, so the fixture's own surface keeps recording.
            // The painter's canvas is switched too and must be put back before this block ends, or
            // it would point to a destroyed canvas.
            RenderSurface s = surface;
            s.Back = &c;
            painter.Canvas = &c;
            // Without the frame, a sampled pixel can only come from the fill or the background.
            NoPaperFrame = 1;
            ImageDraw(s);
            NoPaperFrame = 0;
            painter.Canvas = &canvas;
        }
        return img;
    }
    static TColor at(const QImage& img, int x, int y) {
        const QRgb p = img.pixel(x, y);
        // Packs the pixel in TColor order, so that pure red gives 0x0000FF and compares equal to
        // clRed.
        return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
    }
};

}  // namespace

TEST_F(Fills, StretchedBitmapFollowsTheFigureAndIsClippedToIt) {
    TBitmapItem& it = bitmapItem(7, 1, solid(4, 4, clRed));
    it.Picked = 2;
    rect(20, 30, 120, 80, 0, 7);
    Zoom = 2;
    draw();
    const auto pics = ofOp(TMetaOp::StretchBitmap);
    ASSERT_EQ(pics.size(), 1u);
    // At zoom 2 the box 20, 30, 120, 80 becomes 40, 60, 240, 160. The 4 pixel picture is therefore
    // enlarged to 200 before it is laid.
    EXPECT_EQ(destOf(pics[0]), Rect(40, 60, 240, 160));
    EXPECT_EQ(pics[0]->Picture().Width(), 200);
    EXPECT_EQ(pics[0]->CopyMode, SRCCOPY);
    // The item takes over the figure's box in drawing units, without the zoom, and its pick mark
    // is cleared by the draw.
    EXPECT_EQ(it.X1, 20);
    EXPECT_EQ(it.Y2, 80);
    EXPECT_EQ(it.Picked, 0);
    // The clip is the figure's polygon, set before and removed after.
    const auto clips = ofOp(TMetaOp::SelectClipRgn);
    ASSERT_EQ(clips.size(), 2u);
    // x = 100 lies between the zoomed sides 40 and 240, while x = 30 lies left of them.
    EXPECT_TRUE(clips[0]->Region().contains(QPoint(100, 100)));
    EXPECT_FALSE(clips[0]->Region().contains(QPoint(30, 100)));
    EXPECT_TRUE(clips[1]->Args.empty());
    EXPECT_TRUE(ofOp(TMetaOp::Polygon).empty());   // a filled kind has no outline
}

TEST_F(Fills, TriangleShowsThePictureOnlyInside) {
    bitmapItem(1, 1, solid(8, 8, clRed));
    figure({{50, 50}, {250, 50}, {50, 250}}, 0, 1);
    const QImage img = drawPixels();
    EXPECT_EQ(at(img, 70, 70), clRed);
    // The slanted edge is x + y = 300. This point, with the sum 460, lies inside the bounding box
    // but beyond that edge, so only the clip keeps it white.
    EXPECT_EQ(at(img, 230, 230), clWhite);
}

TEST_F(Fills, TransparencyCodeChoosesCopyOrAnd) {
    struct Case {
        uint16_t drawMode;
        TCopyMode mode;
    };
    // Codes 2, 4, 5 and 7 AND the picture with what lies behind it; the others copy it.
    const Case cases[] = {{0, SRCCOPY}, {1, SRCCOPY}, {2, SRCAND}, {3, SRCCOPY},
                          {4, SRCAND},  {5, SRCAND},  {6, SRCCOPY}, {7, SRCAND}};
    bitmapItem(1, 1, solid(4, 4, clRed));
    for (const Case& c : cases) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        // Recorded calls add up over draws, so each case needs an empty recording and a new entity
        // list for the count of one to hold.
        mf.Clear();
        rect(10, 10, 50, 50, 0, 1, c.drawMode);
        draw();
        const auto pics = ofOp(TMetaOp::StretchBitmap);
        ASSERT_EQ(pics.size(), 1u) << c.drawMode;
        EXPECT_EQ(pics[0]->CopyMode, c.mode) << c.drawMode;
    }
    // On pixels: ANDed, white picture parts show the drawing behind.
    FreeEntityList(DrawingEntities[1]);
    DrawingEntities[1] = TDList::Init();
    FreeBitmapItemList(DrawingBitmaps[1]);
    DrawingBitmaps[1] = TDList::Init();
    bitmapItem(1, 1, solid(4, 4, clWhite));
    rect(10, 10, 50, 50, 0, 1, 2);
    // White ANDed with blue leaves blue: 0xFFFFFF & 0xFF0000 is 0xFF0000. Code 3 below copies
    // instead and covers the blue.
    EXPECT_EQ(at(drawPixels(clBlue), 30, 30), clBlue);
    undoLast();
    rect(10, 10, 50, 50, 0, 1, 3);
    EXPECT_EQ(at(drawPixels(clBlue), 30, 30), clWhite);
}

TEST_F(Fills, TooLargeBitmapIsRefusedWithTheWarning) {
    bitmapItem(1, 1, solid(4, 4, clRed));
    // The limit is tested from both sides: a picture 1999 pixels wide is still drawn, one of 2000
    // is refused.
    rect(0, 0, 1999, 100, 0, 1);
    draw();
    EXPECT_EQ(ofOp(TMetaOp::StretchBitmap).size(), 1u);
    EXPECT_EQ(StatusWarning, 0);
    // The first figure has to go, since its picture would be recorded again by the second draw.
    undoLast();
    mf.Clear();
    rect(0, 0, 2000, 100, 0, 1);
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::StretchBitmap).empty());
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(StatusText(), "拡大率が大きくてビットマップが表示できません。");
}

TEST_F(Fills, TiledBitmapKeepsTheTileSizeAndItsGrid) {
    // Tiles of 10 pixels (20 x 10 picture: 10 x 5), the figure far beyond the paint box.
    bitmapItem(1, 2, solid(20, 10, clRed), 1000);
    // The figure is 20006 pixels wide, far over the limit for one bitmap, yet no warning may come,
    // because only the tiles near the paint box are put together.
    rect(-10003, 20, 10003, 60, 0, 1);
    draw();
    const auto pics = ofOp(TMetaOp::StretchBitmap);
    ASSERT_EQ(pics.size(), 1u);
    const TRect d = destOf(pics[0]);
    EXPECT_GE(d.Left, -10);
    // A start at -3 fits the grid, since -3 + 10003 is 10000; a start at 0 would leave 3, and the
    // tiles would shift against the figure when the view moves.
    EXPECT_EQ((d.Left + 10003) % 10, 0);           // grid anchored at the figure's corner
    EXPECT_LE(d.Right, 400 + 20);
    EXPECT_EQ(pics[0]->Picture().Width(), d.Width());   // tiles at their size, not squeezed
    EXPECT_LT(pics[0]->Picture().Width(), 2000);
    EXPECT_EQ(d.Height(), pics[0]->Picture().Height());
    EXPECT_EQ(pics[0]->Picture().Height() % 5, 0);
    EXPECT_EQ(StatusWarning, 0);
}

TEST_F(Fills, TileSizeZeroOrLessStillEnds) {
    // A step of zero or less would never get across the box, so the draw must replace it and still
    // give one picture of bounded width.
    for (const int32_t size : {0, -500}) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        FreeBitmapItemList(DrawingBitmaps[1]);
        DrawingBitmaps[1] = TDList::Init();
        mf.Clear();
        bitmapItem(1, 2, solid(4, 4, clRed), size);
        rect(0, 0, 300, 200, 0, 1);
        draw();
        const auto pics = ofOp(TMetaOp::StretchBitmap);
        ASSERT_EQ(pics.size(), 1u) << size;
        EXPECT_LE(pics[0]->Picture().Width(), 400) << size;
    }
}

TEST_F(Fills, MetafilesStretchedTiledAndHiddenLayers) {
    TMetafileItem& stretched = metafileItem(3, 1);
    rect(10, 10, 110, 60, 1, 3);
    draw();
    auto pics = ofOp(TMetaOp::StretchMetafile);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(destOf(pics[0]), Rect(10, 10, 110, 60));
    // Drawing changes the item's metafile from its 20 x 20 to the 100 x 50 of the figure, and the
    // tiled part below starts from that size.
    EXPECT_EQ(stretched.Metafile.Width, 100);   // the size is kept in the item
    EXPECT_EQ(stretched.X2, 110);

    // Tiled at 20 units, 10 high (the 100 x 50 it was last given): one
    // column and row more than the extended box holds.
    stretched.TileMode = 2;
    stretched.TileSize = 2000;
    mf.Clear();
    draw();
    pics = ofOp(TMetaOp::StretchMetafile);
    ASSERT_EQ(pics.size(), 1u);
    // The height follows the proportions, 20 * 50 / 100 = 10. The bare box holds 5 x 5 such tiles;
    // 7 x 7 are laid.
    EXPECT_EQ(pics[0]->Metafile()->Width, 20 * 7);
    EXPECT_EQ(pics[0]->Metafile()->Height, 10 * 7);
    EXPECT_EQ(pics[0]->Metafile()->Records().size(), 7u * 7u);
    EXPECT_EQ(stretched.Metafile.Width, 20);

    // A metafile on a hidden layer is not drawn; a bitmap there is.
    stretched.Layer = 5;
    LayerVisible[1][0][5] = 0;
    // The bitmap shares id 3 with the metafile, so the figure's brush style decides which list is
    // searched: 1 for metafiles, 0 for bitmaps.
    bitmapItem(3, 1, solid(4, 4, clRed)).Layer = 5;
    mf.Clear();
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::StretchMetafile).empty());
    EXPECT_TRUE(ofOp(TMetaOp::StretchBitmap).empty());   // the figure's kind is a metafile fill
    undoLast();
    rect(10, 10, 110, 60, 0, 3);
    mf.Clear();
    draw();
    EXPECT_EQ(ofOp(TMetaOp::StretchBitmap).size(), 1u);
}

TEST_F(Fills, UnknownFillKindOrMissingItemDrawsNothing) {
    bitmapItem(1, 1, solid(4, 4, clRed));
    // Here the item exists but style 5 is no fill; the next figure has a valid style but no item
    // with id 2.
    rect(10, 10, 50, 50, 5, 1);
    rect(60, 60, 90, 90, 0, 2);
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::StretchBitmap).empty());
    EXPECT_TRUE(ofOp(TMetaOp::Polygon).empty());
}

TEST_F(Fills, GradationOfAFigureIsPainted) {
    TDrawEntity& e = rect(100, 100, 200, 200, 2, clRed);
    e.Colour = clBlue;
    e.Width = 0;
    e.Pattern = 0;
    const QImage img = drawPixels();
    // Two pixels into a run of 100 the red has dropped by about 5 from 255, well above the bound
    // of 240; blue at 198 mirrors this.
    EXPECT_GT(at(img, 102, 150) & 0xFF, 0xF0u);
    EXPECT_GT(at(img, 198, 150) >> 16, 0xF0u);
    EXPECT_EQ(at(img, 90, 150), clWhite);
}

TEST_F(Fills, OversizedFilledFigureIsFilledAsFarAsItFits) {
    // 41 ellipse edges of 181 points each: more than the 7,201 positions.
    for (int i = 0; i < 41; ++i) {
        TDrawEntity& e = add(34, 200, 150, 40, 0.5f);
        // The edges are numbered -1 to -41 and the closing edge carries the positive count, 42.
        // Their 41 * 181 = 7421 points overflow the buffer, but the figure must still be drawn and
        // PolyCursor end at -1.
        e.PolyIndex = -(i + 1);
        e.Z1 = 0;
    }
    TDrawEntity& closing = add(31, 10, 10, 20, 20);
    closing.PolyIndex = 42;
    closing.FillColour = clRed;
    closing.Colour = clBlue;
    closing.DrawMode = 0;
    draw();
    EXPECT_FALSE(drawn().empty());
    EXPECT_EQ(PolyCursor, -1);
}

// Filled circles and ellipses.

TEST_F(Fills, CircleClipsEachPictureToItsOwnEllipse) {
    TMetafileItem& a = metafileItem(4, 1);
    // A circle uses every visible item with its id, each at the item's own box, where a closed
    // figure would impose its box on the item.
    a.X1 = 10, a.Y1 = 10, a.X2 = 110, a.Y2 = 110;
    TMetafileItem& b = metafileItem(4, 1);
    b.X1 = 200, b.Y1 = 10, b.X2 = 250, b.Y2 = 60;
    TMetafileItem& hidden = metafileItem(4, 1);
    hidden.Layer = 3;
    LayerVisible[1][0][3] = 0;
    TDrawEntity& c = add(32, 10, 10, 110, 110);
    c.BrushStyle = 1;
    c.FillColour = 4;
    draw();
    const auto pics = ofOp(TMetaOp::StretchMetafile);
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(destOf(pics[1]), Rect(200, 10, 250, 60));
    EXPECT_EQ(b.X1, 200);   // round shapes never move their items
    const auto clips = ofOp(TMetaOp::SelectClipRgn);
    // Two pictures give two pairs of setting and removing the clip, so index 2 is the clip of the
    // second.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_TRUE(clips[2]->Region().contains(QPoint(225, 35)));
    // The second ellipse has its centre at (225, 35) and a radius of 25. This point is about 32
    // away, inside the box but outside the ellipse.
    EXPECT_FALSE(clips[2]->Region().contains(QPoint(202, 12)));
}

TEST_F(Fills, CircleGradations) {
    struct Case {
        const char* what;
        uint16_t style;
        int32_t pattern;
        TPoint startAt, endAt;
    };
    // Start red, end blue; circle of 200 pixels around (200, 150).
    const Case cases[] = {
        {"circular: start centre, end rim", 3, 0, {200, 150}, {200, 53}},
        {"parallel 0: start left, end right", 2, 0, {103, 150}, {297, 150}},
        {"parallel 90: start top, end bottom", 2, 9000, {200, 53}, {200, 247}},
        {"conical 0: end right, start left", 4, 0, {110, 150}, {290, 150}},
        {"conical 90: end at the top", 4, 9000, {200, 240}, {200, 60}},
    };
    // The sample points lie 90 or 97 pixels from the centre, near the ends of each run but within
    // the radius of 100. Angles are in hundredths of a degree: 9000 makes a parallel run go down
    // the screen, but turns a conical end colour to the top.
    for (const Case& k : cases) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        TDrawEntity& c = add(32, 100, 50, 300, 250);
        c.BrushStyle = k.style;
        c.FillColour = int32_t(clRed);
        c.Colour = clBlue;
        c.Width = 0;
        c.Pattern = k.pattern;
        c.DrawMode = 1;
        const QImage img = drawPixels();
        const TColor s = at(img, k.startAt.x, k.startAt.y), e = at(img, k.endAt.x, k.endAt.y);
        EXPECT_GT(s & 0xFF, 0xC0u) << k.what;
        EXPECT_LT(s >> 16, 0x40u) << k.what;
        EXPECT_GT(e >> 16, 0xC0u) << k.what;
        EXPECT_LT(e & 0xFF, 0x40u) << k.what;
        EXPECT_EQ(at(img, 105, 55), clWhite) << k.what;   // outside the circle
    }
}

TEST_F(Fills, RoundGradationAndsAndStaysWithinTheBackImage) {
    // A circle far larger than the back image: the work bitmap is only the visible part.
    TDrawEntity& c = add(32, -5000, -5000, 5000, 5000);
    c.BrushStyle = 3;
    c.FillColour = int32_t(clWhite);
    c.Colour = clWhite;
    c.Width = 0;
    // For a circle code 2 ANDs, so the all-white gradation must leave the blue background
    // unchanged.
    c.DrawMode = 2;
    draw();
    const auto pics = ofOp(TMetaOp::StretchBitmap);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_LE(pics[0]->Picture().Width(), 401);
    EXPECT_LE(pics[0]->Picture().Height(), 301);
    EXPECT_EQ(pics[0]->CopyMode, SRCAND);
    EXPECT_EQ(at(drawPixels(clBlue), 200, 150), clBlue);
}

TEST_F(Fills, EllipseBitmapTooLargeWarns) {
    // The ellipse is only 300 across. The refusal comes from the item's own box, which round
    // shapes use for the picture's size.
    bitmapItem(5, 1, solid(4, 4, clRed)).X2 = 2500;
    TDrawEntity& e = add(34, 200, 150, 150, 0.5f);
    e.BrushStyle = 0;
    e.FillColour = 5;
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::StretchBitmap).empty());
    EXPECT_EQ(StatusWarning, 1);
}
