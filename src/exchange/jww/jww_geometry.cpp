// JWW lines, arcs, circles, ellipses, points and solids.
#include <cmath>
#include <string>
#include "exchange/jww/jww_read.h"

namespace {

constexpr double Pi = 3.14159265358979;
constexpr TColor ownColourMark = 0x00000A;   // colour code 10: the solid carries its own colour

float f(double v) { return float(v); }

// What every record of a solid shares: its colour as pen and fill, filled solid.
template <typename Record> void solidLook(Record& t, TColor c) {
    // Has to run after the template is made, since the template sets BrushStyle 2 and DrawMode 1,
    // which are replaced here.
    t.Colour = c;
    t.FillColour = int32_t(c);
    t.BrushStyle = 1;
    t.DrawMode = 0;
}

}  // namespace

// A member keeps its coordinates as given, relative to the definition's origin; they become world
// coordinates only when a reference in the drawing places it and this function runs again with
// member false. The line counter grows only for an entity that addEntity accepted.
void MakeJwwLine(JwwReader& r, bool member, double x1, double y1, double x2, double y2) {
    if (member) {
        TBlockEntity m = r.memberTemplate();
        m.Kind = ekLine;
        m.X1 = f(x1), m.Y1 = f(y1), m.X2 = f(x2), m.Y2 = f(y2);
        r.addMember(m);
        return;
    }
    TDrawEntity e = r.entityTemplate();
    e.Kind = ekLine;
    e.X1 = f(r.toWorldX(x1)), e.Y1 = f(r.toWorldY(y1));
    e.X2 = f(r.toWorldX(x2)), e.Y2 = f(r.toWorldY(y2));
    if (r.addEntity(e)) ++r.lines;
}

// Every field is read before anything is counted or made, so a record cut short throws JwwCut and
// leaves no shape behind. takeMember uses up one place of the open definition and is therefore
// called once per record.
void ReadJwwLine(JwwReader& r) {
    const double x1 = r.ar.f64(), y1 = r.ar.f64(), x2 = r.ar.f64(), y2 = r.ar.f64();
    r.taken();
    ++r.shapeNo;
    MakeJwwLine(r, r.takeMember(), x1, y1, x2, y2);
}

// The largest value that fits is 214748.3647. NaN and infinity fail the comparison too, so
// whatever passes can be rounded to an int32.
bool JwwFitsTenThousandths(double v) { return std::fabs(v * 10000) <= 2147483647.0; }

void MakeJwwArc(JwwReader& r, bool member, double cx, double cy, double radius, double start, double sweep,
                double tilt, double flatness) {
    if (member) {
        if (!JwwFitsTenThousandths(flatness)) return;
        TBlockEntity m = r.memberTemplate();
        m.Kind = ekEllipticalArc;
        m.X1 = f(cx), m.Y1 = f(cy), m.X2 = f(radius), m.Y2 = f(start), m.Z1 = f(tilt), m.Z2 = f(sweep);
        m.BaseOffsetX = float(JwwRound(flatness * 10000));
        r.addMember(m);
        return;
    }
    TDrawEntity e = r.entityTemplate();
    e.Kind = ekEllipticalArc;
    e.X1 = f(r.toWorldX(cx)), e.Y1 = f(r.toWorldY(cy));
    e.X2 = f(r.toWorldLength(radius));
    e.Y2 = f(flatness);
    e.Z1 = f(start * 180 / Pi);
    e.Z2 = f((start + sweep) * 180 / Pi);
    // An entity's arc runs from Z1 up to Z2: start 90 with sweep -30 gives 90 and 60, swapped to
    // 60 and 90.
    if (sweep < 0) std::swap(e.Z1, e.Z2);
    e.Pattern = JwwRound(tilt * 180 / Pi * 1000);
    if (!r.addEntity(e)) return;
    // Decides only which counter grows; a full turn is stored as the same elliptical arc. The
    // tolerance absorbs rounding in the file's angles.
    const bool whole = std::fabs(std::fabs(sweep) - 2 * Pi) < 1e-9;
    if (!whole) ++r.arcs;
    else ++r.circles;
}

void ReadJwwArc(JwwReader& r) {
    JwwArchive& a = r.ar;
    const double cx = a.f64(), cy = a.f64(), radius = a.f64(), start = a.f64();
    double sweep = a.f64();
    const double tilt = a.f64(), flatness = a.f64();
    // A whole ellipse is written with half its sweep and this flag set.
    if (a.i32() != 0) sweep = 2 * Pi;
    r.taken();
    ++r.shapeNo;
    MakeJwwArc(r, r.takeMember(), cx, cy, radius, start, sweep, tilt, flatness);
}

