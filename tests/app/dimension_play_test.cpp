// The dimension tools played as a user gives them: chosen from the palette,
// the fly-out and the menu, clicked, dragged and undone; the screen is
// checked against a fresh repaint after every line.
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
