// The 3D drawing tools as their clicks leave them: the preview frame's points,
// the work plane, lines and double lines, polylines and polygons flat and
// swept, the distance, the freehand stroke, and the 3D fly-out's buttons.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <array>
#include <cmath>
#include <set>
#include <vector>
#include "input/plane3d.h"
#include "input/snapcascade.h"
#include "platform/dialogs.h"
#include "pointer/moveparts.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/dragstate.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/view3d_settings.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3dlg.h"
#include "tools/lines/polyline_state.h"
#include "window/mdichild.h"
#include "output/print_settings.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "state/requests.h"
#include "input/selectparts.h"
#include "render/render_settings.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/draw3d_state.h"
#include "tools/figures/figure_place.h"
#include "tools/draw3d/conventions3d.h"
#include "platform/paintbox.h"

namespace {

// Runs the release and move arms of the 3D tools directly and compares the stored edges, the
// vertex arrays and the status texts with worked coordinates. A click's point is handed over in
// globals: a snap hit with its point, TypedPointPending with a typed value, or the D3Proj
// coordinates for the bare pointer. The tools keep their progress in globals too (FirstPointTaken,
// ToolStepCounter, RotateStepAsked, SweepHeightPhase), so releases have to follow the order of a
// tool's steps. Heights are stored negated, so up is a smaller Z. Edges are read back in the order
// stored, and faces are told by their numbering.
constexpr long double Pi = 3.141592653589793238462643383279502884L;

class Draw3D : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(600, 400);
        // At this scale and zoom one pixel of height is 100 drawing units, so a sweep of 30 pixels
        // comes to 3000.
        ScaleDenominator = 100, Zoom = 1;
        Is3DView = 1, ViewDistanceInfinite = 1, ProjectCurrentAngles = 1, View3DElevation = 150;
        // Figures are stored flat at their last click unless a test turns this on; with it on they
        // wait in the vertex arrays for a height.
        SweepAfterDrawing = 0;
        w->Edit3->setEnabled(true);
        // The box gives the height of the ground the pointer runs on, so points taken from the
        // pointer start out at height 0.
        w->Edit3->setText("0");
    }
    // Mode and busy flag are set anew for each click, as a finished figure may have changed them.
    // A missing arm is a fatal failure, but it leaves just this helper, and the test goes on after
    // it.
    void release(int32_t mode, Qt::MouseButton b = Qt::LeftButton, TShiftState shift = {}, int x = 50, int y = 60) {
        ToolMode = mode;
        ToolBusyFlag = 1;
        const ToolArm* arm = Tool3DArm(mode);
        ASSERT_TRUE(arm && arm->release);
        arm->release(*w, {b, shift, x, y});
    }
    static void snapFirst(Point3D p) {
        SnapHitFirst = 1;
        SnapFirstX = float(p.x), SnapFirstY = float(p.y), SnapFirstZ = float(p.z);
    }
    // A release uses the hit up. In the distance test a further release without a new snapNext
    // reports that no end point was found, so this has to be called again for each snapped click.
    static void snapNext(Point3D p) {
        SnapHitNext = 1;
        SnapNextX = float(p.x), SnapNextY = float(p.y), SnapNextZ = float(p.z);
    }
    // Clicks through snapped points: the first, then later ones, the last with `last`.
    void snappedClicks(int32_t mode, std::vector<Point3D> points, Qt::MouseButton last = Qt::LeftButton) {
        // The first point goes through its own set of globals and the later ones through the
        // other. The list must not be empty, and with a single point `last` has no effect, as the
        // first release uses the left button.
        snapFirst(points[0]);
        release(mode);
        for (size_t i = 1; i < points.size(); ++i) {
            snapNext(points[i]);
            release(mode, i + 1 == points.size() ? last : Qt::LeftButton);
        }
    }
    // The sweep step's click with the pointer 30 pixels over the figure's.
    void sweepUp(int32_t mode) {
        // Returns early when the tool is not waiting for a height, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_EQ(SweepHeightPhase, 1);
        // The height comes from how far the pointer stands above NextPointY: 30 pixels give 3000
        // units, stored as -3000.
        LastPointer.y = int(NextPointY) - 30;
        release(mode);
    }
    // A level work plane at stored height z.
    static void levelPlane(float z) {
        // Everything that describes the plane has to agree: both angles 0, and three points at the
        // origin, 1000 along x and 1000 along y, all at height z. A z of -500 means 500 above the
        // ground.
        WorkPlaneDefined = WorkPlaneLevel = 1;
        DrawCoordAngle1 = DrawCoordAngle2 = D3CoordAngle = 0;
        D3PlaneLine = {z, 0, 0, 0};
        PlanePointsX = {0, 1000, 0};
        PlanePointsY = {0, 0, 1000};
        PlanePointsZ = {z, z, z};
    }
    // Keeps the order of the store, so edges of one figure follow one another. A test notes the
    // size before a draw and then finds edge k of the new figure at before + k.
    std::vector<TDrawEntity*> live(const char* text = nullptr) const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && (!text || e.Text == text)) out.push_back(&e);
        return out;
    }
    // Faces: the number of closing edges.
    size_t faces() const {
        // A closed face has one edge with a positive number: -1, -2, -3, 4 counts once, and open
        // lines with 0 count nothing.
        size_t n = 0;
        for (const TDrawEntity* e : live()) n += e->PolyIndex > 0;
        return n;
    }
    static std::string status() { return StatusText(); }
};

// ---- the frame --------------------------------------------------------------

TEST_F(Draw3D, TheFrameTakesTheGroundAtTheZBoxHeightOrThePlane) {
    // The tool is put between its first and second click without a release, which is the state the
    // preview works in.
    FirstPointTaken = 1, ToolBusyFlag = 1, ToolMode = tmLine;
    BaseX = 100, BaseY = 100;
    LastPointer = TPoint{120, 100};
    struct Case {
        const char* box;
        float before, after;
    };
    // A box being typed that is no number yet leaves the height; an empty one is the ground.
    for (const Case& c : {Case{"", -5, 0}, Case{"250", 0, -250}, Case{"2x", -7, -7}}) {
        // The first two rows start InputZ off its expected value, so a preview that left it alone
        // would fail them. Typed 250 is a height above the ground and is stored as -250.
        SCOPED_TRACE(c.box);
        InputZ = c.before;
        w->Edit3->setText(c.box);
        Preview3D(*w, {}, 200, 150);
        EXPECT_EQ(InputZ, c.after);
        EXPECT_EQ(D3ProjH, c.after);
        EXPECT_EQ(LastPoint3DZ, c.after);
    }
}

TEST_F(Draw3D, TheRectanglesAndEllipsesAreNeverConstrainedTheLineIs) {
    FirstPointTaken = 1, ToolBusyFlag = 1;
    SnapOrtho = 1, OrthoSnapCount = 4, BaseCoordAngle = 0;
    BaseX = 100, BaseY = 100;
    LastPointer = TPoint{120, 100};
    const Point3D under = GroundPointUnder(200, 150);
    for (int32_t mode : {tmRectangle, tmRectangleByCentre, tmEllipse, tmEllipticalArc, tmInscribedEllipse, tmLine}) {
        SCOPED_TRACE(mode);
        ToolMode = mode;
        Preview3D(*w, {}, 200, 150);
        // Compared exactly: an unconstrained pointer must give the very point of GroundPointUnder,
        // rounded to float. Orthogonal snapping moves it off that point, here for the line alone.
        const bool free = D3ProjX2 == float(under.x) && D3ProjY2 == float(under.y);
        EXPECT_EQ(free, mode != tmLine);
    }
    SnapOrtho = 0;
}

TEST_F(Draw3D, ASnappedStartOnAWorkPlaneKeepsItsPoint) {
    // The plane is 500 up and the snapped point 900 up, so a start dropped onto the plane would
    // show -500 instead of -900. The start and its foot on the plane are kept apart.
    levelPlane(-500);
    snapFirst({300, 400, -900});
    release(tmLine);
    EXPECT_EQ(Start3DSnapped, 1);
    Preview3D(*w, {}, 200, 150);
    EXPECT_EQ(LastPoint3DX, 300);
    EXPECT_EQ(LastPoint3DY, 400);
    EXPECT_EQ(LastPoint3DZ, -900);
    EXPECT_EQ(D3PerpZ, -500) << "the foot on the plane";
}

// ---- the work plane -------------------------------------------------------

