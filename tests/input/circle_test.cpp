// The circle tools: what one circle stores for each fill and the auxiliary
// line type, its macro line and offset; the double circle; the centre, the
// diameter with its constructions, the inscribed square and the three
// points as click tables in pixels; the circular cut-out.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <iterator>
#include "state/workingview.h"
#include "state/band.h"
#include "state/projection3d.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/line_fixture.h"
#include "input/pixel_view_fixture.h"
#include "state/movestate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "platform/beep.h"
#include "render/renderstate.h"
#include "state/rectangle_settings.h"
#include "window/undo.h"
#include "state/windowvars.h"

namespace {

struct Box {
    float x1, y1, x2, y2;
};

// One drawing unit a pixel, the origin at the paint box's corner.
class Circles : public PixelViewFixture {
public:
    void TearDown() override {
        FillBitmap = nullptr;
        FillMetafile = nullptr;
        PixelViewFixture::TearDown();
    }
    // The same with the tool chosen first.
    std::vector<TDrawEntity*> draw(int32_t mode, std::initializer_list<TPoint> points) {
        choose(mode);
        return clicks(points);
    }
    // A stored entity of the drawing as a reader would add it.
    void add(uint8_t kind, Box b, int32_t brush = 2) {
        TDrawEntity& t = entityTemplate(kind, DrawingStep[d]);
        t.X1 = b.x1, t.Y1 = b.y1, t.X2 = b.x2, t.Y2 = b.y2;
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.Colour = 0xFF;
        t.LineType = 1, t.Width = 1;
        t.BrushStyle = uint16_t(brush);
        t.DrawState = -1;
        AddEntityFromTemplate();
        w->ImageDraw2();
    }
    static void expectBox(const TDrawEntity& e, Box b, float near = 1e-3f) {
        EXPECT_NEAR(e.X1, b.x1, near);
        EXPECT_NEAR(e.Y1, b.y1, near);
        EXPECT_NEAR(e.X2, b.x2, near);
        EXPECT_NEAR(e.Y2, b.y2, near);
    }
    static std::vector<int> kinds(const std::vector<TDrawEntity*>& made) {
        std::vector<int> out;
        for (const TDrawEntity* e : made) out.push_back(e->Kind);
        return out;
    }
    static std::vector<int32_t> indexes(const std::vector<TDrawEntity*>& made) {
        std::vector<int32_t> out;
        for (const TDrawEntity* e : made) out.push_back(e->PolyIndex);
        return out;
    }
    size_t pictures() const {
        return size_t(std::distance(BitmapsOf(DrawingBitmaps[d]).begin(), BitmapsOf(DrawingBitmaps[d]).end()) +
                      std::distance(MetafilesOf(DrawingMetafiles[d]).begin(), MetafilesOf(DrawingMetafiles[d]).end()));
    }
};

}  // namespace

TEST_F(Circles, FacesByBrushFillAndAuxiliaryLineTheMacroLineAndTheOffset) {
    PenColour = 0xFF, LineStyle = 2, PenWidth = 3, BrushColour = 0xFF00;
    SpecialLayers[7] = 5;
    CurrentLayer = 2;
    TBitmap bitmap;
    FillBitmap = &bitmap;
    const struct {
        uint8_t brush, fill, aux;
        std::vector<int> kinds;   // the entities made, picture items aside
        size_t pictures;
    } rows[] = {
        {1, 0, 0, {ekCircle}, 0},
        {1, 1, 0, {ekFilledCircle, ekCircle}, 1},
        {0, 0, 0, {ekCircle, ekCircle}, 0},
        {0, 1, 1, {ekCircle}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "brush " << int(r.brush) << " fill " << int(r.fill) << " aux " << int(r.aux));
        BrushPattern = r.brush, FillMode = r.fill, AuxLineTypeSelected = r.aux;
        const size_t before = pictures();
        const int32_t step = DrawingStep[d];
        const auto made = draw(tmCircle, {{100, 50}, {125, 50}});
        EXPECT_EQ(kinds(made), r.kinds);
        EXPECT_EQ(pictures(), before + r.pictures);
        EXPECT_EQ(DrawingStep[d], step + 1);
        for (const TDrawEntity* e : made) {
            expectBox(*e, {75, 25, 125, 75});
            EXPECT_EQ(e->Step, step + 1);
            EXPECT_EQ(e->Z1, 0);
            EXPECT_EQ(e->Z2, 0);
        }
        const TDrawEntity& outline = *made.back();
        EXPECT_EQ(outline.Colour, r.aux ? 0x808080u : 0xFFu);
        EXPECT_EQ(outline.LineType, r.aux ? 13 : 3);
        EXPECT_EQ(outline.Layer, r.aux ? 5 : 2);
        if (made.size() == 2) {
            EXPECT_EQ(made[0]->Colour, 0x1FFFFFFFu);
            EXPECT_EQ(made[0]->BrushStyle, r.fill == 1 ? 0 : 1);
            EXPECT_EQ(made[0]->FillColour, r.fill == 1 ? DrawingPictureCounter[d] : 0xFF00);
        }
    }

    AuxLineTypeSelected = 0, BrushPattern = 1, FillMode = 0;
    MacroRecording = 1;
    DrawingShapeCounter[d] = 11;
    draw(tmCircle, {{100, 50}, {125, 50}});
    EXPECT_EQ(memoLines().back(), "12:ELLIPSE(0,100.00,50.00,25.00,1,0,360,0)");

    // The offset turned by the base angle reaches every stored point.
    w->Edit4->show();
    w->Edit4->setText("10");
    OffsetBoxX = 10, BaseCoordAngle = 90;
    const auto shifted = draw(tmCircle, {{100, 50}, {125, 50}});
    ASSERT_EQ(shifted.size(), 1u);
    expectBox(*shifted[0], {75, 35, 125, 85});
}

