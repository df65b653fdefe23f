// The 3D tools played as the user does it: the drawing palette's 3D button,
// the tool from its fly-out, the pointer's moves and clicks, every gesture
// followed by a check that the screen is a fresh repaint with no band left;
// then the figure's faces share one stamp and one undo takes them all.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// One drawing unit a pixel, the drawing shown in 3D from the menu.
constexpr const char* View3D =
    "set DrawingScale[1] 100\nview 100 0 0\ngen\ncall TMDIChild.K3D1Click\nset SweepAfterDrawing 0\n";

// One tool played from its button to its last click. The script runs after View3D, so settings it
// makes itself, such as the sweep, override those of View3D. It must hold as many clicks as the
// tool has steps, or the test finds the first point still taken at the end.
struct Case {
    const char* name;
    std::string script;
    size_t edges;     // live face edges after it
    bool undoable = true;
};

std::string choose(const char* parent, const char* form, const char* button) {
    return std::string("call ToolDlg2.") + parent + "MouseMove.12\ncall " + form + "." + button + "MouseDown.L\n";
}

// A click with the pointer coming to it, and the check after it.
std::string at(char button, int x, int y) {
    // For at('L', 100, 100) the pointer goes to (97, 102), then to (100, 100), and the screen is
    // checked both before and after the click. The first stop makes the second one a real
    // movement, so a band that leaves a trail is caught before the click can repaint it.
    return "move " + std::to_string(x - 3) + " " + std::to_string(y + 2) + "\nmove " + std::to_string(x) + " " +
           std::to_string(y) + "\ncheck screen\nclick " + button + " " + std::to_string(x) + " " + std::to_string(y) +
           "\ncheck screen\n";
}

const std::string Line = "call ToolDlg2.LineBtnMouseDown.L\n";
const std::string DoubleLine = choose("LineBtn", "LineDlg", "LineBtn2");
const std::string Polyline = choose("LineBtn", "LineDlg", "LineBtn3");
const std::string Polygon = choose("PolyGBtn", "PolyGDlg", "PolyGBtn6");
const std::string Freehand = "call TMDIChild.N8Click\n";   // the curve palette is plan only
const std::string Rectangle = "call ToolDlg2.SikakuBtnMouseDown.L\n";
const std::string RectangleByCentre = choose("SikakuBtn", "SikakuDlg", "SikakuBtn2");
// Opens the fly-out and presses nothing; the strings built on it add the press of the button they
// want.
const std::string Circles = "call ToolDlg2.EnBtnMouseMove.12\n";
const std::string CentreEllipse = Circles + "call EnDlg.EnBtn5MouseDown.L\n";
const std::string InscribedEllipse = Circles + "call EnDlg.EnBtn7MouseDown.L\n";
// Has to stand before the clicks, since View3D turned the sweep off. Caps are on as well, yet open
// figures get none: the swept line in the table still counts one wall of 4 edges.
const std::string Sweep = "set SweepAfterDrawing 1\nset CapEnds3D 1\n";
const std::string Arc = "call ToolDlg2.EnkoBtnMouseDown.L\n";
const std::string EllipticalArc = choose("EnkoBtn", "EnkoDlg", "Enko4Btn");
// A circle of 60 held by the circle dialog: its outline goes to the sweep; at
// the figure dialog's step it is placed.
const std::string HeldCircle =
    "call ToolDlg2.EnBtnMouseDown.R\ntype CircleDlg.Edit1 60\ncall CircleDlg.OKBtnClick\n";
