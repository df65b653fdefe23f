// Point marks: their size by zoom, each point type, the colour of a dot on
// its own background, the draw rectangle.
#include "render/points.h"
#include "render_fixture.h"

namespace {

class Points : public RenderFixture {
protected:
    // A point as the point tool stores it, at screen pixel (x, y) of a 1:1 view.
    TDrawEntity& point(float x, float y, int32_t type, TColor colour = clBlack) {
        // Dividing by Zoom cancels the view's scale, so the mark lands on pixel (x, y) at any
        // zoom. Zoom must therefore be set before the point is added.
        TDrawEntity& e = add(6, x / Zoom, y / Zoom, x / Zoom, y / Zoom);
        e.LineType = type;
        e.Colour = colour;
        e.FillColour = int32_t(colour);
        e.BrushStyle = 1;
        return e;
    }
};

}  // namespace

TEST(PointSize, UnitAndMarkSizesByZoom) {
    struct Case {
        float zoom, k;
        int a, t;
    };
    // The unit is 2 from just above 0.5 up to 16.6, then a tenth of the zoom, and stays at 6 from
    // zoom 60 on. At 16.7 it drops to 1.67, where 0.3 x 1.67 = 0.501 still rounds to 1.
    const Case cases[] = {
        {0.5f, 1, 1, 0}, {0.51f, 2, 2, 1}, {10, 2, 2, 1}, {16.6f, 2, 2, 1}, {16.7f, 1.67f, 2, 1}, {20, 2, 2, 1},
        {30, 3, 3, 1}, {40, 4, 4, 1}, {50, 5, 4, 2}, {60, 6, 5, 2}, {500, 6, 5, 2},
    };
    for (const Case& c : cases) {
        const float k = PointSizeUnit(c.zoom);
        EXPECT_FLOAT_EQ(k, c.k) << c.zoom;
        // Halves go to the even number: at zoom 50 the unit 5 gives 4.5, which becomes 4, while
        // 1.5 below becomes 2.
        EXPECT_EQ(int(std::nearbyint(0.9L * k)), c.a) << c.zoom;
        EXPECT_EQ(int(std::nearbyint(0.3L * k)), c.t) << c.zoom;
    }
}

TEST_F(Points, EachTypeDrawsItsMark) {
    Zoom = 30;   // k 3: a 3, t 1, diagonals 2, triangle 2 by 1
    struct Case {
        int32_t type;
        TMetaOp op;
        std::vector<std::vector<int>> calls;
    };
    // Around (150, 120) a reach of 3 gives 147 to 153 and 117 to 123. Type 1 is the strokes of
    // type 4 followed by those of type 7, closed shapes repeat their first point, and types 0 and
    // 13 give the same dot as type 3.
    const Case cases[] = {
        {1, TMetaOp::Polyline, {{147, 120, 153, 120}, {150, 117, 150, 123}, {148, 118, 152, 122}, {148, 122, 152, 118}}},
        {2, TMetaOp::Ellipse, {{147, 117, 153, 123}}},
        {3, TMetaOp::Ellipse, {{149, 119, 151, 121}}},
        {4, TMetaOp::Polyline, {{147, 120, 153, 120}, {150, 117, 150, 123}}},
        {5, TMetaOp::Polyline, {{147, 117, 153, 117, 153, 123, 147, 123, 147, 117}}},
        {6, TMetaOp::Polyline, {{150, 117, 152, 121, 148, 121, 150, 117}}},
        {7, TMetaOp::Polyline, {{148, 118, 152, 122}, {148, 122, 152, 118}}},
        {0, TMetaOp::Ellipse, {{149, 119, 151, 121}}},
        {13, TMetaOp::Ellipse, {{149, 119, 151, 121}}},
    };
    for (const Case& c : cases) {
        mf.Clear();
        point(150, 120, c.type);
        draw();
        const auto calls = drawn();
        ASSERT_EQ(calls.size(), c.calls.size()) << c.type;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i]->Op, c.op) << c.type;
            EXPECT_EQ(calls[i]->Args, c.calls[i]) << c.type << " call " << i;
            EXPECT_EQ(calls[i]->Pen.Style, psSolid) << c.type;
        }
        // Clearing the records does not remove the entity; without this step the next case would
        // draw this point as well.
        undoLast();
    }
}

TEST_F(Points, BrushOfCircleDotAndOtherTypes) {
    Zoom = 30;
    struct Case {
        int32_t type;
        uint16_t brushStyle;
        TBrushStyle want;
    };
    // The circle is hollow, the dot solid in the pen colour, other types keep the frame's brush.
    const Case cases[] = {{2, 1, bsClear}, {3, 5, bsSolid}, {0, 5, bsCross}, {13, 1, bsSolid}};
    for (const Case& c : cases) {
        mf.Clear();
        // Replaces the style 1 that the helper stores, before anything is drawn.
        point(150, 120, c.type, 0x0000FF).BrushStyle = c.brushStyle;
        draw();
        const auto calls = ofOp(TMetaOp::Ellipse);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]->Brush.Style, c.want) << c.type;
        // A clear brush paints nothing, so its colour does not matter.
        if (c.want != bsClear) {
            EXPECT_EQ(calls[0]->Brush.Color, TColor(0x0000FF)) << c.type;
        }
        undoLast();
    }
}

TEST_F(Points, DotInTheBackgroundColourIsWhite) {
    struct Case {
        TColor background, colour, wantPen;
    };
    // The first row is the replacement itself. On a white background the dot is white either way,
    // and a colour that differs from the background is kept.
    const Case cases[] = {
        {0x00FF00, 0x00FF00, clWhite},
        {clWhite, clWhite, clWhite},
        {0x00FF00, 0x0000FF, 0x0000FF},
    };
    for (int32_t type : {3, 0}) {
        for (const Case& c : cases) {
            mf.Clear();
            BackColour = c.background;
            point(150, 120, type, c.colour);
            draw();
            const auto calls = ofOp(TMetaOp::Ellipse);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0]->Pen.Color, c.wantPen) << type;
            EXPECT_EQ(calls[0]->Brush.Color, c.wantPen) << type;
            undoLast();
        }
    }
}

TEST_F(Points, OnlyInsideTheDrawRectangle) {
    BackOffsetX[1] = 20, BackOffsetY[1] = 10;
    struct Case {
        float x, y;
        bool drawn;
    };
    // The draw rectangle runs from -20 to 2 x 400 - 20 and -10 to 2 x 300 - 10, edges excluded.
    const Case cases[] = {{-20, 50, false}, {-19.9f, 50, true}, {780, 50, false}, {100, -10, false}, {100, 589, true}};
    // With margins 20 and 10 the limits are 780 and 590, so y = 589 is just inside.
    for (const Case& c : cases) {
        mf.Clear();
        point(c.x, c.y, 4);
        draw();
        // The point's position decides, not the reach of its mark: at x = -20 the right arm would
        // extend past the edge, yet nothing is drawn.
        EXPECT_EQ(!drawn().empty(), c.drawn) << c.x << ", " << c.y;
        undoLast();
    }
}
