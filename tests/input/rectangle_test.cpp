// The rectangles by diagonal and by centre: what one figure stores for each
// fill, the polygon switch and the auxiliary line type; the corners of the
// three clicks, turned by the pointer or a typed angle; the double-line
// rectangles; the rectangular cut-out and its undo; and that no band leaves
// a trail.
#include <QComboBox>
#include <QImage>
#include <cmath>
#include <iterator>
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "input/selectparts.h"
#include "input/pixel_view_fixture.h"
#include "state/movestate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "platform/beep.h"
#include "render/renderstate.h"
#include "state/rectangle_settings.h"
#include "state/projection3d.h"
#include "window/undo.h"
#include "state/windowvars.h"

namespace {

class Rectangles : public PixelViewFixture {
public:
    // The tests' fill pictures are their own; the main form frees only its own.
    void TearDown() override {
        FillBitmap = nullptr;
        FillMetafile = nullptr;
        PixelViewFixture::TearDown();
    }
    // The three clicks of a rectangle tool with the pointer moving between
    // them; typed: the angle in the X box at the third click.
    std::vector<TDrawEntity*> draw(int32_t mode, TPoint a, TPoint b, TPoint c, const char* typed = nullptr) {
        const size_t before = entities().size();
        choose(mode);
        click(a.x, a.y);
        moveTo((a.x + b.x) / 2, (a.y + b.y) / 2 + 1);
        moveTo(b.x, b.y);
        click(b.x, b.y);
        moveTo(c.x + 3, c.y + 5);
        moveTo(c.x, c.y);
        if (typed) w->Edit1->setEditText(typed);
        click(c.x, c.y);
        return madeSince(before);
    }
    size_t bitmaps() const { return size_t(std::distance(BitmapsOf(DrawingBitmaps[d]).begin(), BitmapsOf(DrawingBitmaps[d]).end())); }
    size_t metafiles() const {
        return size_t(std::distance(MetafilesOf(DrawingMetafiles[d]).begin(), MetafilesOf(DrawingMetafiles[d]).end()));
    }
    TBitmapItem& lastBitmap() const {
        TBitmapItem* last = nullptr;
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) last = &b;
        return *last;
    }
    // A FillMode 0 rectangle from (100, 100) to (300, 250), picked for the
    // cut-out: the pick goes on to the cutting rectangle. A solid brush
    // makes it a face the cut-out takes.
    void pickRectangle() {
        BrushPattern = 0;
        draw(tmRectangle, {100, 100}, {300, 250}, {300, 250});
        StartTool(EditCommandStart(ecRectangleCutOut));
        moveTo(100, 170);
        click(100, 170);
        ASSERT_EQ(ToolMode, tmRectangle);
        ASSERT_EQ(EditCommand2, ecRectangleCutOut);
        ASSERT_EQ(CutOutEdgeBase, 4);
    }
    std::vector<TDrawEntity*> cut(TPoint a, TPoint b) {
        const size_t before = entities().size();
        click(a.x, a.y);
        moveTo(b.x, b.y);
        click(b.x, b.y);
        moveTo(b.x + 1, b.y);
        moveTo(b.x, b.y);
        click(b.x, b.y);
        return madeSince(before);
    }
    static std::vector<int32_t> indexes(const std::vector<TDrawEntity*>& made, size_t from, size_t count) {
        std::vector<int32_t> out;
        for (size_t k = from; k < from + count && k < made.size(); ++k) out.push_back(made[k]->PolyIndex);
        return out;
    }
    static std::vector<int32_t> run(int32_t n) {
        std::vector<int32_t> out;
        for (int32_t i = 1; i < n; ++i) out.push_back(-i);
        out.push_back(n);
        return out;
    }
};

const std::vector<Corner> Upright = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};

}  // namespace

