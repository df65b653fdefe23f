// Trim, corner join, the chamfers and text join played as the user does
// them: chosen from the modify palette, its chamfer fly-out and the Modify
// menu, picked with the pointer, each gesture ending with the screen as a
// fresh repaint shows it; then one undo of each command.
#include <cmath>
#include <sstream>
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

// Turns entities and clicks into a script, runs it on the fixture's window and hands back the text
// its `state` lines print. gesture() and afterSeveral() only put the script together; play() runs
// it.
class CornerPlay : public DrawingWindowFixture {
protected:
    // What the script printed; a failing line fails the test.
    // Each entity the script adds is a shape of its own, as a drawing tool makes it.
    std::string play(const std::string& script) {
        std::ostringstream out;
        ScriptPlayer player(w, out);
        std::istringstream lines(script);
        std::string shaped;
        // Rewrites the script before it runs: the first line starting with "add " gets ShapeNo=1,
        // the next ShapeNo=2, and so on. A line with a ShapeNo of its own is left alone and uses
        // up no number. The count goes on over several play() calls of one test, so entities added
        // later do not join an earlier shape.
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("add ", 0) == 0 && line.find("ShapeNo=") == std::string::npos)
                line += " ShapeNo=" + std::to_string(++shapes_);
            shaped += line + "\n";
        }
        std::istringstream in(shaped);
        // EXPECT and not ASSERT, which can only be used in a function returning void. After a
        // failure the caller still gets what was printed up to then, so its own comparison usually
        // fails as well.
        EXPECT_TRUE(player.Run(in, "script")) << player.Error();
        return out.str();
    }
    // The entities, the gesture and the screen checked before and after it;
    // what `state` then prints of the names.
    std::string gesture(const std::string& entities, const std::string& clicks, const std::string& names) {
        // `entities` may also hold `set` lines; they run after the view is set and before the
        // first repaint. The first check proves that the screen was right before the gesture, so a
        // failure of the second one belongs to the gesture.
        return play(std::string(View) + entities + "repaint\ncheck screen\n" + clicks + "check screen\nstate " + names +
                    "\n");
    }
    // As gesture(), for several gestures: the clicks check the screen after
    // the first completion themselves. (A first pick draws its highlight over
    // the entities after it in the list, which a repaint does not, and the
    // repair after a second completion without a repaint between whitens the
    // view around it; the screen work reconciles both.)
    std::string afterSeveral(const std::string& entities, const std::string& clicks, const std::string& names) {
        // Adds no check after the clicks, so the caller has to write "check screen" into them,
        // after the first completed command.
        return play(std::string(View) + entities + "repaint\ncheck screen\n" + clicks + "state " + names + "\n");
    }
    int shapes_ = 0;
    // One drawing unit a pixel, the paper's corner 100 pixels in; every
    // entity lies inside the paper.
    static constexpr const char* View = "set DrawingScale[1] 100\nview 100 -100 -100\ngen\n";
};

struct Case {
    const char* title;
    // A std::string where the rest are plain literals, because some tables join it from shared
    // pieces.
    std::string entities;
    const char* clicks;
    const char* names;
    // Compared as text, one "name=value" line for each name in the order of `names`. A number must
    // match in every printed digit, so a change in the order of the arithmetic may show up here.
    const char* want;
};

// Chooses the tool by the left press on its palette button. The next left click picks the cutting
// edge, and those after it pick the lines to cut.
constexpr const char* Trim = "call ToolDlg3.TrimBtnMouseDown.L\n";

