// Printed dimensions: the line, the measured value standing on it and a
// mark at both ends.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// Draws a dimension (kind 8) from (X1p, Y1p) to (X2p, Y2p); one whose value
// height rounds to 0 prints its line only. The value prints in the pen's colour.
void PrintDimension(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
