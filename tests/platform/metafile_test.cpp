// Metafiles: what a recording canvas stores, and playback onto any canvas.
#include <functional>
#include <tuple>
#include <gtest/gtest.h>
#include "platform/metafile.h"
#include "pictures.h"

namespace {

// The same drawing calls, for a recording and for a direct canvas.
void drawScene(TCanvas& c) {
    // Setting a pen, brush or font property makes no record; the ten drawing and clipping calls
    // make one each. The tests address records by index, so a call added or moved here shifts
    // those numbers.
    c.Pen.Color = clRed;
    c.MoveTo(2, 3);
    c.LineTo(50, 30);
    c.Pen.Color = clBlue;
    c.Pen.Mode = pmNotXor;
    c.Brush.Color = clYellow;
    c.Rectangle(10, 10, 40, 35);
    c.Pen.Mode = pmCopy;
    c.Brush.Style = bsDiagCross;
    c.Ellipse(30, 5, 58, 38);
    const std::vector<TPoint> tri{{5, 38}, {25, 20}, {45, 38}};
    c.Polygon(tri);
    c.Brush.Style = bsClear;
    c.Font.Log.lfHeight = -12;
    c.Font.Log.lfFaceName = "ＭＳ 明朝";
    c.TextOut(3, 25, "図A");
    // This region dies when the function returns, yet the tests read and play the record later, so
    // the recording must keep a copy of its own.
    TRegion clip = CreateRectRgn(0, 0, 30, 40);
    c.SelectClipRgn(&clip);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clGreen;
    c.Pie(0, 20, 40, 60, 40, 40, 20, 20);
    c.SelectClipRgn(nullptr);
    // The bottom right pixel of a 60 by 40 picture, outside the clip of 30 columns, so it appears
    // only if the clip was really taken off.
    c.SetPixels(59, 39, clPurple);
}

}  // namespace

TEST(Metafile, RecordsEveryCallWithItsState) {
    // Declared outside the block so that it outlives the canvas; the records are read once the
    // canvas is gone.
    TMetafile mf;
    {
        TMetafileCanvas c(mf);
        drawScene(c);
    }
    const std::vector<TMetaRecord>& r = mf.Records();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0].Op, TMetaOp::MoveTo);
    EXPECT_EQ(r[1].Op, TMetaOp::LineTo);
    EXPECT_EQ(r[1].Args, (std::vector<int>{50, 30}));
    // The pen turns blue right after this line is drawn, so red here proves that a record holds
    // the state at its own call.
    EXPECT_EQ(r[1].Pen.Color, clRed);
    EXPECT_EQ(r[2].Op, TMetaOp::Rectangle);
    EXPECT_EQ(r[2].Pen.Mode, pmNotXor);
    EXPECT_EQ(r[2].Brush.Color, clYellow);
    EXPECT_EQ(r[4].Op, TMetaOp::Polygon);
    EXPECT_EQ(r[4].Args, (std::vector<int>{5, 38, 25, 20, 45, 38}));
    EXPECT_EQ(r[5].Op, TMetaOp::TextOut);
    EXPECT_EQ(r[5].Text(), "図A");
    EXPECT_EQ(r[5].Font().Name(), "ＭＳ 明朝");
    // Comes from the clear brush set before the text.
    EXPECT_EQ(r[5].BkMode, TRANSPARENT);
    EXPECT_EQ(r[6].Op, TMetaOp::SelectClipRgn);
    EXPECT_EQ(r[6].Region(), QRegion(0, 0, 30, 40));
    EXPECT_EQ(r[8].Op, TMetaOp::SelectClipRgn);
    // No arguments mark the lifting of the clip, unlike record 6, which carries a region.
    EXPECT_TRUE(r[8].Args.empty());
    // No size given: the frame is what was drawn.
    EXPECT_EQ(mf.Frame().topLeft(), QPoint(0, 3));
    EXPECT_EQ(mf.Width, mf.Frame().width());
}

