#include "output/print/print_curves3d.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "output/print/print_mapping.h"
#include "render/renderstate.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr int Entries = 360;
// An elliptical arc of more samples than this is one turn of its ellipse.
constexpr long double MaxSamples = 1000000;

// A plan point projected and placed on the page; s is the group scale it is placed with.
bool place(const PrintInput& in, float K, float X, float Y, long double s, TPoint& p) {
    const long double x = (PrintProjectX(in, X, Y) - in.PrintOriginX / s) / (in.ScaleDenominator / s) * K;
    const long double y = (PrintProjectY(in, X, Y) - in.PrintOriginY / s) / (in.ScaleDenominator / s) * K;
    return PrintRound(x, p.x) && PrintRound(y, p.y);
}

// The plan point of an ellipse at parameter angle t, tilted by f degrees.
bool ellipseSample(const TDrawEntity& e, const PrintInput& in, float K, long double t, long double f, TPoint& p) {
    const long double u = e.X2 * std::cos(t * Pi / 180), v = (long double)e.X2 * e.Y2 * std::sin(t * Pi / 180);
    const long double cf = std::cos(f * Pi / 180), sf = std::sin(f * Pi / 180);
    const float X = float(e.X1 + (u * cf - v * sf)), Y = float(e.Y1 - (u * sf + v * cf));
    return place(in, K, X, Y, 1, p);
}

// The samples at start, start + step, ... while within the span, then the end.
template <class At> bool samples(long double start, long double end, long double step, At&& at, std::vector<TPoint>& out) {
    const long double m = std::trunc((end - start) / step);
    if (!(m <= MaxSamples)) return false;
    TPoint p;
    for (long double n = 0; n <= m; ++n) {
        if (!at(start + step * n, p)) return false;
        out.push_back(p);
    }
    if (!at(end, p)) return false;
    out.push_back(p);
    return true;
}

// Pads the samples to the 360 entries with the point given.
void pad(std::vector<TPoint>& pts, TPoint with) {
    while (pts.size() < size_t(Entries)) pts.push_back(with);
}

}  // namespace

void PrintArc3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.Kind == ekArc) SetBrushStyle(page, bsClear);
    // The end angle raised past the start is the run's own; the entity keeps its angle.
    const long double z1 = e.Z1, z2 = e.Z1 > e.Z2 ? e.Z2 + 360.0f : e.Z2;
    const long double g = in.GroupScale[size_t(e.Group & 15)];
    auto at = [&](long double a, TPoint& p) {
        const float X = float(e.X1 + e.X2 * std::cos(a * Pi / 180)), Y = float(e.Y1 - e.X2 * std::sin(a * Pi / 180));
        return place(in, s.K, X, Y, g, p);
    };
    // Only the first 360 entries are drawn: longer arcs stop there.
    std::vector<TPoint> pts;
    const long double m = std::trunc((z2 - z1) / 15);
    if (!std::isfinite(m)) return;
    TPoint p;
    for (long double n = 0; n <= m && pts.size() < size_t(Entries); ++n) {
        if (!at(z1 + 15 * n, p)) return;
        pts.push_back(p);
    }
    if (pts.size() < size_t(Entries)) {
        if (!at(z2, p)) return;
        pts.push_back(p);
    }
    if (e.Kind == ekSector) {
        TPoint centre;
        if (!place(in, s.K, e.X1, e.Y1, g, centre)) return;
        pad(pts, centre);
        return page.Polygon(pts.data(), Entries);
    }
    pad(pts, pts.back());
    page.Polyline(pts.data(), Entries);
}

void PrintEllipse3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    SetBrushStyle(page, bsClear);
    const long double c = std::clamp(in.CircleDivisionAngle, 1, Entries);
    std::vector<TPoint> pts;
    TPoint p;
    auto ellipse = [&](long double tilt) {
        const int q = int(360 / int(c));
        for (int n = 0; n < q; ++n) {
            if (!ellipseSample(e, in, s.K, c * n, tilt, p)) return;
            pts.push_back(p);
        }
        pad(pts, pts.back());
        page.Polygon(pts.data(), int(pts.size()));
    };
    if (e.Kind == ekEllipse) return ellipse(e.Z1);
    const long double z1 = e.Z1, z2 = e.Z1 > e.Z2 ? e.Z2 + 360.0f : e.Z2, tilt = e.Pattern / 1000.0L;
    // Every sample prints, past the 360th too.
    if (!samples(z1, z2, c, [&](long double t, TPoint& q) { return ellipseSample(e, in, s.K, t, tilt, q); }, pts)) {
        pts.clear();
        if (std::isfinite(z2 - z1)) ellipse(tilt);
        return;
    }
    pad(pts, pts.back());
    page.Polyline(pts.data(), int(pts.size()));
}