// A horizontal edge at y = 100 unless the case says otherwise.
const Case trims[] = {
    {"a vertical line released below the edge keeps its lower part",
     "add Kind=1 X1=10 Y1=100 X2=200 Y2=100\nadd Kind=1 X1=150 Y1=50 X2=150 Y2=200\n",
     "click L 50 100\nclick L 150 170\n", "E2.Y1 E2.Y2 TrimEdgePicked", "E2.Y1=100\nE2.Y2=200\nTrimEdgePicked=1\n"},
    {"released on the edge's line the line stays",
     "add Kind=1 X1=10 Y1=100 X2=100 Y2=100\nadd Kind=1 X1=150 Y1=50 X2=150 Y2=200\n",
     "click L 50 100\nclick L 150 100\n", "E2.Y1 E2.Y2", "E2.Y1=50\nE2.Y2=200\n"},
    {"a line short of the edge is extended",
     "add Kind=1 X1=10 Y1=100 X2=200 Y2=100\nadd Kind=1 X1=150 Y1=130 X2=150 Y2=200\n",
     "click L 50 100\nclick L 150 160\n", "E2.Y1 E2.Y2", "E2.Y1=100\nE2.Y2=200\n"},
    {"slopes less than 0.001 apart are parallel",
     "add Kind=1 X1=10 Y1=10 X2=1010 Y2=1010\nadd Kind=1 X1=100 Y1=85 X2=1124 Y2=1110\n",
     "click L 250 250\nclick L 250 235\n", "E2.X1 E2.Y1 E2.X2 Status",
     "E2.X1=100\nE2.Y1=85\nE2.X2=1124\nStatus=\"基準線に平行な線はトリムできません。\"\n"},
    {"slopes 0.001 apart are not",
     "add Kind=1 X1=10 Y1=10 X2=1010 Y2=1010\nadd Kind=1 X1=100 Y1=85 X2=1100 Y2=1086\n",
     "click L 250 250\nclick L 250 235\n", "E2.X1 E2.X2 E2.Y2", "E2.X1=100\nE2.X2=15100\nE2.Y2=15100\n"},
    {"a vertical line released in the circle's upper half keeps the upper crossing to its lower end",
     "add Kind=2 X1=100 Y1=100 X2=200 Y2=200 BrushStyle=2\nadd Kind=1 X1=150 Y1=20 X2=150 Y2=300\n",
     "click L 200 150\nclick L 150 130\n", "E2.Y1 E2.Y2", "E2.Y1=100\nE2.Y2=300\n"},
    {"a slanted line is cut at the crossing nearer the circle's pick",
     "add Kind=2 X1=100 Y1=100 X2=200 Y2=200 BrushStyle=2\nadd Kind=1 X1=50 Y1=50 X2=250 Y2=250\n",
     "click L 193 175\nclick L 80 80\n", "E2.X1 E2.X2 E2.Y2", "E2.X1=50\nE2.X2=185.355347\nE2.Y2=185.355347\n"},
    {"a circle picked as the line changes nothing",
     "add Kind=1 X1=10 Y1=100 X2=300 Y2=100\nadd Kind=2 X1=100 Y1=50 X2=200 Y2=150 BrushStyle=2\n",
     "click L 20 100\nclick L 150 50\n", "E2.X1 E2.Y1 E2.X2 E2.Y2 E2.Colour",
     "E2.X1=100\nE2.Y1=50\nE2.X2=200\nE2.Y2=150\nE2.Colour=0\n"},
    {"an arc edge cuts at the crossing on its pick's side",
     "add Kind=5 X1=150 Y1=150 X2=50 Y2=1 Z1=0 Z2=180 BrushStyle=2 LineType=1 Width=1\nadd Kind=1 X1=120 Y1=50 X2=120 Y2=300\n",
     "click L 150 100\nclick L 120 250\n", "E2.Y1 E2.Y2", "E2.Y1=110\nE2.Y2=300\n"},
    {"an arc trimmed by a line keeps the side of the release",
     "add Kind=1 X1=150 Y1=10 X2=150 Y2=300\nadd Kind=5 X1=100 Y1=150 X2=100 Y2=1 Z1=0 Z2=180\n",
     "click L 150 20\nclick L 100 50\n", "E2.Z1 E2.Z2", "E2.Z1=60\nE2.Z2=180\n"},
};

// Holds nothing of its own. Each table gets a class derived from it, because a parameterised suite
// is instantiated by its class, and one shared class would run every table through every test
// body.
class CornerCase : public CornerPlay, public ::testing::WithParamInterface<Case> {};
class TrimCase : public CornerCase {};

TEST_P(TrimCase, CutsEachPickedLineAtTheEdge) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.title);
    // The circle of radius 50 about (150, 150) meets y = x at 150 ± 35.355; its pick at (193, 175)
    // chooses 185.355. For the arc of radius 100 about (100, 150), the edge x = 150 lies 50 to the
    // right, so the cut is at the angle whose cosine is 0.5, which is 60. The click straight above
    // the centre is at 90, and 60 to 180 is kept.
    EXPECT_EQ(gesture(c.entities, std::string(Trim) + c.clicks, c.names), c.want);
}
INSTANTIATE_TEST_SUITE_P(Trims, TrimCase, ::testing::ValuesIn(trims));

// Several lines against one edge, then a right release: a new edge is awaited;
// a selected text keeps its colour, an undone entity is not touched.
TEST_F(CornerPlay, ARightReleaseLetsANewEdgeBeChosen) {
    // The first line is the edge; the second is cut from 50 to 100 and the third extended from 150
    // to 100. The text and the undone line are added only then, already carrying selection colours
    // and marks, so that the right release has something to clean up or to pass over.
    const std::string out = afterSeveral(
        "add Kind=1 X1=10 Y1=100 X2=300 Y2=100 Colour=255\nadd Kind=1 X1=100 Y1=50 X2=100 Y2=200\n"
        "add Kind=1 X1=200 Y1=150 X2=200 Y2=250\n",
        std::string(Trim) +
            "click L 20 100\nclick L 100 180\ncheck screen\nclick L 200 200\n"
            "add Kind=4 X1=250 Y1=300 X2=270 Y2=300 Z1=20 LineType=100 Text=\"ab\" Colour=8388863 SavedColour=255 "
            "WorkMark=7\n"
            "add Kind=1 X1=10 Y1=300 X2=50 Y2=300 Step=0 Colour=8388863 SavedColour=255 WorkMark=1\n"
            "click R 280 20\n",
        "E2.Y1 E3.Y1 E1.Colour E1.WorkMark E4.Colour E4.WorkMark E5.Colour E5.WorkMark TrimEdgePicked EditCommand "
        "EditCommand2 Status");
    // The edge gets its own colour back and loses its mark, the text loses only its mark, and the
    // undone line keeps both. TrimEdgePicked falls to 0 while EditCommand stays set, so the next
    // left click picks an edge without choosing the tool again.
    EXPECT_EQ(out,
              "E2.Y1=100\nE3.Y1=100\nE1.Colour=255\nE1.WorkMark=0\nE4.Colour=8388863\nE4.WorkMark=0\n"
              "E5.Colour=8388863\nE5.WorkMark=1\nTrimEdgePicked=0\nEditCommand=15\nEditCommand2=0\n"
              "Status=\"基準線を選んでください。\"\n");
}

