// The plane through three points and the nearest point of it to a fourth:
// what the hidden-line pass and the shading compare faces with. Both work on
// the plane work area below and know nothing of the frame their points are in
// (x and y span the reference plane, z runs across it).
#pragma once
#include <array>
#include <cstdint>
#include "platform/programstate.h"

struct PlanePoint {
    float x = 0, y = 0, z = 0;
};

// PlaneP1..P3 define the plane; PlaneP3 is also the point to project and
// PlaneP1 receives its projection.
inline PlanePoint PlaneP1, PlaneP2, PlaneP3;
inline float PlaneStrike = 0;   // direction of the trace line (radians)
inline float PlaneTilt = 0;     // slope across the trace: 0 level, pi/2 upright
// Two points of the trace line; a level plane keeps its height in [0] and H, W, H after it.
inline std::array<float, 4> PlaneTrace{};
inline uint8_t PlaneError = 0;

KEEP_START_VALUE(PlaneP1, PlaneP2, PlaneP3, PlaneStrike, PlaneTilt, PlaneTrace, PlaneError);

// The plane through PlaneP1, PlaneP2, PlaneP3 into PlaneStrike, PlaneTilt and
// PlaneTrace; a plane that cannot be formed is taken as level at PlaneP1's
// height with PlaneError 1.
void Heimenkaku();
// The point of the plane nearest to PlaneP3 into PlaneP1; on a fault PlaneP1
// keeps what it held and PlaneError is 1.
void Heimenlay();

// The plane the work area describes, with what every projection onto it
// shares worked out once: ProjectOntoPlane gives what Heimenlay gives.
struct PlaneProjector {
    bool level = false;
    float height = 0;                     // of a level plane
    long double sinA = 0, cosA = 0, sinB = 0, cosB = 0, tanB = 0, cotB = 0;
    int foot = 0;                         // the trace: 0 upright in x, 1 level in y, 2 slanting
    long double X1 = 0, Y1 = 0, k = 0, c = 0;
};
PlaneProjector PlaneProjectorOfWorkArea();
// False on a fault (out is left alone).
bool ProjectOntoPlane(const PlaneProjector& plane, const PlanePoint& p, PlanePoint& out);