void MakeJwwPoint(JwwReader& r, bool member, double x, double y) {
    if (member) {
        TBlockEntity m = r.memberTemplate();
        m.Kind = ekPoint;
        m.X1 = f(x), m.Y1 = f(y);
        r.addMember(m);
        return;
    }
    TDrawEntity e = r.entityTemplate();
    e.Kind = ekPoint;
    e.X1 = f(r.toWorldX(x)), e.Y1 = f(r.toWorldY(y));
    if (r.addEntity(e)) ++r.points;
}

void ReadJwwPoint(JwwReader& r) {
    const double x = r.ar.f64(), y = r.ar.f64();
    // The value is not used, but its four bytes must be passed for the next record to be read from
    // its start.
    r.ar.i32();
    r.taken();
    ++r.shapeNo;
    r.lineType = 3;   // a point is drawn with the dotted type, which stays for codes naming none
    MakeJwwPoint(r, r.takeMember(), x, y);
}

void MakeJwwSolid(JwwReader& r, bool member, const double (&p)[8], TColor c) {
    if (member) {
        // The fourth corner in ten-thousandths; one that does not fit is no solid.
        if (!JwwFitsTenThousandths(p[6]) || !JwwFitsTenThousandths(p[7])) return;
        TBlockEntity m = r.memberTemplate();
        m.Kind = jwwMemberSolid;
        solidLook(m, c);
        m.X1 = f(p[0]), m.Y1 = f(p[1]), m.X2 = f(p[2]), m.Y2 = f(p[3]), m.Z1 = f(p[4]), m.Z2 = f(p[5]);
        m.PolyIndex = JwwRound(p[6] * 10000);
        m.BaseOffsetX = float(JwwRound(p[7] * 10000));
        r.addMember(m);
        return;
    }
    // Four edges make one closed figure filled in its colour; a triangle,
    // whose fourth corner repeats the third, three.
    const int n = p[4] == p[6] && p[5] == p[7] ? 3 : 4;
    // All edges are built and tested before the first is added. addEntity would refuse a
    // non-finite edge by itself and leave the figure open.
    TDrawEntity edges[4];
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        TDrawEntity& e = edges[i];
        e = r.entityTemplate();
        e.Kind = ekLine;
        solidLook(e, c);
        // Edges are numbered negatively and the last carries the positive count: -1, -2, -3, 4 for
        // four corners, -1, -2, 3 for a triangle.
        e.PolyIndex = i < n - 1 ? -(i + 1) : n;
        e.X1 = f(r.toWorldX(p[2 * i])), e.Y1 = f(r.toWorldY(p[2 * i + 1]));
        e.X2 = f(r.toWorldX(p[2 * j])), e.Y2 = f(r.toWorldY(p[2 * j + 1]));
        for (float v : {e.X1, e.Y1, e.X2, e.Y2})
            if (!std::isfinite(v)) return;
    }
    for (int i = 0; i < n; ++i) r.addEntity(edges[i]);
}

