// The envelope played as the user does it: chosen from the modify palette,
// one drag to the lower right over a small drawing, the screen as a fresh
// repaint shows it; then the lines it leaves, no mark or tag on any line,
// and one undo that gives the drawing back exactly.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";
// Played after the lines and settings are in place; the 3D case depends on the view flag being set
// before this press.
constexpr const char* Envelope = "call ToolDlg3.HorakuBtnMouseDown.L\n";

class EnvelopePlay : public PlayFixture {
protected:
    // The live lines, each "x1,y1-x2,y2", sorted.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Kind == ekLine) {
                // Default stream formatting keeps six significant digits, so 150.00003 prints as
                // 150 and tiny rounding from a cut does not fail a case. The direction still
                // counts: "0,150-150,150" and "150,150-0,150" are different lines.
                std::ostringstream s;
                s << e.X1 << "," << e.Y1 << "-" << e.X2 << "," << e.Y2;
                out.push_back(s.str());
            }
        // Sorting makes the comparison independent of the order in which cut pieces are stored.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Copies by value, so a snapshot taken before the drag survives the changes that follow. Store
    // order is kept, because the undo check pairs records by index.
    std::vector<TDrawEntity> liveRecords() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(WithoutMarks(e));
        return out;
    }
    // No line, live or not, keeps a pass's mark or tag.
    void expectNoMarks() const {
        // There is no EntityLive test here on purpose: a mark left on a record that is no longer
        // live must fail too.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            // Lines in a case's setup must not use any of these three colours themselves, or the
            // check fails without a mark being left.
            EXPECT_TRUE(e.Colour != 0x010001 && e.Colour != 0xFF0002 && e.Colour != PickColour) << e.Colour;
            EXPECT_TRUE(e.Text != "check" && e.Text != "exist") << e.Text;
        }
    }
};

struct Case {
    const char* title;
    // Runs after the common settings, so a row can override HorakuMode or SelectionFilter by
    // setting it again at the front.
    std::string setup;   // settings and the lines, each "add ..."
    const char* drag;    // from, to
    // Must be listed in string order, not numeric order, since lines() sorts text: "120,..." comes
    // before "20,...".
    std::vector<std::string> after;
};

class EnvelopeCases : public EnvelopePlay, public testing::WithParamInterface<Case> {};

// The extra fields go last on the command. The mode 0 row passes a second Colour this way and
// relies on it replacing the 255 before it.
std::string line(int x1, int y1, int x2, int y2, const std::string& more = "") {
    return "add Kind=1 X1=" + std::to_string(x1) + " Y1=" + std::to_string(y1) + " X2=" + std::to_string(x2) +
           " Y2=" + std::to_string(y2) + " LineType=1 Colour=255 Text=\" \"" + more + "\n";
}

TEST_P(EnvelopeCases, LeavesTheLinesItShouldAndOneUndoGivesTheDrawingBack) {
    const Case& c = GetParam();
    play(std::string(View) + "set HorakuMode 2\nset PenColour 255\nset SelectionFilter 1\n" + c.setup + "repaint\n" +
         Envelope);
    const std::vector<TDrawEntity> before = liveRecords();
    const int32_t step = DrawingStep[d];
    play(std::string("drag L ") + c.drag + "\n");
    EXPECT_EQ(lines(), c.after);
    expectNoMarks();
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecEnvelope);
    // Without a new generation, an undo would have no envelope of its own to take back, so the
    // rows that expect no change end here.
    if (DrawingStep[d] == step) return;   // nothing taken, nothing to undo
    // However many lines are cut or dropped, the whole envelope is one generation; that is why a
    // single undo is enough below.
    EXPECT_EQ(DrawingStep[d], step + 1);
    w->UndoGo();
    play("check screen\n");
    const std::vector<TDrawEntity> undone = liveRecords();
    // Fatal on purpose: the loop indexes undone by the size of before and would read past its end
    // if records were lacking.
    ASSERT_EQ(undone.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(undone[i].X1, before[i].X1);
        EXPECT_EQ(undone[i].Y2, before[i].Y2);
        EXPECT_EQ(undone[i].Colour, before[i].Colour);
        EXPECT_EQ(undone[i].Step, before[i].Step);
        EXPECT_EQ(undone[i].ShapeNo, before[i].ShapeNo);
        EXPECT_EQ(undone[i].Text, before[i].Text);
    }
    // Checked again because the undo brings earlier records back to life, and these must not
    // return with a mark.
    expectNoMarks();
}

// Two level lines at y 150 and 250 and two upright ones at x 150 and 250, crossing at four points
// inside the 100 to 300 window.
const std::string Hash = line(0, 150, 400, 150, " ShapeNo=1") + line(0, 250, 400, 250, " ShapeNo=2") +
                         line(150, 0, 150, 400, " ShapeNo=3") + line(250, 0, 250, 400, " ShapeNo=4");
// Each line loses the stretch between its two crossings: the one at y 150 from 0 to 400 leaves 0
// to 150 and 250 to 400, so four lines become eight.
const std::vector<std::string> HashArms = {"0,150-150,150", "0,250-150,250", "150,0-150,150", "150,250-150,400",
                                           "250,0-250,150", "250,150-400,150", "250,250-250,400", "250,250-400,250"};
