// Undo and redo as the user plays them, each a row of click sequences that
// once lost or changed work: the drawing after `steps` equals the drawing
// after `drawn` (or passes its own check), and the screen equals a fresh
// repaint after every gesture.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/play_fixture.h"
#include "palettes/editoptiondlgs.h"
#include "window/mdichild.h"

namespace {

// One pixel a hundred drawing units; y grows downward.
constexpr const char* Start = "set DrawingScale[1] 100\nview 1 0 0\ngen\n";

// Base of both parameterised suites below. The using-declaration makes play public here, because
// the row checks are free functions and lambdas that get an UndoFaults& and play further script
// lines through it.
class UndoFaults : public PlayFixture {
public:
    using PlayFixture::play;
    // Copies the records of drawing d that count as live at its present step, in list order and
    // with the marks stripped, so a leftover pick mark alone makes no difference. The list is
    // returned by value: one taken before the steps keeps its contents while the steps change the
    // drawing.
    std::vector<TDrawEntity> live() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(WithoutMarks(e));
        return out;
    }
    // Text for failure messages only. It prints the same eight fields that same() compares; a
    // field added there belongs here too, or a mismatch in it would not show in the output.
    std::string describe(const std::vector<TDrawEntity>& entities) const {
        std::ostringstream s;
        for (const TDrawEntity& e : entities)
            s << "  kind " << int(e.Kind) << " (" << e.X1 << "," << e.Y1 << ")-(" << e.X2 << "," << e.Y2 << ") fill "
              << e.FillColour << " poly " << e.PolyIndex << " colour " << e.Colour << "\n";
        return s.str();
    }
};

// Compares position by position and exactly, with no tolerance for coordinates, so equal records
// in another order count as different. Step and ShapeNo are left out: a drawing that comes back
// under another generation or shape number still matches.
bool same(const std::vector<TDrawEntity>& a, const std::vector<TDrawEntity>& b) {
    // Must come before the loop, which indexes b by the size of a.
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        const TDrawEntity &x = a[k], &y = b[k];
        if (x.Kind != y.Kind || x.X1 != y.X1 || x.Y1 != y.Y1 || x.X2 != y.X2 || x.Y2 != y.Y2 ||
            x.FillColour != y.FillColour || x.PolyIndex != y.PolyIndex || x.Colour != y.Colour)
            return false;
    }
    return true;
}

// The rectangle and its hole take a third click, the one that turns them.
constexpr const char* FilledRectangle =
    "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L 5000 5000\nmove 25000 15000\nclick L 25000 15000\n"
    "move 25100 15000\nclick L 25000 15000\n";
// Picks the rectangle of FilledRectangle on its left edge, at x 5000, then gives two corners
// inside it, 10000 8000 and 15000 12000. The closing state line prints PlacementCount, which
// GiveBackTheDrawing searches for to learn whether a hole was cut at all.
constexpr const char* RectangleHole =
    "call TMDIChild.K164Click\nclick L 5000 10000\nclick L 10000 8000\nmove 15000 12000\nclick L 15000 12000\n"
    "move 15100 12000\nclick L 15000 12000\nstate PlacementCount\n";
// The same pick on the left edge, then two clicks inside the rectangle for a round hole. It prints
// PlacementCount for the same reason as RectangleHole.
constexpr const char* CircleHole =
    "call TMDIChild.K165Click\nclick L 5000 10000\nclick L 12000 10000\nmove 14000 10000\nclick L 14000 10000\n"
    "state PlacementCount\n";
// Two level lines, at y 5000 and y 20000. The line tool stays chosen after the first, so the third
// click starts the second line. The NothingMade rows are played over this drawing too, and one of
// them picks the first line at its middle.
constexpr const char* TwoLines =
    "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
    "click L 5000 20000\nmove 25000 20000\nclick L 25000 20000\n";

// A level and an upright line that share the end 5000 5000. The chamfer row picks the first at
// 15000 5000 and clicks the second at 5000 12000.
constexpr const char* Corner =
    "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
    "click L 5000 5000\nmove 5000 20000\nclick L 5000 20000\n";
