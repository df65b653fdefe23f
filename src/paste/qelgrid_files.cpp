// The table window's files: a CSV file or an Excel workbook opened into the
// table, and the table saved as a CSV file.
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include "paste/csv.h"
#include "paste/qelgrid.h"
#include "paste/xbiff.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/speedbutton.h"
#include "state/figure_settings.h"

namespace {
// Sheets are numbered 1..16 while the tabs count from 0, so sheet n belongs to tab n - 1.
constexpr int maxCsvLines = 101, sheetTabs = 16;

// Sets a spin edit; its change handler runs also when the value stays.
void setSpin(QSpinBox* spin, int value, void (TQelGrid::*changed)(), TQelGrid* grid) {
    // setValue signals only a value that differs, so for an equal one the handler is called
    // directly.
    if (spin->value() == value) (grid->*changed)();
    else spin->setValue(value);
}
}  // namespace

std::string GridCommaText(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += ',';
        const std::string& item = items[i];
        // Bytes of multi-byte UTF-8 characters are negative where char is signed; the test for ch
        // >= 0 keeps them from passing as control characters.
        const bool quote = item.empty() || std::any_of(item.begin(), item.end(), [](char ch) {
            return (ch >= 0 && ch <= ' ') || ch == ',' || ch == '"';
        });
        text += quote ? QuotedField(item) : item;
    }
    return text;
}

int FillCsvTable(std::string_view bytes, TGridCells& cells, int& lines) {
    // Ctrl-Z ends the file; it is never the second byte of a CP932 character.
    bytes = bytes.substr(0, bytes.find('\x1a'));
    const std::string text = SjisToUtf8(bytes);
    // The whole store is emptied, not just the current counts, or old texts would come back when
    // the counts grow. Starting at 1 leaves the fixed labels.
    cells.ClearCells(GridMaxCols, GridMaxRows, 1, 1);
    for (int c = 1; c <= GridMaxCols; ++c)
        for (int r = 1; r <= GridMaxRows; ++r) GridFormulas[c][r].clear();
    int widest = 0;
    lines = 0;
    size_t at = 0;
    std::vector<std::string> fields;
    while (at < text.size() && lines < maxCsvLines) {
        ReadCsvRecord(text, at, fields);
        // Fields beyond the store's columns are dropped.
        if (fields.size() > size_t(GridMaxCols)) fields.resize(GridMaxCols);
        const int n = ++lines;
        cells.SetCell(0, n, std::to_string(n));
        for (size_t i = 0; i < fields.size(); ++i) {
            // Each field goes to both stores, field 0 to column 1. The cell takes its copy first
            // because the next line moves the text away.
            cells.SetCell(int(i) + 1, n, fields[i]);
            GridFormulas[i + 1][n] = std::move(fields[i]);
        }
        widest = std::max(widest, int(fields.size()));
    }
    return widest;
}

std::string CsvTableBytes(const TGridCells& cells) {
    // The lines are laid in UTF-8 and converted once: CR LF and commas convert as themselves.
    std::string out;
    // The counts include the fixed row and column, so a RowCount of 5 writes rows 1 to 4.
    for (int r = 1; r < cells.RowCount; ++r) {
        for (int c = 1; c < cells.ColCount; ++c) {
            const bool stored = c <= GridMaxCols && r <= GridMaxRows;
            if (c > 1) out += ',';
            // A formula is written instead of the result its cell shows, so that it is still a
            // formula when the file is opened again. The stored test comes first because
            // GridFormulas has no entry past column 64 or row 256.
            AppendCsvField(out, stored && FormulaFunction(GridFormulas[c][r]) ? GridFormulas[c][r] : cells.Cell(c, r));
        }
        out += "\r\n";
    }
    return Utf8ToSjis(out);
}

void TQelGrid::SpeedButton6Click() {
    const FileChoice choice = ChooseFilesToOpen({.filter = "*.CSV|*.CSV|*.XLS|*.XLS", .defaultExt = "CSV", .filterIndex = 1});
    if (choice.files.empty()) return;
    OpenTableFile(choice.files.front(), choice.filterIndex);
}

void TQelGrid::OpenTableFile(const std::string& path, int filterIndex) {
    if (filterIndex == 2) ReadWorkbook(path);
    else ReadCsvFile(path);
}

void TQelGrid::ReadCsvFile(const std::string& path) {
    GridWorkbookMode = 0;
    std::string bytes;
    const bool read = ReadFileBytes(path, bytes);
    // A failed read goes on with no bytes, so FillCsvTable still empties the old table; the counts
    // stay as they were.
    if (!read) bytes.clear();
    int lines = 0;
    const int widest = FillCsvTable(bytes, cells_, lines);
    if (!read) {
        CellsChanged();
        MessageDlg(path + "\nファイルが見付かりません", mtError, mbOK);
        return;
    }
    // An empty file still gives one row and one column.
    const int rows = std::max(lines, 1), cols = std::max(widest, 1);
    cells_.RowCount = rows + 1;
    cells_.ColCount = cols + 1;
    cells_.SetColWidth(0, GridFixedWidth);
    for (int c = 1; c <= cols; ++c) cells_.SetCell(c, 0, GridColumnLetter(c));
    CellsChanged();
    ScrollToTopLeft();
    GridView()->show();
    // The spin edits follow once the counts and cells are in place, since setSpin runs their
    // handlers; the calculation comes after both.
    setSpin(SpinEdit1, rows, &TQelGrid::SpinEdit1Change, this);
    setSpin(SpinEdit2, cols, &TQelGrid::SpinEdit2Change, this);
    GridCulc();
}

