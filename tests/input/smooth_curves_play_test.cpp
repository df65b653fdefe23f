// The Bezier curve and the open and closed splines played as the user does
// them, from the curve fly-out and the Draw menu: every click, the moves
// between them, a repaint amid the drag and the finish each end with the
// screen as a fresh repaint shows it.
#include <initializer_list>
#include <string>
#include "support/play_fixture.h"

namespace {

class SmoothCurvePlay : public PlayFixture {
public:
    std::string run(const std::string& script) { return play(script); }
};

constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
const std::string Curves = "move 300 300\nmove 301 300\ncall ToolDlg2.JiyuBtnMouseMove.12\n";

// Each step of the gesture followed by `check screen`.
std::string checked(std::initializer_list<const char*> steps) {
    std::string out;
    for (const char* s : steps) out += std::string(s) + "\ncheck screen\n";
    return out;
}

// The gesture from the starter, each step checked, the curve's state, then
// one undo that takes the whole curve back.
std::string drawnAndUndone(SmoothCurvePlay& t, const std::string& choose, const char* state) {
    const std::string gesture = checked({"move 100 200", "click L 100 200", "move 150 120", "move 160 110",
                                         "click L 160 110", "move 200 150", "repaint", "move 240 230",
                                         "click L 240 230", "move 300 190", "move 320 180", "click R 320 180"});
    return t.run(std::string(View) + choose + gesture + "state " + state +
                 " DrawingStep[1]\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
}

TEST_F(SmoothCurvePlay, BezierCurveFromTheCurveFlyout) {
    EXPECT_EQ(drawnAndUndone(*this, Curves + "call jiyuDlg.JiyuBtn7MouseDown.L\n",
                             "ToolMode E1.X1 E1.Y1 E72.X2 E72.Y2 E72.FillColour"),
              "ToolMode=60\nE1.X1=100\nE1.Y1=200\nE72.X2=320\nE72.Y2=180\nE72.FillColour=72\nDrawingStep[1]=2\n"
              "DrawingStep[1]=1\n");
}

TEST_F(SmoothCurvePlay, OpenSplineFromTheCurveFlyout) {
    EXPECT_EQ(drawnAndUndone(*this, Curves + "call jiyuDlg.jiyubtn2MouseDown.L\n",
                             "ToolMode E1.X1 E1.Y1 E54.X2 E54.Y2 E54.FillColour"),
              "ToolMode=35\nE1.X1=100\nE1.Y1=200\nE54.X2=320\nE54.Y2=180\nE54.FillColour=54\nDrawingStep[1]=2\n"
              "DrawingStep[1]=1\n");
}

TEST_F(SmoothCurvePlay, OpenSplineFromTheDrawMenu) {
    EXPECT_EQ(drawnAndUndone(*this, "call TMDIChild.K18Click\n", "ToolMode E54.FillColour"),
              "ToolMode=35\nE54.FillColour=54\nDrawingStep[1]=2\nDrawingStep[1]=1\n");
}

TEST_F(SmoothCurvePlay, ClosedSplineFromTheCurveFlyout) {
    EXPECT_EQ(drawnAndUndone(*this, Curves + "call jiyuDlg.JiyuBtn3MouseDown.L\n",
                             "ToolMode E28.PolyIndex E56.PolyIndex"),
              "ToolMode=36\nE28.PolyIndex=28\nE56.PolyIndex=28\nDrawingStep[1]=2\nDrawingStep[1]=1\n");
}

TEST_F(SmoothCurvePlay, ClosedSplineFromTheDrawMenu) {
    EXPECT_EQ(drawnAndUndone(*this, "call TMDIChild.N7Click\n", "ToolMode E28.PolyIndex E29.PolyIndex"),
              "ToolMode=36\nE28.PolyIndex=28\nE29.PolyIndex=-1\nDrawingStep[1]=2\nDrawingStep[1]=1\n");
}

}  // namespace
