// What every rubber band shares: the erase count, the not-xor pens, the
// moving ends under the orthogonal constraint, and the points the door,
// opening and hatch tools get in pixels before they draw.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

using Preview = DrawingWindowFixture;

// One end of a rubber band in pixels; the table below uses -1, -1 for an end that must not be
// written.
struct End {
    float x, y;
};

}  // namespace

// The off-screen flag adds a second pass in both forms. The skip flag adds one in the one-shot
// form alone, which also clears it; the cover form ignores it and leaves it set, as the row 0, 1
// with one pass shows.
TEST(PreviewErase, OneShotFormUsesUpTheSkipFlagCoverFormLeavesIt) {
    struct Row {
        uint8_t offScreen, skipOnce;
        EraseForm form;
        uint8_t passes, skipAfter;
    };
    const Row rows[] = {
        {0, 0, EraseForm::OneShot, 1, 0}, {1, 0, EraseForm::OneShot, 2, 0}, {0, 1, EraseForm::OneShot, 2, 0},
        {0, 0, EraseForm::Cover, 1, 0},   {1, 0, EraseForm::Cover, 2, 0},   {0, 1, EraseForm::Cover, 1, 1},
        {1, 1, EraseForm::Cover, 2, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.offScreen) << int(r.skipOnce) << int(r.form));
        PreviewOffScreen = r.offScreen;
        PreviewEraseSkipOnce = r.skipOnce;
        EXPECT_EQ(CountErasePasses(r.form), r.passes);
        // The count is returned and also kept in ErasePasses; both must agree.
        EXPECT_EQ(ErasePasses, r.passes);
        EXPECT_EQ(PreviewEraseSkipOnce, r.skipAfter);
    }
}

// A not-xor pen stores not (pen xor pixel), and doing that twice with the same pen gives the pixel
// back. The test draws the same shapes twice for each pen and compares the whole image.
TEST_F(Preview, EachPenDrawnTwiceLeavesThePixelsAsTheyWere) {
    struct Row {
        PreviewPen pen;
        uint8_t aux;
        int32_t style;
        TColor colour;
        TPenStyle drawnStyle;
        int width;
    };
    const Row rows[] = {
        {PreviewPen::Attribute, 0, psDash, 0x3366CC, psDash, 3},
        {PreviewPen::Attribute, 1, psDash, 0x808080, psDot, 1},
        {PreviewPen::Attribute, 0, psClear, 0x3366CC, psClear, 3},
        {PreviewPen::AttributeVisible, 0, psClear, 0x808080, psSolid, 1},
        {PreviewPen::AttributeVisible, 0, psDashDot, 0x3366CC, psDashDot, 3},
        {PreviewPen::Guide, 0, psSolid, 0x808080, psDot, 1},
        {PreviewPen::DoubleLine, 1, psClear, 0x808080, psSolid, 1},
        {PreviewPen::DoubleLineCentre, 0, psSolid, 0x808080, psDashDot, 1},
    };
    // A reference, so the pen set by the preview code is the one of the paint box's canvas and not
    // of a copy.
    TCanvas& c = *w->image1->Canvas();
    // A background of every shade, so that no pixel hides what the pen did.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) c.SetPixels(x, y, RGBColor(uint8_t(x * 2), uint8_t(y * 2), uint8_t(x + y)));
    PenColour = 0x3366CC;
    PenWidth = 3;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.pen) << " aux " << int(r.aux) << " style " << r.style);
        AuxLineTypeSelected = r.aux;
        LineStyle = r.style;
        // Starts every row from a plain copying pen, so the not-xor mode expected at the end must
        // have been set by SetPreviewPen.
        c.Pen.Mode = pmCopy;
        // A deep copy: the drawing that follows must not change the image it is compared with.
        const QImage before = w->image1->Image().copy();
        for (int pass = 0; pass < 2; ++pass) {
            SetPreviewPen(c, r.pen);
            const TPoint pts[4] = {{10, 10}, {100, 30}, {40, 110}, {10, 10}};
            c.Polyline(pts, 4);
            c.Rectangle(20, 20, 90, 80);
            // After one pass the image must differ, or the comparison at the end would hold for a
            // pen that draws nothing. A clear pen is left out because its lines do not show.
            if (pass == 0 && r.drawnStyle != psClear) {
                EXPECT_NE(w->image1->Image(), before);
            }
        }
        EXPECT_EQ(c.Pen.Mode, pmNotXor);
        EXPECT_EQ(c.Pen.Color, r.colour);
        EXPECT_EQ(c.Pen.Style, r.drawnStyle);
        EXPECT_EQ(c.Pen.Width, r.width);
        EXPECT_EQ(w->image1->Image(), before);
    }
}

