// The fence of line-select mode, the cut line, the fence trim and the
// cut-out window played as the user does them: the command chosen from its
// menu or button, a drag over a small drawing, the screen as a fresh repaint
// shows it after every gesture; then what each entity became, and undo.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>
#include "render/pictures.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\nset SelectionFilter 1\n";

// Later fields complete the record, so a caller gives at least the kind and the coordinates.
// Colour 255 must differ from PickColour: entities() knows a picked record by its colour alone and
// would star every line otherwise.
std::string add(const std::string& fields) { return "add LineType=1 Width=1 BrushStyle=2 Colour=255 " + fields + "\n"; }
// `more` is joined on without a separator, so it has to begin with a space, as in " ShapeNo=1";
// without it the text would run into the number of Y2.
std::string line(int x1, int y1, int x2, int y2, const std::string& more = "") {
    return add("Kind=1 X1=" + std::to_string(x1) + " Y1=" + std::to_string(y1) + " X2=" + std::to_string(x2) +
               " Y2=" + std::to_string(y2) + more);
}

// Gestures go in through play(), and results are read straight from the store of drawing d, so a
// test compares records and not only the painted screen.
class FencePlay : public PlayFixture {
protected:
    // Every live entity as "kind:x1,y1,x2,y2[,z1,z2]" with "*" when selected, in list order.
    std::vector<std::string> entities() const {
        std::vector<std::string> out;
        // The result keeps the list's order, and the expectations rely on it: a piece made by a
        // cut stands after the records that were there before.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            // Undone records stay in the list, so being in it doesn't mean being in the drawing;
            // the step decides.
            if (!EntityLive(e.Step, d)) continue;
            std::ostringstream s;
            // The stream's default six significant digits shape the expected strings: 286.60254 is
            // written 286.603, and 56.44269 is written 56.4427.
            s << int(e.Kind) << ":" << e.X1 << "," << e.Y1 << "," << e.X2 << "," << e.Y2;
            if (e.Kind == ekArc) s << "," << e.Z1 << "," << e.Z2;
            // While an entity is picked its Colour holds the pick colour and its own colour waits
            // in SavedColour, so this test needs no separate flag.
            if (e.Colour == PickColour) s << "*";
            out.push_back(s.str());
        }
        return out;
    }
    // The records are copied, so the snapshot outlasts whatever later gestures do to the list. The
    // marks are taken off because a pick that comes or goes is no change to the drawing.
    std::vector<TDrawEntity> liveRecords() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(WithoutMarks(e));
        return out;
    }
    // The floats are compared exactly: an undo has to give back the stored values, not ones worked
    // out again from the pieces. Step is left out of the comparison.
    void expectSame(const std::vector<TDrawEntity>& before) const {
        const std::vector<TDrawEntity> now = liveRecords();
        // The loop indexes both lists by the size of one, so unequal sizes must end the helper
        // here. The ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(now.size(), before.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].Kind, before[i].Kind) << i;
            EXPECT_EQ(now[i].X1, before[i].X1) << i;
            EXPECT_EQ(now[i].Y1, before[i].Y1) << i;
            EXPECT_EQ(now[i].X2, before[i].X2) << i;
            EXPECT_EQ(now[i].Y2, before[i].Y2) << i;
            EXPECT_EQ(now[i].Z1, before[i].Z1) << i;
            EXPECT_EQ(now[i].Z2, before[i].Z2) << i;
            EXPECT_EQ(now[i].Colour, before[i].Colour) << i;
            EXPECT_EQ(now[i].ShapeNo, before[i].ShapeNo) << i;
        }
    }
};

// ---- which entities a fence crosses ------------------------------------------

struct CrossCase {
    // The title tells a reader what the row shows. The test's name is built from the index, since
    // names may hold only letters, digits and underscores.
    const char* title;
    std::string setup;
    // The four numbers follow "drag L ". A row may go on after a newline with a whole further
    // command, as the row with two fences does.
    const char* fence;
    std::string selected;   // per entity in list order, "1" selected afterwards
};

// Each row starts on a drawing of its own, so the fence toggles entities that nothing has picked
// before.
class FenceCrossings : public FencePlay, public testing::WithParamInterface<CrossCase> {};

