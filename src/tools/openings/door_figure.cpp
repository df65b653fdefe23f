/*
 * Builds a door's lines and swing arc from three view points and adds them as entities through the
 * shared EntityTemplate. DrawDoorFigure runs the work: the detail sections first, then the open
 * leaf and its arc. Without the detail it does not set the template's look, so SetDoorLineLook has
 * to be called before it. Points become stored coordinates on the way into the template, while the
 * leaf and arc geometry is worked out in view pixels.
 */
#include "tools/openings/door_figure.h"
#include <cmath>
#include <numbers>
#include "input/releaseparts.h"
#include "state/colour_settings.h"
#include "state/drawingwindow.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "tools/openings/wall_picks.h"

namespace {

using LD = long double;
// The rebate's depth from each face, and the closed leaf's clearance.
constexpr LD F = 40, G = 2;

// Takes stored coordinates, unlike AddDoorLine, which converts view points first. Z1 and Z2 are
// cleared because an arc leaves its angles in the same template. Kind and the look are used as
// they stand.
void storeLine(DrawingWindowBase& w, ScreenPoint a, ScreenPoint b) {
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    EntityTemplate.X1 = CheckedFloat(a.x);
    EntityTemplate.Y1 = CheckedFloat(a.y);
    EntityTemplate.X2 = CheckedFloat(b.x);
    EntityTemplate.Y2 = CheckedFloat(b.y);
    AddTemplateEntity(w, Recorded::No);
}

// The wall frame at S in stored units: u along the opening, v across the wall.
struct Frame {
    ScreenPoint origin, eu, ev;
    ScreenPoint at(LD u, LD v) const { return {origin.x + u * eu.x + v * ev.x, origin.y + u * eu.y + v * ev.y}; }
};

ScreenPoint unit(ScreenPoint from, ScreenPoint to) {
    const LD dx = to.x - from.x, dy = to.y - from.y, d = std::hypot(dx, dy);
    // Coinciding points give a zero vector instead of a division by zero, so that axis adds
    // nothing in Frame::at.
    return d == 0 ? ScreenPoint{} : ScreenPoint{dx / d, dy / d};
}

void frameSections(DrawingWindowBase& w, const DoorOpening& o) {
    // View pixels per stored unit: at zoom 1, group scale 1 and denominator 100 it is 0.01, so a
    // width of 8 pixels becomes 800.
    const LD k = LD(Zoom) * GroupScale[CurrentGroup & 15] / ScaleDenominator;
    const LD W = std::hypot(o.p2.x - o.s.x, o.p2.y - o.s.y) / k, H = std::hypot(o.p4.x - o.s.x, o.p4.y - o.s.y) / k;
    const Frame f{StoredWithOffset(o.s), unit(o.s, o.p2), unit(o.s, o.p4)};
    const LD T1 = DoorDims[0], X = DoorDims[1], Y = DoorDims[2];
    struct Seg { LD u1, v1, u2, v2; };
    // The hinge jamb's outline, left open along u = -X, the side within the wall. It stands T1
    // proud of both faces, and the part between the rebates reaches Y into the opening.
    const Seg jamb[9] = {{-X, 0, -X, -T1},         {-X, -T1, 0, -T1},         {0, -T1, 0, F},
                         {0, F, Y, F},             {Y, F, Y, H - F},          {Y, H - F, 0, H - F},
                         {0, H - F, 0, H + T1},    {0, H + T1, -X, H + T1},   {-X, H + T1, -X, H}};
    for (const bool knob : {false, true})
        for (const Seg& j : jamb) {
            // The knob jamb is the same outline mirrored across the width: with W 800, a u of -10
            // becomes 810.
            const LD u1 = knob ? W - j.u1 : j.u1, u2 = knob ? W - j.u2 : j.u2;
            storeLine(w, f.at(u1, j.v1), f.at(u2, j.v2));
        }
    // A closed rectangle, G clear of each jamb: for W 800 and T1 10 it runs from 2 to 798 along
    // the opening and from -8 to 38 across.
    const Seg leaf[4] = {{G, G - T1, G, F - G}, {G, F - G, W - G, F - G}, {W - G, F - G, W - G, G - T1},
                         {W - G, G - T1, G, G - T1}};
    for (const Seg& l : leaf) storeLine(w, f.at(l.u1, l.v1), f.at(l.u2, l.v2));
}

}  // namespace

void SetDoorLineLook() {
    SetNewLine();
    SetPenLook();
    // A layer of -1 means none is set, and the current layer is used.
    EntityTemplate.Layer = uint8_t(SpecialLayers[6] != -1 ? SpecialLayers[6] : CurrentLayer);
    EntityTemplate.Pattern = FillPatternImage;
    EntityTemplate.WorkMark = 0;
}

