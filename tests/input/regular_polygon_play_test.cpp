// The regular figures played as the user draws them: chosen from the
// palette's polygon button, its fly-out, the Draw menu or the polygon
// dialog, the band following the pointer (plain, doubled, after a repaint),
// each gesture ending with the screen as a fresh repaint shows it.
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";
// The centre goes down at (100, 100) and the vertex at (100, 40), a radius of 60 pixels. Two moves
// come between the clicks, so the band drawn for (130, 70) has to be gone again when the screen is
// compared at (100, 40).
constexpr const char* TwoClicks =
    "click L 100 100\ncheck screen\nmove 130 70\nmove 100 40\ncheck screen\nclick L 100 40\ncheck screen\n";

// The script strings are joined as they stand, in the order settings, choose, gesture, so a
// non-empty one must end with its own newline or it would run into the next command.
struct Figure {
    const char* title;
    const char* settings;   // before the tool is chosen
    const char* choose;
    const char* gesture;
    const char* shows;      // what `state` prints after the gesture
    // Entities count from 1, and faces come before outlines: a triangle is three faces and three
    // outline edges, so its last is 6. A figure drawn with other settings needs this number worked
    // out again.
    int last;               // the figure's last entity: its closing outline edge
    // The closing edge carries the corner count as a positive PolyIndex, which is how the script
    // tells that the outline is complete.
    int corners;
};

// The TEST_P below runs once for a row of the table. The TEST_F shares the fixture but has no row,
// so it must not call GetParam.
class RegularFigurePlay : public PlayFixture, public testing::WithParamInterface<Figure> {};

TEST_P(RegularFigurePlay, TheBandFollowsAndTheClickMakesTheFigure) {
    const Figure& f = GetParam();
    const std::string out = play(std::string(View) + f.settings + f.choose + f.gesture +
                                 "state ToolMode FirstPointTaken E" + std::to_string(f.last) + ".PolyIndex\n");
    // The whole output is compared, so a passing screen check must print nothing: the expected
    // text holds just the state lines.
    EXPECT_EQ(out, f.shows + ("E" + std::to_string(f.last) + ".PolyIndex=" + std::to_string(f.corners) + "\n"));
}

// The last entity follows from the settings. Doubling a pentagon gives a ring of 2 * 5 + 2 = 12
// edges and two outlines of 5, so 22; the doubled star adds 5 base-line chords in front, so 27.
// The dialog's polygon has a face of 36 edges whatever its corners, so the octagon ends at 36 + 8
// = 44.
INSTANTIATE_TEST_SUITE_P(
    Table, RegularFigurePlay,
    testing::Values(
        Figure{"triangle from the palette", "", "call ToolDlg2.PolyGBtnMouseDown.L\n", TwoClicks,
               "ToolMode=8\nFirstPointTaken=0\n", 6, 3},
        Figure{"pentagon from the fly-out", "", "call ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn2MouseDown.L\n",
               TwoClicks, "ToolMode=17\nFirstPointTaken=0\n", 10, 5},
        Figure{"hexagon from the fly-out", "", "call ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn3MouseDown.L\n",
               TwoClicks, "ToolMode=19\nFirstPointTaken=0\n", 12, 6},
        Figure{"star from the fly-out", "", "call ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn5MouseDown.L\n",
               TwoClicks, "ToolMode=18\nFirstPointTaken=0\n", 5, 5},
        Figure{"star from the menu", "", "call TMDIChild.K90Click\n", TwoClicks, "ToolMode=18\nFirstPointTaken=0\n", 5, 5},
        Figure{"hexagon from the menu", "", "call TMDIChild.K91Click\n", TwoClicks, "ToolMode=19\nFirstPointTaken=0\n", 12, 6},
        Figure{"pentagon doubled at 20 and 5",
               "set DoubleAllFigures 1\nset DoubleLineLeftOffset 20\nset DoubleLineRightOffset 5\n",
               "call TMDIChild.K89Click\n", TwoClicks, "ToolMode=17\nFirstPointTaken=0\n", 22, 5},
        Figure{"star doubled with its base line",
               "set DoubleAllFigures 1\nset WLineShowBaseLine 1\nset DoubleLineLeftOffset 20\nset DoubleLineRightOffset 5\n",
               "call TMDIChild.K90Click\n", TwoClicks, "ToolMode=18\nFirstPointTaken=0\n", 27, 5},
        Figure{"triangle after a repaint", "", "call TMDIChild.K88Click\n",
               "click L 100 100\nmove 130 70\nrepaint\ncheck screen\nmove 100 40\ncheck screen\nclick L 100 40\n"
               "check screen\n",
               "ToolMode=8\nFirstPointTaken=0\n", 6, 3},
        Figure{"inscribed octagon from the dialog", "",
               "call TMDIChild.K47Click\nset TakakukeiDlg.Edit1.Text 8\ncall TakakukeiDlg.OKBtnClick\n", TwoClicks,
               "ToolMode=39\nFirstPointTaken=0\n", 44, 8},
        Figure{"circumscribed pentagon from the palette's right press", "",
               "call ToolDlg2.PolyGBtnMouseDown.R\nset TakakukeiDlg.Edit1.Text 5\nset TakakukeiDlg.RadioButton2.Checked 1\n"
               "call TakakukeiDlg.OKBtnClick\n",
               TwoClicks, "ToolMode=39\nFirstPointTaken=0\n", 41, 5},
        Figure{"36 corners on the axes", "set SnapOrtho 1\n",
               "call TMDIChild.K47Click\nset TakakukeiDlg.Edit1.Text 36\ncall TakakukeiDlg.OKBtnClick\n", TwoClicks,
               "ToolMode=39\nFirstPointTaken=0\n", 72, 36},
        Figure{"star of ten: tips, then inner corners", "",
               "call TMDIChild.K47Click\nset TakakukeiDlg.Edit1.Text 10\nset TakakukeiDlg.CheckBox1.Checked 1\n"
               "call TakakukeiDlg.OKBtnClick\n",
               "click L 100 100\nmove 130 70\nmove 100 40\ncheck screen\nclick L 100 40\ncheck screen\nmove 110 80\n"
               "move 100 70\ncheck screen\nclick L 100 70\ncheck screen\n",
               "ToolMode=39\nFirstPointTaken=0\n", 46, 10}));

// The tool is chosen once: after the right click drops the first hexagon, the two clicks that
// follow must still draw one, ending at entity 12.
TEST_F(RegularFigurePlay, ARightClickDropsTheFigureAndOneUndoTakesAFigureBack) {
    const std::string out =
        play(std::string(View) + "call TMDIChild.K91Click\nclick L 100 100\nmove 150 100\nclick R 150 100\n"
                                 "call TMDIChild.Timer1Timer\ncheck screen\nstate FirstPointTaken\n" +
             TwoClicks + "state E12.PolyIndex\ncall TMDIChild.UndoGo\ncheck screen\nstate E12.Step\n");
    // The comparison covers the output up to the text E12.Step; the screen after the undo is
    // judged by the check in the script.
    EXPECT_EQ(out.substr(0, out.find("E12.Step")), "FirstPointTaken=0\nE12.PolyIndex=6\n");
}

}  // namespace
