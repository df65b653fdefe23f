// The figure library: the detailed preview move of a held figure of 1,000
// lines against the bare band of its shapes drawn over and drawn anew; its
// placement into a drawing of 100,000 entities against a bare walk of the
// list that appends and draws 1,000 lines; and reading a figure file of
// 10,000 records against a bare pass over its bytes; the band of a stretch
// placement of 1,000 lines against the bare band of its lines; and the point
// search of a press in the figure preview over 5,000 lines against a bare
// loop of their distances. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QScrollArea>
#include <QSplitter>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "figures/figure_file.h"
#include "figures/figure_pick.h"
#include "figures/jw_opt_convert.h"
#include "figures/zukeidlg.h"
#include "input/snapcascade.h"
#include "platform/cursors.h"
#include "input/selectparts.h"
#include "platform/files.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "tools/figures/figure_place.h"
#include <cmath>

namespace {

constexpr int Entities = 100000, FigureLines = 1000, FileRecords = 10000;

// The single source of lines for the held figures, the files and the bare loops, so both sides of
// a ratio work on the same coordinates.
TFigureEntity line(int k) { return BenchFigureLine(k, 40); }

// A window that holds a figure ready to be placed. The buffer is emptied first because it is
// shared state that outlives a window; the lines, the extents and Shosaiido are set before
// HoldFigure takes the figure up.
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

// The figure's lines drawn over and anew as a band: their first ends from
// the fixed point or the pointer, their second ends from the pointer moved
// by shift (where reference point 2 lies from the figure's origin).
void bareLineBand(benchmark::State& state, TMDIChild& w, bool firstEndsFixed, int shift = 0) {
    TCanvas& c = *w.image1->Canvas();
    SetGreyPreviewPen(c);
    std::vector<TFigureEntity> lines;
    for (int k = 0; k < FigureLines; ++k) lines.push_back(line(k));
    BareBandMoves(state, [&](int x, int y) {
        const int x1 = firstEndsFixed ? 200 : x, y1 = firstEndsFixed ? 300 : y;
        for (const TFigureEntity& f : lines) {
            const TPoint ends[2] = {{x1 + int(f.X1), y1 + int(f.Y1)}, {x + shift + int(f.X2), y + int(f.Y2)}};
            c.Polyline(ends, 2);
        }
    });
}

void BM_BareFigureBand(benchmark::State& state) {
    Window win(0);
    bareLineBand(state, *win.w, false);
}
BENCHMARK(BM_BareFigureBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_FigurePlacement(benchmark::State& state) {
    Window win(Entities);
    int k = 0;
    for (auto _ : state) {
        ++k;
        // The point changes from run to run and repeats after six, as k % 2 and k % 3 together
        // have six combinations: (401, 301), (400, 302), (401, 300) and so on.
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400 + k % 2, 300 + k % 3});
    }
    // A release that placed nothing would give a fast but meaningless time, so a step counter
    // still below 2 turns the result into an error.
    if (DrawingStep[1] < 2) state.SkipWithError("no figure was placed");
}
BENCHMARK(BM_FigurePlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndThousandLines(benchmark::State& state) {
    Window win(Entities);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        for (int n = 0; n < FigureLines; ++n) {
            const TFigureEntity f = line(n);
            // The line is drawn from the entity just appended, not from f, so its coordinates are
            // those the drawing stores. k % 2 moves the first end by one from run to run.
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
        // Records 0, 10, 20 and so on become texts, 1,000 of the 10,000, so the reader meets
        // records with a string among the plain lines.
        if (k % 10 == 0) f.Kind = ekText, f.Text = "扉";
        list->Add(TFigureEntity::Init(nullptr, f));
    }
    // The bytes are a string of their own, so the list can be freed before they are returned.
    const std::string bytes = FigureFileBytes(list, {0, 0, 230, 1000, 100});
    FreeFigureList(list);
    return bytes;
}

// The file written once into a private folder.
const std::string& figureFile() {
    // A static local is set up once, on the first call: later calls and repetitions get the same
    // path without writing the file again. The returned reference stays valid until the program
    // ends.
    static const std::string path = [] {
        const std::string p = MakePrivateTempDir() + "/bench.QLS";
        AtomicWriteFile(p, figureFileBytes());
        return p;
    }();
    return path;
}

void BM_FigureFileRead(benchmark::State& state) {
    // Both buffers live outside the loop, so a later read can reuse the memory of the one before.
    FigureFileContent content;
    std::string bytes;
    for (auto _ : state) {
        // A failed file read stops the test before the bytes are parsed. SkipWithError does not
        // leave the function; the rest of the pass still runs and the loop ends at its next check.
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
        // Only whole words are read: in 10 bytes the words at 0 and 4 are summed and the last two
        // bytes left out, so no read passes the end.
        for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            int32_t v;
            // Copied with memcpy because a character buffer may not be read through an int32_t
            // pointer; the 64-bit sum has room for 10,000 records' worth of words, which could
            // overflow 32 bits.
            std::memcpy(&v, bytes.data() + at, 4);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareFigureBytes)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A door of 1,000 lines stretching from reference point 1 to 2: the first
// ends stay, the second ones follow the pointer.
struct StretchWindow : BenchWindow {
    StretchWindow() : BenchWindow(0) {
        EmptyBuffer(PlaceBuffer);
        TFigureEntity red, blue;
        red.Kind = blue.Kind = ekReferencePoint;
        red.Colour = 0x0000FF, blue.Colour = 0xFF0000;
        // The blue point stands at 230, the distance that BM_BareStretchBand passes as a shift of
        // -230. If one changes, the other must change with it.
        blue.X1 = 230;
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, red));
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, blue));
        for (int k = 0; k < FigureLines; ++k) {
            TFigureEntity f = line(k);
            f.WorkMark = 1, f.SavedColour = 2;
            PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
        }
        FigureXLow = FigureYLow = 0, FigureXHigh = 230, FigureYHigh = 120;
        PointerFaked = true;
        // Set before HoldFigure and the release below, which start the stretch. BM_StretchBandMove
        // reads FigureRef1Given afterwards to make sure that it did start.
        HeldFigureRefMode = 1;
        FigureHandOver h;
        h.toolStepCounter = 9;
        h.libraryFigure = true;
        HoldFigure(h);
        // This release gives the fixed end of the stretch. bareLineBand has the same 200 and 300
        // written out, so both bands cover the same lines.
        RunToolStep(ToolStep::Release, *w, {Qt::LeftButton, {}, 200, 300});
    }
};