TEST_F(Circles, DoubleCirclesBaseRingAndOutlinesOrTwoShapesUnderDepoly) {
    DoubleAllFigures = 1, DoubleLineLeftOffset = 10, DoubleLineRightOffset = 5;
    WLineShowBaseLine = 1, FillMode = 0, BrushPattern = 1;
    MacroRecording = 1;
    const int32_t shape = DrawingShapeCounter[d];
    auto made = draw(tmCircle, {{100, 100}, {150, 100}});
    EXPECT_EQ(kinds(made), (std::vector<int>{ekCircle, ekArc, ekLine, ekArc, ekLine, ekCircle, ekCircle}));
    EXPECT_EQ(made[0]->Colour, 0x808080u);
    EXPECT_EQ(made[0]->LineType, 4);
    expectBox(*made[0], {50, 50, 150, 150});
    EXPECT_EQ(indexes(made), (std::vector<int32_t>{0, -1, -2, -3, 4, 0, 0}));
    // Ring: the outer arc, across at the right to the inner one and back.
    EXPECT_FLOAT_EQ(made[1]->X2, 60);
    EXPECT_FLOAT_EQ(made[1]->Z2, 360);
    expectBox(*made[2], {160, 100, 145, 100});
    EXPECT_FLOAT_EQ(made[3]->X2, 45);
    expectBox(*made[5], {40, 40, 160, 160});
    expectBox(*made[6], {55, 55, 145, 145});
    for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, shape + 1);
    EXPECT_EQ(memoLines().size(), 2u);

    // Under depoly: no ring, the inner outline a shape of its own.
    depoly = 1, WLineShowBaseLine = 0;
    made = draw(tmCircle, {{100, 100}, {150, 100}});
    EXPECT_EQ(kinds(made), (std::vector<int>{ekCircle, ekCircle}));
    EXPECT_EQ(made[1]->ShapeNo, made[0]->ShapeNo + 1);

    // An inner offset beyond the radius turns its box over.
    depoly = 0, DoubleLineRightOffset = 60;
    made = draw(tmCircle, {{100, 100}, {150, 100}});
    ASSERT_FALSE(made.empty());
    EXPECT_GT(made.back()->X1, made.back()->X2);
    EXPECT_FLOAT_EQ(made[2]->X2, 10);   // the inner arc's radius stays a size
}

