// The stairs, the fitting elevations and the roof section played as the
// user draws them: chosen from the architecture fly-out, the Draw menu or
// the stairs dialog, the figure following the pointer, a zoom between the
// clicks, a right click that cancels; every gesture and its undo end with
// the screen as a fresh repaint shows it.
#include <string>
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\nset Beep 1\n";
// Put before a KentikuDlg button press to reach that button by way of the palette. The scripts
// that start from the Draw menu leave it out.
constexpr const char* FlyOut = "call ToolDlg2.KentikuBtnMouseMove.12\n";
// A stair of 16 risers of 17.5, treads 28, overlap 2 and slab 15 from the dialog.
constexpr const char* StairDialog =
    "type KaidanDlg.Edit1 280\ntype KaidanDlg.Edit3 18\ntype KaidanDlg.Edit2 28\ntype KaidanDlg.Edit4 2\n"
    "type KaidanDlg.Edit5 15\n";
// A roof unit of 20 (7 + 3 + 7 + 3) rising 14.7.
constexpr const char* SmallRoof = "set RoofL1 7\nset RoofL2 3\nset RoofL3 7\nset RoofL4 3\nset RoofT1 14.8\nset RoofT2 0.1\n";

}  // namespace

// Each test here is one script compared as a whole with the text its state commands print, so the
// expected string lists the values in the order the script asks for them.
class PartPlayRun : public PlayFixture {
protected:
    // Puts the view at scale 1 and origin 0 before the script. Code that must carry on from the
    // state a script left calls play directly instead.
    std::string run(const std::string& script) { return play(std::string(View) + script); }
};

// The dialog turns a height of 280 and a riser of 18 into 16 risers: 280 / 18 is about 15.6, and
// 280 / 16 = 17.5. The first click arms the tool; the second, at (60, 180) after the zoom, gives
// the foot.
TEST_F(PartPlayRun, AStairFromTheFlyOutFollowsThePointerAndIsOneUndoStep) {
    // E1 is the soffit and each riser is followed by its tread, so 16 risers make 1 + 2 * 16 = 33
    // entities. E2 starts at the foot plus the overlap, 60 + 2 = 62; the tread E3 ends at 62 + 28
    // = 90; E33 lies at 180 - 16 * 17.5 = -100. Y falls as the stair climbs.
    EXPECT_EQ(run(std::string(FlyOut) + "call KentikuDlg.KentikuBtn5MouseDown.L\n" + StairDialog +
                  "call KaidanDlg.OKBtnClick\nstate StairStepCount StairRiser\n"
                  "move 100 350\nclick L 100 350\nmove 110 360\ncheck screen\nmove 140 380\ncheck screen\n"
                  "view 2 0 0\nmove 70 190\ncheck screen\nmove 60 180\nclick L 60 180\ncheck screen\n"
                  "state E1.Y1 E2.X1 E2.Y1 E3.X2 E33.Y2 Status DrawingStep[1]\n"
                  "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n"),
              "StairStepCount=16\nStairRiser=17.5\nE1.Y1=180\nE2.X1=62\nE2.Y1=180\nE3.X2=90\nE33.Y2=-100\n"
              "Status=\"描画画面をクリックしてください。\"\nDrawingStep[1]=2\nDrawingStep[1]=1\n");
}

// The cancelled attempt must leave generation 1 in place, so that the stair drawn after it is
// generation 2 and its entities are numbered from E1.
TEST_F(PartPlayRun, AStairOfTwoFlightsFromTheMenuCancelledByARightClick) {
    // This stair runs to the left. Both soffits are stored before the risers, so E2 is the second
    // flight's soffit. The first flight of 8 ends at 300 - 2 - 8 * 28 = 74; the second turns back
    // right and its soffit starts at 74 + 2 + 28.301941, where 28.301941 = 15 * sqrt(17.5² + 28²)
    // / 17.5.
    EXPECT_EQ(run(std::string("call TMDIChild.K138Click\n") + StairDialog +
                  "set KaidanDlg.CheckBox2.Checked 0\nset KaidanDlg.RadioButton2.Checked 1\ncall KaidanDlg.OKBtnClick\n"
                  "move 300 350\nclick L 300 350\nmove 310 340\ncheck screen\nclick R 310 340\ntick\ncheck screen\n"
                  "state FirstPointTaken DrawingStep[1] Status\n"
                  "move 300 350\nclick L 300 350\nmove 310 340\nmove 300 350\nclick L 300 350\ncheck screen\n"
                  "state StairFirstFlightSteps E2.X1 DrawingStep[1]\n"),
              "FirstPointTaken=0\nDrawingStep[1]=1\nStatus=\"作図キャンセル\"\n"
              "StairFirstFlightSteps=8\nE2.X1=104.301941\nDrawingStep[1]=2\n");
}

// The drag ends up and left of the base (200, 200), so E1 begins at the clicked corner (100, 120)
// and E3 at the base. The middle is x = 150 and half of ElevationA is 3, which puts the pane edges
// E9 and E5 at 147 and 153. The move to (100, 200) passes through a rectangle without height.
TEST_F(PartPlayRun, ATwoPaneWindowDraggedUpLeftFromTheFlyOut) {
    EXPECT_EQ(run(std::string(FlyOut) + "set ElevationA 6\ncall KentikuDlg.KentikuBtn6MouseDown.L\n"
                  "move 200 200\nclick L 200 200\nmove 150 250\ncheck screen\nmove 100 200\ncheck screen\n"
                  "move 100 120\ncheck screen\nclick L 100 120\ncheck screen\n"
                  "state E1.X1 E1.Y1 E3.X1 E3.Y1 E9.X1 E5.X1 Status\ncall TMDIChild.UndoGo\ncheck screen\n"
                  "state DrawingStep[1]\n"),
              "E1.X1=100\nE1.Y1=120\nE3.X1=200\nE3.Y1=200\nE9.X1=147\nE5.X1=153\n"
              "Status=\"窓の基点をクリックしてください。\"\nDrawingStep[1]=1\n");
}

