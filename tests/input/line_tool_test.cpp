// The line tool: two clicks make one line (and its end marks) as one shape
// and one undo step, from the start to where the rubber band ended; a
// snapped, tangent, typed or measured end takes the band's place.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include "state/workingview.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "input/macro_lines.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "state/band.h"

namespace {

// Checks what the line tool stores when a line is committed. Some tests go through the real press,
// move and release path with choose, moveTo and click; others call firstClickAt and
// commitWithBandAt, which set the tool's globals by hand and send only the release. With the
// second way the order matters: what concerns the start must be set before firstClickAt, and what
// concerns the end between the two calls. Tests that loop over rows let entities pile up in one
// drawing, so each row notes the count first and looks only at what came after it.
class LineTool : public LineToolFixture {
public:
    // Hides the fixture's three-argument version, which is why the call inside has to name
    // LineToolFixture. The ASSERT in there ends only the helper; the calling test runs on after a
    // failure.
    void firstClickAt(float x, float y) { LineToolFixture::firstClickAt(tmLine, x, y); }
    // Returns the entity in the drawing's own list, not a copy. The count is an EXPECT because
    // gtest's ASSERT macros need a function that returns void. The index from before the clicks
    // stays right as long as the list has only grown since.
    TDrawEntity& onlyNew(size_t before) {
        const auto made = madeSince(before);
        EXPECT_EQ(made.size(), 1u);
        return *made.back();
    }
};

}  // namespace

TEST_F(LineTool, TwoFreeClicksMakeOneLineFromTheStartToWhereTheBandEnded) {
    choose(tmLine);
    EXPECT_EQ(statusText(), "始点を指示してください。(左クリック)");
    // Read before the first click, so the checks below can show that two clicks raise the step and
    // the shape number by exactly one each.
    const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
    PenColour = 0x3366CC;
    PenWidth = 3;
    moveTo(100, 100);
    click(100, 100);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(statusText(), "左クリック：終点の指示、右クリック：作図キャンセル");
    moveTo(200, 120);
    moveTo(300, 150);
    // The release beside the band's end: the band's end counts.
    press(300, 150);
    // Pixel (300, 150) is (16000, 8000) in drawing units, while the release point (304, 151) would
    // give (16200, 8050), so the end checks below can tell the two apart.
    release(Qt::LeftButton, 304, 151);
    ASSERT_EQ(entities().size(), 1u);
    const TDrawEntity& e = *entities()[0];
    EXPECT_EQ(e.Kind, ekLine);
    EXPECT_FLOAT_EQ(e.X1, unitsX(100));
    EXPECT_FLOAT_EQ(e.Y1, unitsY(100));
    EXPECT_FLOAT_EQ(e.X2, unitsX(300));
    EXPECT_FLOAT_EQ(e.Y2, unitsY(150));
    EXPECT_EQ(e.Colour, 0x3366CCu);
    EXPECT_EQ(e.Width, 3);
    EXPECT_EQ(e.Text, " ");
    EXPECT_EQ(e.DrawState, 0);   // drawn at once
    EXPECT_EQ(e.Step, step + 1);
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(e.ShapeNo, shape + 1);
    EXPECT_EQ(DrawingShapeCounter[d], shape + 1);
    // After the commit the tool stays chosen and asks for a start point again, so the next click
    // begins a new line without another call of choose.
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(statusText(), "始点を指示してください。(左クリック)");
    // The next line starts afresh; lines never chain.
    click(400, 300);
    moveTo(420, 320);
    click(420, 320);
    ASSERT_EQ(entities().size(), 2u);
    EXPECT_FLOAT_EQ(entities()[1]->X1, unitsX(400));
    // Chained lines would share a shape number or start at the old end; this one has its own
    // number and starts at its own click.
    EXPECT_EQ(entities()[1]->ShapeNo, shape + 2);
}

