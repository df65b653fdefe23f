// The pick-and-act command played from each of its starters: the attribute
// fly-out and the menu's base angle, the dimension fly-out's arrowhead and
// triangle area, the sun-shadow study's north, and the equipment fly-out's
// symbols with their settings dialog; then undone. Every gesture ends with
// the screen as a fresh repaint shows it.
#include <string>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel; a horizontal, a slanting and a vertical line.
constexpr const char* Drawing =
    "set DrawingScale[1] 100\nview 100 0 0\ngen\n"
    "add Kind=1 X1=100 Y1=200 X2=500 Y2=200 Colour=255 LineType=1 Width=2 ShapeNo=1\n"
    "add Kind=1 X1=100 Y1=300 X2=300 Y2=100 Colour=0 LineType=1 Width=1 ShapeNo=2\n"
    "add Kind=1 X1=450 Y1=50 X2=450 Y2=350 Colour=16711680 LineType=2 Width=1 ShapeNo=3\n"
    "set ToolMode 1\nrepaint\n";

// One row of the table: script fragments that are joined into a single play. The start and picks
// fragments must end with a newline, because the next command follows directly. The names in shown
// are separated by blanks and stand on one line.
struct Starter {
    const char* title;
    const char* start;   // the user's way to the command
    const char* picks;   // clicks, each followed by check screen
    const char* shown;   // state names
    // Compared with the whole output, so the lines must come in the order of the names in shown. A
    // check screen that passes prints nothing; anything it did print would fail the row.
    const char* want;
};

class PickActStarters : public PlayFixture, public testing::WithParamInterface<Starter> {};

TEST_P(PickActStarters, EachStarterActsOnThePickedLine) {
    const Starter& c = GetParam();
    // The drawing comes first, since it sets the view and the tool that the starter begins from.
    // The state line comes last and reports what remains after the final pick.
    const std::string out = play(std::string(Drawing) + c.start + c.picks + "state " + c.shown + "\n");
    EXPECT_EQ(out, c.want);
}

