// The point tool: each click a point of the current kind, its own shape and
// undo step, the offsets turned by the base angle; while an external program
// asks for points, a click is handed to it instead.
#include <QLineEdit>
#include "state/workingview.h"
#include "input/line_fixture.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "state/projection3d.h"

namespace {

using PointTool = LineToolFixture;

}  // namespace

TEST_F(PointTool, EachClickMakesAPointOfItsOwnShapeAndStep) {
    choose(tmPoint);
    EXPECT_EQ(statusText(), "");
    PointKind = 4;
    PenColour = 0x00AA00;
    MacroRecording = 1;
    // Both counters are read before the first click, so click k must store the old value plus 1 +
    // k. Two points sharing a step would be undone together.
    const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
    click(100, 100);
    click(200, 150);
    const auto all = entities();
    ASSERT_EQ(all.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const TDrawEntity& p = *all[size_t(k)];
        EXPECT_EQ(p.Kind, ekPoint);
        EXPECT_EQ(p.LineType, 4);
        EXPECT_EQ(p.Colour, 0x00AA00u);
        EXPECT_EQ(p.FillColour, 0x00AA00);
        EXPECT_EQ(p.Width, 1);
        EXPECT_EQ(p.BrushStyle, 1);
        EXPECT_EQ(p.DrawState, 0);
        EXPECT_EQ(p.Step, step + 1 + k);
        EXPECT_EQ(p.ShapeNo, shape + 1 + k);
        // A point uses only X1 and Y1; the second end and both heights must stay zero.
        for (float v : {p.X2, p.Y2, p.Z1, p.Z2}) EXPECT_EQ(v, 0);
    }
    EXPECT_FLOAT_EQ(all[1]->X1, unitsX(200));
    EXPECT_FLOAT_EQ(all[1]->Y1, unitsY(150));
    // The fixture's view has 50 drawing units a pixel from (1000, 500), so pixel (200, 150) gives
    // 200 * 50 + 1000 = 11000 and 150 * 50 + 500 = 8000. The prefix is the point's own shape
    // number.
    EXPECT_EQ(memoLines(), (std::vector<std::string>{std::to_string(shape + 1) + ":DOT(6000.00,5500.00)",
                                                     std::to_string(shape + 2) + ":DOT(11000.00,8000.00)"}));
    EXPECT_EQ(statusText(), "");
    // The tool stays chosen after a click, which is why the second one needed no new choice.
    EXPECT_EQ(ToolMode, tmPoint);
}

TEST_F(PointTool, TheOffsetsTurnWithTheBaseAngle) {
    struct Row {
        float angle, dx, dy;
    };
    choose(tmPoint);
    w->Edit4->show();
    w->Edit5->show();
    // The offset (100, 0) is in drawing units, not pixels: turned by 90 degrees it becomes (0,
    // 100), by 180 degrees (-100, 0).
    for (const Row r : {Row{0, 100, 0}, Row{90, 0, 100}, Row{180, -100, 0}}) {
        SCOPED_TRACE(r.angle);
        BaseCoordAngle = r.angle;
        w->Edit4->setText("100");
        w->Edit5->setText("0");
        // Points of earlier rows stay in the drawing, so the count is taken afresh for each row.
        const size_t before = entities().size();
        click(100, 100);
        ASSERT_EQ(entities().size(), before + 1);
        EXPECT_NEAR(entities().back()->X1, unitsX(100) + r.dx, 1e-3);
        EXPECT_NEAR(entities().back()->Y1, unitsY(100) + r.dy, 1e-3);
    }
}

TEST_F(PointTool, PicksForAnExternalProgramAreNumberedAndMeasuredUpFromThePapersLowerLeft) {
    // The paper's lower-left corner at pixel (20, 300).
    DrawingViewX[d] = {-1000, 0};
    // Pixel row 300 falls on 14700 + 300 * 50 = 29700, the paper's lower edge, as Y grows
    // downwards in the drawing.
    DrawingViewY[d] = {29700 - 300 * 50, 0};
    LoadDrawingView(d);
    const struct {
        int x, y;
        // The second pick lies 100 pixels right of the corner and 50 above it, hence 5000 and
        // 2500; the height is counted upwards.
        const char* line;
    } picks[] = {{20, 300, "hp1 0.000000E+0000 0.000000E+0000"}, {120, 250, "hp2 5.000000E+0003 2.500000E+0003"}};
    w->MacroMemo->setPlainText("1:DOT(0.00,0.00)");
    for (const auto& p : picks) {
        // Each pick hands the mode back to the external command, so both modes must be set again
        // before the next click.
        ToolMode = tmPoint;
        PrevToolMode = tmExternalTransform;
        click(p.x, p.y);
        EXPECT_EQ(ToolMode, tmExternalTransform);
        EXPECT_EQ(PrevToolMode, tmEditCommand);
        EXPECT_EQ(ToolBusyFlag, 0);
    }
    EXPECT_EQ(w->ExchangeLines, (std::vector<std::string>{picks[0].line, picks[1].line}));
    EXPECT_EQ(memoLines(), std::vector<std::string>{"1:DOT(0.00,0.00)"}) << "a recording in the memo stays as it was";
    EXPECT_EQ(ExtTransformPicked, 2);
    EXPECT_TRUE(entities().empty());
}
