// Own-format read and write of a 100,000-entity drawing against a plain read
// and write of the same bytes through the same file calls, so that the ratio
// is what the format costs. Each case reports the best of its repetitions: the
// machine is shared and the mean wanders with the neighbours.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include "platform/files.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "store/qls_layout.h"

namespace {

constexpr int Entities = 100000;

void makeDrawing(uint8_t d) {
    DrawingEntities[d] = TDList::Init();
    DrawingBitmaps[d] = TDList::Init();
    DrawingMetafiles[d] = TDList::Init();
    DrawingStep[d] = 1;
    DrawingScale[d] = 100;
    DrawingPaperWidth[d] = 420;
    DrawingPaperHeight[d] = 297;
    DrawingGroupScales[d].fill(1);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> c(0, 40000);
    TDrawEntity f;
    f.Text = " ";
    f.LineType = 1;
    f.Width = 1;
    f.BrushStyle = 2;
    f.DrawMode = 1;
    f.Step = 1;
    for (int i = 0; i < Entities; ++i) {
        // lines, arcs and rectangle edges in the proportions of a plan
        const int k = i % 10;
        f.Kind = k < 7 ? 1 : (k < 8 ? 5 : 1);
        f.PolyIndex = k >= 8 ? (k == 8 ? -1 : 2) : 0;
        f.X1 = c(rng), f.Y1 = c(rng), f.X2 = c(rng), f.Y2 = c(rng);
        f.Z1 = 0, f.Z2 = f.Kind == 5 ? 90 : 0;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, f));
    }
}

std::string benchPath() { return MakePrivateTempDir() + "/bench.qls"; }
void removeBenchDir(const std::string& path) { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }

// The drawing saved at a new bench path, its slot emptied again.
std::string savedDrawing() {
    makeDrawing(1);
    const std::string path = benchPath();
    SaveQlsFile(path, 1, QlsWriteOptions{}, QlsProgramValues{});
    FreeEntityList(DrawingEntities[1]);
    return path;
}

void BM_QlsWrite(benchmark::State& state) {
    makeDrawing(1);
    const std::string path = benchPath();
    for (auto _ : state) benchmark::DoNotOptimize(SaveQlsFile(path, 1, QlsWriteOptions{}, QlsProgramValues{}));
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeEntityList(DrawingEntities[1]);
    removeBenchDir(path);
}

void BM_PlainWrite(benchmark::State& state) {
    makeDrawing(1);
    const std::string bytes = WriteQlsDrawing(1, QlsWriteOptions{}, QlsProgramValues{});
    FreeEntityList(DrawingEntities[1]);
    const std::string path = benchPath();
    for (auto _ : state) benchmark::DoNotOptimize(AtomicWriteFile(path, bytes));
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
    removeBenchDir(path);
}

// A read, and with `indexed` the place index a read makes as it goes, which
// the read alone leaves to the first question.
void readDrawing(benchmark::State& state, bool indexed) {
    const std::string path = savedDrawing();
    SetPlaceReadBuilds(indexed);
    for (auto _ : state) {
        std::string bytes;
        ReadFileBytes(path, bytes);
        QlsReadResult r = ReadQlsDrawing(bytes, 2, QlsReadOptions{});
        if (indexed) UpdatePlaceIndex(2);
        benchmark::DoNotOptimize(r.Ok);
        FreeDrawingLists(2);
    }
    SetPlaceReadBuilds(true);
    state.SetItemsProcessed(state.iterations() * Entities);
    removeBenchDir(path);
}
void BM_QlsRead(benchmark::State& state) { readDrawing(state, false); }
void BM_QlsReadIndexed(benchmark::State& state) { readDrawing(state, true); }

void BM_PlainRead(benchmark::State& state) {
    const std::string path = savedDrawing();
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(ReadFileBytes(path, bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
    removeBenchDir(path);
}

// What reading leaves besides the bytes: a record on the heap and a list node
// per entity, made and freed as the read case makes and frees them.
void BM_RecordsOnly(benchmark::State& state) {
    for (auto _ : state) {
        TDList* list = TDList::Init();
        list->Reserve(Entities);
        for (int i = 0; i < Entities; ++i) list->Add(new TDrawEntity());
        benchmark::DoNotOptimize(list->last);
        FreeEntityList(list);
    }
}

double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

#define QLS_CASE(f) \
    BENCHMARK(f)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("best", best)->ReportAggregatesOnly()
QLS_CASE(BM_QlsWrite);
QLS_CASE(BM_PlainWrite);
QLS_CASE(BM_QlsRead);
QLS_CASE(BM_QlsReadIndexed);
QLS_CASE(BM_PlainRead);
QLS_CASE(BM_RecordsOnly);

}  // namespace

BENCH_MAIN(QApplication)
