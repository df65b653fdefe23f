// What an edit command does with an entity its click picked, for every kind
// but the lines of a 2D view (input/pick_line.cpp): most commands toggle the
// entity in or out of the selection, the pickers take its pen or layer and
// give the pointer back to the tool used before, and the two-pick commands
// note the geometry of their first pick, which their second pick completes.
#include <cmath>
#include <QLineEdit>
#include <QPushButton>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/pick.h"
#include "state/pickstate.h"
#include "input/selectparts.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/beep.h"
#include "platform/faults.h"
#include "render/damage.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "state/shadowstate.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr LD RadiansToDegrees = 1 / DegreesToRadians;

// Values some of the reactions note may come from a division by the
// entity's own numbers; such a value is refused like any arithmetic fault.
float Checked(LD v) {
    if (!std::isfinite(v)) throw EMathError("the pick gives no finite value");
    return float(v);
}

bool Selected(const TDrawEntity& e) { return e.Colour == PickColour; }

// The divide command's second pick goes to the second kind.
void NoteKind(int32_t kind) {
    if (EditCommand == ecDivideLine && DivideLinePicked) PickedKind2 = kind;
    else PickedKind1 = kind;
}

// Trim, corner join and the chamfers while their first entity is still to come.
bool CornerFirstPick() {
    switch (EditCommand) {
        case ecTrim:
        case ecSquareChamfer:
        case ecConcaveChamfer:
        case ecRoundChamfer:
        case ecButtJoint: return !TrimEdgePicked;
        default: return false;
    }
}
bool DivideFirstPick() { return EditCommand == ecDivideLine && !DivideLinePicked; }
bool LengthenFirstPick() { return EditCommand == ecLengthen && !LengthenLinePicked; }
bool OffsetParallelOrPerpendicular() {
    return EditCommand == ecOffsetLines || EditCommand == ecParallelLine || EditCommand == ecPerpendicularLine;
}

// A selected entity stays selected when it is the first pick of a two-pick
// command (a work mark) or the command keeps its picks.
bool MayDeselect(const TDrawEntity& e) {
    return EditCommand != ecOffsetLines && !(EditCommand == ecPartDelete && TrimEdgePicked) &&
           !WorkMarkKeepsSelected(e);
}

// The direction of P from a centre, measured with y downward; straight above
// or below the centre it is 90 or -90.
float DirectionDown(LD cx, LD cy, const GroupPoint& p) {
    if (p.x == cx) return p.y < cy ? 90 : -90;
    const LD a = std::atan((p.y - cy) / (p.x - cx)) * RadiansToDegrees;
    return float(p.x < cx ? a + 180 : a);
}

// The point of a ring nearest P, P itself at the centre.
void NoteNearestOnRing(LD cx, LD cy, LD r, const GroupPoint& p) {
    const LD dx = p.x - cx, dy = p.y - cy, q = std::hypot(dx, dy);
    if (q == 0) {
        CrossPointX = float(p.x), CrossPointY = float(p.y);
        return;
    }
    CrossPointX = Checked(cx + r * dx / q), CrossPointY = Checked(cy + r * dy / q);
}

// The first-pick records the two-pick commands complete at their second pick
// (trim, join and chamfers, divide, lengthen, offset, parallel and
// perpendicular lines, curve-ify).
void CircleRecord(TDrawEntity& e, const GroupPoint& p) {
    const LD cx = ((LD)e.X1 + e.X2) / 2, cy = ((LD)e.Y1 + e.Y2) / 2, r = std::fabs((LD)e.X2 - e.X1) / 2;
    PickLine[0] = float(cx), PickLine[1] = float(cy), PickLine[2] = float(r);
    NoteNearestOnRing(cx, cy, r, p);
    TrimPhase = 2;
    e.WorkMark = 1;
}

void ArcRecord(TDrawEntity& e, const GroupPoint& p) {
    if (p.x != e.X1 || p.y != e.Y1) PickAngle = float(AngleSeenFrom(e.X1, e.Y1, p.x, p.y));
    PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = std::fabs(e.X2), PickLine[4] = e.Z1, PickLine[5] = e.Z2;
    NoteNearestOnRing(e.X1, e.Y1, std::fabs((LD)e.X2), p);
    e.WorkMark = 1;
    TrimPhase = 5;
}