// Chosen through the menu's handler, where Trim goes through the palette. Two left clicks follow,
// one for each entity to be joined.
constexpr const char* Join = "call TMDIChild.K65Click\n";

// Each entity keeps the side it was picked on. The line y = 100 runs 50 above the centre of an arc
// of radius 100, so they meet at the angle 150, where x = 150 - 86.603 = 63.397. The arc's pick
// (100, 63.4) is at the angle 120, so 0 to 150 stays. The two arcs of radius 60 have centres 100
// apart and meet at x = 150, at the angle 33.557 of the left one and 146.443 of the right one.
const Case joins[] = {
    {"two lines cut to their corner by the pick sides",
     "add Kind=1 X1=50 Y1=100 X2=300 Y2=100\nadd Kind=1 X1=250 Y1=50 X2=250 Y2=250\n",
     "click L 100 100\nclick L 250 200\n", "E1.X1 E1.X2 E2.Y1 E2.Y2 TrimEdgePicked",
     "E1.X1=50\nE1.X2=250\nE2.Y1=100\nE2.Y2=250\nTrimEdgePicked=0\n"},
    {"a dimension picked first is cut along its own line",
     "add Kind=8 X1=150 Y1=250 X2=150 Y2=50 Pattern=90 Colour=32768 LineType=150\n"
     "add Kind=1 X1=10 Y1=100 X2=300 Y2=100\n",
     "click L 150 200\nclick L 50 100\n", "E1.X1 E1.Y1 E1.X2 E1.Y2 E2.X1 E2.X2",
     "E1.X1=150\nE1.Y1=250\nE1.X2=150\nE1.Y2=100\nE2.X1=10\nE2.X2=150\n"},
    {"a sector picked first is cut at its angle as an arc, its radius kept",
     "add Kind=1 X1=10 Y1=100 X2=300 Y2=100\nadd Kind=9 X1=150 Y1=150 X2=100 Y2=1 Z1=0 Z2=180\n",
     "click L 100 63.4\nclick L 20 100\n", "E1.X1 E1.X2 E2.X1 E2.Y1 E2.X2 E2.Y2 E2.Z1 E2.Z2",
     "E1.X1=10\nE1.X2=63.3974609\nE2.X1=150\nE2.Y1=150\nE2.X2=100\nE2.Y2=1\nE2.Z1=0\nE2.Z2=150\n"},
    // The corner left by an earlier join of two lines must not be taken for
    // the elliptical arc's.
    {"an elliptical arc picked first joins nothing",
     "add Kind=1 X1=10 Y1=120 X2=300 Y2=120\nadd Kind=13 X1=150 Y1=150 X2=100 Y2=0.5 Z1=0 Z2=180\n"
     "set TrimPhase 1\n",
     "click L 200 106.7\nclick L 20 120\n", "E1.X2 E1.Colour E2.X2 E2.Z2 Status TrimEdgePicked",
     "E1.X2=300\nE1.Colour=0\nE2.X2=100\nE2.Z2=180\nStatus=\"円の突合、面取はできません。\"\nTrimEdgePicked=0\n"},
    {"two lines extended to their corner",
     "add Kind=1 X1=50 Y1=100 X2=200 Y2=100\nadd Kind=1 X1=250 Y1=150 X2=250 Y2=250\n",
     "click L 100 100\nclick L 250 200\n", "E1.X1 E1.X2 E2.Y1 E2.Y2", "E1.X1=50\nE1.X2=250\nE2.Y1=100\nE2.Y2=250\n"},
    {"a line and an arc meet at the crossing on the arc's pick side",
     "add Kind=1 X1=10 Y1=100 X2=300 Y2=100\nadd Kind=5 X1=150 Y1=150 X2=100 Y2=1 Z1=0 Z2=180\n",
     "click L 20 100\nclick L 100 63.4\n", "E1.X1 E1.X2 E2.Z1 E2.Z2", "E1.X1=10\nE1.X2=63.3974609\nE2.Z1=0\nE2.Z2=150\n"},
    {"two arcs meet at the crossing on the pointer's side of the line through their centres",
     "add Kind=5 X1=100 Y1=150 X2=60 Y2=1 Z1=0 Z2=180\nadd Kind=5 X1=200 Y1=150 X2=60 Y2=1 Z1=0 Z2=180\n",
     "click L 70 98.04\nclick L 230 98.04\n", "E1.Z1 E1.Z2 E2.Z1 E2.Z2",
     "E1.Z1=33.5573082\nE1.Z2=180\nE2.Z1=0\nE2.Z2=146.442688\n"},
    {"parallel lines are refused",
     "add Kind=1 X1=50 Y1=100 X2=200 Y2=100\nadd Kind=1 X1=50 Y1=150 X2=200 Y2=150\n",
     "click L 100 100\nclick L 100 150\n", "E1.X2 E2.X2 Status",
     "E1.X2=200\nE2.X2=200\nStatus=\"互いに平行な線は突合できません。\"\n"},
    {"a circle joins nothing",
     "add Kind=2 X1=100 Y1=100 X2=200 Y2=200 BrushStyle=2\nadd Kind=1 X1=150 Y1=20 X2=150 Y2=300\n",
     "click L 200 150\nclick L 150 250\n", "E2.Y1 E2.Y2 E1.Colour Status TrimEdgePicked",
     "E2.Y1=20\nE2.Y2=300\nE1.Colour=0\nStatus=\"円の突合、面取はできません。\"\nTrimEdgePicked=0\n"},
    {"different group scales are refused",
     "set DrawingGroupScales[1][1] 2\nset GroupScale[1] 2\n"
     "add Kind=1 Group=1 X1=25 Y1=50 X2=100 Y2=50\nadd Kind=1 X1=250 Y1=50 X2=250 Y2=250\n",
     "click L 100 100\nclick L 250 200\n", "E1.X2 E2.Y1 E2.Colour Status",
     "E1.X2=100\nE2.Y1=50\nE2.Colour=0\nStatus=\"縮尺が異なるデータのトリム,面取りはできません。\"\n"},
};

