// The polyline and the polygon through the window's own pointer handlers:
// what the segments and edges store (group, look, marks, heights, macro
// lines), the orthogonal snap of a vertex, the clicks that would overflow
// the renderer's buffers, the fills of a polygon, and that no band is left
// on the screen after a click.
#include <QLineEdit>
#include <cmath>
#include "app/mainform.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/line_fixture.h"
#include "state/toolstate.h"
#include "state/projection3d.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "platform/beep.h"
#include "render/renderstate.h"
#include "tools/lines/polyline_state.h"
#include "state/rectangle_settings.h"
#include "window/mdichild.h"
#include "state/windowvars.h"

namespace {

class Polyline : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        Beep = 1;
    }
    void TearDown() override {
        FillBitmap = nullptr;
        LineToolFixture::TearDown();
    }
    void rightClick(int x, int y) {
        w->Image1MouseDown(Qt::RightButton, ssRight, x, y);
        release(Qt::RightButton, x, y);
    }
    // The vertices clicked with the pointer moving onto each, the last by a right click.
    std::vector<TDrawEntity*> draw(int32_t mode, const std::vector<TPoint>& vertices) {
        const size_t before = entities().size();
        choose(mode);
        for (size_t k = 0; k < vertices.size(); ++k) {
            const TPoint p = vertices[k];
            if (k) moveTo(p.x + 1, p.y + 1), moveTo(p.x, p.y);
            if (k + 1 < vertices.size()) click(p.x, p.y);
            else rightClick(p.x, p.y);
        }
        return madeSince(before);
    }
};

TEST_F(Polyline, TheLookOfItsSegments) {
    struct Row {
        const char* title;
        uint8_t aux, poly;
        TColor colour;
        int32_t lineType, width, layer;
        bool chained;
    } rows[] = {
        {"the pen", 0, 0, 0xFF, 3, 2, 1, true},
        {"the auxiliary type on its layer", 1, 0, 0x808080, 13, 1, 5, true},
        {"depoly: lines of their own", 0, 1, 0xFF, 3, 2, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        PenColour = 0xFF, LineStyle = 2, PenWidth = 2, CurrentLayer = 1, SpecialLayers[7] = 5;
        AuxLineTypeSelected = r.aux, depoly = r.poly;
        const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
        const auto made = draw(tmPolyline, {{100, 100}, {200, 100}, {200, 200}, {100, 220}});
        ASSERT_EQ(made.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const TDrawEntity& e = *made[k];
            EXPECT_EQ(e.Colour, r.colour);
            EXPECT_EQ(e.LineType, r.lineType);
            EXPECT_EQ(e.Width, r.width);
            EXPECT_EQ(e.Layer, r.layer);
            EXPECT_EQ(e.FillColour, r.chained ? (k < 2 ? -int32_t(k + 1) : 3) : 0);
            EXPECT_EQ(e.WorkMark, 0);
            EXPECT_EQ(e.SavedColour, 0u);
            EXPECT_EQ(e.Step, step + int32_t(k) + 1) << "one generation a click";
            EXPECT_EQ(e.ShapeNo, shape + 1) << "one shape for the polyline";
        }
    }
}

// A chain of one line is drawn, by the incremental draw and by a full
// repaint alike, and so is what an undo leaves of a longer one.
TEST_F(Polyline, AChainOfOneLineIsDrawn) {
    PenColour = 0xFF;
    auto redAt = [&](int x, int y) {
        return (w->BackImage->Image().pixel(x + OffsetX(), y + OffsetY()) & 0xFFFFFF) == 0xFF0000;
    };
    const auto made = draw(tmPolyline, {{100, 100}, {200, 100}});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->FillColour, 1);
    EXPECT_TRUE(redAt(150, 100));
    ViewRebuild = 1;
    w->Image1Paint();
    EXPECT_TRUE(redAt(150, 100));

    draw(tmPolyline, {{100, 200}, {200, 200}, {200, 250}});
    w->UndoGo();
    ViewRebuild = 1;
    w->Image1Paint();
    EXPECT_TRUE(redAt(150, 200));
    EXPECT_FALSE(redAt(200, 225));
}

// A first vertex snapped in a group keeps it while the scales agree; a
// group of another scale gives the current group.
TEST_F(Polyline, TheGroupOfTheSnappedFirstVertex) {
    const float own = GroupScale[CurrentGroup];
    for (const float scale : {own, 2 * own}) {
        SCOPED_TRACE(scale);
        // The window keeps the working view in step with the drawing's.
        GroupScale[3] = DrawingGroupScales[d][3] = scale;
        // Away from the line before, which the clicks would snap to.
        const int y = scale == own ? 100 : 200;
        choose(tmPolyline);
        press(100, y);
        SnapHitFirst = 1, SnapFirstX = 100, SnapFirstY = float(y), SnapFirstGroup = 3;
        release(Qt::LeftButton, 100, y);
        moveTo(200, y);
        const size_t before = entities().size();
        rightClick(200, y);
        const auto made = madeSince(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->Group, scale == own ? 3 : CurrentGroup);
    }
}

