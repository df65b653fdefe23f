// The read of drawing files as the File menu reads them, through the format
// table: without the place index (a read that leaves it to the first
// question), and with it (the index a reader makes as it reads, and what is
// left of it after the read): one case per file named in QELVRA_BENCH_PLANS
// (paths apart by spaces; bench/place_walks.py makes A3 plans of 10,000 to
// 1,000,000 entities in QLS and DXF). After the first indexed read of each
// file it prints the index's bytes against the records' own. A read's index
// is made on the processors beside the reader's: run it on several.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include "bench_drawing.h"
#include "exchange/formats.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/large_blocks.h"
#include "store/place_index.h"

namespace {

constexpr uint8_t Slot = 2;

void readPlan(benchmark::State& state, const std::string& path, bool indexed) {
    const auto format = FormatOfExtension(path);
    if (!format || !HasReader(*format)) {
        state.SkipWithError("not a drawing file");
        return;
    }
    static std::set<std::string> told;
    // One read first, untimed, for the file's pages and what a first read
    // sets up. After each read the heap and the store's large blocks give
    // their free pages back, so that
    // every timed read, with the index or without, starts as the first read
    // of a session does: whether a read found its pages already held
    // depended on what the index's build had freed before it.
    SetPlaceReadBuilds(indexed);
    FormatRow(*format).Read(path, Slot, FileContext{});
    FreeDrawingLists(Slot);
    malloc_trim(0);
    GiveBackKeptLargeBlocks();
    double indexing = 0;
    for (auto _ : state) {
        const FileResult r = FormatRow(*format).Read(path, Slot, FileContext{});
        const auto read = std::chrono::steady_clock::now();
        if (indexed) UpdatePlaceIndex(Slot);
        indexing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - read).count();
        state.PauseTiming();
        if (!r.Ok) {
            state.SkipWithError(r.Message.c_str());
            FreeDrawingLists(Slot);
            break;
        }
        if (indexed && told.insert(path).second) {
            size_t records = 0;
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[Slot])) records += e.Kind != 0;
            // A record and its list node, as the list holds them.
            const double own = double(records) * double(sizeof(TDrawEntity) + sizeof(TDListNode));
            std::printf("%s: %zu records, index %.1f MB, records %.1f MB (%.2f)\n",
                        std::filesystem::path(path).filename().c_str(), records, PlaceIndexBytes(Slot) / 1e6,
                        own / 1e6, double(PlaceIndexBytes(Slot)) / own);
        }
        FreeDrawingLists(Slot);
        malloc_trim(0);
        GiveBackKeptLargeBlocks();
        state.ResumeTiming();
    }
    // The index's share of each timed read, in milliseconds (none without it).
    state.counters["index_ms"] = benchmark::Counter(indexing, benchmark::Counter::kAvgIterations);
    SetPlaceReadBuilds(true);
}

void registerPlans() {
    const char* plans = std::getenv("QELVRA_BENCH_PLANS");
    std::istringstream in(plans ? plans : "");
    for (std::string path; in >> path;) {
        const std::string name = std::filesystem::path(path).filename().string();
        benchmark::RegisterBenchmark(("BM_Read/" + name).c_str(), readPlan, path, false)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5);
        benchmark::RegisterBenchmark(("BM_ReadIndexed/" + name).c_str(), readPlan, path, true)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5);
    }
}

const bool registered = (registerPlans(), true);

}  // namespace

BENCH_MAIN(QApplication)
