// The geometry of the cut-out window: whether a segment or a circle meets
// the window, and the cuts of a line, a circle and an arc at its sides into
// the pieces inside and outside. Pure functions of an entity and a window
// seen in window coordinates (p, q), where the window spans 0 <= p <= W and
// H <= q <= 0 (W > 0, H < 0); the pieces come back in drawing units.
#pragma once
#include <vector>
#include "input/selectparts.h"
#include "store/entities.h"

struct CutPiece {
    uint8_t kind = ekLine;   // a line, or an arc (centre, radius, Y2 1, angles)
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
    bool inside = false;
};
struct WindowCut {
    std::vector<CutPiece> pieces;
    int kept = -1;   // the outside piece the entity itself becomes, -1: none
};

// The segment from (p1, q1) to (p2, q2) has a point strictly inside or
// crosses a side.
bool CutOutSegmentTouched(const WindowFrame& f, double p1, double q1, double p2, double q2);
// A circle lies strictly inside, or crosses a side (a tangent does not).
bool CutOutCircleTouched(const WindowFrame& f, double pc, double qc, double r);
bool CircleStrictlyInside(const WindowFrame& f, double pc, double qc, double r);

// The cuts. A line keeps its direction in every piece, except the inside
// piece of a line along the left and right sides that crosses the top and
// the bottom, which runs from the bottom side to the top side. No piece of
// no length is made.
WindowCut CutLineAtWindow(const WindowFrame& f, const TDrawEntity& line);
WindowCut CutCircleAtWindow(const WindowFrame& f, const TDrawEntity& circle);
WindowCut CutArcAtWindow(const WindowFrame& f, const TDrawEntity& arc);
