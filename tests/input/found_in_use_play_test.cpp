// Faults a user met tool by tool, each a short script played as the user
// does it: what the screen shows after each gesture is what a repaint
// draws, and the tool does what it is there for.
#include <string>
#include <QImage>
#include <QTextEdit>
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "palettes/tooldlg2.h"
#include "support/play_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"
#include "support/pasted_picture.h"

namespace {

using FoundInUse = PlayFixture;

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
// A black line across the middle, drawn by a repaint.
constexpr const char* BlackLine =
    "add Kind=1 X1=50 Y1=100 X2=350 Y2=100 LineType=1 Colour=0 Text=\" \"\nrepaint\n";

// A circle filled red before them in the list: a repaint leaves its solid brush to what follows.
constexpr const char* FilledCircle =
    "add Kind=2 X1=300 Y1=300 X2=40 Y2=40 LineType=1 Colour=0 BrushStyle=1 FillColour=255 Text=\" \"\nrepaint\n";

// A red line on layer 2 and the gradation of the next face drawn.
constexpr const char* GradationOverALine =
    "add Kind=1 X1=60 Y1=140 X2=300 Y2=140 LineType=1 Colour=255 Layer=1 Text=\" \"\nrepaint\nset FillMode 5\n"
    "set GradationColorA 255\nset GradationColorB 16711680\nset GradationAngle 4500\n";

// A red face of four lines as the 3D tools leave it, one fill number on every edge.
const std::string FaceIn3D =
    "add Kind=1 X1=120 Y1=100 X2=220 Y2=100 PolyIndex=-1 ShapeNo=1 FillNo=1 Colour=255 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 X2=220 Y2=180 PolyIndex=-2 ShapeNo=1 FillNo=1 Colour=255 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 X2=120 Y2=180 PolyIndex=-3 ShapeNo=1 FillNo=1 Colour=255 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 X2=120 Y2=100 PolyIndex=4 ShapeNo=1 FillNo=1 Colour=255 LineType=1 Width=1 BrushStyle=2\n";

// The linear gradation of the next face drawn: it keeps the brush style of an
// unfilled outline.
constexpr const char* LinearGradation =
    "set FillMode 3\nset GradationColorA 255\nset GradationColorB 16711680\nset GradationAngle 4500\n";

// A filled rectangle drawn by its tool, picked for a cut-out after a figure
// given by its edges is added over it: the face takes the pick hatch.
std::string PickedUnder(const std::string& edges) {
    // The pieces are joined with no separator, so the edges text has to end in a newline or its
    // last record would run into the repaint line. The rectangle is drawn first, with BrushPattern
    // 0 for a filled face, and the added edges follow it in the list; E1 therefore remains a
    // record of the rectangle, and its colour at the end tells whether the pick took. The picking
    // click at 200 140 lies on the rectangle's right side, x=200 between y=100 and y=180, well
    // inside the figure from 40 to 260 that the callers lay over it.
    return "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\n"
           "click L px 200 180\nmove px 201 180\nclick L px 200 180\ncheck screen\n" +
           edges + "repaint\ncheck screen\nset BrushPattern 1\ncall TMDIChild.K166Click\nclick L px 200 140\n"
           "check screen\nstate E1.Colour\n";
}
// A blue elliptical arc of shape 5.
constexpr const char* BlueArc =
    "add Kind=13 X1=160 Y1=180 X2=60 Y2=0.375 Z1=0 Z2=90 LineType=1 Colour=16711680 Text=\" \" ShapeNo=5\n"
    "repaint\n";

// An aligned dimension between two clicks a pixel off upright, its line put
// on the right, then a repaint: a redraw leaves it as it was drawn.
std::string NearUprightDimension(const char* first, const char* second) {
    // Wrapping the first literal in std::string is what makes the chain compile, since two char
    // pointers cannot be added. Each argument is an "x y" pair as text, without the px word, and
    // the second is used twice: the pointer is moved there before it clicks there. With 339 83 and
    // 340 200 the points are 1 pixel apart across and 117 down, and the pattern expected is a
    // plain 90 in either click order. The state line comes after the repaint, so it reads what the
    // redraw left in the record.
    return std::string("call TMDIChild.K123Click\nclick L px ") + first + "\ncheck screen\nmove px " + second +
           "\nclick L px " + second + "\ncheck screen\nmove px 358 93\nclick L px 358 93\ncheck screen\n"
           "repaint\ncheck screen\nstate E3.Kind E3.Pattern\n";
}

// A row is filled by position in braces, so the order of the fields is the order of the three
// values in each row of the table; a new field belongs at the end, or every row has to change with
// it. The script and the expected text are std::string because several rows build them with plus
// signs, from shared pieces such as BlackLine or from numbers turned into text, and a row must own
// the result of such a sum.
struct Case {
    // A plain pointer is enough here because each title is a string literal, which lives as long
    // as the program. A title put together at run time would need a std::string instead, as the
    // pointer would outlive its text. The title states the behaviour the row holds the tool to, in
    // words with spaces, commas and apostrophes, so it could not serve as a test name, which may
    // hold letters, digits and underscores.
    const char* title;
    // Each line of it is one command, and the view set before it has one drawing unit a pixel, so
    // there 100 means the same with or without the px word. A row that changes the view must mind
    // the difference: the door row sets the scale to 100 and then clicks at 8000 11500, in drawing
    // units and not in pixels. Records are numbered from E1 in the order they are added or drawn,
    // so an added line put in front shifts the numbers in the row's state lines.
    std::string script;     // after the view; each gesture is followed by `check screen`
    // One name=value line for each item, in the order the state lines ask for them, with text
    // values in quotes and a newline after the last. A row without a state line expects the empty
    // string. The numbers can be worked out from the script: the double polyline clicked from 100
    // 100 to 200 100 and down to 200 200, with offsets of 10, has its inner line at Y=110 ending
    // at X=190, and its outer one at Y=90 ending at X=210.
    std::string expected;   // what its `state` lines print
};

// GoogleTest wants a fixture that also derives from WithParamInterface before TEST_P can hand it a
// row. It is a class of its own, beside the FoundInUse alias, because the single tests further
// down use TEST_F on that name and one suite cannot mix the two kinds. Both rest on the same
// PlayFixture, so a script behaves alike in the table and in a single test. GoogleTest builds a
// new fixture object for each row, and no row may count on what another has drawn.
class FoundInUseCases : public FoundInUse, public testing::WithParamInterface<Case> {};

// The body runs once for each row of the table, and a row that fails does not keep the others from
// running. Two things are asked of a row: that its check screen lines hold along the way, and that
// the values printed at the end are those expected. A tool can meet one and miss the other, such
// as a line that looks right on the screen but is stored with a wrong end, which is why many rows
// have both.
TEST_P(FoundInUseCases, TheScreenIsARepaintsAndTheToolDoesItsWork) {
    // The row belongs to GoogleTest, which keeps it for as long as the test runs, so a reference
    // is enough and the long script is not copied. It is const because the row is shared input and
    // the test has no reason to write to it.
    const Case& c = GetParam();
    // The view goes in front in the same call, so the script's first gesture already finds the
    // scale, the origin and a fresh repaint. A row that needs another view sets it again in its
    // own script, and the later setting holds. Comparing the whole printed text, and not single
    // values, means that a value printed too many, one left out or a changed order fails the row
    // too. Where the expected text is empty the comparison says that nothing was printed, and the
    // row's weight lies on its check screen lines.
    EXPECT_EQ(play(std::string(View) + c.script), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FoundInUseCases,
    testing::Values(
        Case{"a red circle over a black line lays its pixels as a repaint does",
             std::string(BlackLine) +
                 "set PenColour 255\ncall TMDIChild.K9Click\nclick L 150 100\nmove 180 100\nmove 200 100\n"
                 "click L 200 100\ncheck screen\nstate E2.Kind E2.BrushStyle\n",
             "E2.Kind=2\nE2.BrushStyle=2\n"},
        Case{"a double circle's grey base over a black line lays its pixels as a repaint does",
             std::string(BlackLine) +
                 "set DoubleAllFigures 1\nset WLineShowBaseLine 1\nset DoubleLineLeftOffset 10\n"
                 "set DoubleLineRightOffset 10\ncall TMDIChild.K9Click\nclick L 150 100\nmove 180 100\n"
                 "move 200 100\nclick L 200 100\ncheck screen\n",
             ""},
        Case{"the centre circle in the clear line style leaves no band",
             "set LineStyle 5\ncall TMDIChild.K9Click\nclick L 150 100\nmove 180 100\nmove 200 100\n"
             "click L 200 100\ncheck screen\n",
             ""},
        Case{"the circle by diameter in the clear line style leaves no band",
             "set LineStyle 5\ncall TMDIChild.K8Click\nclick L 150 100\nmove 180 100\nmove 200 100\n"
             "click L 200 100\ncheck screen\n",
             ""},
        Case{"a line one pixel long is drawn as a repaint draws it",
             "call TMDIChild.LineClick\nclick L 100 100\nmove 101 100\nclick L 101 100\ncheck screen\n"
             "state E1.X1 E1.X2\n",
             "E1.X1=100\nE1.X2=101\n"},
        Case{"a parallel line one pixel long is drawn as a repaint draws it",
             "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 LineType=1 Colour=0 Text=\" \" ShapeNo=1\nrepaint\n"
             "call TMDIChild.K107Click\nclick L 200 100\ncheck screen\nclick L 300 200\nmove 301 200\n"
             "click L 301 200\ncheck screen\nstate E2.X1 E2.X2\n",
             "E2.X1=300\nE2.X2=301\n"},
        Case{"a double polyline's level-then-upright corner makes its offset lines",
             "set DoubleAllFigures 1\nset DoubleLineLeftOffset 10\nset DoubleLineRightOffset 10\n"
             "call TMDIChild.N10Click\nclick L 100 100\nmove 150 100\nmove 200 100\nclick L 200 100\n"
             "move 200 150\nmove 200 200\nclick L 200 200\ncheck screen\nmove 250 200\nclick R 300 200\n"
             "check screen\nstate E1.X1 E1.Y1 E1.X2 E1.Y2 E2.X1 E2.Y1 E2.X2 E2.Y2\n",
             "E1.X1=100\nE1.Y1=110\nE1.X2=190\nE1.Y2=110\nE2.X1=100\nE2.Y1=90\nE2.X2=210\nE2.Y2=90\n"},
        Case{"angle measuring from the Draw menu measures",
             "add Kind=1 X1=50 Y1=200 X2=350 Y2=200 LineType=1 Colour=0 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=50 X2=200 Y2=350 LineType=1 Colour=0 Text=\" \"\nrepaint\n"
             "call TMDIChild.K132Click\nstate ToolStepCounter\nclick L 100 200\ncheck screen\n"
             "click L 200 100\ncheck screen\nstate Status\n",
             "ToolStepCounter=1\nStatus=\"角度=90.00度\"\n"},
        Case{"angle measuring from the dimension fly-out measures",
             "add Kind=1 X1=50 Y1=200 X2=350 Y2=200 LineType=1 Colour=0 Text=\" \"\n"
             "add Kind=1 X1=50 Y1=350 X2=350 Y2=50 LineType=1 Colour=0 Text=\" \"\nrepaint\n"
             "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn6MouseDown.L\nstate ToolStepCounter\n"
             "click L 100 200\ncheck screen\nclick L 100 300\ncheck screen\nstate Status\n",
             "ToolStepCounter=1\nStatus=\"角度=45.00度\"\n"},
        Case{"a radius and a diameter dimension record no macro line",
             "add Kind=2 X1=100 Y1=100 X2=200 Y2=200 LineType=1 Colour=0 BrushStyle=2 Text=\" \"\nrepaint\n"
             "set MacroRecording 1\ncall TMDIChild.K146Click\nclick L 200 150\ncheck screen\n"
             "call TMDIChild.K145Click\nclick L 150 100\ncheck screen\nstate E2.Kind E3.Kind MacroMemo.Lines\n",
             "E2.Kind=8\nE3.Kind=8\nMacroMemo.Lines=0\n"},
        Case{"the polygon fly-out's polygon draws a polygon",
             "call ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn6MouseDown.L\nstate ToolMode EditCommand\n"
             "click L 100 100\nmove 200 100\nclick L 200 100\nmove 200 200\nclick L 200 200\nmove 100 200\n"
             "click R 100 200\ncheck screen\nstate E1.X1 E1.Y1 E1.X2 E1.Y2\n",
             "ToolMode=25\nEditCommand=0\nE1.X1=100\nE1.Y1=100\nE1.X2=200\nE1.Y2=100\n"},
        Case{"the fly-out's point clears the command before it",
             "call TMDIChild.K132Click\nset FlyoutChosen 0\ncall ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn7MouseDown.L\n"
             "state ToolMode EditCommand\nclick L 150 150\ncheck screen\nstate E1.Kind\n",
             "ToolMode=30\nEditCommand=0\nE1.Kind=6\n"},
        Case{"a cut-out left for another tool takes the pick hatch off the whole ring",
             "call TMDIChild.LineClick\nclick L px 60 183\nclick L px 240 183\ncheck screen\n"
             "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 327 213\nmove px 427 293\n"
             "click L px 427 293\nmove px 428 293\nclick L px 427 293\ncheck screen\nset BrushPattern 1\n"
             "call TMDIChild.K164Click\nclick L px 327 253\ncheck screen\nclick L px 347 233\nmove px 387 263\n"
             "click L px 387 263\nmove px 388 263\nclick L px 387 263\ncheck screen\n"
             "call TMDIChild.LineClick\nmove px 149 183\ncheck screen\n",
             ""},
        Case{"a parallel line takes a holed polygon's outline for its base, not the face's edge under it",
             "set BrushPattern 0\ncall TMDIChild.N6Click\nclick L px 284 208\nclick L px 384 208\n"
             "click L px 384 288\nclick R px 284 288\ncall TMDIChild.K166Click\nclick L px 284 248\n"
             "click L px 304 228\nclick L px 344 228\nclick R px 324 268\nclick R px 434 308\ncheck screen\n"
             "call TMDIChild.K107Click\nclick L px 284 248\ncheck screen\nclick L px 168 122\nmove px 178 132\n"
             "click L px 128 149\ncheck screen\nstate ToolMode E25.X1 E25.X2 E21.Colour\n",
             "ToolMode=31\nE25.X1=168\nE25.X2=168\nE21.Colour=0\n"},
        Case{"choosing the fill and leaving it repaint the paper's corner mark away and back",
             "set BrushPattern 0\ncall TMDIChild.K36Click\ncheck screen\nmove 100 100\nclick L 100 100\n"
             "check screen\ncall TMDIChild.K36Click\ncheck screen\nset BrushPattern 0\n"
             "call TMDIChild.K36Click\ncall TMDIChild.LineClick\nmove 50 50\ncheck screen\nstate ToolMode\n",
             "ToolMode=1\n"},
        // Commands that choose their tool themselves, not through the tool table.
        Case{"registering a figure chosen from the boundary fill gives the view its corner mark back",
             "set BrushPattern 0\ncall TMDIChild.K36Click\ncheck screen\ncall MainForm.K4Click\ncheck screen\n"
             "state ToolMode EditCommand\n",
             "ToolMode=20\nEditCommand=32\n"},
        Case{"the perpendicular snap pressed and released over the boundary fill keeps the view's look with the tool",
             "set BrushPattern 0\ncall TMDIChild.K36Click\ncheck screen\ncall ToolDlg1.SuisenBtnClick\ncheck screen\n"
             "state ToolMode\ncall ToolDlg1.SuisenBtnClick\ncheck screen\nstate ToolMode\n",
             "ToolMode=20\nToolMode=5\n"},
        Case{"3D composing chosen from the boundary fill gives the view its corner mark back",
             "set BrushPattern 0\ncall TMDIChild.K36Click\ncheck screen\ncall TMDIChild.K3D1Click\n"
             "call ToolDlg2.D3BtnMouseMove.12\ncall D3Dlg.D3Btn6MouseDown.L\ncheck screen\nstate ToolMode EditCommand\n",
             "ToolMode=20\nEditCommand=44\n"},
        Case{"a green base line picked for a parallel line keeps its colour, not the pick colour masked by it",
             "add Kind=1 X1=160 Y1=150 X2=390 Y2=150 LineType=1 Colour=32768 Text=\" \" ShapeNo=1\nrepaint\n"
             "call TMDIChild.K107Click\nclick L px 275 150\ncheck screen\nclick L px 231 326\nmove px 241 336\n"
             "click L px 238 338\ncheck screen\nstate E1.Colour\n",
             "E1.Colour=32768\n"},
        Case{"an outlined rectangle stays on the screen of the stretch, its edges single lines",
             "set BrushPattern 1\ncall TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\n"
             "move px 201 180\nclick L px 200 180\ncheck screen\ncall TMDIChild.N14Click\ncheck screen\n"
             "drag L px 180 60 px 260 220\ncheck screen\nstate ToolMode EditCommand\n",
             "ToolMode=20\nEditCommand=14\n"},
        Case{"a round hole cut near a double circle's hidden seam leaves the ring whole and unpicked",
             "set DoubleAllFigures 1\nset DoubleLineLeftOffset 90\nset DoubleLineRightOffset 90\nset BrushPattern 0\n"
             "call TMDIChild.K8Click\nclick L px 350 140\nmove px 150 130\nclick L px 150 130\ncheck screen\n"
             "set DoubleAllFigures 0\ncall TMDIChild.K15Click\nclick L px 268 85\nmove px 368 165\n"
             "click L px 368 165\nmove px 369 165\nclick L px 368 165\nset BrushPattern 1\ncall TMDIChild.K165Click\n"
             "click L px 268 125\ncheck screen\nclick L px 318 125\nmove px 328 125\nclick L px 333 125\n"
             "check screen\nstate E2.Colour E4.PolyIndex E4.Colour\n",
             "E2.Colour=536870911\nE4.PolyIndex=4\nE4.Colour=536870911\n"},
        Case{"a polyline's last segment bent gives the whole chain its colour back",
             "call TMDIChild.N10Click\nclick L px 100 100\nmove px 150 100\nclick L px 200 100\nmove px 200 150\n"
             "click L px 200 200\nmove px 150 200\nclick R px 100 200\ncheck screen\ncall TMDIChild.K116Click\n"
             "click L px 150 200\ncheck screen\nmove px 150 231\nmove px 150 230\nclick L px 150 230\ncheck screen\n"
             "state E1.Colour E3.Kind\n",
             "E1.Colour=0\nE3.Kind=5\n"},
        Case{"a polyline's last segment picked and left for another tool gives the whole chain its colour back",
             "call TMDIChild.N10Click\nclick L px 100 100\nmove px 150 100\nclick L px 200 100\nmove px 200 150\n"
             "click L px 200 200\nmove px 150 200\nclick R px 100 200\ncall TMDIChild.K116Click\n"
             "click L px 150 200\ncheck screen\ncall TMDIChild.K15Click\nmove px 300 300\ncheck screen\n"
             "state E1.Colour\n",
             "E1.Colour=0\n"},
        Case{"a holed polygon's outline picked and left for another tool takes its colour back all round",
             "set BrushPattern 0\ncall TMDIChild.N6Click\nclick L px 402 118\nclick L px 502 118\n"
             "click L px 502 198\nclick R px 402 198\ncall TMDIChild.K166Click\nclick L px 402 158\n"
             "click L px 422 138\nclick L px 462 138\nclick R px 442 178\nclick R px 552 218\ncheck screen\n"
             "call TMDIChild.K116Click\nmove px 402 158\nclick L px 402 158\ncheck screen\n"
             "call TMDIChild.K15Click\nmove px 214 147\ncheck screen\nstate E19.Colour ToolMode\n",
             "E19.Colour=0\nToolMode=3\n"},
        Case{"a filled rectangle picked for a cut-out keeps the paper frame over its hatch",
             "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 390 90\nmove px 490 170\nclick L px 490 170\n"
             "move px 491 170\nclick L px 490 170\ncheck screen\nset BrushPattern 1\ncall TMDIChild.K166Click\n"
             "click L px 490 130\ncheck screen\nstate ToolMode EditCommand2\n",
             "ToolMode=25\nEditCommand2=49\n"},
        Case{"a polyline on a current layer the page switch left hidden leaves no band on the screen",
             "set LayerVisible[1][0][0] 0\ncall TMDIChild.N10Click\nclick L 100 100\nmove 150 120\n"
             "click L 200 140\ncheck screen\nmove 260 110\nclick R 300 120\ncheck screen\nstate E2.Layer\n",
             "E2.Layer=0\n"},
        Case{"an outside window that takes two edges of a filled polygon hatches its face whole",
             "set BrushPattern 0\ncall TMDIChild.N6Click\nclick L px 312 231\nclick L px 412 231\n"
             "click L px 412 311\nclick R px 312 311\ncheck screen\ncall ToolDlg2.DensetuBtnMouseMove.12\n"
             "call DensetuDlg.DensetuBtn3MouseDown.L\nmove px 438 166\npress L px 438 166\nmove px 397 208\n"
             "move px 356 250\nrelease L px 356 250\ncheck screen\nstate E1.Colour E3.Colour\n",
             "E1.Colour=536870911\nE3.Colour=8388863\n"},
        Case{"a circle drawn inside a filled polygon stays over the polygon's pick hatch",
             "set BrushPattern 0\ncall TMDIChild.N6Click\nclick L px 100 100\nclick L px 300 100\n"
             "click L px 300 250\nclick R px 100 250\ncheck screen\nset BrushPattern 1\ncall TMDIChild.K9Click\n"
             "click L px 200 175\nmove px 210 175\nclick L px 220 175\ncheck screen\ncall TMDIChild.Delete2Click\n"
             "click L px 100 175\ncheck screen\nstate E1.Colour E9.Kind\n",
             "E1.Colour=8388863\nE9.Kind=2\n"},
        // Its side from the first edge's start to the second's lies on no edge.
        Case{"a figure missing a side keeps the side it is drawn with over the pick hatch of a face before it",
             PickedUnder("add Kind=1 X1=40 Y1=60 X2=260 Y2=60 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
                         "PolyIndex=-1 ShapeNo=7 Text=\" \"\n"
                         "add Kind=1 X1=260 Y1=260 X2=40 Y2=260 LineType=1 Colour=0 BrushStyle=2 "
                         "FillColour=16777215 PolyIndex=-2 ShapeNo=7 Text=\" \"\n"
                         "add Kind=1 X1=40 Y1=260 X2=40 Y2=60 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
                         "PolyIndex=3 ShapeNo=7 Text=\" \"\n"),
             "E1.Colour=8388863\n"},
        Case{"a filled square keeps its fill over the pick hatch of a face before it within it",
             PickedUnder("add Kind=1 X1=40 Y1=60 X2=260 Y2=60 LineType=1 Colour=0 BrushStyle=1 FillColour=255 "
                         "PolyIndex=-1 ShapeNo=7 Text=\" \"\n"
                         "add Kind=1 X1=260 Y1=60 X2=260 Y2=260 LineType=1 Colour=0 BrushStyle=1 FillColour=255 "
                         "PolyIndex=-2 ShapeNo=7 Text=\" \"\n"
                         "add Kind=1 X1=260 Y1=260 X2=40 Y2=260 LineType=1 Colour=0 BrushStyle=1 FillColour=255 "
                         "PolyIndex=-3 ShapeNo=7 Text=\" \"\n"
                         "add Kind=1 X1=40 Y1=260 X2=40 Y2=60 LineType=1 Colour=0 BrushStyle=1 FillColour=255 "
                         "PolyIndex=4 ShapeNo=7 Text=\" \"\n"),
             "E1.Colour=8388863\n"},
        Case{"a radius dimension on a hidden current layer keeps the value it is saved with",
             "add Kind=2 X1=100 Y1=100 X2=200 Y2=200 LineType=1 Colour=0 BrushStyle=2 Layer=1 Text=\" \"\nrepaint\n"
             "set LayerVisible[1][0][0] 0\ncall TMDIChild.K146Click\nclick L 200 150\ncheck screen\n"
             "state E2.Kind E2.Text\n",
             "E2.Kind=8\nE2.Text=\"50\"\n"},
        Case{"a dimension a pixel off upright, clicked from the top, is drawn alike by every repaint",
             NearUprightDimension("339 83", "340 200"), "E3.Kind=8\nE3.Pattern=90\n"},
        Case{"a dimension a pixel off upright, clicked from the bottom, is drawn alike by every repaint",
             NearUprightDimension("340 200", "339 83"), "E3.Kind=8\nE3.Pattern=90\n"},
        Case{"the arrow from the dimension fly-out after the boundary fill gives the view its corner mark back",
             "set BrushPattern 2\ncall TMDIChild.K36Click\nmove px 390 310\nclick L px 390 310\ncheck screen\n"
             "set FlyoutChosen 0\ncall ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn11MouseDown.L\n"
             "check screen\nstate ToolMode EditCommand\n",
             "ToolMode=20\nEditCommand=38\n"},
        Case{"a line picked to bend and deleted with everything takes its crosses along at the next click",
             "call TMDIChild.LineClick\nclick L px 100 100\nclick L px 300 200\ncall TMDIChild.K116Click\n"
             "click L px 200 150\ncheck screen\ncall TMDIChild.K99Click\nmove px 250 100\nclick L px 250 100\n"
             "check screen\nstate ToolMode EditCommand\n",
             "ToolMode=20\nEditCommand=45\n"},
        Case{"a picture-filled hexagon drawn on a hidden layer keeps its picture's box when shown, and the undo "
             "of a bend of its edge gives the box back",
             "set FillMode 1\nset LayerVisible[1][0][0] 0\ncall ToolDlg2.PolyGBtnMouseMove.12\n"
             "call PolyGDlg.PolyGBtn3MouseDown.L\nclick L px 200 200\nmove px 220 215\nclick L px 237 229\n"
             "check screen\nset LayerVisible[1][0][0] 1\nrepaint\nstate B1.X1 B1.Y1\ncall TMDIChild.K116Click\n"
             "click L px 200 153\ncheck screen\nmove px 200 61\nmove px 200 60\nclick L px 200 60\ncheck screen\n"
             "state B1.Y1\ncall TMDIChild.UndoGo\ncheck screen\nstate B1.X1 B1.Y1 B1.X2 B1.Y2\n",
             "B1.X1=156.385269\nB1.Y1=153.457062\nB1.Y1=48\nB1.X1=156.385269\nB1.Y1=153.457062\n"
             "B1.X2=243.614731\nB1.Y2=246.542938\n"},
        Case{"a face line picked in 3D keeps its own colour when the plan comes back and the pick goes",
             "call ToolDlg2.ToggleD3Mode\ngen\n" + FaceIn3D +
                 "repaint\ncall TMDIChild.K69Click\ndrag L px 20 20 px 300 250\ncheck screen\n"
                 "call TMDIChild.K3D1Click\ncheck screen\nstate Is3DView E1.SavedColour\n"
                 "call ToolDlg2.SikakuBtnMouseDown.L\nmove px 300 300\ncheck screen\nstate E1.Colour E4.Colour\n",
             "Is3DView=0\nE1.SavedColour=255\nE1.Colour=255\nE4.Colour=255\n"},
        Case{"a picture-filled double rectangle drawn with an offset on a hidden layer has its picture on its face",
             "set FillMode 1\nset DoubleAllFigures 1\nset DoubleLineLeftOffset 10\nset DoubleLineRightOffset 5\n"
             "call TMDIChild.Label9Click\ntype Edit4 60\ntype Edit5 40\nset LayerVisible[1][0][0] 0\n"
             "call ToolDlg2.SikakuBtnMouseDown.L\nclick L px 100 100\nmove px 200 160\nclick L px 200 160\n"
             "move px 201 160\nclick L px 200 160\ncheck screen\nstate B1.X1 B1.Y1 B1.X2 B1.Y2\n",
             // The outer outline, 10 outside the clicked corners, moved 60 right and 40 up.
             "B1.X1=" + std::to_string(100 - 10 + 60) + "\nB1.Y1=" + std::to_string(100 - 10 - 40) +
                 "\nB1.X2=" + std::to_string(200 + 10 + 60) + "\nB1.Y2=" + std::to_string(160 + 10 - 40) + "\n"},
        Case{"a picture-filled hexagon shown in 3D and back keeps its picture's box",
             "set FillMode 1\ncall ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn3MouseDown.L\n"
             "click L px 200 200\nmove px 220 215\nclick L px 241 226\ncheck screen\n"
             "call TMDIChild.K3D1Click\nrepaint\ncheck screen\ncall TMDIChild.K3D1Click\ncheck screen\n"
             "state Is3DView B1.X1 B1.Y1 B1.X2 B1.Y2\n",
             "Is3DView=0\nB1.X1=156.983337\nB1.Y1=151.492966\nB1.X2=243.016663\nB1.Y2=248.507034\n"},
        Case{"a dashed polyline drawn after a tool that left a turn in the template carries none",
             "set LineStyle 3\nset EntityTemplate.Pattern -53471\ncall TMDIChild.N10Click\nclick L px 533 285\n"
             "move px 569 305\nclick L px 569 305\ncheck screen\nmove px 611 347\nclick R px 611 347\n"
             "check screen\nstate E1.Pattern E2.Pattern\n",
             "E1.Pattern=0\nE2.Pattern=0\n"},
        Case{"a polyline's last segment picked alone shows the whole polyline in the pick colour, as a repaint does",
             "call TMDIChild.N10Click\nclick L px 100 100\nmove px 150 100\nclick L px 200 100\nmove px 200 150\n"
             "click L px 200 200\nmove px 150 200\nclick R px 100 200\ncheck screen\ncall TMDIChild.K86Click\n"
             "move px 150 200\nclick L px 150 200\ncheck screen\nstate E3.Colour E3.FillColour\n",
             "E3.Colour=8388863\nE3.FillColour=3\n"},
        Case{"a downward upright triangle-area mark is stored upward, as every draw shows its dots",
             "add Kind=1 X1=100 Y1=300 X2=500 Y2=300 LineType=1 Colour=0 Text=\" \"\n"
             "add Kind=1 X1=300 Y1=293 X2=300 Y2=250 LineType=1 Colour=0 Text=\" \"\nrepaint\n"
             "call TMDIChild.K159Click\nmove 150 300\nclick L 150 300\ncheck screen\nmove 300 293\n"
             "click L 300 293\ncheck screen\nstate E3.Y1 E3.Y2 E3.Pattern E3.Text\n",
             "E3.Y1=300\nE3.Y2=293\nE3.Pattern=90\nE3.Text=\"7\"\n"},
        Case{"a text made on a hidden layer has its far corner at once, not first when the layer is shown",
             "set LayerVisible[1][0][0] 0\ncall ToolDlg2.TextBtnMouseUp.L\nset TextDlg.ComboBox1.Text ab\n"
             "call TextDlg.TextBtnOKClick\nmove 200 200\nclick L 200 200\ncheck screen\n"
             "state E1.X2 E1.Y2 E1.Z1\nset LayerVisible[1][0][0] 1\nrepaint\nstate E1.X2 E1.Y2 E1.Z1\n",
             "E1.X2=202\nE1.Y2=198.5\nE1.Z1=2\nE1.X2=202\nE1.Y2=198.5\nE1.Z1=2\n"},
        Case{"a door's swing made on a hidden layer keeps its angles when the layer is shown",
             "set DrawingScale[1] 100\nview 1 0 0\n"
             "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 LineType=1 ShapeNo=1 Layer=1 Text=\" \"\n"
             "add Kind=1 X1=5000 Y1=11500 X2=30000 Y2=11500 LineType=1 ShapeNo=1 Layer=1 Text=\" \"\nrepaint\n"
             "set LayerVisible[1][0][0] 0\nset ShowDetail 0\nset DoorFrameType 0\ncall TMDIChild.K135Click\n"
             "click L 8000 11500\ncheck screen\nclick L 12000 11500\ncheck screen\nclick R 15000 13000\n"
             "check screen\nclick L 12000 11500\ncheck screen\nclick L 20000 10000\ncheck screen\n"
             "state E8.Kind E8.Z1 E8.Z2\nset LayerVisible[1][0][0] 1\nrepaint\nstate E8.Z1 E8.Z2\n",
             "E8.Kind=5\nE8.Z1=270\nE8.Z2=360\nE8.Z1=270\nE8.Z2=360\n"},
        Case{"a double circle's grey base carries no turn a tool left in the template",
             "set EntityTemplate.Pattern -53471\nset DoubleAllFigures 1\nset WLineShowBaseLine 1\n"
             "set DoubleLineLeftOffset 10\nset DoubleLineRightOffset 10\ncall TMDIChild.K9Click\nclick L 150 100\n"
             "move 180 100\nmove 200 100\nclick L 200 100\ncheck screen\nstate E1.Colour E1.Pattern\n",
             "E1.Colour=8421504\nE1.Pattern=0\n"},
        Case{"a layer copy undone in the layer dialog after a cut-out's own undo comes back by one redo, "
             "and nothing else goes with it",
             "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\n"
             "move px 201 180\nclick L px 200 180\nset BrushPattern 1\ncall TMDIChild.K164Click\n"
             "click L px 100 140\nclick L px 120 120\nmove px 160 150\nclick L px 160 150\nmove px 161 150\n"
             "click L px 160 150\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n"
             "call TMDIChild.Layer2Click\ncall LayerDlg.SpeedButton1Click\ncall LayerDlg.Button4Click\n"
             "call LayerDlg.LBox1StartDrag\ncall LayerDlg.LBox2DragDrop\ncall LayerDlg.UndoBtnClick\n"
             "call LayerDlg.CancelBtnClick\ncheck screen\nstate DrawingStep[1] RedoCount\n"
             "call TMDIChild.SpeedButton2Click\ncheck screen\n"
             "state DrawingStep[1] RedoCount E1.Step E27.Step E27.Layer E31.Colour E34.Step\n",
             "DrawingStep[1]=4\nDrawingStep[1]=4\nRedoCount=1\nDrawingStep[1]=5\nRedoCount=0\nE1.Step=2\n"
             "E27.Step=5\nE27.Layer=1\nE31.Colour=0\nE34.Step=5\n"},
        Case{"a shading run colours the faces' edges, never a dimension that shares a face's number",
             "call ToolDlg2.ToggleD3Mode\ngen\n"
             "add Kind=8 X1=300 Y1=290 X2=300 Y2=100 Z1=300 Z2=196 LineType=2 Colour=32768 Pattern=90 FillNo=1 "
             "Text=\"190\"\n"
             "add Kind=1 X1=120 Y1=100 X2=220 Y2=100 PolyIndex=-1 ShapeNo=1 Colour=0 FillColour=49407 LineType=1 "
             "Width=1 BrushStyle=2\n"
             "add Kind=1 X1=220 Y1=100 X2=220 Y2=180 PolyIndex=-2 ShapeNo=1 Colour=0 FillColour=49407 LineType=1 "
             "Width=1 BrushStyle=2\n"
             "add Kind=1 X1=220 Y1=180 X2=120 Y2=180 PolyIndex=-3 ShapeNo=1 Colour=0 FillColour=49407 LineType=1 "
             "Width=1 BrushStyle=2\n"
             "add Kind=1 X1=120 Y1=180 X2=120 Y2=100 PolyIndex=4 ShapeNo=1 Colour=0 FillColour=49407 LineType=1 "
             "Width=1 BrushStyle=2\n"
             "type D3DataDlg.Edit1 mugen\ntype D3DataDlg.Edit2 20\ntype D3DataDlg.Edit3 40\n"
             "call D3DataDlg.Button1Click\ntick\ncheck screen\n"
             "call D3DataDlg.D3Btn3MouseDown.L\ncall D3DataDlg.D3Btn3MouseUp.L\ntick\ncheck screen\n"
             "state Render3DMode E1.Kind E1.Pattern\n",
             "Render3DMode=2\nE1.Kind=8\nE1.Pattern=90\n"},
        Case{"a filled face with its own black edges (as a hidden-line run leaves an outline) picked to bend "
             "loses those edges under the pick hatch, as a repaint shows it",
             "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 LineType=1 Colour=0 "
             "FillColour=16777215 BrushStyle=1 PolyIndex=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=100 X2=200 Y2=180 LineType=1 Colour=0 "
             "FillColour=16777215 BrushStyle=1 PolyIndex=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=180 X2=100 Y2=180 LineType=1 Colour=0 "
             "FillColour=16777215 BrushStyle=1 PolyIndex=-3 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=180 X2=100 Y2=100 LineType=1 Colour=0 "
             "FillColour=16777215 BrushStyle=1 PolyIndex=4 ShapeNo=1 Text=\" \"\n"
             "repaint\ncall TMDIChild.K116Click\nmove px 100 140\nclick L px 100 140\ncheck screen\n"
             "state E4.Colour\n",
             "E4.Colour=8388863\n"},
        Case{"a numeric circle taken up for placing from the boundary fill gives the view its corner mark back",
             "set BrushPattern 0\ncall TMDIChild.K36Click\ncheck screen\ncall ToolDlg2.EnBtnMouseDown.R\n"
             "type CircleDlg.Edit1 40\ncall CircleDlg.OKBtnClick\ncheck screen\nstate ToolMode\n",
             "ToolMode=56\n"},
        Case{"a layer copy or move of an empty layer books no undo step",
             "call TMDIChild.LineClick\nclick L px 100 100\nclick L px 200 100\nstate DrawingStep[1]\n"
             "call TMDIChild.Layer2Click\ncall LayerDlg.SpeedButton1Click\ncall LayerDlg.Button4Click\n"
             "call LayerDlg.LBox3StartDrag\ncall LayerDlg.LBox4DragDrop\ncall LayerDlg.Button5Click\n"
             "call LayerDlg.LBox5StartDrag\ncall LayerDlg.LBox6DragDrop\nstate LayerDlg.UndoBtn.Enabled\n"
             "call LayerDlg.CancelBtnClick\ncheck screen\n"
             "state DrawingStep[1]\ncall TMDIChild.UndoGo\ncheck screen\n"
             "state DrawingStep[1] E1.Step\n",
             "DrawingStep[1]=2\nLayerDlg.UndoBtn.Enabled=0\nDrawingStep[1]=2\nDrawingStep[1]=1\nE1.Step=2\n"},
        Case{"a free curve that turns back ends in an arc a pixel and a half across, drawn as a repaint draws it",
             "call TMDIChild.K17Click\nmove px 410 160\nclick L px 410 160\ncheck screen\nmove px 110 140\n"
             "click L px 110 140\ncheck screen\nmove px 200 140\nclick L px 200 140\ncheck screen\nmove px 421 337\n"
             "click R px 421 337\ncheck screen\nstate E1.Kind E1.X2\n",
             "E1.Kind=5\nE1.X2=1.49837482\n"},
        Case{"a dash-dot circle with a fill pattern is repainted with the gaps of a picture drawn afresh",
             "add Kind=2 X1=217.47 Y1=141.97 X2=352.53 Y2=277.03 LineType=4 Colour=8421504 BrushStyle=2 "
             "FillColour=0 Pattern=3 Text=\" \"\nrepaint\ncheck screen\n",
             ""},
        Case{"an external transformation chosen straight after another tool starts its script on the move",
             "call TMDIChild.K9Click\nanswer file " QELVRA_TEST_DATA "/macro/select.BAT\n"
             "call StretchDlg.StretchBtn7MouseDown.L\nmove 150 150\nmove 160 150\ncheck screen\n"
             "state ExtTransformLine Status\n",
             "ExtTransformLine=1\nStatus=\"変形対象要素を選択してください。\"\n"},
        Case{"a figure deleted with one left without its closing edge before it takes none of that one's points",
             "add Kind=1 X1=340 Y1=100 X2=380 Y2=100 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=380 Y1=100 X2=360 Y2=140 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=215 Y1=314 X2=264 Y2=301 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-1 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=264 Y1=301 X2=277 Y2=350 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-2 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=277 Y1=350 X2=228 Y2=363 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-3 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=228 Y1=363 X2=215 Y2=314 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=4 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=200 X2=400 Y2=200 LineType=1 Colour=255 Text=\" \"\nrepaint\ncheck screen\n"
             "call TMDIChild.Delete2Click\ndrag L px 210 90 px 390 380\ncheck screen\nclick R px 100 380\n"
             "check screen\nstate E1.Step E3.Step E7.Step\n",
             "E1.Step=0\nE3.Step=0\nE7.Step=1\n"},
        // Its first edge trimmed away: the figure is drawn with a side from its last point to its first.
        Case{"a figure without its first edge given a colour by the layer dialog shows its closing side anew",
             "add Kind=1 X1=411 Y1=169 X2=453 Y2=172 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=453 Y1=172 X2=456 Y2=130 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-3 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=456 Y1=130 X2=414 Y2=127 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=4 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=300 Y1=152 X2=590 Y2=152 LineType=1 Colour=255 Layer=1 Text=\" \"\nrepaint\n"
             "check screen\ncall TMDIChild.Layer2Click\ncall LayerDlg.SpeedButton1Click\nset BatchLineColor 65280\n"
             "set BatchLineColorSet 1\ncall LayerDlg.LBox1Click\ncheck screen\ncall LayerDlg.CancelBtnClick\n"
             "check screen\nstate E1.Colour E3.Colour E4.Colour\n",
             "E1.Colour=65280\nE3.Colour=65280\nE4.Colour=255\n"},
        Case{"a gradation rectangle over a line deleted by a window goes, and the line shows again",
             std::string(GradationOverALine) +
                 "call TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\n"
                 "move px 201 180\nclick L px 200 180\ncheck screen\nset FillMode 0\ncall TMDIChild.Delete2Click\n"
                 "drag L px 90 90 px 250 200\ncheck screen\nclick R px 400 380\ncheck screen\n"
                 "state E2.Step E2.Kind\n",
             "E2.Step=0\nE2.Kind=0\n"},
        Case{"a gradation ellipse over a line deleted by a window goes, and the line shows again",
             std::string(GradationOverALine) +
                 "call TMDIChild.DaenClick\nclick L px 150 140\nmove px 200 150\nclick L px 200 140\n"
                 "move px 200 170\nclick L px 200 180\nmove px 230 150\nclick L px 230 145\ncheck screen\n"
                 "state E2.Kind\nset FillMode 0\ncall TMDIChild.Delete2Click\ndrag L px 90 90 px 250 200\n"
                 "check screen\nclick R px 400 380\ncheck screen\nstate E2.Step\n",
             "E2.Kind=34\nE2.Step=0\n"},
        Case{"a gradation rectangle over a line deleted with its layer by the layer dialog goes",
             std::string(GradationOverALine) +
                 "call TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\n"
                 "move px 201 180\nclick L px 200 180\ncheck screen\nset FillMode 0\ncall TMDIChild.Layer2Click\n"
                 "call LayerDlg.SpeedButton1Click\ncall LayerDlg.Button1Click\ncall LayerDlg.LBox1Click\n"
                 "check screen\ncall LayerDlg.CancelBtnClick\ncheck screen\nstate E1.Step E2.Step\n",
             "E1.Step=1\nE2.Step=0\n"},
        // The face runs from the arc far before them in the list through the lines' starts.
        Case{"a white face's later edges deleted with their layer show the circle it hid, also far from them",
             "add Kind=5 X1=98 Y1=135 X2=30 Y2=1 Z1=0 Z2=360 LineType=1 Colour=536870911 BrushStyle=1 "
             "FillColour=16777215 PolyIndex=-6 ShapeNo=1 Text=\" \"\n"
             "add Kind=2 X1=70 Y1=110 X2=130 Y2=170 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 Text=\" \"\n"
             "add Kind=1 X1=250 Y1=60 X2=240 Y2=50 LineType=1 Colour=536870911 BrushStyle=1 FillColour=16777215 "
             "PolyIndex=-2 DrawMode=1 ShapeNo=2 Layer=1 Text=\" \"\n"
             "add Kind=1 X1=240 Y1=50 X2=250 Y2=60 LineType=1 Colour=536870911 BrushStyle=1 FillColour=16777215 "
             "PolyIndex=4 DrawMode=1 ShapeNo=2 Layer=1 Text=\" \"\nrepaint\ncheck screen\n"
             "call TMDIChild.Layer2Click\ncall LayerDlg.SpeedButton1Click\ncall LayerDlg.Button1Click\n"
             "call LayerDlg.LBox2Click\ncheck screen\ncall LayerDlg.CancelBtnClick\ncheck screen\n"
             "state E1.Step E2.Step E3.Step E4.Step\n",
             "E1.Step=1\nE2.Step=1\nE3.Step=0\nE4.Step=0\n"},
        Case{"a gradation repaired with another before it stays within the repair, under a line drawn on it",
             std::string(GradationOverALine) +
                 "call TMDIChild.K15Click\nclick L px 60 90\nmove px 110 180\nclick L px 110 180\nmove px 111 180\n"
                 "click L px 110 180\ncheck screen\nclick L px 100 100\nmove px 300 250\nclick L px 300 250\n"
                 "move px 301 250\nclick L px 300 250\ncheck screen\nset FillMode 0\n"
                 "add Kind=1 X1=180 Y1=150 X2=260 Y2=200 LineType=1 Colour=0 PolyIndex=0 FillColour=0 BrushStyle=2 "
                 "DrawMode=1 Text=\" \"\nrepaint\ncheck screen\ncall TMDIChild.LineClick\nclick L px 80 120\n"
                 "click L px 120 130\ncheck screen\ncall TMDIChild.Delete2Click\ndrag L px 75 115 px 125 135\n"
                 "check screen\nclick R px 400 380\ncheck screen\nstate DrawingStep[1]\n",
             "DrawingStep[1]=5\n"},
        Case{"a linear gradation rectangle across the paper frame leaves the frame over it",
             std::string(LinearGradation) +
                 "call TMDIChild.K15Click\nclick L px 390 90\nmove px 490 170\nclick L px 490 170\n"
                 "move px 491 170\nclick L px 490 170\ncheck screen\nstate E1.Kind E1.BrushStyle\n",
             "E1.Kind=31\nE1.BrushStyle=2\n"},
        Case{"a line under a linear gradation, drawn again, stays under it",
             "add Kind=1 X1=120 Y1=140 X2=180 Y2=140 LineType=1 Colour=0 Text=\" \"\nrepaint\n" +
                 std::string(LinearGradation) +
                 "call TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\n"
                 "move px 201 180\nclick L px 200 180\ncheck screen\nedit 1 Colour=255 DrawState=-1\n"
                 "call TMDIChild.ImageDraw2\ncheck screen\n",
             ""},
        // Its third edge gone: the sides from the second edge's end and back to the first cross the paper frame.
        Case{"a figure drawn with sides no edge lies on leaves the paper frame over them",
             "add Kind=1 X1=300 Y1=330 X2=340 Y2=360 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-1 ShapeNo=1 DrawState=-1 Text=\" \"\n"
             "add Kind=1 X1=340 Y1=360 X2=300 Y2=380 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=-2 ShapeNo=1 DrawState=-1 Text=\" \"\n"
             "add Kind=1 X1=260 Y1=250 X2=260 Y2=240 LineType=1 Colour=0 BrushStyle=2 FillColour=16777215 "
             "PolyIndex=4 ShapeNo=1 DrawState=-1 Text=\" \"\ncall TMDIChild.ImageDraw2\ncheck screen\n"
             "state E3.DrawState\n",
             "E3.DrawState=0\n"},
        Case{"a filled pentagon picked by the ungroup and unpicked by a click loses its pick hatch",
             "set BrushPattern 0\ncall TMDIChild.K89Click\nmove px 360 78\nclick L px 360 78\nmove px 350 56\n"
             "click L px 350 56\ncheck screen\ncall TMDIChild.K59Click\nclick L px 379 76\ncheck screen\n"
             "state E1.Colour\nclick L px 368 96\ncheck screen\nstate E1.Colour E1.BrushStyle\n",
             "E1.Colour=8388863\nE1.Colour=536870911\nE1.BrushStyle=1\n"},
        // The chain's first piece runs to the second's start, which the corner moves.
        Case{"a corner on a chain's middle piece redraws the piece before it to the new start",
             "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 LineType=1 Colour=0 BrushStyle=2 FillColour=-1 PolyIndex=0 "
             "ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=100 X2=200 Y2=260 LineType=1 Colour=0 BrushStyle=2 FillColour=-2 PolyIndex=0 "
             "ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=260 X2=100 Y2=260 LineType=1 Colour=0 BrushStyle=2 FillColour=3 PolyIndex=0 "
             "ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=150 Y1=150 X2=300 Y2=150 LineType=1 Colour=255 BrushStyle=2 FillColour=0 PolyIndex=0 "
             "ShapeNo=2 Text=\" \"\nrepaint\ncheck screen\ncall TMDIChild.K65Click\nclick L px 200 220\n"
             "click L px 250 150\ncheck screen\nstate E2.Y1 E4.X1\n",
             "E2.Y1=150\nE4.X1=200\n"},
        // A vertical dimension leaves its angle in the template; these tools keep it.
        Case{"a dashed sine curve drawn after a dimension shows its dash gaps as a repaint does after a fill",
             std::string(FilledCircle) +
                 "set EntityTemplate.Pattern 90\nset LineStyle 3\nset PenColour 8421504\ncall TMDIChild.K45Click\n"
                 "click L 100 200\nclick L 200 200\nmove 200 210\nmove 200 220\nclick L 200 220\ncheck screen\n"
                 "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.SpeedButton2Click\ncheck screen\n"
                 "state E2.Pattern E2.LineType\n",
             "E2.Pattern=90\nE2.LineType=4\n"},
        Case{"a dashed freehand stroke drawn after a dimension shows its dash gaps as a repaint does after a fill",
             std::string(FilledCircle) +
                 "set EntityTemplate.Pattern 90\nset LineStyle 3\ncall TMDIChild.N8Click\nclick L 100 100\n"
                 "move 140 104\nmove 180 130\nmove 220 118\nclick L 220 118\ncheck screen\nstate E2.Pattern\n",
             "E2.Pattern=90\n"},
        Case{"an external transformation chosen from the stretch fly-out picks its range by window",
             std::string(BlackLine) + "call ToolDlg3.StretchBtnClick\ncall ToolDlg3.StretchBtnMouseMove.12\n"
                 "answer file " QELVRA_TEST_DATA "/macro/select.BAT\ncall StretchDlg.StretchBtn7MouseDown.L\n"
                 "move 150 150\nmove 160 150\ncheck screen\ndrag L 200 10 -20 60\ncheck screen\n"
                 "state EditCommand E1.Colour Status\n",
             "EditCommand=0\nE1.Colour=8388863\nStatus=\"変形対象要素を選択してください。\"\n"},
        // The waiting paste's box takes the pointer's moves, so no window was drawn to be taken off.
        Case{"an external transformation's window drawn up over nothing while a paste waits leaves no window behind",
             std::string(BlackLine) + "call MainForm.CopyItemClick\ncall MainForm.PasteItemClick\ncheck screen\n"
                 "answer file " QELVRA_TEST_DATA "/macro/select.BAT\ncall StretchDlg.StretchBtn7MouseDown.L\n"
                 "move px 150 150\nmove px 160 150\ncheck screen\ndrag L px 175 321 px 307 225\ncheck screen\n"
                 "drag L px 175 321 px 60 225\ncheck screen\nstate MetafilePastePending Status\n",
             "MetafilePastePending=1\nStatus=\"選択図形がありません\"\n"},
        // The paste's press also opened the text join's window, which stays pending.
        Case{"an external transformation chosen after a paste placed under another command draws no window of its own",
             std::string(BlackLine) + "call TMDIChild.K175Click\ncall MainForm.CopyItemClick\n"
                 "call MainForm.PasteItemClick\ndrag L px 325 290 px 397 334\ncheck screen\n"
                 "answer file " QELVRA_TEST_DATA "/macro/select.BAT\ncall StretchDlg.StretchBtn7MouseDown.L\n"
                 "move px 150 150\nmove px 151 152\ncheck screen\ndrag L px 40 90 px 360 110\ncheck screen\n"
                 "state MetafilePastePending E1.Colour\n",
             "MetafilePastePending=0\nE1.Colour=8388863\n"},
        Case{"a three-point half ellipse in the clear line style takes its end crosses off the screen",
             "set LineStyle 5\ncall ToolDlg2.EnkoBtnMouseMove.12\ncall EnkoDlg.Enko5BtnMouseDown.L\n"
             "click L px 221 171\nmove px 231 179\nclick L px 270 188\nmove px 183 205\n"
             "click L px 161 128\ncheck screen\nstate E1.Kind\n",
             "E1.Kind=13\n"},
        Case{"a figure of generation 111 picked whole for a cut-out stays when another tool is chosen",
             "set DrawingStep[1] 110\nset BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 265 136\n"
             "move px 365 216\nclick L px 365 216\nmove px 366 216\nclick L px 365 216\ncheck screen\n"
             "set BrushPattern 1\ncall TMDIChild.K165Click\nclick L px 265 176\nclick L px 315 176\n"
             "move px 325 176\nclick L px 330 176\ncheck screen\nclick R px 415 236\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\nclick L px 365 176\ncheck screen\ncall TMDIChild.LineClick\n"
             "move px 300 300\ncheck screen\nstate E1.Step E8.Step\n",
             "E1.Step=111\nE8.Step=111\n"},
        Case{"a line undone while the piping symbol waits for its pipe comes back by redo",
             "call TMDIChild.LineClick\nclick L px 100 100\nclick L px 200 100\ncheck screen\n"
             "call ToolDlg2.DensetuBtnMouseMove.12\ncall DensetuDlg.DensetuBtn2MouseDown.L\n"
             "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.SpeedButton2Click\ncheck screen\n"
             "state DrawingStep[1] E1.Step\n",
             "DrawingStep[1]=2\nE1.Step=2\n"},
        Case{"a change of origin takes a dimension's value with it, so a later repaint moves nothing",
             "add Kind=8 X1=300 Y1=290 X2=300 Y2=100 LineType=10 Colour=32768 Pattern=90 Text=\"190\"\nrepaint\n"
             "call TMDIChild.K104Click\nmove px 600 400\nclick L px 600 400\ncheck screen\nstate E1.Z1 E1.Z2\n"
             "view 1 -400 -400\nrepaint\ncheck screen\nstate E1.Z1 E1.Z2\n",
             "E1.Z1=-300\nE1.Z2=-198\nE1.Z1=-300\nE1.Z2=-198\n"},
        // The undone line is cut off and freed: the records left are the text, or the new line.
        Case{"a text replace after an undo leaves nothing to redo",
             "add Kind=4 X1=100 Y1=200 X2=130 Y2=205 LineType=1 Colour=0 Text=\"abc\"\nrepaint\n"
             "call TMDIChild.LineClick\nclick L px 100 100\nclick L px 200 100\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\ncall MainForm.K5Click\ncall TikanDlg.RadioButton2Click\n"
             "type TikanDlg.Edit1 abc\ntype TikanDlg.Edit2 xyz\ncall TikanDlg.Button1Click\n"
             "call TikanDlg.OKBtnClick\ncheck screen\nstate DrawingStep[1] RedoCount\n"
             "call TMDIChild.SpeedButton2Click\ncheck screen\nstate DrawingStep[1] RedoCount E1.Text\n",
             "DrawingStep[1]=2\nRedoCount=0\nDrawingStep[1]=2\nRedoCount=0\nE1.Text=\"xyz\"\n"},
        Case{"a line drawn after an undo leaves nothing to redo",
             "call TMDIChild.LineClick\nclick L px 100 100\nclick L px 200 100\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\nclick L px 100 150\nclick L px 200 150\ncheck screen\n"
             "call TMDIChild.SpeedButton2Click\ncheck screen\nstate DrawingStep[1] RedoCount E1.Step E1.Y1\n",
             "DrawingStep[1]=2\nRedoCount=0\nE1.Step=2\nE1.Y1=150\n"},
        Case{"a polyline's end undone after a change of origin leaves its pieces where the origin took them",
             "call TMDIChild.N10Click\nclick L px 100 100\nclick L px 150 130\nclick L px 200 100\n"
             "click R px 250 200\ncheck screen\ncall TMDIChild.K104Click\nmove px 60 60\nclick L px 60 60\n"
             "check screen\ncall TMDIChild.UndoGo\ncheck screen\nstate E1.X1 E2.X1 E2.Y1 E2.X2 E2.Y2\n",
             "E1.X1=40\nE2.X1=90\nE2.Y1=70\nE2.X2=140\nE2.Y2=40\n"},
        Case{"three points in a line take their crosses off a line under them, not the line",
             std::string(BlackLine) +
                 "call ToolDlg2.EnkoBtnMouseMove.12\ncall EnkoDlg.Enko2BtnMouseDown.L\nclick L px 150 104\n"
                 "move px 170 104\nclick L px 180 104\nmove px 130 110\nclick L px 120 104\ncheck screen\n"
                 "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn3MouseDown.L\nclick L px 250 104\n"
                 "move px 270 104\nclick L px 280 104\nmove px 230 110\nclick L px 220 104\ncheck screen\n"
                 "state DrawingStep[1]\n",
             "DrawingStep[1]=1\n"},
        Case{"a chamfer refused as too large gives the blue line its own blue back",
             "add Kind=1 X1=100 Y1=200 X2=300 Y2=200 LineType=1 Colour=16711680 Text=\" \"\n"
             "add Kind=1 X1=320 Y1=50 X2=320 Y2=180 LineType=1 Colour=16711680 Text=\" \"\nrepaint\n"
             "call TMDIChild.K78Click\nset ActiveChamferSide1 1000\nset ActiveChamferSide2 1000\n"
             "click L px 200 200\ncheck screen\nclick L px 320 100\ncheck screen\nstate DrawingStep[1] Status\n",
             "DrawingStep[1]=1\nStatus=\"面取が大き過ぎます。\"\n"},
        // The chamfer moves the middle piece's start: the chain's first step moves with it.
        Case{"a chamfer on a polyline's piece undone draws the chain's step to the piece's start again",
             "add Kind=1 X1=100 Y1=300 X2=150 Y2=320 LineType=1 Colour=0 FillColour=-1 Text=\" \"\n"
             "add Kind=1 X1=150 Y1=320 X2=150 Y2=380 LineType=1 Colour=0 FillColour=-2 Text=\" \"\n"
             "add Kind=1 X1=150 Y1=380 X2=100 Y2=390 LineType=1 Colour=0 FillColour=3 Text=\" \"\n"
             "add Kind=1 X1=40 Y1=100 X2=120 Y2=80 LineType=1 Colour=0 Text=\" \"\nrepaint\n"
             "set ChamferCommand 17\ncall ToolDlg3.MentoriBtnMouseDown.L\nclick L px 150 350\ncheck screen\n"
             "click L px 80 90\ncheck screen\nstate E2.Y1\ncall TMDIChild.UndoGo\ncheck screen\nstate E2.Y1\n",
             "E2.Y1=92.5\nE2.Y1=320\n"},
        // The crossing line inside the window drops the upright piece: the chain then runs across.
        Case{"an envelope dropping a polyline's middle piece draws the polyline across, and its undo takes that away",
             "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 LineType=1 Colour=0 FillColour=-1 Text=\" \"\n"
             "add Kind=1 X1=300 Y1=100 X2=300 Y2=300 LineType=1 Colour=0 FillColour=-2 Text=\" \"\n"
             "add Kind=1 X1=300 Y1=300 X2=200 Y2=350 LineType=1 Colour=0 FillColour=3 Text=\" \"\n"
             "add Kind=1 X1=250 Y1=200 X2=350 Y2=200 LineType=1 Colour=0 Text=\" \"\nrepaint\n"
             "call TMDIChild.K67Click\ndrag L px 280 150 px 320 250\ncheck screen\nstate E2.Step\n"
             "call TMDIChild.UndoGo\ncheck screen\nstate E2.Step\n",
             "E2.Step=-1\nE2.Step=1\n"},
        Case{"a freehand stroke undone goes whole, also its last step to the closing click",
             "call TMDIChild.N8Click\nclick L px 100 100\nmove px 200 100\nclick L px 200 100\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n",
             "DrawingStep[1]=1\n"},
        // A shadow edge deleted as the shaded view closed lies among the face's edges.
        Case{"a white face with a deleted edge among its edges still covers the line under it after an undo",
             "add Kind=1 X1=50 Y1=150 X2=250 Y2=150 LineType=1 Colour=0 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=-1 ShapeNo=5 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=100 X2=200 Y2=200 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=-2 ShapeNo=5 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=200 X2=100 Y2=200 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=-3 ShapeNo=5 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=200 X2=100 Y2=100 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=4 ShapeNo=5 Step=-1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=200 X2=100 Y2=100 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=4 ShapeNo=5 Text=\" \"\n"
             "repaint\ncheck screen\ncall TMDIChild.LineClick\nclick L px 150 130\nclick L px 150 170\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n",
             "DrawingStep[1]=1\n"},
        // Its corners are kept in click order: the first lies right of and below the second.
        Case{"a circle inscribed up and left past the view's top is drawn, across the paper frame and away from it",
             "call TMDIChild.K129Click\nclick L px 360 150\nmove px 200 140\nclick L px 110 130\ncheck screen\n"
             "click L px 900 150\nmove px 800 140\nclick L px 700 140\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\nstate E1.X1 E1.Y2 E2.X1 E2.Y2\n",
             "E1.X1=360\nE1.Y2=-100\nE2.X1=900\nE2.Y2=-50\n"},
        // The fill leaves the paper's corner mark out; the paste's placement puts it back.
        Case{"a paste from the menu while the fill tool is chosen shows the paper's corner mark at once",
             "view 0.5 0 0\nrepaint\nset BrushPattern 2\ncall TMDIChild.K36Click\ncheck screen\n"
             "call MainForm.CopyItemClick\ncall MainForm.PasteItemClick\ncheck screen\nstate ToolMode\n",
             "ToolMode=20\n"},
        // A figure's edge is unpicked by a second click where a plain line stays picked.
        Case{"a centre line's first pick clicked off again keeps its colour and the next two lines are the pair",
             "add Kind=1 X1=316 Y1=152 X2=373 Y2=151 Colour=255 LineType=1 ShapeNo=1 PolyIndex=-1 "
             "FillColour=16777215 BrushStyle=2 Text=\" \"\n"
             "add Kind=1 X1=373 Y1=151 X2=344 Y2=135 Colour=255 LineType=1 ShapeNo=1 PolyIndex=-2 "
             "FillColour=16777215 BrushStyle=2 Text=\" \"\n"
             "add Kind=1 X1=344 Y1=135 X2=316 Y2=152 Colour=255 LineType=1 ShapeNo=1 PolyIndex=3 "
             "FillColour=16777215 BrushStyle=2 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=190 X2=180 Y2=190 Colour=255 LineType=1 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=230 X2=180 Y2=230 Colour=255 LineType=1 ShapeNo=3 Text=\" \"\nrepaint\n"
             "call ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn6MouseDown.L\nmove 60 60\n"
             "click L 344 135\ncheck screen\nclick L 330 143\ncheck screen\nclick L 140 190\ncheck screen\n"
             "state CentreLineFirstPicked CentreLineSecondPicked\nclick L 140 230\ncheck screen\n"
             "state E3.Colour E3.WorkMark E4.Colour E5.Colour CentreLineSecondPicked PickLine[1] PickLine[3]\n",
             "CentreLineFirstPicked=1\nCentreLineSecondPicked=0\nE3.Colour=255\nE3.WorkMark=0\nE4.Colour=255\n"
             "E5.Colour=255\nCentreLineSecondPicked=1\nPickLine[1]=210\nPickLine[3]=210\n"},
        // Green laid in mask mode over the pick colour is black.
        Case{"a centre line's green picks, one taken by a window, are green again when the second line is picked",
             "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=65280 LineType=1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=200 X2=300 Y2=200 Colour=65280 LineType=1 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=120 Y1=150 X2=280 Y2=150 Colour=65280 LineType=1 ShapeNo=3 Text=\" \"\nrepaint\n"
             "call ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn6MouseDown.L\nmove 60 60\n"
             "click L 200 100\ncheck screen\ndrag L 110 140 290 160\ncheck screen\nclick L 200 200\ncheck screen\n"
             "click L 120 160\ncheck screen\nmove 180 150\nmove 250 170\nclick L 250 170\ncheck screen\n"
             "state E1.Colour E2.Colour E3.Colour ToolMode\n",
             "E1.Colour=65280\nE2.Colour=65280\nE3.Colour=65280\nToolMode=20\n"},
        // The same for the other commands that let a pick go in place; nothing
        // drawn later crosses the records, so no other repair covers them.
        Case{"a trim's green edge let go by a right click for a new edge is green again",
             "add Kind=1 X1=100 Y1=130 X2=100 Y2=200 Colour=65280 LineType=1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=10 Y1=100 X2=300 Y2=100 Colour=65280 LineType=1 ShapeNo=2 Text=\" \"\nrepaint\n"
             "call ToolDlg3.TrimBtnMouseDown.L\nclick L 20 100\ncheck screen\nclick L 100 180\ncheck screen\n"
             "click R 280 20\ncheck screen\nstate E1.Y1 E2.Colour EditCommand\n",
             "E1.Y1=100\nE2.Colour=65280\nEditCommand=15\n"},
        Case{"a stretch's green and yellow marks clicked out, a whole shape and a point among them, keep their colours",
             "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=65280 LineType=1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=200 X2=300 Y2=200 Colour=65535 LineType=1 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=250 Y1=150 X2=400 Y2=150 Colour=65280 LineType=1 ShapeNo=3 Text=\" \"\n"
             "add Kind=1 X1=120 Y1=60 X2=200 Y2=60 Colour=65280 LineType=1 ShapeNo=4 Text=\" \"\n"
             "add Kind=1 X1=120 Y1=240 X2=200 Y2=240 Colour=65280 LineType=1 ShapeNo=4 Text=\" \"\n"
             "add Kind=6 X1=150 Y1=150 X2=3 Y2=0 Colour=65280 FillColour=65280 LineType=1 ShapeNo=5 Text=\" \"\n"
             "repaint\ncall ToolDlg3.StretchBtnMouseDown.L\ndrag L 50 50 350 250\ncheck screen\nclick L 200 100\n"
             "check screen\nclick L 200 200\ncheck screen\nclick L 300 150\ncheck screen\nclick L 160 60\ncheck screen\n"
             "click L 150 150\ncheck screen\nstate E1.Colour E2.Colour E3.Colour E4.Colour E5.Colour E6.Colour\n",
             "E1.Colour=65280\nE2.Colour=65535\nE3.Colour=65280\nE4.Colour=65280\nE5.Colour=65280\nE6.Colour=65280\n"},
        // Its own colour came back at the second click, and none was saved.
        Case{"a division's green figure edge picked first and clicked again stays green when the next two lines are divided",
             "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=65280 LineType=1 PolyIndex=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=300 Y1=100 X2=200 Y2=50 Colour=65280 LineType=1 PolyIndex=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=50 X2=100 Y2=100 Colour=65280 LineType=1 PolyIndex=-3 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=200 X2=300 Y2=200 Colour=65280 LineType=1 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=250 X2=300 Y2=250 Colour=65280 LineType=1 ShapeNo=3 Text=\" \"\nrepaint\n"
             "call TMDIChild.K86Click\nclick L 200 100\ncheck screen\nclick L 200 100\ncheck screen\n"
             "click L 200 200\ncheck screen\nclick L 200 250\ncheck screen\ntype bunkatuDlg.Edit1 4\n"
             "call bunkatuDlg.OKBtnClick\ntick\ncheck screen\nstate E1.Colour E4.Colour E8.Y1\n",
             "E1.Colour=65280\nE4.Colour=65280\nE8.Y1=237.5\n"},
        Case{"a blue arc a second window takes out of the selection gets its own blue back",
             std::string(BlueArc) +
                 "call TMDIChild.K58Click\ndrag L px 100 100 px 250 250\ncheck screen\n"
                 "drag L px 100 100 px 250 250\ncheck screen\nstate E1.Colour\n",
             "E1.Colour=16711680\n"},
        Case{"a line picked to bend, an undo meanwhile: the click after leaves it a line, the screen a repaint's",
             "call TMDIChild.LineClick\nclick L px 100 100\nclick L px 300 200\ncheck screen\ncall TMDIChild.LineClick\n"
             "click L px 100 300\nclick L px 300 350\ncheck screen\ncall TMDIChild.K116Click\nclick L px 200 150\n"
             "check screen\ncall TMDIChild.UndoGo\ncheck screen\nclick L px 250 120\ncheck screen\nstate E1.Kind\n",
             "E1.Kind=1\n"},
        Case{"a green line a second fence takes out of the selection gets its own green back",
             "add Kind=1 X1=100 Y1=150 X2=300 Y2=150 LineType=1 Colour=32768 Text=\" \" ShapeNo=5\nrepaint\n"
             "call TMDIChild.Delete2Click\ncall TMDIChild.LineBtnClick\ndrag L px 200 100 px 210 200\ncheck screen\n"
             "drag L px 200 100 px 210 200\ncheck screen\nstate E1.Colour\n",
             "E1.Colour=32768\n"},
        Case{"a shape of a drawing as read, generation 1, a fence over the member it took with the shape takes out",
             "add Kind=1 X1=100 Y1=150 X2=300 Y2=150 LineType=1 Colour=255 Text=\" \" ShapeNo=5\n"
             "add Kind=8 X1=100 Y1=250 X2=300 Y2=250 LineType=10 Colour=255 Text=\"200\" ShapeNo=5\nrepaint\n"
             "call TMDIChild.Delete2Click\ncall TMDIChild.LineBtnClick\ndrag L px 200 100 px 210 200\ncheck screen\n"
             "drag L px 200 200 px 210 300\ncheck screen\nstate E1.Step E1.Colour E2.Colour\n",
             "E1.Step=1\nE1.Colour=255\nE2.Colour=255\n"},
        Case{"green lines a fence takes out of the selection with the dimension of their shape get their own green back",
             "set DrawingStep[1] 5\n"
             "add Kind=1 X1=460 Y1=200 X2=355 Y2=200 LineType=1 Colour=32768 Text=\" \" ShapeNo=5\n"
             "add Kind=1 X1=460 Y1=90 X2=355 Y2=90 LineType=1 Colour=32768 Text=\" \" ShapeNo=5\n"
             "add Kind=8 X1=355 Y1=200 X2=355 Y2=90 LineType=2 Colour=32768 Pattern=90 DrawMode=1 Text=\"110\" "
             "ShapeNo=5\nrepaint\ncall TMDIChild.Delete2Click\ncall TMDIChild.LineBtnClick\n"
             "drag L px 400 80 px 405 100\ncheck screen\ndrag L px 250 99 px 410 144\ncheck screen\n"
             "state E1.Colour E2.Colour E3.Colour\n",
             "E1.Colour=32768\nE2.Colour=32768\nE3.Colour=32768\n"},
        Case{"a shape a click takes out of the selection gets its own blue back, its arc too",
             std::string(BlueArc) +
                 "add Kind=1 X1=300 Y1=100 X2=400 Y2=150 LineType=1 Colour=16711680 Text=\" \" ShapeNo=5\nrepaint\n"
                 "call TMDIChild.K58Click\nclick L px 350 125\ncheck screen\nclick L px 350 125\ncheck screen\n"
                 "state E1.Colour E2.Colour\n",
             "E1.Colour=16711680\nE2.Colour=16711680\n"},
        // The rest of the arc's figure is gone: a repaint closes the white face
        // from the arc's points to the last two edges of another, far off.
        Case{"a stretch of an arc opening a white face, undone while the stretch is chosen, shows the face as it was",
             "add Kind=5 X1=160 Y1=200 X2=15 Y2=1 Z1=0 Z2=360 LineType=6 Colour=536870911 FillColour=16777215 "
             "BrushStyle=1 PolyIndex=-6 ShapeNo=2 Text=\" \"\n"
             "add Kind=2 X1=145 Y1=185 X2=175 Y2=215 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 DrawMode=1 "
             "ShapeNo=2 Text=\" \"\nadd Kind=1 X1=100 Y1=225 X2=400 Y2=225 LineType=1 Colour=0 Text=\" \"\n"
             "add Kind=1 X1=345 Y1=235 X2=355 Y2=233 LineType=1 Colour=536870911 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=-2 ShapeNo=3 Text=\" \"\n"
             "add Kind=1 X1=355 Y1=233 X2=345 Y2=235 LineType=1 Colour=536870911 FillColour=16777215 BrushStyle=1 "
             "DrawMode=1 PolyIndex=4 ShapeNo=3 Text=\" \"\nrepaint\ncheck screen\ncall TMDIChild.N14Click\n"
             "drag L px 137 180 px 187 230\ncheck screen\nclick R px 242 185\nmove px 252 195\nclick L px 227 205\n"
             "check screen\ncall TMDIChild.UndoGo\ncheck screen\nstate E1.X1 E1.Y1 DrawingStep[1]\n",
             "E1.X1=160\nE1.Y1=200\nDrawingStep[1]=2\n"},
        // A face's arc edge left behind its closed edges, then a polyline's
        // last piece far after its first, a triangle between them: a repaint
        // reaches the last piece with the polyline open and draws the arc's
        // points with it. The base line's pick going repairs around the arc.
        Case{"a polyline's last piece after a face's stray arc edge draws the arc when the picked line near it is let go",
             "add Kind=1 X1=60 Y1=60 X2=130 Y2=110 LineType=1 Colour=0 FillColour=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=50 Y1=300 X2=100 Y2=300 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 "
             "PolyIndex=-1 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=300 X2=75 Y2=340 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 "
             "PolyIndex=-2 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=75 Y1=340 X2=50 Y2=300 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 "
             "PolyIndex=3 ShapeNo=2 Text=\" \"\n"
             "add Kind=5 X1=400 Y1=100 X2=15 Y2=1 Z1=0 Z2=360 LineType=6 Colour=536870911 FillColour=16777215 "
             "BrushStyle=1 PolyIndex=-6 ShapeNo=3 Text=\" \"\n"
             "add Kind=1 X1=130 Y1=110 X2=100 Y2=140 LineType=1 Colour=0 FillColour=2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=360 Y1=110 X2=440 Y2=110 LineType=1 Colour=0 Text=\" \"\nrepaint\ncheck screen\n"
             "call TMDIChild.K107Click\nclick L px 420 110\ncheck screen\nclick L px 420 200\ncheck screen\n"
             "move px 425 210\nclick L px 430 220\ncheck screen\nstate E5.PolyIndex E6.FillColour E7.Colour\n",
             "E5.PolyIndex=-6\nE6.FillColour=2\nE7.Colour=0\n"},
        // The same stray arc edge, then a line and a face's two last edges:
        // a repaint closes the face through the arc's points. The line picked
        // first, the face by a window: their picks going draw the face anew
        // over the box of all its points, the arc's among them.
        Case{"a face closed through a stray arc edge past a picked line loses its pick colour whole when the picks go",
             "add Kind=5 X1=120 Y1=200 X2=50 Y2=1 Z1=60 Z2=300 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 "
             "PolyIndex=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=330 X2=300 Y2=330 LineType=1 Colour=0 Text=\" \"\n"
             "add Kind=1 X1=420 Y1=100 X2=520 Y2=100 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 "
             "PolyIndex=-2 ShapeNo=2 Text=\" \"\n"
             "add Kind=1 X1=520 Y1=100 X2=470 Y2=180 LineType=1 Colour=0 FillColour=16777215 BrushStyle=2 "
             "PolyIndex=3 ShapeNo=2 Text=\" \"\nrepaint\ncheck screen\n"
             "call TMDIChild.K58Click\nclick L px 250 330\ncheck screen\ndrag L px 400 80 px 560 200\ncheck screen\n"
             "call TMDIChild.K9Click\nmove px 300 300\ncheck screen\nstate E2.Colour E4.Colour\n",
             "E2.Colour=0\nE4.Colour=0\n"},
        // A polyline's piece and a filled triangle's edge, each given an arrowhead.
        Case{"an arrowhead on a polyline's piece is drawn as its own V, not joined to the next arrowhead",
             "set ArrowLength 20\nset ArrowWidth 10\n"
             "add Kind=1 X1=100 Y1=200 X2=200 Y2=150 LineType=1 Colour=0 FillColour=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=150 X2=300 Y2=200 LineType=1 Colour=0 FillColour=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=300 Y1=200 X2=400 Y2=150 LineType=1 Colour=0 FillColour=3 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=300 X2=200 Y2=300 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "PolyIndex=-1 ShapeNo=2 FillNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=300 X2=150 Y2=350 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "PolyIndex=-2 ShapeNo=2 FillNo=1 Text=\" \"\n"
             "add Kind=1 X1=150 Y1=350 X2=100 Y2=300 LineType=1 Colour=0 FillColour=16777215 BrushStyle=1 "
             "PolyIndex=3 ShapeNo=2 FillNo=1 Text=\" \"\n"
             "repaint\ncall ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn11MouseDown.L\n"
             "move 290 195\nclick L 290 195\ncheck screen\nmove 190 300\nclick L 190 300\ncheck screen\n"
             "state E7.X1 E7.Y1 E9.X1 E9.Y1 DrawingStep[1]\n",
             "E7.X1=300\nE7.Y1=200\nE9.X1=200\nE9.Y1=300\nDrawingStep[1]=3\n"},
        // A polyline drawn at its last piece, a stub on a line in the window;
        // its first pieces lie far outside the window.
        Case{"an envelope that takes a polyline's last piece away takes the polyline off the screen with it",
             "set HorakuMode 2\nset SelectionFilter 1\n"
             "add Kind=1 X1=60 Y1=60 X2=180 Y2=60 LineType=1 Colour=0 FillColour=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=180 Y1=60 X2=180 Y2=120 LineType=1 Colour=0 FillColour=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=220 Y1=200 X2=220 Y2=250 LineType=1 Colour=0 FillColour=3 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=100 Y1=250 X2=400 Y2=250 LineType=1 Colour=0 ShapeNo=2 Text=\" \"\nrepaint\n"
             "check screen\ncall ToolDlg3.HorakuBtnMouseDown.L\ndrag L px 200 150 px 350 300\ncheck screen\n"
             "state E3.Step E4.X1 EditCommand DrawingStep[1]\n",
             "E3.Step=-1\nE4.X1=100\nEditCommand=21\nDrawingStep[1]=2\n"},
        // A polyline of three pieces; the window holds the first whole and
        // crosses the second, whose start moves to the window's edge.
        Case{"a window drawn up to the right that cuts a polyline's piece shows the polyline's new join",
             "add Kind=1 X1=100 Y1=100 X2=200 Y2=110 LineType=1 Colour=0 FillColour=-1 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=110 X2=210 Y2=250 LineType=1 Colour=0 FillColour=-2 ShapeNo=1 Text=\" \"\n"
             "add Kind=1 X1=210 Y1=250 X2=100 Y2=260 LineType=1 Colour=0 FillColour=3 ShapeNo=1 Text=\" \"\n"
             "repaint\ncheck screen\ncall TMDIChild.Delete2Click\ndrag L px 90 220 px 300 50\ncheck screen\n"
             "state E2.Y1 E4.Y1 E4.Colour DrawingStep[1]\n",
             "E2.Y1=220\nE4.Y1=110\nE4.Colour=8388863\nDrawingStep[1]=2\n"},
        // A polyline bent round an arc and a sector, laid flat from a level
        // 3D view: the arc's lines go to the list's end, where as pieces of
        // the chain they drew nothing until the sector's first line joined
        // them to it across the drawing.
        Case{"a polyline's arc laid flat from 3D stays on the screen and joins no later line",
             "add Kind=1 X1=60 Y1=100 X2=150 Y2=100 LineType=1 Colour=0 FillColour=-1 Text=\" \"\n"
             "add Kind=5 X1=150 Y1=150 X2=50 Y2=2 Z1=0 Z2=90 LineType=1 Colour=0 FillColour=-2 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=150 X2=200 Y2=250 LineType=1 Colour=0 FillColour=-3 Text=\" \"\n"
             "add Kind=1 X1=200 Y1=250 X2=300 Y2=250 LineType=1 Colour=0 FillColour=4 Text=\" \"\n"
             "add Kind=9 X1=400 Y1=250 X2=40 Y2=0 Z1=180 Z2=270 LineType=1 Colour=0 FillColour=16777215 "
             "BrushStyle=2 Text=\" \"\nrepaint\ncheck screen\n"
             "set View3DElevation 0\nset View3DRotation 0\ncall TMDIChild.K3D1Click\nmove px 200 200\n"
             "move px 250 230\ncheck screen\ncall TMDIChild.K120Click\ncall D3kakunin.RadioButton2Click\n"
             "call D3kakunin.OKBtnClick\ncheck screen\n"
             "state E1.FillColour E3.FillColour E4.FillColour E6.FillColour E13.FillColour\n"
             "call TMDIChild.UndoGo\ncheck screen\nstate E1.FillColour E3.FillColour\n",
             "E1.FillColour=1\nE3.FillColour=-1\nE4.FillColour=4\nE6.FillColour=0\nE13.FillColour=0\n"
             "E1.FillColour=-1\nE3.FillColour=-3\n"},
        // A line on a hidden layer, then an elliptical arc, hidden too, whose
        // turn the next figure's base line keeps as its pattern: the doubled
        // square's dash-dot base line is drawn with a pattern brush.
        Case{"a doubled square's base line after an elliptical arc keeps its dash gaps clear, whatever came before",
             "add Kind=1 X1=20 Y1=380 X2=60 Y2=380 LineType=1 Colour=0 Layer=1 Text=\" \"\n"
             "set LayerVisible[1][0][1] 0\nrepaint\ncall TMDIChild.K167Click\nclick L px 528 311\n"
             "click L px 549 332\nclick L px 584 352\nclick L px 486 331\nclick L px 553 356\ncheck screen\n"
             "set LayerVisible[1][0][0] 0\nset CurrentLayer 2\nrepaint\nset DoubleAllFigures 1\n"
             "set WLineShowBaseLine 1\ncall TMDIChild.K14Click\nclick L px 184 80\nmove px 300 100\n"
             "click L px 410 160\ncheck screen\nstate E2.Kind E4.Pattern E4.LineType\n",
             "E2.Kind=13\nE4.Pattern=8791\nE4.LineType=4\n"}),
    [](const testing::TestParamInfo<Case>& info) { return "Row" + std::to_string(info.index); });

// The first edge's box takes just over most of the view's tiles, the last
// column only half in a view of this width: not most of its pixels. The
// closing edge crosses the paper's lower edge outside that box.
TEST_F(FoundInUse, AFigureWhoseFirstEdgeTakesMostOfTheViewLeavesThePapersFrameOverItsOtherEdges) {
    // The size has to be set before the script is played, because the repaint at the start of the
    // script and the tiles it fills depend on it. At 600 by 400 all three corners still lie inside
    // the view: 210 5 near the top, 595 335 close to the right side and 100 380 close to the
    // bottom. With another width the last column of tiles would be cut differently, and the first
    // edge's box would no longer take the share of them that the test is about.
    setPlainView(600, 400);
    // The right click both sets the last corner and closes the polygon, so three clicks give three
    // edges, and E3 must end at 210 5 where E1 began. The first edge's box runs from 210 to 595
    // across and from 5 to 335 down. The closing edge goes from 100 380 back to 210 5, so it lies
    // to the left of that box and touches it just at the shared corner. The screen is checked
    // after each corner, so a mark lost at the first edge is not blamed on the last.
    EXPECT_EQ(play(std::string(View) +
                   "call ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn6MouseDown.L\n"
                   "click L px 210 5\ncheck screen\nmove px 595 335\nclick L px 595 335\ncheck screen\n"
                   "move px 100 380\nclick R px 100 380\ncheck screen\nstate E1.X1 E1.Y1 E3.X2 E3.Y2\n"),
              "E1.X1=210\nE1.Y1=5\nE3.X2=210\nE3.Y2=5\n");
}

// A macro that waits for its points, run from its window while the fill tool
// is chosen: the fill leaves the paper's corner mark out, the macro's points do not.
TEST_F(FoundInUse, AMacroRunWhileTheFillToolIsChosenShowsThePapersCornerMark) {
    // The script is played in two parts because the macro's text is put into its window from here,
    // between them. The second view line overrides the scale of 1 just set, so the rest of the
    // test runs at 0.5. The fill tool must be chosen, and its screen checked, before the macro
    // starts: that fixes the state the macro has to change from. Nothing is asked for by a state
    // line, hence the empty text.
    EXPECT_EQ(play(std::string(View) + "view 0.5 0 0\nrepaint\nset BrushPattern 2\ncall TMDIChild.K36Click\ncheck screen\n"),
              "");
    // The text replaces whatever the memo held, and it must be there before the macro is started
    // in the next line. The body is a single LINE between the brackets of DRAW, and its two ends
    // are named mousex, mousey and mousex2, mousey2 instead of being given as numbers. That is
    // what makes this macro wait for points: with four numbers in their place there would be
    // nothing to wait for, and the test would not reach the state it is meant to check.
    w->MacroMemo->setPlainText("Qelvra Macro\nDRAW(\n:LINE(0,mousex,mousey,mousex2,mousey2,0,0);\n)\nEND MACRO");
    // The run is started by a direct call on the window, and no click follows in the test. The
    // macro is therefore left waiting for its first point, with no line drawn, when the screen is
    // checked. A click played in between would move the macro on and could repaint the view, which
    // would hide whether the start alone brought the corner mark back.
    w->Macrodo2();
    // This second script has no view line in front, on purpose: it goes on with the window, the
    // 0.5 view and the tool as the first part and the macro left them, and a repaint here would
    // draw the mark whatever the start of the macro did. ToolMode 70 shows that the macro has
    // taken over from the fill, which is ToolMode 5 in the row where the snap is pressed and
    // released over it.
    EXPECT_EQ(play("check screen\nstate ToolMode\n"), "ToolMode=70\n");
}

// A red line and circle drawn in mask mode, then a small red text outlined
// with the pen over a green line: the text's strokes are in copy mode, as a
// repaint strokes them, whatever mode the records before it left.
TEST_F(FoundInUse, AnOutlinedTextAfterMaskedRecordsIsStrokedAsARepaintStrokesIt) {
    // The green line is put on the screen by a repaint; the red line, the circle and the text are
    // added with DrawState=-1 and drawn over it by ImageDraw2, one after another, so each meets
    // the mode the one before it left. The text starts at 160 110, on the green line at x=160, and
    // there the mode shows. In mask mode red 0x0000FF over green 0x008000 keeps no common bit and
    // gives black, while in copy mode it stays red. On white paper both modes give the same red.
    EXPECT_EQ(play(std::string(View) +
                   "add Kind=1 X1=160 Y1=50 X2=160 Y2=300 LineType=1 Colour=32768 Text=\" \"\nrepaint\ncheck screen\n"
                   "add Kind=1 X1=160 Y1=110 X2=410 Y2=160 LineType=1 Colour=255 DrawMode=1 BrushStyle=2 DrawState=-1\n"
                   "add Kind=2 X1=390 Y1=180 X2=430 Y2=140 LineType=1 Colour=255 DrawMode=1 BrushStyle=2 DrawState=-1\n"
                   "add Kind=4 X1=160 Y1=110 LineType=20 FillColour=20 Colour=255 DrawMode=1 BrushStyle=2 Text=m "
                   "DrawState=-1\ncall TMDIChild.ImageDraw2\ncheck screen\n"),
              "");
}

// A picture picked with a red line: its frame is drawn as a repaint draws it,
// whatever pen the line left.
TEST_F(FoundInUse, APickedPictureKeepsItsWholeFrame) {
    // The picture is put straight into drawing d, 40 wide and 30 high, before anything is played,
    // so the repaint in the script already draws it. The script's add lines make figures, not
    // pictures, which is why the helper is needed. It must come before the play call: a picture
    // added afterwards would miss both the repaint and the pick.
    AddPastedPicture(d, 460, 60, 500, 90);
    // The line is added and repainted ahead of the pick, so that the pick has a red pen to leave
    // behind when the frame's turn comes. The frame has to set up its own pen and cannot take the
    // one it finds. The empty text says that no values are asked for; the check after the drag
    // carries the test, since the frame is something seen on the screen and not a value stored in
    // a record.
    EXPECT_EQ(play(std::string(View) +
                   "add Kind=1 X1=100 Y1=300 X2=300 Y2=300 LineType=1 Colour=255 Text=\" \"\nrepaint\n"
                   "call TMDIChild.K159Click\ndrag L px 389 318 px 197 405\ncheck screen\n"),
              "");
}

// A picture picked by a window and moved: it shows at its new place, and
// where it was after an undo.
TEST_F(FoundInUse, AMovedPictureShowsAtItsNewPlace) {
    // The box from 460 60 to 500 90 is chosen to go with the window dragged below, from 450 50 to
    // 510 100, which holds it with 10 pixels to spare on each side. The red line at Y=300 lies far
    // outside that window, so the picture is what gets moved and the line stays behind. Whoever
    // changes these numbers has to change the window with them, and the expected corner is worked
    // out from the same 460 and 60.
    AddPastedPicture(d, 460, 60, 500, 90);
    // The move is the destination click less the base point: 402 - 371 gives 31 to the right and
    // 73 - 81 gives 8 up, Y growing downward. The picture's first corner must then lie at 460 + 31
    // = 491 and 60 - 8 = 52. The four numbers repeat those of the right click and the last left
    // click in the script, and have to be changed together with them. Whole numbers do, as the
    // view has one drawing unit a pixel.
    const int dx = 402 - 371, dy = 73 - 81;   // from the base point to the destination
    // The right click gives the base point and the left click the destination; the move between
    // them, to 391 91, is checked as well, while the picture still hangs on the pointer. The state
    // line stands before the undo, so it reads the moved corner; after the undo it would read the
    // old one. The undo and the redo are then judged by the screen alone, which must show the
    // picture back at its old place and again at the new one. The base point need not lie on the
    // picture, as the distance is what counts.
    EXPECT_EQ(play(std::string(View) +
                   "add Kind=1 X1=100 Y1=300 X2=300 Y2=300 LineType=1 Colour=255 Text=\" \"\nrepaint\n"
                   "call TMDIChild.K69Click\ndrag L px 450 50 px 510 100\ncheck screen\nclick R px 371 81\n"
                   "check screen\nmove px 391 91\ncheck screen\nclick L px 402 73\ncheck screen\n"
                   "state B1.X1 B1.Y1\ncall TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.redo1Click\n"
                   "check screen\n"),
              "B1.X1=" + std::to_string(460 + dx) + "\nB1.Y1=" + std::to_string(60 + dy) + "\n");
}

// A face filled with a picture, picked and unpicked by clicks on its edge:
// its picture stays where it was, as only a moved figure takes it along.
TEST_F(FoundInUse, AFacePickedAndUnpickedKeepsItsPictureInPlace) {
    // The box lies 0.4 inside the face's corners on every side, 100.4 where the face has 100 and
    // 199.6 where it has 200. The difference is there to be noticed at the end: if a pick fitted
    // the picture anew to the face, its corners would come out as whole numbers and the last two
    // checks would fail. With a box equal to the face such a change would leave the same numbers
    // and pass unseen.
    AddPastedPicture(d, 100.4f, 100.4f, 199.6f, 179.6f);
    // A reference and not a copy, for two reasons: the fields set next have to reach the picture
    // stored in the drawing, and the checks at the end have to read what the play did to that same
    // picture. Taking the first element assumes that the picture just added is the first in
    // drawing d, so no other may be added before it. Nothing in the script adds or removes a
    // picture, which keeps the reference good until the end of the test.
    TBitmapItem& tile = *BitmapsOf(DrawingBitmaps[d]).begin();
    // Both fields are set in one statement by the comma, and both before the script is played, so
    // that the first repaint already finds a picture that fills a face and not one pasted on its
    // own. The picture's number is 1, the same number the four edges below carry in FillColour and
    // FillNo. If one of these is changed, the others have to be looked at with it, or the face and
    // its picture may no longer belong together.
    tile.TileMode = 1, tile.PictureId = 1;
    // It collects the four add lines of the face, each ending in a newline, and is put between the
    // view and the rest of the script. The edges come first among the add lines that way, so they
    // are E1 to E4, and the state lines below can ask for E1.
    std::string edges;
    // The corners go round the face in order, top left, top right, bottom right, bottom left,
    // since each neighbouring pair becomes one edge and the edges must join end to end. Two of
    // them swapped would give a crossed figure instead of a face 100 wide and 80 high. They are
    // whole numbers, unlike the picture's box set above.
    const int corners[][2] = {{100, 100}, {200, 100}, {200, 180}, {100, 180}};
    // One pass makes one edge, starting at corner k, so four corners give four edges. The count of
    // 4 is used again for the wrap to the first corner and for the closing edge's number; a face
    // with another number of corners needs all three changed.
    for (int k = 0; k < 4; ++k) {
        // The row of the table decays to a pointer to its first number, so a[0] is the X and a[1]
        // the Y of the edge's start. Nothing is copied, and the table outlives the loop.
        const int* a = corners[k];
        // The remainder brings the last edge back to the first corner: for k=3 it gives 0, so that
        // edge runs from 100 180 to 100 100 and closes the face. Without it k=3 would read
        // corners[4], past the end of the table. For the passes before, k=0 to k=2, it changes
        // nothing.
        const int* b = corners[(k + 1) % 4];
        // The numbers of the edges run -1, -2, -3 and then 4: negative while more edges follow,
        // positive on the one that closes the figure, as in the figures of the table above. All
        // four share ShapeNo and FillNo, which holds them together as one face. Their Colour is
        // the value the test expects to find again once the pick is gone. The closing newline is
        // needed, because the next add line is joined on directly.
        edges += "add Kind=31 X1=" + std::to_string(a[0]) + " Y1=" + std::to_string(a[1]) +
                 " X2=" + std::to_string(b[0]) + " Y2=" + std::to_string(b[1]) +
                 " LineType=1 Colour=536870911 BrushStyle=0 FillColour=1 ShapeNo=1 FillNo=1 PolyIndex=" +
                 std::to_string(k < 3 ? -(k + 1) : 4) + " Text=\" \"\n";
    }
    // The same window is dragged twice, from 90 90 to 210 190, which holds the whole face with 10
    // pixels to spare: the first drag picks it, and E1 shows the pick colour 8388863; the second
    // takes it out again, and E1 is back at the 536870911 it was added with. The move command is
    // chosen, but no base point or destination is ever given, so nothing may have moved. The
    // diagonal line has the face's ShapeNo and is added last, so it is E5 and the edges keep their
    // numbers.
    EXPECT_EQ(play(std::string(View) + edges +
                   "add Kind=1 X1=100 Y1=100 X2=200 Y2=180 LineType=1 Colour=0 BrushStyle=2 FillColour=0 PolyIndex=0 "
                   "ShapeNo=1 Text=\" \"\nrepaint\ncheck screen\ncall TMDIChild.K69Click\ndrag L px 90 90 px 210 190\n"
                   "check screen\nstate E1.Colour\ndrag L px 90 90 px 210 190\ncheck screen\nstate E1.Colour\n"),
              "E1.Colour=8388863\nE1.Colour=536870911\n");
    // The comparison is exact, with no tolerance, because a picture left alone keeps the very
    // value it was given. The f matters: 100.4f and the double 100.4 are not the same number, and
    // the corner was passed in as the former. Anything worked out anew from the face's corner at
    // 100 would differ by about 0.4, far more than rounding.
    EXPECT_EQ(tile.X1, 100.4f);
    // This is the opposite corner, so the two checks together look at both directions: a shift
    // sideways shows in X1 and a shift up or down in Y2. A picture fitted anew to the face would
    // have 180 here, the face's lower side, in place of 179.6.
    EXPECT_EQ(tile.Y2, 179.6f);
}

// The stretch draws an unfilled figure edge by edge: an outlined rectangle,
// whose edges keep the face's white, stays on the screen.
TEST_F(FoundInUse, AnOutlinedRectangleStaysShownWhileStretching) {
    // BrushPattern 1 makes the rectangle an outline, where the filled faces of this table are
    // drawn with 0. The stretch is chosen right after, and nothing is dragged, so the screen is
    // the one shown the moment the command starts. EditCommand=14 proves that the stretch was
    // really taken up; without it the pixels read below could be those of the rectangle tool, and
    // the test would say nothing about the stretch.
    EXPECT_EQ(play(std::string(View) +
                   "set BrushPattern 1\ncall TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\n"
                   "click L px 200 180\nmove px 201 180\nclick L px 200 180\ncall TMDIChild.N14Click\n"
                   "check screen\nstate EditCommand\n"),
              "EditCommand=14\n");
    // The image is fetched after the script, as it has to hold what the stretch drew. Looking at
    // pixels adds something the script cannot say: check screen compares the screen with a
    // repaint, and the two would agree just as well if both had lost the outline. Keeping the
    // image in a variable makes both reads below look at the same picture, and copying a QImage is
    // cheap, since its pixels are shared until one side writes.
    const QImage back = w->BackImage->Image();
    // The point is the middle of the top edge, which runs from X=100 to X=200 at Y=100. The
    // offsets are added because the script's pixels count from the view's corner and the image's
    // from its own. QImage::pixel returns the alpha in the upper byte, so opaque black comes as
    // 0xFF000000; the mask drops that byte and leaves 0 for black. An edge drawn in the face's
    // white, or not drawn on white paper, would give 0xFFFFFF.
    EXPECT_EQ(back.pixel(150 + OffsetX(), 100 + OffsetY()) & 0xFFFFFF, 0u);
    // The middle of the right edge, X=200 with Y between 100 and 180, so one level and one upright
    // edge are looked at. As the stretch draws such a figure edge by edge, a single edge found
    // would not prove the others. Both points are away from the corners, where the end of a
    // neighbouring edge could put a black pixel and stand in for a missing one.
    EXPECT_EQ(back.pixel(200 + OffsetX(), 140 + OffsetY()) & 0xFFFFFF, 0u);
}

// The palette's 3D button switches the view as the menu item does: the
// screen is the view's repaint at once, not first at the window's next tick.
TEST_F(FoundInUse, ThePalettes3DButtonShowsTheViewAsTheMenuDoes) {
    // The drawing gets a text and a line before the switch, so that the 3D view and the flat one
    // both have something to show and a view left as it was can be told from one drawn anew. The
    // script ends in a repaint, which gives a known screen to start from. It has no state line, so
    // what play returns is of no use here and is dropped.
    play(std::string(View) +
         "add Kind=4 X1=450 Y1=300 X2=520 Y2=290 LineType=100 Colour=255 FillColour=50 Width=1 BrushStyle=2 "
         "Text=\"de\"\nadd Kind=1 X1=100 Y1=100 X2=200 Y2=100 LineType=1 Colour=0 Text=\" \"\nrepaint\n");
    // Two passes, one press of the button each: the first goes into 3D and the second comes back.
    // The words do not steer the press, which is the same both times; they go into the failure
    // message to tell which way went wrong. The number of passes has to stay even, as the check
    // after the loop expects the flat view.
    for (const char* way : {"into 3D", "back"}) {
        // The button's handler is called directly, as a release of the left button with no
        // modifier keys, at the position 0 0. No event loop runs between this call and the check
        // in the next line, so the handler itself has to bring the screen in line. ToolDlg2 is
        // used without a test for null, so the fixture must have made the palettes before the body
        // runs.
        ToolDlg2->D3BtnMouseUp(Qt::LeftButton, {}, 0, 0);
        // The check is called from C++ rather than by a check screen line, with no script and no
        // tick in between, since a tick could let the window catch up and hide a late repaint.
        // EXPECT_NO_THROW turns an exception from the check into a failure of this test, with the
        // direction added to the message. As it is an EXPECT and not an ASSERT, the loop goes on,
        // and the way back is tried even when the way in has failed.
        EXPECT_NO_THROW(CheckScreen(w, {})) << way;
    }
    // After one press in and one back the view must be flat again, so the value read is 0. The
    // state is read last, after both screens have been checked, so that nothing is played between
    // the presses. It also makes sure the second pass really checked the flat view: two presses
    // that both led into 3D would show here, even if each screen matched its own repaint.
    EXPECT_EQ(play("state Is3DView\n"), "Is3DView=0\n");
}

}  // namespace
