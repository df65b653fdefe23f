// The incremental draw: what it takes, the marks it leaves, where it puts
// lines and chains on the screen and in the cache bitmap, and the pen it
// draws them with.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include "platform/programstate.h"
#include "state/editstate.h"
#include "render/incremental.h"
#include "render_fixture.h"

namespace {

// Builds small drawings record by record, runs the incremental draw on them, and compares what
// reaches the screen canvas and the cache canvas, the marks in DrawState and the global flags with
// literal values or with the full redraw. The state is global: view, dialogs, tool, visibility
// tables and CurEntity are set by plain assignment. Tests that draw one case after another
// therefore call fresh() before each and apply the case's settings after it. Several position and
// pen tests draw nothing and call the computing step directly. One test uses real bitmaps and
// compares the cache's pixels with a full repaint's.
class Incremental : public IncrementalFixture {};

}  // namespace

TEST_F(Incremental, ThreeNewLinesAreDrawnAndNothingElse) {
    add(1, 10, 10, 100, 10);
    // The addresses are kept while another record is added, so records must stay where they are as
    // the drawing grows.
    TDrawEntity* fresh[] = {&addNew(1, 10, 20, 100, 20), &addNew(1, 10, 30, 100, 30), &addNew(1, 10, 40, 100, 40)};
    add(1, 10, 50, 100, 50);
    drawNew();
    const auto lines = ofOp(TMetaOp::LineTo);
    // ASSERT rather than EXPECT: a wrong count ends the test here, before the loop indexes past
    // the end of the list.
    ASSERT_EQ(lines.size(), 3u);
    // LineTo holds the end point, so the three new lines give (100,20), (100,30) and (100,40); a y
    // of 10 or 50 would mean that an old line was drawn too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[size_t(i)]->Args, (std::vector<int>{100, 20 + 10 * i}));
    ASSERT_EQ(cacheOf(TMetaOp::LineTo).size(), 3u);
    for (TDrawEntity* e : fresh) EXPECT_EQ(e->DrawState, 0);
    EXPECT_EQ(DrawingModified[1], 1);
}

