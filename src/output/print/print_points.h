// Printed points: a disc of the print radius, whatever the scales.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// A disc of PointPrintRadius tenths of a paper mm in the pen's colour (black for a white pen).
void PrintPoint(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
