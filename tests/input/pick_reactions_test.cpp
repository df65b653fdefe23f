// What an edit command does with what its click picked: the selection toggle
// with its count and beep, the line-type and layer pickers, the angle between
// two lines, the first-pick records of the two-pick commands, and the base
// angle taken from a line in 3D.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <QLineEdit>
#include <QPushButton>
#include "input/pick_fixture.h"
#include "state/pickstate.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "state/view3d_settings.h"
#include "window/mdichild.h"
#include "state/projection3d.h"

namespace {

using Reaction = PickDrawing;

}  // namespace

// Each shape gets the same click twice, the first to select it and the second to release it. The
// counts in the table are what each single click reports, not a running total.
TEST_F(Reaction, AClickTogglesTheSelectionAndCountsIt) {
    const struct {
        const char* name;
        PickShape shape;
        int x, y;
        int32_t firstCount, secondCount;
        std::function<void(const TDrawEntity&, bool selectedNow)> check;
    } cases[] = {
        {"a circle", {ekCircle, 0, 50, 100, 150, 0, 0, "", 0, 1, 0, 0, 0, 0xFF0000, 7}, 50, 52, 1, -1,
         [](const TDrawEntity& e, bool now) {
             // The two numbers mirror each other: the one that does not apply to the latest click
             // is -1, so 7 moves from the first to the second when the circle is released.
             EXPECT_EQ(FirstPickShapeNo, now ? 7 : -1);
             EXPECT_EQ(UnpickShapeNo, now ? -1 : 7);
             EXPECT_EQ(PickHit, now ? 1 : 0);
             // The own colour is kept here while the pick colour covers it, and is back to 0 once
             // the circle is released.
             EXPECT_EQ(e.SavedColour, now ? 0xFF0000u : 0u);
         }},
        {"a point, shown by its colour; its fill stays its own", {ekPoint, 50, 50}, 51, 51, 0, 0,
         [](const TDrawEntity& e, bool now) {
             // For a point, the pick colour goes into Colour as for other kinds, and FillColour is
             // untouched in both rounds.
             EXPECT_EQ(e.Colour, now ? 0x8000FFu : 0xFF0000u);
             EXPECT_EQ(e.FillColour, 0);
         }},
        {"an edge of a closed figure, not counted back", {ekLine, 0, 101, 100, 101, 0, 0, "", 2}, 50, 100, 1, 0,
         nullptr},
        {"a text, whose characters are kept", {ekText, 40, 110, 0, 0, 50, 0, "寝室", 0, 200}, 50, 100, 1, -1,
         [](const TDrawEntity&, bool) { EXPECT_EQ(TextJoinBuffer, "寝室"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        TDrawEntity* e = add(c.shape);
        // Taken anew for each shape, so the sum after the two rounds is one beep for selecting and
        // one for releasing.
        const int32_t beeps = BeepsSounded;
        for (int round = 0; round < 2; ++round) {
            // A fresh outcome for each click; the second count is therefore -1 for a circle or a
            // text, and 0 for the edge of a closed figure.
            PickOutcome pick;
            EXPECT_EQ(click(c.x, c.y, &pick), ReleaseFlow::Continue);
            EXPECT_EQ(selected(e), round == 0);
            EXPECT_EQ(e->DrawState, -1);
            EXPECT_EQ(pick.selectionCount, round == 0 ? c.firstCount : c.secondCount);
            if (c.check) c.check(*e, round == 0);
        }
        EXPECT_EQ(BeepsSounded, beeps + 2);
    }
    // Set silent, the program counts no beep.
    Beep = 1;
    const int32_t beeps = BeepsSounded;
    // The text of the last row is still in the drawing and its box covers (50, 100), so this click
    // hits something and only the setting keeps the count still.
    click(50, 100);
    EXPECT_EQ(BeepsSounded, beeps);
}

TEST_F(Reaction, ThePickersTakeThePenOrTheLayerAndGiveThePointerBack) {
    // The scale box shows the drawing's scale divided by the group's: 100 / 2 gives the "1/50"
    // expected for group 3.
    DrawingScale[d] = 100;
    DrawingGroupScales[d][3] = 2;
    DrawingGroupNames[d][3] = "二階";
    DrawingLayerNames[d][3][4] = "壁";
    const struct {
        const char* name;
        PickShape shape;
        int x, y;
        int32_t command;
        bool ends;
        std::function<void(const TDrawEntity&)> check;
    } cases[] = {
        {"line type of a type-3 circle", {ekCircle, 0, 50, 100, 150, 0, 0, "", 0, 3, 0, 0, 0, 0x123456}, 50, 52,
         ecTakeLineType, true,
         [](const TDrawEntity&) {
             // The line style counts from 0 and the entity's line type from 1, so type 3 gives
             // style 2. The width of 2 is the one the fixture gives to every shape.
             EXPECT_EQ(LineStyle, 2);
             EXPECT_EQ(PenColour, 0x123456u);
             EXPECT_EQ(PenWidth, 2);
             EXPECT_EQ(ToolDisplayStale, 1);
         }},
        {"line type of an elliptical arc: a toggle", {ekEllipticalArc, 100, 100, 50, 0.5f, 0, 180, "", 0, 3}, 150,
         99, ecTakeLineType, false, [](const TDrawEntity& e) {
             // The style stays at the 0 set before the click: this kind is selected like under any
             // other command, and the picker goes on waiting.
             EXPECT_EQ(LineStyle, 0);
             EXPECT_TRUE(selected(&e));
         }},
        {"layer of a circle: the boxes stay", {ekCircle, 0, 50, 100, 150, 0, 0, "", 0, 1, 0, 3, 4}, 100, 102,
         ecTakeLayer, true, [this](const TDrawEntity&) {
             // Group 3 draws at two pixels a unit, so the circle's top, at (50, 50) in its units,
             // is seen at (100, 100), 2 pixels above the click.
             EXPECT_EQ(CurrentGroup, 3);
             EXPECT_EQ(CurrentLayer, 4);
             EXPECT_EQ(w->Edit6->text().toStdString(), "before");
         }},
        {"layer of a line of group 3", {ekLine, 0, 51, 100, 51, 0, 0, "", 0, 1, 0, 3, 4}, 100, 100, ecTakeLayer,
         true, [this](const TDrawEntity&) {
             EXPECT_EQ(CurrentGroup, 3);
             EXPECT_EQ(CurrentLayer, 4);
             // The boxes show numbers from 1 while the indexes start at 0: group 3 reads as 4 and
             // layer 4 as 5.
             EXPECT_EQ(w->Edit6->text().toStdString(), "4:二階");
             EXPECT_EQ(w->Edit7->text().toStdString(), "5:壁");
             EXPECT_EQ(w->label2->text().toStdString(), "1/50");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        // Style, group and layer start at 0, so that values expected after the click cannot be
        // left over from the row before.
        LineStyle = 0;
        CurrentGroup = CurrentLayer = 0;
        w->Edit6->setText("before");
        // The tool that a finished picker goes back to. It differs from the edit command, so a
        // return can be told from no change.
        PrevToolMode = tmCircle;
        ToolMode = tmEditCommand;
        EditCommand = c.command;
        SelectionDone = 1;
        TDrawEntity* e = add(c.shape);
        // End goes with the picker having taken its value: the tool is restored, the command
        // cleared and SelectionDone reset. With Continue all three stay as set above.
        EXPECT_EQ(click(c.x, c.y), c.ends ? ReleaseFlow::End : ReleaseFlow::Continue);
        EXPECT_EQ(ToolMode, c.ends ? tmCircle : tmEditCommand);
        EXPECT_EQ(EditCommand, c.ends ? ecNone : c.command);
        EXPECT_EQ(SelectionDone, c.ends ? 0 : 1);
        if (c.ends) {
            EXPECT_EQ(PressPoint, (TPoint{c.x, c.y}));
        }
        c.check(*e);
    }
}

TEST_F(Reaction, TheAngleBetweenTwoPickedLinesIsShownAndKept) {
    // At one pixel a unit this adds 200 to each coordinate, which lets the lines cross at the
    // origin and still be clicked at positive pixels.
    ViewOriginX = ViewOriginY = -200;   // the drawing's origin at pixel (200, 200)
    const PickShape horizontal = {ekLine, -100, 0, 100, 0};
    // Y grows downwards, so this line rises to the right; its slope is 86.6 / 50, which is 60
    // degrees.
    const PickShape at60 = {ekLine, -50, 86.6025f, 50, -86.6025f};
    // The side picked decides the angle. The second click at (25, -43) takes the upper right half,
    // at 60 degrees. With the horizontal line picked on its right, at 0 degrees, the result is 60;
    // picked on its left, at 180 degrees, it is 180 - 60 = 120.
    const struct {
        const char* name;
        PickShape first, second;
        TPoint firstClick, secondClick;   // drawing units
        const char* angle;
    } cases[] = {
        {"both picked on their right-hand parts", horizontal, at60, {50, 0}, {25, -43}, "60.00"},
        {"the horizontal line picked on its left", horizontal, at60, {-50, 0}, {25, -43}, "120.00"},
        {"a vertical line, turned first", horizontal, {ekLine, 0, -100, 0, 100}, {50, 0}, {0, -50}, "90.00"},
        {"parallel lines", horizontal, {ekLine, -100, 50, 100, 50}, {50, 0}, {50, 50}, "0.00"},
        // Picked beside the corner where the two lines end, the pointer lies
        // left of it; the line still runs away from the corner.
        {"a line picked at its end on the crossing", {ekLine, 0, 0, 100, 0}, {ekLine, 0, 0, 50, -86.6025f},
         {50, 1}, {-1, -1}, "60.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        add({c.first, c.second});
        EditCommand = ecMeasureAngle;
        // Step 1 waits for the first line and step 2 for the second. The second pick sets it back
        // to 1, ready for another pair.
        ToolStepCounter = 1;
        EXPECT_EQ(click(c.firstClick.x + 200, c.firstClick.y + 200), ReleaseFlow::End);
        EXPECT_EQ(statusText(), "次の基準線を選択してください。");
        EXPECT_EQ(ToolStepCounter, 2);
        EXPECT_EQ(click(c.secondClick.x + 200, c.secondClick.y + 200), ReleaseFlow::End);
        EXPECT_EQ(statusText(), std::string("角度=") + c.angle + "度");
        // The bare number, without the label and the degree sign of the status line.
        EXPECT_EQ(TextJoinBuffer, c.angle);
        EXPECT_EQ(ToolStepCounter, 1);
        // Cleared by the command itself, as the helper had set both to 1 for the second click.
        EXPECT_EQ(ToolBusyFlag, 0);
        EXPECT_EQ(SelectionClickPending, 0);
    }
}

TEST_F(Reaction, TheFirstPickOfATwoPickCommandKeepsWhatItsSecondPickNeeds) {
    const struct {
        const char* name;
        PickShape shape;
        int x, y;
        int32_t command;
        std::function<void(const TDrawEntity&)> check;
    } cases[] = {
        {"trim's edge on a circle", {ekCircle, 50, 50, 150, 150}, 153, 100, ecTrim, [](const TDrawEntity& e) {
             // The circle is kept as centre and radius: the box from 50 to 150 gives the centre
             // (100, 100) and radius 50.
             EXPECT_EQ(PickLine[0], 100);
             EXPECT_EQ(PickLine[1], 100);
             EXPECT_EQ(PickLine[2], 50);
             // The point is moved onto the circle: the click at x 153 is 3 pixels outside, and the
             // radius towards it ends at x 150.
             EXPECT_FLOAT_EQ(CrossPointX, 150);
             EXPECT_FLOAT_EQ(CrossPointY, 100);
             EXPECT_EQ(TrimPhase, 2);
             EXPECT_EQ(e.WorkMark, 1);
         }},
        {"trim's edge on a small circle, at its centre", {ekCircle, 97, 97, 103, 103}, 100, 100, ecTrim,
         [](const TDrawEntity&) {
             // With a radius of 3 the edge is in reach even from the centre, but the centre has no
             // direction to move in, so the point stays there.
             EXPECT_EQ(CrossPointX, 100);
             EXPECT_EQ(CrossPointY, 100);
         }},
        {"lengthen on an arc", {ekArc, 100, 100, 50, 1, 0, 90}, 150, 96, ecLengthen, [](const TDrawEntity& e) {
             // The click is 50 right of the centre and 4 above, so the angle is atan(4 / 50),
             // about 4.574 degrees, with upwards as positive.
             EXPECT_NEAR(PickAngle, 4.574, 1e-3);
             EXPECT_EQ(PickLine[2], 50);
             EXPECT_EQ(PickLine[5], 90);
             EXPECT_EQ(TrimPhase, 5);
             EXPECT_EQ(PickedKind1, ekArc);
             EXPECT_EQ(e.WorkMark, 1);
         }},
        {"join on a line", {ekLine, 0, 101, 100, 101, 0, 0, "", 0, 1, 0, 3}, 50, 200, ecButtJoint,
         [](const TDrawEntity& e) {
             // Kept in the units of the line's own group: the pixel (50, 200) is (25, 100) at
             // scale 2, and its foot on the line is (25, 101).
             EXPECT_FLOAT_EQ(CrossPointX, 25);
             EXPECT_FLOAT_EQ(CrossPointY, 101);
             EXPECT_EQ(PickLine[4], 3);
             EXPECT_EQ(FirstPickGroup, 3);
             EXPECT_EQ(TrimPhase, 1);
             EXPECT_EQ(PickedKind1, 1);
             EXPECT_EQ(e.WorkMark, 1);
             EXPECT_TRUE(selected(&e));
         }},
        {"offset of a line of group 3, in the current group", {ekLine, 0, 51, 100, 51, 0, 0, "", 0, 1, 0, 3}, 50,
         102, ecOffsetLines, [](const TDrawEntity& e) {
             // Here the line is turned into units of the current group instead: at scale 2 against
             // 1, y 51 becomes 102 and x 100 becomes 200.
             EXPECT_EQ(PickLine[1], 102);
             EXPECT_EQ(PickLine[2], 200);
             EXPECT_FALSE(selected(&e));   // the offset only notes its line
             EXPECT_EQ(e.WorkMark, 1);
         }},
        {"divide's second line: the foot", {ekLine, 0, 101, 100, 101}, 40, 100, ecDivideLine,
         [](const TDrawEntity&) {
             // The foot of the click on the line, not the click itself: y goes from 100 to 101
             // while x stays at 40.
             EXPECT_FLOAT_EQ(PickPointX, 40);
             EXPECT_FLOAT_EQ(PickPointY, 101);
         }},
        {"text join's second text, picked near its start", {ekText, 40, 110, 140, 110, 100, 0, "CD", 0, 200}, 60,
         100, ecJoinTexts, [](const TDrawEntity&) {
             // The text is 100 long and starts at x 40. The click at 60 is 20 along it, less than
             // half, which gives step 3; the next row shows that exactly 50 still does.
             EXPECT_EQ(TextJoinStep, 3);
             EXPECT_EQ(TextJoinBuffer, "AB");   // the first text's characters stay
         }},
        {"text join's second text, picked at exactly half its length: near its start",
         {ekText, 40, 110, 140, 110, 100, 0, "CD", 0, 200}, 90, 110, ecJoinTexts,
         [](const TDrawEntity&) { EXPECT_EQ(TextJoinStep, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        EditCommand = c.command;
        // Group 0 has scale 1, and the offset row depends on it for its converted numbers.
        CurrentGroup = 0;
        TrimEdgePicked = 0;
        // Makes the click the second pick of the divide, as if its first line had been taken; the
        // join of texts is put past its first text the same way by the next line.
        DivideLinePicked = c.command == ecDivideLine;
        TextJoinStep = c.command == ecJoinTexts;
        TextJoinBuffer = "AB";
        TDrawEntity* e = add(c.shape);
        click(c.x, c.y);
        c.check(*e);
    }
}

TEST_F(Reaction, ALinePickedIn3DGivesTheBaseAngle) {
    Is3DView = 1;
    ViewDistanceInfinite = 1, ProjectCurrentAngles = 1, View3DElevation = 150;
    // Both ends lie at height 0, and with y downwards the line rises at 45 degrees in the plan,
    // the base angle expected below.
    add({ekLine, 0, 0, 100, -100});
    // The middle of the line, (50, -50), projected to the pixel where it is seen; a click at its
    // plan position could miss it.
    const int x = int(std::lround(double(Rd3changex(50, -50) - ViewOriginX) * Zoom / ScaleDenominator));
    const int y = int(std::lround(double(Rd3changeyz(50, -50, 0) - ViewOriginY) * Zoom / ScaleDenominator));
    EditCommand = ecPickEntity;
    PrevToolMode = tmLine;
    // One click finishes the command, so the line tool set above comes back and no edit command
    // remains.
    EXPECT_EQ(click(x, y), ReleaseFlow::End);
    EXPECT_FLOAT_EQ(BaseCoordAngle, 45);
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(EditCommand, ecNone);
    EXPECT_EQ(CrosshairOffScreen, 1);
}