// With the orthogonal snap every 90 degrees: 30 pixels right and 10 down
// is horizontal, and the exact diagonal takes the first direction.
TEST_F(Polyline, TheOrthogonalSnapOfAVertex) {
    SnapOrtho = 1, OrthoSnapCount = 4, BaseCoordAngle = 0;
    for (const int32_t mode : {tmPolyline, tmPolygon}) {
        SCOPED_TRACE(mode);
        const auto made = draw(mode, {{100, 100}, {130, 110}, {150, 120}, {150, 150}});
        ASSERT_GE(made.size(), 3u);
        EXPECT_FLOAT_EQ(made[0]->Y2, unitsY(100));
        EXPECT_FLOAT_EQ(made[0]->X2, unitsX(130));
        EXPECT_FLOAT_EQ(made[1]->X2, unitsX(150)) << "the diagonal goes horizontal";
        EXPECT_FLOAT_EQ(made[1]->Y2, unitsY(100));
        EXPECT_FLOAT_EQ(made[2]->X2, unitsX(150));
        EXPECT_FLOAT_EQ(made[2]->Y2, unitsY(150));
    }
}

// The Z box is read before the click changes anything.
TEST_F(Polyline, TheHeightFromTheZBoxOrNoClickAtAll) {
    w->Edit3->setEnabled(true);
    w->Edit3->setText("1200");
    auto made = draw(tmPolyline, {{100, 100}, {200, 100}});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->Z1, -1200);
    EXPECT_FLOAT_EQ(made[0]->Z2, -1200);

    choose(tmPolyline);
    click(100, 100);
    const int32_t step = DrawingStep[d], count = VertexCount;
    const size_t before = entities().size();
    moveTo(200, 100);
    w->Edit3->setText("abc");
    click(200, 100);
    EXPECT_EQ(StatusText(), "数値入力エラー");
    EXPECT_EQ(entities().size(), before);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(VertexCount, count);
    EXPECT_EQ(FirstPointTaken, 1);
}

TEST_F(Polyline, TheMacroLineOfASegment) {
    // One drawing unit a pixel from the corner, 2.469 to reach 1234.5 in 500 pixels.
    DrawingScale[d] = 2.469f;
    DrawingZoom[d] = {1, 0};
    DrawingViewX[d] = {0, 0};
    DrawingViewY[d] = {0, 0};
    LoadDrawingView(d);
    MacroRecording = 1;
    DrawingShapeCounter[d] = 6;
    draw(tmPolyline, {{0, 0}, {500, 0}});
    EXPECT_EQ(memoLines(), std::vector<std::string>{"7:LINE(0,0.00,0.00,1234.50,0.00,0.00,0.00)"});
}

// The pen drawn over the background stays visible: the segment on the screen is inverted.
TEST_F(Polyline, APenOfTheBackgroundDrawsInverted) {
    PenColour = BackColour;
    choose(tmPolyline);
    click(100, 100);
    moveTo(200, 100);
    click(200, 100);
    EXPECT_EQ(w->image1->Canvas()->Pen.Mode, pmNotCopy);
}

// A click that would leave no room for the closing right click beeps and does nothing.
TEST_F(Polyline, ClicksPastTheBuffersAreRefused) {
    choose(tmPolyline);
    click(100, 100);
    moveTo(200, 100);
    click(200, 100);
    VertexCount = 7199;
    const size_t before = entities().size();
    const int32_t beeps = BeepsSounded;
    moveTo(200, 200);
    click(200, 200);
    EXPECT_EQ(entities().size(), before);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    rightClick(200, 200);
    EXPECT_EQ(entities().size(), before + 1) << "the closing click makes the 7,200th";

    choose(tmPolygon);
    click(100, 100);
    VertexCount = PolyVertexCount - 2;
    moveTo(200, 100);
    click(200, 100);
    EXPECT_EQ(VertexCount, PolyVertexCount - 2);
    EXPECT_EQ(BeepsSounded, beeps + 2);
    rightClick(200, 120);
    EXPECT_EQ(VertexCount, PolyVertexCount - 1) << "the closing click takes the 256th vertex";
}