TEST_F(Draw3D, ThreeSnappedEndsMakeTheWorkPlane) {
    struct Case {
        const char* name;
        Point3D b, c, dd;
        uint8_t level;
        float angle1, angle2;
    };
    // The base is (0, 0, 0) to (1000, 0, 0), b is the third click, and c and dd are the corners
    // expected beside it. In these rows dd is c plus the base. For the rectangle the third click
    // (500, -500) lies over the middle of the base, and c is squared up to (0, -500).
    const Case cases[] = {
        {"level square", {0, -1000, 0}, {0, -1000, 0}, {1000, -1000, 0}, 1, 0, 0},
        {"a rectangle", {500, -500, 0}, {0, -500, 0}, {1000, -500, 0}, 1, 0, 0},
        {"behind the origin: a parallelogram", {-500, -500, 0}, {-1000, -500, 0}, {0, -500, 0}, 1, 0, 0},
        {"a wall", {0, 0, -2000}, {0, 0, -2000}, {1000, 0, -2000}, 0, 0, float(Pi / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolStepCounter = 0;
        snappedClicks(tmWorkPlane, {{0, 0, 0}, {1000, 0, 0}, c.b});
        EXPECT_EQ(WorkPlaneDefined, 1);
        EXPECT_EQ(ToolStepCounter, 0);
        // The corners are kept as origin, base end, c, dd, so corner 2 lies next to corner 0 and
        // not next to corner 1.
        const Point3D want[4] = {{0, 0, 0}, {1000, 0, 0}, c.c, c.dd};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(PlaneCornerX[i], want[i].x, 1e-3) << i;
            EXPECT_NEAR(PlaneCornerY[i], want[i].y, 1e-3) << i;
            EXPECT_NEAR(PlaneCornerZ[i], want[i].z, 1e-3) << i;
        }
        EXPECT_EQ(WorkPlaneLevel, c.level);
        EXPECT_NEAR(DrawCoordAngle1, c.angle1, 1e-6);
        EXPECT_NEAR(DrawCoordAngle2, c.angle2, 1e-6);
        // Checked for level planes; the wall row makes no statement about this angle.
        if (c.level) EXPECT_NEAR(D3CoordAngle, 0, 1e-9);
        EXPECT_EQ(live("heimen").size(), 12u) << "a new plane replaces the marker";
    }
    // This is the text of the last row, the wall, hence the tilt of 90. The stored origin (0, 0,
    // 0) is shown with 29700 for y, so the y in the text is not the stored one.
    EXPECT_EQ(status(), "作図平面：相対方位角=0 傾斜角=90 原点=0,29700,0");
}

TEST_F(Draw3D, TheWorkPlaneRefusesClicksThatGiveNoPlane) {
    // No snap hit is set, and a work plane is not taken from the bare pointer.
    release(tmWorkPlane);
    EXPECT_EQ(status(), "端点を検出できません。");
    EXPECT_EQ(ToolStepCounter, 0);
    // The three points lie on one line, which gives no plane. The two good points are kept, so the
    // user can give another third one.
    snappedClicks(tmWorkPlane, {{0, 0, 0}, {1000, 0, 0}, {500, 0, 0}});
    EXPECT_EQ(status(), "作図平面を作成できません。");
    EXPECT_EQ(ToolStepCounter, 2) << "the step stays";
    EXPECT_EQ(WorkPlaneDefined, 0);
    // Still at step 2, so this counts as another third point, here equal to the second.
    snapNext({1000, 0, 0});
    release(tmWorkPlane);
    EXPECT_EQ(status(), "作図平面を作成できません。") << "B on A";
}

// ---- lines ------------------------------------------------------------------

TEST_F(Draw3D, AFlatLineIsOneStripOffTheGroundTowardTheEye) {
    snappedClicks(tmLine, {{0, 0, 0}, {1000, 0, 0}});
    const std::vector<TDrawEntity*> edges = live();
    ASSERT_EQ(edges.size(), 4u);
    const int32_t numbers[] = {-1, -2, -3, 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(edges[i]->PolyIndex, numbers[i]);
        EXPECT_EQ(edges[i]->Step, edges[0]->Step) << "one stamp";
        EXPECT_EQ(edges[i]->DrawMode, 1);
    }
    // With the scale at 100, 0.05 is 1/2000 of it and 0.1 is 1/1000. The signs are left open, as
    // the shift goes toward the eye.
    EXPECT_NEAR(std::fabs(edges[0]->Z1), 0.05, 1e-6);
    EXPECT_NEAR(std::fabs(edges[1]->Z2), 0.1, 1e-6);
    EXPECT_EQ(edges[0]->X2, 1000);
    EXPECT_EQ(FirstPointTaken, 0);
}

TEST_F(Draw3D, AnEndSnappedOffALevelPlaneGivesALineParallelToIt) {
    struct Case {
        TShiftState keys;
        float z1, z2;
    };
    for (const Case& c : {Case{{}, -300, -300}, Case{TShiftState(ssCtrl), 0, 0}}) {
        levelPlane(0);
        // With the sweep on, the second click leaves the line waiting in the vertex arrays, where
        // its heights can be read before anything is stored.
        SweepAfterDrawing = 1;
        snapFirst({0, 0, 0});
        release(tmLine);
        // The end lies 300 above the plane through the start. A plain click lifts the whole line
        // to -300, start included; with Ctrl both ends stay at 0, on the plane.
        snapNext({1000, 0, -300});
        release(tmLine, Qt::LeftButton, c.keys);
        EXPECT_EQ(SweepHeightPhase, 1);
        EXPECT_NEAR(VertexZ[1], c.z1, 1e-3);
        EXPECT_NEAR(VertexZ[2], c.z2, 1e-3);
        // Drops the waiting sweep by hand, so that the next row begins with a first click.
        SweepHeightPhase = FirstPointTaken = 0;
    }
}

TEST_F(Draw3D, ADoubleLineLiesAtItsOffsetsAndSweepsWithCaps) {
    DoubleLineLeftOffset = DoubleLineRightOffset = 90;
    SweepAfterDrawing = 1;
    snappedClicks(tmDoubleLine, {{0, 0, 0}, {1000, 0, 0}});
    // Corners 1 and 2 are the two ends on one side, and corner 3 begins the other side, 180 away.
    EXPECT_NEAR(VertexY[1], 90, 1e-3);
    EXPECT_NEAR(VertexY[2], 90, 1e-3);
    EXPECT_NEAR(VertexY[3], -90, 1e-3);
    EXPECT_NEAR(VertexX[4], 1000, 1e-3);
    struct Case {
        bool plane;
        size_t faces;
    };
    // The first row sweeps the line clicked above the loop; the second sets a plane and clicks its
    // own. A closed box has 6 faces, and on a plane its bottom is left out, which makes 5.
    for (const Case& c : {Case{false, 6}, Case{true, 5}}) {
        SCOPED_TRACE(c.plane ? "on a plane: no bottom" : "a bottom");
        if (c.plane) {
            levelPlane(0);
            snappedClicks(tmDoubleLine, {{0, 0, 0}, {1000, 0, 0}});
        }
        // Set after the clicks and still in time, since the caps are made by the release that
        // gives the height.
        CapEnds3D = 1;
        const size_t before = faces();
        LastPointer.y = int(NextPointY) - 30;
        release(tmDoubleLine);
        EXPECT_EQ(faces() - before, c.faces);
        EXPECT_EQ(SweepHeightPhase, 0);
    }
    CapEnds3D = 0;
}

// ---- polylines and polygons -------------------------------------------------

TEST_F(Draw3D, PolylineStripsJoinedOrInPairs) {
    snappedClicks(tmPolyline, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, Qt::RightButton);
    EXPECT_EQ(live().size(), 8u) << "two strips";
    EXPECT_EQ(live()[0]->Step, live()[7]->Step);

    snapFirst({0, 0, 0});
    release(tmPolyline);
    // Unjoined corners are taken in pairs: 0, 100, 200 and 300 give strips from 0 to 100 and from
    // 200 to 300, which adds 8 edges, and the stretch between 100 and 200 stays empty.
    PolyVerticesJoined = 0;
    for (Point3D p : {Point3D{100, 0, 0}, Point3D{200, 0, 0}})
        snapNext(p), release(tmPolyline);
    snapNext({300, 0, 0});
    release(tmPolyline, Qt::RightButton);
    EXPECT_EQ(live().size(), 16u) << "the strips 0-1 and 2-3 only";
    PolyVerticesJoined = 1;
}

TEST_F(Draw3D, APolygonIsOneFaceOrAPrism) {
    snappedClicks(tmPolygon, {{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, Qt::RightButton);
    std::vector<TDrawEntity*> edges = live();
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0]->PolyIndex, -1);
    EXPECT_EQ(edges[1]->PolyIndex, -2);
    EXPECT_EQ(edges[2]->PolyIndex, 3);

    struct Case {
        float ratio;
        size_t faces, edges;
    };
    SweepAfterDrawing = 1;
    CapEnds3D = 1;
    // Four corners with a half-size top give 4 walls and 2 caps, 6 faces of 4 edges. With ratio 0
    // the walls alone are left, 4 faces and 16 edges.
    for (const Case& c : {Case{0.5f, 6, 24}, Case{0, 4, 16}}) {
        SCOPED_TRACE(c.ratio);
        SweepTopRatioX = c.ratio;
        const size_t faceCount = faces(), edgeCount = live().size();
        snappedClicks(tmPolygon, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, Qt::RightButton);
        EXPECT_EQ(SweepHeightPhase, 1);
        // The pointer level with the figure means a height of 0. The tool refuses it and goes on
        // waiting, so the same figure can still be swept by the later release.
        LastPointer.y = int(NextPointY);
        release(tmPolygon);
        EXPECT_EQ(SweepHeightPhase, 1) << "a height of 0 is refused";
        release(tmPolygon, Qt::RightButton);
        EXPECT_EQ(live().size(), edgeCount) << "a right release in the sweep step changes nothing";
        LastPointer.y = int(NextPointY) - 40;
        release(tmPolygon);
        EXPECT_EQ(faces() - faceCount, c.faces);
        EXPECT_EQ(live().size() - edgeCount, c.edges);
    }
    CapEnds3D = 0;
    SweepTopRatioX = 1;
}

// ---- rectangles --------------------------------------------------------------

TEST_F(Draw3D, RectangleCornersOnALevelPlane) {
    levelPlane(0);
    struct Case {
        const char* name;
        int32_t mode;
        Point3D second;
        float turn;   // typed at the turn step; none with orthogonal snap
        bool ortho;
        std::array<std::pair<long double, long double>, 4> corners;
    };
    // A typed turn runs from x toward smaller y. Turned by 30, corner 2 goes from (1000, 0) to
    // (866.03, -500) and corner 3 from (1000, -500) to (616.03, -933.01).
    const long double c30 = std::cos(Pi / 6), s30 = std::sin(Pi / 6);
    const Case cases[] = {
        {"diagonal", tmRectangle, {1000, -500, 0}, 0, true, {{{0, 0}, {1000, 0}, {1000, -500}, {0, -500}}}},
        {"by centre", tmRectangleByCentre, {300, 200, 0}, 0, true,
         {{{-300, -200}, {300, -200}, {300, 200}, {-300, 200}}}},
        {"diagonal turned by 30", tmRectangle, {1000, -500, 0}, 30, false,
         {{{0, 0},
           {1000 * c30, -1000 * s30},
           {1000 * c30 - 500 * s30, -1000 * s30 - 500 * c30},
           {-500 * s30, -500 * c30}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnapOrtho = c.ortho;
        const size_t before = live().size();
        snappedClicks(c.mode, {{0, 0, 0}, c.second});
        // With orthogonal snapping the second click finishes the rectangle. Without it the tool
        // asks for the turn first and stores nothing until that is given.
        if (!c.ortho) {
            EXPECT_EQ(RotateStepAsked, 1);
            EXPECT_EQ(live().size(), before) << "the turn is asked first";
            // A typed value arrives through the snap globals: at the turn step SnapNextX holds
            // degrees, not a coordinate.
            TypedPointPending = 1;
            SnapNextX = c.turn;
            release(c.mode);
        }
        EXPECT_EQ(RotateStepAsked, 0);
        EXPECT_EQ(FirstPointTaken, 0);
        const std::vector<TDrawEntity*> edges = live();
        ASSERT_EQ(edges.size() - before, 4u);
        for (size_t k = 0; k < 4; ++k) {
            const TDrawEntity& e = *edges[before + k];
            EXPECT_NEAR(e.X1, c.corners[k].first, 1e-2) << k;
            EXPECT_NEAR(e.Y1, c.corners[k].second, 1e-2) << k;
            EXPECT_EQ(e.PolyIndex, k < 3 ? -int32_t(k + 1) : 4);
        }
    }
    SnapOrtho = 0;
}

TEST_F(Draw3D, RectangleTurnOnTheBasePointIsIgnored) {
    levelPlane(0);
    snappedClicks(tmRectangle, {{0, 0, 0}, {1000, -500, 0}});
    ASSERT_EQ(RotateStepAsked, 1);
    // No snap and no typed value, so the pointer's own point counts, and on the base point it has
    // no direction to turn to. The release after it, with the pointer at (0, -700), has one and
    // completes the rectangle.
    D3ProjX2 = D3ProjY2 = D3ProjH = 0;
    release(tmRectangle);
    EXPECT_EQ(RotateStepAsked, 1) << "no direction: the step stays";
    EXPECT_TRUE(live().empty());
    D3ProjX2 = 0, D3ProjY2 = -700;
    release(tmRectangle);
    EXPECT_EQ(live().size(), 4u);
}

TEST_F(Draw3D, SweptRectanglesAndTheirTops) {
    SnapOrtho = 1;
    SweepAfterDrawing = 1;
    CapEnds3D = 1;
    struct Case {
        const char* name;
        bool plane, twin;
        float ratio;
        size_t faces, edges;
    };
    // Four walls and two caps make 6 faces, and ratio 0 drops the top, which leaves 5. The double
    // one has 8 walls, 4 to a ring, and 8 cap faces, so 16 faces of 4 edges: 64.
    const Case cases[] = {
        {"half-size top at the first corner", true, false, 0.5f, 6, 24},
        {"ratio 0: no top even with caps", true, false, 0, 5, 20},
        {"without a plane", false, false, 1, 6, 24},
        {"double: walls of both rings and caps", true, true, 1, 16, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plane of an earlier row would otherwise still be in force in the row without one.
        WorkPlaneDefined = 0;
        if (c.plane) levelPlane(0);
        DoubleAllFigures = c.twin;
        SweepTopRatioX = SweepTopRatioY = c.ratio;
        const size_t faceCount = faces(), edgeCount = live().size();
        snappedClicks(tmRectangle, {{0, 0, 0}, {1000, -500, 0}});
        ASSERT_EQ(SweepHeightPhase, 1);
        LastPointer.y = int(NextPointY);
        release(tmRectangle);
        EXPECT_EQ(SweepHeightPhase, 1) << "a height of 0 is refused";
        LastPointer.y = int(NextPointY) - 40;
        release(tmRectangle);
        EXPECT_EQ(SweepHeightPhase, 0);
        std::vector<TDrawEntity*> edges = live();
        EXPECT_EQ(faces() - faceCount, c.faces);
        ASSERT_EQ(edges.size() - edgeCount, c.edges);
        EXPECT_EQ(edges[edgeCount]->Step, edges.back()->Step) << "one stamp";
        if (c.ratio == 0.5f) {
            // The top is the last face stored, so its four edges end the list. It shrinks toward
            // the first corner: the far corner (1000, -500) comes to (500, -250) and (0, 0) stays.
            const TDrawEntity& top = *edges[edges.size() - 4];
            EXPECT_NEAR(top.X1, 0, 1e-3);
            EXPECT_NEAR(top.X2, 500, 1e-3);
            EXPECT_NEAR(edges[edges.size() - 3]->Y2, -250, 1e-3);
        }
        if (!c.plane) EXPECT_NEAR(edges[edgeCount]->Z1, -0.1, 1e-4) << "the bottom a thousandth of the scale up";
    }
    DoubleAllFigures = 0;
    SnapOrtho = 0;
    CapEnds3D = 0;
    SweepTopRatioX = SweepTopRatioY = 1;
    SweepAfterDrawing = 0;
}

TEST_F(Draw3D, ADoubleRectangleIsOneFaceWithAHole) {
    levelPlane(0);
    SnapOrtho = 1;
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 10;
    D3CoordAngle = float(Pi / 6);
    snappedClicks(tmRectangle, {{0, 0, 0}, {1000, -500, 0}});
    const std::vector<TDrawEntity*> edges = live();
    // Ten edges for two rings of four corners: edges[0] starts the outer ring and edges[5] the
    // inner one, and the 10 on the last edge closes both as one face.
    ASSERT_EQ(edges.size(), 10u);
    EXPECT_EQ(faces(), 1u);
    EXPECT_EQ(edges[9]->PolyIndex, 10);
    // The rings turn with the rectangle: outer corner 5 lies 20 out from corner 1
    // across both sides, inner corner 9 lies 10 in, along the rectangle's direction.
    const long double c = std::cos(Pi / 6), s = std::sin(Pi / 6);
    const long double a = c * 1000 + s * -500, b = -s * 1000 + c * -500;   // (du, dv) turned by -phi
    // In numbers: a is 616.03 and b is -933.01, so the figure runs toward larger u and smaller v.
    // Outer corner 5 then lies at (-27.32, 7.32) and inner corner 9 at (13.66, -3.66), on opposite
    // sides of corner 1.
    const long double sx = a < 0 ? -1 : 1, sy = b < 0 ? -1 : 1;
    EXPECT_NEAR(edges[0]->X1, c * (-sx * 20) - s * (-sy * 20), 1e-2);
    EXPECT_NEAR(edges[0]->Y1, s * (-sx * 20) + c * (-sy * 20), 1e-2);
    EXPECT_NEAR(edges[5]->X1, c * (sx * 10) - s * (sy * 10), 1e-2);
    EXPECT_NEAR(edges[5]->Y1, s * (sx * 10) + c * (sy * 10), 1e-2);
    DoubleAllFigures = 0;
    SnapOrtho = 0;
    D3CoordAngle = 0;
    DoubleLineLeftOffset = DoubleLineRightOffset = 90;
}

// The previews leave their figure in the vertex arrays: a pointer straight
// across the base point keeps the double rings, a box of no width no ellipse.
TEST_F(Draw3D, PreviewsKeepWhatAPointerWithoutWidthCannotGive) {
    levelPlane(0);
    DoubleAllFigures = 1;
    snapFirst({0, 0, 0});
    release(tmRectangle);
    auto moveTo = [&](int32_t mode, float x, float y) {
        // Sets the point the tool reads and calls its move arm without Preview3D, which would work
        // the point out again from the pixel.
        D3ProjX2 = x, D3ProjY2 = y, D3ProjH = 0;
        Tool3DArm(mode)->move(*w, {Qt::NoButton, {}, 100, 100});
    };
    moveTo(tmRectangle, 1000, -500);
    const float outerX = VertexX[5], innerX = VertexX[9];
    // Rests on the offset standing at 90, so a test that changes the offsets has to put 90 back.
    EXPECT_NEAR(outerX, -90, 1e-3);
    // No width in x, so there is no side to lay the rings beside: the eight ring corners keep
    // their last values while corners 1 to 4 are worked out anew.
    moveTo(tmRectangle, 0, -700);
    EXPECT_EQ(VertexX[5], outerX);
    EXPECT_EQ(VertexX[9], innerX);
    EXPECT_NEAR(VertexY[3], -700, 1e-3) << "the rectangle itself follows";
    DoubleAllFigures = 0;

    // Ends the rectangle by hand, so that the next release is the ellipse's first click.
    FirstPointTaken = 0;
    snapFirst({0, 0, 0});
    release(tmInscribedEllipse);
    moveTo(tmInscribedEllipse, 1000, 500);
    const float v1 = VertexX[1];
    moveTo(tmInscribedEllipse, 0, 500);
    EXPECT_EQ(VertexX[1], v1);
}

// ---- ellipses ----------------------------------------------------------------

TEST_F(Draw3D, EllipsePointsByCentreAndInABox) {
    SnapOrtho = 1;
    struct Case {
        const char* name;
        int32_t mode;
        Point3D second;
        bool plainClick;
        std::array<Point3D, 2> v1v7;
    };
    // Corner 7 is six steps of 15 degrees on from corner 1, a quarter turn. By centre the half
    // axes are 1000 and 500, so the corners are (1000, 0) and (0, 500). In the box from (0, 0) to
    // (1000, 500) the centre is (500, 250), which gives (1000, 250) and (500, 500).
    const Case cases[] = {
        {"by centre, a plain click", tmEllipse, {1000, 500, 0}, true, {{{1000, 0, 0}, {0, 500, 0}}}},
        {"inscribed", tmInscribedEllipse, {1000, 500, 0}, false, {{{1000, 250, 0}, {500, 500, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = live().size();
        if (c.plainClick) {
            snapFirst({0, 0, 0});
            release(c.mode);
            D3ProjX2 = float(c.second.x), D3ProjY2 = float(c.second.y), D3ProjH = float(c.second.z);
            release(c.mode);
        } else {
            snappedClicks(c.mode, {{0, 0, 0}, c.second});
        }
        for (int k = 0; k < 2; ++k) {
            const int i = k ? 7 : 1;
            EXPECT_NEAR(VertexX[i], c.v1v7[k].x, 1e-2) << i;
            EXPECT_NEAR(VertexY[i], c.v1v7[k].y, 1e-2) << i;
            EXPECT_NEAR(VertexZ[i], c.v1v7[k].z, 1e-2) << i;
        }
        const std::vector<TDrawEntity*> edges = live();
        ASSERT_EQ(edges.size() - before, 24u);
        for (size_t i = 0; i < 24; ++i) EXPECT_EQ(edges[before + i]->PolyIndex, i < 23 ? -int32_t(i + 1) : 24);
    }
    SnapOrtho = 0;
}

TEST_F(Draw3D, EllipseTurnAndClicksThatMakeNothing) {
    snapFirst({0, 0, 0});
    release(tmEllipse);
    // Straight across the centre, u is 0 and the ratio of the two half axes cannot be formed. The
    // step stays, and the same click with u at 1000 is then accepted.
    D3ProjX2 = 0, D3ProjY2 = 500, D3ProjH = 0;
    release(tmEllipse);
    EXPECT_EQ(RotateStepAsked, 0) << "no ratio with u = 0: the click is ignored";
    EXPECT_EQ(FirstPointTaken, 1);
    D3ProjX2 = 1000;
    release(tmEllipse);
    ASSERT_EQ(RotateStepAsked, 1);
    TypedPointPending = 1;
    SnapNextX = 30;
    release(tmEllipse);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_NEAR(VertexX[1], 1000 * std::cos(Pi / 6), 1e-2) << "turned by -30 degrees";
    EXPECT_NEAR(VertexY[1], -1000 * std::sin(Pi / 6), 1e-2);
    EXPECT_EQ(live().size(), 24u);
}

TEST_F(Draw3D, ASnappedShapePointOffThePlaneLiftsTheCentre) {
    levelPlane(0);
    SnapOrtho = 1;
    snappedClicks(tmEllipse, {{0, 0, 0}, {1000, 500, -300}});
    EXPECT_NEAR(LastPoint3DZ, -300, 1e-3);
    // The wide tolerance covers the small shift toward the eye that flat faces are stored with.
    EXPECT_NEAR(live()[0]->Z1, -300, 1) << "the face lies at the snapped height";
    SnapOrtho = 0;
}

TEST_F(Draw3D, ASweptEllipseWithCapsIsOneStampedFrustum) {
    SnapOrtho = 1;
    SweepAfterDrawing = 1;
    CapEnds3D = 1;
    SweepTopRatioX = 0.5f;
    snappedClicks(tmEllipse, {{0, 0, 0}, {1000, 500, 0}});
    ASSERT_EQ(SweepHeightPhase, 1);
    LastPointer.y = int(NextPointY) - 30;
    release(tmEllipse);
    const std::vector<TDrawEntity*> edges = live();
    // 24 walls and 2 caps. The walls have 4 edges each and the caps 24, so 96 + 48 = 144 edges.
    EXPECT_EQ(faces(), 26u);
    ASSERT_EQ(edges.size(), 144u);
    EXPECT_EQ(edges.front()->Step, edges.back()->Step) << "one stamp";
    // The last edge closes the top and so ends on its first corner: 1000 halved by the ratio.
    EXPECT_NEAR(edges.back()->X2, 500, 1e-2) << "the top is half the bottom";
    SnapOrtho = 0;
    SweepAfterDrawing = 0;
    CapEnds3D = 0;
    SweepTopRatioX = 1;
}

// ---- regular figures -----------------------------------------------------------

TEST_F(Draw3D, RegularFiguresFlatOnTheGround) {
    struct Case {
        const char* name;
        int32_t mode;
        int sides = 0, division = 15;
        uint8_t inscribed = 1;
        size_t edges;
        Point3D v1;   // the first corner for a second click at (1000, 0, 0)
    };
    const Case cases[] = {
        {"hexagon", tmHexagon, 0, 15, 1, 6, {1000, 0, 0}},
        {"triangle: the third side split at its middle", tmTriangle, 0, 15, 1, 4, {1000, 0, 0}},
        {"triangle: only the n-gon draws circumscribed", tmTriangle, 0, 15, 0, 4, {1000, 0, 0}},
        {"circle at 15 degrees", tmCircle, 0, 15, 1, 24, {1000, 0, 0}},
        {"circle at 1 degree", tmCircle, 0, 1, 1, 360, {1000, 0, 0}},
        {"circumscribed square: the click on its first side's middle", tmRegularPolygon, 4, 15, 0, 4, {1000, 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The options are set before the clicks because the corners are worked out from them. The
        // side count matters to the regular polygon row; the circles take 360 divided by their
        // angle, 24 or 360.
        PolygonSides = uint8_t(c.sides), CircleDivisionAngle = c.division, PolygonInscribed = c.inscribed;
        const size_t before = live().size();
        snappedClicks(c.mode, {{0, 0, 0}, {1000, 0, 0}});
        EXPECT_EQ(FirstPointTaken, 0);
        const std::vector<TDrawEntity*> edges = live();
        ASSERT_EQ(edges.size() - before, c.edges);
        for (size_t i = 0; i < c.edges; ++i) {
            EXPECT_EQ(edges[before + i]->PolyIndex, i + 1 < c.edges ? -int32_t(i + 1) : int32_t(c.edges)) << i;
            EXPECT_NEAR(std::abs(edges[before + i]->Z1), 0.05, 1e-4) << "1/2000 of the scale toward the eye";
        }
        EXPECT_NEAR(edges[before]->X1, c.v1.x, 1e-2);
        EXPECT_NEAR(edges[before]->Y1, c.v1.y, 1e-2);
        EXPECT_EQ(edges[before]->Step, edges.back()->Step) << "one stamp";
        // Corner 3 is at 240 degrees, (-500, 866.03). The extra corner halfway back to (1000, 0)
        // is (250, 433.01), which is why a triangle has 4 edges.
        if (c.mode == tmTriangle) {
            EXPECT_NEAR(edges.back()->X1, (1000 + 1000 * std::cos(4 * Pi / 3)) / 2, 1e-2) << "the middle of V3 and V1";
            EXPECT_NEAR(edges.back()->Y1, -1000 * std::sin(4 * Pi / 3) / 2, 1e-2);
        }
        if (c.mode == tmRegularPolygon) {
            EXPECT_NEAR((edges[before]->X1 + edges[before]->X2) / 2, 1000, 1e-2);
            EXPECT_NEAR((edges[before]->Y1 + edges[before]->Y2) / 2, 0, 1e-2);
        }
    }
    PolygonSides = 0, CircleDivisionAngle = 15, PolygonInscribed = 1;
}

TEST_F(Draw3D, DoubleRegularFiguresAreRingsAtTheirOffsets) {
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 5;
    snappedClicks(tmHexagon, {{0, 0, 0}, {1000, 0, 0}});
    std::vector<TDrawEntity*> edges = live();
    ASSERT_EQ(edges.size(), 24u) << "one ring quadrilateral per corner";
    EXPECT_EQ(faces(), 6u);
    EXPECT_NEAR(edges[0]->X1, 1020, 1e-2) << "the outer ring at the left offset";
    // Measured as a distance from the centre, so it holds whichever inner corner the edge starts
    // at: 1000 less 5 is 995.
    EXPECT_NEAR(std::hypot(edges[2]->X1, edges[2]->Y1), 995, 1e-2) << "the inner at the right";
    // A figure no larger than the inner offset: the click is ignored.
    snapFirst({0, 0, 0});
    release(tmHexagon);
    // A radius of 4 is smaller than the right offset of 5, so there is no inner ring. The click is
    // ignored and the tool goes on waiting for a larger figure.
    snapNext({4, 0, 0});
    release(tmHexagon);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(live().size(), 24u);
    DoubleAllFigures = 0;
    DoubleLineLeftOffset = DoubleLineRightOffset = 90;
}

TEST_F(Draw3D, SweptRegularFigures) {
    SweepAfterDrawing = 1;
    CapEnds3D = 1;
    struct Case {
        const char* name;
        int32_t mode;
        float rx, ry;
        size_t faces;
        Point3D topFirst;   // the first top corner, before the height
    };
    // The pentagon with ratio 0 has 5 walls and a bottom. For the square, corner (1000, 0) is the
    // sum of the half sides (500, 500) and (500, -500); halving the first gives (250, 250) + (500,
    // -500) = (750, -250).
    const Case cases[] = {
        {"pentagon with ratio 0: a pyramid, no top", tmPentagon, 0, 1, 6, {0, 0, 0}},
        {"square by centre: the top scaled across each pair of sides", tmSquareByCentre, 0.5f, 1, 6, {750, -250, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SweepTopRatioX = c.rx, SweepTopRatioY = c.ry;
        const size_t before = live().size();
        snappedClicks(c.mode, {{0, 0, 0}, {1000, 0, 0}});
        ASSERT_EQ(SweepHeightPhase, 1);
        LastPointer.y = int(NextPointY);
        release(c.mode);
        EXPECT_EQ(SweepHeightPhase, 1) << "a height of 0 is refused";
        LastPointer.y = int(NextPointY) - 30;
        release(c.mode);
        EXPECT_EQ(FirstPointTaken, 0);
        const std::vector<TDrawEntity*> edges = live();
        size_t n = 0;
        for (size_t i = before; i < edges.size(); ++i) n += edges[i]->PolyIndex > 0;
        EXPECT_EQ(n, c.faces);
        // The first side face: bottom 1, bottom 2, top 2, top 1.
        const TDrawEntity* topEdge = edges[before + (c.mode == tmPentagon ? 5 : 4) + 3];
        // The bottom comes first in the store, with 5 or 4 edges, and the fourth edge of the face
        // after it starts at top corner 1. That is edge 8 of the pentagon and edge 7 of the
        // square, counted from 0.
        EXPECT_NEAR(topEdge->X1, c.topFirst.x, 1e-2);
        EXPECT_NEAR(topEdge->Y1, c.topFirst.y, 1e-2);
        EXPECT_LT(topEdge->Z1, -1) << "lifted by the height";
        EXPECT_EQ(edges[before]->Step, edges.back()->Step) << "one stamp";
    }
    SweepAfterDrawing = 0;
    CapEnds3D = 0;
    SweepTopRatioX = SweepTopRatioY = 1;
}

TEST_F(Draw3D, TheStarsFirstSweepReleaseOnlyMovesItsFlag) {
    SweepAfterDrawing = 1;
    CapEnds3D = 0;
    // A swept star takes two rounds of clicks. The first gives the radius of the points, the
    // second the radius of the corners between them, and the two flags remember which round is
    // running.
    PolygonSides = 6, PolygonStar = 1, StarSuspended = 0;
    snappedClicks(tmRegularPolygon, {{0, 0, 0}, {1000, 0, 0}});
    const float even = VertexX[2];
    // This has the form of a release that gives a height, yet it stores nothing: the star flag
    // moves over to StarSuspended and the tool waits for the second radius.
    LastPointer.y = int(NextPointY) - 30;
    release(tmRegularPolygon);
    EXPECT_EQ(StarSuspended, 1);
    EXPECT_EQ(PolygonStar, 0);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_TRUE(live().empty());
    // The second pass moves every second corner; the others stand.
    snapNext({500, 0, 0});
    release(tmRegularPolygon);
    EXPECT_NEAR(VertexX[1], 500, 1e-2);
    // Corner 3 stands at 120 degrees, so its x is 500 * -0.5 = -250, while corner 2 still has the
    // x of the first round.
    EXPECT_NEAR(VertexX[3], 500 * std::cos(2 * Pi / 3), 1e-2);
    EXPECT_EQ(VertexX[2], even);
    ASSERT_EQ(SweepHeightPhase, 1);
    LastPointer.y = int(NextPointY) - 30;
    release(tmRegularPolygon);
    // The flags are back as they were before the figure, so the next star begins with its first
    // round again.
    EXPECT_EQ(StarSuspended, 0);
    EXPECT_EQ(PolygonStar, 1);
    EXPECT_EQ(faces(), 6u);
    SweepAfterDrawing = 0;
    PolygonSides = 0, PolygonStar = 0;
}

// ---- circles by diameter and squares by diagonal -----------------------------------

TEST_F(Draw3D, FiguresByDiameterRunFromTheFirstPointToTheSecond) {
    struct Case {
        const char* name;
        int32_t mode;
        bool plane, typed;   // on a level work plane; the second point typed, else snapped
        Point3D second;
        std::vector<Point3D> corners;   // the first ones, in order
        size_t sides;
    };
    const long double c15 = 1000 * std::cos(Pi / 12), s15 = 1000 * std::sin(Pi / 12);
    // The centre is the middle of the two points. From (0, 0) to (2000, 0) it is (1000, 0): corner
    // 1 lies on the second point, corner 2 at (1965.93, -258.82), and corner 13, half a turn on,
    // on the first point. For the square the second point is corner 1 and the first one corner 3.
    const Case cases[] = {
        {"square by diagonal", tmSquare, false, false, {1000, 1000, 0},
         {{1000, 1000, 0}, {1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}}, 4},
        {"circle by diameter: corner 13 on the first point", tmCircleByDiameter, false, false, {2000, 0, 0},
         {{2000, 0, 0}, {1000 + c15, -s15, 0}}, 24},
        {"a typed point on a plane: plane offsets", tmCircleByDiameter, true, true, {1000, 0, 0},
         {{1000, 0, 0}, {500 + c15 / 2, -s15 / 2, 0}}, 24},
        {"a snapped point on a plane", tmCircleByDiameter, true, false, {1000, 0, 0},
         {{1000, 0, 0}, {500 + c15 / 2, -s15 / 2, 0}}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.plane) levelPlane(0);
        // These tools have their own number of sides, 4 or 24. The 9 is a value they must leave
        // standing, checked after the release.
        PolygonSides = 9;
        const size_t before = live().size();
        snapFirst({0, 0, 0});
        release(c.mode);
        if (c.typed) {
            TypedPointPending = 1;
            // Typed numbers are offsets from the first point along the plane; with the first point
            // at the origin they come out equal to the coordinates.
            SnapNextX = float(c.second.x), SnapNextY = float(c.second.y), SnapNextZ = 0;
        } else {
            snapNext(c.second);
        }
        release(c.mode);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_EQ(PolygonSides, 9) << "the n-gon's count is its own";
        const std::vector<TDrawEntity*> edges = live();
        ASSERT_EQ(edges.size() - before, c.sides);
        EXPECT_EQ(edges.back()->PolyIndex, int32_t(c.sides)) << "one face";
        for (size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_NEAR(edges[before + i]->X1, c.corners[i].x, 1e-2) << i;
            EXPECT_NEAR(edges[before + i]->Y1, c.corners[i].y, 1e-2) << i;
        }
        if (c.sides == 24) {
            EXPECT_NEAR(edges[before + 12]->X1, 0, 1e-2) << "corner 13";
            EXPECT_NEAR(edges[before + 12]->Y1, 0, 1e-2);
        }
        EXPECT_EQ(edges[before]->Step, edges.back()->Step) << "one stamp";
        WorkPlaneDefined = 0;
    }
    PolygonSides = 0;
}

TEST_F(Draw3D, DoubleFiguresByDiameterAreRingsOfFacesApart) {
    DoubleAllFigures = 1;
    struct Case {
        float left, right, outer, inner;
    };
    // The diameter of 2000 gives a radius of 1000. The left offset is added for the outer ring and
    // the right one taken off for the inner: 1090 and 910, then 1020 and 995. The centre is at x
    // 1000, so edges[0] starts at 2090 and 2020.
    for (const Case& c : {Case{90, 90, 1090, 910}, Case{20, 5, 1020, 995}}) {
        SCOPED_TRACE(c.left);
        DoubleLineLeftOffset = c.left, DoubleLineRightOffset = c.right;
        // Noted before the draw, to show that the counters move on by one for each of the 24 ring
        // faces although they share one undo step.
        const int32_t shapes = DrawingShapeCounter[d], fills = DrawingFillCounter[d];
        const size_t before = live().size();
        snappedClicks(tmCircleByDiameter, {{0, 0, 0}, {2000, 0, 0}});
        const std::vector<TDrawEntity*> all = live(), edges(all.begin() + long(before), all.end());
        ASSERT_EQ(edges.size(), 96u) << "one ring face of four edges per side";
        EXPECT_NEAR(edges[0]->X1, 1000 + c.outer, 1e-2);
        EXPECT_NEAR(std::hypot(edges[2]->X1 - 1000, edges[2]->Y1), c.inner, 1e-2);
        std::set<int32_t> steps, shapeNos, fillNos;
        for (const TDrawEntity* e : edges) steps.insert(e->Step), shapeNos.insert(e->ShapeNo), fillNos.insert(e->FillNo);
        EXPECT_EQ(steps.size(), 1u) << "one undo step";
        EXPECT_EQ(shapeNos.size(), 24u) << "each face its own shape";
        EXPECT_EQ(fillNos.size(), 24u) << "and fill";
        EXPECT_EQ(DrawingShapeCounter[d], shapes + 24);
        EXPECT_EQ(DrawingFillCounter[d], fills + 24);
    }
    // No size, or no room for the inner ring: the click is ignored and the step stays.
    for (Point3D second : {Point3D{0, 0, 0}, Point3D{10, 0, 0}}) {
        snapFirst({0, 0, 0});
        release(tmSquare);
        snapNext(second);
        release(tmSquare);
        EXPECT_EQ(FirstPointTaken, 1) << second.x;
        EXPECT_EQ(live().size(), 192u);
        FirstPointTaken = 0;
    }
    DoubleAllFigures = 0;
    DoubleLineLeftOffset = DoubleLineRightOffset = 90;
}

TEST_F(Draw3D, ASweptSquareByDiagonalKeepsItsFirstCorner) {
    SweepAfterDrawing = 1;
    CapEnds3D = 1;
    SweepTopRatioX = 0.5f, SweepTopRatioY = 1;
    snappedClicks(tmSquare, {{0, 0, 0}, {1000, 1000, 0}});
    ASSERT_NO_FATAL_FAILURE(sweepUp(tmSquare));
    EXPECT_EQ(FirstPointTaken, 0);
    const std::vector<TDrawEntity*> edges = live();
    // Six faces of four edges, with the top stored last, so its corners start at edge 20.
    ASSERT_EQ(edges.size(), 24u);
    EXPECT_EQ(faces(), 6u);
    EXPECT_EQ(edges.front()->Step, edges.back()->Step) << "one stamp";
    // The top face, last: corners 1..4 from the first point (corner 3) halved
    // along the side to corner 2, whole along the side to corner 4.
    const Point3D top[4] = {{500, 1000, 0}, {500, 0, 0}, {0, 0, 0}, {0, 1000, 0}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(edges[20 + k]->X1, top[k].x, 1e-2) << k;
        EXPECT_NEAR(edges[20 + k]->Y1, top[k].y, 1e-2) << k;
        EXPECT_LT(edges[20 + k]->Z1, -1) << "lifted by the height";
    }
    SweepAfterDrawing = 0;
    CapEnds3D = 0;
    SweepTopRatioX = SweepTopRatioY = 1;
}

// ---- arcs --------------------------------------------------------------------

// The pointer's point for a plain click.
void pointAt(Point3D p) { D3ProjX2 = float(p.x), D3ProjY2 = float(p.y), D3ProjH = float(p.z); }

TEST_F(Draw3D, AnArcRunsInFifteenDegreeStepsAndEndsOnItsEnd) {
    PolygonSides = 9;   // the n-gon's, which the arc leaves alone
    // The arc goes from step 1 straight to step 3, since a turn makes no difference to a circle.
    // The elliptical arc stops at step 2 for it.
    snappedClicks(tmArc, {{0, 0, 0}, {1000, 0, 0}});
    EXPECT_EQ(ToolStepCounter, 3) << "no turn for the arc";
    pointAt({1000, 0, 0});
    release(tmArc);
    // From the centre no angle can be taken, so the click is passed over and the next one, at (0,
    // -1000), gives the end at 90 degrees.
    pointAt({0, 0, 0});
    release(tmArc);
    EXPECT_EQ(ToolStepCounter, 4) << "an end on the centre is ignored";
    pointAt({0, -1000, 0});
    release(tmArc);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(PolygonSides, 9);
    PolygonSides = 0;
    for (int i = 1; i <= 8; ++i) {
        // Corners 1 to 7 stand at 0 to 90 degrees in steps of 15. The segments are the whole steps
        // plus one, 7 here, and the last corner is held at the end angle, so with a span of
        // exactly 90 corner 8 repeats corner 7.
        const long double t = std::min(i - 1, 6) * Pi / 12;
        EXPECT_NEAR(VertexX[size_t(i)], 1000 * std::cos(t), 1e-2) << i;
        EXPECT_NEAR(VertexY[size_t(i)], -1000 * std::sin(t), 1e-2) << i;
    }
    const std::vector<TDrawEntity*> edges = live();
    EXPECT_EQ(edges.size(), 28u);
    EXPECT_EQ(faces(), 7u);
    EXPECT_EQ(edges.front()->Step, edges.back()->Step) << "one stamp";
}

TEST_F(Draw3D, ArcSizesAndTypedAngles) {
    struct Case {
        const char* name;
        int32_t mode;
        bool snapped;        // the shape point snapped, else a plain click
        float typedStart;    // typed angles (degrees)
        float typedEnd;
        float a, r, start, end;
        int sides;
    };
    // On an ellipse with ratio 0.5 the point seen at 45 degrees has the parameter t with tan t = 1
    // / 0.5 = 2, which is 63.43 degrees. The tool stores t, not the typed angle.
    const float atan2deg = float(std::atan(2.0L) * 180 / Pi);
    // A snapped point (1000, 500) gives a circle through it, radius 1118.034 and ratio 1; a plain
    // click there gives the half axis 1000 and ratio 0.5. The start 300 becomes -60 so that it
    // lies below the end 30. Spans of 90, 26.57 and 45 degrees give 6 + 1, 1 + 1 and 3 + 1
    // segments.
    const Case cases[] = {
        {"arc, typed 300 and 30", tmArc, true, 300, 30, 1118.034f, 1, -60, 30, 7},
        {"elliptical arc, a plain click", tmEllipticalArc, false, 45, 90, 1000, 0.5f, atan2deg, 90, 2},
        {"elliptical arc, a snapped click is a circle", tmEllipticalArc, true, 45, 90, 1118.034f, 1, 45, 90, 4},
    };
    // Keeps the elliptical arc from asking for its turn, so that both tools are at step 3 after
    // two clicks.
    SnapOrtho = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = faces();
        snapFirst({0, 0, 0});
        release(c.mode);
        if (c.snapped) snapNext({1000, 500, 0});
        else pointAt({1000, 500, 0});
        release(c.mode);
        ASSERT_EQ(ToolStepCounter, 3);
        EXPECT_NEAR(WorkSegment[0], c.a, 1e-2);
        EXPECT_NEAR(WorkSegment[1], c.r, 1e-5);
        for (float typed : {c.typedStart, c.typedEnd}) {
            TypedPointPending = 1;
            SnapNextX = typed;
            release(c.mode);
        }
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_NEAR(ArcStartAngle, c.start, 1e-3);
        EXPECT_NEAR(ArcEndAngle, c.end, 1e-3);
        EXPECT_EQ(faces() - before, size_t(c.sides));
    }
    SnapOrtho = 0;
}

TEST_F(Draw3D, ClicksThatMakeNoEllipticalArcAreIgnored) {
    snapFirst({0, 0, 0});
    release(tmEllipticalArc);
    // With u at 0 there is no ratio between the half axes, so the step stays at 1 until a point
    // with both parts is given.
    pointAt({0, 500, 0});
    release(tmEllipticalArc);
    EXPECT_EQ(ToolStepCounter, 1) << "no ratio with u = 0";
    pointAt({1000, 500, 0});
    release(tmEllipticalArc);
    ASSERT_EQ(ToolStepCounter, 2) << "the turn is asked";
    pointAt({0, 0, 0});
    release(tmEllipticalArc);
    EXPECT_EQ(ToolStepCounter, 2) << "a turn point on the centre";
    // The turn is typed in degrees and kept as such in WorkSegment[2]; it can be given this way
    // without any direction from the pointer.
    TypedPointPending = 1;
    SnapNextX = 30;
    release(tmEllipticalArc);
    EXPECT_EQ(ToolStepCounter, 3);
    EXPECT_NEAR(WorkSegment[2], 30, 1e-4);
    EXPECT_TRUE(live().empty());
}

TEST_F(Draw3D, ASweptArcIsABandOfOneFaceASegment) {
    SweepAfterDrawing = 1;
    SweepTopRatioX = 0.5f;
    snappedClicks(tmArc, {{0, 0, 0}, {1000, 0, 0}});
    pointAt({1000, 0, 0});
    release(tmArc);
    pointAt({0, -1000, 0});
    release(tmArc);
    ASSERT_EQ(SweepHeightPhase, 1);
    EXPECT_TRUE(live().empty());
    // The pointer level with the figure is a height of 0, which is refused without losing the arc.
    LastPointer.y = int(NextPointY);
    release(tmArc);
    EXPECT_EQ(SweepHeightPhase, 1) << "a height of 0 is refused";
    LastPointer.y = int(NextPointY) - 100;
    release(tmArc);
    EXPECT_EQ(SweepHeightPhase, 0);
    const std::vector<TDrawEntity*> edges = live();
    ASSERT_EQ(edges.size(), 28u);
    EXPECT_EQ(faces(), 7u);
    // Scale 1/100, zoom 1: 100 pixels are 10,000 up; the top halfway to the centre.
    EXPECT_NEAR(edges[1]->Z2, -10000, 1e-2);
    // The first band face runs bottom 1, bottom 2, top 2, so edges[1] ends on the top at corner 2,
    // 15 degrees round. The ratio of 0.5 brings its radius from 1000 to 500.
    EXPECT_NEAR(edges[1]->X2, 500 * std::cos(Pi / 12), 1e-2);
    EXPECT_NEAR(edges[0]->Z1, -0.1, 1e-4) << "the bottom a thousandth of the scale up";
    EXPECT_EQ(edges.front()->Step, edges.back()->Step);
    SweepAfterDrawing = 0;
    SweepTopRatioX = 1;
}

// ---- figures on a base side ------------------------------------------------------

TEST_F(Draw3D, FiguresOnABaseSide) {
    struct Case {
        const char* name;
        int32_t mode;
        // How the third click gives the far side: by a snapped point, by a typed length, or by the
        // pointer alone.
        enum { Snapped, Typed, Plain } third;
        Point3D at;      // the snapped point, or the pointer's
        float typed;     // the typed length
        std::array<Point3D, 4> corners;
    };
    // The base runs from (0, 0) to (1000, 0). A typed 300 gives the distance, and the pointer's
    // side of the base gives the direction: y 200 leads to 300, y -200 to -300. The square takes
    // its size from the base, so a pointer at y -5 is enough to put it 1000 to that side.
    const Case cases[] = {
        {"rectangle: a snapped far side", tmRectangleBySide, Case::Snapped, {400, 300, 0}, 0,
         {{{0, 0, 0}, {0, 300, 0}, {1000, 300, 0}, {1000, 0, 0}}}},
        {"rectangle: typed, the pointer below the base", tmRectangleBySide, Case::Typed, {400, 200, 0}, 300,
         {{{0, 0, 0}, {0, 300, 0}, {1000, 300, 0}, {1000, 0, 0}}}},
        {"rectangle: typed, the pointer above", tmRectangleBySide, Case::Typed, {400, -200, 0}, 300,
         {{{0, 0, 0}, {0, -300, 0}, {1000, -300, 0}, {1000, 0, 0}}}},
        {"rectangle: the pointer's far side", tmRectangleBySide, Case::Plain, {400, -250, 0}, 0,
         {{{0, 0, 0}, {0, -250, 0}, {1000, -250, 0}, {1000, 0, 0}}}},
        {"square: the pointer's side", tmSquareBySide, Case::Plain, {300, 500, 0}, 0,
         {{{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}}}},
        {"square: the other side", tmSquareBySide, Case::Plain, {300, -5, 0}, 0,
         {{{0, 0, 0}, {0, -1000, 0}, {1000, -1000, 0}, {1000, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = live().size();
        const int32_t step = DrawingStep[d];
        snappedClicks(c.mode, {{0, 0, 0}, {1000, 0, 0}});
        ASSERT_EQ(BaseSideGiven, 1);
        EXPECT_EQ(FirstPointTaken, 1);
        // Set in the typed rows as well, because the side is still read from the pointer there.
        pointAt(c.at);
        if (c.third == Case::Snapped) snapNext(c.at);
        if (c.third == Case::Typed) TypedPointPending = 1, SnapNextX = c.typed;
        release(c.mode);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_EQ(BaseSideGiven, 0);
        // The two clicks for the base store nothing, and the third one stores all four edges as a
        // single undo step.
        EXPECT_EQ(DrawingStep[d], step + 1) << "one step";
        const std::vector<TDrawEntity*> edges = live();
        ASSERT_EQ(edges.size() - before, 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(edges[before + k]->X1, c.corners[k].x, 1e-2) << k;
            EXPECT_NEAR(edges[before + k]->Y1, c.corners[k].y, 1e-2) << k;
            EXPECT_NEAR(std::abs(edges[before + k]->Z1), 0.05, 1e-4) << "toward the eye";
        }
    }
}

TEST_F(Draw3D, ClicksThatMakeNoFigureOnASideAreIgnored) {
    // A base of no length; a rectangle of no width; rings that do not fit.
    snappedClicks(tmRectangleBySide, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(BaseSideGiven, 0);
    // The refused base kept its first point, so another second point is all that is needed to go
    // on.
    snapNext({1000, 0, 0});
    release(tmRectangleBySide);
    ASSERT_EQ(BaseSideGiven, 1);
    // A point on the base line itself has no distance from it, so the rectangle would have no
    // width.
    pointAt({500, 0, 0});
    release(tmRectangleBySide);
    EXPECT_EQ(FirstPointTaken, 1);
    FirstPointTaken = 0;
    // The inner ring lies 600 in from sides that are 1000 apart, which would take 1200, so the
    // square is refused as well.
    DoubleAllFigures = 1, DoubleLineRightOffset = 600;
    snappedClicks(tmSquareBySide, {{0, 0, 0}, {1000, 0, 0}});
    pointAt({500, 500, 0});
    release(tmSquareBySide);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_TRUE(live().empty());
    DoubleAllFigures = 0, DoubleLineRightOffset = 90;
}

TEST_F(Draw3D, FiguresOnASideSweptOrDoubled) {
    struct Case {
        const char* name;
        int32_t mode;
        bool swept, doubled;
        size_t faces, shapes;   // faces, and the shape numbers among them
    };
    // A double square lying flat is 4 ring faces with a shape number each. Swept, it is 4 outer
    // and 4 inner walls in one shape, with no caps although they are turned on.
    const Case cases[] = {
        {"rectangle swept with caps: a box", tmRectangleBySide, true, false, 6, 1},
        {"square swept with caps: a box", tmSquareBySide, true, false, 6, 1},
        {"double square flat: a ring face a side", tmSquareBySide, false, true, 4, 4},
        {"double square swept: the walls of both rings", tmSquareBySide, true, true, 8, 1},
        {"the rectangle reads no double option", tmRectangleBySide, false, true, 1, 1},
    };
    CapEnds3D = 1;
    DoubleLineLeftOffset = 20, DoubleLineRightOffset = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SweepAfterDrawing = c.swept, DoubleAllFigures = c.doubled;
        const size_t before = live().size();
        snappedClicks(c.mode, {{0, 0, 0}, {1000, 0, 0}});
        pointAt({400, 300, 0});
        release(c.mode);
        if (c.swept) ASSERT_NO_FATAL_FAILURE(sweepUp(c.mode));
        EXPECT_EQ(FirstPointTaken, 0);
        // `edges` is built from `all`, which is declared before it in the same statement; the
        // order of the two must stay.
        const std::vector<TDrawEntity*> all = live(), edges(all.begin() + long(before), all.end());
        ASSERT_EQ(edges.size(), 4 * c.faces);
        std::set<int32_t> steps, shapes, fills;
        for (const TDrawEntity* e : edges) steps.insert(e->Step), shapes.insert(e->ShapeNo), fills.insert(e->FillNo);
        EXPECT_EQ(steps.size(), 1u) << "one stamp";
        EXPECT_EQ(shapes.size(), c.shapes);
        EXPECT_EQ(fills.size(), c.shapes);
        if (c.doubled && c.mode == tmSquareBySide)
            EXPECT_NEAR(edges[0]->X1, -20, 1e-2) << "the outer ring the left offset out";
    }
    SweepAfterDrawing = 0, DoubleAllFigures = 0, CapEnds3D = 0;
    DoubleLineLeftOffset = DoubleLineRightOffset = 90;
}

// The pixels the band changes on the paint box.
size_t bandPixels(const TMDIChild& w) {
    const QImage shown = w.image1->Image().copy();
    // The back image is larger than the paint box, so the part now shown is cut out by the
    // drawing's offsets. It is brought to the paint box's format before the pixels are compared.
    const QImage back = w.BackImage->Image()
                            .copy(BackOffsetX[CurrentDrawing], BackOffsetY[CurrentDrawing], shown.width(), shown.height())
                            .convertToFormat(shown.format());
    size_t n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) != back.pixel(x, y);
    return n;
}

TEST_F(Draw3D, PreviewsOfFiguresByDiameterAndOnASide) {
    auto moveTo = [&](int32_t mode, Point3D p) {
        pointAt(p);
        Tool3DArm(mode)->move(*w, {Qt::NoButton, {}, 100, 100});
    };
    // On the first point: a figure collapsed onto it, no rings carried.
    DoubleAllFigures = 1, DoubleLineLeftOffset = DoubleLineRightOffset = 10;
    // With a single point in the list this is the first click alone, after which the move arm
    // shows the preview.
    snappedClicks(tmSquare, {{0, 0, 0}});
    moveTo(tmSquare, {1000, 1000, 0});
    EXPECT_NEAR(VertexX[5], 1000 + 10 / std::sqrt(2.0), 1e-2) << "the outer ring, along the diagonal";
    // A value no figure here would give: if it is still there after the next move, the rings were
    // not worked out again.
    VertexX[5] = 777;
    moveTo(tmSquare, {0, 0, 0});
    for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(VertexX[i], 0) << i;
    EXPECT_EQ(VertexX[5], 777) << "no rings";
    FirstPointTaken = 0, DoubleAllFigures = 0;

    // The ground copy only while the Z box is not "0": the figure lifted off its foot.
    snappedClicks(tmCircleByDiameter, {{0, 0, 0}});
    // The figure is lifted by 3000 while its foot stays on the ground, so a ground copy falls on
    // other pixels than the figure and can be counted.
    LastPoint3DZ = -3000;
    D3PerpX = D3PerpY = D3PerpZ = 0;
    size_t pixels[2];
    // The same pointer position is shown first without and then with the ground copy, and the
    // pixel counts are kept under 0 and 1.
    for (uint8_t ground : {0, 1}) {
        ZBoxNonZero = ground;
        moveTo(tmCircleByDiameter, {8000, 0, -3000});
        pixels[ground] = bandPixels(*w);
    }
    EXPECT_GT(pixels[0], 0u);
    EXPECT_GT(pixels[1], pixels[0] + 20) << "the silver copy on the ground";
    ZBoxNonZero = 0, FirstPointTaken = 0;

    // The rectangle's far side through the pointer; a side at 45 degrees runs
    // as one along u, and a pointer level with the base's end gives no width.
    snappedClicks(tmRectangleBySide, {{0, 0, 0}, {1000, 1000, 0}});
    // The base runs at 45 degrees. The pointer (0, 2000) lies 1414.2 from it along (-1, 1), so
    // corner 2 is the first point moved by (-1000, 1000).
    moveTo(tmRectangleBySide, {0, 2000, 0});
    EXPECT_NEAR(VertexX[2], -1000, 1e-2);
    EXPECT_NEAR(VertexY[2], 1000, 1e-2);
    moveTo(tmRectangleBySide, {300, 1000, 0});
    EXPECT_NEAR(VertexX[2], 0, 1e-2);
    EXPECT_NEAR(VertexY[2], 0, 1e-2);
}

// ---- spheres -------------------------------------------------------------------

TEST_F(Draw3D, ASphereOfRingsAndMeridians) {
    struct Case {
        const char* name;
        bool half;
        size_t faces;
    };
    // From the equator to a pole there are 6 bands of 24 faces, which is 144 for the half and 288
    // for the whole.
    for (const Case& c : {Case{"sphere", false, 288}, Case{"hemisphere", true, 144}}) {
        SCOPED_TRACE(c.name);
        HalfSphere = c.half;
        PolygonSides = 9;
        const size_t before = live().size();
        snapFirst({0, 0, 0});
        release(tmSphere);
        TypedPointPending = 1;
        SnapNextX = 1000, SnapNextY = 0, SnapNextZ = 0;
        release(tmSphere);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_EQ(PolygonSides, 9) << "the n-gon's count is its own";
        // Ring 0 the equator from (1000, 0, 0); rings 6 and 13 the poles, above and below.
        EXPECT_NEAR(VertexX[1], 1000, 1e-3);
        EXPECT_NEAR(VertexZ[1], 0, 1e-3);
        EXPECT_NEAR(std::hypot(VertexX[7], VertexY[7]), 1000, 1e-2);
        // Ring k holds its 24 corners at 24 * k + 1 to 24 * k + 24. On the pole rings they all
        // fall on one height, and the upper pole has the negative Z.
        for (int j = 1; j <= 24; ++j) {
            EXPECT_NEAR(VertexZ[size_t(24 * 6 + j)], -1000, 1e-2) << j;
            EXPECT_NEAR(VertexZ[size_t(24 * 13 + j)], 1000, 1e-2) << j;
        }
        const std::vector<TDrawEntity*> all = live(), edges(all.begin() + long(before), all.end());
        ASSERT_EQ(edges.size(), 4 * c.faces);
        std::set<int32_t> steps, shapes, fills;
        for (const TDrawEntity* e : edges) steps.insert(e->Step), shapes.insert(e->ShapeNo), fills.insert(e->FillNo);
        EXPECT_EQ(steps.size(), 1u) << "one generation";
        EXPECT_EQ(shapes.size(), 1u) << "one shape";
        EXPECT_EQ(fills.size(), c.faces) << "each face its own fill";
        EXPECT_EQ(edges[0]->X1, 1000) << "stored exactly, no offset toward the eye";
        EXPECT_EQ(edges[0]->Z1, 0);
        if (c.half)
            for (const TDrawEntity* e : edges) EXPECT_LE(e->Z1, 1e-3f) << "only the upper half";
    }
    HalfSphere = 0;
    PolygonSides = 0;
}

TEST_F(Draw3D, APlainSecondClickStoresTheSphereThePreviewShowed) {
    snapFirst({0, 0, 0});
    release(tmSphere);
    ToolBusyFlag = 1;
    BaseX = 50, BaseY = 60;
    Preview3D(*w, {}, 200, 150);
    // Read before the release, as this is the point the preview used; the release at the same
    // pixel must give a sphere through it.
    const Point3D under{D3ProjX2, D3ProjY2, D3ProjH};
    // A radius near 0 would make the comparison below empty, and the click would be refused
    // anyway.
    ASSERT_GT(std::hypot(under.x, under.y), 1);
    release(tmSphere, Qt::LeftButton, {}, 200, 150);
    const std::vector<TDrawEntity*> edges = live();
    ASSERT_EQ(edges.size(), 1152u);
    EXPECT_NEAR(edges[0]->X1, under.x, 1e-2);
    EXPECT_NEAR(edges[0]->Y1, under.y, 1e-2);
    // A second point on the centre makes no sphere: the click is ignored.
    snapFirst({0, 0, 0});
    release(tmSphere);
    snapNext({0, 0, 0});
    release(tmSphere);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(live().size(), 1152u);
}

TEST_F(Draw3D, OnATiltedPlaneTheEquatorLiesInThePlane) {
    levelPlane(0);
    // The angles set here tilt the plane, which is no longer level, so the three points left by
    // levelPlane do not describe it.
    WorkPlaneLevel = 0;
    DrawCoordAngle1 = 0.3f, DrawCoordAngle2 = 0.6f;
    snapFirst({0, 0, 0});
    release(tmSphere);
    TypedPointPending = 1;
    SnapNextX = 1000, SnapNextY = 0, SnapNextZ = 0;
    release(tmSphere);
    ASSERT_EQ(FirstPointTaken, 0);
    // The centre is the origin, so a corner's distance from it is the length of its three
    // coordinates.
    auto length = [](size_t i) { return std::sqrt(VertexX[i] * VertexX[i] + VertexY[i] * VertexY[i] + VertexZ[i] * VertexZ[i]); };
    const float r = length(1);
    ASSERT_GT(r, 100);
    for (size_t j = 1; j <= 24; ++j) {
        // A corner whose part within the plane already has the full radius r has nothing left
        // along the normal. For the pole it is the reverse: no part in the plane, but the full
        // length r.
        const PlaneCoords e = PlaneCoordinates(VertexX[j], VertexY[j], VertexZ[j]);
        EXPECT_NEAR(std::hypot(e.u, e.v), r, 1e-2) << "the equator in the plane " << j;
        const size_t pole = 24 * 6 + j;
        const PlaneCoords n = PlaneCoordinates(VertexX[pole], VertexY[pole], VertexZ[pole]);
        EXPECT_NEAR(std::hypot(n.u, n.v), 0, 1e-2) << "the pole on the normal";
        EXPECT_NEAR(length(pole), r, 1e-2);
    }
    WorkPlaneDefined = 0;
    DrawCoordAngle1 = DrawCoordAngle2 = 0;
}

// ---- figure placement ---------------------------------------------------------

class FigurePlace3D : public Draw3D {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Draw3D::SetUp());
        // The buffer with the held figure is shared by the tests, so anything left in it would be
        // placed again with the next figure.
        EmptyBuffer(PlaceBuffer);
        FigureBaseX = FigureBaseY = 0;
        ZukeiFromJwk = 0;
        FigureHandOver h;
        // With 9 the click places the figure as it is. The outline tests put ToolStepCounter back
        // to 0 before place(), which sends the figure to the sweep instead.
        h.toolStepCounter = 9;
        HoldFigure(h);
        levelPlane(0);
        pointAt({0, 0, 0});
    }
    // Undoes what the tests in this group change, before the base fixture takes the window down.
    void TearDown() override {
        EmptyBuffer(PlaceBuffer);
        CircleDivisionAngle = 15;
        PlaceAngle = 0;
        ZukeiElevationInput = 0;
        Draw3D::TearDown();
    }
    // Arcs use the fields differently: X1 and Y1 are the centre, X2 the radius, Y2 the ratio of an
    // elliptical arc, Z1 and Z2 the start and end angles in degrees. For plain lines they are the
    // coordinates of the two ends.
    static void hold(uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0, int32_t mark = 0) {
        TFigureEntity f;
        f.Kind = kind, f.Step = 1, f.LineType = 1, f.Width = 1, f.Text = " ", f.WorkMark = mark;
        f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2, f.Z1 = z1, f.Z2 = z2;
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
    }
    void place() { release(tmPlaceFigure); }
};

TEST_F(FigurePlace3D, RoundShapesInPiecesAndWhatIsNotPlaced) {
    struct Case {
        const char* name;
        int32_t division;
        // A plain function pointer is enough: the lambdas below capture nothing, and hold() is
        // static.
        void (*fill)();
        size_t lines;
    };
    // From 350 to 10 is 20 degrees, which makes 2 lines, 350 to 5 and 5 to 10. The elliptical arc
    // is cut finer, 3 lines for 12 degrees. In the last row four entities are held and none of
    // them is stored, the line because of its work mark.
    const Case cases[] = {
        {"a circle at 15 degrees", 15, [] { hold(ekCircle, -100, -100, 100, 100); }, 24},
        {"a circle at 1 degree", 1, [] { hold(ekCircle, -100, -100, 100, 100); }, 360},
        {"an arc from 350 to 10", 15, [] { hold(ekArc, 0, 0, 100, 0, 350, 10); }, 2},
        {"an elliptical arc of 12 degrees", 15, [] { hold(ekEllipticalArc, 0, 0, 100, 0.5f, 0, 12); }, 3},
        {"reference marks, work marks 100, texts and points",
         15,
         [] {
             hold(ekReferencePoint, 0, 0, 0, 0);
             hold(ekLine, 0, 0, 10, 10, 0, 0, 100);
             hold(ekText, 0, 0, 10, 10);
             hold(ekPoint, 0, 0, 0, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyBuffer(PlaceBuffer);
        CircleDivisionAngle = c.division;
        c.fill();
        const size_t before = live().size();
        place();
        EXPECT_EQ(live().size() - before, c.lines);
        EXPECT_EQ(ToolMode, tmPlaceFigure) << "the figure stays held";
    }
    // The last row stored nothing and the one before it 3 lines, so going back 3 and then 2
    // reaches the first line of the arc, which ends at 5 degrees.
    const std::vector<TDrawEntity*> arcs = live();
    EXPECT_NEAR(arcs[arcs.size() - 3 - 2]->X2, 100 * std::cos(5 * Pi / 180), 1e-3) << "350 + 15 is 5";
}

TEST_F(FigurePlace3D, TurnedFlatOrStanding) {
    hold(ekLine, 0, 0, 100, 0);
    hold(ekLine, 0, 0, 0, -100);
    pointAt({300, 200, 0});
    // The turn is in radians here, and about the figure's base point, which lands on (300, 200).
    // The line's end (100, 0) is carried to (0, 100) and so to (300, 300).
    PlaceAngle = float(Pi / 2);
    place();
    // Stood up, the figure's y becomes the height: the end (0, -100) of the second line is stored
    // at (300, 200, -100).
    ZukeiElevationInput = 1;
    PlaceAngle = 0;
    place();
    const std::vector<TDrawEntity*> l = live();
    ASSERT_EQ(l.size(), 4u);
    // Flat, turned a quarter in the plane: x goes to y.
    EXPECT_NEAR(l[0]->X1, 300, 1e-3);
    EXPECT_NEAR(l[0]->X2, 300, 1e-3);
    EXPECT_NEAR(l[0]->Y2, 300, 1e-3);
    EXPECT_NEAR(l[0]->Z2, 0, 1e-3);
    EXPECT_EQ(l[0]->Step, l[1]->Step);
    // Standing: y is the height (stored negated), no depth.
    EXPECT_NEAR(l[3]->X2, 300, 1e-3);
    EXPECT_NEAR(l[3]->Y2, 200, 1e-3);
    EXPECT_NEAR(l[3]->Z2, -100, 1e-3);
    EXPECT_NE(l[2]->Step, l[0]->Step) << "each placement one undo step";
}

TEST_F(FigurePlace3D, TheOutlineGoesToTheSweepAndComesBackHeld) {
    hold(ekLine, 0, 0, 100, 0);
    hold(ekLine, 100, 0, 100, -100);
    // Sends the figure to the polyline's sweep, with its outline already in the vertex arrays, so
    // the next release gives the height.
    ToolStepCounter = 0;
    place();
    ASSERT_EQ(ToolMode, tmPolyline);
    EXPECT_EQ(SweepHeightPhase, 1);
    EXPECT_EQ(FigureSweepReturn, 1);
    // This is the highest index, not the number of corners: two joined lines have the corners 0, 1
    // and 2, and they give two walls.
    EXPECT_EQ(VertexCount, 2);
    LastPointer.y = int(NextPointY) - 40;
    release(tmPolyline);
    EXPECT_EQ(live().size(), 8u) << "two walls";
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(FigureSweepReturn, 0);
    // After the sweep the figure is held again and could be placed once more; the right button
    // lets go of it.
    release(tmPlaceFigure, Qt::RightButton);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(FirstPointTaken, 0);
}

// An outline passes an arc marked 2 from its end angle back to its start:
// the sweep's corners run on from the line into the arc without a jump.
TEST_F(FigurePlace3D, AnOutlineTakesAnArcMarkedTwoFromItsEnd) {
    hold(ekLine, 0, 0, 10, 0);
    // The centre is (10, 8), the radius 8 and the mark is the 2 in Y2. The end angle 90 is the
    // point (10, 0), where the line ends, and the start angle 0 is (18, 8). Taken from start to
    // end, the outline would jump to (18, 8) first.
    hold(ekArc, 10, 8, 8, 2, 0, 90);
    PolyVerticesJoined = 1;
    ToolStepCounter = 0;
    place();
    ASSERT_EQ(FigureSweepReturn, 1);
    auto apart = [](int i, int j) {
        return std::hypot(VertexX[size_t(i)] - VertexX[size_t(j)], VertexY[size_t(i)] - VertexY[size_t(j)],
                          VertexZ[size_t(i)] - VertexZ[size_t(j)]);
    };
    EXPECT_NEAR(apart(0, 1), 10, 1e-3) << "the arc starts where the line ends";
    EXPECT_NEAR(apart(0, VertexCount), std::hypot(18, 8), 1e-3) << "and ends at its start angle";
}

TEST_F(FigurePlace3D, AnOutlineLeftUnsweptSendsNoLaterPolylineBack) {
    hold(ekLine, 0, 0, 100, 0);
    ToolStepCounter = 0;
    place();
    ASSERT_EQ(FigureSweepReturn, 1);
    FirstPointTaken = SweepHeightPhase = 0;   // another tool chosen meanwhile
    SweepAfterDrawing = 1;
    snappedClicks(tmPolyline, {{0, 0, 0}, {100, 0, 0}}, Qt::RightButton);
    LastPointer.y = int(NextPointY) - 40;
    release(tmPolyline);
    EXPECT_EQ(live().size(), 4u);
    // The return belonged to the outline given up before. If FigureSweepReturn were still set,
    // this sweep would switch to placing a figure.
    EXPECT_EQ(ToolMode, tmPolyline);
    SweepAfterDrawing = 0;
}

TEST_F(FigurePlace3D, AnOutlineBeyondTheVertexArraysIsRefused) {
    // One line per degree, so a circle adds 360 segments: three circles need 1081 corners and are
    // refused, two need 721 and fit.
    CircleDivisionAngle = 1;
    for (int i = 0; i < 3; ++i) hold(ekCircle, -100, -100, 100, 100);
    ToolStepCounter = 0;
    place();
    EXPECT_EQ(status(), "頂点数が上限を超えました。");
    EXPECT_EQ(ToolMode, tmPlaceFigure) << "nothing swept, the figure held";
    EXPECT_EQ(SweepHeightPhase, 0);
    // The refused figure is still held, so the buffer is emptied before the smaller one is put in.
    EmptyBuffer(PlaceBuffer);
    for (int i = 0; i < 2; ++i) hold(ekCircle, -100, -100, 100, 100);
    place();
    EXPECT_EQ(ToolMode, tmPolyline) << "721 corners fit";
}

TEST_F(Draw3D, FullVertexArraysRefuseACornerButStillClose) {
    snapFirst({0, 0, 0});
    release(tmPolygon);
    // Fills the arrays directly instead of by clicks. The y going 1, 0, 1, 0 keeps neighbouring
    // corners from lying on one line.
    for (int i = 1; i <= VertexHigh; ++i) VertexX[size_t(i)] = float(i), VertexY[size_t(i)] = float(i % 2);
    VertexCount = VertexHigh;
    snapNext({5, 5, 0});
    release(tmPolygon);
    EXPECT_EQ(status(), "頂点数が上限を超えました。");
    EXPECT_EQ(VertexCount, VertexHigh);
    // The refused click used up its snap hit, so the point is set again for the closing one.
    snapNext({5, 5, 0});
    release(tmPolygon, Qt::RightButton);
    // Corners run from 0 to VertexHigh, which makes VertexHigh + 1 of them and as many edges; the
    // corner of the closing click is not among them.
    EXPECT_EQ(live().size(), size_t(VertexHigh) + 1) << "closed with the corners it holds";
}

// ---- distance and freehand --------------------------------------------------

TEST_F(Draw3D, TheDistanceRunsThroughSnappedEndsOnly) {
    // The first stretch is a 3-4-5 triangle, 500 long. The next goes straight up by 1200, so the
    // total shown is 1700.
    snappedClicks(tmDistance3D, {{0, 0, 0}, {300, 400, 0}});
    EXPECT_EQ(status(), "距離=500  TOTAL=500");
    snapNext({300, 400, -1200});
    release(tmDistance3D);
    EXPECT_EQ(status(), "距離=1200  TOTAL=1700");
    // Without a snap hit no stretch is added, and the points and the total stay, so measuring can
    // go on from the last good end.
    release(tmDistance3D);
    EXPECT_EQ(status(), "端点が検出できません。");
    EXPECT_EQ(VertexCount, 2);
    EXPECT_EQ(TotalLength, 1700);
}

TEST_F(Draw3D, FreehandSegmentsJoinAndLieAtThePlaneHeight) {
    w->Edit3->setText("300");
    ZBoxNonZero = 1;
    release(tmFreehand, Qt::LeftButton, {}, 100, 100);
    LastPointer = TPoint{100, 100};
    const TPoint path[] = {{110, 104}, {125, 111}, {140, 130}, {150, 150}};
    // A move stores a segment from the last pointer position to the new one. The window would note
    // the position after each move; here the test does it, or the segments would all start at the
    // first point.
    for (TPoint p : path) {
        Preview3D(*w, {}, p.x, p.y);
        LastPointer = p;
    }
    const std::vector<TDrawEntity*> segments = live();
    ASSERT_EQ(segments.size(), std::size(path));
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i]->Z1, -300);
        EXPECT_EQ(segments[i]->Z2, -300);
        // The join is compared at float precision: a segment must start where the one before it
        // ended, with no rounding gap between them.
        if (i) EXPECT_FLOAT_EQ(segments[i]->X1, segments[i - 1]->X2);
        if (i) EXPECT_FLOAT_EQ(segments[i]->Y1, segments[i - 1]->Y2);
    }
    release(tmFreehand, Qt::LeftButton, {}, 150, 150);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(live().size(), std::size(path)) << "the release stores nothing";
}

// ---- the 3D fly-out --------------------------------------------------------

TEST_F(Draw3D, TheFlyOutsButtons) {
    TD3Dlg dlg;
    // The viewing-distance box of the 3D data dialog.
    TD3DataDlg data;
    QLineEdit* distance = data.Edit1;
    TD3DataDlg* const kept = D3DataDlg;
    // The buttons read the distance through this global, which now points at a local dialog. The
    // earlier pointer has to be put back before the test ends.
    D3DataDlg = &data;
    const int32_t step = DrawingStep[d];
    // A closed figure drawn in 3D, one tagged as drawn flat, a marker line.
    auto add = [&](const char* text, int32_t polyIndex, int32_t gen) {
        // The shared template is filled in first, and AddEntityFromTemplate then adds what it
        // holds, so fields left alone here keep what the template call gave them.
        TDrawEntity& t = entityTemplate(ekLine, gen);
        t.Text = text, t.PolyIndex = polyIndex, t.BrushStyle = 1, t.DrawMode = 1;
        AddEntityFromTemplate();
    };
    // The first two are at the current undo step and so are live. The other two lie 5 steps above
    // it, as entities do after an undo, and live() does not return them.
    add(" ", -1, step);
    add("2d", -1, step);
    add("heimen", 0, step + 5);
    add("2d", 0, step + 5);

    // The button is pressed from the edit tool and must bring back the tool used before it. It
    // also changes the fill and draw mode of the figure without the "2d" tag.
    PrevToolMode = tmPolygon, ToolMode = tmEditCommand;
    dlg.D3Btn3MouseDown(Qt::LeftButton);
    EXPECT_EQ(ToolMode, tmPolygon);
    const std::vector<TDrawEntity*> all = live();
    EXPECT_EQ(all[0]->BrushStyle, 2);
    EXPECT_EQ(all[0]->DrawMode, 0);
    EXPECT_EQ(all[1]->BrushStyle, 1) << "\"2d\" stays";

    // The answer must be waiting before the button is pressed, since the message it shows is
    // answered from this list.
    ScriptedAnswers::push(mrOk);
    ClearShownDialogs();
    dlg.D3Btn4MouseDown(Qt::LeftButton);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, "コード作成中");
    EXPECT_EQ(ToolMode, tmPolygon);

    dlg.D3Btn6MouseDown(Qt::LeftButton);
    EXPECT_EQ(EditCommand, ecCompose3D);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(status(), "3D合成する要素を選択してください。");

    distance->setText("mugen");
    dlg.D3Btn7MouseDown(Qt::LeftButton);
    EXPECT_EQ(status(), "描画平面の原点を指示してください。");
    // A number in the box means a finite viewing distance. The button sets the box back to "mugen"
    // and says so in front of its usual request.
    distance->setText("5000");
    dlg.D3Btn7MouseDown(Qt::LeftButton);
    EXPECT_EQ(distance->text().toStdString(), "mugen");
    EXPECT_EQ(status(), "アクソメ表示に切り替えました。描画平面の原点を指示してください。");
    EXPECT_EQ(ToolMode, tmWorkPlane);
    EXPECT_EQ(WorkPlaneMode, 1);

    WorkPlaneDefined = 1;
    dlg.D3Btn8MouseDown(Qt::LeftButton);
    EXPECT_EQ(WorkPlaneDefined, 0);
    int markers = 0, flat = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        // Markers are counted whatever their step, so one above the undo step shows up too. Of the
        // "2d" entities both must be left, including the one above the step.
        markers += e.Text == "heimen";
        flat += e.Text == "2d" && e.Step > 0;
    }
    EXPECT_EQ(markers, 0) << "marker lines above the undo step go too";
    EXPECT_EQ(flat, 2);
    D3DataDlg = kept;
}

TEST_F(Draw3D, WithNoDrawingOpenTheFlyOutTouchesNoSlot) {
    TD3Dlg dlg;
    const uint8_t kept = CurrentDrawing;
    // 0 stands for no drawing. The earlier value is put back before the checks, as the fixture
    // goes on using it afterwards.
    CurrentDrawing = 0;
    dlg.D3Btn3MouseDown(Qt::LeftButton);
    dlg.D3Btn8MouseDown(Qt::LeftButton);
    CurrentDrawing = kept;
    EXPECT_EQ(ViewpointMoveMode, 0);
}

}  // namespace

namespace {

// The print frame follows the pointer in 3D; its pick takes the group scale
// as in plan, and the printable area the printer's width and height.
TEST_F(Draw3D, ThePrintFrameAndItsPickInAGroupScale) {
    // Dialogs without a scripted answer are let through, as this test does not look at them.
    ScriptedAnswers::setUnscriptedHandler([](const ShownDialog&) {});
    // A group scale other than 1 shows whether the pick converts its pixels with it: the origin is
    // compared with the conversion of (60, 50) at 2.
    GroupScale.fill(2);
    PrintPaperWidth = 100, PrintPaperHeight = 80, PrintScale = 1, PrintOffsetX = 5, PrintBottomOffset = 4;
    PrintableWidth = 90, PrintableHeight = 70;
    ToolMode = tmPrintAreaPick;
    ToolBusyFlag = FirstPointTaken = 1;
    PreviewDrawn = PreviewOffScreen = PrintAreaFirstMove = 0;
    const ToolArm* arm = Tool3DArm(tmPrintAreaPick);
    ASSERT_TRUE(arm && arm->move);
    // As the move frame runs them: the box noted as drawn after each.
    for (TPoint p : {TPoint{40, 30}, TPoint{60, 50}}) {
        arm->move(*w, {Qt::NoButton, {}, p.x, p.y});
        // The arms are called without the window around them, so the test itself keeps the last
        // pointer position and notes the frame as drawn; the next move and the release need both
        // to take the old frame off.
        LastPointer = p;
        NoteOverlayDrawn(*w->image1);
    }
    EXPECT_FALSE(paintBoxShowsTheBackImage()) << "the frame shows";
    arm->release(*w, {Qt::LeftButton, {}, 60, 50});
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_FLOAT_EQ(PrintOriginX, PixelToDrawingX(60, 2));
    EXPECT_FLOAT_EQ(PrintOriginY, PixelToDrawingY(50, 2));
    EXPECT_TRUE(paintBoxShowsTheBackImage()) << "the frame is taken off";
    // All the group scales were changed, so all are set back to 1.
    GroupScale.fill(1);
}

}  // namespace
