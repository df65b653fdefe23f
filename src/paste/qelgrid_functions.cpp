// The table's cell functions: choosing one, dragging its range, and the
// recalculation of every formula cell in 32-bit floats.
#include <QLineEdit>
#include <cmath>
#include <QTableView>
#include "calc/keisan.h"
#include "paste/qelgrid.h"

namespace {

struct FunctionRow {
    GridFunction function;
    const char* name;   // what the prefix and the prompt are made of
};
// In the order a text is searched for them.
constexpr FunctionRow functions[] = {{GridFunction::Sum, "SUM"}, {GridFunction::Average, "AVERAGE"},
                                     {GridFunction::Count, "COUNT"}, {GridFunction::Max, "MAX"},
                                     {GridFunction::Min, "MIN"},     {GridFunction::Product, "PRODUCT"}};

const char* nameOf(GridFunction f) {
    for (const FunctionRow& row : functions)
        if (row.function == f) return row.name;
    return "";
}

std::string promptOf(const char* name) {
    return std::string(name) + "を求めるセルをマウスドラッグで選択してください。";
}

const char* const refusal = "関数を配置できません。";
const char* const idlePrompt = "クリック：セルの選択　ダブルクリック：テキスト入力";

// The first function whose name follows "=" in the text ("=SUM" without its "(").
const FunctionRow* namedIn(const std::string& text) {
    for (const FunctionRow& row : functions)
        if (text.find(std::string("=") + row.name) != std::string::npos) return &row;
    return nullptr;
}

// A cell as the range text writes it: its letter (one character, code 64 +
// column) and its row number in decimal digits.
bool cellOf(const std::string& text, int& col, int& row) {
    if (text.empty()) return false;
    const auto b = static_cast<unsigned char>(text[0]);
    size_t used = 1;
    int code = b;
    if (b >= 0x80) {
        // Columns 63 and 64 have letters of codes 127 and 128; the latter is two bytes in UTF-8.
        if ((b & 0xE0) != 0xC0 || text.size() < 2 || (static_cast<unsigned char>(text[1]) & 0xC0) != 0x80) return false;
        code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F);
        used = 2;
    }
    col = code - 64;
    const std::string digits = text.substr(used);
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    row = std::stoi(digits);
    return col >= 1 && col <= GridMaxCols && row >= 1 && row <= GridMaxRows;
}

// A range cell's value through the arithmetic evaluator; none for a text that does not evaluate.
std::optional<long double> valueOf(const std::string& text) {
    try {
        return StrToFloat(CalculateExpression(text));
    } catch (const EConvertError&) {
    } catch (const EMathError&) {
    }
    return std::nullopt;
}

std::string evaluate(const GridFormula& f, const TGridCells& cells) {
    const bool down = f.startCol == f.endCol;
    const int first = down ? f.startRow : f.startCol, last = down ? f.endRow : f.endCol;
    if (f.function == GridFunction::Count) return std::to_string(last - first + 1);
    float value = f.function == GridFunction::Product ? 1.0f : 0.0f;
    for (int k = first; k <= last; ++k) {
        const std::optional<long double> v = down ? valueOf(cells.Cell(f.startCol, k)) : valueOf(cells.Cell(k, f.startRow));
        if (!v) continue;
        switch (f.function) {
        case GridFunction::Sum:
        case GridFunction::Average: value = float((long double)value + *v); break;
        case GridFunction::Product: value = float((long double)value * *v); break;
        case GridFunction::Max:
            if (k == first || *v > value) value = float(*v);
            break;
        case GridFunction::Min:
            if (k == first || *v < value) value = float(*v);
            break;
        case GridFunction::Count: break;
        }
    }
    if (f.function == GridFunction::Average) value = float((long double)value / (last - first + 1));
    // A value beyond the float range is shown for what it is.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return FloatToStr((long double)value);
}

}  // namespace

std::optional<GridFunction> FormulaFunction(const std::string& text) {
    // Most cells hold no "=" at all: a table is saved and recalculated cell by cell.
    if (text.find('=') == std::string::npos) return std::nullopt;
    for (const FunctionRow& row : functions)
        if (text.find(std::string("=") + row.name + "(") != std::string::npos) return row.function;
    return std::nullopt;
}

