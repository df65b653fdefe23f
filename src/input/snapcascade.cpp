/*
 * Chooses by command, tool, button and view what a press snaps with, and runs the 2D cascade. The
 * two choosers only read global state and return a SnapRun, which runSnap turns into a call.
 * SnapCascade resets one result set and the shared best distance before its steps run, so each
 * step competes with what the earlier ones found.
 */
#include "input/snapcascade.h"
#include <initializer_list>
#include "state/workingview.h"
#include "state/among.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "input/snapgeometry.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "state/requests.h"

namespace {

// Partial delete with its line picked snaps every press, busy or not.
bool partDeleteUnderWay() {
    return EditCommand == ecPartDelete && (PartDeleteLinePicked || PartDeleteStartGiven);
}

// A right press snaps a later point only for the commands and tools that
// take a point from it; the 3D list is the shorter one.
bool rightSnapsLater(bool in3D) {
    if (in3D)
        return among(EditCommand, {ecCopy, ecMove, ecRotateCopy, ecRotateMove, ecRegisterFigure, ecMacroOnSelection}) ||
               among(ToolMode, {tmPolyline, tmPolygon});
    return among(EditCommand, {ecCopy, ecMove, ecRotateCopy, ecRotateMove, ecMoveToDrawing, ecCopyToDrawing,
                               ecStretch, ecRegisterFigure, ecScaleFigure, ecMacroOnSelection}) ||
           among(ToolMode, {tmPolyline, tmPolygon, tmHatching});
}

bool buttonSnapsLater(Qt::MouseButton button, bool in3D) {
    return button == Qt::LeftButton || (button == Qt::RightButton && rightSnapsLater(in3D));
}

}  // namespace

// The set holds references, so writing through it, even through a const copy, changes the globals
// themselves.
SnapResultSet SnapResults(SnapPoint which) {
    if (which == SnapPoint::First) return {SnapHitFirst, SnapFirstX, SnapFirstY, SnapFirstZ, SnapFirstGroup};
    return {SnapHitNext, SnapNextX, SnapNextY, SnapNextZ, SnapNextGroup};
}

SnapRun LaterPointSnapRun(Qt::MouseButton button) {
    // Tested ahead of the busy flag, the button and the view, so a partial delete under way gets
    // the 2D cascade even in a 3D view.
    if (partDeleteUnderWay()) return SnapRun::Cascade2D;
    if (!ToolBusyFlag || !buttonSnapsLater(button, Is3DView != 0)) return SnapRun::None;
    if (Is3DView) return ViewpointMoveMode ? SnapRun::None : SnapRun::Snap3D;
    if (among(EditCommand, {ecDelete, ecTrim, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer, ecCutLine,
                            ecLengthen, ecButtJoint, ecUnnamed40, ecCentreLine}))
        return SnapRun::None;
    return SnapRun::Cascade2D;
}

SnapRun FirstPointSnapRun() {
    if (Is3DView) return ViewpointMoveMode ? SnapRun::None : SnapRun::Snap3D;
    // This list differs from the later-point one: ecOffsetLines is refused here but snaps its
    // later points, and ecLengthen is refused only until its line is picked.
    if (among(EditCommand, {ecDelete, ecPartDelete, ecTrim, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer,
                            ecCutLine, ecOffsetLines, ecButtJoint, ecCentreLine}) ||
        (EditCommand == ecLengthen && !LengthenLinePicked))
        return SnapRun::None;
    return SnapRun::Cascade2D;
}

namespace {
void runSnap(SnapRun run, int X, int Y, SnapPoint which) {
    if (run == SnapRun::Cascade2D) SnapCascade(X, Y, which);
    else if (run == SnapRun::Snap3D) Snap3D(X, Y, which);
}
}  // namespace

void LaterPointSnap(Qt::MouseButton button, int X, int Y) { runSnap(LaterPointSnapRun(button), X, Y, SnapPoint::Later); }

void FirstPointSnap(int X, int Y) { runSnap(FirstPointSnapRun(), X, Y, SnapPoint::First); }

void SnapCascade(int X, int Y, SnapPoint which) {
    const SnapResultSet set = SnapResults(which);
    const bool first = which == SnapPoint::First;
    set.Group = CurrentGroup;
    // AcceptSnap lowers this as candidates are taken: from a tolerance of 10, a hit at 4 pixels
    // shuts out a later one at 5.
    SnapBestDist = SnapBestDist2 = float(SnapPixelsWorking);
    set.Hit = 0;
    // Without a hit the result stays at the pointer.
    set.X = float(X);
    set.Y = float(Y);
    // Lets the steps share gathered candidates; it must be a named variable, as its destructor
    // ends the sharing.
    const SnapCascadeScope scope;

    // Partial delete snaps its later points to crossings and end points only.
    const bool partDelete = !first && EditCommand == ecPartDelete;
    if (SnapGrid && !partDelete) GridSnap(X, Y, which);
    if (SnapMidpoint && !partDelete) MidpointSnap(X, Y, which);
    if (SnapIntersection) IntersectionSnap(X, Y, which);
    if (SnapTangent && (among(ToolMode, {tmLine, tmDoubleLine, tmCircleByDiameter}) || (!first && ToolMode == tmCircle)))
        TangentSnap(X, Y, which);
    // The first point of tmTriangleAreaTable looks for end points even with the switch off, unless
    // TriangleTablePlacing is set.
    if (SnapEndpoint || (first && ToolMode == tmTriangleAreaTable && !TriangleTablePlacing)) EndpointSnap(X, Y, which);
    // Runs last and only without a hit: a line passing 1 pixel away would otherwise displace its
    // own end point 5 pixels away.
    if (SnapOnLine && !set.Hit && !partDelete && !(first && TangentCircleFirst)) OnLineSnap(X, Y, which);
}
