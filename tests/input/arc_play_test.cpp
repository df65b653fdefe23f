// The arc tools played as the user does them: chosen from the palette's arc
// button, the circle and arc fly-outs, the Draw menu and the stretch
// fly-out's 曲線化; each gesture with the pointer moving between its clicks,
// undone after; every gesture ends with the screen as a fresh repaint shows it.
#include <ostream>
#include <string>
#include "support/play_fixture.h"

namespace {

using ArcPlay = PlayFixture;

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
constexpr const char* Steps = "state ToolMode ArcStartAsked RotateStepAsked ThreePointStep2 ThreePointStep3 ToolStepCounter\n";
// Before a fly-out button: its palette button opens the fly-out once the
// pointer has moved over the drawing since the last tool was chosen.
const std::string Arcs = "move 300 300\nmove 301 300\ncall ToolDlg2.EnkoBtnMouseMove.12\n";
const std::string Circles = "move 300 300\nmove 301 300\ncall ToolDlg2.EnBtnMouseMove.12\n";
constexpr const char* Stale =
    "set ArcStartAsked 1\nset RotateStepAsked 1\nset ThreePointStep2 1\nset ThreePointStep3 1\nset ToolStepCounter 3\n";

TEST_F(ArcPlay, EachStarterChoosesItsToolAfresh) {
    const struct {
        std::string choose;
        int mode;
    } starters[] = {
        {"call ToolDlg2.EnkoBtnMouseDown.L\n", 27},
        {"call TMDIChild.K130Click\n", 27},
        {Arcs + "call EnkoDlg.Enko2BtnMouseDown.L\n", 41},
        {"call TMDIChild.K310Click\n", 41},
        {Arcs + "call EnkoDlg.Enko3BtnMouseDown.L\n", 29},
        {"call TMDIChild.K131Click\n", 29},
        {Circles + "call EnDlg.EnBtn5MouseDown.L\n", 4},
        {Arcs + "call EnkoDlg.Enko4BtnMouseDown.L\n", 61},
        {Circles + "call EnDlg.EnBtn7MouseDown.L\n", 11},
        {Circles + "call EnDlg.EnBtn10MouseDown.L\n", 68},
        {Arcs + "call EnkoDlg.Enko5BtnMouseDown.L\n", 69},
    };
    for (const auto& s : starters) {
        SCOPED_TRACE(s.choose);
        const std::string out = play(std::string(View) + Stale + s.choose + Steps);
        EXPECT_EQ(out, "ToolMode=" + std::to_string(s.mode) +
                           "\nArcStartAsked=0\nRotateStepAsked=0\nThreePointStep2=0\nThreePointStep3=0\nToolStepCounter=0\n");
    }
}

// The figures of the cases before, undone, are freed once the next gesture cuts them off.
TEST_F(ArcPlay, EachFigureDrawnAndUndone) {
    const struct {
        const char* title;
        const char* gesture;
        const char* state;
        const char* expected;
    } cases[] = {
        {"an arc from the palette's button",
         "call ToolDlg2.EnkoBtnMouseDown.L\nclick L 200 200\nmove 230 210\nmove 260 200\nclick L 260 200\n"
         "move 260 196\nmove 240 160\nmove 200 130\nclick L 200 130\n",
         "E1.Kind E1.X2 E1.Z1 E1.Z2 ToolAuxFlag ArcCentreX", "E1.Kind=5\nE1.X2=60\nE1.Z1=0\nE1.Z2=90\nToolAuxFlag=1\nArcCentreX=60\n"},
        {"a double arc from the Draw menu",
         "set WLineShowBaseLine 0\nset DoubleAllFigures 1\nset DoubleLineLeftOffset 20\nset DoubleLineRightOffset 5\n"
         "call TMDIChild.K130Click\nclick L 200 200\nmove 230 210\nmove 260 200\nclick L 260 200\n"
         "move 260 204\nmove 240 260\nmove 150 200\nclick L 150 200\nset DoubleAllFigures 0\n",
         "E1.X2 E2.X2 E2.Z1 E2.Z2", "E1.X2=80\nE2.X2=55\nE2.Z1=180\nE2.Z2=360\n"},
        {"a sector from the arc fly-out",
         "set BrushPattern 0\nset BrushColour 0xFF\n"
         "call ToolDlg2.EnkoBtnMouseMove.12\ncall EnkoDlg.Enko3BtnMouseDown.L\nclick L 200 200\nmove 230 210\n"
         "move 260 200\nclick L 260 200\nmove 260 196\nmove 200 150\nmove 150 220\nclick L 150 220\n"
         "set BrushPattern 1\n",
         "E1.Kind E1.X2 E1.Z1 E1.BrushStyle", "E1.Kind=9\nE1.X2=60\nE1.Z1=0\nE1.BrushStyle=1\n"},
        {"a three-point arc from the Draw menu, a repaint before the third",
         "call TMDIChild.K310Click\nclick L 150 200\nmove 200 210\nclick L 250 200\nmove 200 230\nrepaint\n"
         "move 200 240\nmove 200 250\nclick L 200 250\n",
         "E1.Kind E1.X1 E1.Y1 E1.X2 E1.Z1 E1.Z2", "E1.Kind=5\nE1.X1=200\nE1.Y1=200\nE1.X2=50\nE1.Z1=180\nE1.Z2=360\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = play(std::string(View) + c.gesture + "check screen\nstate " + c.state +
                                     "\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
        EXPECT_EQ(out, std::string(c.expected) + "DrawingStep[1]=1\n");
    }
}

// 曲線化 from the stretch fly-out: a line bent by a click, another by a
// typed bulge, each taken back by one undo.
TEST_F(ArcPlay, LinesBentFromTheStretchFlyoutAndUndone) {
    const std::string out = play(std::string(View) +
                                 "set PenColour 0xFF\ncall TMDIChild.LineClick\nclick L 100 100\nmove 300 100\n"
                                 "click L 300 100\nclick L 100 300\nmove 300 300\nclick L 300 300\n"
                                 "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn5MouseDown.L\n"
                                 "move 200 100\nclick L 200 100\nstate ToolMode EditCommand2 InputPhase\n"
                                 "move 200 20\nmove 200 0\nclick L 200 0\ncheck screen\n"
                                 "state ToolMode EditCommand E1.Kind E1.Y1 E1.Z1 E1.Z2 E1.Y2\n"
                                 "move 200 300\nclick L 200 300\nmove 200 320\ntype Edit1 100\nclick L 200 330\n"
                                 "check screen\nstate E2.Kind E2.X1 E2.Y1 E2.X2\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E2.Kind E1.Kind\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E1.Kind E1.Y2\n");
    EXPECT_EQ(out,
              "ToolMode=41\nEditCommand2=45\nInputPhase=4\n"
              "ToolMode=20\nEditCommand=45\nE1.Kind=5\nE1.Y1=100\nE1.Z1=0\nE1.Z2=180\nE1.Y2=2\n"
              "E2.Kind=5\nE2.X1=200\nE2.Y1=300\nE2.X2=100\n"
              "E2.Kind=1\nE1.Kind=5\n"
              "E1.Kind=1\nE1.Y2=100\n");
}

// An undo while 曲線化 or 頂点追加 waits in its drawing tool takes back the
// pick and the wait with it: the click after changes no line, and the command
// picks a line afresh.
struct HandOver {
    const char* title;
    const char* choose;
    const char* stepAfterUndo;   // the vertex's pick books a generation, the bend's does not
    const char* state;           // of the line changed by the second pick and the click at (200, 0)
    const char* changed;
};
void PrintTo(const HandOver& h, std::ostream* os) { *os << h.title; }

class HandOverUndone : public ArcPlay, public ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOverUndone, TheClickAfterChangesNoLineAndANewPickDoes) {
    const HandOver& c = GetParam();
    const std::string clickAbove = "move 200 10\nmove 200 0\nclick L 200 0\ncheck screen\n";
    const std::string out =
        play(std::string(View) + "set PenColour 0xFF\ncall TMDIChild.LineClick\nclick L 100 100\nmove 300 100\n"
                                 "click L 300 100\n" + c.choose +
             "move 200 100\nclick L 200 100\nmove 200 40\nmove 200 20\ncall TMDIChild.UndoGo\ncheck screen\n"
             "state ToolMode EditCommand2 FirstPointTaken\n" + clickAbove +
             "state E1.Kind E1.Step E1.Colour E1.X1 E1.Y1 E1.X2 E1.Y2 DrawingStep[1]\n"
             "move 200 100\nclick L 200 100\nmove 200 40\n" + clickAbove + "state " + c.state + "\n");
    EXPECT_EQ(out, std::string("ToolMode=20\nEditCommand2=0\nFirstPointTaken=0\n") +
                       "E1.Kind=1\nE1.Step=2\nE1.Colour=255\nE1.X1=100\nE1.Y1=100\nE1.X2=300\nE1.Y2=100\n" +
                       "DrawingStep[1]=" + c.stepAfterUndo + "\n" + c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HandOverUndone,
    ::testing::Values(
        // The circle through (100, 100), (300, 100) and (200, 0): its centre
        // lies on x = 200 with 100² + (y - 100)² = y², so y = 100, radius 100.
        HandOver{"bend", "call TMDIChild.K116Click\n", "2", "E1.Kind E1.X1 E1.Y1 E1.X2",
                 "E1.Kind=5\nE1.X1=200\nE1.Y1=100\nE1.X2=100\n"},
        // The line retired, its halves meeting at the click.
        HandOver{"vertex", "call TMDIChild.K158Click\n", "3", "E1.Step E2.X1 E2.Y1 E2.X2 E2.Y2 E3.X1 E3.Y1 E3.X2 E3.Y2",
                 "E1.Step=-1\nE2.X1=100\nE2.Y1=100\nE2.X2=200\nE2.Y2=0\nE3.X1=200\nE3.Y1=0\nE3.X2=300\nE3.Y2=100\n"}),
    [](const ::testing::TestParamInfo<HandOver>& info) { return std::string(info.param.title); });

// The arc by centre and the sector take their start and end from the
// pointer or a snap: numbers typed into the band while they wait for those
// leave the tool's own prompt, which claims no typed point.
TEST_F(ArcPlay, TypedNumbersClaimNoPointTheArcDoesNotTake) {
    const std::string typed = "type Edit1 100\ntype Edit2 0\nstate Status\n";
    for (const char* choose : {"call TMDIChild.K130Click\n", "call TMDIChild.K131Click\n"}) {
        SCOPED_TRACE(choose);
        const std::string out = play(std::string(View) + choose + "move 200 200\nclick L 200 200\nmove 250 200\n" +
                                     typed + "move 260 200\nclick L 260 200\nmove 230 150\n" + typed +
                                     "move 200 140\nclick L 200 140\nstate ArcStartAsked FirstPointTaken\n");
        EXPECT_EQ(out.find("数値入力確定"), std::string::npos) << out;
        EXPECT_EQ(out.find("TABを押して"), std::string::npos) << out;
        EXPECT_NE(out.find("ArcStartAsked=0\nFirstPointTaken=0\n"), std::string::npos) << out;
    }
}

}  // namespace

