// The PDF and SVGZ exports of 100,000 entities (lines, circles, arcs and
// texts), each against a bare loop that formats the same numbers with the
// same two-decimal function into a buffer and compresses it.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <filesystem>
#include "output/export_common.h"
#include "output/pdf.h"
#include "output/svg.h"
#include "platform/files.h"

namespace {

// Times the two file exports and, for each, a loop that only formats and compresses, so the ratio
// shows what the rest of the export costs, the file itself included. All four benchmarks build the
// same plan before their timed loop, and both sides of a ratio read drawing 1. The loops imitate
// the amount of output per entity, not its syntax: their buffers are no valid PDF or SVG.
constexpr int Entities = 100000;

std::string target(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_PdfWrite(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 3500);
    const FileContext c = ExportBenchContext();
    const std::string path = target("qelvra_bench_pdf_write.pdf");
    for (auto _ : state) benchmark::DoNotOptimize(SavePdfFile(1, path, c).Ok);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Entities);
}

// The numbers each entity writes, each with a line end, into a buffer that is then deflated.
void BM_PdfFormatNumbers(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 3500);
    for (auto _ : state) {
        std::string out, compressed, error;
        auto put = [&](double v, int count = 1) {
            for (int k = 0; k < count; ++k) {
                // Adding k makes the repeated numbers differ: put(x, 2) writes x and x + 1. Only
                // how many there are matters, not where they lie.
                AppendPdfNumber(out, v + k);
                out += ' ';
            }
            out += "l\r\n";
        };
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            // Coordinates are divided by 100 before scaling, and y is turned over because PDF
            // counts it upwards from the foot of the page: Y1 = 0 gives 841.85, and a larger Y1
            // gives less.
            const double x = e.X1 / 100 * PdfUnitsPerMm, y = 841.85 - e.Y1 / 100 * PdfUnitsPerMm;
            // The counts stand for path operands. A circle gives 2 + 4 × 6 = 26 numbers, a start
            // point and four Bézier curves; an arc gives 2 + 6 = 8, a start point and one curve; a
            // line gives 4 and a text 1 + 4 + 2 = 7.
            switch (e.Kind) {
            case ekLine: put(x), put(y), put(e.X2 / 100 * PdfUnitsPerMm), put(841.85 - e.Y2 / 100 * PdfUnitsPerMm); break;
            case ekCircle: put(x, 2), put(x, 6), put(y, 6), put(x, 6), put(y, 6); break;
            case ekArc: put(x, 2), put(y, 6); break;
            default: put(8.43), put(1, 4), put(x), put(y); break;
            }
        }
        benchmark::DoNotOptimize(DeflateBytes(out, compressed, error, DeflateWrap::Zlib));
    }
    state.SetItemsProcessed(state.iterations() * Entities);
}

void BM_SvgzWrite(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 3500);
    const FileContext c = ExportBenchContext();
    const std::string path = target("qelvra_bench_svg_write.svgz");
    for (auto _ : state) benchmark::DoNotOptimize(SaveSvgzFile(1, path, c).Ok);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Entities);
}

// The numbers each entity writes, in attributes, into a UTF-16 buffer that is then gzipped.
void BM_SvgzFormatNumbers(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 3500);
    for (auto _ : state) {
        std::string utf8, compressed, error;
        auto put = [&](double v, int count = 1) {
            for (int k = 0; k < count; ++k) {
                utf8 += " a=\"";
                AppendFixed2(utf8, v + k);
                utf8 += '"';
            }
        };
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            const double x = e.X1 / 100, y = e.Y1 / 100;
            // Here a line gives 5 numbers, a circle 3, an arc 4 + 3 + 1 = 8 and a text 2 + 2 + 1 =
            // 5. SVG has curve primitives of its own, so a circle needs far fewer than in the PDF
            // loop.
            switch (e.Kind) {
            case ekLine: put(x), put(y), put(e.X2 / 100), put(e.Y2 / 100), put(0.13); break;
            case ekCircle: put(x), put(y), put(e.X2 / 100); break;
            case ekArc: put(x, 4), put(y, 3), put(0.13); break;
            default: put(x, 2), put(y, 2), put(3.5); break;
            }
            utf8 += "\r";
        }
        std::string utf16;
        utf16.reserve(utf8.size() * 2);
        // A zero after each byte is little-endian UTF-16 only because the buffer holds nothing but
        // ASCII; other characters would need a real conversion. The size doubles exactly, as
        // reserved.
        for (char ch : utf8) utf16 += ch, utf16 += '\0';
        benchmark::DoNotOptimize(DeflateBytes(utf16, compressed, error, DeflateWrap::Gzip));
    }
    state.SetItemsProcessed(state.iterations() * Entities);
}

BENCHMARK(BM_PdfWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PdfFormatNumbers)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SvgzWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SvgzFormatNumbers)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"PDF export of 100,000 entities", "BM_PdfWrite", "BM_PdfFormatNumbers"},
                         {"SVGZ export of 100,000 entities", "BM_SvgzWrite", "BM_SvgzFormatNumbers"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
