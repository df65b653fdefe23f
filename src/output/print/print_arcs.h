// Printed arcs and sectors of plan views, and the chord run that lays a dash
// pattern along an arc or round a circle: whole periods of dashes, each dash
// a few chords of equal angle, then a tail of chords of the first dash.
#pragma once
#include <functional>
#include "output/print/print_job.h"
#include "store/entities.h"

// A curve whose dashes need more chords than this prints solid.
inline constexpr long double PrintMaxChords = 1000000;

// The dashes of one period of line type 2 .. 5 as fractions of the turn C.
struct PrintCurveDash {
    float offset = 0, length = 0;
    int32_t chords = 1;
};
struct PrintCurvePattern {
    float P = 0;                  // the period in printer units
    float period = 0;             // P / C
    int count = 0;                // dashes in a period; 0: not a broken line type
    PrintCurveDash dashes[3];
};
// Dots of line type 3 take Round(S / K) + dotExtra chords, the others Round(length / K);
// a count is at least 1.
PrintCurvePattern PrintCurvePatternOf(int32_t lineType, int32_t G, int32_t S, int32_t L, float C, float K,
                                      int dotExtra);

// The circle the chords lie on, in printer units, and the turn of the page
// applied to each chord end (y, paperWidthK - x) when turned.
struct PrintChordCircle {
    float cx = 0, cy = 0, r = 0;
    bool turned = false;
    float paperWidthK = 0;
};
// Chords of N whole periods from `start` radians, then the tail of the first
// dash while more(j) says chord j + 1 follows chord j. False, drawing
// nothing, when it would take more than PrintMaxChords chords.
bool PrintChordRun(const PrintChordCircle& c, long double start, const PrintCurvePattern& p, int64_t N,
                   const std::function<bool(int64_t)>& more, TCanvas& page);

// Kinds 5 and 9 of plan views, free-standing.
void PrintArc(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
