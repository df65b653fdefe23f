// The entity frame of the full redraw: clean-up of zero-size shapes, the
// tests an entity passes, and the pen, brush and mode its attributes give.
#include "render_fixture.h"
#include "render/patterns.h"

// The table's entities are all stored first and one draw handles them together. Each outcome is
// read from Step alone: -1 is a shape dropped by the redraw, and an unchanged value is one that
// was left in place.
TEST_F(RenderFixture, ZeroSizeShapesDieAtTheRedraw) {
    struct Case {
        const char* what;
        uint8_t kind;
        // A piece of a closed figure (polyIndex not 0) or of a chain (fill not 0) survives even
        // without length. The row with polyIndex -2 and the row with fill -1 both keep Step 1,
        // while the same line with 0 and 0 goes to -1.
        int32_t polyIndex, fill;
        float x1, y1, x2, y2;
        int32_t step;        // before
        int32_t wantStep;
    };
    // Kinds 1 and 2 count as empty when their two corners coincide, kinds 5, 9, 13 and 14 when X2
    // is 0, whatever Y2 holds. The comparison is exact: an ellipse with X2 0.001 stays. An undone
    // line (Step 7) is dropped too, but one already at Step 0 is not changed to -1.
    const Case cases[] = {
        {"line of length 0", 1, 0, 0, 5, 5, 5, 5, 1, -1},
        {"undone line of length 0", 1, 0, 0, 5, 5, 5, 5, 7, -1},
        {"edge of length 0", 1, -2, 0, 5, 5, 5, 5, 1, 1},
        {"chain member of length 0", 1, 0, -1, 5, 5, 5, 5, 1, 1},
        {"circle with equal corners", 2, 0, 0, 5, 5, 5, 5, 1, -1},
        {"arc of radius 0", 5, 0, 0, 5, 5, 0, 1, 1, -1},
        {"sector of radius 0", 9, 0, 0, 5, 5, 0, 1, 1, -1},
        {"elliptical arc of radius 0", 13, 0, 0, 5, 5, 0, 1, 1, -1},
        {"ellipse of radius 0", 14, 0, 0, 5, 5, 0, 1, 1, -1},
        {"ellipse of radius 0.001", 14, 0, 0, 5, 5, 0.001f, 1, 1, 1},
        {"point", 6, 0, 0, 5, 5, 5, 5, 1, 1},
        {"dead line", 1, 0, 0, 5, 5, 5, 5, 0, 0},
    };
    // The pointers are held across later add calls, so this relies on the store leaving entities
    // where add put them. made[i] belongs to cases[i].
    std::vector<TDrawEntity*> made;
    for (const Case& c : cases) {
        TDrawEntity& e = add(c.kind, c.x1, c.y1, c.x2, c.y2);
        e.PolyIndex = c.polyIndex;
        e.FillColour = c.fill;
        e.Step = c.step;
        made.push_back(&e);
    }
    draw();
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->Step, cases[i].wantStep) << cases[i].what;
}