// Curve-ify replaces the arc: its ends and the pick become the three points
// of the arc tool that draws the new curve.
void CurveRecordOfArc(TDrawEntity& e, const GroupPoint& p) {
    TakePenOf(e.SavedColour, e);
    CrossPointX = float(p.x), CrossPointY = float(p.y);
    const LD r = e.X2, z1 = e.Z1 * DegreesToRadians, z2 = e.Z2 * DegreesToRadians;
    const float sx = float(e.X1 + r * std::cos(z1)), sy = float(e.Y1 - r * std::sin(z1));
    const float ex = float(e.X1 + r * std::cos(z2)), ey = float(e.Y1 - r * std::sin(z2));
    StepScreenX = sx, StepScreenY = sy;
    LineCrossWork[0] = ex, LineCrossWork[1] = ey;
    if (e.Y2 == 2) PickLine[0] = ex, PickLine[1] = ey, PickLine[2] = sx, PickLine[3] = sy;
    else PickLine[0] = sx, PickLine[1] = sy, PickLine[2] = ex, PickLine[3] = ey;
    FirstPickGroup = e.Group;
    // Shown picked till the curve replaces it, as a repaint draws it.
    e.WorkMark = -2;
}

void EllipticalArcRecord(TDrawEntity& e, const GroupPoint& p) {
    if (EditCommand == ecLengthen) {
        // The ellipse's parameter of the point seen in the click's direction.
        const LD turn = e.Pattern / 1000.0L;
        const LD seen = (std::atan2((LD)e.Y1 - p.y, p.x - e.X1) * RadiansToDegrees - turn) * DegreesToRadians;
        const LD c = std::cos(seen), s = std::sin(seen);
        LD t;
        if (c == 0) t = s > 0 ? 90 : -90;
        else t = std::atan(std::tan(seen) / e.Y2) * RadiansToDegrees + (c < 0 ? 180 : 0);
        WorkX1 = Checked(t);
        const LD lx = e.X2 * std::cos(t * DegreesToRadians), ly = (LD)e.X2 * e.Y2 * std::sin(t * DegreesToRadians);
        WorkX3 = float(lx), WorkY3 = float(ly);
        const LD ct = std::cos(turn * DegreesToRadians), st = std::sin(turn * DegreesToRadians);
        WorkPointX = Checked(e.X1 + (ct * lx - st * ly)), WorkPointY = Checked(e.Y1 - (st * lx + ct * ly));
    } else {
        CrossPointX = DirectionDown(e.X1, e.Y1, p);
    }
    CrossPointY = e.X2;
    PickAngle = e.Y2;
    PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.Z1, PickLine[3] = e.Z2, PickLine[4] = e.Pattern / 1000.0f;
    e.WorkMark = 1;
    if (PickAngle < 0) {
        PickAngle = std::fabs(PickAngle);
        PickLine[2] = -e.Z2, PickLine[3] = -e.Z1;
    }
    PickedKind1 = ekEllipticalArc;
}

void EllipseRecord(TDrawEntity& e, const GroupPoint& p) {
    CrossPointX = DirectionDown(e.X1, e.Y1, p);
    CrossPointY = e.X2;
    PickAngle = e.Y2;
    PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.Z1, PickLine[3] = e.Z2;
    e.WorkMark = 1;
    PickedKind1 = ekEllipse;
}

void SixCoordinates(const TDrawEntity& e) {
    PickLine = {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2};
}

void PointReaction(TDrawEntity& e) {
    PickedKind1 = 0;
    PickBeep();
    if (!Selected(e)) {
        e.SavedColour = e.Colour;
        e.Colour = PickColour;
        PickHit = 1;
    } else {
        PickHit = 0;
        RecordEntityDamage(e);
        e.Colour = e.SavedColour;
        e.SavedColour = 0;
    }
    e.DrawState = -1;
}

