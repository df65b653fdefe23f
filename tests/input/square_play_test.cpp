// The rectangle by side and the squares played as the user does them:
// chosen from the rectangle fly-out and the Draw menu, each click with the
// pointer moving before it, a typed start, the double lines with their base
// line, a repaint while the side is asked; every gesture and its undo end
// with the screen as a fresh repaint shows it.
#include <QColor>
#include <QImage>
#include <string>
#include "platform/paintbox.h"
#include "window/mdichild.h"
#include "support/play_fixture.h"

namespace {

using SquarePlay = PlayFixture;

// One drawing unit a pixel; the figures stay inside the paper (420 by 297).
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
constexpr const char* Flyout = "call ToolDlg2.SikakuBtnMouseMove.12\n";

TEST_F(SquarePlay, EachToolFromWhereTheUserChoosesIt) {
    const struct {
        const char* title;
        const char* choose;
        const char* gesture;
        const char* state;    // after the gesture; the undone entities of the cases before are freed by then
        const char* expected;
    } cases[] = {
        {"rectangle by side from the fly-out", "call SikakuDlg.SikakuBtn3MouseDown.L\n",
         "click L 100 200\nmove 150 205\nmove 200 200\nclick L 200 200\nstate BaseSideGiven RefPoint1X RefPoint1Y\n"
         "move 180 170\nmove 170 150\nclick L 170 150\n",
         "E5.X1 E5.Y1 E6.X1 E6.Y1 CornerPoints[2] CornerPoints[3] BaseSideGiven DrawingStep[1]",
         "BaseSideGiven=1\nRefPoint1X=200\nRefPoint1Y=200\n"
         "E5.X1=100\nE5.Y1=200\nE6.X1=100\nE6.Y1=150\nCornerPoints[2]=100\nCornerPoints[3]=150\nBaseSideGiven=0\n"
         "DrawingStep[1]=2\n"},
        {"rectangle by side from the Draw menu, its base held level", "set SnapOrtho 1\ncall TMDIChild.K84Click\n",
         "click L 100 100\nmove 150 110\nmove 200 120\nclick L 200 120\nmove 150 180\nclick L 150 180\n",
         "E5.X2 E5.Y2 E7.X1 E7.Y1 StepScreenY", "E5.X2=100\nE5.Y2=180\nE7.X1=200\nE7.Y1=180\nStepScreenY=100\n"},
        {"square by diagonal from the fly-out, doubled by 20 and 5 over its base line",
         "set SnapOrtho 0\nset DoubleAllFigures 1\nset WLineShowBaseLine 1\nset DoubleLineLeftOffset 20\n"
         "set DoubleLineRightOffset 5\ncall ToolDlg2.SikakuBtnMouseMove.12\ncall SikakuDlg.SikakuBtn4MouseDown.L\n",
         "click L 150 150\nmove 200 200\nmove 250 250\nclick L 250 250\n",
         "E1.X1 E1.Y2 E15.X1 E15.Y1 E19.X1 E19.Y1 ToolMode",
         "E1.X1=150\nE1.Y2=150\nE15.X1=130\nE15.Y1=130\nE19.X1=155\nE19.Y1=155\nToolMode=7\n"},
        {"square by centre from the fly-out", "set DoubleAllFigures 0\ncall ToolDlg2.SikakuBtnMouseMove.12\ncall SikakuDlg.SikakuBtn5MouseDown.L\n",
         "click L 300 200\nmove 320 210\nmove 330 200\nclick L 340 220\n", "E1.X1 E1.Y1 VertexX[1] ToolMode",
         "E1.X1=260\nE1.Y1=180\nVertexX[1]=340\nToolMode=12\n"},
        {"square on a side from the Draw menu, doubled, a repaint while the side is asked",
         "set DoubleAllFigures 1\nset WLineShowBaseLine 0\ncall TMDIChild.K85Click\n",
         "click L 100 200\nmove 150 200\nmove 200 200\nclick L 200 200\nmove 150 150\nrepaint\nmove 150 140\n"
         "click L 150 140\n",
         "E5.X1 E5.Y1 E10.X1 E10.Y1 BaseSideGiven ToolBusyFlag",
         "E5.X1=80\nE5.Y1=80\nE10.X1=105\nE10.Y1=105\nBaseSideGiven=0\nToolBusyFlag=0\n"},
    };
    std::string script = std::string(View) + Flyout;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = play(script + c.choose + c.gesture + "check screen\nstate " + c.state +
                                     "\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
        EXPECT_EQ(out, std::string(c.expected) + "DrawingStep[1]=1\n");
        script.clear();
    }
}

TEST_F(SquarePlay, ATypedBaseStartAndARightClickThatCancels) {
    const std::string out =
        play(std::string(View) +
             "call TMDIChild.K84Click\ntype Edit1 50\ntype Edit2 0\nmove 100 100\nclick L 100 100\n"
             "state BasePointX\nmove 200 120\nclick L 200 120\nmove 200 160\nclick R 200 160\n"
             "state BaseSideGiven FirstPointTaken Status\ncheck screen\n");
    EXPECT_EQ(out, "BasePointX=50\nBaseSideGiven=0\nFirstPointTaken=0\nStatus=\"作図キャンセル\"\n");
}

// With the crosshair on, the move after a click repaints and draws again
// what the tools keep on the screen: the square on a side's fixed base side
// comes back once, whether the recovery or the side step's move draws it,
// also after a repaint of its own.
TEST_F(SquarePlay, TheFixedBaseSideComesBackOnceWithTheCrosshair) {
    play(std::string(View) +
         "set Jujicursor 1\nset JujicursorActive 1\nset PenColour 255\ncall TMDIChild.K85Click\n"
         "move 100 200\nclick L 100 200\nmove 200 200\nmove 300 200\nclick L 300 200\n"
         "move 250 260\nmove 251 260\nrepaint\nmove 252 260\nmove 253 260\n");
    EXPECT_EQ(QColor(w->image1->Image().pixel(150, 200)), QColor(Qt::red));
}

}  // namespace