// Without the auxiliary type, colour, width and layer come from the pen and the current layer, and
// the stored line type is the style plus one: 0 gives 1, 3 gives 4. With it, colour, type and
// width are fixed and the pen is ignored.
TEST_F(LineTool, TheLookComesFromTheCurrentAttributesOrTheAuxiliaryType) {
    struct Row {
        uint8_t aux;
        int32_t style;
        int32_t auxLayer;
        TColor colour;
        int32_t lineType;
        uint8_t width, layer;
    };
    const Row rows[] = {
        {0, 0, 5, 0x3366CC, 1, 3, 2},
        {0, 3, 5, 0x3366CC, 4, 3, 2},
        // The clear style stores 6, as every tool does.
        {0, 5, 5, 0x3366CC, 6, 3, 2},
        {1, 3, 5, 0x808080, 13, 1, 5},
        {1, 3, -1, 0x808080, 13, 1, 2},
    };
    PenColour = 0x3366CC;
    PenWidth = 3;
    CurrentLayer = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "aux " << int(r.aux) << " style " << r.style);
        AuxLineTypeSelected = r.aux;
        LineStyle = r.style;
        // The layer for auxiliary lines. The value 5 must have no effect while the auxiliary type
        // is off, and -1 means none is set, so the line falls back to the current layer 2.
        SpecialLayers[7] = r.auxLayer;
        const size_t before = entities().size();
        firstClickAt(100, 100);
        commitWithBandAt(200, 100);
        const TDrawEntity& e = onlyNew(before);
        EXPECT_EQ(e.Colour, r.colour);
        EXPECT_EQ(e.LineType, r.lineType);
        EXPECT_EQ(e.Width, r.width);
        EXPECT_EQ(e.Layer, r.layer);
        EXPECT_EQ(e.Group, CurrentGroup);
    }
}

// With both snapped groups at scale 2, the start x is (100 * 50 + 1000) / 2 = 3000. With scales 2
// and 0.5 neither is used and it stays 6000. The line belongs to the current group 0 in either
// case, not to a snapped one.
TEST_F(LineTool, TheSnappedGroupsScaleServesBothPointsOnlyWhereTheScalesAgree) {
    struct Row {
        float firstScale, nextScale, used;
    };
    const Row rows[] = {{2, 2, 2}, {0.5f, 0.5f, 0.5f}, {2, 0.5f, 1}, {1, 2, 1}};
    CurrentGroup = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.firstScale << " " << r.nextScale);
        GroupScale[3] = r.firstScale;
        GroupScale[4] = r.nextScale;
        // Must stand before the first click, which reads it. The snap lies at (100, 100) and the
        // click at (90, 90), so the stored start shows which of them was used.
        SnapHitFirst = 1, SnapFirstX = 100, SnapFirstY = 100, SnapFirstGroup = 3;
        const size_t before = entities().size();
        firstClickAt(90, 90);
        SnapHitNext = 1, SnapNextX = 300, SnapNextY = 150, SnapNextGroup = 4;
        commitWithBandAt(310, 160);
        const TDrawEntity& e = onlyNew(before);
        EXPECT_FLOAT_EQ(e.X1, (100 * 50 + 1000) / r.used);
        EXPECT_FLOAT_EQ(e.Y1, (100 * 50 + 500) / r.used);
        EXPECT_FLOAT_EQ(e.X2, (300 * 50 + 1000) / r.used);
        EXPECT_FLOAT_EQ(e.Y2, (150 * 50 + 500) / r.used);
        EXPECT_EQ(e.Group, 0);
        // Both hits are used up by the commit; one left set would pull a point of the next line to
        // an old snap.
        EXPECT_EQ(SnapHitFirst, 0);
        EXPECT_EQ(SnapHitNext, 0);
    }
}