TEST_F(RenderFixture, OnlyLiveShownEntitiesAreDrawnAndReset) {
    // With the drawing at generation 3, an entity of Step 3 is current and one of Step 4 lies
    // ahead of it, which is what an undo leaves.
    DrawingStep[1] = 3;
    struct Case {
        const char* what;
        int32_t step;
        int32_t lineType;
        uint8_t group, layer;
        int32_t drawState;
        bool drawn;
        int32_t wantState;
    };
    // Not being drawn has two outcomes. A hidden layer or group still clears the mark to 0,
    // whereas an undone entity and a hidden auxiliary line keep their -1. The mark -3 outlasts
    // even a draw that shows the entity.
    const Case cases[] = {
        {"current generation", 3, 1, 0, 0, -1, true, 0},
        {"undone", 4, 1, 0, 0, -1, false, -1},
        {"provisional copy keeps its state", 3, 1, 0, 0, -3, true, -3},
        {"hidden layer is reset, not drawn", 3, 1, 0, 5, -1, false, 0},
        {"hidden group is reset, not drawn", 3, 1, 2, 0, -2, false, 0},
        {"hidden auxiliary line", 3, 13, 0, 0, -1, false, -1},
    };
    LayerVisible[1][0][5] = 0;
    GroupVisible[1][2] = 0;
    HideAuxLines = 1;
    std::vector<TDrawEntity*> made;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each row has a height of its own, so a recorded LineTo can be traced back to the row
        // that caused it.
        const float y = float(10 + 10 * i);
        TDrawEntity& e = add(1, 10, y, 100, y);
        e.Step = c.step, e.LineType = c.lineType, e.Group = c.group, e.Layer = c.layer, e.DrawState = c.drawState;
        made.push_back(&e);
    }
    draw();
    std::vector<int> drawnRows;
    // This inverts the height given above: a line at y 30 gives (30 - 10) / 10 = 2, the third row.
    // It holds only while the view maps one unit to one pixel without an offset.
    for (const auto* r : ofOp(TMetaOp::LineTo)) drawnRows.push_back((r->Args[1] - 10) / 10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const bool drawn = std::find(drawnRows.begin(), drawnRows.end(), int(i)) != drawnRows.end();
        EXPECT_EQ(drawn, cases[i].drawn) << cases[i].what;
        EXPECT_EQ(made[i]->DrawState, cases[i].wantState) << cases[i].what;
    }
}

TEST_F(RenderFixture, OpenFlyoutHidesEveryEntity) {
    TDrawEntity& e = add(1, 10, 10, 100, 10);
    e.DrawState = -1;
    SakujoDlgOpen = 1;
    draw();
    EXPECT_TRUE(drawn().empty());
    // The mark has to outlast the refused draw, or the entity would no longer count as waiting to
    // be drawn once the fly-out closes.
    EXPECT_EQ(e.DrawState, -1);
}