TEST(PreviewEnds, TheConstraintTurnsTheEndOntoTheNearestSnapDirection) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        TPoint last;
        int x, y;
        End oldEnd, newEnd;
    };
    // At 60 degrees the foot lies 50 * sin 60 = 43.3 along the line, which is 21.65 across and
    // 37.5 down, so the end expected is (121.65, 137.5).
    const float r3 = std::sqrt(3.0f) / 2 * 25;   // the 60-degree foot of a point 50 below the base
    // The base is (100, 100) in all rows. In the first, the old pointer is 10 across and 3 down
    // and lands on (110, 100); the new one is 3 across and 10 down and lands on (100, 110). For
    // the turned square, the offset (7, 8) measures 10.06 and 3.43 along the turned axes; the
    // larger is the side, and the far corner comes out at (3.68, 13.75) from the base.
    const Row rows[] = {
        {"4 directions: horizontal nearer", [] { ToolMode = tmLine; }, {110, 103}, 103, 110, {110, 100}, {100, 110}},
        {"4 directions: a tie keeps the horizontal", [] { ToolMode = tmLine; }, {105, 105}, 95, 95, {105, 100}, {95, 100}},
        {"6 directions have no vertical", [] { ToolMode = tmPolyline, OrthoSnapCount = 6; }, {100, 150}, 100, 150,
         {100 + r3, 137.5f}, {100 + r3, 137.5f}},
        {"base angle 30: the turned horizontal", [] { ToolMode = tmLine, BaseCoordAngle = 30; }, {150, 71}, 150, 71,
         {150.0574f, 71.0994f}, {150.0574f, 71.0994f}},
        {"rectangle turned by its first side", [] { ToolMode = tmRectangle, RotateStepAsked = 1, RectSideX = RectSideY = 1; },
         {110, 109}, 110, 109, {109.5f, 109.5f}, {109.5f, 109.5f}},
        {"arc follows the pointer", [] { ToolMode = tmArc; }, {110, 103}, 120, 131, {110, 103}, {120, 131}},
        {"text keeps both ends", [] { ToolMode = tmTextPlacement; }, {110, 103}, 120, 131, {-1, -1}, {-1, -1}},
        {"square: the side from the base", [] { ToolMode = tmSquare; }, {130, 100}, 130, 100, {130, 70}, {130, 70}},
        {"square in a frame turned by 30", [] { ToolMode = tmSquareByCentre, BaseCoordAngle = 30; },
         {107, 108}, 107, 108, {103.683f, 113.745f}, {103.683f, 113.745f}},
        {"square on an axis of the turned frame keeps its ends", [] { ToolMode = tmSquare, BaseCoordAngle = 30; },
         {100, 100}, 100, 100, {-1, -1}, {-1, -1}},
        {"without the orthogonal snap the ends follow", [] { ToolMode = tmLine, SnapOrtho = 0; }, {110, 103}, 120, 131,
         {110, 103}, {120, 131}},
        {"a moved selection keeps its ends", [] { ToolMode = tmEditCommand, EditCommand = ecMove, EditPicked = 1; },
         {110, 103}, 120, 131, {-1, -1}, {-1, -1}},
        {"an edit command without its objects follows", [] { ToolMode = tmEditCommand, EditCommand = ecMove; },
         {110, 103}, 120, 131, {110, 103}, {120, 131}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows change globals such as the base angle and the number of directions, so each
        // starts from a full reset.
        ResetProgramState();
        SnapOrtho = 1;
        OrthoSnapCount = 4;
        BasePointX = BasePointY = 100;
        // Marks the ends as not yet computed; the rows that keep their ends expect to find this -1
        // again.
        OldEndX = OldEndY = NewEndX = NewEndY = -1;
        // After the defaults, because some rows replace them: one uses 6 directions, another turns
        // the orthogonal snap off.
        r.arrange();
        // The old end is worked out from the last pointer and the new end from the arguments, both
        // under the same constraint.
        LastPointer = r.last;
        ComputeMovingEnds(r.x, r.y);
        EXPECT_NEAR(OldEndX, r.oldEnd.x, 0.01);
        EXPECT_NEAR(OldEndY, r.oldEnd.y, 0.01);
        EXPECT_NEAR(NewEndX, r.newEnd.x, 0.01);
        EXPECT_NEAR(NewEndY, r.newEnd.y, 0.01);
    }
    ResetProgramState();
}