TEST_F(Rectangles, OneFigureByFillModePolygonSwitchAndAuxiliaryLine) {
    PenColour = 0xFF, LineStyle = 2, PenWidth = 3;
    BrushColour = 0xFF00, BrushPattern = 3, FillPatternImage = 0, Toumei = 2;
    GradationColorA = 0x11, GradationColorB = 0x22, GradationColorC = 0x33;
    GradationMidPosition = 4, GradationAngle = 4500;
    SpecialLayers[7] = 5;
    TBitmap bitmap;
    TMetafile metafile;
    FillBitmap = &bitmap, FillMetafile = &metafile;
    for (uint8_t fill = 0; fill <= 5; ++fill)
        for (uint8_t poly : {0, 1})
            for (uint8_t aux : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "FillMode " << int(fill) << " depoly " << int(poly) << " aux " << int(aux));
                FillMode = fill, depoly = poly, AuxLineTypeSelected = aux;
                CurrentLayer = 2;
                const size_t pictures = bitmaps() + metafiles();
                const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
                const auto made = draw(tmRectangle, {10, 10}, {60, 40}, {60, 40});
                const bool faces = !poly && !aux;
                ASSERT_EQ(made.size(), faces ? 8u : 4u);
                EXPECT_EQ(bitmaps() + metafiles(), pictures + (faces && (fill == 1 || fill == 2) ? 1 : 0));
                EXPECT_EQ(DrawingStep[d], step + 1);
                const bool gradation = fill >= 3;
                const int32_t closing[4] = {-1, -2, -3, 4};
                const size_t outline = faces ? 4 : 0;
                for (size_t k = 0; k < made.size(); ++k) EXPECT_EQ(made[k]->Step, step + 1);
                if (faces) {
                    expectRound(made, 0, Upright);
                    const uint16_t brush[6] = {8, 0, 1, 2, 3, 4};
                    for (size_t k = 0; k < 4; ++k) {
                        const TDrawEntity& e = *made[k];
                        EXPECT_EQ(e.Kind, fill == 0 ? ekLine : ekFilledEdge);
                        EXPECT_EQ(e.Colour, gradation ? 0x22u : 0x1FFFFFFFu);
                        EXPECT_EQ(e.LineType, gradation ? 0x33 : 6);
                        EXPECT_EQ(e.Width, gradation ? 4 : 1);
                        EXPECT_EQ(e.BrushStyle, brush[fill]);
                        EXPECT_EQ(e.Pattern, gradation ? 4500 : 0);
                        EXPECT_EQ(e.DrawMode, 2);
                        EXPECT_EQ(e.Layer, 2);
                        EXPECT_EQ(e.PolyIndex, closing[k]);
                        EXPECT_EQ(e.ShapeNo, shape + 1);
                        const int32_t fillColour = gradation ? 0x11 : fill == 0 ? 0xFF00 : DrawingPictureCounter[d];
                        EXPECT_EQ(e.FillColour, fillColour);
                    }
                }
                expectRound(made, outline, Upright);
                for (size_t k = 0; k < 4; ++k) {
                    const TDrawEntity& e = *made[outline + k];
                    EXPECT_EQ(e.Kind, ekLine);
                    EXPECT_EQ(e.Colour, aux ? 0x808080u : 0xFFu);
                    EXPECT_EQ(e.LineType, aux ? 13 : 3);
                    EXPECT_EQ(e.Width, aux ? 1 : 3);
                    EXPECT_EQ(e.Layer, aux ? 5 : 2);
                    EXPECT_EQ(e.BrushStyle, 2);
                    EXPECT_EQ(e.Pattern, 0);
                    EXPECT_EQ(e.PolyIndex, poly ? 0 : closing[k]);
                    // Under depoly four shapes of their own; the first number taken is skipped.
                    EXPECT_EQ(e.ShapeNo, poly ? shape + 2 + int32_t(k) : shape + 1);
                }
                EXPECT_EQ(InputPhase, 1);
                EXPECT_EQ(FirstPointTaken, 0);
                EXPECT_EQ(ToolBusyFlag, 0);
            }
}

