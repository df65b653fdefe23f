// Dimensions and area-table marks: value text, placement, what the redraw
// writes back, end marks.
#include <cmath>
#include "render/dimensions.h"
#include "render/render_settings.h"
#include "render_fixture.h"

namespace {

// Dimensions keep their text height in LineType, and a redraw writes the angle, value text and
// text position back into the entity. The tests therefore look at both the records and the entity.
// The mark sizes set here, 3 long and 2 wide, put the barbs 3 pixels back from the tip and 1 to
// each side.
class DimensionRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        sya_l = 3;
        sya_w = 2;
    }
    // Text height 10 pixels at the fixture's 1:1 view.
    TDrawEntity& dim(float x1, float y1, float x2, float y2, uint8_t kind = 8) {
        TDrawEntity& e = add(kind, x1, y1, x2, y2);
        e.LineType = 10;
        e.Text = "";
        return e;
    }
};

}  // namespace

// Larger numbers get no second comma, so 1234567 becomes "1234,567". The last group keeps its
// zeros: 1005 is "1,005".
TEST(DimensionValue, OneCommaBeforeTheLastThreeDigits) {
    const std::pair<long double, const char*> cases[] = {
        {0, "0"},         {7, "7"},           {999, "999"},          {1000, "1,000"},
        {1005, "1,005"},  {1234, "1,234"},    {2500, "2,500"},       {999999, "999,999"},
        {1234567, "1234,567"}, {1e12L, "1000000000,000"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(DimensionValueText(n), text) << double(n);
}

TEST_F(DimensionRender, HorizontalValueCentredAboveTheLine) {
    ScaleDenominator = 10;   // 2500 world units are 250 pixels
    TDrawEntity& e = dim(500, 1000, 3000, 1000);
    e.LineType = 50;         // 5 pixels
    // A stale angle, which the redraw must replace with 0 for a horizontal line.
    e.Pattern = 33;
    draw();
    EXPECT_EQ(e.Pattern, 0);
    EXPECT_EQ(e.Text, "2,500");
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(RecordPoints(*lines[0]), (std::vector<TPoint>{{50, 100}, {300, 100}}));
    EXPECT_EQ(lines[0]->Pen.Style, psSolid);
    const auto texts = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    const TMetaRecord& t = *texts[0];
    EXPECT_EQ(t.Text(), "2,500");
    const int w = widthOf(t);
    // The line runs from pixel 50 to 300, so its middle is 175 and the text starts half its width
    // before that. Its top is one text height above the line: 100 - 5 = 95.
    EXPECT_EQ(t.Args, (std::vector<int>{int(std::nearbyint(175 - w / 2.0)), 95}));
    EXPECT_EQ(t.Font().Color, TColor(0x008080));
    EXPECT_EQ(t.Font().Log.lfHeight, 5);
    EXPECT_EQ(t.Font().Log.lfEscapement, 0);
    EXPECT_EQ(t.Font().Log.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(t.Brush.Style, bsClear);
    // The position is stored in world units, hence the factor 10. Z2 is the height of the line
    // itself, 1000, and not the text's top, which would be 950.
    EXPECT_FLOAT_EQ(e.Z1, float(10 * (175 - w / 2.0)));
    EXPECT_FLOAT_EQ(e.Z2, 1000);
    EXPECT_EQ(TextFontName, "ＭＳ ゴシック");
}

// A vertical dimension shows the y difference left of the line, turned 90
// degrees; one drawn downward is stored upward from its first redraw on.
TEST_F(DimensionRender, VerticalIsStoredUpward) {
    struct Case {
        const char* what;
        float y1, y2;
    };
    for (const Case c : {Case{"first point below", 300, 100}, Case{"first point above", 100, 300}}) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        // The records of the case before are dropped, so the counts below belong to this case
        // alone.
        mf.Clear();
        TDrawEntity& e = dim(100, c.y1, 100, c.y2);
        draw();
        EXPECT_EQ(e.Pattern, 90) << c.what;
        // Whichever end was given first, the lower one is stored as the first point, so the text
        // reads upward in both cases.
        EXPECT_EQ(e.Y1, 300) << c.what;
        EXPECT_EQ(e.Y2, 100) << c.what;
        EXPECT_EQ(e.Text, "200") << c.what;
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        const int w = widthOf(*texts[0]);
        // The escapement is in tenths of a degree, so 900 is the 90 stored in Pattern.
        EXPECT_EQ(texts[0]->Font().Log.lfEscapement, 900) << c.what;
        // Turned text starts half its width below the middle, at 200 + w / 2, and sits one text
        // height left of the line: 100 - 10 = 90.
        EXPECT_EQ(texts[0]->Args, (std::vector<int>{90, int(std::nearbyint(200 + w / 2.0))})) << c.what;
        EXPECT_FLOAT_EQ(e.Z1, 100) << c.what;
        EXPECT_FLOAT_EQ(e.Z2, float(200 + w / 2.0)) << c.what;
    }
}

TEST_F(DimensionRender, AlignedShowsTheTrueLengthAtItsAngle) {
    BackOffsetX[1] = 20, BackOffsetY[1] = 10;
    TDrawEntity& e = dim(100, 300, 300, 100);
    draw();
    EXPECT_EQ(e.Pattern, 45);
    // The length is 200 times the square root of 2, or 282.8, rounded to 283.
    EXPECT_EQ(e.Text, "283");
    const auto texts = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    const int w = widthOf(*texts[0]);
    const double a = 45 * M_PI / 180;
    EXPECT_EQ(texts[0]->Font().Log.lfEscapement, 450);
    // From the middle (200, 200) the start goes back half the text width along the line, then 10
    // pixels away from it at a right angle. The background offset is added after rounding.
    EXPECT_EQ(texts[0]->Args, (std::vector<int>{int(std::nearbyint(200 - std::cos(a) * w / 2 - std::sin(a) * 10)) + 20,
                                                int(std::nearbyint(200 + std::sin(a) * w / 2 - std::cos(a) * 10)) + 10}));
    // The stored position has neither the 10-pixel step nor the background offset; it is the point
    // on the line where the text begins.
    EXPECT_NEAR(e.Z1, 200 - std::cos(a) * w / 2, 1e-3);
    EXPECT_NEAR(e.Z2, 200 + std::sin(a) * w / 2, 1e-3);
}

TEST_F(DimensionRender, WhatIsLeftOut) {
    struct Case {
        const char* what;
        uint8_t kind, marks;
        TColor colour;
        int lineType;
        float y;              // of both points
        // Two marks give two ellipses as dots, four strokes as open arrows or two polygons as
        // filled ones. A missing colour removes the line but keeps text and marks. A text of one
        // pixel removes the marks too. At y = 10 a text 10 high would begin at row 0 and is
        // dropped, while the dots stay.
        size_t lines, texts, ellipses, strokes, polygons;
    };
    const Case cases[] = {
        {"dots", 8, 0, clBlack, 10, 100, 1, 1, 2, 0, 0},
        {"open arrows", 8, 1, clBlack, 10, 100, 1, 1, 0, 4, 0},
        {"filled arrows", 8, 2, clBlack, 10, 100, 1, 1, 0, 0, 2},
        {"no marks beyond 2", 8, 3, clBlack, 10, 100, 1, 1, 0, 0, 0},
        {"area mark never has marks", 10, 0, clBlack, 10, 100, 1, 1, 0, 0, 0},
        {"area mark with arrows set", 10, 1, clBlack, 10, 100, 1, 1, 0, 0, 0},
        {"no colour: no line", 8, 2, clNone, 10, 100, 0, 1, 0, 0, 2},
        {"text of 1 pixel: line only", 8, 0, clBlack, 1, 100, 1, 0, 0, 0, 0},
        {"value at row 0 left out", 8, 0, clBlack, 10, 10, 1, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        mf.Clear();
        sunpoya = c.marks;
        TDrawEntity& e = dim(100, c.y, 300, c.y, c.kind);
        e.Colour = c.colour;
        e.LineType = c.lineType;
        draw();
        EXPECT_EQ(ofOp(TMetaOp::Polyline).size(), c.lines) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::TextOut).size(), c.texts) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Ellipse).size(), c.ellipses) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), c.strokes) << c.what;
        EXPECT_EQ(ofOp(TMetaOp::Polygon).size(), c.polygons) << c.what;
        if (c.lines) {
            // A dotted line tells an area mark, kind 10, from a dimension. The check sits behind
            // the line count because without a colour there is no polyline to index.
            EXPECT_EQ(ofOp(TMetaOp::Polyline)[0]->Pen.Style, c.kind == 10 ? psDot : psSolid) << c.what;
        }
        EXPECT_EQ(e.Pattern, 0) << c.what;
        // The value is stored even where it is not drawn.
        if (c.lineType > 1) {
            EXPECT_EQ(e.Text, "200") << c.what;
        }
    }
}

