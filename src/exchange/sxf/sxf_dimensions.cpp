// SXF linear, angular, radius and diameter dimensions: plain lines, an arc,
// arrowheads and the file's own value text. Nothing is measured.
#include <cmath>
#include "exchange/sxf/sxf_read.h"

namespace {

// An arrowhead oriented by the dimension line (p5, p6) -> (p7, p8); `factor`
// is +5 or -5 before the side sign.
void addLineArrow(SxfReader& r, const SxfRecord& look, const SxfParams& p, size_t tip, double factor) {
    int side = 0;
    double angle = 0;
    if (!SxfReferenceDirection(p[5], p[6], p[7], p[8], side, angle)) return;
    AddSxfArrow(r, look, p[tip], p[tip + 1], p[tip + 2], angle, factor * side);
}

// The length factor of a side code, or 0 for none: code 1 gives `one`,
// code 2 its opposite, other codes nothing.
double factorOf(int32_t code, double one) { return code == 1 ? one : code == 2 ? -one : 0; }

}  // namespace

void ReadSxfLinearDimension(SxfReader& r, SxfScan& s) {
    const SxfParams p = ReadSxfAnnotationParams(s, "iiiirrrrirrrrrrirrrrrriirrriirrr");
    const SxfRecord look = SxfLook(r, p);
    AddSxfLine(r, look, p[5], p[6], p[7], p[8]);
    if (p.code(9) == 1) AddSxfLine(r, look, p[12], p[13], p[14], p[15]);
    if (p.code(16) == 1) AddSxfLine(r, look, p[19], p[20], p[21], p[22]);
    if (const double f = factorOf(p.code(24), 5); p.code(23) == 9 && f != 0) addLineArrow(r, look, p, 25, f);
    if (const double f = factorOf(p.code(29), -5); p.code(28) == 9 && f != 0) addLineArrow(r, look, p, 30, f);
    AddSxfParamsText(r, p, 33, p.code(1), p.code(2));
}

// The arrowheads follow the circle's tangent at their tips, taken towards +x.
void ReadSxfAngularDimension(SxfReader& r, SxfScan& s) {
    const SxfParams p = ReadSxfAnnotationParams(s, "iiiirrrrrirrrrrrirrrrrriirrriirrr");
    SxfRecord look = SxfLook(r, p);
    SxfRecord curve = look;
    if (curve.LineType == 8) curve.LineType = 4;
    SxfRecord arc = curve;
    arc.Kind = ekArc;
    arc.X1 = float(p[5]), arc.Y1 = float(p[6]), arc.X2 = float(p[7]), arc.Y2 = 1.0f;
    arc.Z1 = float(-p[9]), arc.Z2 = float(-p[8]);
    r.add(std::move(arc));
    if (p.code(10) == 1) AddSxfLine(r, curve, p[13], p[14], p[15], p[16]);
    if (p.code(17) == 1) AddSxfLine(r, curve, p[20], p[21], p[22], p[23]);
    const double cx = p[5], cy = p[6];
    for (size_t k : {24u, 29u}) {
        const double f = factorOf(p.code(k + 1), -5);
        const double tx = p[k + 2], ty = p[k + 3];
        if (p.code(k) != 9 || f == 0 || (tx == cx && ty == cy)) continue;
        double angle = 0;
        if (cy != ty) angle = std::atan(float((tx - cx) / (cy - ty)));
        else angle = cx > tx ? 1.5707964f : -1.5707964f;
        AddSxfArrow(r, look, tx, ty, p[k + 4], angle, f);
    }
    AddSxfParamsText(r, p, 34, p.code(1), p.code(2));
}

// Side code 2 puts the barbs beyond the tip; any other but 0 on the line.
void ReadSxfRadiusDimension(SxfReader& r, SxfScan& s) {
    const SxfParams p = ReadSxfAnnotationParams(s, "iiiirrrriirrr");
    const SxfRecord look = SxfLook(r, p);
    AddSxfLine(r, look, p[5], p[6], p[7], p[8]);
    if (p.code(10) != 0) addLineArrow(r, look, p, 11, p.code(10) == 2 ? 5 : -5);
    AddSxfParamsText(r, p, 14, p.code(1), p.code(2));
}

void ReadSxfDiameterDimension(SxfReader& r, SxfScan& s) {
    const SxfParams p = ReadSxfAnnotationParams(s, "iiiirrrriirrriirrr");
    const SxfRecord look = SxfLook(r, p);
    AddSxfLine(r, look, p[5], p[6], p[7], p[8]);
    if (p.code(10) != 0) addLineArrow(r, look, p, 11, p.code(10) == 2 ? -5 : 5);
    if (p.code(15) != 0) addLineArrow(r, look, p, 16, p.code(15) == 2 ? 5 : -5);
    AddSxfParamsText(r, p, 19, p.code(1), p.code(2));
}
