// The erase routine: which marked entities it paints over and what their
// marks become, that an entity drawn by the incremental draw and erased
// leaves the background behind, the erasers' own shapes, and that the repair
// of what they painted over leaves the view as a fresh full repaint draws it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include "state/editstate.h"
#include "state/windowvars.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "render/texts.h"
#include "render_fixture.h"
#include "tools/annotation/textdlg.h"

namespace {

// Entities go into the store already marked, erase runs EraseMarked over them, and the calls it
// made are read back from two recordings: ofOp for the screen and cacheOf for the drawing cache.
class Erase : public IncrementalFixture {
protected:
    void SetUp() override {
        IncrementalFixture::SetUp();
        BackColour = clWhite;
    }
    TDrawEntity& addMarked(uint8_t kind, float x1, float y1, float x2, float y2) {
        TDrawEntity& e = add(kind, x1, y1, x2, y2);
        // Mark -2 asks for an erase, so a test needs no pick colour or command to have the entity
        // taken.
        e.DrawState = -2;
        return e;
    }
    void erase() { EraseMarked(incremental); }
    std::vector<const TMetaRecord*> screenOf(TMetaOp op) const { return ofOp(op); }
};

}  // namespace

// Every row starts from a live line marked for erasing and changes one circumstance. A line is
// painted over on the screen and in the cache or on neither, and the cache is stale exactly when
// something was painted.
TEST_F(Erase, WhatIsTakenAndWhatItsMarkBecomes) {
    struct Case {
        const char* what;
        // Runs after addMarked, so it can override the mark -2, the colour and Step, or set the
        // globals that the eraser consults.
        std::function<void(TDrawEntity&)> situation;
        bool painted;
        // The values after the erase. Step comes out as the situation left it in every row:
        // erasing changes the mark, not the entity's generation.
        int32_t state, step;
    };
    // A pick colour counts only on a live entity, and the stretch colour only during the stretch
    // command, but mark -2 is honoured even on an undone one. A painted entity then gets mark 0,
    // or -1 under the curve, stretch and polyline tools, which queues it to be drawn again. A
    // refused one keeps its mark.
    const Case cases[] = {
        {"picked", [](TDrawEntity& e) { e.DrawState = 0, e.Colour = PickColour; }, true, 0, 1},
        {"picked, undone", [](TDrawEntity& e) { e.DrawState = 0, e.Colour = PickColour, e.Step = 2; }, false, 0, 2},
        {"to be erased, undone", [](TDrawEntity& e) { e.Step = 2; }, true, 0, 2},
        {"to be erased, deleted", [](TDrawEntity& e) { e.Step = 0; }, false, -2, 0},
        {"stretch pick, other command", [](TDrawEntity& e) { e.DrawState = 0, e.Colour = StretchPickColour; }, false, 0, 1},
        {"stretch pick while stretching",
         [](TDrawEntity& e) { e.DrawState = 0, e.Colour = StretchPickColour, EditCommand = ecStretch; }, true, 0, 1},
        {"delete fly-out open", [](TDrawEntity&) { SakujoDlgOpen = 1; }, false, -2, 1},
        {"curve command", [](TDrawEntity&) { EditCommand = ecMakeCurved; }, true, -1, 1},
        {"stretch command", [](TDrawEntity&) { EditCommand = ecStretch; }, true, -1, 1},
        {"polyline tool", [](TDrawEntity&) { ToolMode = tmPolyline; }, true, -1, 1},
        {"while the piping symbol is chosen", [](TDrawEntity&) { EditCommand2 = ecPipingSymbol; }, true, 0, 1},
        {"any other command", [](TDrawEntity&) { EditCommand = ecDelete; }, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows change globals such as EditCommand, ToolMode and SakujoDlgOpen. Without a reset
        // between them the open fly-out of one row would stop the erases of the rows after it.
        fresh();
        BackColour = clWhite;
        TDrawEntity& e = addMarked(1, 10, 20, 100, 20);
        c.situation(e);
        erase();
        EXPECT_EQ(!ofOp(TMetaOp::LineTo).empty(), c.painted);
        EXPECT_EQ(!cacheOf(TMetaOp::LineTo).empty(), c.painted);
        EXPECT_EQ(e.DrawState, c.state);
        EXPECT_EQ(e.Step, c.step);
        EXPECT_EQ(CacheBitmapStale, c.painted ? 1 : 0);
    }
}

TEST_F(Erase, WithoutAValidCacheOnlyTheScreenIsPaintedAndTheCacheIsStale) {
    // The offset command is run beside an ordinary one because the two differ when the cache is
    // valid. Without a valid cache both must mark it stale.
    for (uint8_t command : {uint8_t(ecDelete), uint8_t(ecOffsetLines)}) {
        SCOPED_TRACE(int(command));
        fresh();
        DrawingCacheValid[1] = 0;
        EditCommand = command;
        addMarked(1, 10, 20, 100, 20);
        erase();
        EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), 1u);
        EXPECT_TRUE(cacheFile.Records().empty());
        EXPECT_EQ(CacheBitmapStale, 1);
    }
    // With a valid cache the offset command leaves it as it was.
    fresh();
    // The contrast to the loop above: the erase reaches the cache as well, and the flag stays 0
    // although other commands set it after the same erase.
    EditCommand = ecOffsetLines;
    addMarked(1, 10, 20, 100, 20);
    erase();
    EXPECT_EQ(cacheOf(TMetaOp::LineTo).size(), 1u);
    EXPECT_EQ(CacheBitmapStale, 0);
}

TEST_F(Erase, PickedAndUndoneBitmapsAreCoveredOnTheScreenOnly) {
    struct Case {
        uint8_t picked, shape, tile;
        int32_t step;
        TMetaOp op;
        std::vector<int> args;
    };
    // Picked values 1 and 3 are covered and 2 is not, nor is a picture with tile mode 1 or Step 0.
    // A rectangular cover is one pixel larger on every side, so the box 10, 20, 50, 60 becomes 9,
    // 19, 51, 61. The elliptical one keeps the box itself.
    const Case cases[] = {
        {1, 0, 0, 1, TMetaOp::Rectangle, {9, 19, 51, 61}},
        {3, 1, 0, 1, TMetaOp::Ellipse, {10, 20, 50, 60}},
        {2, 0, 0, 1, TMetaOp::Rectangle, {}},
        {1, 0, 1, 1, TMetaOp::Rectangle, {}},   // a fill picture
        {1, 0, 0, 0, TMetaOp::Rectangle, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.picked) << " " << int(c.shape) << " " << int(c.tile) << " " << c.step);
        fresh();
        // An unusual background colour, so that a brush left at some default cannot pass for the
        // right one.
        BackColour = 0x123456;
        TBitmapItem b;
        b.Step = c.step, b.Picked = c.picked, b.Shape = c.shape, b.TileMode = c.tile;
        b.X1 = 10, b.Y1 = 20, b.X2 = 50, b.Y2 = 60;
        DrawingBitmaps[1]->Add(TBitmapItem::Init(nullptr, b));
        erase();
        const auto drawn = ofOp(c.op);
        ASSERT_EQ(drawn.size(), c.args.empty() ? 0u : 1u);
        // Nothing is painted into the cache for a bitmap, so the stale flag is the one sign that
        // the picture still stands there.
        EXPECT_EQ(CacheBitmapStale, c.args.empty() ? 0 : 1);
        // Rows without expected arguments have no record, so the index 0 used below would be out
        // of range.
        if (c.args.empty()) continue;
        EXPECT_EQ(drawn[0]->Args, c.args);
        EXPECT_EQ(drawn[0]->Brush.Color, 0x123456u);
        EXPECT_EQ(drawn[0]->Pen.Style, psClear);
        EXPECT_TRUE(cacheFile.Records().empty());
    }
}

