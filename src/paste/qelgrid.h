// The table window: a small spreadsheet of text cells with lettered columns,
// cell functions over runs of cells, the sheets of an opened workbook on tabs,
// and its paste button that places the table (or survey points) into the
// drawing. The cells live apart from the widget, so a hidden table can be
// filled and read (the survey-point reader, the file readers) and the texts of
// rows and columns beyond the current counts come back when the counts grow.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTableView;
class QTabBar;
class QWidget;
class TSpeedButton;
class TGridModel;
class TStringGrid;
class TXBiff;

inline constexpr int GridMaxCols = 64, GridMaxRows = 256;
// The sizes of the fixed column and of the other cells, in pixels.
inline constexpr int GridFixedWidth = 32, GridCellWidth = 64, GridCellHeight = 16;

inline uint8_t GridWindowOpen = 0;   // set by the menu that shows it, cleared by its close
inline uint8_t GridSimMode = 0;      // 0 opened from the menu, 1 filled by the survey-point import
// Formula texts by [column 1..64][row 1..256]; index 0 unused.
inline std::array<std::array<std::string, GridMaxRows + 1>, GridMaxCols + 1> GridFormulas;
inline std::array<std::array<uint8_t, GridMaxRows + 1>, GridMaxCols + 1> GridSelMarks{};
inline uint8_t GridSelMarksValid = 0;
inline uint8_t GridFuncPending = 0;
inline int32_t GridFuncCol = 0, GridFuncRow = 0;
inline std::string GridHeldPrompt;
inline uint8_t GridWorkbookMode = 0;
inline int32_t GridCaptionHeight = 0;
KEEP_START_VALUE(GridWindowOpen, GridSimMode, GridFormulas, GridSelMarks, GridSelMarksValid, GridFuncPending,
                 GridFuncCol, GridFuncRow, GridHeldPrompt, GridWorkbookMode, GridCaptionHeight);

// The texts, column widths and row heights of a grid; row 0 and column 0 are
// the fixed labels. A cell outside what was ever written reads empty.
class TGridCells {
public:
    // The most a table grows to: what a file can ask for stays bounded.
    static constexpr int MaxCols = 1024, MaxRows = 65536;
    int RowCount = 5, ColCount = 5;

    const std::string& Cell(int c, int r) const;
    void SetCell(int c, int r, const std::string& text);
    void ClearCells(int lastCol, int lastRow, int firstCol = 0, int firstRow = 0);   // columns and rows first .. last
    int ColWidth(int c) const;
    void SetColWidth(int c, int width);
    int RowHeight(int r) const;
    void SetRowHeight(int r, int height);

private:
    std::vector<std::vector<std::string>> cols_;   // [c][r]
    std::vector<int> widths_, heights_;
};

// The letter of data column c: the character of code 64 + c (UTF-8).
std::string GridColumnLetter(int c);

// A cell function's formula, parsed once by one bounded scan.
enum class GridFunction { Sum, Average, Count, Max, Min, Product };
struct GridFormula {
    GridFunction function;
    int startCol, startRow, endCol, endRow;
};
// The function whose prefix ("=SUM(" ...) the text holds first in the
// prefixes' order; none for plain text.
std::optional<GridFunction> FormulaFunction(const std::string& text);
// The formula of a text, or none when the text does not hold a complete range
// of columns 1..64 and rows 1..256 with its end not before its start: such a
// text is shown as it is and never evaluated.
std::optional<GridFormula> ParseGridFormula(const std::string& text);
// Recalculates every formula cell within the counts, column by column from
// the top; a marked cell (GridSelMarks while valid) shows its formula text.
void RecalculateGrid(TGridCells& cells);

// Workbook storage of the window: sheets 1..16, each line a row as comma text.
struct TGridSheets {
    std::array<std::vector<std::string>, 17> Sheets;
    int32_t SheetColWidths[17][65];
    int32_t SheetCount = 0;
    TGridSheets();
};

// The items of a line of a sheet's comma text: separated by commas, an item in
// double quotes may hold commas, a doubled quote inside stands for one.
std::vector<std::string> GridCommaItems(const std::string& line);
// The items as comma text; an empty item or one holding a space, a comma or a
// double quote is quoted.
std::string GridCommaText(const std::vector<std::string>& items);

