// The stairs, the three-pane window and the roof row: one preview move
// against a bare not-xor erase and draw of the same polylines, and the click
// that places a stair of 33 lines against a bare walk and 33 lines drawn.
// The wall over a drawing of 100,000 entities: the guide line's move against
// a bare not-xor erase and draw of one line, and the click that makes a wall
// of 16 lines against a bare walk of the list and 16 lines drawn. The door
// set into a wall, the plan opening's cut and the detailed three-track
// opening over 10,000, 100,000 and 1,000,000 entities: each commit at a
// million against the same at 10,000 (a bare walk and its 26, 7 or 56 lines
// drawn kept beside them; the opening's cut also with the wall clear of the
// random lines, whose repair draws none of them), and one wall pick against
// a bare walk with the 5-pixel test. The fixed sash of 255 panes against a bare loop that
// appends and draws its 1,552 lines. The stamp's circle following the
// pointer against a bare not-xor erase and draw of one circle, and the click
// that places a stamp of four entities against a bare walk and four drawn.
// The leader's move with its shelf out against a bare not-xor erase and
// draw of its polyline. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_drawing.h"
#include "bench_window.h"
#include "input/preview.h"
#include "state/band.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "render/texts.h"
#include "state/editstate.h"
#include "tools/architecture/part_figure.h"
#include "tools/openings/wall_picks.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;
constexpr int StartX = 200, StartY = 150;

struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {
        ToolMode = tmWall;
        sitajip = 250;   // two studs in a wall 500 long: 16 lines on the screen
    }
    // The start fixed, as the first click leaves it; the start-up wall.
    void firstPoint() {
        ToolBusyFlag = FirstPointTaken = 1;
        BasePointX = StartX, BasePointY = StartY;
        BaseX = StartX, BaseY = StartY;   // one pixel a drawing unit
        LastPointer = TPoint{400, 300};
        PreviewEraseSkipOnce = 0;
    }
};

void BM_WallGuideMove(benchmark::State& state) {
    Window win;
    win.firstPoint();
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_WallGuideMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareGuideErase(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    BareBandMoves(state, [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(StartX, StartY);
        c.LineTo(x, y);
    });
}
BENCHMARK(BM_BareGuideErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The click that makes a light-steel wall 500 long: 16 lines.
void BM_WallCommit(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        state.PauseTiming();
        win.firstPoint();
        RetireRedoBranch(1);
        state.ResumeTiming();
        NewEndX = StartX + 500, NewEndY = StartY;
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, StartX + 500, StartY});
    }
    if (DrawingStep[1] < 3) state.SkipWithError("no wall was made");
}
BENCHMARK(BM_WallCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAnd16Lines(benchmark::State& state) {
    Window win;
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        for (int i = 0; i < 16; ++i) {
            c.MoveTo(StartX + i * 30, StartY - 30 + k % 2);
            c.LineTo(StartX + i * 30 + 20, StartY + 30);
        }
    });
}
BENCHMARK(BM_BareWalkAnd16Lines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A wall of two faces 600 long and 150 apart, below the random lines' paper,
// for the door and the openings: the reference click, the hinge or outer
// face's click, and the third click 200 along on the other face.
// The random lines reach 12 below the paper's edge, so that the cut's
// repair there draws some of them: more the denser the drawing. `clear`
// puts the wall 40 lower, where the repair meets none.
struct WallWindow : BenchWindow {
    static constexpr int Left = 100;
    int Face = 620, Across = 770;
    explicit WallWindow(int32_t mode, int entities = Entities, bool clear = false) : BenchWindow(entities) {
        if (clear) Face += 40, Across += 40;
        w->resize(800, 800);
        w->image1->resize(800, 800);
        AddBenchLine(Left, Face, Left + 600, Face);
        AddBenchLine(Left, Across, Left + 600, Across);
        Beep = 1;
        StartTool(ToolRow(mode).start);
        // The window as the user sees it: its picture drawn once.
        w->FullRepaintNow();
    }
    void pick(int x, int y) { RunToolStep(ToolStep::Release, *w, {Qt::LeftButton, {}, x, y}); }
    // The first two picks, the faces whole again.
    void firstPicks() {
        while (DrawingStep[1] > 1) w->UndoGo();
        RetireRedoBranch(1);
        ToolBusyFlag = 1;
        pick(Left + 20, Face);
        pick(Left + 100, Face);
    }
    void thirdPick() { pick(Left + 300, Across); }
    static size_t live() {
        size_t n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) n += EntityLive(e.Step, 1);
        return n;
    }
    // The third pick timed, each run from the first two on whole faces;
    // `made` entities are expected of it.
    void commits(benchmark::State& state, size_t made, const char* what) {
        const size_t before = live();
        for (auto _ : state) {
            state.PauseTiming();
            firstPicks();
            state.ResumeTiming();
            thirdPick();
        }
        if (DrawingStep[1] != 2 || live() - before != made) state.SkipWithError(what);
    }
};

