// Printed closed figures: the outline each figure gathers, the brush and
// pattern tile it prints with, the tiled fills, and the page read back from
// the PDF the printer writes.
#include <algorithm>
#include <cmath>
#include <QImage>
#include <QPainter>
#include "exchange/pdf_support_test.h"
#include "exchange/print_support_test.h"
#include "output/print/print_brushes.h"
#include "output/print/print_figures.h"
#include "output/print/print_tiles.h"
#include "output/print_settings.h"
#include "platform/page_player.h"
#include "platform/printer.h"
#include "support/probe_run.h"

namespace {

struct WorldPoint {
    float x, y;
};

class PrintedFigures : public PrintTest {
protected:
    // A closed figure of lines through the points (world units; K = 10 and
    // 1/100 make a tenth of them printer units), edges -1, -2, ..., n.
    TDrawEntity& figure(const std::vector<WorldPoint>& pts, uint8_t kind = ekLine) {
        TDrawEntity* last = nullptr;
        const int n = int(pts.size());
        for (int i = 0; i < n; ++i) {
            const WorldPoint a = pts[size_t(i)], b = pts[size_t((i + 1) % n)];
            TDrawEntity& e = entity(kind, a.x, a.y, b.x, b.y);
            e.PolyIndex = i + 1 < n ? -(i + 1) : n;
            last = &e;
        }
        return *last;
    }
    // The rectangle (100, 100) - (300, 200) on the page.
    TDrawEntity& rectangle(uint8_t kind = ekLine) {
        return figure({{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}}, kind);
    }
};

TEST_F(PrintedFigures, BrushStylesAndTheTurnedPage) {
    struct Case {
        uint16_t style;
        bool turned;
        TBrushStyle printed;
    };
    const Case cases[] = {{1, false, bsSolid},      {2, true, bsClear},       {3, false, bsBDiagonal},
                          {3, true, bsFDiagonal},   {4, true, bsBDiagonal},   {5, true, bsCross},
                          {6, true, bsDiagCross},   {7, false, bsHorizontal}, {7, true, bsVertical},
                          {8, true, bsHorizontal}};
    for (const Case& c : cases) {
        clear();
        TDrawEntity& e = rectangle();
        e.BrushStyle = c.style;
        e.FillColour = 0x00FF00;
        in.Rotate90 = c.turned;
        const auto polygons = records(TMetaOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u) << c.style;
        EXPECT_EQ(polygons[0].Brush.Style, c.printed) << c.style << " turned " << c.turned;
        EXPECT_EQ(polygons[0].Brush.Color, 0x00FF00u);
    }
    // Another style keeps the brush of the entity before.
    TBrushStyle kept = bsCross;
    EXPECT_FALSE(PrintBrushStyle(9, false, kept));
    EXPECT_EQ(kept, bsCross);
}

TEST_F(PrintedFigures, PatternTiles) {
    const TColor red = 0x0000FF;
    TBitmap tile;
    ASSERT_TRUE(PrintDrawTile(9, red, false, tile));
    ASSERT_EQ(tile.Width(), 32);
    auto at = [&](const TBitmap& t, int x, int y) { return t.image.pixel(x, y) & 0xFFFFFF; };
    // White disc of 16 in the middle, white quarters in the corners, the fill colour between.
    for (auto [x, y] : {std::pair{16, 16}, {10, 16}, {16, 22}, {0, 0}, {31, 0}, {0, 31}, {31, 31}, {3, 3}})
        EXPECT_EQ(at(tile, x, y), 0xFFFFFFu) << x << "," << y;
    for (auto [x, y] : {std::pair{16, 1}, {1, 16}, {30, 16}, {16, 30}, {5, 12}})
        EXPECT_EQ(at(tile, x, y), 0xFF0000u) << x << "," << y;
    // A dot pattern draws in the fill colour on white.
    ASSERT_TRUE(PrintDrawTile(2, red, false, tile));
    EXPECT_EQ(at(tile, 16, 16), 0xFF0000u);
    EXPECT_EQ(at(tile, 2, 2), 0xFFFFFFu);

    // A turned page exchanges 15 with 16 and 17 with 18; 19 and 20 stay.
    auto same = [&](int a, bool turnedA, int b, bool turnedB) {
        TBitmap x, y;
        PrintDrawTile(a, red, turnedA, x);
        PrintDrawTile(b, red, turnedB, y);
        return x.image == y.image;
    };
    EXPECT_TRUE(same(15, true, 16, false));
    EXPECT_TRUE(same(16, true, 15, false));
    EXPECT_TRUE(same(17, true, 18, false));
    EXPECT_TRUE(same(18, true, 17, false));
    EXPECT_FALSE(same(15, false, 16, false));
    EXPECT_TRUE(same(19, true, 19, false));
    EXPECT_TRUE(same(20, true, 20, false));
    // No pattern 21: the tile stays as it was.
    ASSERT_TRUE(PrintDrawTile(2, red, false, tile));
    const QImage before = tile.image;
    EXPECT_FALSE(PrintDrawTile(21, red, false, tile));
    EXPECT_EQ(tile.image, before);
}

// The brush of the set-up: 3D views by their display mode; no tile for texts,
// points or anything of a 3D view.
TEST_F(PrintedFigures, BrushColourAndWhoDrawsATile) {
    struct Case {
        const char* what;
        uint8_t kind;
        bool in3D;
        uint8_t mode;
        const char* text;
        TColor brush;
        bool tile;
    };
    const Case cases[] = {
        {"a plan figure", ekLine, false, 0, "", 0x00FF00, true},
        {"a text", ekText, false, 0, "", 0x00FF00, false},
        {"a point", ekPoint, false, 0, "", 0x00FF00, false},
        {"shading", ekLine, true, 2, "", 0x123456, false},
        {"a shadow in shading", ekLine, true, 2, "kage", 0x00FF00, false},
        {"hidden lines", ekLine, true, 1, "", 0x00FF00, false},
        {"wireframe", ekLine, true, 0, "", 0xFFFFFF, false},
    };
    for (const Case& c : cases) {
        TDrawEntity e;
        e.Kind = c.kind, e.Text = c.text, e.FillColour = 0x00FF00, e.Pattern = c.in3D ? 0x123456 : 3;
        in.Is3DView = c.in3D;
        in.Render3DMode = c.mode;
        PrintScratch s;
        TMetafile m;
        TMetafileCanvas canvas(m);
        PrintSetBrush(e, in, s, canvas);
        EXPECT_EQ(canvas.Brush.Color, c.brush) << c.what;
        EXPECT_EQ(!s.Tile.Empty(), c.tile) << c.what;
    }
}

// The points each figure gathers, read from its brush polygon.
TEST_F(PrintedFigures, OutlinePoints) {
    auto outline = [&]() {
        const auto polygons = records(TMetaOp::Polygon);
        return polygons.empty() ? std::vector<TPoint>{} : pointsOf(polygons.back());
    };
    figure({{1000, 1000}, {3000, 1000}, {2000, 2000}});
    EXPECT_EQ(outline(), (std::vector<TPoint>{{100, 100}, {300, 100}, {200, 200}}));
    clear();
    rectangle();
    EXPECT_EQ(outline().size(), 4u);

    // An arc edge about (2000, 2000) of radius 1000, then a closing line.
    auto arcFigure = [&](float from, float to, float direction) {
        clear();
        TDrawEntity& arc = entity(ekArc, 2000, 2000, 1000, direction, from, to);
        arc.PolyIndex = -1;
        entity(ekLine, 2000, 2000, 3000, 2000).PolyIndex = 2;
        return outline();
    };
    std::vector<TPoint> forward = arcFigure(0, 90, 1);
    ASSERT_EQ(forward.size(), 93u) << "92 arc points and the closing line's start";
    EXPECT_EQ(forward[0], (TPoint{300, 200}));
    EXPECT_EQ(forward[90], (TPoint{200, 100}));
    EXPECT_EQ(forward[91], (TPoint{200, 100})) << "the end point after the run";
    std::vector<TPoint> backward = arcFigure(0, 90, 2);
    ASSERT_EQ(backward.size(), 93u);
    EXPECT_TRUE(std::equal(forward.begin(), forward.begin() + 92, backward.rbegin() + 1));
    EXPECT_EQ(arcFigure(0, 90, 7), forward) << "another direction counts as 1";
    // 300 to 30 runs through 0; the entity keeps its angle.
    std::vector<TPoint> across = arcFigure(300, 30, 1);
    ASSERT_EQ(across.size(), 93u);
    EXPECT_EQ(across[60], (TPoint{300, 200})) << "360 degrees";
    for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d]))
        if (e.Kind == ekArc && e.Step > 0) EXPECT_EQ(e.Z2, 30);
    EXPECT_EQ(arcFigure(10, 10.5f, 1).size(), 3u) << "below a degree: start and end";
    EXPECT_EQ(arcFigure(0, 1e9f, 1).size(), 3u) << "a hundred turns and more: start and end, at once";

    // An ellipse edge: 181 points.
    clear();
    entity(ekEllipse, 2000, 2000, 1000, 0.5f).PolyIndex = -1;
    entity(ekLine, 3000, 2000, 3000, 2000).PolyIndex = 2;
    EXPECT_EQ(outline().size(), 182u);

    // An elliptical-arc edge: each whole degree and the end, turned by its text.
    clear();
    TDrawEntity& ea = entity(ekEllipticalArc, 2000, 2000, 1000, 0.5f, 0, 90);
    ea.PolyIndex = -1, ea.Text = "90000";
    entity(ekLine, 2000, 2000, 2000, 2000).PolyIndex = 2;
    std::vector<TPoint> elliptical = outline();
    ASSERT_EQ(elliptical.size(), 93u);
    EXPECT_EQ(elliptical[0], (TPoint{200, 100})) << "0 degrees turned a quarter";
    EXPECT_EQ(elliptical[91], (TPoint{150, 200}));
    ea.LineType = -1;
    elliptical = outline();
    EXPECT_EQ(elliptical[0], (TPoint{150, 200})) << "a negative line type runs backwards";
    ea.LineType = 1, ea.Text = "9e4";
    EXPECT_EQ(outline()[0], (TPoint{300, 200})) << "no whole number: not turned";
}

