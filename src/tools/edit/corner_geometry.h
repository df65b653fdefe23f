// The corner geometry that trim, corner join, the chamfers and the fence
// trim share: where a line meets a line, a circle meets a line or a circle,
// and the angle of a point about a centre. Every function works in one
// group's units and never returns a value that is not finite.
#pragma once
#include <optional>

struct CornerPoint {
    long double x = 0, y = 0;
};

// An infinite line through two points, told upright and level by equal
// coordinates as the entities store them.
struct CornerLine {
    long double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool Vertical() const { return x1 == x2; }
    bool Horizontal() const { return !Vertical() && y1 == y2; }
    long double Slope() const { return (y2 - y1) / (x2 - x1); }
    // Where it crosses x = 0 (y = m·x + b).
    long double Offset() const { return (x1 * y2 - x2 * y1) / (x1 - x2); }
};

// Two lines count as parallel when both are upright, both level, or both
// slanted with slopes less than 0.001 apart.
bool LinesParallel(const CornerLine& a, const CornerLine& b);
// Where line e meets the edge line; nullopt when they are parallel.
std::optional<CornerPoint> LineCrossing(const CornerLine& edge, const CornerLine& e);
// Which side of the edge a point lies on, as the trim ranks the ends of e:
// across an upright or level edge its x or y offset, otherwise along y from
// the edge for an upright e and along x for any other e. Its sign is the side.
long double SideOfEdge(const CornerLine& edge, const CornerLine& e, CornerPoint p);

// The two points where a line meets a circle, first the one with the
// smaller x (the smaller y on an upright line); nullopt when the line's
// distance from the centre is the radius or more.
struct CrossingPair {
    CornerPoint a, b;
};
std::optional<CrossingPair> LineCircleCrossings(const CornerLine& l, CornerPoint centre, long double r);
// The two points where two circles meet; nullopt when the centres coincide
// or the circles do not cross.
std::optional<CrossingPair> CircleCrossings(CornerPoint c1, long double r1, CornerPoint c2, long double r2);

// The angle in degrees of a point seen from a centre, y growing downward:
// upward is 90. Full: 0 to 360 (the rule against an upright or level line);
// HalfTurned: -90 to 270 (against a slanted line and between two arcs).
enum class AngleRange { Full, HalfTurned };
long double AngleAbout(CornerPoint centre, CornerPoint p, AngleRange range);
// The point of a circle at an angle.
CornerPoint PointAtAngle(CornerPoint centre, long double r, long double degrees);

long double Distance(CornerPoint a, CornerPoint b);
// A value fit to be stored in a record; a math error otherwise.
float StoredValue(long double v);
