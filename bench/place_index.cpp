// The place index of the records on an A3 plan at 1/100 of 10,000, 100,000
// and 1,000,000 lines, arcs and circles of 0.1 to 3 m: a packed build as after a read, a
// click's question (a box of 10 pixels each way at four pixels a paper
// millimetre) against the walk over every record that answers it today, a
// tool's step (one record added, then a question), and the delete of every
// record with its undo. The lines printed last are the ratios of 1,000,000
// to 10,000 and the bytes of the index against the records' own.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>
#include "bench_drawing.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"

namespace {

// Lines, arcs and circles of a plan's sizes at random places over the sheet.
void makePlan(int n) {
    EmptyBenchDrawing();
    DrawingScale[1] = 100, DrawingPaperWidth[1] = 420, DrawingPaperHeight[1] = 297;
    DrawingEntities[1]->Reserve(size_t(n));
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> x(0, 42000), y(0, 29700), size(10, 300), angle(0, 360);
    for (int i = 0; i < n; ++i) {
        const float cx = x(rng), cy = y(rng), r = size(rng);
        switch (i % 5) {
        case 0: AddBenchEntity(ekCircle, cx - r, cy - r, cx + r, cy + r); break;
        case 1: {
            TDrawEntity& e = AddBenchEntity(ekArc, cx, cy, r, 1);
            e.Z1 = angle(rng), e.Z2 = e.Z1 + angle(rng);
            break;
        }
        default: AddBenchEntity(ekLine, cx, cy, cx + r, cy + size(rng) - 150);
        }
    }
}

// Click points, the same every run; 25 drawing units a pixel.
std::vector<PlaceBox> clickBoxes() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0, 42000), y(0, 29700);
    std::vector<PlaceBox> boxes(256);
    for (PlaceBox& b : boxes) b = PlaceBox::Around(x(rng), y(rng), 10 * 25);
    return boxes;
}

void BM_Build(benchmark::State& state, int n) {
    makePlan(n);
    for (auto _ : state) {
        DropPlaceIndex(1);
        UpdatePlaceIndex(1);
    }
    state.counters["index_bytes"] = double(PlaceIndexBytes(1));
    // A record, its list node and its text kept within the record.
    state.counters["record_bytes"] = double(n) * double(sizeof(TDrawEntity) + sizeof(TDListNode));
    std::printf("%d records: index %.1f MB, records %.1f MB\n", n, PlaceIndexBytes(1) / 1e6,
                double(n) * double(sizeof(TDrawEntity) + sizeof(TDListNode)) / 1e6);
    state.SetItemsProcessed(state.iterations() * n);
    FreeBenchDrawing();
    DropPlaceIndex(1);
}

// Click questions in turn, each answered by `ask` into `found`; with
// `layered`, the plan's records spread over sixteen layers of two pages.
template <class Ask> void askClicks(benchmark::State& state, int n, Ask ask, bool layered = false) {
    makePlan(n);
    int k = 0;
    if (layered)
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.Layer = uint8_t(k % 16), e.Group = uint8_t(k++ / 16 % 2);
    const std::vector<PlaceBox> boxes = clickBoxes();
    std::vector<TDrawEntity*> found;
    UpdatePlaceIndex(1);
    size_t i = 0, answered = 0;
    for (auto _ : state) {
        ask(boxes[i++ % boxes.size()], found);
        answered += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    // The answer grows with the drawing's density: the time per record found is what stays.
    state.counters["found"] = double(answered) / double(std::max<size_t>(i, 1));
    FreeBenchDrawing();
    DropPlaceIndex(1);
}

void BM_Query(benchmark::State& state, int n) {
    askClicks(state, n, [](const PlaceBox& asked, std::vector<TDrawEntity*>& found) { EntitiesMeeting(1, asked, found); });
}

// The question per page, as a click asks it, of a plan on one layer and of
// one spread over thirty-two layers, whose trees are each asked.
void askPages(benchmark::State& state, int n, bool layered) {
    askClicks(
        state, n,
        [](const PlaceBox& asked, std::vector<TDrawEntity*>& found) {
            GroupBoxes boxes;
            boxes.fill(asked);
            EntitiesMeeting(1, boxes, found);
        },
        layered);
}
void BM_QueryPages(benchmark::State& state, int n) { askPages(state, n, false); }
void BM_QueryPagesLayered(benchmark::State& state, int n) { askPages(state, n, true); }

// What the walks do today for the same question.
void BM_Walk(benchmark::State& state, int n) {
    askClicks(state, n, [](const PlaceBox& asked, std::vector<TDrawEntity*>& found) {
        found.clear();
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            PlaceBox b;
            if (PlaceExtentOf(e, b) && b.Meets(asked)) found.push_back(&e);
        }
    });
}