const std::string Level = line(100, 100, 300, 100);
const std::string Upright = line(200, 50, 200, 250);
// A circle is stored by the corners of its box, so this one has its centre at (200, 200) and
// radius 100. An arc is stored by its centre, with the radius in X2 and its angles in Z1 and Z2.
const std::string Ring = add("Kind=2 X1=100 Y1=100 X2=300 Y2=300");
// The quarter from 0 to 90 degrees about (200, 200), radius 50.
const std::string Quarter = add("Kind=5 X1=200 Y1=200 X2=50 Y2=1 Z1=0 Z2=90");

TEST_P(FenceCrossings, ToggleWhatTheFenceCrosses) {
    const CrossCase& c = GetParam();
    // The text size row chooses its own command in its setup. Choosing the move command after it
    // would replace that command, and with it what filter 2 lets the fence take.
    const bool textSizes = c.setup.find("K12") != std::string::npos;
    // The setup runs after View, so a row's own SelectionFilter overrides the 1 that View sets.
    play(std::string(View) + c.setup + "repaint\n" + (textSizes ? "" : "call TMDIChild.K69Click\n") +
         "call TMDIChild.LineBtnClick\n");
    // Without the mode the drag would not be a fence, and the rows that expect "0" would pass for
    // the wrong reason.
    ASSERT_EQ(LineSelectMode, 1);
    play(std::string("drag L ") + c.fence + "\n");
    std::string selected;
    // Every record is counted, live or not. That holds here because a fence under these commands
    // only picks and adds no records.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) selected += IsSelected(e) ? "1" : "0";
    EXPECT_EQ(selected, c.selected);
    // An end state of "0" has two causes. After one fence it means nothing was crossed, and the
    // warning is due; after two fences the second did cross the line and deselected it, so the
    // warning must not appear. The newline in the fence tells the two apart.
    const bool none = c.selected.find('1') == std::string::npos && std::string(c.fence).find('\n') == std::string::npos;
    EXPECT_EQ(statusText() == "選択図形がありません", none) << statusText();
    if (!none && !textSizes) EXPECT_EQ(statusText(), "選択確定：移動元原点を右クリックしてください。");
}

// The arc rows in numbers: at x = 230 the circle of radius 50 about (200, 200) is met 30 to the
// right and 40 up or down. The fence from y = 180 to 300 meets (230, 240), at about 307 degrees
// and so off the quarter; the one from 100 to 180 meets (230, 160), at about 53 degrees and on it.
INSTANTIATE_TEST_SUITE_P(
    Table, FenceCrossings,
    testing::Values(CrossCase{"a fence ending exactly on a line crosses it", Level, "200 50 200 100", "1"},
                    CrossCase{"a fence through a line's end crosses it", Level, "300 50 300 150", "1"},
                    CrossCase{"a fence along a line never", Level, "50 100 350 100", "0"},
                    CrossCase{"an upright fence never crosses an upright line", Upright, "200 100 200 200", "0"},
                    CrossCase{"a level fence crosses an upright line", Upright, "100 150 300 150", "1"},
                    CrossCase{"a fence wholly inside a circle does not cross it", Ring, "180 200 220 200", "0"},
                    CrossCase{"a fence from inside a circle to outside does", Ring, "200 200 350 200", "1"},
                    CrossCase{"an arc crossed only off its angles is not", Quarter, "230 180 230 300", "0"},
                    CrossCase{"an arc crossed on its angles is", Quarter, "230 100 230 180", "1"},
                    CrossCase{"a second fence deselects a line", Level, "200 50 200 150\ndrag L 250 50 250 150", "0"},
                    CrossCase{"filter 2 crosses no line", "set SelectionFilter 2\n" + Level, "200 50 200 150", "0"},
                    CrossCase{"filter 2 crosses a dimension, not a line, when text sizes change",
                              "set SelectionFilter 2\n" + add("Kind=8 X1=100 Y1=100 X2=300 Y2=100") +
                                  line(100, 120, 300, 120) + "repaint\ncall TMDIChild.K12Click\n",
                              "200 50 200 150", "10"},
                    CrossCase{"a dimension is crossed like a line",
                              add("Kind=8 X1=100 Y1=100 X2=300 Y2=100"), "200 50 200 150", "1"}),
    [](const testing::TestParamInfo<CrossCase>& info) { return "Case" + std::to_string(info.index); });