// Goes after HeldCircle. The same held circle without this line is swept instead, as the last case
// of the table shows.
const std::string AsFigure = "set ToolStepCounter 9\n";
const std::string Triangle = "call ToolDlg2.PolyGBtnMouseDown.L\n";
const std::string CentreCircle = "call ToolDlg2.EnBtnMouseDown.L\n";
const std::string SquareByCentre = choose("SikakuBtn", "SikakuDlg", "SikakuBtn5");
const std::string Hexagon = "call TMDIChild.K91Click\n";
const std::string DiameterCircle = Circles + "call EnDlg.EnBtn2MouseDown.L\n";
const std::string DiagonalSquare = choose("SikakuBtn", "SikakuDlg", "SikakuBtn4");
const std::string SideRectangle = choose("SikakuBtn", "SikakuDlg", "SikakuBtn3");
const std::string SideSquare = choose("SikakuBtn", "SikakuDlg", "SikakuBtn6");
const std::string Sphere = Circles + "call EnDlg.EnBtn8MouseDown.L\n";
const std::string Hemisphere = "call TMDIChild.K161Click\n";
const std::string Narrow = "set DoubleAllFigures 1\nset DoubleLineLeftOffset 10\nset DoubleLineRightOffset 6\n";
// The pointer resting on the point just clicked: a figure of no size.
std::string onTheBase(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\ncheck screen\n";
}
// The number of sides and the star box are filled in before OK is called, as the dialog is read at
// that point. The box is touched just for a star, so a plain figure takes the dialog as it opens.
std::string nGon(int n, bool star) {
    return "call TMDIChild.K47Click\nset TakakukeiDlg.Edit1.Text " + std::to_string(n) +
           (star ? "\nset TakakukeiDlg.CheckBox1.Checked 1" : "") + "\ncall TakakukeiDlg.OKBtnClick\n";
}

// Counts are edges, four to a quadrilateral. A swept double line with caps is a box of 6 faces, so
// 24. A swept ellipse has 24 walls of 4 edges and two caps of 24, so 144. A sphere has 288 faces,
// so 1152. A swept star of six has 6 walls and two caps of 6 edges, so 36. The table must stay
// below the strings it joins: objects of one file are built in their order of definition, and one
// used earlier would not exist yet.
const Case cases[] = {
    {"a line", Line + at('L', 100, 100) + at('L', 200, 150), 4},
    {"a swept line", Sweep + Line + at('L', 100, 100) + at('L', 200, 150) + at('L', 200, 110), 4},
    {"a line at a typed height", "set Edit3.Text 500\n" + Line + at('L', 100, 100) + at('L', 200, 150), 4},
    {"a double line", DoubleLine + at('L', 100, 200) + at('L', 300, 220), 8},
    {"a swept double line with caps", Sweep + DoubleLine + at('L', 100, 200) + at('L', 300, 220) + at('L', 300, 150),
     24},
    {"a polyline", Polyline + at('L', 100, 100) + at('L', 200, 100) + at('R', 200, 200), 8},
    {"a swept polyline", Sweep + Polyline + at('L', 100, 100) + at('L', 200, 100) + at('R', 200, 200) +
                             at('L', 200, 150),
     8},
    {"a polygon", Polygon + at('L', 300, 300) + at('L', 400, 300) + at('R', 400, 200), 3},
    {"a swept polygon with caps", Sweep + Polygon + at('L', 300, 300) + at('L', 400, 300) + at('L', 400, 200) +
                                      at('R', 300, 200) + at('L', 300, 150),
     24},
    {"a freehand stroke", Freehand + at('L', 100, 100) +
                              "move 110 105\nmove 120 115\nmove 135 120\ncheck screen\n" + at('L', 140, 130),
     5},
    {"a rectangle turned", Rectangle + at('L', 100, 100) + at('L', 200, 150) + at('L', 160, 200), 4},
    {"a rectangle by centre with orthogonal snap", "set SnapOrtho 1\n" + RectangleByCentre + at('L', 200, 200) +
                                                       at('L', 260, 240),
     4},
    {"a swept rectangle by centre", Sweep + RectangleByCentre + at('L', 200, 200) + at('L', 260, 240) +
                                        at('L', 240, 260) + at('L', 240, 200),
     24},
    {"a swept double rectangle with caps", Sweep + "set DoubleAllFigures 1\n" + Rectangle + at('L', 100, 200) +
                                               at('L', 250, 260) + at('L', 250, 270) + at('L', 250, 180),
     64},
    {"an ellipse by centre turned", CentreEllipse + at('L', 200, 200) + at('L', 280, 240) + at('L', 230, 280), 24},
    {"an inscribed ellipse with orthogonal snap", "set SnapOrtho 1\n" + InscribedEllipse + at('L', 100, 100) +
                                                      at('L', 250, 180),
     24},
    {"a swept inscribed ellipse with caps", Sweep + InscribedEllipse + at('L', 100, 100) + at('L', 250, 180) +
                                                at('L', 200, 260) + at('L', 200, 120),
     144},
    {"an arc", Arc + at('L', 200, 200) + at('L', 300, 200) + at('L', 300, 150) + at('L', 150, 120), 28},
    {"an elliptical arc turned", EllipticalArc + at('L', 200, 200) + at('L', 300, 250) + at('L', 250, 300) +
                                     at('L', 300, 200) + at('L', 150, 150),
     32},
    {"a swept elliptical arc with orthogonal snap", Sweep + "set SnapOrtho 1\n" + EllipticalArc + at('L', 200, 200) +
                                                        at('L', 300, 250) + at('L', 300, 200) + at('L', 200, 120) +
                                                        at('L', 200, 60),
     24},
    {"a swept arc", Sweep + Arc + at('L', 200, 200) + at('L', 260, 200) + at('L', 260, 230) + at('L', 140, 200) +
                        at('L', 140, 150),
     56},
    {"a figure laid flat", HeldCircle + AsFigure + at('L', 300, 200) + at('R', 400, 250), 24},
    {"a figure standing", HeldCircle + AsFigure + "set ZukeiElevationInput 1\n" + at('L', 300, 200) +
                              at('R', 300, 200),
     24},
    {"a triangle", Triangle + at('L', 200, 200) + at('L', 300, 220), 4},
    {"a circle by centre", CentreCircle + at('L', 200, 200) + at('L', 300, 220), 24},
    {"a swept square by centre with caps", Sweep + SquareByCentre + at('L', 200, 200) + at('L', 300, 220) +
                                               at('L', 300, 150),
     24},
    {"a double hexagon", "set DoubleAllFigures 1\n" + Hexagon + at('L', 200, 200) + at('L', 300, 220), 24},
    {"an octagon from the dialog", nGon(8, false) + at('L', 200, 200) + at('L', 300, 220), 8},
    {"a swept star of six", Sweep + nGon(6, true) + at('L', 200, 200) + at('L', 300, 220) + at('L', 300, 150) +
                                at('L', 250, 230) + at('L', 250, 150),
     36},
    {"a circle by diameter", DiameterCircle + at('L', 200, 200) + onTheBase(200, 200) + at('L', 300, 220), 24},
    {"a double square by diagonal", Narrow + DiagonalSquare + at('L', 200, 200) +
                                        onTheBase(200, 200) + at('L', 300, 260),
     16},
    {"a swept circle by diameter with caps", Sweep + DiameterCircle + at('L', 200, 200) + at('L', 300, 220) +
                                                 at('L', 300, 150),
     144},
    {"a rectangle on a side", SideRectangle + at('L', 200, 200) + at('L', 300, 210) + at('L', 260, 260), 4},
    {"a swept square on a side", Sweep + SideSquare + at('L', 200, 200) + at('L', 300, 210) + at('L', 260, 260) +
                                     at('L', 260, 180),
     24},
    {"a double square on a side", Narrow + SideSquare + at('L', 200, 200) + at('L', 300, 210) +
                                      at('L', 260, 150),
     16},
    {"a sphere", Sphere + at('L', 300, 200) + onTheBase(300, 200) + at('L', 360, 230), 1152},
    {"a hemisphere from the menu", Hemisphere + at('L', 300, 200) + at('L', 250, 180), 576},
    {"a circle's outline swept", HeldCircle + at('L', 300, 200) + at('L', 300, 150) + at('R', 300, 150), 96},
};