TEST_F(DimensionRender, EndMarksPointOutward) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        // For a tip at (100, 100) and a line running right, the barbs lie at x = 103 and y = 101
        // and 99: they trail towards the middle, so the tip points outward.
        std::vector<TPoint> first, second;   // tip, barb, barb
    };
    const Case cases[] = {
        {"left to right", 100, 100, 300, 100, {{100, 100}, {103, 101}, {103, 99}}, {{300, 100}, {297, 101}, {297, 99}}},
        {"right to left", 300, 100, 100, 100, {{300, 100}, {297, 101}, {297, 99}}, {{100, 100}, {103, 101}, {103, 99}}},
        {"upward", 100, 300, 100, 100, {{100, 300}, {101, 297}, {99, 297}}, {{100, 100}, {101, 103}, {99, 103}}},
        // Turned upward by this draw, it is drawn from the ends it turns to.
        {"downward, first redraw", 100, 100, 100, 300, {{100, 300}, {101, 297}, {99, 297}}, {{100, 100}, {101, 103}, {99, 103}}},
    };
    sunpoya = 2;
    for (const Case& c : cases) {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        mf.Clear();
        dim(c.x1, c.y1, c.x2, c.y2);
        draw();
        const auto polys = ofOp(TMetaOp::Polygon);
        ASSERT_EQ(polys.size(), 2u) << c.what;
        // The polygons come in the order of the stored points, so a downward dimension, whose ends
        // are swapped, has its lower mark first.
        EXPECT_EQ(RecordPoints(*polys[0]), c.first) << c.what;
        EXPECT_EQ(RecordPoints(*polys[1]), c.second) << c.what;
        EXPECT_EQ(polys[0]->Pen.Color, TColor(0x008000)) << c.what;
        EXPECT_EQ(polys[0]->Brush.Style, bsSolid) << c.what;
    }
}