// The figure's edges are gathered into one polygon instead of being erased line by line. The test
// runs with and without the stretch command, then once with a filled figure and once at the
// cache's own zoom.
TEST_F(Erase, ClosedFigureIsOnePolygonOfItsFirstEnds) {
    for (bool stretching : {false, true}) {
        SCOPED_TRACE(stretching);
        fresh();
        BackColour = clWhite;
        if (stretching) EditCommand = ecStretch;
        addPolygon({{10, 10}, {90, 10}, {90, 60}, {10, 60}});
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -2;
        erase();
        // While stretching, the four edges are also erased as single lines, in addition to the
        // polygon.
        EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), stretching ? 4u : 0u);
        const auto polygons = ofOp(TMetaOp::Polygon), cached = cacheOf(TMetaOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        // At twice the cache's zoom its pixels would round otherwise in the cache: it is marked stale.
        EXPECT_TRUE(cached.empty());
        EXPECT_EQ(CacheBitmapStale, 1);
        const std::vector<TPoint> pts = RecordPoints(*polygons[0]);
        // The outline is handed over as a buffer of fixed size. The four corners fill entries 0 to
        // 3, and the remaining entries up to 7200 repeat the last corner, which adds nothing to
        // the shape.
        ASSERT_EQ(pts.size(), 7201u);
        EXPECT_EQ(pts[0], (TPoint{10, 10}));
        EXPECT_EQ(pts[2], (TPoint{90, 60}));
        EXPECT_EQ(pts[7200], (TPoint{10, 60}));
        // Unfilled: the outline goes, what lies inside stays.
        EXPECT_EQ(polygons[0]->Brush.Style, bsClear);
        // The gathering cursor has to be back at its idle value, or the next figure would continue
        // this one's points.
        EXPECT_EQ(PolyCursor, -1);
    }
    fresh();
    addPolygon({{10, 10}, {90, 10}, {90, 60}, {10, 60}}, 1);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -2;
    erase();
    ASSERT_EQ(ofOp(TMetaOp::Polygon).size(), 1u);
    EXPECT_EQ(ofOp(TMetaOp::Polygon)[0]->Brush.Style, bsSolid) << "a filled figure goes whole";
    // In the cache's own view the cache loses it too.
    fresh();
    // At the cache's own zoom the erase reaches the cache too. Its image is half the size of the
    // fixture's screen view, so the corner (90, 60) is found at (45, 30).
    Zoom = DrawingCacheZoom[1];
    addPolygon({{10, 10}, {90, 10}, {90, 60}, {10, 60}});
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -2;
    erase();
    ASSERT_EQ(cacheOf(TMetaOp::Polygon).size(), 1u);
    EXPECT_EQ(RecordPoints(*cacheOf(TMetaOp::Polygon)[0])[2], (TPoint{45, 30}));
}

TEST_F(Erase, ArcsTheErasersNormalise) {
    // A backward arc edge contributes its points from the end.
    TDrawEntity& edge = addMarked(5, 100, 100, 50, 2);
    // PolyIndex numbers the edges of a figure: negative for those before the last, positive for
    // the last. So -1 here and 2 on the line below make a closed figure of two edges.
    edge.Z1 = 0, edge.Z2 = 90, edge.PolyIndex = -1;
    addMarked(1, 100, 50, 150, 100).PolyIndex = 2;
    erase();
    // The arc gives 91 whole-degree points from 90 down to 0 in entries 0 to 90, then its exact
    // end in entry 91. The line's first end follows in entry 92.
    const std::vector<TPoint> pts = RecordPoints(*ofOp(TMetaOp::Polygon).at(0));
    EXPECT_EQ(pts[0], (TPoint{100, 50}));    // 90 degrees first
    EXPECT_EQ(pts[91], (TPoint{150, 100}));  // 0 degrees last
    EXPECT_EQ(pts[92], (TPoint{100, 50}));   // the closing line's first end

    fresh();
    TDrawEntity& arc = addMarked(5, 100, 100, 50, 0);
    // Angles outside one turn are brought back by 360 and stored in the entity: 370 becomes 10 and
    // -10 becomes 350.
    arc.Z1 = 370, arc.Z2 = -10;
    erase();
    EXPECT_FLOAT_EQ(arc.Z1, 10);
    EXPECT_FLOAT_EQ(arc.Z2, 350);
    EXPECT_EQ(ofOp(TMetaOp::Arc).size(), 1u);
    EXPECT_EQ(cacheOf(TMetaOp::Arc).size(), 1u);
}

TEST_F(Erase, SweepsOfAFullTurnStopAt358WholeDegreesBeforeTheirEnd) {
    // The expected pixel at a given angle on a circle of radius 1200 around (100, 100). Screen y
    // grows downward, hence the minus before the sine.
    auto at = [](long double degrees) {
        const long double a = degrees * 3.14159265358979323846L / 180;
        return TPoint{int(std::nearbyint(100 + 1200 * std::cos(a))), int(std::nearbyint(100 - 1200 * std::sin(a)))};
    };
    for (uint8_t kind : {uint8_t(5), uint8_t(13)}) {   // a large arc, an elliptical arc
        SCOPED_TRACE(int(kind));
        fresh();
        // Y2 is the axis ratio of kind 13. A ratio of 1 makes its curve the same circle as the
        // arc's, so one formula serves both kinds.
        TDrawEntity& e = addMarked(kind, 100, 100, 1200, kind == 5 ? 0.0f : 1.0f);
        e.Z1 = 0, e.Z2 = 359.5f;
        erase();
        const std::vector<TPoint> pts = RecordPoints(*ofOp(TMetaOp::Polyline).at(0));
        // The sweep of 359.5 degrees just fits: whole degrees 0 to 358 take entries 0 to 358, and
        // the last entry holds the exact end. One more whole-degree point would leave no room for
        // that end.
        ASSERT_EQ(pts.size(), 360u);
        EXPECT_EQ(pts[1], at(1));
        EXPECT_EQ(pts[358], at(358));
        EXPECT_EQ(pts[359], at(359.5L));
    }
}

