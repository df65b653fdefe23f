// The dimension tools played as a user gives them: chosen from the palette,
// the fly-out and the menu, clicked, dragged and undone; the screen is
// checked against a fresh repaint after every line. Points typed into the
// band count as clicked ones; before a gesture's first point they are
// absolute, whatever gesture was cancelled before, and the band says so.
#include <QTemporaryDir>
#include <fstream>
#include "support/probe_run.h"

namespace {

ProbeRun play(const QTemporaryDir& dir, const std::string& script) {
    const QString path = dir.filePath("script.txt");
    std::ofstream(path.toStdString(), std::ios::binary) << script;
    return runProbe(QStringList{"play", "new", path, "-"});
}

}  // namespace

TEST(DimensionPlay, ChainsAndPicksFromThePaletteTheFlyoutAndTheMenu) {
    QTemporaryDir dir;
    // 1/100 at 2 pixels a millimetre: a gap of 1 mm is 100, a spacing of 5 mm 500.
    const std::string view = "set DrawingScale[1] 100\nset SunpoOff 1\nset SunpoKankaku 5\nview 2 -5000 -5000\n";
    const struct {
        const char* title;
        const char* script;
        const char* out;
    } cases[] = {
        {"a horizontal chain from the palette: base, end, drag, one more; undo takes the last back",
         "call ToolDlg2.SelectDimensionTool\nmove 20000 20000\nclick L 0 0\nclick L 1000 300\nmove 1000 -250\n"
         "move 1000 -500\nclick L 1000 -500\nclick L 2500 -250\n"
         "state E1.Y1 E1.Y2 E3.Kind E3.X2 E3.Y2 E5.Kind E5.X1 E5.X2 DimPointCount RefPoint1X\n"
         "call TMDIChild.UndoGo\nstate E5.Step DrawingStep[1] DimPointCount RefPoint1X DimPointsSet\n",
         "E1.Y1=-100\nE1.Y2=-500\nE3.Kind=8\nE3.X2=1000\nE3.Y2=-500\nE5.Kind=8\nE5.X1=1000\nE5.X2=2500\n"
         "DimPointCount=2\nRefPoint1X=2500\nE5.Step=3\nDrawingStep[1]=2\nDimPointCount=1\nRefPoint1X=1000\nDimPointsSet=1\n"},
        {"the aligned tool from the fly-out; a right click ends its chain",
         "call ToolDlg2.SunpoBtnMouseMove.12\nstate DimensionFlyoutOpen\ncall SunpoDlg.SunpoBtn3MouseDown.L\n"
         "state ToolMode DimensionFlyoutOpen\nmove 20000 20000\nclick L 0 0\nclick L 3000 4000\nmove 300 -200\n"
         "move 400 -300\nclick L 400 -300\nstate E3.Kind E3.X1 E3.Y1 E3.Pattern\nclick R 0 0\nstate DimPointsSet ToolMode\n",
         "DimensionFlyoutOpen=1\nToolMode=53\nDimensionFlyoutOpen=0\nE3.Kind=8\nE3.X1=400\nE3.Y1=-300\nE3.Pattern=-53\nDimPointsSet=0\n"
         "ToolMode=53\n"},
        {"the radius from the Draw menu picks a circle; a miss says so",
         "gen\nadd Kind=2 X1=-1000 Y1=-1000 X2=1000 Y2=1000\nrepaint\ncall TMDIChild.K146Click\nmove 20000 20000\n"
         "click L 1000 0\nstate E2.Kind E2.X1 E2.X2 E2.Pattern\nclick L 5000 5000\nstate Status\n",
         "E2.Kind=8\nE2.X1=1000\nE2.X2=0\nE2.Pattern=0\nStatus=\"円または円弧が見つかりません。\"\n"},
        {"the dimension settings from the palette's right press",
         "call ToolDlg2.SunpoBtnMouseDown.R\nset SunpoNDlg.CheckBox1.Checked 0\nset SunpoNDlg.RadioGroup1.ItemIndex 0\n"
         "call SunpoNDlg.OKBtnClick\nstate hikidasisen SunpoOff SunpoNDlgOpen\n",
         "hikidasisen=1\nSunpoOff=0\nSunpoNDlgOpen=0\n"},
    };
    for (const auto& c : cases) {
        const ProbeRun r = play(dir, view + c.script);
        EXPECT_EQ(r.exitCode, 0) << c.title << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.title;
    }
}

