// The hatch lines cut at the boundary the hatching tool holds in pixels
// (VertexX/Y 0 .. HatchVertexCount, closed back to vertex 0): what lies
// inside, by the even-odd rule along the line, becomes line entities of the
// current drawing in world units.
#pragma once
#include <array>
#include <cstdint>

struct HatchCrossing {
    float x, y;
};

// The crossings of the unbounded line through (x1, y1), (x2, y2) with the
// boundary's edges, ends included, at most 255, sorted by x and then y.
int HatchCrossings(float x1, float y1, float x2, float y2, std::array<HatchCrossing, 255>& out);

// The inside pieces of the line through WorkSegment, each a line entity with
// EntityTemplate's line type.
void HatchFix();
// WorkSegment itself, kept whole when it lies strictly inside one inside
// piece of its line.
void HatchFix2();
