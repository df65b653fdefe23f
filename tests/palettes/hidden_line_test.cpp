// The hidden-line and shading pass on faces made as the 3D tools make them
// (edges -1, -2, ... and the closing edge): the painting order from the
// farthest face to the nearest, what stays where it was, the wire frame's
// undoing of it, and the shading's shadow lines and face colours.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "support/app_fixture.h"
#include "view3d/d3datadlg.h"
#include "view3d/insenshori.h"
#include "view3d/shading.h"
#include "window/mdichild.h"

namespace {

using Corner = std::array<float, 3>;

// The tests work on the program's global view and on the list of drawing d. They add faces edge by
// edge, call run, and read the painting order straight from the list, where a later record is
// painted over an earlier one.
class HiddenLines : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(600, 400);
        // The view angles are held in fifths of a degree, so the 150 below is 30 degrees. The view
        // starts in perspective; a test that needs a parallel picture sets ViewDistanceInfinite
        // itself.
        Is3DView = 1;
        View3DRotation = 0;
        View3DElevation = 150;   // 30 degrees from straight down
        View3DFactor = PaperWidth * 2 * ScaleDenominator;
        ViewDistanceInfinite = 0;
        CastShadows3D = 1;
    }
    // A face of the corners' closed figure; its shape number names it.
    void face(const std::vector<Corner>& c, int shape, int32_t fill = 0xFFFFFF) {
        const int n = int(c.size());
        for (int i = 0; i < n; ++i) {
            TDrawEntity& t = entityTemplate(ekLine, DrawingStep[d]);
            // The index wraps round, so the last edge runs back to the first corner and the figure
            // is closed without repeating that corner in the input.
            const Corner &a = c[size_t(i)], &b = c[size_t((i + 1) % n)];
            t.X1 = a[0], t.Y1 = a[1], t.Z1 = a[2], t.X2 = b[0], t.Y2 = b[1], t.Z2 = b[2];
            // Negative numbers count the edges and the closing one carries the positive total: a
            // square gets -1, -2, -3, 4 and a triangle -1, -2, 3.
            t.PolyIndex = i == n - 1 ? n : -(i + 1);
            t.ShapeNo = shape;
            t.LineType = t.Width = 1;
            t.BrushStyle = 2;
            t.FillColour = fill;
            t.DrawState = -1;
            AddEntityFromTemplate();
        }
    }
    static std::vector<Corner> square(float x, float y, float z, float size = 100) {
        return {{x, y, z}, {x + size, y, z}, {x + size, y + size, z}, {x, y + size, z}};
    }
    // Adds a single record that is no complete face. BrushStyle 7 and FillNo 5 differ from what
    // the pass writes to faces, so a test can see which of the two it changed. The reference is to
    // the record in the list, and callers go on setting its fields after it was added.
    TDrawEntity& line(const char* text, int32_t polyIndex) {
        TDrawEntity& t = entityTemplate(ekLine, DrawingStep[d]);
        t.Text = text;
        t.X1 = 10, t.Y1 = 10, t.X2 = 50, t.Y2 = 10;
        t.PolyIndex = polyIndex;
        t.BrushStyle = 7;
        t.FillNo = 5;
        return *AddEntityFromTemplate();
    }
    void run(uint8_t mode, const char* azimuth = "-45", const char* altitude = "60") {
        // The pass is given the light but not the mode, so the global must be set first. The light
        // matters to mode 2.
        Render3DMode = mode;
        RunHiddenLinePass(azimuth, altitude);
    }
    // The live records by shape number in list order, a face once; text names the others.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (!EntityLive(e.Step, d) || e.Text == "kage") continue;
            const std::string name = e.Text.empty() ? std::to_string(e.ShapeNo) : e.Text;
            // Only neighbours with the same name are merged. A face whose edges were torn apart by
            // the sorting would appear twice, as in 1, 2, 1, and fail the comparison.
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        return names;
    }
    std::vector<TDrawEntity*> tagged(const char* text) const {
        std::vector<TDrawEntity*> found;
        // Records hidden by their generation are passed over, so shadows replaced by a later run
        // do not count. The pointers let a test tell the same record from an equal new one.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Text == text) found.push_back(&e);
        return found;
    }
    // The faces drawn as the 3D tools draw them, the pass run; each face's place in the painting order.
    template <typename Faces> std::vector<int> painted(const Faces& faces) {
        // The list is emptied first, so the shape numbers can start from 1 in each scene and serve
        // as indices into the result.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        for (size_t f = 0; f < faces.size(); ++f) {
            std::vector<Corner> c;
            for (const auto& p : faces[f]) c.push_back({float(p.x), float(p.y), float(p.z)});
            face(c, int(f) + 1);
        }
        run(1);
        // A face takes the place of the first of its edges met in the list. If shape 3 comes
        // first, rank[2] is 0; a face that is not found would keep -1.
        std::vector<int> rank(faces.size(), -1);
        int next = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && rank[size_t(e.ShapeNo - 1)] < 0) rank[size_t(e.ShapeNo - 1)] = next++;
        return rank;
    }
    size_t listLength() const {
        size_t n = 0;
        // Dead records are counted too, as the pass has to keep them in the list. The void(e)
        // merely uses the loop variable.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += (void(e), 1);
        return n;
    }
};