// The same fence over the same line ends in a different prompt for each command, as the commands
// go on differently: a right click at an origin, a right click on the screen, or new attributes.
TEST_F(FencePlay, ThePromptAfterAFenceFollowsTheCommand) {
    struct Row {
        const char* choose;
        const char* prompt;
    };
    const Row rows[] = {
        {"call TMDIChild.K72Click", "選択確定：複写元原点を右クリックしてください。"},
        {"call TMDIChild.Delete2Click", "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {"call TMDIChild.K68Click", "プロパティボックスまたはテキストダイヤログで属性を変更してください。"},
    };
    play(std::string(View) + Level + "repaint\n");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.choose);
        play(std::string(r.choose) + "\n");
        // The button is clicked only when the mode is off, because the mode may still be on from
        // the row before and a click could then end it.
        if (!LineSelectMode) play("call TMDIChild.LineBtnClick\n");
        play("drag L 200 50 200 150\n");
        EXPECT_EQ(statusText(), r.prompt);
    }
}

// ---- the cut line ------------------------------------------------------------

TEST_F(FencePlay, TheCutLineCutsEveryCrossedLineInTwoAndOneUndoGivesThemBackWhole) {
    // The shape counter is set to 10, above the numbers 1 to 4 given here, so a number over 10 can
    // only belong to a record the cut made.
    play(std::string(View) + "set DrawingShapeCounter[1] 10\n" + line(100, 100, 300, 100, " ShapeNo=1") +
         line(100, 150, 300, 150, " ShapeNo=2") + line(100, 200, 300, 200, " ShapeNo=3") +
         add("Kind=2 X1=400 Y1=100 X2=500 Y2=200 ShapeNo=4") + "repaint\ncall TMDIChild.K38Click\n");
    const std::vector<TDrawEntity> before = liveRecords();
    // The first fence runs down x = 200 through the three lines. The second runs from the circle's
    // centre (450, 150) to outside it, so it crosses the circle, which can be picked but not cut.
    play("drag L 200 50 200 250\ndrag L 450 150 550 150\n");
    // The first halves stand where the whole lines stood, before the circle, and the second halves
    // follow after it in the order of the lines.
    EXPECT_EQ(entities(), (std::vector<std::string>{"1:100,100,200,100", "1:100,150,200,150", "1:100,200,200,200",
                                                    "2:400,100,500,200*", "1:200,100,300,100", "1:200,150,300,150",
                                                    "1:200,200,300,200"}));
    // Exactly three numbers over 10 also means that the first halves keep the numbers of their
    // lines.
    std::vector<int32_t> shapes;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.ShapeNo > 10) shapes.push_back(e.ShapeNo);
    EXPECT_EQ(shapes, (std::vector<int32_t>{11, 12, 13})) << "each piece a shape of its own";
    EXPECT_EQ(EditCommand, ecCutLine) << "the command stays for the next fence";
    // The cut goes back whole under the command and after another tool.
    play("call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\n");
    expectSame(before);
}

// ---- the fence trim ----------------------------------------------------------

struct TrimCase {
    // Each row picks the edge by a click, then drags one fence over the lines. The edge has to be
    // the first entity in the drawing, because the test takes the front of the list for it.
    const char* title;
    std::string edge;     // the edge's entity, picked at `pick`
    // The point lies on the edge and away from the lines, so that the click can't pick one of
    // them: (200, 300) is on the upright edge and is also the lowest point of the half circle.
    const char* pick;
    std::string lines;
    const char* fence;
    std::vector<std::string> after;   // the lines after the edge
    // An empty string means that the row doesn't check the status.
    const char* status;
};

class FenceTrim : public FencePlay, public testing::WithParamInterface<TrimCase> {};

