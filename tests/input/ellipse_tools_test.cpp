// The ellipse tools as click tables in pixels (one drawing unit a pixel,
// the origin at the paint box's corner): the ellipse by centre, the
// elliptical arc, the ellipse inscribed in a rectangle and the ellipse and
// half ellipse on a diameter; what they store, single and doubled, what they
// refuse, and the typed angles and lengths they take.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include "app/mainform.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/pixel_view_fixture.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "tools/curves/ellipse_frame.h"
#include "state/rectangle_settings.h"
#include "state/projection3d.h"
#include "window/undo.h"
#include "state/windowvars.h"

namespace {

class Ellipses : public PixelViewFixture {
public:
    void TearDown() override {
        FillBitmap = nullptr;
        PixelViewFixture::TearDown();
    }
    // Chooses the tool; the two on a diameter have no row start of their own.
    void pick(int32_t mode) {
        if (ToolRow(mode).start.flags) return choose(mode);
        StartTool({mode, ecNone, 1, "bfts", "楕円軸の始点を指示してください。(左クリック)"});
        moveTo(590, 390);
    }
    std::vector<TDrawEntity*> draw(int32_t mode, std::initializer_list<TPoint> points) {
        pick(mode);
        return clicks(points);
    }
    void type(const char* text) { w->Edit1->setEditText(QString::fromUtf8(text)); }
    static std::vector<int> kinds(const std::vector<TDrawEntity*>& made) {
        std::vector<int> out;
        for (const TDrawEntity* e : made) out.push_back(e->Kind);
        return out;
    }
    static std::string status() { return StatusText(); }
    const TBitmapItem* lastPicture() const {
        const TBitmapItem* last = nullptr;
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) last = &b;
        return last;
    }
};

constexpr float Near = 1e-3f;

}  // namespace

TEST_F(Ellipses, ByCentreRadiiFromTheShapePointFacesAndTheRefusedFlatOne) {
    const struct {
        TPoint shape;
        float a, ratio;
    } rows[] = {{{260, 120}, 60, 0.5f}, {{230, 210}, 30, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shape.x);
        // The turn click on the shape point's ray leaves the ellipse unturned.
        const auto made = draw(tmEllipse, {{200, 150}, r.shape, {200 + 2 * (r.shape.x - 200), 150 + 2 * (r.shape.y - 150)}});
        ASSERT_EQ(kinds(made), (std::vector<int>{ekEllipse, ekEllipse}));
        for (const TDrawEntity* e : made) {
            EXPECT_FLOAT_EQ(e->X1, 200);
            EXPECT_FLOAT_EQ(e->Y1, 150);
            EXPECT_FLOAT_EQ(e->X2, r.a);
            EXPECT_FLOAT_EQ(e->Y2, r.ratio);
            EXPECT_NEAR(e->Z1, 0, Near);
            EXPECT_EQ(e->Z2, 0);
        }
        EXPECT_EQ(made[0]->Colour, 0x1FFFFFFFu);   // the face
        EXPECT_EQ(FirstPointTaken | ToolBusyFlag | RotateStepAsked, 0);
        EXPECT_EQ(InputPhase, 1);
    }

    // Level with the centre, then straight below it: refused, nothing
    // stamped, the shape asked again.
    pick(tmEllipse);
    clicks({{200, 150}});
    const int32_t step = DrawingStep[d], shapes = DrawingShapeCounter[d];
    for (const TPoint p : {TPoint{260, 150}, TPoint{200, 200}}) {
        clicks({p});
        EXPECT_EQ(status(), "楕円の厚みがありません。");
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(RotateStepAsked, 0);
    }
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(DrawingShapeCounter[d], shapes);
    const auto made = clicks({{260, 120}, {320, 90}});
    EXPECT_EQ(made.size(), 2u);

    // The auxiliary line type: the outline alone, in the pen on the current layer.
    AuxLineTypeSelected = 1, FillMode = 1, PenColour = 0xFF, CurrentLayer = 3;
    SpecialLayers[7] = 5;
    const auto aux = draw(tmEllipse, {{200, 150}, {260, 120}, {320, 90}});
    ASSERT_EQ(kinds(aux), (std::vector<int>{ekEllipse}));
    EXPECT_EQ(aux[0]->Colour, 0xFFu);
    EXPECT_EQ(aux[0]->Layer, 3);
}

