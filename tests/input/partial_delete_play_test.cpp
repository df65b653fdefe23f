// Partial delete and extending or shortening, played as the user does them:
// chosen from the Modify menu and the modify palette's fly-outs, the element
// picked, then the start and end of the stretch to remove or the target;
// every gesture ends with the screen as a fresh repaint shows it.
#include <sstream>
#include <string>
#include "state/editstate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "state/keystate.h"
#include "window/mdichild.h"

namespace {

class PartialDeletePlay : public PlayFixture {
protected:
    int liveEntities() const {
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += EntityLive(e.Step, d);
        return n;
    }
    // Red pixels of the paint box within 12 pixels of (x, y).
    int redNear(int x, int y) {
        const QImage& image = w->image1->Image();
        int n = 0;
        for (int py = y - 12; py <= y + 12; ++py)
            for (int px = x - 12; px <= x + 12; ++px)
                if (image.rect().contains(px, py) && (image.pixel(px, py) & 0xFFFFFF) == 0xFF0000) ++n;
        return n;
    }
    // The entity, the command chosen, the clicks; what `state` prints and
    // the live entities afterwards.
    void expectCase(const struct Case& c, const char* choose);
};

// One drawing unit a pixel, the paper's corner 100 pixels in.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 -100 -100\ngen\n";
constexpr const char* Pen = " LineType=1 Width=1 BrushStyle=2 Colour=32768 ShapeNo=1\n";
std::string add(const std::string& fields) { return "add " + fields + Pen; }

struct Case {
    const char* title;
    std::string entity;
    const char* clicks;   // the pick, the start and the end
    const char* names;
    const char* want;
    int live;             // live entities afterwards
};

void PartialDeletePlay::expectCase(const Case& c, const char* choose) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(play(std::string(View) + c.entity + "repaint\n" + choose + c.clicks + "state " + c.names + "\n"), c.want);
    EXPECT_EQ(liveEntities(), c.live);
}

const std::string Upright = add("Kind=1 X1=50 Y1=0 X2=50 Y2=100");
// A circle about (100, 100) of radius 50; 0° at (150, 100), 90° at (100, 50).
const std::string Circle = add("Kind=2 X1=50 Y1=50 X2=150 Y2=150");

const Case partialDeletes[] = {
    {"an upright line cut from 30 to 60 keeps both sides", Upright,
     "click L 50 80\nclick L 50 30\nclick L 50 60\n", "E1.Y1 E1.Y2 E1.Colour E2.X1 E2.Y1 E2.X2 E2.Y2 E2.Colour",
     "E1.Y1=0\nE1.Y2=30\nE1.Colour=32768\nE2.X1=50\nE2.Y1=60\nE2.X2=50\nE2.Y2=100\nE2.Colour=32768\n", 2},
    {"an end past the line's end leaves its start side only", Upright,
     "click L 50 80\nclick L 50 30\nclick L 50 150\n", "E1.Y1 E1.Y2", "E1.Y1=0\nE1.Y2=30\n", 1},
    {"an end back towards the first end cuts that side off", Upright,
     "click L 50 80\nclick L 50 30\nclick L 50 -20\n", "E1.Y1 E1.Y2", "E1.Y1=30\nE1.Y2=100\n", 1},
    {"an end on the start changes nothing; the line stays picked", Upright,
     "click L 50 80\nclick L 50 30\nclick L 50 30\n", "E1.Y1 E1.Y2 E1.Colour", "E1.Y1=0\nE1.Y2=100\nE1.Colour=8388863\n",
     1},
    {"an end on the line's end changes nothing", Upright, "click L 50 80\nclick L 50 30\nclick L 50 100\n",
     "E1.Y2 E1.Colour", "E1.Y2=100\nE1.Colour=8388863\n", 1},
    {"a start past the line's end gives no start", Upright, "click L 50 80\nclick L 50 130\n",
     "PartDeleteStartGiven E1.Y2", "PartDeleteStartGiven=0\nE1.Y2=100\n", 1},
    {"a slanted line, drawn right to left, cut in its middle", add("Kind=1 X1=200 Y1=100 X2=0 Y2=0"),
     "click L 160 80\nclick L 140 70\nclick L 60 30\n", "E1.X1 E1.Y1 E1.X2 E1.Y2 E2.X1 E2.Y1 E2.X2 E2.Y2",
     "E1.X1=60\nE1.Y1=30\nE1.X2=0\nE1.Y2=0\nE2.X1=140\nE2.Y1=70\nE2.X2=200\nE2.Y2=100\n", 2},
    {"an arc with the start outside it warns in red", add("Kind=5 X1=100 Y1=100 X2=50 Y2=1 Z1=0 Z2=90"),
     "click L 130 60\nclick L 50 100\n", "Status PartDeleteStartGiven E1.Colour",
     "Status=\"始点が円弧内にありません。\"\nPartDeleteStartGiven=0\nE1.Colour=8388863\n", 1},
    {"an arc cut inside keeps both ends, the second as a new arc",
     add("Kind=5 X1=100 Y1=100 X2=50 Y2=1 Z1=0 Z2=180"), "click L 100 50\nclick L 140 70\nclick L 130 60\n",
     "E1.Z1 E1.Z2 E2.Kind E2.Z1 E2.Z2", "E1.Z1=0\nE1.Z2=36.8698959\nE2.Kind=5\nE2.Z1=53.1301041\nE2.Z2=180\n", 2},
    {"a circle cut from 0° to 90° is an arc from 90° to 360° of a new shape", Circle + "set DrawingShapeCounter[1] 1\n",
     "click L 150 100\nclick L 150 100\nclick L 100 50\n", "E1.Kind E1.X1 E1.Y1 E1.X2 E1.Z1 E1.Z2 E1.ShapeNo E1.Colour",
     "E1.Kind=5\nE1.X1=100\nE1.Y1=100\nE1.X2=50\nE1.Z1=90\nE1.Z2=360\nE1.ShapeNo=2\nE1.Colour=32768\n", 1},
    {"a click on the circle's centre gives no start", Circle, "click L 150 100\nclick L 100 100\n",
     "PartDeleteStartGiven E1.Kind", "PartDeleteStartGiven=0\nE1.Kind=2\n", 1},
    // The ellipse's points at parameters 0 and 90.
    {"an ellipse turned 30.5° becomes an elliptical arc turned as much",
     add("Kind=14 X1=100 Y1=100 X2=50 Y2=0.5 Z1=30.5"), "click L 143.08 74.62\nclick L 143.08 74.62\nclick L 87.31 78.46\n",
     "E1.Kind E1.Pattern E1.Colour", "E1.Kind=13\nE1.Pattern=30500\nE1.Colour=32768\n", 1},
    {"a line drawn last is cut as any other",
     "call TMDIChild.LineClick\nclick L 50 0\nmove 50 50\nclick L 50 100\n",
     "call TMDIChild.K100Click\nclick L 50 80\nclick L 50 30\nclick L 50 60\n", "E1.Y2 E2.Y1 E2.Step DrawingStep[1]",
     "E1.Y2=30\nE2.Y1=60\nE2.Step=5\nDrawingStep[1]=5\n", 2},
};

