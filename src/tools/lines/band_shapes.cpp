#include "tools/lines/band_shapes.h"
#include "render/renderstate.h"

TPoint BandPixel(ScreenPoint p) { return {RoundPixel(float(p.x)), RoundPixel(float(p.y))}; }

void BandBuilder::add(BandFigure::Form form, std::array<TPoint, 4> points) {
    if (shapes_.count == shapes_.figures.size()) return;
    shapes_.figures[shapes_.count++] = {form, c_.Pen.Color, c_.Pen.Style, c_.Pen.Width, points};
}

void DrawBandShapes(TCanvas& c, const BandShapes& shapes) {
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    for (uint8_t k = 0; k < shapes.count; ++k) {
        const BandFigure& f = shapes.figures[k];
        c.Pen.Color = f.colour;
        c.Pen.Style = f.style;
        c.Pen.Width = f.width;
        const std::array<TPoint, 4>& p = f.points;
        switch (f.form) {
        case BandFigure::Rectangle: c.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case BandFigure::Ellipse: c.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case BandFigure::Polygon: c.Polygon(p.data(), 4); break;
        case BandFigure::Arc: c.Arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
        case BandFigure::Pie: c.Pie(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
        case BandFigure::Line:
            c.MoveTo(p[0].x, p[0].y);
            c.LineTo(p[1].x, p[1].y);
            break;
        }
    }
}
