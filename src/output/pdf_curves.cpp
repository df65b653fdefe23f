// The PDF page content's curves: arcs, elliptical arcs and ellipses as
// pieces of at most 90 degrees, points and dimension ends as small discs,
// and dimensions with their value.
#include <cmath>
#include <cstdio>
#include "exchange/no_pen.h"
#include "output/pdf_page.h"

void PdfPageWriter::curve(PdfPoint centre, const double m[4], ArcSweep sweep) {
    const int pieces = sweep.span > 0 ? int(std::ceil(sweep.span / 90 - 1e-9)) : 0;
    auto map = [&](double x, double y) {
        return PdfPoint{centre.u + m[0] * x + m[1] * y, centre.v + m[2] * x + m[3] * y};
    };
    bool moved = false;
    for (int k = 0; k < pieces; ++k) {
        const double a0 = (sweep.start + 90.0 * k) * M_PI / 180;
        const double a1 = (k == pieces - 1 ? sweep.start + sweep.span : sweep.start + 90.0 * (k + 1)) * M_PI / 180;
        // The control points of the circle itself, along the tangents at both ends.
        const double h = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
        const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const PdfPoint p0 = map(c0, -s0), p1 = map(c1, -s1);
        const PdfPoint t0 = map(c0 - h * s0, -s0 - h * c0), t1 = map(c1 + h * s1, -s1 + h * c1);
        bool finite = true;
        for (const PdfPoint& q : {p0, p1, t0, t1}) finite = finite && std::isfinite(q.u) && std::isfinite(q.v);
        if (!finite) continue;
        if (!moved) pointLine(p0, " m");
        moved = true;
        for (const PdfPoint& q : {t0, t1}) {
            xy(q);
            put(" ");
        }
        pointLine(p1, " c");
    }
}

void PdfPageWriter::disc(PdfPoint centre) {
    // The print radius is paper millimetres whatever the drawing's scale.
    const double r = float(c_.PointPrintRadius / 10.0 * PdfUnitsPerMm);
    const double m[4] = {r, 0, 0, r};
    curve(centre, m, {0, 360});
}

namespace {

// Radius r, the second radius r * ratio, turned counter-clockwise on the paper by degrees.
void ellipseMatrix(double m[4], double r, double ratio, double degrees) {
    const double phi = -degrees * M_PI / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    m[0] = r * c;
    m[1] = -r * ratio * s;
    m[2] = r * s;
    m[3] = r * ratio * c;
}

}  // namespace

void PdfPageWriter::arc(const TDrawEntity& e) {
    strokeColour();
    width();
    const double r = float(double(e.X2) / div_ * PdfUnitsPerMm);
    const double m[4] = {r, 0, 0, r};
    curve(page(e.X1, e.Y1), m, ArcSweepOf(e.Z1, e.Z2));
    put("S");
    ended();
}

void PdfPageWriter::ellipticalArc(const TDrawEntity& e) {
    strokeColour();
    width();
    double m[4];
    ellipseMatrix(m, float(double(e.X2) / div_ * PdfUnitsPerMm), e.Y2, e.Pattern / 1000.0);
    curve(page(e.X1, e.Y1), m, ArcSweepOf(e.Z1, e.Z2));
    put("S");
    ended();
}

void PdfPageWriter::ellipse(const TDrawEntity& e) {
    const bool fill = PdfFilled(e);
    strokeColour();
    if (fill) fillColour(TColor(e.FillColour));
    width();
    double m[4];
    ellipseMatrix(m, float(double(e.X2) / div_ * PdfUnitsPerMm), e.Y2, e.Z1);
    curve(page(e.X1, e.Y1), m, {0, 360});
    // Fill and outline together, as every other output draws it.
    put(!fill ? "S" : DrawsNoLine(e) ? "f" : "B");
    ended();
}

void PdfPageWriter::point(const TDrawEntity& e) {
    fillColourCached(stroke_);
    width();
    disc(page(e.X1, e.Y1));
    put("f");
    ended();
}

void PdfPageWriter::dimension(const TDrawEntity& e) {
    const PdfPoint a = page(e.X1, e.Y1), b = page(e.X2, e.Y2);
    strokeColour();
    width();
    pointLine(a, " m");
    pointLine(b, " l");
    line("S");
    fillColourCached(stroke_);
    width();
    for (const PdfPoint& end : {a, b}) {
        disc(end);
        line("f");
    }
    line("BT");
    put("/F1 ");
    number(std::nearbyint(double(e.LineType) * PdfUnitsPerMm / div_ * 100 * 0.85) / 100);
    line(" Tf");
    fillColourCached(stroke_);
    const float x = float(double(e.Z1) / div_ * PdfUnitsPerMm);
    const float y = float(paperHeight_ - double(e.Z2) / div_ * PdfUnitsPerMm);
    textMatrix(e.Pattern, x, y);
    // The length between the stored ends, without the group scale, halves to even.
    const double dx = double(e.X1) - e.X2, dy = double(e.Y1) - e.Y2;
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    hexText(digits);
    put("ET");
    ended();
}