class PartialDeleteCase : public PartialDeletePlay, public ::testing::WithParamInterface<Case> {};

TEST_P(PartialDeleteCase, RemovesTheStretchBetweenTheClicks) { expectCase(GetParam(), "call TMDIChild.K100Click\n"); }
INSTANTIATE_TEST_SUITE_P(Elements, PartialDeleteCase, ::testing::ValuesIn(partialDeletes));

// The warning of a start off the arc is red: the release leaves it so for
// the status bar's next paint.
TEST_F(PartialDeletePlay, AStartOffTheArcIsAWarning) {
    play(std::string(View) + add("Kind=5 X1=100 Y1=100 X2=50 Y2=1 Z1=0 Z2=90") +
         "repaint\ncall TMDIChild.K100Click\nclick L 130 60\n");
    w->Image1MouseMove({}, 150, 200);
    w->Image1MouseDown(Qt::LeftButton, ssLeft, 150, 200);
    w->Image1MouseUp(Qt::LeftButton, {}, 150, 200);
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(PartDeleteLinePicked, 0);
}

// The mark at the start, drawn again where a view key moves the view, gone
// with the end click (the player checks the screen after each gesture).
TEST_F(PartialDeletePlay, TheStartMarkFollowsTheViewAndGoesWithTheEnd) {
    play(std::string(View) + add("Kind=1 X1=400 Y1=200 X2=400 Y2=300") + add("Kind=1 X1=300 Y1=230 X2=500 Y2=230") +
         "repaint\ncall TMDIChild.K100Click\n"
         "click L 400 280\nclick L 400 230\n");
    EXPECT_EQ(PartDeleteStartGiven, 1);
    EXPECT_GT(redNear(500, 330), 0);
    play("key Left\n");
    const int x = RoundPixel(ScreenX(400, 1)), y = RoundPixel(ScreenY(230, 1));
    ASSERT_NE(x, 500);
    EXPECT_GT(redNear(x, y), 0);
    EXPECT_EQ(redNear(500, 330), 0);
    play("click L 400 260\nstate E1.Y2 E3.Y1\n");
    EXPECT_EQ(redNear(x, y), 0);
}

// The delete fly-out stays open while the line is picked and closes with
// the press; the pick is the new command's own, not a leftover of the tool
// before. (The screen is not checked: an open delete fly-out holds back
// marks a fresh repaint does not.)
TEST_F(PartialDeletePlay, ChosenFromTheDeleteFlyOut) {
    std::ostringstream out;
    ScriptPlayer player(w, out);
    std::istringstream in(std::string(View) + Upright +
                          "repaint\ncall ToolDlg3.SakujoBtnMouseMove.12\ncall SakujoDlg.SakujoBtn2MouseDown.L\n"
                          "click L 50 80\nmove 50 40\nclick L 50 30\nclick L 50 60\nstate E1.Y2 E2.Y1\n");
    EXPECT_TRUE(player.Run(in, "script")) << player.Error();
    EXPECT_EQ(out.str(), "E1.Y2=30\nE2.Y1=60\n");
}

