// The figure library: the detailed preview move of a held figure of 1,000
// lines against the bare band of its shapes drawn over and drawn anew; its
// placement into a drawing of 100,000 entities against a bare walk of the
// list that appends and draws 1,000 lines; and reading a figure file of
// 10,000 records against a bare pass over its bytes. The last lines printed
// are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cstring>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "figures/figure_file.h"
#include "input/selectparts.h"
#include "platform/files.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "tools/figures/figure_place.h"

namespace {

constexpr int Entities = 100000, FigureLines = 1000, FileRecords = 10000;

TFigureEntity line(int k) { return BenchFigureLine(k, 40); }

struct Window : BenchWindow {
    explicit Window(int entities) : BenchWindow(entities) {
        EmptyBuffer(PlaceBuffer);
        for (int k = 0; k < FigureLines; ++k) PlaceBuffer->Add(TFigureEntity::Init(nullptr, line(k)));
        FigureXLow = FigureYLow = 0, FigureXHigh = 230, FigureYHigh = 120;
        Shosaiido = 1;
        FigureHandOver h;
        h.toolStepCounter = 9;
        h.libraryFigure = true;
        HoldFigure(h);
    }
};

void BM_FigurePreviewMove(benchmark::State& state) {
    Window win(0);
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_FigurePreviewMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareFigureBand(benchmark::State& state) {
    Window win(0);
    TCanvas& c = *win.w->image1->Canvas();
    SetGreyPreviewPen(c);
    std::vector<TFigureEntity> lines;
    for (int k = 0; k < FigureLines; ++k) lines.push_back(line(k));
    BareBandMoves(state, [&](int x, int y) {
        for (const TFigureEntity& f : lines) {
            const TPoint ends[2] = {{x + int(f.X1), y + int(f.Y1)}, {x + int(f.X2), y + int(f.Y2)}};
            c.Polyline(ends, 2);
        }
    });
}
BENCHMARK(BM_BareFigureBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_FigurePlacement(benchmark::State& state) {
    Window win(Entities);
    int k = 0;
    for (auto _ : state) {
        ++k;
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400 + k % 2, 300 + k % 3});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no figure was placed");
}
BENCHMARK(BM_FigurePlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndThousandLines(benchmark::State& state) {
    Window win(Entities);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        for (int n = 0; n < FigureLines; ++n) {
            const TFigureEntity f = line(n);
            const TDrawEntity* e = AddBenchLine(f.X1 + k % 2, f.Y1, f.X2, f.Y2);
            c.MoveTo(int(e->X1), int(e->Y1));
            c.LineTo(int(e->X2), int(e->Y2));
        }
    });
}
BENCHMARK(BM_BareWalkAndThousandLines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

std::string figureFileBytes() {
    TDList* list = TDList::Init();
    for (int k = 0; k < FileRecords; ++k) {
        TFigureEntity f = line(k);
        if (k % 10 == 0) f.Kind = ekText, f.Text = "扉";
        list->Add(TFigureEntity::Init(nullptr, f));
    }
    const std::string bytes = FigureFileBytes(list, {0, 0, 230, 1000, 100});
    FreeFigureList(list);
    return bytes;
}

// The file written once into a private folder.
const std::string& figureFile() {
    static const std::string path = [] {
        const std::string p = MakePrivateTempDir() + "/bench.QLS";
        AtomicWriteFile(p, figureFileBytes());
        return p;
    }();
    return path;
}

void BM_FigureFileRead(benchmark::State& state) {
    FigureFileContent content;
    std::string bytes;
    for (auto _ : state) {
        if (!ReadFileBytes(figureFile(), bytes) || !ReadFigureBytes(bytes, content, 0))
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(content.records.data());
    }
}
BENCHMARK(BM_FigureFileRead)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The file read and every word of it summed: the floor of any reader of it.
void BM_BareFigureBytes(benchmark::State& state) {
    std::string bytes;
    for (auto _ : state) {
        ReadFileBytes(figureFile(), bytes);
        int64_t sum = 0;
        for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            int32_t v;
            std::memcpy(&v, bytes.data() + at, 4);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareFigureBytes)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"figure preview move", "BM_FigurePreviewMove", "BM_BareFigureBand"},
                         {"figure placement", "BM_FigurePlacement", "BM_BareWalkAndThousandLines"},
                         {"figure file read", "BM_FigureFileRead", "BM_BareFigureBytes"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