TEST(Metafile, PlaybackEqualsDirectDrawing) {
    QImage direct = whiteImage(60, 40);
    {
        TCanvas c(&direct);
        drawScene(c);
    }
    TMetafile mf;
    // Fixes the frame at the full picture, so playback at 0, 0 is neither moved nor scaled.
    // Without a size the frame would begin at (0, 3), as the test above shows.
    mf.Width = 60;
    mf.Height = 40;
    {
        TMetafileCanvas c(mf);
        drawScene(c);
    }
    QImage played = whiteImage(60, 40);
    TCanvas c(&played);
    c.Pen.Color = clLime;   // the canvas's own state comes back after playback
    c.Draw(0, 0, mf);
    // Drawing must have reached the image before it is compared; for the direct picture the end of
    // the canvas's block sees to that.
    c.Flush();
    EXPECT_EQ(played, direct);
    EXPECT_EQ(c.Pen.Color, clLime);
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 60, 40}));
}

TEST(Metafile, StretchDrawScalesTheFrameOntoTheRectangle) {
    TMetafile mf;
    mf.Width = 10;
    mf.Height = 10;
    {
        TMetafileCanvas c(mf);
        c.Pen.Style = psClear;
        c.Brush.Color = clRed;
        c.Rectangle(0, 0, 6, 6);   // fills 0..4
    }
    QImage img = whiteImage(40, 40);
    TCanvas c(&img);
    c.StretchDraw(Rect(10, 10, 30, 30), mf);
    // Ten units onto twenty pixels doubles everything: the filled 0..4 lands on 10..19, so 11 and
    // 18 are red and 22 is beyond it.
    EXPECT_EQ(c.Pixels(11, 11), clRed);
    EXPECT_EQ(c.Pixels(18, 18), clRed);
    EXPECT_EQ(c.Pixels(22, 22), clWhite);
    EXPECT_EQ(c.Pixels(9, 9), clWhite);
    // Inside a clip, the picture's own clip cannot reach beyond it.
    QImage clipped = whiteImage(40, 40);
    TCanvas cc(&clipped);
    TRegion rgn = CreateRectRgn(0, 0, 15, 40);
    cc.SelectClipRgn(&rgn);
    cc.StretchDraw(Rect(10, 10, 30, 30), mf);
    EXPECT_EQ(cc.Pixels(12, 12), clRed);
    // Would be red without the canvas's clip, since the scaled fill reaches 19 and the clip ends
    // before 15.
    EXPECT_EQ(cc.Pixels(16, 12), clWhite);
}

TEST(Metafile, PicturesInsidePicturesAndBitmaps) {
    TMetafile tile;
    tile.Width = 4;
    tile.Height = 4;
    {
        TMetafileCanvas c(tile);
        c.SetPixels(0, 0, clBlue);
    }
    // A tiled picture recorded from another picture, as the fills make them.
    TMetafile tiles;
    tiles.Width = 8;
    tiles.Height = 4;
    {
        TMetafileCanvas c(tiles);
        c.Draw(0, 0, tile);
        c.Draw(4, 0, tile);
        TBitmap dot(QImage(1, 1, QImage::Format_RGB32));
        dot.image.fill(Qt::red);
        c.Draw(2, 2, dot);
    }
    // A nested picture counts as one record, whatever it holds inside.
    ASSERT_EQ(tiles.Records().size(), 3u);
    EXPECT_EQ(tiles.Records()[0].Op, TMetaOp::StretchMetafile);
    EXPECT_EQ(tiles.Records()[2].Op, TMetaOp::StretchBitmap);
    QImage img = whiteImage(8, 4);
    TCanvas c(&img);
    c.Draw(0, 0, tiles);
    EXPECT_EQ(c.Pixels(0, 0), clBlue);
    EXPECT_EQ(c.Pixels(4, 0), clBlue);
    EXPECT_EQ(c.Pixels(2, 2), clRed);
    // The tile's undrawn pixels leave the background as it was.
    EXPECT_EQ(c.Pixels(1, 0), clWhite);
}

