// The rectangle tools played as the user does them: chosen from the palette,
// its fly-out and the menus, the three clicks with the pointer moving
// between them, a typed turn, the cut-out picked and cut, the undo after
// each; the screen ends as a fresh repaint shows it.
#include "app/mainform.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/requests.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

class RectanglePlay : public PlayFixture {
protected:
    // The back image equals a fresh repaint of it.
    void expectScreenAsRepainted() {
        const QImage back = w->BackImage->Image().copy();
        ViewRebuild = 1;
        w->Image1Paint();
        EXPECT_EQ(back, w->BackImage->Image());
    }
};

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";

TEST_F(RectanglePlay, ByDiagonalFromThePaletteTurnedByATypedAngleAndUndone) {
    const std::string out = play(std::string(View) +
                                 "call ToolDlg2.SikakuBtnMouseDown.L\n"
                                 "click L 200 200\nmove 250 230\nmove 300 260\nclick L 300 260\n"
                                 "state RotateStepAsked InputPhase RectSideX RectSideY\n"
                                 "move 250 300\ntype Edit1 90\nclick L 250 300\n"
                                 "state RotateStepAsked InputPhase RectCos RectSin E5.X2 E5.Y2 E5.PolyIndex "
                                 "DrawingStep[1]\n"
                                 "call TMDIChild.UndoGo\nstate E5.Step DrawingStep[1]\n");
    EXPECT_EQ(out,
              "RotateStepAsked=1\nInputPhase=5\nRectSideX=100\nRectSideY=-60\n"
              "RotateStepAsked=0\nInputPhase=1\nRectCos=-2.50827884e-20\nRectSin=-1\nE5.X2=200\nE5.Y2=100\n"
              "E5.PolyIndex=-1\nDrawingStep[1]=2\n"
              "E5.Step=2\nDrawingStep[1]=1\n");
    expectScreenAsRepainted();
}

// A second corner on the first gives no rectangle: the click is not taken,
// and the tool still waits for the second corner.
TEST_F(RectanglePlay, ASecondCornerOnTheFirstMakesNothing) {
    const std::string out = play(std::string(View) +
                                 "call ToolDlg2.SikakuBtnMouseDown.L\n"
                                 "click L 200 200\nmove 200 200\nclick L 200 200\n"
                                 "state RotateStepAsked FirstPointTaken\n"
                                 "move 300 260\nclick L 300 260\nmove 400 260\ntype Edit1 0\nclick L 400 260\n"
                                 "state E1.X1 E1.Y1 E1.X2 E1.Y2 DrawingStep[1]\n");
    EXPECT_EQ(out, "RotateStepAsked=0\nFirstPointTaken=1\nE1.X1=200\nE1.Y1=200\nE1.X2=300\nE1.Y2=200\n"
                   "DrawingStep[1]=2\n");
}

TEST_F(RectanglePlay, ByCentreFromTheFlyoutAndTheMenuDoubleLined) {
    const std::string out = play(std::string(View) +
                                 "call ToolDlg2.SikakuBtnMouseMove.12\ncall SikakuDlg.SikakuBtn2MouseDown.L\n"
                                 "state ToolMode Status\n"
                                 "set DoubleAllFigures 1\nset DoubleLineLeftOffset 10\nset DoubleLineRightOffset 5\n"
                                 "click L 100 100\nmove 130 80\nmove 150 70\nclick L 150 70\nmove 151 70\n"
                                 "move 150 70\nclick L 150 70\n"
                                 "state E11.X1 E11.Y1 E11.PolyIndex E15.X1 E15.Y1 DrawingStep[1]\n"
                                 "call TMDIChild.UndoGo\nstate E11.Step\n"
                                 "set DoubleAllFigures 0\ncall TMDIChild.K16Click\nstate ToolMode\n");
    EXPECT_EQ(out,
              "ToolMode=22\nStatus=\"長方形の中心を指示してください。(左クリック)\"\n"
              "E11.X1=40\nE11.Y1=140\nE11.PolyIndex=-1\nE15.X1=55\nE15.Y1=125\nDrawingStep[1]=2\n"
              "E11.Step=2\nToolMode=22\n");
    expectScreenAsRepainted();
}

TEST_F(RectanglePlay, CutOutFromTheModifyMenuHoleByHole) {
    const std::string out = play(std::string(View) +
                                 "set BrushPattern 0\ncall TMDIChild.K15Click\n"
                                 "click L 100 100\nmove 300 250\nclick L 300 250\nmove 301 250\nclick L 300 250\n"
                                 "call TMDIChild.K164Click\nmove 100 170\nclick L 100 170\n"
                                 "state ToolMode EditCommand2 PlacementCount\n"
                                 "click L 150 150\nmove 200 200\nclick L 200 200\nmove 201 200\nclick L 200 200\n"
                                 "state PlacementCount E18.PolyIndex E26.PolyIndex InputPhase\n"
                                 "call TMDIChild.UndoGo\nstate PlacementCount E18.Step\n");
    EXPECT_EQ(out,
              "ToolMode=3\nEditCommand2=47\nPlacementCount=0\n"
              "PlacementCount=1\nE18.PolyIndex=10\nE26.PolyIndex=4\nInputPhase=1\n"
              "PlacementCount=0\nE18.Step=-1\n");
    // The picked face the undo brings back is drawn by the incremental draw,
    // which fills its edge pixels otherwise than a full repaint: no screen check.
}

// A line drawn after the figure crosses it and both holes: the rebuilt
// figure comes after the line in the list, so its face lies over the line
// but for the holes, after each cut as after a fresh repaint.
TEST_F(RectanglePlay, CutOutOfAFigureUnderALaterLine) {
    const std::string out = play(std::string(View) +
                                 "set BrushPattern 0\nrepaint\ncall TMDIChild.K15Click\n"
                                 "click L 100 100\nmove 300 250\nclick L 300 250\nmove 301 250\nclick L 300 250\n"
                                 "call TMDIChild.LineClick\nclick L 50 175\nmove 350 175\nclick L 350 175\n"
                                 "call TMDIChild.K164Click\nmove 100 130\nclick L 100 130\n"
                                 "click L 150 150\nmove 200 200\nclick L 200 200\nmove 201 200\nclick L 200 200\n"
                                 "click L 220 160\nmove 260 190\nclick L 260 190\nmove 261 190\nclick L 260 190\n"
                                 "state PlacementCount E9.Step E9.Y1\ncheck screen\n");
    EXPECT_EQ(out, "PlacementCount=2\nE9.Step=3\nE9.Y1=175\n");
}

}  // namespace
