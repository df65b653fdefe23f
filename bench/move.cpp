// One pointer move over a drawing of 100,000 entities with the crosshair (and
// its ruler ticks) and every snap cue of the hover cursor on, against a bare
// walk that applies the same box filter and draws two not-xor lines.
#include <benchmark/benchmark.h>
#include <memory>
#include <QApplication>
#include "bench_drawing.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "state/keystate.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// Times the form's pointer-move handler, then a plain loop over the same entity list that does one
// box test per entity and draws two lines. Each benchmark builds its own Window, which resets the
// program state, fills drawing 1 and only then creates the form. The settings are globals that the
// fixture writes and the bare walk reads back, so they must stand before the timed loop starts.
constexpr int Entities = 100000;

// Lines, circles, arcs and points spread over 800 x 600 pixels.
void fillDrawing() {
    EmptyBenchDrawing();
    DrawingScale[1] = 1, DrawingZoom[1][0] = 1, DrawingPaperWidth[1] = 800, DrawingPaperHeight[1] = 600;
    DrawingGroupScales[1].fill(1);
    // The multipliers share no factor with 780 or 580, so x runs over 10 to 789 and y over 10 to
    // 589 evenly. Entity 25 is a circle at (155, 175); the same kind at the same place comes round
    // after 22,620 entities.
    for (int i = 0; i < Entities; ++i) {
        const float x = float((i * 37) % 780 + 10), y = float((i * 53) % 580 + 10);
        switch (i % 4) {
            case 0: AddBenchEntity(ekLine, x, y, x + 15, y + 7); break;
            case 1: AddBenchEntity(ekCircle, x, y, x + 12, y + 12); break;
            case 2: {
                TDrawEntity& arc = AddBenchEntity(ekArc, x, y, 6, 0);
                arc.Z1 = 10, arc.Z2 = 200;
                break;
            }
            default: AddBenchEntity(ekPoint, x, y, x, y); break;
        }
    }
}

struct Window {
    std::unique_ptr<TMDIChild> w;
    Window() {
        ResetProgramState();
        fillDrawing();
        w = std::make_unique<TMDIChild>();
        w->resize(800, 600);
        w->image1->resize(800, 600);
        Jujicursor = JujicursorActive = 1;
        JujiSenshu = 6;
        GridScaleX = GridScaleY = 10;
        MovesSinceActivate = 20;
        Snap = 1;
        SnapEndpoint = SnapMidpoint = SnapOnLine = SnapIntersection = SnapTangent = 1;
        SnapPixelsWorking = 10;
        ToolMode = tmLine;
        LoadedViewDrawing = CurrentDrawing = 1;
        SetScreenCursor(3);
        LastPointer = TPoint{400, 300};
    }
    ~Window() {
        // A member is destroyed after the destructor's body, so without this reset the form would
        // outlive the entity lists freed next.
        w.reset();
        FreeBenchDrawing();
    }
};

void BM_PointerMoveWithEveryCue(benchmark::State& state) {
    Window win;
    int k = 0;
    for (auto _ : state) {
        // The pointer steps through six points, and x changes on each move, so no move repeats the
        // point before it.
        ++k;
        win.w->Image1MouseMove({}, 400 + k % 2, 300 + k % 3);
    }
}
BENCHMARK(BM_PointerMoveWithEveryCue)->Unit(benchmark::kMicrosecond);

void BM_BareBoxFilterWalkAndTwoLines(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int X = 400 + k % 2, Y = 300 + k % 3;
        const double half = SnapPixelsWorking;
        int near = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Step < 1 || e.Step > DrawingStep[1]) continue;
            // An entity is beside when its box ends short of the snap square. At X = 401 with a
            // half width of 10, a line starting at x = 412 is out, while one starting at 411 still
            // counts.
            const bool beside = X + half < std::min(e.X1, e.X2) || X - half > std::max(e.X1, e.X2) ||
                                Y + half < std::min(e.Y1, e.Y2) || Y - half > std::max(e.Y1, e.Y2);
            near += !beside;
        }
        c.Pen.Mode = pmNotXor;
        c.MoveTo(X, 0);
        c.LineTo(X, 600);
        c.MoveTo(0, Y);
        c.LineTo(800, Y);
        // Uses the count, so that the compiler can't drop the walk as dead work.
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BM_BareBoxFilterWalkAndTwoLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN(QApplication)
