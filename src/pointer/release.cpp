// The release of a mouse button over a drawing: where the press and the
// moves only prepared, the release acts. In a fixed order it finishes the
// view gestures, cancels on a right click, takes typed coordinates, runs the
// edit commands' blocks and the pick, and then the step of the current tool
// (in a 3D view its 3D step) with the common tail. A block that consumes the
// release ends it or sets ClickState to 10, which every later block tests.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <QToolTip>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/among.h"
#include "state/band.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/editdrag.h"
#include "input/releaseparts.h"
#include "state/releasestate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "platform/faults.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/transferdrag.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"


ReleaseFlow RightClickCancel(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button != Qt::RightButton || ClickState == 10) return ReleaseFlow::Continue;
    // These tools finish or repeat their figure on a right click themselves.
    const bool toolTakesIt =
        among(ToolMode, {tmFreehand, tmTextPlacement, tmPolyline, tmEditCommand, tmPolygon, tmGuidedLine,
                         tmFreeCurve, tmOpenSpline, tmClosedSpline, tmOffset, tmHatching, tmStamp, tmPlaceFigure,
                         tmBezierCurve, tmTriangleAreaTable}) ||
        (ToolMode == tmTriangleBySide && EditCommand2 == ecAddVertex);
    // The door and the openings forget the face already picked at once.
    if (FirstPointTaken && among(ToolMode, {tmDoor, tmPlanOpening, tmSectionOpening})) {
        RunToolStep(ToolStep::Cancel, w, e);
        return ReleaseFlow::End;
    }
    if (ToolBusyFlag && FirstPointTaken && !toolTakesIt) {
        // A tool with a cancel step of its own takes its preview away at once;
        // the window's timer finishes the cancel: it repaints and says "作図キャンセル".
        RunToolStep(ToolStep::Cancel, w, e);
        ToolBusyFlag = FirstPointTaken = 0;
        PrevToolMode = ToolMode;
        DrawCancelPending = 1;
        return ReleaseFlow::Continue;
    }
    if (ToolMode != tmGuidedLine) return ReleaseFlow::Continue;
    SetStatusText("基準線を選んでください。");
    ToolBusyFlag = FirstPointTaken = 0;
    ToolMode = tmEditCommand;
    EditCommand = EditCommand2;
    if (!Jujicursor) w.image1->Repaint();
    return ReleaseFlow::End;
}

