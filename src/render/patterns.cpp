/*
 * Turns 8 by 8 patterns written as text into bitmaps for filling areas. The black patterns, their
 * doubled versions and the selection hatch are each built on first use and then handed out by
 * reference for the rest of the run. Coloured brushes go through one work image instead, which is
 * redrawn when the pattern, the colour or the image's owner changes.
 */
#include "render/patterns.h"
#include <array>
#include "state/forms.h"
#include "platform/programstate.h"

namespace {

// Rows from top to bottom; '#' black, '.' white.
constexpr std::array<const char*, 20> patternRows = {
    "........ .##..##. .##..##. ........ ........ .##..##. .##..##. ........",
    "........ ........ ...##... ..####.. ..####.. ...##... ........ ........",
    "##....## #......# ...##... ..####.. ..####.. ...##... #......# ##....##",
    "........ ........ ........ ...##... ...##... ........ ........ ........",
    "........ .#.#.#.# ........ .#.#.#.# ........ .#.#.#.# ........ .#.#.#.#",
    "........ .#...#.. ........ ...#...# ........ .#...#.. ........ ...#...#",
    "#......# ........ ........ ...##... ...##... ........ ........ #......#",
    ".######. ######## ######## ###..### ###..### ######## ######## .######.",
    "..####.. .######. ###..### ##....## ##....## ###..### .######. ..####..",
    "######## ######## ######## ###..### ###..### ######## ######## ########",
    "######## #.#.#.#. ######## #.#.#.#. ######## #.#.#.#. ######## #.#.#.#.",
    "######## #.###.## ######## ###.###. ######## #.###.## ######## ###.###.",
    "######## #..##..# #..##..# ######## ######## #..##..# #..##..# ########",
    "######## ######## ###..### ##....## ##....## ###..### ######## ########",
    "...#...# ..#...#. .#...#.. #...#... ...#...# ..#...#. .#...#.. #...#...",
    "#...#... .#...#.. ..#...#. ...#...# #...#... .#...#.. ..#...#. ...#...#",
    "........ ######## ........ ........ ........ ######## ........ ........",
    "..#...#. ..#...#. ..#...#. ..#...#. ..#...#. ..#...#. ..#...#. ..#...#.",
    "..#...#. ..#...#. ######## ..#...#. ..#...#. ..#...#. ######## ..#...#.",
    "#..##..# .##..##. .##..##. #..##..# #..##..# .##..##. .##..##. #..##..#",
};

// Rows are 8 characters plus a space, hence the step of 9: pattern 2 at x 3, y 2 reads character
// 21, a '#'. n counts from 1 and is not checked here, so callers must keep it within 1..20.
bool patternBit(int n, int x, int y) { return patternRows[n - 1][y * 9 + x] == '#'; }

// A new QImage has undefined pixels, so the fill is needed before single pixels are set.
QImage blank() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The last pattern brush made, reused while nothing changed. A palette made
// anew can sit at the address of the one before: the reset forgets the brush.
TBitmap fallback;
int lastPattern = -1;
TColor lastColour = 0;
// Null until a brush has been made, so the first call of PatternBrush cannot match and builds one.
const void* lastOwner = nullptr;
KEEP_START_VALUE(fallback, lastPattern, lastColour, lastOwner);

}  // namespace

// A number outside 1..20 gives pattern 1, unlike PatternBrush, which gives a blank image.
const TBitmap& FillPattern(int n) {
    static const std::array<TBitmap, 20> patterns = [] {
        std::array<TBitmap, 20> all;
        for (int k = 1; k <= 20; ++k) {
            QImage img = blank();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (patternBit(k, x, y)) img.setPixel(x, y, qRgb(0, 0, 0));
            all[k - 1] = TBitmap(img);
        }
        return all;
    }();
    return patterns[(n >= 1 && n <= 20 ? n : 1) - 1];
}

// Each pattern is repeated twice across and twice down: pixel (11, 2) comes from (3, 2) of the
// small one. Numbers outside 1..20 give pattern 1 here too.
const TBitmap& FillPatternDouble(int n) {
    static const std::array<TBitmap, 20> doubles = [] {
        std::array<TBitmap, 20> all;
        for (int k = 1; k <= 20; ++k) {
            QImage img(16, 16, QImage::Format_RGB32);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) img.setPixel(x, y, FillPattern(k).image.pixel(x % 8, y % 8));
            all[k - 1] = TBitmap(img);
        }
        return all;
    }();
    return doubles[(n >= 1 && n <= 20 ? n : 1) - 1];
}

// Red dots four pixels apart on every second row, shifted by two from one dotted row to the next,
// so that the tiles join without a seam.
const TBitmap& SelectionHatch() {
    static const TBitmap hatch = [] {
        QImage img = blank();
        for (auto [x, y] : {std::pair{2, 0}, {6, 0}, {0, 2}, {4, 2}, {2, 4}, {6, 4}, {0, 6}, {4, 6}})
            img.setPixel(x, y, qRgb(255, 0, 0));
        return TBitmap(img);
    }();
    return hatch;
}

// The result refers to the shared work image, so a later call with another pattern or colour
// changes what an earlier reference shows.
const TBitmap& PatternBrush(int n, TColor colour) {
    // The property palette's work image when the palette exists.
    TBitmap* palette = Forms.paletteBrushBitmap ? Forms.paletteBrushBitmap() : nullptr;
    TBitmap& work = palette ? *palette : fallback;
    // Outside 1..20 the image is plain white whatever the colour, so a changed colour alone does
    // not force a rebuild. An emptied work image does.
    if (&work == lastOwner && n == lastPattern && (colour == lastColour || n < 1 || n > 20) && !work.Empty())
        return work;
    QImage img = blank();
    if (n >= 1 && n <= 20) {
        const QRgb c = toQColor(colour).rgb();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (patternBit(n, x, y)) img.setPixel(x, y, c);
    }
    work = TBitmap(img);
    lastOwner = &work;
    lastPattern = n;
    lastColour = colour;
    return work;
}
