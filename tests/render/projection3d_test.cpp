// 3D projection of points against hand-computed values, its inverse, and
// the work-plane helpers.
#include <cmath>
#include "render_fixture.h"

namespace {

class Projection : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();   // scale 1, paper 297 high: H = 297 drawing units
        ProjectCurrentAngles = 1;
    }
    void view(float rotation, float elevation, bool parallel, float factor = 1000) {
        View3DRotation = View3DRotationStart = rotation;
        View3DElevation = View3DElevationStart = elevation;
        ViewDistanceInfinite = parallel;
        View3DFactor = factor;
    }
};

}  // namespace

TEST_F(Projection, EntityPointsAgainstHandValues) {
    // 30 degrees = 150 units; the point lies 100 units behind the paper's lower edge.
    struct Case {
        const char* what;
        float rotation, elevation;
        bool parallel;
        float x, y, z;
        double wantX, wantY;
    };
    const Case cases[] = {
        {"parallel, height 0", 0, 150, true, 100, 197, 0, 100, 297 - 86.602540378},
        {"parallel, raised 10", 0, 150, true, 100, 197, 10, 100, 297 - 86.602540378 + 5},
        {"parallel, turned 90 degrees", 450, 150, true, 100, 197, 0, -100, 297 - 86.602540378},
        {"perspective, height 0", 0, 150, false, 100, 197, 0, 100 * 1000.0 / 1050, 297 - 86.602540378 / 1.05},
        {"elevation 0 is the plan", 300, 0, false, 100, 197, 50, 100, 197},
    };
    for (const Case& c : cases) {
        view(c.rotation, c.elevation, c.parallel);
        const Projected3D p = ProjectPoint3D(c.x, c.y, c.z, 1);
        EXPECT_NEAR(double(p.x), c.wantX, 1e-6) << c.what;
        EXPECT_NEAR(double(p.y), c.wantY, 1e-6) << c.what;
    }
    // The perspective elevation of a point at height 0 is the view's own.
    view(0, 150, false);
    EXPECT_NEAR(double(ProjectPoint3D(100, 197, 0, 1).elevation), 150, 1e-9);
}

TEST_F(Projection, EveryKindIsProjectedFromItsOwnPoints) {
    Is3DView = 1;
    view(0, 150, true);
    add(1, 50, 97, 60, 97).Z1 = 40;
    add(6, 100, 197, 100, 197);   // a point after a line
    draw();
    EXPECT_EQ(CurEntity->Kind, 6);
    EXPECT_NEAR(WorkX1, 100, 1e-4);
    EXPECT_NEAR(WorkY1, 297 - 86.602540378, 1e-3);
    EXPECT_NEAR(EntScreen[1], 297 - 86.602540378, 1e-3);
}

TEST_F(Projection, ForwardProjectionOfSinglePoints) {
    view(0, 0, false);
    EXPECT_NEAR(double(Rd3changex(120, 45)), 120, 1e-9);
    EXPECT_NEAR(double(Rd3changey(120, 45)), 45, 1e-9);
    view(0, 450, true);
    EXPECT_NEAR(double(Rd3changey(120, 45)), 297, 1e-6);
    EXPECT_NEAR(double(Rd3changeyz(120, 45, 30)), 297 + 30, 1e-6);
    // During a drag the start angles are projected, not the dragged ones.
    view(0, 150, true);
    View3DElevation = 300;
    ProjectCurrentAngles = 0;
    EXPECT_NEAR(double(Rd3changey(100, 197)), 297 - 86.602540378, 1e-6);
}

TEST_F(Projection, InverseReturnsThePlanPoint) {
    for (bool parallel : {true, false}) {
        for (float rotation : {0.0f, 100.0f, 333.0f}) {
            view(rotation, 120, parallel);
            const float x = 80, y = 150;
            const float sx = float(Rd3changex(x, y)), sy = float(Rd3changey(x, y));
            EXPECT_NEAR(double(d3changex(sx, sy)), x, 1e-2) << parallel << " " << rotation;
            EXPECT_NEAR(double(d3changey(sx, sy)), y, 1e-2) << parallel << " " << rotation;
        }
    }
    // A degenerate view gives a finite value, never inf or NaN.
    view(450, 450, true);
    EXPECT_TRUE(std::isfinite(double(d3changex(10, 10))));
    EXPECT_TRUE(std::isfinite(double(d3changeh(3, 10, 10))));
}

TEST_F(Projection, WorkPlaneHelpers) {
    // Level plane along the x axis: P0 origin, P1 (30, 40), P2 (0, 50).
    PlanePointsX = {0, 30, 0};
    PlanePointsY = {0, 40, 50};
    EXPECT_NEAR(double(zahyo_x(30, 40, 0)), 50, 1e-9);
    EXPECT_LT(double(zahyo_x(-30, -40, 0)), 0);
    // L = P0: a point near the first edge goes onto its foot there.
    LastPoint3DX = LastPoint3DY = LastPoint3DZ = 0;
    EXPECT_NEAR(double(d3chokkaku(1, 31, 39, 0)), 29.88, 1e-6);
    EXPECT_NEAR(double(d3chokkaku(2, 31, 39, 0)), 39.84, 1e-6);

    EXPECT_NEAR(double(D3heimensuisen(3, 5, 7, 9, 0.3L, 0, 0, 0, 100, 0)), 0, 1e-9);
    EXPECT_NEAR(double(D3heimensuisen(1, 5, 7, 9, 0.3L, 0, 0, 0, 100, 0)), 5, 1e-9);
    EXPECT_EQ(double(D3heimensuisen(4, 5, 7, 9, 0.3L, 0, 0, 0, 100, 0)), -1.0);
    EXPECT_EQ(double(D3heimensuisen(4, 5, 7, 0, 0.3L, 0, 0, 0, 100, 0)), 1.0);

    D3PlaneLine = {0, 0, 100, 0};
    EXPECT_TRUE(heimencheck(50, 0, 1.9f));
    EXPECT_FALSE(heimencheck(50, 0, 2.0f));

    DrawCoordAngle1 = 0, DrawCoordAngle2 = float(3.14159265358979 / 2);
    EXPECT_NEAR(double(nyuryokuz(3, 4, 0, 0, 10)), 14, 1e-6);
    WorkPlaneLevel = 1;
    EXPECT_EQ(double(D3sweepz(7, 1, 1)), -7);
}