// A selection of grid cells, in grid columns and rows.
struct GridRect {
    int left = 1, top = 1, right = 1, bottom = 1;
};

class TQelGrid : public TMenuForm {
    Q_OBJECT
public:
    explicit TQelGrid(QWidget* owner = nullptr);
    ~TQelGrid() override;

    TGridCells& Cells() { return cells_; }
    TGridSheets& Workbook() { return sheets_; }
    // The view shows what the cells now hold: after the cells were changed
    // from outside the widget.
    void CellsChanged();
    void SetRowCount(int rows);
    void SetColCount(int cols);
    GridRect Selection() const;
    void SetSelection(const GridRect& r);
    void ScrollToTopLeft();   // TopRow and LeftCol 1
    int ClientWidth() const;
    QTableView* GridView() const;

    // Handlers.
    void FormShow();
    void FormActivate();
    void ShowModeControls();   // the tool bar, spin edits and paste caption of the mode
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpeedButton5Click();
    void ShowSheet(int n);
    void TC1Change();
    void StringGrid1Click();
    void StringGrid1DblClick();
    void StringGrid1KeyDown(int key);
    void StringGrid1MouseUp();
    void StringGrid1MouseMove();
    void SpeedButton1Click();
    void SpeedButton8Click();
    void ChooseFunction(GridFunction f);   // N1Click .. N6Click
    void GridCulc();
    void Button1Click();
    // The table's files: a CSV file or a workbook opened, the table saved as CSV.
    void SpeedButton6Click();
    void SpeedButton7Click();
    // Opens a file as the filter entry chosen would: 1 CSV, 2 workbook.
    void OpenTableFile(const std::string& path, int filterIndex);
    void ReadCsvFile(const std::string& path);
    void ReadWorkbook(const std::string& path);
    void XBiff1ReadSheetName(const std::string& name);
    void XBiff1ReadColW(int sheetNo, int col, int width);
    // Where a cell's text is kept, or nullptr for a cell the table drops.
    std::string* XBiff1ReadCell(int sheetNo, int row, int col);
    void XBiff1WriteRow();

    // The grid's options: the selection set (ranges, no editing) or the
    // editing set (ranges and typing).
    void SetSelectionOptions();
    void SetEditingOptions();
    bool RangeSelectable() const;
    bool Editable() const;

    TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
        *SpeedButton7, *SpeedButton8, *Button1;
    QWidget *Panel1, *Panel2, *Panel3;
    QTabBar* TC1;
    TStringGrid* StringGrid1;
    QLabel *Label1, *Label2;
    QSpinBox *SpinEdit1, *SpinEdit2;
    QLineEdit* Edit1;
    QMenu* PopupMenu1;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layOut();
    void placeSurveyPoints();
    void placeTable();
    void syncSizes();
    TGridCells cells_;
    TGridSheets sheets_;
    TGridModel* model_;
    // The items of the sheet line a workbook read is filling, written back
    // when the read goes on to another line or ends.
    struct {
        int sheet = 0, row = -1;
        std::vector<std::string> items;
    } readRow_;
};
inline TQelGrid* QelGrid = nullptr;
KEEP_START_VALUE(QelGrid);

// A CSV file's bytes (CP932) into the cells and GridFormulas: row n its n-th
// line, at most 101 lines and 64 fields a line. Returns the widest field count.
int FillCsvTable(std::string_view bytes, TGridCells& cells, int& lines);
// The data cells as CSV (CP932, CR LF): a formula cell its formula, any other
// cell the text it shows.
std::string CsvTableBytes(const TGridCells& cells);

// Reads survey-point records (UTF-8 text) into the cells as the import shows
// them: the cells of columns and rows 0..200 cleared, row n the n-th "A01,"
// record, at most 101 of them. Returns the number of records taken.
int FillSimTable(const std::string& text, TGridCells& cells);
// File > 合成ｲﾝﾎﾟｰﾄ > SIM: a file's records into the table window, shown in
// survey-point mode; the window is opened first when it is not open.
void ImportSimFile();