TEST_F(Rectangles, PictureTilesBySizeAndTheMacroLinesOfTheOutline) {
    TBitmap bitmap;
    FillBitmap = &bitmap;
    FillMode = 1;
    struct Row {
        float size;
        uint8_t mode;
        int32_t tile;
    };
    for (const Row& r : {Row{-1, 1, -100}, Row{12.5f, 2, 1250}, Row{0, 1, 0}}) {
        SCOPED_TRACE(r.size);
        PatternBitmapSize = r.size;
        const auto made = draw(tmRectangle, {10, 10}, {60, 40}, {60, 40});
        const TBitmapItem& b = lastBitmap();
        EXPECT_EQ(b.TileMode, r.mode);
        EXPECT_EQ(b.TileSize, r.tile);
        EXPECT_EQ(b.PictureId, made[0]->FillColour);
        EXPECT_EQ(b.Step, made[0]->Step);
        EXPECT_FLOAT_EQ(b.X1, 10);
        EXPECT_FLOAT_EQ(b.Y1, 10);
        EXPECT_FLOAT_EQ(b.X2, 60);
        EXPECT_FLOAT_EQ(b.Y2, 40);
    }

    FillMode = 0;
    MacroRecording = 1;
    DrawingShapeCounter[d] = 16;
    draw(tmRectangle, {100, 200}, {350, 300}, {350, 300});
    EXPECT_EQ(memoLines(), (std::vector<std::string>{"17:LINE(-1,100.00,200.00,350.00,200.00,0.00,0.00)",
                                                     "17:LINE(-2,350.00,200.00,350.00,300.00,0.00,0.00)",
                                                     "17:LINE(-3,350.00,300.00,100.00,300.00,0.00,0.00)",
                                                     "17:LINE(4,100.00,300.00,100.00,200.00,0.00,0.00)"}));
}

TEST_F(Rectangles, ByDiagonalTheCornersFollowTheClicksTheRayAndTheTypedTurn) {
    // The third click anywhere on the diagonal's ray keeps the rectangle on the clicks.
    for (TPoint third : {TPoint{60, 40}, TPoint{110, 70}, TPoint{35, 25}}) {
        SCOPED_TRACE(third.x);
        const auto made = draw(tmRectangle, {10, 10}, {60, 40}, third);
        expectRound(made, 4, Upright, 0.05f);
    }
    // A second point up and left of the first: the sides keep their signs.
    auto made = draw(tmRectangle, {100, 100}, {40, 60}, {70, 80});
    EXPECT_FLOAT_EQ(RectSideX, -60);
    EXPECT_FLOAT_EQ(RectSideY, 40);
    expectRound(made, 4, {{100, 100}, {40, 100}, {40, 60}, {100, 60}}, 0.05f);

    // Typed turns, twice in a row: 0 keeps the rectangle upright, 90 stands its first side up.
    made = draw(tmRectangle, {10, 10}, {60, 40}, {200, 300}, "0");
    EXPECT_FLOAT_EQ(RectCos, 1);
    EXPECT_FLOAT_EQ(RectSin, 0);
    expectRound(made, 4, Upright, 0.05f);
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
    made = draw(tmRectangle, {10, 100}, {60, 130}, {200, 300}, "90");
    EXPECT_NEAR(RectCos, 0, 1e-6);
    EXPECT_FLOAT_EQ(RectSin, -1);
    expectRound(made, 4, {{10, 100}, {10, 50}, {40, 50}, {40, 100}}, 0.05f);
    EXPECT_EQ(TypedAnglePending, 0);
}