// The detailed door with its steel frame: two pieces, 22 lines, the leaf and the arc.
void BM_DoorCommit(benchmark::State& state, int entities) {
    WallWindow win(tmDoor, entities);
    ShowDetail = 1;
    DoorFrameType = 0;
    DoorDims = {10, 25, 15, 70};
    win.commits(state, 26, "no door was set");
}
// A fixed count of runs: each is set up by an undo, which at a million
// entities takes far longer than the commit timed.
#define WALK_SIZES(f)                                                                                 \
    BENCHMARK_CAPTURE(f, 10k, 10000)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(5);   \
    BENCHMARK_CAPTURE(f, 100k, 100000)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(5); \
    BENCHMARK_CAPTURE(f, 1M, 1000000)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(5)
WALK_SIZES(BM_DoorCommit);

// A bare walk and N short lines drawn.
template <int N> void BM_BareWalkAndLines(benchmark::State& state) {
    Window win;
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        for (int i = 0; i < N; ++i) {
            c.MoveTo(StartX + i * 10, StartY - 30 + k % 2);
            c.LineTo(StartX + i * 10 + 8, StartY + 30);
        }
    });
}
BENCHMARK(BM_BareWalkAndLines<26>)->Name("BM_BareWalkAnd26Lines")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The plan opening's cut with its two sashes: two pieces, two jambs and three lines.
void BM_OpeningCut(benchmark::State& state, int entities) {
    WallWindow win(tmPlanOpening, entities);
    ShowDetail = 0;
    OpeningType = 0;
    win.commits(state, 7, "no opening was cut");
}
WALK_SIZES(BM_OpeningCut);

// The same with the wall clear of the random lines: the step without the
// records its repair must draw again.
void BM_OpeningCutClear(benchmark::State& state, int entities) {
    WallWindow win(tmPlanOpening, entities, true);
    ShowDetail = 0;
    OpeningType = 0;
    win.commits(state, 7, "no opening was cut");
}
WALK_SIZES(BM_OpeningCutClear);

