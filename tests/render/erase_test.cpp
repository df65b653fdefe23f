// The erase routine: which marked entities it paints over and what their
// marks become, that an entity drawn by the incremental draw and erased
// leaves the background behind, the erasers' own shapes and the repair pass.
#include <cmath>
#include <functional>
#include "input/editstate.h"
#include "render/erase.h"
#include "render/texts.h"
#include "render_fixture.h"
#include "tools/annotation/textdlg.h"

namespace {

class Erase : public IncrementalFixture {
protected:
    void SetUp() override {
        IncrementalFixture::SetUp();
        BackColour = clWhite;
    }
    TDrawEntity& addMarked(uint8_t kind, float x1, float y1, float x2, float y2) {
        TDrawEntity& e = add(kind, x1, y1, x2, y2);
        e.DrawState = -2;
        return e;
    }
    void erase() { EraseMarked(incremental); }
    std::vector<const TMetaRecord*> screenOf(TMetaOp op) const { return ofOp(op); }
};

}  // namespace

TEST_F(Erase, WhatIsTakenAndWhatItsMarkBecomes) {
    struct Case {
        const char* what;
        std::function<void(TDrawEntity&)> situation;
        bool painted;
        int32_t state, step;
    };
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
        {"after a piping symbol", [](TDrawEntity&) { EditCommand2 = ecPipingSymbol; }, true, 0, -1},
        {"any other command", [](TDrawEntity&) { EditCommand = ecDelete; }, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        BackColour = 0x123456;
        TBitmapItem b;
        b.Step = c.step, b.Picked = c.picked, b.Shape = c.shape, b.TileMode = c.tile;
        b.X1 = 10, b.Y1 = 20, b.X2 = 50, b.Y2 = 60;
        DrawingBitmaps[1]->Add(TBitmapItem::Init(nullptr, b));
        erase();
        const auto drawn = ofOp(c.op);
        ASSERT_EQ(drawn.size(), c.args.empty() ? 0u : 1u);
        EXPECT_EQ(CacheBitmapStale, c.args.empty() ? 0 : 1);
        if (c.args.empty()) continue;
        EXPECT_EQ(drawn[0]->Args, c.args);
        EXPECT_EQ(drawn[0]->Brush.Color, 0x123456u);
        EXPECT_EQ(drawn[0]->Pen.Style, psClear);
        EXPECT_TRUE(cacheFile.Records().empty());
    }
}

TEST_F(Erase, ClosedFigureIsOnePolygonOfItsFirstEnds) {
    for (bool stretching : {false, true}) {
        SCOPED_TRACE(stretching);
        fresh();
        BackColour = clWhite;
        if (stretching) EditCommand = ecStretch;
        addPolygon({{10, 10}, {90, 10}, {90, 60}, {10, 60}});
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -2;
        erase();
        EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), stretching ? 4u : 0u);
        const auto polygons = ofOp(TMetaOp::Polygon), cached = cacheOf(TMetaOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_EQ(cached.size(), 1u);
        const std::vector<TPoint> pts = RecordPoints(*polygons[0]);
        ASSERT_EQ(pts.size(), 7201u);
        EXPECT_EQ(pts[0], (TPoint{10, 10}));
        EXPECT_EQ(pts[2], (TPoint{90, 60}));
        EXPECT_EQ(pts[7200], (TPoint{10, 60}));
        EXPECT_EQ(RecordPoints(*cached[0])[2], (TPoint{45, 30}));
        EXPECT_EQ(polygons[0]->Brush.Style, stretching ? bsClear : bsSolid);
        EXPECT_EQ(PolyCursor, -1);
    }
}

TEST_F(Erase, ArcsTheErasersNormalise) {
    // A backward arc edge contributes its points from the end.
    TDrawEntity& edge = addMarked(5, 100, 100, 50, 2);
    edge.Z1 = 0, edge.Z2 = 90, edge.PolyIndex = -1;
    addMarked(1, 100, 50, 150, 100).PolyIndex = 2;
    erase();
    const std::vector<TPoint> pts = RecordPoints(*ofOp(TMetaOp::Polygon).at(0));
    EXPECT_EQ(pts[0], (TPoint{100, 50}));    // 90 degrees first
    EXPECT_EQ(pts[91], (TPoint{150, 100}));  // 0 degrees last
    EXPECT_EQ(pts[92], (TPoint{100, 50}));   // the closing line's first end

    fresh();
    TDrawEntity& arc = addMarked(5, 100, 100, 50, 0);
    arc.Z1 = 370, arc.Z2 = -10;
    erase();
    EXPECT_FLOAT_EQ(arc.Z1, 10);
    EXPECT_FLOAT_EQ(arc.Z2, 350);
    EXPECT_EQ(ofOp(TMetaOp::Arc).size(), 1u);
    EXPECT_EQ(cacheOf(TMetaOp::Arc).size(), 1u);
}