TEST_F(Rectangles, ASnappedTurningClickBeepsButTheBandsTurnStands) {
    choose(tmRectangle);
    click(10, 10);
    moveTo(60, 40);
    click(60, 40);
    moveTo(10, 90);   // straight down: a quarter turn
    const int beeps = BeepsSounded;
    SnapHitNext = 1, SnapNextX = 300, SnapNextY = 300;
    ToolBusyFlag = 1;
    const size_t before = entities().size();
    release(Qt::LeftButton, 12, 95);
    EXPECT_GT(BeepsSounded, beeps);
    EXPECT_EQ(SnapHitNext, 0);
    const auto made = madeSince(before);
    // The diagonal points straight down from the first corner, as the band showed.
    ASSERT_EQ(made.size(), 8u);
    const float diagonal = std::hypot(50.0f, 30.0f);
    EXPECT_NEAR(made[6]->X1, 10, 0.05);
    EXPECT_NEAR(made[6]->Y1, 10 + diagonal, 0.05);
}

TEST_F(Rectangles, ByDiagonalWithABaseAngleTheSidesRunAlongIt) {
    BaseCoordAngle = 30;
    const auto made = draw(tmRectangle, {100, 100}, {200, 100}, {0, 0}, "0");
    EXPECT_GE(RectSideX, 0);
    EXPECT_LE(RectSideY, 0);
    const long double a = 30 * 3.14159265358979323846L / 180;
    // The first side runs 30 degrees up from the x axis, the second at right angles to it.
    const TDrawEntity& first = *made[4];
    const TDrawEntity& second = *made[5];
    EXPECT_NEAR((first.Y2 - first.Y1) / (first.X2 - first.X1), -std::tan(a), 1e-3);
    EXPECT_NEAR((first.X2 - first.X1) * (second.X2 - second.X1) + (first.Y2 - first.Y1) * (second.Y2 - second.Y1), 0,
                1e-2);
    EXPECT_NEAR(std::hypot(first.X2 - first.X1, first.Y2 - first.Y1), RectSideX, 1e-3);
}

// A second corner on the first makes no rectangle: the click is not taken,
// and the next one is the second corner.
TEST_F(Rectangles, ZeroSidesMakeNoRectangle) {
    const auto made = draw(tmRectangle, {50, 50}, {50, 50}, {120, 10});
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(RotateStepAsked, 1);
    EXPECT_FLOAT_EQ(RectSideX, 70);
    EXPECT_FLOAT_EQ(RectSideY, 40);
}

