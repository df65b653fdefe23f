// The Bezier curve and the open and closed splines with one drawing unit a
// pixel: the smoothing against its closed forms, what the clicks store, the
// closed spline's faces, and the previews.
#include <algorithm>
#include <cmath>
#include <vector>
#include "input/pixel_view_fixture.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/rectangle_settings.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "tools/curves/curve_smoothing.h"
#include "tools/lines/polyline_state.h"

namespace {

using LD = long double;
using K = SmoothCurveKind;

// Multiplies and divides in turn, so r is C(n-k+i, i) after each round and no factorial is formed.
// C(4,2) runs 1, 3, 6; k = 0 gives 1.
LD binomial(int n, int k) {
    LD r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// The expanded control polygon of one coordinate, as exact as long double.
std::vector<LD> expanded(K kind, const std::vector<LD>& p, LD m) {
    // The final point m is not in p: p holds the start and n further vertices. The result has 3n +
    // 3 points for Bezier, 7n + 5 for the open spline and 7n + 14 for the closed one.
    const size_t n = p.size() - 1;
    auto next = [&](size_t i) { return i < n ? p[i + 1] : m; };
    // The point 1/d of the way from a to b, so at(100, 127, 27) is 101: a large d stays close to
    // a.
    auto at = [](LD a, LD b, int d) { return a + (b - a) / d; };
    std::vector<LD> q{p[0]};
    if (kind == K::Bezier) {
        for (size_t i = 1; i <= n; ++i) q.insert(q.end(), {at(p[i], p[i - 1], 8), p[i], at(p[i], next(i), 8)});
        q.insert(q.end(), {at(m, p[n], 8), m});
        return q;
    }
    if (kind == K::ClosedSpline) q.insert(q.end(), {at(p[0], p[1], 27), at(p[0], p[1], 9), at(p[0], p[1], 3)});
    for (size_t i = 1; i <= n; ++i)
        q.insert(q.end(), {at(p[i], p[i - 1], 3), at(p[i], p[i - 1], 9), at(p[i], p[i - 1], 27), p[i],
                           at(p[i], next(i), 27), at(p[i], next(i), 9), at(p[i], next(i), 3)});
    q.insert(q.end(), {at(m, p[n], 3), at(m, p[n], 9), at(m, p[n], 27), m});
    // The closing side from m back to the start. p[0] is not repeated at the end, since closedForm
    // takes these points as a ring and a repeat would weigh the start twice.
    if (kind == K::ClosedSpline)
        q.insert(q.end(), {at(m, p[0], 27), at(m, p[0], 9), at(m, p[0], 3), at(p[0], m, 3), at(p[0], m, 9),
                           at(p[0], m, 27)});
    return q;
}

// Point k of the curve by its closed form.
LD closedForm(K kind, const std::vector<LD>& q, int k) {
    const int last = int(q.size()) - 1;
    LD sum = 0;
    if (kind == K::ClosedSpline) {
        // C++ keeps the sign in %, hence the second one: k = 0 and d = -24 with 21 points gives
        // -3, then 18. The window of 49 weights may be longer than the ring, so a point can be
        // counted more than once.
        for (int d = -24; d <= 24; ++d) sum += binomial(48, 24 + d) / std::pow(2.0L, 48) * q[size_t(((k + d) % int(q.size()) + int(q.size())) % int(q.size()))];
        return sum;
    }
    // Here the weights reach back from k only, and clamping repeats the end points. At k = 0 each
    // term is q[0] and at k = last + passes each is q[last], so the curve starts and ends on them
    // and has size + passes points: 6 + 64 = 70 for Bezier with n = 1.
    const int passes = kind == K::Bezier ? 64 : 36;
    for (int j = 0; j <= passes; ++j)
        sum += binomial(passes, j) / std::pow(2.0L, passes) * q[size_t(std::clamp(k - j, 0, last))];
    return sum;
}

TEST(SmoothCurveRule, EveryKindMatchesItsClosedFormAndKeepsItsEnds) {
    // The last row of each kind is the largest n that fits 256 points; one more vertex would need
    // 259, 258 and 259.
    const struct {
        K kind;
        int n;
        int count;
    } rows[] = {
        {K::Bezier, 1, 70},         {K::Bezier, 4, 79},         {K::Bezier, 63, 256},
        {K::OpenSpline, 1, 48},     {K::OpenSpline, 30, 251},   {K::ClosedSpline, 1, 21},
        {K::ClosedSpline, 2, 28},   {K::ClosedSpline, 34, 252},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.kind) << " n=" << row.n);
        std::vector<LD> px, py;
        for (int i = 0; i <= row.n; ++i) {
            PolyVertexX[size_t(i)] = float(100 + 37 * i % 211) + 0.25f;
            PolyVertexY[size_t(i)] = float(50 + (i * i * 13) % 97);
            px.push_back(PolyVertexX[size_t(i)]);
            py.push_back(PolyVertexY[size_t(i)]);
        }
        const float mx = 333.5f, my = 21.0f;
        ASSERT_EQ(SmoothCurvePointCount(row.kind, row.n), row.count);
        SmoothCurve(row.kind, row.n, mx, my);
        const std::vector<LD> qx = expanded(row.kind, px, mx), qy = expanded(row.kind, py, my);
        for (int k = 0; k < row.count; ++k) {
            ASSERT_NEAR(VertexX[size_t(k)], closedForm(row.kind, qx, k), 2e-3) << k;
            ASSERT_NEAR(VertexY[size_t(k)], closedForm(row.kind, qy, k), 2e-3) << k;
        }
        for (int k = row.count; k < 256; ++k) ASSERT_EQ(VertexX[size_t(k)], VertexX[size_t(row.count - 1)]);
        // Ends are compared exactly, and for the open kinds only: on the closed ring the start is
        // averaged with its neighbours, so the curve need not pass through it.
        if (row.kind != K::ClosedSpline) {
            EXPECT_EQ(VertexX[0], PolyVertexX[0]);
            EXPECT_EQ(VertexY[0], PolyVertexY[0]);
            EXPECT_EQ(VertexX[size_t(row.count - 1)], mx);
            EXPECT_EQ(VertexY[size_t(row.count - 1)], my);
        }
    }
}

