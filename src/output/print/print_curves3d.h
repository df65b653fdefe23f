// Curves of a 3D view: arcs, sectors, elliptical arcs and ellipses sampled in
// plan at fixed steps, each sample projected at height 0, drawn solid as one
// polyline or polygon. The page is never turned in a 3D view.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// Kinds 5 and 9: every 15 degrees, placed with the group scale.
void PrintArc3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
// Kinds 13 and 14: every CircleDivisionAngle degrees, placed without the group scale.
void PrintEllipse3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