TEST_F(Ellipses, ByCentreTurnedByTheTypedAngleAnExpressionIgnored) {
    BaseCoordAngle = 15;
    pick(tmEllipse);
    clicks({{200, 150}, {260, 120}});
    moveTo(200, 100);
    type("30");
    click(200, 100);
    ASSERT_FALSE(entities().empty());
    EXPECT_FLOAT_EQ(entities().back()->Z1, 45);
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
    EXPECT_EQ(TypedAnglePending, 0);

    // The next turn can be typed too; an expression is not read.
    BaseCoordAngle = 0;
    clicks({{200, 150}, {260, 120}});
    moveTo(320, 90);
    type("30+15");
    click(320, 90);
    EXPECT_NEAR(entities().back()->Z1, 0, Near);
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
    clicks({{200, 150}, {260, 120}});
    moveTo(320, 90);
    type("20");
    click(320, 90);
    EXPECT_FLOAT_EQ(entities().back()->Z1, 20);

    // Without a band of the turn step the release gives the turn: straight
    // above the centre, from a shape point at 26.57 degrees.
    clicks({{200, 150}, {260, 120}});
    click(200, 100);
    EXPECT_NEAR(entities().back()->Z1, 90 - std::atan(0.5) * 180 / M_PI, 1e-3);
}

TEST_F(Ellipses, ByCentreDoubledRingPictureAndTheThinOneRefused) {
    DoubleAllFigures = 1, DoubleLineLeftOffset = 10, DoubleLineRightOffset = 10;
    TBitmap bitmap;
    FillBitmap = &bitmap;
    FillMode = 1;
    MacroRecording = 1;
    const size_t lines = memoLines().size();
    const auto made = draw(tmEllipse, {{200, 150}, {300, 100}, {400, 50}});
    ASSERT_EQ(kinds(made), (std::vector<int>{ekFilledEllipse, ekFilledEdge, ekFilledEllipse, ekFilledEdge, ekEllipse,
                                             ekEllipse}));
    EXPECT_FLOAT_EQ(made[0]->X2, 110);
    EXPECT_FLOAT_EQ(made[0]->Y2, 60.0f / 110);
    EXPECT_FLOAT_EQ(made[2]->X2, 90);
    EXPECT_FLOAT_EQ(made[2]->Y2, 40.0f / 90);
    // The seams on the first radius, outer to inner and back.
    EXPECT_NEAR(made[1]->X1, 310, Near);
    EXPECT_NEAR(made[1]->X2, 290, Near);
    EXPECT_NEAR(made[3]->X1, 290, Near);
    EXPECT_FLOAT_EQ(made[4]->X2, 110);
    EXPECT_FLOAT_EQ(made[5]->Y2, 40.0f / 90);
    const TBitmapItem* picture = lastPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(made[1]->FillColour, picture->PictureId);
    EXPECT_EQ(memoLines().size(), lines + 2);
    // The picture over the outer ellipse's turned rectangle, its second half
    // side from the stored outer ratio, as made (the draw fits it to the face).
    EntityTemplate.Step = DrawingStep[d];
    EmitDoubleEllipse(*w, {{200, 150}, 100, 0.5L, 0});
    EXPECT_NEAR(lastPicture()->X2 - 200, 110, 1e-2);
    EXPECT_NEAR(lastPicture()->Y2 - 150, 64.545, 1e-2);
    EmitDoubleEllipse(*w, {{200, 150}, 100, 0.5L, 90});
    EXPECT_NEAR(lastPicture()->X2 - 200, 64.545, 1e-2);
    EXPECT_NEAR(lastPicture()->Y2 - 150, 110, 1e-2);

    // An inner offset not below the second radius (50): refused before a stamp.
    DoubleLineRightOffset = 50;
    pick(tmEllipse);
    clicks({{200, 150}});
    const int32_t step = DrawingStep[d];
    clicks({{300, 100}});
    EXPECT_EQ(status(), "楕円の厚みがありません。");
    EXPECT_EQ(RotateStepAsked, 0);
    EXPECT_EQ(DrawingStep[d], step);
    DoubleLineRightOffset = 40;
    EXPECT_EQ(clicks({{300, 100}, {400, 50}}).size(), 6u);
}