constexpr const char* OneLine = "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n";
// The line is picked at its middle, then 10000 and 20000 bound the stretch to remove, leaving 5000
// to 10000 and 20000 to 25000. The text ends with the command still chosen, which the undo and
// redo row needs: choosing another tool here would test a different path.
constexpr const char* PartDelete =
    "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
    "call TMDIChild.K100Click\nclick L 15000 5000\nclick L 10000 5000\nclick L 20000 5000\n";
// The line is picked at 21000, near its right end, and the target lies 5000 beyond that end. As in
// PartDelete, the command is still chosen at the end.
constexpr const char* Lengthen =
    "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
    "call TMDIChild.K128Click\nclick L 21000 5000\nmove 30000 5000\nclick L 30000 5000\n";
// A line across another, cut at it on the side clicked.
constexpr const char* Trim =
    "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
    "click L 15000 2000\nmove 15000 15000\nclick L 15000 15000\n"
    "call TMDIChild.N11Click\nclick L 15000 12000\nclick L 20000 5000\n";

// The steps draw the figure again over the one drawn first.
void sameFigureTwice(UndoFaults& t) {
    // Holds the figure of `drawn` and the one of `steps` together, since the steps add to the
    // drawing and do not replace it. The plain comparison would fail on the count, so the list is
    // split in the middle: of 12 records, 0 to 5 are compared with 6 to 11. This relies on the
    // second figure's records following the first's in the list.
    const std::vector<TDrawEntity> got = t.live();
    // An odd count cannot be two equal figures, and the halves below would differ in size.
    ASSERT_EQ(got.size() % 2, 0u) << t.describe(got);
    const std::vector<TDrawEntity> first(got.begin(), got.begin() + long(got.size() / 2)),
        second(got.begin() + long(got.size() / 2), got.end());
    EXPECT_TRUE(same(first, second)) << t.describe(got);
}

// One case: `drawn` is played, the live records are kept, `steps` is played, and the result is
// judged by `check` or by comparison. The keys {hole}, {circle} and {rectangle} are expanded in
// `steps` alone; in `drawn` they would reach the player as they stand.
struct Row {
    const char* title;
    const char* drawn;    // the drawing the steps must give back
    const char* steps;
    std::function<void(UndoFaults&)> check = nullptr;   // instead of the comparison
};