TEST_F(Incremental, MarksTakenKeptAndCleared) {
    struct Case {
        const char* what;
        // DrawState before the draw: -1 new, -2 to be erased, -3 a pending copy, 5 a sun-shadow
        // working line; 0 means nothing is waiting.
        int32_t mark;
        std::function<void(TDrawEntity&)> situation;
        // Taken and drawn are separate: a new line on a hidden layer is taken, which clears its
        // mark and sets DrawingModified, yet it leaves nothing on either canvas.
        bool taken, drawn;
        // A cleared mark does not imply that the record was taken: -2 and 5 go to 0 without a line
        // and without the modified flag. A mark that is kept, such as -1 while the fly-out is
        // open, leaves the record waiting for a later draw.
        int32_t after;
    };
    const Case cases[] = {
        {"new", -1, [](TDrawEntity&) {}, true, true, 0},
        {"new on a hidden layer", -1, [](TDrawEntity& e) { LayerVisible[1][0][e.Layer = 3] = 0; }, true, false, 0},
        {"new in a hidden group", -1, [](TDrawEntity& e) { GroupVisible[1][e.Group = 2] = 0; }, true, false, 0},
        {"undone", -1, [](TDrawEntity& e) { e.Step = 2; }, false, false, -1},
        {"new while the copy fly-out is open", -1, [](TDrawEntity&) { FukushaDlgOpen = 1; }, false, false, -1},
        {"pending copy while the fly-out is open", -3, [](TDrawEntity&) { FukushaDlgOpen = 1, ToolMode = 56; }, false, false, -3},
        {"pending copy while a figure is placed", -3, [](TDrawEntity&) { ToolMode = 56; }, true, true, 0},
        {"pending copy under edit commands", -3, [](TDrawEntity&) { ToolMode = 20; }, false, false, -3},
        {"pending copy shown by the command", -3, [](TDrawEntity&) { ToolMode = 20, ShowPendingCopies = 1; }, true, true, 0},
        {"to be erased", -2, [](TDrawEntity&) {}, false, false, 0},
        {"to be erased while the fly-out is open", -2, [](TDrawEntity&) { UndoDlgOpen = 1; }, false, false, 0},
        {"sun-shadow working line", 5, [](TDrawEntity&) {}, false, false, 0},
        {"auxiliary line while they are hidden", -1, [](TDrawEntity& e) { e.LineType = 13, HideAuxLines = 1; }, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TDrawEntity& e = add(1, 10, 20, 100, 20);
        e.DrawState = c.mark;
        // Runs after the mark is set and may change both the record and global state; some cases
        // pick the record's layer or group and hide it in the same expression.
        c.situation(e);
        drawNew();
        EXPECT_EQ(ofOp(TMetaOp::LineTo).empty(), !c.drawn);
        EXPECT_EQ(cacheOf(TMetaOp::LineTo).empty(), !c.drawn);
        EXPECT_EQ(e.DrawState, c.after);
        EXPECT_EQ(DrawingModified[1], c.taken ? 1 : 0);
    }
}

TEST_F(Incremental, ZeroSizeShapesDieAnywhereInTheDrawing) {
    struct Case {
        const char* what;
        uint8_t kind;
        float x1, y1, x2, y2;
        // Applies to the full redraw alone. The incremental draw is expected to discard all four
        // shapes.
        bool diesInFullRedraw;
    };
    const Case cases[] = {
        {"line of length 0", 1, 5, 5, 5, 5, true},
        {"filled circle with equal corners", 32, 5, 5, 5, 5, false},
        {"filled ellipse of radius 0", 34, 5, 5, 0, 1, false},
        {"arc of radius 0", 5, 5, 5, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool full : {false, true}) {
            fresh();
            // The record carries no new mark, so its removal shows that the size check also
            // reaches records the draw has no reason to paint.
            TDrawEntity& e = add(c.kind, c.x1, c.y1, c.x2, c.y2);   // old, on a hidden layer
            LayerVisible[1][0][0] = 0;
            full ? draw() : drawNew();
            // Step 1 is a live record and -1 a discarded one. The filled circle, for example, ends
            // at 1 after the full redraw and at -1 after the incremental one.
            EXPECT_EQ(e.Step, full && !c.diesInFullRedraw ? 1 : -1) << (full ? "full redraw" : "incremental");
        }
    }
}

// A command that hands over the records IncrementalDrawTouches picks out
// gets the walk's draw: the same lines, marks, discards and modified flag;
// an old line that nothing waits for is not among them.
TEST_F(Incremental, TheRecordsInHandAreDrawnAsTheWalkDrawsThem) {
    // Everything the two ways of drawing must agree on. The comparison is member by member and the
    // vectors keep their order, so the same lines drawn in another order would count as a
    // difference.
    struct Outcome {
        std::vector<std::vector<int>> lines;
        std::vector<std::pair<int32_t, int32_t>> stepAndMark;
        uint8_t modified;
        bool operator==(const Outcome&) const = default;
    };
    // Builds the same drawing from scratch on each call, because a draw changes marks and steps
    // and a second draw of the same records would find nothing left to do.
    auto run = [&](bool inHand) {
        fresh();
        TDrawEntity& old = add(1, 10, 10, 100, 10);
        addNew(1, 10, 20, 100, 20);
        add(1, 10, 30, 100, 30).DrawState = -2;
        add(1, 10, 40, 100, 40).DrawState = 5;
        add(1, 5, 5, 5, 5);
        add(5, 5, 5, 0, 1);
        addNew(1, 10, 50, 100, 50);
        // Undoes the line at y 50 while its new mark is still set. It must stay undrawn, but it is
        // still one of the records IncrementalDrawTouches picks.
        undoLast();
        addNew(1, 10, 60, 100, 60).DrawState = -3;
        // Under this tool the pending copy at y 60 is drawn; under edit commands it would keep its
        // -3.
        ToolMode = 56;
        if (inHand) {
            std::vector<TDrawEntity*> touched;
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
                if (IncrementalDrawTouches(e)) touched.push_back(&e);
            EXPECT_EQ(std::count(touched.begin(), touched.end(), &old), 0);
            // Eight records less the old line: the new one, the marks -2 and 5, the two zero-size
            // shapes, the undone line and the pending copy.
            EXPECT_EQ(touched.size(), 7u);
            IncrementalDrawRecords(incremental, touched);
        } else {
            drawNew();
        }
        Outcome o{{}, {}, DrawingModified[1]};
        for (const TMetaRecord* r : ofOp(TMetaOp::LineTo)) o.lines.push_back(r->Args.Vector());
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) o.stepAndMark.emplace_back(e.Step, e.DrawState);
        return o;
    };
    const Outcome walked = run(false);
    // The lines at y 20 and y 60. Checking the count first keeps the comparison below from passing
    // on two empty results.
    EXPECT_EQ(walked.lines.size(), 2u);
    EXPECT_EQ(run(true), walked);
}

