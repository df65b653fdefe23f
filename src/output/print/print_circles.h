// Printed circles of plan views: the ellipse of their printed box, or a run
// of dash chords round the circle from the right end of its diameter.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

void PrintCircle(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
