// The table window: its cells and counts, the cell functions and their
// recalculation in 32-bit floats, the survey-point reader, and the records
// the paste button makes.
#include <QSpinBox>
#include <QLineEdit>
#include <QTabBar>
#include <string>
#include <vector>
#include "paste/qelgrid.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/speedbutton.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Column A's cells from row 1, a formula, and what its cell shows.
TEST(GridCulc, FunctionsShowTheirFloatResults) {
    // An empty cell counts as 0, so the product of 2, empty and 3 is 0. A word is passed over and
    // gives 6, but AVERAGE still divides by all the cells: (1 + 2) / 3 is 1. Results go through
    // 32-bit floats and are written with 15 digits, which turns 0.1 into 0.100000001490116. MAX
    // and MIN take 0 from a first cell that holds a word or nothing, so MAX over a word, -5 and -3
    // is 0.
    const struct {
        const char* what;
        std::vector<std::string> cells;
        std::string formula;
        std::string shown;
    } rows[] = {
        {"sum in float", {"0.1", ""}, "=SUM(A1:A2)", "0.100000001490116"},
        {"average", {"1", "1", "2"}, "=AVERAGE(A1:A3)", "1.33333337306976"},
        {"average counts a word", {"1", "word", "2"}, "=AVERAGE(A1:A3)", "1"},
        {"product with an empty cell", {"2", "", "3"}, "=PRODUCT(A1:A3)", "0"},
        {"product skips a word", {"2", "word", "3"}, "=PRODUCT(A1:A3)", "6"},
        {"product of words", {"a", "b"}, "=PRODUCT(A1:A2)", "1"},
        {"max starts at 0 past a word", {"word", "-5", "-3"}, "=MAX(A1:A3)", "0"},
        {"max", {"-5", "-3"}, "=MAX(A1:A2)", "-3"},
        {"min with an empty first cell", {"", "5", "3"}, "=MIN(A1:A3)", "0"},
        {"count whatever the cells hold", {"x", "", "=SUM(A1:A2)"}, "=COUNT(A1:A3)", "3"},
        {"an expression counts by its value", {"1+2", "3*2"}, "=SUM(A1:A2)", "9"},
        {"a range of one cell", {"4"}, "=SUM(A1:A1)", "4"},
        {"beyond the float range", {"3e38", "3e38"}, "=SUM(A1:A2)", "INF"},
        {"beyond it at once", {"-3e778"}, "=MIN(A1:A1)", "-INF"},
        // Formula texts that do not parse show as they are.
        {"no closing bracket", {"1", "2"}, "=SUM(A1:A2", "=SUM(A1:A2"},
        {"empty start", {"1", "2"}, "=SUM(:A2)", "=SUM(:A2)"},
        {"two-letter column", {"1", "2"}, "=SUM(AA1:AA2)", "=SUM(AA1:AA2)"},
        {"row no number", {"1", "2"}, "=SUM(Ax:A2)", "=SUM(Ax:A2)"},
        {"end before start", {"1", "2"}, "=AVERAGE(A2:A1)", "=AVERAGE(A2:A1)"},
        {"beyond the store", {"1", "2"}, "=SUM(A1:A300)", "=SUM(A1:A300)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The formulas are program globals, so those of the row before would otherwise still be
        // there.
        ResetProgramState();
        TGridCells g;
        // The counts include heading row and column 0, so rows 1 to 7 and columns 1 to 4 can hold
        // values; both formulas in row 5 lie inside.
        g.RowCount = 8, g.ColCount = 5;
        for (size_t i = 0; i < row.cells.size(); ++i) g.SetCell(1, int(i) + 1, row.cells[i]);
        GridFormulas[2][5] = row.formula;
        // A later formula still runs after one that does not parse.
        GridFormulas[3][5] = "=SUM(C1:C2)";
        // C2 stays empty and adds 0, so the later formula shows 2.
        g.SetCell(3, 1, "2");
        RecalculateGrid(g);
        EXPECT_EQ(g.Cell(2, 5), row.shown);
        EXPECT_EQ(g.Cell(3, 5), "2");
    }
}

TEST(GridCulc, RangesRowsMarksAndOddLetters) {
    ResetProgramState();
    TGridCells g;
    // Column 29, the furthest one used here, is the last that a count of 30 takes in.
    g.RowCount = 8, g.ColCount = 30;
    for (int r = 1; r <= 3; ++r) g.SetCell(1, r, std::to_string(r));
    GridFormulas[1][4] = "=SUM(A1:A3)";
    // Takes in the formula cell above it: 1 + 2 + 3 + 6 = 12, which needs row 4 worked out before
    // row 5.
    GridFormulas[1][5] = "=SUM(A1:A4)";
    for (int c = 1; c <= 3; ++c) g.SetCell(c, 7, "2");
    // A range along a row: 2 * 2 * 2 = 8.
    GridFormulas[4][7] = "=PRODUCT(A7:C7)";
    for (int r = 1; r <= 3; ++r) g.SetCell(27, r, "1.5");
    // Column 27 has the character 64 + 27 = 91, a bracket, which the parser must accept as a
    // column.
    GridFormulas[27][4] = "=SUM([1:[3)";
    GridFormulas[29][2] = "=SUM(A1:B2)";   // a block is left as it shows
    g.SetCell(29, 2, "kept");
    RecalculateGrid(g);
    EXPECT_EQ(g.Cell(1, 4), "6");
    EXPECT_EQ(g.Cell(1, 5), "12") << "reads the value of the same pass";
    EXPECT_EQ(g.Cell(4, 7), "8");
    EXPECT_EQ(g.Cell(27, 4), "4.5");
    EXPECT_EQ(g.Cell(29, 2), "kept");
    // A marked formula cell shows its text, which a formula over it skips.
    GridSelMarks[1][4] = 1;
    // The marks above go with this flag, so both are set before the recalculation.
    GridSelMarksValid = 1;
    RecalculateGrid(g);
    EXPECT_EQ(g.Cell(1, 4), "=SUM(A1:A3)");
    // Row 4 now holds text instead of 6, so 1 + 2 + 3 is left.
    EXPECT_EQ(g.Cell(1, 5), "6");
    // Formulas beyond the counts wait.
    g.RowCount = 4;
    // With a row count of 4 the last row is 3, so this formula in row 6 is not worked out and its
    // cell stays empty.
    GridFormulas[1][6] = "=COUNT(A1:A2)";
    RecalculateGrid(g);
    EXPECT_EQ(g.Cell(1, 6), "");
}

TEST(GridLetters, ColumnsAreTheCharactersFrom65) {
    EXPECT_EQ(GridColumnLetter(1), "A");
    EXPECT_EQ(GridColumnLetter(26), "Z");
    EXPECT_EQ(GridColumnLetter(27), "[");
    EXPECT_EQ(GridColumnLetter(33), "a");
    // Column 64 is the last of the formula store. Its character is 64 + 64 = 128, just beyond
    // ASCII, and has to come back from the parser as 64 and not as a negative number.
    const std::optional<GridFormula> f = ParseGridFormula("=MAX(" + GridColumnLetter(64) + "1:" + GridColumnLetter(64) + "9)");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->startCol, 64);
    EXPECT_EQ(f->endRow, 9);
}