TEST_F(Incremental, PlanPositionOfALine) {
    ScaleDenominator = 100, Zoom = 4;
    TDrawEntity& e = add(1, 0, 0, 10, 0);
    // Paper units times zoom over scale: 10 * 4 / 100 = 0.4. The position stays fractional here;
    // it is not yet rounded to a pixel.
    EXPECT_EQ(screenOf(e), (std::array<float, 4>{0, 0, 0.4f, 0}));
}

TEST_F(Incremental, PerspectiveTakesTheViewsEyeDistanceInEveryGroup) {
    Is3DView = 1;
    // Angles count five units to the degree: 100 / 5 = 20 and 150 / 5 = 30.
    View3DRotation = 100, View3DElevation = 150;   // 20 and 30 degrees
    View3DFactor = 2000;
    PaperHeight = 297;
    TDrawEntity& e = add(1, 100, 150, 180, 40);
    e.Z1 = 0, e.Z2 = -30;
    // The full redraw divides the eye distance by the group scale.
    auto fullRedraw = [&](float factor) {
        View3DFactor = factor;
        CurEntity = &e;
        EXPECT_TRUE(ComputeEntityScreen());
        View3DFactor = 2000;
        return EntScreen;
    };
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        GroupScale[0] = scale;
        const std::array<float, 4> own = screenOf(e);
        // Multiplying by the scale cancels that division: at scale 2 the full redraw gets 4000,
        // halves it to 2000, and must then agree with the incremental draw.
        const std::array<float, 4> same = fullRedraw(2000 * scale);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(own[i], same[i], 1e-3);
        // At scale 1 the two eye distances coincide, so a difference can be asked for at scale 2
        // alone, where the full redraw works with 1000 instead of 2000.
        if (scale != 1) {
            EXPECT_GT(std::fabs(own[3] - fullRedraw(2000)[3]), 1);
        }
    }
}

TEST_F(Incremental, PerspectiveCircleIsASquareAroundItsTurnedCentre) {
    Is3DView = 1;
    View3DElevation = 150;
    View3DFactor = 2000;
    // The record's box is 40 wide but 20 high. The half-width comes from x and is used both ways,
    // so the expected square runs from y 240 to 280, not from 250 to 270.
    TDrawEntity& circle = add(2, 20, 250, 60, 270);   // centre (40, 260), half-width 20
    TDrawEntity& box = add(1, 0, 0, 0, 0);
    // Turned by 90 degrees about the paper's lower-left corner (0, 297), the
    // centre lies at (-37, 257); the box around it is not turned.
    for (auto [rotation, x1, y1, x2, y2] : {std::tuple{0.0f, 20.0f, 240.0f, 60.0f, 280.0f},
                                             std::tuple{450.0f, -57.0f, 237.0f, -17.0f, 277.0f}}) {
        SCOPED_TRACE(rotation);
        View3DRotation = rotation;
        const std::array<float, 4> own = screenOf(circle);
        // The box's corners are already turned by hand. With the rotation at 0 they pass through
        // elevation and perspective alone; otherwise they would be turned twice.
        View3DRotation = 0;
        box.X1 = x1, box.Y1 = y1, box.X2 = x2, box.Y2 = y2;
        const std::array<float, 4> square = screenOf(box);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(own[i], square[i], 1e-3);
    }
}