// The snapshot is taken with the edge already picked and before the fence, so the single undo has
// to take back every trim of that fence together.
TEST_P(FenceTrim, TrimsEveryCrossedLineAgainstTheEdgeInOneStep) {
    const TrimCase& c = GetParam();
    play(std::string(View) + c.edge + c.lines + "repaint\ncall TMDIChild.N11Click\nclick L " + c.pick + "\n");
    ASSERT_EQ(TrimEdgePicked, 1);
    const std::vector<TDrawEntity> before = liveRecords();
    play(std::string("drag L ") + c.fence + "\n");
    std::vector<std::string> all = entities();
    // front() and begin() + 1 need at least one entity.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().back(), '*') << "the edge stays for the next fence";
    // The edge is dropped before the comparison. The remaining entities are expected without a
    // star, so a circle or a dimension the fence crossed must have lost its pick.
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()), c.after);
    if (*c.status) EXPECT_EQ(statusText(), c.status);
    EXPECT_EQ(TrimEdgePicked, 1);
    play("call TMDIChild.UndoGo\ncheck screen\n");
    expectSame(before);
}

const std::string EdgeLine = line(200, 50, 200, 350);
// The half of the circle about (200, 200), radius 100, below its centre.
const std::string EdgeArc = add("Kind=5 X1=200 Y1=200 X2=100 Y2=1 Z1=180 Z2=360");

// The part the fence crosses stays and the other end goes to the edge: with the edge at x = 200 a
// fence at 150 turns 100..300 into 100..200, and one at 250 into 200..300. On the half circle x =
// 250 lies 50 off the centre, so it meets the circle 86.603 above and below it. The upper point,
// at 60 degrees, is off the arc; the lower, at 300 degrees, gives Y2 = 286.603.
INSTANTIATE_TEST_SUITE_P(
    Table, FenceTrim,
    testing::Values(
        TrimCase{"between the first end and the edge the first end stays", EdgeLine, "200 300",
                 line(100, 100, 300, 100), "150 80 150 120", {"1:100,100,200,100"}, ""},
        TrimCase{"a fence crossing the edge too leaves it picked", EdgeLine, "200 300", line(100, 100, 300, 100),
                 "150 90 250 130", {"1:100,100,200,100"}, ""},
        TrimCase{"beyond the edge the first end moves", EdgeLine, "200 300", line(100, 100, 300, 100),
                 "250 80 250 120", {"1:200,100,300,100"}, ""},
        TrimCase{"a short line is extended to the edge", EdgeLine, "200 300", line(100, 100, 180, 100),
                 "150 80 150 120", {"1:100,100,200,100"}, ""},
        TrimCase{"an upright line is cut where the arc is, below, though crossed above", EdgeArc, "200 300",
                 line(250, 50, 250, 350), "230 60 270 60", {"1:250,50,250,286.603"}, ""},
        TrimCase{"an upright line meeting the circle only off the arc stays",
                 add("Kind=5 X1=200 Y1=200 X2=100 Y2=1 Z1=90 Z2=180"), "200 100", line(250, 50, 250, 150),
                 "230 60 270 60", {"1:250,50,250,150"}, ""},
        TrimCase{"a circle and a dimension are deselected, the lines trimmed", EdgeLine, "200 300",
                 line(100, 100, 300, 100) + add("Kind=2 X1=130 Y1=130 X2=170 Y2=170") +
                     add("Kind=8 X1=100 Y1=200 X2=300 Y2=200"),
                 "150 80 150 250", {"1:100,100,200,100", "2:130,130,170,170", "8:100,200,300,200"},
                 "ライン選択はできません"}),
    [](const testing::TestParamInfo<TrimCase>& info) { return "Case" + std::to_string(info.index); });

// ---- the cut-out window ------------------------------------------------------

struct CutCase {
    // In `after` the pieces outside the window stand without a star and those inside with one. A
    // row without any star says that the window took nothing.
    const char* title;
    std::string setup;
    // This may hold more than the command: the last row also picks the line by a click before the
    // window is drawn.
    const char* choose;
    const char* window;
    std::vector<std::string> after;
};

class CutOut : public FencePlay, public testing::WithParamInterface<CutCase> {};