class JoinCase : public CornerCase {};

// A join is over with its second pick, done or refused: where a case prints TrimEdgePicked it is
// 0, while a trim keeps its edge and leaves it at 1. The refused cases that print a colour show
// that the first pick's highlight is taken back too.
TEST_P(JoinCase, MeetsAtTheCrossing) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.title);
    EXPECT_EQ(gesture(c.entities, std::string(Join) + c.clicks, c.names), c.want);
}
INSTANTIATE_TEST_SUITE_P(Joins, JoinCase, ::testing::ValuesIn(joins));

// Two lines meeting at a right angle at (100, 100), picked on their far parts.
constexpr const char* Corner = "add Kind=1 X1=100 Y1=100 X2=200 Y2=100\nadd Kind=1 X1=100 Y1=100 X2=100 Y2=200\n";
// Both picks are 60 from the corner, beyond the longest side that fits in these cases, so they lie
// on the parts that stay. The sides have been set before the tool is chosen here.
constexpr const char* PickCorner = "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 160 100\nclick L 100 160\n";

const Case chamfers[] = {
    {"square 20/20: both lines 20 short, a chamfer line 20·√2 long",
     "set ChamferCommand 16\nset ChamferSide1 20\nset ChamferSide2 20\n", PickCorner,
     "E1.X1 E1.X2 E2.Y1 E2.Y2 E3.Kind E3.X1 E3.Y1 E3.X2 E3.Y2",
     "E1.X1=120\nE1.X2=200\nE2.Y1=120\nE2.Y2=200\nE3.Kind=1\nE3.X1=120\nE3.Y1=100\nE3.X2=100\nE3.Y2=120\n"},
    {"square by its slanted side 10: legs 10/√2, a line 10 long",
     "set ChamferCommand 16\nset ChamferByHypotenuse 1\nset ChamferSide1 10\nset ChamferSide2 10\n"
     "set ChamferSlant 10\n",
     PickCorner, "E1.X1 E2.Y1 E3.X1 E3.Y2", "E1.X1=107.071068\nE2.Y1=107.071068\nE3.X1=107.071068\nE3.Y2=107.071068\n"},
    {"square 20/20 from a dimension: its end 20 short along it, not off it",
     "set ChamferCommand 16\nset ChamferSide1 20\nset ChamferSide2 20\n"
     "add Kind=8 X1=150 Y1=250 X2=150 Y2=50 Pattern=90 Colour=32768 LineType=150\n",
     "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 150 200\nclick L 120 100\n",
     "E1.X1 E1.Y1 E1.X2 E1.Y2 E2.X1 E2.X2 E4.Kind E4.X1 E4.Y1 E4.X2 E4.Y2",
     "E1.X1=150\nE1.Y1=250\nE1.X2=150\nE1.Y2=120\nE2.X1=100\nE2.X2=130\nE4.Kind=1\nE4.X1=130\nE4.Y1=100\nE4.X2=150\n"
     "E4.Y2=120\n"},
    {"concave 20: a square notch",
     "set ChamferCommand 17\nset ChamferSide1 20\nset ChamferSide2 20\n", PickCorner,
     "E1.X1 E2.Y1 E3.X1 E3.Y1 E3.X2 E3.Y2 E4.X1 E4.Y1 E4.X2 E4.Y2",
     "E1.X1=120\nE2.Y1=120\nE3.X1=120\nE3.Y1=100\nE3.X2=120\nE3.Y2=120\nE4.X1=100\nE4.Y1=120\nE4.X2=120\nE4.Y2=120\n"},
    {"round 5: a quarter arc of radius 5 about (5, 5)",
     "set ChamferCommand 18\nset ChamferSide1 5\nset ChamferSide2 5\n", PickCorner,
     "E1.X1 E2.Y1 E3.Kind E3.X1 E3.Y1 E3.X2 E3.Z1 E3.Z2",
     "E1.X1=105\nE2.Y1=105\nE3.Kind=5\nE3.X1=105\nE3.Y1=105\nE3.X2=5\nE3.Z1=90\nE3.Z2=180\n"},
    {"too large: nothing changes",
     "set ChamferCommand 16\nset ChamferSide1 200\nset ChamferSide2 200\n", PickCorner,
     "E1.X1 E2.Y1 E1.Colour Status", "E1.X1=100\nE2.Y1=100\nE1.Colour=0\nStatus=\"面取が大き過ぎます。\"\n"},
};