TEST_F(Ellipses, EllipticalArcAnglesOnTheEllipseTypedAnglesAndTheCentreNotTaken) {
    MacroRecording = 1;
    pick(tmEllipticalArc);
    // Start at 45 degrees, end straight above: parameters 63.43 and 90.
    auto made = clicks({{200, 150}, {260, 120}, {320, 90}, {260, 90}, {200, 50}});
    ASSERT_EQ(kinds(made), (std::vector<int>{ekEllipticalArc}));
    EXPECT_FLOAT_EQ(made[0]->X2, 60);
    EXPECT_FLOAT_EQ(made[0]->Y2, 0.5f);
    EXPECT_NEAR(made[0]->Z1, std::atan(2.0) * 180 / M_PI, 1e-3);
    EXPECT_NEAR(made[0]->Z2, 90, 1e-3);
    EXPECT_EQ(made[0]->Pattern, 0);
    EXPECT_EQ(ToolStepCounter, 0);

    // Typed start 200 and end 30 on a circle's ratio: the start lowered by 360.
    clicks({{200, 150}, {260, 90}, {320, 30}});
    type("200");
    click(250, 150);
    type("30");
    click(250, 150);
    ASSERT_EQ(kinds(entities()).back(), ekEllipticalArc);
    EXPECT_NEAR(entities().back()->Z1, -160, 1e-3);
    EXPECT_NEAR(entities().back()->Z2, 30, 1e-3);

    // A typed turn of 90 and a start straight above: the first radius there.
    // A click on the centre's pixel is not taken.
    clicks({{200, 150}, {260, 120}});
    type("90");
    click(300, 150);
    click(200, 150);
    EXPECT_EQ(ToolStepCounter, 3);
    clicks({{200, 100}, {100, 150}});
    EXPECT_NEAR(entities().back()->Z1, 0, 1e-3);
    EXPECT_EQ(entities().back()->Pattern, 90000);

    // A turn of 30.0004 is kept in thousandths and written with two decimals.
    clicks({{200, 150}, {260, 120}});
    type("30.0004");
    click(300, 150);
    clicks({{300, 150}, {200, 50}});
    EXPECT_EQ(entities().back()->Pattern, 30000);
    EXPECT_NE(memoLines().back().find(",30.00)"), std::string::npos) << memoLines().back();
}

