// Filled texts: the fill items found by the text's colour, the fill cut to
// the glyphs and laid over the whole (rotated) text box, the outline pen.
#include <QComboBox>
#include "app/mainform.h"
#include "state/toolstate.h"
#include "render/render_settings.h"
#include "render_fixture.h"

namespace {

class FilledTexts : public TextFixture {
protected:
    void SetUp() override {
        MakeFontList({"ＭＳ ゴシック"});
        TextFixture::SetUp();
    }
    // A text 10 units high at (x, y) filled by mode from the items of id; outline 2 pixels.
    TDrawEntity& text(float x, float y, int mode, TColor id) {
        TDrawEntity& e = add(4, x, y, x, y);
        e.Text = "ABC";
        e.LineType = 100;
        e.BrushStyle = 0;
        e.Width = 0;
        e.DrawMode = 0x12;
        e.PolyIndex = mode;
        e.Colour = id;
        return e;
    }
    TBitmapItem& item(int32_t id, uint8_t tileMode, int32_t tileSize = 0) {
        TBitmapItem f;
        f.Step = 1;
        f.TileMode = tileMode;
        f.PictureId = id;
        f.TileSize = tileSize;
        f.X1 = float(0x00FF00);   // outline colour of a picture item
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        f.Bitmap = TBitmap(img);
        auto* it = TBitmapItem::Init(nullptr, f);
        DrawingBitmaps[1]->Add(it);
        return *it;
    }
    const TMetaRecord* stroke() const {
        const auto s = ofOp(TMetaOp::StrokePath);
        return s.size() == 1 ? s[0] : nullptr;
    }
};

}  // namespace

TEST_F(FilledTexts, BitmapFillsTheGlyphsThenTheOutlineIsStroked) {
    TBitmapItem& it = item(9, 1);
    it.Picked = 2;
    text(100, 200, 1, 9);
    draw();
    const auto pics = ofOp(TMetaOp::StretchBitmap);
    ASSERT_EQ(pics.size(), 1u);
    const auto& a = pics[0]->Args;
    EXPECT_EQ(a[0], 100);          // the box from the anchor ...
    EXPECT_EQ(a[3], 200);          // ... up to the text height
    EXPECT_EQ(a[1], 190);
    EXPECT_GT(a[2], 110);
    EXPECT_EQ(ofOp(TMetaOp::SelectClipPath).size(), 1u);
    EXPECT_EQ(it.Picked, 0);
    ASSERT_NE(stroke(), nullptr);
    EXPECT_EQ(stroke()->Pen.Color, TColor(0x00FF00));
    EXPECT_EQ(stroke()->Pen.Width, 2);
    // The clip comes before the picture and goes after it.
    const auto& recs = records();
    size_t clipAt = 0, picAt = 0, offAt = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].Op == TMetaOp::SelectClipPath) clipAt = i;
        if (recs[i].Op == TMetaOp::StretchBitmap) picAt = i;
        if (recs[i].Op == TMetaOp::SelectClipRgn && recs[i].Args.empty()) offAt = i;
    }
    EXPECT_LT(clipAt, picAt);
    EXPECT_LT(picAt, offAt);
}

TEST_F(FilledTexts, RotatedTextIsCoveredWhole) {
    item(9, 1);
    TDrawEntity& e = text(100, 200, 1, 9);
    e.Pattern = 30;
    draw();
    const auto pics = ofOp(TMetaOp::StretchBitmap);
    ASSERT_EQ(pics.size(), 1u);
    const auto& a = pics[0]->Args;
    // The anchor, the far end of the baseline and the far corner lie inside.
    EXPECT_LE(a[0], 100);
    EXPECT_GE(a[3], 200);
    EXPECT_LE(a[1], std::min(200.0f, e.Y2) + 0.5f);
    EXPECT_GE(a[2], e.X2 - 0.5f);
}

TEST_F(FilledTexts, PickedTextMatchesThroughItsSavedColour) {
    item(9, 1);
    TDrawEntity& e = text(100, 200, 1, 0x8000FF);
    e.SavedColour = 9;
    draw();
    EXPECT_EQ(ofOp(TMetaOp::StretchBitmap).size(), 1u);
}

TEST_F(FilledTexts, GradationOutlinePen) {
    struct Case {
        const char* what;
        TColor colour, saved;
        TColor pen;
        int width;
    };
    const Case cases[] = {
        {"plain: the item's tile size colour", 9, 0, 0x123456, 2},
        {"picked: pick colour, 2 wide", 0x8000FF, 9, 0x8000FF, 2},
    };
    TBitmapItem& g = item(9, 0, 0x123456);
    g.X1 = float(clRed), g.Y1 = 0, g.X2 = float(clBlue), g.Y2 = 0;
    for (const Case& c : cases) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        mf.Clear();
        TDrawEntity& e = text(100, 200, 3, c.colour);
        e.SavedColour = c.saved;
        e.DrawMode = 0x12;
        draw();
        ASSERT_NE(stroke(), nullptr) << c.what;
        EXPECT_EQ(stroke()->Pen.Color, c.pen) << c.what;
        EXPECT_EQ(stroke()->Pen.Width, c.width) << c.what;
    }
}

TEST_F(FilledTexts, OtherModesAndMissingItemsOnlyStroke) {
    item(9, 1);
    text(100, 200, 7, 9);
    text(100, 100, 1, 8);
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::StretchBitmap).empty());
    EXPECT_TRUE(ofOp(TMetaOp::SelectClipPath).empty());
    EXPECT_EQ(ofOp(TMetaOp::StrokePath).size(), 2u);
}

TEST_F(FilledTexts, SizeLimitsWarnButStillStroke) {
    item(9, 1);
    TDrawEntity& e = text(0, 20, 1, 9);
    e.Text = std::string(600, 'W');   // wider than 2000 pixels
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::StretchBitmap).empty());
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(StatusText(), "拡大率が大きくてビットマップが表示できません。");
    EXPECT_NE(stroke(), nullptr);

    // Tiled, the same text: only the tiles over the back image are laid.
    FreeBitmapItemList(DrawingBitmaps[1]);
    DrawingBitmaps[1] = TDList::Init();
    item(9, 2, 500);
    StatusWarning = 0;
    mf.Clear();
    draw();
    const auto pics = ofOp(TMetaOp::StretchBitmap);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_LE(pics[0]->Picture().Width(), 2 * 400 + 20);
    EXPECT_EQ(StatusWarning, 0);
}
