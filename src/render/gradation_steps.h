// The colour steps of a gradation, one set for the figures on the screen, the
// gradation dialog's preview and the property palette's sample: a colour
// split into its bytes, float increments per step, each step rounded (halves
// to even), and where a middle colour splits the run.
#pragma once
#include <cstdint>
#include "platform/canvas.h"
#include "platform/tcolor.h"

struct GradRgb {
    int k[3];   // red, green, blue
};
GradRgb SplitColour(TColor c);

// (to - from) / over per channel, kept as float.
struct GradIncrement {
    float k[3];
};
GradIncrement GradIncrementOf(const GradRgb& from, const GradRgb& to, double over);

// round(s x increment + from) per channel, each kept to 0..255 so that none
// carries into its neighbour, as red + 256 green + 65536 blue.
TColor GradColour(const GradRgb& from, const GradIncrement& increment, double s);

// Kinds as the dialog's radio group and FillMode - 3 number them.
enum GradKind { gkParallel = 0, gkCircular = 1, gkConical = 2 };

// Where the middle colour at position p (0..10; 0 and 10: none) splits a run
// of n steps: the split index m and the divisors of the first and the second
// segment. Parallel and circular runs put it at p/10 of n (m rounded, the
// divisors not); a cone always has 60 steps of 3 degrees, m = 6 p, the first
// segment the 60 - m steps from the start colour.
struct GradSplit {
    bool three;
    int m;
    double firstOver, secondOver;
};
GradSplit GradationSplit(int kind, int p, double n);

// A gradation as the dialog, a figure or a fill item holds it.
struct GradationLook {
    int kind = gkParallel;
    TColor start = 0, end = 0, middle = 0;
    int position = 0;        // the middle colour's place in tenths; 0 and 10: none
    double angle = 0;        // degrees
    // Parallel bands at c - Round(L / 2) along the direction, as the printed
    // page lays them, instead of at Round(c - L / 2).
    bool bandsFromRoundedHalf = false;
    // A filled circle's: bands over a run of the box's width that reach well
    // past the disc both ways, in the start and end colours beyond the run,
    // and rings two wide with a middle colour.
    bool disc = false;
    // The outermost ring's diameter, centred in the box; 0: the box's larger side.
    double ringDiameter = 0;
};

// The dialog's preview (a square of 100 pixels) and the palette's sample
// (51 x 26), each drawn at its own size on the canvas as it is.
enum class GradSample { Preview, Swatch };
void DrawGradationSample(TCanvas& c, const GradationLook& g, GradSample size);