TEST_F(Ellipses, EllipticalArcDoubledWithItsBaseThreeGenerations) {
    DoubleAllFigures = 1, WLineShowBaseLine = 1, DoubleLineLeftOffset = 10, DoubleLineRightOffset = 10;
    const int32_t step = DrawingStep[d];
    const auto made = draw(tmEllipticalArc, {{200, 100}, {300, 50}, {400, 0}, {300, 100}, {200, 0}});
    ASSERT_EQ(kinds(made), (std::vector<int>{ekEllipticalArc, ekEllipticalArc, ekEllipticalArc}));
    EXPECT_EQ(DrawingStep[d], step + 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(made[size_t(k)]->Step, step + 1 + k);
    EXPECT_EQ(made[0]->Colour, 0x808080u);
    EXPECT_EQ(made[0]->LineType, 4);
    EXPECT_FLOAT_EQ(made[1]->X2, 110);
    EXPECT_FLOAT_EQ(made[1]->Y2, 60.0f / 110);
    EXPECT_FLOAT_EQ(made[2]->X2, 90);
    EXPECT_FLOAT_EQ(made[2]->Y2, 40.0f / 90);
    EXPECT_EQ(made[1]->Z1, made[2]->Z1);
    // Undo takes the inner arc first.
    w->UndoGo();
    EXPECT_FALSE(EntityLive(made[2]->Step, d));
    EXPECT_TRUE(EntityLive(made[1]->Step, d));
}

TEST_F(Ellipses, InscribedInARectangleRatioTurnsPictureAndDouble) {
    // A flat rectangle: refused, nothing stamped, the corner asked again.
    pick(tmInscribedEllipse);
    clicks({{100, 100}});
    const int32_t step = DrawingStep[d];
    clicks({{200, 100}});
    EXPECT_EQ(status(), "楕円の厚みがありません。");
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(RotateStepAsked, 0);

    // Taller than wide: the ratio beyond 1; turned to the opposite corner,
    // unturned.
    TBitmap bitmap;
    FillBitmap = &bitmap;
    FillMode = 1;
    auto made = clicks({{140, 200}, {140, 200}});
    ASSERT_EQ(kinds(made), (std::vector<int>{ekFilledEllipse, ekEllipse}));
    EXPECT_FLOAT_EQ(made[1]->X2, 20);
    EXPECT_FLOAT_EQ(made[1]->Y2, 2.5f);
    EXPECT_FLOAT_EQ(made[1]->X1, 120);
    EXPECT_FLOAT_EQ(made[1]->Y1, 150);
    EXPECT_NEAR(made[1]->Z1, 0, Near);
    const TBitmapItem* picture = lastPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->X2 - picture->X1, 100, Near);   // 2 max(a, ak)
    FillMode = 0;

    // With a base angle of 30 the turn click on the opposite corner without
    // a move keeps the first radius along the base direction.
    BaseCoordAngle = 30;
    pick(tmInscribedEllipse);
    clicks({{100, 100}, {200, 100}});
    click(200, 100);
    EXPECT_NEAR(entities().back()->Z1, 30, 1e-3);

    // Typed turns: 45, and 45 at a base of 10.
    for (const float base : {0.0f, 10.0f}) {
        BaseCoordAngle = base;
        clicks({{100, 100}, {200, 160}});
        moveTo(150, 300);
        type("45");
        click(150, 300);
        EXPECT_NEAR(entities().back()->Z1, 45 + base, 1e-3);
    }

    // Doubled: the ring of four edges and the two outlines, one shape.
    BaseCoordAngle = 0;
    DoubleAllFigures = 1, DoubleLineLeftOffset = 5, DoubleLineRightOffset = 5;
    made = clicks({{100, 100}, {200, 160}, {200, 160}});
    ASSERT_EQ(made.size(), 6u);
    for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
    EXPECT_EQ(made[0]->PolyIndex, -1);
    EXPECT_EQ(made[3]->PolyIndex, 4);
}

