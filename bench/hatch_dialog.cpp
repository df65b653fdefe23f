// The hatch dialog's preview: Enter in the pitch box redraws the built-in
// type, against a bare drawing of the same lines onto a white image of the
// preview's size; a metafile pattern chosen from the hatch folder, against a
// bare playback of its tile as many times.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <filesystem>
#include "bench_drawing.h"
#include "dialogs/hatchdlg.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/metafile.h"
#include "state/colour_settings.h"
#include "state/workingview.h"
#include "tools/polygons/hatch_pattern.h"

namespace {

// "3本線" crossed at right angles, both pitches above the threshold: 117
// lines a pass.
void lineSettings() {
    ScaleDenominator = 100;
    HatchKind = 0, HatchCross = 1, HatchAngle = 30, HatchPitch = 300, HatchLinePitch = 300;
    HatchByType = 1, HatchByMetafile = HatchByBitmap = 0;
}

void BM_PreviewOnEnter(benchmark::State& state) {
    lineSettings();
    THatchDlg dlg;
    dlg.RadioButton1->setChecked(true);
    dlg.Edit3->setText("300");
    bool other = false;
    for (auto _ : state) {
        other = !other;
        dlg.Edit2->setText(other ? "301" : "300");
        dlg.Edit2KeyDown();
    }
    benchmark::DoNotOptimize(dlg.Preview.constBits());
}
BENCHMARK(BM_PreviewOnEnter)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same lines, worked out once, drawn straight onto an emptied image.
void BM_BareLines(benchmark::State& state) {
    lineSettings();
    HatchFamilyInput in;
    in.kind = 0, in.cross = 1, in.angle = 30, in.size = 165, in.c = 3, in.d = 3;
    const std::vector<HatchLine> lines = HatchFamilyLines(in);
    QImage image(165, 165, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 0));
        for (const HatchLine& l : lines) p.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_BareLines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A brick tile of a dozen lines, twice as wide as high, in a hatch folder of its own.
struct HatchFolder {
    std::string path = MakePrivateTempDir();
    HatchFolder() {
        SetProgramFolder(path);
        std::filesystem::create_directories(path + "/hatch");
        TMetafile tile;
        tile.Width = 200, tile.Height = 100;
        {
            TMetafileCanvas c(tile);
            for (int y = 0; y <= 100; y += 25) {
                c.MoveTo(0, y);
                c.LineTo(200, y);
            }
            for (int x = 0; x <= 200; x += 50) {
                c.MoveTo(x + (x / 50 % 2) * 25, 0);
                c.LineTo(x + (x / 50 % 2) * 25, 100);
            }
            c.Rectangle(80, 30, 120, 70);
        }
        tile.SaveToFile(path + "/hatch/brick.emf", true, 50.8, 25.4);
    }
    ~HatchFolder() {
        SetProgramFolder("");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_MetaHatchDraw(benchmark::State& state) {
    HatchFolder folder;
    THatchDlg dlg;
    dlg.FormShow();
    dlg.ComboBox3->setCurrentIndex(0);
    for (auto _ : state) dlg.MetaHatchDraw();
    if (dlg.MetaPicture != QSize(165, 160)) state.SkipWithError("the tile did not load");
    benchmark::DoNotOptimize(dlg.Preview.constBits());
}
BENCHMARK(BM_MetaHatchDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The tile, loaded once, played back 5 x 10 times at the tile's size.
void BM_BareTilePlayback(benchmark::State& state) {
    HatchFolder folder;
    TMetafile tile;
    tile.LoadFromFile(folder.path + "/hatch/brick.emf");
    tile.Width = 33, tile.Height = 16;
    QImage image(165, 165, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        TCanvas c(&image);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 10; ++j) c.StretchDraw(Rect(i * 33, j * 16, (i + 1) * 33, (j + 1) * 16), tile);
        c.Flush();
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_BareTilePlayback)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"preview on Enter", "BM_PreviewOnEnter", "BM_BareLines"},
                         {"metafile preview", "BM_MetaHatchDraw", "BM_BareTilePlayback"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