class ChamferCase : public CornerCase {};

TEST_P(ChamferCase, CutsTheCornerByItsSides) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.title);
    // The corner comes after the case's own lines, so an entity added there becomes E1 and moves
    // the corner to E2 and E3. In the case with the dimension the chamfer line is therefore E4 and
    // not E3.
    EXPECT_EQ(gesture(std::string(c.entities) + Corner, c.clicks, c.names), c.want);
}
INSTANTIATE_TEST_SUITE_P(Chamfers, ChamferCase, ::testing::ValuesIn(chamfers));

// A line y = 100 and the upper half of a circle about (150, 150) of radius
// 100, crossing at (63.4, 100), the arc's angle 150; two upper half circles
// of radius 60 about (100, 150) and (200, 150), crossing at (150, 116.8).
constexpr const char* LineAndArc =
    "add Kind=1 X1=10 Y1=100 X2=300 Y2=100\nadd Kind=5 X1=150 Y1=150 X2=100 Y2=1 Z1=0 Z2=180\n";
// The two arcs mirror each other about x = 150. Equal sides on picks that mirror each other must
// give cut angles that add up to 180, as 41.197 and 138.803 do.
constexpr const char* TwoArcs = "add Kind=5 X1=100 Y1=150 X2=60 Y2=1 Z1=0 Z2=180\n"
                                "add Kind=5 X1=200 Y1=150 X2=60 Y2=1 Z1=0 Z2=180\n";
// The line is picked left of the crossing at x = 63.4 and the arc at the angle 120, below the
// crossing's 150. What stays is the line's left part and the arc from 0 upwards.
constexpr const char* PickLineThenArc = "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 20 100\nclick L 100 63.4\n";
// The same two points the other way round. The cuts follow the same rule, but a square chamfer's
// line starts at the cut end of the entity picked second: here at the line's, above at the arc's.
constexpr const char* PickArcThenLine = "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 100 63.4\nclick L 20 100\n";
// The angles 120 on the left arc and 60 on the right one, so each keeps its outer part, away from
// the crossing.
constexpr const char* PickTwoArcs = "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 70 98.04\nclick L 230 98.04\n";