// Plays the three curve tools with real clicks. leftAt moves the pointer before it clicks and
// rightAt does not, so a test chooses with its own moveTo whether the tool has seen the pointer at
// the finishing point.
class SmoothCurves : public PixelViewFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PixelViewFixture::SetUp());
        freshBack();
    }
    // The Bezier curve has no row start: the fly-out's button chooses it.
    void chooseCurve(int32_t mode) {
        if (mode == tmBezierCurve) {
            StartTool({tmBezierCurve, ecNone, 1, "", "始点を指示してください。(左クリック)"});
            moveTo(590, 390);
        } else {
            choose(mode);
        }
    }
    void rightAt(int x, int y) {
        w->Image1MouseDown(Qt::RightButton, ssRight, x, y);
        release(Qt::RightButton, x, y);
    }
    void leftAt(int x, int y) {
        moveTo(x, y);
        click(x, y);
    }
    size_t bitmaps() const {
        return size_t(std::distance(BitmapsOf(DrawingBitmaps[d]).begin(), BitmapsOf(DrawingBitmaps[d]).end()));
    }
    // Chain or edge numbers -1 .. -(count - 1), +count, from `first`.
    static void expectChain(const std::vector<TDrawEntity*>& made, size_t first, int32_t count, bool edges) {
        ASSERT_GE(made.size(), first + size_t(count));
        for (int32_t k = 1; k <= count; ++k) {
            const TDrawEntity& e = *made[first + size_t(k - 1)];
            // The open curves keep the number in FillColour and the closed spline in PolyIndex; a
            // count of 3 reads -1, -2, 3.
            EXPECT_EQ(edges ? e.PolyIndex : e.FillColour, k < count ? -k : count) << k;
            EXPECT_EQ(e.Z1, 0);
            EXPECT_EQ(e.Z2, 0);
        }
    }
};

TEST_F(SmoothCurves, OpenCurvesFromTheirClicksAreOneUndoStep) {
    // Segment counts are one less than the point counts: one left click is n = 0, so Bezier has 3
    // + 64 = 67 points and 66 segments; three are n = 2, so the open spline has 19 + 36 = 55 and
    // 54.
    const struct {
        int32_t mode;
        std::vector<TPoint> lefts;   // the first is the start point
        bool moveLast;               // the pointer moves to the right click's place first
        int32_t segments;
        bool zeroLength;             // every segment but the open spline's last lies at the start
    } rows[] = {
        {tmBezierCurve, {{100, 100}}, false, 66, true},
        {tmBezierCurve, {{100, 100}, {150, 40}}, true, 69, false},
        {tmOpenSpline, {{100, 100}}, false, 40, true},
        {tmOpenSpline, {{100, 100}, {150, 40}, {220, 90}}, true, 54, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << row.lefts.size());
        startAfresh();
        chooseCurve(row.mode);
        const size_t before = entities().size();
        const int32_t step = DrawingStep[d];
        for (TPoint p : row.lefts) leftAt(p.x, p.y);
        if (row.moveLast) moveTo(300, 200);
        rightAt(300, 200);
        const std::vector<TDrawEntity*> made = madeSince(before);
        ASSERT_EQ(made.size(), size_t(row.segments));
        expectChain(made, 0, row.segments, false);
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->Kind, ekLine);
            EXPECT_EQ(e->Step, step + 1);
            EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
            EXPECT_EQ(e->PolyIndex, 0);
        }
        EXPECT_EQ(made.front()->X1, 100);
        EXPECT_EQ(made.front()->Y1, 100);
        if (row.zeroLength) {
            for (size_t k = 0; k + 1 < made.size(); ++k) EXPECT_EQ(made[k]->X2, 100) << k;
        }
        // The open spline's last line runs to the release; the Bezier curve's
        // to where the last move pointed.
        const bool toRelease = row.mode == tmOpenSpline || row.moveLast;
        EXPECT_EQ(made.back()->X2, toRelease ? 300 : 100);
        EXPECT_EQ(made.back()->Y2, toRelease ? 200 : 100);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_TRUE(screenShowsTheDrawing());
        w->UndoGo();
        for (const TDrawEntity* e : made) EXPECT_FALSE(EntityLive(e->Step, d));
    }
}