// Records are numbered from E1 as added, so new ones begin at E4. In the piping row the horizontal
// line picked at 300 leaves E4 and E5 with the label E6; half the gap is 100, so E4 ends at 200.
// The vertical line is picked at 300, 50 from its end at 350, so its lower piece has no room: E7
// ends at 200 and E8 is already the label. Tests are named by position, S0 onwards, so inserting a
// row renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, PickActStarters,
    testing::Values(
        Starter{"base angle from the attribute fly-out, crosshair on",
                "set Jujicursor 1\nset JujicursorActive 1\ncall ToolDlg3.ZokuseiBtnMouseMove.12\n"
                "call ZokuseiDlg.ZokuseiBtn6MouseDown.L\n",
                "move 200 200\nmove 200 201\nclick L 200 200\ncheck screen\nmove 240 160\ncheck screen\n",
                "BaseCoordAngle ToolMode EditCommand", "BaseCoordAngle=45\nToolMode=1\nEditCommand=0\n"},
        Starter{"base angle from the menu", "call TMDIChild.K149Click\n",
                "move 451 300\nclick L 450 300\ncheck screen\n", "BaseCoordAngle ToolMode",
                "BaseCoordAngle=0\nToolMode=1\n"},
        Starter{"the base angle chosen after the arrowhead takes the angle and draws nothing",
                "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn11MouseDown.L\ncall TMDIChild.K149Click\n",
                "move 200 201\nclick L 200 200\ncheck screen\n", "BaseCoordAngle DrawingStep[1] EditCommand2",
                "BaseCoordAngle=45\nDrawingStep[1]=2\nEditCommand2=0\n"},
        Starter{"arrowheads from the dimension fly-out",
                "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn11MouseDown.L\n",
                "move 290 110\nclick L 290 110\ncheck screen\nmove 120 200\nclick L 120 200\ncheck screen\n",
                "E4.X2 E4.Y2 E4.ShapeNo E6.X1 E6.Y1 E6.X2 E6.Y2 EditCommand EditCommand2 DrawingStep[1]",
                "E4.X2=123.223305\nE4.Y2=206.066025\nE4.ShapeNo=2\nE6.X1=100\nE6.Y1=200\nE6.X2=300\nE6.Y2=150\n"
                "EditCommand=38\nEditCommand2=59\nDrawingStep[1]=4\n"},
        Starter{"triangle area from the dimension fly-out",
                "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn10MouseDown.L\n",
                "move 300 200\nclick L 300 200\ncheck screen\n", "ToolMode PickLine[0] PickLine[2] Status",
                "ToolMode=65\nPickLine[0]=100\nPickLine[2]=500\nStatus=\"三角形の頂点を指示してください。\"\n"},
        Starter{"triangle area from the menu", "call TMDIChild.K159Click\n",
                "move 450 100\nclick L 450 100\ncheck screen\n", "ToolMode PickLine[1] PickLine[3]",
                "ToolMode=65\nPickLine[1]=50\nPickLine[3]=350\n"},
        Starter{"true north once the sun-shadow data is ready",
                "set ShadowDataReady 1\nset ShadowPending 0\ncall TMDIChild.K149Click\n",
                "move 450 100\nclick L 450 100\ncheck screen\n", "ShadowAzimuth ShadowPending WorkPointX WorkPointY Status",
                "ShadowAzimuth=90\nShadowPending=1\nWorkPointX=450\nWorkPointY=350\n"
                "Status=\"日影対象建築物を選択してください。\"\n"},
        Starter{"electric symbols from the fly-out",
                "call ToolDlg2.DensetuBtnMouseMove.12\ncall DensetuDlg.DensetuBtn3MouseDown.L\n",
                "move 450 150\nclick L 450 150\ncheck screen\nmove 400 200\nclick L 400 200\ncheck screen\n",
                "E4.Kind E4.X1 E4.Y2 E3.Step EditCommand EditCommand2 DrawingStep[1]",
                "E4.Kind=2\nE4.X1=400\nE4.Y2=200\nE3.Step=3\nEditCommand=38\nEditCommand2=53\nDrawingStep[1]=4\n"},
        Starter{"piping symbols chosen in the dialog, in the current look",
                "set PenColour 65280\nset PenWidth 3\ncall ToolDlg2.DensetuBtnMouseMove.12\n"
                "call DensetuDlg.DensetuBtn2MouseDown.R\nset DensetuNDlg.ComboBox1.ItemIndex 9\n"
                "set DensetuNDlg.ComboBox2.ItemIndex 0\nset DensetuNDlg.CheckBox1.Checked 1\ncall DensetuNDlg.OKBtnClick\n",
                "move 300 200\nclick L 300 200\ncheck screen\nmove 450 300\nclick L 450 300\ncheck screen\n",
                "E1.Step E3.Step E4.X2 E4.Colour E6.Text E6.Pattern E6.X1 E6.Y1 E7.Y2 E8.Text E8.Pattern E8.X1 E8.Y1 "
                "PipeSymbolKind DensetuSenshu DensetuFont",
                "E1.Step=-1\nE3.Step=-1\nE4.X2=200\nE4.Colour=65280\nE6.Text=\"HS\"\nE6.Pattern=0\nE6.X1=250\n"
                "E6.Y1=250\nE7.Y2=200\nE8.Text=\"HS\"\nE8.Pattern=90\nE8.X1=500\nE8.Y1=350\nPipeSymbolKind=9\n"
                "DensetuSenshu=1\nDensetuFont=10\n"}),
    [](const testing::TestParamInfo<Starter>& info) { return "S" + std::to_string(info.index); });

class PickActPlay : public PlayFixture {};

// Two placements on different lines, then two undos. The fly-out is used again between the
// placements, so the second symbol is electric while the first was piping. Before the second undo
// another command is chosen and the pointer moved, so undo must also work after the pick command
// was left.
TEST_F(PickActPlay, PlacementsAreUndoneOneByOneAndTheCommandStays) {
    const std::string out = play(std::string(Drawing) +
                                 "call ToolDlg2.DensetuBtnMouseMove.12\ncall DensetuDlg.DensetuBtn2MouseDown.R\n"
                                 "set DensetuNDlg.ComboBox1.ItemIndex 5\ncall DensetuNDlg.OKBtnClick\n"
                                 "move 300 200\nclick L 300 200\ncheck screen\n"
                                 "call ToolDlg2.DensetuBtnMouseMove.12\ncall DensetuDlg.DensetuBtn3MouseDown.L\n"
                                 "move 450 100\nclick L 450 100\ncheck screen\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E3.Step EditCommand EditCommand2\n"
                                 "call TMDIChild.K130Click\nmove 50 50\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E1.Step DrawingStep[1]\n");
    // The generation starts at 2 and each placement adds one, so the electric symbol restamps the
    // vertical line E3 to 4. The first undo gives it back its 2 and leaves the command ready for
    // another pick. The second brings back the horizontal line E1, which the piping symbol had
    // retired with -1, and returns the drawing's step to 2.
    EXPECT_EQ(out, "E3.Step=2\nEditCommand=38\nEditCommand2=53\nE1.Step=2\nDrawingStep[1]=2\n");
}

}  // namespace
