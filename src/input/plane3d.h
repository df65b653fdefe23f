// Points of the 3D work plane and the ground under the pointer.
#pragma once

struct Point3D {
    long double x = 0, y = 0, z = 0;
};

// The point of the work plane under the pointer (pixels).
Point3D PlanePointUnder(long double px, long double py);
// Without a work plane: the ground point under the pointer (z 0).
Point3D GroundPointUnder(long double px, long double py);
// The foot of a point on the work plane; a level plane (no turn) stands at
// the height its trace line keeps in its first value.
Point3D PlaneFoot(Point3D p);
