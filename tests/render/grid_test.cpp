// Grid counts, the paper frame and its corner mark, and when they are left out.
#include "render_fixture.h"

namespace {
// Each test sets the view, has only the grid and the paper drawn, and counts or inspects the
// recorded calls. Grid and frame both use LineTo and differ by order: grid lines come first, the
// frame last.
class Grid : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ShowGrid = 1;
        GridScaleX = GridScaleY = 100;
        // Larger than the 420 x 297 paper, so that all four frame sides fall inside unless a test
        // moves the view.
        surface.PaintWidth = 500, surface.PaintHeight = 400;
    }
    void drawGrid() { DrawGridAndPaper(surface); }
    size_t count(TMetaOp op) const { return ofOp(op).size(); }
};
}  // namespace

TEST_F(Grid, CountsAndTheCasesLeftOut) {
    struct Case {
        const char* what;
        float spacingX, zoom;
        uint8_t dots;
        int32_t toolMode;
        size_t gridLines, dots_, squares;
    };
    // The frame is always 4 lines; 420 x 297 at spacing 100 gives 4 x 2 steps.
    const Case cases[] = {
        {"line grid", 100, 1, 0, 20, 6, 0, 1},
        {"spacing wider than the paper", 500, 1, 0, 20, 2, 0, 1},
        {"dot grid", 100, 1, 1, 20, 0, 8, 1},
        {"zoom below 0.2", 100, 0.19f, 0, 20, 0, 0, 1},
        {"boundary fill: no line grid, no corner mark", 100, 1, 0, 5, 0, 0, 0},
        {"boundary fill keeps the dots", 100, 1, 1, 5, 0, 8, 0},
    };
    // Spacing 100 fits 4 times into 420 and 2 times into 297: 4 + 2 = 6 lines, or 4 * 2 = 8 dots.
    // Spacing 500 across leaves only the 2 lines of the other direction.
    for (const Case& c : cases) {
        mf.Clear();
        GridScaleX = c.spacingX;
        ScaleDenominator = 1 / c.zoom;   // the paper stays 420 x 297 pixels
        Zoom = c.zoom;
        PointGrid = c.dots;
        ToolMode = c.toolMode;
        drawGrid();
        EXPECT_EQ(count(TMetaOp::LineTo), c.gridLines + 4) << c.what;
        EXPECT_EQ(count(TMetaOp::SetPixel), c.dots_) << c.what;
        EXPECT_EQ(count(TMetaOp::Rectangle), c.squares) << c.what;
    }
}

TEST_F(Grid, GridIsNotXorAndTheFrameInheritsIt) {
    drawGrid();
    const auto lines = ofOp(TMetaOp::LineTo);
    EXPECT_EQ(lines.front()->Pen.Color, clSilver);
    EXPECT_EQ(lines.front()->Pen.Mode, pmNotXor);
    EXPECT_EQ(lines.back()->Pen.Color, TColor(0xFF0000));
    EXPECT_EQ(lines.back()->Pen.Mode, pmNotXor);
    mf.Clear();
    ShowGrid = 0;
    // With the grid off nothing sets the pen mode first, so the frame uses the one already on the
    // canvas.
    canvas.Pen.Mode = pmCopy;
    drawGrid();
    EXPECT_EQ(ofOp(TMetaOp::LineTo).back()->Pen.Mode, pmCopy);
}

TEST_F(Grid, CornerMarkSitsOnTheLowerLeftCorner) {
    ShowGrid = 0;
    BackOffsetX[1] = 10, BackOffsetY[1] = 20;
    drawGrid();
    const auto squares = ofOp(TMetaOp::Rectangle);
    ASSERT_EQ(squares.size(), 1u);
    // The offsets put the corner at (10, 317), and the mark reaches 4 pixels to each side: 6, 313,
    // 14, 321.
    EXPECT_EQ(squares[0]->Args, (std::vector<int>{10 - 4, 297 + 20 - 4, 10 + 4, 297 + 20 + 4}));
    EXPECT_EQ(squares[0]->Brush.Color, TColor(0xFF0000));
    EXPECT_EQ(squares[0]->Brush.Style, bsSolid);
}

TEST_F(Grid, SideOutsideTheBoxIsLeftOutWithItsMark) {
    ShowGrid = 0;
    ViewOriginX = 10;   // the paper's left side lies left of the back image
    drawGrid();
    // The other three sides remain, but the mark goes with the left side because it sits on that
    // side's lower end.
    EXPECT_EQ(count(TMetaOp::LineTo), 3u);
    EXPECT_EQ(count(TMetaOp::Rectangle), 0u);
}

TEST_F(Grid, FrameSeenFromBelowIsRed) {
    ShowGrid = 0;
    Is3DView = 1;
    ViewDistanceInfinite = 1;
    View3DElevation = 600;
    drawGrid();
    EXPECT_EQ(ofOp(TMetaOp::LineTo).front()->Pen.Color, TColor(0x0000FF));
}

TEST_F(Grid, InputPlaneOnlyForANonZeroBox) {
    ShowGrid = 0;
    Is3DView = 1;
    ViewDistanceInfinite = 1;
    View3DElevation = 150;
    drawGrid();
    EXPECT_EQ(count(TMetaOp::Polygon), 0u);
    // The 3D view alone draws no input plane; this flag is needed too.
    ZBoxNonZero = 1;
    InputPlaneHeight = 50;
    drawGrid();
    const auto planes = ofOp(TMetaOp::Polygon);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(planes[0]->Pen.Color, TColor(0x0000FF));
    // Without clearing, the first polygon found below would still be the red one of the previous
    // draw.
    mf.Clear();
    View3DElevation = -150;   // seen from below
    drawGrid();
    EXPECT_EQ(ofOp(TMetaOp::Polygon).at(0)->Pen.Color, TColor(0x008000));
}