// Start mark 1 makes one point and end mark 2 makes an arrowhead of two lines, so four entities
// come out, in the order line, point, barb, barb. The checks below rely on that order.
TEST_F(LineTool, MarksAreOfTheLinesShapeAndOnlyTheLineAndTheStartPointAreRecorded) {
    LineStartMark = 1;
    LineEndMark = 2;
    PointKind = 5;
    MacroRecording = 1;
    firstClickAt(100, 100);
    commitWithBandAt(300, 100);
    const auto all = entities();
    ASSERT_EQ(all.size(), 4u);
    const TDrawEntity &line = *all[0], &point = *all[1];
    const float sx = unitsX(100), ex = unitsX(300), y = unitsY(100);
    EXPECT_EQ(point.Kind, ekPoint);
    EXPECT_EQ(point.LineType, 5);
    EXPECT_FLOAT_EQ(point.X1, sx);
    EXPECT_FLOAT_EQ(point.X2, ex);   // the line's end, as it was
    // An arrowhead 2 x 1 paper millimetres at 1/100: barbs 200 back, 50 aside.
    const float barbs[2][2] = {{ex - 200, y - 50}, {ex - 200, y + 50}};
    // With the tip at (16000, 5500) the barbs end at (15800, 5450) and (15800, 5550). Both start
    // at the tip.
    for (int k = 0; k < 2; ++k) {
        const TDrawEntity& b = *all[2 + k];
        EXPECT_EQ(b.Kind, ekLine);
        EXPECT_FLOAT_EQ(b.X1, ex);
        EXPECT_FLOAT_EQ(b.Y1, y);
        EXPECT_FLOAT_EQ(b.X2, barbs[k][0]);
        EXPECT_FLOAT_EQ(b.Y2, barbs[k][1]);
    }
    for (const TDrawEntity* e : all) {
        EXPECT_EQ(e->ShapeNo, line.ShapeNo);
        EXPECT_EQ(e->Step, line.Step);
        EXPECT_EQ(e->Colour, line.Colour);
    }
    // Each memo statement begins with the shape number. The list is compared whole, so a recorded
    // barb would fail the test.
    const std::string shape = std::to_string(line.ShapeNo);
    EXPECT_EQ(memoLines(), (std::vector<std::string>{shape + ":LINE(0,6000.00,5500.00,16000.00,5500.00,0.00,0.00)",
                                                     shape + ":DOT(6000.00,5500.00)"}));
    // One undo takes the line with its marks.
    w->UndoGo();
    // The undo works by step: the entities may stay in the list, but liveEntities leaves out those
    // whose step is no longer live. That is why the marks must share the line's step.
    EXPECT_TRUE(liveEntities().empty());
}

// The line runs 60 by 80 pixels, or 3000 by 4000 units, so its direction is (0.6, 0.8). From the
// start tip (6000, 5500) the barbs' middle lies at (6120, 5660); from the end tip (9000, 9500) it
// lies at (8880, 9340).
TEST_F(LineTool, ArrowheadsOfASlantedLineOpenSymmetricallyTowardsTheOtherEnd) {
    LineStartMark = LineEndMark = 2;
    firstClickAt(100, 100);
    commitWithBandAt(160, 180);   // 3 : 4
    const auto all = entities();
    ASSERT_EQ(all.size(), 5u);
    const TDrawEntity& line = *all[0];
    for (int k = 0; k < 2; ++k) {
        // Entities 1 and 2 are the start's barbs, 3 and 4 the end's.
        const TDrawEntity &a = *all[1 + 2 * k], &b = *all[2 + 2 * k];
        const float tipX = k == 0 ? line.X1 : line.X2, tipY = k == 0 ? line.Y1 : line.Y2;
        // Barbs point back into the line: forwards from its start, backwards from its end.
        const float sign = k == 0 ? 1 : -1;
        // The barbs' middle lies 200 along the line from the tip, their ends 100 apart.
        EXPECT_NEAR((a.X2 + b.X2) / 2, tipX + sign * 200 * 0.6f, 0.01);
        EXPECT_NEAR((a.Y2 + b.Y2) / 2, tipY + sign * 200 * 0.8f, 0.01);
        EXPECT_NEAR(std::hypot(a.X2 - b.X2, a.Y2 - b.Y2), 100, 0.01);
        EXPECT_FLOAT_EQ(a.X1, tipX);
        EXPECT_FLOAT_EQ(b.Y1, tipY);
    }
}

