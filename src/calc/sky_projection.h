// The sky hemisphere over a measuring point, seen from straight above: a
// point of a building edge shows where the ray to it meets the hemisphere.
// The point tool draws these chords into its picture and the diagram stores
// them as lines, so both take them from here.
#pragma once
#include <cmath>
#include <string>
#include "store/entities.h"

struct SkyPoint {
    long double x, y;   // offset from the measuring point
};

// The image of (x, y, z) on a hemisphere of radius R about (cx, cy) at
// height 0; false for the measuring point itself, which has no direction.
inline bool SkyImage(long double x, long double y, long double z, long double cx, long double cy, long double R,
                     SkyPoint& out) {
    const long double dx = x - cx, dy = y - cy;
    const long double L = std::sqrt(dx * dx + dy * dy + z * z);
    if (L == 0) return false;
    out = {dx * R / L, dy * R / L};
    return true;
}

// Hands `chord(P, Q)` every chord of a line's image: an upright edge one
// chord, any other edge above the ground a curve of 100. With a ground
// tolerance of 0 or more, a line whose two heights lie within it is left
// out; chords touching an end without an image are left out too.
template <typename Chord>
void ProjectSkyObstruction(const TDrawEntity& line, long double cx, long double cy, long double R,
                           long double groundTolerance, Chord&& chord) {
    const long double z1 = line.Z1, z2 = line.Z2;
    if (groundTolerance >= 0 && std::fabs(z1) <= groundTolerance && std::fabs(z2) <= groundTolerance) return;
    SkyPoint p, q;
    if (line.X1 == line.X2 && line.Y1 == line.Y2 && line.Z1 != line.Z2) {
        if (SkyImage(line.X1, line.Y1, z1, cx, cy, R, p) && SkyImage(line.X2, line.Y2, z2, cx, cy, R, q) &&
            (p.x != q.x || p.y != q.y))
            chord(p, q);
        return;
    }
    if (line.Z1 == 0 && line.Z2 == 0) return;
    const long double x1 = line.X1, y1 = line.Y1, x2 = line.X2, y2 = line.Y2;
    auto at = [&](int k, SkyPoint& out) {
        return SkyImage((x2 - x1) * k / 100 + x1, (y2 - y1) * k / 100 + y1, (z2 - z1) * k / 100 + z1, cx, cy, R, out);
    };
    bool hasP = at(0, p);
    for (int i = 0; i < 100; ++i) {
        const bool hasQ = at(i + 1, q);
        if (hasP && hasQ && (p.x != q.x || p.y != q.y)) chord(p, q);
        p = q;
        hasP = hasQ;
    }
}

// The sky factor of `count` sky pixels of the study's picture, whose open
// sky counts `whole`, as the dialog writes it: to the tenth, halves to even,
// no trailing zero ("50%", "85.3%").
inline std::string SkyFactorPercent(int count, int whole) {
    const float p = whole > 0 ? float((long double)count / whole * 100) : 0.0f;
    const long long t = static_cast<long long>(std::nearbyint(static_cast<long double>(p) * 10));
    std::string s = std::to_string(t / 10);
    if (t % 10) s += "." + std::to_string(t % 10);
    return s + "%";
}
