#include "output/print/print_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "output/print/print_gradations.h"
#include "output/print/print_mapping.h"
#include "output/print/print_pictures.h"
#include "output/print/print_tiles.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double Degree = Pi / 180;
// An edge sampled by the degree over more turns than this adds only its ends.
constexpr long double MaxEdgeDegrees = 36000;

bool filledKind(uint8_t kind) { return kind > ekFilledFloor; }

// Adds a point and grows the box by it. Widening an empty box starts it: a
// figure whose closing curve comes first gets the box of that curve.
void addPoint(PrintScratch& s, TPoint p) {
    s.Outline.push_back(p);
    s.PolyPointTop = int32_t(s.Outline.size()) - 1;
    PrintScratch::Box& b = s.OutlineBox;
    const float x = float(p.x), y = float(p.y);
    if (b.Empty) {
        b = {x, y, x, y, false};
        return;
    }
    b.XMin = std::min(b.XMin, x);
    b.YMin = std::min(b.YMin, y);
    b.XMax = std::max(b.XMax, x);
    b.YMax = std::max(b.YMax, y);
}

bool mapped(const PrintInput& in, const PrintScratch& s, long double X, long double Y, int group, TPoint& out) {
    const PrintPointF p = PrintMapPoint(in, s.K, float(X), float(Y), group);
    return PrintRound(p.x, out.x) && PrintRound(p.y, out.y);
}

// The end angle of a curve running from a to b counter-clockwise: raised by a
// turn when below the start. The entity keeps its own.
long double raisedEnd(float a, float b) { return a > b ? (long double)(b + 360.0f) : b; }

// Whole degrees from `from`, then `to`: the run points and the end point.
template <class At> std::vector<TPoint> byDegree(long double from, long double to, At&& at) {
    std::vector<TPoint> pts;
    const long double span = to - from;
    if (!std::isfinite(span)) return pts;
    const long double n = span > MaxEdgeDegrees ? 0 : std::trunc(span);
    TPoint p;
    for (long double i = 0; i <= n; ++i)
        if (at(from + i, true, p)) pts.push_back(p);
    if (at(to, false, p)) pts.push_back(p);
    return pts;
}

std::vector<TPoint> arcPoints(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s) {
    const long double r = e.X2;
    std::vector<TPoint> pts = byDegree(e.Z1, raisedEnd(e.Z1, e.Z2), [&](long double a, bool run, TPoint& p) {
        const long double radius = run ? std::fabs(r) : r;
        return mapped(in, s, e.X1 + radius * std::cos(a * Degree), e.Y1 - radius * std::sin(a * Degree), e.Group, p);
    });
    // Direction 2 runs from the end angle to the start; any other direction counts as 1.
    if (e.Y2 == 2) std::reverse(pts.begin(), pts.end());
    return pts;
}

// A point of an ellipse at parameter angle t, turned by `turn` degrees.
bool ellipsePoint(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, long double t, long double turn,
                  TPoint& p) {
    const long double x = e.X2 * std::cos(t * Degree), y = (long double)e.X2 * e.Y2 * std::sin(t * Degree);
    const long double c = std::cos(turn * Degree), sn = std::sin(turn * Degree);
    const long double dx = x * c - y * sn, dy = x * sn + y * c;
    return mapped(in, s, e.X1 + dx, e.Y1 - dy, e.Group, p);
}

std::vector<TPoint> ellipseEdgePoints(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s) {
    std::vector<TPoint> pts;
    TPoint p;
    for (int i = 0; i <= 180; ++i)
        if (ellipsePoint(e, in, s, 2.0L * i, e.Z1, p)) pts.push_back(p);
    return pts;
}

// An elliptical arc's edge keeps its turn in its text, in thousandths of a
// degree; a text that is no whole number turns it by nothing.
long double edgeTurn(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    return end && *end == 0 ? v / 1000.0L : 0;
}

std::vector<TPoint> ellipticalEdgePoints(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s) {
    const long double turn = edgeTurn(e.Text);
    std::vector<TPoint> pts = byDegree(e.Z1, raisedEnd(e.Z1, e.Z2), [&](long double t, bool, TPoint& p) {
        return ellipsePoint(e, in, s, t, turn, p);
    });
    if (e.LineType < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<TPoint> edgePoints(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s) {
    switch (e.Kind) {
    case ekArc: case ekFilledArc: return arcPoints(e, in, s);
    case ekEllipse: case ekFilledEllipse: return ellipseEdgePoints(e, in, s);
    case ekEllipticalArc: return ellipticalEdgePoints(e, in, s);
    default: return {TPoint{s.X1p, s.Y1p}};   // a line's first end; the next edge gives the next corner
    }
}

// The outline pen of a 3D face, set at its closing edge.
void facePen(const TDrawEntity& e, const PrintInput& in, TCanvas& page) {
    const TColor onBack = in.BackColour != 0 ? clBlack : clWhite;
    page.Pen.Style = psSolid;
    if (in.Render3DMode == 0) {
        const TColor fill = TColor(e.FillColour);
        page.Pen.Color = fill == clWhite || fill == clNone || fill == 0 ? onBack : fill;
        return;
    }
    page.Pen.Color = onBack;
    if (in.Render3DMode == 2 && in.HideLines3D) page.Pen.Color = TColor(e.Pattern);
}

void brushPolygon(const TDrawEntity& e, const PrintScratch& s, TCanvas& page) {
    if (s.Outline.size() < 3) return;
    const TColor kept = page.Pen.Color;
    // An outline in the fill colour prints white: the figure shows as its inside.
    if (e.Colour == TColor(e.FillColour)) page.Pen.Color = clWhite;
    page.Polygon(s.Outline.data(), int(s.Outline.size()));
    page.Pen.Color = kept;
}

void printFigure(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    switch (PrintFillOf(e, in)) {
    case PrintFill::BrushPolygon: return brushPolygon(e, s, page);
    case PrintFill::Pattern: return PrintPatternFill(e, in, s, page);
    case PrintFill::BitmapPicture: case PrintFill::MetafilePicture: return PrintPictureFill(e, in, s, page);
    case PrintFill::Gradation: return PrintGradationFill(e, in, s, page);
    default: return;
    }
}

}  // namespace

PrintFill PrintFillOf(const TDrawEntity& closing, const PrintInput& in) {
    if (closing.Kind < ekFilledFloor) {
        if (in.Is3DView || closing.Pattern == 0) return PrintFill::BrushPolygon;
        return PrintFill::Pattern;
    }
    if (!filledKind(closing.Kind)) return PrintFill::Nothing;
    switch (closing.BrushStyle) {
    case 0: return PrintFill::BitmapPicture;
    case 1: return PrintFill::MetafilePicture;
    case 2: case 3: case 4: return PrintFill::Gradation;
    default: return PrintFill::Nothing;
    }
}

void PrintEndFigure(PrintScratch& s) {
    s.Outline.clear();
    s.PolyPointTop = -1;
    s.OutlineBox = {};
}

void PrintFigureEdge(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.PolyIndex == 0) return;
    if (e.PolyIndex == -1) {
        // A new figure; the box of the dropped points stays.
        s.Outline.clear();
        s.PolyPointTop = -1;
    }
    const bool closing = e.PolyIndex > 0;
    if (closing && in.Is3DView && e.Text == " ") facePen(e, in, page);
    for (const TPoint& p : edgePoints(e, in, s)) addPoint(s, p);
    if (!closing) return;
    printFigure(e, in, s, page);
    PrintEndFigure(s);
}