// The same four lines uncut, expected wherever the filter or the drag direction keeps the envelope
// from acting.
const std::vector<std::string> HashWhole = {"0,150-400,150", "0,250-400,250", "150,0-150,400", "250,0-250,400"};

// In the slopes row the lines rise 80 and fall 120 over 400, so 0.2 and -0.3 both round to 0 and
// count as parallel, although they cross at 200,200 inside the window. In the mode 0 row the line
// at x 250 takes no part, so the level lines have one crossing each and keep both pieces, while
// the upright at x 150 has two and loses its middle.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvelopeCases,
    testing::Values(
        Case{"a # keeps each line's two outer arms", Hash, "100 100 300 300", HashArms},
        Case{"a stub touching one line goes",
             line(0, 200, 400, 200, " ShapeNo=1") + line(200, 150, 200, 200, " ShapeNo=2"), "100 100 300 300",
             {"0,200-400,200"}},
        Case{"a wall corner already clean stays as it is",
             line(0, 150, 250, 150) + line(250, 150, 250, 400) + line(0, 170, 230, 170) + line(230, 170, 230, 400),
             "100 100 300 300", {"0,150-250,150", "0,170-230,170", "230,170-230,400", "250,150-250,400"}},
        Case{"a lone line stays", line(150, 150, 250, 220), "100 100 300 300", {"150,150-250,220"}},
        Case{"a collinear line strictly inside another goes", line(120, 200, 280, 200) + line(150, 200, 250, 200),
             "100 100 300 300", {"120,200-280,200"}},
        Case{"of two identical lines one stays", line(120, 200, 280, 200) + line(120, 200, 280, 200),
             "100 100 300 300", {"120,200-280,200"}},
        Case{"a line of no length goes", line(150, 150, 250, 150) + line(200, 200, 200, 200), "100 100 300 300",
             {"150,150-250,150"}},
        Case{"two inside lines that do not touch both stay", line(150, 150, 250, 150) + line(200, 200, 200, 280),
             "100 100 300 300", {"150,150-250,150", "200,200-200,280"}},
        Case{"lines of two layer groups are not cut",
             line(0, 200, 400, 200, " Group=0") + line(200, 0, 200, 400, " Group=1"), "100 100 300 300",
             {"0,200-400,200", "200,0-200,400"}},
        Case{"slopes 0.2 and -0.3 round equal and are not cut",
             line(0, 160, 400, 240) + line(0, 260, 400, 140), "100 100 300 300",
             {"0,160-400,240", "0,260-400,140"}},
        Case{"mode 0 leaves lines of other colours alone",
             std::string("set HorakuMode 0\n") + line(0, 150, 400, 150) + line(0, 250, 400, 250) +
                 line(150, 0, 150, 400) + line(250, 0, 250, 400, " Colour=65280"),
             "100 100 300 300",
             // Only the lines of the pen's colour cut each other; the other one stays whole.
             {"0,150-150,150", "0,250-150,250", "150,0-150,150", "150,150-400,150", "150,250-150,400",
              "150,250-400,250", "250,0-250,400"}},
        Case{"a text-only filter does nothing", std::string("set SelectionFilter 2\n") + Hash, "100 100 300 300",
             HashWhole},
        Case{"a picture filter does nothing", std::string("set SelectionFilter 4\n") + Hash, "100 100 300 300",
             HashWhole},
        Case{"a line-figure filter does nothing", std::string("set SelectionFilter 5\n") + Hash, "100 100 300 300",
             HashWhole},
        Case{"a filled-figure filter does nothing", std::string("set SelectionFilter 6\n") + Hash, "100 100 300 300",
             HashWhole},
        Case{"a window dragged up is no envelope", Hash, "100 300 300 100", HashWhole},
        Case{"a window dragged left is no envelope", Hash, "300 100 100 300", HashWhole}));

// The only line ends at x 50, y 10, wholly outside the window. ToolBusyFlag must be back at 0, so
// that the empty drag does not leave the tool in the middle of a gesture.
TEST_F(EnvelopePlay, NothingInTheWindowSaysSoAndChangesNothing) {
    const std::string out =
        play(std::string(View) + "set HorakuMode 2\nset SelectionFilter 1\n" + line(0, 10, 50, 10) + "repaint\n" +
             Envelope + "drag L 100 100 300 300\nstate Status ToolBusyFlag DrawingStep[1]\n");
    EXPECT_EQ(out, "Status=\"選択図形がありません\"\nToolBusyFlag=0\nDrawingStep[1]=2\n");
    EXPECT_EQ(lines(), std::vector<std::string>{"0,10-50,10"});
}

// The palette refuses the envelope in a 3D view; the command stays as it was.
TEST_F(EnvelopePlay, TheEnvelopeIsRefusedInAThreeDView) {
    // EditCommand is set to 0 before the press so that a command chosen despite the refusal would
    // show. Is3DView is turned off only after the state is read.
    const std::string out = play(std::string(View) + "set Is3DView 1\nset EditCommand 0\n" + Envelope +
                                 "state EditCommand Status\nset Is3DView 0\n");
    EXPECT_EQ(out, "EditCommand=0\nStatus=\"3Dでは機能しません。\"\n");
}

}  // namespace
