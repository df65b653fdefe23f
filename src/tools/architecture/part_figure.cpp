#include "tools/architecture/part_figure.h"
#include "input/releaseparts.h"
#include "render/renderstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"

size_t FigureLineCount(const PartFigure& figure) {
    size_t n = 0;
    for (const FigureRun& r : figure)
        if (r.points.size() >= 2) n += r.points.size() - (r.closed ? 0 : 1);
    return n;
}

void DrawFigureBand(TCanvas& c, FigureBand& band, const PartFigure& figure) {
    SetBrushStyle(c, bsClear);
    band.runs.clear();
    band.closed.clear();
    for (const FigureRun& r : figure) {
        std::vector<TPoint> pixels;
        pixels.reserve(r.points.size());
        for (const ScreenPoint& p : r.points) pixels.push_back({RoundPixel(float(p.x)), RoundPixel(float(p.y))});
        if (r.closed) c.Polygon(pixels);
        else c.Polyline(pixels);
        band.runs.push_back(std::move(pixels));
        band.closed.push_back(r.closed);
    }
    band.pen = c.Pen;
    band.drawn = true;
}

void EraseFigureBand(TCanvas& c, FigureBand& band, int passes) {
    if (band.drawn) {
        const TPen pen = c.Pen;
        c.Pen = band.pen;
        SetBrushStyle(c, bsClear);
        for (int k = 0; k < passes; ++k)
            for (size_t i = 0; i < band.runs.size(); ++i) {
                if (band.closed[i]) c.Polygon(band.runs[i]);
                else c.Polyline(band.runs[i]);
            }
        c.Pen = pen;
    }
    band.drawn = false;
    band.runs.clear();
    band.closed.clear();
}

void StoreFigure(DrawingWindowBase& w, const PartFigure& figure, DrawingPoint shift) {
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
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
        if (n < 2) continue;
        for (size_t i = 0; i + 1 < n; ++i) put(r.points[i], r.points[i + 1], s);
        if (r.closed) put(r.points[n - 1], r.points[0], s);
    }
}