TEST_F(Rectangles, DoubleLineWorkedExamples) {
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = 10, DoubleLineRightOffset = 5;
    struct Row {
        TPoint second;
        uint8_t kind;
        std::vector<Corner> outer, inner;
    };
    const Row rows[] = {
        {{200, 50}, 0, {{90, 110}, {210, 110}, {210, 40}, {90, 40}}, {{105, 95}, {195, 95}, {195, 55}, {105, 55}}},
        {{0, 150}, 0, {{90, 110}, {10, 110}, {10, 140}, {90, 140}}, {{105, 95}, {-5, 95}, {-5, 155}, {105, 155}}},
        {{200, 150}, 1, {{90, 90}, {210, 90}, {210, 160}, {90, 160}}, {{105, 105}, {195, 105}, {195, 145}, {105, 145}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.second.x * 1000 + r.second.y);
        const auto made = draw(tmRectangle, {100, 100}, r.second, r.second);
        EXPECT_EQ(RectDiagonalKind, r.kind);
        ASSERT_EQ(made.size(), 18u);
        expectRound(made, 10, r.outer, 0.05f);
        expectRound(made, 14, r.inner, 0.05f);
        // The ring: round the outer outline, across, round the inner one and back.
        for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(made[size_t(i)]->PolyIndex, i < 9 ? -(i + 1) : 10);
        EXPECT_NEAR(made[4]->X1, r.outer[0].x, 0.05);
        EXPECT_NEAR(made[4]->X2, r.inner[0].x, 0.05);
        for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
    }
}

TEST_F(Rectangles, DoubleLineRingPicturePolygonSwitchMacroAndBaseLines) {
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = 10, DoubleLineRightOffset = 5;
    // FillMode 0: the ring is ten kind 1 edges without a pen.
    auto made = draw(tmRectangle, {100, 100}, {200, 50}, {200, 50});
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(made[i]->Kind, ekLine);
        EXPECT_EQ(made[i]->Colour, 0x1FFFFFFFu);
        EXPECT_EQ(made[i]->LineType, 6);
    }
    // A picture spans both outlines.
    TBitmap bitmap;
    FillBitmap = &bitmap, FillMode = 1;
    draw(tmRectangle, {100, 100}, {200, 50}, {200, 50});
    EXPECT_FLOAT_EQ(lastBitmap().X1, 90);
    EXPECT_FLOAT_EQ(lastBitmap().Y1, 40);
    EXPECT_FLOAT_EQ(lastBitmap().X2, 210);
    EXPECT_FLOAT_EQ(lastBitmap().Y2, 110);
    // depoly: eight lines of their own, no ring and no picture.
    const size_t pictures = bitmaps();
    depoly = 1;
    const int32_t shape = DrawingShapeCounter[d];
    made = draw(tmRectangle, {100, 100}, {200, 50}, {200, 50});
    ASSERT_EQ(made.size(), 8u);
    EXPECT_EQ(bitmaps(), pictures);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(made[k]->PolyIndex, 0);
        EXPECT_EQ(made[k]->ShapeNo, shape + 2 + int32_t(k));
    }
    // Recorded: eight lines, none for the ring or the base lines, which are grey type 4.
    depoly = 0, FillMode = 0;
    MacroRecording = 1, WLineShowBaseLine = 1;
    made = draw(tmRectangle, {100, 100}, {200, 50}, {200, 50});
    ASSERT_EQ(made.size(), 22u);
    EXPECT_EQ(memoLines().size(), 8u);
    expectRound(made, 18, {{100, 100}, {200, 100}, {200, 50}, {100, 50}}, 0.05f);
    for (size_t k = 18; k < 22; ++k) {
        EXPECT_EQ(made[k]->Colour, 0x808080u);
        EXPECT_EQ(made[k]->LineType, 4);
        EXPECT_EQ(made[k]->PolyIndex, 0);
        EXPECT_EQ(made[k]->ShapeNo, made[0]->ShapeNo + 1);
        EXPECT_EQ(made[k]->Step, made[0]->Step);
    }
}

TEST_F(Rectangles, DoubleLineSecondClickWithoutSidesIsNotTaken) {
    DoubleAllFigures = 1;
    choose(tmRectangle);
    click(100, 100);
    moveTo(200, 100);
    click(200, 100);   // level with the first corner
    EXPECT_EQ(RotateStepAsked, 0);
    EXPECT_EQ(FirstPointTaken, 1);
    moveTo(200, 150);
    click(200, 150);
    EXPECT_EQ(RotateStepAsked, 1);
    EXPECT_FLOAT_EQ(RectSideY, -50);
}

TEST_F(Rectangles, ByCentreSymmetricTypedAndTurnedByTheBaseAngle) {
    auto corners = [](const std::vector<TDrawEntity*>& made) {
        std::vector<std::pair<int, int>> c;
        for (size_t k = 4; k < 8; ++k) c.push_back({int(std::lround(made[k]->X1)), int(std::lround(made[k]->Y1))});
        std::sort(c.begin(), c.end());
        return c;
    };
    const auto upLeft = corners(draw(tmRectangleByCentre, {100, 100}, {70, 80}, {70, 80}));
    const auto downRight = corners(draw(tmRectangleByCentre, {100, 100}, {130, 120}, {130, 120}));
    EXPECT_EQ(upLeft, downRight);
    EXPECT_EQ(upLeft, (std::vector<std::pair<int, int>>{{70, 80}, {70, 120}, {130, 80}, {130, 120}}));
    // A typed 90 turns it a quarter about its centre.
    EXPECT_EQ(corners(draw(tmRectangleByCentre, {100, 100}, {130, 120}, {0, 0}, "90")),
              (std::vector<std::pair<int, int>>{{80, 70}, {80, 130}, {120, 70}, {120, 130}}));
    // With a base angle of 30 and a typed 0 the sides run along the base directions.
    BaseCoordAngle = 30;
    const auto made = draw(tmRectangleByCentre, {100, 100}, {140, 100}, {0, 0}, "0");
    const TDrawEntity& first = *made[4];
    EXPECT_NEAR((first.Y2 - first.Y1) / (first.X2 - first.X1), -std::tan(30 * 3.14159265358979323846 / 180), 1e-3);
    float cx = 0, cy = 0;
    for (size_t k = 4; k < 8; ++k) cx += made[k]->X1 / 4, cy += made[k]->Y1 / 4;
    EXPECT_NEAR(cx, 100, 1e-3);
    EXPECT_NEAR(cy, 100, 1e-3);
}