TEST_F(Erase, SweepsOfAFullTurnStopAt358WholeDegreesBeforeTheirEnd) {
    auto at = [](long double degrees) {
        const long double a = degrees * 3.14159265358979323846L / 180;
        return TPoint{int(std::nearbyint(100 + 1200 * std::cos(a))), int(std::nearbyint(100 - 1200 * std::sin(a)))};
    };
    for (uint8_t kind : {uint8_t(5), uint8_t(13)}) {   // a large arc, an elliptical arc
        SCOPED_TRACE(int(kind));
        fresh();
        TDrawEntity& e = addMarked(kind, 100, 100, 1200, kind == 5 ? 0.0f : 1.0f);
        e.Z1 = 0, e.Z2 = 359.5f;
        erase();
        const std::vector<TPoint> pts = RecordPoints(*ofOp(TMetaOp::Polyline).at(0));
        ASSERT_EQ(pts.size(), 360u);
        EXPECT_EQ(pts[1], at(1));
        EXPECT_EQ(pts[358], at(358));
        EXPECT_EQ(pts[359], at(359.5L));
    }
}

TEST_F(Erase, ShapesOfTheErasers) {
    struct Case {
        const char* what;
        std::function<void()> make;
        TMetaOp op;
        size_t points;                 // of a polyline or polygon; 0 for other calls
        TBrushStyle brush;
    };
    const Case cases[] = {
        {"plain circle as its outline", [this] { addMarked(2, 10, 10, 50, 50); }, TMetaOp::Ellipse, 0, bsClear},
        {"hatched circle as a disc", [this] { addMarked(2, 10, 10, 50, 50).BrushStyle = 5; }, TMetaOp::Ellipse, 0, bsSolid},
        {"filled circle as a disc", [this] { addMarked(32, 10, 10, 50, 50); }, TMetaOp::Ellipse, 0, bsSolid},
        {"large circle", [this] { addMarked(2, -2000, -2000, 2000, 2000); }, TMetaOp::Polygon, 360, bsClear},
        {"large arc", [this] { TDrawEntity& a = addMarked(5, 100, 100, 1200, 0); a.Z1 = 10, a.Z2 = 100; },
         TMetaOp::Polyline, 360, bsClear},
        {"sector", [this] { TDrawEntity& a = addMarked(9, 100, 100, 50, 0); a.Z1 = 10, a.Z2 = 100; }, TMetaOp::Pie, 0,
         bsSolid},
        {"ellipse as a disc", [this] { addMarked(14, 100, 100, 50, 0.5f); }, TMetaOp::Polygon, 360, bsSolid},
        {"elliptical arc", [this] { TDrawEntity& a = addMarked(13, 100, 100, 50, 0.5f); a.Z1 = 350, a.Z2 = 10; },
         TMetaOp::Polyline, 360, bsClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        BackColour = clWhite;
        c.make();
        // Undone, so that the repair after a filled one does not draw it again.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.Step = DrawingStep[1] + 1;
        erase();
        const auto screen = ofOp(c.op), cache = cacheOf(c.op);
        ASSERT_EQ(screen.size(), 1u);
        ASSERT_EQ(cache.size(), 1u);
        if (c.points) EXPECT_EQ(RecordPoints(*screen[0]).size(), c.points);
        EXPECT_EQ(screen[0]->Brush.Style, c.brush);
        EXPECT_EQ(screen[0]->Pen.Color, clWhite);
    }
    // The elliptical arc is kept with its raised end angle.
    EXPECT_FLOAT_EQ(EntitiesOf(DrawingEntities[1]).back().Z2, 370);
}

TEST_F(Erase, TextsAndPoints) {
    struct Case {
        const char* what;
        std::function<void(TDrawEntity&)> text;
        bool erased;
        std::string face;
        int32_t width;
    };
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
        c.text(e);
        erase();
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), c.erased ? 1u : 0u);
        if (!c.erased) continue;
        EXPECT_EQ(texts[0]->Font.Log.lfFaceName, c.face);
        EXPECT_EQ(texts[0]->Font.Log.lfWidth, c.width);
        EXPECT_EQ(texts[0]->Font.Color, BackColour);
        // The cache glyphs at half size, one cache height above the cache anchor.
        const auto cached = cacheOf(TMetaOp::TextOut);
        ASSERT_EQ(cached.size(), 1u);
        EXPECT_EQ(cached[0]->Font.Log.lfHeight, 10);
        EXPECT_EQ(cached[0]->Args, (std::vector<int>{25, 30}));
    }
    // Points inside the paint box only, as a small disc on the screen.
    for (auto [x, erased] : {std::pair{0.0f, false}, std::pair{20.0f, true}}) {
        fresh();
        Zoom = 10, ScaleDenominator = 10;
        addMarked(6, x, 20, 0, 0);
        erase();
        EXPECT_EQ(ofOp(TMetaOp::Ellipse).size(), erased ? 1u : 0u) << x;
        EXPECT_TRUE(cacheOf(TMetaOp::Ellipse).empty());
    }
}

