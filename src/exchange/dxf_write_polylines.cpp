// The DXF writer's polyline option: closed figures and open chains of lines
// and arcs as one POLYLINE each, arcs as bulges. The file is an R12 file,
// which has no LWPOLYLINE: POLYLINE, its VERTEX entities and SEQEND are
// the form every reader takes.
#include <cmath>
#include <numbers>
#include "exchange/dxf_write.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

// The edge number that ties a piece to its figure: a closed figure's edge
// number, else an open chain's piece number.
int32_t edgeNumber(const TDrawEntity& e) { return e.PolyIndex != 0 ? e.PolyIndex : e.FillColour; }

// An arc piece run from its end angle to its start angle; any other mark runs forwards.
bool runsBack(const TDrawEntity& e) { return e.Y2 == 2; }

// A VERTEX at a stored point, on the polyline's layer; a bulge when one is given.
void vertex(DxfWriter& w, const TDrawEntity& e, double px, double py, const double* bulge = nullptr) {
    const double s = w.groupScale[e.Group & 15];
    w.start("VERTEX", e, false);
    w.fixed(" 10", px * s);
    w.fixed(" 20", w.top - py * s);
    w.fixed(" 30", 0);
    if (bulge) w.fixed(" 42", *bulge);
}

// The point of angle t on an arc piece, unrounded.
void arcVertex(DxfWriter& w, const TDrawEntity& e, double t, const double* bulge = nullptr) {
    vertex(w, e, e.X1 + e.X2 * std::cos(t * degree), e.Y1 - e.X2 * std::sin(t * degree), bulge);
}

}  // namespace

void CountDxfFigures(DxfWriter& w) {
    w.figures.clear();
    w.pieceFigure.clear();
    w.nextPiece = 0;
    // Per kind of figure (closed, chain): the one under way, if any.
    long open[2] = {-1, -1};
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[w.d])) {
        if (e.Kind != ekLine && e.Kind != ekArc) continue;
        const bool closedKind = e.PolyIndex != 0;
        if (!closedKind && e.FillColour == 0) continue;
        const int32_t f = edgeNumber(e);
        long& current = open[closedKind ? 0 : 1];
        // Every piece, written or not, marks where figures start and end, so
        // that pieces after an undone first edge stay with their own figure.
        if (f == -1 || current < 0) {
            current = long(w.figures.size());
            w.figures.emplace_back();
        }
        DxfWriter::Figure& fig = w.figures[size_t(current)];
        fig.closed = closedKind;
        if (DxfWritten(w, e)) {
            if (!fig.first) fig.first = &e;
            fig.last = &e;
            ++fig.pieces;
            w.pieceFigure.push_back(uint32_t(current));
        }
        if (f > 0) current = -1;   // the closing edge, the chain's last piece
    }
    // An outline closes on itself only when its first and its closing edge are written.
    for (DxfWriter::Figure& fig : w.figures)
        fig.closed = fig.closed && fig.first && edgeNumber(*fig.first) == -1 && edgeNumber(*fig.last) > 0;
}

void WriteDxfPolylineEdge(DxfWriter& w, const TDrawEntity& e) {
    if (w.nextPiece >= w.pieceFigure.size()) return;
    const DxfWriter::Figure& fig = w.figures[w.pieceFigure[w.nextPiece++]];
    if (&e == fig.first) {
        w.start("POLYLINE", e);
        w.pair(" 66", "     1");   // vertices follow
        w.fixed(" 10", 0);
        w.fixed(" 20", 0);
        w.fixed(" 30", 0);
        w.pair(" 70", fig.closed ? "     1" : "     0");
    }
    if (e.Kind == ekLine) {
        vertex(w, e, e.X1, e.Y1);
        if (&e == fig.last) vertex(w, e, e.X2, e.Y2);
    } else {
        double span = double(e.Z2) - e.Z1;
        if (e.Z1 > e.Z2) span += 360;
        const double bulge = runsBack(e) ? -std::tan(span / 4 * degree) : std::tan(span / 4 * degree);
        arcVertex(w, e, runsBack(e) ? e.Z2 : e.Z1, &bulge);
        if (&e == fig.last) arcVertex(w, e, runsBack(e) ? e.Z1 : e.Z2);
    }
    if (&e == fig.last) w.start("SEQEND", e, false);
}