TEST_F(Circles, ByCentreFromClicksTangentsAndALine) {
    SnapTangent = 1;
    const auto plain = draw(tmCircle, {{100, 100}, {130, 140}});
    ASSERT_EQ(plain.size(), 1u);
    expectBox(*plain[0], {50, 50, 150, 150});

    // A picked circle about (300, 100) of radius 50 from the centre (100, 100).
    add(ekCircle, {250, 50, 350, 150});
    const struct {
        const char* title;
        TPoint centre, pick;
        float radius;
    } rows[] = {
        {"the near half: touching from outside", {100, 100}, {251, 100}, 150},
        {"the far half: enclosing it", {100, 100}, {349, 100}, 250},
        {"concentric: the click's distance", {300, 100}, {349, 100}, 49},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const auto made = draw(tmCircle, {r.centre, r.pick});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NEAR((made[0]->X2 - made[0]->X1) / 2, r.radius, 1e-3);
        EXPECT_EQ(TangentCircleNext, 0);
        // Gone again, so that the next pick finds only the picked circle.
        w->UndoGo();
    }
    // An upright line at x 200: the foot of the perpendicular.
    add(ekLine, {200, 200, 200, 390});
    const auto touching = draw(tmCircle, {{150, 280}, {201, 350}});
    ASSERT_EQ(touching.size(), 1u);
    expectBox(*touching[0], {100, 230, 200, 330});
}

TEST_F(Circles, ByDiameterTheBandsEndAndTheConstructions) {
    DrawingZoom[d] = {2, 0};
    LoadDrawingView(d);
    auto made = draw(tmCircleByDiameter, {{100, 100}, {300, 100}});
    ASSERT_EQ(made.size(), 1u);
    expectBox(*made[0], {50, 0, 150, 100});
    DrawingZoom[d] = {1, 0};
    LoadDrawingView(d);

    // The release lands away from the band: the band's end counts.
    choose(tmCircleByDiameter);
    click(100, 100);
    moveTo(150, 100);
    moveTo(200, 100);
    size_t before = entities().size();
    click(210, 130);
    made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    expectBox(*made[0], {100, 50, 200, 150});

    // A length alone lands on the band, and both boxes are emptied.
    InputPhase = 2;
    moveTo(20, 300);
    click(20, 300);
    w->Edit1->setEditText("60");
    moveTo(100, 300);
    moveTo(101, 300);
    before = entities().size();
    click(101, 300);
    made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    expectBox(*made[0], {20, 270, 80, 330});
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
    EXPECT_TRUE(w->Edit2->currentText().isEmpty());
}

TEST_F(Circles, ByDiameterTouchingAPickedCircle) {
    SnapTangent = 1;
    // A circle about (400, 150) of radius 50, the first end at (150, 150).
    add(ekCircle, {350, 100, 450, 200});
    const struct {
        const char* title;
        TPoint pick;
        Box box;
    } picks[] = {
        {"near half: touching from outside", {351, 150}, {150, 50, 350, 250}},
        {"far half: enclosing it", {449, 150}, {150, 0, 450, 300}},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.title);
        const auto made = draw(tmCircleByDiameter, {{150, 150}, p.pick});
        ASSERT_EQ(made.size(), 1u);
        expectBox(*made[0], p.box);
        w->UndoGo();
    }
}

TEST_F(Circles, ByDiameterAgainstLines) {
    SnapTangent = 1;
    // IV: an upright line at x 300 from (100, 100).
    add(ekLine, {300, 20, 300, 380});
    auto made = draw(tmCircleByDiameter, {{100, 100}, {301, 200}});
    ASSERT_EQ(made.size(), 1u);
    expectBox(*made[0], {100, 0, 300, 200});
    w->UndoGo();

    // V: the first end on a level line at y 200, the second on an upright
    // one at x 100, the band 20 across: the circle in their corner.
    add(ekLine, {150, 200, 450, 200});
    add(ekLine, {100, 20, 100, 180});
    choose(tmCircleByDiameter);
    press(250, 201);
    release(Qt::LeftButton, 250, 201);
    ASSERT_EQ(TangentLineFirst, 1);
    moveTo(250, 230);
    moveTo(250, 240);
    const size_t before = entities().size();
    press(101, 50);
    release(Qt::LeftButton, 101, 50);
    made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    expectBox(*made[0], {100, 160, 140, 200});
    EXPECT_EQ(TangentLineFirst, 0);
}

TEST_F(Circles, InscribedInTheSquareOfTheHorizontalDistance) {
    const struct {
        TPoint corner;
        Box box;
    } rows[] = {
        {{160, 110}, {100, 100, 160, 160}},
        {{160, 380}, {100, 100, 160, 160}},
        {{160, 40}, {100, 100, 160, 40}},
        {{40, 60}, {100, 100, 40, 40}},
    };
    for (const auto& r : rows) {
        const auto made = draw(tmInscribedCircle, {{100, 100}, r.corner});
        ASSERT_EQ(made.size(), 1u);
        expectBox(*made[0], r.box);
    }
    const int32_t step = DrawingStep[d];
    EXPECT_TRUE(draw(tmInscribedCircle, {{100, 100}, {160, 100}}).empty());
    EXPECT_EQ(statusText(), "円の厚みがありません。");
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(FirstPointTaken, 0);
}