// The window cuts as soon as it is released, before the command is carried out. The undo at the
// end therefore meets a pending command and has to put the pieces together again.
TEST_P(CutOut, CutsAtTheSidesAndUndoWhilePendingGivesTheDrawingBack) {
    const CutCase& c = GetParam();
    play(std::string(View) + c.setup + "repaint\n" + c.choose + "\n");
    const std::vector<TDrawEntity> before = liveRecords();
    const int32_t step = DrawingStep[d];
    play(std::string("drag L ") + c.window + "\n");
    EXPECT_EQ(entities(), c.after);
    // A line picked before the window already shows the pick colour. If a piece took that for its
    // own colour, letting go of the pick would leave it in the pick colour.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        EXPECT_NE(e.SavedColour, PickColour) << "no entity loses its own colour";
    if (c.after.empty() || std::none_of(c.after.begin(), c.after.end(), [](const std::string& s) { return s.back() == '*'; })) {
        EXPECT_EQ(statusText(), "選択図形がありません");
        EXPECT_EQ(DrawingStep[d], step) << "a window that takes nothing makes no generation";
        return;   // nothing pending: an undo would take back the drawing's own last step
    }
    // The command is never confirmed here, so this one undo takes back the cut itself.
    play("call TMDIChild.UndoGo\ncheck screen\n");
    expectSame(before);
}

constexpr const char* Delete = "call TMDIChild.Delete2Click";
// Copy leaves the crossed figure whole and adds only the inside piece; with Delete and Move the
// figure is split into its outside and inside pieces.
constexpr const char* Copy = "call TMDIChild.K72Click";
constexpr const char* Move = "call TMDIChild.K69Click";
// The window from (200, 250) up to (300, 150).
constexpr const char* Win = "200 250 300 150";

INSTANTIATE_TEST_SUITE_P(
    Table, CutOut,
    testing::Values(
        CutCase{"a line inside is taken whole", line(220, 200, 280, 200), Delete, Win, {"1:220,200,280,200*"}},
        CutCase{"one end inside: one inside and one outside piece", line(250, 200, 400, 200), Move, Win,
                {"1:300,200,400,200", "1:250,200,300,200*"}},
        CutCase{"both ends outside: one inside and two outside pieces", line(100, 200, 400, 200), Delete, Win,
                {"1:100,200,200,200", "1:300,200,400,200", "1:200,200,300,200*"}},
        CutCase{"an upright line from top to bottom: the inside piece runs up", line(250, 100, 250, 300), Delete,
                Win, {"1:250,100,250,150", "1:250,250,250,300", "1:250,250,250,150*"}},
        CutCase{"a circle crossing one corner: an outside and an inside arc",
                add("Kind=2 X1=150 Y1=100 X2=250 Y2=200"), Delete, Win,
                {"5:200,150,50,1,0,270", "5:200,150,50,1,270,360*"}},
        CutCase{"with a copy command the circle stays, the inside arc is added",
                add("Kind=2 X1=150 Y1=100 X2=250 Y2=200"), Copy, Win,
                {"2:150,100,250,200", "5:200,150,50,1,270,360*"}},
        CutCase{"a circle over all four sides: four arcs and four", add("Kind=2 X1=190 Y1=140 X2=310 Y2=260"),
                Delete, Win,
                {"5:250,200,60,1,236.443,303.557", "5:250,200,60,1,326.443,393.557", "5:250,200,60,1,56.4427,123.557",
                 "5:250,200,60,1,146.443,213.557", "5:250,200,60,1,213.557,236.443*",
                 "5:250,200,60,1,303.557,326.443*", "5:250,200,60,1,33.5573,56.4427*",
                 "5:250,200,60,1,123.557,146.443*"}},
        CutCase{"a tangent circle is left alone", add("Kind=2 X1=200 Y1=160 X2=260 Y2=220"), Delete, Win, {"2:200,160,260,220"}},
        CutCase{"a dimension crossing the window is not taken", add("Kind=8 X1=100 Y1=200 X2=400 Y2=200"),
                Delete, Win, {"8:100,200,400,200"}},
        CutCase{"a closed figure's edge is not taken", line(100, 200, 400, 200, " PolyIndex=1"), Delete, Win,
                {"1:100,200,400,200"}},
        CutCase{"a text by a point strictly inside", add("Kind=4 X1=250 Y1=200 X2=400 Y2=300 Text=ab"), Delete,
                Win, {"4:250,200,400,300*"}},
        CutCase{"a line picked before keeps its own colour", line(100, 200, 400, 200),
                "call TMDIChild.Delete2Click\nclick L 150 200", Win,
                {"1:100,200,200,200", "1:300,200,400,200", "1:200,200,300,200*"}}),
    [](const testing::TestParamInfo<CutCase>& info) { return "Case" + std::to_string(info.index); });