// Mark 1 gives the line and two points, three entities. Mark 2 gives the line alone, since a line
// of no length has no direction to lay barbs along.
TEST_F(LineTool, AClickOnTheStartMakesALineOfNoLengthWithPointsButNoBarbs) {
    struct Row {
        uint8_t mark;
        size_t made;
    };
    choose(tmLine);
    for (const Row r : {Row{1, 3}, Row{2, 1}}) {
        SCOPED_TRACE(int(r.mark));
        LineStartMark = LineEndMark = r.mark;
        const size_t before = entities().size();
        click(200, 200);
        // Taken between the clicks, with no move in between, so the comparison below shows that
        // the commit does not draw a band while trying to erase one. The row with points is left
        // out because its points may change the picture.
        const QImage afterFirst = shown();
        click(200, 200);
        ASSERT_EQ(entities().size(), before + r.made);
        const TDrawEntity& line = *entities()[before];
        EXPECT_FLOAT_EQ(line.X1, line.X2);
        EXPECT_FLOAT_EQ(line.Y1, line.Y2);
        // No band was drawn, so none is taken away.
        if (r.mark == 2) EXPECT_EQ(shown(), afterFirst);
    }
}

// In each row the end is the foot of the perpendicular from the snapped point to the band. For the
// slanted row, the band runs from (100, 100) along (1, 1); the snap at (200, 100) is 100 right of
// the base, and half of that in each direction gives (150, 150).
TEST_F(LineTool, ASnappedEndUnderTheOrthogonalSnapKeepsTheBandsDirection) {
    struct Row {
        float bandX, bandY, snapX, snapY, endX, endY;
    };
    const Row rows[] = {
        {300, 100, 250, 130, 250, 100},   // horizontal: the snapped x, the base's y
        {100, 300, 130, 250, 100, 250},   // vertical
        {200, 200, 200, 100, 150, 150},   // slanted: the foot on the band
    };
    SnapOrtho = 1;
    for (const Row& r : rows) {
        const size_t before = entities().size();
        firstClickAt(100, 100);
        // Set after the first click, so that it counts for the end and not for the start.
        SnapHitNext = 1, SnapNextX = r.snapX, SnapNextY = r.snapY, SnapNextGroup = 0;
        commitWithBandAt(r.bandX, r.bandY);
        const TDrawEntity& e = onlyNew(before);
        EXPECT_FLOAT_EQ(e.X2, unitsX(r.endX));
        EXPECT_FLOAT_EQ(e.Y2, unitsY(r.endY));
    }
}

