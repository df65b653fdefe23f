// The drawing the benchmarks fill: slot 1, everything visible, one pixel a
// paper millimetre, and entities of the plain style added to its list.
#pragma once
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "exchange/formats.h"
#include "state/appstate.h"
#include "state/workingview.h"
#include "platform/programstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/record_pool.h"

inline void EmptyBenchDrawing() {
    CurrentDrawing = 1;
    DrawingEntities[1] = TDList::Init();
    DrawingBitmaps[1] = TDList::Init();
    DrawingMetafiles[1] = TDList::Init();
    DrawingStep[1] = 1;
    for (auto& g : LayerVisible[1]) g.fill(1);
    GroupVisible[1].fill(1);
    ScaleDenominator = 1, Zoom = 1, ViewOriginX = ViewOriginY = 0;
    GroupScale.fill(1);
}

inline void FreeBenchDrawing() {
    FreeEntityList(DrawingEntities[1]);
    FreeBitmapItemList(DrawingBitmaps[1]);
    FreeMetafileItemList(DrawingMetafiles[1]);
}

inline TDrawEntity& AddBenchEntity(uint8_t kind, float x1, float y1, float x2, float y2, int32_t polyIndex = 0) {
    TDrawEntity f;
    f.Text = " ";
    f.Kind = kind;
    f.LineType = 1;
    f.Width = 1;
    f.BrushStyle = 2;
    f.DrawMode = 1;
    f.Step = 1;
    f.PolyIndex = polyIndex;
    f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2;
    auto* e = TDrawEntity::Init(nullptr, f);
    DrawingEntities[1]->Add(e);
    CurEntity = e;
    return *e;
}

// Slot 1 at 1/100 on A3 holding n lines over the sheet, freed at the end.
struct BenchLinePlan {
    explicit BenchLinePlan(int n) {
        EmptyBenchDrawing();
        DrawingScale[1] = 100;
        DrawingPaperWidth[1] = 420;
        DrawingPaperHeight[1] = 297;
        for (int i = 0; i < n; ++i) AddBenchEntity(ekLine, float(i % 29000), float(i % 20000), float(i % 17000), 300);
    }
    ~BenchLinePlan() { FreeBenchDrawing(); }
};

// Short lines at random places of a w x h box, the same every run; the last
// one is CurEntity.
inline void AddRandomBenchLines(int count, int w, int h) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1), d(-12, 12);
    for (int i = 0; i < count; ++i) {
        const float x1 = float(x(rng)), y1 = float(y(rng));
        const float x2 = x1 + float(d(rng)) + 13, y2 = y1 + float(d(rng));
        AddBenchEntity(ekLine, x1, y1, x2, y2);
    }
}

// An A3 plan at 1/100 of count entities, lines, circles, arcs and texts in
// turn at random places, the same every run; texts of the given height code.
inline void FillExportBenchPlan(int count, int32_t textLineType) {
    EmptyBenchDrawing();
    DrawingScale[1] = 100;
    DrawingPaperWidth[1] = 420;
    DrawingPaperHeight[1] = 297;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> c(0, 29000);
    for (int i = 0; i < count; ++i) {
        const float x = c(rng), y = c(rng);
        switch (i % 4) {
        case 0: AddBenchEntity(ekLine, x, y, c(rng), c(rng)); break;
        case 1: AddBenchEntity(ekCircle, x, y, x + 500, y + 500); break;
        case 2: {
            TDrawEntity& a = AddBenchEntity(ekArc, x, y, 250, 1);
            a.Z1 = 30, a.Z2 = 120;
            break;
        }
        default: {
            TDrawEntity& t = AddBenchEntity(ekText, x, y, x, y);
            t.Text = "平面図 1/100";
            t.LineType = textLineType;
            break;
        }
        }
        CurEntity->Layer = uint8_t(i % 16);
        CurEntity->Colour = i % 3 ? 0x0000F7 : 0;
    }
}

// The export plan for the life of one benchmark run.
struct ExportBenchPlan {
    ExportBenchPlan(int count, int32_t textLineType) { FillExportBenchPlan(count, textLineType); }
    ~ExportBenchPlan() { FreeBenchDrawing(); }
};

// The working view of that plan as the exports get it: A3 at 1/100.
inline FileContext ExportBenchContext() {
    FileContext c;
    c.Scale = 100;
    c.PaperWidth = 420;
    c.PaperHeight = 297;
    c.Write.GroupScales.fill(1);
    for (size_t i = 1; i <= 17; ++i) {
        c.Values.PrtThick[i] = 13;
        c.PrtSenshu[i] = {0, 1, 1, 10};
    }
    return c;
}

// A console reporter that keeps the fastest run of each benchmark and ends
// with the ratios asked for: "what 12 us, bare 8 us: 1.50x", in the
// benchmarks' own units. On a shared machine the wall clock also counts the
// time a run waited for a core; cpuTime compares the time each side ran.
class FastestRunRatios : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        const char* what;
        const char* measured;   // benchmark function names
        const char* bare;
    };
    explicit FastestRunRatios(std::vector<Ratio> ratios, bool cpuTime = false)
        : ratios_(std::move(ratios)), cpuTime_(cpuTime) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            Fastest& fastest = fastest_[r.run_name.function_name];
            const double t = cpuTime_ ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            if (fastest.time == 0 || t < fastest.time) fastest = {t, r.time_unit};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const Ratio& q : ratios_) {
            const Fastest t = fastest_[q.measured], b = fastest_[q.bare];
            if (t.time > 0 && b.time > 0)
                std::printf("%s %.1f %s, bare %.1f %s: %.2fx\n", q.what, t.time, benchmark::GetTimeUnitString(t.unit),
                            b.time, benchmark::GetTimeUnitString(b.unit),
                            t.time * benchmark::GetTimeUnitMultiplier(b.unit) /
                                (b.time * benchmark::GetTimeUnitMultiplier(t.unit)));
        }
    }

private:
    // Each run's time is in the unit its benchmark asked for.
    struct Fastest {
        double time = 0;
        benchmark::TimeUnit unit = benchmark::kNanosecond;
    };
    std::vector<Ratio> ratios_;
    bool cpuTime_;
    std::map<std::string, Fastest> fastest_;
};

// The main of every benchmark program: the program's heap policy, the Qt
// application offscreen and the program's start values (the screen cursors
// among them) in place. A reporter of the program's own may follow the
// application class.
#define BENCH_MAIN(ApplicationClass, ...)                \
    int main(int argc, char** argv) {                    \
        KeepFreedMemory();                               \
        qputenv("QT_QPA_PLATFORM", "offscreen");         \
        ApplicationClass app(argc, argv);                \
        ResetProgramState();                             \
        benchmark::Initialize(&argc, argv);              \
        benchmark::RunSpecifiedBenchmarks(__VA_ARGS__);  \
        benchmark::Shutdown();                           \
        return 0;                                        \
    }