// A click on nothing between a copy's cut-out window and its placing clears
// the pick marks, not the mark that keeps an inside piece temporary: a tool
// switch takes the piece away, and so does the copy, placed at last.
TEST_F(FencePlay, ACopysInsidePieceStaysTemporaryThroughAClickOnNothing) {
    // EntitySaved is asked instead of EntityLive: the temporary piece is live and on the screen,
    // yet must not be among the records a save takes.
    const auto saved = [this] {
        std::vector<std::string> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntitySaved(e, d))
                out.push_back(std::to_string(int(e.Kind)) + ":" + std::to_string(int(e.X1)) + "," +
                              std::to_string(int(e.Y1)) + "," + std::to_string(int(e.X2)) + "," +
                              std::to_string(int(e.Y2)));
        return out;
    };
    // The click at (350, 320) is far from the line at y = 200, so it hits nothing. The string
    // holds the whole way up to that click, and both halves of the test start with it.
    const std::string missed =
        std::string(Copy) + "\ncheck screen\ndrag L " + Win + "\ncheck screen\nclick L 350 320\ncheck screen\n";
    play(std::string(View) + line(100, 200, 400, 200) + "repaint\n" + missed +
         "call TMDIChild.LineClick\ncheck screen\n");
    EXPECT_EQ(saved(), std::vector<std::string>{"1:100,200,400,200"}) << "switched";
    // This goes on in the same drawing, so it also needs the tool switch above to have left
    // nothing behind. The clicks at (260, 260) and (260, 290) make a way of (0, 30), which takes
    // the piece from y = 200 to 230.
    play(missed + "click R 260 260\ncheck screen\nclick L 260 290\ncheck screen\n");
    // The piece from (200, 200) to (300, 200), moved by the way from the right click to the left.
    EXPECT_EQ(saved(), (std::vector<std::string>{"1:100,200,400,200", "1:200,230,300,230"})) << "copied";
}

// The circle has its centre on the press point (200, 200) and radius 50. In the window's turned
// axes the window runs from 0 to 136.6 along p and from 0 to -36.6 along q. The circle therefore
// leaves it through q = 0 at p = 50 and through q = -36.6 at about p = 34, which makes one inside
// arc and one outside.
TEST_F(FencePlay, ATurnedWindowCutsACircleWhereItMeetsTheTurnedSides) {
    play(std::string(View) + "set BaseCoordAngle 30\n" + add("Kind=2 X1=150 Y1=150 X2=250 Y2=250") +
         "repaint\ncall TMDIChild.Delete2Click\ndrag L 200 200 300 100\n");
    // Every piece starts and ends on one of the window's turned sides: a
    // window coordinate of 0 or of the far corner's.
    const double a = 30 * M_PI / 180, c = std::cos(a), s = std::sin(a);
    // W and H are the far corner (300, 100) in the window's axes, by the same turn as p and q
    // below with the offsets 100 and -100. H is negative, as the drag runs upward.
    const double W = 100 * c + 100 * s, H = 100 * s - 100 * c;
    int arcs = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.Kind != ekArc) continue;
        ++arcs;
        for (double t : {double(e.Z1), double(e.Z2)}) {
            // An arc's X2 is its radius, and its angles run counter-clockwise while y grows
            // downward, hence the minus.
            const double x = e.X1 + e.X2 * std::cos(t * M_PI / 180), y = e.Y1 - e.X2 * std::sin(t * M_PI / 180);
            const double p = (x - 200) * c - (y - 200) * s, q = (x - 200) * s + (y - 200) * c;
            // The ends are worked out from stored floats and so come only near a side; the
            // tolerance is a thousandth of a unit.
            const bool onSide = std::fabs(p) < 1e-3 || std::fabs(p - W) < 1e-3 || std::fabs(q) < 1e-3 ||
                                std::fabs(q - H) < 1e-3;
            EXPECT_TRUE(onSide) << t;
        }
    }
    // Without the count a drawing left with no arcs at all would pass, since the loop would then
    // check nothing.
    EXPECT_EQ(arcs, 2);
}