TEST_F(DimensionRender, DotsAndValueStayVisibleOnTheirBackground) {
    // The value's usual colour is this same 0x008080, so it would vanish without the switch.
    BackColour = 0x008080;   // olive: the value turns white
    dim(100, 100, 300, 100);
    draw();
    ASSERT_EQ(ofOp(TMetaOp::TextOut).size(), 1u);
    EXPECT_EQ(ofOp(TMetaOp::TextOut)[0]->Font().Color, clWhite);
    mf.Clear();
    BackColour = 0x808080;   // grey: the dots turn white
    // Zoom and ScaleDenominator are raised together, so their ratio stays 1 and the first end
    // stays at pixel 100. A radius of 3 then gives the box from 97 to 103.
    Zoom = 20;               // dot radius 0.3 x 10
    ScaleDenominator = 20;
    draw();
    const auto dots = ofOp(TMetaOp::Ellipse);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0]->Pen.Color, clWhite);
    EXPECT_EQ(dots[0]->Brush.Color, clWhite);
    EXPECT_EQ(dots[0]->Args, (std::vector<int>{97, 97, 103, 103}));
}

TEST_F(DimensionRender, ZoomedInDrawsTheVisiblePart) {
    TDrawEntity& across = dim(-1000, 100, 5000, 100);
    // This one lies wholly left of the view, so it is skipped before anything is written back; its
    // old angle and text must survive.
    TDrawEntity& beyond = dim(-1000, 100, -900, 150);
    beyond.Pattern = 77;
    beyond.Text = "old";
    draw();
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // The line is cut to the view, 0 to 800, but the value is still taken from the full length of
    // 6000.
    EXPECT_EQ(RecordPoints(*lines[0]), (std::vector<TPoint>{{0, 100}, {800, 100}}));
    EXPECT_EQ(across.Text, "6,000");
    EXPECT_EQ(beyond.Pattern, 77);
    EXPECT_EQ(beyond.Text, "old");
}

TEST_F(DimensionRender, NotDrawnIn3DViews) {
    Is3DView = 1;
    View3DElevation = 0;
    TDrawEntity& e = dim(100, 100, 300, 100);
    e.Pattern = 12;
    draw();
    EXPECT_TRUE(drawn().empty());
    // Skipping the drawing must also skip the write-back, so the angle set above remains.
    EXPECT_EQ(e.Pattern, 12);
}

// With no length there is no direction to take an angle from. It must come out as 0, and both open
// arrows are still drawn, two strokes each.
TEST_F(DimensionRender, CoincidentPointsShowZero) {
    TDrawEntity& e = dim(100, 100, 100, 100);
    sunpoya = 1;
    draw();
    EXPECT_EQ(e.Pattern, 0);
    EXPECT_EQ(e.Text, "0");
    EXPECT_EQ(ofOp(TMetaOp::LineTo).size(), 4u);
}
