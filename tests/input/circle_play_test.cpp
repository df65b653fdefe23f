// The circle tools played as the user does them: chosen from the palette,
// the circle fly-out, the Draw and Modify menus; each gesture with the
// pointer moving between its clicks, undone after; every gesture ends with
// the screen as a fresh repaint shows it.
#include <string>
#include "support/play_fixture.h"

namespace {

using CirclePlay = PlayFixture;

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";

TEST_F(CirclePlay, EachToolFromWhereTheUserChoosesIt) {
    const struct {
        const char* title;
        const char* choose;
        const char* gesture;
        const char* state;    // after the gesture; the undone entities of the cases before are freed by then
        const char* expected;
    } cases[] = {
        {"by centre from the palette", "call ToolDlg2.EnBtnMouseDown.L\n",
         "click L 200 150\nmove 220 160\nmove 240 180\nclick L 240 180\n", "E1.Kind E1.X1 E1.Y2 DrawingStep[1]",
         "E1.Kind=2\nE1.X1=150\nE1.Y2=200\nDrawingStep[1]=2\n"},
        {"by diameter from the fly-out, doubled by 20 and 5",
         "set DoubleAllFigures 1\nset DoubleLineLeftOffset 20\nset DoubleLineRightOffset 5\n"
         "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn2MouseDown.L\n",
         "click L 150 150\nmove 200 170\nmove 250 150\nclick L 250 150\n", "E5.X1 E6.X1 ToolMode DrawingStep[1]",
         "E5.X1=130\nE6.X1=155\nToolMode=6\nDrawingStep[1]=2\n"},
        {"inscribed from the Draw menu, the band across the axes", "call TMDIChild.K129Click\n",
         "click L 200 200\nmove 250 240\nmove 230 150\nmove 150 170\nmove 260 260\nclick L 260 260\n",
         "E1.X1 E1.Y1 E1.X2 E1.Y2", "E1.X1=200\nE1.Y1=200\nE1.X2=260\nE1.Y2=260\n"},
        {"three points from the Draw menu, a repaint before the third", "call TMDIChild.K10Click\n",
         "click L 100 200\nmove 150 200\nclick L 200 200\nmove 160 240\nrepaint\nmove 150 250\nclick L 150 250\n",
         "E1.X1 E1.Y1 ThreePointStep2", "E1.X1=100\nE1.Y1=150\nThreePointStep2=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = play(std::string(View) + c.choose + c.gesture + "check screen\nstate " + c.state +
                                     "\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n"
                                     "set DoubleAllFigures 0\n");
        EXPECT_EQ(out, std::string(c.expected) + "DrawingStep[1]=1\n");
    }
}

// A text placed turned and underlined leaves its font on the paint box; the
// red crosses of the three points are written upright on their points all
// the same, so the first cross written again at the second click lies on
// itself, within the mark a repaint takes off, and is not left behind.
TEST_F(CirclePlay, ThreePointCrossesStayUprightAfterATurnedText) {
    play(std::string(View) +
         "call TMDIChild.N17Click\ntype TextDlg.ComboBox1 \"AB\"\nset TextDlg.RadioButton3.Checked 1\n"
         "set TextDlg.CheckBox4.Checked 1\n"
         "call TextDlg.TextBtnOKClick\nmove px 300 300\nclick L px 300 300\nmove px 250 290\n"
         "click L px 250 290\nmove px 320 260\nclick L px 320 260\ncheck screen\ncheck preview\n"
         "call TMDIChild.K10Click\n"
         "click L px 100 200\nmove px 150 200\ncheck screen\ncheck preview\n"
         "click L px 200 200\nmove px 160 240\ncheck screen\ncheck preview\n"
         "click L px 150 250\ncheck screen\ncheck preview\n");
}

// A brush-filled circle's face is drawn by the incremental draw otherwise
// than by a full repaint at its edge pixels, so the holes are cut into a
// filled rectangle; the same holds for the face of a second hole, so the
// screen is checked after the first.
TEST_F(CirclePlay, CutOutFromTheModifyMenuHoleByHole) {
    const std::string out = play(std::string(View) +
                                 "set BrushPattern 0\ncall TMDIChild.K15Click\n"
                                 "click L 100 100\nmove 300 300\nclick L 300 300\nmove 301 300\nclick L 300 300\n"
                                 "call TMDIChild.K165Click\nmove 100 170\nclick L 100 170\n"
                                 "state ToolMode EditCommand2\n"
                                 "click L 200 170\nmove 210 170\nmove 220 170\nclick L 220 170\ncheck screen\n"
                                 "click L 200 240\nmove 205 240\nmove 210 240\nclick L 210 240\n"
                                 "state PlacementCount\n");
    EXPECT_EQ(out, "ToolMode=9\nEditCommand2=48\nPlacementCount=2\n");
}

}  // namespace