TEST_F(Polyline, APolygonByFillPolygonSwitchAndAuxiliaryType) {
    TBitmap bitmap;
    FillBitmap = &bitmap;
    BrushPattern = 0, BrushColour = 0xFF00, PatternBitmapSize = -1;
    MacroRecording = 1;
    const std::vector<TPoint> triangle = {{100, 100}, {300, 120}, {150, 250}};
    struct Row {
        const char* title;
        uint8_t fill, poly, aux;
        size_t faces;
    } rows[] = {
        {"brush", 0, 0, 0, 3}, {"bitmap", 1, 0, 0, 3}, {"depoly", 0, 1, 0, 0}, {"auxiliary", 0, 0, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        FillMode = r.fill, depoly = r.poly, AuxLineTypeSelected = r.aux;
        w->MacroMemo->clear();
        const int32_t pictures = DrawingPictureCounter[d];
        const auto made = draw(tmPolygon, triangle);
        ASSERT_EQ(made.size(), r.faces + 3);
        EXPECT_EQ(memoLines().size(), 3u) << "macro lines for the outline only";
        for (size_t k = 0; k < r.faces; ++k) {
            EXPECT_EQ(made[k]->Kind, r.fill ? ekFilledEdge : ekLine);
            EXPECT_EQ(made[k]->BrushStyle, r.fill ? 0 : 1);
            EXPECT_EQ(made[k]->FillColour, r.fill ? DrawingPictureCounter[d] : 0xFF00);
        }
        for (size_t k = r.faces; k < made.size(); ++k) EXPECT_EQ(made[k]->PolyIndex, r.poly ? 0 : (k - r.faces < 2 ? -int32_t(k - r.faces + 1) : 3));
        EXPECT_EQ(DrawingPictureCounter[d], pictures + (r.fill == 1 ? 1 : 0));
        if (r.fill == 1) {
            const TBitmapItem* item = nullptr;
            for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) item = &b;
            ASSERT_TRUE(item);
            EXPECT_EQ(item->TileMode, 1);
            EXPECT_FLOAT_EQ(item->X1, unitsX(100));
            EXPECT_FLOAT_EQ(item->Y1, unitsY(100));
            EXPECT_FLOAT_EQ(item->X2, unitsX(300));
            EXPECT_FLOAT_EQ(item->Y2, unitsY(250));
        }
    }
}

// A picked figure whose face has no edge -1 is bridged from where its first
// face edge starts.
TEST_F(Polyline, ACutOutWithoutAFirstEdgeBridgesFromTheFirstFace) {
    BrushPattern = 0, FillMode = 0;
    draw(tmPolygon, {{100, 100}, {300, 100}, {300, 250}, {100, 250}});
    StartTool(EditCommandStart(ecPolygonCutOut));
    moveTo(100, 170);
    click(100, 170);
    ASSERT_EQ(ToolMode, tmPolygon);
    // The first face copy starts at (300, 100) once the edges are renumbered.
    for (TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer)) c.PolyIndex = c.PolyIndex == -1 ? -7 : c.PolyIndex;
    bool moved = false;
    for (TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer))
        if (!moved && (c.SavedColour == 0x1FFFFFFF)) std::swap(c.X1, c.X2), std::swap(c.Y1, c.Y2), moved = true;
    const size_t before = entities().size();
    click(150, 150);
    moveTo(200, 150);
    click(200, 150);
    moveTo(175, 200);
    rightClick(175, 200);
    const auto made = madeSince(before);
    ASSERT_GE(made.size(), 5u);
    EXPECT_FLOAT_EQ(made[4]->X1, unitsX(300));
    EXPECT_FLOAT_EQ(made[4]->Y1, unitsY(100));
    EXPECT_FLOAT_EQ(made[4]->X2, unitsX(150));
    EXPECT_EQ(made[4]->PolyIndex, -5);
}

// A sliver of a fan triangle whose radicand rounds below zero adds nothing
// and leaves the area finite.
TEST_F(Polyline, AThinFanTriangleCountsAsNone) {
    StartTool(EditCommandStart(ecMeasureArea));
    moveTo(590, 390);
    for (const TPoint p : {TPoint{100, 100}, TPoint{300, 101}, TPoint{500, 102}}) moveTo(p.x, p.y), click(p.x, p.y);
    EXPECT_TRUE(std::isfinite(MeasuredArea));
    EXPECT_LT(std::fabs(MeasuredArea), 2.6e5f);
}

