// The print run over 10,000 texts of mixed styles, sizes and angles:
// recording the page against a bare loop that builds the same font records
// and records the same text outputs, and playing the page into a PDF file
// against QPainter::drawText of the same strings onto a QPdfWriter.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <map>
#include "output/print/print_run.h"
#include "platform/metafile.h"
#include "platform/page_player.h"
#include "render/texts.h"

namespace {

constexpr int Texts = 10000;

// Eight words and eight angles both go by i % 8, so a given word always stands at the same angle:
// the first at 0 degrees, the second at 45.
const char* const Words[] = {"和室", "洋室 6帖", "LDK", "浴室", "玄関ホール", "平面図 1/100", "収納", "廊下"};

// An A3 plan at 1/100 of texts in turn of four sizes, four styles, eight angles and both writings.
struct TextPlan {
    TextPlan() {
        EmptyBenchDrawing();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 40000), y(0, 28000);
        for (int i = 0; i < Texts; ++i) {
            TDrawEntity& e = AddBenchEntity(ekText, x(random), y(random), 0, 0, i % 9 == 0 ? -1 : 0);
            e.Text = Words[i % std::size(Words)];
            e.DrawMode = 0;
            e.LineType = 2500 + 500 * (i % 4);
            // The style changes every four texts: i = 4 to 7 get 0x0001, which the bare loop reads
            // as bold, 8 to 11 get 0x1000, read as italic, and 0 to 3 and 12 to 15 stay plain.
            e.BrushStyle = uint16_t((i / 4) % 4 == 1 ? 0x0001 : (i / 4) % 4 == 2 ? 0x1000 : 0);
            e.Pattern = 45 * (i % 8);
            e.Width = uint8_t(i % 3);
        }
        in.Slot = 1;
        in.DrawingStep = 1;
        // The bare loop has this 100 written into its height formula, so the two must change
        // together.
        in.ScaleDenominator = 100;
    }
    ~TextPlan() { FreeBenchDrawing(); }
    PrintInput in;
};

void BM_PrintTextsRecord(benchmark::State& state) {
    TextPlan plan;
    // Made once and reused by every iteration, so its construction is not timed.
    auto scratch = std::make_unique<PrintScratch>();
    for (auto _ : state) {
        TMetafile page;
        TMetafileCanvas c(page);
        RecordPrintPage(plan.in, *scratch, c);
        benchmark::DoNotOptimize(page.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * Texts);
}

void BM_PrintTextsBareRecord(benchmark::State& state) {
    TextPlan plan;
    for (auto _ : state) {
        TMetafile page;
        TMetafileCanvas c(page);
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            TLogFont lf;
            // Text height in printer units: LineType 2500 is 250 mm in the plan, 2.5 mm on paper
            // at 1/100, and so 25 units of 0.1 mm. The four sizes come to 25, 30, 35 and 40.
            const long double H = e.LineType / 10.0L / 100 * 10;
            lf.lfHeight = int32_t(std::nearbyint(H));
            // Escapement counts tenths of a degree, so a Pattern of 45 becomes 450.
            lf.lfEscapement = e.Pattern * 10;
            lf.lfWeight = (e.BrushStyle & 15) == 1 ? 700 : 0;
            lf.lfItalic = (e.BrushStyle >> 12) == 1;
            lf.lfCharSet = 1;
            lf.lfOutPrecision = 4;
            lf.lfFaceName = TextFaceName(e);
            c.Font.Color = clBlack;
            c.Brush.Style = bsClear;
            c.Font.Assign(lf);
            // The entity's Y1 marks the foot of the text while TextOut takes its top, hence the
            // lift by H: Y1 = 5000 with H = 25 is put out at 475.
            c.TextOut(int(e.X1 / 10), int(e.Y1 / 10 - H), e.Text);
        }
        benchmark::DoNotOptimize(page.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * Texts);
}

std::string pdfPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void pdfPage(QPdfWriter& w) {
    w.setPageSize(QPageSize(QPageSize::A3));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 254 dpi a dot is 0.1 mm, exactly one printer unit, so the painters need no scale and the
    // landscape A3 page matches the 4200 x 2970 passed to PlayPage.
    w.setResolution(254);
}

void BM_PrintTextsPlay(benchmark::State& state) {
    TextPlan plan;
    TMetafile page;
    {
        TMetafileCanvas c(page);
        auto scratch = std::make_unique<PrintScratch>();
        RecordPrintPage(plan.in, *scratch, c);
    }
    const std::string path = pdfPath("qelvra_bench_print_texts.pdf");
    for (auto _ : state) {
        QPdfWriter w(QString::fromStdString(path));
        pdfPage(w);
        // Declared after the writer and so destroyed before it, which completes the PDF within
        // each timed iteration.
        QPainter p(&w);
        PlayPage(page.Records(), QSize(4200, 2970), p);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Texts);
}

void BM_PrintTextsBareDrawText(benchmark::State& state) {
    TextPlan plan;
    TMetafile page;
    {
        TMetafileCanvas c(page);
        auto scratch = std::make_unique<PrintScratch>();
        RecordPrintPage(plan.in, *scratch, c);
    }
    const std::string path = pdfPath("qelvra_bench_print_texts_bare.pdf");
    for (auto _ : state) {
        QPdfWriter w(QString::fromStdString(path));
        pdfPage(w);
        QPainter p(&w);
        // Starts empty in every iteration, so building each distinct font once per page is part of
        // the measured time.
        std::map<std::pair<int, std::string>, QFont> fonts;
        for (const TMetaRecord& m : page.Records()) {
            if (m.Op != TMetaOp::TextOut || m.Args.size() < 2) continue;
            const TLogFont& lf = m.Font().Log;
            // Bold and italic add at most 3 to height * 8, so different heights cannot collide:
            // height 25 gives 200 plain, 201 italic and 202 bold. The angle is left out of the key
            // because the painter does the turning.
            auto [at, made] = fonts.try_emplace({lf.lfHeight * 8 + lf.lfWeight / 700 * 2 + lf.lfItalic, lf.lfFaceName});
            if (made) at->second = FontFromLog(lf);
            p.save();
            p.translate(m.Args[0], m.Args[1]);
            // Escapement turns anticlockwise and QPainter clockwise, hence the minus: 450 becomes
            // -45 degrees.
            p.rotate(-lf.lfEscapement / 10.0);
            p.setFont(at->second);
            // drawText places the baseline, so the text is moved down by its height from the
            // recorded top, along the turned axis.
            p.drawText(0, lf.lfHeight, QString::fromStdString(m.Text()));
            p.restore();
        }
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Texts);
}

BENCHMARK(BM_PrintTextsRecord)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PrintTextsBareRecord)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PrintTextsPlay)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_PrintTextsBareDrawText)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Each row pairs a print run benchmark with its bare loop by registered name, so these strings
// must follow any renaming.
FastestRunRatios ratios({{"recording 10,000 printed texts", "BM_PrintTextsRecord", "BM_PrintTextsBareRecord"},
                         {"playing them into a PDF file", "BM_PrintTextsPlay", "BM_PrintTextsBareDrawText"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
