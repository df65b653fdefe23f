// The colour palette's brightness bar: one step recolours the sixteen system
// swatches, against a bare loop that recolours sixteen shapes with the same
// arithmetic. The last line printed is the ratio.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QScrollBar>
#include <array>
#include <cmath>
#include "bench_drawing.h"
#include "dialogs/c_paletdlg.h"
#include "palettes/colordlg.h"

namespace {

void BM_BrightnessStep(benchmark::State& state) {
    TC_PaletDlg palette;
    palette.FormShow();
    palette.ScrollBar1->blockSignals(true);   // the bar's own step, without Qt's signal machinery
    int position = 9;
    for (auto _ : state) {
        palette.ScrollBar1->setValue(position);
        palette.ScrollBar1Change();
        position = position == 9 ? 7 : 9;
    }
    benchmark::DoNotOptimize(SystemSwatchShift);
}
BENCHMARK(BM_BrightnessStep)->Unit(benchmark::kNanosecond)->Repetitions(5);

void BM_BareRecolour(benchmark::State& state) {
    QWidget owner;
    std::array<TShape*, 16> shapes{};
    for (int i = 0; i < 16; ++i) shapes[size_t(i)] = new TShape(&owner, "Shape", QRect(0, 0, 18, 18));
    int k = 1;
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            const uint8_t c = uint8_t(i * 16);
            const auto v = TColor(std::nearbyint(k > 0 ? (255 - c) / 8.0 * k + c : c / 8.0 * k + c));
            shapes[size_t(i)]->SetBrushColor(v + 256 * v + 65536 * v);
        }
        k = -k;
    }
}
BENCHMARK(BM_BareRecolour)->Unit(benchmark::kNanosecond)->Repetitions(5);

FastestRunRatios ratios({{"brightness step of the sixteen system swatches", "BM_BrightnessStep", "BM_BareRecolour"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
