// Printed straight lines: solid, or laid with the dash pattern of their line
// type from the first point, each dash one two-point stroke.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// Strokes a kind-1 line from (X1p, Y1p) to (X2p, Y2p) by its line type; a
// white line, a line of no length and a line type outside 1 .. 5 draw nothing.
void PrintStraightLine(const TDrawEntity& e, const PrintScratch& s, TCanvas& page);

// The dash pattern along one segment, as strokes from (x1, y1) to (x2, y2)
// with lengths gap, short and long dash; a segment no longer than one period,
// a pattern with a length of 0 or one of more than a million dashes is one solid stroke.
void PrintDashedSegment(int32_t lineType, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t gap,
                        int32_t shortDash, int32_t longDash, TCanvas& page);
