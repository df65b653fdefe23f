// The double line: a line at the left and one at the right offset of the
// base line the two clicks give, open (each a shape and step of its own) or
// closed into one figure, filled by the current picture, with or without the
// base line itself.
#include <QTextEdit>
#include <cmath>
#include <iterator>
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "state/projection3d.h"

namespace {

// Plays the double-line tool through the line fixture: draw() makes the first click, commits the
// second with the band showing, and hands back the entities stored in between, which the tests
// compare with worked coordinates. The options are globals (offsets, closed ends, base line, fill,
// snapping), so they have to be set before draw() runs. Indexes into its result start at 0 for
// each draw, left line first, then the right one. The unequal offsets of 90 and 40 make swapped
// sides show up as wrong coordinates.
class DoubleLine : public LineToolFixture {
public:
    // A fatal failure inside a called function leaves that function alone, so the macro is what
    // stops this SetUp when the base fixture could not be built.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        DoubleLineLeftOffset = 90;
        DoubleLineRightOffset = 40;
    }
    // One double line from (x1, y1) to (x2, y2) pixels; what it made.
    std::vector<TDrawEntity*> draw(float x1, float y1, float x2, float y2) {
        // Taken before the first click, so that entities of earlier draws in the same test stay
        // out of the result; the tests that draw in a loop depend on it.
        const size_t before = entities().size();
        firstClickAt(tmDoubleLine, x1, y1);
        commitWithBandAt(x2, y2);
        return madeSince(before);
    }
    size_t bitmaps() const { return size_t(std::distance(BitmapsOf(DrawingBitmaps[d]).begin(), BitmapsOf(DrawingBitmaps[d]).end())); }
    size_t metafiles() const {
        return size_t(std::distance(MetafilesOf(DrawingMetafiles[d]).begin(), MetafilesOf(DrawingMetafiles[d]).end()));
    }
    // The direction counts: a line stored with its ends swapped fails, which is how the right
    // line's run back is told from the left line's run forward.
    static void expectLine(const TDrawEntity& e, float x1, float y1, float x2, float y2) {
        EXPECT_NEAR(e.X1, x1, 1e-2);
        EXPECT_NEAR(e.Y1, y1, 1e-2);
        EXPECT_NEAR(e.X2, x2, 1e-2);
        EXPECT_NEAR(e.Y2, y2, 1e-2);
    }
};

}  // namespace

TEST_F(DoubleLine, TheOffsetsLieOnTheirSidesInDrawingUnitsAtAnyScale) {
    struct Row {
        float u, zoom, groupScale;
        bool rightwards;
    };
    // With the third row (50, 4, 2) pixel 100 becomes 100 * 50 / 2 / 4 + 1000 / 2 = 1125 in x and
    // 625 + 250 = 875 in y. Walking right, the left line then lies at y 785 and the right one at
    // 915.
    const Row rows[] = {{100, 2, 1, true}, {100, 2, 1, false}, {50, 4, 2, true}, {200, 1, 0.5f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.u << " " << r.zoom << " " << r.groupScale << " " << r.rightwards);
        ScaleDenominator = r.u, Zoom = r.zoom, GroupScale[0] = r.groupScale;
        const float sx = r.rightwards ? 100 : 300, ex = r.rightwards ? 300 : 100;
        const auto made = draw(sx, 100, ex, 100);
        ASSERT_EQ(made.size(), 2u);
        // The offsets are added after this conversion and are not scaled themselves, so 90 and 40
        // are drawing units whatever the scale, zoom and group scale.
        auto x = [&](float px) { return px * r.u / r.groupScale / r.zoom + 1000 / r.groupScale; };
        const float y = 100 * r.u / r.groupScale / r.zoom + 500 / r.groupScale;
        // Walking right the left side is up the screen (smaller y); walking left, down.
        const float side = r.rightwards ? -1 : 1;
        expectLine(*made[0], x(sx), y + side * 90, x(ex), y + side * 90);
        expectLine(*made[1], x(ex), y - side * 40, x(sx), y - side * 40);   // the right line runs back
        EXPECT_EQ(made[0]->PolyIndex, 0);
        EXPECT_EQ(made[1]->PolyIndex, 0);
        EXPECT_EQ(made[1]->ShapeNo, made[0]->ShapeNo + 1);
        EXPECT_EQ(made[1]->Step, made[0]->Step + 1);
    }
}

