// Points of the curved kinds as the snaps and the hover cursor find them, in
// drawing units (y grows downward, angles run anticlockwise on the screen).
#pragma once
#include <cmath>

struct SnapXY {
    double x, y;
};

// The point at `degrees` on a circle or arc about (cx, cy).
inline SnapXY ArcPoint(double cx, double cy, double r, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

// The point at parameter angle `alpha` of an ellipse with first radius a and
// ratio of the radii `ratio`, turned by `phi` (both in degrees).
inline SnapXY EllipsePoint(double cx, double cy, double a, double ratio, double phi, double alpha) {
    const double rad = 3.14159265358979323846 / 180;
    const double u = a * std::cos(alpha * rad), w = a * ratio * std::sin(alpha * rad);
    return {cx + std::cos(phi * rad) * u - std::sin(phi * rad) * w, cy - std::sin(phi * rad) * u - std::cos(phi * rad) * w};
}

// The foot of the perpendicular from p onto the line through (x1, y1) and (x2, y2).
inline SnapXY LineFoot(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
    return {x1 + t * dx, y1 + t * dy};
}