BENCHMARK(BM_BareWalkAndLines<7>)->Name("BM_BareWalkAnd7Lines")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The detailed openings at A 75 and W 70: a three-track sash with its frame
// and trims (56 lines), and a fixed sash of 255 panes (1,552 lines).
void BM_DetailedThreeTrackOpening(benchmark::State& state, int entities) {
    WallWindow win(tmPlanOpening, entities);
    ShowDetail = 1;
    OpeningType = 4;
    DoorDims[0] = 75, DoorDims[3] = 70;
    win.commits(state, 2 + 56, "no three-track opening was cut");
}
WALK_SIZES(BM_DetailedThreeTrackOpening);
BENCHMARK(BM_BareWalkAndLines<56>)->Name("BM_BareWalkAnd56Lines")->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_DetailedFixedOpening255(benchmark::State& state) {
    WallWindow win(tmPlanOpening);
    ShowDetail = 1;
    OpeningType = 1;
    FixDivisions = 255;
    DoorDims[0] = 75, DoorDims[3] = 70;
    win.commits(state, 2 + 1552, "no fixed opening was cut");
}
BENCHMARK(BM_DetailedFixedOpening255)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A bare walk, then N lines appended to the list and drawn; each is retired
// at once, as the opening's lines are by the undo before the next run.
template <int N> void BM_BareAppendAndDraw(benchmark::State& state) {
    Window win;
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        for (int i = 0; i < N; ++i) {
            const int x = StartX + i % 200, y = StartY - 30 + k % 2;
            AddBenchLine(float(x), float(y), float(x + 8), float(y + 60))->Step = -1;
            c.MoveTo(x, y);
            c.LineTo(x + 8, y + 60);
        }
    });
}
BENCHMARK(BM_BareAppendAndDraw<1552>)->Name("BM_BareAppendAndDraw1552Lines")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The reference pick: every line of the drawing tested in view pixels.
template <int32_t Mode> void BM_WallPick(benchmark::State& state) {
    WallWindow win(Mode);
    for (auto _ : state) {
        TypedSizePending = 0;
        ToolBusyFlag = 1;
        win.pick(WallWindow::Left + 20, win.Face);
    }
    if (!TypedSizePending) state.SkipWithError("no wall was picked");
}
BENCHMARK(BM_WallPick<tmDoor>)->Name("BM_DoorWallPick")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_WallPick<tmPlanOpening>)->Name("BM_OpeningWallPick")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A bare walk of the live lines with the 5-pixel test of each line's class.
void BM_BareFivePixelWalk(benchmark::State& state) {
    WallWindow win(tmDoor);
    const long double qx = WallWindow::Left + 20, qy = win.Face;
    for (auto _ : state) {
        int hits = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Kind != ekLine || !EntityLive(e.Step, 1)) continue;
            const ViewLine l = OnView(e);
            if (l.vertical()) hits += std::fabs(qx - l.x1) < 5;
            else if (l.horizontal()) hits += std::fabs(qy - l.y1) < 5;
            else {
                const ScreenPoint f = FootOn(l, {qx, qy});
                hits += std::hypot(f.x - qx, f.y - qy) < 5;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BareFivePixelWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- stairs, windows and roofs --------------------------------------------

// The tool armed at (StartX, StartY), one drawing unit a pixel: a stair of 16
// risers of 10 and treads of 16, a three-pane window, a row of 40 units of 8.
struct PartWindow : Window {
    explicit PartWindow(int32_t mode) {
        ToolMode = mode;
        firstPoint();
        StairStepCount = 16, StairRiser = 10, StairTread = 16, StairOverlap = 2, StairT1 = 8;
        StairsStraight = ToolAuxFlag = 1;
        ElevationA = 6;
        RoofL1 = RoofL3 = 3, RoofL2 = RoofL4 = 1, RoofT1 = 5, RoofT2 = 0;
        PreviewDrawn = mode == tmRoofSection;
        const float unit = 1 / PreviewPixels(1);
        StairRiser *= unit, StairTread *= unit, StairOverlap *= unit, StairT1 *= unit, ElevationA *= unit;
        RoofL1 *= unit, RoofL2 *= unit, RoofL3 *= unit, RoofL4 *= unit, RoofT1 *= unit;
    }
};

// The figure for the pointer (x, y) as its move draws it.
PartFigure partFigure(int32_t mode, int x, int y) {
    if (mode == tmStairs) return StairFigure({static_cast<long double>(x), static_cast<long double>(y)});
    if (mode == tmElevationThreePane) return ThreePaneFigure({StartX, StartY}, {static_cast<long double>(x), static_cast<long double>(y)}, 6);
    return RoofFigure(39, StartY, false);
}

template <int32_t Mode> void BM_PartMove(benchmark::State& state) {
    PartWindow win(Mode);
    // The roof row ends 40 units from the base.
    ToolBandMoves(state, *win.w, Mode == tmRoofSection ? StartX + 40 * 8 : 400, 300);
}
BENCHMARK(BM_PartMove<tmStairs>)->Name("BM_StairMove")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PartMove<tmElevationThreePane>)->Name("BM_ThreePaneMove")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PartMove<tmRoofSection>)->Name("BM_RoofRowMove")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same polylines, worked out once, drawn bare.
template <int32_t Mode> void BM_BarePartBand(benchmark::State& state) {
    PartWindow win(Mode);
    TCanvas& c = *win.w->image1->Canvas();
    const PartFigure f = partFigure(Mode, 400, 300);
    std::vector<std::vector<TPoint>> runs;
    for (const FigureRun& r : f) {
        runs.emplace_back();
        for (const ScreenPoint& p : r.points) runs.back().push_back({int(p.x), int(p.y)});
    }
    SetPreviewPen(c, PreviewPen::Pen);
    BareBandMoves(state, [&](int x, int y) {
        for (std::vector<TPoint>& r : runs) {
            for (TPoint& p : r) p.x += x - 400, p.y += y - 300;
            c.Polyline(r);
            for (TPoint& p : r) p.x -= x - 400, p.y -= y - 300;
        }
    });
}
BENCHMARK(BM_BarePartBand<tmStairs>)->Name("BM_BareStairBand")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BarePartBand<tmElevationThreePane>)->Name("BM_BareThreePaneBand")->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BarePartBand<tmRoofSection>)->Name("BM_BareRoofRowBand")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The click that places the stair: 33 lines.
void BM_StairCommit(benchmark::State& state) {
    PartWindow win(tmStairs);
    for (auto _ : state) {
        state.PauseTiming();
        FirstPointTaken = ToolBusyFlag = 1;
        RetireRedoBranch(1);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, StartX, StartY + 200});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no stair was placed");
}
BENCHMARK(BM_StairCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BareWalkAndLines<33>)->Name("BM_BareWalkAnd33Lines")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- stamps -----------------------------------------------------------------