using Names = std::vector<std::string>;

class ParallelFaces : public HiddenLines, public testing::WithParamInterface<bool> {};

TEST_P(ParallelFaces, TheFartherIsPaintedFirstWhicheverCameFirst) {
    // Up is negative Z and the eye is above, so shape 2 at -100 is the nearer one. The order it is
    // added in must make no difference to the result.
    const bool nearFirst = GetParam();
    if (nearFirst) face(square(100, 100, -100), 2), face(square(100, 100, 0), 1);
    else face(square(100, 100, 0), 1), face(square(100, 100, -100), 2);
    run(1);
    EXPECT_EQ(order(), (Names{"1", "2"}));
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        EXPECT_EQ(e.BrushStyle, 1);
        EXPECT_EQ(e.DrawMode, 1);
        // FillNo is the face's place in the list before the sorting, counted from 1. With the near
        // face added first, shape 2 has 1 and shape 1 has 2, although shape 1 is now painted
        // first.
        EXPECT_EQ(e.FillNo, (e.ShapeNo == 1) == nearFirst ? 2 : 1);
    }
    EXPECT_EQ(StatusText(), "描画中");
    EXPECT_EQ(FullRedrawPending, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ParallelFaces, testing::Bool());

TEST_F(HiddenLines, ATriangleIsComparedWithItsFirstCornerForTheFourth) {
    // The near triangle is added before the square below it, so an unsorted list would give 2, 1
    // and fail.
    face({{100, 100, -100}, {200, 100, -100}, {150, 200, -100}}, 2);
    face(square(100, 100, 0), 1);
    run(1);
    EXPECT_EQ(order(), (Names{"1", "2"}));
}

// Two upright walls, one behind the other: seen from the other side by the
// dialog's OK, the other one is in front, as after a drag; 固 holds the order.
TEST_F(HiddenLines, ANewViewpointFromTheDialogOrdersTheFacesAfresh) {
    ASSERT_NE(D3DataDlg, nullptr);
    face({{100, 100, 0}, {300, 100, 0}, {300, 100, -100}, {100, 100, -100}}, 1);
    face({{100, 300, 0}, {300, 300, 0}, {300, 300, -100}, {100, 300, -100}}, 2);
    // The dialog takes the whole view from its fields. The distance is filled in with the current
    // one, so the azimuth is what differs between the presses of OK below.
    D3DataDlg->Edit1->setText(QString::number(double(View3DFactor)));
    D3DataDlg->Edit3->setText("60");
    run(1);
    const Names seen = order();
    ASSERT_EQ(seen.size(), 2u);
    const Names reversed{seen[1], seen[0]};
    // 180 comes first because the faces already lie in the order for 0. Starting with 0 would pass
    // even if OK had sorted nothing.
    for (const char* azimuth : {"180", "0"}) {
        D3DataDlg->Edit2->setText(azimuth);
        D3DataDlg->Button1Click();
        EXPECT_EQ(order(), std::string(azimuth) == "0" ? seen : reversed) << azimuth;
    }
    // The last view was at 0, so without the hold a turn to 180 would reverse the faces as it did
    // in the loop.
    D3DataDlg->SpeedButton1Click();
    D3DataDlg->Edit2->setText("180");
    D3DataDlg->Button1Click();
    EXPECT_EQ(order(), seen) << "held by 固";
}

