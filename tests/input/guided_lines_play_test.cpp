// Parallel and perpendicular lines and the centre line's last step, played
// as the user does them: the base line picked from the line fly-out or the
// Draw menu, the start and end clicks with the pointer moving between them,
// the right click, the undo; every gesture ends with the screen as a fresh
// repaint shows it.
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";

class GuidedLinesPlay : public PlayFixture {};

struct Direction {
    const char* title;
    const char* base;       // the base line's ends
    const char* pick;       // a point on it
    const char* command;    // the menu item: K107 parallel, K108 perpendicular
    const char* line;       // the line from the start (300, 200) for the end click at (350, 260)
};

class GuidedLineDirections : public GuidedLinesPlay, public testing::WithParamInterface<Direction> {};

TEST_P(GuidedLineDirections, TheLineRunsFromTheStartAlongTheBaseLinesDirection) {
    const Direction& c = GetParam();
    const std::string out = play(std::string(View) + "add Kind=1 " + c.base + " ShapeNo=1\nrepaint\n" +
                                 "call TMDIChild." + c.command + "Click\nclick L " + c.pick + "\ncheck screen\n" +
                                 "state ToolMode\nclick L 300 200\nmove 320 230\nmove 350 260\ncheck screen\n" +
                                 "click L 350 260\ncheck screen\nstate E2.X1 E2.Y1 E2.X2 E2.Y2 E2.ShapeNo ToolMode\n");
    EXPECT_EQ(out, std::string("ToolMode=31\n") + c.line + "E2.ShapeNo=1\nToolMode=31\n");
}

