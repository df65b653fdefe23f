// On a 100,000-entity drawing: the envelope's window over 1,000 lines, all
// its passes, against a bare loop that works out the crossing of every pair
// of those lines; and the right click that confirms a change of attributes
// on 10,000 selected entities, against a bare loop that copies them and
// changes them; the pending marks of the palettes among the picked.
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#include <QApplication>
#include "bench_window.h"
#include "dialogs/c_paletdlg.h"
#include "dialogs/paturndlg.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "input/attribute_changes.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "window/mdichild.h"
#include "state/windowvars.h"

namespace {

constexpr int Entities = 100000;
constexpr int Enveloped = 1000;
constexpr int Selected = 10000;
// The enveloped lines lie far from the others; the view shows them.
constexpr float Far = 5000;

// Short lines of every direction in a 600 x 400 box, some touching, the
// same every run.
struct EnvelopeDrawing : BenchWindow {
    std::vector<TDrawEntity> original;
    EnvelopeDrawing() : BenchWindow(Entities - Enveloped) {
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> x(20, 620), y(20, 420), d(-25, 25);
        for (int i = 0; i < Enveloped; ++i) {
            const float x1 = Far + float(x(rng)), y1 = float(y(rng));
            AddBenchEntity(ekLine, x1, y1, x1 + float(d(rng)), y1 + float(d(rng)));
        }
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) original.push_back(e);
        Jujicursor = JujicursorActive = 0;
        CopyBuffer = TDList::Init();
        HorakuMode = 2;
        SelectionFilter = 1;
    }
    ~EnvelopeDrawing() { FreeFigureList(CopyBuffer); }
    // The drawing as it was before the envelope, the command waiting for its window.
    void again() {
        ForgetInPlaceEdits(1, 0);
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        for (const TDrawEntity& e : original) DrawingEntities[1]->Add(TDrawEntity::Init(nullptr, e));
        DrawingStep[1] = 1;
        ViewOriginX = Far;
        ToolMode = tmEditCommand;
        EditCommand = ecEnvelope;
        ToolBusyFlag = SelectionClickPending = 1;
        PressPoint = TPoint{10, 10};
        BasePointX = BasePointY = 10;
        LastPointer = TPoint{700, 500};
        // The window's press retires the redo branch before the release runs.
        RetireRedoBranch(1);
    }
};

void BM_EnvelopeWindow(benchmark::State& state) {
    EnvelopeDrawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.again();
        state.ResumeTiming();
        RunEnvelope(*drawing.w, {Qt::LeftButton, {}, 700, 500});
    }
}
BENCHMARK(BM_EnvelopeWindow)->Unit(benchmark::kMicrosecond);

void BM_BarePairwiseCrossings(benchmark::State& state) {
    EnvelopeDrawing drawing;
    drawing.again();
    std::vector<const TDrawEntity*> lines;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        if (e.X1 >= Far && e.Step > 0) lines.push_back(&e);
    for (auto _ : state) {
        int inside = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j) {
                const TDrawEntity& a = *lines[i];
                const TDrawEntity& b = *lines[j];
                const double d = double(a.X1 - a.X2) * (b.Y1 - b.Y2) - double(a.Y1 - a.Y2) * (b.X1 - b.X2);
                if (d == 0) continue;
                const double t = (double(a.X1 - b.X1) * (b.Y1 - b.Y2) - double(a.Y1 - b.Y1) * (b.X1 - b.X2)) / d;
                const double px = a.X1 + t * (a.X2 - a.X1), py = a.Y1 + t * (a.Y2 - a.Y1);
                inside += px > Far + 10 && px < Far + 700 && py > 10 && py < 500;
            }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_BarePairwiseCrossings)->Unit(benchmark::kMicrosecond);

// ---- change attributes -------------------------------------------------------------