// The outline pen of a 3D face's closing edge " ".
TEST_F(PrintedFigures, FaceOutlinesIn3D) {
    struct Case {
        const char* what;
        uint8_t mode;
        bool hideLines;
        TColor fill, back, pen;
    };
    const Case cases[] = {
        {"wireframe, fill 0, white ground", 0, false, 0, clWhite, clBlack},
        {"wireframe, no fill, black ground", 0, false, clNone, 0, clWhite},
        {"wireframe, white fill, black ground", 0, false, clWhite, 0, clWhite},
        {"wireframe, a fill colour", 0, false, 0x00FF00, clWhite, 0x00FF00},
        {"hidden lines", 1, false, 0x00FF00, clWhite, clBlack},
        {"shading", 2, false, 0x00FF00, 0, clWhite},
        {"shading, edges hidden", 2, true, 0x00FF00, clWhite, 0x336699},
    };
    for (const Case& c : cases) {
        clear();
        TDrawEntity& closing = rectangle();
        closing.Text = " ", closing.FillColour = int32_t(c.fill), closing.Pattern = 0x336699;
        closing.Colour = 0x0000FF;
        in.Is3DView = true;
        in.View3DElevation = 0;   // flat: the projected points are the plan's
        in.Render3DMode = c.mode;
        in.HideLines3D = c.hideLines;
        in.BackColour = c.back;
        const auto polygons = records(TMetaOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u) << c.what;
        EXPECT_EQ(polygons[0].Pen.Color, c.pen) << c.what;
        EXPECT_EQ(polygons[0].Pen.Style, psSolid) << c.what;
    }
}