// Undo while the end is awaited only takes the picks and the mark back;
// after the end it gives the element back whole.
TEST_F(PartialDeletePlay, UndoTakesThePicksBackThenTheCut) {
    const std::string start = std::string(View) + Upright + "repaint\ncall TMDIChild.K100Click\n"
                              "click L 50 80\nclick L 50 30\n";
    EXPECT_EQ(play(start + "state DrawingStep[1]\ncall TMDIChild.UndoGo\n"
                           "state PartDeleteStartGiven PartDeleteLinePicked ToolBusyFlag E1.Y2 E1.Colour DrawingStep[1]\n"),
              "DrawingStep[1]=3\nPartDeleteStartGiven=0\nPartDeleteLinePicked=0\nToolBusyFlag=0\nE1.Y2=100\n"
              "E1.Colour=32768\nDrawingStep[1]=3\n");
    EXPECT_EQ(redNear(150, 130), 0);
    EXPECT_EQ(play("click L 50 80\nclick L 50 30\nclick L 50 60\ncall TMDIChild.UndoGo\nstate E1.Y1 E1.Y2 E1.Colour\n"),
              "E1.Y1=0\nE1.Y2=100\nE1.Colour=32768\n");
    EXPECT_EQ(liveEntities(), 1);
}

// ---- extending and shortening ------------------------------------------------

const std::string Level = add("Kind=1 X1=0 Y1=0 X2=100 Y2=0");
// An arc about (100, 100) of radius 50 from 0° to 90°: 80° at (108.68, 50.76),
// 10° at (149.24, 91.32); targets at 126.87° and -36.87°. The draw keeps an
// arc's angles from 0 to 360, its end above its start.
const std::string QuarterArc = add("Kind=5 X1=100 Y1=100 X2=50 Y2=1 Z1=0 Z2=90");

const Case lengthens[] = {
    {"picked near its second end, extended to the target", Level, "click L 90 0\nclick L 150 0\n",
     "E1.X1 E1.X2 E1.Colour", "E1.X1=0\nE1.X2=150\nE1.Colour=32768\n", 1},
    {"picked near its first end, shortened to the target", Level, "click L 10 0\nclick L 40 0\n", "E1.X1 E1.X2",
     "E1.X1=40\nE1.X2=100\n", 1},
    {"picked at its midpoint, unchanged", Level, "click L 50 0\nclick L 150 0\n", "E1.X1 E1.X2 E1.Colour",
     "E1.X1=0\nE1.X2=100\nE1.Colour=32768\n", 1},
    {"an arc picked near its end follows the target's direction", QuarterArc, "click L 108.68 50.76\nclick L 70 60\n",
     "E1.Z1 E1.Z2", "E1.Z1=0\nE1.Z2=126.869896\n", 1},
    {"an arc picked near its start takes the target's direction below 0° for its start", QuarterArc,
     "click L 149.24 91.32\nclick L 140 130\n", "E1.Z1 E1.Z2", "E1.Z1=323.130096\nE1.Z2=450\n", 1},
    {"a slanted line follows the target's foot", add("Kind=1 X1=0 Y1=0 X2=100 Y2=100"),
     "click L 90 90\nclick L 150 130\n", "E1.X1 E1.Y1 E1.X2 E1.Y2", "E1.X1=0\nE1.Y1=0\nE1.X2=140\nE1.Y2=140\n", 1},
    {"a snapped target is used", Level + add("Kind=1 X1=160 Y1=-40 X2=160 Y2=40") + "set SnapEndpoint 1\n",
     "click L 90 0\nclick L 157 38\nset SnapEndpoint 0\n", "E1.X2 E1.Y2", "E1.X2=160\nE1.Y2=0\n", 2},
    // Mirrored: stored from -90 to 0 with the ratio -0.5, shown from 0 to 90.
    {"an elliptical arc stored mirrored takes the moved end back into its own end",
     add("Kind=13 X1=100 Y1=100 X2=50 Y2=-0.5 Z1=-90 Z2=0 Pattern=0"), "click L 150 100\nclick L 100 150\n",
     "E1.Z1 E1.Z2", "E1.Z1=-90\nE1.Z2=90\n", 1},
};

class LengthenCase : public PartialDeletePlay, public ::testing::WithParamInterface<Case> {};

TEST_P(LengthenCase, MovesTheNearerEndToTheTarget) { expectCase(GetParam(), "call TMDIChild.K128Click\n"); }
INSTANTIATE_TEST_SUITE_P(Elements, LengthenCase, ::testing::ValuesIn(lengthens));

TEST_F(PartialDeletePlay, OneUndoTakesALengthenBack) {
    EXPECT_EQ(play(std::string(View) + Level +
                   "repaint\ncall ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn3MouseDown.L\n"
                   "click L 90 0\nclick L 150 0\nstate E1.X2\ncall TMDIChild.UndoGo\n"
                   "state E1.X1 E1.X2 E1.Colour LengthenLinePicked\n"),
              "E1.X2=150\nE1.X1=0\nE1.X2=100\nE1.Colour=32768\nLengthenLinePicked=0\n");
}

}  // namespace
