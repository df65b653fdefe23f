// The table's cells apart from its window: what the readers fill and the
// recalculation and the placement read.
#include <QString>
#include <algorithm>
#include "paste/qelgrid.h"

namespace {
// Cell returns a reference to this one string for anything outside the stored range, so its
// address as well as its value means that nothing is stored there.
const std::string emptyText;
}  // namespace

const std::string& TGridCells::Cell(int c, int r) const {
    if (c < 0 || r < 0 || size_t(c) >= cols_.size() || size_t(r) >= cols_[c].size()) return emptyText;
    return cols_[c][r];
}

void TGridCells::SetCell(int c, int r, const std::string& text) {
    if (c < 0 || r < 0 || c >= MaxCols || r >= MaxRows) return;
    // Emptying a cell that was never stored must not grow the storage. A stored cell that happens
    // to be empty has its own address and goes on to the assignment.
    if (text.empty() && &Cell(c, r) == &emptyText) return;
    // Columns grow separately: on an empty table, a text set at column 3, row 5 gives four
    // columns, of which only column 3 has rows, six of them. Growing may move the strings, so a
    // reference taken from Cell should not be held across this call.
    if (size_t(c) >= cols_.size()) cols_.resize(c + 1);
    if (size_t(r) >= cols_[c].size()) cols_[c].resize(r + 1);
    cols_[c][r] = text;
}

void TGridCells::ClearCells(int lastCol, int lastRow, int firstCol, int firstRow) {
    // Both last bounds are inclusive. Only stored cells are emptied; the storage keeps its size,
    // and counts, widths and heights stay.
    for (int c = std::max(firstCol, 0); c <= lastCol && size_t(c) < cols_.size(); ++c)
        for (int r = std::max(firstRow, 0); r <= lastRow && size_t(r) < cols_[c].size(); ++r) cols_[c][r].clear();
}

int TGridCells::ColWidth(int c) const {
    if (c >= 0 && size_t(c) < widths_.size() && widths_[c] >= 0) return widths_[c];
    return c == 0 ? GridFixedWidth : GridCellWidth;
}

void TGridCells::SetColWidth(int c, int width) {
    if (c < 0 || c >= MaxCols) return;
    // Columns skipped over get -1, which ColWidth reads as not set and answers with the default; 0
    // is a real width.
    if (size_t(c) >= widths_.size()) widths_.resize(c + 1, -1);
    widths_[c] = std::max(0, width);
}

int TGridCells::RowHeight(int r) const {
    if (r >= 0 && size_t(r) < heights_.size() && heights_[r] >= 0) return heights_[r];
    return GridCellHeight;
}

void TGridCells::SetRowHeight(int r, int height) {
    if (r < 0 || r >= MaxRows) return;
    if (size_t(r) >= heights_.size()) heights_.resize(r + 1, -1);
    heights_[r] = std::max(0, height);
}

// Column 1 gives A and 26 gives Z; there are no double letters, so 27 gives the next character
// code, '['.
std::string GridColumnLetter(int c) { return QString(QChar(char16_t(64 + c))).toStdString(); }

TGridSheets::TGridSheets() {
    for (auto& sheet : SheetColWidths)
        for (int32_t& w : sheet) w = GridCellWidth;
}