TEST_F(SmoothCurves, RightClickWithoutAMoveLeavesTheLastPointOutAndStartsWithNoStart) {
    chooseCurve(tmBezierCurve);
    // A right release that reaches the tool with no start point takes the start point.
    moveTo(100, 100);
    // Calls the release step directly with the busy flag set by hand, so that it runs with no
    // press before it.
    ToolBusyFlag = 1;
    RunToolStep(ToolStep::Release, *w, {Qt::RightButton, ssRight, 100, 100});
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(PolyVertexX[0], 100);
    leftAt(150, 40);
    moveTo(200, 100);
    click(200, 100);
    const size_t before = entities().size();
    rightAt(200, 100);
    const std::vector<TDrawEntity*> made = madeSince(before);
    // Vertices at 150 and 200 make n = 2, so 9 + 64 = 73 points and 72 segments. No move followed
    // the last click, though, so the points are still those of n = 1: 70 points, segments 0 to 68,
    // and the last three have no length.
    ASSERT_EQ(made.size(), 72u);
    // The curve of the points before the click, which ends at the click, padded.
    EXPECT_EQ(made[68]->X2, 200);
    EXPECT_EQ(made[68]->Y2, 100);
    for (size_t k = 69; k < 72; ++k) {
        EXPECT_EQ(made[k]->X1, 200);
        EXPECT_EQ(made[k]->X2, 200);
    }
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(SmoothCurves, ClickBeyondTheSmoothingBufferIsRefused) {
    const struct {
        int32_t mode, most;
    } rows[] = {{tmBezierCurve, 63}, {tmOpenSpline, 30}, {tmClosedSpline, 34}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        startAfresh();
        chooseCurve(row.mode);
        // This makes most + 2 clicks: the first is the start, the next ones fill the vertices up
        // to the limit and the last must add nothing. For Bezier that is 65 clicks and x ends at
        // 468, short of the finish at 500.
        for (int i = 0; i <= row.most + 1; ++i) leftAt(20 + 7 * i, 50 + (i % 5) * 30);
        EXPECT_EQ(VertexCount, row.most);
        moveTo(500, 300);
        rightAt(500, 300);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

TEST_F(SmoothCurves, ClosedSplineFacesByFillSettings) {
    PenColour = 0xFF, LineStyle = 2, PenWidth = 3, BrushColour = 0xFF00, BrushPattern = 4;
    GradationColorA = 0x111111, GradationColorB = 0x222222, GradationColorC = 0x333333;
    GradationMidPosition = 40, GradationAngle = 4500, Toumei = 2;
    TBitmap bitmap;
    FillBitmap = &bitmap;
    const struct {
        uint8_t fill, depoly;
        int clicks;   // left clicks, the first point among them
        int32_t faceKind;   // 0: no face
        size_t pictures;
    } rows[] = {
        {0, 0, 1, ekLine, 0},       {0, 0, 3, ekLine, 0},        {1, 0, 3, ekFilledEdge, 1},
        {3, 0, 3, ekFilledEdge, 0}, {1, 1, 3, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.fill) << int(row.depoly) << row.clicks);
        startAfresh();
        FillMode = row.fill;
        depoly = row.depoly;
        const size_t pictures = bitmaps();
        choose(tmClosedSpline);
        const size_t before = entities().size();
        const TPoint at[] = {{100, 100}, {200, 60}, {180, 180}};
        for (int i = 0; i < row.clicks; ++i) leftAt(at[i].x, at[i].y);
        if (row.clicks > 1) moveTo(60, 170);
        rightAt(60, 170);
        // A closed curve has as many edges as points: 7 x 0 + 14 = 14 for the start alone, 7 x 2 +
        // 14 = 28 for three clicks.
        const int32_t count = row.clicks == 1 ? 14 : 28;
        const std::vector<TDrawEntity*> made = madeSince(before);
        ASSERT_EQ(made.size(), size_t(count * (row.faceKind ? 2 : 1)));
        EXPECT_EQ(bitmaps() - pictures, row.pictures);
        size_t outline = 0;
        if (row.faceKind) {
            expectChain(made, 0, count, true);
            const TDrawEntity& f = *made[0];
            EXPECT_EQ(f.Kind, row.faceKind);
            EXPECT_EQ(f.DrawMode, 2);
            if (row.fill == 0) {
                EXPECT_EQ(f.Colour, 0x1FFFFFFF);
                EXPECT_EQ(f.FillColour, 0xFF00);
                EXPECT_EQ(f.BrushStyle, 4);
            } else if (row.fill == 1) {
                const TBitmapItem* last = nullptr;
                for (const TBitmapItem& item : BitmapsOf(DrawingBitmaps[d])) last = &item;
                ASSERT_NE(last, nullptr);
                const TBitmapItem& b = *last;
                EXPECT_EQ(f.FillColour, b.PictureId);
                EXPECT_EQ(b.Step, f.Step);
            } else {
                // The gradation borrows the fields of an ordinary edge: Colour, FillColour and
                // LineType for its three colours, Width for the middle position, BrushStyle for
                // Toumei and Pattern for the angle.
                EXPECT_EQ(f.Colour, 0x222222);
                EXPECT_EQ(f.FillColour, 0x111111);
                EXPECT_EQ(f.LineType, 0x333333);
                EXPECT_EQ(f.Width, 40);
                EXPECT_EQ(f.BrushStyle, 2);
                EXPECT_EQ(f.Pattern, 4500);
            }
            outline = size_t(count);
        }
        expectChain(made, outline, count, true);
        const TDrawEntity& o = *made[outline];
        EXPECT_EQ(o.Kind, ekLine);
        EXPECT_EQ(o.Colour, 0xFF);
        EXPECT_EQ(o.LineType, 3);
        EXPECT_EQ(o.FillColour, 0);
        EXPECT_EQ(o.BrushStyle, 2);
        // Face and outline must be one shape in one generation, or an undo would take only one of
        // them.
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->Step, made[0]->Step);
            EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
        }
        if (row.clicks == 1)
            for (const TDrawEntity* e : made) EXPECT_TRUE(e->X1 == 100 && e->X2 == 100 && e->Y1 == 100 && e->Y2 == 100);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
    // FillBitmap points at a local of this test, so it is cleared before that goes out of scope.
    FillBitmap = nullptr;
}

TEST_F(SmoothCurves, PreviewsShowTheControlPolygonAloneAtFirstAndTheClearClosedCurveGrey) {
    // The first point alone: only the dotted polygon to the pointer (and back).
    for (int32_t mode : {tmBezierCurve, tmClosedSpline}) {
        SCOPED_TRACE(mode);
        startAfresh();
        const QImage fresh = freshBack();
        chooseCurve(mode);
        leftAt(100, 100);
        moveTo(200, 100);
        EXPECT_EQ(PreviewPoints2[0], (TPoint{100, 100}));
        EXPECT_EQ(PreviewPoints2[1], (TPoint{200, 100}));
        // The tail of the 256 points decides where the polygon ends: back at the start for the
        // closed spline, at the pointer for Bezier.
        EXPECT_EQ(PreviewPoints2[255], mode == tmClosedSpline ? (TPoint{100, 100}) : (TPoint{200, 100}));
        // Nothing off the polygon's line changed.
        const QImage now = shown();
        // The polygon from (100,100) to (200,100) lies on one row, so only rows 99 to 101 may
        // differ from the picture taken before the tool was chosen.
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (std::abs(y - 100) > 1) ASSERT_EQ(now.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
        rightAt(200, 100);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
    // The clear style: a closed curve shows grey, solid.
    startAfresh();
    const QImage fresh = freshBack();
    LineStyle = 5;
    choose(tmClosedSpline);
    leftAt(100, 100);
    leftAt(300, 100);
    moveTo(200, 300);
    const TPoint p = PreviewPoints[10];
    // Not-xor with grey gives grey only over white: per channel, not (FF xor 80) is 80, but over
    // 00 it would be 7F. The sampled point must therefore be blank before the preview.
    ASSERT_EQ(fresh.pixel(p.x, p.y) & 0xFFFFFF, 0xFFFFFFu);
    // Grey over white in not-xor stays grey.
    EXPECT_EQ(shown().pixel(p.x, p.y) & 0xFFFFFF, 0x808080u);
    rightAt(200, 300);
    EXPECT_TRUE(screenShowsTheDrawing());
}

}  // namespace
