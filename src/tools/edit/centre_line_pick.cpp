// The centre line of two picked lines: the second pick gives the line the
// centre line runs on (the bisector of crossing lines, else the line midway
// between them), and the next click puts its start on that line and hands
// over to the centre-line tool, which asks for the end. All on pixels, each
// line read in its own group's scale.
#include <cmath>
#include <numbers>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/centre_line.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;

struct Px {
    LD x, y;
};

Px pixelOf(LD x, LD y, uint8_t group) {
    const ScreenTransform t(GroupScale[group & 15]);
    return {t.X(x), t.Y(y)};
}

// Slope and intercept of a line of pixels that is not upright.
struct Slope {
    LD m, c;
    Slope(Px a, Px b) : m((a.y - b.y) / (a.x - b.x)), c((a.x * b.y - b.x * a.y) / (a.x - b.x)) {}
};

// The half-line of a line that is not upright, on the side of `at` seen from
// the crossing; a pick level with the crossing takes the first.
LD halfLine(const Slope& s, Px at, Px crossing) {
    return at.x < crossing.x ? std::atan(s.m) + std::numbers::pi_v<LD> : std::atan(s.m);
}
LD uprightHalfLine(Px at, Px crossing) {
    return at.y > crossing.y ? std::numbers::pi_v<LD> / 2 : -std::numbers::pi_v<LD> / 2;
}

// The line midway between two lines, their nearest ends paired.
void midLine(Px p1, Px p2, Px q1, Px q2, Px& r1, Px& r2) {
    auto d2 = [](Px a, Px b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    const LD d11 = d2(p1, q1), d12 = d2(p1, q2), d21 = d2(p2, q1), d22 = d2(p2, q2);
    const bool straight = (d11 <= d12 && d11 <= d21 && d11 <= d22) || (d22 <= d11 && d22 <= d12 && d22 <= d21);
    const Px a = straight ? q1 : q2, b = straight ? q2 : q1;
    r1 = {(p1.x + a.x) / 2, (p1.y + a.y) / 2};
    r2 = {(p2.x + b.x) / 2, (p2.y + b.y) / 2};
}

// The line the centre line runs on, in pixels: the bisector through the
// crossing of the picked half-lines, or the mid-line.
void supportingLine(Px p1, Px p2, Px q1, Px q2, Px c, Px r, Px& r1, Px& r2) {
    const bool firstUpright = p1.x == p2.x, secondUpright = q1.x == q2.x;
    if (!(firstUpright && secondUpright)) {
        Px at{};
        LD a1 = 0, a2 = 0;
        bool crossing = true;
        if (!firstUpright && !secondUpright) {
            const Slope s1(p1, p2), s2(q1, q2);
            crossing = std::fabs(s1.m - s2.m) > 0.001L;
            if (crossing) {
                at = {(s2.c - s1.c) / (s1.m - s2.m), (s1.m * s2.c - s1.c * s2.m) / (s1.m - s2.m)};
                a1 = halfLine(s1, c, at);
                a2 = halfLine(s2, r, at);
            }
        } else if (firstUpright) {
            const Slope s2(q1, q2);
            at = {p1.x, s2.m * p1.x + s2.c};
            a1 = uprightHalfLine(c, at);
            a2 = halfLine(s2, r, at);
        } else {
            const Slope s1(p1, p2);
            at = {q1.x, s1.m * q1.x + s1.c};
            a1 = halfLine(s1, c, at);
            a2 = uprightHalfLine(r, at);
        }
        const LD b = (a1 + a2) / 2;
        // Half the angle between the picked half-lines must pass one degree.
        const bool angled = crossing && std::fabs(a1 - b) > 0.017453292519943295L;
        if (angled && std::cos(b) != 0) {
            r1 = at;
            r2 = {at.x + 1000, at.y + 1000 * std::sin(b) / std::cos(b)};
            return;
        }
    }
    midLine(p1, p2, q1, q2, r1, r2);
}

}  // namespace

