// Single lines, chains, closed-figure outlines and the snap-point marks.
#include <cmath>
#include "render_fixture.h"

TEST(LineClipping, EdgesInTheirOrder) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool kept;
        float wx1, wy1, wx2, wy2;
    };
    const Case cases[] = {
        {"crossing the left edge", -100, 50, 300, 50, true, 0, 50, 300, 50},
        {"both ends left", -100, 50, -1, 80, false, 0, 0, 0, 0},
        {"both ends below", 10, 301, 50, 400, false, 0, 0, 0, 0},
        {"left, then top", -10, -20, 30, 20, true, 10, 0, 30, 20},
        {"across the whole box", -100, 150, 500, 150, true, 0, 150, 400, 150},
        {"second end beyond the bottom", 100, 100, 100, 500, true, 100, 100, 100, 300},
    };
    for (const Case& c : cases) {
        // ClipSegment writes the clipped ends back into its arguments, so the row is copied first.
        // In "left, then top" the left edge moves the first end from (-10, -20) to (0, -10), and
        // the top edge then moves it on to (10, 0).
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(ClipSegment(x1, y1, x2, y2, 0, 0, 400, 300), c.kept) << c.what;
        // A rejected segment has no ends to compare; the zeros in those rows are only fillers.
        if (!c.kept) continue;
        EXPECT_FLOAT_EQ(x1, c.wx1) << c.what;
        EXPECT_FLOAT_EQ(y1, c.wy1) << c.what;
        EXPECT_FLOAT_EQ(x2, c.wx2) << c.what;
        EXPECT_FLOAT_EQ(y2, c.wy2) << c.what;
    }
}

TEST_F(RenderFixture, SingleLineIsClippedToTheBackImage) {
    surface.PaintWidth = 200;   // right edge at 2 x 200
    add(1, -100, 50, 300, 50);
    add(1, -100, 60, -50, 60);
    draw();
    const auto calls = records();
    // Both records belong to the first line, a move and a stroke. The second line ends at x = -50,
    // wholly left of the image, and must leave no record at all.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Op, TMetaOp::MoveTo);
    EXPECT_EQ(calls[0].Args, (std::vector<int>{0, 50}));
    EXPECT_EQ(calls[1].Args, (std::vector<int>{300, 50}));
}

TEST_F(RenderFixture, MarginIsAddedAfterRounding) {
    // The margin is in whole pixels: 10.5 rounds to 10 and lands on 110, 20.5 rounds to 20 and
    // lands on 120.
    BackOffsetX[1] = 100, BackOffsetY[1] = 50;
    add(1, 10.5f, 11.5f, 20.5f, 20);
    draw();
    const auto calls = records();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Args, (std::vector<int>{110, 62}));   // 10.5 and 11.5 round to even
    EXPECT_EQ(calls[1].Args, (std::vector<int>{120, 70}));
}

TEST_F(RenderFixture, RectangleIsOnePolygon) {
    addPolygon({{10, 10}, {110, 10}, {110, 60}, {10, 60}}, 1);
    // Only the last edge of the figure is given the fill colour, and that is enough for the whole
    // polygon's brush.
    EntitiesOf(DrawingEntities[1]).back().FillColour = 0x0000FF;
    draw();
    const auto polys = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // Each edge contributes its start point only. The polygon closes itself, so the first corner
    // is not repeated at the end.
    EXPECT_EQ(RecordPoints(*polys[0]), (std::vector<TPoint>{{10, 10}, {110, 10}, {110, 60}, {10, 60}}));
    EXPECT_EQ(polys[0]->Brush.Style, bsSolid);
    EXPECT_EQ(polys[0]->Brush.Color, TColor(0x0000FF));
    EXPECT_EQ(polys[0]->Pen.Color, clBlack);
    EXPECT_TRUE(ofOp(TMetaOp::LineTo).empty());
}