TEST_F(Erase, DimensionValuesWithAThinPen) {
    struct Case {
        float x2, y2;
        int32_t pattern;
        const char* value;
    };
    for (const Case& c : {Case{0, 1234.6f, 90, "1,235"}, Case{999, 0, 0, "999"}}) {
        SCOPED_TRACE(c.value);
        fresh();
        ScaleDenominator = 10;
        TDrawEntity& d = addMarked(8, 0, 0, c.x2, c.y2);
        d.Pattern = c.pattern, d.LineType = 100, d.Width = 5;
        TextLogFont.lfWeight = 700;   // left by a bold text
        erase();
        const auto lines = ofOp(TMetaOp::LineTo), texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->Pen.Width, 1);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Text, c.value);
        EXPECT_EQ(texts[0]->Font.Log.lfWeight, 0);
        ASSERT_EQ(cacheOf(TMetaOp::TextOut).size(), 1u);
        EXPECT_EQ(cacheOf(TMetaOp::TextOut)[0]->Text, c.value);
    }
}

namespace {

// An erased filled circle makes the repair pass draw the others.
class Repair : public Erase {
protected:
    TDrawEntity& eraseFilledCircle() {
        TDrawEntity& e = addMarked(32, 300, 200, 340, 240);
        erase();
        return e;
    }
    bool lineRedrawn(const TDrawEntity& e) const {
        for (const TMetaRecord* r : ofOp(TMetaOp::Polyline))
            if (RecordPoints(*r) == std::vector<TPoint>{{int(e.X1), int(e.Y1)}, {int(e.X2), int(e.Y2)}}) return true;
        return false;
    }
};

}  // namespace