namespace {

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 crossV(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct Screen {
    double x, y;
};
Screen onScreen(V3 p) {
    // No view is passed in, so the projection follows the view globals of the moment. They must be
    // set before a scene's corners are projected.
    const Projected3D q = ProjectPoint3D(Real(p.x), Real(p.y), Real(p.z), 1);
    return {double(q.x), double(q.y)};
}

// Whether q lies inside the projected polygon, and how far from its outline.
struct Where {
    bool inside;
    double edge;
};
Where where(const std::vector<Screen>& poly, Screen q) {
    // An empty polygon leaves these values: outside, and infinitely far from an outline.
    Where w{false, INFINITY};
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Screen a = poly[i], b = poly[j];
        // A ray to the right flips the answer at each side it crosses, so an odd number of
        // crossings means inside. The first condition holds only when the side's ends lie on
        // different sides of q's height, which also keeps the division from being by zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) w.inside = !w.inside;
        const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        // The foot of the perpendicular is held to the side itself, so beyond an end the distance
        // is to that end. A side of no length is treated as a point.
        const double t = len == 0 ? 0 : std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len, 0.0, 1.0);
        w.edge = std::min(w.edge, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
    }
    return w;
}

// Six towers on a grid of cells `step` apart from `origin`, each of four
// walls and a roof, in that order.
std::vector<std::vector<V3>> towers(std::mt19937& random, double origin, double step) {
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<std::vector<V3>> faces;
    for (int cell = 0; cell < 6; ++cell) {
        const double x0 = origin + (cell % 3) * step + uniform(0, step / 3), y0 = origin + (cell / 3) * step + uniform(0, step / 3);
        // The offset is at most a third of a cell and the width at most 0.6 of one, so a tower
        // stays inside its cell and cannot cut into its neighbour. With a step of 1500 that is 500
        // + 900 = 1400. The height is negative because up is.
        const double w = uniform(step / 5, step * 0.6), h = uniform(step / 5, step * 0.6), z = -uniform(step / 7, step * 1.6);
        const V3 b[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
        for (int k = 0; k < 4; ++k) {
            const V3 p = b[k], q = b[(k + 1) % 4];
            // The upper corners are taken in reverse, so the outline goes round the wall instead
            // of crossing itself. Corners 0, 1 and 3 then span its plane, as they do for the roof.
            faces.push_back({p, q, {q.x, q.y, z}, {p.x, p.y, z}});
        }
        // The roof is the fifth face, so tower n owns faces 5n to 5n + 4. The perspective test
        // finds a wall's roof by this arithmetic.
        faces.push_back({{x0, y0, z}, {x0 + w, y0, z}, {x0 + w, y0 + h, z}, {x0, y0 + h, z}});
    }
    return faces;
}

std::vector<std::vector<Screen>> pictures(const std::vector<std::vector<V3>>& faces) {
    std::vector<std::vector<Screen>> polys;
    for (const auto& f : faces) {
        polys.emplace_back();
        for (const V3& p : f) polys.back().push_back(onScreen(p));
    }
    return polys;
}

}  // namespace

// Random towers in parallel views: at every point of the picture the face
// painted last is the nearest one, as a depth buffer finds it. The parallel
// picture is affine, so the depth of a face under a point is exact.
TEST_F(HiddenLines, InAParallelViewTheNearestFaceIsPaintedLast) {
    ViewDistanceInfinite = 1;
    // The fixed seed repeats the same scenes from run to run. The angles and the towers draw from
    // one generator, so an extra draw anywhere changes the scenes after it.
    std::mt19937 random(144);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int wrongScenes = 0;
    for (int scene = 0; scene < 30; ++scene) {
        // In fifths of a degree this is a full turn, and the next line's range is 20 to 70 degrees
        // from straight down.
        View3DRotation = float(std::round(uniform(0, 1800)));
        View3DElevation = float(std::round(uniform(100, 350)));
        const std::vector<std::vector<V3>> faces = towers(random, 1000, 1500);
        const std::vector<int> rank = painted(faces);

        // The line of sight: the direction the picture does not see, pointing away from the eye above.
        const Screen o = onScreen({0, 0, 0}), ex = onScreen({1, 0, 0}), ey = onScreen({0, 1, 0}), ez = onScreen({0, 0, 1});
        // Taking away the picture of the origin removes the shift and leaves the two rows of the
        // linear part. Their cross product is at right angles to both, so moving along it does not
        // move the picture.
        const V3 rowX{ex.x - o.x, ey.x - o.x, ez.x - o.x}, rowY{ex.y - o.y, ey.y - o.y, ez.y - o.y};
        V3 sight = crossV(rowX, rowY);
        // Positive Z points down, away from the eye, so a smaller product with this vector means a
        // nearer point.
        if (sight.z < 0) sight = {-sight.x, -sight.y, -sight.z};
        const std::vector<std::vector<Screen>> polys = pictures(faces);
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (const auto& poly : polys)
            for (const Screen& q : poly) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        // A sample within 0.2 percent of the picture's larger side from an outline is dropped,
        // since rounding could put it on either side there.
        const double margin = 0.002 * std::max(x1 - x0, y1 - y0);
        int wrong = 0;
        for (int i = 0; i < 150; ++i)
            for (int j = 0; j < 150; ++j) {
                const Screen q{x0 + (x1 - x0) * (i + 0.5) / 150, y0 + (y1 - y0) * (j + 0.5) / 150};
                int nearest = -1, top = -1;
                double best = INFINITY;
                bool clear = true;
                for (size_t f = 0; f < faces.size() && clear; ++f) {
                    const std::vector<Screen>& poly = polys[f];
                    const Where at = where(poly, q);
                    // One outline too close ends the loop over the faces and discards the sample,
                    // whatever was found for it so far.
                    clear = at.edge > margin;
                    if (!clear || !at.inside) continue;
                    // The point of the face's plane under q, by the affine picture of two of its sides.
                    const V3 a = faces[f][0], u = faces[f][1] - a, v = faces[f][3] - a;
                    const double a11 = poly[1].x - poly[0].x, a12 = poly[3].x - poly[0].x;
                    const double a21 = poly[1].y - poly[0].y, a22 = poly[3].y - poly[0].y;
                    const double det = a11 * a22 - a12 * a21;
                    if (std::fabs(det) < 1e-9) continue;   // seen edge-on
                    const double rx = q.x - poly[0].x, ry = q.y - poly[0].y;
                    // Cramer's rule gives q as corner 0 plus s times one side and t times the
                    // other. An affine picture keeps such shares, so the same s and t lead to the
                    // point in space.
                    const double s = (rx * a22 - a12 * ry) / det, t = (a11 * ry - a21 * rx) / det;
                    const double depth = dot({a.x + s * u.x + t * v.x, a.y + s * u.y + t * v.y, a.z + s * u.z + t * v.z}, sight);
                    if (depth < best) best = depth, nearest = int(f);
                    // The painter's answer is kept beside the depth's: the covering face with the
                    // highest rank is what the screen would show.
                    if (top < 0 || rank[f] > rank[size_t(top)]) top = int(f);
                }
                // A sample over bare ground has no nearest face and proves nothing.
                if (clear && nearest >= 0 && top != nearest) ++wrong;
            }
        wrongScenes += wrong > 0;
        EXPECT_EQ(wrong, 0) << "scene " << scene << " turned " << View3DRotation << " at " << View3DElevation;
    }
    EXPECT_EQ(wrongScenes, 0);
}

// Random towers in perspective: where a tower's wall turned away from the
// eye and one of its faces turned towards it share part of the picture, the
// one turned away is painted first, whatever the other towers around.
TEST_F(HiddenLines, InPerspectiveATowersBackIsPaintedBeforeItsFront) {
    std::mt19937 random(1440);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const double H = double(PaperHeight) * ScaleDenominator, F = View3DFactor;
    int wrongScenes = 0;
    for (int scene = 0; scene < 30; ++scene) {
        // The turn is at most 50 degrees either way and the tilt 30 to 70 degrees from straight
        // down.
        View3DRotation = float(std::round(uniform(-250, 250)));
        View3DElevation = float(std::round(uniform(150, 350)));
        // A start of 0.1 H and three columns of 0.3 H keep the towers between 0.1 H and H across.
        const std::vector<std::vector<V3>> faces = towers(random, H * 0.1, H * 0.3);
        const std::vector<int> rank = painted(faces);
        const std::vector<std::vector<Screen>> polys = pictures(faces);
        // The eye: F across the ground from the paper's lower-left corner, seen at the view's angle from straight down.
        const double a = View3DRotation / 5.0 * M_PI / 180, e = View3DElevation / 5.0 * M_PI / 180;
        // With no turn and a tilt of 45 degrees this is {0, H + F, -F}: F in front of the corner
        // (0, H) and F above the ground. A smaller angle from straight down lifts the eye higher.
        const V3 eye{-F * std::sin(a), H + F * std::cos(a), -F / std::tan(e)};
        // +1 turned towards the eye, -1 away, 0 nearly edge-on; walls' normals point out of their tower.
        auto facing = [&](size_t f) {
            const std::vector<V3>& c = faces[f];
            V3 n = crossV(c[1] - c[0], c[3] - c[0]);
            const V3 middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, (c[0].z + c[2].z) / 2};
            // For f = 7 the index is 7 - 2 + 4 = 9, the roof of the second tower. Its centre,
            // brought down to the ground, lies inside the tower, so a wall's normal pointing
            // towards it has to be turned round.
            const std::vector<V3>& roof = faces[f - f % 5 + 4];
            const V3 inside{(roof[0].x + roof[2].x) / 2, (roof[0].y + roof[2].y) / 2, 0.0};
            if (f % 5 == 4) n = {0, 0, -1};
            else if (dot(n, middle - inside) < 0) n = {-n.x, -n.y, -n.z};
            const V3 toEye = eye - middle;
            const double c0 = dot(n, toEye) / std::sqrt(dot(n, n) * dot(toEye, toEye));
            // The value is a cosine, so faces within about 6 degrees of edge-on count as neither
            // front nor back. Their side is too uncertain to demand an order.
            return c0 > 0.1 ? 1 : c0 < -0.1 ? -1 : 0;
        };
        int wrong = 0;
        // The steps of five go from tower to tower, and a face is compared with those of its own
        // tower. The roof is taken as a front but not as a back.
        for (size_t t = 0; t < faces.size(); t += 5)
            for (size_t b = t; b < t + 4; ++b) {
                if (facing(b) >= 0) continue;
                for (size_t f = t; f < t + 5; ++f) {
                    if (facing(f) <= 0) continue;
                    bool shared = false;
                    auto within = [&](const std::vector<Screen>& poly, Screen q) {
                        const Where w = where(poly, q);
                        // Neighbouring faces have an edge in common. The distance keeps corners on
                        // that edge from counting as a shared part of the picture.
                        return w.inside && w.edge > H * 1e-3;
                    };
                    // Corners are tried in both directions, as a small face may lie wholly within
                    // a large one without holding any of its corners.
                    for (const Screen& q : polys[b]) shared = shared || within(polys[f], q);
                    for (const Screen& q : polys[f]) shared = shared || within(polys[b], q);
                    if (shared && rank[b] > rank[f]) ++wrong;
                }
            }
        wrongScenes += wrong > 0;
        EXPECT_EQ(wrong, 0) << "scene " << scene << " turned " << View3DRotation << " at " << View3DElevation;
    }
    EXPECT_EQ(wrongScenes, 0);
}

