// The palettes' handlers as `qelvra_probe play` reaches them: a button's mouse
// events by their handler names, with the mouse button or the pointer's y,
// and the option dialogs' controls.
#include <QTemporaryDir>
#include <fstream>
#include "support/probe_run.h"

namespace {

// Each row's script is written to a file and handed to its own `play` run on a new drawing, and
// the text of the state lines is compared whole.
TEST(ProbePalettes, HandlersWithAButtonOrAPositionAndDialogControlsAreNames) {
    QTemporaryDir dir;
    // The expected text follows the state commands in order. In the first row a pointer y of 12
    // opens the fly-out and a y of 2 closes it again. In the double-line row nothing types the
    // right offset, so its 90 is what the dialog holds already.
    const struct {
        const char* title;
        const char* script;
        const char* out;
    } cases[] = {
        {"a hover in the band opens the delete fly-out, one above it closes it",
         "call ToolDlg3.SakujoBtnMouseMove.12\nstate SakujoDlgOpen ToolDlg3.SakujoBtn.Down SakujoDlg.Width\n"
         "call ToolDlg3.SakujoBtnMouseMove.2\nstate SakujoDlgOpen\n",
         "SakujoDlgOpen=1\nToolDlg3.SakujoBtn.Down=1\nSakujoDlg.Width=127\nSakujoDlgOpen=0\n"},
        {"a press by its button",
         "set ToolBox3 1\ncall ToolDlg3.SakujoBtnMouseDown.R\nstate ToolMode EditCommand ToolDlg3.Visible\n"
         "call ToolDlg3.SakujoBtnMouseDown.L\nstate ToolDlg3.Visible\n",
         "ToolMode=20\nEditCommand=12\nToolDlg3.Visible=1\nToolDlg3.Visible=0\n"},
        {"a snap toggle and the right-angle options",
         "call ToolDlg1.GridBtnClick\nstate SnapGrid\ncall ToolDlg1.ChokkakuBtnMouseDown.R\n"
         "type ChokkosnapDlg.Edit1 30\ntype ChokkosnapDlg.ComboBox1 45\ncall ChokkosnapDlg.OKBtnClick\n"
         "state BaseCoordAngle OrthoSnapCount ChokkosnapDlgOpen\n",
         "SnapGrid=1\nBaseCoordAngle=30\nOrthoSnapCount=8\nChokkosnapDlgOpen=0\n"},
        {"the double-line dialog's boxes",
         "call TMDIChild.K109Click\ntype WLineDlg.Edit1 120\nset WLineDlg.CheckBox3.Checked 1\n"
         "call WLineDlg.OKBtnClick\nstate DoubleLineLeftOffset DoubleLineRightOffset DoubleAllFigures\n",
         "DoubleLineLeftOffset=120\nDoubleLineRightOffset=90\nDoubleAllFigures=1\n"},
        {"the single-line dialog's marks",
         "call TMDIChild.K83Click\nset SingleLineDlg.RadioGroup2.ItemIndex 2\ncall SingleLineDlg.OKBtnClick\n"
         "state LineStartMark LineEndMark\n",
         "LineStartMark=0\nLineEndMark=2\n"},
    };
    for (const auto& c : cases) {
        // A failed EXPECT lets the loop go on, so the trace tells which row failed.
        SCOPED_TRACE(c.title);
        const QString path = dir.filePath("script.txt");
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before the probe reads it. Opening it also cuts off the previous row's text.
        std::ofstream(path.toStdString(), std::ios::binary) << c.script;
        const ProbeRun run = runProbe({"play", "new", path, "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The comparison is exact: an extra line or another order fails as well.
        EXPECT_EQ(run.out, c.out);
    }
}

}  // namespace