TEST(DimensionPlay, TypedPointsMakeADimensionAndAWallStartsWhereTypedAfterACancel) {
    QTemporaryDir dir;
    // A3 at 1/100: a typed y counts up from the paper's lower edge, 29700 below the top.
    const std::string view = "set DrawingScale[1] 100\nset DrawingPaperWidth[1] 420\nset DrawingPaperHeight[1] 297\n"
                             "set SunpoOff 1\nset SunpoKankaku 5\nview 2 0 0\n";
    const struct {
        const char* title;
        const char* script;
        const char* out;
    } cases[] = {
        {"a horizontal dimension from two typed points, then the drag",
         "call ToolDlg2.SelectDimensionTool\nmove 20000 20000\n"
         "type Edit1 1000\ntype Edit2 1000\nstate Label5.Caption\nclick L 20000 20000\n"
         "type Edit1 4000\ntype Edit2 1000\nclick L 20000 20000\nmove 2500 27000\nmove 2500 27500\nclick L 2500 27500\n"
         "check screen\nstate E3.Kind E3.X1 E3.X2 E3.Y1 E1.X1 E1.Y1 E2.X1\n",
         "Label5.Caption=\" x=\"\nE3.Kind=8\nE3.X1=1000\nE3.X2=4000\nE3.Y1=27500\nE1.X1=1000\nE1.Y1=28600\nE2.X1=4000\n"},
        {"a wall cancelled by a right click; chosen again, its typed start is absolute",
         "call TMDIChild.K137Click\nmove 1000 1000\nmove 1000 1001\nclick L 2000 2000\nmove 3000 2000\nclick R 3000 2000\n"
         "tick\ncall TMDIChild.K137Click\n"
         "type Edit1 5950\ntype Edit2 8330\nstate Label5.Caption\nclick L 4000 4000\nstate BaseX BaseY\n"
         // Once the start is taken, the band is relative to it again.
         "move 9000 8000\nstate Label5.Caption\nclick L 9000 8000\ncheck screen\n",
         "Label5.Caption=\" x=\"\nBaseX=5950\nBaseY=21370\nLabel5.Caption=\" X=\"\n"},
    };
    for (const auto& c : cases) {
        const ProbeRun r = play(dir, view + c.script);
        EXPECT_EQ(r.exitCode, 0) << c.title << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.title;
    }
}

// Dimensions a file brings lying just off upright and running down: the
// first picture after the open draws them from the ends they turn to, as
// every later repaint does.
TEST(DimensionPlay, AFilesDownwardDimensionsShowAtOnceAsARepaintShowsThem) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("upright.qls").toStdString();
    const std::string made = dir.filePath("make.txt").toStdString();
    std::ofstream(made, std::ios::binary)
        << "set DrawingScale[1] 1\nview 1 0 0\ngen\n"
           "add Kind=8 X1=200 Y1=100 X2=201.1 Y2=250 Colour=255 LineType=12 Width=1\n"
           "add Kind=8 X1=300.3 Y1=60 X2=301.4 Y2=277.7 Colour=0 LineType=9 Width=1\n";
    const ProbeRun saved = runProbe(QStringList{"play", "new", QString::fromStdString(made), QString::fromStdString(file)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const ProbeRun r = play(dir, "answer file " + file + "\ncall MainForm.K22Click\ntick 3\nwindow 2\ncheck screen\n"
                                 "state E1.Pattern E2.Pattern\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "E1.Pattern=90\nE2.Pattern=90\n");
}