TEST_F(Circles, ThroughThreePoints) {
    const struct {
        const char* title;
        uint8_t ortho;
        TPoint a, b, c;
        Box box;
    } rows[] = {
        {"a level chord", 0, {10, 100}, {110, 100}, {60, 150}, {10, 50, 110, 150}},
        {"an upright chord", 0, {100, 10}, {100, 110}, {150, 60}, {50, 10, 150, 110}},
        {"held to the level and the bisector", 1, {10, 100}, {110, 120}, {40, 180}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        SnapOrtho = r.ortho;
        const auto made = draw(tmThreePointCircle, {r.a, r.b, r.c});
        ASSERT_EQ(made.size(), 1u);
        if (r.ortho) {
            // Through (10, 100), (110, 100) and (60, 180): centre (60, 124.375).
            const float cy = 124.375f, rr = std::hypot(50.0f, 24.375f);
            expectBox(*made[0], {60 - rr, cy - rr, 60 + rr, cy + rr});
        } else {
            expectBox(*made[0], r.box);
        }
        EXPECT_EQ(ThreePointStep2, 0);
        EXPECT_EQ(ThreePointStep3, 0);
    }
    SnapOrtho = 0;
    // Three points on one line: no circle comes, and no generation.
    const int32_t step = DrawingStep[d];
    EXPECT_TRUE(draw(tmThreePointCircle, {{10, 10}, {50, 50}, {90, 90}}).empty());
    EXPECT_EQ(DrawingStep[d], step);
}

using CircleCutOut = Circles;

TEST_F(CircleCutOut, ABrushFilledCircleBecomesARingHoleByHole) {
    BrushPattern = 0, FillMode = 0;
    draw(tmCircle, {{200, 200}, {300, 200}});
    StartTool(EditCommandStart(ecCircleCutOut));
    moveTo(300, 200);
    click(300, 200);
    ASSERT_EQ(ToolMode, tmCircle);
    ASSERT_EQ(EditCommand2, ecCircleCutOut);
    MacroRecording = 1;
    const int32_t step = DrawingStep[d];
    auto made = clicks({{200, 180}, {220, 180}});
    ASSERT_EQ(ToolMode, tmCircle);
    // Face: the circle as a whole arc, the bridge, the hole, back; then the
    // circle's outline and the hole's.
    EXPECT_EQ(kinds(made), (std::vector<int>{ekArc, ekLine, ekArc, ekLine, ekCircle, ekCircle}));
    EXPECT_EQ(indexes(made), (std::vector<int32_t>{-1, -2, -3, 4, 0, 0}));
    expectBox(*made[1], {300, 200, 220, 180});
    EXPECT_FLOAT_EQ(made[2]->X2, 20);
    expectBox(*made[5], {180, 160, 220, 200});
    EXPECT_EQ(made[5]->Colour, PickColour);
    for (const TDrawEntity* e : made) EXPECT_EQ(e->Step, step + 1);
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_TRUE(memoLines().empty());

    // The next round cuts the rebuilt figure.
    made = clicks({{200, 240}, {210, 240}});
    EXPECT_EQ(indexes(made), (std::vector<int32_t>{-1, -2, -3, -4, -5, -6, 7, 0, 0, 0}));
    EXPECT_EQ(PlacementCount, 2);
    w->UndoGo();
    EXPECT_EQ(PlacementCount, 1);
}

TEST_F(CircleCutOut, AFilledBoundaryTakesFilledBridgesAndArc) {
    BrushPattern = 0, FillMode = 3;
    draw(tmRectangle, {{100, 100}, {300, 250}, {300, 250}});
    StartTool(EditCommandStart(ecCircleCutOut));
    moveTo(100, 170);
    click(100, 170);
    ASSERT_EQ(ToolMode, tmCircle);
    const auto made = clicks({{200, 180}, {220, 180}});
    ASSERT_GE(made.size(), 7u);
    EXPECT_EQ(indexes({made.begin(), made.begin() + 7}), (std::vector<int32_t>{-1, -2, -3, -4, -5, -6, 7}));
    EXPECT_EQ(made[4]->Kind, ekFilledEdge);
    EXPECT_EQ(made[5]->Kind, ekFilledArc);
    EXPECT_EQ(made.back()->Kind, ekCircle);
}
