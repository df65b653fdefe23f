// DXF CIRCLE, ARC and ELLIPSE entities, in the drawing and in blocks. A circle or
// arc above the plan becomes 36 straight pieces at its height.
#include <cmath>
#include <numbers>
#include "exchange/dxf_read.h"

namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr int pieces = 36;

// The pieces of a circle or arc around (cx, cy) from `from` over `sweep` degrees
// at height z.
void emitPieces(DxfReader& r, double cx, double cy, double radius, double from, double sweep, double z) {
    r.tpl.Kind = ekLine;
    r.tpl.FillColour = 0;
    r.tpl.PolyIndex = 0;
    for (int i = 0; i < pieces; ++i) {
        const double a = (from + sweep * i / pieces) * degree, b = (from + sweep * (i + 1) / pieces) * degree;
        DxfEmit(r, cx + radius * std::cos(a), cy - radius * std::sin(a), cx + radius * std::cos(b),
                cy - radius * std::sin(b), z, z);
    }
}

void startCurve(DxfReader& r, uint8_t kind) {
    DxfStartFields(r, kind);
    r.tpl.Pattern = 0;
    if (r.inBlock) r.tpl.LineType = 1;
}

const DxfAttributeRules& curveRules(const DxfReader& r) {
    static constexpr DxfAttributeRules entity{DxfLineTypes::ShortLayer, DxfLineTypes::Full};
    static constexpr DxfAttributeRules member{DxfLineTypes::ShortLayer, DxfLineTypes::WithoutDotX2,
                                              DxfColours::BlockDecade};
    return r.inBlock ? member : entity;
}

// What a circle or an arc reads: centre, radius, height and, for an arc, its angles.
struct Round {
    double cx, cy, radius = 0, z = 0, start = 0, end = 0;
};

Round readRound(DxfReader& r, bool angles) {
    Round c{r.wx(0), r.wy(0)};
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, curveRules(r))) continue;
        switch (p->code) {
        case 10: c.cx = r.wx(DxfNumber(*p)); break;
        case 20: c.cy = r.wy(DxfNumber(*p)); break;
        case 30: c.z = -DxfNumber(*p); break;
        case 40: c.radius = DxfNumber(*p); break;
        case 50: if (angles) c.start = DxfNumber(*p); break;
        case 51: if (angles) c.end = DxfNumber(*p); break;
        default: break;
        }
    }
    // A circle or an arc in paper space still widens the box, as far as it reaches.
    if (angles) {
        DxfWidenByCurve(r, c.cx, c.cy, c.radius, 1, 0, c.start, c.end);
    } else {
        DxfWidenBox(r, c.cx - c.radius, c.cy - c.radius);
        DxfWidenBox(r, c.cx + c.radius, c.cy + c.radius);
    }
    return c;
}

}  // namespace

void ReadDxfCircle(DxfReader& r) {
    DxfStartEntity(r, r.circles, "Entities内 Circle 読み込み中");
    startCurve(r, ekCircle);
    const Round c = readRound(r, false);
    if (r.paperSpace) return;
    if (c.z != 0) return emitPieces(r, c.cx, c.cy, c.radius, 0, 360, c.z);
    // The box is formed from the centre and radius at the end, whatever their order.
    DxfEmit(r, c.cx - c.radius, c.cy - c.radius, c.cx + c.radius, c.cy + c.radius, 0, 0);
}

void ReadDxfArc(DxfReader& r) {
    DxfStartEntity(r, r.arcs, "Entities内 Arc 読み込み中");
    startCurve(r, ekArc);
    r.tpl.FillColour = 0;
    r.tpl.DrawMode = 0;
    const Round c = readRound(r, true);
    if (r.paperSpace) return;
    const double sweep = c.end < c.start ? c.end - c.start + 360 : c.end - c.start;
    if (c.z != 0) return emitPieces(r, c.cx, c.cy, c.radius, c.start, sweep, c.z);
    // An arc on its own runs from start to end angle.
    DxfEmit(r, c.cx, c.cy, c.radius, 1.0, c.start, c.end);
}

void ReadDxfEllipse(DxfReader& r) {
    DxfStartEntity(r, r.arcs, "Entities内 Ellipse 読み込み中");
    startCurve(r, ekEllipticalArc);
    r.tpl.FillColour = 0;
    double cx = r.wx(0), cy = r.wy(0), mx = 0, my = 0, ratio = 0, start = 0, end = 0;
    while (const DxfPair* p = r.nextPair()) {
        if (DxfCommonCode(r, *p, curveRules(r))) continue;
        switch (p->code) {
        case 10: cx = r.wx(DxfNumber(*p)); break;
        case 20: cy = r.wy(DxfNumber(*p)); break;
        case 11: mx = DxfNumber(*p); break;
        case 21: my = DxfNumber(*p); break;
        case 40: ratio = DxfNumber(*p); break;
        case 41: start = DxfNumber(*p); break;
        case 42: end = DxfNumber(*p); break;
        default: break;
        }
    }
    // The rotation follows the major axis all round: one towards -x turns by 180.
    if (mx != 0 || my != 0) r.tpl.Pattern = DxfRound(std::atan2(my, mx) / degree * 1000);
    const double major = std::hypot(mx, my);
    DxfWidenByCurve(r, cx, cy, major, ratio, r.tpl.Pattern / 1000.0, start / degree, end / degree);
    if (r.paperSpace) return;
    // The parameters run counter-clockwise as the file sees it, which is the way kind 13 is drawn.
    DxfEmit(r, cx, cy, major, ratio, start / degree, end / degree);
}