// Each row makes one shape and names the call that should erase it. Its screen and cache calls are
// counted, and the brush shows whether only the outline goes or the whole face.
TEST_F(Erase, ShapesOfTheErasers) {
    struct Case {
        const char* what;
        std::function<void()> make;
        TMetaOp op;
        size_t points;                 // of a polyline or polygon; 0 for other calls
        TBrushStyle brush;
    };
    // A plain shape is erased as an outline with a clear brush. A hatched one (BrushStyle 5) or a
    // filled kind needs a solid disc, since its inside was painted too. Circles and arcs as large
    // as these, with radii of 2000 and 1200, go as 360 computed points instead of an Ellipse or
    // Arc call.
    const Case cases[] = {
        {"plain circle as its outline", [this] { addMarked(2, 10, 10, 50, 50); }, TMetaOp::Ellipse, 0, bsClear},
        {"hatched circle as a disc", [this] { addMarked(2, 10, 10, 50, 50).BrushStyle = 5; }, TMetaOp::Ellipse, 0, bsSolid},
        {"filled circle as a disc", [this] { addMarked(32, 10, 10, 50, 50); }, TMetaOp::Ellipse, 0, bsSolid},
        {"large circle", [this] { addMarked(2, -2000, -2000, 2000, 2000); }, TMetaOp::Polygon, 360, bsClear},
        {"large arc", [this] { TDrawEntity& a = addMarked(5, 100, 100, 1200, 0); a.Z1 = 10, a.Z2 = 100; },
         TMetaOp::Polyline, 360, bsClear},
        {"plain sector as its outline", [this] { TDrawEntity& a = addMarked(9, 100, 100, 50, 0); a.Z1 = 10, a.Z2 = 100; },
         TMetaOp::Pie, 0, bsClear},
        {"hatched sector as a disc",
         [this] { TDrawEntity& a = addMarked(9, 100, 100, 50, 0); a.Z1 = 10, a.Z2 = 100, a.BrushStyle = 5; },
         TMetaOp::Pie, 0, bsSolid},
        {"plain ellipse as its outline", [this] { addMarked(14, 100, 100, 50, 0.5f); }, TMetaOp::Polygon, 360, bsClear},
        {"hatched ellipse as a disc", [this] { addMarked(14, 100, 100, 50, 0.5f).BrushStyle = 5; }, TMetaOp::Polygon,
         360, bsSolid},
        {"elliptical arc", [this] { TDrawEntity& a = addMarked(13, 100, 100, 50, 0.5f); a.Z1 = 350, a.Z2 = 10; },
         TMetaOp::Polyline, 360, bsClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        BackColour = clWhite;
        c.make();
        // Undone: an undo's erase.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.Step = DrawingStep[1] + 1;
        // The entities now lie one generation ahead of the drawing. They are taken all the same,
        // because their mark -2 asks for it.
        erase();
        const auto screen = ofOp(c.op), cache = cacheOf(c.op);
        ASSERT_EQ(screen.size(), 1u);
        // A curve's screen pixels, rounded at the fixture's zoom, are not the
        // cache's: its outline leaves the cache to be drawn anew.
        ASSERT_EQ(cache.size(), c.points ? 0u : 1u);
        if (c.points) EXPECT_EQ(CacheBitmapStale, 1);
        if (c.points) EXPECT_EQ(RecordPoints(*screen[0]).size(), c.points);
        EXPECT_EQ(screen[0]->Brush.Style, c.brush);
        EXPECT_EQ(screen[0]->Pen.Color, clWhite);
    }
    // The elliptical arc is kept with its raised end angle.
    EXPECT_FLOAT_EQ(EntitiesOf(DrawingEntities[1]).back().Z2, 370);
}

// A text is erased by writing the same glyphs again in the background colour, so face, height and
// width must match those of the draw. The rows vary one attribute each, and the points at the end
// are a separate check.
TEST_F(Erase, TextsAndPoints) {
    struct Case {
        const char* what;
        std::function<void(TDrawEntity&)> text;
        bool erased;
        std::string face;
        int32_t width;
    };
    // LineType 200 gives 20 pixels here, so 14 gives 1.4, a single pixel, and the text is skipped.
    // PolyIndex -16 makes the text vertical, which takes the font face with the @ prefix.
    // FillColour 1 asks for a glyph width of 1.
    const Case cases[] = {
        {"plain", [](TDrawEntity&) {}, true, DefaultTextFace, 0},
        {"one pixel high", [](TDrawEntity& e) { e.LineType = 14; }, false, "", 0},
        {"vertical", [](TDrawEntity& e) { e.PolyIndex = -16; }, true, std::string("@") + DefaultTextFace, 0},
        {"narrow", [](TDrawEntity& e) { e.FillColour = 1; }, true, DefaultTextFace, 1},
        {"anchor left of the image", [](TDrawEntity& e) { e.X1 = -1; }, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        FontSizeFollowsScale = 1;
        TDrawEntity& e = addMarked(4, 50, 80, 0, 0);
        e.Text = "Ab", e.LineType = 200;   // 20 pixels
        // Applied after the defaults above, so a row can replace the text height or the anchor
        // that was just set.
        c.text(e);
        erase();
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), c.erased ? 1u : 0u);
        if (!c.erased) continue;
        EXPECT_EQ(texts[0]->Font().Log.lfFaceName, c.face);
        EXPECT_EQ(texts[0]->Font().Log.lfWidth, c.width);
        EXPECT_EQ(texts[0]->Font().Color, BackColour);
        // The cache glyphs at half size, one cache height above the cache anchor.
        const auto cached = cacheOf(TMetaOp::TextOut);
        ASSERT_EQ(cached.size(), 1u);
        EXPECT_EQ(cached[0]->Font().Log.lfHeight, 10);
        // The anchor (50, 80) halves to (25, 40), and the cache's glyph height of 10 is taken off:
        // y is 30.
        EXPECT_EQ(cached[0]->Args, (std::vector<int>{25, 30}));
    }
    // Points inside the paint box only, as a small disc on the screen.
    for (auto [x, erased] : {std::pair{0.0f, false}, std::pair{20.0f, true}}) {
        fresh();
        Zoom = 10, ScaleDenominator = 10;
        addMarked(6, x, 20, 0, 0);
        erase();
        EXPECT_EQ(ofOp(TMetaOp::Ellipse).size(), erased ? 1u : 0u) << x;
        // A point's disc goes to the screen alone, so the cache recording has to stay empty in
        // both cases.
        EXPECT_TRUE(cacheOf(TMetaOp::Ellipse).empty());
    }
}