struct AttributeDrawing : BenchWindow {
    std::vector<TDrawEntity*> picked;
    AttributeDrawing() : BenchWindow(Entities) {
        int i = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (i++ % (Entities / Selected) == 0) picked.push_back(&e);
        Jujicursor = JujicursorActive = 0;
        // The window shows the drawing, as it does before any right click.
        ViewRebuild = 1;
        w->Image1Paint();
    }
    void reselect() {
        for (TDrawEntity* e : picked) {
            e->Step = 1;
            e->Colour = 0;
            e->Width = 1;
            SelectEntity(*e);
            e->DrawState = 0;
        }
        ForgetInPlaceEdits(1, 0);
        DrawingStep[1] = 2;
        ToolMode = tmEditCommand;
        EditCommand = ecChangeAttributes;
        SelectionClickPending = 0;
        ToolBusyFlag = 1;
        AttrLineWidth = 3;
        ClickedLayerPanel = 2;
    }
};

void BM_ConfirmAttributeChange(benchmark::State& state) {
    AttributeDrawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.reselect();
        state.ResumeTiming();
        ReleaseAttributeCommands(*drawing.w, {Qt::RightButton, {}, 400, 300});
    }
}
BENCHMARK(BM_ConfirmAttributeChange)->Unit(benchmark::kMicrosecond);

void BM_BareCopyAndChange(benchmark::State& state) {
    AttributeDrawing drawing;
    std::vector<TDrawEntity> kept;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.reselect();
        kept.clear();
        state.ResumeTiming();
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Step < 1 || e.Step > DrawingStep[1] || e.Colour != PickColour) continue;
            kept.push_back(e);
            e.Width = uint8_t(AttrLineWidth);
            e.Layer = uint8_t(ClickedLayerPanel - 1);
            e.Colour = e.SavedColour;
            e.SavedColour = 0;
            e.Step = DrawingStep[1];
        }
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(BM_BareCopyAndChange)->Unit(benchmark::kMicrosecond);

// The writers' marks of a pending change among the 10,000 picked.
template <class Mark> void pendingMarks(benchmark::State& state, Mark mark) {
    AttributeDrawing drawing;
    drawing.reselect();
    for (auto _ : state) {
        state.PauseTiming();
        ClearPendingAttributes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mark());
    }
}
void BM_MarkPenColour(benchmark::State& state) {
    pendingMarks(state, [] { return MarkLineColourChange(0x0000F7); });
}
BENCHMARK(BM_MarkPenColour)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_MarkLineType(benchmark::State& state) {
    pendingMarks(state, [] { return MarkLineTypeChange(2); });
}
BENCHMARK(BM_MarkLineType)->Unit(benchmark::kMicrosecond)->Repetitions(5);
// A press on a user swatch for the pen: the box and the pending marks.
void BM_UserColourPick(benchmark::State& state) {
    TC_PaletDlg palette;
    pendingMarks(state, [&palette] {
        C_PaletDlg = &palette;
        ColorSlotEdited = 1;
        palette.UserShapeMouseDown(17, Qt::LeftButton);
        return LineColourChangePending;
    });
    C_PaletDlg = nullptr;
}
BENCHMARK(BM_UserColourPick)->Unit(benchmark::kMicrosecond)->Repetitions(5);
// A press on a picture pattern of the fill-pattern picker: the pattern for the picked.
void BM_PickerPress(benchmark::State& state) {
    TpaturnDlg picker;
    pendingMarks(state, [&picker] {
        picker.ImageMouseDown(5);
        return FillPatternIndex;
    });
}
BENCHMARK(BM_PickerPress)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareLivePicked(benchmark::State& state) {
    AttributeDrawing drawing;
    drawing.reselect();
    for (auto _ : state) benchmark::DoNotOptimize(CountLivePicked());
}
BENCHMARK(BM_BareLivePicked)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"envelope window over 1,000 lines", "BM_EnvelopeWindow", "BM_BarePairwiseCrossings"},
                         {"confirming 23 on 10,000 selected", "BM_ConfirmAttributeChange", "BM_BareCopyAndChange"},
                         {"pen-colour mark on 10,000 picked", "BM_MarkPenColour", "BM_BareLivePicked"},
                         {"line-type mark on 10,000 picked", "BM_MarkLineType", "BM_BareLivePicked"},
                         {"user-colour pick on 10,000 picked", "BM_UserColourPick", "BM_BareLivePicked"},
                         {"picker press on 10,000 picked", "BM_PickerPress", "BM_BareLivePicked"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
