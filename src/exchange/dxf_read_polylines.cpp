// DXF POLYLINE (with VERTEX and SEQEND) and LWPOLYLINE entities of the
// drawing and of blocks: one vertex table and one bulge rule for both. A polyline
// becomes lines and arcs; the segments of a lightweight polyline with a width
// become filled outlines.
#include <cmath>
#include <numbers>
#include "exchange/dxf_read.h"

namespace {

constexpr long double pi = 3.141592653589793L;

// The last of several vertices lies on the first: the outline is closed already.
bool repeatsFirst(const std::vector<DxfVertex>& v) {
    return v.size() > 1 && v.back().x == v.front().x && v.back().y == v.front().y;
}

// The angle of P seen from C, degrees counter-clockwise as the drawing is
// seen (y grows downward), from -90 to 270.
double angleOf(long double px, long double py, long double cx, long double cy) {
    if (px > cx) return py == cy ? 0.0 : double(std::atan((cy - py) / (px - cx)) * 180 / pi);
    if (px < cx) return py == cy ? 180.0 : double(std::atan((cy - py) / (px - cx)) * 180 / pi + 180);
    return py < cy ? 90.0 : py > cy ? -90.0 : 0.0;
}

void startSegments(DxfReader& r) {
    r.tpl.Width = 1;
    r.tpl.WorkMark = 0;
    r.tpl.SavedColour = 0;
    r.tpl.Pattern = 0;
    r.paperSpace = 0;
    if (r.inBlock) {
        r.memberSerial = ++r.blockSerial;
        r.layerZero = -1;
        r.tpl.LineType = 1;
        r.tpl.DrawMode = 0;
        return;
    }
    ++r.shapeNo;
    r.tpl.ShapeNo = r.shapeNo;
}

// A part of an outline (edge number != 0) filled in the pen colour, or a
// segment on its own.
void setOutline(DxfReader& r, int32_t edge) {
    r.tpl.PolyIndex = edge;
    r.tpl.FillColour = edge ? int32_t(r.tpl.Colour) : 0;
    r.tpl.BrushStyle = edge ? 1 : 2;
}

void emitLine(DxfReader& r, double x1, double y1, double x2, double y2, double z1, double z2, int32_t edge) {
    r.tpl.Kind = ekLine;
    setOutline(r, edge);
    DxfEmit(r, x1, y1, x2, y2, z1, z2);
}

void emitArc(DxfReader& r, const DxfBulgeArc& a, double radius, double mark, int32_t edge) {
    r.tpl.Kind = ekArc;
    setOutline(r, edge);
    DxfEmit(r, a.cx, a.cy, radius, mark, a.start, a.end);
}

}  // namespace

bool DxfBulgeArcOf(double x1, double y1, double x2, double y2, double bulge, DxfBulgeArc& arc) {
    const long double q = float(std::atan(bulge)), theta = 4 * q;
    const long double c = std::cos(theta), s = std::sin(theta), s2 = std::sin(2 * q);
    // So small a bulge that the arc cannot be told from its chord is a straight segment.
    if (c == 1 || s2 == 0) return false;
    const long double cy = (y1 + y2) / 2.0L + (x1 - x2) * s / (2 * (1 - c));
    const long double cx = (x2 - x1 * c + (cy - y1) * s) / (1 - c);
    long double radius = std::hypot(x2 - x1, y2 - y1) / (2 * s2);
    if (bulge < 0) radius = -radius;
    arc.cx = double(cx);
    arc.cy = double(cy);
    arc.radius = double(radius);
    const double a1 = angleOf(x1, y1, cx, cy), a2 = angleOf(x2, y2, cx, cy);
    // The arc runs counter-clockwise; the mark says which way the polyline runs along it.
    arc.start = bulge > 0 ? a1 : a2;
    arc.end = bulge > 0 ? a2 : a1;
    arc.mark = bulge > 0 ? 1.0 : 2.0;
    return true;
}

