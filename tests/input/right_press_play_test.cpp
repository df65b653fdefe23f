// The right-press commands played from their starters: the picks, the press
// that runs the command, then another tool, undo and redo. Every gesture ends
// with the screen as a fresh repaint shows it.
#include <string>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel.
constexpr const char* Preamble = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";

// One row is a whole session written as script text. The four script parts are joined as they
// stand, so each command needs its own line end, and coordinates in the gestures have to match
// those of the drawing.
struct Played {
    const char* title;
    // Not only add lines: the filled rectangles are drawn with the rectangle tool, clicks
    // included. Records are later named E1, E2 and so on in list order, so the number of records
    // made here decides which name the first new one gets.
    const char* drawing;   // add lines
    const char* start;     // the user's way to the command
    // The last click runs the command, and a screen check stands before it, so the marks of the
    // picks are compared with a fresh repaint as well.
    const char* picks;     // then the press that runs it
    // Names separated by spaces, without a line end. The same names are read all three times, so
    // they must exist after the undo too; they do, because an undone record stays in the list.
    const char* shown;     // state names after the run, after undo and after redo
    // Three blocks, one for each reading, joined without a break. For compose, E1.X2 reads 200
    // after the run, 300 after undo and 200 after redo. The screen checks add nothing here when
    // they pass.
    const char* want;
};

class RightPressPlay : public PlayFixture, public testing::WithParamInterface<Played> {};

// Compares the whole output as one string, so a failed screen check or an extra line fails the row
// just as a wrong value does.
TEST_P(RightPressPlay, RunsUndoesAndRedoes) {
    const Played& c = GetParam();
    const std::string shown = std::string("state ") + c.shown + "\n";
    // The order matters: the tool mode and a repaint come before the starter, and the pointer is
    // moved so that the command begins with it over the drawing. After the first reading another
    // tool is chosen, and only then come undo and redo, so both work without the command being
    // active.
    const std::string out = play(std::string(Preamble) + c.drawing + "set ToolMode 1\nrepaint\nmove 550 380\n" + c.start + c.picks +
                                 "check screen\n" + shown + "call ToolDlg2.SikakuBtnClick\nmove 550 380\n" +
                                 "call TMDIChild.UndoGo\ncheck screen\n" + shown +
                                 "call TMDIChild.SpeedButton2Click\ncheck screen\n" + shown);
    EXPECT_EQ(out, c.want);
}

// Two lines of their own shapes, a rectangle of four edges.
constexpr const char* Lines =
    "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=1\n"
    "add Kind=1 X1=100 Y1=150 X2=200 Y2=150 Colour=0 LineType=2 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=2\n";

// Two filled rectangles side by side, drawn with the rectangle tool: a face
// and an outline of four edges each.
constexpr const char* Filled =
    "set BrushPattern 0\nset BrushColour 65280\ncall TMDIChild.K15Click\nclick L 100 100\nmove 200 200\n"
    "click L 200 200\nmove 201 200\nclick L 200 200\ncheck screen\ncall TMDIChild.K15Click\nclick L 300 100\n"
    "move 400 200\nclick L 400 200\nmove 401 200\nclick L 400 200\ncheck screen\n";

// A 3D quadrilateral and an upright line across it.
constexpr const char* Quadrilateral =
    "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Z1=0 Z2=-1000 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=-1 ShapeNo=1\n"
    "add Kind=1 X1=300 Y1=100 X2=300 Y2=200 Z1=-1000 Z2=-2000 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=-2 ShapeNo=1\n"
    "add Kind=1 X1=300 Y1=200 X2=100 Y2=200 Z1=-2000 Z2=-3000 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=-3 ShapeNo=1\n"
    "add Kind=1 X1=100 Y1=200 X2=100 Y2=100 Z1=-3000 Z2=0 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=4 ShapeNo=1\n"
    "add Kind=1 X1=200 Y1=50 X2=200 Y2=250 Z1=0 Z2=0 Colour=16711680 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=2\n";