TEST_F(Incremental, WithoutAnEyeDistanceThePointsStayTurned) {
    Is3DView = 1;
    View3DRotation = 450, View3DElevation = 150;
    View3DFactor = 0;   // every perspective denominator is 0
    TDrawEntity& e = add(1, 40, 260, 60, 270);
    e.Z2 = -10;
    // The first end is the (40, 260) of the circle test and lands at (-37, 257). The second is
    // (60, -27) from the corner, turns to (-27, -60) and so lands at (-27, 237). Neither the
    // elevation nor the depth of -10 shows in the result.
    const std::array<float, 4> at = screenOf(e);
    EXPECT_NEAR(at[0], -37, 1e-3);
    EXPECT_NEAR(at[1], 257, 1e-3);
    EXPECT_NEAR(at[2], -27, 1e-3);
    EXPECT_NEAR(at[3], 237, 1e-3);
    // The full redraw has no position for it.
    CurEntity = &e;
    EXPECT_FALSE(ComputeEntityScreen());
}

TEST_F(Incremental, PenAndBrushWhereTheyDifferFromTheFullRedraw) {
    struct Case {
        const char* what;
        std::function<void(TDrawEntity&)> entity;
        // Each reader turns one pen or brush property into an integer, so that styles, colours and
        // the presence of a picture fit the same two expected fields.
        std::function<int64_t(const TCanvas&)> read;
        int64_t incremental, full;
    };
    auto penStyle = [](const TCanvas& c) { return int64_t(c.Pen.Style); };
    auto penMode = [](const TCanvas& c) { return int64_t(c.Pen.Mode); };
    auto brushColour = [](const TCanvas& c) { return int64_t(c.Brush.Color); };
    auto brushStyle = [](const TCanvas& c) { return int64_t(c.Brush.Style); };
    auto brushPicture = [](const TCanvas& c) { return int64_t(!c.Brush.Bitmap.Empty()); };
    // Returns the function that prepares the record, with the render mode bound into it. The shade
    // case calls that function itself and then changes Pattern as well.
    auto auxiliary3D = [](uint8_t mode) {
        return [mode](TDrawEntity& e) { Is3DView = 1, Render3DMode = mode, e.LineType = 13; };
    };
    const Case cases[] = {
        {"negative line type, taken by its size by both", [](TDrawEntity& e) { e.LineType = -2; }, penStyle, psDash, psDash},
        {"negative fill colour", [](TDrawEntity& e) { e.FillColour = -5; }, brushColour, int64_t(TColor(-5)), 0x123456},
        {"grey entity's brush", [](TDrawEntity& e) { GreyOtherLayers = 1, e.Layer = 1, e.BrushStyle = 1; },
         brushColour, clNone, 0x808080},
        {"grey entity's pen mode", [](TDrawEntity& e) { GreyOtherLayers = 1, e.Layer = 1, e.BrushStyle = 1; },
         penMode, pmXor, pmCopy},
        {"shade colour of an auxiliary line",
         [&](TDrawEntity& e) { auxiliary3D(2)(e), e.Pattern = 0x00FF00; }, brushColour, 0x00FF00, clNone},
        {"auxiliary line in hidden-line mode", auxiliary3D(1), brushColour, 0x0000FF, clNone},
        {"brush style of an auxiliary line in hidden-line mode", auxiliary3D(1), brushStyle, bsSolid, bsClear},
        {"plain brush of an elliptical arc", [](TDrawEntity& e) { e.Kind = 13, e.BrushStyle = 5; }, brushStyle,
         bsCross, bsSolid},
        {"pattern brush of an elliptical arc", [](TDrawEntity& e) { e.Kind = 13, e.Pattern = 3; }, brushPicture, 1, 0},
        {"draw mode 9", [](TDrawEntity& e) { e.BrushStyle = 1, e.DrawMode = 9; }, penMode, pmMask, pmCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool full : {false, true}) {
            fresh();
            // Preset values reveal what a setup leaves alone. An expected 0x123456 means that the
            // full redraw did not touch the brush colour for a negative fill, and pmXor that the
            // incremental setup did not touch the grey entity's pen mode.
            canvas.Pen.Style = psDot, canvas.Pen.Mode = pmXor;
            canvas.Brush.Color = 0x123456, canvas.Brush.Style = bsSolid, canvas.Brush.Bitmap = TBitmap();
            TDrawEntity& e = add(1, 10, 10, 50, 50);
            // Set before the case's own changes so that they can replace it. It is the blue
            // expected of the auxiliary line in hidden-line mode, while the shade case must show
            // the green of Pattern instead.
            e.FillColour = 0x0000FF;
            c.entity(e);
            CurEntity = &e;
            full ? SetUpEntityAttributes(surface) : SetUpIncrementalAttributes(incremental);
            EXPECT_EQ(c.read(canvas), full ? c.full : c.incremental) << (full ? "full redraw" : "incremental");
        }
    }
}

