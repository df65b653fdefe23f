// A tool chosen from the drawing palette as the user does it, played by
// qelvra_probe: the hover and the press, then the pointer over the drawing.
#include <QTemporaryDir>
#include <fstream>
#include "support/probe_run.h"

TEST(ToolSyncPlay, ThePaletteButtonStaysDownAndLabel7NamesTheToolAfterTheMoves) {
    QTemporaryDir dir;
    const QString path = dir.filePath("script.txt");
    std::ofstream(path.toStdString(), std::ios::binary)
        << "call ToolDlg2.EnkoBtnMouseMove.12\ncall ToolDlg2.EnkoBtnMouseDown.L\n"
           "state ToolMode ToolSwitched Label7.Caption\n"
           // The first move drops the last tool's leftovers and ends there;
           // the next one shows the tool.
           "move px 300 300\nstate ToolSwitched Label7.Caption\n"
           "move px 301 300\nstate ToolDlg2.EnkoBtn.Down Label7.Caption ToolDisplayStale\n";
    const ProbeRun r = runProbe(QStringList{"play", "new", path, "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "ToolMode=27\nToolSwitched=1\nLabel7.Caption=\"\"\n"
              "ToolSwitched=0\nLabel7.Caption=\"\"\n"
              "ToolDlg2.EnkoBtn.Down=1\nLabel7.Caption=\"円弧\"\nToolDisplayStale=0\n");
}
