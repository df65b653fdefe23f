// The table window as the user drives it: Other > 表作成, typing, a SUM
// dragged over a run of cells, the table placed by two clicks and taken away
// by one undo; 合成ｲﾝﾎﾟｰﾄ > SIM and its points placed at every zoom.
#include <string>
#include <QSpinBox>
#include <QTemporaryDir>
#include "paste/qelgrid.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/speedbutton.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

// Plays the table window from menu to drawing: scripts fill cells, choose functions, drag ranges
// and paste, and the tests read back the window's texts, the formula store and the placed
// entities. The helpers look at the live entities of the current drawing, so the counts follow an
// undo. Survey files are written to the temporary directory first and handed to the file dialog as
// a scripted answer.
class QelGridPlay : public PlayFixture {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(AtomicWriteFile(path, bytes));
        return path;
    }
    // Counts records of one kind whose step is still live, so what an undo took away drops out of
    // the number.
    int live(uint8_t kind) const {
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += e.Kind == kind && EntityLive(e.Step, d);
        return n;
    }
    // Copies the live points in store order; the tests rely on later pastes coming after earlier
    // ones.
    std::vector<TDrawEntity> points() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Kind == ekPoint && EntityLive(e.Step, d)) out.push_back(e);
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(QelGridPlay, ASumIsDraggedAndTheTablePlacedByTwoClicks) {
    // Column 1 holds 1.5, 2 and 3, so the formula in row 4 shows 6.5. The cell is selected before
    // the function is chosen, and the range is dragged after that.
    const std::string out = play(
        "call TMDIChild.N37Click\n"
        "set QelGrid.StringGrid1.Cell.1.1 1.5\n"
        "set QelGrid.StringGrid1.Cell.1.2 2\n"
        "set QelGrid.StringGrid1.Cell.1.3 3\n"
        "set QelGrid.StringGrid1.Cell.2.1 表\n"
        // A click switches the grid to range selection.
        "call QelGrid.StringGrid1MouseDown.1.4\ncall QelGrid.StringGrid1MouseUp.1.4\n"
        "call QelGrid.SpeedButton1Click\n"
        "call QelGrid.StringGrid1MouseMove.2.2\n"
        "state QelGrid.Edit1.Text\n"
        "call QelGrid.StringGrid1MouseDown.1.1\ncall QelGrid.StringGrid1MouseUp.1.3\n"
        "state GridFormulas[1][4] QelGrid.StringGrid1.Cell.1.4\n"
        // Clicking the formula cell shows its text, another cell its value again.
        "call QelGrid.StringGrid1MouseDown.1.4\ncall QelGrid.StringGrid1MouseUp.1.4\n"
        "state QelGrid.StringGrid1.Cell.1.4\n"
        "call QelGrid.StringGrid1MouseDown.2.4\ncall QelGrid.StringGrid1MouseUp.2.4\n"
        "state QelGrid.StringGrid1.Cell.1.4\n"
        "call QelGrid.Button1Click\n"
        "state ToolMode HeldFigureFromTable\n");
    EXPECT_EQ(out, "QelGrid.Edit1.Text=\"SUMを求めるセルをマウスドラッグで選択してください。\"\n"
                   "GridFormulas[1][4]=\"=SUM(A1:A3)\"\nQelGrid.StringGrid1.Cell.1.4=\"6.5\"\n"
                   "QelGrid.StringGrid1.Cell.1.4=\"=SUM(A1:A3)\"\nQelGrid.StringGrid1.Cell.1.4=\"6.5\"\n"
                   "ToolMode=56\nHeldFigureFromTable=1\n");
    // Taken before the two clicks, as the undo check at the end needs the state without the table.
    const int before = live(ekLine) + live(ekText);
    play("click L px 100 100\ncheck screen\nclick L px 300 200\ncheck screen\n");
    EXPECT_EQ(live(ekLine), before + 10) << "five row lines and five column lines";
    // Four rows by four columns, with a text for every cell, the empty ones too.
    EXPECT_EQ(live(ekText), 16);
    bool found = false;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) found = found || (e.Kind == ekText && e.Text == "6.5");
    EXPECT_TRUE(found) << "the value is placed, not the formula";
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(live(ekLine) + live(ekText), before) << "one undo takes the table away";
}