TEST_F(Incremental, CacheCanvasTakesTheScreensPenAndBrush) {
    // Makes the cache canvas start out with values of its own, so that the equal pen and font
    // colour below have to come from the setup and not from matching defaults.
    cacheCanvas.Pen.Mode = pmXor, cacheCanvas.Font.Color = 0x777777;
    TDrawEntity& e = add(5, 10, 10, 50, 0);
    // Sets colour, line type, width, fill, brush style and draw mode together, so that a property
    // copied to one canvas alone would show up as a difference.
    e.Colour = PickColour, e.LineType = 2, e.Width = 3, e.FillColour = 0x00FF00, e.BrushStyle = 5, e.DrawMode = 9;
    CurEntity = &e;
    SetUpIncrementalAttributes(incremental);
    EXPECT_EQ(cacheCanvas.Pen, canvas.Pen);
    EXPECT_EQ(cacheCanvas.Font.Color, canvas.Font.Color);
    EXPECT_EQ(cacheCanvas.Brush.Color, canvas.Brush.Color);
    EXPECT_EQ(cacheCanvas.Brush.Style, canvas.Brush.Style);
    EXPECT_FALSE(cacheCanvas.Brush.Bitmap.Empty());   // the selection hatch
    EXPECT_TRUE(cacheCanvas.Brush.Bitmap.image == canvas.Brush.Bitmap.image);
}

// As the full redraw: a line whose ends round to one pixel is left out, one
// a pixel long is drawn.
TEST_F(Incremental, LinesWhoseEndsRoundToOnePixelAreLeftOut) {
    struct Case {
        const char* what;
        float x1, x2;
        // What counts is the pixels the ends fall on, not the length: 10.2 to 10.4 gives 10 and 10
        // and is left out, while 10.2 to 11.1, only 0.9 long, gives 10 and 11 and is drawn.
        bool drawn;
    };
    const Case cases[] = {
        {"ends round to one pixel", 10.2f, 10.4f, false},
        {"shorter than a pixel, ends on two pixels", 10.2f, 11.1f, true},
        {"one pixel long", 10, 11, true},
        {"one and a half pixels", 10, 11.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TDrawEntity& e = addNew(1, c.x1, 20, c.x2, 20);
        drawNew();
        EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), c.drawn ? 1u : 0u);
        // A line that is left out still loses its mark; it counts as dealt with and does not wait
        // for the next draw.
        EXPECT_EQ(e.DrawState, 0);
    }
}

