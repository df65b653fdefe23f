// The ellipse tools played as the user does them: chosen from the circle
// and arc fly-outs and the Draw menu, each gesture with the pointer moving
// between its clicks (turning, flipping, doubled with offsets 20 and 5),
// undone after; every gesture ends with the screen as a fresh repaint shows
// it.
#include <string>
#include "support/play_fixture.h"

namespace {

using EllipsePlay = PlayFixture;

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
constexpr const char* Doubled = "set DoubleAllFigures 1\nset DoubleLineLeftOffset 20\nset DoubleLineRightOffset 5\n";

// The figures of the cases before, undone, are freed once the next gesture cuts them off.
TEST_F(EllipsePlay, EachToolFromWhereTheUserChoosesIt) {
    const struct {
        const char* title;
        std::string choose;
        const char* gesture;
        const char* state;
        const char* expected;
        int undos = 1;   // one a generation
    } cases[] = {
        {"by centre from the circle fly-out, turned by the pointer",
         "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn5MouseDown.L\n",
         "click L 200 150\nmove 230 140\nmove 260 120\nclick L 260 120\nmove 300 150\nmove 200 80\nmove 320 90\n"
         "click L 320 90\n",
         "E2.Kind E2.X2 E2.Y2 ToolMode DrawingStep[1]", "E2.Kind=14\nE2.X2=60\nE2.Y2=0.5\nToolMode=4\nDrawingStep[1]=2\n"},
        {"by centre from the Draw menu, doubled", std::string(Doubled) + "call TMDIChild.DaenClick\n",
         "click L 200 150\nmove 250 120\nmove 300 100\nclick L 300 100\nmove 250 250\nmove 100 100\nmove 400 50\n"
         "click L 400 50\n",
         "E5.X2 E6.X2 DrawingStep[1]", "E5.X2=120\nE6.X2=95\nDrawingStep[1]=2\n"},
        {"elliptical arc from the arc fly-out, a repaint before the end",
         "set DoubleAllFigures 0\ncall ToolDlg2.EnkoBtnMouseMove.12\ncall EnkoDlg.Enko4BtnMouseDown.L\n",
         "click L 200 150\nmove 230 140\nmove 260 120\nclick L 260 120\nmove 300 100\nmove 320 90\nclick L 320 90\n"
         "move 280 100\nmove 260 90\nclick L 260 90\nmove 230 60\nrepaint\nmove 210 50\nmove 200 50\nclick L 200 50\n",
         "E1.Kind E1.Z2 ToolStepCounter", "E1.Kind=13\nE1.Z2=90\nToolStepCounter=0\n"},
        {"elliptical arc from the Draw menu, doubled", std::string(Doubled) + "call TMDIChild.K167Click\n",
         "click L 200 150\nmove 260 120\nmove 300 100\nclick L 300 100\nmove 350 80\nmove 400 50\nclick L 400 50\n"
         "move 300 150\nclick L 300 150\nmove 250 100\nmove 200 50\nclick L 200 50\n",
         "E1.X2 E2.X2 DrawingStep[1]", "E1.X2=120\nE2.X2=95\nDrawingStep[1]=3\n", 2},
        {"inscribed from the Draw menu, turned round the corner",
         "set DoubleAllFigures 0\ncall TMDIChild.K51Click\n",
         "click L 100 100\nmove 150 140\nmove 50 50\nmove 200 160\nclick L 200 160\nmove 250 200\nmove 150 250\n"
         "move 50 150\nmove 100 40\nmove 200 160\nclick L 200 160\n",
         "E1.Kind E1.X2 E1.Y2", "E1.Kind=14\nE1.X2=50\nE1.Y2=0.600000024\n"},
        {"inscribed from the circle fly-out, doubled and turning",
         std::string(Doubled) + "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn7MouseDown.L\n",
         "click L 100 100\nmove 150 140\nmove 200 160\nclick L 200 160\nmove 250 200\nmove 50 150\nmove 160 220\n"
         "click L 160 220\n",
         "E5.X2 E6.X2", "E5.X2=70\nE6.X2=45\n"},
        {"on a diameter from the circle fly-out, doubled, the bulge flipping",
         std::string(Doubled) + "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn10MouseDown.L\n",
         "click L 100 100\nmove 200 100\nmove 300 100\nclick L 300 100\nmove 200 150\nmove 200 60\nmove 200 140\n"
         "move 200 150\nclick L 200 150\n",
         "E5.X2 E6.X2 E6.Y2", "E5.X2=120\nE6.X2=95\nE6.Y2=0.473684222\n"},
        {"half ellipse from the arc fly-out, the bulge flipping, a repaint between",
         "set DoubleAllFigures 0\ncall ToolDlg2.EnkoBtnMouseMove.12\ncall EnkoDlg.Enko5BtnMouseDown.L\n",
         "click L 100 100\nmove 200 100\nmove 300 100\nclick L 300 100\nmove 200 150\nmove 200 60\nrepaint\n"
         "move 200 140\nmove 200 50\nclick L 200 50\n",
         "E1.Kind E1.Y2 E1.Z1 ThreePointStep2", "E1.Kind=13\nE1.Y2=-0.5\nE1.Z1=180\nThreePointStep2=0\n"},
        {"half ellipse doubled by 20 and 5",
         std::string(Doubled) + "call ToolDlg2.EnkoBtnMouseMove.12\ncall EnkoDlg.Enko5BtnMouseDown.L\n",
         "click L 100 100\nmove 200 100\nmove 300 100\nclick L 300 100\nmove 200 150\nmove 200 60\nmove 200 150\n"
         "click L 200 150\n",
         "E1.X2 E2.X2 DrawingStep[1]", "E1.X2=120\nE2.X2=95\nDrawingStep[1]=3\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string undo;
        for (int k = 0; k < c.undos; ++k) undo += "call TMDIChild.UndoGo\ncheck screen\n";
        const std::string out = play(std::string(View) + c.choose + c.gesture + "check screen\nstate " + c.state +
                                     "\n" + undo + "state DrawingStep[1]\n");
        EXPECT_EQ(out, std::string(c.expected) + "DrawingStep[1]=1\n");
    }
}

// A right click while the turn is asked cancels: nothing is made, and the
// window's timer takes the band away with its repaint.
TEST_F(EllipsePlay, CancelledTurnLeavesNothing) {
    const std::string out = play(std::string(View) +
                                 "call TMDIChild.DaenClick\nclick L 200 150\nmove 260 120\nclick L 260 120\n"
                                 "move 300 100\nclick R 300 100\ncall TMDIChild.Timer1Timer\ncheck screen\n"
                                 "state DrawingStep[1] FirstPointTaken RotateStepAsked\n");
    EXPECT_EQ(out, "DrawingStep[1]=1\nFirstPointTaken=0\nRotateStepAsked=0\n");
}

// A shape point typed level with a snapped centre whose screen point kept
// a few rounding steps of float: no thickness, refused as a level click is,
// and the next shape point is asked for; no flat ellipse is stored.
TEST_F(EllipsePlay, ATypedShapePointLevelWithTheCentreIsRefused) {
    const std::string snapped = "set SnapHitFirst 1\nset SnapFirstX 200\nset SnapFirstY 150.00003\n";
    const std::string out = play(std::string(View) + "call TMDIChild.DaenClick\nmove 200 150\nclick L 200 150\n" +
                                 snapped + "move 300 150\ntype Edit1 100\ntype Edit2 0\nclick L 300 150\n"
                                 "state Status RotateStepAsked\n" + snapped +
                                 "type Edit1 0\ntype Edit2 50\nclick L 300 150\nstate Status RotateStepAsked\n"
                                 "move 260 100\nclick L 260 100\nmove 300 100\nclick L 300 100\n"
                                 "state E1.Kind E1.X2 E1.Y2 DrawingStep[1]\n");
    EXPECT_EQ(out, "Status=\"楕円の厚みがありません。\"\nRotateStepAsked=0\n"
                   "Status=\"楕円の厚みがありません。\"\nRotateStepAsked=0\n"
                   "E1.Kind=14\nE1.X2=60\nE1.Y2=0.833333313\nDrawingStep[1]=2\n");
}

}  // namespace