void BM_StretchBandMove(benchmark::State& state) {
    StretchWindow win;
    if (!FigureRef1Given) state.SkipWithError("no stretch began");
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_StretchBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareStretchBand(benchmark::State& state) {
    StretchWindow win;
    bareLineBand(state, *win.w, true, -230);
}
BENCHMARK(BM_BareStretchBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

constexpr int PreviewLines = 5000;
const PreviewView PickView{1, 0, 0, 10};

TDList* previewFigure() {
    TDList* list = TDList::Init();
    for (int k = 0; k < PreviewLines; ++k) {
        TFigureEntity f = line(k);
        // Ten times as large, as the bare loop divides by 10 and adds 10: an X of 230 is stored as
        // 2300 and comes out at pixel 240.
        f.X1 *= 10, f.Y1 *= 10, f.X2 *= 10, f.Y2 *= 10;
        list->Add(TFigureEntity::Init(nullptr, f));
    }
    return list;
}

void BM_PreviewPointSearch(benchmark::State& state) {
    TDList* list = previewFigure();
    int k = 0;
    for (auto _ : state) {
        ++k;
        PreviewPointSearch(list, 120 + k % 2, 115 + k % 3, PickView);
        // The search leaves its result in a global and not in a return value, so that global is
        // what is kept from being optimised away.
        benchmark::DoNotOptimize(SnapFirstX);
    }
    FreeFigureList(list);
}
BENCHMARK(BM_PreviewPointSearch)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Every line's distance from the press in pixels, the nearest kept.
void BM_BarePreviewDistances(benchmark::State& state) {
    TDList* list = previewFigure();
    int k = 0;
    for (auto _ : state) {
        ++k;
        const double X = 120 + k % 2, Y = 115 + k % 3;
        double best = 1e30;
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(list)) {
            const double x1 = f.X1 / 10.0 + 10, y1 = f.Y1 / 10.0 + 10, x2 = f.X2 / 10.0 + 10, y2 = f.Y2 / 10.0 + 10;
            // t is where the press falls along the line, 0 at the first end and 1 at the second. A
            // line of zero length gives 0 / 0, which is NaN.
            const double dx = x2 - x1, dy = y2 - y1, t = ((X - x1) * dx + (Y - y1) * dy) / (dx * dx + dy * dy);
            // Held between 0 and 1, so a press beyond an end is measured to that end: t = 1.4
            // becomes 1. For NaN fmax returns the 0, and the distance is that to the first end.
            const double u = std::fmin(1, std::fmax(0, t));
            best = std::fmin(best, std::hypot(x1 + u * dx - X, y1 + u * dy - Y));
        }
        benchmark::DoNotOptimize(best);
    }
    FreeFigureList(list);
}
BENCHMARK(BM_BarePreviewDistances)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- A folder of 100 figures as thumbnails, and 16 fittings converted ----

constexpr int ThumbFigures = 100, ThumbFigureLines = 100;

const std::string& thumbnailFolder() {
    static const std::string dir = [] {
        const std::string d = MakePrivateTempDir();
        for (int n = 0; n < ThumbFigures; ++n) {
            TDList* list = TDList::Init();
            for (int k = 0; k < ThumbFigureLines; ++k) list->Add(TFigureEntity::Init(nullptr, line(k + n)));
            char name[32];
            std::snprintf(name, sizeof name, "/f%03d.QLS", n);
            AtomicWriteFile(d + name, FigureFileBytes(list, {0, 0, 230, 120, 1}));
            FreeFigureList(list);
        }
        return d;
    }();
    return dir;
}

void BM_ThumbnailView(benchmark::State& state) {
    BenchWindow win(0);
    // Set before the dialog is made, so that it can open on the folder of thumbnails.
    ZukeiInitialDir = thumbnailFolder();
    auto* dlg = new TZukeiDlg(nullptr);
    dlg->show();
    dlg->findChild<QSplitter*>("Splitter2")->setSizes({200, 284});
    for (auto _ : state) {
        dlg->thumbBtnMouseDown();
        // ThumbLast is an index, so 99 stands for a full view of 100 figures. Without the check a
        // view that stopped early would pass as a fast one.
        if (dlg->ThumbLast != ThumbFigures - 1) state.SkipWithError("the view did not show the folder");
        // Hidden at the end of each pass, so the next press starts from a hidden scroll box again.
        dlg->ScrollBox1->hide();
    }
    // Made without a parent, so no other object deletes it.
    delete dlg;
}
BENCHMARK(BM_ThumbnailView)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Every figure read and its lines drawn at the picture's size: the floor of any view of them.
void BM_BareReadAndDraw(benchmark::State& state) {
    FigureFileContent content;
    std::string bytes;
    for (auto _ : state) {
        for (int n = 0; n < ThumbFigures; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "/f%03d.QLS", n);
            if (!ReadFileBytes(thumbnailFolder() + name, bytes) || !ReadFigureBytes(bytes, content, 0))
                state.SkipWithError("a figure was refused");
            // A new bitmap for each figure, so its allocation is part of the floor as well.
            TBitmap b;
            b.SetSize(300, 212);
            TCanvas& c = *b.Canvas();
            for (const TFigureEntity& f : content.records) {
                c.MoveTo(int(f.X1), int(f.Y1));
                c.LineTo(int(f.X2), int(f.Y2));
            }
            benchmark::DoNotOptimize(b.image.constBits());
        }
    }
}
BENCHMARK(BM_BareReadAndDraw)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A plan data file of 16 doors, each with its frame, leaf and swing.
std::string fittingsData() {
    std::string d = "#bench\r\n\r\n999\r\n";
    for (int t = 1; t <= 16; ++t) {
        // The number keeps the names apart, so each door gets a file of its own, such as
        // 01_door1.QLS for the first.
        d += "  3 door" + std::to_string(t) + "\r\n";
        d += "1 3 0 0 0 0 2 2\r\n1 1 0 0 0 -60\r\n3 3 0 0 0 -60\r\n1 3 0 -60 0 -60\r\n";
        d += "1 3 0 0 0 0 0 1 0 E 90 3\r\n2 2 0 0 0 0 30000\r\n";
    }
    return d;
}