TEST_F(Incremental, LineIsClippedOnTheScreenAndWholeInTheCache) {
    MemoryPriority = 0, BackMargin = 0.5f;   // the cache keeps a margin of 200 x 150
    BackOffsetX[1] = 200, BackOffsetY[1] = 150;
    // Wherever the view stands, the cache places the line alike.
    for (auto [zoom, originX] : {std::pair{1.0f, 0.0f}, std::pair{4.0f, 300.0f}}) {
        SCOPED_TRACE(zoom);
        fresh();
        // Comes after fresh() so that the margin holds for this pass whatever fresh() resets.
        MemoryPriority = 0, BackMargin = 0.5f;
        BackOffsetX[1] = 200, BackOffsetY[1] = 150;
        Zoom = zoom, ViewOriginX = originX;
        addNew(1, -5000, 100, 5000, 100);
        drawNew();
        const auto moves = ofOp(TMetaOp::MoveTo), lines = ofOp(TMetaOp::LineTo);
        ASSERT_EQ(lines.size(), 1u);
        // The line is cut to the 800 pixels of the screen. Its y is 100 * zoom plus the margin of
        // 150: 250 at zoom 1 and 550 at zoom 4.
        EXPECT_EQ(moves.back()->Args, (std::vector<int>{0, int(100 * zoom) + 150}));
        EXPECT_EQ(lines[0]->Args, (std::vector<int>{800, int(100 * zoom) + 150}));
        const auto cacheMoves = cacheOf(TMetaOp::MoveTo), cacheLines = cacheOf(TMetaOp::LineTo);
        ASSERT_EQ(cacheLines.size(), 1u);
        // The cache has a zoom of 0.5 and adds the same margin: -5000 * 0.5 + 200 = -2300, 5000 *
        // 0.5 + 200 = 2700 and 100 * 0.5 + 150 = 200. The ends lie far outside the bitmap because
        // no clipping is done here.
        EXPECT_EQ(cacheMoves.back()->Args, (std::vector<int>{-2300, 200}));
        EXPECT_EQ(cacheLines[0]->Args, (std::vector<int>{2700, 200}));
    }
}

TEST_F(Incremental, ArcPieceOfAChainKeepsItsRaisedEndAngle) {
    TDrawEntity& arc = addNew(5, 100, 100, 50, 1);   // centre (100, 100), radius 50, forward
    // The sign of FillColour links the pieces: a negative value means that more of the chain
    // follows, a positive one closes it, and the closing piece brings the polyline out.
    arc.Z1 = 350, arc.Z2 = 10, arc.FillColour = -1;
    addNew(1, 149, 91, 160, 80).FillColour = 1;
    drawNew();
    // An end angle below the start is raised by a full turn, 10 + 360 = 370, so that the forward
    // arc runs from 350 through 0. The raised value remains in the record after the draw.
    EXPECT_FLOAT_EQ(arc.Z2, 370);
    const auto polylines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    const std::vector<TPoint> pts = RecordPoints(*polylines[0]);
    // The polyline has a fixed length of 7201 points; the places after the last real point repeat
    // it, as index 7200 shows.
    ASSERT_EQ(pts.size(), 7201u);
    EXPECT_EQ(pts[0], (TPoint{149, 109}));    // 350 degrees
    // Five points on from 350 degrees is 360, so the arc advances by 2 degrees a point.
    EXPECT_EQ(pts[5], (TPoint{150, 100}));    // 360
    EXPECT_EQ(pts[11], (TPoint{149, 91}));    // 370, the end point
    EXPECT_EQ(pts[13], (TPoint{160, 80}));
    EXPECT_EQ(pts[7200], (TPoint{160, 80}));
}

TEST_F(Incremental, ChainOfFortyPiecesIsOnePolyline) {
    // In the cache's own view, or at twice its zoom: there the chain's pixels,
    // scaled into the cache, would round other than a repaint of its view, so
    // the cache is marked stale instead.
    for (const bool cachesView : {false, true}) {
        SCOPED_TRACE(cachesView);
        fresh();
        // The cache's zoom is half the default one, so in its own view the expected pixels are
        // half the coordinates. These are all even, which makes the integer division exact.
        const int div = cachesView ? 2 : 1;
        if (cachesView) Zoom = DrawingCacheZoom[1];
        std::vector<TPoint> want;
        for (int i = 0; i < 40; ++i) {
            const float x = 10.0f + 4 * i, y = i % 2 ? 30.0f : 20.0f;
            // A zigzag between y 20 and y 30 in which each piece starts where the one before it
            // ended. Pieces 0 to 38 carry -1 to -39 and the last carries 40, which closes the
            // chain.
            addNew(1, x, y, x + 4, i % 2 ? 20.0f : 30.0f).FillColour = i < 39 ? -(i + 1) : 40;   // as a polyline numbers them
            want.push_back(TPoint{int(x) / div, int(y) / div});
        }
        want.push_back(TPoint{170 / div, 20 / div});
        drawNew();
        EXPECT_TRUE(ofOp(TMetaOp::LineTo).empty());
        const auto screen = ofOp(TMetaOp::Polyline), cache = cacheOf(TMetaOp::Polyline);
        ASSERT_EQ(screen.size(), 1u);
        const std::vector<TPoint> pts = RecordPoints(*screen[0]);
        ASSERT_EQ(pts.size(), 7201u);
        // Forty pieces give 41 points; from index 40 on, the last one, (170, 20) over div, is
        // expected. ASSERT stops at the first wrong point instead of reporting thousands.
        for (size_t i = 0; i < pts.size(); ++i) ASSERT_EQ(pts[i], want[std::min(i, want.size() - 1)]) << i;
        EXPECT_EQ(CacheBitmapStale, cachesView ? 0 : 1);
        ASSERT_EQ(cache.size(), cachesView ? 1u : 0u);
        if (cachesView) EXPECT_EQ(RecordPoints(*cache[0]), pts);
        EXPECT_EQ(ChainOpen, 0);
    }
}