// A side is measured along the arc: 20 on a radius of 100 is 0.2 radian or 11.459 degrees, so 150
// becomes 138.541, while the line simply ends at 63.397 - 20 = 43.397. With a slanted side of 20,
// the line between these ends would be 35.567 long, so both sides shrink by 20/35.567 to 11.246.
// That gives 52.151 on the line and 143.556 on the arc.
const Case arcChamfers[] = {
    {"square 20/20, a line then an arc: the line 20 short, the arc 20 along it, a line between",
     "set ChamferCommand 16\nset ChamferSide1 20\nset ChamferSide2 20\n" + std::string(LineAndArc), PickLineThenArc,
     "E1.X2 E2.Z1 E2.Z2 E3.Kind E3.X1 E3.Y1 E3.X2 E3.Y2",
     "E1.X2=43.3974609\nE2.Z1=0\nE2.Z2=138.540848\nE3.Kind=1\nE3.X1=75.0572128\nE3.Y1=83.7914047\nE3.X2=43.3974609\n"
     "E3.Y2=100\n"},
    {"square by its slanted side 20: both legs shortened in their ratio",
     "set ChamferCommand 16\nset ChamferByHypotenuse 1\nset ChamferSide1 20\nset ChamferSide2 20\n"
     "set ChamferSlant 20\n" + std::string(LineAndArc),
     PickLineThenArc, "E1.X2 E2.Z2 E3.X1 E3.Y1",
     "E1.X2=52.1512871\nE2.Z2=143.556412\nE3.X1=69.5557785\nE3.Y1=90.5969086\n"},
    {"square 10/10, an arc then a line: from the line's cut end to the arc's",
     "set ChamferCommand 16\nset ChamferSide1 10\nset ChamferSide2 10\n" + std::string(LineAndArc), PickArcThenLine,
     "E1.X2 E2.Z2 E3.X1 E3.Y1 E3.X2 E3.Y2",
     "E1.X2=53.3974609\nE2.Z2=144.270416\nE3.X1=53.3974609\nE3.Y1=100\nE3.X2=68.821785\nE3.Y2=91.6039658\n"},
    {"concave 10, a line then an arc outside its circle: two lines to the touching circle's centre",
     "set ChamferCommand 17\nset ChamferSide1 10\nset ChamferSide2 10\n" + std::string(LineAndArc), PickLineThenArc,
     "E1.X2 E2.Z2 E3.X1 E3.Y1 E3.X2 E3.Y2 E4.X2 E4.Y2",
     "E1.X2=57.804554\nE2.Z2=146.944275\nE3.X1=57.804554\nE3.Y1=90\nE3.X2=57.804554\nE3.Y2=100\nE4.X2=66.1859589\n"
     "E4.Y2=95.4545441\n"},
    {"round 10, a line then an arc: an arc of radius 10 over the corner between the touch points",
     "set ChamferCommand 18\nset ChamferSide1 10\nset ChamferSide2 10\n" + std::string(LineAndArc), PickLineThenArc,
     "E1.X2 E2.Z2 E3.Kind E3.X1 E3.Y1 E3.X2 E3.Z1 E3.Z2",
     "E1.X2=57.804554\nE2.Z2=146.944275\nE3.Kind=5\nE3.X1=57.804554\nE3.Y1=90\nE3.X2=10\nE3.Z1=270\n"
     "E3.Z2=326.944275\n"},
    {"round 10, an arc then a line: the same rounding",
     "set ChamferCommand 18\nset ChamferSide1 10\nset ChamferSide2 10\n" + std::string(LineAndArc),
     PickArcThenLine, "E1.X2 E2.Z2 E3.X1 E3.Y1 E3.Z1 E3.Z2",
     "E1.X2=57.804554\nE2.Z2=146.944275\nE3.X1=57.804554\nE3.Y1=90\nE3.Z1=270\nE3.Z2=326.944275\n"},
    {"too large against the arc: nothing changes",
     "set ChamferCommand 17\nset ChamferSide1 25\nset ChamferSide2 25\n" + std::string(LineAndArc), PickLineThenArc,
     "E1.X2 E2.Z2 E2.Colour Status", "E1.X2=300\nE2.Z2=180\nE2.Colour=0\nStatus=\"面取が大き過ぎます。\"\n"},
    {"square 8/8: each arc 8 along itself from the crossing",
     "set ChamferCommand 16\nset ChamferSide1 8\nset ChamferSide2 8\n" + std::string(TwoArcs),
     PickTwoArcs, "E1.Z1 E1.Z2 E2.Z1 E2.Z2 E3.X1 E3.Y1 E3.X2 E3.Y2",
     "E1.Z1=41.1967468\nE1.Z2=180\nE2.Z1=0\nE2.Z2=138.803253\nE3.X1=154.852859\nE3.Y1=110.481194\nE3.X2=145.147141\n"
     "E3.Y2=110.481194\n"},
    {"round 8: touching both from outside, over the crossing",
     "set ChamferCommand 18\nset ChamferSide1 8\nset ChamferSide2 8\n" + std::string(TwoArcs), PickTwoArcs,
     "E1.Z1 E2.Z2 E3.Kind E3.X1 E3.Y1 E3.X2 E3.Z1 E3.Z2",
     "E1.Z1=42.6679268\nE2.Z2=137.332077\nE3.Kind=5\nE3.X1=150\nE3.Y1=103.913124\nE3.X2=8\nE3.Z1=222.667923\n"
     "E3.Z2=317.332062\n"},
    {"round 8, the second arc picked inside the first's circle: touching the first from inside",
     "set ChamferCommand 18\nset ChamferSide1 8\nset ChamferSide2 8\n" + std::string(TwoArcs),
     "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 70 98.04\nclick L 148.04 120\n",
     "E1.Z1 E2.Z1 E2.Z2 E3.X1 E3.Y1 E3.Z1 E3.Z2",
     "E1.Z1=39.0202866\nE2.Z1=151.219498\nE2.Z2=180\nE3.X1=140.399994\nE3.Y1=117.261032\nE3.Z1=331.219513\n"
     "E3.Z2=399.020294\n"},
    {"too large: twice the side reaches the sum of the radii less the centres' distance",
     "set ChamferCommand 18\nset ChamferSide1 10\nset ChamferSide2 10\n" + std::string(TwoArcs), PickTwoArcs,
     "E1.Z1 E2.Z2 Status",
     "E1.Z1=0\nE2.Z2=180\nStatus=\"面取が大き過ぎます。\"\n"},
};

// A suite apart from ChamferCase because these cases bring their whole drawing with them and must
// not have the two corner lines added.
class ArcChamferCase : public CornerCase {};

// A rounding of 10 outside the arc's circle has its centre 10 above the line, at y = 90, and 100 +
// 10 from (150, 150). So x = 150 - √(110² - 60²) = 57.805, which is also where the line ends. The
// arc ends at the angle 146.944, and seen from the rounding that touch point lies opposite, at
// 326.944. The concave chamfer uses the same circle but draws two lines to its centre.
TEST_P(ArcChamferCase, CutsTheCornerWithAnArc) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.title);
    // Between two arcs, a rounding of 8 is 60 + 8 from a centre it touches from outside and 60 - 8
    // from one it touches from inside. Distances of 68 and 68 give the centre (150, 103.913), and
    // 52 and 68 give (140.4, 117.261). The room is 60 + 60 - 100 = 20, so a side of 8 fits, since
    // 16 is less, while 10 uses it up exactly and is already refused.
    EXPECT_EQ(gesture(c.entities, c.clicks, c.names), c.want);
}
INSTANTIATE_TEST_SUITE_P(ArcChamfers, ArcChamferCase, ::testing::ValuesIn(arcChamfers));