// The higher face is added first, so a sort by depth would give 1, 2. The expected 2, 1 shows that
// nothing was moved.
TEST_F(HiddenLines, FacesThatCannotBeOrderedKeepTheirOrder) {
    // A first edge of no length: no plane through the face.
    face({{100, 100, -100}, {100, 100, -100}, {200, 200, -100}, {100, 200, -100}}, 2);
    face({{100, 100, 0}, {100, 100, 0}, {200, 200, 0}, {100, 200, 0}}, 1);
    run(1);
    EXPECT_EQ(order(), (Names{"2", "1"}));
}

TEST_F(HiddenLines, WhatIsNoFaceStaysWhereItWasAndTheListKeepsItsLength) {
    // The number -1 is that of a face's first edge, yet these two must not be taken for the start
    // of one.
    line("2d", -1);
    line("hikage", -1);
    TDrawEntity& pending = line("heimen", 0);
    pending.DrawState = -1;
    TDrawEntity& orphan = line("", -2);   // met before any first edge
    orphan.ShapeNo = 9;
    face(square(100, 100, -100), 2);
    TDrawEntity& marker = line("heimen", 0);
    marker.DrawState = 0;
    face(square(100, 100, 0), 1);
    // A node in the selection buffer is a witness: the pass rearranges the drawing's list and must
    // leave this one as it is.
    SelectionBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{}));
    const TDListNode* selection = SelectionBuffer->first;
    const size_t length = listLength();

    run(1);
        // The face of the ground lies farthest; the edge of no face keeps order value 0.
    EXPECT_EQ(order(), (Names{"2d", "hikage", "heimen", "1", "9", "2", "heimen"}));
    for (const char* text : {"2d", "hikage"}) {
        const TDrawEntity& e = *tagged(text).front();
        EXPECT_EQ(e.FillNo, 0) << text;
        EXPECT_EQ(e.BrushStyle, 7) << text;
    }
    EXPECT_EQ(orphan.FillNo, 0);
    EXPECT_EQ(pending.DrawState, -1);
    // The address is compared, so the record itself has to be the last one and not a copy of it.
    // Its DrawState goes from 0 to -1, which is what the other marker had from the start.
    EXPECT_EQ(&EntitiesOf(DrawingEntities[d]).back(), &marker);
    EXPECT_EQ(marker.DrawState, -1);

    w->Timer1Timer();   // the repaint draws what waited, so both markers go last now
    run(1);
    // Both markers now stand together at the end, and order() merges neighbours of one name, so
    // heimen is expected once.
    EXPECT_EQ(order(), (Names{"2d", "hikage", "1", "9", "2", "heimen"})) << "a second run paints in the same order";
    EXPECT_EQ(listLength(), length);
    EXPECT_EQ(SelectionBuffer->first, selection);
    EXPECT_EQ(SelectionBuffer->first->next, nullptr);
}