void AddDoorLine(DrawingWindowBase& w, ScreenPoint a, ScreenPoint b) {
    storeLine(w, StoredWithOffset(a), StoredWithOffset(b));
}

ScreenPoint DoorLeafEnd(const DoorOpening& o) {
    const ScreenPoint s = o.s;
    if (o.orientation == 1) {
        const LD W = std::fabs(o.p2.y - s.y);
        // The leaf points away from P4: with S (100, 100), P2 (100, 180) and P4 (120, 100) it ends
        // at (20, 100).
        return {o.p4.x > s.x ? s.x - W : s.x + W, s.y};
    }
    if (o.orientation == -1) {
        const LD W = std::fabs(o.p2.x - s.x);
        return {s.x, o.p4.y > s.y ? s.y - W : s.y + W};
    }
    const LD m = o.slope, W = std::hypot(o.p2.x - s.x, o.p2.y - s.y);
    // The offset (-t * m, t) is square to the face and W long: m 0.75 and W 100 give t 80 and
    // (-60, 80). The sign of t is then chosen to point away from P4.
    LD t = W / std::sqrt(m * m + 1);
    if ((o.p4.x - s.x) * m < 0) t = -t;
    return {s.x - t * m, s.y + t};
}

bool DoorArcAngles(const DoorOpening& o, float& z1, float& z2) {
    // The quarter lies between the directions of P2 and the open leaf, so these cases must agree
    // with the side DoorLeafEnd chooses. z1 is the smaller angle, 90 below z2.
    const ScreenPoint s = o.s, p2 = o.p2, p4 = o.p4;
    auto set = [&](float a, float b) {
        z1 = a, z2 = b;
        return true;
    };
    if (o.orientation == 1) {
        if (p4.x > s.x && p2.y < s.y) return set(90, 180);
        if (p4.x > s.x && p2.y > s.y) return set(180, 270);
        if (p4.x < s.x && p2.y > s.y) return set(-90, 0);
        if (p4.x < s.x && p2.y < s.y) return set(0, 90);
        return false;
    }
    if (o.orientation == -1) {
        if (p4.y > s.y && p2.x > s.x) return set(0, 90);
        if (p4.y > s.y && p2.x < s.x) return set(90, 180);
        if (p4.y < s.y && p2.x < s.x) return set(180, 270);
        if (p4.y < s.y && p2.x > s.x) return set(-90, 0);
        return false;
    }
    if (p2.x == s.x && p2.y == s.y) return false;
    LD theta = std::atan((s.y - p2.y) / (p2.x - s.x)) * 180 / std::numbers::pi;
    if (p2.x < s.x) theta += 180;
    // For S (0, 0), P2 (80, 60), P4 (12, -16) and slope 0.75, theta is about -36.9 and the product
    // is positive, so the arc starts at -126.9, the leaf's direction.
    if ((p2.x - s.x) * (p4.x - s.x) * o.slope < 0) return set(float(theta), float(theta + 90));
    return set(float(theta - 90), float(theta));
}

void DrawDoorFigure(DrawingWindowBase& w, const DoorOpening& o) {
    if (ShowDetail) {
        SetDoorLineLook();
        frameSections(w, o);
    }
    if (DoorFrameType != 2) {
        EntityTemplate.Kind = ekLine;
        EntityTemplate.LineType = ShowDetail ? 4 : 1;
        AddDoorLine(w, o.s, DoorLeafEnd(o));
        float z1 = 0, z2 = 0;
        if (DoorArcAngles(o, z1, z2)) {
            const LD radius = std::hypot(o.p2.x - o.s.x, o.p2.y - o.s.y);
            const ScreenPoint c = StoredWithOffset(o.s);
            EntityTemplate.Kind = ekArc;
            EntityTemplate.LineType = 1;
            EntityTemplate.PolyIndex = 0;
            EntityTemplate.X1 = CheckedFloat(c.x);
            EntityTemplate.Y1 = CheckedFloat(c.y);
            // An arc keeps its radius in X2, scaled to stored units as a length, without the
            // offset.
            EntityTemplate.X2 = CheckedFloat(radius * ScaleDenominator / (GroupScale[CurrentGroup & 15] * Zoom));
            EntityTemplate.Z1 = z1, EntityTemplate.Z2 = z2;
            AddTemplateEntity(w, Recorded::No);
            // storeLine does not set Kind, so ekArc must not stay behind for later lines.
            EntityTemplate.Kind = ekLine;
        }
    }
}