namespace {

// The blocks of the edit commands that act before the pick, in their order.
ReleaseFlow (*const beforePick[])(DrawingWindowBase&, const ToolEvent&) = {
    ReleasePendingPaste, ReleaseAttributeCommands, ReleasePartDelete, ReleaseNewTrimEdge, ReleaseLengthen,
};

// The pick runs for the selecting commands that have nothing picked yet.
// The external transformation's ranges are picked whatever edit command was
// chosen before it, as its press opened their window: the stretch flyout
// starts it with the stretch still the edit command.
bool picksHere() {
    if (SelectionDone || EditPicked) return false;
    if (ToolMode == tmExternalTransform) return ExtTransformRanges != 0;
    return ToolMode == tmEditCommand && EditCommand != ecStretch;
}

void pick(DrawingWindowBase& w, const ToolEvent& e, ReleaseFlow& flow) {
    const ScreenTransform screen(GroupScale[CurrentGroup & 15]);
    BasePointX = screen.X(BaseX);
    BasePointY = screen.Y(BaseY);
    PressPoint = TPoint{RoundPixel(BasePointX), RoundPixel(BasePointY)};
    PickTurnAngle = Is3DView ? 0 : BaseCoordAngle;
    PickOutcome outcome;
    flow = RunEditPick(w, e, outcome);
    if (flow == ReleaseFlow::Continue) flow = RunEditSelection(w, e, outcome);
}

// The door, the openings and the hatch leave their points in pixels.
void commonTail() {
    const long double s = GroupScale[CurrentGroup & 15];
    if (among(ToolMode, {tmDoor, tmPlanOpening, tmSectionOpening})) {
        RefPoint1X = PixelToDrawingX(StepScreenX, s);
        RefPoint1Y = PixelToDrawingY(StepScreenY, s);
        RefPoint2X = PixelToDrawingX(PickLine[0], s);
        RefPoint2Y = PixelToDrawingY(PickLine[1], s);
        RefPoint3X = PixelToDrawingX(PickLine[2], s);
        RefPoint3Y = PixelToDrawingY(PickLine[3], s);
    } else if (ToolMode == tmHatching) {
        const int32_t last = std::clamp<int32_t>(HatchVertexCount, -1, int32_t(BoundaryWorldX.size()) - 1);
        for (int32_t i = 0; i <= last; ++i) {
            BoundaryWorldX[size_t(i)] = PixelToDrawingX(VertexX[size_t(i)], s);
            BoundaryWorldY[size_t(i)] = PixelToDrawingY(VertexY[size_t(i)], s);
        }
    }
}

void end(DrawingWindowBase& w) {
    if (Is3DView) {
        const long double s = GroupScale[CurrentGroup & 15];
        RefPoint3X = PixelToDrawingX(NextPointX, s);
        RefPoint3Y = PixelToDrawingY(NextPointY, s);
        // A snapped point's height went into the Z box: the input plane shows
        // at that height now, as the next move would draw it.
        if (PanelEdit3Changed) {
            PanelEdit3Changed = 0;
            ViewRebuild = 1;
            w.Image1Paint();
        }
    }
    if (PlaneInput3D) {
        D3ViewDrawing = CurrentDrawing;
        D3ViewDirty = 1;
        w.Repaint3DView();
    }
}

// The modes past the 3D distance have no 3D step.
constexpr int32_t Last3DMode = tmDistance3D;

void releaseSteps(DrawingWindowBase& w, const ToolEvent& e) {
    if (ZoomGesture) {
        FinishZoomGesture(w, e);
        return;
    }
    if (PanGesture) {
        FinishPan(w, e);
        return;
    }
    TypedPointPending = 0;
    if (RightClickCancel(w, e) == ReleaseFlow::End) return;
    if (TakeTypedEntry(w) == ReleaseFlow::End) return;
    for (auto block : beforePick)
        if (block(w, e) == ReleaseFlow::End) return;

    if (!ToolBusyFlag || ClickState == 10) return;
    if (picksHere()) {
        ReleaseFlow flow = ReleaseFlow::Continue;
        pick(w, e, flow);
        if (flow == ReleaseFlow::End) return;
    }
    if (ReleaseCarryOuts(w, e) == ReleaseFlow::End) return;

    SelectionClickPending = 0;
    if (ClickState != 10) {
        ClickState = 0;
        if (Is3DView) {
            EntityTemplate.DrawMode = D3OpaqueFaces;
            if (ToolMode <= Last3DMode) RunToolStep3D(ToolStep::Release, w, e);
        } else {
            EntityTemplate.Text = " ";
            RunToolStep(ToolStep::Release, w, e);
            commonTail();
        }
    }
    end(w);
}

}  // namespace

void DrawingWindowBase::Image1MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    // While a transfer drag is held, a release on any drawing is its drop there.
    if (Button == Qt::LeftButton && FinishHeldTransferDrag(image1, X, Y)) return;
    // The rotated rectangles keep their crosshair while they ask for the turn.
    const bool keepsCrosshair = (ToolMode == tmRectangle || ToolMode == tmRectangleByCentre) && !RotateStepAsked;
    if (Jujicursor && !keepsCrosshair) CrosshairOffScreen = 1;
    UserToolClosedByTool = 1;
    // The hint of a zoom box or a selection window goes with its gesture.
    if (!image1->toolTip().isEmpty()) {
        image1->setToolTip(QString());
        QToolTip::hideText();
    }
    // An external transformation picks its ranges by the same window.
    const bool selecting = (ToolMode == tmEditCommand || (ToolMode == tmExternalTransform && SelectionClickPending)) &&
                           ToolBusyFlag && !EditPicked;
    // A drawing tool's release picks nothing: a window its press opened for
    // a command left behind (the viewpoint fixed under a cut-out, say) is
    // taken off with the release as well.
    const bool strayWindow = ToolMode != tmEditCommand && ToolMode != tmExternalTransform && ToolBusyFlag &&
                             SelectionWindowShown();
    // A failing block ends the release without a word; the next one works as ever.
    RunGuarded([&] { releaseSteps(*this, {Button, Shift, X, Y}); });
    RunGuarded([&] { RepairDamage(*this); });
    // A selection window the release took or refused, a click's few pixels
    // of one included, goes with it: the screen shows the drawing again.
    if (selecting && !ToolBusyFlag && !EditPicked) {
        image1->Repaint();
        DrawPartDeleteMark();
    } else if (strayWindow && !SelectionClickPending) {
        image1->Repaint();
    }
}
