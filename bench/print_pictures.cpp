// Printed pictures: the quarter turn of a 4000 x 3000 24-bit picture against
// QImage's own turn; a parallel gradation over 2000 x 2000 printer units
// against a bare QPainter loop drawing the same 2,000 bands; and a figure
// filled with metafile tiles, recorded and played onto the page, at 2,500
// and 10,000 cells (the time per cell stays alike); a filled ellipse with a
// tiled bitmap against a bare QPainter laying the tiles under its clip.
#include <benchmark/benchmark.h>
#include <algorithm>
#include "bench_print.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include "output/print/print_gradations.h"
#include "platform/bitmap_mirror.h"
#include "platform/page_player.h"

namespace {

QImage photo() {
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return img;
}

void BM_QuarterTurn(benchmark::State& state) {
    TBitmap picture(photo());
    picture.SetPixelFormat(pf24bit);
    for (auto _ : state) benchmark::DoNotOptimize(QuarterTurnedBitmap(picture).image.constBits());
}

void BM_QImageTurn(benchmark::State& state) {
    const QImage picture = photo();
    for (auto _ : state) benchmark::DoNotOptimize(picture.transformed(QTransform().rotate(90)).constBits());
}

void BM_ParallelGradation(benchmark::State& state) {
    PrintScratch s;
    const GradationLook look{gkParallel, 0x0000FF, 0xFF0000, 0, 0, 0, true};
    for (auto _ : state) benchmark::DoNotOptimize(PrintGradationPicture(look, 2000, 2000, s).constBits());
}

void BM_BareBands(benchmark::State& state) {
    for (auto _ : state) {
        QImage img(2000, 2000, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int c = 0; c <= 2000; ++c) {
            p.setPen(QPen(QColor(255 - c * 255 / 2000, 0, c * 255 / 2000), 2));
            p.drawLine(c, 0, c, 2000);
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}

// The page of slot 1 recorded by the print run and played onto a picture of the given size.
void recordAndPlay(benchmark::State& state, QSize size) {
    const PrintInput in = BenchPrintInput();
    QImage page(size, QImage::Format_RGB32);
    for (auto _ : state) {
        const TMetafile recorded = RecordBenchPage(in);
        page.fill(Qt::white);
        QPainter p(&page);
        PlayPage(recorded.Records(), page.size(), p);
        p.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

// A figure of 100 x cells/100 tiles of 5 x 5 units from a metafile item.
void metafileTiles(benchmark::State& state, int cells) {
    const int rows = cells / 100;
    EmptyBenchPrintDrawing();
    TMetafileItem m;
    m.Step = 1, m.TileMode = 2, m.PictureId = 3, m.TileSize = 5000;
    m.X1 = 0, m.Y1 = 0, m.X2 = 4950, m.Y2 = 50 * rows - 50;
    m.Metafile.Width = 20, m.Metafile.Height = 20;
    {
        TMetafileCanvas c(m.Metafile);
        c.Brush.Color = clRed;
        c.Ellipse(2, 2, 18, 18);
    }
    DrawingMetafiles[1]->Add(TMetafileItem::Init(nullptr, m));
    const float xs[] = {0, 4999, 4999, 0}, ys[] = {0, 0, 50.0f * rows - 1, 50.0f * rows - 1};
    for (int k = 0; k < 4; ++k) {
        TDrawEntity& e = AddBenchEntity(ekFilledEdge, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4], k < 3 ? -(k + 1) : 4);
        e.BrushStyle = 1, e.FillColour = 3;
    }
    recordAndPlay(state, QSize(600, 600));
    state.SetItemsProcessed(state.iterations() * cells);
    FreeBenchDrawing();
}

// A filled ellipse over a 2000 x 1000 unit box at (50, 50) with a tiled
// 32 x 32 bitmap, cells of 50 units: recorded by the print run and played
// onto a page picture, against a bare QPainter laying the same 40 x 20
// cells under the same ellipse clip.
QImage tilePicture() {
    QImage img(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) img.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) * 4));
    return img;
}

void BM_EllipseTiledBitmap(benchmark::State& state) {
    EmptyBenchPrintDrawing();
    TBitmapItem b;
    b.Step = 1, b.TileMode = 2, b.PictureId = 5, b.TileSize = 50000;
    b.X1 = 500, b.Y1 = 500, b.X2 = 20500, b.Y2 = 10500;
    b.Bitmap = TBitmap(tilePicture());
    DrawingBitmaps[1]->Add(TBitmapItem::Init(nullptr, b));
    TDrawEntity& e = AddBenchEntity(ekFilledEllipse, 10500, 5500, 10000, 0.5f, 0);
    e.Z1 = 0, e.BrushStyle = 0, e.FillColour = 5;
    const TMetafile once = RecordBenchPage(BenchPrintInput());
    const auto& rs = once.Records();
    if (std::none_of(rs.begin(), rs.end(), [](const TMetaRecord& r) {
            return r.Op == TMetaOp::StretchBitmap && r.Picture().Width() >= 2000 && r.Picture().Height() >= 1000;
        }))
        state.SkipWithError("the ellipse printed no sheet of tiles");
    recordAndPlay(state, QSize(2100, 1100));
    FreeBenchDrawing();
}

void BM_BareEllipseTiles(benchmark::State& state) {
    const QImage picture = tilePicture();
    QImage page(2100, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter p(&page);
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(50, 50, 2000, 1000));
        p.setClipPath(ellipse);
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 40; ++i) p.drawImage(QRect(50 + 50 * i, 50 + 50 * j, 50, 50), picture);
        p.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

void BM_MetafileTiles2500(benchmark::State& state) { metafileTiles(state, 2500); }
void BM_MetafileTiles10000(benchmark::State& state) { metafileTiles(state, 10000); }

BENCHMARK(BM_QuarterTurn)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_QImageTurn)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ParallelGradation)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareBands)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_EllipseTiledBitmap)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareEllipseTiles)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MetafileTiles2500)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MetafileTiles10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"Quarter turn of a 4000 x 3000 picture", "BM_QuarterTurn", "BM_QImageTurn"},
                         {"Parallel gradation over 2000 x 2000", "BM_ParallelGradation", "BM_BareBands"},
                         {"Filled ellipse, tiled bitmap over 2000 x 1000", "BM_EllipseTiledBitmap",
                          "BM_BareEllipseTiles"},
                         // Linear in the cells: 4x.
                         {"Metafile tiles, 10,000 cells against 2,500", "BM_MetafileTiles10000",
                          "BM_MetafileTiles2500"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
