// The regular figures from a centre and a vertex (equilateral triangle,
// pentagon, hexagon, five-pointed star) and the regular n-gon of its dialog:
// the corners of their clicks, the closed figure over the settings, the
// double-line ring, the heights of the triangle and the n-gon's star. One
// drawing unit a pixel.
#include <QLineEdit>
#include <cmath>
#include <string>
#include "input/pixel_view_fixture.h"
#include "input/snapcascade.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/rectangle_settings.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/drawings.h"

namespace {

using Corners = std::vector<Corner>;

// The tests set program-wide settings directly, so a test that changes one puts it back before it
// ends, or the next test would start with it.
class RegularFigures : public PixelViewFixture {
public:
    // Chooses the tool afresh and then clicks, so a figure never depends on the tool left by the
    // one before. The result holds the entities these clicks made, faces ahead of outlines.
    std::vector<TDrawEntity*> draw(int32_t mode, std::initializer_list<TPoint> points) {
        choose(mode);
        return clicks(points);
    }
    // Counts by walking the current drawing's picture list from end to end; callers compare the
    // number before and after a figure.
    size_t bitmaps() const {
        return size_t(std::distance(BitmapsOf(DrawingBitmaps[d]).begin(), BitmapsOf(DrawingBitmaps[d]).end()));
    }
    // Reads made from first onwards without a bounds check, so the caller must have asserted the
    // size beforehand.
    static void expectIndexes(const std::vector<TDrawEntity*>& made, size_t first, std::vector<int32_t> indexes) {
        for (size_t k = 0; k < indexes.size(); ++k) EXPECT_EQ(made[first + k]->PolyIndex, indexes[k]) << "edge " << k;
    }
    // Calls the timer handler by hand after press and release, so the test need not wait for an
    // event loop to run it.
    void rightClick() {
        w->Image1MouseDown(Qt::RightButton, ssRight, 0, 0);
        release(Qt::RightButton, 0, 0);
        w->Timer1Timer();
    }
};

// The sine of 60 degrees, about 0.8660: the height of an equilateral triangle of side 1.
const long double S3 = std::sqrt(3.0L) / 2;

}  // namespace

