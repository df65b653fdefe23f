// Fuzz target of the workbook reader: the bytes as a file (through the
// compound-file reader) and as a plain stream of each format class, the cells
// stored as the table window stores them; the texts laid in place by the
// reader are the texts it hands over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>
#include "fuzz_program.h"
#include "paste/qelgrid.h"
#include "paste/xbiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    TXBiff x;
    x.OnReadCell = [&](TXBiff&, int32_t sheet, int32_t row, int32_t col, int32_t, const std::string& d, bool&) {
        // A MULRK counts its columns on from the first, past 16 bits when the file says so.
        if (sheet < 0 || row < 0 || row > 0xFFFF || col < 0 || col > 0xFFFF + 65535 / 6) __builtin_trap();
        if (row > 256 || col > 64) return;
        if (lines.size() <= size_t(row) + 1) lines.resize(size_t(row) + 2, " ");
        std::vector<std::string> items = GridCommaItems(lines[row]);
        if (items.size() <= size_t(col) + 1) items.resize(size_t(col) + 2, " ");
        items[col] = d;
        lines[row] = GridCommaText(items);
        if (GridCommaItems(lines[row])[col] != d) __builtin_trap();
    };
    x.OnReadColW = [](TXBiff&, int32_t, int32_t col, int32_t width) {
        if (col < 0 || col > 0xFFFF || width < 0 || width > 0xFFFF) __builtin_trap();
    };
    x.OnReadSheetName = [](TXBiff&, const std::string&) {};
    x.OnProgress = [](TXBiff&, int32_t p) {
        if (p < 0 || p > 100) __builtin_trap();
    };
    x.ReadBytes(bytes);
    for (const int formatClass : {2, 5, 8}) x.ReadStream(bytes, formatClass);

    // Texts laid in strings the handler gives, holding leftovers longer and
    // shorter than them, are the texts the handler is given.
    struct Texts {
        std::vector<std::string> given;
        std::deque<std::string> laid;
    } t;
    TXBiff given, laid;
    given.OnReadCell = [p = &t](TXBiff&, int32_t, int32_t, int32_t, int32_t, const std::string& d, bool&) {
        p->given.push_back(d);
    };
    laid.OnReadCell = [p = &t](TXBiff&, int32_t, int32_t, int32_t, int32_t, bool&) {
        p->laid.push_back(p->laid.size() % 2 ? "a leftover longer than a short string's room" : "left");
        return &p->laid.back();
    };
    if (given.ReadBytes(bytes) != laid.ReadBytes(bytes) ||
        !std::equal(t.given.begin(), t.given.end(), t.laid.begin(), t.laid.end()))
        __builtin_trap();
    return 0;
}
