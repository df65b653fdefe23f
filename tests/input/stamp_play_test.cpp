// The stamp played as the user places it: chosen from the architecture
// fly-out or the Draw menu, the circle following the pointer,
// the Shift key stepping the reference point, Ctrl and Alt clicks, a right
// click that ends the series, undo and redo; every gesture ends with the
// screen as a fresh repaint shows it, no circle left behind.
#include <string>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel; stamps 40 across, set 10 right of the pointer.
constexpr const char* View =
    "set DrawingScale[1] 1\nview 1 0 0\nrepaint\nset Beep 1\n"
    "set StampDiameter 40\nset StampOffsetX 10\nset StampOffsetY 0\nset StampCounter 0\n";
constexpr const char* FlyOut = "call ToolDlg2.KentikuBtnMouseMove.12\n";

}  // namespace

class StampPlayRun : public PlayFixture {
protected:
    std::string run(const std::string& script) { return play(std::string(View) + script); }
};

TEST_F(StampPlayRun, StampsFromTheFlyOutWithShiftCtrlAltAndARightClick) {
    EXPECT_EQ(run(std::string(FlyOut) + "set StampKind 0\nset StampText X\nset StampConstantOnTop 1\n"
                  "call KentikuDlg.KentikuBtn8MouseDown.L\nstate ToolMode Status\n"
                  "move 100 100\ncheck screen\nmove 120 110\ncheck screen\nclick L 120 110\ncheck screen\n"
                  "move 200 110\ncheck screen\nkey Shift\ncheck screen\nmove 210 120\ncheck screen\n"
                  "click L 210 120\ncheck screen\nclick L +ctrl 260 120\ncheck screen\n"
                  "click L +alt 310 120\ncheck screen\nkey Shift\ncheck screen\nkey Shift\ncheck screen\n"
                  "move 330 150\ncheck screen\nclick R 330 150\ncheck screen\n"
                  "state E2.Text E4.Text E6.Text E8.Text E1.X1 E3.X1 StampCounter Status FirstPointTaken\n"
                  "key Shift\ncheck screen\nmove 100 300\ncheck screen\nclick L 100 300\ncheck screen\n"
                  "move 110 300\nclick L 110 300\ncheck screen\nstate E10.Text\n"),
              "ToolMode=48\nStatus=\"左クリック：スタンプの描画、Shiftキー：基準点の変更\"\n"
              "E2.Text=\"X1\"\nE4.Text=\"X2\"\nE6.Text=\"X1\"\nE8.Text=\"X1\"\nE1.X1=110\nE3.X1=180\n"
              "StampCounter=0\nStatus=\"画面のクリックでスタンプを再開します。\"\nFirstPointTaken=0\nE10.Text=\"X1\"\n");
}

TEST_F(StampPlayRun, TheSecondStyleFollowsUndoAndRedo) {
    // The right press runs the dialog, here left with Cancel.
    EXPECT_EQ(run(std::string(FlyOut) + "answer cancel\ncall KentikuDlg.KentikuBtn8MouseDown.R\nstate StampDlgOpen\n"
                  "set StampKind 1\nset StampText SD\nset StampConstantOnTop 1\nset StampCounter 4\n" + FlyOut +
                  "call KentikuDlg.KentikuBtn8MouseDown.L\ncheck screen\n"
                  "move 100 100\ncheck screen\nclick L 100 100\ncheck screen\nmove 160 100\nclick L 160 100\n"
                  "check screen\nstate E1.Kind E2.Kind E3.Text E4.Text E7.Text E8.Text\n"
                  "call TMDIChild.UndoGo\ncheck screen\nstate StampCounter\n"
                  "call TMDIChild.SpeedButton2Click\ncheck screen\nstate StampCounter\n"
                  "move 220 100\nclick L 220 100\ncheck screen\nmove 230 110\nclick R 230 110\ncheck screen\n"
                  "state E11.Text\n"),
              "StampDlgOpen=0\nE1.Kind=2\nE2.Kind=1\nE3.Text=\"5\"\nE4.Text=\"SD\"\nE7.Text=\"6\"\nE8.Text=\"SD\"\n"
              "StampCounter=5\nStampCounter=6\nE11.Text=\"7\"\n");
}

TEST_F(StampPlayRun, FromTheMenuTheFirstClickStartsTheSeries) {
    EXPECT_EQ(run("set StampText X\nset StampConstantOnTop 1\ncall TMDIChild.K141Click\nstate ToolMode Status\n"
                  "move 100 100\ncheck screen\nstate FirstPointTaken\nclick L 100 100\ncheck screen\n"
                  "state DrawingStep[1] Status\nmove 140 120\ncheck screen\nclick L 140 120\ncheck screen\n"
                  "state E2.Text\nanswer cancel\ncall TMDIChild.K143Click\ncheck screen\nclick R 150 120\n"
                  "check screen\n"),
              "ToolMode=48\nStatus=\"Shiftを押すと、基準点が変化します。\"\nFirstPointTaken=0\nDrawingStep[1]=1\n"
              "Status=\"左クリック：スタンプの描画、Shiftキー：基準点の変更\"\nE2.Text=\"X1\"\n");
}
