// SXF arrowheads: two barbs from the tip, tagged so that a placed symbol
// keeps their size, and the direction of the segment that orients them; the
// annotations' parameters and lines.
#include <cmath>
#include "exchange/sxf/sxf_read.h"

// side * (cos angle, sin angle) points from p to q. The arctangent cannot tell the two ways along
// a line, so side carries that: p (0, 0) and q (-1, -1) give pi/4 and -1.
bool SxfReferenceDirection(double px, double py, double qx, double qy, int& side, double& angle) {
    if (px == qx && py == qy) return false;   // no direction
    // Equal x gives -1 too, and the vertical angles below are signed to match it.
    side = qx > px ? 1 : -1;
    if (px != qx) angle = std::atan(float((py - qy) / (px - qx)));
    else angle = py > qy ? 1.5707964f : -1.5707964f;
    return true;
}

void AddSxfArrow(SxfReader& r, const SxfRecord& look, double tx, double ty, double size, double angle, double factor) {
    double c = 0, s = 0;
    SxfCosSin(angle, c, s);
    for (int sign : {1, -1}) {
        SxfRecord& e = r.add(look);
        e.Kind = ekLine;
        e.Tag = SxfTag::Arrow;
        e.X1 = float(tx), e.Y1 = float(ty);
        // With size 1, angle 0 and factor 5 the barbs end 5 along and 2 to either side of the tip;
        // a negative factor turns them round.
        e.X2 = float(tx + factor * size * c - sign * 2 * size * s);
        e.Y2 = float(ty + factor * size * s + sign * 2 * size * c);
    }
}


namespace {

SxfParams readParams(SxfScan& s, std::string_view kinds, std::string_view tail, bool more) {
    SxfParams out;
    const size_t n = kinds.size() + tail.size();
    for (size_t i = 0; i < n && i + 1 < out.p.size(); ++i) {
        // A leader's head passes more as true because its vertex lists still follow.
        const bool last = !more && i + 1 == n;
        switch (i < kinds.size() ? kinds[i] : tail[i - kinds.size()]) {
        case 'i': out.p[i + 1] = s.param(true, last); break;
        case 'r': out.p[i + 1] = s.param(false, last); break;
        // The string leaves its slot in p unset but keeps its position, so later indexes still
        // match.
        default: out.text = s.string(); break;
        }
    }
    return out;
}

}  // namespace

SxfParams ReadSxfParams(SxfScan& s, std::string_view kinds, bool more) { return readParams(s, kinds, {}, more); }

SxfParams ReadSxfAnnotationParams(SxfScan& s, std::string_view kinds) {
    return readParams(s, kinds, "iisrrrrrrrii", false);
}

// The line type is the raw code, not mapped by SxfLineType: 8 stays 8 here.
SxfRecord SxfLook(const SxfReader& r, const SxfParams& p) {
    SxfRecord e = r.attributed(p.code(1), p.code(2), 1);
    e.LineType = p.code(3);
    return e;
}

void AddSxfLine(SxfReader& r, const SxfRecord& look, double x1, double y1, double x2, double y2) {
    SxfRecord& e = r.add(look);
    e.Kind = ekLine;
    e.X1 = float(x1), e.Y1 = float(y1), e.X2 = float(x2), e.Y2 = float(y2);
}

// flag is the position of the tail's first parameter, one past the kinds: 14 for the radius
// dimension's 13.
void AddSxfParamsText(SxfReader& r, const SxfParams& p, size_t flag, int32_t layerCode, int32_t colour) {
    AddSxfAnnotationText(r, p.text, p[flag + 3], p[flag + 4], p[flag + 5], p[flag + 6], p[flag + 8], p.code(flag + 10),
                         layerCode, colour);
}