// A click level with the base point or plumb under it has no window of its
// own: the window of the last move before it is stored, not a crossed frame.
TEST_F(PartPlayRun, ATwoPaneWindowClickedOnTheBaseRowOrColumnKeepsTheLastWindow) {
    // The base is (200, 200): the first point shares its row, the second its column.
    for (const char* on : {"120 200", "200 130"}) {
        SCOPED_TRACE(on);
        run(std::string(FlyOut) + "set ElevationA 6\ncall KentikuDlg.KentikuBtn6MouseDown.L\n"
            "move 200 200\nclick L 200 200\nmove 150 250\ncheck screen\nmove " + on + "\ncheck screen\nclick L " +
            on + "\ncheck screen\n");
        std::vector<const TDrawEntity*> window;
        // The window is found by its generation rather than by entity numbers, because the loop
        // draws a second window after the first was undone.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Step == DrawingStep[d]) window.push_back(&e);
        // Stops here if too few lines were stored, since entries 0 and 2 are read below.
        ASSERT_GE(window.size(), 3u);
        // The last move with both a width and a height was to (150, 250). Put in order with the
        // base it gives the corners (150, 200) and (200, 250).
        EXPECT_EQ(window[0]->X1, 150);
        EXPECT_EQ(window[0]->Y1, 200);
        EXPECT_EQ(window[2]->X1, 200);
        EXPECT_EQ(window[2]->Y1, 250);
        // Sent through play so that the view is left as it is; the undo clears this window before
        // the next pass draws its own.
        play("call TMDIChild.UndoGo\ncheck screen\n");
    }
}

// ElevationKind 1 makes the menu command choose the three-pane tool.
TEST_F(PartPlayRun, AThreePaneWindowFromTheMenuWithAZoomBetweenTheClicks) {
    // The width is 400 - 100 = 300, so the first third falls at x = 200 and E5 stands half of
    // ElevationA before it, at 197. The second window is cancelled after its base click, which
    // leaves the generation at 2.
    EXPECT_EQ(run("set ElevationA 6\nset ElevationKind 1\ncall TMDIChild.K139Click\nstate ToolMode\n"
                  "move 100 100\nclick L 100 100\nmove 200 150\ncheck screen\nview 2 0 0\nmove 300 250\ncheck screen\n"
                  "move 400 300\nclick L 400 300\ncheck screen\nstate E1.X1 E3.X1 E3.Y1 E5.X1\n"
                  "move 50 50\nclick L 50 50\nmove 60 70\nclick R 60 70\ntick\ncheck screen\nstate DrawingStep[1] Status\n"),
              "ToolMode=44\nE1.X1=100\nE3.X1=400\nE3.Y1=300\nE5.X1=197\nDrawingStep[1]=2\nStatus=\"作図キャンセル\"\n");
}

// The row and the level drag share one generation, so a single undo has to take away both.
TEST_F(PartPlayRun, ARoofRowAndItsDragFromTheFlyOut) {
    // RoofUnitCount is the number of units less one. The run of 70 over a unit of 20 is 3.5, and
    // the count 2 means three units. At four lines each the row is E1 to E12, ending at 100 + 3 *
    // 20 = 160. The drag starts at E13, on the clicked level 240, and E17 is its first upright,
    // from the base down to that level.
    EXPECT_EQ(run(std::string(FlyOut) + SmallRoof + "call KentikuDlg.KentikuBtn7MouseDown.L\n"
                  "move 100 200\nclick L 100 200\nmove 150 210\ncheck screen\nmove 170 230\ncheck screen\n"
                  "state RoofUnitCount\nmove 170 200\nclick L 170 200\ncheck screen\nstate RoofUnitCount\n"
                  "move 150 150\ncheck screen\nview 2 0 0\nmove 300 260\ncheck screen\nmove 300 240\nclick L 300 240\n"
                  "check screen\nstate E12.X2 E13.Y1 E17.X1 E17.Y2 Status DrawingStep[1]\n"
                  "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n"),
              "RoofUnitCount=2\nRoofUnitCount=2\nE12.X2=160\nE13.Y1=240\nE17.X1=100\nE17.Y2=240\n"
              "Status=\"基点をクリックしてください。\"\nDrawingStep[1]=2\nDrawingStep[1]=1\n");
}

// The row is stored at the second click, so the right click drops just the level drag that was
// still following the pointer.
TEST_F(PartPlayRun, ARightClickAfterTheRowKeepsItAndOneUndoTakesItAway) {
    // The run of 60 is exactly three units of 20: twelve lines, the last ending at x = 160.
    EXPECT_EQ(run(std::string(SmallRoof) + "call TMDIChild.K140Click\n"
                  "move 100 200\nclick L 100 200\nmove 160 200\nclick L 160 200\nmove 170 150\ncheck screen\n"
                  "click R 170 150\ntick\ncheck screen\nstate FirstPointTaken Status DrawingStep[1] E12.X2\n"
                  "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n"),
              "FirstPointTaken=0\nStatus=\"作図キャンセル\"\nDrawingStep[1]=2\nE12.X2=160\nDrawingStep[1]=1\n");
}