TEST_F(Erase, DimensionValuesWithAThinPen) {
    struct Case {
        float x2, y2;
        int32_t pattern;
        const char* value;
    };
    // The value is the rounded length with a comma between thousands: 1234.6 gives 1,235 and 999
    // stays as it is. One dimension runs vertically and the other horizontally.
    for (const Case& c : {Case{0, 1234.6f, 90, "1,235"}, Case{999, 0, 0, "999"}}) {
        SCOPED_TRACE(c.value);
        fresh();
        ScaleDenominator = 10;
        TDrawEntity& d = addMarked(8, 0, 0, c.x2, c.y2);
        // The entity asks for a width of 5, yet its lines are erased with a pen of 1, as checked
        // below.
        d.Pattern = c.pattern, d.LineType = 100, d.Width = 5;
        // TextLogFont is shared between texts. If the eraser did not set the weight itself, the
        // value would be written in bold and cover other pixels than the drawn one.
        TextLogFont.lfWeight = 700;   // left by a bold text
        erase();
        const auto lines = ofOp(TMetaOp::LineTo), texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->Pen.Width, 1);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Text(), c.value);
        EXPECT_EQ(texts[0]->Font().Log.lfWeight, 0);
        ASSERT_EQ(cacheOf(TMetaOp::TextOut).size(), 1u);
        // The cache shows the view at half size, but the value must be the true length there too,
        // not one measured in the cache's scale.
        EXPECT_EQ(cacheOf(TMetaOp::TextOut)[0]->Text(), c.value);
    }
}