TEST_F(DoubleLine, ClosedEndsMakeOneFigureWalkedOneWayRoundAndUndoneInOneStep) {
    WLineCloseEnds = 1;
    MacroRecording = 1;
    const auto made = draw(100, 100, 300, 100);
    ASSERT_EQ(made.size(), 4u);
    // Negative numbers count the edges of a closed figure, and the positive one closes it and
    // gives their total. Open lines carry 0 instead.
    const int32_t indexes[] = {-1, -2, -3, 4};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(made[k]->PolyIndex, indexes[k]);
        EXPECT_EQ(made[k]->Kind, ekLine);
        EXPECT_EQ(made[k]->ShapeNo, made[0]->ShapeNo);
        EXPECT_EQ(made[k]->Step, made[0]->Step);
        // Each edge starts where the one before ended, and the last closes it.
        const TDrawEntity& next = *made[(k + 1) % 4];
        EXPECT_FLOAT_EQ(made[k]->X2, next.X1);
        EXPECT_FLOAT_EQ(made[k]->Y2, next.Y1);
    }
    const auto lines = memoLines();
    ASSERT_EQ(lines.size(), 4u);
    const std::string shape = std::to_string(made[0]->ShapeNo);
    // rfind from position 0 can match at the very start alone, so this asks whether the memo line
    // begins with the shape number and the edge's own index.
    EXPECT_EQ(lines[0].rfind(shape + ":LINE(-1,", 0), 0u);
    EXPECT_EQ(lines[3].rfind(shape + ":LINE(4,", 0), 0u);
    w->UndoGo();
    EXPECT_TRUE(liveEntities().empty());
}

TEST_F(DoubleLine, AClosedDoubleLineTakesTheCurrentFill) {
    TBitmap tile;
    tile.SetSize(8, 8);
    TMetafile picture;
    FillBitmap = &tile;
    FillMetafile = &picture;
    WLineCloseEnds = 1;
    BrushColour = 0x00FF00;
    BrushPattern = 2;
    struct Row {
        uint8_t fillMode;
        size_t bitmaps, metafiles;
        uint8_t kind;
        uint16_t brushStyle;
    };
    // Modes 1 and 2 store one picture each and turn the edges into filled edges; modes 0 and 3
    // store none and leave plain lines.
    const Row rows[] = {{0, 0, 0, ekLine, 7}, {1, 1, 0, ekFilledEdge, 0}, {2, 0, 1, ekFilledEdge, 1},
                        {3, 0, 0, ekLine, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.fillMode));
        FillMode = r.fillMode;
        const size_t bitmapsBefore = bitmaps(), metafilesBefore = metafiles();
        const auto made = draw(100, 100, 300, 100);
        ASSERT_EQ(made.size(), 4u);
        EXPECT_EQ(bitmaps(), bitmapsBefore + r.bitmaps);
        EXPECT_EQ(metafiles(), metafilesBefore + r.metafiles);
        // With a picture the edges carry its number in FillColour in place of a colour. The
        // counter is read after the draw, so that it is the number this figure's picture got.
        const int32_t fill = r.bitmaps + r.metafiles ? DrawingPictureCounter[d] : int32_t(BrushColour);
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->Kind, r.kind);
            EXPECT_EQ(e->FillColour, fill);
            EXPECT_EQ(e->BrushStyle, r.brushStyle);
        }
    }
    // The bitmap covers the four corners, in the current group's units, with
    // the edges' generation (on a hidden layer, where no drawing moves it).
    FillMode = 1;
    LayerVisible[d][CurrentGroup][CurrentLayer] = 0;
    const auto hidden = draw(100, 100, 300, 100);
    ASSERT_EQ(hidden.size(), 4u);
    // The row with fill mode 1 has left a bitmap in the same store, so the newest record is the
    // one to look at.
    const TBitmapItem& b = RecordsOf<TBitmapItem>(DrawingBitmaps[d]).back();
    EXPECT_EQ(b.Step, hidden[0]->Step);
    EXPECT_EQ(b.PictureId, hidden[0]->FillColour);
    EXPECT_FLOAT_EQ(b.X1, unitsX(100));
    // The line runs to the right, so the left offset reaches up (y less 90) and the right one down
    // (y plus 40): the picture is 130 units high and the base line is not in its middle.
    EXPECT_FLOAT_EQ(b.Y1, unitsY(100) - 90);
    EXPECT_FLOAT_EQ(b.X2, unitsX(300));
    EXPECT_FLOAT_EQ(b.Y2, unitsY(100) + 40);
    EXPECT_EQ(b.TileMode, 1);
    EXPECT_EQ(b.TileSize, -100);
    EXPECT_EQ(b.Bitmap.Width(), 8);
    // Both globals point at locals of this test and must be cleared before those go out of scope.
    FillBitmap = nullptr;
    FillMetafile = nullptr;
}