TEST_F(RenderFixture, TwoEdgeFigureDrawsNothing) {
    addPolygon({{10, 10}, {110, 10}});
    draw();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(RenderFixture, StretchingDrawsUnfilledEdgesAsLines) {
    // The figure has no fill here, so in this edit state its four edges go out as separate strokes
    // instead of one polygon.
    EditCommand = 14;
    addPolygon({{10, 10}, {110, 10}, {110, 60}, {10, 60}});
    draw();
    EXPECT_TRUE(ofOp(TMetaOp::Polygon).empty());
    EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), 4u);
}

TEST_F(RenderFixture, ArcEdgeContributesItsPointsInItsDirection) {
    for (float direction : {1.0f, 2.0f}) {
        // The old list is freed before its pointer is overwritten, and the records are cleared
        // too, so the second direction sees only its own figure.
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        mf.Clear();
        TDrawEntity& arc = add(5, 100, 100, 50, direction);
        // Members of a figure count down from -1 and the closing member carries the positive
        // count, here -1 and then 2. The arc runs from 0 degrees at (150, 100) to 90 degrees at
        // (100, 50), as y grows downward.
        arc.Z1 = 0, arc.Z2 = 90, arc.PolyIndex = -1;
        TDrawEntity& close = add(1, 100, 50, 150, 100);
        close.PolyIndex = 2;
        draw();
        const auto polys = ofOp(TMetaOp::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        const auto pts = RecordPoints(*polys[0]);
        ASSERT_EQ(pts.size(), 48u);   // 45 + 2 arc points and the line's start
        const TPoint start{150, 100}, end{100, 50};
        EXPECT_EQ(pts[0], direction == 1 ? start : end);
        // Index 46 is the last of the 47 arc points; index 47 is the start of the closing line.
        // Direction 2 gives the same arc points in reverse.
        EXPECT_EQ(pts[46], direction == 1 ? end : start);
    }
}

TEST_F(RenderFixture, ArcAnglesAreNormalisedInTheEntity) {
    TDrawEntity& arc = add(5, 100, 100, 50, 1);
    arc.Z1 = 300, arc.Z2 = 30, arc.PolyIndex = -1;
    add(1, 0, 0, 1, 1).PolyIndex = 2;
    draw();
    // Drawing changes the stored entity: an end angle below the start gets a full turn added, 30 +
    // 360 = 390, so the sweep from 300 is a plain 90 degrees.
    EXPECT_EQ(arc.Z2, 390);
}

TEST_F(RenderFixture, EllipticalArcEdgeTurnsByItsPattern) {
    TDrawEntity& e = add(13, 100, 100, 50, 0.5f);
    // Pattern holds the turn in thousandths of a degree. Unturned, the arc would start at (150,
    // 100), which is radius 50 to the right of the centre.
    e.Z1 = 0, e.Z2 = 90, e.PolyIndex = -1, e.Pattern = 90000;   // 90 degrees
    e.Text = " ";
    add(1, 0, 0, 1, 1).PolyIndex = 2;
    draw();
    const auto polys = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(RecordPoints(*polys[0])[0], (TPoint{100, 50}));   // the end of radius a, turned upward
}

TEST_F(RenderFixture, ChainIsOnePolyline) {
    // Chain members are numbered in FillColour as figure edges are in PolyIndex: negative while
    // the chain goes on, positive on the member that ends it.
    add(1, 10, 10, 50, 10).FillColour = -1;
    add(1, 50, 10, 50, 50).FillColour = -2;
    add(1, 50, 50, 90, 90).FillColour = 3;
    draw();
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(RecordPoints(*lines[0]), (std::vector<TPoint>{{10, 10}, {50, 10}, {50, 50}, {90, 90}}));
    // The end of the chain must reset this state, or the next chain would be taken as a
    // continuation.
    EXPECT_EQ(ChainOpen, 0);
    // A last member without its start (a polyline of one segment) is a chain of its own.
    mf.Clear();
    FreeEntityList(DrawingEntities[1]);
    DrawingEntities[1] = TDList::Init();
    add(1, 50, 50, 90, 90).FillColour = 3;
    draw();
    const auto alone = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(RecordPoints(*alone[0]), (std::vector<TPoint>{{50, 50}, {90, 90}}));
}

TEST_F(RenderFixture, OversizedFigureIsDrawnAsFarAsItFits) {
    // 41 ellipse edges of 181 points each: more than the 7,201 positions.
    for (int i = 0; i < 41; ++i) {
        TDrawEntity& e = add(14, 200, 150, 40, 0.5f);
        // 41 x 181 is 7,421 points. The first 39 ellipses take 7,059 positions, which leaves 142
        // for the fortieth.
        e.PolyIndex = -(i + 1);
        e.Z1 = 0;
    }
    add(1, 10, 10, 20, 20).PolyIndex = 42;
    draw();
    const auto polys = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // Args holds two integers per point, x and y, so a completely filled buffer gives 14,402
    // values.
    EXPECT_EQ(polys[0]->Args.size(), 2u * 7201);
    // The cursor has to return to its idle value even after an overflow, so that the next figure
    // starts afresh.
    EXPECT_EQ(PolyCursor, -1);
}

TEST_F(RenderFixture, SnapMarksOnEndAndMidPoints) {
    struct Case {
        const char* what;
        uint8_t snapEnd, showEnd, snapMid, showMid;
        std::vector<std::vector<int>> squares;
        std::vector<TColor> colours;
    };
    const Case cases[] = {
        {"end points", 1, 1, 0, 0, {{7, 7, 13, 13}, {97, 7, 103, 13}}, {0xFF0000, 0xFF0000}},
        {"end-point snap without display", 1, 0, 0, 0, {}, {}},
        {"mid point", 0, 0, 1, 1, {{52, 7, 58, 13}}, {0x808080}},
    };
    // One line serves all the cases, as each row sets all four switches again. A mark reaches 3
    // pixels either way: the middle of 10 and 100 is 55, hence 52 to 58.
    add(1, 10, 10, 100, 10);
    for (const Case& c : cases) {
        mf.Clear();
        SnapEndpoint = c.snapEnd, ShowEndpoints = c.showEnd, SnapMidpoint = c.snapMid, ShowMidpoints = c.showMid;
        draw();
        const auto squares = ofOp(TMetaOp::Rectangle);
        ASSERT_EQ(squares.size(), c.squares.size()) << c.what;
        for (size_t i = 0; i < squares.size(); ++i) {
            EXPECT_EQ(squares[i]->Args, c.squares[i]) << c.what;
            EXPECT_EQ(squares[i]->Pen.Color, c.colours[i]) << c.what;
            EXPECT_EQ(squares[i]->Brush.Color, c.colours[i]) << c.what;
            EXPECT_EQ(squares[i]->Pen.Mode, pmMask) << c.what;
        }
    }
}

TEST_F(RenderFixture, SnapMarksFollowTheGroupScaleAndStayInside) {
    SnapEndpoint = ShowEndpoints = 1;
    GroupScale[1] = 2;
    TDrawEntity& e = add(1, 10, 10, 100, 10);
    e.Group = 1;
    add(1, 0, 20, 50, 20);   // its first end on the back image's edge
    draw();
    const auto lines = ofOp(TMetaOp::LineTo);
    const auto squares = ofOp(TMetaOp::Rectangle);
    // Four line ends give three marks, since the end at x = 0 gets none. The group scale of 2
    // moves the far end of the first line from (100, 10) to (200, 20), and its square keeps the
    // size of 3 pixels either way.
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_EQ(lines[0]->Args, (std::vector<int>{200, 20}));
    EXPECT_EQ(squares[1]->Args, (std::vector<int>{197, 17, 203, 23}));
    EXPECT_EQ(squares[2]->Args, (std::vector<int>{47, 17, 53, 23}));
}