ReleaseFlow RunCentreLineOfPicks(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    SetStatusText("始点を指示してください。(左クリック)");
    // Both picks go back to their own colours; the selected one is the second
    // line. The pick colour goes with each record's box: its own colour laid
    // in mask mode over the pick colour would darken it.
    TDrawEntity* second = nullptr;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step <= 0) continue;
        if (e.WorkMark == 1) {
            // A figure's edge picked first and clicked again is unpicked
            // already: its own colour is back and none is saved.
            if (IsSelected(e)) DeselectOnScreen(e);
            e.WorkMark = 0;
            e.DrawState = -1;
        } else if (IsSelected(e)) {
            DeselectOnScreen(e);
            second = &e;
        }
    }
    CentreLineFirstPicked = 0;
    if (!second) {
        // Nothing to pair the first line with: the command starts over.
        SetStatusText("中心基準線を選んでください。");
        w.ImageDraw2();
        return ReleaseFlow::Continue;
    }
    const uint8_t g1 = uint8_t(std::nearbyint(PickLine[4]));
    const Px p1 = pixelOf(PickLine[0], PickLine[1], g1), p2 = pixelOf(PickLine[2], PickLine[3], g1);
    const Px q1 = pixelOf(second->X1, second->Y1, second->Group), q2 = pixelOf(second->X2, second->Y2, second->Group);
    const Px c = pixelOf(CrossPointX, CrossPointY, g1), r{LD(ev.x), LD(ev.y)};
    Px r1{}, r2{};
    supportingLine(p1, p2, q1, q2, c, r, r1, r2);
    const LD s = GroupScale[CurrentGroup & 15];
    PickLine[0] = PixelToDrawingX(r1.x, s), PickLine[1] = PixelToDrawingY(r1.y, s);
    PickLine[2] = PixelToDrawingX(r2.x, s), PickLine[3] = PixelToDrawingY(r2.y, s);
    CentreLineSecondPicked = 1;
    w.ImageDraw2();
    return ReleaseFlow::Continue;
}

ReleaseFlow ReleaseCentreLineStart(DrawingWindowBase&, const ToolEvent& ev) {
    if (EditCommand != ecCentreLine || !CentreLineSecondPicked || ClickState == 10) return ReleaseFlow::Continue;
    SelectionDone = EditPicked = SelectionClickPending = CentreLineSecondPicked = 0;
    const LD x1 = PickLine[0], y1 = PickLine[1], x2 = PickLine[2], y2 = PickLine[3];
    // The start: the foot of the pointer on the supporting line.
    Px start;
    if (x1 == x2) {
        start = {PreviewX(x1), LD(ev.y)};
    } else if (y1 == y2) {
        start = {LD(ev.x), PreviewY(y1)};
    } else {
        const Px p{PreviewWorldX(ev.x), PreviewWorldY(ev.y)};
        const LD m = (y1 - y2) / (x1 - x2), c = (x1 * y2 - x2 * y1) / (x1 - x2), k = (x2 - x1) / (y1 - y2);
        const LD fx = (p.y - k * p.x - c) / (m - k);
        start = {PreviewX(fx), PreviewY(m * fx + c)};
    }
    BasePointX = CheckedFloat(start.x), BasePointY = CheckedFloat(start.y);
    BaseX = PreviewWorldX(BasePointX), BaseY = PreviewWorldY(BasePointY);
    // The centre-line tool takes its direction in pixels.
    PickLine[0] = PreviewX(x1), PickLine[1] = PreviewY(y1);
    PickLine[2] = PreviewX(x2), PickLine[3] = PreviewY(y2);
    LastPointer = TPoint{ev.x, ev.y};
    ToolMode = tmCentreLine;
    FirstPointTaken = ToolBusyFlag = 1;
    StartCentreLineBand(BasePointX, BasePointY);
    SetStatusText("左クリック：終点の指示、右クリック：作図キャンセル");
    return ReleaseFlow::End;
}