// In the scripts UndoGo is the undo and SpeedButton2Click the redo. A row ending in both, with no
// tool chosen between, expects the drawing it started from.
const Row rows[] = {
    {"a rectangular hole, the command ended by a right press, undo", FilledRectangle,
     "{hole}click R 35000 30000\ncall TMDIChild.UndoGo\n"},
    {"a rectangular hole, another tool, undo", FilledRectangle,
     "{hole}call TMDIChild.LineClick\nmove 35000 30000\ncall TMDIChild.UndoGo\n"},
    {"a rectangular hole, another tool, undo twice and redo", FilledRectangle,
     "{hole}call TMDIChild.LineClick\nmove 35000 30000\ncall TMDIChild.UndoGo\ncall TMDIChild.UndoGo\n"
     "call TMDIChild.SpeedButton2Click\n"},
    {"a round hole, another tool, undo", FilledRectangle,
     "{circle}call TMDIChild.LineClick\nmove 35000 30000\ncall TMDIChild.UndoGo\n"},
    {"a refused inscribed circle, a line, undo twice and redo twice bring the line back", TwoLines,
     "call TMDIChild.K129Click\nclick L 30000 30000\nmove 30000 30000\nclick L 30000 30000\n"
     "call TMDIChild.LineClick\nclick L 5000 25000\nmove 25000 25000\nclick L 25000 25000\n"
     "call TMDIChild.UndoGo\ncall TMDIChild.UndoGo\ncall TMDIChild.SpeedButton2Click\n"
     "call TMDIChild.SpeedButton2Click\n",
     [](UndoFaults& t) { EXPECT_EQ(t.live().size(), 3u) << t.describe(t.live()); }},
    {"a polyline drawn after one opened from a file, undo leaves the old chain whole",
     "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 FillColour=-1 BrushStyle=2 ShapeNo=1\n"
     "add Kind=1 X1=15000 Y1=5000 X2=15000 Y2=15000 FillColour=2 BrushStyle=2 ShapeNo=1\nrepaint\n",
     "call TMDIChild.N10Click\nclick L 5000 25000\nmove 15000 25000\nclick R 15000 25000\n"
     "call TMDIChild.UndoGo\n"},
    {"undo while a polyline is open takes the vertex back", "",
     "call TMDIChild.N10Click\nclick L 5000 5000\nmove 15000 5000\nclick L 15000 5000\n"
     "move 30000 30000\nclick L 30000 30000\ncall TMDIChild.UndoGo\nmove 15000 15000\nclick L 15000 15000\n"
     "move 25000 15000\nclick R 25000 15000\n",
     [](UndoFaults& t) {
         const std::vector<TDrawEntity> got = t.live();
         // Has to be an ASSERT: the loop below reads got[0] to got[2].
         ASSERT_EQ(got.size(), 3u) << t.describe(got);
         // Start, end and FillColour of each segment. The undo takes the vertex at 30000 30000
         // back, so the second segment runs from 15000 5000 to 15000 15000. FillColour is the
         // chain link: -1, -2, then 3 on the last of three segments, as the two-segment chain in
         // the row before has -1 and 2. A vertex still counted after the undo would upset these
         // numbers.
         const float want[3][5] = {{5000, 5000, 15000, 5000, -1}, {15000, 5000, 15000, 15000, -2},
                                   {15000, 15000, 25000, 15000, 3}};
         for (size_t k = 0; k < 3; ++k) {
             EXPECT_EQ(got[k].X1, want[k][0]) << t.describe(got);
             EXPECT_EQ(got[k].Y1, want[k][1]);
             EXPECT_EQ(got[k].X2, want[k][2]);
             EXPECT_EQ(got[k].Y2, want[k][3]);
             EXPECT_EQ(got[k].FillColour, want[k][4]);
         }
     }},
    {"undo while a double polyline is open takes the vertex back",
     "set DoubleAllFigures 1\ncall TMDIChild.N10Click\nclick L 5000 5000\nmove 15000 5000\nclick L 15000 5000\n"
     "move 15000 15000\nclick L 15000 15000\nmove 25000 15000\nclick R 25000 15000\n",
     "set DoubleAllFigures 1\ncall TMDIChild.N10Click\nclick L 5000 5000\nmove 15000 5000\nclick L 15000 5000\n"
     "move 15000 15000\nclick L 15000 15000\nmove 30000 30000\nclick L 30000 30000\ncall TMDIChild.UndoGo\n"
     "move 25000 15000\nclick R 25000 15000\n",
     sameFigureTwice},
    {"undo and redo while a double polyline is open give the vertex back",
     "set DoubleAllFigures 1\ncall TMDIChild.N10Click\nclick L 5000 5000\nmove 15000 5000\nclick L 15000 5000\n"
     "move 15000 15000\nclick L 15000 15000\nmove 25000 15000\nclick L 25000 15000\nmove 25000 25000\n"
     "click R 25000 25000\n",
     "set DoubleAllFigures 1\ncall TMDIChild.N10Click\nclick L 5000 5000\nmove 15000 5000\nclick L 15000 5000\n"
     "move 15000 15000\nclick L 15000 15000\nmove 25000 15000\nclick L 25000 15000\ncall TMDIChild.UndoGo\n"
     "call TMDIChild.SpeedButton2Click\nmove 25000 25000\nclick R 25000 25000\n",
     sameFigureTwice},
    {"undo while measuring a distance takes the last point back and leaves the drawing", OneLine,
     "call TMDIChild.K124Click\nclick L 5000 30000\nmove 15000 30000\nclick L 15000 30000\nmove 15000 20000\n"
     "click L 15000 20000\ncall TMDIChild.UndoGo\nmove 20000 30000\nclick R 20000 30000\n",
     [](UndoFaults& t) {
         EXPECT_EQ(t.live().size(), 1u) << t.describe(t.live());
         // The first stretch is 10000 long. The second, also 10000, is undone, and the right press
         // adds 5000 from 15000 30000 to 20000 30000, making 15000. Were the length taken back but
         // not the point, the last stretch would start at 15000 20000 and the total would come to
         // about 21180.
         EXPECT_EQ(t.play("state TotalLength\n"), "TotalLength=15000\n");
     }},
    {"a line deleted, an empty attribute change, undo brings it back", TwoLines,
     "call TMDIChild.Delete2Click\nclick L 15000 5000\nclick R 15000 5000\ncall TMDIChild.K68Click\n"
     "click R 35000 35000\ncall TMDIChild.UndoGo\n"},
    // Redo gives back what the command's own undo took while the command is still chosen.
    {"a partial delete, undo and redo in the command", PartDelete,
     "call TMDIChild.UndoGo\ncall TMDIChild.SpeedButton2Click\n"},
    {"a lengthened line, undo and redo in the command", Lengthen,
     "call TMDIChild.UndoGo\ncall TMDIChild.SpeedButton2Click\n"},
    {"a trimmed line, undo and redo in the command", Trim,
     "call TMDIChild.UndoGo\ncall TMDIChild.SpeedButton2Click\n"},
    {"a line cut by a click, another tool, undo gives it back whole", OneLine,
     "call TMDIChild.K38Click\nclick L 15000 5000\ncall TMDIChild.LineClick\nmove 35000 30000\n"
     "call TMDIChild.UndoGo\n"},
    {"a line cut by a click, undo and redo in the command",
     "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
     "call TMDIChild.K38Click\nclick L 15000 5000\n",
     "call TMDIChild.UndoGo\ncall TMDIChild.SpeedButton2Click\n"},
    {"a partial delete, a redo over an empty generation, undo gives the line back once", OneLine,
     "call TMDIChild.LineClick\nclick L 5000 20000\nmove 25000 20000\nclick L 25000 20000\n"
     "call TMDIChild.UndoGo\ncall TMDIChild.K100Click\nclick L 15000 5000\nclick L 10000 5000\n"
     "click L 20000 5000\ncall TMDIChild.SpeedButton2Click\ncall TMDIChild.UndoGo\n"},
    {"a chained dimension click that makes nothing, undone with the rest, ends the chain", "",
     "call TMDIChild.K121Click\nclick L 5000 5000\nclick L 15000 5000\nmove 15000 9000\nclick L 15000 9000\n"
     "click L 25000 12000\nclick L 25000 14000\ncall TMDIChild.UndoGo\ncall TMDIChild.UndoGo\n",
     [](UndoFaults& t) {
         EXPECT_TRUE(t.live().empty()) << t.describe(t.live());
         // An empty drawing does not prove that the chain ended: the count of points taken is the
         // tool's own state, kept apart from the records.
         EXPECT_EQ(t.play("state DimPointsSet\n"), "DimPointsSet=0\n");
     }},
    {"an aligned dimension without extension lines: a second click on the base counts nothing", "",
     "set hikidasisen 1\ncall TMDIChild.K123Click\nclick L 2000 2000\nclick L 2000 2000\nclick L 4000 2000\n",
     [](UndoFaults& t) {
         const std::vector<TDrawEntity> got = t.live();
         // Three clicks, one dimension: the repeated click on 2000 2000 is not taken as the second
         // point, which would give a dimension of no length, so 4000 2000 becomes its other end.
         ASSERT_EQ(got.size(), 1u) << t.describe(got);
         // The record may hold its two ends in either order, hence min and max.
         EXPECT_EQ(std::min(got[0].X1, got[0].X2), 2000) << t.describe(got);
         EXPECT_EQ(std::max(got[0].X1, got[0].X2), 4000);
         EXPECT_EQ(got[0].Y1, 2000);
         EXPECT_EQ(got[0].Y2, 2000);
     }},
    // A settings dialog opened midway ends the command cleanly.
    {"a chamfer's first line picked, new sizes in its settings, the next pick is a first one again", Corner,
     "call TMDIChild.K78Click\nclick L 15000 5000\ncall TMDIChild.K60Click\ntype kakuMenDlg.Edit1 500\n"
     "type kakuMenDlg.Edit2 500\ncall kakuMenDlg.OKBtnClick\nclick L 5000 12000\n"},
    {"a partial delete waiting for its end, new chamfer sizes: nothing of it is left",
     "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n",
     "call TMDIChild.K100Click\nclick L 15000 5000\nclick L 10000 5000\ncall TMDIChild.K60Click\n"
     "call kakuMenDlg.OKBtnClick\n",
     [](UndoFaults& t) {
         // Besides the two flags, the line's own colour has to be back, since a pick shows in the
         // colour of the record itself.
         EXPECT_EQ(t.play("state PartDeleteLinePicked PartDeleteStartGiven E1.Colour\n"),
                   "PartDeleteLinePicked=0\nPartDeleteStartGiven=0\nE1.Colour=0\n");
     }},
    {"a partial delete waiting for its end, another chamfer kind chosen in the settings: nothing of it is left",
     "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n",
     "call TMDIChild.K100Click\nclick L 15000 5000\nclick L 10000 5000\ncall TMDIChild.K60Click\n",
     [](UndoFaults& t) {
         // The steps leave the settings dialog open, and the check goes on from there: another
         // kind is chosen, then the same spot is clicked once with the dialog open and once after
         // it is cancelled.
         kakuMenDlg->ComboBox1->setCurrentIndex(1);
         t.play("click L 20000 5000\ncall kakuMenDlg.CancelBtnClick\nclick L 20000 5000\n");
         // A picked line without a start means the partial delete began afresh with a line pick.
         // Had the earlier start at 10000 survived, a click at 20000 would have been its end.
         EXPECT_EQ(t.play("state PartDeleteLinePicked PartDeleteStartGiven\n"),
                   "PartDeleteLinePicked=1\nPartDeleteStartGiven=0\n");
         // A cut from 10000 to 20000 would have left two pieces here.
         EXPECT_EQ(t.live().size(), 1u) << t.describe(t.live());
     }},
    {"a line waiting for its end, the typed circle opened and cancelled", "",
     "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\ncall ToolDlg2.EnBtnMouseDown.R\n"
     "call CircleDlg.CancelBtnClick\nmove 25000 15000\n"},
    {"a trim, the line tool from the palette, undo takes the trim back at once",
     "call TMDIChild.LineClick\nclick L 5000 5000\nmove 25000 5000\nclick L 25000 5000\n"
     "click L 15000 2000\nmove 15000 15000\nclick L 15000 15000\n",
     "call TMDIChild.N11Click\nclick L 15000 12000\nclick L 20000 5000\ncall ToolDlg2.LineBtnMouseDown.L\n"
     "call TMDIChild.UndoGo\n"},
    // Lines of no chain carry no chain link.
    {"a rectangle drawn with depoly and a double rectangle with its base lines", "",
     "set BrushColour 255\nset depoly 1\n{rectangle}set depoly 0\nset DoubleAllFigures 1\n"
     "set WLineShowBaseLine 1\ncall TMDIChild.K15Click\nclick L 5000 20000\nmove 25000 30000\n"
     "click L 25000 30000\nmove 25100 30000\nclick L 25000 30000\n",
     [](UndoFaults& t) {
         const std::vector<TDrawEntity> got = t.live();
         // Keeps the loop below from passing on too little: the single rectangle's four sides and
         // one further outline make only eight, so more than eight shows that the double rectangle
         // came with additional lines.
         EXPECT_GT(got.size(), 8u) << t.describe(got);
         // For a line, FillColour carries the chain link. Lines with a PolyIndex belong to a chain
         // and may hold one, so only those with PolyIndex 0 are tested.
         for (const TDrawEntity& e : got)
             if (e.Kind == ekLine && e.PolyIndex == 0) EXPECT_EQ(e.FillColour, 0) << t.describe({e});
     }},
};