TEST_F(Incremental, OpenChainCarriesOverToTheNextCall) {
    for (int i = 0; i < 3; ++i) addNew(1, 10.0f + 10 * i, 10, 20.0f + 10 * i, 20).FillColour = -1;
    drawNew();
    // With no closing piece the chain stays open after the call and nothing is painted, although
    // three pieces were collected.
    EXPECT_EQ(ChainOpen, 1);
    EXPECT_TRUE(ofOp(TMetaOp::Polyline).empty());

    // The next call draws the last piece from the points collected in it alone.
    TDrawEntity& last = addNew(1, 40, 10, 50, 20);
    last.FillColour = 1;
    drawNew();
    const auto polylines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    const std::vector<TPoint> pts = RecordPoints(*polylines[0]);
    EXPECT_EQ(pts[0], (TPoint{40, 10}));
    EXPECT_EQ(pts[1], (TPoint{50, 20}));
    EXPECT_EQ(pts[7200], (TPoint{50, 20}));
    EXPECT_EQ(ChainOpen, 0);

    // A last piece with no chain open (a polyline of one segment) is a chain of its own.
    TDrawEntity& stray = addNew(1, 60, 10, 70, 20);
    stray.FillColour = 1;
    drawNew();
    const auto all = ofOp(TMetaOp::Polyline);
    // Operations add up over the calls of one test, so index 0 is still the chain closed above and
    // index 1 is the one-piece chain.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(RecordPoints(*all[1])[0], (TPoint{60, 10}));
    EXPECT_EQ(RecordPoints(*all[1])[1], (TPoint{70, 20}));
    EXPECT_EQ(stray.DrawState, 0);
}

TEST_F(Incremental, WithoutAValidCacheBitmapTheCacheIsStale) {
    struct Case {
        const char* what;
        uint8_t valid;
        bool shown;
        // The cache turns stale when a drawn line could not be entered in it. With nothing shown
        // the bitmap has missed nothing, so the flag stays 0 even without a valid cache.
        uint8_t stale;
    };
    const Case cases[] = {
        {"valid cache", 1, true, 0},
        {"no valid cache", 0, true, 1},
        {"no valid cache, nothing shown", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        DrawingCacheValid[1] = c.valid;
        addNew(1, 10, 10, 100, 10);
        GroupVisible[1][0] = c.shown;
        drawNew();
        EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), c.shown ? 1u : 0u);
        EXPECT_EQ(cacheOf(TMetaOp::LineTo).size(), c.valid && c.shown ? 1u : 0u);
        EXPECT_EQ(CacheBitmapStale, c.stale);
    }
}

namespace {

// A drawing painted fit to paper on a real picture, which makes its cache bitmap.
class IncrementalPixels : public RepaintFixture {
protected:
    void SetUp() override {
        RepaintFixture::SetUp();
        ScaleDenominator = 100;
    }
    // Asks for a rebuilt view and paints it. With fit set, the paint also brings the cache bitmap
    // up to date, which the pixel test uses both for its starting picture and for its reference.
    void repaint(bool fit) {
        ViewRebuild = 1;
        FitToPaper = fit;
        FullRepaint(target);
    }
};

}  // namespace