TEST(SimReader, RecordsBecomeRows) {
    std::string many;
    // More records than the reader takes: it stops after 101.
    for (int i = 0; i < 150; ++i) many += "A01,," + std::to_string(i) + ",1,2,3\r\n";
    std::string wide = "A01,,W";
    // Counted from 0, field 2 is the name W and field n after it holds n - 3, so the numbers run
    // far past the last field that is kept.
    for (int i = 0; i < 200; ++i) wide += "," + std::to_string(i);
    const struct {
        const char* what;
        std::string text;
        int records;
        std::vector<std::string> row1;   // columns 0 .. 5 of row 1
    } rows[] = {
        {"no coordinate record", "Z00,header\nB01,1,2\n", 0, {"", "測定点", "X座標", "Y座標", "標高", ""}},
        {"150 records", many, 101, {"1", "0", "1", "2", "3", ""}},
        {"quotes dropped, trailing comma", "A01,,\"P1\",10.5,-20,3.25,\n", 1, {"1", "P1", "10.5", "-20", "3.25", ""}},
        {"two trailing commas", "A01,,P1,1,2,3,,\n", 1, {"1", "P1", "1", "2", "3", "  0"}},
        {"an empty X", "A01,,P2,,20,3\n", 1, {"1", "P2", "  0", "20", "3", ""}},
        {"five fields", "A01,,P3,1,2\n", 1, {"1", "P3", "1", "2", "", ""}},
        {"other cases and blanks skipped", "a01,,x,1,2,3\n A01,,y,1,2,3\nA01,,z,4,5,6", 1, {"1", "z", "4", "5", "6", ""}},
        {"fields past 101 dropped", wide, 1, {"1", "W", "0", "1", "2", "3"}},
    };
    // An empty field closed by a comma is stored as two blanks and a 0, while nothing is stored
    // after the last comma. So one trailing comma leaves column 5 empty and two fill it. A record
    // has to start with A01 in capitals at the very start of its line, and the last line counts
    // without a line end.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TGridCells g;
        // Lies outside the rows any of these files fills, so it goes away only if the whole table
        // is cleared.
        g.SetCell(3, 150, "old");
        EXPECT_EQ(FillSimTable(row.text, g), row.records);
        // One more than the records, for the heading row.
        EXPECT_EQ(g.RowCount, row.records + 1);
        EXPECT_EQ(g.ColCount, 5);
        EXPECT_EQ(g.ColWidth(0), 40);
        EXPECT_EQ(g.Cell(3, 150), "") << "the old table is cleared";
        // Without records the headings in row 0 are compared instead; column 0 is left out of that
        // comparison.
        const int shownRow = row.records ? 1 : 0;
        for (int c = 0; c < 6; ++c)
            if (shownRow || c > 0) EXPECT_EQ(g.Cell(c, shownRow), row.row1[c]) << "column " << c;
        EXPECT_EQ(g.Cell(100, 1), "");
    }
    TGridCells g;
    FillSimTable(wide, g);
    // Column c takes field c + 1, counted from 0, so column 99 takes field 100, whose text is 100
    // - 3 = 97.
    EXPECT_EQ(g.Cell(99, 1), "97") << "field 100 is the last";

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(QELVRA_TEST_DATA "/sim/points.sim", bytes));
    // The file's bytes are Shift-JIS and are converted first. The table still holds the wide
    // record, which this call must clear.
    EXPECT_EQ(FillSimTable(SjisToUtf8(bytes), g), 4);
    EXPECT_EQ(std::vector<std::string>({g.Cell(1, 1), g.Cell(2, 1), g.Cell(2, 2), g.Cell(4, 2), g.Cell(5, 4), g.Cell(6, 4)}),
              std::vector<std::string>({"P1", "-12.345", "  0", "", "extra", "  0"}));
}