// The slopes +1 and -1 are chamfered as any others.
TEST_F(CornerPlay, ChamferOfDiagonalLines) {
    // A side of 20 along a slope of 1 is 20/√2 = 14.142 in each direction. E1 therefore starts at
    // (114.142, 114.142), and E2, which runs upwards, at (114.142, 85.858).
    const std::string out = gesture(
        "set ChamferCommand 16\nset ChamferSide1 20\nset ChamferSide2 20\n"
        "add Kind=1 X1=100 Y1=100 X2=200 Y2=200\nadd Kind=1 X1=100 Y1=100 X2=180 Y2=20\n",
        "call ToolDlg3.MentoriBtnMouseDown.L\nclick L 160 160\nclick L 160 40\n", "E1.X1 E1.Y1 E2.X1 E2.Y1 E3.Kind");
    EXPECT_EQ(out, "E1.X1=114.142136\nE1.Y1=114.142136\nE2.X1=114.142136\nE2.Y1=85.8578644\nE3.Kind=1\n");
}

// The case picks in the second text are at x = 12 for its start and x = 27 for its end. Both lie
// in the left half of the span from 10 to 50 written here, so do not work out new picks from that
// span.
constexpr const char* Texts =
    "add Kind=4 X1=10 Y1=100 X2=50 Y2=100 Z1=40 LineType=200 Text=\"AB\"\n"
    "add Kind=4 X1=10 Y1=200 X2=50 Y2=200 Z1=40 LineType=200 Text=\"CD\"\n";

// The second text takes in the first, and the first goes out of the drawing with Step -1. Picking
// the same text twice is no join: it keeps its step and gets its colour back. Either way
// TextJoinStep returns to 0, so that the next click starts with a first text again.
const Case textJoins[] = {
    {"picked near its start: the first text goes before", Texts, "click L 20 95\nclick L 12 199\n",
     "E2.Text E1.Step TextJoinStep", "E2.Text=\"ABCD\"\nE1.Step=-1\nTextJoinStep=0\n"},
    {"picked near its end: after", Texts, "click L 20 95\nclick L 27 195\n", "E2.Text", "E2.Text=\"CDAB\"\n"},
    {"the first text picked again is given back", Texts, "click L 20 95\nclick L 20 95\n",
     "E1.Colour E1.Step TextJoinStep", "E1.Colour=0\nE1.Step=2\nTextJoinStep=0\n"},
};

class TextJoinCase : public CornerCase {};

TEST_P(TextJoinCase, PutsTheFirstTextAtTheNearerEnd) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.title);
    EXPECT_EQ(gesture(c.entities, std::string("call TMDIChild.K175Click\n") + c.clicks, c.names), c.want);
}
INSTANTIATE_TEST_SUITE_P(TextJoins, TextJoinCase, ::testing::ValuesIn(textJoins));

// One undo after each command gives every entity back as it was and takes
// the new ones away; redo brings nothing back. (The screen after undo is the
// undo's own repair, checked by the screen work.)
struct UndoCase {
    const char* title;
    std::string before;    // the drawing and the settings
    std::string command;   // the command chosen and carried out
};
// The palette cases set ChamferSide1 and ChamferSide2 before the tool is chosen. The menu case
// sets ActiveChamferSide1 and ActiveChamferSide2 between the menu call and the picks, so keep that
// order when changing it. The trim here extends its line, from 80 down to the edge at 100.
const UndoCase undoCases[] = {
    {"trim", "add Kind=1 X1=100 Y1=100 X2=200 Y2=100\nadd Kind=1 X1=150 Y1=40 X2=150 Y2=80\n",
     std::string(Trim) + "click L 160 100\nclick L 150 60\n"},
    {"join", Corner, std::string(Join) + "click L 160 100\nclick L 100 160\n"},
    {"round chamfer", std::string("set ChamferCommand 18\nset ChamferSide1 5\nset ChamferSide2 5\n") + Corner, PickCorner},
    {"concave chamfer from the menu", Corner,
     "call TMDIChild.K79Click\nset ActiveChamferSide1 20\nset ActiveChamferSide2 20\nclick L 160 100\nclick L 100 160\n"},
    {"join of a sector picked first", "add Kind=1 X1=10 Y1=100 X2=300 Y2=100\nadd Kind=9 X1=150 Y1=150 X2=100 Y2=1 Z1=0 Z2=180\n",
     std::string(Join) + "click L 100 63.4\nclick L 20 100\n"},
    {"round chamfer of a line and an arc",
     std::string("set ChamferCommand 18\nset ChamferSide1 10\nset ChamferSide2 10\n") + LineAndArc, PickLineThenArc},
    {"text join", Texts, "call TMDIChild.K175Click\nclick L 20 95\nclick L 27 195\n"},
};