namespace {

// Drawn by the incremental draw on a real picture, then erased.
class EraseRoundTrip : public RepaintFixture {
protected:
    void SetUp() override {
        RepaintFixture::SetUp();
        // The cases below give their coordinates in thousands of units, which this scale brings
        // into an image of 800 by 600 pixels.
        ScaleDenominator = 100;
        BackColour = clWhite;
    }
};

// Every pixel is what it was before the entity came, or the background.
::testing::AssertionResult onlyBackgroundLeft(const QImage& before, const QImage& after) {
    // The top byte is masked off, so images that differ only in alpha count as equal.
    auto rgb = [](const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; };
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = rgb(after, x, y);
            // White is accepted beside the old colour, since the erasers paint the background over
            // whatever lay under the entity. A pixel of any third colour is a remnant of the
            // entity.
            if (a == rgb(before, x, y) || a == 0xFFFFFF) continue;
            return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << std::hex << a;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Real pixels are compared instead of recorded calls. A full repaint gives the state before, the
// incremental draw adds the entity, the erase removes it, and the back image and the cache are
// each checked against their own earlier copy.
TEST_F(EraseRoundTrip, WhatTheIncrementalDrawPutsTheEraseTakesAway) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool cached;   // drawn into the cache as well
    };
    auto line = [this](int32_t type, uint8_t width) {
        // Type and width are captured by value, because the returned function runs long after this
        // call has ended.
        return [this, type, width] {
            TDrawEntity& e = add(1, 3000, 4000, 21000, 9000);
            e.LineType = type, e.Width = width;
        };
    };
    auto text = [this](uint8_t follows) {
        return [this, follows] {
            FontSizeFollowsScale = follows;
            TDrawEntity& e = add(4, 5000, 8000, 0, 0);
            e.Text = "Erase 文字", e.LineType = 8000, e.Pattern = 20;
            e.DrawMode = 0;   // glyphs only: an outline stroke is not the eraser's
        };
    };
    // The sector is the one shape here that the incremental draw does not put into the cache, so
    // for that row the cache must be unchanged after the draw.
    const Case cases[] = {
        {"solid line", line(1, 1), true},
        {"dashed line", line(2, 1), true},
        {"dotted line", line(3, 1), true},
        {"dash-dot line", line(4, 1), true},
        {"wide solid line", line(1, 3), true},
        {"wide dashed line", line(2, 3), true},
        {"dashed line running off the image", [this] { add(1, 3000, 4000, 900000, 300000).LineType = 2; }, true},
        {"closed figure", [this] { addPolygon({{3000, 3000}, {15000, 3000}, {15000, 9000}, {3000, 9000}}); }, true},
        {"circle", [this] { add(2, 5000, 5000, 15000, 15000); }, true},
        {"arc", [this] { TDrawEntity& e = add(5, 10000, 10000, 5000, 0); e.Z1 = 30, e.Z2 = 200; }, true},
        {"sector", [this] { TDrawEntity& e = add(9, 10000, 10000, 5000, 0); e.Z1 = 30, e.Z2 = 200; }, false},
        {"elliptical arc", [this] { TDrawEntity& e = add(13, 10000, 10000, 6000, 0.5f); e.Z1 = 300, e.Z2 = 100, e.Pattern = 30000; }, true},
        {"ellipse", [this] { TDrawEntity& e = add(14, 10000, 10000, 6000, 0.5f); e.Z1 = 30; }, true},
        {"text sized by the scale", text(1), true},
        {"text of fixed size", text(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets the state of a test of its own. The fixture is torn down and built again
        // by hand, with the program's globals reset in between.
        TearDown();
        ResetProgramState();
        SetUp();
        ViewRebuild = 1, FitToPaper = 1;
        FullRepaint(target);
        // Deep copies are needed, as the draw and the erase go on painting into these same two
        // images.
        const QImage backBefore = back.image.copy(), cacheBefore = DrawingCacheBitmap[1]->image.copy();
        c.make();
        // Mark -1 queues the new entity for the incremental draw. Without it the draw would have
        // nothing to add.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1;
        IncrementalSurface s;
        s.Screen = RenderSurface{back.Canvas(), &painter, 800, 600, back.Width(), back.Height()};
        s.Cache = DrawingCacheBitmap[1]->Canvas();
        IncrementalDraw(s);
        // Guards the comparison at the end: if the draw had put nothing on the image, finding
        // nothing left after the erase would prove nothing.
        ASSERT_NE(back.image, backBefore);
        EXPECT_EQ(DrawingCacheBitmap[1]->image != cacheBefore, c.cached);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -2;
        EraseMarked(s);
        EXPECT_TRUE(onlyBackgroundLeft(backBefore, back.image));
        EXPECT_TRUE(onlyBackgroundLeft(cacheBefore, DrawingCacheBitmap[1]->image));
    }
}

namespace {

// A drawing drawn whole, one shape of it erased and dropped, and the damage
// repaired: the back image is what a full repaint of the survivors draws.
class RepairDamage : public EraseRoundTrip {
protected:
    // Gives the expected image. It repaints the present records with the same view into a bitmap
    // and style line of its own, so the back image under test is not touched.
    QImage freshRepaint() {
        TBitmap picture;
        TStyleLine fresh;
        RepaintTarget t = target;
        t.BackPicture = &picture;
        t.StyleLine = &fresh;
        ViewRebuild = 1;
        FullRepaint(t);
        return picture.image;
    }
    // Only the screen half is filled in. Cache keeps its default, since the repair tests look at
    // the back image alone.
    IncrementalSurface surface() {
        IncrementalSurface s;
        s.Screen = RenderSurface{back.Canvas(), &painter, 800, 600, back.Width(), back.Height()};
        return s;
    }
};

// The first pixel where the two differ.
::testing::AssertionResult sameImage(const QImage& a, const QImage& b) {
    // Sizes come first, because the loop reads b at the coordinates of a.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << ": " << std::hex
                                                     << (a.pixel(x, y) & 0xFFFFFF) << " instead of "
                                                     << (b.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

}  // namespace

// The scene and the shape to erase are drawn together, the shape is erased and dropped, and the
// repair must bring back what the erase painted over. Equality with a fresh repaint also shows
// that nothing was drawn twice or in the wrong order.
TEST_F(RepairDamage, AfterAnEraseTheViewIsAFreshRepaint) {
    struct Case {
        const char* what;
        std::function<void()> others;
        std::function<void()> goes;   // the entities it adds are erased
    };
    // Drawing units of n pixels of the view.
    const auto px = [](long double n) { return float(n * ScreenTransform(GroupScale[0]).scale / Zoom); };
    // A short line that damages only a narrow strip. The rows using it place their neighbours at
    // pixel distances from y 7000, so that what matters is how far a neighbour's drawing reaches.
    const auto small = [this] { add(1, 14000, 7000, 15000, 7000); };
    // Four kinds of record for one long erased line to cross, so that a line, a curve, glyphs and
    // a dimension all have to be restored together.
    auto crossings = [this] {
        add(1, 8000, 2000, 8000, 14000);
        add(2, 12000, 4000, 18000, 10000);
        TDrawEntity& t = add(4, 20000, 7400, 0, 0);
        t.Text = "Abc", t.LineType = 2000, t.DrawMode = 0;
        add(8, 3000, 12000, 26000, 12000).LineType = 300;
    };
    // The first rows erase something that crosses the others directly. The later ones test how
    // records are chosen for the repair: one picked by its bare coordinates alone would miss a
    // wide pen, a run of glyphs, a dimension's value or an end mark.
    const Case cases[] = {
        {"a line across a line, a circle, a text and a dimension", crossings,
         [this] { add(1, 3000, 7000, 26000, 7000); }},
        {"a dashed line across them", crossings, [this] { add(1, 3000, 7000, 26000, 9000).LineType = 2; }},
        {"an unfilled ellipse around a line", [this] { add(1, 8000, 7000, 12000, 7000); },
         [this] { add(14, 10000, 7000, 6000, 0.5f); }},
        {"an unfilled figure around a line", [this] { add(1, 6000, 6000, 12000, 6000); },
         [this] { addPolygon({{3000, 3000}, {15000, 3000}, {15000, 9000}, {3000, 9000}}); }},
        {"a sector over an arc", [this] { TDrawEntity& a = add(5, 10000, 8000, 4000, 0); a.Z1 = 0, a.Z2 = 180; },
         [this] { TDrawEntity& e = add(9, 10000, 8000, 5000, 0); e.Z1 = 30, e.Z2 = 200; }},
        {"a point and a line through it", [this] { add(1, 3000, 7000, 26000, 7000); },
         [this] { add(6, 9000, 7000, 0, 0).LineType = 1; }},
        {"a dimension over a line", [this] { add(1, 3000, 12000, 26000, 12500); },
         [this] { add(8, 3000, 12000, 26000, 12000).LineType = 300; }},
        {"a line type 0 after a dashed line", [this] {
             add(1, 3000, 3000, 26000, 3000).LineType = 2;
             add(1, 3000, 7000, 26000, 7000).LineType = 0;
         },
         [this] { add(1, 9000, 2000, 9000, 12000); }},
        // Records whose own box lies outside the damage and the reach of a
        // thin pen, yet whose drawing enters it.
        {"a pen of 150 pixels beside it", [&] { add(1, 12000, 7000 + px(70), 17000, 7000 + px(70)).Width = 150; }, small},
        {"a pen of 16 pixels beside it", [&] { add(1, 12000, 7000 + px(20), 17000, 7000 + px(20)).Width = 16; }, small},
        {"a circle and an arc of wide pens beside it", [&] {
             // The circle's box begins 6 pixels below the erased line, and a pen of 12 spreads 6
             // pixels to either side, so its stroke just reaches the line. The arc above mirrors
             // this: a centre 36 pixels away less a radius of 30 leaves 6.
             add(2, 14200 - px(30), 7000 + px(6), 14200 + px(30), 7000 + px(66)).Width = 12;
             TDrawEntity& a = add(5, 14800, 7000 - px(36), px(30), 0);
             a.Z1 = 0, a.Z2 = 359, a.Width = 12;
         },
         small},
        {"a text whose glyphs run across it", [&] {
             TDrawEntity& t = add(4, 14500 - px(150), 7000, 0, 0);
             t.Text = "Across and along the line", t.LineType = 2000, t.DrawMode = 0;
         },
         small},
        {"a dimension whose value lies over it", [&] {
             // Its value on one side or the other: one below, one above.
             add(8, 14500 - px(60), 7000 + px(45), 14500 + px(60), 7000 + px(45)).LineType = 3000;
             add(8, 14500 - px(60), 7000 - px(45), 14500 + px(60), 7000 - px(45)).LineType = 3000;
         },
         small},
        {"a point whose mark reaches it", [&] { add(6, 14500, 7000 + px(22), 0, 0).LineType = 1; }, small},
        {"a chain with one piece across it, in its last piece's colour", [&] {
             // FillColour numbers the pieces -1, -2 and 3, the last one positive. Only the middle
             // piece crosses the damage, but the chain takes its colour from the last, which lies
             // 100 pixels away. The repair has to look that piece up to draw the middle one red.
             add(1, 14500 - px(300), 7000 - px(100), 14500, 7000 - px(100)).FillColour = -1;
             add(1, 14500, 7000 - px(100), 14500, 7000 + px(100)).FillColour = -2;
             TDrawEntity& last = add(1, 14500, 7000 + px(100), 14500 + px(300), 7000 + px(100));
             last.FillColour = 3, last.Colour = 0x0000FF;
         },
         small},
        {"fine lines and a chain ending a few pixels beside it, their ends marked", [&] {
             SnapEndpoint = ShowEndpoints = 1;
             // Whatever the tiles' edges, some end just outside them, their
             // marks and strokes reaching in.
             for (int k = 6; k <= 26; ++k) {
                 // The ends lie 6 to 26 pixels below the erased line, one pixel further each time,
                 // and the widths alternate between 2 and 1 by parity of k. The next statement
                 // does the same above the line, shifted by 4 pixels.
                 add(1, 14000 + px(8 * k), 7000 + px(k), 14000 + px(8 * k), 7000 + px(k + 40)).Width = uint8_t(1 + k % 2);
                 add(1, 14000 + px(8 * k + 4), 7000 - px(k), 14000 + px(8 * k + 4), 7000 - px(k + 40)).Width = uint8_t(1 + k % 2);
             }
             // A chain zigzagging beside it, in its last piece's colour far off.
             for (int k = 0; k < 12; ++k) {
                 // Successive pieces share their ends: piece 0 runs from 6 to 30 pixels below the
                 // line, piece 1 from 30 back to 8, piece 2 from 8 to 30 again.
                 TDrawEntity& piece = add(1, 14000 + px(20 * k), 7000 + px(k % 2 ? 30 : 6 + k), 14000 + px(20 * k + 20),
                                          7000 + px(k % 2 ? 7 + k : 30));
                 piece.FillColour = -(k + 1), piece.Width = uint8_t(1 + k % 2);
             }
             TDrawEntity& last = add(1, 14000 + px(240), 7000 + px(30), 14000 + px(240), 7000 + px(300));
             last.FillColour = 13, last.Colour = 0x0000FF;
         },
         [&] { add(1, 14000, 7000, 14000 + px(240), 7000); }},
        // What a plain circle or arc paints beyond its box, its pen and its
        // marks, is in the damage: lines crossing just outside it are drawn again.
        {"a circle of a wide pen and an arc with its marks, lines just outside their boxes", [&] {
             // The marks must be switched on before the erased shapes are drawn, as the marks of
             // the arc are part of what the erase has to cover.
             SnapEndpoint = ShowEndpoints = SnapMidpoint = ShowMidpoints = 1;
             for (int k = 1; k <= 8; ++k) {
                 // These lines stand 41 to 48 pixels from the circle's centre. With radius 40 and
                 // a pen of 9 the stroke ends near 44.5, so some of them are painted over and some
                 // are not.
                 add(1, 10000 + px(40 + k), 7000 - px(60), 10000 + px(40 + k), 7000 + px(60));
                 add(1, 10000 - px(60), 7000 + px(40 + k), 10000 + px(60), 7000 + px(40 + k));
                 add(1, 18000 + px(30 + k), 7000 - px(10), 18000 + px(30 + k), 7000 + px(10));
             }
         },
         [&] {
             add(2, 10000 - px(40), 7000 - px(40), 10000 + px(40), 7000 + px(40)).Width = 9;
             TDrawEntity& a = add(5, 18000, 7000, px(30), 0);
             a.Z1 = 0, a.Z2 = 120, a.Width = 3;
         }},
        {"a filled figure around it", [&] {
             // The edges stay more than 100 pixels away from the erased line, so only the face of
             // the figure is damaged. The repair must notice a figure that surrounds the damage
             // without any edge near it.
             const float l = 14500 - px(150), r = 14500 + px(150), t = 7000 - px(120), b = 7000 + px(120);
             addPolygon({{int(l), int(t)}, {int(r), int(t)}, {int(r), int(b)}, {int(l), int(b)}});
             // At this moment the store holds nothing but the figure's edges, since the erased
             // line is added afterwards. The loop can therefore turn every record into a filled
             // one.
             for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.Kind = 31, e.Colour = 0x00AA00;
         },
         small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ResetProgramState();
        SetUp();
        // The view's zoom, for distances in pixels.
        ViewRebuild = 1;
        FullRepaint(target);
        c.others();
        // The records of the scene come first in the store. Every record at this position or later
        // belongs to the erased shape, which is how both loops below tell them apart.
        const size_t kept = size_t(std::distance(EntitiesOf(DrawingEntities[1]).begin(), EntitiesOf(DrawingEntities[1]).end()));
        c.goes();
        ViewRebuild = 1;
        FullRepaint(target);
        size_t k = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (k++ >= kept) e.DrawState = -2;
        // The shape is erased while its Step is still live and dropped to -1 afterwards. An entity
        // with its Step already cleared might not be taken, and one left live would be drawn again
        // by the repair.
        EraseMarked(surface());
        k = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (k++ >= kept) e.Step = -1;
        ASSERT_EQ(RepairDamageOn(surface().Screen), Repair::Done);
        EXPECT_TRUE(EraseDamage.empty());
        EXPECT_TRUE(sameImage(back.image, freshRepaint()));
    }
}

// The pixels under a line drawn last come back for its undo only while
// they are still the draw's own and the record was on the picture nowhere
// before: else the undo must erase and repair.
TEST_F(RepairDamage, PixelsKeptUnderALineComeBackOnlyWhileNothingChangedThere) {
    struct Case {
        const char* what;
        // Stands for whatever happens between drawing the line and undoing it. The midpoint is
        // given as a pixel that the line has certainly drawn.
        std::function<void(const TDrawEntity& line, const TPoint& middle)> between;   // its middle on the back image
        bool putBack;
    };
    // Only the first row may give the pixels back. The row that records damage clears the list
    // again at once, so the refusal must come from the recording itself and not from damage still
    // waiting.
    const Case cases[] = {
        {"nothing since", [](const TDrawEntity&, const TPoint&) {}, true},
        {"a pixel of it drawn over since",
         [this](const TDrawEntity&, const TPoint& m) { back.Canvas()->SetPixels(m.x, m.y, 0x00FF00); }, false},
        {"damage recorded since", [](const TDrawEntity&, const TPoint&) { RecordDamage(Rect(0, 0, 1, 1)), EraseDamage.clear(); },
         false},
        {"another view", [](const TDrawEntity&, const TPoint&) { ViewOriginX += 100; }, false},
        {"a full repaint of the window since",
         [this](const TDrawEntity&, const TPoint&) {
             // The window's own repaint is imitated by handing the back image over as the screen
             // as well.
             RepaintTarget t = target;
             t.Screen = back.Canvas();
             ViewRebuild = 1;
             FullRepaint(t);
         },
         false},
        {"the line moved since", [](const TDrawEntity& line, const TPoint&) { const_cast<TDrawEntity&>(line).X2 += 500; },
         false},
    };
    for (const Case& c : cases)
        for (const bool shownBefore : {false, true}) {
            SCOPED_TRACE(c.what + std::string(shownBefore ? ", the line's generation shown before" : ""));
            TearDown();
            ResetProgramState();
            SetUp();
            // The line crosses this circle and the vertical line after it, so the pixels to be put
            // back are more than plain background.
            add(2, 12000, 4000, 18000, 10000);
            add(1, 15000, 2000, 15000, 12000);
            ViewRebuild = 1;
            FullRepaint(target);
            BackImageShowsDrawing();
            TDrawEntity& line = add(1, 3000, 7000, 26000, 7600);
            // The line becomes the newest generation, like one just drawn by the user. With
            // shownBefore that generation is reported as already on the picture, which alone must
            // make the undo refuse.
            line.Step = ++DrawingStep[1];
            if (shownBefore) BackImageShowsDrawing();
            const QImage before = back.image.copy();
            const RenderSurface s = surface().Screen;
            // The pixels have to be taken before the stroke goes down. KeptPixelsDrawn is called
            // right after it, so that later changes can be told from the stroke itself.
            KeepPixelsUnder(s, line);
            // The line drawn as a pen of one pixel draws it.
            const ScreenTransform t(GroupScale[0]);
            // The view's pixel plus the margin of the back image, which is larger than the paint
            // box or shifted against it by these offsets.
            const TPoint a{RoundPixel(t.X(line.X1)) + OffsetX(), RoundPixel(t.Y(line.Y1)) + OffsetY()};
            const TPoint b{RoundPixel(t.X(line.X2)) + OffsetX(), RoundPixel(t.Y(line.Y2)) + OffsetY()};
            TCanvas& canvas = *back.Canvas();
            canvas.Pen.Color = clBlack;
            canvas.MoveTo(a.x, a.y);
            canvas.LineTo(b.x, b.y);
            KeptPixelsDrawn(s);
            c.between(line, TPoint{(a.x + b.x) / 2, (a.y + b.y) / 2});
            // Taken after the change in between. A refusal must leave the image exactly like this,
            // not half restored.
            const QImage now = back.image.copy();
            const bool putBack = c.putBack && !shownBefore;
            EXPECT_EQ(PutBackPixelsUnder(s, line), putBack);
            EXPECT_TRUE(sameImage(back.image, putBack ? before : now));
            // Once put back or refused, nothing is kept.
            EXPECT_FALSE(PutBackPixelsUnder(s, line));
        }
}

// What a draw lays over the screen beside an erase's box, in tiles that box
// covers only in part, is kept as damage too: the repair of a few boxes
// takes them as they are, not their tiles.
TEST_F(RepairDamage, WhatIsDrawnOverBesideAnErasesBoxIsDamageToo) {
    ShowGrid = 1;   // every box drawn over lies under the grid's dots
    ViewRebuild = 1;
    FullRepaint(target);
    // Damage is recorded in pixels of the back image, while DrawnOver takes those of the paint
    // box. These offsets convert between the two.
    const int ox = OffsetX(), oy = OffsetY();
    // A tile's corner, in paint-box pixels.
    const int left = 160 - ox, top = 160 - oy;
    // The box starts 8 pixels to the right of the tile's corner and covers the tile only in part.
    // The area drawn over starts 1 pixel from it, so columns 1 to 7 lie outside the recorded box
    // and must become damage too.
    RecordDamage(Rect(left + 8 + ox, top + oy, left + 60 + ox, top + 20 + oy));
    const TRect drawn = Rect(left + 1, top, left + 60, top + 20);
    {
        const IncrementalSurface s = surface();
        // Lives in a block of its own, so that it is gone, and any work left to its destructor
        // done, before the damage list is examined.
        DrawnOverLater over(s.Screen);
        over.DrawnOver(drawn, false);
    }
    for (int y = drawn.Top; y < drawn.Bottom; ++y)
        for (int x = drawn.Left; x < drawn.Right; ++x) {
            const bool kept = std::any_of(EraseDamage.begin(), EraseDamage.end(), [&](const TRect& b) {
                // Boxes are half open: the left and top edges belong to them, the right and bottom
                // ones do not.
                return b.Left <= x + ox && x + ox < b.Right && b.Top <= y + oy && y + oy < b.Bottom;
            });
            ASSERT_TRUE(kept) << "pixel " << x << ", " << y << " drawn over is no damage";
        }
    ShowGrid = 0;
}

// Three outcomes in turn: a huge erase repaired in place, a back image whose size no longer fits
// the view, and a 3D view. The last two answer WholeView instead of Done.
TEST_F(RepairDamage, MostOfTheViewIsDrawnAgainInPlaceA3DViewOrAnotherSizeInFull) {
    add(1, 8000, 2000, 8000, 14000);
    add(2, 12000, 4000, 18000, 10000).LineType = 2;
    TDrawEntity& t = add(4, 20000, 7400, 0, 0);
    t.Text = "Abc", t.LineType = 2000, t.DrawMode = 0;
    add(8, 3000, 12000, 26000, 12000).LineType = 300;
    // A circle reaching far beyond the view, so erasing it damages much more than the few boxes of
    // the other tests.
    TDrawEntity& big = add(2, -10000, -10000, 90000, 70000);
    ViewRebuild = 1;
    FullRepaint(target);
    big.DrawState = -2;
    EraseMarked(surface());
    big.Step = -1;
    ASSERT_EQ(RepairDamageOn(surface().Screen), Repair::Done);
    EXPECT_TRUE(EraseDamage.empty());
    EXPECT_TRUE(sameImage(back.image, freshRepaint()));

    // A back image of another size than the view's is made anew.
    RecordDamage(Rect(0, 0, back.Width(), back.Height()));
    IncrementalSurface resized = surface();
    // The surface now claims a paint box of 700 pixels while the back image was made for 800. The
    // damage list has to be emptied in this case too.
    resized.Screen.PaintWidth = 700;
    EXPECT_EQ(RepairDamageOn(resized.Screen), Repair::WholeView);
    EXPECT_TRUE(EraseDamage.empty());

    RecordDamage(Rect(10, 10, 20, 20));
    // The view is switched after the damage was recorded, so the choice depends on the view at the
    // time of the repair.
    parallelView3D(150);
    EXPECT_EQ(RepairDamageOn(surface().Screen), Repair::WholeView);
}

// Records restyled and drawn again after an erase, under later records that
// overlap them: whether the erase damaged a little of the view or most of it,
// the repair leaves what a fresh repaint draws.
TEST_F(RepairDamage, RecordsDrawnUnderLaterOnesAfterAnEraseOfLittleOrMostOfTheView) {
    // Of 700 records, 5 erased ones damage a little of the view and 450 damage most of it. Both
    // must end in the same result.
    for (const int erased : {5, 450}) {
        SCOPED_TRACE(erased);
        TearDown();
        ResetProgramState();
        SetUp();
        // A fixed seed gives the same drawing in every run, so a failing pixel can be found again.
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> x(0, 76000), y(0, 58000), d(-3000, 3000);
        for (int i = 0; i < 700; ++i) {
            const float x1 = float(x(rng)), y1 = float(y(rng));
            TDrawEntity& e = add(1, x1, y1, x1 + 3000 + float(d(rng)), y1 + float(d(rng)));
            // Copied over what lies under them: the order of drawing shows.
            e.BrushStyle = 0;
            e.Width = uint8_t(1 + i % 3);
            e.Colour = i % 2 ? clBlack : TColor(0x0000FF);
        }
        ViewRebuild = 1;
        FullRepaint(target);
        int k = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (k++ < erased) e.DrawState = -2;
        EraseMarked(surface());
        k = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (k++ < erased) {
                e.Step = -1;
            } else if (k % 10 == 0) {
                // A change in place, as the store's edits note it.
                PlaceIndexBeforeChange(1, e);
                // Mark -1 sends the record to the incremental draw below, which paints it over
                // later records that belong on top. Thicker and in a new colour, it makes a wrong
                // order visible.
                e.Colour = 0x00AA00, e.Width = 4, e.DrawState = -1;
            }
        }
        // The draw has to come before the repair, so that what it lays over its neighbours is
        // known as damage when the repair restores the order.
        IncrementalDraw(surface());
        ASSERT_EQ(RepairDamageOn(surface().Screen), Repair::Done);
        EXPECT_TRUE(sameImage(back.image, freshRepaint()));
    }
}

namespace {

// Everything a record holds, marks included.
auto allFields(const TDrawEntity& e) {
    // The tuple holds references, so the record must outlive it. A field added to TDrawEntity has
    // to be added here as well, or a change to it would go unnoticed.
    return std::tie(e.Text, e.Kind, e.Group, e.Layer, e.Colour, e.LineType, e.Width, e.FillColour, e.BrushStyle,
                    e.WorkMark, e.SavedColour, e.Pattern, e.DrawMode, e.PolyIndex, e.DrawState, e.Step, e.ShapeNo,
                    e.FillNo, e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2);
}

// Returns copies, so the snapshot stays as it was when later redraws write into the stored
// records.
std::vector<TDrawEntity> recordsNow() {
    std::vector<TDrawEntity> out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) out.push_back(e);
    return out;
}

::testing::AssertionResult recordsAre(const std::vector<TDrawEntity>& before) {
    const std::vector<TDrawEntity> now = recordsNow();
    // A differing count is reported before the loop, which indexes both lists by the same number.
    if (now.size() != before.size()) return ::testing::AssertionFailure() << "records added or lost";
    for (size_t i = 0; i < now.size(); ++i)
        if (allFields(now[i]) != allFields(before[i]))
            return ::testing::AssertionFailure() << "record " << i << " changed";
    return ::testing::AssertionSuccess();
}

}  // namespace

// A repaint, its quick preview and a repair write into some records (marks,
// angles, a dimension's value, a text's extent, a zero-size shape dropped):
// done for the screen alone, they leave every record as it was.
TEST_F(RepairDamage, ARedrawForTheScreenAloneLeavesEveryRecordAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> make;
        // Tells whether the last step, a repaint without protection, is expected to change the
        // record. A true here shows that the earlier checks had something to protect.
        bool written;   // a plain repaint writes into it
    };
    auto arc = [this](uint8_t kind, float z1, float z2) {
        return [this, kind, z1, z2] {
            TDrawEntity& e = add(kind, 10000, 8000, 4000, 0);
            e.Z1 = z1, e.Z2 = z2;
        };
    };
    // Gives the same line with a chosen mark. A repaint clears -1 and -2, so those rows count as
    // written, while the pending copy's -3 stays.
    auto marked = [this](int32_t state) { return [this, state] { add(1, 3000, 7000, 26000, 7000).DrawState = state; }; };
    const Case cases[] = {
        {"a line", [this] { add(1, 3000, 7000, 26000, 9000).LineType = 2; }, false},
        {"a circle", [this] { add(2, 5000, 5000, 15000, 15000); }, false},
        {"a point", [this] { add(6, 9000, 7000, 0, 0).LineType = 1; }, false},
        {"an ellipse", [this] { add(14, 10000, 10000, 6000, 0.5f).Z1 = 30; }, false},
        {"a filled circle", [this] { add(32, 5000, 5000, 15000, 15000).BrushStyle = 1; }, false},
        {"a filled ellipse", [this] { add(34, 10000, 10000, 6000, 0.5f).BrushStyle = 1; }, false},
        {"a filled figure", [this] {
             // Three edges numbered -1, -2 and 3 form one filled figure. The positive number ends
             // it.
             for (int i = 0; i < 3; ++i) {
                 TDrawEntity& e = add(31, 3000.0f + 5000 * i, 3000, 8000.0f + 5000 * i, 9000);
                 e.PolyIndex = i < 2 ? -(i + 1) : 3, e.BrushStyle = 1;
             }
         }, false},
        {"a pending copy", marked(-3), false},
        {"a line to be drawn", marked(-1), true},
        {"a line to be erased", marked(-2), true},
        {"a line of no length", [this] { add(1, 5000, 5000, 5000, 5000); }, true},
        {"a circle of no size", [this] { add(2, 5000, 5000, 5000, 5000); }, true},
        {"an arc past the zero angle", arc(5, 200, 30), true},
        {"a sector beyond a turn", arc(9, 400, 500), true},
        {"the arc ending a chain", [this] {
             TDrawEntity& e = add(5, 10000, 8000, 4000, 0);
             e.Z1 = 300, e.Z2 = 60, e.FillColour = 1;
         }, true},
        {"an arc edge of a figure", [this] {
             TDrawEntity& e = add(5, 10000, 8000, 4000, 0);
             e.Z1 = 300, e.Z2 = 60, e.PolyIndex = -1;
             add(1, 14000, 8000, 10000, 8000).PolyIndex = 2;
         }, true},
        {"an elliptical arc", [this] {
             TDrawEntity& e = add(13, 10000, 10000, 6000, 0.5f);
             e.Z1 = 300, e.Z2 = 100, e.Pattern = 30000;
         }, true},
        {"a dimension", [this] { add(8, 3000, 12000, 26000, 12000).LineType = 300; }, true},
        {"a dimension drawn downward", [this] { add(8, 9000, 3000, 9000, 14000).LineType = 300; }, true},
        {"a triangle's area mark", [this] { add(10, 3000, 12000, 20000, 4000).LineType = 300; }, true},
        {"a text", [this] {
             TDrawEntity& e = add(4, 20000, 7400, 0, 0);
             e.Text = "Abc", e.LineType = 2000, e.DrawMode = 0;
         }, true},
    };
    TBitmap screen;
    screen.SetSize(800, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ResetProgramState();
        SetUp();
        c.make();
        const std::vector<TDrawEntity> before = recordsNow();
        auto keptRepaint = [&] {
            // Holds for the length of this lambda. It is made before the repaint writes anything
            // and is gone when the lambda returns, so the comparison that follows sees the records
            // after it has finished.
            const KeptRecords kept(1);
            ViewRebuild = 1;
            FullRepaint(target);
        };
        parallelView3D(150);
        keptRepaint();
        EXPECT_TRUE(recordsAre(before)) << "a 3D view";
        Is3DView = 0;
        // With the quick preview on the screen first.
        Ikkatubyouga = 0;
        target.Screen = screen.Canvas();
        keptRepaint();
        EXPECT_TRUE(recordsAre(before)) << "a plan view";
        // Without a screen the remaining repaint makes no preview, and the repairs work on the
        // back image alone.
        target.Screen = nullptr;
        RecordDamage(Rect(0, 0, back.Width(), back.Height()));
        // The repair is called without a KeptRecords around it, so leaving the records alone is
        // its own duty.
        ASSERT_EQ(RepairDamageOn(surface().Screen), Repair::Done);
        EXPECT_TRUE(recordsAre(before)) << "a repair of the whole view";
        RecordDamage(Rect(200, 150, 600, 450));
        ASSERT_EQ(RepairDamageOn(surface().Screen), Repair::Done);
        EXPECT_TRUE(recordsAre(before)) << "a repair of part of the view";
        // The unprotected repaint must stay last. It is allowed to change the records, and any
        // check against the snapshot after it would fail for the written rows.
        ViewRebuild = 1;
        FullRepaint(target);
        EXPECT_EQ(!recordsAre(before), c.written) << "a plain repaint";
    }
}