// What the first pick of each command notes of a curve it has just selected.
void NoteFirstPick(TDrawEntity& e, const GroupPoint& p) {
    switch (e.Kind) {
        case ekCircle:
            if (DivideFirstPick()) {
                PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.X2, PickLine[3] = e.Y2;
                e.WorkMark = 1;
            } else if (CornerFirstPick() || OffsetParallelOrPerpendicular()) {
                CircleRecord(e, p);
            }
            return;
        case ekEllipticalArc:
        case ekEllipse:
            if (DivideFirstPick()) {
                SixCoordinates(e);
                if (e.Kind == ekEllipticalArc) WorkPointX = e.Pattern / 1000.0f;
                e.WorkMark = 1;
            } else if (CornerFirstPick() || LengthenFirstPick() || EditCommand == ecPerpendicularLine ||
                       EditCommand == ecOffsetLines) {
                if (e.Kind == ekEllipticalArc) EllipticalArcRecord(e, p);
                else EllipseRecord(e, p);
            }
            return;
        default:   // the arcs, sectors and filled arcs
            if (DivideFirstPick()) {
                e.WorkMark = 1;
                SixCoordinates(e);
            } else if (EditCommand == ecMakeCurved) {
                CurveRecordOfArc(e, p);
            } else if (CornerFirstPick() || OffsetParallelOrPerpendicular() || LengthenFirstPick()) {
                ArcRecord(e, p);
            }
    }
}

// Circles, arcs, elliptical arcs and ellipses; the pickers take circles and
// arcs only.
ReleaseFlow CurveReaction(DrawingWindowBase& window, TDrawEntity& e, const ToolEvent& event, PickOutcome& pick) {
    const bool ellipse = e.Kind == ekEllipticalArc || e.Kind == ekEllipse;
    NoteKind(ellipse || e.Kind == ekCircle ? e.Kind : ekArc);
    if (!ellipse && EditCommand == ecTakeLineType) return PenPicker(e, event);
    if (!ellipse && EditCommand == ecTakeLayer) return LayerPicker(window, e, event, false);
    if (Selected(e)) {
        if (MayDeselect(e)) DeselectPicked(e, pick);
        return ReleaseFlow::Continue;
    }
    SelectPicked(e, pick);
    NoteFirstPick(e, PickPointIn(e.Group, event));
    return ReleaseFlow::Continue;
}

void TextReaction(TDrawEntity& e, const ToolEvent& event, PickOutcome& pick) {
    switch (EditCommand) {
        case ecPartDelete:
        case ecTrim:
        case ecSquareChamfer:
        case ecConcaveChamfer:
        case ecRoundChamfer:
        case ecCutLine:
        case ecButtJoint: return;
        default: break;
    }
    PickedKind1 = 0;
    const bool join = EditCommand == ecJoinTexts;
    if (Selected(e)) {
        // The first text of a join is given back only while it is the one picked.
        if (join && TextJoinStep != 1) return;
        if (join) TextJoinStep = 0;
        DeselectPicked(e, pick);
        return;
    }
    SelectPicked(e, pick);
    if (e.Kind == ekText && !(join && TextJoinStep != 0)) TextJoinBuffer = e.Text;
    if (!join) return;
    if (TextJoinStep == 0) {
        TextJoinStep = 1;
    } else if (TextJoinStep == 1) {
        // The second text: which of its ends the first one joins.
        const GroupPoint p = PickPointIn(e.Group, event);
        const LD length = std::hypot((LD)e.X2 - e.X1, (LD)e.Y2 - e.Y1);
        TextJoinStep = length / 2 >= std::hypot(p.x - e.X1, p.y - e.Y1) ? 3 : 2;
    }
}