// Opens the table window from a drawing window and works on its controls directly, without
// scripts. Closing the window releases it, so a reference from open() must not be used after that.
class QelGridWindow : public DrawingWindowFixture {
protected:
    // Goes through the menu handler, so a window that is already open comes back with its cells,
    // as the test on opening again shows.
    TQelGrid& open() {
        w->N37Click();
        processEvents();
        EXPECT_NE(QelGrid, nullptr);
        return *QelGrid;
    }
    // Copies the records out, because the next paste replaces what PlaceBuffer holds.
    static std::vector<TFigureEntity> held() {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer)) out.push_back(e);
        return out;
    }
};

TEST_F(QelGridWindow, CountsSizesAndLabels) {
    TQelGrid& g = open();
    EXPECT_EQ(g.width(), 298);
    EXPECT_EQ(g.height(), 201);
    EXPECT_EQ(g.Button1->text().toStdString(), "表を図面に貼りつける。");
    EXPECT_FALSE(g.RangeSelectable()) << "a new window edits; the first click selects ranges";
    g.StringGrid1Click();
    EXPECT_TRUE(g.RangeSelectable());
    EXPECT_FALSE(g.Editable());
    g.StringGrid1DblClick();
    EXPECT_TRUE(g.Editable());

    // Each step starts from the size the one before left, so the order matters: 9 columns leave
    // the width at 303, where the step to 3 had it, while 8 bring it to 556.
    const struct {
        QSpinBox* spin;
        int value, width, height;
    } steps[] = {
        {g.SpinEdit1, 11, 298, 291}, {g.SpinEdit1, 12, 298, 291}, {g.SpinEdit1, 4, 298, 179},
        {g.SpinEdit2, 5, 364, 179},  {g.SpinEdit2, 4, 303, 179},  {g.SpinEdit2, 3, 303, 179},
        {g.SpinEdit2, 9, 303, 179},  {g.SpinEdit2, 8, 556, 179},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.spin->objectName().toStdString() + " " + std::to_string(s.value));
        // Read before the count changes: the window grows and shrinks at its top, and the bottom
        // edge stays where it is.
        const int bottom = g.y() + g.height();
        s.spin->setValue(s.value);
        EXPECT_EQ(g.width(), s.width);
        EXPECT_EQ(g.height(), s.height);
        EXPECT_EQ(g.y() + g.height(), bottom);
    }
    // Both values are beyond the spin boxes' limits and are cut to 256 rows and 64 columns, the
    // size of the formula store.
    g.SpinEdit1->setValue(300);
    g.SpinEdit2->setValue(100);
    EXPECT_EQ(g.SpinEdit1->value(), 256);
    EXPECT_EQ(g.SpinEdit2->value(), 64);
    EXPECT_EQ(g.Cells().Cell(27, 0), "[");
    EXPECT_EQ(g.Cells().Cell(33, 0), "a");

    // Rows hidden and shown again keep their texts.
    g.SpinEdit1->setValue(6);
    g.Cells().SetCell(1, 6, "six");
    g.SpinEdit1->setValue(3);
    g.SpinEdit1->setValue(6);
    EXPECT_EQ(g.Cells().Cell(1, 6), "six");

    // New empties cells and formulas and keeps a dragged width.
    g.Cells().SetColWidth(2, 90);
    // The last cell of the store, far outside the rows shown, so New has to clear everything and
    // not just what is visible.
    GridFormulas[64][256] = "=SUM(A1:A2)";
    g.Cells().SetCell(64, 256, "x");
    g.SpeedButton5->click();
    EXPECT_EQ(g.Cells().Cell(1, 6), "");
    EXPECT_EQ(g.Cells().Cell(64, 256), "");
    EXPECT_EQ(GridFormulas[64][256], "");
    EXPECT_EQ(g.Cells().ColWidth(2), 90);
    EXPECT_EQ(g.SpinEdit1->value(), 4);
    // Four rows and the heading row.
    EXPECT_EQ(g.Cells().RowCount, 5);

    // A shown sheet writes its own labels; an empty one shows five rows.
    g.Workbook().Sheets[1] = {"1,2,3", "x,\"a,b\",,y"};
    g.ShowSheet(1);
    // The same column was labelled with a bracket when the spin box set the count; a sheet goes
    // from Z to a.
    EXPECT_EQ(g.Cells().Cell(27, 0), "a");
    EXPECT_EQ(g.Cells().Cell(2, 1), "2");
    // Every line shows, the last one too.
    EXPECT_EQ(std::vector<std::string>({g.Cells().Cell(1, 2), g.Cells().Cell(2, 2), g.Cells().Cell(3, 2), g.Cells().Cell(4, 2)}),
              std::vector<std::string>({"x", "a,b", " ", "y"}));
    EXPECT_EQ(g.Cells().RowCount, 6);
    g.ShowSheet(2);
    EXPECT_EQ(g.Cells().RowCount, 6);
    EXPECT_EQ(g.SpinEdit1->value(), 5);
}

