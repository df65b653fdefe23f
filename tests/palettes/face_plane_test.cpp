// The plane through three points and the projection onto it, in every way
// the plane is described: level, upright, nearly upright, nearly level, a
// fault and a general slope.
#include <gtest/gtest.h>
#include <string>
#include "view3d/plane.h"

namespace {

// A right angle in radians, as a float: the tilt expected of an upright plane.
constexpr float Right = 1.5707964f;
// 29700 and 42050. A level plane has no trace line of its own, so its four trace values are
// expected to be P1's height followed by these.
constexpr float H = 297 * 100, W = 420.5f * 100;

struct PlaneCase {
    const char* title;
    PlanePoint p1, p2, p3;
    uint8_t error;
    float strike, tilt;
    std::array<float, 4> trace;
    PlanePoint point, projected;   // a point and where the plane puts it
};

class FacePlane : public testing::TestWithParam<PlaneCase> {};

// Everything passes through globals. Heimenkaku reads the three points and leaves strike, tilt,
// trace and error; Heimenlay then takes the point to project from PlaneP3 and returns the result
// in PlaneP1, overwriting two of the defining points.
TEST_P(FacePlane, DescribesThePlaneAndProjectsOntoIt) {
    const PlaneCase& c = GetParam();
    PlaneP1 = c.p1, PlaneP2 = c.p2, PlaneP3 = c.p3;
    Heimenkaku();
    EXPECT_EQ(PlaneError, c.error);
    EXPECT_FLOAT_EQ(PlaneStrike, c.strike);
    EXPECT_FLOAT_EQ(PlaneTilt, c.tilt);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(PlaneTrace[k], c.trace[k]) << "trace " << k;
    PlaneP3 = c.point;
    Heimenlay();
    // Expected to be 0 even in the row where Heimenkaku has just reported 1.
    EXPECT_EQ(PlaneError, 0);
    EXPECT_NEAR(PlaneP1.x, c.projected.x, 1e-3);
    EXPECT_NEAR(PlaneP1.y, c.projected.y, 1e-3);
    EXPECT_NEAR(PlaneP1.z, c.projected.z, 1e-3);
}

// In the third row P2 is only 0.00005 off P1 for a drop of 1, so the plane is upright through P1
// and (10, 10): strike 45 degrees, and (10, 0) lands on (5, 5) with its height kept. In the fourth
// the slopes are 0.5 / 10000 and 0.25 / 10000, both under the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, FacePlane,
    testing::Values(
        PlaneCase{"level", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}, 0, 0, 0, {5, H, W, H}, {3, 4, 9}, {3, 4, 5}},
        PlaneCase{"P1 above P2: upright through P1 and P3", {0, 0, 0}, {0, 0, -10}, {10, 0, 0}, 0, 0, Right,
                  {0, 0, 10, 0}, {5, 7, -3}, {5, 0, -3}},
        PlaneCase{"nearly above each other counts as upright", {0, 0, 0}, {0.00005f, 0, -1}, {10, 10, 0}, 0,
                  0.78539819f, Right, {0, 0, 10, 10}, {10, 0, -2}, {5, 5, -2}},
        PlaneCase{"slopes all below 0.0001: level at P1's height", {0, 0, 1}, {10000, 0, 1.5f}, {0, 10000, 1.25f}, 0, 0,
                  0, {1, H, W, H}, {7, 8, 20}, {7, 8, 1}},
        PlaneCase{"two points the same: level fallback with the error", {1, 2, 3}, {1, 2, 3}, {5, 5, 0}, 1, 0, 0,
                  {3, H, W, H}, {7, 8, 20}, {7, 8, 3}},
        PlaneCase{"two points the same at one height: no error", {1, 2, 3}, {1, 2, 3}, {5, 5, 3}, 0, 0, 0,
                  {3, H, W, H}, {7, 8, 20}, {7, 8, 3}}),
    [](const testing::TestParamInfo<PlaneCase>& info) { return "C" + std::to_string(info.index); });

TEST(FacePlaneGeneral, ADefiningPointProjectsOntoItself) {
    const PlanePoint p[3] = {{0, 0, 0}, {100, 0, -50}, {0, 100, -20}};
    for (const PlanePoint& q : p) {
        // The points are set again in each round because Heimenlay and the line that passes the
        // query point have overwritten P1 and P3.
        PlaneP1 = p[0], PlaneP2 = p[1], PlaneP3 = p[2];
        Heimenkaku();
        ASSERT_EQ(PlaneError, 0);
        // Makes sure the general case is what runs here, as a level or upright plane would be
        // handled by the branches tested above.
        EXPECT_NE(PlaneTilt, 0.f);
        EXPECT_NE(PlaneTilt, Right);
        PlaneP3 = q;
        Heimenlay();
        EXPECT_EQ(PlaneError, 0);
        EXPECT_NEAR(PlaneP1.x, q.x, 1e-2);
        EXPECT_NEAR(PlaneP1.y, q.y, 1e-2);
        EXPECT_NEAR(PlaneP1.z, q.z, 1e-2);
    }
}

}  // namespace
