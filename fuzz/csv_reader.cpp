// Fuzz target of the table's CSV files: the bytes read into a hidden table,
// saved and read again give the same cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "fuzz_program.h"
#include "paste/qelgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    TGridCells first, second;
    int lines = 0, again = 0;
    const int widest = FillCsvTable(std::string_view(reinterpret_cast<const char*>(data), size), first, lines);
    if (widest < 0 || widest > GridMaxCols || lines < 0 || lines > 101) __builtin_trap();
    first.RowCount = std::max(lines, 1) + 1;
    first.ColCount = std::max(widest, 1) + 1;
    const std::string saved = CsvTableBytes(first);
    FillCsvTable(saved, second, again);
    if (again != first.RowCount - 1) __builtin_trap();
    for (int c = 1; c < first.ColCount; ++c)
        for (int r = 1; r < first.RowCount; ++r)
            if (first.Cell(c, r) != second.Cell(c, r)) __builtin_trap();
    RecalculateGrid(second);
    return 0;
}
