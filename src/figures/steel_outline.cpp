/*
 * Builds the outline of a steel section as lines, arcs and circles. BuildSteelOutline copies the
 * dialog's sizes, SteelSectionOutline picks the section function by kind, and the records go to
 * HoldRecords with the chain flag. In the chained sections the path runs clockwise on the screen
 * and each record begins where the one before it ended, so no record can be moved or turned round
 * alone.
 */
#include "figures/steel_outline.h"
#include "figures/held_outline.h"
#include "store/entities.h"

namespace {

struct Records {
    std::vector<OutlineRecord>& out;
    void line(double x1, double y1, double x2, double y2) { out.push_back({ekLine, x1, y1, x2, y2, 0, 0}); }
    // The two points are opposite corners of the circle's box, not centre and radius.
    void circle(double x1, double y1, double x2, double y2) { out.push_back({ekCircle, x1, y1, x2, y2, 0, 0}); }
    // In the chained sections mark tells how the path runs along the arc: 1 from the first angle
    // to the second, 2 the other way. Angles are degrees, counter-clockwise on the screen, so 90
    // is the top of the circle.
    void arc(double cx, double cy, double r, double mark, double from, double to) {
        out.push_back({ekArc, cx, cy, r, mark, from, to});
    }
};

// Flanges top and bottom, the web centred, fillets where they meet.
void hSection(Records& o, const SteelSizes& s) {
    // a and b are the right and left faces of the web: X 100 and t2 6 give 53 and 47, and with R 8
    // the fillets touch the flange at 61 and 39.
    const double X = s.x, Y = s.y, T1 = s.t1, R = s.r, a = X / 2 + s.t2 / 2, b = X / 2 - s.t2 / 2;
    o.line(0, 0, X, 0);
    o.line(X, 0, X, T1);
    o.line(X, T1, a + R, T1);
    o.arc(a + R, T1 + R, R, 1, 90, 180);
    o.line(a, T1 + R, a, Y - T1 - R);
    o.arc(a + R, Y - T1 - R, R, 1, 180, 270);
    o.line(a + R, Y - T1, X, Y - T1);
    o.line(X, Y - T1, X, Y);
    o.line(X, Y, 0, Y);
    o.line(0, Y, 0, Y - T1);
    o.line(0, Y - T1, b - R, Y - T1);
    o.arc(b - R, Y - T1 - R, R, 1, 270, 0);
    o.line(b, Y - T1 - R, b, T1 + R);
    o.arc(b - R, T1 + R, R, 1, 0, 90);
    o.line(b - R, T1, 0, T1);
    o.line(0, T1, 0, 0);
}

void tSection(Records& o, const SteelSizes& s) {
    const double X = s.x, Y = s.y, T1 = s.t1, R = s.r, a = X / 2 + s.t2 / 2, b = X / 2 - s.t2 / 2;
    o.line(0, 0, X, 0);
    o.line(X, 0, X, T1);
    o.line(X, T1, a + R, T1);
    o.arc(a + R, T1 + R, R, 1, 90, 180);
    o.line(a, T1 + R, a, Y);
    o.line(a, Y, b, Y);
    o.line(b, Y, b, T1 + R);
    o.arc(b - R, T1 + R, R, 1, 0, 90);
    o.line(b - R, T1, 0, T1);
    o.line(0, T1, 0, 0);
}

// The outer outline with its corner arcs (of radius 0 too), then the inner
// one unless the wall has no thickness. A corner radius below the wall
// thickness leaves the inner corners square, at the wall's thickness.
void box(Records& o, const SteelSizes& s) {
    const double X = s.x, Y = s.y, T1 = s.t1, R = s.r;
    o.line(R, 0, X - R, 0);
    o.line(X, R, X, Y - R);
    o.line(X - R, Y, R, Y);
    o.line(0, Y - R, 0, R);
    o.arc(R, R, R, 1, 90, 180);
    o.arc(X - R, R, R, 1, 0, 90);
    o.arc(X - R, Y - R, R, 1, 270, 0);
    o.arc(R, Y - R, R, 1, 180, 270);
    if (T1 == 0) return;
    // With R 12 and T1 6 the inner sides run from 12 to X - 12 and the inner arcs get radius 6.
    // With R 4 they run from 6 to X - 6 and meet without arcs.
    const bool rounded = R != 0 && T1 <= R;
    const double a = rounded ? R : T1, b = T1;
    o.line(a, b, X - a, b);
    o.line(X - b, a, X - b, Y - a);
    o.line(X - a, Y - b, a, Y - b);
    o.line(b, Y - a, b, a);
    if (!rounded) return;
    o.arc(R, R, R - T1, 1, 90, 180);
    o.arc(X - R, R, R - T1, 1, 0, 90);
    o.arc(X - R, Y - R, R - T1, 1, 270, 0);
    o.arc(R, Y - R, R - T1, 1, 180, 270);
}

void roundBar(Records& o, const SteelSizes& s) {
    // s.y is not read: the circle fills a square of side s.x. A wall of 5 in a bar of 100 puts the
    // inner circle between 5 and 95.
    o.circle(0, 0, s.x, s.x);
    if (s.t1 != 0) o.circle(s.t1, s.t1, s.x - s.t1, s.x - s.t1);
}

// The web on the left, the flanges reaching right; root r1, toe r2.
void channel(Records& o, const SteelSizes& s) {
    const double X = s.x, Y = s.y, T1 = s.t1, T2 = s.t2, r1 = s.r1, r2 = s.r2;
    o.line(0, 0, X, 0);
    o.line(X, 0, X, T1 - r2);
    // The path comes down the flange's end and enters this convex arc at 0 degrees, leaving at
    // 270, hence mark 2. The concave root arcs are walked along their angles.
    o.arc(X - r2, T1 - r2, r2, 2, 270, 0);
    o.line(X - r2, T1, T2 + r1, T1);
    o.arc(T2 + r1, T1 + r1, r1, 1, 90, 180);
    o.line(T2, T1 + r1, T2, Y - T1 - r1);
    o.arc(T2 + r1, Y - T1 - r1, r1, 1, 180, 270);
    o.line(T2 + r1, Y - T1, X - r2, Y - T1);
    o.arc(X - r2, Y - T1 + r2, r2, 2, 0, 90);
    o.line(X, Y - T1 + r2, X, Y);
    o.line(X, Y, 0, Y);
    o.line(0, Y, 0, 0);
}

// An L: one leg up the left side, the other along the bottom.
void angle(Records& o, const SteelSizes& s) {
    const double X = s.x, Y = s.y, T1 = s.t1, r1 = s.r1, r2 = s.r2;
    o.line(0, 0, T1 - r2, 0);
    o.arc(T1 - r2, r2, r2, 2, 0, 90);
    o.line(T1, r2, T1, Y - T1 - r1);
    o.arc(T1 + r1, Y - T1 - r1, r1, 1, 180, 270);
    o.line(T1 + r1, Y - T1, X - r2, Y - T1);
    o.arc(X - r2, Y - T1 + r2, r2, 2, 0, 90);
    o.line(X, Y - T1 + r2, X, Y);
    o.line(X, Y, 0, Y);
    o.line(0, Y, 0, 0);
}

// A bent plate of thickness T2 with inturned lips of length T1; bends of
// outer radius R, inner R - T2.
void lippedChannel(Records& o, const SteelSizes& s) {
    // R must be at least T2, or the inner bends get a negative radius, and T1 at least R, because
    // the lip is measured from the outer face and its straight part starts after the bend.
    const double X = s.x, Y = s.y, T1 = s.t1, T2 = s.t2, R = s.r;
    o.line(R, 0, X - R, 0);
    o.arc(X - R, R, R, 2, 0, 90);
    o.line(X, R, X, T1);
    o.line(X, T1, X - T2, T1);
    o.line(X - T2, T1, X - T2, R);
    o.arc(X - R, R, R - T2, 1, 0, 90);
    o.line(X - R, T2, R, T2);
    o.arc(R, R, R - T2, 1, 90, 180);
    o.line(T2, R, T2, Y - R);
    o.arc(R, Y - R, R - T2, 1, 180, 270);
    o.line(R, Y - T2, X - R, Y - T2);
    o.arc(X - R, Y - R, R - T2, 1, 270, 0);
    o.line(X - T2, Y - R, X - T2, Y - T1);
    o.line(X - T2, Y - T1, X, Y - T1);
    o.line(X, Y - T1, X, Y - R);
    o.arc(X - R, Y - R, R, 2, 270, 0);
    o.line(X - R, Y, R, Y);
    o.arc(R, Y - R, R, 2, 180, 270);
    o.line(0, Y - R, 0, R);
    o.arc(R, R, R, 2, 90, 180);
}

}  // namespace

SteelSizes SteelSizes::Now() {
    return {SteelMemberX, SteelMemberY, SteelMemberT1, SteelMemberT2, SteelMemberR, SteelMemberR1, SteelMemberR2};
}

SteelOutline SteelSectionOutline(int kind, const SteelSizes& s) {
    SteelOutline out;
    Records o{out.records};
    static void (*const kinds[])(Records&, const SteelSizes&) = {hSection, tSection, box, roundBar,
                                                                  channel,  angle,    lippedChannel};
    // Must come before the lookup: the table is indexed by kind - 1, so its order is the numbering
    // of the kinds.
    if (kind < 1 || kind > 7) return out;
    kinds[kind - 1](o, s);
    // The box and the round bar consist of separate loops or pieces and cannot be walked as one
    // path.
    out.chain = kind != 3 && kind != 4;
    return out;
}

void BuildSteelOutline() {
    const SteelSizes s = SteelSizes::Now();
    const SteelOutline outline = SteelSectionOutline(SteelMemberKind, s);
    HoldRecords(outline.records, outline.chain, s.x, s.y);
}