TEST_F(QelGridWindow, OpeningAgainKeepsTheTableAndClosingFreesIt) {
    TQelGrid& g = open();
    g.Cells().SetCell(2, 2, "kept");
    // Set by hand as if survey points were shown; opening the table from the menu has to put it
    // back to 0 in the same window.
    GridSimMode = 1;
    w->N37Click();
    EXPECT_EQ(QelGrid, &g);
    EXPECT_EQ(GridSimMode, 0);
    EXPECT_EQ(g.Cells().Cell(2, 2), "kept");
    g.close();
    // Lets the closed window be released before QelGrid is looked at.
    processEvents();
    EXPECT_EQ(GridWindowOpen, 0);
    EXPECT_EQ(QelGrid, nullptr) << "a closed table window is released";
    open();
    // Read through the global, since the reference taken above belongs to the released window.
    EXPECT_EQ(QelGrid->Cells().Cell(2, 2), "");
}

// Choosing a function and releasing over a range: the range is taken only
// above or left of the function cell, in its column or row.
TEST_F(QelGridWindow, FunctionRangesAreTakenOrRefused) {
    const char* const refused = "関数を配置できません。";
    // A range reads left, top, right, bottom, and the function cell is column 1, row 4. {1, 1, 1,
    // 3} ends just above it and is taken. {1, 4, 3, 4} begins on the function cell itself and is
    // refused, as is the single cell {1, 2, 1, 2}.
    const struct {
        const char* what;
        GridRect range;
        std::string stored, shown;
    } rows[] = {
        {"above, in its column", {1, 1, 1, 3}, "=SUM(A1:A3)", "6"},
        {"left, in its row", {1, 4, 3, 4}, "", "=SUM()"},
        {"a single cell", {1, 2, 1, 2}, "", "=SUM()"},
        {"over the function cell", {1, 2, 1, 4}, "", "=SUM()"},
        {"below it", {1, 5, 1, 6}, "", "=SUM()"},
        {"another column", {2, 1, 2, 3}, "", "=SUM()"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The formula and the held prompt are globals that outlive the window, so they are cleared
        // before each row of the table.
        GridFormulas[1][4].clear();
        GridHeldPrompt.clear();
        TQelGrid& g = open();
        g.SpinEdit1->setValue(6);
        for (int r = 1; r <= 3; ++r) g.Cells().SetCell(1, r, std::to_string(r));
        g.CellsChanged();
        // The function goes to the cell selected at the moment it is chosen, so this comes before
        // the button.
        g.SetSelection({1, 4, 1, 4});
        g.SpeedButton1Click();
        EXPECT_EQ(g.Edit1->text().toStdString(), "SUMを求めるセルをマウスドラッグで選択してください。");
        g.SetSelection(row.range);
        // Releasing the mouse ends the choice either way: the range is stored and worked out, or
        // the cell keeps its empty brackets and the refusal is held as the prompt.
        g.StringGrid1MouseUp();
        EXPECT_EQ(GridFormulas[1][4], row.stored);
        EXPECT_EQ(g.Cells().Cell(1, 4), row.shown);
        EXPECT_EQ(GridHeldPrompt, row.stored.empty() ? refused : "");
        EXPECT_EQ(GridFuncPending, 0);
        // A move writes the prompt line again, and a held refusal has to survive it.
        g.StringGrid1MouseMove();
        EXPECT_EQ(g.Edit1->text().toStdString(),
                  row.stored.empty() ? refused : "クリック：セルの選択　ダブルクリック：テキスト入力");
        g.close();
        processEvents();
    }
    // An edited function cell stores the range alone, never evaluated.
    TQelGrid& g = open();
    g.SetSelection({1, 4, 1, 4});
    g.ChooseFunction(GridFunction::Max);
    // Overwrites the opening part of the formula that choosing MAX put into the cell, so the
    // release has just the range and its closing bracket to store.
    g.Cells().SetCell(1, 4, "edited");
    g.SetSelection({1, 1, 1, 3});
    g.StringGrid1MouseUp();
    EXPECT_EQ(GridFormulas[1][4], "A1:A3)");
    EXPECT_EQ(g.Cells().Cell(1, 4), "A1:A3)");
    // A cell outside the formula store takes no function.
    g.SetColCount(70);
    g.SetSelection({66, 1, 66, 1});
    g.ChooseFunction(GridFunction::Sum);
    EXPECT_EQ(GridFuncPending, 0);
    EXPECT_EQ(g.Cells().Cell(66, 1), "");
    EXPECT_EQ(g.Edit1->text().toStdString(), refused);
}

TEST_F(QelGridWindow, TheTableBecomesAHeldFigure) {
    // With these scales a column is 3200 wide and a row 800 high in drawing units, which the
    // coordinates below are built from.
    ScaleDenominator = 100;
    GroupScale[CurrentGroup] = 1;
    TQelGrid& g = open();
    g.SpinEdit1->setValue(1);
    g.SpinEdit2->setValue(1);
    g.Button1Click();
    std::vector<TFigureEntity> r = held();
    ASSERT_EQ(r.size(), 8u);
    // Two reference points come first, then the two row lines, the third reference point, the two
    // column lines and the cell's text.
    const uint8_t kinds[] = {ekReferencePoint, ekReferencePoint, ekLine, ekLine, ekReferencePoint, ekLine, ekLine, ekText};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(r[i].Kind, kinds[i]) << i;
    // Red, blue and green, with red in the low byte of a TColor.
    EXPECT_EQ(std::vector<TColor>({r[0].Colour, r[1].Colour, r[4].Colour}), std::vector<TColor>({0x0000FF, 0xFF0000, 0x008000}));
    EXPECT_EQ(std::vector<float>({r[1].X1, r[4].X1, r[4].Y1}), std::vector<float>({3200, 3200, 800}));
    EXPECT_EQ(r[7].Text, "") << "an empty cell still gives a text";
    EXPECT_EQ(r[7].LineType, 6400);
    // The text starts 100 in from the cell's left edge and its box covers the lowest 80 of the
    // 800, from 720 to 800.
    EXPECT_EQ(std::vector<float>({r[7].X1, r[7].Y1, r[7].X2, r[7].Y2}), std::vector<float>({100, 720, 3200, 800}));
    EXPECT_EQ(std::vector<float>({r[3].X1, r[3].Y1, r[3].X2, r[3].Y2}), std::vector<float>({0, 800, 3200, 800}));
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    // The paste leaves the program in the middle of placing, with the first point already counted
    // as taken, so the next click goes on from there.
    EXPECT_EQ(std::vector<int>({HeldFigureFromTable, HeldFigureRefMode, FirstPointTaken, ToolBusyFlag}),
              std::vector<int>({1, 2, 1, 1}));
    EXPECT_EQ(std::vector<float>({FigureScaleX, FigureScaleY, FigureBaseX, FigureBaseY}), std::vector<float>({1, 1, 0, 0}));

    // Two columns add 3200 each; a formula shows its value unless a workbook is shown.
    g.SpinEdit2->setValue(2);
    g.Cells().SetCell(1, 1, "2");
    GridFormulas[2][1] = "=PRODUCT(A1:A1)";
    g.Button1Click();
    r = held();
    // The second column adds one column line and one text to the eight records.
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[1].X1, 6400);
    EXPECT_EQ(r[9].Text, "2");
    // The left edge of the second column, 3200, plus the inset of 100.
    EXPECT_EQ(r[9].X1, 3300);
    g.Cells().SetCell(2, 1, "shown");
    // With a workbook shown the cell's own text is placed; working out the formula would give 2
    // again.
    GridWorkbookMode = 1;
    g.Button1Click();
    EXPECT_EQ(held()[9].Text, "shown");
}

}  // namespace