void TQelGrid::ReadWorkbook(const std::string& path) {
    GridWorkbookMode = 1;
    // These counts include the fixed row and column: 256 data rows and 200 data columns.
    cells_.RowCount = 257, cells_.ColCount = 201;
    sheets_.SheetCount = 1;
    {
        // Removing and adding tabs changes the current one; TC1 must not signal that while the
        // sheets still hold the previous workbook.
        const QSignalBlocker quiet(TC1);
        while (TC1->count() > 0) TC1->removeTab(0);
        for (int i = 1; i <= sheetTabs; ++i) TC1->addTab(QStringLiteral("Sheet%1").arg(i));
    }
    for (int r = 0; r <= 256; ++r)
        for (int c = 0; c < 201; ++c) cells_.SetCell(c, r, "");
    // No row is pending here, because each read ends with XBiff1WriteRow; a pending one would
    // later be written into a line that is gone.
    for (auto& sheet : sheets_.Sheets) sheet.clear();
    for (int s = 1; s <= sheetTabs; ++s)
        for (int c = 0; c <= 64; ++c) sheets_.SheetColWidths[s][c] = 64;
    TXBiff XBiff1;
    XBiff1.OnReadSheetName = [this](TXBiff&, const std::string& name) { XBiff1ReadSheetName(name); };
    XBiff1.OnReadColW = [this](TXBiff&, int32_t sheet, int32_t col, int32_t width) { XBiff1ReadColW(sheet, col, width); };
    XBiff1.OnReadCell = [this](TXBiff&, int32_t sheet, int32_t row, int32_t col, int32_t, bool&) {
        return XBiff1ReadCell(sheet, row, col);
    };
    const std::string failure = XBiff1.Read(path);
    // No further cell arrives to push out the last row, so it is written here, after a failed read
    // too, and before ShowSheet needs the sheet's lines.
    XBiff1WriteRow();
    if (!failure.empty()) {
        CellsChanged();
        MessageDlg(failure, mtError, mbOK);
        return;
    }
    ShowSheet(1);
}

void TQelGrid::XBiff1ReadSheetName(const std::string& name) {
    // While names arrive, SheetCount is the number of the next sheet to name: the first name goes
    // to tab 0 and makes it 2. After sixteen names it is 17 and further ones are dropped.
    if (GridWorkbookMode != 1 || sheets_.SheetCount > sheetTabs) return;
    TC1->setTabText(sheets_.SheetCount - 1, QString::fromStdString(name));
    ++sheets_.SheetCount;
}

void TQelGrid::XBiff1ReadColW(int sheetNo, int col, int width) {
    if (GridWorkbookMode != 1 || sheetNo < 1 || sheetNo > sheetTabs || col < 0 || col > 64) return;
    // The division drops the remainder: 2048 becomes 64, the default cell width.
    sheets_.SheetColWidths[sheetNo][col] = width / 32;
}

// The pointer leads into readRow_.items, so a text put there reaches the sheet only through
// XBiff1WriteRow. It holds until the next call, which may grow or replace the items.
std::string* TQelGrid::XBiff1ReadCell(int sheetNo, int row, int col) {
    if (GridWorkbookMode != 1 || row < 0 || row > 256 || col < 0 || col > 64 || sheetNo < 1 || sheetNo > sheetTabs)
        return nullptr;
    sheets_.SheetCount = std::max(sheets_.SheetCount, sheetNo);
    std::vector<std::string>& lines = sheets_.Sheets[sheetNo];
    // Each sheet keeps a spare line and each line a spare cell beyond the last.
    if (lines.size() <= size_t(row) + 1) lines.resize(size_t(row) + 2, " ");
    // A line's items are kept while its cells come, not split and joined
    // again for each cell.
    if (readRow_.sheet != sheetNo || readRow_.row != row) {
        XBiff1WriteRow();
        readRow_.sheet = sheetNo, readRow_.row = row;
        // A row the file comes back to is split again from its stored text, so the cells it
        // received earlier are kept.
        readRow_.items = GridCommaItems(lines[row]);
    }
    std::vector<std::string>& items = readRow_.items;
    if (items.size() <= size_t(col) + 1) items.resize(size_t(col) + 2, " ");
    return &items[col];
}

void TQelGrid::XBiff1WriteRow() {
    // A row of -1 means nothing is pending, which makes a repeated call harmless. The line exists
    // already, as XBiff1ReadCell sizes the sheet before it sets the row.
    if (readRow_.row >= 0) sheets_.Sheets[readRow_.sheet][readRow_.row] = GridCommaText(readRow_.items);
    readRow_.row = -1;
}

void TQelGrid::SpeedButton7Click() {
    const FileChoice choice = ChooseFileToSave({.filter = "*.CSV|*.CSV", .defaultExt = "CSV", .filterIndex = 1});
    if (choice.files.empty()) return;
    // The chosen name becomes the current one before the write, and stays so when the write fails.
    CurrentFileName = choice.files.front();
    if (!AtomicWriteFile(CurrentFileName, CsvTableBytes(cells_)))
        MessageDlg(CurrentFileName + "\n" + SaveFailedMessage(), mtError, mbOK);
}