// No drawing takes place here. Each row fills one entity, points CurEntity at it and calls
// SetUpEntityAttributes, then reads the canvas and the painter back.
TEST_F(RenderFixture, PenBrushAndModeTable) {
    struct Case {
        const char* what;
        TColor colour;
        int32_t lineType;
        uint16_t brushStyle;
        int32_t pattern;
        uint16_t drawMode;
        int32_t fill;
        uint8_t kind;
        int32_t polyIndex;
        uint8_t layer;
        TColor back;
        int32_t editCommand;
        // Expected.
        TColor pen;
        TPenStyle penStyle;
        TPenMode mode;
        TBrushStyle brush;
        TColor brushColour;
        // The painter has its own number for the line style beside the pen's: in these rows 1 goes
        // with solid and clear pens, 2 with dots and 3 with dashes.
        uint8_t painterStyle;
        bool hatch;
    };
    constexpr TColor red = 0x0000FF, grey = 0x808080, picked = 0x8000FF;
    // With brush style 2 the background decides the mode: mask on white, copy on black, not-xor
    // for a pen in the background's own colour. With the filled styles DrawMode decides: 0 masks
    // on white but copies on black, 4 masks, 1 and 9 copy. A picked figure loses its outline to
    // the hatch except under edit command 14.
    const Case cases[] = {
        {"unfilled line, white background", 0, 1, 2, 0, 1, 0, 1, 0, 0, clWhite, 0, 0, psSolid, pmMask, bsClear, 0, 1, false},
        {"black on black turns white", 0, 1, 2, 0, 1, 0, 1, 0, 0, 0, 0, clWhite, psSolid, pmCopy, bsClear, 0, 1, false},
        {"pen in the background colour", clWhite, 1, 2, 0, 1, 0, 1, 0, 0, clWhite, 0, clWhite, psSolid, pmNotXor, bsClear, 0, 1, false},
        {"line type 2 is the long dash", 0, 2, 2, 0, 1, 0, 1, 0, 0, clWhite, 0, 0, psDash, pmMask, bsClear, 0, 3, false},
        {"line type -3 is the dot", 0, -3, 2, 0, 1, 0, 1, 0, 0, clWhite, 0, 0, psDot, pmMask, bsClear, 0, 2, false},
        {"auxiliary line dotted", grey, 13, 2, 0, 1, 0, 1, 0, 0, clWhite, 0, grey, psDot, pmMask, bsClear, 0, 2, false},
        {"no colour, no pen", clNone, 1, 2, 0, 1, 0, 1, 0, 0, clWhite, 0, clNone, psClear, pmMask, bsClear, 0, 1, false},
        {"solid fill, mode 0 masks", 0, 1, 1, 0, 0, red, 1, -1, 0, clWhite, 0, 0, psSolid, pmMask, bsSolid, red, 1, false},
        {"solid fill on black copies", 0, 1, 1, 0, 0, red, 1, -1, 0, 0, 0, clWhite, psSolid, pmCopy, bsSolid, red, 1, false},
        {"mode 1 copies", 0, 1, 1, 0, 1, red, 1, -1, 0, clWhite, 0, 0, psSolid, pmCopy, bsSolid, red, 1, false},
        {"mode 4 masks", 0, 1, 1, 0, 4, red, 1, -1, 0, clWhite, 0, 0, psSolid, pmMask, bsSolid, red, 1, false},
        {"mode 9 copies", 0, 1, 1, 0, 9, red, 1, -1, 0, clWhite, 0, 0, psSolid, pmCopy, bsSolid, red, 1, false},
        {"backward diagonal", 0, 1, 3, 0, 1, red, 1, -1, 0, clWhite, 0, 0, psSolid, pmCopy, bsBDiagonal, red, 1, false},
        {"horizontal hatch", 0, 1, 7, 0, 1, red, 1, -1, 0, clWhite, 0, 0, psSolid, pmCopy, bsHorizontal, red, 1, false},
        {"greyed layer, solid fill not painted", red, 1, 1, 0, 1, red, 1, -1, 3, clWhite, 0, grey, psSolid, pmCopy, bsClear, grey, 1, false},
        {"picked filled figure: hatch, no outline", picked, 1, 1, 0, 1, red, 1, -1, 0, clWhite, 0, picked, psClear, pmCopy, bsSolid, red, 1, true},
        {"picked figure while stretching", picked, 1, 1, 0, 1, red, 1, -1, 0, clWhite, 14, picked, psSolid, pmCopy, bsSolid, red, 1, false},
        {"picked single line keeps its look", picked, 1, 1, 0, 1, red, 1, 0, 0, clWhite, 0, picked, psSolid, pmCopy, bsSolid, red, 1, false},
    };
    // Greying is on for the whole table, so a row is grey exactly when its layer is not 4.
    CurrentLayer = 4;
    GreyOtherLayers = 1;
    for (const Case& c : cases) {
        TDrawEntity e;
        e.Text = " ";
        e.Kind = c.kind, e.Colour = c.colour, e.LineType = c.lineType, e.BrushStyle = c.brushStyle;
        e.Pattern = c.pattern, e.DrawMode = c.drawMode, e.FillColour = c.fill, e.PolyIndex = c.polyIndex;
        // A layer of 0 in the table stands for the current layer 4. Only the rows that say 3 are
        // put on another layer and greyed.
        e.Layer = c.layer == 3 ? 3 : 4;
        e.Width = 2;
        BackColour = c.back;
        EditCommand = c.editCommand;
        // Attributes can carry over from one entity to the next, so the brush starts new in each
        // row. Otherwise the hatch of a picked row could show up in the row after it.
        canvas.Brush = TBrush();
        CurEntity = &e;
        SetUpEntityAttributes(surface);
        EXPECT_EQ(canvas.Pen.Color, c.pen) << c.what;
        EXPECT_EQ(canvas.Pen.Style, c.penStyle) << c.what;
        EXPECT_EQ(canvas.Pen.Mode, c.mode) << c.what;
        EXPECT_EQ(canvas.Pen.Width, 2) << c.what;
        EXPECT_EQ(canvas.Brush.Style, c.brush) << c.what;
        // A clear brush with expected colour 0 means the colour does not matter. The greyed row
        // expects a clear brush and yet names grey, so its colour is checked.
        if (c.brush != bsClear || c.brushColour != 0) {
            EXPECT_EQ(canvas.Brush.Color, c.brushColour) << c.what;
        }
        EXPECT_EQ(painter.Style, c.painterStyle) << c.what;
        EXPECT_EQ(painter.Width, 2) << c.what;
        EXPECT_EQ(!canvas.Brush.Bitmap.Empty() && canvas.Brush.Bitmap.image == SelectionHatch().image, c.hatch) << c.what;
    }
}

