// The leader line played as the user draws it: chosen from the architecture
// fly-out or Draw > 建築, a text confirmed in the text dialog, the leader
// bent by the pointer and its shelf put out sideways, a zoom between the
// clicks, leader after leader with the same text, a right click that
// cancels; every gesture and its undo end with the screen as a fresh
// repaint shows it.
#include <string>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel at 1/1: the arrow head 2 by 1, texts 10 high.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
constexpr const char* FlyOut = "call ToolDlg2.KentikuBtnMouseMove.12\n";
constexpr const char* Text =
    "type TextDlg.ComboBox1 \"居間\"\nset TextDlg.ComboBox2.ItemIndex 11\ncall TextDlg.TextBtnOKClick\n";

}  // namespace

class LeaderPlayRun : public PlayFixture {
protected:
    std::string run(const std::string& script) { return play(std::string(View) + script); }
};

TEST_F(LeaderPlayRun, LeadersFromTheFlyOutWithTheSameTextAndOneUndoEach) {
    EXPECT_EQ(run(std::string(FlyOut) + "call KentikuDlg.KentikuBtn9MouseDown.L\nstate Status\n" + Text +
                  "state Status FSize\n"
                  "move 100 300\nclick L 100 300\ncheck screen\nstate Status\n"
                  "move 150 240\ncheck screen\nmove 160 240\ncheck screen\nstate ToolAuxFlag\n"
                  "move 250 240\ncheck screen\nclick L 250 240\ncheck screen\n"
                  "state E1.X1 E1.Y1 E1.X2 E1.Y2 E4.X2 E5.Text E5.X1 E5.Y1 E5.LineType Status DrawingStep[1]\n"
                  // The next leader: straight up, the shelf out to the left, a zoom between.
                  "move 400 300\nclick L 400 300\ncheck screen\nmove 402 200\ncheck screen\nmove 415 200\ncheck screen\n"
                  "move 380 201\ncheck screen\nview 2 0 0\nmove 390 200\ncheck screen\nmove 300 201\ncheck screen\n"
                  "click L 300 201\ncheck screen\nstate E6.X1 E6.Y1 E6.X2 E6.Y2 E9.X2 E10.Text E10.Y1 DrawingStep[1]\n"
                  "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n"),
              "Status=\"文字を入力し、確定ボタンまたは閉じるボタンを押してください。\"\n"
              "Status=\"矢印位置を指示してください。\"\nFSize=100\n"
              "Status=\"文字挿入位置まで引き出し線をドラッグしてください。(右クリック：作図キャンセル)\"\n"
              "ToolAuxFlag=1\n"
              "E1.X1=100\nE1.Y1=300\nE1.X2=135\nE1.Y2=240\nE4.X2=250\nE5.Text=\"居間\"\nE5.X1=255\nE5.Y1=245\n"
              "E5.LineType=100\nStatus=\"矢印位置を指示してください。\"\nDrawingStep[1]=2\n"
              "E6.X1=400\nE6.Y1=300\nE6.X2=400\nE6.Y2=201\nE9.X2=300\nE10.Text=\"居間\"\nE10.Y1=206\n"
              "DrawingStep[1]=3\n"
              "DrawingStep[1]=2\n");
}

// The menu keeps an arrow length of 0: the head is two strokes across.
TEST_F(LeaderPlayRun, ARightClickFromTheMenuCancelsAndTheBendGoesBackAboveIt) {
    EXPECT_EQ(run(std::string("set ArrowLength 0\ncall TMDIChild.K142Click\nstate Status ToolMode ArrowLength\n") + Text +
                  "move 200 200\nclick L 200 200\ncheck screen\nmove 250 140\ncheck screen\nmove 265 140\ncheck screen\n"
                  "move 320 140\ncheck screen\nstate ToolAuxFlag\nmove 237 120\ncheck screen\nstate ToolAuxFlag\n"
                  "click R 237 120\ntick\ncheck screen\nstate FirstPointTaken ToolAuxFlag PreviewDrawn Status DrawingStep[1]\n"
                  "move 300 300\nclick L 300 300\ncheck screen\nmove 330 300\ncheck screen\nclick L 330 300\ncheck screen\n"
                  "state E1.X2 E1.Y2 E2.X2 E2.Y2 DrawingStep[1]\n"),
              "Status=\"\"\nToolMode=47\nArrowLength=0\nToolAuxFlag=1\nToolAuxFlag=0\n"
              "FirstPointTaken=0\nToolAuxFlag=0\nPreviewDrawn=0\nStatus=\"作図キャンセル\"\nDrawingStep[1]=1\n"
              "E1.X2=330\nE1.Y2=300\nE2.X2=300\nE2.Y2=299.5\nDrawingStep[1]=2\n");
}