// A stamp 40 pixels across following the pointer: a circle with "X1", or
// the circle, its diameter, the number and "SD".
struct StampWindow : Window {
    explicit StampWindow(uint8_t kind) {
        ToolMode = tmStamp;
        ToolBusyFlag = FirstPointTaken = 1;
        StampKind = kind, StampText = kind ? "SD" : "X", StampConstantOnTop = 1, StampCounter = 0;
        StampDiameter = 40 / PreviewPixels(1);
        StampOffsetX = StampOffsetY = 0;
    }
};

void BM_StampMove(benchmark::State& state) {
    StampWindow win(0);
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_StampMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareStampCircle(benchmark::State& state) {
    StampWindow win(0);
    TCanvas& c = *win.w->image1->Canvas();
    SetPreviewPen(c, PreviewPen::Pen);
    BareBandMoves(state, [&](int x, int y) { c.Ellipse(x - 20, y - 20, x + 20, y + 20); });
}
BENCHMARK(BM_BareStampCircle)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_StampClick(benchmark::State& state) {
    StampWindow win(1);
    for (auto _ : state) {
        state.PauseTiming();
        RetireRedoBranch(1);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400, 300});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no stamp was placed");
}
BENCHMARK(BM_StampClick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndStamp(benchmark::State& state) {
    StampWindow win(1);
    TLogFont lf;
    lf.lfHeight = 18;
    lf.lfFaceName = DefaultTextFace;
    win.w->BackImage->Canvas()->Font.Assign(lf);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        c.Ellipse(380, 280 + k % 2, 420, 320);
        c.MoveTo(380, 300);
        c.LineTo(420, 300);
        c.TextOut(395, 282, "SD");
        c.TextOut(397, 302, "1");
    });
}
BENCHMARK(BM_BareWalkAndStamp)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- the leader ----------------------------------------------------------

// The leader from the start bent up at 60 degrees to (258, 50), its shelf out
// along the bend's height: each move draws the leader and the shelf anew.
void BM_LeaderShelfMove(benchmark::State& state) {
    Window win;
    ToolMode = tmLeaderLine;
    win.firstPoint();
    PreviewDrawn = ToolAuxFlag = 0;
    LastPointer = TPoint{StartX, StartY};
    for (const TPoint p : {TPoint{300, 50}, TPoint{320, 50}}) {
        RunToolStep(ToolStep::Move, *win.w, {Qt::NoButton, {}, p.x, p.y});
        LastPointer = p;
    }
    if (!ToolAuxFlag) state.SkipWithError("no shelf came out");
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_LeaderShelfMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareLeaderBand(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    c.Pen.Mode = pmNotXor;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    BareBandMoves(state, [&](int x, int) {
        const TPoint line[3] = {{StartX, StartY}, {258, 50}, {x, 50}};
        c.Polyline(line, 3);
    });
}
BENCHMARK(BM_BareLeaderBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"wall guide line", "BM_WallGuideMove", "BM_BareGuideErase"},
                         {"wall of 16 lines", "BM_WallCommit", "BM_BareWalkAnd16Lines"},
                         {"door commit at 1M to 10k", "BM_DoorCommit/1M", "BM_DoorCommit/10k"},
                         {"door wall pick", "BM_DoorWallPick", "BM_BareFivePixelWalk"},
                         {"opening cut at 1M to 10k", "BM_OpeningCut/1M", "BM_OpeningCut/10k"},
                         {"opening cut clear of the lines at 1M to 10k", "BM_OpeningCutClear/1M",
                          "BM_OpeningCutClear/10k"},
                         {"opening wall pick", "BM_OpeningWallPick", "BM_BareFivePixelWalk"},
                         {"detailed three-track opening at 1M to 10k", "BM_DetailedThreeTrackOpening/1M",
                          "BM_DetailedThreeTrackOpening/10k"},
                         {"fixed sash of 255 panes", "BM_DetailedFixedOpening255", "BM_BareAppendAndDraw1552Lines"},
                         {"stair move", "BM_StairMove", "BM_BareStairBand"},
                         {"three-pane move", "BM_ThreePaneMove", "BM_BareThreePaneBand"},
                         {"roof row move", "BM_RoofRowMove", "BM_BareRoofRowBand"},
                         {"stair of 33 lines", "BM_StairCommit", "BM_BareWalkAnd33Lines"},
                         {"stamp move", "BM_StampMove", "BM_BareStampCircle"},
                         {"stamp click", "BM_StampClick", "BM_BareWalkAndStamp"},
                         {"leader shelf move", "BM_LeaderShelfMove", "BM_BareLeaderBand"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