// The pick-and-act command on a line in 3D: the base angle, the base of a
// triangle area or the true north of a sun-shadow diagram.
ReleaseFlow ActOnLine3D(const TDrawEntity& e, const ToolEvent& event) {
    if (!ShadowDataReady) BaseCoordAngle = BaseAngleOfLine(e);
    EndEditCommand(event);
    if (TriangleAreaPick && ToolMode != tmTriangleAreaTable) {
        PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.X2, PickLine[3] = e.Y2;
        StatusWarning = 0;
        SetStatusText("三角形の頂点を指示してください。");
        ToolMode = tmTriangleAreaTable;
        TriangleAreaPick = 0;
        return ReleaseFlow::End;
    }
    if (ShadowDataReady && !ShadowPending) {
        // A line straight up the paper points north at 90°, as the plan pick takes it.
        LD azimuth = 90;
        if (e.X1 != e.X2) {
            azimuth = std::atan(((LD)e.Y1 - e.Y2) / ((LD)e.X2 - e.X1)) * RadiansToDegrees;
            if (e.X2 < e.X1) azimuth += 180;
        }
        if (azimuth < 0) azimuth += 180;
        else if (azimuth > 180) azimuth -= 180;
        ShadowAzimuth = float(azimuth);
        PickBeep();
        ShadowPending = 1;
        StatusWarning = 0;
        SetStatusText("日影対象建築物を選択してください。");
    } else {
        ToolMode = PrevToolMode;
    }
    CrosshairOffScreen = 1;
    return ReleaseFlow::End;
}

ReleaseFlow Line3DReaction(DrawingWindowBase& window, TDrawEntity& e, const ToolEvent& event, PickOutcome& pick) {
    if ((EditCommand == ecPartDelete || EditCommand == ecCutLine || EditCommand == ecLengthen) && e.PolyIndex != 0)
        return ReleaseFlow::Continue;
    PickedKind1 = 1;
    switch (EditCommand) {
        case ecPickEntity: return ActOnLine3D(e, event);
        case ecTakeLineType: return PenPicker(e, event, true);
        case ecTakeLayer: return LayerPicker(window, e, event, true, true);
        default: break;
    }
    if (Selected(e)) {
        const bool keep = EditCommand == ecOffsetLines ||
                          (EditCommand == ecPartDelete && TrimEdgePicked && DivideLinePicked && CentreLineFirstPicked) ||
                          (e.PolyIndex == 0 && WorkMarkKeepsSelected(e));
        if (!keep) DeselectPicked(e, pick);
        return ReleaseFlow::Continue;
    }
    SelectPicked(e, pick);
    e.WorkMark = 0;
    if (CornerFirstPick() || DivideFirstPick() || (EditCommand == ecCentreLine && !CentreLineFirstPicked) ||
        LengthenFirstPick() || OffsetParallelOrPerpendicular()) {
        CrossPointX = e.X1;
        CrossPointY = float(PickPointIn(e.Group, event).y);
        PickLine[0] = e.X1, PickLine[1] = e.Y1, PickLine[2] = e.X2, PickLine[3] = e.Y2, PickLine[4] = e.Group;
        e.WorkMark = 1;
        TrimPhase = 1;
        PickedKind1 = 1;
    }
    return ReleaseFlow::Continue;
}

}  // namespace

long double BaseAngleOfLine(const TDrawEntity& e) {
    LD angle = 0;
    if (e.X1 != e.X2 && e.Y1 != e.Y2) {
        if (e.X2 > e.X1) angle = std::atan(((LD)e.Y1 - e.Y2) / ((LD)e.X2 - e.X1)) * RadiansToDegrees;
        else angle = 90 - std::atan(((LD)e.Y1 - e.Y2) / ((LD)e.X1 - e.X2)) * RadiansToDegrees;
    }
    if (angle >= 90) angle -= 90;
    if (angle <= -90) angle += 90;
    return angle;
}

GroupPoint PickPointIn(uint8_t group, const ToolEvent& event) {
    const LD s = GroupScale[group & 15], perPixel = (LD)ScaleDenominator / s / (LD)Zoom;
    return {ViewOriginX / s + event.x * perPixel, ViewOriginY / s + event.y * perPixel};
}

void PickBeep() {
    if (!Beep) MessageBeep(MB_OK);
}

void SelectPicked(TDrawEntity& e, PickOutcome& pick) {
    PickBeep();
    PickHit = 1;
    ++pick.selectionCount;
    if (EditCommand == ecOffsetLines) return;   // the offset takes its line without selecting it
    FirstPickShapeNo = e.ShapeNo;
    UnpickShapeNo = -1;
    e.SavedColour = e.Colour;
    e.Colour = PickColour;
    e.DrawState = -1;
}

