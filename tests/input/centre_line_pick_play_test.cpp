// The centre line of two picked lines played as the user does it: chosen
// from the line fly-out, two lines picked with the pointer, the line the
// centre line runs on; then the click that puts its start on that line and
// hands over to the centre-line tool. Every gesture ends with the screen as
// a fresh repaint shows it.
#include "state/editstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";
// Run after the lines are added and painted. The closing move brings the pointer onto the drawing
// at 60,60, at least 40 units from the lines in these tests, so the first click is the first thing
// to touch one.
constexpr const char* CentreLine = "call ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn6MouseDown.L\nmove 60 60\n";

class CentreLinePlay : public PlayFixture {};

// The strings are script text and expected output joined verbatim, so each line in them, the last
// included, must end in a newline.
struct Pair {
    const char* title;
    const char* lines;   // "add ..." lines
    const char* picks;   // the two clicks
    const char* want;    // the supporting line, PickLine[0..3]
};

class CentreLinePairs : public CentreLinePlay, public testing::WithParamInterface<Pair> {};

// After the second pick the first flag is back to 0 and the second stays 1: that pair of values,
// with the prompt for the start point, marks the command as waiting for the start. Colour 255 on
// both lines shows that the picks leave no highlight behind.
TEST_P(CentreLinePairs, TheSecondPickGivesTheLineTheCentreLineRunsOn) {
    const Pair& c = GetParam();
    const std::string out = play(std::string(View) + c.lines + "repaint\n" + CentreLine + c.picks +
                                 "state PickLine[0] PickLine[1] PickLine[2] PickLine[3] CentreLineFirstPicked "
                                 "CentreLineSecondPicked Status E1.Colour E2.Colour\n");
    // The output has one name=value line per name, in the order the state command lists them, so
    // that list and the expected text must change together.
    EXPECT_EQ(out, std::string(c.want) +
                       "CentreLineFirstPicked=0\nCentreLineSecondPicked=1\nStatus=\"始点を指示してください。(左クリック)\"\n"
                       "E1.Colour=255\nE2.Colour=255\n");
}

// The arguments are turned into text, so they must be plain numbers, not variables or expressions.
// The result is a string literal ending in a newline, which is why two uses side by side join
// without a plus.
#define LINE(x1, y1, x2, y2, shape) \
    "add Kind=1 X1=" #x1 " Y1=" #y1 " X2=" #x2 " Y2=" #y2 " Colour=255 LineType=1 ShapeNo=" #shape "\n"

// Near-parallel lines average their paired ends: 200 and 197 give 198.5, 200 and 203 give 201.5.
// Otherwise the result starts at the crossing and its second X lies 1000 further right: at 45
// degrees 200,200 leads to 1200,-800, up being smaller Y. Picks on opposite arms of the 1.7 degree
// pair choose the steep bisector, hence the large negative Y. Picks left and below span the angle
// opposite right and above, so the same line results. In the last case scale 2 turns 50..150 at Y
// 100 into 100..300 at Y 200.
INSTANTIATE_TEST_SUITE_P(
    Table, CentreLinePairs,
    testing::Values(
        Pair{"parallel lines drawn the same way", LINE(100, 100, 300, 100, 1) LINE(100, 200, 300, 200, 2),
             "click L 200 100\nclick L 200 200\n",
             "PickLine[0]=100\nPickLine[1]=150\nPickLine[2]=300\nPickLine[3]=150\n"},
        Pair{"parallel lines drawn opposite ways pair their left ends",
             LINE(100, 100, 300, 100, 1) LINE(300, 200, 100, 200, 2), "click L 200 100\nclick L 200 200\n",
             "PickLine[0]=100\nPickLine[1]=150\nPickLine[2]=300\nPickLine[3]=150\n"},
        Pair{"half-lines within two degrees give the mid-line",
             LINE(100, 200, 300, 200, 1) LINE(100, 197, 300, 203, 2), "click L 290 200\nclick L 290 203\n",
             "PickLine[0]=100\nPickLine[1]=198.5\nPickLine[2]=300\nPickLine[3]=201.5\n"},
        Pair{"the same lines picked on opposite arms give the bisector through the crossing",
             LINE(100, 200, 300, 200, 1) LINE(100, 197, 300, 203, 2), "click L 290 200\nclick L 110 197\n",
             "PickLine[0]=200\nPickLine[1]=200\nPickLine[2]=1200\nPickLine[3]=-66481.6641\n"},
        Pair{"a right angle picked right of and above the crossing: 45 degrees up and right",
             LINE(100, 200, 300, 200, 1) LINE(200, 100, 200, 300, 2), "click L 260 200\nclick L 200 140\n",
             "PickLine[0]=200\nPickLine[1]=200\nPickLine[2]=1200\nPickLine[3]=-800\n"},
        Pair{"right of and below the crossing: the other bisector",
             LINE(100, 200, 300, 200, 1) LINE(200, 100, 200, 300, 2), "click L 260 200\nclick L 200 260\n",
             "PickLine[0]=200\nPickLine[1]=200\nPickLine[2]=1200\nPickLine[3]=1200\n"},
        Pair{"left of and below the crossing: the first result again",
             LINE(100, 200, 300, 200, 1) LINE(200, 100, 200, 300, 2), "click L 140 200\nclick L 200 260\n",
             "PickLine[0]=200\nPickLine[1]=200\nPickLine[2]=1200\nPickLine[3]=-800\n"},
        Pair{"lines of two group scales are each read in their own",
             LINE(100, 100, 300, 100, 1) "set DrawingGroupScales[1][1] 2\nset GroupScale[1] 2\nadd Kind=1 X1=50 Y1=100 X2=150 Y2=100 Group=1 "
                                         "Colour=255 LineType=1 ShapeNo=2\n",
             "click L 200 100\nclick L 200 200\n",
             "PickLine[0]=100\nPickLine[1]=150\nPickLine[2]=300\nPickLine[3]=150\n"}));

