// The SXF read of 100,000 line_feature instances against a plain pass that
// splits the same file into lines, converts the same numbers with
// std::from_chars and applies the same paper-to-world rule into the same
// list of records; the read of 1,000 hatched squares against a bare loop
// that clips the same hatch lines to the same squares; and the read of 10,000
// linear dimensions against a bare loop that makes the same lines, barbs and
// texts from the same numbers, parsed beforehand.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string_view>
#include "exchange/sxf/sxf_read.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

// Shared by the generated file and by the item counts of both line benchmarks, so their rates
// compare like with like.
constexpr int Instances = 100000;

// The bytes are built on the first call and kept in a static, so later calls cost nothing and
// references or views into them stay valid until the program ends. The fixed seed gives both line
// benchmarks the same coordinates in every run.
const std::string& lines() {
    static const std::string bytes = [] {
        std::string s = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> c(0, 400);
        char number[32];
        for (int i = 0; i < Instances; ++i) {
            // Instance numbers go up in tens (i = 0 gives #10, i = 1 gives #20). Eight values
            // follow the bracket: a number from 1 to 16, one from 1 to 8, two ones and four
            // coordinates. The whole instance stays on one physical line, which the plain pass
            // relies on.
            s += "/*SXF\r\n#" + std::to_string(10 * i + 10) + " = line_feature(" + std::to_string(1 + i % 16) + "," +
                 std::to_string(1 + i % 8) + ",1,1";
            for (int k = 0; k < 4; ++k) {
                std::snprintf(number, sizeof number, ",%.6f", c(rng));
                s += number;
            }
            s += ")\r\nSXF*/\r\n";
        }
        return s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    }();
    return bytes;
}

