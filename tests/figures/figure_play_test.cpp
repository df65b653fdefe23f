// The figure library played as a user does it: a line picked and registered
// with File > 図形登録 and "新規登録", the new file found with File > 図形選択
// and placed twice, larger, until a right click; every gesture ends with
// the screen as a fresh repaint shows it.
#include <filesystem>
#include <string>
#include "platform/files.h"
#include "support/play_fixture.h"

namespace {

using FigurePlay = PlayFixture;

TEST_F(FigurePlay, RegisteredBrowsedAndPlacedTwiceWithoutTrail) {
    const std::string dir = MakePrivateTempDir();
    const std::string out = play(
        "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n"
        "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 Colour=255 LineType=1 Width=1\nrepaint\n"
        "set ZukeiInitialDir " + dir + "\n"
        "call MainForm.K4Click\n"
        "drag L px 50 50 px 250 200\ncheck screen\n"
        "click R px 100 100\ncheck screen\n"
        "state ZukeiDlg.Caption\n"
        "answer file " + dir + "/chair\n"
        "call ZukeiDlg.SpeedButton4Click\nstate ZukeiRegistered\n"
        "call ZukeiDlg.Button1Click\n"
        "call MainForm.K3Click\n"
        "set ZukeiDlg.FileListBox1.ItemIndex 0\n"
        "call ZukeiDlg.FileListBox1Click\n"
        "type ZukeiDlg.Edit5 2\n"
        "call ZukeiDlg.Button1Click\n"
        "state ToolMode FigureScaleX\n"
        "move px 300 250\nmove px 320 260\ncheck screen\n"
        "key Shift\ncheck screen\n"
        "click L px 320 260\ncheck screen\n"
        "move px 400 280\nmove px 420 300\nclick L px 420 300\ncheck screen\n"
        "click R px 420 300\ncheck screen\n"
        "state ToolMode DrawingStep[1] E2.X1 E2.X2 E3.X1 E3.Y1\n"
        "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    EXPECT_EQ(out,
              "ZukeiDlg.Caption=\"図形登録\"\nZukeiRegistered=-1\nToolMode=56\nFigureScaleX=2\n"
              "ToolMode=20\nDrawingStep[1]=3\nE2.X1=320\nE2.X2=520\nE3.X1=420\nE3.Y1=300\nDrawingStep[1]=2\n");
    EXPECT_TRUE(std::filesystem::exists(dir + "/chair.QLS"));
}

}  // namespace