void DeselectPicked(TDrawEntity& e, PickOutcome& pick, bool countsDown) {
    PickBeep();
    if (countsDown) {
        PickHit = 0;
        --pick.selectionCount;
    }
    FirstPickShapeNo = -1;
    UnpickShapeNo = e.ShapeNo;
    DeselectOnScreen(e);
    // The first line of a division or a centre line let go is no first line:
    // the next pick is the first again, not the second paired with a line the
    // user dropped.
    if (e.WorkMark != 1) return;
    if (EditCommand == ecDivideLine) {
        DivideLinePicked = 0;
        SetStatusText("分割対象線を選んでください。");
    } else if (EditCommand == ecCentreLine) {
        CentreLineFirstPicked = 0;
        SetStatusText("中心基準線を選んでください。");
    } else {
        return;
    }
    e.WorkMark = 0;
}

void ForgetPickedShapes() { FirstPickShapeNo = UnpickShapeNo = -1; }

void EndEditCommand(const ToolEvent& event, bool keepSelection) {
    PressPoint = LastPointer = TPoint{event.x, event.y};
    EditCommand = ecNone;
    ForgetPickedShapes();
    ToolBusyFlag = FirstPointTaken = 0;
    // The press was the pick's, whatever selection stays: the tool handed back
    // draws no window from it on its next drag.
    SelectionClickPending = 0;
    if (!keepSelection) SelectionDone = EditPicked = 0;
}

void TakePenOf(uint32_t colour, const TDrawEntity& e) {
    PenColour = colour;
    PenWidth = e.Width;
    if (e.LineType >= 1 && e.LineType <= 7) LineStyle = e.LineType - 1;
}

ReleaseFlow PenPicker(const TDrawEntity& e, const ToolEvent& event, bool keepSelection) {
    TakePenOf(e.Colour, e);
    ToolDisplayStale = 1;
    EndEditCommand(event, keepSelection);
    ToolMode = PrevToolMode;
    return ReleaseFlow::End;
}

ReleaseFlow LayerPicker(DrawingWindowBase& window, const TDrawEntity& e, const ToolEvent& event, bool showLayer,
                        bool keepSelection) {
    CurrentGroup = e.Group & 15;
    CurrentLayer = e.Layer & 15;
    EndEditCommand(event, keepSelection);
    ToolMode = PrevToolMode;
    if (!showLayer) return ReleaseFlow::End;
    const uint8_t d = CurrentDrawing;
    const auto show = [](QLineEdit* box, int number, const std::string& name) {
        box->setText(QString::fromStdString(std::to_string(number) + ":" + name));
    };
    show(window.Edit6, CurrentGroup + 1, DrawingGroupNames[d][CurrentGroup]);
    show(window.Edit7, CurrentLayer + 1, DrawingLayerNames[d][CurrentGroup][CurrentLayer]);
    window.label2->setText(
        QString::fromStdString(DrawingWindowBase::ScaleCaption(DrawingScale[d], DrawingGroupScales[d][CurrentGroup])));
    return ReleaseFlow::End;
}

ReleaseFlow ReactToPick(DrawingWindowBase& window, const ToolEvent& event, TDrawEntity& e, PickOutcome& pick) {
    switch (e.Kind) {
        case ekLine:
            if (Is3DView) return Line3DReaction(window, e, event, pick);
            [[fallthrough]];
        case ekDimension:
        case ekFilledEdge: return ReactToPickedLine(window, event, e, pick);
        case ekPoint: PointReaction(e); return ReleaseFlow::Continue;
        case ekCircle:
        case ekArc:
        case ekSector:
        case ekFilledArc:
        case ekEllipticalArc:
        case ekEllipse: return CurveReaction(window, e, event, pick);
        case ekText:
        case ekOldText: TextReaction(e, event, pick); return ReleaseFlow::Continue;
        default: return ReleaseFlow::Continue;
    }
}
