// The crossing computations of the intersection snap: the two entities it
// chose, copied, and one function per pair of kinds. Each tries at most two
// crossings and stores at most one into the result set.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include "input/snapcascade.h"
#include "input/snapgeometry.h"

// An entity the search chose, copied after its end angle was raised.
struct CrossingRecord {
    uint8_t Kind = 0, Group = 0;   // Kind 0: none chosen
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
    float Rotation = 0;            // Pattern, in thousandths of a degree
};
CrossingRecord CrossingRecordOf(const TDrawEntity& e);

// What a pair computation works with besides its records: the pointer, the
// tolerance, the set to fill, and the view of the first record's group,
// which also names the group of a stored point.
struct CrossingSearch {
    int X, Y;
    float T;
    SnapResultSet set;
    const SnapView& view;
    uint8_t group;
    // Stores the crossing at pixels (x, y).
    void Store(float x, float y) const;
};

// A crossing in drawing units; missing when rounding left nothing to take.
struct Crossing {
    bool found = false;
    float x = 0, y = 0;
};
// How a tried crossing fared: Next when it missed the box or an angle range
// (the other one is tried), Stop when it missed the disc (the search ends),
// Taken when it was stored.
enum class CrossingVerdict : uint8_t { Next, Stop, Taken };
// Root a, then root b while the one before fared Next; a missing one counts
// as Next.
template <class Try> void TryCrossings(const std::array<Crossing, 2>& roots, Try attempt) {
    for (const Crossing& r : roots)
        if (r.found && attempt(r) != CrossingVerdict::Next) return;
}

// A crossing in drawing units against the pointer, in pixels: the box (bounds
// included or not), the angle ranges of the arcs involved, then the disc.
CrossingVerdict TryAgainstPointer(const CrossingSearch& s, const Crossing& c, bool boxInclusive, bool inRanges);

// The x of the crossings of A x^2 + B x + K = 0, root a with +sqrt; none
// when A is 0 or the discriminant is negative. For a double root both are
// -B / 2A, whatever rounding made of the discriminant.
std::optional<std::array<float, 2>> QuadraticRoots(long double A, long double B, long double K,
                                                   bool doubleRoot = false);

// Line with line, first line first; the others take either order, sorted
// into their roles by the caller.
void LineWithLine(const CrossingRecord& first, const CrossingRecord& second, const CrossingSearch& s);
void LineWithCircle(const CrossingRecord& line, const CrossingRecord& circle, const CrossingSearch& s);
void LineWithArc(const CrossingRecord& line, const CrossingRecord& arc, const CrossingSearch& s);
void LineWithEllipse(const CrossingRecord& line, const CrossingRecord& curve, const CrossingSearch& s);
void CircleWithCircle(const CrossingRecord& first, const CrossingRecord& second, const CrossingSearch& s);
void ArcWithArc(const CrossingRecord& first, const CrossingRecord& second, const CrossingSearch& s);
void CircleWithArc(const CrossingRecord& circle, const CrossingRecord& arc, const CrossingSearch& s);