TEST_F(Rectangles, ByCentreDoubleLineStoresItsBaseLineFirst) {
    DoubleAllFigures = 1, WLineShowBaseLine = 1;
    DoubleLineLeftOffset = 10, DoubleLineRightOffset = 5;
    const int32_t workMarks = WorkMarkCounter;
    const auto made = draw(tmRectangleByCentre, {100, 100}, {150, 70}, {150, 70});
    ASSERT_EQ(made.size(), 22u);
    EXPECT_EQ(WorkMarkCounter, workMarks + 1);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(made[k]->Colour, 0x808080u);
        EXPECT_EQ(made[k]->LineType, 4);
    }
    // The base line shares the figure's shape; the outer outline lies 10 outside it.
    for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
    expectRound(made, 14, {{40, 140}, {160, 140}, {160, 60}, {40, 60}}, 0.05f);
    expectRound(made, 18, {{55, 125}, {145, 125}, {145, 75}, {55, 75}}, 0.05f);
}

namespace {
using CutOut = Rectangles;
}  // namespace

TEST_F(CutOut, CutsHoleAfterHoleAndUndoesThemOneByOne) {
    ASSERT_NO_FATAL_FAILURE(pickRectangle());
    MacroRecording = 1;
    const auto originals = liveEntities();
    const int32_t step = DrawingStep[d];
    auto made = cut({150, 150}, {200, 200});
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(InputPhase, 1);
    EXPECT_TRUE(memoLines().empty());
    for (const TDrawEntity* e : originals) EXPECT_EQ(e->Step, -1);
    // Face: four edges, the bridge in, the hole, the bridge out; then the
    // outline as it was and the hole's own outline.
    ASSERT_EQ(made.size(), 18u);
    EXPECT_EQ(indexes(made, 0, 10), run(10));
    EXPECT_FLOAT_EQ(made[4]->X1, 100);
    EXPECT_FLOAT_EQ(made[4]->Y1, 100);
    EXPECT_FLOAT_EQ(made[4]->X2, 150);
    EXPECT_FLOAT_EQ(made[4]->Y2, 150);
    EXPECT_EQ(made[4]->Kind, ekLine);
    EXPECT_EQ(indexes(made, 10, 4), run(4));
    EXPECT_EQ(made[10]->Colour, PickColour);
    expectRound(made, 14, {{150, 150}, {200, 150}, {200, 200}, {150, 200}});
    EXPECT_EQ(indexes(made, 14, 4), run(4));
    for (const TDrawEntity* e : made) EXPECT_EQ(e->Step, step + 1);

    // The next hole cuts the rebuilt figure: its edges follow the hole's 4.
    made = cut({220, 150}, {260, 220});
    ASSERT_EQ(made.size(), 28u);
    // Past the rebuilt face the numbers run on from the hole's closing 4.
    std::vector<int32_t> second = run(10);
    second.back() = -10;
    for (int32_t i : {-5, -6, -7, -8, -9, 10}) second.push_back(i);
    EXPECT_EQ(indexes(made, 0, 16), second);
    EXPECT_EQ(PlacementCount, 2);

    // Each undo takes one cut back.
    w->UndoGo();
    EXPECT_EQ(PlacementCount, 1);
    size_t faces = 0;
    for (const TDrawEntity* e : liveEntities())
        if (e->SavedColour == 0x1FFFFFFF) ++faces;
    EXPECT_EQ(faces, 10u);
    w->UndoGo();
    EXPECT_EQ(PlacementCount, 0);
    faces = 0;
    for (const TDrawEntity* e : liveEntities())
        if (e->SavedColour == 0x1FFFFFFF) ++faces;
    EXPECT_EQ(faces, 4u);
    EXPECT_EQ(liveEntities().size(), 8u);
}

