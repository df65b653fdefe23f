// The table window over 256 rows and 64 columns: the recalculation of one SUM
// per column against a bare loop that converts the same cells through the
// arithmetic evaluator and sums them; the held figure of the whole table
// against a bare loop appending the same records. The last lines printed are
// the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <string>
#include "bench_drawing.h"
#include "calc/keisan.h"
#include "paste/qelgrid.h"
#include "state/workingview.h"
#include "store/entities.h"

namespace {

constexpr int Rows = 256, Cols = 64;

// Numbers in rows 1 .. 255 of every column, a SUM over them in row 256.
void fill(TGridCells& g) {
    g.RowCount = Rows + 1, g.ColCount = Cols + 1;
    for (int c = 1; c <= Cols; ++c) {
        for (int r = 1; r < Rows; ++r) g.SetCell(c, r, std::to_string(r % 97) + "." + std::to_string(c));
        GridFormulas[c][Rows] = "=SUM(" + GridColumnLetter(c) + "1:" + GridColumnLetter(c) + std::to_string(Rows - 1) + ")";
    }
}

void BM_GridCulc(benchmark::State& state) {
    ResetProgramState();
    TGridCells g;
    fill(g);
    for (auto _ : state) {
        RecalculateGrid(g);
        benchmark::DoNotOptimize(g.Cell(Cols, Rows));
    }
}
BENCHMARK(BM_GridCulc)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareSum(benchmark::State& state) {
    ResetProgramState();
    TGridCells g;
    fill(g);
    for (auto _ : state) {
        for (int c = 1; c <= Cols; ++c) {
            float sum = 0;
            for (int r = 1; r < Rows; ++r) sum = float(sum + StrToFloat(CalculateExpression(g.Cell(c, r))));
            benchmark::DoNotOptimize(sum);
        }
    }
}
BENCHMARK(BM_BareSum)->Unit(benchmark::kMillisecond)->Repetitions(5);

struct Grid {
    Grid() {
        ResetProgramState();
        ScaleDenominator = 100;
        window = new TQelGrid();
        TGridCells& g = window->Cells();
        for (int c = 1; c <= Cols; ++c)
            for (int r = 1; r <= Rows; ++r) g.SetCell(c, r, std::to_string(r * c));
        window->SetRowCount(Rows + 1);
        window->SetColCount(Cols + 1);
        // A shown workbook is placed as it stands: only the figure is built.
        GridWorkbookMode = 1;
    }
    ~Grid() {
        delete window;
        FreeFigureList(PlaceBuffer);
    }
    TQelGrid* window;
};

void BM_TablePlaceBuffer(benchmark::State& state) {
    Grid grid;
    for (auto _ : state) grid.window->Button1Click();
}
BENCHMARK(BM_TablePlaceBuffer)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareAppendRecords(benchmark::State& state) {
    Grid grid;
    const TGridCells& g = grid.window->Cells();
    for (auto _ : state) {
        FreeFigureList(PlaceBuffer);
        PlaceBuffer = TDList::Init();
        TFigureEntity t;
        auto add = [&](uint8_t kind, float x1, float y1, float x2, float y2) {
            t.Kind = kind;
            t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
            PlaceBuffer->Add(TFigureEntity::Init(nullptr, t));
        };
        const float W = Cols * 3200.0f, H = Rows * 800.0f;
        add(ekReferencePoint, 0, 0, 0, 0);
        add(ekReferencePoint, W, 0, 0, 0);
        for (int r = 0; r <= Rows; ++r) add(ekLine, 0, r * 800.0f, W, r * 800.0f);
        add(ekReferencePoint, W, H, 0, 0);
        for (int c = 0; c <= Cols; ++c) add(ekLine, c * 3200.0f, 0, c * 3200.0f, H);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c) {
                t.Text = g.Cell(c, r);
                add(ekText, (c - 1) * 3200.0f + 100, r * 800.0f - 80, W, H);
            }
    }
}
BENCHMARK(BM_BareAppendRecords)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"recalculation of 64 SUMs over 255 cells each", "BM_GridCulc", "BM_BareSum"},
                         {"held figure of a 256 x 64 table", "BM_TablePlaceBuffer", "BM_BareAppendRecords"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
