/*
 * Collects rubber-band figures with the pen they were added under, then draws them in a mode where
 * a second identical drawing restores the pixels. The list must therefore stay unchanged between
 * showing and erasing.
 */
#include "tools/lines/band_shapes.h"
#include <algorithm>
#include "render/renderstate.h"

TPoint BandPixel(ScreenPoint p) { return {RoundPixel(float(p.x)), RoundPixel(float(p.y))}; }

BandFigure* BandBuilder::next() {
    // A full list gives null, and the callers then drop the figure silently.
    if (shapes_.count == shapes_.figures.size()) return nullptr;
    BandFigure& f = shapes_.figures[shapes_.count++];
    f.colour = c_.Pen.Color;
    f.style = c_.Pen.Style;
    f.width = c_.Pen.Width;
    return &f;
}

void BandBuilder::add(BandFigure::Form form, std::array<TPoint, 4> points) {
    BandFigure* f = next();
    if (!f) return;
    f->form = form;
    f->corners = 4;
    std::copy(points.begin(), points.end(), f->points.begin());
}

void BandBuilder::polygon(std::span<const ScreenPoint> q) {
    BandFigure* f = next();
    if (!f) return;
    f->form = BandFigure::Polygon;
    // Corners beyond the fixed array are cut off, so the loop below never writes past it.
    f->corners = uint8_t(std::min(q.size(), BandPolygonCorners));
    for (size_t k = 0; k < f->corners; ++k) f->points[k] = BandPixel(q[k]);
}

void DrawBandShapes(TCanvas& c, const BandShapes& shapes) {
    // Pen and brush are left changed on return; a caller that needs its own settings must put them
    // back.
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    for (uint8_t k = 0; k < shapes.count; ++k) {
        const BandFigure& f = shapes.figures[k];
        c.Pen.Color = f.colour;
        c.Pen.Style = f.style;
        c.Pen.Width = f.width;
        const auto& p = f.points;
        switch (f.form) {
        case BandFigure::Rectangle: c.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case BandFigure::Ellipse: c.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case BandFigure::Polygon: c.Polygon(p.data(), f.corners); break;
        // The first two points span the bounding box; the last two give the directions in which
        // the arc starts and ends.
        case BandFigure::Arc: c.Arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
        case BandFigure::Pie: c.Pie(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
        case BandFigure::Line:
            c.MoveTo(p[0].x, p[0].y);
            c.LineTo(p[1].x, p[1].y);
            break;
        }
    }
}
