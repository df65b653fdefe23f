// The curve tools played as the user does them: chosen from the curve
// fly-out, the palette's curve button and the Draw menu; strokes finished
// and thrown away, free-curve corners, pass points and drags, a repaint
// between moves; every gesture ends with the screen as a fresh repaint shows it.
#include <string>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

using CurvePlay = PlayFixture;

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
// Before a fly-out button: the palette button opens the fly-out once the
// pointer has moved over the drawing since the last tool was chosen.
const std::string Curves = "move 300 300\nmove 301 300\ncall ToolDlg2.JiyuBtnMouseMove.12\n";

TEST_F(CurvePlay, EachStarterChoosesItsTool) {
    const struct {
        std::string choose;
        int mode;
    } starters[] = {
        {Curves + "call jiyuDlg.JiyuBtn6MouseDown.L\n", 2},  {"call TMDIChild.N8Click\n", 2},
        {"call ToolDlg2.JiyuBtnMouseDown.L\n", 34},          {"call TMDIChild.K17Click\n", 34},
        {Curves + "call jiyuDlg.JiyuBtn5MouseDown.L\n", 37}, {"call TMDIChild.K46Click\n", 37},
        {Curves + "call jiyuDlg.JiyuBtn4MouseDown.M\n", 38}, {"call TMDIChild.K45Click\n", 38},
    };
    for (const auto& s : starters) {
        SCOPED_TRACE(s.choose);
        // The parabola and the sine curve start again at pass point 1.
        const std::string out = play(std::string(View) + "set ParabolaSineState1 1\n" + s.choose +
                                     "state ToolMode ParabolaSineState1\n");
        const bool passPoints = s.mode == 37 || s.mode == 38;
        EXPECT_EQ(out, "ToolMode=" + std::to_string(s.mode) + "\nParabolaSineState1=" + (passPoints ? "0" : "1") + "\n");
    }
}

// The curves of the cases before, undone, are freed once the next gesture cuts them off.
TEST_F(CurvePlay, EachCurveDrawnAndUndone) {
    const struct {
        const char* title;
        const char* gesture;
        const char* state;
        const char* expected;
    } cases[] = {
        {"a freehand stroke from the Draw menu, a repaint between moves",
         "call TMDIChild.N8Click\nclick L 100 100\nmove 110 104\nmove 120 110\nrepaint\nmove 130 118\n"
         "move 140 120\nclick L 140 120\n",
         "E1.FillColour E4.FillColour E5.FillColour", "E1.FillColour=-1\nE4.FillColour=-4\nE5.FillColour=5\n"},
        {"a free curve from the palette, a repaint between its corners",
         "call ToolDlg2.JiyuBtnMouseDown.L\nclick L 100 100\nmove 150 100\nclick L 200 100\nmove 200 120\n"
         "repaint\nmove 200 130\nclick L 200 140\nmove 220 150\nclick R 220 160\n",
         "E1.Kind E1.X1 E1.Y1 E1.X2 E1.WorkMark", "E1.Kind=5\nE1.X1=180\nE1.Y1=120\nE1.X2=20\nE1.WorkMark=0\n"},
        {"a parabola from the curve fly-out, a repaint while dragging",
         "call jiyuDlg.JiyuBtn5MouseDown.L\nclick L 100 200\nmove 150 200\nclick L 200 200\nmove 200 210\n"
         "repaint\nmove 200 220\nmove 200 230\nclick L 200 230\n",
         "E51.X2 E51.Y2 E101.FillColour", "E51.X2=150\nE51.Y2=230\nE101.FillColour=100\n"},
        {"a sine curve from the Draw menu", "call TMDIChild.K45Click\nclick L 100 200\nclick L 200 200\nmove 200 210\n"
         "move 200 220\nclick L 200 220\n",
         "E27.X1 E27.Y1", "E27.X1=125\nE27.Y1=180\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string gesture = c.gesture;
        if (std::string(c.title).find("fly-out") != std::string::npos) gesture = Curves + gesture;
        const std::string out = play(std::string(View) + gesture + "check screen\nstate " + c.state +
                                     "\ncall TMDIChild.UndoGo\ncheck screen\n");
        EXPECT_EQ(out, c.expected);
    }
}

// Thrown away: a stroke by a right click, a free curve by its cancels, a
// sine curve by a right release while dragging (the timer finishes it).
// An undo amid a freehand stroke (the toolbar's or Ctrl+Z) ends the stroke
// and takes it back whole: the moves after it draw nothing, the next click
// starts a stroke of its own, which is stored and undone by itself.
TEST_F(CurvePlay, AnUndoAmidAFreehandStrokeTakesTheStrokeBackWhole) {
    const std::string out = play(
        std::string(View) + "call TMDIChild.N8Click\nclick L 100 100\nmove 110 104\nmove 120 110\n"
        "move 130 118\ncheck screen\ncall TMDIChild.undo1Click\ncheck screen\nstate FirstPointTaken DrawingStep[1]\n"
        "move 140 120\nmove 150 130\ncheck screen\nclick L 150 130\ncheck screen\n"
        "move 160 135\nmove 170 140\nclick L 170 140\ncheck screen\nstate FirstPointTaken DrawingStep[1]\n"
        "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    EXPECT_EQ(out, "FirstPointTaken=0\nDrawingStep[1]=1\nFirstPointTaken=0\nDrawingStep[1]=2\nDrawingStep[1]=1\n");
    size_t live = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) live += e.Step >= 1 && e.Step <= DrawingStep[d];
    EXPECT_EQ(live, 0u);
}

TEST_F(CurvePlay, CancelledCurvesLeaveNothing) {
    const struct {
        const char* title;
        const char* gesture;
        const char* state;
        const char* expected;
    } cases[] = {
        {"a stroke, a repaint amid it",
         "call TMDIChild.N8Click\nclick L 100 100\nmove 120 110\nrepaint\nmove 140 130\nmove 160 130\n"
         "click R 170 130\n",
         "E1.Step E3.Step DrawingStep[1] Status", "E1.Step=-1\nE3.Step=-1\nDrawingStep[1]=1\nStatus=\"作図キャンセル\"\n"},
        {"a free curve on one line",
         "call TMDIChild.K17Click\nclick L 100 100\nmove 150 100\nclick L 200 100\nmove 250 100\nclick L 300 100\n",
         "FirstPointTaken Status", "FirstPointTaken=0\nStatus=\"同一線キャンセル\"\n"},
        {"a free curve back on its corner",
         "call TMDIChild.K17Click\nclick L 100 100\nclick L 200 150\nmove 210 150\nclick L 200 150\n",
         "FirstPointTaken Status", "FirstPointTaken=0\nStatus=\"同一点キャンセル\"\n"},
        {"a sine curve dragged", "call TMDIChild.K45Click\nclick L 100 200\nclick L 200 200\nmove 200 230\nclick R 200 230\n"
         "tick\n",
         "FirstPointTaken ParabolaSineState1 E1.Kind Status",
         "FirstPointTaken=0\nParabolaSineState1=0\nE1.Kind=1\nStatus=\"作図キャンセル\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = play(std::string(View) + c.gesture + "check screen\nstate " + c.state + "\n");
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