void MakeJwwRoundSolid(JwwReader& r, bool member, const double (&p)[8], TColor c) {
    if (member) {
        // Written as a negated comparison so that a NaN fill mode is refused as well.
        if (!JwwFitsTenThousandths(p[3]) || !(std::fabs(p[7]) <= 255)) return;
        TBlockEntity m = r.memberTemplate();
        m.Kind = jwwMemberRoundSolid;
        solidLook(m, c);
        m.X1 = f(p[0]), m.Y1 = f(p[1]), m.X2 = f(p[2]), m.Z1 = f(p[4]), m.Y2 = f(p[5]), m.Z2 = f(p[6]);
        m.BaseOffsetX = float(JwwRound(p[3] * 10000));
        m.PolyIndex = JwwRound(p[7]);
        r.addMember(m);
        return;
    }
    const double radius = std::fabs(r.toWorldLength(p[2])), flatness = p[3], tilt = p[4] * 180 / Pi;
    double start = p[5], sweep = p[6];
    // The sweep is made positive with the same ends: start 1.0 and sweep -0.5 become start 0.5 and
    // sweep 0.5.
    if (sweep < 0) start += sweep, sweep = -sweep;
    // More than one turn also counts as whole. The exact test for 1 still holds for a placed
    // member, whose flatness is stored as 10000 and divided back to exactly 1.
    const bool whole = sweep >= 2 * Pi - 1e-9, round = flatness == 1;
    TDrawEntity e = r.entityTemplate();
    solidLook(e, c);
    // Codes above 101 have no line type of their own in mapLineType, so the template could carry
    // the previous record's.
    e.LineType = 1;
    const float cx = f(r.toWorldX(p[0])), cy = f(r.toWorldY(p[1]));
    // A circle's tilt only turns where its sweep starts.
    const double turned = round ? tilt : 0;
    const float from = f(start * 180 / Pi + turned), to = f((start + sweep) * 180 / Pi + turned);
    if (whole && round) {
        e.Kind = ekCircle;
        // A circle is stored as the corners of its bounding square: centre (10, 5) and radius 2
        // give 8, 3, 12, 7.
        e.X1 = f(cx - radius), e.Y1 = f(cy - radius), e.X2 = f(cx + radius), e.Y2 = f(cy + radius);
        r.addEntity(e);
        return;
    }
    if (whole) {
        e.Kind = ekEllipse;
        e.X1 = cx, e.Y1 = cy, e.X2 = f(radius), e.Y2 = f(flatness), e.Z1 = f(tilt);
        r.addEntity(e);
        return;
    }
    if (round && p[7] == JwwSectorSolidMode) {
        e.Kind = ekSector;
        e.X1 = cx, e.Y1 = cy, e.X2 = f(radius), e.Y2 = 1, e.Z1 = from, e.Z2 = to;
        r.addEntity(e);
        return;
    }
    // A closed figure: the arc forward, then back to its start by the chord,
    // or by the centre for a sector.
    TDrawEntity edges[3];
    TDrawEntity& arc = edges[0];
    arc = e;
    arc.PolyIndex = -1;
    arc.X1 = cx, arc.Y1 = cy, arc.X2 = f(radius), arc.Z1 = from, arc.Z2 = to;
    if (round) {
        arc.Kind = ekArc;
        arc.Y2 = 1;
    } else {
        arc.Kind = ekEllipticalArc;
        arc.Y2 = f(flatness);
        arc.Pattern = JwwRound(tilt * 1000);
        arc.Text = std::to_string(arc.Pattern);   // an edge keeps its turn there
    }
    // The arc's ends are worked out in the file's units, with the unconverted radius, and only the
    // finished point is converted to world coordinates. With centre (0, 0), radius 2, flatness 0.5
    // and no tilt, a quarter turn gives (0, 1) before conversion.
    const double ct = std::cos(p[4]), st = std::sin(p[4]), a0 = std::fabs(p[2]);
    auto onArc = [&](double a, float& x, float& y) {
        const double u = a0 * std::cos(a), v = a0 * flatness * std::sin(a);
        x = f(r.toWorldX(p[0] + ct * u - st * v)), y = f(r.toWorldY(p[1] + st * u + ct * v));
    };
    float sx = 0, sy = 0, ex = 0, ey = 0;
    onArc(start, sx, sy);
    onArc(start + sweep, ex, ey);
    const bool sector = p[7] == JwwSectorSolidMode;
    TDrawEntity line = e;
    line.Kind = ekLine;
    line.Y2 = 0;
    edges[1] = line, edges[2] = line;
    // Runs from the arc's end to the centre for a sector, otherwise straight to the arc's start.
    // The third edge, centre to start, is filled in either way but added only for a sector.
    edges[1].X1 = ex, edges[1].Y1 = ey, edges[1].X2 = sector ? cx : sx, edges[1].Y2 = sector ? cy : sy;
    edges[2].X1 = cx, edges[2].Y1 = cy, edges[2].X2 = sx, edges[2].Y2 = sy;
    const int n = sector ? 3 : 2;
    // Numbered as in MakeJwwSolid: -1, 2 for arc and chord, -1, -2, 3 for a sector.
    for (int i = 1; i < n; ++i) edges[i].PolyIndex = i + 1 < n ? -(i + 1) : i + 1;
    for (int i = 0; i < n; ++i)
        for (float v : {edges[i].X1, edges[i].Y1, edges[i].X2, edges[i].Y2})
            if (!std::isfinite(v)) return;
    for (int i = 0; i < n; ++i) r.addEntity(edges[i]);
}

void ReadJwwSolid(JwwReader& r) {
    double p[8];
    for (double& v : p) v = r.ar.f64();
    // The extra uint32 is in the record only under this colour code, so reading it depends on the
    // colour readShared has just set.
    const TColor c = r.colour == ownColourMark ? TColor(r.ar.u32()) : r.colour;
    r.taken();
    const bool member = r.takeMember();
    if (!member) {
        ++r.shapeNo;
        // Replaces the mark by the real colour, so that the entity template and later records
        // whose code names no colour take it.
        r.colour = c;
    }
    // Tests the file's own code, because the mapped line type turns 101 into 1 and no longer tells
    // a round solid apart.
    if (r.shared.lineTypeCode < JwwRoundSolidLineType) return MakeJwwSolid(r, member, p, c);
    MakeJwwRoundSolid(r, member, p, c);
}
