/*
 * Draws a figure's runs as a rubber band and stores the same runs as line entities. The band keeps
 * the rounded pixels, the run lengths and the pen, so drawing it again in not-xor mode cancels
 * exactly what was drawn. StoreFigure works from the unrounded points instead.
 */
#include "tools/architecture/part_figure.h"
#include "input/releaseparts.h"
#include "render/renderstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"

namespace {
// All runs share one pixel array, so the counts must add up to its size: runs of 5 and 2 points
// start at 0 and 5.
void drawRuns(TCanvas& c, const FigureBand& band) {
    const TPoint* p = band.pixels.data();
    for (const auto& [count, closed] : band.runs) {
        if (closed) c.Polygon(p, count);
        else c.Polyline(p, count);
        p += count;
    }
}

void roundedInto(const PartFigure& figure, std::vector<TPoint>& pixels, std::vector<std::pair<int, bool>>& runs) {
    pixels.clear();
    runs.clear();
    for (const FigureRun& r : figure) {
        for (const ScreenPoint& p : r.points) pixels.push_back({RoundPixel(float(p.x)), RoundPixel(float(p.y))});
        runs.emplace_back(int(r.points.size()), r.closed);
    }
}
}  // namespace

void MoveFigureBand(TCanvas& c, FigureBand& band, const PartFigure& figure, bool shown) {
    roundedInto(figure, band.nextPixels, band.nextRuns);
    if (shown && band.drawn && band.pen == c.Pen && band.nextPixels == band.pixels && band.nextRuns == band.runs)
        return;
    // Must come before the swaps, since it redraws the old pixels with the old pen; it then
    // restores the caller's pen for the new figure.
    EraseFigureBand(c, band, shown ? 1 : 0);
    SetBrushStyle(c, bsClear);
    std::swap(band.pixels, band.nextPixels);
    std::swap(band.runs, band.nextRuns);
    drawRuns(c, band);
    band.pen = c.Pen;
    band.drawn = true;
}

void EraseFigureBand(TCanvas& c, FigureBand& band, int passes) {
    if (band.drawn) {
        const TPen pen = c.Pen;
        c.Pen = band.pen;
        SetBrushStyle(c, bsClear);
        for (int k = 0; k < passes; ++k) drawRuns(c, band);
        c.Pen = pen;
    }
    band.drawn = false;
}

void StoreFigure(DrawingWindowBase& w, const PartFigure& figure, DrawingPoint shift) {
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    // Overwrites only the template's end points, so the caller's look and shape carry over to
    // every segment.
    auto put = [&](ScreenPoint a, ScreenPoint b, long double s) {
        EntityTemplate.X1 = CheckedFloat(PixelToDrawingX(a.x, s) + shift.x);
        EntityTemplate.Y1 = CheckedFloat(PixelToDrawingY(a.y, s) + shift.y);
        EntityTemplate.X2 = CheckedFloat(PixelToDrawingX(b.x, s) + shift.x);
        EntityTemplate.Y2 = CheckedFloat(PixelToDrawingY(b.y, s) + shift.y);
        AddTemplateEntity(w, Recorded::No);
    };
    for (const FigureRun& r : figure) {
        const long double s = r.scale != 0 ? r.scale : (long double)GroupScale[CurrentGroup & 15];
        const size_t n = r.points.size();
        // A lone point has no segment, and an empty run would wrap n - 1.
        if (n < 2) continue;
        for (size_t i = 0; i + 1 < n; ++i) put(r.points[i], r.points[i + 1], s);
        // Four closed points give 3 + 1 = 4 lines.
        if (r.closed) put(r.points[n - 1], r.points[0], s);
    }
}
