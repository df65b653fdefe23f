// Drawing coordinates onto the printed page: plain and turned mapping, the
// point slots of an entity, the 3D projection of lines and of curve points,
// and circles in 3D views.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// Round as the page needs it: halves to even. False for a value that is not
// finite or does not fit a page coordinate.
bool PrintRound(long double v, int32_t& out);

// A stored point of layer group g on the page, not rounded (plan views).
struct PrintPointF {
    long double x = 0, y = 0;
};
PrintPointF PrintMapPoint(const PrintInput& in, float K, float X, float Y, int group);
// The same without the turn of the page.
PrintPointF PrintMapPlain(const PrintInput& in, float K, float X, float Y, int group);

// The point slots X1p .. Y2p of an entity; in a 3D view a line is projected
// with its heights (and ProjElevation1/2, WorkX1 .. WorkY2 are set). False
// when a point has no place on the page (a perspective divisor of 0, a
// value not finite): the entity is left out.
bool PrintPointSlots(const TDrawEntity& e, const PrintInput& in, PrintScratch& s);

// A stored point projected at height 0, in stored units (curves in 3D views).
long double PrintProjectX(const PrintInput& in, float X, float Y);
long double PrintProjectY(const PrintInput& in, float X, float Y);

// A circle of a 3D view as 24 projected points padded to 360, one polygon
// with the canvas's pen and brush. False when a point has no place on the page.
bool PrintCircle3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