TEST_F(CutOut, GradationFacesCutAsFilledEdgesAndAFigureWithoutAFaceRetires) {
    FillMode = 3;
    ASSERT_NO_FATAL_FAILURE(pickRectangle());
    const auto made = cut({150, 150}, {200, 200});
    ASSERT_EQ(made.size(), 18u);
    for (size_t k = 4; k < 10; ++k) EXPECT_EQ(made[k]->Kind, ekFilledEdge);

    // Copies without a face edge -1: nothing is made, the generation stays.
    for (TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer)) c.PolyIndex = c.PolyIndex == -1 ? -7 : c.PolyIndex;
    const int32_t step = DrawingStep[d];
    EXPECT_TRUE(cut({150, 150}, {200, 200}).empty());
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(InputPhase, 1);
}

TEST_F(CutOut, ACircleFaceBridgesFromItsPointAtAngleZero) {
    ASSERT_NO_FATAL_FAILURE(pickRectangle());
    // The buffer as the pick leaves it for a circle without a pen.
    EmptyBuffer(CopyBuffer);
    TFigureEntity circle;
    circle.Kind = ekArc, circle.X1 = 200, circle.Y1 = 180, circle.X2 = 80, circle.Y2 = 1, circle.Z2 = 360;
    circle.PolyIndex = -1, circle.Step = DrawingStep[d], circle.SavedColour = 0x1FFFFFFF, circle.Colour = PickColour;
    CopyBuffer->Append(TFigureEntity::Init(nullptr, circle));
    CutOutEdgeBase = 1;
    const auto made = cut({180, 170}, {220, 190});
    ASSERT_EQ(made.size(), 11u);
    EXPECT_EQ(indexes(made, 0, 7), run(7));
    EXPECT_FLOAT_EQ(made[1]->X1, 280);
    EXPECT_FLOAT_EQ(made[1]->Y1, 180);
}

// The cut draws the records it has in hand, yet as a draw of the whole
// drawing would: a line elsewhere still waiting to be drawn shows, a line of
// no length goes, and the screen is the one a repaint makes.
TEST_F(CutOut, TheCutDrawsWhatElseWaitsAndDropsALineOfNoLength) {
    ASSERT_NO_FATAL_FAILURE(pickRectangle());
    auto line = [&](float x1, float y1, float x2, float y2, int32_t mark) {
        TDrawEntity f;
        f.Kind = ekLine, f.LineType = 1, f.Width = 1, f.BrushStyle = 2, f.DrawMode = 1, f.Step = 1;
        f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2, f.DrawState = mark;
        TDrawEntity* e = TDrawEntity::Init(nullptr, f);
        DrawingEntities[d]->Append(e);
        return e;
    };
    const TDrawEntity* waiting = line(400, -50, 500, -80, -1);
    const TDrawEntity* noLength = line(450, -60, 450, -60, 0);
    ASSERT_EQ(cut({150, 150}, {200, 200}).size(), 18u);
    EXPECT_EQ(waiting->DrawState, 0);
    EXPECT_TRUE(EntityLive(waiting->Step, d));
    EXPECT_EQ(noLength->Step, -1);
    const QImage shown = backImage();
    EXPECT_EQ(shown, freshBack());
}