TEST_F(FencePlay, PicturesUnderTheWindowsCornersAreTakenTheLastGivesTheRectangle) {
    play(std::string(View) + "repaint\n");
    for (int i = 0; i < 2; ++i) {
        // An item without a picture of its own is enough, as only its box is of interest here.
        TBitmapItem* b = TBitmapItem::Init(nullptr, TBitmapItem{});
        // Under the corners (200, 150) and (300, 250), clear of the press and the release.
        b->X1 = 150 + 100 * i, b->Y1 = 100 + 100 * i, b->X2 = 250 + 100 * i, b->Y2 = 200 + 100 * i;
        // The item takes the drawing's present step, so that it counts as live when the window
        // looks for it.
        b->Step = DrawingStep[d];
        DrawingBitmaps[d]->Add(b);
    }
    play("call TMDIChild.Delete2Click\ndrag L 200 250 300 150\n");
    // The marks go with the first repaint; what stays is the rectangle and the prompt.
    EXPECT_EQ(statusText(), "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。");
    // The numbers are the overlap of the second item's box, (250, 200) - (350, 300), with the
    // window (200, 150) - (300, 250). The first item's would have been (200, 150) - (250, 200).
    EXPECT_EQ(BitmapEditRect, (std::array<float, 4>{250, 200, 300, 250}));
}

// ---- undo of each cut, under the command and after another tool ---------------

struct UndoCase {
    // The scripts all work on one drawing: a level line at y = 200 and an upright one at x = 250.
    const char* title;
    std::string script;   // the command and its gestures
    int undos;            // a carried-out command is undone first, then the cut
};

// The flag says whether another tool is chosen between the gesture and the undo.
class CutUndo : public FencePlay, public testing::WithParamInterface<std::tuple<UndoCase, bool>> {};

TEST_P(CutUndo, OneUndoGivesTheDrawingBeforeTheGestureAndRedoCutsAgain) {
    const auto& [c, switched] = GetParam();
    play(std::string(View) + line(100, 200, 400, 200) + line(250, 100, 250, 300) + "repaint\n");
    const std::vector<TDrawEntity> before = liveRecords();
    const std::vector<std::string> whole = entities();
    play(c.script);
    // If the gesture had changed nothing, the comparison after the undo would pass without proving
    // anything.
    ASSERT_NE(entities(), whole) << "the gesture cut";
    if (switched) play("call TMDIChild.LineClick\n");
    for (int i = 0; i < c.undos; ++i) play("call TMDIChild.UndoGo\ncheck screen\n");
    expectSame(before);
    // One redo is enough even where two undos came before: the cut is the older step and comes
    // back first.
    play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
    EXPECT_NE(entities(), whole) << "redo cuts again";
}

// Six scripts, each with and without the tool switch, make twelve tests. The two with a right
// click that carries the command out need two undos, one for the command and one for the cut; the
// pending one needs only one.
INSTANTIATE_TEST_SUITE_P(
    Table, CutUndo,
    testing::Combine(testing::Values(UndoCase{"fence cut", "call TMDIChild.K38Click\ndrag L 150 150 150 250\n", 1},
                    UndoCase{"click cut", "call TMDIChild.K38Click\nclick L 150 200\n", 1},
                    UndoCase{"fence trim", "call TMDIChild.N11Click\nclick L 250 280\ndrag L 150 180 150 220\n", 1},
                    UndoCase{"cut-out then delete", "call TMDIChild.Delete2Click\ndrag L 200 250 300 150\nclick R 260 260\n", 2},
                    UndoCase{"cut-out pending", "call TMDIChild.Delete2Click\ndrag L 200 250 300 150\n", 1},
                    UndoCase{"cut-out then move", "call TMDIChild.K69Click\ndrag L 200 250 300 150\nclick R 260 260\nclick L 300 300\n", 2}),
                     testing::Bool()),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