// A range of text typed into the cell editor: a double click edits, Enter
// ends the edit and recalculates.
TEST_F(QelGridPlay, EnterRecalculates) {
    // B3 takes MAX over B1:B2, which is 5 at first. B2 is then changed to 9, and key 13, Enter,
    // has to bring B3 to 9.
    play("call TMDIChild.N37Click\n"
         "set QelGrid.StringGrid1.Cell.2.1 4\nset QelGrid.StringGrid1.Cell.2.2 5\n"
         "call QelGrid.StringGrid1MouseDown.2.3\ncall QelGrid.StringGrid1MouseUp.2.3\n"
         "call QelGrid.N4Click\n"
         "call QelGrid.StringGrid1MouseDown.2.1\ncall QelGrid.StringGrid1MouseUp.2.2\n"
         "call QelGrid.StringGrid1DblClick.3.3\n"
         "set QelGrid.StringGrid1.Cell.2.2 9\n"
         "call QelGrid.StringGrid1KeyDown.13\n");
    EXPECT_EQ(GridFormulas[2][3], "=MAX(B1:B2)");
    EXPECT_EQ(play("state QelGrid.StringGrid1.Cell.2.3\n"), "QelGrid.StringGrid1.Cell.2.3=\"9\"\n");
}

TEST_F(QelGridPlay, SurveyPointsLandWhereTheFileSaysAtEveryZoom) {
    // After the record code and an empty field come name, X, Y and height. P2 has an empty height,
    // which is placed as 0.
    const std::string sim = file("p.sim", "G00,01,title\r\nA01,,\"P1\",10,20,5,\r\nA01,,P2,-3.5,0,,\r\n");
    play("answer file " + sim + "\ncall MainForm.SIM1Click\n");
    ASSERT_NE(QelGrid, nullptr);
    EXPECT_EQ(GridSimMode, 1);
    EXPECT_TRUE(QelGrid->isVisible());
    EXPECT_TRUE(QelGrid->SpinEdit1->isHidden());
    EXPECT_EQ(QelGrid->Button1->text().toStdString(), "座標を図面に貼りつける。");
    EXPECT_EQ(QelGrid->Cells().ColWidth(1), (QelGrid->width() - 65) / 4);
    // Cleared so that the 1 expected below can only come from the paste.
    DrawingModified[d] = 0;
    play("call QelGrid.Button1Click\ncheck screen\n");
    // Height of the paper in drawing units. The file's Y is taken off it, so Y 20 lands at top -
    // 20 and Y 0 at top.
    const float top = ScaleDenominator / GroupScale[CurrentGroup] * PaperHeight;
    std::vector<TDrawEntity> p = points();
    ASSERT_EQ(p.size(), 2u);
    // The height changes sign on the way into the drawing: 5 becomes -5.
    EXPECT_EQ(std::vector<float>({p[0].X1, p[0].Y1, p[0].Z1}), std::vector<float>({10, top - 20, -5}));
    EXPECT_EQ(std::vector<float>({p[1].X1, p[1].Y1, p[1].Z1}), std::vector<float>({-3.5f, top, 0}));
    EXPECT_NE(p[0].Step, p[1].Step) << "each point its own undo step";
    EXPECT_EQ(DrawingModified[d], 1);
    // Pasting again adds to the points already there, so the new ones start at index 2.
    play("view 3 0 0\ncall QelGrid.Button1Click\ncheck screen\n");
    p = points();
    ASSERT_EQ(p.size(), 4u) << "twice gives every point twice";
    EXPECT_EQ(p[2].Y1, top - 20) << "the zoom does not move the points";

    // A cell that is no number names its row and adds nothing.
    ClearShownDialogs();
    // Column 3 of row 2 is the Y of P2. Row 1 is still valid, yet the count stays at 4, so one bad
    // row holds back the whole paste.
    play("set QelGrid.StringGrid1.Cell.3.2 north\nanswer ok\ncall QelGrid.Button1Click\n");
    EXPECT_EQ(points().size(), 4u);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs().back().text, "2行目の座標は数値ではありません。");

    // A file without records leaves a header only, and nothing to place.
    play("answer file " + file("none.sim", "G00,01\r\n") + "\ncall MainForm.SIM1Click\ncall QelGrid.Button1Click\n");
    // The one row left is the heading row, so the paste button has no row to read.
    EXPECT_EQ(QelGrid->Cells().RowCount, 1);
    EXPECT_EQ(points().size(), 4u);
}

}  // namespace