// After undo a new record keeps its step and is out of the drawing only because DrawingStep is
// lower: in the group row E3.Step stays 3 while DrawingStep falls to 2. Changes made in place are
// really reversed, as with E1.Z1 in the height row. Each filled rectangle has eight records, so
// E17 is the first one remade at the front; sent to the back, eight new records at the head push
// the old E9 to E17. In the second clean-up row the drag encloses only the two lines at y = 100,
// so the status counts 2.
INSTANTIATE_TEST_SUITE_P(
    Table, RightPressPlay,
    testing::Values(
        Played{"3D compose from the 3D fly-out", Quadrilateral,
               "call TMDIChild.K3D1Click\ncall ToolDlg2.D3BtnMouseMove.12\ncall D3Dlg.D3Btn6MouseDown.L\nmove 540 370\n",
               "drag L 10 10 590 390\ncheck screen\nclick R 550 380\n", "E1.X2 E6.X1 E6.Z1 E9.Z2 DrawingStep[1]",
               "E1.X2=200\nE6.X1=200\nE6.Z1=-500\nE9.Z2=-500\nDrawingStep[1]=3\nE1.X2=300\nE6.X1=200\nE6.Z1=-500\n"
               "E9.Z2=-500\nDrawingStep[1]=2\nE1.X2=200\nE6.X1=200\nE6.Z1=-500\nE9.Z2=-500\nDrawingStep[1]=3\n"},
        Played{"group", Lines, "call TMDIChild.K58Click\n", "drag L 50 50 250 200\ncheck screen\nclick R 400 300\n",
               "E3.ShapeNo E4.ShapeNo E3.Step DrawingStep[1]",
               "E3.ShapeNo=1\nE4.ShapeNo=1\nE3.Step=3\nDrawingStep[1]=3\nE3.ShapeNo=1\nE4.ShapeNo=1\nE3.Step=3\nDrawingStep[1]=2\nE3.ShapeNo=1\nE4.ShapeNo=1\nE3.Step=3\nDrawingStep[1]=3\n"},
        Played{"ungroup of a dimension",
               "add Kind=8 X1=100 Y1=200 X2=400 Y2=200 Z1=250 Z2=190 Colour=255 LineType=3 Width=1 Text=300 "
               "PolyIndex=0 ShapeNo=1\n",
               "call TMDIChild.K59Click\n", "drag L 50 150 450 250\ncheck screen\nclick R 500 350\n",
               "E1.Kind E1.Colour E2.Kind E4.Kind E4.Text DrawingStep[1]",
               "E1.Kind=1\nE1.Colour=32768\nE2.Kind=6\nE4.Kind=4\nE4.Text=\"300\"\nDrawingStep[1]=3\nE1.Kind=8\nE1.Colour=255\nE2.Kind=6\nE4.Kind=4\nE4.Text=\"300\"\nDrawingStep[1]=2\nE1.Kind=1\nE1.Colour=32768\nE2.Kind=6\nE4.Kind=4\nE4.Text=\"300\"\nDrawingStep[1]=3\n"},
        Played{"explode", Filled, "call TMDIChild.K34Click\n", "drag L 50 50 250 250\ncheck screen\nclick R 500 350\n",
               "E1.Kind E5.PolyIndex E5.FillColour E6.ShapeNo DrawingStep[1]",
               "E1.Kind=0\nE5.PolyIndex=0\nE5.FillColour=0\nE6.ShapeNo=4\nDrawingStep[1]=5\nE1.Kind=1\nE5.PolyIndex=-1\nE5.FillColour=65280\nE6.ShapeNo=1\nDrawingStep[1]=4\nE1.Kind=0\nE5.PolyIndex=0\nE5.FillColour=0\nE6.ShapeNo=4\nDrawingStep[1]=5\n"},
        Played{"draw order to the front", Filled, "call TMDIChild.K44Click\nmove 100 150\n",
               "click L 100 150\ncheck screen\nclick R 500 350\n", "E1.Kind E17.Step E17.ShapeNo E17.X1 DrawingStep[1]",
               "E1.Kind=0\nE17.Step=7\nE17.ShapeNo=1\nE17.X1=100\nDrawingStep[1]=7\nE1.Kind=1\nE17.Step=7\nE17.ShapeNo=1\nE17.X1=100\nDrawingStep[1]=6\nE1.Kind=0\nE17.Step=7\nE17.ShapeNo=1\nE17.X1=100\nDrawingStep[1]=7\n"},
        Played{"draw order to the back", Filled, "call TMDIChild.K44Click\nmove 300 150\n",
               "click L 300 150\ncheck screen\nclick L 500 350\n", "E1.Step E1.X1 E17.Kind DrawingStep[1]",
               "E1.Step=7\nE1.X1=300\nE17.Kind=0\nDrawingStep[1]=7\nE1.Step=7\nE1.X1=300\nE17.Kind=1\nDrawingStep[1]=6\nE1.Step=7\nE1.X1=300\nE17.Kind=0\nDrawingStep[1]=7\n"},
        Played{"line clean-up", Lines,
               "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 "
               "ShapeNo=3\ncall TMDIChild.K150Click\n",
               "drag L 50 50 250 200\ncheck screen\nclick R 400 300\n", "E1.Step E3.Kind E3.Step Status",
               "E1.Step=2\nE3.Kind=0\nE3.Step=0\nStatus=\"対象線数:3 残り:1 1本の線を整理しました。\"\nE1.Step=2\nE3.Kind=1\nE3.Step=2\nStatus=\"\"\nE1.Step=2\nE3.Kind=0\nE3.Step=0\nStatus=\"\"\n"},
        Played{"line clean-up under and over lines not picked",
               "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=1\n"
               "add Kind=1 X1=150 Y1=50 X2=150 Y2=300 Colour=0 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=2\n"
               "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=3\n"
               "add Kind=1 X1=120 Y1=60 X2=180 Y2=140 Colour=65280 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=4\n",
               "call TMDIChild.K150Click\n", "drag L 50 80 250 120\ncheck screen\nclick R 400 300\n",
               "E1.Colour E2.Colour E3.Kind E4.Colour Status",
               "E1.Colour=255\nE2.Colour=0\nE3.Kind=0\nE4.Colour=65280\nStatus=\"対象線数:2 残り:1 1本の線を整理しました。\"\n"
               "E1.Colour=255\nE2.Colour=0\nE3.Kind=1\nE4.Colour=65280\nStatus=\"\"\n"
               "E1.Colour=255\nE2.Colour=0\nE3.Kind=0\nE4.Colour=65280\nStatus=\"\"\n"},
        Played{"height labels",
               "add Kind=1 X1=100 Y1=200 X2=400 Y2=200 Colour=255 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 "
               "ShapeNo=1\nadd Kind=4 X1=87.5 Y1=212.5 X2=120 Y2=200 Colour=0 LineType=100 FillColour=50 Width=0 "
               "BrushStyle=0 DrawMode=0 Pattern=0 PolyIndex=0 ShapeNo=2 Text=1,3\n"
               "add Kind=4 X1=387.5 Y1=212.5 X2=420 Y2=200 Colour=0 LineType=100 FillColour=50 Width=0 "
               "BrushStyle=0 DrawMode=0 Pattern=0 PolyIndex=0 ShapeNo=3 Text=2\n",
               "call TMDIChild.KJWC25D3D1Click\n", "drag L 50 150 450 250\ncheck screen\nclick R 500 350\n",
               "E1.Z1 E1.Z2 E4.Z1 E4.Z2 DrawingStep[1]",
               "E1.Z1=-1000\nE1.Z2=-2000\nE4.Z1=-1000\nE4.Z2=-3000\nDrawingStep[1]=3\nE1.Z1=0\nE1.Z2=0\nE4.Z1=-1000\nE4.Z2=-3000\nDrawingStep[1]=2\nE1.Z1=-1000\nE1.Z2=-2000\nE4.Z1=-1000\nE4.Z2=-3000\nDrawingStep[1]=3\n"}),
    [](const testing::TestParamInfo<Played>& info) { return "P" + std::to_string(info.index); });

}  // namespace
