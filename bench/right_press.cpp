// The right-press commands on a 100,000-entity drawing, each against a bare
// loop: the line clean-up of 10,000 picked lines with 1,000 duplicates
// against a pass that hashes the compared fields, 3D compose of 500
// quadrilaterals and 50 cutting lines against a bare pairwise crossing loop,
// and the draw order of 1,000 picked entities against a bare copy loop.
#include <benchmark/benchmark.h>
#include <cstring>
#include <unordered_set>
#include <vector>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include "bench_window.h"
#include "input/rightpress.h"
#include "render/selected.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "window/mdichild.h"

namespace {

// Each benchmark builds one fixture, whose constructor fills the drawing, gathers the picks in
// `records` and snapshots them with keep(). RunsFromPicks then alternates an untimed repick(),
// which writes the snapshots back and resets step, tool and command, with the timed body. The
// bodies take no pick list: the bare loops find their picks by walking DrawingEntities[1] for
// entities live at step 1 in PickColour, so they depend on the globals repick() sets. At the end
// each command is paired by name with its bare loop for a ratio.
constexpr int Entities = 100000;

// The picked records and their states, put back before every run.
struct Picked : BenchWindow {
    // Pointers into the drawing itself, so an entity must keep its address while others are added
    // after it.
    std::vector<TDrawEntity*> records;
    // Copies by value, index for index with `records`; repick() relies on both having the same
    // length and order.
    std::vector<TDrawEntity> kept;
    Picked() : BenchWindow(Entities) { Jujicursor = JujicursorActive = 0; }
    // Call once the picks are final and before the first repick(), so that the copies hold the
    // entities as they were before selection.
    void keep() {
        kept.clear();
        for (TDrawEntity* e : records) kept.push_back(*e);
    }
    void repick(int32_t command) {
        for (size_t i = 0; i < records.size(); ++i) {
            // The restore comes first because it overwrites the whole record; after SelectEntity
            // it would wipe out the pick just made.
            TDrawEntity::Init(records[i], kept[i]);
            SelectEntity(*records[i]);
            records[i]->DrawState = 0;
        }
        // The step goes back before RetireRedoBranch is called, so whatever a run recorded at a
        // later step lies ahead of the current one by then.
        DrawingStep[1] = 1;
        RetireRedoBranch(1);
        ToolMode = tmEditCommand;
        EditCommand = command;
    }
};

// Each run from the picks `ready` makes, only `run` timed.
template <class Ready, class Run> void RunsFromPicks(benchmark::State& state, Ready ready, Run run) {
    for (auto _ : state) {
        // The reset rewrites up to 10,000 records and would swamp the shorter bodies; both sides
        // of a ratio go through the same pause and resume.
        state.PauseTiming();
        ready();
        state.ResumeTiming();
        run();
    }
}

// Every tenth line picked; the last thousand of them lie on earlier ones.
struct CleanUpDrawing : Picked {
    CleanUpDrawing() {
        int i = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (i++ % 10 == 0) records.push_back(&e);
        // Copies from the front of the list to its back: k = 0 puts records[0] on records[9999], k
        // = 999 puts records[999] on records[9000]. The two ranges don't meet, so no source has
        // itself been overwritten.
        for (size_t k = 0; k < 1000; ++k) {
            TDrawEntity& copy = *records[records.size() - 1 - k];
            const TDrawEntity& from = *records[k];
            // Only the end points are copied; the other fields FieldsEqual compares must already
            // agree for the pair to count as duplicates.
            copy.X1 = from.X1, copy.Y1 = from.Y1, copy.X2 = from.X2, copy.Y2 = from.Y2;
        }
        // Taken after the overlaying, so that each repick() brings the duplicates back too.
        keep();
    }
};

void BM_CleanUpLines(benchmark::State& state) {
    CleanUpDrawing drawing;
    RunsFromPicks(state, [&] { drawing.repick(ecLineCleanUp); }, [&] {
        CleanUpLines(*drawing.w);
    });
}
BENCHMARK(BM_CleanUpLines)->Unit(benchmark::kMicrosecond);

// Multiplying before each xor makes the hash depend on which field holds a value, so swapping X1
// and Y1 generally gives another bucket.
struct FieldsHash {
    size_t operator()(const TDrawEntity* e) const {
        size_t h = std::hash<std::string>{}(e->Text);
        for (float v : {e->X1, e->Y1, e->X2, e->Y2, e->Z1, e->Z2}) {
            uint32_t b;
            // Copies the float's bits into an integer, which a pointer cast could not do without
            // breaking the aliasing rules.
            std::memcpy(&b, &v, sizeof b);
            h = h * 1000003u ^ b;
        }
        return h ^ (size_t(e->Kind) << 8 ^ size_t(e->LineType) << 16 ^ size_t(e->SavedColour));
    }
};
// Compares end to end in the stored order, so the same line drawn backwards is a different one.
// Colour is left out because everything bareHashPass inserts has PickColour; SavedColour is
// compared instead.
struct FieldsEqual {
    bool operator()(const TDrawEntity* a, const TDrawEntity* b) const {
        return a->Kind == b->Kind && a->LineType == b->LineType && a->SavedColour == b->SavedColour &&
               a->X1 == b->X1 && a->Y1 == b->Y1 && a->X2 == b->X2 && a->Y2 == b->Y2 && a->Z1 == b->Z1 &&
               a->Z2 == b->Z2 && a->Text == b->Text;
    }
};

// insert() reports false in `second` when an equal entity is already in the set, so the first of
// each group is free and every further one adds 1.
void bareHashPass() {
    std::unordered_set<const TDrawEntity*, FieldsHash, FieldsEqual> seen;
    int duplicates = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        if (EntityLive(e.Step, 1) && e.Colour == PickColour) duplicates += !seen.insert(&e).second;
    benchmark::DoNotOptimize(duplicates);
}

void BM_BareHashPass(benchmark::State& state) {
    CleanUpDrawing drawing;
    RunsFromPicks(state, [&] { drawing.repick(ecLineCleanUp); }, [] { bareHashPass(); });
}
BENCHMARK(BM_BareHashPass)->Unit(benchmark::kMicrosecond);

// The same pass, then the painter drawing every line of the drawing once on
// an image the view's size: the least any clean-up pays whose picks, turned
// back to their own colours, cover the whole view, as these 10,000 do.
void BM_BareHashPassAndLines(benchmark::State& state) {
    CleanUpDrawing drawing;
    QImage image(800, 600, QImage::Format_RGB32);
    RunsFromPicks(state, [&] { drawing.repick(ecLineCleanUp); }, [&] {
        bareHashPass();
        image.fill(Qt::white);
        QPainter p(&image);
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
        p.setPen(QPen(Qt::black, 0));
        // Image rows count downwards, so y is flipped over the height of 600: y = 50 lands on row
        // 550.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (EntityLive(e.Step, 1)) p.drawLine(int(e.X1), 600 - int(e.Y1), int(e.X2), 600 - int(e.Y2));
        // Ends the painter before the pixels are handed on, so that all drawing has reached the
        // image.
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_BareHashPassAndLines)->Unit(benchmark::kMicrosecond);

// 500 quadrilaterals in a row and 50 upright lines across them.
struct ComposeDrawing : Picked {
    ComposeDrawing() {
        for (int q = 0; q < 500; ++q) {
            // Lays out 10 rows of 50: q = 123 is column 23 of row 2, at x = 368, y = 120. Each
            // shape is 14 by 40, which leaves gaps of 2 and 20 to its neighbours.
            const float x = float(q % 50) * 16, y = float(q / 50) * 60;
            const float c[4][2] = {{x, y}, {x + 14, y}, {x + 14, y + 40}, {x, y + 40}};
            for (int k = 0; k < 4; ++k) {
                // The % 4 leads the fourth side back to the first corner. The last argument runs
                // -1, -2, -3, 4, positive on the closing side alone.
                TDrawEntity& e = AddBenchEntity(ekLine, c[k][0], c[k][1], c[(k + 1) % 4][0], c[(k + 1) % 4][1],
                                                k == 3 ? 4 : -(k + 1));
                e.ShapeNo = q + 1;
                records.push_back(&e);
            }
        }
        for (int l = 0; l < 50; ++l) {
            // Runs up the middle of one column: l = 2 gives x = 39 between 32 and 46. From -10 to
            // 620 it passes all ten rows, which end at 580.
            TDrawEntity& e = AddBenchEntity(ekLine, float(l) * 16 + 7, -10, float(l) * 16 + 7, 620);
            // Starts above the 500 numbers the quadrilaterals use, so no cutting line shares a
            // shape with one.
            e.ShapeNo = 1000 + l;
            records.push_back(&e);
        }
        keep();
    }
};

void BM_Compose3D(benchmark::State& state) {
    ComposeDrawing drawing;
    RunsFromPicks(state, [&] { drawing.repick(ecCompose3D); }, [&] {
        ComposeFaces3D(*drawing.w);
    });
}
BENCHMARK(BM_Compose3D)->Unit(benchmark::kMicrosecond);

void BM_BarePairwiseCrossings(benchmark::State& state) {
    ComposeDrawing drawing;
    RunsFromPicks(state, [&] { drawing.repick(ecCompose3D); }, [&] {
        std::vector<const TDrawEntity*> lines;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (EntityLive(e.Step, 1) && e.Colour == PickColour) lines.push_back(&e);
        int crossings = 0;
        // Visits ordered pairs, a against b and later b against a: 2,050 picks make about 4.2
        // million steps.
        for (const TDrawEntity* a : lines)
            for (const TDrawEntity* b : lines) {
                const long double d = ((long double)a->X2 - a->X1) * (b->Y2 - b->Y1) -
                                      ((long double)a->Y2 - a->Y1) * (b->X2 - b->X1);
                // d is zero for parallel lines and must be caught before the division; sides of
                // one shape are skipped, as they only meet at corners.
                if (d == 0 || a->ShapeNo == b->ShapeNo) continue;
                // t is the place along a where the line through b meets it, 0 and 1 being the
                // ends. For a from (0, 0) to (14, 0) and b from (7, -10) to (7, 620), d = 14 * 630
                // = 8820 and t = 4410 / 8820 = 0.5, which counts.
                const long double t = (((long double)b->X1 - a->X1) * (b->Y2 - b->Y1) -
                                       ((long double)b->Y1 - a->Y1) * (b->X2 - b->X1)) / d;
                crossings += t > 0 && t < 1;
            }
        benchmark::DoNotOptimize(crossings);
    });
}
BENCHMARK(BM_BarePairwiseCrossings)->Unit(benchmark::kMicrosecond);

// Every hundredth line picked for the draw order.
struct OrderDrawing : Picked {
    OrderDrawing() {
        int i = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (i++ % 100 == 0) records.push_back(&e);
        keep();
    }
};

void BM_DrawOrderToFront(benchmark::State& state) {
    OrderDrawing drawing;
    RunsFromPicks(state, [&] {
        drawing.repick(ecFaceOrder);
        // repick() sets EditCommand only, so the second command is set again here before every
        // run.
        EditCommand2 = ecFaceOrderPlace;
    }, [&] {
        FinishDrawOrder(*drawing.w, Qt::RightButton);
    });
}
BENCHMARK(BM_DrawOrderToFront)->Unit(benchmark::kMicrosecond);

void BM_BareCopyToEnd(benchmark::State& state) {
    OrderDrawing drawing;
    RunsFromPicks(state, [&] { drawing.repick(ecFaceOrder); }, [&] {
        // Gathered first and appended afterwards, because adding to the list while walking it
        // would change what is being iterated.
        std::vector<TDrawEntity*> picked;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (EntityLive(e.Step, 1) && e.Colour == PickColour) picked.push_back(&e);
        for (TDrawEntity* e : picked) {
            // The copy has to be made before the second Init blanks the original, or an empty
            // entity would be appended.
            TDrawEntity* copy = TDrawEntity::Init(nullptr, *e);
            DrawingEntities[1]->Add(copy);
            TDrawEntity::Init(e, TDrawEntity{});
        }
    });
}
BENCHMARK(BM_BareCopyToEnd)->Unit(benchmark::kMicrosecond);

// The names are plain strings that must match the registered functions, command first and bare
// loop second; renaming a benchmark means changing them here.
FastestRunRatios ratios({{"line clean-up of 10,000 picked", "BM_CleanUpLines", "BM_BareHashPass"},
                         {"line clean-up, against the pass and the painter's lines", "BM_CleanUpLines", "BM_BareHashPassAndLines"},
                         {"3D compose of 500 quadrilaterals", "BM_Compose3D", "BM_BarePairwiseCrossings"},
                         {"draw order of 1,000 picked", "BM_DrawOrderToFront", "BM_BareCopyToEnd"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
