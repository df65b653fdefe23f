// The pointer move over a drawing window, with or without a button held. In
// a fixed order it brings the window, the view, the menus, the palettes and
// the read-outs in line; serves the gestures that are not tools; draws the
// crosshair and chooses the hover cursor; and then runs the preview of the
// edit command and the current tool's row. What carries over to the next
// move lives in program-wide variables, LastPointer above all.
#include <QLabel>
#include <QLineEdit>
#include "render/repaint.h"
#include "state/mainwindow.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/band.h"
#include "state/keystate.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/overlays.h"

namespace {

enum class MoveEnd : uint8_t { Common, Early };

// Steps of the move from the zoom box on, under the catch-all guard.
MoveEnd guardedSteps(DrawingWindowBase& w, TShiftState Shift, int X, int Y) {
    if (ZoomGesture && Shift == (ssLeft | ssRight)) {
        DrawZoomBox(w, X, Y);
        return MoveEnd::Early;
    }
    if (PanGesture) {
        PanDrag(w, X, Y);
        return MoveEnd::Early;
    }
    PerMoveResets();
    SyncMenus3D(w);
    ViewpointMoveCursor();
    if (Is3DView && ViewpointMoveMode && !ViewDrag3D) return MoveEnd::Early;
    CloseOneFlyout();
    NoteWipedOverlay(*w.image1);
    // The fly-out's close repaints the drawing and ends on the plain cursor,
    // under which the crosshair would not be drawn here and the next move
    // would take it off where it never was.
    if (ScreenCursorNumber == crDefault) SetScreenCursor(DrawingCursor());
    if (Is3DView) Crosshair3D(w, X, Y);
    else Crosshair2D(w, X, Y);
    if (OleSizingFrame(w, X, Y)) return MoveEnd::Early;
    HoverSnapCursor(X, Y);
    HideSelectionPanel(w);
    SyncSnapStates(w);
    InputPhaseCaptions(w);
    CoordinateReadout(w, X, Y);
    SyncColourSample();
    if (ToolDisplayStale) ShowToolName(w);
    PasteBoxes(w, X, Y);
    if (ViewDrag3D && !ZoomGesture) {
        ViewpointDrag(w, X, Y);
        return MoveEnd::Early;
    }

    FlyoutChosen = 0;
    const bool samePixel = X == LastPointer.x && Y == LastPointer.y;
    if (ToolBusyFlag && !samePixel && !ZoomGesture) {
        NoteWipedOverlay(*w.image1);
        w.image1->Canvas()->Pen.Mode = pmNotXor;
        EditDragPreviews(w, Shift, X, Y);
        if (!ZoomGesture && !PanGesture) {
            if (Is3DView) {
                Preview3D(w, Shift, X, Y);
            } else {
                ComputeMovingEnds(X, Y);
                ConvertBeforeDispatch();
                RunToolStep(ToolStep::Move, w, {Qt::NoButton, Shift, X, Y});
            }
        }
        LastPointer = TPoint{X, Y};
    }
    // What opened over the drawing took the gesture's preview off, and this
    // move drew none: the next erase must not draw it back.
    if (!(PreviewTakenOff && PreviewOffScreen && ToolBusyFlag && samePixel)) PreviewOffScreen = PreviewTakenOff = 0;
    CrosshairOffScreen = 0;
    MarksRecovered = 0;
    NoteOverlayDrawn(*w.image1);
    PenWidthSaved = PenWidth;
    return MoveEnd::Common;
}

}  // namespace

void DrawingWindowBase::Image1MouseMove(TShiftState Shift, int X, int Y) {
    if (EditCommand == ecTakeFillColour) FillColourReadout(*this, X, Y);
    SyncPlaneInputChecks(*this);
    if (TheMainWindow() && TheMainWindow()->GaibuEdit->isVisible()) TheMainWindow()->GaibuEdit->setFocus();
    if (ToolMode != tmExternalTransform && !(PrevToolMode == tmExternalTransform && ToolMode == tmPoint)) Label15->clear();
    if (FoldGroupScale3D()) {
        ViewRebuild = 1;
        Image1Paint();
    }
    HideLayerPanels(*this);
    RepaintForPenStyle(*this);
    if (CrosshairEdgeExit(*this, X, Y)) return;
    if (ScreenCursorNumber == crDefault) SetScreenCursor(DrawingCursor());
    if (ViewpointMoveMode && ToolSwitched) image1->Repaint();
    SelectOwnDrawing();
    CrosshairWarmUp();
    if (Is3DView && PanelEdit3Changed) {
        PanelEdit3Changed = 0;
        ViewRebuild = 1;
        Image1Paint();
        // The repaint ends on the plain cursor, under which this move would draw no crosshair.
        if (ScreenCursorNumber == crDefault) SetScreenCursor(DrawingCursor());
    }
    ReloadViewOnMove();
    RepaintRecovery(*this, X, Y);
    EvaluateZBoxOnMove(*this);
    SyncWholeViewCheck(*this);
    UserToolClosedByTool = 1;
    SyncViewWithTool(*this);
    if (ToolSwitchReset(*this)) return;
    if (!FirstPointTaken) PolygonClosed = 0;
    UserToolCommandActive = 0;

    // A failing preview drops the tool's gesture without a word.
    try {
        if (guardedSteps(*this, Shift, X, Y) == MoveEnd::Early) return;
    } catch (const MoveEndsEarly&) {
        return;
    } catch (...) {
        ToolBusyFlag = FirstPointTaken = 0;
    }
    LoadedViewDrawing = CurrentDrawing;
}
