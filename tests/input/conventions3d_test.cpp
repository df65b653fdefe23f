// The rules the 3D tools share: the work plane's normal and frame, the points
// of a click, the faces and the one stamp of a figure, the sweep height.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include <QLineEdit>
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "tools/draw3d/conventions3d.h"
#include "window/mdichild.h"
#include "state/projection3d.h"

namespace {

constexpr long double Deg = 3.141592653589793238462643383279502884L / 180;

// EXPECT_NEAR compares doubles, so the coordinates are narrowed first. The tolerance is absolute
// and does not grow with the coordinate.
void expectNear(Point3D a, Point3D b, const char* what) {
    EXPECT_NEAR(double(a.x), double(b.x), 1e-9) << what;
    EXPECT_NEAR(double(a.y), double(b.y), 1e-9) << what;
    EXPECT_NEAR(double(a.z), double(b.z), 1e-9) << what;
}

struct PlaneAngles {
    float turn, tilt;   // degrees
};
// The flat {0, 0} and the upright {90, 90} stand beside turns and tilts of both signs, so a
// swapped angle or a lost sign shows up in at least one row.
const PlaneAngles kPlanes[] = {{0, 0}, {30, 60}, {-45, 20}, {120, -75}, {90, 90}};

// The plane is marked as not level even for {0, 0}, so that row also goes through the angles. They
// are stored as floats, slightly rounded from the degrees.
void tiltPlane(PlaneAngles a) {
    WorkPlaneDefined = 1;
    WorkPlaneLevel = 0;
    DrawCoordAngle1 = float(a.turn * Deg);
    DrawCoordAngle2 = float(a.tilt * Deg);
}

class Conventions3D : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // At 1/100 and zoom 2 one pixel is 100 / 2 = 50 drawing units; the sweep heights below
        // rest on this.
        ScaleDenominator = 100, Zoom = 2, ViewOriginX = ViewOriginY = 0;
        GroupScale.fill(1);
        CurrentGroup = 0;
        DrawingStep[d] = 1;
        Is3DView = 1;
        w->Edit3->setEnabled(true);
    }
    // A level work plane `height` above the ground.
    static void levelPlaneAt(float height) {
        // Stored z falls as height rises, so a plane 1000 up has its points at z -1000.
        WorkPlaneDefined = WorkPlaneLevel = 1;
        DrawCoordAngle1 = DrawCoordAngle2 = 0;
        D3PlaneLine = {-height, 0, 0, 0};
        // The first point is the plane's origin, the second lies along u and the third along v,
        // towards smaller y. A typed (30, 40) therefore lands at x 100 + 30 and y 300 - 40.
        PlanePointsX = {100, 200, 100};
        PlanePointsY = {300, 300, 200};
        PlanePointsZ = {-height, -height, -height};
    }
    // The pointers lead into the drawing's own store; nothing is copied.
    std::vector<TDrawEntity*> entities() const {
        std::vector<TDrawEntity*> all;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) all.push_back(&e);
        return all;
    }
};

}  // namespace

TEST_F(Conventions3D, NormalPointsUpOffALevelPlaneAndAlongATiltedOne) {
    WorkPlaneLevel = 1;
    // Angles that would give about (-2.17, -3.75, -2.5) if they were used, so the expected (0, 0,
    // -5) proves they are not.
    DrawCoordAngle1 = float(30 * Deg), DrawCoordAngle2 = float(60 * Deg);
    expectNear(PlaneNormal(5), {0, 0, -5}, "a level plane ignores its angles");
    for (PlaneAngles a : kPlanes) {
        tiltPlane(a);
        // Read back from the globals, so that the expected values carry the same float rounding as
        // the code under test.
        const long double a1 = DrawCoordAngle1, a2 = DrawCoordAngle2;
        expectNear(PlaneNormal(5), {-5 * std::sin(a2) * std::sin(a1), -5 * std::sin(a2) * std::cos(a1), -5 * std::cos(a2)},
                   "tilted");
        // On the flat plane n is (0, 0, -5): Lift takes z from 30 to 25, OffsetBy to 35. Swapping
        // the two mirrors the move in z only.
        const Point3D p{10, 20, 30}, n = PlaneNormal(5);
        expectNear(Lift(p, n), {10 + n.x, 20 + n.y, 30 + n.z}, "lift adds all three");
        expectNear(OffsetBy(p, n), {10 + n.x, 20 + n.y, 30 - n.z}, "offset takes z away");
    }
}