std::optional<GridFormula> ParseGridFormula(const std::string& text) {
    const std::optional<GridFunction> function = FormulaFunction(text);
    if (!function) return std::nullopt;
    // The range runs from the first "(" to the ")" that ends it.
    std::string start, end;
    int state = 0;
    bool closed = false;
    for (size_t i = 0; i < text.size() && !closed; ++i) {
        const char ch = text[i];
        if (ch == '(') state = 1;
        else if (state == 1 && ch == ':') state = 2;
        else if (state == 1) start += ch;
        else if (state == 2) end += ch;
        closed = i + 1 < text.size() && text[i + 1] == ')';
    }
    GridFormula f{*function, 0, 0, 0, 0};
    if (!closed || !cellOf(start, f.startCol, f.startRow) || !cellOf(end, f.endCol, f.endRow)) return std::nullopt;
    if (f.endCol < f.startCol || f.endRow < f.startRow) return std::nullopt;
    return f;
}

void RecalculateGrid(TGridCells& cells) {
    const int lastCol = std::min(cells.ColCount - 1, GridMaxCols), lastRow = std::min(cells.RowCount - 1, GridMaxRows);
    for (int c = 1; c <= lastCol; ++c)
        for (int r = 1; r <= lastRow; ++r) {
            const std::string& text = GridFormulas[c][r];
            if (!FormulaFunction(text)) continue;
            if (GridSelMarksValid == 1 && GridSelMarks[c][r]) {
                cells.SetCell(c, r, text);
                continue;
            }
            const std::optional<GridFormula> f = ParseGridFormula(text);
            if (!f) {
                cells.SetCell(c, r, text);
                continue;
            }
            // A block of several rows and columns is left as it shows.
            if (f->startCol != f->endCol && f->startRow != f->endRow) continue;
            cells.SetCell(c, r, evaluate(*f, cells));
        }
}

// ---------------------------------------------------------------------------
// The window's handlers

void TQelGrid::SpeedButton1Click() { ChooseFunction(GridFunction::Sum); }

void TQelGrid::ChooseFunction(GridFunction f) {
    const GridRect s = Selection();
    // The formula store covers 64 columns and 256 rows.
    if (s.left < 1 || s.left > GridMaxCols || s.top < 1 || s.top > GridMaxRows) {
        GridHeldPrompt = refusal;
        Edit1->setText(QString::fromUtf8(refusal));
        return;
    }
    const char* name = nameOf(f);
    Cells().SetCell(s.left, s.top, std::string("=") + name + "()");
    CellsChanged();
    GridFuncPending = 1;
    GridFuncCol = s.left;
    GridFuncRow = s.top;
    Edit1->setText(QString::fromStdString(promptOf(name)));
}

void TQelGrid::StringGrid1MouseUp() {
    if (GridWorkbookMode == 1) return;
    const GridRect s = Selection();
    if (GridFuncPending == 1) {
        const FunctionRow* named = namedIn(Cells().Cell(GridFuncCol, GridFuncRow));
        const std::string prefix = named ? std::string("=") + named->name + "(" : std::string();
        const bool down = s.left == s.right && s.top != s.bottom && s.left == GridFuncCol && s.bottom < GridFuncRow;
        const bool along = s.top == s.bottom && s.left != s.right && s.top == GridFuncRow && s.right < GridFuncCol;
        if (down || along) {
            const std::string formula = prefix + GridColumnLetter(s.left) + std::to_string(s.top) + ":" +
                                        GridColumnLetter(s.right) + std::to_string(s.bottom) + ")";
            Cells().SetCell(GridFuncCol, GridFuncRow, formula);
            GridFormulas[GridFuncCol][GridFuncRow] = formula;
            SetSelection({GridFuncCol, GridFuncRow, GridFuncCol, GridFuncRow});
            GridHeldPrompt.clear();
        } else {
            GridHeldPrompt = refusal;
        }
    }
    for (auto& column : GridSelMarks)
        for (uint8_t& m : column) m = 0;
    for (int c = std::max(s.left, 1); c <= std::min(s.right, GridMaxCols); ++c)
        for (int r = std::max(s.top, 1); r <= std::min(s.bottom, GridMaxRows); ++r) GridSelMarks[c][r] = 1;
    GridSelMarksValid = 1;
    GridCulc();
    GridFuncPending = 0;
}

void TQelGrid::StringGrid1MouseMove() {
    if (GridFuncPending == 1 && GridHeldPrompt.empty()) {
        const FunctionRow* named = namedIn(Cells().Cell(GridFuncCol, GridFuncRow));
        GridHeldPrompt = named ? promptOf(named->name) : std::string();
        Edit1->setText(QString::fromStdString(GridHeldPrompt));
    } else if (GridHeldPrompt.empty()) {
        Edit1->setText(QString::fromUtf8(idlePrompt));
    } else {
        Edit1->setText(QString::fromStdString(GridHeldPrompt));
    }
}