// A sink takes each record whole, the parts set after the call included, and
// the metafile keeps none; a record's copy changes apart from the record.
TEST(Metafile, ASinkTakesEveryRecordWholeAndTheMetafileKeepsNone) {
    struct Keep : TMetaSink {
        std::vector<TMetaRecord> taken;
        void Take(const TMetaRecord& r) override { taken.push_back(r); }
    };
    TMetafile inner;
    // Has a size but no drawing, as the test only needs a metafile to be passed along.
    inner.Width = inner.Height = 2;
    TBitmap dot(QImage(3, 2, QImage::Format_RGB32));
    auto draw = [&](TCanvas& c) {
        drawScene(c);
        c.Brush.Bitmap = dot;
        c.Rectangle(1, 1, 9, 9);
        c.Draw(4, 4, dot);
        c.StretchDraw(TRect{0, 0, 8, 8}, inner);
    };
    TMetafile kept, streamed;
    {
        TMetafileCanvas c(kept);
        draw(c);
    }
    Keep sink;
    {
        TMetafileCanvas c(streamed, &sink);
        draw(c);
        // The newest record may be held back while the canvas lives, because parts of it are still
        // set after the call. It goes to the sink when the canvas ends, hence none remain below.
        EXPECT_LE(streamed.Records().size(), 1u);
    }
    EXPECT_TRUE(streamed.Records().empty());
    EXPECT_EQ(streamed.Frame(), kept.Frame());
    const std::vector<TMetaRecord>& r = kept.Records();
    ASSERT_EQ(sink.taken.size(), r.size());
    for (size_t i = 0; i < r.size(); ++i) {
        const TMetaRecord& t = sink.taken[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(t.Op, r[i].Op);
        EXPECT_EQ(t.Args, r[i].Args);
        EXPECT_EQ(t.Pen, r[i].Pen);
        EXPECT_EQ(t.Brush.Color, r[i].Brush.Color);
        EXPECT_EQ(t.Brush.Style, r[i].Brush.Style);
        EXPECT_EQ(t.BrushPattern().Width(), r[i].BrushPattern().Width());
        EXPECT_EQ(t.Text(), r[i].Text());
        EXPECT_EQ(t.Font().Log, r[i].Font().Log);
        EXPECT_EQ(t.Region(), r[i].Region());
        EXPECT_EQ(t.Picture().Width(), r[i].Picture().Width());
        EXPECT_EQ(bool(t.Metafile()), bool(r[i].Metafile()));
    }
    // A sink that only looks, keeping no copy: each record still comes whole,
    // nothing of the one before it left in it.
    struct Look : TMetaSink {
        std::vector<std::tuple<std::string, std::string, int, bool, bool>> seen;
        void Take(const TMetaRecord& t) override {
            // Copies the values out, as the record is only lent for the length of the call.
            seen.emplace_back(t.Text(), t.Font().Log.lfFaceName, t.BrushPattern().Width(), t.Region().isEmpty(),
                              bool(t.Metafile()));
        }
    };
    Look look;
    {
        TMetafile looked;
        TMetafileCanvas c(looked, &look);
        draw(c);
        // These two follow a record with a nested metafile, and the line follows a text, so
        // anything left over from an earlier record would show in them.
        c.TextOut(1, 1, "B");
        c.LineTo(3, 3);
    }
    ASSERT_EQ(look.seen.size(), r.size() + 2);
    for (size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(look.seen[i], std::make_tuple(r[i].Text(), r[i].Font().Log.lfFaceName, r[i].BrushPattern().Width(),
                                                r[i].Region().isEmpty(), bool(r[i].Metafile()))) << i;
    EXPECT_EQ(std::get<0>(look.seen[r.size()]), "B");
    // The line has no text, face, region or metafile, but its pattern is 3 wide because the brush
    // still carries the bitmap dot.
    EXPECT_EQ(look.seen.back(), std::make_tuple(std::string(), std::string(), 3, true, false));
    EXPECT_EQ(r.back().Op, TMetaOp::StretchMetafile);
    EXPECT_EQ(r[r.size() - 2].Picture().Width(), 3);
    EXPECT_EQ(r[r.size() - 3].BrushPattern().Width(), 3);

    // Changing the copy must leave the recorded original alone, and changing its text and region
    // must not disturb the copy's own font.
    TMetaRecord text = r[5];
    text.SetText("B");
    text.SetRegion(QRegion(0, 0, 1, 1));
    EXPECT_EQ(r[5].Text(), "図A");
    EXPECT_TRUE(r[5].Region().isEmpty());
    EXPECT_EQ(text.Font().Name(), "ＭＳ 明朝");
    TMetaRecord moved = std::move(text);
    EXPECT_EQ(moved.Text(), "B");
    // A record that was moved from can be assigned to and used again.
    text = moved;
    EXPECT_EQ(text.Region(), QRegion(0, 0, 1, 1));
}