TEST_F(CutOut, ARightPressBeforeTheFirstCornerEndsTheCommandUnpicked) {
    ASSERT_NO_FATAL_FAILURE(pickRectangle());
    w->Image1MouseDown(Qt::RightButton, ssRight, 400, 300);
    release(Qt::RightButton, 400, 300);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecRectangleCutOut);
    EXPECT_EQ(EditCommand2, ecNone);
    for (const TDrawEntity* e : liveEntities()) EXPECT_NE(e->Colour, PickColour);
}

TEST_F(Rectangles, ChoosingAToolClearsTheStepsACancelClears) {
    choose(tmRectangle);
    click(10, 10);
    moveTo(60, 40);
    click(60, 40);
    ASSERT_EQ(RotateStepAsked, 1);
    ArcStartAsked = ThreePointStep2 = ThreePointStep3 = 1;
    ToolStepCounter = 3;
    StartTool(ToolRow(tmRectangleByCentre).start);
    EXPECT_EQ(RotateStepAsked, 0);
    EXPECT_EQ(ArcStartAsked + ThreePointStep2 + ThreePointStep3, 0);
    EXPECT_EQ(ToolStepCounter, 0);
}

// Every band the tools draw: after the moves it is on the screen over what
// was there, the click takes it away exactly, and the back image equals a
// fresh repaint before any event runs.
TEST_F(Rectangles, NoBandLeavesATrail) {
    struct Row {
        const char* title;
        int32_t mode;
        bool doubled, ortho, cutOut;
        float angle;
        TPoint second, third;
    };
    const Row rows[] = {
        {"diagonal", tmRectangle, false, false, false, 0, {300, 200}, {260, 320}},
        {"diagonal, base angle", tmRectangle, false, false, false, 30, {300, 200}, {260, 320}},
        {"diagonal, orthogonal", tmRectangle, false, true, false, 0, {300, 200}, {260, 320}},
        {"centre", tmRectangleByCentre, false, false, false, 0, {300, 220}, {150, 320}},
        {"centre, orthogonal", tmRectangleByCentre, false, true, false, 0, {300, 220}, {150, 320}},
        {"double", tmRectangle, true, false, false, 0, {300, 200}, {260, 320}},
        {"double, base angle", tmRectangle, true, false, false, 20, {300, 200}, {260, 320}},
        {"double centre", tmRectangleByCentre, true, false, false, 0, {300, 220}, {150, 320}},
        {"cut-out", tmRectangle, false, false, true, 0, {250, 230}, {250, 230}},
    };
    PenWidth = 2;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        // Each row on a drawing of its own, shown afresh.
        startAfresh();
        DoubleAllFigures = r.doubled, SnapOrtho = r.ortho, BaseCoordAngle = r.angle;
        if (r.cutOut) {
            ASSERT_NO_FATAL_FAILURE(pickRectangle());
        } else {
            choose(r.mode);
        }
        const TPoint first = r.mode == tmRectangleByCentre ? TPoint{220, 180} : TPoint{160, 130};
        click(first.x, first.y);
        processEvents();
        const QImage before = shown();
        for (int k = 1; k <= 5; ++k) moveTo(first.x + (r.second.x - first.x) * k / 5, first.y + (r.second.y - first.y) * k / 5 + k % 2);
        EXPECT_NE(shown(), before);
        click(r.second.x, r.second.y);
        EXPECT_EQ(shown(), before) << "the first step's band went";
        for (int k = 1; k <= 5; ++k) moveTo(r.second.x + (r.third.x - r.second.x) * k / 5 + 2 * k, r.second.y + (r.third.y - r.second.y) * k / 5);
        click(r.third.x + 10, r.third.y);
        // The band went with the refill that shows the new figure at once.
        EXPECT_TRUE(paintBoxShowsTheBackImage()) << "the turned band went";
        EXPECT_EQ(backImage(), freshBack());
        processEvents();
        SnapOrtho = 0, BaseCoordAngle = 0, DoubleAllFigures = 0;
        EditCommand2 = ecNone;
    }
}