// The pass paints every edge in a fine pen: a face of a wide pen comes to be
// kept by the place index among the fine ones, which the cross-check of
// its next question holds it to.
TEST_F(HiddenLines, AFaceOfAWidePenIsKeptWithTheFinePensAfterThePass) {
    face(square(100, 100, 0), 1);
    face(square(150, 150, -50), 2);
    // The widths are changed before the index is first built, so it takes in shape 2 as a wide
    // pen. The pass then makes the pen fine, and the second update has to notice.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Width = e.ShapeNo == 2 ? 3 : 1;
    SetPlaceIndexCrossCheck(true);
    UpdatePlaceIndex(d);
    run(1);
    UpdatePlaceIndex(d);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) EXPECT_EQ(e.Width, 1) << "shape " << e.ShapeNo;
}

TEST_F(HiddenLines, TheWireFrameTakesBackFillsAndShadowsAndKeepsTheOrder) {
    face(square(100, 100, -100), 2, 0x00FF00);
    face(square(100, 100, 0), 1);
    run(2);
    ASSERT_FALSE(tagged("kage").empty());
    // order() leaves the shadows out, so the lists before and after their removal can be compared.
    const Names shaded = order();
    run(0);
    EXPECT_TRUE(tagged("kage").empty());
    EXPECT_EQ(order(), shaded);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) {
            EXPECT_EQ(e.BrushStyle, 2);
            EXPECT_EQ(e.DrawMode, 0);
            // Pattern carries the shaded colour of a face, so 0 means no shade is left behind.
            EXPECT_EQ(e.Pattern, 0);
        }
}

