// Printed ellipses and elliptical arcs of plan views. Both sample their
// curve into rounded page points; a broken line type walks along the samples
// and strokes the chords that end inside a dash of its pattern.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// The 360-point outline of an ellipse (kinds 14, 34) in EllipsePoints2, turned with the page.
void PrintEllipseOutline(const TDrawEntity& e, const PrintInput& in, PrintScratch& s);
// The box of that outline from its unrounded points, turned with the page.
PrintPictureBox PrintEllipseBox(const TDrawEntity& e, const PrintInput& in, float K);

// The dash walk: the position in the pattern's period grows by each chord;
// a chord ending inside a dash is stroked, one ending outside at or past the
// period starts the next period from 0.
class PrintDashWalk {
public:
    // False for a line type other than 2 .. 5.
    bool Start(int32_t lineType, int32_t G, int32_t S, int32_t L);
    // Adds a chord of length d; true when it is stroked.
    bool Step(float d);

private:
    float p_ = 0, P_ = 0;
    int32_t lineType_ = 0, G_ = 0, S_ = 0, L_ = 0;
};

// Kind 14 (and 34, whose fill is not printed yet) of plan views.
void PrintEllipse(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
// Kind 13 of plan views, free-standing.
void PrintEllipticalArc(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
