// The division copy: between two picked lines, circles, arcs, elliptical arcs
// or ellipses, n - 1 new elements that step evenly from the first to the
// second. Each branch turns the two picks and n into the new elements, so the
// dialog only reads the picks and stores what a branch made.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "store/entities.h"

// A pick as the division reads it: the kind and X1, Y1, X2, Y2, Z1, Z2 and
// the rotation in degrees (elliptical arcs); for a line also the point of the
// line nearest the pointer at the pick.
struct DivisionPick {
    int32_t Kind = 0;
    std::array<long double, 7> V{};
    long double AtX = 0, AtY = 0;
};

// A new element: its kind, coordinates and angle field.
struct DivisionShape {
    uint8_t Kind = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
    int32_t Pattern = 0;
};

enum class DivisionEnd { Made, Refused, Parallel };

struct DivisionOutcome {
    DivisionEnd End = DivisionEnd::Refused;
    std::vector<DivisionShape> Shapes;
    bool Rays = false;        // the angle division: each element an undo step of its own
    bool ShapeEach = false;   // each element a shape of its own
};

// Counts above this are refused before anything is made.
inline constexpr int32_t MostDivisions = 10000;

// The branch the two kinds choose, with its elements.
DivisionOutcome Divide(const DivisionPick& a, const DivisionPick& b, int32_t n, bool byAngle);

// The branches; an empty result means the pair gives no element (a pick of
// zero length, parallel lines for the rays, a curve the formulas cannot fit).
std::vector<DivisionShape> DivideLinesByAngle(const DivisionPick& a, const DivisionPick& b, int32_t n, bool& parallel);
std::vector<DivisionShape> ShiftLines(const DivisionPick& a, const DivisionPick& b, int32_t n);
std::vector<DivisionShape> DivideCircles(const DivisionPick& a, const DivisionPick& b, int32_t n);
std::vector<DivisionShape> DivideArcs(DivisionPick a, DivisionPick b, int32_t n);
std::vector<DivisionShape> DivideEllipticalArcs(DivisionPick a, DivisionPick b, int32_t n);
std::vector<DivisionShape> DivideEllipses(const DivisionPick& a, const DivisionPick& b, int32_t n);

// Adds the elements to the current drawing with the pen of the moment: one
// generation for them all (one for each ray), and one shape for them all or
// one each.
void AddDivision(const DivisionOutcome& made);
