// The wall played as the user draws it: chosen from the architecture
// fly-out and the Draw menu, the guide following the pointer, a zoom
// between the clicks, a right click that cancels; every gesture and its
// undo end with the screen as a fresh repaint shows it.
#include <string>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel; a wall of framing 20 with studs every 100 and
// finishes 5 + 3 a side.
constexpr const char* View =
    "set DrawingScale[1] 1\nview 1 0 0\nrepaint\nset WallBaseWidth 20\nset sitajip 100\n"
    "set siage1[1] 5\nset siage1[2] 3\nset siage2[1] 5\nset siage2[2] 3\n";

}  // namespace

// The wall chosen by `choose` and drawn by `gesture`, what `state` shows of
// it, then its undo (which leaves the wall's empty first generation for the
// next undo to pass over).
class WallPlayRun : public PlayFixture {
protected:
    std::string drawAndUndo(const std::string& choose, const std::string& gesture, const std::string& state) {
        return play(std::string(View) + choose + gesture + "check screen\nstate " + state +
                    " DrawingStep[1]\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    }
};

TEST_F(WallPlayRun, LightSteelFromTheFlyOut) {
    EXPECT_EQ(drawAndUndo("call ToolDlg2.KentikuBtnMouseMove.12\ncall KentikuDlg.KentikuBtn4MouseDown.L\n",
                          "move 90 100\nclick L 100 100\nmove 150 110\nmove 300 100\nclick L 300 100\n",
                          "E1.Y1 E3.X1 E16.Y1 Status"),
              "E1.Y1=90\nE3.X1=195\nE16.Y1=113\nStatus=\"始点をクリックしてください。(左)\"\nDrawingStep[1]=3\n"
              "DrawingStep[1]=2\n");
}

TEST_F(WallPlayRun, TimberFromTheDrawMenuZoomedBetweenTheClicks) {
    EXPECT_EQ(drawAndUndo("set kabe 1\ncall TMDIChild.K137Click\n",
                          "click L 100 100\nmove 200 120\nview 2 0 0\nmove 205 100\nmove 200 100\nclick L 200 100\n",
                          "E1.X1 E1.X2 E7.X1 E7.Y2"),
              "E1.X1=100\nE1.X2=200\nE7.X1=195\nE7.Y2=110\nDrawingStep[1]=3\nDrawingStep[1]=2\n");
}

TEST_F(WallPlayRun, PanelDrawnUpward) {
    EXPECT_EQ(drawAndUndo("set kabe 2\ncall TMDIChild.K137Click\n",
                          "click L 100 300\nmove 100 250\nmove 100 100\nclick L 100 100\n", "E1.X1 E3.Y1 E3.Y2"),
              "E1.X1=90\nE3.Y1=300\nE3.Y2=300\nDrawingStep[1]=3\nDrawingStep[1]=2\n");
}

TEST_F(WallPlayRun, ARightClickCancelsTheWallAndLeavesNoGuide) {
    const std::string out =
        play(std::string(View) + "call TMDIChild.K137Click\nclick L 100 100\nmove 150 120\nmove 180 130\ncheck screen\n"
             "click R 180 130\ntick\ncheck screen\nstate FirstPointTaken DrawingStep[1] Status\n"
             "move 150 150\nclick L 150 150\nmove 160 150\nclick R 160 150\ntick\ncheck screen\n"
             "state FirstPointTaken\n");
    EXPECT_EQ(out, "FirstPointTaken=0\nDrawingStep[1]=1\nStatus=\"作図キャンセル\"\nFirstPointTaken=0\n");
}

// A start typed before the first click is an absolute point: the band's mark
// says so from the moment the tool is chosen, and once X and Y are typed the
// prompt asks for the click that takes them.
TEST_F(WallPlayRun, ATypedStartIsMarkedAbsoluteAndConfirmedByTheClick) {
    const std::string out = play(std::string(View) + "call TMDIChild.K137Click\ncheck screen\nstate Label5.Caption\n"
                                 "type Edit1 100\nstate Label5.Caption Status\n"
                                 "type Edit2 200\nstate Label5.Caption Status\n"
                                 "move 300 300\nclick L 300 300\ncheck screen\nstate FirstPointTaken\n");
    EXPECT_EQ(out, "Label5.Caption=\" x=\"\nLabel5.Caption=\" x=\"\nStatus=\"TABを押してY値を入力してください。\"\n"
                   "Label5.Caption=\" x=\"\nStatus=\"数値入力確定：作図画面をクリックしてください。\"\n"
                   "FirstPointTaken=1\n");
}