// Steps that make nothing book no generation: an empty one would cut the
// redo steps off and take an undo of its own.
struct NothingMade {
    const char* title;
    // Must end with a line break, since BookNoGeneration appends a state line to it, and must
    // print nothing itself, since the whole output is compared.
    const char* steps;
};

const NothingMade nothingMade[] = {
    {"a refused inscribed circle", "call TMDIChild.K129Click\nclick L 30000 30000\nmove 30000 30000\nclick L 30000 30000\n"},
    {"an arc ended on its centre",
     "call TMDIChild.K130Click\nclick L 20000 30000\nmove 25000 30000\nclick L 25000 30000\nmove 20000 30000\n"
     "click L 20000 30000\n"},
    {"a sector ended on its centre",
     "call TMDIChild.K131Click\nclick L 20000 30000\nmove 25000 30000\nclick L 25000 30000\nmove 20000 30000\n"
     "click L 20000 30000\n"},
    {"a circle of radius 0", "call TMDIChild.K9Click\nclick L 20000 30000\nmove 20000 30000\nclick L 20000 30000\n"},
    {"a line picked for a bend, then another tool",
     "call TMDIChild.K116Click\nclick L 15000 5000\ncall TMDIChild.LineClick\nmove 35000 30000\n"},
    {"the OK of the typed circle, then another tool",
     "call ToolDlg2.EnBtnMouseDown.R\ntype CircleDlg.Edit1 1000\ncall CircleDlg.OKBtnClick\ncall TMDIChild.LineClick\n"},
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. With it a failing case is reported by its title and not as a dump of the struct's bytes.
void PrintTo(const NothingMade& r, std::ostream* os) { *os << r.title; }

void PrintTo(const Row& r, std::ostream* os) { *os << r.title; }

// Works on its own copy of the script and swaps each key for its click sequence: "{hole}click R
// 35000 30000" becomes the text of RectangleHole followed by that click.
std::string replaced(std::string s) {
    auto put = [&](const std::string& key, const char* text) {
        // The search starts again from the front after every replacement until the key is gone, so
        // a replacement text must never contain its own key, or the loop would not end.
        for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), text);
    };
    put("{hole}", RectangleHole);
    put("{circle}", CircleHole);
    put("{rectangle}", FilledRectangle);
    return s;
}