// The reader on a file's bytes, each read's drawing freed untimed.
void readFile(benchmark::State& state, const std::string& bytes, int items) {
    FileContext context;
    for (auto _ : state) {
        // The 2 names the drawing that is read into, and it must stay the same number as in the
        // FreeDrawingLists call below, or the entities of one read would not be the ones freed
        // after it.
        const FileResult r = ReadSxfBytes(bytes, "plan.sfc", 2, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        FreeDrawingLists(2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_SxfReadLines(benchmark::State& state) { readFile(state, lines(), Instances); }

void BM_PlainLinePass(benchmark::State& state) {
    const std::string_view bytes = lines();
    const double height = 297;
    for (auto _ : state) {
        TDList* out = TDList::Init();
        for (size_t at = 0; at < bytes.size();) {
            size_t end = bytes.find('\n', at);
            if (end == std::string_view::npos) end = bytes.size();
            const std::string_view line = bytes.substr(at, end - at);
            // Steps past the newline. If the last line had none, end is the size of the bytes, so
            // at passes it and the loop stops.
            at = end + 1;
            const size_t open = line.find("line_feature(");
            if (open == std::string_view::npos) continue;
            double v[8];
            // 13 is the length of "line_feature(", so p starts at the first digit of the first
            // value.
            const char* p = line.data() + open + 13;
            for (double& x : v) {
                // from_chars stops at the character that ends the number, and the + 1 steps over
                // it: a comma after the first seven values, the closing bracket after the eighth.
                p = std::from_chars(p, line.data() + line.size(), x).ptr + 1;
            }
            TDrawEntity e;
            e.Kind = ekLine;
            // The file counts from 1 and the entity from 0, so 1 to 16 become 0 to 15.
            e.Layer = uint8_t(int(v[0]) - 1);
            e.Width = 1;
            e.X1 = float(v[4]);
            // Y runs the other way in the drawing: 100 in the file becomes 297 - 100 = 197. X is
            // taken as it is.
            e.Y1 = float(height - v[5]);
            e.X2 = float(v[6]);
            e.Y2 = float(height - v[7]);
            out->Add(TDrawEntity::Init(nullptr, e));
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

constexpr int Squares = 1000;

// Square i: its lower-left corner and side.
struct Square {
    double x, y, side;
};
// Forty squares to a row, 10 apart; i / 40 is meant to be an integer division. Square 45 lies at
// (50, 10) with side 6. Sides run from 5 to 8, less than the pitch, so no two squares touch.
Square squareOf(int i) { return {double(i % 40) * 10, double(i / 40) * 10, 5.0 + i % 4}; }

// The outlines and their curves first, then the hatchings: a curve takes
// every line no curve took, hatch lines too.
const std::string& hatchedSquares() {
    static const std::string bytes = [] {
        std::string s = "ISO-10303-21;\r\nDATA;\r\n";
        char line[400];
        for (int i = 0; i < Squares; ++i) {
            const Square q = squareOf(i);
            // Each square takes two instance numbers, 2i + 1 for the outline and 2i + 2 for its
            // curve. The five x values come first, then the five y values, and the first corner is
            // repeated to close the ring. snprintf cuts off what does not fit, so a longer format
            // needs a larger buffer.
            std::snprintf(line, sizeof line,
                          "/*SXF\r\n#%d = polyline_feature(1,1,1,1,5,(%g,%g,%g,%g,%g),(%g,%g,%g,%g,%g))\r\nSXF*/\r\n"
                          "/*SXF\r\n#%d = composite_curve_org_feature(1,1,1,0)\r\nSXF*/\r\n",
                          2 * i + 1, q.x, q.x + q.side, q.x + q.side, q.x, q.x, q.y, q.y, q.y + q.side, q.y + q.side, q.y,
                          2 * i + 2);
            s += line;
        }
        for (int i = 0; i < Squares; ++i) {
            // Instance numbers go on after the 2,000 used above. The hatching names its outline by
            // the curve's place among the curves, not by its instance number: square 0 gives 1,
            // though its curve is #2. The spacing is a hundredth of the side.
            std::snprintf(line, sizeof line,
                          "/*SXF\r\n#%d = fill_area_style_hatching_feature(1,1,((2,1,0,0.,0.,%g,45.)),%d,0,())\r\nSXF*/\r\n",
                          2 * Squares + i + 1, squareOf(i).side / 100, i + 1);
            s += line;
        }
        return s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    }();
    return bytes;
}

void BM_SxfReadHatchedSquares(benchmark::State& state) { readFile(state, hatchedSquares(), Squares); }

void BM_BareSquareClip(benchmark::State& state) {
    const double height = 297, a = 45 * 3.14159265358979323846 / 180, sa = std::sin(a), ca = std::cos(a);
    for (auto _ : state) {
        TDList* out = TDList::Init();
        for (int i = 0; i < Squares; ++i) {
            const Square q = squareOf(i);
            const double px[5] = {q.x, q.x + q.side, q.x + q.side, q.x, q.x};
            const double py[5] = {q.y, q.y, q.y + q.side, q.y + q.side, q.y};
            // reach is the far corner's distance from the lower-left one, measured across the
            // hatch lines. Spacing grows with the side, so each square gets the same number of
            // lines: for side 5, 7.07 / 0.05 gives 141.
            const double spacing = q.side / 100, reach = q.side * (sa + ca);
            for (int k = 1; k * spacing <= reach; ++k) {
                double cx[4], cy[4];
                int n = 0;
                for (int j = 0; j < 4; ++j) {
                    const double hp = (px[j] - q.x) * sa + (py[j] - q.y) * ca;
                    const double hq = (px[j + 1] - q.x) * sa + (py[j + 1] - q.y) * ca;
                    // t is where the hatch line cuts the edge, from 0 at its start to 1 at its
                    // end: with hp = 0, hq = 4 and a line at 1, t is 0.25. An edge parallel to the
                    // hatch would divide by zero, so it gets -1 and the next test drops it.
                    const double t = hp == hq ? -1 : (k * spacing - hp) / (hq - hp);
                    if (t < 0 || t > 1) continue;
                    cx[n] = px[j] + t * (px[j + 1] - px[j]);
                    cy[n++] = py[j] + t * (py[j + 1] - py[j]);
                }
                if (n < 2) continue;
                TDrawEntity e;
                e.Kind = ekLine;
                e.Width = 1;
                e.X1 = float(std::min(cx[0], cx[1]));
                e.Y1 = float(height - cy[0]);
                e.X2 = float(std::max(cx[0], cx[1]));
                e.Y2 = float(height - cy[1]);
                out->Add(TDrawEntity::Init(nullptr, e));
            }
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Squares);
}

constexpr int Dimensions = 10000;

// Dimension i: from (x, y) to (x + length, y), its text at the middle.
struct Dimension {
    double x, y, length;
};
// Fifty to a row, 8 apart, with rows 1.5 apart and lengths 5, 6 or 7. Dimension 52 starts at (16,
// 1.5) and is 6 long.
Dimension dimensionOf(int i) { return {double(i % 50) * 8, double(i / 50) * 1.5, 5.0 + i % 3}; }

const std::string& linearDimensions() {
    static const std::string bytes = [] {
        std::string s = "ISO-10303-21;\r\nDATA;\r\n";
        char line[600];
        for (int i = 0; i < Dimensions; ++i) {
            const Dimension m = dimensionOf(i);
            const double x2 = m.x + m.length;
            // Dimension 1 runs from (8, 0) to (14, 0) with the text 600 at (11, 0.1). The offsets
            // of 0.2 and 1 below each end are repeated in the bare loop, so a change to either
            // must be made in both.
            std::snprintf(line, sizeof line,
                          "/*SXF\r\n#%d = linear_dim_feature(1,1,1,1,%g,%g,%g,%g,1,%g,%g,%g,%g,%g,%g,1,%g,%g,%g,%g,%g,%g,"
                          "9,1,%g,%g,0.2,9,1,%g,%g,0.2,1,1,\\'%g\\',%g,%g,0.5,2.,0.,0.,0.,2,1)\r\nSXF*/\r\n",
                          i + 1, m.x, m.y, x2, m.y, m.x, m.y, m.x, m.y - 0.2, m.x, m.y - 1, x2, m.y, x2, m.y - 0.2, x2,
                          m.y - 1, m.x, m.y, x2, m.y, m.length * 100, m.x + m.length / 2, m.y + 0.1);
            s += line;
        }
        return s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    }();
    return bytes;
}

void BM_SxfReadLinearDimensions(benchmark::State& state) { readFile(state, linearDimensions(), Dimensions); }

void BM_BareDimensionRecords(benchmark::State& state) {
    const double height = 297;
    std::vector<Dimension> numbers;
    // Filled before timing starts, so the loop below pays only for making the records.
    for (int i = 0; i < Dimensions; ++i) numbers.push_back(dimensionOf(i));
    for (auto _ : state) {
        TDList* out = TDList::Init();
        auto add = [&](uint8_t kind, double x1, double y1, double x2, double y2) {
            TDrawEntity e;
            e.Kind = kind;
            e.Width = 1;
            e.X1 = float(x1), e.Y1 = float(height - y1), e.X2 = float(x2), e.Y2 = float(height - y2);
            out->Add(TDrawEntity::Init(nullptr, e));
        };
        for (const Dimension& m : numbers) {
            // Every dimension is level, so the angle is 0, c is 1 and s is 0; the three calls
            // still stand in the timed loop.
            const double x2 = m.x + m.length, angle = std::atan(0.0), c = std::cos(angle), s = std::sin(angle);
            add(ekLine, m.x, m.y, x2, m.y);
            add(ekLine, m.x, m.y - 0.2, m.x, m.y - 1);
            add(ekLine, x2, m.y - 0.2, x2, m.y - 1);
            for (double tip : {m.x, x2}) {
                // Turns the barbs inward: they end at x + 1 from the left tip and at x2 - 1 from
                // the right, 0.4 above and below the line. The exact comparison holds because tip
                // is a copy of m.x, and a length of at least 5 keeps x2 different.
                const double l = tip == m.x ? 1 : -1;
                add(ekLine, tip, m.y, tip + l * c - 0.4 * s, m.y + l * s + 0.4 * c);
                add(ekLine, tip, m.y, tip + l * c + 0.4 * s, m.y + l * s - 0.4 * c);
            }
            TDrawEntity t;
            t.Kind = ekText;
            t.Text = std::to_string(int(m.length * 100));
            t.LineType = 5;
            // The texts are 500, 600 or 700, so the size is always 3: 2 / 3 * 2 / 0.85 * 10 is
            // 15.68, cut to 15.
            t.FillColour = int(2.0 / t.Text.size() * 2 / 0.85 * 10);
            t.X1 = t.X2 = float(m.x + m.length / 2 - 1);
            t.Y1 = t.Y2 = float(height - m.y - 0.1);
            out->Add(TDrawEntity::Init(nullptr, t));
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Dimensions);
}

BENCHMARK(BM_SxfReadLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_PlainLinePass)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_SxfReadHatchedSquares)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_BareSquareClip)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_SxfReadLinearDimensions)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_BareDimensionRecords)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);

// Each row gives a label, the reader's benchmark and the bare one it is measured against. The
// names repeat those of the registered functions, so renaming a function means changing it here
// too.
FastestRunRatios ratios({{"100,000 SXF line_feature instances", "BM_SxfReadLines", "BM_PlainLinePass"},
                         {"1,000 hatched squares", "BM_SxfReadHatchedSquares", "BM_BareSquareClip"},
                         {"10,000 linear dimensions", "BM_SxfReadLinearDimensions", "BM_BareDimensionRecords"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