// Whole picks and a stretch's one-end picks alike, an outlined face and one
// with no pen, in the wire frame and the hidden-line pass.
TEST_F(HiddenLines, APickedFaceGetsItsOwnColourBack) {
    struct Case {
        TColor mark, own;
    };
    // Two marks are paired with two own colours. 0x1FFFFFFF stands for the face with no pen and
    // must come back whole, although it is wider than a plain 24-bit colour.
    const Case cases[] = {{0x8000FF, 0x123456}, {0xFF0080, 0x123456}, {0x8000FF, 0x1FFFFFFF}, {0xFF0080, 0x1FFFFFFF}};
    for (const uint8_t mode : {0, 1})
        for (const Case& c : cases) {
            FreeEntityList(DrawingEntities[d]);
            DrawingEntities[d] = TDList::Init();
            face(square(100, 100, 0), 1);
            // The picked state is set by hand: the mark is in Colour and the face's own colour
            // waits in SavedColour.
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.SavedColour = c.own, e.Colour = c.mark;
            run(mode);
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                EXPECT_EQ(e.Colour, c.own) << "mode " << int(mode) << " mark " << c.mark;
                EXPECT_EQ(e.SavedColour, TColor(0));
            }
        }
}

// ---- shading -----------------------------------------------------------------

TEST(ShadingLight, TheShadowOfARaisedPointAndTheLightFields) {
    // At an altitude of 45 degrees a point 1000 up throws a shadow 1000 long, and the azimuth of
    // -45 splits it evenly: 1000 times 0.7071 along each axis.
    const GroundPoint p = ShadowOnGround(1000, 2000, -1000, {-45, 45});
    EXPECT_NEAR(double(p.x), 1000 - 707.1, 0.05);
    EXPECT_NEAR(double(p.y), 2000 - 707.1, 0.05);
    const GroundPoint ground = ShadowOnGround(10, 20, 0, {-45, 45}), below = ShadowOnGround(10, 20, 5, {-45, 45});
    EXPECT_EQ(double(ground.x), 10);
    EXPECT_EQ(double(ground.y), 20);
    EXPECT_EQ(double(below.x), 10);
    EXPECT_EQ(double(below.y), 20);
    struct Fields {
        const char *azimuth, *altitude;
        bool read;
    };
    // The altitude must be above 0 and at most 90, so 90 is read and 90.5 is not. Text that is no
    // number is refused in either field.
    for (const Fields& f : {Fields{"-45", "60", true}, Fields{"10", "90", true}, Fields{"abc", "60", false},
                            Fields{"-45", "", false}, Fields{"-45", "0", false}, Fields{"-45", "-10", false},
                            Fields{"-45", "90.5", false}})
        EXPECT_EQ(ReadShadingLight(f.azimuth, f.altitude).has_value(), f.read) << f.azimuth << " " << f.altitude;
}