// Draws a figure with each tool, checks it edge by edge, then takes it back with one undo so that
// the next row starts with no live entities.
TEST_F(RegularFigures, CornersOfEachFigureFollowTheVertexClockwise) {
    struct Row {
        const char* title;
        int32_t mode;
        TPoint centre, vertex;
        Corners corners;
    };
    // For a hexagon of radius 100 the corners off the axis lie 50 across and 86.60 up or down from
    // the centre.
    const float s60 = float(100 * S3);
    // Screen y grows downwards, so clockwise from a vertex at the top goes right first. Corner 0
    // is one step past the clicked vertex, which comes last. The star steps by 144 degrees from
    // corner to corner, starting at 72: 72, 216, 0, 144, 288, which puts the clicked vertex third.
    const Row rows[] = {
        {"triangle", tmTriangle, {100, 100}, {100, 50}, {{143.30127f, 125}, {56.69873f, 125}, {100, 50}}},
        {"pentagon", tmPentagon, {200, 200}, {200, 100},
         {{295.10565f, 169.09830f}, {258.77853f, 280.90170f}, {141.22147f, 280.90170f}, {104.89435f, 169.09830f},
          {200, 100}}},
        {"hexagon", tmHexagon, {100, 100}, {200, 100},
         {{150, 100 + s60}, {50, 100 + s60}, {0, 100}, {50, 100 - s60}, {150, 100 - s60}, {200, 100}}},
        {"star: every second corner", tmStar, {200, 200}, {200, 100},
         {{295.10565f, 169.09830f}, {141.22147f, 280.90170f}, {200, 100}, {258.77853f, 280.90170f},
          {104.89435f, 169.09830f}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        const auto made = draw(r.mode, {r.centre, r.vertex});
        const size_t n = r.corners.size();
        // The star's chords carry the brush themselves: no face.
        const size_t faces = r.mode == tmStar ? 0 : n;
        ASSERT_EQ(made.size(), faces + n);
        // Faces and outlines run through the same corners in the same order, so one list serves
        // both. For the star both calls look at the same five chords.
        expectRound(made, 0, r.corners);
        expectRound(made, faces, r.corners);
        std::vector<int32_t> indexes;
        // Edges count down from -1 and the closing edge holds the positive total: a triangle reads
        // -1, -2, 3.
        for (size_t k = 1; k < n; ++k) indexes.push_back(-int32_t(k));
        indexes.push_back(int32_t(n));
        expectIndexes(made, 0, indexes);
        expectIndexes(made, faces, indexes);
        // Faces and outline share one shape number.
        for (const TDrawEntity* e : made) EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
        // The sum is zero when both flags are clear: the gesture is over, while the tool itself
        // stays chosen.
        EXPECT_EQ(FirstPointTaken + ToolBusyFlag, 0);
        EXPECT_EQ(ToolMode, r.mode);
        w->UndoGo();
        EXPECT_TRUE(liveEntities().empty());
    }
}

TEST_F(RegularFigures, TheTrianglesFiguresOverTheSettings) {
    struct Row {
        const char* title;
        // A plain function pointer, so the lambdas can capture nothing and work on the global
        // settings.
        void (*set)();
        size_t count;
        size_t outline;        // the first outline edge
        TColor outlineColour;
        int32_t outlineType;
    };
    const Row rows[] = {
        {"default: three faces, three outlines", [] {}, 6, 3, 0, 1},
        {"depoly: outlines alone, a shape each", [] { depoly = 1; }, 3, 0, 0, 1},
        {"auxiliary: grey outlines alone", [] { AuxLineTypeSelected = 1; }, 3, 0, 0x808080, 13},
        {"base-line look", [] { WLineShowBaseLine = 1; }, 6, 3, 0x808080, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        r.set();
        // The memo is emptied for each row so that the line count below belongs to this triangle
        // alone.
        MacroRecording = 1;
        w->MacroMemo->clear();
        const auto made = draw(tmTriangle, {{100, 100}, {100, 50}});
        ASSERT_EQ(made.size(), r.count);
        // With outline at 0 there are no faces and this loop does not run; otherwise outline is
        // also the number of faces.
        for (size_t k = 0; k < r.outline; ++k) {
            EXPECT_EQ(made[k]->Kind, ekLine);
            EXPECT_EQ(made[k]->Colour, 0x1FFFFFFFu);
            EXPECT_EQ(made[k]->LineType, 6);
            EXPECT_EQ(made[k]->BrushStyle, 2);
        }
        for (size_t k = r.outline; k < made.size(); ++k) {
            EXPECT_EQ(made[k]->Colour, r.outlineColour);
            EXPECT_EQ(made[k]->LineType, r.outlineType);
            // Under depoly the edges belong to no polygon and hold 0; otherwise they read -1, -2,
            // 3 counted from the first outline edge.
            EXPECT_EQ(made[k]->PolyIndex, depoly ? 0 : k - r.outline < 2 ? -int32_t(k - r.outline + 1) : 3);
        }
        // Three consecutive shape numbers show that the edges are separate shapes.
        if (depoly) {
            EXPECT_EQ(made[1]->ShapeNo, made[0]->ShapeNo + 1);
            EXPECT_EQ(made[2]->ShapeNo, made[0]->ShapeNo + 2);
        }
        // Three lines for three outline edges, also in the rows that make six entities: the faces
        // write none.
        EXPECT_EQ(memoLines().size(), 3u);
        // The settings are global and a row switches on just its own, so they are cleared here or
        // the next row would inherit them.
        depoly = AuxLineTypeSelected = WLineShowBaseLine = MacroRecording = 0;
    }
}

TEST_F(RegularFigures, APictureFillComesFirstWithItsTileMode) {
    TBitmap picture;
    // The global points at a local bitmap, so it has to be cleared before the test returns, or it
    // would dangle.
    FillBitmap = &picture;
    FillMode = 1;
    struct Row {
        float size;
        uint8_t mode;
        int32_t tile;
    };
    // The tile size is stored as a whole number, a hundred times the setting: 12.5 becomes 1250
    // and -1 becomes -100.
    for (const Row& r : {Row{-1, 1, -100}, Row{12.5f, 2, 1250}}) {
        PatternBitmapSize = r.size;
        const size_t before = bitmaps();
        const auto made = draw(tmHexagon, {{100, 100}, {200, 100}});
        ASSERT_EQ(made.size(), 12u);
        ASSERT_EQ(bitmaps(), before + 1);
        TBitmapItem* item = nullptr;
        // The walk leaves item on the last picture of the list, the one just added. The count
        // asserted above means the list is not empty, so item is set.
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) item = &b;
        EXPECT_EQ(item->TileMode, r.mode);
        EXPECT_EQ(item->TileSize, r.tile);
        // The picture spans the figure's width: centre 100 and radius 100 give 0 to 200.
        EXPECT_NEAR(item->X1, 0, 1e-3);
        EXPECT_NEAR(item->X2, 200, 1e-3);
        for (size_t k = 0; k < 6; ++k) {
            // The six faces come first and hold the picture's id in place of a colour, which ties
            // them to the bitmap.
            EXPECT_EQ(made[k]->Kind, ekFilledEdge);
            EXPECT_EQ(made[k]->FillColour, item->PictureId);
        }
    }
    FillMode = 0;
    FillBitmap = nullptr;
}

// Doubling replaces the faces with one ring, followed by the outer and inner outlines.
TEST_F(RegularFigures, DoubledFiguresAreARingAndTwoOutlines) {
    DoubleAllFigures = 1;
    DoubleLineLeftOffset = DoubleLineRightOffset = 9;
    MacroRecording = 1;
    struct Row {
        int32_t mode;
        size_t n;
    };
    for (const Row& r : {Row{tmTriangle, 3}, Row{tmPentagon, 5}, Row{tmStar, 5}, Row{tmHexagon, 6}}) {
        SCOPED_TRACE(r.mode);
        w->MacroMemo->clear();
        const auto made = draw(r.mode, {{100, 100}, {200, 100}});
        // The ring goes round both outlines in one closed path, with n + 1 edges for either: 8 for
        // a triangle, and 8 + 6 = 14 entities in all.
        const size_t ring = 2 * r.n + 2;
        ASSERT_EQ(made.size(), ring + 2 * r.n);
        EXPECT_EQ(made[ring - 1]->PolyIndex, int32_t(ring));
        EXPECT_EQ(made[ring]->PolyIndex, -1);
        EXPECT_EQ(made[ring + r.n - 1]->PolyIndex, int32_t(r.n));
        // Both outlines are recorded, an edge a line; the ring is not.
        EXPECT_EQ(memoLines().size(), 2 * r.n);
        // The vertex moves out and in so far that every side moves by the
        // offset: the triangle's by 18 for 9, to 118 and 82 from the centre.
        const long double spread = 9 * (r.mode == tmTriangle   ? 2
                                        : r.mode == tmHexagon ? 1 / std::cos(3.14159265358979L / 6)
                                        : r.mode == tmPentagon ? 1 / std::cos(3.14159265358979L / 5)
                                                               : 1 / std::sin(3.14159265358979L / 5));
        // The vertex is the last corner but for the star, where it is the third.
        const size_t at = r.mode == tmStar ? 2 : r.n - 1;
        // The vertex arrays count from 1. The outer corners fill slots 1 to n and the inner ones
        // start at n + 2. For the triangle, with the vertex at corner 2, slot 3 holds 218 and slot
        // 7 holds 182.
        EXPECT_NEAR(VertexX[1 + at], 200 + spread, 1e-3);
        EXPECT_NEAR(VertexX[1 + r.n + 1 + at], 200 - spread, 1e-3);
    }
    // With the base line shown its outline comes first, then the ring.
    WLineShowBaseLine = 1;
    const auto made = draw(tmTriangle, {{100, 100}, {200, 100}});
    // Three base-line edges, a ring of eight and two outlines of three, 17 in all.
    ASSERT_EQ(made.size(), 3u + 8 + 6);
    EXPECT_EQ(made[0]->LineType, 4);
    // A vertex on the centre makes no ring and leaves no typed point behind.
    choose(tmTriangle);
    moveTo(100, 100);
    click(100, 100);
    // The typed point is set after the centre is taken, so it is pending for the second click, and
    // it lies on the centre as the click does.
    TypedPointPending = 1, SnapNextX = 100, SnapNextY = 100;
    const size_t before = entities().size();
    click(100, 100);
    // The base line is still switched on here, and three entities match its three edges; a ring
    // would have added more.
    EXPECT_EQ(entities().size(), before + 3);
    EXPECT_EQ(TypedPointPending + SnapHitNext, 0);
    DoubleAllFigures = WLineShowBaseLine = MacroRecording = 0;
}

TEST_F(RegularFigures, TheStarsChordsCarryTheBrushAndWriteTheirMacroLines) {
    // Moving the view's origin to -200 puts pixel (200, 200) at drawing point (0, 0), so the
    // recorded coordinates are offsets from the star's centre.
    DrawingViewX[d] = {-200, 0};
    DrawingViewY[d] = {-200, 0};
    LoadDrawingView(d);
    MacroRecording = 1;
    w->MacroMemo->clear();
    BrushPattern = 0;
    const auto made = draw(tmStar, {{200, 200}, {200, 100}});
    ASSERT_EQ(made.size(), 5u);
    const std::string shape = std::to_string(made[0]->ShapeNo);
    ASSERT_EQ(memoLines().size(), 5u);
    // The first chord runs from the corner at 72 degrees to the one at 216: (100 sin 72, -100 cos
    // 72) = (95.11, -30.90), then (-58.78, 80.90). The shape number is read from the entity
    // because it depends on what was drawn before.
    EXPECT_EQ(memoLines()[0], shape + ":LINE(-1,95.11,-30.90,-58.78,80.90,0.00,0.00)");
    EXPECT_EQ(made[0]->BrushStyle, 1);
    EXPECT_EQ(made[0]->FillColour, int32_t(BrushColour));
    // Under depoly each chord is a plain line.
    depoly = 1;
    const auto plain = draw(tmStar, {{200, 200}, {200, 100}});
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(plain[0]->BrushStyle, 2);
    EXPECT_EQ(plain[0]->FillColour, 0);
    // Doubled at 10 out and 5 in: the vertex's corners at 117.01 and 91.49 from the centre.
    depoly = 0;
    DoubleAllFigures = 1;
    // Unequal offsets show which side each belongs to. A side moved by 10 moves the tip by 10 /
    // sin 36 = 17.01, and one moved by 5 by 8.51.
    DoubleLineLeftOffset = 10, DoubleLineRightOffset = 5;
    draw(tmStar, {{200, 200}, {200, 100}});
    // The vertex is the star's third corner, so slot 3 on the outer outline and 1 + 5 + 1 + 2 = 9
    // on the inner. Both are negative because the vertex lies above the centre.
    EXPECT_NEAR(VertexY[3], -117.01, 1e-2);
    EXPECT_NEAR(VertexY[9], -91.49, 1e-2);
    DoubleAllFigures = MacroRecording = 0;
    BrushPattern = 1;
}

// The box is changed between the clicks, so the centre is taken at height 0 and the vertex with 10
// in the box.
TEST_F(RegularFigures, TheTrianglesCornersTakeTheHeightsOfTheZBox) {
    w->Edit3->setEnabled(true);
    choose(tmTriangle);
    w->Edit3->setText("0");
    moveTo(100, 100);
    click(100, 100);
    w->Edit3->setText("10");
    moveTo(100, 50);
    const size_t before = entities().size();
    click(100, 50);
    const auto made = madeSince(before);
    ASSERT_EQ(made.size(), 6u);
    // About 7.32, the height of the two corners that were not clicked; the vertex itself lies at
    // -10.
    const float zc = float(-10 + std::sqrt(3.0L) * 10);
    // The faces start at 0 and the outline at 3. In both, the first edge joins the two unclicked
    // corners, the second ends at the vertex and the third starts there.
    for (size_t first : {size_t(0), size_t(3)}) {
        EXPECT_NEAR(made[first]->Z1, zc, 1e-3);
        EXPECT_NEAR(made[first]->Z2, zc, 1e-3);
        EXPECT_NEAR(made[first + 1]->Z2, -10, 1e-3);
        EXPECT_NEAR(made[first + 2]->Z1, -10, 1e-3);
    }
    w->Edit3->setEnabled(false);
}

// The centre must be held in drawing units: kept as a pixel, (100, 100) would mean (50, 50) once
// the zoom is 2.
TEST_F(RegularFigures, AZoomBetweenTheClicksKeepsTheCentre) {
    choose(tmHexagon);
    moveTo(100, 100);
    click(100, 100);
    DrawingZoom[d] = {2, 0};
    // The view in use is loaded from the drawing's own settings, so the new zoom has to be loaded
    // before the next move.
    LoadDrawingView(d);
    moveTo(300, 200);
    const size_t before = entities().size();
    click(300, 200);
    const auto made = madeSince(before);
    ASSERT_EQ(made.size(), 12u);
    // The vertex at (150, 100) in drawing units, about the centre (100, 100).
    EXPECT_NEAR(made[11]->X1, 150, 1e-3);
    EXPECT_NEAR(made[11]->Y1, 100, 1e-3);
    // Outline edge 2, after six faces, starts at the corner opposite the vertex: 50 to the left of
    // the centre.
    EXPECT_NEAR(made[8]->X1, 50, 1e-3);
}

TEST_F(RegularFigures, AReleaseWithNoBandOnTheScreenTakesTheReleasePoint) {
    choose(tmPentagon);
    moveTo(200, 200);
    click(200, 200);
    // A stale vertex of some earlier band is not the vertex.
    VertexX[1] = 10, VertexY[1] = 10;
    // The forced repaint clears the band, and the press and release below come without a move, so
    // no new band is drawn to supply a vertex.
    ViewRebuild = 1;
    w->Image1Paint();
    const size_t before = entities().size();
    w->Image1MouseDown(Qt::LeftButton, ssLeft, 200, 100);
    release(Qt::LeftButton, 200, 100);
    const auto made = madeSince(before);
    ASSERT_EQ(made.size(), 10u);
    // The fifth face edge starts at the last corner, which is the clicked vertex; a stale one
    // would give 10 here.
    EXPECT_NEAR(made[4]->X1, 200, 1e-3);
    EXPECT_NEAR(made[4]->Y1, 100, 1e-3);
}

TEST_F(RegularFigures, TheNGonOfItsDialog) {
    struct Row {
        const char* title;
        int sides;
        uint8_t inscribed;
        TPoint vertex;
        Corner first;           // corner 0
    };
    // With the click in the middle of a side, the corner lies half a side along it: 100 * tan 36 =
    // 72.65, so corner 0 is at (200, 172.65).
    const long double t5 = std::tan(3.14159265358979L / 5);
    const Row rows[] = {
        {"triangle", 3, 1, {200, 100}, {200, 100}},
        {"36 corners", 36, 1, {100, 50}, {100, 50}},
        {"pentagon about the circle: the click is a side's middle", 5, 0, {200, 100},
         {200, float(100 + 100 * t5)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        PolygonSides = uint8_t(r.sides);
        PolygonInscribed = r.inscribed;
        // The sides and the inscribed flag are set directly, standing in for the dialog, before
        // the tool starts.
        StartTool({tmRegularPolygon, ecNone, 1, "pbfts", ""});
        moveTo(590, 390);
        const auto made = clicks({{100, 100}, r.vertex});
        const size_t n = size_t(r.sides);
        // The face has 36 edges for any number of sides; the outline has as many as the polygon,
        // so a triangle makes 39 entities.
        ASSERT_EQ(made.size(), 36 + n);
        EXPECT_NEAR(made[0]->X1, r.first.x, 1e-2);
        EXPECT_NEAR(made[0]->Y1, r.first.y, 1e-2);
        EXPECT_EQ(made[35]->PolyIndex, 36);
        EXPECT_EQ(made[36 + n - 1]->PolyIndex, int32_t(n));
        // Every corner as far from the centre.
        const long double radius = std::hypot(made[0]->X1 - 100.0L, made[0]->Y1 - 100.0L);
        // The radius is measured from corner 0 rather than from the click, as the two differ when
        // the circle is inside: the pentagon's corners lie 100 / cos 36 = 123.61 out.
        for (size_t k = 36; k < 36 + n; ++k)
            EXPECT_NEAR(std::hypot(made[k]->X1 - 100.0L, made[k]->Y1 - 100.0L), radius, 1e-2);
        // The face's edges past the last corner have no length.
        for (size_t k = n - 1; k + 1 < 36; ++k) {
            // For the triangle these are edges 2 to 34: they stay on the last corner and keep
            // counting down, and edge 35 closes the face. With 36 corners the loop does not run.
            EXPECT_EQ(made[k]->X1, made[k]->X2);
            EXPECT_EQ(made[k]->PolyIndex, -int32_t(k + 1));
        }
    }
    // The last row leaves the flag at 0, so it is put back for the tests that follow.
    PolygonInscribed = 1;
}

// The star takes three clicks: centre, a tip, an inner corner. The ten corners alternate between
// the two radii.
TEST_F(RegularFigures, TheNGonsStarTakesTipsThenInnerCornersAndSurvivesACancel) {
    PolygonSides = 10;
    PolygonStar = 1;
    StartTool({tmRegularPolygon, ecNone, 1, "pbfts", ""});
    moveTo(590, 390);
    // Snaps and typed points at the later clicks are not taken.
    auto made = clicks({{200, 200}});
    // A snap to (10, 10) is armed after the centre; had the second click taken it, the tips would
    // not lie 100 from the centre.
    SnapHitNext = 1, SnapNextX = 10, SnapNextY = 10;
    made = clicks({{200, 100}});
    EXPECT_TRUE(made.empty());
    // Between tips and inner corners the star setting is off and StarSuspended remembers it;
    // finishing or cancelling the figure must turn it on again.
    EXPECT_EQ(StarSuspended, 1);
    EXPECT_EQ(PolygonStar, 0);
    made = clicks({{200, 150}});
    ASSERT_EQ(made.size(), 46u);
    for (size_t k = 36; k < 46; ++k) {
        const long double r = std::hypot(made[k]->X1 - 200.0L, made[k]->Y1 - 200.0L);
        // Corner 0 is the last click, an inner corner, and stands at the even index 36. So even
        // entries lie 50 from the centre and odd ones, the tips, 100.
        EXPECT_NEAR(r, k % 2 == 0 ? 50 : 100, 1e-2) << k;
    }
    EXPECT_NEAR(made[36]->X1, 200, 1e-3);
    EXPECT_NEAR(made[36]->Y1, 150, 1e-3);
    EXPECT_EQ(PolygonStar, 1);
    // A right click after the tips: nothing made, the star still on.
    clicks({{200, 200}, {200, 100}});
    // Counted after the two clicks, so an entity made by the cancel itself would show.
    const size_t before = entities().size();
    rightClick();
    EXPECT_EQ(entities().size(), before);
    EXPECT_EQ(PolygonStar, 1);
    // Both flags matter: a cancel that left the star suspended would start the next figure in the
    // wrong state.
    EXPECT_EQ(StarSuspended, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    PolygonStar = 0;
    SnapHitNext = 0;
}
