// Fuzz target of the survey-point reader: a file's bytes read into a hidden
// table as the import reads them; then every cell that holds a cell function
// goes through the formula parser and the recalculation, as formula texts
// from files do.
#include <cstddef>
#include <cstdint>
#include <string>
#include "fuzz_program.h"
#include "paste/qelgrid.h"
#include "platform/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    TGridCells cells;
    const int records = FillSimTable(SjisToUtf8(std::string(reinterpret_cast<const char*>(data), size)), cells);
    if (records < 0 || records > 101 || cells.RowCount != records + 1) __builtin_trap();
    for (auto& column : GridFormulas)
        for (std::string& f : column) f.clear();
    GridSelMarksValid = 0;
    cells.ColCount = 101;
    for (int c = 1; c <= 100 && c <= GridMaxCols; ++c)
        for (int r = 1; r <= records; ++r) {
            const std::string& text = cells.Cell(c, r);
            if (FormulaFunction(text)) GridFormulas[c][r] = text;
            ParseGridFormula(text);
        }
    RecalculateGrid(cells);
    return 0;
}