void DxfEmitSegment(DxfReader& r, const DxfVertex& a, const DxfVertex& b) {
    DxfBulgeArc arc;
    if (a.bulge != 0 && a.x == b.x && a.y == b.y) return;   // a bulge between equal vertices
    if (a.bulge == 0 || !DxfBulgeArcOf(a.x, a.y, b.x, b.y, a.bulge, arc)) {
        emitLine(r, a.x, a.y, b.x, b.y, a.z, b.z, 0);
        return;
    }
    emitArc(r, arc, arc.radius, arc.mark, 0);
}

// POLYLINE

namespace {

struct Mesh {
    int rows = 0, columns = 0, row = 1, column = 0;
    std::vector<DxfVertex> grid;   // [row][column] from (1, 1), cleared per polyline
    DxfVertex& at(int r, int c) { return grid[size_t((r - 1) * columns + (c - 1))]; }
};

void readVertex(DxfReader& r, Mesh* mesh) {
    DxfVertex v;
    bool dropped = false;
    while (const DxfPair* p = r.nextPair()) {
        switch (p->code) {
        case 10: v.x = r.wx(DxfNumber(*p)); break;
        case 20: v.y = r.wy(DxfNumber(*p)); break;
        case 30: v.z = -DxfNumber(*p); break;
        case 42: v.bulge = DxfNumber(*p); break;
        // A spline frame's control point is not on the curve.
        case 70: dropped = !mesh && DxfInteger(*p) == 16; break;
        default: break;
        }
    }
    if (dropped) return;
    DxfWidenBox(r, v.x, v.y);
    if (!mesh) {
        r.vertices.push_back(v);
        return;
    }
    if (++mesh->column > mesh->columns) {
        ++mesh->row;
        mesh->column = 1;
    }
    if (mesh->row <= mesh->rows) mesh->at(mesh->row, mesh->column) = v;   // more than the grid holds: left out
}

void emitMesh(DxfReader& r, Mesh& m, int flags) {
    const bool closedRows = flags & 32, closedColumns = flags & 1;
    // Rows the file gave no vertex for are left out: a mesh makes no more
    // lines than its vertices can carry.
    m.rows = std::min(m.rows, m.row - (m.column == 0 ? 1 : 0));
    auto line = [&](const DxfVertex& a, const DxfVertex& b) { emitLine(r, a.x, a.y, b.x, b.y, a.z, b.z, 0); };
    for (int row = 1; row <= m.rows; ++row) {
        if (closedRows) line(m.at(row, m.columns), m.at(row, 1));
        for (int c = 1; c <= m.columns; ++c) {
            if (c < m.columns) line(m.at(row, c), m.at(row, c + 1));
            if (closedColumns && row == 1) line(m.at(m.rows, c), m.at(1, c));
            if (row > 1) line(m.at(row - 1, c), m.at(row, c));
        }
    }
}

}  // namespace

void ReadDxfPolyline(DxfReader& r) {
    startSegments(r);
    int flags = 0;
    Mesh mesh;
    static constexpr DxfAttributeRules rules{DxfLineTypes::ShortLayer, DxfLineTypes::WithoutDotX2};
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, rules)) continue;
        switch (p->code) {
        case 70: flags = DxfInteger(*p); break;
        case 71: case 73: mesh.rows = DxfInteger(*p) & 0xFF; break;
        case 72: case 74: mesh.columns = DxfInteger(*p) & 0xFF; break;
        case 75: DxfInteger(*p); break;
        default: break;
        }
    }
    const bool isMesh = mesh.rows && mesh.columns;
    if (isMesh) mesh.grid.assign(size_t(mesh.rows) * size_t(mesh.columns), DxfVertex{r.wx(0), r.wy(0)});
    r.vertices.clear();
    // The vertices up to SEQEND; any other entity ends the polyline too and is read for itself.
    while (!r.atEnd() && DxfTrim(r.current().value) == "VERTEX") readVertex(r, isMesh ? &mesh : nullptr);
    if (r.atEnd() || r.paperSpace) return;
    if (isMesh) return emitMesh(r, mesh, flags);
    const size_t n = r.vertices.size();
    for (size_t i = 0; i + 1 < n; ++i) DxfEmitSegment(r, r.vertices[i], r.vertices[i + 1]);
    // An outline that closes on its first vertex itself needs no closing segment.
    if ((flags & 1) && n > 1 && repeatsFirst(r.vertices)) return;
    if ((flags & 1) && n >= 1) DxfEmitSegment(r, r.vertices[n - 1], r.vertices[0]);
}