TEST(ShadingColours, AFaceTurnsTowardsWhiteWhenLitAndTowardsBlackWhenTurnedAway) {
    struct Case {
        int32_t fill;
        long double delta;
        int side;
        int32_t want;
    };
    // The wanted channel moves by delta / 90 of the way: 0x80 at 30 goes up by 127 / 3 to 0xAA or
    // down by 128 / 3 to 0x55. Past 90 it stops at white. At delta 0 white and black still turn
    // grey.
    for (const Case& c : {Case{0xFFFFFF, 0, 0, 0xC0C0C0}, Case{0xFFFFFF, 0, 1, 0xC0C0C0}, Case{0, 0, -1, 0x808080},
                          Case{0, 90, 1, 0xFFFFFF}, Case{0x808080, 30, 1, 0xAAAAAA}, Case{0x808080, 30, -1, 0x555555},
                          Case{0x0000FF, 45, -1, 0x000080}, Case{0x808080, 120, 1, 0xFFFFFF}})
        EXPECT_EQ(ShadedColour(c.fill, c.delta, c.side), c.want) << std::hex << c.fill << " " << double(c.delta);
}

TEST_F(HiddenLines, ShadowLinesFallOnTheGroundFromTheEdgesAboveIt) {
    face(square(100, 100, 0), 1);                                          // on the ground
    face(square(300, 100, 50), 2);                                         // below it
    face({{100, 300, 50}, {200, 300, -1000}, {200, 350, -1000}}, 3);       // one end below, one above
    const int32_t generation = DrawingStep[d];
    run(2, "-45", "45");
    EXPECT_EQ(DrawingStep[d], generation + 1);
    std::vector<TDrawEntity*> shadows = tagged("kage");
    // The square on the ground gives four, the one below it none, and the triangle three, since
    // each of its edges has at least one end above the ground.
    ASSERT_EQ(shadows.size(), 7u);
    for (int i = 0; i < 4; ++i) {
        const TDrawEntity& s = *shadows[size_t(i)];
        const Corner a = square(100, 100, 0)[size_t(i)], b = square(100, 100, 0)[size_t((i + 1) % 4)];
        EXPECT_EQ(s.X1, a[0]);
        EXPECT_EQ(s.Y1, a[1]);
        EXPECT_EQ(s.X2, b[0]);
        EXPECT_EQ(s.Y2, b[1]);
        EXPECT_EQ(s.Colour, TColor(0x808080));
        EXPECT_EQ(s.PolyIndex, i == 3 ? 4 : -(i + 1));
        EXPECT_EQ(s.Step, generation + 1);
    }
    // The first edge of the triangle starts below the ground, where the point keeps its place, and
    // ends 1000 up, where it moves by 707.1 along each axis.
    const TDrawEntity& slant = *shadows[4];
    EXPECT_EQ(slant.X1, 100);
    EXPECT_EQ(slant.Y1, 300);
    EXPECT_NEAR(slant.X2, 200 - 707.1, 0.05);
    EXPECT_NEAR(slant.Y2, 300 - 707.1, 0.05);
    // The shadows lie before the faces, which cover them.
    bool faceMet = false;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) {
            faceMet |= e.Text.empty();
            EXPECT_FALSE(faceMet && e.Text == "kage") << "a shadow after a face";
        }
}