TEST_F(DoubleLine, TheAuxiliaryTypeMakesTwoGreyLinesEvenWithClosedEnds) {
    TBitmap tile;
    tile.SetSize(8, 8);
    FillBitmap = &tile;
    AuxLineTypeSelected = 1;
    WLineCloseEnds = 1;
    for (uint8_t fillMode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(fillMode));
        FillMode = fillMode;
        const size_t bitmapsBefore = bitmaps();
        const auto made = draw(100, 100, 300, 100);
        ASSERT_EQ(made.size(), 2u);
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->LineType, 13);
            EXPECT_EQ(e->Colour, 0x808080u);
            EXPECT_EQ(e->PolyIndex, 0);
            EXPECT_EQ(e->Kind, fillMode ? ekFilledEdge : ekLine);
        }
        // The mode is 0 or 1 here and so doubles as the number of bitmaps expected: with mode 1 a
        // picture is stored even though the two lines stay open.
        EXPECT_EQ(bitmaps(), bitmapsBefore + fillMode);
    }
    FillBitmap = nullptr;
}

TEST_F(DoubleLine, TheBaseLineIsAGreyDashDotShapeOfItsOwnAndNotRecorded) {
    WLineShowBaseLine = 1;
    MacroRecording = 1;
    const auto made = draw(100, 100, 300, 100);
    ASSERT_EQ(made.size(), 3u);
    const TDrawEntity& base = *made[2];
    expectLine(base, unitsX(100), unitsY(100), unitsX(300), unitsY(100));
    EXPECT_EQ(base.Colour, 0x808080u);
    EXPECT_EQ(base.LineType, 4);
    EXPECT_EQ(base.Width, 1);
    EXPECT_EQ(base.Step, made[1]->Step + 1);
    EXPECT_EQ(base.ShapeNo, made[1]->ShapeNo + 1);
    // Three lines were stored but two are in the memo, as the base line leaves no macro line.
    EXPECT_EQ(memoLines().size(), 2u);
    // Undo takes back the base line, then the right line, then the left one.
    for (size_t live = 2; live + 1 > 0; --live) {
        w->UndoGo();
        EXPECT_EQ(liveEntities().size(), live);
        if (live == 0) break;
    }
}

TEST_F(DoubleLine, ASegmentOfNoLengthMakesNoSidesAndNoPicture) {
    TBitmap tile;
    tile.SetSize(8, 8);
    FillBitmap = &tile;
    FillMode = 1;
    WLineCloseEnds = WLineShowBaseLine = 1;
    const int32_t step = DrawingStep[d];
    const auto made = draw(200, 200, 200, 200);
    ASSERT_EQ(made.size(), 1u);   // the base line alone
    EXPECT_EQ(made[0]->LineType, 4);
    EXPECT_EQ(bitmaps(), 0u);
    // The counter moves by 2 although a single entity was stored, so steps cannot be worked out
    // from the number of entities made.
    EXPECT_EQ(DrawingStep[d], step + 2);
    FillBitmap = nullptr;
}

TEST_F(DoubleLine, TheOrthogonalSnapPutsEvenASnappedEndOnTheHorizontalOrVertical) {
    struct Row {
        bool snapped;
        float releaseX, releaseY;
        float endX, endY;   // the right line starts at the end, 40 to its right
        float rightX, rightY;
    };
    // The longer of the two distances decides the axis. From (100, 100) a release at (300, 130)
    // goes 200 across and 30 down, so the end becomes (300, 100). The snapped point (250, 140) is
    // treated alike and ends at (250, 100), not on the point itself.
    const Row rows[] = {
        {false, 300, 130, 300, 100, 0, 40},
        {false, 130, 300, 100, 300, -40, 0},
        {true, 260, 140, 250, 100, 0, 40},
    };
    SnapOrtho = 1;
    for (const Row& r : rows) {
        const size_t before = entities().size();
        firstClickAt(tmDoubleLine, 100, 100);
        if (r.snapped) SnapHitNext = 1, SnapNextX = 250, SnapNextY = 140, SnapNextGroup = 0;
        commitWithBandAt(r.releaseX, r.releaseY);
        const auto made = madeSince(before);
        ASSERT_EQ(made.size(), 2u);
        // The right line runs back, so its first point is the one beside the end of the base line.
        EXPECT_NEAR(made[1]->X1, unitsX(r.endX) + r.rightX, 1e-2);
        EXPECT_NEAR(made[1]->Y1, unitsY(r.endY) + r.rightY, 1e-2);
    }
}

TEST_F(DoubleLine, BothEndsTangentShowTheCommonTangentsCase) {
    PickLine = {unitsX(100), unitsY(200), 1500, 0, 0, 0};
    WorkShapeB = {unitsX(300), unitsY(200), 1500, 0, 0, 0};
    TangentCircleFirst = 1;
    PickScreenPts = {100, 230, 300, 230};
    firstClickAt(tmDoubleLine, 100, 100);
    TangentCircleNext = 1;
    PickScreenPts = {100, 230, 300, 230};
    commitWithBandAt(400, 300);
    // The case shows as a bare number in the status text, and the entities are not looked at here.
    EXPECT_EQ(statusText(), "4");
}