TEST_F(Conventions3D, PlanePlacementUndoesPlaneCoordinates) {
    for (PlaneAngles a : kPlanes) {
        tiltPlane(a);
        for (const PlaneCoords c : {PlaneCoords{250, -40}, PlaneCoords{-3, 7.5L}, PlaneCoords{0, 0}}) {
            // Whatever lies along the normal drops out again.
            for (const long double n : {0.0L, 12.0L, -900.0L}) {
                const Point3D w = PlacePlanePoint(c.u, c.v, n);
                const PlaneCoords back = PlaneCoordinates(w.x, w.y, w.z);
                EXPECT_NEAR(double(back.u), double(c.u), 1e-9) << a.turn << " " << a.tilt << " n " << double(n);
                EXPECT_NEAR(double(back.v), double(c.v), 1e-9) << a.turn << " " << a.tilt << " n " << double(n);
            }
        }
        // The normal part of a placement is the normal applied as an offset.
        expectNear(PlacePlanePoint(0, 0, 7), OffsetBy({}, PlaneNormal(7)), "normal part");
    }
}

TEST_F(Conventions3D, DirectionAngleCountsAnticlockwiseWithVDownward) {
    // With v downward, {1, -1} points up to the right and gives 45. The results run from -90 up to
    // below 270: {-1, 1} gives 225, not -135, while straight down gives -90, not 270.
    const struct {
        PlaneCoords c;
        double degrees;
    } cases[] = {{{1, 0}, 0}, {{1, -1}, 45}, {{0, -2}, 90}, {{-1, 0}, 180}, {{-1, 1}, 225}, {{0, 3}, -90}};
    for (const auto& k : cases)
        EXPECT_NEAR(double(PlaneDirectionAngle(k.c)), k.degrees, 1e-12) << double(k.c.u) << "," << double(k.c.v);
}

TEST_F(Conventions3D, AFigureIsStampedOnceAndItsFacesCloseWithAPositiveEdge) {
    // What an earlier tool left in the template must not reach the faces.
    EntityTemplate.SavedColour = 0x123456;
    EntityTemplate.Pattern = 77;
    EntityTemplate.WorkMark = 9;
    PenColour = 0x0000FF, LineStyle = 2, PenWidth = 3, BrushColour = 0x00FF00;
    const int32_t shapes = DrawingShapeCounter[d], fills = DrawingFillCounter[d];

    // One stamp comes before both faces, so all seven edges share step, shape and fill number; a
    // stamp for each face would split the undo.
    StampFigure3D();
    SetFaceEdgeLook();
    const Point3D square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const Point3D triangle[] = {{0, 0, -5}, {10, 0, -5}, {5, 5, -5}};
    AppendFace3D(square);
    AppendFace3D(triangle);

    EXPECT_EQ(DrawingStep[d], 2);
    EXPECT_EQ(DrawingShapeCounter[d], shapes + 1);
    EXPECT_EQ(DrawingFillCounter[d], fills + 1);
    const std::vector<TDrawEntity*> edges = entities();
    ASSERT_EQ(edges.size(), 7u);
    // Numbers count down from -1 while a face is open, and the last edge carries the positive edge
    // count: 4 for the square, 3 for the triangle. The second face starts again at -1.
    const int32_t edgeNumbers[] = {-1, -2, -3, 4, -1, -2, 3};
    for (size_t i = 0; i < edges.size(); ++i) {
        const TDrawEntity& e = *edges[i];
        EXPECT_EQ(e.PolyIndex, edgeNumbers[i]) << i;
        EXPECT_EQ(e.Step, 2) << i;
        EXPECT_EQ(e.ShapeNo, shapes + 1) << i;
        EXPECT_EQ(e.FillNo, fills + 1) << i;
        EXPECT_EQ(e.Text, " ");
        EXPECT_EQ(e.Kind, ekLine);
        EXPECT_EQ(e.Colour, 0x0000FFu);
        EXPECT_EQ(e.LineType, 3);
        EXPECT_EQ(e.Width, 3);
        EXPECT_EQ(e.FillColour, 0x00FF00);
        EXPECT_EQ(e.BrushStyle, 2);
        EXPECT_EQ(e.DrawState, -1);
        EXPECT_EQ(e.SavedColour, 0u);
        EXPECT_EQ(e.Pattern, 0);
        EXPECT_EQ(e.WorkMark, 0);
    }
    // The closing edge runs back to the first corner.
    EXPECT_EQ(edges[3]->X2, 0);
    EXPECT_EQ(edges[3]->Y2, 0);
    EXPECT_EQ(edges[6]->Z2, -5);

    w->UndoGo();
    EXPECT_EQ(DrawingStep[d], 1);
    // The edges carry step 2 and the drawing is back at 1, so none is live, yet they must still be
    // readable here after the undo.
    for (const TDrawEntity* e : edges) EXPECT_FALSE(EntityLive(e->Step, d)) << "one undo takes the whole figure";
}