// The first call leaves a known dash and cross brush behind. The second uses line type 9 and brush
// style 12, which have no entry, and shows which of the two attributes falls back and which one
// stays.
TEST_F(RenderFixture, UnlistedValuesKeepWhatThePreviousEntityLeft) {
    TDrawEntity dashed;
    dashed.Kind = 1, dashed.LineType = 2, dashed.BrushStyle = 5, dashed.DrawMode = 1, dashed.Width = 1;
    TDrawEntity odd = dashed;
    odd.LineType = 9, odd.BrushStyle = 12;
    CurEntity = &dashed;
    SetUpEntityAttributes(surface);
    CurEntity = &odd;
    SetUpEntityAttributes(surface);
    // A line type without a style of its own is solid, so that a redraw of a
    // part of the view draws it as the whole one; the brush stays.
    EXPECT_EQ(canvas.Pen.Style, psSolid);
    EXPECT_EQ(painter.Style, 1);
    EXPECT_EQ(canvas.Brush.Style, bsCross);
}

TEST_F(RenderFixture, PatternBrushTakesTheFillColour) {
    TDrawEntity e;
    // An edge of a closed figure, whose fill the pattern paints.
    e.Kind = 1, e.LineType = 1, e.BrushStyle = 1, e.DrawMode = 1, e.Pattern = 4, e.FillColour = 0x00FF00;
    // A PolyIndex other than 0 makes the line an edge of a figure. With 0, as set further down,
    // the same pattern number makes no brush at all.
    e.PolyIndex = 2;
    CurEntity = &e;
    SetUpEntityAttributes(surface);
    ASSERT_FALSE(canvas.Brush.Bitmap.Empty());
    const QImage& img = canvas.Brush.Bitmap.image;
    EXPECT_EQ(fromQColor(img.pixelColor(3, 3)), TColor(0x00FF00));   // a black pixel of pattern 4
    EXPECT_EQ(fromQColor(img.pixelColor(0, 0)), clWhite);
    EXPECT_EQ(canvas.Brush.Color, TColor(0x00FF00));
    // Greyed: the pattern turns grey.
    GreyOtherLayers = 1;
    e.Layer = 2;
    SetUpEntityAttributes(surface);
    EXPECT_EQ(fromQColor(canvas.Brush.Bitmap.image.pixelColor(3, 3)), TColor(0x808080));
    // A line on its own has no face: the pattern makes no brush, its style is its own.
    GreyOtherLayers = 0;
    e.PolyIndex = 0;
    // The style is cleared first so that the bsSolid found afterwards must come from this call and
    // its BrushStyle 1, not from the calls before.
    SetBrushStyle(canvas, bsClear);
    SetUpEntityAttributes(surface);
    EXPECT_TRUE(canvas.Brush.Bitmap.Empty());
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
}

// The second line differs from the first in group as well as layer. Its group 7 must not grey it,
// because its layer 4 is the current one.
TEST_F(RenderFixture, GreyingComparesTheLayerOnly) {
    GreyOtherLayers = 1;
    CurrentLayer = 4;
    add(1, 10, 10, 100, 10).Layer = 3;
    TDrawEntity& own = add(1, 10, 20, 100, 20);
    own.Layer = 4, own.Group = 7, own.Colour = 0x0000FF;
    draw();
    const auto lines = ofOp(TMetaOp::LineTo);
    // Stops the test before the two records are indexed. They come in the order the entities were
    // added, the foreign layer first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Pen.Color, TColor(0x808080));
    EXPECT_EQ(lines[1]->Pen.Color, TColor(0x0000FF));
}