// A side of (0, 0) has no direction to turn by, and (0, 5) is a quarter turn, which maps the four
// directions onto themselves. Both must therefore give the unturned result: (30, 2) goes to (30,
// 0) and (3, 40) to (0, 40).
TEST(PreviewEnds, ARectangleWithoutAFirstSideIsConstrainedUnturnedOrAQuarterTurned) {
    ResetProgramState();
    SnapOrtho = 1;
    ToolMode = tmRectangleByCentre;
    RotateStepAsked = 1;
    BasePointX = 0, BasePointY = 0;
    LastPointer = TPoint{3, 40};
    // Sides of no length: the ends keep to the base directions as unturned.
    for (float sideY : {0.0f, 5.0f}) {
        RectSideX = 0;
        RectSideY = sideY;
        EXPECT_NO_THROW(ComputeMovingEnds(30, 2));
        EXPECT_NEAR(NewEndX, 30, 1e-3);
        EXPECT_NEAR(NewEndY, 0, 1e-3);
        EXPECT_NEAR(OldEndX, 0, 1e-3);
        EXPECT_NEAR(OldEndY, 40, 1e-3);
    }
    ResetProgramState();
}

TEST(PreviewConversions, DoorsAndHatchesGetTheirPointsInPixels) {
    ResetProgramState();
    // 1/100, 2 pixels a millimetre, origin (1000, 500), current group at scale 2.
    ScaleDenominator = 100;
    Zoom = 2;
    ViewOriginX = 1000;
    ViewOriginY = 500;
    CurrentGroup = 3;
    GroupScale[3] = 2;
    // The inverse of the pixel-to-drawing step: take off the origin over group scale 2, divide by
    // 100 / 2 = 50, multiply by zoom 2. For example 600 with origin 1000 gives 100 / 50 * 2 = 4.
    auto px = [](float v, float origin) { return (v - origin / 2) / 50 * 2; };

    for (const int32_t tool : {tmDoor, tmPlanOpening, tmSectionOpening}) {
        SCOPED_TRACE(tool);
        ToolMode = tool;
        // Cleared for each tool, since the results of the tool before would otherwise satisfy the
        // checks even if this one converted nothing.
        StepScreenX = StepScreenY = 0;
        PickLine = {};
        RefPoint1X = 600, RefPoint1Y = 300, RefPoint2X = 700, RefPoint2Y = 350, RefPoint3X = 800, RefPoint3Y = 400;
        ConvertBeforeDispatch();
        EXPECT_FLOAT_EQ(StepScreenX, px(600, 1000));
        EXPECT_FLOAT_EQ(StepScreenY, px(300, 500));
        // The second and third reference points fill PickLine as x, y, x, y: here 8, 4, 12 and 6
        // pixels.
        EXPECT_FLOAT_EQ(PickLine[0], px(700, 1000));
        EXPECT_FLOAT_EQ(PickLine[1], px(350, 500));
        EXPECT_FLOAT_EQ(PickLine[2], px(800, 1000));
        EXPECT_FLOAT_EQ(PickLine[3], px(400, 500));
    }

    ToolMode = tmHatching;
    // With a count of 2 the vertices 0 to 2 are converted, the last index included: x becomes 20,
    // 24 and 28, y becomes 30, 34 and 38.
    HatchVertexCount = 2;
    for (int k = 0; k < 4; ++k) BoundaryWorldX[k] = BoundaryWorldY[k] = 1000 + 100 * k;
    // One past the last converted vertex; it must keep its -7, which shows that the loop stops at
    // the count although a boundary point exists there.
    VertexX[3] = VertexY[3] = -7;
    ConvertBeforeDispatch();
    for (int k = 0; k <= 2; ++k) {
        EXPECT_FLOAT_EQ(VertexX[k], px(1000 + 100 * k, 1000)) << k;
        EXPECT_FLOAT_EQ(VertexY[k], px(1000 + 100 * k, 500)) << k;
    }
    EXPECT_EQ(VertexX[3], -7);
    ResetProgramState();
}