TEST_F(IncrementalPixels, NewLinesInTheCacheAsAFitToPaperRepaintDrawsThem) {
    add(1, 1000, 1000, 30000, 20000);
    repaint(true);
    // copy() detaches the pixels, so that later drawing into the cache bitmap cannot change this
    // picture.
    const QImage before = DrawingCacheBitmap[1]->image.copy();
    // Zoomed in on part of the paper; the new lines reach beyond the view.
    Zoom = Zoom * 3, ViewOriginX = 5000, ViewOriginY = 4000;
    repaint(false);
    for (auto [x1, y1, x2, y2] : {std::array{3000.0f, 5000.0f, 39000.0f, 6100.0f},
                                  std::array{8000.0f, 2000.0f, 8300.0f, 27000.0f},
                                  std::array{6000.0f, 9000.0f, 12000.0f, 4500.0f}}) {
        TDrawEntity& e = add(1, x1, y1, x2, y2);
        // Marked by hand after the zoomed repaint, so the incremental draw below is what brings
        // these lines into the cache.
        e.DrawState = -1;
    }
    IncrementalSurface s;
    s.Screen = RenderSurface{back.Canvas(), &painter, 800, 600, back.Width(), back.Height()};
    s.Cache = DrawingCacheBitmap[1]->Canvas();
    IncrementalDraw(s);
    const QImage updated = DrawingCacheBitmap[1]->image.copy();
    // Shows that the incremental draw did write to the cache; the final comparison alone would not
    // say which step had put the lines there.
    EXPECT_NE(updated, before);

    // Back to the paper's origin and fitted again, the full repaint draws all four lines anew. The
    // comparison is exact, so a line one pixel off in the cache fails it.
    ViewOriginX = ViewOriginY = 0;
    repaint(true);
    EXPECT_EQ(updated, DrawingCacheBitmap[1]->image);
}

TEST_F(Incremental, FaceEdgeOfA3DViewTakesItsOwnPenOnBothCanvases) {
    struct Case {
        const char* what;
        uint8_t mode;
        TColor back, colour;
        int32_t fill;
        // The picked edge must show PickColour although its fill is green. In the other case black
        // on a black background must stay 0, with no change for contrast.
        TColor want;
    };
    const Case cases[] = {
        {"picked, hidden lines", 1, clWhite, PickColour, 0x00FF00, PickColour},
        {"fill colour 0 in wireframe", 0, 0, clBlack, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Is3DView = 1, ViewDistanceInfinite = 1, View3DElevation = 150, Render3DMode = c.mode;
        BackColour = c.back;
        TDrawEntity& e = addNew(1, 10, 10, 50, 10);
        e.PolyIndex = -1, e.Colour = c.colour, e.FillColour = c.fill;
        drawNew();
        // Reads the pens as the draw left them, so this holds as long as the draw does not restore
        // them afterwards.
        EXPECT_EQ(canvas.Pen.Color, c.want);
        EXPECT_EQ(cacheCanvas.Pen.Color, c.want);
        EXPECT_EQ(cacheCanvas.Pen.Style, psSolid);
    }
}

TEST_F(Incremental, EllipticalArcEdgeTurnsByTheRotationInItsText) {
    // The text is the rotation in thousandths of a degree: 90000 is 90 degrees and takes the arc's
    // first point from (150, 100), one radius right of the centre, to (100, 50) above it. Text
    // that is not a number counts as no rotation.
    for (auto [text, want] : {std::pair{"90000", TPoint{100, 50}}, std::pair{"no number", TPoint{150, 100}}}) {
        SCOPED_TRACE(text);
        fresh();
        TDrawEntity& e = addNew(13, 100, 100, 50, 0.5f);   // centre, radius 50, ratio 0.5
        e.PolyIndex = -1, e.Text = text, e.Pattern = 0;
        drawNew();
        EXPECT_EQ(PolyPoints[0], want);
    }
}