TEST_F(LineTool, ATangentEndTouchesThePickedSideOrStaysWhereNoTangentExists) {
    // A circle of radius 50 pixels about (300, 200); picks are taken without the group scale.
    WorkShapeB = {unitsX(300), unitsY(200), 2500, 0, 0, 0};
    const float touchX = 287.5f, touchUp = 200 - 48.4123f;
    struct Row {
        const char* title;
        float baseX, baseY, pickY;
        bool touches;
        float endX, endY;
    };
    const Row rows[] = {
        {"picked above", 100, 200, 160, true, touchX, touchUp},
        {"picked below", 100, 200, 240, true, touchX, 400 - touchUp},
        {"start inside the circle", 290, 200, 160, false, 0, 0},
        {"start straight above the centre", 300, 100, 160, false, 0, 0},
        {"picked level with the centre", 100, 200, 200, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        // Set again for each row, so that no row depends on what an earlier commit left in the
        // radius.
        WorkShapeB[2] = 2500;
        const size_t before = entities().size();
        firstClickAt(r.baseX, r.baseY);
        TangentCircleNext = 1;
        // Elements 2 and 3 hold the pick for the end; 0 and 1 hold the one for the start.
        PickScreenPts[2] = 300, PickScreenPts[3] = r.pickY;
        commitWithBandAt(320, 210);
        const TDrawEntity& e = onlyNew(before);
        // Where no touching point is used the end stays at the band's (320, 210), so the zeros in
        // those rows are never read. Half a unit of tolerance is a hundredth of a pixel.
        EXPECT_NEAR(e.X2, unitsX(r.touches ? r.endX : 320), 0.5);
        EXPECT_NEAR(e.Y2, unitsY(r.touches ? r.endY : 210), 0.5);
        EXPECT_EQ(TangentCircleNext, 0);
    }
}

// An inner tangent needs the centres further apart than the sum of the radii. In the second row
// that is 200 against 60, and the line touches at about (109, 171.4) and (291, 228.6). In the
// fourth it is 40 against 60, so there is none.
TEST_F(LineTool, ACommonTangentTouchesBothCirclesOnTheirPickedSides) {
    struct Row {
        const char* title;
        float x2, r2, pick1Y, pick2Y;
        bool exists;
    };
    const Row rows[] = {
        {"both above: the outer tangent", 300, 30, 170, 170, true},
        {"opposite sides: the inner tangent", 300, 30, 170, 230, true},
        {"the other way round", 300, 20, 230, 170, true},
        {"overlapping circles have no inner tangent", 140, 30, 170, 230, false},
        {"one centre for both", 100, 10, 170, 190, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        PickLine = {unitsX(100), unitsY(200), 1500, 0, 0, 0};
        WorkShapeB = {unitsX(r.x2), unitsY(200), r.r2 * 50, 0, 0, 0};
        TangentCircleFirst = 1;
        PickScreenPts = {100, r.pick1Y, r.x2, r.pick2Y};
        const size_t before = entities().size();
        firstClickAt(100, 100);
        TangentCircleNext = 1;
        // Given a second time so that the commit works from these picks, whatever the first click
        // left there.
        PickScreenPts = {100, r.pick1Y, r.x2, r.pick2Y};
        commitWithBandAt(400, 300);
        const TDrawEntity& e = onlyNew(before);
        // Turns the stored units back into pixels, the reverse of unitsX and unitsY.
        const float sx = (e.X1 - 1000) / 50, sy = (e.Y1 - 500) / 50, ex = (e.X2 - 1000) / 50, ey = (e.Y2 - 500) / 50;
        // Without a common tangent the line runs from the first pick, not from the click at (100,
        // 100), to the band's end.
        if (!r.exists) {
            EXPECT_NEAR(sx, 100, 1e-3);
            EXPECT_NEAR(sy, r.pick1Y, 1e-3);
            EXPECT_NEAR(ex, 400, 1e-3);
            EXPECT_NEAR(ey, 300, 1e-3);
            continue;
        }
        EXPECT_NEAR(std::hypot(sx - 100, sy - 200), 30, 1e-2);
        EXPECT_NEAR(std::hypot(ex - r.x2, ey - 200), r.r2, 1e-2);
        // The line is perpendicular to both radii, on the picked sides.
        EXPECT_NEAR((ex - sx) * (sx - 100) + (ey - sy) * (sy - 200), 0, 0.5);
        EXPECT_NEAR((ex - sx) * (ex - r.x2) + (ey - sy) * (ey - 200), 0, 0.5);
        // Screen y grows downwards, so a value below 200 lies above the centres.
        EXPECT_EQ(sy < 200, r.pick1Y < 200);
        EXPECT_EQ(ey < 200, r.pick2Y < 200);
        EXPECT_EQ(TangentCircleFirst, 0);
    }
}

// In the first row 1000 units are 20 pixels right and 500 are 10 pixels up, so the snap at (250,
// 250) leads to (270, 240). Typed y counts upwards, against the screen.
TEST_F(LineTool, ATypedEndBeatsTheSnapAndTheLengthAndAngleBeatBoth) {
    struct Row {
        int32_t phase;
        const char *x, *y;
        float endX, endY;
    };
    const Row rows[] = {
        // Relative to the snapped point: 1000 right and 500 up, 50 units a pixel.
        {1, "1000", "500", 270, 240},
        // The end the band's length-and-angle preview computed.
        {2, "", "30", 123, 45},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        InputPhase = r.phase;
        const size_t before = entities().size();
        firstClickAt(100, 100);
        SnapHitNext = 1, SnapNextX = 250, SnapNextY = 250, SnapNextGroup = 0;
        // Stands in for the pointer move that would fill it. The point does not lie at 30 degrees
        // from the start, so the check shows that the commit takes the stored end and does not
        // work it out again from the boxes.
        EntScreen = {0, 0, 123, 45};
        w->Edit1->setEditText(QString::fromUtf8(r.x));
        w->Edit2->setEditText(QString::fromUtf8(r.y));
        commitWithBandAt(300, 150);
        const TDrawEntity& e = onlyNew(before);
        EXPECT_FLOAT_EQ(e.X2, unitsX(r.endX));
        EXPECT_FLOAT_EQ(e.Y2, unitsY(r.endY));
        // The commit empties both boxes, so typed values do not carry over to the next line.
        EXPECT_TRUE(w->Edit1->currentText().isEmpty());
        EXPECT_TRUE(w->Edit2->currentText().isEmpty());
    }
}

// A text that is no number stops the click before any state changes. A refused first click leaves
// no start, and a refused second one keeps the start, so the user can correct the box and click
// again.
TEST_F(LineTool, TheZBoxIsReadBeforeTheClickChangesAnything) {
    w->Edit3->setEnabled(true);
    ToolMode = tmLine;
    ToolBusyFlag = 1;
    w->Edit3->setText("x1");
    // Sent directly because firstClickAt asserts that the start was taken, and here it must not
    // be.
    release(Qt::LeftButton, 100, 100);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(statusText(), "数値入力エラー");
    w->Edit3->setText("2");
    firstClickAt(100, 100);
    const int32_t step = DrawingStep[d];
    w->Edit3->setText("1+");
    commitWithBandAt(200, 100);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(statusText(), "数値入力エラー");
    w->Edit3->setText("5");
    commitWithBandAt(200, 100);
    ASSERT_EQ(entities().size(), 1u);
    // The start keeps the 2 read at the first click and the end takes the 5 read at the second.
    // Both are stored with the sign turned.
    EXPECT_FLOAT_EQ(entities()[0]->Z1, -2);
    EXPECT_FLOAT_EQ(entities()[0]->Z2, -5);
}

TEST_F(LineTool, ARightClickCancelsTheEndAndTheTimerSaysSo) {
    choose(tmLine);
    click(100, 100);
    moveTo(200, 150);
    press(200, 150);
    release(Qt::RightButton, 200, 150);
    EXPECT_EQ(FirstPointTaken, 0);
    // The release only marks the cancel as pending; the message appears when the timer handler
    // runs, called here directly instead of waited for. The tool itself stays chosen.
    EXPECT_EQ(DrawCancelPending, 1);
    w->Timer1Timer();
    EXPECT_EQ(statusText(), "作図キャンセル");
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(ToolMode, tmLine);
}

// Needs no window: the text functions work from the entity and the numbers alone.
TEST(MacroLines, StatementsAndPickedPointsAsTheMemoTakesThem) {
    TDrawEntity e;
    e.ShapeNo = 57;
    e.X1 = 1200, e.Y1 = 3450.5f, e.X2 = 4800, e.Y2 = 3450.5f;
    EXPECT_EQ(MacroLineText(e), "57:LINE(0,1200.00,3450.50,4800.00,3450.50,0.00,0.00)");
    // The poly index is the first argument and the two Z values are the last. An X2 of -0.004
    // rounds to nothing and must print without a minus sign.
    e.PolyIndex = -3, e.Z1 = -2.5f, e.X2 = -0.004f;
    EXPECT_EQ(MacroLineText(e), "57:LINE(-3,1200.00,3450.50,0.00,3450.50,-2.50,0.00)");
    EXPECT_EQ(MacroDotText(e), "57:DOT(1200.00,3450.50)");
    struct Row {
        float value;
        const char* text;
    };
    // Halves of a hundredth round to even, as a correctly rounded print does.
    for (const Row r : {Row{-12.345f, "-12.35"}, Row{0.125f, "0.12"}, Row{-2.375f, "-2.38"}, Row{-0.004f, "0.00"},
                        Row{999999936.0f, "999999936.00"}, Row{1234567936.0f, "1234567936.00"},
                        Row{12345678848.0f, "1.234567885E+10"}}) {
        // 0.125 and -2.375 are exact halves and go to the even digit, 0.12 and -2.38. -12.345f is
        // stored slightly beyond the half, so it goes to -12.35. Ten digits before the point still
        // print plainly; eleven switch to an exponent form with ten significant digits.
        EXPECT_EQ(MacroNumberText(r.value), r.text);
    }
    // Picked points use another form: six decimals and an exponent of four digits with its sign,
    // and the point's number directly after hp.
    EXPECT_EQ(PickedPointText(3, 1200, 3450.5), "hp3 1.200000E+0003 3.450500E+0003");
    EXPECT_EQ(PickedPointText(12, 0, -0.00012L), "hp12 0.000000E+0000 -1.200000E-0004");
}