// Each parameter type needs a fixture class of its own; the helpers come from UndoFaults in both.
class UndoFaultRows : public UndoFaults, public ::testing::WithParamInterface<Row> {};
class NothingMadeRows : public UndoFaults, public ::testing::WithParamInterface<NothingMade> {};

}  // namespace

TEST_P(UndoFaultRows, GiveBackTheDrawing) {
    const Row& r = GetParam();
    // Set before Start, which then fixes the scale: a click at 35000 30000 lands on pixel 350 300,
    // inside the 600 by 400 view. Clicks of new rows should stay within 60000 by 40000 units.
    setPlainView(600, 400);
    play(std::string(Start) + r.drawn);
    // Has to be taken between the two plays: it is the state that the steps must lead back to.
    const std::vector<TDrawEntity> want = live();
    const std::string printed = play(replaced(r.steps));
    // If the cut were refused, the undo would be tested without a hole. Rows that print no
    // PlacementCount pass here, as the text is simply not found.
    EXPECT_EQ(printed.find("PlacementCount=0"), std::string::npos) << "no hole was cut";
    // Ends the test, so the comparison below is skipped; `want` goes unused in such rows.
    if (r.check) return r.check(*this);
    const std::vector<TDrawEntity> got = live();
    EXPECT_TRUE(same(want, got)) << "live:\n" << describe(got) << "want:\n" << describe(want);
}

// Test names may hold only letters, digits and underscores, which rules the titles out, so the
// index serves. A row inserted in the middle renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Rows, UndoFaultRows, ::testing::ValuesIn(rows),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_P(NothingMadeRows, BookNoGeneration) {
    setPlainView(600, 400);
    play(std::string(Start) + TwoLines);
    const std::vector<TDrawEntity> want = live();
    const std::string before = play("state DrawingStep[1]\n");
    // Compares the printed step number as text, before and after, so the expected number need not
    // be known.
    EXPECT_EQ(play(std::string(GetParam().steps) + "state DrawingStep[1]\n"), before);
    // An unchanged step number is not enough: a pick or a refused figure could still have altered
    // a record without booking a generation.
    const std::vector<TDrawEntity> got = live();
    EXPECT_TRUE(same(want, got)) << "live:\n" << describe(got) << "want:\n" << describe(want);
}

INSTANTIATE_TEST_SUITE_P(Rows, NothingMadeRows, ::testing::ValuesIn(nothingMade),
                         [](const auto& info) { return "row" + std::to_string(info.index); });