// A tool's step: a line drawn, then the next click's question.
void BM_AddThenQuery(benchmark::State& state, int n) {
    makePlan(n);
    const std::vector<PlaceBox> boxes = clickBoxes();
    std::vector<TDrawEntity*> found;
    UpdatePlaceIndex(1);
    size_t i = 0;
    for (auto _ : state) {
        const PlaceBox& b = boxes[i++ % boxes.size()];
        AddBenchEntity(ekLine, b.loX, b.loY, b.hiX, b.hiY);
        EntitiesMeeting(1, b, found);
        benchmark::DoNotOptimize(found.data());
    }
    FreeBenchDrawing();
    DropPlaceIndex(1);
}

// Every record deleted as the delete command empties them, kept for undo,
// then the undo, each followed by a click's question: the records a delete
// empties share one box, through which the undo must take them back.
void BM_DeleteAllAndUndo(benchmark::State& state, int n) {
    makePlan(n);
    std::vector<TDrawEntity*> all;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) all.push_back(&e);
    std::vector<TDrawEntity*> found;
    const PlaceBox click = clickBoxes().front();
    UpdatePlaceIndex(1);
    for (auto _ : state) {
        TInPlaceEdit& edit = BeginInPlaceEdit();
        KeepStatesBefore(edit, all);
        for (TDrawEntity* e : all) TDrawEntity::Init(e, TDrawEntity{});
        EntitiesMeeting(1, click, found);
        ApplyInPlaceEdit(edit, false);
        EntitiesMeeting(1, click, found);
        benchmark::DoNotOptimize(found.data());
        state.PauseTiming();
        ForgetInPlaceEdit(&edit);
        state.ResumeTiming();
    }
    FreeBenchDrawing();
    DropPlaceIndex(1);
}

#define PLACE_CASES(f, unit)                                                       \
    BENCHMARK_CAPTURE(f, 10k, 10000)->Unit(unit)->Repetitions(3);                  \
    BENCHMARK_CAPTURE(f, 100k, 100000)->Unit(unit)->Repetitions(3);                \
    BENCHMARK_CAPTURE(f, 1M, 1000000)->Unit(unit)->Repetitions(3)

PLACE_CASES(BM_Build, benchmark::kMillisecond);
PLACE_CASES(BM_Query, benchmark::kMicrosecond);
PLACE_CASES(BM_QueryPages, benchmark::kMicrosecond);
PLACE_CASES(BM_QueryPagesLayered, benchmark::kMicrosecond);
PLACE_CASES(BM_Walk, benchmark::kMicrosecond);
PLACE_CASES(BM_AddThenQuery, benchmark::kMicrosecond);
PLACE_CASES(BM_DeleteAllAndUndo, benchmark::kMillisecond);

FastestRunRatios ratio({{"question at 1M to 10k", "BM_Query/1M", "BM_Query/10k"},
                        {"question against the walk at 1M", "BM_Query/1M", "BM_Walk/1M"},
                        {"page question on 32 layers against one at 1M", "BM_QueryPagesLayered/1M", "BM_QueryPages/1M"},
                        {"added line and question at 1M to 10k", "BM_AddThenQuery/1M", "BM_AddThenQuery/10k"},
                        {"build at 1M to 10k", "BM_Build/1M", "BM_Build/10k"},
                        {"delete of all and undo at 1M to 10k", "BM_DeleteAllAndUndo/1M", "BM_DeleteAllAndUndo/10k"}});

}  // namespace

BENCH_MAIN(QApplication, &ratio)