// LWPOLYLINE

namespace {

struct Point {
    double x = 0, y = 0;
};
// The two side lines of a wide straight segment: A on one side, B on the other.
struct Sides {
    Point a1, a2, b1, b2;
};

Sides sidesOf(const DxfVertex& p, const DxfVertex& q, double startWidth, double endWidth) {
    const double dx = q.x - p.x, dy = q.y - p.y, l = std::hypot(dx, dy);
    const double a = startWidth / 2, b = endWidth / 2;
    return {{p.x + a * dy / l, p.y - a * dx / l},
            {q.x + b * dy / l, q.y - b * dx / l},
            {p.x - a * dy / l, p.y + a * dx / l},
            {q.x - b * dy / l, q.y + b * dx / l}};
}

bool hasLength(const DxfVertex& p, const DxfVertex& q) { return p.x != q.x || p.y != q.y; }

// The corner of one side line moved onto a neighbour's side line; where the
// lines give no point (parallel, upright side lines of a slanted segment)
// the corner stays.
void joinCorner(Point& corner, Point own1, Point own2, bool ownUpright, Point other1, Point other2,
                bool otherUpright, double farX) {
    auto slope = [](Point p1, Point p2, double& m, double& c) {
        if (p1.x == p2.x) return false;
        m = (p1.y - p2.y) / (p1.x - p2.x);
        c = (p1.x * p2.y - p2.x * p1.y) / (p1.x - p2.x);
        return true;
    };
    double m1 = 0, c1 = 0, m2 = 0, c2 = 0;
    Point moved = corner;
    if (!ownUpright && !otherUpright) {
        if (!slope(own1, own2, m1, c1) || !slope(other1, other2, m2, c2) || m1 == m2) return;
        moved.x = (c2 - c1) / (m1 - m2);
        moved.y = m1 * moved.x + c1;
    } else if (ownUpright && !otherUpright) {
        if (!slope(other1, other2, m2, c2)) return;
        moved.y = m2 * moved.x + c2;
    } else if (!ownUpright && otherUpright) {
        if (!slope(own1, own2, m1, c1)) return;
        moved.x = farX;
        moved.y = m1 * moved.x + c1;
    } else {
        return;
    }
    if (std::isfinite(moved.x) && std::isfinite(moved.y)) corner = moved;
}

void emitWideLine(DxfReader& r, const std::vector<DxfVertex>& v, size_t i, size_t n) {
    const DxfVertex &p = v[i], &q = v[i + 1];
    Sides s = sidesOf(p, q, p.startWidth, p.endWidth);
    const bool upright = p.x == q.x;
    if (i >= 1 && v[i - 1].bulge == 0 && v[i - 1].endWidth == p.startWidth && hasLength(v[i - 1], p)) {
        const Sides o = sidesOf(v[i - 1], p, v[i - 1].startWidth, v[i - 1].endWidth);
        const bool otherUpright = v[i - 1].x == p.x;
        joinCorner(s.a1, s.a1, s.a2, upright, o.a1, o.a2, otherUpright, o.a1.x);
        joinCorner(s.b1, s.b1, s.b2, upright, o.b1, o.b2, otherUpright, o.b1.x);
    }
    if (i + 2 < n && q.bulge == 0 && q.startWidth != 0 && p.endWidth == q.startWidth && hasLength(q, v[i + 2])) {
        const Sides o = sidesOf(q, v[i + 2], q.startWidth, q.endWidth);
        const bool otherUpright = q.x == v[i + 2].x;
        const Sides own = s;
        joinCorner(s.a2, own.a1, own.a2, upright, o.a1, o.a2, otherUpright, o.a2.x);
        joinCorner(s.b2, own.b1, own.b2, upright, o.b1, o.b2, otherUpright, o.b2.x);
    }
    r.tpl.Text.clear();
    emitLine(r, s.a1.x, s.a1.y, s.a2.x, s.a2.y, 0, 0, -1);
    emitLine(r, s.a2.x, s.a2.y, s.b2.x, s.b2.y, 0, 0, -2);
    emitLine(r, s.b2.x, s.b2.y, s.b1.x, s.b1.y, 0, 0, -3);
    emitLine(r, s.b1.x, s.b1.y, s.a1.x, s.a1.y, 0, 0, 4);
}

void emitWideArc(DxfReader& r, const DxfBulgeArc& arc, double width) {
    const double inner = arc.radius - width / 2, outer = arc.radius + width / 2;
    const double a0 = arc.start * std::numbers::pi / 180, a1 = arc.end * std::numbers::pi / 180;
    auto at = [&](double a, double radius) { return Point{arc.cx + std::cos(a) * radius, arc.cy - std::sin(a) * radius}; };
    const Point in0 = at(a0, inner), out0 = at(a0, outer), in1 = at(a1, inner), out1 = at(a1, outer);
    emitLine(r, in0.x, in0.y, out0.x, out0.y, 0, 0, -1);
    emitArc(r, arc, outer, 1.0, -2);
    // So wide an arc closes with its chord.
    if (std::fabs(width / 2 / arc.radius) > 0.9) {
        emitLine(r, out1.x, out1.y, in1.x, in1.y, 0, 0, 3);
        return;
    }
    emitLine(r, out1.x, out1.y, in1.x, in1.y, 0, 0, -3);
    emitArc(r, arc, inner, 2.0, 4);
}

}  // namespace

