// Reading a 256 x 64 BIFF8 workbook file (its "Workbook" stream found in the
// compound file, every cell's text kept) against a bare loop that walks the
// same records' headers and copies their bodies; reading and writing a
// 101 x 64 CSV table against a bare split and join of the same lines.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QGuiApplication>
#include <array>
#include <cstring>
#include <string>
#include <vector>
#include "../tests/support/compound_writer.h"
#include "paste/csv.h"
#include "paste/qelgrid.h"
#include "paste/xbiff.h"

namespace {

std::string rec(uint16_t id, const std::string& body) {
    std::string r(4, '\0');
    r[0] = char(id & 0xFF), r[1] = char(id >> 8), r[2] = char(body.size() & 0xFF), r[3] = char(body.size() >> 8);
    return r + body;
}
std::string u16(uint32_t v) { return {char(v & 0xFF), char(v >> 8)}; }

// A BIFF8 text of a sheet name or a shared string: 8-bit characters.
std::string text8(const std::string& t) { return u16(uint32_t(t.size())) + '\0' + t; }

// The workbook stream: globals with 200 shared strings and one sheet's name,
// then the sheet of numbers, RK values and shared-string labels in turn.
std::string workbookStream() {
    const std::string eof = rec(0x000A, "");
    std::string sst = std::string(8, '\0');
    for (int i = 0; i < 200; ++i) sst += text8(std::string("text") + char('0' + i / 100 % 10) + char('0' + i % 10));
    std::string s = rec(0x0809, u16(0x0600) + u16(0x0005) + std::string(12, '\0')) + rec(0x00FC, sst);
    const std::string name = "Sheet1";
    s += rec(0x0085, std::string(4, '\0') + u16(0) + char(name.size()) + '\0' + name) + eof;
    s += rec(0x0809, u16(0x0600) + u16(0x0010) + std::string(12, '\0'));
    s += rec(0x007D, u16(0) + u16(63) + u16(2340) + u16(15) + u16(0) + u16(0));
    for (uint32_t r = 0; r < 256; ++r)
        for (uint32_t c = 0; c < 64; ++c) {
            if (c % 3 == 0) {
                double v = r * 1.5 + c;
                std::string d(8, '\0');
                std::memcpy(d.data(), &v, 8);
                s += rec(0x0203, u16(r) + u16(c) + u16(15) + d);
            } else if (c % 3 == 1) {
                s += rec(0x027E, u16(r) + u16(c) + u16(15) + u16((r * 64 + c) << 2 | 2) + u16(0));
            } else {
                s += rec(0x00FD, u16(r) + u16(c) + u16(15) + u16((r + c) % 200) + u16(0));
            }
        }
    return s + eof;
}

// The stream as a workbook file holds it.
std::string workbookFile() { return WriteCompoundFile({{"Workbook", workbookStream()}}); }

void BM_WorkbookRead(benchmark::State& state) {
    const std::string file = workbookFile();
    std::vector<std::array<std::string, 64>> sheet(256);
    size_t cells = 0;
    for (auto _ : state) {
        TXBiff x;
        cells = 0;
        // Each text is laid in its cell by the reader, as the table window's are.
        x.OnReadCell = [&](TXBiff&, int32_t, int32_t row, int32_t col, int32_t, bool&) -> std::string* {
            return row < 256 && col < 64 ? (++cells, &sheet[size_t(row)][size_t(col)]) : nullptr;
        };
        x.ReadBytes(file);
        benchmark::DoNotOptimize(sheet.data());
    }
    if (cells != 256 * 64) state.SkipWithError("the workbook was not read whole");
}

void BM_WorkbookBareRecords(benchmark::State& state) {
    const std::string s = workbookStream();
    for (auto _ : state) {
        size_t at = 0, bytes = 0;
        std::string body;
        while (at + 4 <= s.size()) {
            const size_t len = uint8_t(s[at + 2]) | uint8_t(s[at + 3]) << 8;
            body.assign(s, at + 4, len);
            bytes += body.size();
            at += 4 + len;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

std::string csvText() {
    std::string t;
    for (int r = 1; r <= 101; ++r) {
        for (int c = 1; c <= 64; ++c) t += (c > 1 ? "," : "") + std::to_string(r * 100 + c);
        t += "\r\n";
    }
    return t;
}

void BM_CsvReadWrite(benchmark::State& state) {
    const std::string t = csvText();
    TGridCells cells;
    std::string saved;
    for (auto _ : state) {
        int lines = 0;
        const int widest = FillCsvTable(t, cells, lines);
        cells.RowCount = lines + 1, cells.ColCount = widest + 1;
        saved = CsvTableBytes(cells);
        benchmark::DoNotOptimize(saved.data());
    }
    if (saved != t) state.SkipWithError("the table was not saved as it was read");
}

void BM_CsvBareSplitJoin(benchmark::State& state) {
    const std::string t = csvText();
    for (auto _ : state) {
        std::vector<std::vector<std::string>> rows;
        size_t at = 0;
        while (at < t.size()) {
            std::vector<std::string> f(1);
            for (; at < t.size() && t[at] != '\n'; ++at)
                if (t[at] == ',') f.emplace_back();
                else if (t[at] != '\r') f.back() += t[at];
            ++at;
            rows.push_back(std::move(f));
        }
        std::string out;
        for (const auto& f : rows) {
            for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
            out += "\r\n";
        }
        benchmark::DoNotOptimize(out.size());
    }
}

BENCHMARK(BM_WorkbookRead)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_WorkbookBareRecords)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_CsvReadWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_CsvBareSplitJoin)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"workbook read of 256 x 64 cells", "BM_WorkbookRead", "BM_WorkbookBareRecords"},
                         {"CSV read and write of 101 x 64 cells", "BM_CsvReadWrite", "BM_CsvBareSplitJoin"}});

}  // namespace

BENCH_MAIN(QGuiApplication, &ratios)
