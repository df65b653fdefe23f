// SXF labels and balloons: leaders with an arrowhead, a balloon's circle,
// and the text.
#include "exchange/sxf/sxf_read.h"

namespace {

// The vertex chain, the arrowhead at its first vertex pointing along the
// first segment, a balloon's circle, the text. Fewer than two vertices give
// no leader and no arrowhead.
void readLeader(SxfReader& r, SxfScan& s, bool balloon) {
    const SxfParams head = ReadSxfParams(s, "iiiii", true);
    const std::vector<double> xs = s.wholeList(head.code(5)), ys = s.wholeList(head.code(5));
    const SxfParams p = ReadSxfAnnotationParams(s, balloon ? "rrrir" : "ir");
    const SxfRecord look = SxfLook(r, head);
    for (size_t k = 0; k + 1 < xs.size(); ++k) AddSxfLine(r, look, xs[k], ys[k], xs[k + 1], ys[k + 1]);
    if (balloon) {
        SxfRecord circle = look;
        circle.Kind = ekCircle;
        circle.X1 = float(p[1] - p[3]), circle.Y1 = float(p[2] - p[3]);
        circle.X2 = float(p[1] + p[3]), circle.Y2 = float(p[2] + p[3]);
        r.add(std::move(circle));
    }
    int side = 0;
    double angle = 0;
    if (xs.size() >= 2 && SxfReferenceDirection(xs[0], ys[0], xs[1], ys[1], side, angle))
        AddSxfArrow(r, look, xs[0], ys[0], p[balloon ? 5 : 2], angle, 5 * side);
    AddSxfParamsText(r, p, balloon ? 6 : 3, head.code(1), head.code(2));
}

}  // namespace

void ReadSxfLabel(SxfReader& r, SxfScan& s) { readLeader(r, s, false); }
void ReadSxfBalloon(SxfReader& r, SxfScan& s) { readLeader(r, s, true); }