// What each band draws after a move, read from the canvas and the band's points.
TEST_F(Polyline, TheFormsOfTheBands) {
    TCanvas& c = *w->image1->Canvas();
    // The double polyline after its first vertex: only the base line, when it is shown.
    DoubleAllFigures = 1, WLineShowBaseLine = 0;
    choose(tmPolyline);
    click(100, 100);
    moveTo(200, 130);
    EXPECT_TRUE(paintBoxShowsTheBackImage());
    WLineShowBaseLine = 1;
    moveTo(210, 130);
    EXPECT_FALSE(paintBoxShowsTheBackImage());
    EXPECT_EQ(c.Pen.Color, 0x808080u);
    EXPECT_EQ(c.Pen.Style, psDashDot);
    // Straight on past the third vertex: the sides are parallel and not drawn.
    WLineShowBaseLine = 0;
    click(210, 130);
    moveTo(320, 160);
    click(320, 160);
    ASSERT_EQ(DoublePolyStage, 2);
    moveTo(430, 190);
    EXPECT_TRUE(paintBoxShowsTheBackImage());
    rightClick(430, 190);
    DoubleAllFigures = 0;

    // Measuring draws red dots, whatever the pen.
    StartTool(EditCommandStart(ecMeasureDistance));
    moveTo(590, 390);
    click(100, 300);
    moveTo(200, 320);
    EXPECT_EQ(c.Pen.Color, TColor(clRed));
    EXPECT_EQ(c.Pen.Style, psDot);
    rightClick(200, 320);

    // A polygon of its first vertex alone runs there and back; a pen of the
    // background is drawn grey.
    PenColour = BackColour;
    choose(tmPolygon);
    click(100, 100);
    moveTo(150, 120);
    EXPECT_EQ(PreviewPoints[0], (TPoint{100, 100}));
    EXPECT_EQ(PreviewPoints[1], (TPoint{150, 120}));
    EXPECT_EQ(PreviewPoints[255], (TPoint{150, 120}));
    EXPECT_EQ(c.Pen.Color, 0x808080u);
    rightClick(150, 120);
}

// After every click and finish of each form of band the paint box shows the
// back image, and the back image is a fresh repaint: no band is left behind.
TEST_F(Polyline, NoBandLeavesATrail) {
    struct Row {
        const char* title;
        int32_t mode, command;
        uint8_t doubled, baseLine, aux, ortho;
        TColor pen;
    } rows[] = {
        {"polyline", tmPolyline, ecNone, 0, 0, 0, 0, 0xFF},
        {"polyline, orthogonal", tmPolyline, ecNone, 0, 0, 0, 1, 0xFF},
        {"double polyline", tmPolyline, ecNone, 1, 0, 0, 0, 0xFF},
        {"double polyline with its base line", tmPolyline, ecNone, 1, 1, 0, 0, 0xFF},
        {"distance", tmPolyline, ecMeasureDistance, 0, 0, 0, 0, 0xFF},
        {"polygon", tmPolygon, ecNone, 0, 0, 0, 0, 0xFF},
        {"polygon, a pen of the background", tmPolygon, ecNone, 0, 0, 0, 0, 0xFFFFFF},
        {"polygon, auxiliary", tmPolygon, ecNone, 0, 0, 1, 1, 0xFF},
        {"area", tmPolygon, ecMeasureArea, 0, 0, 0, 0, 0xFF},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        // Each form on an empty drawing of its own.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        ViewRebuild = 1;
        w->Image1Paint();
        DoubleAllFigures = r.doubled, WLineShowBaseLine = r.baseLine, AuxLineTypeSelected = r.aux;
        SnapOrtho = r.ortho, OrthoSnapCount = 4, PenColour = r.pen, BackColour = 0xFFFFFF;
        DoubleLineLeftOffset = DoubleLineRightOffset = 300;
        if (r.command == ecNone) choose(r.mode);
        else StartTool(EditCommandStart(r.command)), moveTo(590, 390);
        const std::vector<TPoint> clicks = {{100, 100}, {230, 130}, {260, 250}, {120, 280}};
        for (size_t k = 0; k < clicks.size(); ++k) {
            const TPoint p = clicks[k];
            moveTo(p.x - 20, p.y + 7);
            moveTo(p.x, p.y);
            if (k + 1 < clicks.size()) click(p.x, p.y);
            else rightClick(p.x, p.y);
            // Measured segments stay on the screen as marks while the measurement goes on.
            if (r.command == ecMeasureDistance && k + 1 < clicks.size()) continue;
            EXPECT_TRUE(paintBoxShowsTheBackImage()) << "after click " << k;
            EXPECT_TRUE(screenShowsTheDrawing()) << "after click " << k;
        }
        // Undo while a polygon is open takes its band away with its vertex.
        if (r.mode == tmPolygon) {
            click(100, 100);
            moveTo(200, 150);
            click(200, 150);
            moveTo(250, 200);
            w->UndoGo();
            EXPECT_EQ(VertexCount, 0);
            EXPECT_TRUE(paintBoxShowsTheBackImage()) << "after the undo";
            moveTo(260, 210);
            rightClick(260, 210);
            EXPECT_TRUE(paintBoxShowsTheBackImage()) << "after the close";
        }
    }
}

}  // namespace
