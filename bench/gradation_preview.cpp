// The gradation dialog's track bar: a change of the middle position redraws
// the preview, against a bare drawing of the same bands straight onto a
// bitmap of the preview's size.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QSlider>
#include <cmath>
#include "bench_drawing.h"
#include "dialogs/gradationdlg.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "state/attribute_changes.h"

namespace {

constexpr TColor Start = 0x102030, Middle = 0x0000FF, End = 0xF0E0D0;

void BM_TrackBarPreview(benchmark::State& state) {
    TGradationDlg dlg;
    GradStartColor = Start, GradMidColor = Middle, GradEndColor = End;
    dlg.Panel2->SetColor(Start);
    dlg.Panel4->SetColor(Middle);
    dlg.Panel3->SetColor(End);
    int p = 3;
    for (auto _ : state) {
        p = p == 3 ? 7 : 3;
        dlg.TrackBar1->setValue(p);
    }
}
BENCHMARK(BM_TrackBarPreview)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The parallel three-colour bands at angle 0: 150 lines 2 pixels wide, each
// colour worked out inline.
void BM_BareBands(benchmark::State& state) {
    TBitmap preview(QImage(98, 98, QImage::Format_RGB32));
    TCanvas& c = *preview.Canvas();
    int p = 3;
    auto channel = [](TColor colour, int shift) { return double(colour >> shift & 0xFF); };
    for (auto _ : state) {
        p = p == 3 ? 7 : 3;
        const int m = 10 * p;
        for (int t = -50; t <= m + 150; ++t) {
            TColor colour = 0;
            for (int shift : {0, 8, 16}) {
                const double v = t < 0     ? channel(Start, shift)
                                 : t <= m  ? channel(Start, shift) + t * (channel(Middle, shift) - channel(Start, shift)) / m
                                 : t - m > 100 - m ? channel(End, shift)
                                                   : channel(Middle, shift) +
                                                         (t - m) * (channel(End, shift) - channel(Middle, shift)) / (100 - m);
                colour |= TColor(std::nearbyint(v)) << shift;
            }
            c.Pen.Color = colour;
            c.Pen.Width = 2;
            c.Brush.Color = colour;
            c.MoveTo(t, -50);
            c.LineTo(t, 150);
        }
        benchmark::DoNotOptimize(TBitmap(preview).image.constBits());
    }
}
BENCHMARK(BM_BareBands)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"track-bar preview", "BM_TrackBarPreview", "BM_BareBands"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
