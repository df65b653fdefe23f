// What an edit command does with a line, dimension or filled line its click
// picked in a 2D view: the angle between two picked lines, the line-type and
// layer pickers, and the selection toggle with the notes the two-pick
// commands continue from.
#include <cmath>
#include "state/mainwindow.h"
#include "calc/keisan.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "input/pick.h"
#include "state/pickstate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "state/requests.h"

namespace {

using LD = long double;

// The pointer in drawing units without a group's scale.
GroupPoint PointerInDrawing(const ToolEvent& event) {
    const LD perPixel = (LD)ScaleDenominator / Zoom;
    return {event.x * perPixel + ViewOriginX, event.y * perPixel + ViewOriginY};
}

void ClearStepFlags() { ToolBusyFlag = FirstPointTaken = SelectionDone = EditPicked = SelectionClickPending = 0; }

struct Segment {
    LD x1, y1, x2, y2;
};

// The angle in degrees, 0 to 180, between two lines each seen from their
// crossing towards the point where it was picked. Parallel lines make 0. A
// line with an end on the crossing is seen towards its other end, wherever
// the pick fell.
LD AngleBetween(Segment a, GroupPoint pickA, Segment b, GroupPoint pickB, LD onCrossing) {
    const auto vertical = [](const Segment& s) { return s.x1 == s.x2; };
    if (vertical(a) && vertical(b)) return 0;
    if (vertical(a) != vertical(b)) {
        // Turned a little, no line is upright, so each has a slope.
        const LD c = std::cos(0.567L), s = std::sin(0.567L);
        const auto turn = [&](LD& x, LD& y) {
            const LD tx = x * c - y * s;
            y = x * s + y * c, x = tx;
        };
        for (Segment* g : {&a, &b}) turn(g->x1, g->y1), turn(g->x2, g->y2);
        turn(pickA.x, pickA.y), turn(pickB.x, pickB.y);
    }
    const auto slope = [](const Segment& s) { return (s.y1 - s.y2) / (s.x1 - s.x2); };
    const auto offset = [](const Segment& s) { return (s.x1 * s.y2 - s.x2 * s.y1) / (s.x1 - s.x2); };
    const LD mA = slope(a), mB = slope(b), cA = offset(a), cB = offset(b);
    if (mA == mB) return 0;
    const LD xi = (cB - cA) / (mA - mB), yi = (mA * cB - cA * mB) / (mA - mB);
    if (!std::isfinite(xi) || !std::isfinite(yi)) return 0;
    const auto direction = [&](const Segment& s, const GroupPoint& pick) {
        const LD along = std::atan((s.y1 - s.y2) / (s.x2 - s.x1)) / DegreesToRadians;
        LD side = pick.x;
        const LD d1 = std::hypot(s.x1 - xi, s.y1 - yi), d2 = std::hypot(s.x2 - xi, s.y2 - yi);
        if (std::min(d1, d2) <= onCrossing) side = d1 <= d2 ? s.x2 : s.x1;
        return side < xi ? along + 180 : along;
    };
    LD angle = std::fabs(direction(a, pickA) - direction(b, pickB));
    if (angle > 180) angle = 360 - angle;
    return angle;
}

ReleaseFlow MeasureAngle(const TDrawEntity& e, const ToolEvent& event) {
    const GroupPoint pointer = PointerInDrawing(event);
    if (ToolStepCounter == 1) {
        ToolStepCounter = 2;
        PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.X2, PickLine[3] = e.Y2;
        WorkPointX = float(pointer.x), WorkPointY = float(pointer.y);
        PickBeep();
        SetStatusText("次の基準線を選択してください。");
        ClearStepFlags();
        return ReleaseFlow::End;
    }
    ToolStepCounter = 1;
    PickBeep();
    const LD onCrossing = (LD)SnapPixelsWorking * ScaleDenominator / Zoom;
    const LD angle = AngleBetween({PickLine[0], PickLine[1], PickLine[2], PickLine[3]}, {WorkPointX, WorkPointY},
                                  {e.X1, e.Y1, e.X2, e.Y2}, pointer, onCrossing);
    const std::string text = FloatToStrF(angle, ffFixed, 5, 2);
    SetStatusText("角度=" + text + "度");
    TextJoinBuffer = text;
    ClearStepFlags();
    return ReleaseFlow::End;
}

bool TakesNotes() {
    switch (EditCommand) {
        case ecTrim:
        case ecButtJoint:
        case ecSquareChamfer:
        case ecConcaveChamfer:
        case ecRoundChamfer: return !TrimEdgePicked;
        case ecDivideLine: return !DivideLinePicked;
        case ecCentreLine: return !CentreLineFirstPicked;
        case ecLengthen: return !LengthenLinePicked;
        case ecOffsetLines:
        case ecParallelLine:
        case ecPerpendicularLine:
        case ecMakeCurved:
        case ecAddVertex: return true;
        default: return false;
    }
}

// The first pick of the two-pick commands: the line, the foot of the pick
// on it and its group, for the second pick to continue from.
void NoteLine(TDrawEntity& e, const PickOutcome& pick) {
    CrossPointX = pick.footX, CrossPointY = pick.footY;
    if (EditCommand == ecOffsetLines) {
        // The offset draws in the current group.
        const LD toCurrent = (LD)GroupScale[e.Group & 15] / GroupScale[CurrentGroup & 15];
        const LD x1 = e.X1 * toCurrent, y1 = e.Y1 * toCurrent, x2 = e.X2 * toCurrent, y2 = e.Y2 * toCurrent;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            throw EMathError("the line has no place in the current group");
        PickLine[0] = float(x1), PickLine[1] = float(y1), PickLine[2] = float(x2), PickLine[3] = float(y2);
    } else {
        PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.X2, PickLine[3] = e.Y2, PickLine[4] = e.Group;
    }
    FirstPickGroup = e.Group;
    if (EditCommand == ecMakeCurved || EditCommand == ecAddVertex) {
        // The line gives way to the curve or the new corner; till then it
        // shows picked, as a repaint draws it.
        TakePenOf(e.SavedColour, e);
        e.WorkMark = -2;
    } else {
        e.WorkMark = 1;
    }
    TrimPhase = 1;
    PickedKind1 = 1;
}

void ToggleLine(TDrawEntity& e, PickOutcome& pick) {
    const bool selected = e.Colour == PickColour;
    const bool figureEdge = e.PolyIndex != 0;
    if (!selected) {
        // The cut-outs and the fill order take only filled figures.
        const bool faceOrCutOut = EditCommand >= ecRectangleCutOut && EditCommand <= ecFaceOrder;
        if (faceOrCutOut && !(figureEdge && (e.Pattern != 0 || e.BrushStyle != 2 || e.Kind > ekFilledFloor))) return;
        SelectPicked(e, pick);
        if (EditCommand != ecOffsetLines) e.WorkMark = 0;
        if (EditCommand == ecDivideLine && DivideLinePicked) {
            PickPointX = pick.footX, PickPointY = pick.footY;
            PickedKind2 = ekLine;
        }
        if (TakesNotes()) NoteLine(e, pick);
        return;
    }
    // The first line of a two-pick command stays selected.
    if (EditCommand == ecOffsetLines || (EditCommand == ecPartDelete && TrimEdgePicked && DivideLinePicked)) return;
    if (figureEdge || !WorkMarkKeepsSelected(e)) DeselectPicked(e, pick, !figureEdge);
}

}  // namespace

ReleaseFlow ReactToPickedLine(DrawingWindowBase& window, const ToolEvent& event, TDrawEntity& e, PickOutcome& pick) {
    switch (EditCommand) {
        // The pointer frame hands a 2D line to the pick-and-act command
        // (tools/edit/pick_act.h) before it comes here.
        case ecPickEntity: return ReleaseFlow::End;
        case ecMeasureAngle:
            if (ToolStepCounter == 1 || ToolStepCounter == 2) return MeasureAngle(e, event);
            break;
        case ecTakeLineType: return PenPicker(e, event);
        case ecTakeLayer: return LayerPicker(window, e, event, true);
        default: break;
    }
    ToggleLine(e, pick);
    return ReleaseFlow::Continue;
}
