/*
 * Chooses the colour and the canvas style or pattern tile for a figure about to be printed.
 * PrintSetBrush sets the colour first and stops there in 3D views; in plan views it sets a canvas
 * style or leaves a tile in s.Tile, drawn by PrintDrawTile or taken from those kept in s.Tiles.
 * PrintDrawTile builds a tile from lists of dots and lines, and serves a turned page by picking
 * other figures, not by rotating the image.
 */
#include "output/print/print_brushes.h"

#include "render/renderstate.h"

namespace {

// A dot by its box, or a line from (a, b) to (c, d).
struct TileFigure {
    bool dot;
    int a, b, c, d;
};
using Figures = std::vector<TileFigure>;

Figures dots(std::initializer_list<std::array<int, 4>> boxes) {
    Figures out;
    for (const auto& b : boxes) out.push_back({true, b[0], b[1], b[2], b[3]});
    return out;
}
Figures lines(std::initializer_list<std::array<int, 4>> ends) {
    Figures out;
    for (const auto& l : ends) out.push_back({false, l[0], l[1], l[2], l[3]});
    return out;
}
Figures operator+(Figures a, const Figures& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The figures of patterns 1 .. 7 and 15 .. 18; 8 .. 14 repeat dots in white, 19 and 20 join two.
Figures figuresOf(int pattern) {
    // Figures that cross the tile edge are cut there and continue in the next tile: the corner
    // dots of 3 centre on (0, 0), (32, 0), (0, 32) and (32, 32), so four neighbours make one whole
    // dot. A changed figure has to meet itself at opposite edges in the same way. A number not
    // listed gives an empty list.
    switch (pattern) {
    case 1: return dots({{4, 4, 12, 12}, {20, 4, 28, 12}, {4, 20, 12, 28}, {20, 20, 28, 28}});
    case 2: return dots({{8, 8, 24, 24}});
    case 3: return dots({{-8, -8, 8, 8}, {8, 8, 24, 24}, {24, -8, 40, 8}, {-8, 24, 8, 40}, {24, 24, 40, 40}});
    case 4: return dots({{12, 12, 20, 20}});
    case 5: {
        Figures out;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) out.push_back({true, 4 + 8 * i, 4 + 8 * j, 8 + 8 * i, 8 + 8 * j});
        return out;
    }
    case 6:
        return dots({{4, 4, 8, 8}, {20, 4, 24, 8}, {12, 12, 16, 16}, {28, 12, 32, 16}, {4, 20, 8, 24},
                     {20, 20, 24, 24}, {12, 28, 16, 32}, {28, 28, 32, 32}});
    case 7: return dots({{-4, -4, 4, 4}, {12, 12, 20, 20}, {28, -4, 36, 4}, {-4, 28, 4, 36}, {28, 28, 36, 36}});
    case 15: return lines({{16, 0, 0, 16}, {32, 0, 0, 32}, {32, 16, 16, 32}});
    case 16: return lines({{16, 0, 32, 16}, {0, 0, 32, 32}, {0, 16, 16, 32}});
    case 17: return lines({{0, 4, 32, 4}, {0, 20, 32, 20}});
    case 18: return lines({{4, 0, 4, 32}, {20, 0, 20, 32}});
    default: return {};
    }
}

// White dots on the fill colour: 8 .. 14 take the dots of 7, 3, 4, 5, 6, 1, 2.
constexpr int WhiteDotsOf[] = {7, 3, 4, 5, 6, 1, 2};

}  // namespace

bool PrintBrushStyle(int32_t brushStyle, bool turned, TBrushStyle& out) {
    static const TBrushStyle plain[] = {bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                        bsCross, bsDiagCross, bsHorizontal, bsVertical};
    static const TBrushStyle onTurned[] = {bsSolid, bsClear, bsFDiagonal, bsBDiagonal,
                                           bsCross, bsDiagCross, bsVertical, bsHorizontal};
    // out is not written on false, so test the result before reading it. Stored style 7 gives
    // bsHorizontal, or bsVertical on a turned page.
    if (brushStyle < 1 || brushStyle > 8) return false;
    out = (turned ? onTurned : plain)[brushStyle - 1];
    return true;
}

bool PrintDrawTile(int32_t pattern, TColor colour, bool turned, TBitmap& tile) {
    if (pattern < 1 || pattern > 20) return false;
    QImage image(PrintTileSize, PrintTileSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas c(&image);
        c.Pen = TPen{colour, psSolid, 1, pmCopy};
        c.Brush.Color = colour;
        c.Brush.Style = bsSolid;
        int shape = pattern;
        if (pattern >= 8 && pattern <= 14) {
            // The fill colour covers the tile before pen and brush go white; pattern 11 then takes
            // index 3, the dots of 5.
            c.Rectangle(0, 0, PrintTileSize, PrintTileSize);
            c.Pen.Color = c.Brush.Color = clWhite;
            shape = WhiteDotsOf[pattern - 8];
        }
        // A turned page exchanges the lines of 15 and 16, 17 and 18; the pen stays the number's.
        if (turned && pattern >= 15 && pattern <= 18) shape = pattern % 2 ? pattern + 1 : pattern - 1;
        if (pattern >= 17 && pattern <= 19) c.Pen.Width = 2;
        // 19 and 20 hold lines of both directions, so a turn needs no exchange for them.
        const Figures figures = pattern == 19   ? figuresOf(17) + figuresOf(18)
                                : pattern == 20 ? figuresOf(15) + figuresOf(16)
                                                : figuresOf(shape);
        for (const TileFigure& f : figures) {
            if (f.dot) {
                c.Ellipse(f.a, f.b, f.c, f.d);
            } else {
                c.MoveTo(f.a, f.b);
                c.LineTo(f.c, f.d);
            }
        }
    }
    // The canvas has gone out of scope here, before the image becomes the tile.
    tile = TBitmap(image);
    return true;
}

void PrintSetBrush(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    page.Brush.Color = TColor(e.FillColour);
    // In this mode e.Pattern holds a colour, not a pattern number, which is why 3D views return
    // before the tile step.
    if (in.Is3DView && in.Render3DMode == 2) {
        if (e.Text != "kage") page.Brush.Color = TColor(e.Pattern);
    } else if (in.Is3DView && in.Render3DMode == 0) {
        page.Brush.Color = clWhite;
    }
    if (in.Is3DView) return;
    if (e.Pattern == 0) {
        TBrushStyle style;
        // An unknown stored style leaves the canvas style as it was.
        if (PrintBrushStyle(e.BrushStyle, in.Rotate90, style)) SetBrushStyle(page, style);
        return;
    }
    if (e.Kind == ekText || e.Kind == ekPoint) return;
    // The tile is the same picture for the same pattern, colour and turn.
    const auto key = std::make_tuple(e.Pattern, TColor(e.FillColour), in.Rotate90);
    if (const auto known = s.Tiles.find(key); known != s.Tiles.end()) {
        s.Tile = known->second;
        return;
    }
    // An unknown pattern leaves s.Tile as it was and stores nothing.
    if (!PrintDrawTile(e.Pattern, TColor(e.FillColour), in.Rotate90, s.Tile)) return;
    constexpr size_t KeptTiles = 256;
    // A full cache is emptied as a whole; the new tile stands in s.Tile, outside the map, and goes
    // in afterwards.
    if (s.Tiles.size() >= KeptTiles) s.Tiles.clear();
    s.Tiles.emplace(key, s.Tile);
}