// What the closing edge prints, by kind, brush and points.
TEST_F(PrintedFigures, TheBrushPolygon) {
    TDrawEntity& clear1 = rectangle();
    clear1.BrushStyle = 2;
    std::vector<std::string> calls = page();
    ASSERT_EQ(calls.size(), 9u) << "four strokes, then the outline once more";
    EXPECT_EQ(calls.back(), "Polygon 100 100 300 100 300 200 100 200");

    clear();
    TDrawEntity& solid = rectangle();
    solid.BrushStyle = 1, solid.FillColour = 0x00FFFF;
    auto polygons = records(TMetaOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].Brush.Style, bsSolid);
    EXPECT_EQ(polygons[0].Pen.Color, clBlack);
    solid.Colour = 0x00FFFF;   // the outline in the fill colour prints white
    polygons = records(TMetaOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].Pen.Color, clWhite);

    struct Nothing {
        const char* what;
        std::vector<WorldPoint> pts;
        uint8_t kind;
        uint16_t brush;
    };
    const Nothing nothing[] = {
        {"two points", {{1000, 1000}, {3000, 1000}}, ekLine, 1},
        {"a filled figure of brush style 5", {{1000, 1000}, {3000, 1000}, {2000, 2000}}, ekFilledEdge, 5},
    };
    for (const Nothing& c : nothing) {
        clear();
        figure(c.pts, c.kind).BrushStyle = c.brush;
        const auto all = records(TMetaOp::Polygon);
        EXPECT_TRUE(all.empty()) << c.what;
    }
    // A figure whose closing edge is hidden prints nothing; an edge on a hidden layer is left out.
    clear();
    TDrawEntity& hidden = rectangle();
    hidden.Layer = 3;
    LayerVisible[d][0][3] = 0;
    EXPECT_TRUE(records(TMetaOp::Polygon).empty());
    LayerVisible[d][0][3] = 1;
    clear();
    figure({{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}});
    for (TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[d]))
        if (e.Step > 0 && e.PolyIndex == -2) e.Layer = 3;
    LayerVisible[d][0][3] = 0;
    polygons = records(TMetaOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(pointsOf(polygons[0]), (std::vector<TPoint>{{100, 100}, {300, 200}, {100, 200}}));
}

