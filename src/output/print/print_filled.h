// Filled circles and filled ellipses of plan views on the printed page: their
// fill alone, never an outline. A picture fill prints each linked item where
// its own rectangle lies, inside the circle inscribed in that rectangle or
// inside the ellipse's outline; a gradation fills the circle's or the
// ellipse's box, inside the same shape.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// A filled circle (kind 32): brush style 0 bitmap items, 1 metafile items,
// 2 parallel, 3 circular, 4 conical gradation; any other prints nothing.
void PrintFilledCircle(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);

// A filled ellipse (kind 34), by the same brush styles, inside its 360-point outline.
void PrintFilledEllipse(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