TEST_F(Conventions3D, AuxiliaryFaceEdgesAreGreyGuideLines) {
    AuxLineTypeSelected = 1;
    // Pen and brush differ from all the expected values, so each one must be overridden.
    PenColour = 0x0000FF, PenWidth = 4, BrushColour = 0x00FF00;
    SetFaceEdgeLook();
    EXPECT_EQ(EntityTemplate.Colour, 0x808080u);
    EXPECT_EQ(EntityTemplate.LineType, 13);
    EXPECT_EQ(EntityTemplate.Width, 1);
    EXPECT_EQ(EntityTemplate.FillColour, 0x1FFFFFFF);
}

TEST_F(Conventions3D, SweepHeightFromThePointerASnapOrATypedValue) {
    NextPointY = 100;
    // The pointer is 150 - 100 = 50 pixels below the start, and 50 * 50 = 2500 counts as negative
    // because down the screen is lower.
    EXPECT_NEAR(double(SweepHeight(150, 0)), -2500, 1e-9) << "50 pixels down at zoom 2 and 1/100";
    EXPECT_NEAR(double(SweepHeight(60, 0)), 2000, 1e-9);

    // The snap outranks the pointer row: -200 - (-700) = 500. The flag is used up by the call, or
    // the next height would take the old snap again.
    SnapHitNext = 1, SnapNextZ = -700;
    EXPECT_NEAR(double(SweepHeight(150, -200)), 500, 1e-9) << "the snapped point's height over the Z box";
    EXPECT_EQ(SnapHitNext, 0);
    // A typed height arrives in SnapNextX and is returned as it is, without scale or zoom.
    TypedPointPending = 1, SnapNextX = 1234;
    EXPECT_NEAR(double(SweepHeight(150, 0)), 1234, 1e-9);
    EXPECT_EQ(TypedPointPending, 0);

    // Without a plane the solid grows upward: the stored z falls by h.
    WorkPlaneDefined = 0;
    expectNear(OffsetBy({5, 6, -10}, SweepOffset(300)), {5, 6, -310}, "no plane");
    tiltPlane({30, 60});
    // The negative length makes up for OffsetBy taking z away, so on a flat plane the stored z
    // also falls by 300.
    expectNear(SweepOffset(300), PlaneNormal(-300), "against the normal");
}

TEST_F(Conventions3D, ASnappedEndPointOffALevelPlaneKeepsOrDropsItsHeight) {
    levelPlaneAt(1000);
    SnapHitFirst = 1;
    // The snapped point is 1500 up and the plane 1000, which leaves 500 for the Z box.
    SnapFirstX = 400, SnapFirstY = 500, SnapFirstZ = -1500;

    const Point3D kept = TakeFirstPoint3D(*w, 10, 10, SnappedOffPlane::KeepHeight);
    expectNear(kept, {400, 500, -1500}, "kept");
    EXPECT_EQ(w->Edit3->text().toStdString(), "500");
    EXPECT_EQ(ZBoxNonZero, 1);
    EXPECT_EQ(Start3DSnapped, 1);

    // The snap is not set again, so the first call must have left it standing.
    const Point3D dropped = TakeFirstPoint3D(*w, 10, 10, SnappedOffPlane::DropOntoPlane);
    expectNear(dropped, {400, 500, -1000}, "dropped");
    EXPECT_EQ(w->Edit3->text().toStdString(), "0");
    EXPECT_EQ(ZBoxNonZero, 0);
    EXPECT_EQ(Start3DSnapped, 1);
    EXPECT_EQ(PreviewEraseSkipOnce, 1);
}

TEST_F(Conventions3D, ATypedFirstPointLiesOnThePlaneUnlessTheZBoxLiftsIt) {
    levelPlaneAt(1000);
    // SnapNextZ stays 250 in both halves, yet the first point keeps z -1000: the height follows
    // the Z box.
    SnapNextX = 30, SnapNextY = 40, SnapNextZ = 250;

    TypedPointPending = 1;
    w->Edit3->setText("0");
    ZBoxNonZero = 0;
    expectNear(TakeFirstPoint3D(*w, 10, 10, SnappedOffPlane::KeepHeight), {130, 260, -1000}, "on the plane");
    EXPECT_EQ(ZBoxNonZero, 0);
    EXPECT_EQ(TypedPointPending, 0);
    EXPECT_EQ(Start3DSnapped, 1);

    // The first call cleared the flag, so it is raised again; z becomes -1000 - 250 = -1250.
    TypedPointPending = 1;
    w->Edit3->setText("250");
    expectNear(TakeFirstPoint3D(*w, 10, 10, SnappedOffPlane::KeepHeight), {130, 260, -1250}, "lifted");
    EXPECT_EQ(ZBoxNonZero, 1);
}
