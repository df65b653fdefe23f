// 100,000 short lines drawn by the canvas in mask mode, as a repaint draws
// most entities, against bare copy-mode QPainter drawing the same lines with a
// pen set per line. The last line printed is the ratio (limit 2x).
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include "bench_drawing.h"
#include "platform/canvas.h"

namespace {

constexpr int Lines = 100000;

int at(int i, int k) { return (i * 7919 + k * 104729) % 1100 + 20; }

QImage whitePaper() {
    QImage img(1200, 900, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void BM_BareQPainterLines(benchmark::State& state) {
    QImage img = whitePaper();
    for (auto _ : state) {
        QPainter p(&img);
        QPen pen(Qt::black, 0);
        pen.setCapStyle(Qt::FlatCap);
        for (int i = 0; i < Lines; ++i) {
            pen.setColor(i % 2 ? Qt::black : Qt::red);
            p.setPen(pen);
            p.drawLine(at(i, 0), at(i, 1) % 800, at(i, 0) + at(i, 2) % 80, at(i, 1) % 800 + at(i, 3) % 60);
        }
    }
}
BENCHMARK(BM_BareQPainterLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CanvasMaskLines(benchmark::State& state) {
    QImage img = whitePaper();
    TCanvas c(&img);
    for (auto _ : state) {
        for (int i = 0; i < Lines; ++i) {
            c.Pen.Color = i % 2 ? clBlack : clRed;
            c.Pen.Mode = pmMask;
            c.Brush.Style = bsClear;
            c.MoveTo(at(i, 0), at(i, 1) % 800);
            c.LineTo(at(i, 0) + at(i, 2) % 80, at(i, 1) % 800 + at(i, 3) % 60);
        }
        c.Flush();
    }
}
BENCHMARK(BM_CanvasMaskLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"canvas lines in mask mode", "BM_CanvasMaskLines", "BM_BareQPainterLines"}});

}  // namespace

BENCH_MAIN(QGuiApplication, &ratios)
