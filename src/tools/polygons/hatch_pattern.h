// The lines of the built-in hatch patterns, laid over the whole paper in the
// pixels of the current view and handed one by one to the clipping, which
// keeps what falls inside the boundary. Lines that cannot reach the
// boundary's box are counted but not handed over, so a fine pitch over a
// small boundary stays quick and gives the same entities.
#pragma once
#include <cstdint>

// The lines of spacing q (pixels) over a paper W pixels wide: round(√2 W / q);
// none for a spacing that is no positive finite number.
long long HatchLineCount(long double W, long double q);

// The pattern HatchKind (0 three lines, 1 two lines, 2 one line, 3 stack
// bond, 4 running bond) with the hatch settings; nothing for another kind.
void GenerateHatchPattern();

// ---- Built-in patterns laid from a corner of a square box -------------------
// Lines in whole pixels of a box `size` wide, x right and y down; the dialog's
// preview draws them, the pattern's proportions rather than its scale.
#include <optional>
#include <vector>

struct HatchLine {
    int x1, y1, x2, y2;
    bool dotted = false;
};

// The line at angle θ (degrees, counter-clockwise) and distance p from the
// box's top-left corner (top-right for a falling line); none at θ = -90.
std::optional<HatchLine> PlaceHatchLine(double theta, double p, int size);

struct HatchFamilyInput {
    int kind = 0;          // 0 three lines, 1 two, 2 one, 3 stack bond, 4 running bond
    int cross = 0;         // line types: 0 none, 1 at right angles, 2 mirrored
    double angle = 45;
    bool dots = false;     // one line: dotted lines between
    bool detail = true;    // tiles: each joint as two lines
    double c = 0, d = 0, e = 0;   // half spacing, half offset (joint width), tile length, in pixels
    int size = 165;
};

// The lines of the pattern in drawing order. A count never exceeds the box's
// diagonal in pixels, so no spacing, however fine, runs away; a spacing that
// is no positive number gives nothing.
std::vector<HatchLine> HatchFamilyLines(const HatchFamilyInput& in);