// The click here is only the two coordinates, unlike the picks, which are whole script lines; the
// test puts the command in front.
struct Start {
    const char* title;
    const char* lines;
    const char* picks;
    const char* click;
    const char* want;   // BasePointX, BasePointY
};

class CentreLineStarts : public CentreLinePlay, public testing::WithParamInterface<Start> {};

// The third click does two things at once: it fixes the base point and switches to tool mode 63
// with the first point already taken, so the next left click is the end.
TEST_P(CentreLineStarts, TheStartIsTheFootOfTheClickOnTheSupportingLine) {
    const Start& c = GetParam();
    const std::string out = play(std::string(View) + c.lines + "repaint\n" + CentreLine + c.picks + "click L " +
                                 c.click + "\nstate BasePointX BasePointY ToolMode FirstPointTaken Status\n");
    EXPECT_EQ(out, std::string(c.want) +
                       "ToolMode=63\nFirstPointTaken=1\nStatus=\"左クリック：終点の指示、右クリック：作図キャンセル\"\n");
}

// An upright or level supporting line replaces one coordinate of the click and keeps the other.
// The slanted one runs through 200,200 with X + Y = 400, so 260,200 drops to 230,170, moving 30 in
// each direction.
INSTANTIATE_TEST_SUITE_P(
    Table, CentreLineStarts,
    testing::Values(Start{"upright", LINE(100, 100, 100, 300, 1) LINE(200, 100, 200, 300, 2),
                          "click L 100 200\nclick L 200 200\n", "160 220", "BasePointX=150\nBasePointY=220\n"},
                    Start{"level", LINE(100, 100, 300, 100, 1) LINE(100, 200, 300, 200, 2),
                          "click L 200 100\nclick L 200 200\n", "220 170", "BasePointX=220\nBasePointY=150\n"},
                    Start{"slanted", LINE(100, 200, 300, 200, 1) LINE(200, 100, 200, 300, 2),
                          "click L 260 200\nclick L 200 140\n", "260 200", "BasePointX=230\nBasePointY=170\n"}));

// The whole command: the start, the band and the end make one line on the
// centre line, and the command waits for its next first line.
TEST_F(CentreLinePlay, TheHandOverDrawsTheCentreLineFromTheStartToTheBandsEnd) {
    // Both clicks lie off the centre line at Y 150: 120,160 and 250,170 keep their X and land on
    // 150. The new line is E3 because the two picked lines are E1 and E2.
    const std::string out = play(std::string(View) + LINE(100, 100, 300, 100, 1) LINE(100, 200, 300, 200, 2) +
                                 "repaint\n" + CentreLine +
                                 "click L 200 100\nclick L 200 200\nclick L 120 160\nmove 180 150\nmove 250 170\n"
                                 "click L 250 170\nstate E3.X1 E3.Y1 E3.X2 E3.Y2 ToolMode Status\n");
    EXPECT_EQ(out, "E3.X1=120\nE3.Y1=150\nE3.X2=250\nE3.Y2=150\nToolMode=20\nStatus=\"中心基準線を選んでください。\"\n");
}

// Undo while the end is awaited takes the picks back and the band with them.
TEST_F(CentreLinePlay, UndoBeforeTheEndTakesTheStartBack) {
    // The undo comes after the hand-over, so it has to return the tool mode to 20 as well as clear
    // the start and both pick flags. The screen check after it would show a band left behind.
    const std::string out = play(std::string(View) + LINE(100, 100, 300, 100, 1) LINE(100, 200, 300, 200, 2) +
                                 "repaint\n" + CentreLine +
                                 "click L 200 100\nclick L 200 200\nclick L 120 160\nmove 180 150\n"
                                 "call TMDIChild.UndoGo\ncheck screen\n"
                                 "state ToolMode FirstPointTaken CentreLineFirstPicked CentreLineSecondPicked\n");
    EXPECT_EQ(out, "ToolMode=20\nFirstPointTaken=0\nCentreLineFirstPicked=0\nCentreLineSecondPicked=0\n");
}

// With no second line selected both picks are released and nothing is handed over.
TEST_F(CentreLinePlay, WithoutASecondLineBothPicksAreReleased) {
    play(std::string(View) + LINE(100, 100, 300, 100, 1) "repaint\n" + CentreLine + "click L 200 100\n");
    // Without a held first pick the zeros expected below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(CentreLineFirstPicked, 1);
    // Called directly while only the first line is picked; the point given is that of the first
    // click, where no second line lies.
    RunCentreLineOfPicks(*w, {Qt::LeftButton, {}, 200, 100});
    EXPECT_EQ(CentreLineFirstPicked + CentreLineSecondPicked, 0);
    // A released pick has its own colour back and no work mark; a leftover of either would show
    // the line as still picked.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        EXPECT_EQ(e.Colour, TColor(255));
        EXPECT_EQ(e.WorkMark, 0);
    }
    // Still the edit command's mode: the centre-line tool did not take over.
    EXPECT_EQ(ToolMode, tmEditCommand);
}

}  // namespace