// Takes snapshots of the live entities and compares them, so that a command is judged by the whole
// drawing and not by a few printed names.
class UndoCaseRun : public CornerPlay, public ::testing::WithParamInterface<UndoCase> {
protected:
    // Copies the entities instead of keeping pointers: the commands may change an entity in place,
    // and a snapshot of pointers would then change with it. The marks are taken off, since they
    // belong to the picking and not to the drawing.
    std::vector<TDrawEntity> live() const {
        std::vector<TDrawEntity> s;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) s.push_back(WithoutMarks(e));
        return s;
    }
    // Compares place by place, so the order in the list counts as well. The numbers must be equal
    // exactly, because undo and redo have to give back stored values and not calculate them anew.
    // Fields that are not listed, such as Group or LineType, are not compared.
    static bool same(const std::vector<TDrawEntity>& a, const std::vector<TDrawEntity>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].Text != b[i].Text || a[i].Kind != b[i].Kind || a[i].Colour != b[i].Colour ||
                a[i].Step != b[i].Step || a[i].ShapeNo != b[i].ShapeNo || a[i].X1 != b[i].X1 || a[i].Y1 != b[i].Y1 ||
                a[i].X2 != b[i].X2 || a[i].Y2 != b[i].Y2 || a[i].Z1 != b[i].Z1 || a[i].Z2 != b[i].Z2)
                return false;
        return true;
    }
};

TEST_P(UndoCaseRun, OneUndoTakesTheCommandBack) {
    const UndoCase& c = GetParam();
    SCOPED_TRACE(c.title);
    play(std::string(View) + c.before + "repaint\n");
    // Taken after the repaint, since drawing may itself measure and store values of an entity, a
    // text's box for one. Taken earlier, the snapshot could differ from the drawing for that
    // reason alone.
    const std::vector<TDrawEntity> before = live();
    play(c.command + "check screen\n");
    // Without this check a command whose picks miss would pass the undo check below, there being
    // nothing to undo.
    EXPECT_FALSE(same(live(), before)) << "the command changed nothing";
    const std::vector<TDrawEntity> after = live();
    play("call TMDIChild.UndoGo\n");
    EXPECT_TRUE(same(live(), before));
    // Redo gives back what the command's own undo took.
    play("call TMDIChild.SpeedButton2Click\n");
    // The redo must bring back the cut entities and the new ones alike, with the same step and
    // shape numbers they had.
    EXPECT_TRUE(same(live(), after)) << "redo did not give the command's result back";
}
INSTANTIATE_TEST_SUITE_P(Commands, UndoCaseRun, ::testing::ValuesIn(undoCases));

// An edge of scale 2 cuts lines of scales 1 and 4 each at the edge, the
// edge converted for each line on its own.
TEST_F(CornerPlay, AnEdgeCutsLinesOfOtherScalesAtTheEdge) {
    // The edge is stored at y = 50 in scale 2, which is 100 on the paper. The line in scale 1 is
    // cut at 100 as it stands, and the one in scale 4 at 100/4 = 25, keeping 25 to 50. Trimming
    // converts between scales in this way, whereas a join of different scales is refused.
    EXPECT_EQ(afterSeveral("set DrawingGroupScales[1][1] 2\nset DrawingGroupScales[1][3] 4\nset GroupScale[1] 2\n"
                           "set GroupScale[3] 4\nadd Kind=1 Group=1 X1=5 Y1=50 X2=150 Y2=50\n"
                           "add Kind=1 Group=2 X1=150 Y1=50 X2=150 Y2=200\nadd Kind=1 Group=3 X1=50 Y1=12.5 X2=50 Y2=50\n",
                           std::string(Trim) + "click L 50 100\nclick L 150 170\nclick L 200 170\n",
                           "E2.Y1 E3.Y1 E3.Y2"),
              "E2.Y1=100\nE3.Y1=25\nE3.Y2=50\n");
}

TEST_F(CornerPlay, TheNextPickStartsANewChamferWithTheSameSides) {
    // The tool is chosen once, in PickCorner, which cuts the corner at (100, 100) between E3 and
    // E4 and makes E5. The two clicks after the check go straight to the corner at (100, 250) and
    // make E6, its ends 20 from that corner at (120, 250) and (100, 270).
    EXPECT_EQ(afterSeveral("set ChamferCommand 16\nset ChamferSide1 20\nset ChamferSide2 20\n"
                           "add Kind=1 X1=100 Y1=250 X2=200 Y2=250\nadd Kind=1 X1=100 Y1=250 X2=100 Y2=350\n" +
                               std::string(Corner),
                           std::string(PickCorner) + "check screen\nclick L 160 250\nclick L 100 310\n",
                           "E3.X1 E4.Y1 E1.X1 E2.Y1 E6.X1 E6.Y1 E6.X2 E6.Y2"),
              "E3.X1=120\nE4.Y1=120\nE1.X1=120\nE2.Y1=270\nE6.X1=120\nE6.Y1=250\nE6.X2=100\nE6.Y2=270\n");
}

}  // namespace
