/*
 * Turns the sizes of a rectangle into line and arc records: the four outer sides, then the corner
 * pieces of the chosen kind, then the inner outline at the inset. RectangleSizes::Now copies the
 * dialog's variables, RectangleOutline works from that copy alone, and SikakuNBuildFigure hands
 * the result to HoldRecords. The insets helper decides where the inner sides stop, and the inner
 * corner pieces have to meet them at those same points.
 */
#include "figures/numeric_rectangle.h"
#include "state/part_settings.h"
#include "store/entities.h"

namespace {

struct Records {
    std::vector<OutlineRecord>& out;
    void line(double x1, double y1, double x2, double y2) { out.push_back({ekLine, x1, y1, x2, y2, 0, 0}); }
    void arc(double cx, double cy, double r, double from, double to) {
        out.push_back({ekArc, cx, cy, r, 1, from, to});
    }
};

// The insets of the inner outline along x and y, as floats. A square
// chamfer's inner cut stays parallel to the outer one.
void insets(const RectangleSizes& s, float& a, float& b) {
    const float D = s.inset, cx = s.cx, cy = s.cy;
    // Stays in force when no case below applies: the inner corner is then a plain one at the
    // inset.
    a = b = D;
    switch (s.kind) {
    case 0:
        // With cx 20, cy 10 and D 4, a is 20 + 4 * 10 / 40 = 21 and b is 4 + 17 * 10 / 20 = 12.5.
        // The inner cut spans 17 by 8.5, the same slope as the outer 20 by 10.
        if (cx > 0 && cy > 0 && cx >= cy && cx > D) {
            a = cx + D * cy / (2 * cx);
            b = D + (a - D) * cy / cx;
        } else if (cx > 0 && cy > 0 && cx <= cy && cy > D) {
            b = cy + D * cx / (2 * cy);
            a = D + (b - D) * cx / cy;
        }
        break;
    case 1: a = cx + D, b = cy + D; break;
    case 2:
        // The inner arc keeps the outer arc's centre, so the inner sides stop at cx whatever the
        // inset.
        if (cx > D) a = b = cx;
        break;
    default: break;
    }
}

}  // namespace

RectangleSizes RectangleSizes::Now() {
    // Filled by position: the order must stay that of the struct's fields.
    return {SikakuNWidth, SikakuNHeight, SikakuNDoubleOffset, SikakuNChamferX, SikakuNChamferY, SikakuNChamferKind};
}

std::vector<OutlineRecord> RectangleOutline(const RectangleSizes& s) {
    std::vector<OutlineRecord> out;
    Records o{out};
    const double W = s.w, H = s.h, D = s.inset, cx = s.cx, cy = s.cy;
    o.line(cx, 0, W - cx, 0);
    o.line(W, cy, W, H - cy);
    o.line(W - cx, H, cx, H);
    o.line(0, H - cy, 0, cy);
    if (cx != 0 && cy != 0) {
        if (s.kind == 0) {
            o.line(W - cx, 0, W, cy);
            o.line(W, H - cy, W - cx, H);
            o.line(cx, H, 0, H - cy);
            o.line(0, cy, cx, 0);
        } else if (s.kind == 1) {
            o.line(W - cx, 0, W - cx, cy);
            o.line(W - cx, cy, W, cy);
            o.line(W, H - cy, W - cx, H - cy);
            o.line(W - cx, H - cy, W - cx, H);
            o.line(cx, H, cx, H - cy);
            o.line(cx, H - cy, 0, H - cy);
            o.line(0, cy, cx, cy);
            o.line(cx, cy, cx, 0);
        } else if (s.kind == 2) {
            // Angles are degrees, counter-clockwise on the screen, so 0 to 90 is the top right
            // corner. The radius is cx on both axes; the upright sides meet the arcs when cy
            // equals cx.
            o.arc(W - cx, cx, cx, 0, 90);
            o.arc(W - cx, H - cx, cx, 270, 0);
            o.arc(cx, H - cx, cx, 180, 270);
            o.arc(cx, cx, cx, 90, 180);
        }
    }
    if (D == 0) return out;
    float fa, fb;
    insets(s, fa, fb);
    const double a = fa, b = fb;
    o.line(a, D, W - a, D);
    o.line(W - D, b, W - D, H - b);
    o.line(W - a, H - D, a, H - D);
    o.line(D, H - b, D, b);
    if (s.kind == 0) {
        o.line(W - a, D, W - D, b);
        o.line(W - D, H - b, W - a, H - D);
        o.line(a, H - D, D, H - b);
        o.line(D, b, a, D);
    } else if (s.kind == 1) {
        o.line(W - a, D, W - a, b);
        o.line(W - a, b, W - D, b);
        o.line(W - D, H - b, W - a, H - b);
        o.line(W - a, H - b, W - a, H - D);
        o.line(a, H - D, a, H - b);
        o.line(a, H - b, D, H - b);
        o.line(D, b, a, b);
        o.line(a, b, a, D);
    } else if (s.kind == 2 && cx > D) {
        const double r = cx - D;
        o.arc(cx, cx, r, 90, 180);
        o.arc(W - cx, cx, r, 0, 90);
        o.arc(W - cx, H - cx, r, -90, 0);
        o.arc(cx, H - cx, r, 180, 270);
    }
    return out;
}

void SikakuNBuildFigure() {
    const RectangleSizes s = RectangleSizes::Now();
    // Not a chain: the sides are recorded before the corners, so neighbours in the list need not
    // touch.
    HoldRecords(RectangleOutline(s), false, s.w, s.h);
}