void BM_FittingsConversion(benchmark::State& state) {
    BenchWindow win(0);
    const std::string dir = MakePrivateTempDir();
    AtomicWriteFile(dir + "/JW_OPT1.DAT", fittingsData());
    for (auto _ : state) {
        state.PauseTiming();
        // Removed off the clock, so each conversion has to make its folder and files anew. On the
        // first pass there is no folder yet, which remove_all accepts without an error.
        std::filesystem::remove_all(dir + "/bench(QEL)");
        state.ResumeTiming();
        if (!ConvertJwOptFolder(dir)) state.SkipWithError("nothing was converted");
    }
}
BENCHMARK(BM_FittingsConversion)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The 16 figures of a conversion written as they are.
void BM_BareSixteenFigureFiles(benchmark::State& state) {
    BenchWindow win(0);
    const std::string dir = MakePrivateTempDir();
    AtomicWriteFile(dir + "/JW_OPT1.DAT", fittingsData());
    // One conversion outside the loop supplies the figures; they are read back from its files, so
    // the bare loop writes the records that the converter made.
    ConvertJwOptFolder(dir);
    std::vector<TDList*> figures;
    for (int t = 1; t <= 16; ++t) {
        FigureFileContent c;
        std::string bytes;
        // The leading number has two digits and the one after door has no padding: t = 3 gives
        // 03_door3.QLS and t = 12 gives 12_door12.QLS.
        ReadFileBytes(dir + "/bench(QEL)/" + (t < 10 ? "0" : "") + std::to_string(t) + "_door" + std::to_string(t) + ".QLS", bytes);
        if (!ReadFigureBytes(bytes, c, 0)) state.SkipWithError("no converted figure");
        // The records go into a list because FigureFileBytes takes one, and because c is gone at
        // the end of this pass. The lists are freed after the timed loop.
        TDList* list = TDList::Init();
        for (const TFigureEntity& r : c.records) list->Add(TFigureEntity::Init(nullptr, r));
        figures.push_back(list);
    }
    const std::string out = dir + "/bare";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(out);
        state.ResumeTiming();
        // On the clock, unlike the removal above, since the conversion also has to create its
        // folder.
        std::filesystem::create_directory(out);
        for (size_t t = 0; t < figures.size(); ++t)
            AtomicWriteFile(out + "/" + std::to_string(t) + ".QLS", FigureFileBytes(figures[t], {0, 0, 1000, 60, 10}));
    }
    for (TDList* list : figures) FreeFigureList(list);
}
BENCHMARK(BM_BareSixteenFigureFiles)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Each entry holds a label, the measured benchmark and its bare counterpart. The last two must
// match the registered function names, and swapping them would turn the ratio over.
FastestRunRatios ratios({{"figure preview move", "BM_FigurePreviewMove", "BM_BareFigureBand"},
                         {"figure placement", "BM_FigurePlacement", "BM_BareWalkAndThousandLines"},
                         {"figure file read", "BM_FigureFileRead", "BM_BareFigureBytes"},
                         {"stretch band move", "BM_StretchBandMove", "BM_BareStretchBand"},
                         {"preview press search", "BM_PreviewPointSearch", "BM_BarePreviewDistances"},
                         {"thumbnail view of 100 figures", "BM_ThumbnailView", "BM_BareReadAndDraw"},
                         {"conversion of 16 fittings", "BM_FittingsConversion", "BM_BareSixteenFigureFiles"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
