// Tiled fills on the page: a sheet of copies of a small picture that covers
// a figure's box, drawn under the figure's fill region. The pattern fill of
// outline figures and the bitmap tile of picture fills use it.
#pragma once
#include <cstdint>
#include <functional>
#include <QImage>
#include "output/print/print_job.h"
#include "store/entities.h"

// The cells of a sheet over the box widened by one cell right and down, and
// its size in pixels: Round(nx x cw) by Round(ny x ch), each strip Round(ch) high.
struct PrintSheetSize {
    int64_t nx = 0, ny = 0;
    int64_t width = 0, height = 0;
    int64_t row = 0;   // one strip's height
};
PrintSheetSize PrintSheetCells(float cw, float ch, const PrintScratch::Box& box);
// The same over an extent already measured: Trunc(across / cw) + 1 by Trunc(down / ch) + 1 cells.
PrintSheetSize PrintSheetOver(float cw, float ch, long double across, long double down);

// The part of the sheet that lands on the page, when the whole sheet is laid
// onto dest: a picture of at most 64 megapixels (a whole fraction of the
// part's size when the part is larger) and the page rectangle it covers.
struct PrintSheetPart {
    QImage picture;
    TRect at;
};
PrintSheetPart PrintBuildSheet(const QImage& source, const PrintSheetSize& sheet, const TRect& dest,
                               const TRect& page);

// Lays a built part of a sheet onto the page with the page's copy mode.
void PrintLaySheet(const PrintSheetPart& part, TCanvas& page);
// The print paper in printer units; a page of no size limits nothing.
TRect PrintPageRect(const PrintInput& in);

// The cell of a pattern repeat in printer units at K units per paper millimetre.
int32_t PrintPatternCell(float K, float bitmapPatternScale);

// The figure's pattern: the tile repeated over its box inside its outline,
// ANDed with the page when the draw mode lets bitmaps show through.
void PrintPatternFill(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, TCanvas& page);

// Runs a drawing under a clip of the page and takes the clip away after it.
using PrintClip = std::function<void(const std::function<void()>&)>;

// Picture tiles over a box (any corner order): cells tileSize hundredths of
// a world millimetre wide (group g) in the picture's proportions, as many as
// the box takes, or the box widened by a cell right and down when pastBox;
// the sheet of them is stretched onto that box under the clip with rop,
// which the page keeps. False, with nothing drawn, when the sheet would reach
// limit units across or down (0: no limit); a tile or picture of no size draws nothing.
bool PrintTilesOver(const QImage& picture, int32_t tileSize, int group, const PrintPictureBox& box, bool pastBox,
                    TCopyMode rop, float limit, const PrintClip& clip, const PrintInput& in, float K, TCanvas& page);

// The same box with left above right and top above bottom.
PrintPictureBox PrintOrdered(const PrintPictureBox& b);

// Bitmaps show through (their white lets the page show) for draw modes 2, 4, 5 and 7.
bool PrintBitmapsShowThrough(uint16_t drawMode);

// Runs draw with the figure's outline (odd-even) as the page's clip, then
// takes the clip away. The clip is the outline itself, not its pixels, so a
// printer keeps the figure's edge sharp.
template <class F> void PrintInsidePolygon(const TPoint* points, int count, TCanvas& page, F&& draw) {
    page.BeginPath();
    page.Polygon(points, count);
    page.EndPath();
    page.SelectClipPath();
    draw();
    page.SelectClipRgn(nullptr);
}
template <class F> void PrintInsideFigure(const PrintScratch& s, TCanvas& page, F&& draw) {
    PrintInsidePolygon(s.Outline.data(), int(s.Outline.size()), page, draw);
}
// The same inside the ellipse inscribed in r, a vector outline too.
template <class F> void PrintInsideEllipse(const TRect& r, TCanvas& page, F&& draw) {
    page.BeginPath();
    page.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    page.EndPath();
    page.SelectClipPath();
    draw();
    page.SelectClipRgn(nullptr);
}