// y grows downward; a slope is rise over run on the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, GuidedLineDirections,
    testing::Values(
        Direction{"vertical, parallel", "X1=100 Y1=100 X2=100 Y2=300", "100 200", "K107",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=300\nE2.Y2=260\n"},
        Direction{"vertical, perpendicular", "X1=100 Y1=100 X2=100 Y2=300", "100 200", "K108",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=350\nE2.Y2=200\n"},
        Direction{"horizontal, parallel", "X1=100 Y1=100 X2=300 Y2=100", "200 100", "K107",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=350\nE2.Y2=200\n"},
        Direction{"horizontal, perpendicular", "X1=100 Y1=100 X2=300 Y2=100", "200 100", "K108",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=300\nE2.Y2=260\n"},
        Direction{"slope 1/2, parallel: the end above or below the pointer", "X1=100 Y1=100 X2=300 Y2=200", "200 150",
                  "K107", "E2.X1=300\nE2.Y1=200\nE2.X2=350\nE2.Y2=225\n"},
        Direction{"slope 1/2, perpendicular (slope -2): the end level with the pointer", "X1=100 Y1=100 X2=300 Y2=200",
                  "200 150", "K108", "E2.X1=300\nE2.Y1=200\nE2.X2=270\nE2.Y2=260\n"},
        Direction{"slope exactly 1 takes the pointer's x", "X1=100 Y1=100 X2=200 Y2=200", "150 150", "K107",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=350\nE2.Y2=250\n"},
        Direction{"slope -1 takes the pointer's x", "X1=100 Y1=200 X2=200 Y2=100", "150 150", "K107",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=350\nE2.Y2=150\n"},
        Direction{"slope 2 takes the pointer's y", "X1=100 Y1=100 X2=150 Y2=200", "125 150", "K107",
                  "E2.X1=300\nE2.Y1=200\nE2.X2=330\nE2.Y2=260\n"}));

TEST_F(GuidedLinesPlay, AReleaseAtTheStartsXMakesALineOfNoLengthThatTheDrawingPassRetires) {
    const std::string out = play(std::string(View) +
                                 "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 ShapeNo=1\nrepaint\n"
                                 "call TMDIChild.K107Click\nclick L 200 100\nclick L 300 200\nmove 300 260\n"
                                 "click L 300 260\ncheck screen\nstate E2.X1 E2.Y1 E2.X2 E2.Y2 DrawingStep[1]\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E2.Step DrawingStep[1]\n");
    EXPECT_EQ(out, "E2.X1=300\nE2.Y1=200\nE2.X2=300\nE2.Y2=200\nDrawingStep[1]=4\nE2.Step=-1\nDrawingStep[1]=1\n");
}

// The base line's pick books a generation of its own with nothing in it. On
// a drawing as read (all of generation 1) the second undo finds nothing to
// take back; the redo gives back the line the first undo took.
TEST_F(GuidedLinesPlay, AnUndoWithNothingLeftAboveTheReadDrawingKeepsTheLineForRedo) {
    const std::string out = play("set DrawingScale[1] 100\nview 100 0 0\n"
                                 "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 ShapeNo=1\nrepaint\n"
                                 "call TMDIChild.K107Click\nclick L 200 100\nclick L 150 200\nmove 200 230\n"
                                 "click L 250 230\ncheck screen\nstate DrawingStep[1] E2.Step\n"
                                 "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n"
                                 "state DrawingStep[1]\ncall TMDIChild.SpeedButton2Click\ncheck screen\n"
                                 "state DrawingStep[1] RedoCount E2.X1 E2.Y1 E2.X2 E2.Y2\n");
    EXPECT_EQ(out, "DrawingStep[1]=3\nE2.Step=3\nDrawingStep[1]=1\n"
                   "DrawingStep[1]=3\nRedoCount=0\nE2.X1=150\nE2.Y1=200\nE2.X2=250\nE2.Y2=200\n");
}

TEST_F(GuidedLinesPlay, TheOffsetBoxesMoveBothEndsByTheTurnedVector) {
    const std::string out = play(std::string(View) +
                                 "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 ShapeNo=1\nrepaint\n"
                                 "call TMDIChild.Label9Click\ntype Edit4 10\ntype Edit5 5\n"
                                 "call TMDIChild.K107Click\nclick L 200 100\nclick L 300 200\nmove 350 230\n"
                                 "click L 350 230\ncheck screen\n"
                                 "set BaseCoordAngle 90\nclick L 300 200\nmove 350 230\nclick L 350 230\ncheck screen\n"
                                 "state E2.X1 E2.Y1 E2.X2 E2.Y2 E3.X1 E3.Y1 E3.X2 E3.Y2\n");
    // The Y box counts upward; turned a quarter, (10, -5) becomes (5, 10).
    EXPECT_EQ(out, "E2.X1=310\nE2.Y1=195\nE2.X2=360\nE2.Y2=195\nE3.X1=305\nE3.Y1=210\nE3.X2=355\nE3.Y2=210\n");
}

TEST_F(GuidedLinesPlay, ThePerpendicularSnapStartsAtTheFootAndTheFirstReleaseEnds) {
    const std::string out = play(std::string(View) +
                                 "add Kind=1 X1=100 Y1=100 X2=300 Y2=200 ShapeNo=1\nrepaint\n"
                                 "call ToolDlg1.SuisenBtnClick\nstate SnapPerpendicular ToolMode EditCommand\n"
                                 "click L 200 150\nstate ToolMode FirstPointTaken\nmove 210 130\nmove 225 100\n"
                                 "check screen\nclick L 225 100\ncheck screen\n"
                                 "state E2.X1 E2.Y1 E2.X2 E2.Y2 ToolMode EditCommand\n");
    EXPECT_EQ(out,
              "SnapPerpendicular=1\nToolMode=20\nEditCommand=31\nToolMode=31\nFirstPointTaken=1\n"
              "E2.X1=200\nE2.Y1=150\nE2.X2=225\nE2.Y2=100\nToolMode=31\nEditCommand=31\n");
}

TEST_F(GuidedLinesPlay, ARightClickGoesBackToPickingABaseLineAndTheMacroHasTheLine) {
    const std::string out = play(std::string(View) +
                                 "add Kind=1 X1=5 Y1=20 X2=100 Y2=20 ShapeNo=1\nset DrawingShapeCounter[1] 6\n"
                                 "set MacroRecording 1\nrepaint\n"
                                 "call ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn4MouseDown.L\nclick L 50 20\nclick L 10 20\nmove 30 25\n"
                                 "click L 30 25\ncheck screen\nstate E2.ShapeNo MacroMemo.Text\n"
                                 "click L 40 60\nmove 60 70\nclick R 60 70\ncheck screen\n"
                                 "state ToolMode EditCommand Status FirstPointTaken DrawingShapeCounter[1]\n");
    EXPECT_EQ(out,
              "E2.ShapeNo=7\nMacroMemo.Text=\"7:LINE(0,10.00,20.00,30.00,20.00,0.00,0.00)\"\n"
              "ToolMode=20\nEditCommand=30\nStatus=\"基準線を選んでください。\"\nFirstPointTaken=0\n"
              "DrawingShapeCounter[1]=7\n");
}

// ---- the centre line's last step ------------------------------------------

// The picks of the two reference lines as they leave the step: the centre
// line's direction in pixels, the start (120, 100), the band's end at the start.
constexpr const char* Picked =
    "set PickLine[0] 0\nset PickLine[1] 0\nset PickLine[2] 200\nset PickLine[3] 100\n"
    "set BaseX 120\nset BaseY 100\nset WorkX2 120\nset WorkY2 100\n"
    "set FirstPointTaken 1\nset ToolBusyFlag 1\nset ToolMode 63\n";

TEST_F(GuidedLinesPlay, TheCentreLineEndsWhereTheBandShowedWhateverTheRelease) {
    const std::string out = play(std::string(View) +
                                 "set CurrentGroup 3\nrepaint\ncall ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn6MouseDown.L\nstate ToolMode EditCommand\nmove 60 60\n" +
                                 Picked + "move 150 130\nmove 180 150\ncheck screen\nclick L 180 150\ncheck screen\n"
                                 "state E1.X1 E1.Y1 E1.X2 E1.Y2 E1.Z1 E1.Z2 E1.Group ToolMode EditCommand Status\n");
    // The direction 1/2 lies nearer the horizontal: the end takes the pointer's x.
    EXPECT_EQ(out, "ToolMode=20\nEditCommand=42\n"
                   "E1.X1=120\nE1.Y1=100\nE1.X2=180\nE1.Y2=130\nE1.Z1=0\nE1.Z2=0\nE1.Group=3\n"
                   "ToolMode=20\nEditCommand=42\nStatus=\"中心基準線を選んでください。\"\n");
}

TEST_F(GuidedLinesPlay, ACentreLineAt45DegreesTakesThePointersXAndNoMoveGivesNoLength) {
    const std::string out =
        play(std::string(View) + "repaint\ncall ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn6MouseDown.L\nmove 60 60\n" + Picked +
             "set PickLine[3] 200\nmove 170 120\nclick L 170 120\ncheck screen\n"
             "move 300 300\nset MacroRecording 1\n" + Picked + "set BaseX 300\nset BaseY 300\nset WorkX2 300\nset WorkY2 300\n"
             "click L 300 300\ncheck screen\nstate E1.X2 E1.Y2 E2.X1 E2.Y1 E2.X2 E2.Y2 MacroMemo.Text\n");
    EXPECT_EQ(out, "E1.X2=170\nE1.Y2=150\nE2.X1=300\nE2.Y1=300\nE2.X2=300\nE2.Y2=300\n"
                   "MacroMemo.Text=\"2:LINE(0,300.00,300.00,300.00,300.00,0.00,0.00)\"\n");
}

TEST_F(GuidedLinesPlay, ARightClickCancelsTheCentreLineAndTheNextClickIsAFirstPick) {
    const std::string out = play(std::string(View) +
                                 "add Kind=1 X1=0 Y1=50 X2=400 Y2=50 ShapeNo=1\nrepaint\n"
                                 "call ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn6MouseDown.L\nmove 60 60\n" + Picked +
                                 "move 150 130\nmove 180 150\nclick R 180 150\ncheck screen\n"
                                 "state Status ToolMode CentreLineFirstPicked DrawingShapeCounter[1]\n"
                                 "click L 200 50\nstate CentreLineFirstPicked Status\n");
    EXPECT_EQ(out, "Status=\"作図キャンセル\"\nToolMode=20\nCentreLineFirstPicked=0\nDrawingShapeCounter[1]=0\n"
                   "CentreLineFirstPicked=1\nStatus=\"次の中心基準線を選んでください。\"\n");
}

}  // namespace