TEST_F(Repair, RunsOnlyAfterAFilledShapeAndNotUnderAttributeCommands) {
    struct Case {
        const char* what;
        uint8_t kind;
        uint16_t brush;
        int32_t command;
        bool repaired;
    };
    const Case cases[] = {
        {"filled circle", 32, 2, ecDelete, true},
        {"hatched circle", 2, 4, ecDelete, true},
        {"plain circle", 2, 2, ecDelete, false},
        {"plain line", 1, 2, ecDelete, false},
        {"filled circle, attributes changed", 32, 2, ecChangeAttributes, false},
        {"filled circle, attributes applied", 32, 2, ecApplyAttributes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        BackColour = clWhite;
        EditCommand = c.command;
        TDrawEntity& other = add(1, 10, 200, 300, 200);
        other.DrawState = -1;
        addMarked(c.kind, 300, 200, 340, 240).BrushStyle = c.brush;
        erase();
        EXPECT_EQ(lineRedrawn(other), c.repaired);
        EXPECT_EQ(other.DrawState, c.repaired ? 0 : -1);
    }
}

TEST_F(Repair, WhatIsRedrawnAndHow) {
    // Hidden: reset, not drawn. Greyed: in grey.
    TDrawEntity& hidden = add(1, 10, 100, 200, 100);
    hidden.Layer = 2, hidden.DrawState = -1;
    LayerVisible[1][0][2] = 0;
    TDrawEntity& grey = add(1, 10, 120, 200, 120);
    grey.Layer = 1;
    GreyOtherLayers = 1;
    // A downward vertical dimension is turned upward.
    TDrawEntity& dim = add(8, 50, 10, 50, 110);
    dim.LineType = 12;
    // Too large to repair.
    add(2, -900, -900, 1200, 1200);
    TDrawEntity& bigArc = add(5, 100, 100, 1000, 0);
    bigArc.Z2 = 90;
    eraseFilledCircle();
    EXPECT_EQ(hidden.DrawState, 0);
    EXPECT_FALSE(lineRedrawn(hidden));
    ASSERT_TRUE(lineRedrawn(grey));
    for (const TMetaRecord* r : ofOp(TMetaOp::Polyline))
        if (RecordPoints(*r)[0].y == 120) EXPECT_EQ(r->Pen.Color, 0x808080u);
    EXPECT_EQ(dim.Pattern, 90);
    EXPECT_EQ(dim.Y1, 110);
    EXPECT_EQ(dim.Y2, 10);
    ASSERT_EQ(ofOp(TMetaOp::TextOut).size(), 1u);
    EXPECT_EQ(ofOp(TMetaOp::TextOut)[0]->Font.Color, 0x008080u);
    EXPECT_EQ(ofOp(TMetaOp::Ellipse).size(), 1u);   // the erased disc only
    EXPECT_TRUE(ofOp(TMetaOp::Arc).empty());
    EXPECT_TRUE(cacheOf(TMetaOp::Polyline).empty());
}

TEST_F(Repair, NothingInA3DView) {
    parallelView3D(150);
    TDrawEntity& other = add(1, 10, 200, 300, 200);
    other.DrawState = -1;
    eraseFilledCircle();
    EXPECT_EQ(other.DrawState, -1);
    EXPECT_TRUE(ofOp(TMetaOp::Polyline).empty());
}

TEST_F(Repair, TextFaceFromTheTextDialogsList) {
    struct Case {
        std::vector<const char*> faces;
        uint8_t width;
        std::string want;
    };
    const Case cases[] = {
        {{}, 0, DefaultTextFace},
        {{"IPAGothic", "IPAMincho"}, 1, "IPAMincho"},
        {{"IPAGothic"}, 4, DefaultTextFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        fresh();
        TextDlg = new TTextDlg();
        for (const char* f : c.faces) TextDlg->ComboBox3->addItem(f);
        TDrawEntity& t = add(4, 50, 80, 0, 0);
        t.Text = "Ab", t.LineType = 200, t.Width = c.width;
        eraseFilledCircle();
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Font.Log.lfFaceName, c.want);
        delete TextDlg;
        TextDlg = nullptr;
    }
}

namespace {

// Drawn by the incremental draw on a real picture, then erased.
class EraseRoundTrip : public RepaintFixture {
protected:
    void SetUp() override {
        RepaintFixture::SetUp();
        ScaleDenominator = 100;
        BackColour = clWhite;
    }
};

// Every pixel is what it was before the entity came, or the background.
::testing::AssertionResult onlyBackgroundLeft(const QImage& before, const QImage& after) {
    auto rgb = [](const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; };
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = rgb(after, x, y);
            if (a == rgb(before, x, y) || a == 0xFFFFFF) continue;
            return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << std::hex << a;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(EraseRoundTrip, WhatTheIncrementalDrawPutsTheEraseTakesAway) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool cached;   // drawn into the cache as well
    };
    auto line = [this](int32_t type, uint8_t width) {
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
        TearDown();
        ResetProgramState();
        SetUp();
        ViewRebuild = 1, FitToPaper = 1;
        FullRepaint(target);
        const QImage backBefore = back.image.copy(), cacheBefore = DrawingCacheBitmap[1]->image.copy();
        c.make();
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1;
        IncrementalSurface s;
        s.Screen = RenderSurface{back.Canvas(), &painter, 800, 600, back.Width(), back.Height()};
        s.Cache = DrawingCacheBitmap[1]->Canvas();
        IncrementalDraw(s);
        ASSERT_NE(back.image, backBefore);
        EXPECT_EQ(DrawingCacheBitmap[1]->image != cacheBefore, c.cached);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -2;
        EraseMarked(s);
        EXPECT_TRUE(onlyBackgroundLeft(backBefore, back.image));
        EXPECT_TRUE(onlyBackgroundLeft(cacheBefore, DrawingCacheBitmap[1]->image));
    }
}
