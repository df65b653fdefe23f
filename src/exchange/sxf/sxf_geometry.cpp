// SXF points, lines, polylines, splines, circles, ellipses, elliptical arcs
// and arcs: one record each, a chain of lines for the polylines and splines.
#include "exchange/sxf/sxf_read.h"
#include "exchange/read_drawing.h"

namespace {

float f(double v) { return float(v); }

// Layer code, colour number, line font number and the width, never used.
SxfRecord attributes(SxfReader& r, SxfScan& s) {
    const int32_t layer = s.integer(), colour = s.integer(), font = s.integer();
    s.integer();
    return r.attributed(layer, colour, font);
}

// The segments from each point to the next; a closed chain gets no closing one.
void addChain(SxfReader& r, SxfScan& s, const SxfRecord& a) {
    const int32_t n = s.integer();
    const std::vector<double> xs = s.list(n), ys = s.list(n);
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        SxfRecord& e = r.add(a);
        e.Kind = ekLine;
        e.X1 = f(xs[k]), e.Y1 = f(ys[k]), e.X2 = f(xs[k + 1]), e.Y2 = f(ys[k + 1]);
    }
}

}  // namespace

void ReadSxfPoint(SxfReader& r, SxfScan& s) {
    const int32_t layer = s.integer(), colour = s.integer();
    const double x = s.real(), y = s.real();
    const int32_t marker = s.integer();
    s.real();
    s.real(true);
    SxfRecord e = r.attributed(layer, colour, 1);
    e.Kind = ekPoint;
    e.LineType = marker;
    e.BrushStyle = 1;
    e.Tag = SxfTag::Marker;
    e.X1 = f(x), e.Y1 = f(y);
    r.add(e);
}

void ReadSxfLine(SxfReader& r, SxfScan& s) {
    SxfRecord e = attributes(r, s);
    e.Kind = ekLine;
    e.X1 = f(s.real()), e.Y1 = f(s.real()), e.X2 = f(s.real()), e.Y2 = f(s.real(true));
    r.add(e);
}

void ReadSxfPolyline(SxfReader& r, SxfScan& s) {
    const SxfRecord a = attributes(r, s);
    addChain(r, s, a);
}

void ReadSxfSpline(SxfReader& r, SxfScan& s) {
    const SxfRecord a = attributes(r, s);
    s.integer();   // open or closed: the same chain
    addChain(r, s, a);
}

// Kept as its bounding square.
void ReadSxfCircle(SxfReader& r, SxfScan& s) {
    SxfRecord e = attributes(r, s);
    const double cx = s.real(), cy = s.real(), radius = s.real(true);
    e.Kind = ekCircle;
    e.X1 = f(cx - radius), e.Y1 = f(cy - radius), e.X2 = f(cx + radius), e.Y2 = f(cy + radius);
    r.add(e);
}

// The direction is kept negated; the end conversion turns it back. An x
// radius of 0 has no ratio: the ellipse is left out.
void ReadSxfEllipse(SxfReader& r, SxfScan& s) {
    SxfRecord e = attributes(r, s);
    const double cx = s.real(), cy = s.real(), rx = s.real(), ry = s.real(), direction = s.real(true);
    if (rx == 0) return;
    e.Kind = ekEllipse;
    e.X1 = f(cx), e.Y1 = f(cy), e.X2 = f(rx), e.Y2 = f(ry / rx), e.Z1 = f(-direction);
    r.add(e);
}

void ReadSxfEllipseArc(SxfReader& r, SxfScan& s) {
    SxfRecord e = attributes(r, s);
    const double cx = s.real(), cy = s.real(), rx = s.real(), ry = s.real();
    const int32_t flag = s.integer();
    const double rotation = s.real(), start = s.real(), end = s.real(true);
    if (rx == 0) return;
    e.Kind = ekEllipticalArc;
    e.Pattern = RoundHalfEven(rotation * 1000);
    e.X1 = f(cx), e.Y1 = f(cy), e.X2 = f(rx), e.Y2 = f(ry / rx);
    e.Z1 = f(flag == 0 ? start : end), e.Z2 = f(flag == 0 ? end : start);
    r.add(e);
}

// The angles are kept negated and swapped; the end conversion turns them back.
void ReadSxfArc(SxfReader& r, SxfScan& s) {
    SxfRecord e = attributes(r, s);
    const double cx = s.real(), cy = s.real(), radius = s.real();
    const int32_t flag = s.integer();
    const double start = s.real(), end = s.real(true);
    e.Kind = ekArc;
    e.X1 = f(cx), e.Y1 = f(cy), e.X2 = f(radius), e.Y2 = 1.0f;
    e.Z1 = f(flag == 0 ? -end : -start), e.Z2 = f(flag == 0 ? -start : -end);
    r.add(e);
}
