// Offset copies played as the user makes them: the element picked from the
// Modify menu or the stretch fly-out, the pointer moving the preview, the
// release at the pointer or at a typed distance, the right-button repeats,
// the Ctrl release that draws only part of a line's copy, the undo; every
// gesture ends with the screen as a fresh repaint shows it.
#include <QImage>
#include "platform/paintbox.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";

// Each test plays a script of user steps and compares the text that its state lines print. E1, E2
// and so on are the drawing's entities in store order, with the added ones first and the copies
// after them.
class OffsetPlay : public PlayFixture {};

struct Copy {
    const char* title;
    const char* element;   // the `add` fields of the picked element
    const char* pick;      // a point on it
    // With a distance typed, the pointer decides only the side; with "" the copy goes through the
    // pointer.
    const char* typed;     // the distance typed before the release, or ""
    const char* pointer;   // where the pointer moves and releases
    const char* fields;    // fields of the copy (E2) to print
    const char* copy;      // what they print
};

class OffsetCopies : public OffsetPlay, public testing::WithParamInterface<Copy> {};

TEST_P(OffsetCopies, TheCopyGoesThroughThePointerOrAtTheTypedDistanceOnItsSide) {
    const Copy& c = GetParam();
    // An empty field leaves the whole line out of the script, so the input box is not touched at
    // all in those cases.
    const std::string typed = *c.typed ? std::string("type Edit1 ") + c.typed + "\n" : "";
    // The pointer goes to (250, 250) first and then to the case's point, so a preview has to be
    // taken off and drawn again before the first screen check. The later checks cover the finished
    // copy and the undo. The undone copy keeps step 4 while the drawing goes back to 3, and so no
    // longer counts.
    const std::string out = play(std::string(View) + "add " + c.element + " ShapeNo=1\nrepaint\n" +
                                 "call TMDIChild.K42Click\nclick L " + c.pick + "\nstate ToolMode\n" + typed +
                                 "move 250 250\nmove " + c.pointer + "\ncheck screen\nclick L " + c.pointer +
                                 "\ncheck screen\nstate " + c.fields + " ToolMode EditCommand\n" +
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E2.Step DrawingStep[1]\n");
    // The pick and the copy are a generation each; undo takes the copy away.
    EXPECT_EQ(out, std::string("ToolMode=40\n") + c.copy + "ToolMode=20\nEditCommand=29\nE2.Step=4\nDrawingStep[1]=3\n");
}

// The fields are written as the script's add line takes them. Kind=1 is a line with its two ends.
constexpr const char* Horizontal = "Kind=1 X1=100 Y1=100 X2=300 Y2=100";
constexpr const char* Vertical = "Kind=1 X1=100 Y1=100 X2=100 Y2=300";
constexpr const char* Oblique = "Kind=1 X1=100 Y1=100 X2=300 Y2=300";
constexpr const char* LineEnds = "E2.X1 E2.Y1 E2.X2 E2.Y2";
// Centre (200, 200), radius 100.
constexpr const char* Circle = "Kind=2 X1=100 Y1=100 X2=300 Y2=300 FillColour=0x1FFFFFFF";
// Away from the lines, centre (600, 300).
constexpr const char* CircleAside = "Kind=2 X1=500 Y1=200 X2=700 Y2=400 FillColour=0x1FFFFFFF";
// Centre (200, 200), radius 100 in X2, running from 0 to 90 degrees.
constexpr const char* Arc = "Kind=5 X1=200 Y1=200 X2=100 Y2=1 Z1=0 Z2=90";
// Radii 100 and 50.
constexpr const char* Ellipse = "Kind=14 X1=200 Y1=200 X2=100 Y2=0.5 Z1=0 FillColour=0x1FFFFFFF";
// Runs from 300 through 0 to 60, so the stored end is smaller than the start. That is what the
// last ellipse case is about.
constexpr const char* EllipticalArc = "Kind=13 X1=200 Y1=200 X2=100 Y2=0.5 Z1=300 Z2=60 FillColour=0x1FFFFFFF";

// The pointer (250, 150) is off the oblique line by 50 along each axis, so both ends move by (50,
// -50): (100, 100) to (150, 50). A typed 20 splits into 20 / sqrt(2) = 14.142136 per axis, giving
// 114.142136 and 85.8578644. The distance is measured square to the line, so the copy does not
// slide along it.
INSTANTIATE_TEST_SUITE_P(
    Lines, OffsetCopies,
    testing::Values(
        Copy{"horizontal, pointer", Horizontal, "200 100", "", "230 150", LineEnds,
             "E2.X1=100\nE2.Y1=150\nE2.X2=300\nE2.Y2=150\n"},
        Copy{"vertical, pointer", Vertical, "100 200", "", "150 230", LineEnds,
             "E2.X1=150\nE2.Y1=100\nE2.X2=150\nE2.Y2=300\n"},
        Copy{"oblique, pointer off the foot", Oblique, "200 200", "", "250 150", LineEnds,
             "E2.X1=150\nE2.Y1=50\nE2.X2=350\nE2.Y2=250\n"},
        Copy{"horizontal, typed, pointer below", Horizontal, "200 100", "20", "230 150", LineEnds,
             "E2.X1=100\nE2.Y1=120\nE2.X2=300\nE2.Y2=120\n"},
        Copy{"vertical, typed, pointer left", Vertical, "100 200", "20", "50 230", LineEnds,
             "E2.X1=80\nE2.Y1=100\nE2.X2=80\nE2.Y2=300\n"},
        Copy{"oblique, typed, pointer right of the foot", Oblique, "200 200", "20", "250 150", LineEnds,
             "E2.X1=114.142136\nE2.Y1=85.8578644\nE2.X2=314.142151\nE2.Y2=285.857849\n"},
        Copy{"horizontal, typed, pointer on the line: towards smaller y", Horizontal, "200 100", "20", "250 100",
             LineEnds, "E2.X1=100\nE2.Y1=80\nE2.X2=300\nE2.Y2=80\n"}));

// A pointer at x 350 is 150 from the centre, which gives the box 50..350. A typed 20 makes the
// radius 120 outside (80..320) and 80 inside (120..280). On the circle itself there is no side to
// read, and outward is taken. The copy keeps the source's FillColour, 0x1FFFFFFF, printed in
// decimal.
INSTANTIATE_TEST_SUITE_P(
    Circles, OffsetCopies,
    testing::Values(
        Copy{"pointer outside", Circle, "300 200", "", "350 200", "E2.Kind E2.X1 E2.Y1 E2.X2 E2.Y2 E2.FillColour",
             "E2.Kind=2\nE2.X1=50\nE2.Y1=50\nE2.X2=350\nE2.Y2=350\nE2.FillColour=536870911\n"},
        Copy{"typed, pointer outside", Circle, "300 200", "20", "350 200", "E2.X1 E2.X2", "E2.X1=80\nE2.X2=320\n"},
        Copy{"typed, pointer inside", Circle, "300 200", "20", "250 200", "E2.X1 E2.X2", "E2.X1=120\nE2.X2=280\n"},
        Copy{"typed, pointer on the circle: outward", Circle, "300 200", "20", "200 100", "E2.X1 E2.X2",
             "E2.X1=80\nE2.X2=320\n"}));

// The rules are those of the circle, but the result shows directly in the radius X2: 150 through
// the pointer, 120 or 80 for a typed 20. Centre and angles stay.
INSTANTIATE_TEST_SUITE_P(
    Arcs, OffsetCopies,
    testing::Values(
        Copy{"pointer", Arc, "300 200", "", "350 200", "E2.Kind E2.X1 E2.Y1 E2.X2 E2.Z1 E2.Z2",
             "E2.Kind=5\nE2.X1=200\nE2.Y1=200\nE2.X2=150\nE2.Z1=0\nE2.Z2=90\n"},
        Copy{"typed, pointer outside", Arc, "300 200", "20", "350 200", "E2.X2", "E2.X2=120\n"},
        Copy{"typed, pointer inside", Arc, "300 200", "20", "250 200", "E2.X2", "E2.X2=80\n"},
        Copy{"typed, pointer on the arc: outward", Arc, "300 200", "20", "200 100", "E2.X2", "E2.X2=120\n"}));

// The same distance is added to both radii, so the ratio in Y2 changes. From 100 and 50, a pointer
// 30 outside gives 130 and 80, ratio 80 / 130 = 0.615384638. A pointer at (200, 230) shortens the
// small radius to 30, hence 80 and 30, ratio 0.375. For the arc the end 60 is stored as 60 + 360 =
// 420, to lie above the start 300.
INSTANTIATE_TEST_SUITE_P(
    Ellipses, OffsetCopies,
    testing::Values(
        Copy{"pointer: both radii grow alike", Ellipse, "300 200", "", "330 200",
             "E2.Kind E2.X1 E2.Y1 E2.X2 E2.Y2 E2.Z1", "E2.Kind=14\nE2.X1=200\nE2.Y1=200\nE2.X2=130\nE2.Y2=0.615384638\nE2.Z1=0\n"},
        Copy{"pointer inside", Ellipse, "300 200", "", "200 230", "E2.X2 E2.Y2", "E2.X2=80\nE2.Y2=0.375\n"},
        Copy{"typed, pointer outside", Ellipse, "300 200", "20", "330 200", "E2.X2 E2.Y2", "E2.X2=120\nE2.Y2=0.583333313\n"},
        Copy{"elliptical arc: the end raised above the start", EllipticalArc, "300 200", "", "330 200",
             "E2.Kind E2.X2 E2.Z1 E2.Z2", "E2.Kind=13\nE2.X2=130\nE2.Z1=300\nE2.Z2=420\n"}));

// A right release makes a copy and keeps the gesture going, while a left one makes the last copy
// and returns to picking. The distance grows by the first offset each time even though the pointer
// stays where it is.
TEST_F(OffsetPlay, ARightReleaseRepeatsAtOnceTwiceAndThriceTheDistanceAndALeftOneEnds) {
    const std::string out = play(std::string(View) + "add " + Horizontal + " ShapeNo=1\nadd " + CircleAside +
                                 " ShapeNo=2\nrepaint\n"
                                 "call TMDIChild.K42Click\nclick L 200 100\nmove 200 130\nmove 220 140\n"
                                 "click R 220 140\ncheck screen\nstate ToolMode\nclick R 220 140\ncheck screen\n"
                                 "click L 220 140\ncheck screen\nstate E3.Y1 E4.Y1 E5.Y2 ToolMode\n"
                                 "click L 700 300\nmove 720 300\nmove 710 300\ncheck screen\nclick R 710 300\n"
                                 "check screen\nclick R 710 300\ncheck screen\nclick L 710 300\ncheck screen\n"
                                 "state E6.X2 E7.X2 E8.X2 ToolMode\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E8.Step DrawingStep[1]\n");
    // The line at y 100 with offset 40 gives 140, 180 and 220; the circle's right side at 700 with
    // offset 10 gives 710, 720 and 730. Each pick and each copy is a generation of its own, so one
    // undo takes back just the last copy: E8 has step 10 and the drawing returns to 9.
    EXPECT_EQ(out, "ToolMode=40\nE3.Y1=140\nE4.Y1=180\nE5.Y2=220\nToolMode=20\n"
                   "E6.X2=710\nE7.X2=720\nE8.X2=730\nToolMode=20\nE8.Step=10\nDrawingStep[1]=9\n");
}

TEST_F(OffsetPlay, ARepeatedEllipseAddsTheSameOffsetEachTime) {
    const std::string out = play(std::string(View) + "add " + Ellipse + " ShapeNo=1\nrepaint\n" +
                                 "call TMDIChild.K42Click\nclick L 300 200\nmove 320 200\nmove 310 200\n"
                                 "click R 310 200\nclick R 310 200\nclick L 310 200\ncheck screen\n"
                                 "state E2.X2 E3.X2 E4.X2 E4.Y2\n");
    // Each round adds 10 to both radii: 110, 120, 130 against 60, 70, 80. The last ratio is 80 /
    // 130, so the offset is not applied to the large radius alone.
    EXPECT_EQ(out, "E2.X2=110\nE3.X2=120\nE4.X2=130\nE4.Y2=0.615384638\n");
}

TEST_F(OffsetPlay, AReleaseBeforeTheMoveAndAnElementWithoutACopyMakeNothing) {
    // The second click comes with no move after the pick, so there is no distance yet and the
    // gesture stays open in mode 40. Later PickedKind1 is set by hand to a kind that has no offset
    // copy; the right release then makes nothing and goes back to picking. The shape counter
    // counts just the one real copy, as add does not raise it.
    const std::string out = play(std::string(View) + "add " + Horizontal + " ShapeNo=1\nrepaint\n"
                                 "call TMDIChild.K42Click\nclick L 200 100\nclick L 200 100\ncheck screen\n"
                                 "state ToolMode DrawingShapeCounter[1]\nmove 210 120\nclick L 210 120\ncheck screen\n"
                                 "click L 200 100\nset PickedKind1 6\nmove 220 120\nmove 220 130\nclick R 220 130\n"
                                 "check screen\nstate ToolMode EditCommand DrawingShapeCounter[1]\n");
    EXPECT_EQ(out, "ToolMode=40\nDrawingShapeCounter[1]=0\nToolMode=20\nEditCommand=29\nDrawingShapeCounter[1]=1\n");
}

TEST_F(OffsetPlay, AnInwardCopyBeyondTheCentreIsNotMadeAndRaisesNothing) {
    // The circle has radius 100, so a typed 150 on the inner side would leave -50. The ellipse is
    // then tried through the pointer at 10 from its centre: taking 90 off both radii would leave
    // 10 and -40. In neither case may an entity or a shape number be used up, and the tool returns
    // to picking.
    const std::string out = play(std::string(View) + "add " + CircleAside + " ShapeNo=1\nadd " + Ellipse +
                                 " ShapeNo=2\nrepaint\n"
                                 "call TMDIChild.K42Click\nclick L 700 300\ntype Edit1 150\nmove 660 300\n"
                                 "move 650 300\nstate DrawingStep[1] DrawingShapeCounter[1]\nclick L 650 300\n"
                                 "check screen\nstate DrawingStep[1] DrawingShapeCounter[1] ToolMode InputBoxOvertype\n"
                                 "type Edit1 \"\"\nclick L 200 150\nmove 205 195\nmove 210 200\nclick L 210 200\n"
                                 "check screen\nstate DrawingShapeCounter[1] ToolMode\n");
    EXPECT_EQ(out, "DrawingStep[1]=3\nDrawingShapeCounter[1]=0\nDrawingStep[1]=3\n"
                   "DrawingShapeCounter[1]=0\nToolMode=20\nInputBoxOvertype=1\nDrawingShapeCounter[1]=0\nToolMode=20\n");
}

TEST_F(OffsetPlay, CtrlOverALineDrawsPartOfItsCopyAndOverACircleNothingSpecial) {
    // The release with Ctrl fixes where the copy lies, y 150, and its start at x 150, but stores
    // nothing: mode 63 waits for a second point. The closing click at (250, 180) gives just its x,
    // so the part runs from 150 to 250 at y 150.
    const std::string out = play(std::string(View) + "add " + Horizontal + " ShapeNo=1\nadd " + CircleAside +
                                 " ShapeNo=2\nset MacroRecording 1\nrepaint\n"
                                 "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn2MouseDown.L\n"
                                 "click L 200 100\nmove 150 130\nmove 150 150\npress L 150 150\n"
                                 "release L +ctrl 150 150\ncheck screen\n"
                                 "state ToolMode FirstPointTaken DrawingShapeCounter[1]\nmove 200 170\nmove 250 180\n"
                                 "click L 250 180\ncheck screen\n"
                                 "state E3.X1 E3.Y1 E3.X2 E3.Y2 ToolMode EditCommand Status TypedSizePending MacroMemo.Text\n"
                                 "call TMDIChild.UndoGo\ncheck screen\nstate E3.Step DrawingStep[1]\n"
                                 "click L 700 300\nmove 740 300\nmove 750 300\npress L 750 300\n"
                                 "release L +ctrl 750 300\ncheck screen\nstate E3.Kind E3.X1 ToolMode\n");
    // The macro line is written with the part's own ends, not those of the full copy. After the
    // undo the circle's copy takes over place E3. Ctrl changes nothing for it: radius 150 about x
    // 600 puts the left side at 450.
    EXPECT_EQ(out, "ToolMode=63\nFirstPointTaken=1\nDrawingShapeCounter[1]=0\n"
                   "E3.X1=150\nE3.Y1=150\nE3.X2=250\nE3.Y2=150\nToolMode=20\nEditCommand=29\n"
                   "Status=\"複線化要素をクリックして選択してください。\"\nTypedSizePending=0\n"
                   "MacroMemo.Text=\"1:LINE(0,150.00,150.00,250.00,150.00,0.00,0.00)\"\nE3.Step=4\nDrawingStep[1]=3\n"
                   "E3.Kind=2\nE3.X1=450\nToolMode=20\n");
}

TEST_F(OffsetPlay, ARightClickDuringThePartCancelsItBackToPicking) {
    // Once the part has begun, a right click no longer repeats a copy but gives the gesture up.
    // The last click picks the line again, which shows that no state of the cancelled part is left
    // in the way.
    const std::string out = play(std::string(View) + "add " + Horizontal + " ShapeNo=1\nrepaint\n"
                                 "call TMDIChild.K42Click\nclick L 200 100\nmove 150 130\nmove 150 150\n"
                                 "press L 150 150\nrelease L +ctrl 150 150\nmove 200 170\nclick R 200 170\n"
                                 "check screen\nstate Status ToolMode EditCommand FirstPointTaken\n"
                                 "click L 200 100\nstate ToolMode\n");
    EXPECT_EQ(out, "Status=\"作図キャンセル\"\nToolMode=20\nEditCommand=29\nFirstPointTaken=0\nToolMode=40\n");
}

TEST_F(OffsetPlay, EachKindWritesItsMacroLine) {
    // The shape counter is set to 4 to match the four added shapes, so the macro lines are
    // numbered from 5. Positions are spread out so that no pick can catch a neighbouring element.
    const std::string out = play(std::string(View) + "add " + CircleAside + " ShapeNo=1\nadd " + Arc +
                                 " ShapeNo=2\nadd Kind=14 X1=200 Y1=500 X2=100 Y2=0.5 Z1=0 ShapeNo=3\n"
                                 "add Kind=13 X1=600 Y1=100 X2=100 Y2=0.5 Z1=300 Z2=60 ShapeNo=4\n"
                                 "set DrawingShapeCounter[1] 4\nset MacroRecording 1\nrepaint\ncall TMDIChild.K42Click\n"
                                 "click L 700 300\nmove 720 300\nmove 730 300\nclick L 730 300\n"
                                 "click L 300 200\nmove 320 200\nmove 330 200\nclick L 330 200\n"
                                 "click L 300 500\nmove 320 500\nmove 330 500\nclick L 330 500\n"
                                 "click L 700 100\nmove 720 100\nmove 730 100\nclick L 730 100\ncheck screen\n"
                                 "state MacroMemo.Text\n");
    // Circle and arc are written as ellipses of ratio 1. The ratio 80 / 130 appears rounded as
    // 0.62, and the elliptical arc has its end raised to 420 here as well.
    EXPECT_EQ(out, "MacroMemo.Text=\"5:ELLIPSE(0,600.00,300.00,130.00,1,0,360,0)\\n"
                   "6:ELLIPSE(0,200.00,200.00,130.00,1,0.00,90.00,0)\\n"
                   "7:ELLIPSE(0,200.00,500.00,130.00,0.62,0,360,0.00)\\n"
                   "8:ELLIPSE(0,600.00,100.00,130.00,0.62,300.00,420.00,0.00)\"\n");
}

// Here the drawing's (500, 500) is the paint box's corner, the paper's edges far off it.
TEST_F(OffsetPlay, ThePreviewOfALineFarOutIsCutAtThePaintBoxAndOneBeyondAnEdgeIsNot) {
    // Puts the tool in the middle of a gesture without a real pick, for a line at y 600 whose ends
    // are far outside the view. It is played twice because the click that makes the first copy
    // also ends the gesture.
    const std::string picked = "set PickedKind1 1\nset PickLine[1] 600\nset PickLine[3] 600\nset BasePointX 500\n"
                               "set BasePointY 100\nset FirstPointTaken 1\nset ToolBusyFlag 1\nset ToolMode 40\n";
    const std::string out = play("set DrawingScale[1] 100\nview 100 500 500\ngen\nrepaint\n"
                                 "call TMDIChild.K42Click\nmove 510 510\n" + picked +
                                 "set PickLine[0] -5000\nset PickLine[2] 9000\nmove 1000 650\nmove 1000 660\n"
                                 "state OldEndX OldEndY NewEndX NewEndY\nclick L 1000 660\ncheck screen\n" + picked +
                                 "set PickLine[0] 3500\nset PickLine[2] 4500\nmove 900 650\nmove 900 670\n"
                                 "state OldEndX NewEndX\nclick L 900 670\ncheck screen\nstate E1.X1 E1.X2 E2.X1 E2.X2\n");
    // On the screen 500 is taken off each coordinate, so y 660 shows as 160. The first preview
    // crosses the paint box and is cut to 0..796; the second lies wholly to the right of it and
    // keeps its ends 3000 and 4000. Cutting concerns the preview alone: the stored copies have
    // their full x values.
    EXPECT_EQ(out, "OldEndX=0\nOldEndY=160\nNewEndX=796\nNewEndY=160\nOldEndX=3000\nNewEndX=4000\n"
                   "E1.X1=-5000\nE1.X2=9000\nE2.X1=3500\nE2.X2=4500\n");
}

TEST_F(OffsetPlay, AHorizontalLineAtThePicksLevelShowsNoCopy) {
    play(std::string(View) + "add " + Horizontal + " ShapeNo=1\nrepaint\ncall TMDIChild.K42Click\nclick L 200 100\n");
    // A deep copy taken after the pick, so that the two comparisons below see what the moves alone
    // have changed.
    const QImage before = w->image1->Image().copy();
    // At y 100 the copy would fall exactly on the line it comes from. The preview counts as shown,
    // yet no pixel may change. Each play call goes on from where the previous one stopped, so the
    // gesture is still under way.
    EXPECT_EQ(play("move 250 100\nstate OffsetPreviewShown\n"), "OffsetPreviewShown=1\n");
    EXPECT_EQ(w->image1->Image(), before);
    EXPECT_EQ(play("move 250 130\n"), "");
    EXPECT_NE(w->image1->Image(), before);
}

// The offset leaves the band with its one distance box; the line chosen
// next from the menu shows its X and Y boxes before the pointer comes back
// to the drawing, and a point typed at once has both its values.
TEST_F(OffsetPlay, TheNextToolShowsItsBoxesAsSoonAsItIsChosen) {
    // No move is played between LineClick and the last state line, so the new captions and the
    // second box must come from choosing the tool, not from the next pointer move.
    const std::string out = play(std::string(View) + "add " + Horizontal + " ShapeNo=1\nrepaint\n"
                                 "call TMDIChild.K42Click\nclick L 200 100\ntype Edit1 50\nmove 230 150\n"
                                 "click L 230 150\ncheck screen\nstate Label5.Caption Edit2.Visible\n"
                                 "call TMDIChild.LineClick\nstate Label5.Caption Label6.Caption Edit2.Visible\n");
    EXPECT_EQ(out, "Label5.Caption=\"L=\"\nEdit2.Visible=0\n"
                   "Label5.Caption=\" x=\"\nLabel6.Caption=\" y=\"\nEdit2.Visible=1\n");
}

}  // namespace