TEST_F(PrintedFigures, SheetCells) {
    PrintScratch::Box box{0, 0, 100, 40, false};
    PrintSheetSize s = PrintSheetCells(16, 16, box);
    EXPECT_EQ(s.nx, 8);
    EXPECT_EQ(s.width, 128);
    EXPECT_EQ(s.ny, 4);
    box = {50, 50, 50, 50, false};
    s = PrintSheetCells(16, 16, box);
    EXPECT_EQ(s.nx, 2) << "a box of width 0";
    EXPECT_EQ(PrintSheetCells(0, 16, box).nx, 0) << "no cell, no sheet";

    struct Cell {
        float printScale, patternScale;
        int32_t cell;
    };
    for (const Cell c : {Cell{1, 1, 16}, {1, 2, 32}, {1, 3, 64}, {1, 4, 64}, {0.5f, 1, 8}, {0.5f, 2, 16},
                         {0.5f, 3, 16}, {0.5f, 4, 32}})
        EXPECT_EQ(PrintPatternCell(10 * c.printScale, c.patternScale), c.cell) << c.printScale << " " << c.patternScale;
}

// The pattern fill: the sheet from the box's corner under the outline, ANDed
// when bitmaps show through; the page's copy mode stays.
TEST_F(PrintedFigures, PatternFill) {
    struct Case {
        uint16_t drawMode;
        TCopyMode mode;
    };
    for (const Case c : {Case{0, SRCCOPY}, {1, SRCCOPY}, {2, SRCAND}, {4, SRCAND}, {5, SRCAND}, {6, SRCCOPY}}) {
        clear();
        // 100 x 40 at the page's (100, 100).
        TDrawEntity& e = figure({{1000, 1000}, {2000, 1000}, {2000, 1400}, {1000, 1400}});
        e.Pattern = 2, e.FillColour = 0x0000FF, e.DrawMode = c.drawMode;
        page();
        std::vector<TMetaOp> ops;
        const TMetaRecord* sheet = nullptr;
        for (const TMetaRecord& r : recorded.Records()) {
            if (r.Op == TMetaOp::MoveTo || r.Op == TMetaOp::LineTo) continue;
            ops.push_back(r.Op);
            if (r.Op == TMetaOp::StretchBitmap) sheet = &r;
        }
        EXPECT_EQ(ops, (std::vector<TMetaOp>{TMetaOp::BeginPath, TMetaOp::Polygon, TMetaOp::EndPath,
                                             TMetaOp::SelectClipPath, TMetaOp::StretchBitmap, TMetaOp::SelectClipRgn}))
            << "no brush polygon, no outline";
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->Args, (std::vector<int>{100, 100, 228, 164, 0, 0, 128, 64}));
        EXPECT_EQ(sheet->CopyMode, c.mode) << c.drawMode;
        // Cells of 16: the red dot of the tile every 16 units.
        const QImage& p = sheet->Picture().image;
        EXPECT_EQ(p.pixel(8, 8) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(p.pixel(24, 40) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(p.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    }
    // The page's own copy mode is untouched by the fill.
    TMetafile m;
    TMetafileCanvas canvas(m);
    canvas.CopyMode = MERGEPAINT;
    scratch = std::make_unique<PrintScratch>();
    RecordPrintPage(in, *scratch, canvas);
    EXPECT_EQ(canvas.CopyMode, MERGEPAINT);
}

// A bitmap tile 50 mm wide at 1/100 is 5 units on the page; it stays inside the outline.
TEST_F(PrintedFigures, BitmapTile) {
    PrintScratch s;
    s.K = 10;
    s.Outline = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    s.OutlineBox = {0, 0, 100, 100, false};
    QImage picture(10, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    TMetafile m;
    {
        TMetafileCanvas canvas(m);
        PrintTilesOver(picture, 5000, 0, {0, 0, 100, 100}, true, SRCAND, 0,
                       [&](const std::function<void()>& draw) { PrintInsideFigure(s, canvas, draw); }, in, s.K, canvas);
        EXPECT_EQ(canvas.CopyMode, SRCAND) << "the picture fills leave the copy mode they set";
    }
    const TMetaRecord* sheet = nullptr;
    for (const TMetaRecord& r : m.Records())
        if (r.Op == TMetaOp::StretchBitmap) sheet = &r;
    ASSERT_TRUE(sheet);
    // Cells of 5 x 10: the box widened by one cell.
    EXPECT_EQ(std::vector<int>(sheet->Args.begin(), sheet->Args.begin() + 4), (std::vector<int>{0, 0, 105, 110}));
}

// Played as the printer plays it: an outline crossing itself is filled even-odd.
TEST_F(PrintedFigures, ASelfCrossingOutlineIsFilledEvenOdd) {
    // A five-pointed star about (250, 200), drawn point to every second point.
    std::vector<WorldPoint> star;
    for (int i = 0; i < 5; ++i) {
        const double a = (90 + 144.0 * i) * M_PI / 180;
        star.push_back({float(2500 + 1500 * std::cos(a)), float(2000 - 1500 * std::sin(a))});
    }
    for (uint16_t pattern : {0, 8}) {
        clear();
        TDrawEntity& e = figure(star);
        e.BrushStyle = 1, e.FillColour = 0, e.Pattern = pattern;   // pattern 8: white dots on black
        const QImage image = played();
        // The ink in the square of side 2r + 1 about (x, y).
        auto inked = [&](int x, int y, int r) {
            int n = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) n += (image.pixel(x + dx, y + dy) & 0xFFFFFF) == 0;
            return n;
        };
        EXPECT_EQ(inked(250, 200, 4), 0) << "the middle is covered twice: " << pattern;
        EXPECT_GT(inked(250, 85, 2), 0) << "a point is covered once: " << pattern;
        EXPECT_EQ(image.pixel(450, 350) & 0xFFFFFF, 0xFFFFFFu) << "outside: " << pattern;
    }
}

// Through the printer's PDF file: a mask pen lets the line under a fill show,
// a copy pen covers it; a hatch on a turned page runs the other diagonal.
TEST_F(PrintedFigures, ThePdfPage) {
    entity(ekLine, 1000, 1500, 3000, 1500);   // black lines under yellow rectangles
    entity(ekLine, 4000, 1500, 6000, 1500);
    TDrawEntity& masked = rectangle();
    masked.BrushStyle = 1, masked.FillColour = 0x00FFFF, masked.DrawMode = 0;
    TDrawEntity& covering = figure({{4000, 1000}, {6000, 1000}, {6000, 2000}, {4000, 2000}});
    covering.BrushStyle = 1, covering.FillColour = 0x00FFFF, covering.DrawMode = 1;
    const QImage image = printedPage("fills");
    ASSERT_FALSE(image.isNull());
    auto darkest = [](const QImage& im, int x, int y) {
        int least = 255;
        for (int dy = -2; dy <= 2; ++dy) least = std::min(least, qGray(im.pixel(x, y + dy)));
        return least;
    };
    EXPECT_LT(darkest(image, 200, 150), 64) << "the line shows through the masked yellow";
    EXPECT_GT(darkest(image, 500, 150), 160) << "the copied yellow hides it";
    for (int x : {200, 500}) {
        EXPECT_LT(qBlue(image.pixel(x, 130)), 40) << "yellow inside " << x;
        EXPECT_GT(qRed(image.pixel(x, 130)), 200) << x;
        EXPECT_GT(qGreen(image.pixel(x, 130)), 200) << x;
    }
    EXPECT_GT(qBlue(image.pixel(200, 250)), 200) << "white outside";

    // A "/" hatch on a turned page: the rectangle stands at (100, 3900) - (200, 4100).
    clear();
    TDrawEntity& hatched = rectangle();
    hatched.BrushStyle = 3, hatched.FillColour = 0x0000FF, hatched.DrawMode = 1;
    PrintRotate90 = 1;
    const QImage turned = printedPage("turned");
    ASSERT_FALSE(turned.isNull());
    int down = 0, up = 0;   // ink pixels whose neighbour two pixels down-right or up-right is ink too
    int red = 0, dark = 0;  // the hatch's own colour, and ink darker than it (smoothed towards black)
    auto ink = [&](int x, int y) { return qGreen(turned.pixel(x, y)) < 160; };
    for (int y = 3920; y < 4080; ++y)
        for (int x = 120; x < 180; ++x)
            if (ink(x, y)) {
                down += ink(x + 2, y + 2), up += ink(x + 2, y - 2);
                (qRed(turned.pixel(x, y)) > 220 ? red : dark) += 1;
            }
    EXPECT_GT(down, 200) << "the diagonal runs down to the right";
    EXPECT_LT(up * 4, down);
    EXPECT_GT(red, 20 * dark) << "red lines on white";
}

// The probe lists the fill: the clip of the outline and the sheet.
TEST_F(PrintedFigures, TheProbeListsTheFill) {
    TDrawEntity& e = figure({{1000, 1000}, {2000, 1000}, {2000, 1400}, {1000, 1400}});
    e.Pattern = 2, e.FillColour = 0x0000FF, e.DrawMode = 2;
    const std::string file = path("plan.qls");
    ASSERT_TRUE(SaveQlsFile(file, d, QlsWriteOptions{}, QlsProgramValues{}));
    const ProbeRun listed = runProbe({"print", QString::fromStdString(file), "-", "--paper", "A3横", "--scale", "1"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("SelectClipPath"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("StretchBitmap 100 100 228 164 0 0 128 64 picture=128x64"), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("copy=8800C6"), std::string::npos) << listed.out;
}

}  // namespace
