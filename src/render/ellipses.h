// Ellipses and elliptical arcs in the plan and in 3D views, and the point of
// a rotated ellipse that the closed-figure outlines share.
#pragma once
#include "render/circles.h"

// Kind 13: elliptical arc; kinds 14 and 34: ellipse and filled ellipse.
void DrawEllipticalArc(const RenderSurface& s);
void DrawEllipse(const RenderSurface& s);
// The snap-point marks of an ellipse or elliptical arc.
void EllipseSnapMarks(const RenderSurface& s, const TDrawEntity& e);

// The rotation of an ellipse, turned once into its cosine and sine.
struct Turn {
    long double cosR, sinR;
    explicit Turn(long double degrees) : Turn(DegreeCosSin(degrees)) {}

private:
    explicit Turn(CosSin a) : cosR(a.cos), sinR(a.sin) {}
};

// The point of parameter angle a (given as cos a, sin a) of the ellipse with
// centre (X1, Y1), radius X2 and ratio Y2, rotated counter-clockwise on the screen.
inline WorldPoint EllipsePoint(const TDrawEntity& e, long double cosA, long double sinA, const Turn& r) {
    const long double ex = (long double)e.X2 * cosA;
    const long double ey = (long double)e.X2 * e.Y2 * sinA;
    const long double gx = r.cosR * ex - r.sinR * ey;
    const long double gy = r.sinR * ex + r.cosR * ey;
    return {e.X1 + gx, e.Y1 - gy};
}