class Draw3DPlay : public PlayFixture, public testing::WithParamInterface<Case> {
protected:
    // Marker lines of a work plane are told by their text and left out, so a plane does not add to
    // a figure's count. Given a set, it also collects the steps of the edges counted, and one
    // value in the set means one undo takes them together.
    size_t liveEdges(std::set<int32_t>* steps = nullptr) const {
        size_t n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Text != "heimen") {
                ++n;
                if (steps) steps->insert(e.Step);
            }
        return n;
    }
};

TEST_P(Draw3DPlay, DrawsWithoutTrailsAndUndoesInOneStep) {
    const Case& c = GetParam();
    play(View3D);
    ASSERT_EQ(Is3DView, 1);
    play(c.script);
    std::set<int32_t> steps;
    // The set is filled by this very call, so the check on its size has to come after it.
    EXPECT_EQ(liveEdges(&steps), c.edges);
    EXPECT_EQ(steps.size(), 1u) << "one stamp";
    // The tool is back at its first click. A script with a click too few would leave this at 1,
    // even where the edge count happened to fit.
    EXPECT_EQ(FirstPointTaken, 0);
    // A single undo for the whole figure, whatever its number of faces, with the screen compared
    // once more to show that nothing of it is left drawn.
    play("call TMDIChild.undo1Click\ncheck screen\n");
    EXPECT_EQ(liveEdges(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tools, Draw3DPlay, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& i) {
                             // Test names may hold letters, digits and underscores, so "a swept
                             // line" becomes a_swept_line. Two cases whose names differ just in
                             // punctuation would collide and be refused.
                             std::string n;
                             // isalnum is defined for the values of an unsigned char and EOF,
                             // hence the cast: a plain char can be negative.
                             for (const char* p = i.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// An undo amid a freehand stroke in 3D ends the stroke and takes it back
// whole; the line drawn before it stays, through the undo of the next
// stroke as well.
TEST_F(PlayFixture, AnUndoAmidA3DFreehandStrokeLeavesTheLineBeforeIt) {
    play(std::string(View3D) + Line + at('L', 100, 100) + at('L', 200, 100));
    // Adds 0 or 1 per entity, so marker lines and entities taken back count nothing.
    auto live = [this] {
        size_t n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += EntityLive(e.Step, d) && e.Text != "heimen";
        return n;
    };
    // The line's own count is the measure for the rest of the test, and the check above zero keeps
    // the later comparisons from passing on an empty drawing.
    const size_t line = live();
    ASSERT_GT(line, 0u);
    // The undo falls between two moves of a stroke still open. The moves after it must store
    // nothing more, since the stroke has ended with the undo; a stroke that went on would raise
    // the count or leave the first point taken.
    play(Freehand + at('L', 100, 150) + "move 110 155\nmove 120 160\ncheck screen\ncall TMDIChild.undo1Click\n"
         "check screen\nmove 130 170\nmove 140 175\ncheck screen\n");
    EXPECT_EQ(live(), line);
    EXPECT_EQ(FirstPointTaken, 0);
    // The tool is still chosen, so the first click begins a new stroke, the moves add its segments
    // and the last click ends it. The undo must then take this stroke alone: one step further back
    // would remove the line as well.
    play(at('L', 150, 180) + "move 160 185\nmove 170 190\ncheck screen\n" + at('L', 180, 190) +
         "call TMDIChild.undo1Click\ncheck screen\n");
    EXPECT_EQ(live(), line);
}

// A work plane from three end points of the drawing through the menu,
// then a line on it; the distance along the same ends; the print frame.
TEST_F(PlayFixture, TheWorkPlaneTheDistanceAndThePrintFrameIn3D) {
    // The two lines added share the end (100, 300). The three clicks land on that corner, on the
    // far end of the level line and on the far end of the upright one, which are the origin and
    // the two directions of the plane.
    play(std::string(View3D) +
         "add Kind=1 X1=100 Y1=300 X2=300 Y2=300 LineType=1 Text=\" \"\n"
         "add Kind=1 X1=100 Y1=300 X2=100 Y2=150 LineType=1 Text=\" \"\nrepaint\n"
         "call TMDIChild.K162Click\n" +
         at('L', 100, 300) + at('L', 300, 300) + at('L', 100, 150) + "state WorkPlaneDefined ToolStepCounter\n");
    EXPECT_EQ(WorkPlaneDefined, 1);
    size_t markers = 0;
    // Counted by text with a positive step, the very lines the other counts leave out. One marker
    // is made of 12 lines.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) markers += e.Text == "heimen" && e.Step > 0;
    EXPECT_EQ(markers, 12u);

    // Nothing is compared here in numbers: the screen checks inside at() are the test for a line
    // drawn on the plane.
    play(Line + at('L', 150, 250) + at('L', 250, 200));
    play(choose("SunpoBtn", "SunpoDlg", "SunpoBtn4") + at('L', 100, 300) + at('L', 300, 300) + "state Status\n");
    EXPECT_EQ(ToolMode, tmDistance3D);

    // The print frame's state is set directly, with no dialog or click before it. Three moves
    // follow one another, and the check after the last would show a frame left behind by the first
    // two.
    play("set PrintPaperWidth 100\nset PrintPaperHeight 80\nset PrintScale 1\nset PrintOffsetX 5\n"
         "set PrintableWidth 90\nset PrintableHeight 70\nset ToolMode 51\nset ToolBusyFlag 1\nset FirstPointTaken 1\n"
         "set PrintAreaFirstMove 1\nset PreviewDrawn 0\nmove 50 50\nmove 60 70\nmove 80 90\ncheck screen\n");
}

}  // namespace