TEST_F(Ellipses, OnADiameterRatioSideTurnTypedLengthAndDouble) {
    const struct {
        int32_t mode;
        TPoint p1, p2, bulge;
        float ratio, turn;
    } rows[] = {
        {tmThreePointEllipse, {100, 100}, {300, 100}, {200, 150}, 0.5f, 0},
        {tmThreePointEllipse, {100, 100}, {300, 100}, {200, 50}, -0.5f, 0},
        {tmThreePointEllipse, {300, 100}, {100, 100}, {200, 150}, -0.5f, -180},
        {tmThreePointEllipse, {200, 300}, {200, 100}, {150, 200}, -0.5f, 90},
        {tmThreePointEllipse, {200, 100}, {200, 300}, {150, 200}, 0.5f, -90},
        {tmThreePointEllipticalArc, {100, 100}, {300, 100}, {200, 150}, 0.5f, 0},
        {tmThreePointEllipticalArc, {300, 100}, {100, 100}, {200, 150}, -0.5f, -180},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.p2.x << "," << r.p2.y << " " << r.bulge.y);
        const auto made = draw(r.mode, {r.p1, r.p2, r.bulge});
        ASSERT_FALSE(made.empty());
        const TDrawEntity& e = *made.back();
        EXPECT_FLOAT_EQ(e.X1, 200);
        EXPECT_FLOAT_EQ(e.Y1, 200 - (r.p1.y == r.p2.y ? 100 : 0));
        EXPECT_FLOAT_EQ(e.X2, 100);
        EXPECT_NEAR(e.Y2, r.ratio, 1e-6);
        if (r.mode == tmThreePointEllipse) {
            EXPECT_EQ(kinds(made), (std::vector<int>{ekEllipse, ekEllipse}));
            EXPECT_NEAR(e.Z1, r.turn, 1e-4);
        } else {
            EXPECT_EQ(kinds(made), (std::vector<int>{ekEllipticalArc}));
            EXPECT_EQ(e.Pattern, int32_t(r.turn * 1000));
            EXPECT_EQ(e.Z1, 180);
            EXPECT_EQ(std::fmod(e.Z2, 360.0f), 0);   // the draw takes 0 on to 360
        }
        EXPECT_EQ(ThreePointStep2 | ThreePointStep3 | FirstPointTaken, 0);
    }

    // A length in the X box is the second radius; the side stays the pointer's.
    pick(tmThreePointEllipse);
    clicks({{100, 100}, {300, 100}});
    moveTo(200, 60);
    type("30");
    click(200, 60);
    EXPECT_NEAR(entities().back()->Y2, -0.3, 1e-6);
    EXPECT_EQ(InputPhase, 1);

    // A point typed for the second end is not taken, nor left for the bulge.
    clicks({{100, 100}});
    w->Edit2->setEditText("40");
    clicks({{300, 100}, {200, 150}});
    EXPECT_NEAR(entities().back()->Y2, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(entities().back()->X2, 100);

    // A second end on the first end's pixel is not taken.
    clicks({{100, 100}, {100, 100}});
    EXPECT_EQ(ThreePointStep3, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    clicks({{300, 100}});
    EXPECT_EQ(FirstPointTaken, 1);
    // Without a band of the bulge step the release gives the bulge.
    click(200, 125);
    EXPECT_NEAR(entities().back()->Y2, 0.25, 1e-6);

    // Doubled on the negative side.
    DoubleAllFigures = 1, DoubleLineLeftOffset = 10, DoubleLineRightOffset = 10;
    const auto made = draw(tmThreePointEllipse, {{100, 100}, {300, 100}, {200, 50}});
    ASSERT_EQ(made.size(), 6u);
    EXPECT_FLOAT_EQ(made[0]->X2, 110);
    EXPECT_NEAR(made[0]->Y2, -60.0 / 110, 1e-6);
    EXPECT_FLOAT_EQ(made[2]->X2, 90);
    EXPECT_NEAR(made[2]->Y2, -40.0 / 90, 1e-6);
    // The half ellipse doubled without its base: two arcs, two generations,
    // no empty one.
    const int32_t step = DrawingStep[d];
    const auto halves = draw(tmThreePointEllipticalArc, {{100, 100}, {300, 100}, {200, 50}});
    ASSERT_EQ(kinds(halves), (std::vector<int>{ekEllipticalArc, ekEllipticalArc}));
    EXPECT_EQ(DrawingStep[d], step + 2);
    EXPECT_NEAR(halves[0]->Y2, -60.0 / 110, 1e-6);
    // Too thin for the inner offset: the bulge is asked again.
    DoubleLineRightOffset = 60;
    pick(tmThreePointEllipse);
    clicks({{100, 100}, {300, 100}, {200, 150}});
    EXPECT_EQ(status(), "楕円の厚みがありません。");
    EXPECT_EQ(FirstPointTaken, 1);
}

TEST_F(Ellipses, PlacementOffsetReachesTheHalfEllipseAndTheEllipse) {
    w->Edit4->show();
    w->Edit4->setText("10");
    BaseCoordAngle = 90;
    for (const int32_t mode : {tmThreePointEllipticalArc, tmThreePointEllipse}) {
        const auto made = draw(mode, {{100, 100}, {300, 100}, {200, 150}});
        ASSERT_FALSE(made.empty());
        EXPECT_NEAR(made.back()->X1, 200, 1e-3);
        EXPECT_NEAR(made.back()->Y1, 110, 1e-3);
    }
}