TEST_F(HiddenLines, EveryEdgeOfAShadedFaceCarriesItsColour) {
    face(square(100, 100, 0), 1, 0x00C000);
    face({{300, 100, 0}, {400, 100, 0}, {400, 100, -100}, {300, 100, -100}}, 2, 0xFFFFFF);
    run(2);
    for (int shape : {1, 2}) {
        std::vector<int32_t> colours;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Text.empty() && e.ShapeNo == shape) colours.push_back(e.Pattern);
        ASSERT_EQ(colours.size(), 4u);
        // A zero would mean that the face was not shaded at all, and four equal zeros would pass
        // the loop below.
        EXPECT_NE(colours[0], 0) << shape;
        for (int32_t c : colours) EXPECT_EQ(c, colours[0]) << shape;
    }
}

TEST_F(HiddenLines, ShadowsOffDeletesTheOldAndMakesNone) {
    face(square(100, 100, -100), 1);
    run(2);
    ASSERT_EQ(tagged("kage").size(), 4u);
    CastShadows3D = 0;
    run(2);
    EXPECT_TRUE(tagged("kage").empty());
}

TEST_F(HiddenLines, OneUndoHidesTheNewShadowsAndBringsBackTheOld) {
    face(square(100, 100, -100), 1);
    face({{300, 100, 0}, {400, 100, 0}, {400, 100, -100}, {300, 100, -100}}, 2, 0x808080);
    // The pairs are sorted by address because a second run may change the painting order, while
    // the question here is which record has which shade.
    auto shades = [this] {
        std::vector<std::pair<const TDrawEntity*, int32_t>> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Text.empty()) out.push_back({&e, e.Pattern});
        std::sort(out.begin(), out.end());
        return out;
    };
    run(2, "-45", "60");
    const std::vector<TDrawEntity*> first = tagged("kage");
    const auto firstShades = shades();
    ASSERT_EQ(first.size(), 8u);
    run(2, "30", "20");
    ASSERT_EQ(tagged("kage").size(), 8u);
    // The pointers must differ: the second run makes new shadows instead of moving the old ones,
    // which is what lets the undo bring the old ones back.
    EXPECT_NE(tagged("kage"), first);
    // If both lights gave the same shades, the comparison after the undo would pass without
    // proving anything.
    ASSERT_NE(shades(), firstShades) << "the second light shades the faces otherwise";
    w->UndoGo();
    EXPECT_EQ(tagged("kage"), first);
    EXPECT_EQ(shades(), firstShades) << "the faces' shades of the first run come back with its shadows";
}

TEST_F(HiddenLines, ABadLightChangesNothing) {
    face(square(100, 100, -100), 1);
    for (const char* altitude : {"abc", "0", "91"}) {
        const int32_t generation = DrawingStep[d];
        run(2, "-45", altitude);
        EXPECT_EQ(StatusText(), "数値入力エラー") << altitude;
        EXPECT_EQ(StatusWarning, 1);
        EXPECT_EQ(DrawingStep[d], generation);
        EXPECT_TRUE(tagged("kage").empty());
        // The faces keep the brush they were drawn with, so a bad light stops the hidden-line part
        // of the pass as well as the shading.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) EXPECT_EQ(e.BrushStyle, 2);
    }
}

}  // namespace