void ReadDxfLwPolyline(DxfReader& r) {
    startSegments(r);
    std::vector<DxfVertex>& v = r.vertices;
    v.clear();
    size_t declared = 1;
    bool closed = false;
    double constantWidth = 0;
    static constexpr DxfAttributeRules rules{DxfLineTypes::ShortLayer, DxfLineTypes::Full};
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, rules)) continue;
        DxfVertex* last = v.empty() ? nullptr : &v.back();
        switch (p->code) {
        case 90: {
            int count = 1;
            // Inside a block a count that is no number counts one vertex.
            if (r.inBlock) declared = size_t(std::max(0, DxfTryInteger(p->value, count) ? count : 1));
            else if (!DxfTrim(p->value).empty()) declared = size_t(std::max(0, DxfInteger(*p)));
            break;
        }
        case 70: closed = closed || (DxfInteger(*p) & 1); break;
        case 43: constantWidth = DxfNumber(*p); break;
        case 10: {
            DxfVertex& n = v.emplace_back();
            n.x = r.wx(DxfNumber(*p));
            n.y = r.wy(0);
            n.startWidth = n.endWidth = constantWidth;
            break;
        }
        case 20: if (last) last->y = r.wy(DxfNumber(*p)); else DxfNumber(*p); break;
        case 40: if (last) last->startWidth = DxfNumber(*p); else DxfNumber(*p); break;
        case 41: if (last) last->endWidth = DxfNumber(*p); else DxfNumber(*p); break;
        case 42: if (last) last->bulge = DxfNumber(*p); else DxfNumber(*p); break;
        default: break;
        }
    }
    for (const DxfVertex& p : v) DxfWidenBox(r, p.x, p.y);
    if (closed && !v.empty() && (v.size() == 1 || !repeatsFirst(v))) {
        v.push_back({v.front().x, v.front().y});
        ++declared;
    }
    // The declared count bounds the segments; vertices it names but the file lacks are not made up.
    const size_t n = std::min(declared, v.size());
    if (n < 2) return;
    if (!r.inBlock) r.lines += int(n - 1);
    if (r.paperSpace) return;
    for (size_t i = 0; i + 1 < n; ++i) {
        const DxfVertex &p = v[i], &q = v[i + 1];
        const bool wide = p.startWidth != 0 || p.endWidth != 0;
        DxfBulgeArc arc;
        if (p.bulge != 0 && !hasLength(p, q)) continue;   // a bulge between equal vertices
        if (p.bulge == 0 || !DxfBulgeArcOf(p.x, p.y, q.x, q.y, p.bulge, arc)) {
            if (wide && hasLength(p, q)) emitWideLine(r, v, i, n);
            else emitLine(r, p.x, p.y, q.x, q.y, 0, 0, 0);
        } else if (wide) {
            emitWideArc(r, arc, p.startWidth);
        } else {
            emitArc(r, arc, arc.radius, arc.mark, 0);
        }
    }
}
