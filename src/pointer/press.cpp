// The press in the drawing window: it brings the working view in line with
// the window's drawing, cuts off the redo branch, runs the commands a press
// finishes, snaps the pressed point and starts the gestures, and leaves their
// state for the move and release handlers. Then the current tool's row has
// the press.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <QComboBox>
#include <QLineEdit>
#include "render/repaint.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/among.h"
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "input/rightpress.h"
#include "pointer/selection_finish.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "state/paste_settings.h"
#include "platform/faults.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/transferdrag.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/macro/external_transform.h"
#include "view3d/sunshadow.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// A quotient the old arithmetic would have refused.
long double divided(long double a, long double b) {
    if (b == 0) throw EMathError("division by zero");
    return a / b;
}

float checkedFloat(long double v) {
    const float f = float(v);
    if (!std::isfinite(f)) throw EMathError("overflow");
    return f;
}

// How the steps leave the press: over, or on to the current tool's row.
enum class PressEnd : uint8_t { Done, ToTool };

// The rubber-band pen of the previews: not-xor grey, solid, clear brush.
void xorPen(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = 0x808080;
    c.Pen.Style = psSolid;
    SetBrushStyle(c, bsClear);
}

// A point-sized start of a frame the move handler then grows.
void startFrame(TCanvas& c, int X, int Y) {
    PressPoint = LastPointer = TPoint{X, Y};
    c.Rectangle(PressPoint.x, PressPoint.y, LastPointer.x, LastPointer.y);
}

// A paste waiting for its area starts dragging it.
void startPasteArea(TCanvas& c, int X, int Y) {
    const std::pair<uint8_t*, uint8_t*> rows[] = {
        {&BitmapPending, &BitmapPlacing},
        {&MetafilePastePending, &MetafilePasteDragging},
        {&SpecialPastePending, &SpecialPasteDragging},
        {&TextPending, &TextPlacing},
    };
    for (auto [pending, dragging] : rows)
        if (*pending && !*dragging) {
            *dragging = 1;
            xorPen(c);
            startFrame(c, X, Y);
            return;
        }
}

// The frame of the OLE object picked for stretching, as a rectangle with its
// diagonals, on the paint box (no margin, no group scale).
void drawOleFrame(TCanvas& c) {
    const long double u = ScaleDenominator, z = Zoom;
    auto sx = [&](float x) { return RoundPixel(checkedFloat(divided(x - ViewOriginX, u) * z)); };
    auto sy = [&](float y) { return RoundPixel(checkedFloat(divided(y - ViewOriginY, u) * z)); };
    const int l = sx(OleRect[1]), t = sy(OleRect[2]), r = sx(OleRect[3]), b = sy(OleRect[4]);
    c.Rectangle(l, t, r, b);
    c.MoveTo(l, t);
    c.LineTo(r, b);
    c.MoveTo(r, t);
    c.LineTo(l, b);
}

// The right-press commands, tried in this order; the first that applies runs.
enum class After : uint8_t { Snap, End };   // Snap: on to the viewpoint drag and the snap

bool finishesSelection(Qt::MouseButton button) {
    if (button != Qt::RightButton || SelectionDone || EditPicked || !SelectionStepTaken || ContinuousCopyActive)
        return false;
    // Nothing selected: nothing to confirm, so a carry-out never books an empty step.
    if (!AnythingSelected(CurrentDrawing)) return false;
    return among(EditCommand, {ecMirrorMove, ecMirrorCopy, ecCopy, ecMove, ecRotateCopy, ecRotateMove,
                               ecMoveToDrawing, ecCopyToDrawing, ecMoveAlongZ, ecCopyAlongZ, ecDelete,
                               ecRegisterFigure, ecScaleFigure, ecTextSize, ecMacroOnSelection}) ||
           (EditCommand == ecSkyFactor && ToolMode != tmSkyFactorPoint) ||
           (ToolMode == tmExternalTransform && ExtTransformRanges != 0);
}

struct RightPressRow {
    bool (*applies)(Qt::MouseButton);
    void (*run)(DrawingWindowBase&, Qt::MouseButton);
    After (*after)();
};

After snap() { return After::Snap; }
After end() { return After::End; }
bool right(Qt::MouseButton b) { return b == Qt::RightButton; }
template <void (*F)(DrawingWindowBase&)> void command(DrawingWindowBase& w, Qt::MouseButton) { F(w); }
template <int32_t C> bool rightIn(Qt::MouseButton b) { return right(b) && EditCommand == C; }

const RightPressRow rightPressRows[] = {
    {[](Qt::MouseButton b) { return right(b) && TriangleAreaPick != 0; }, command<StartTriangleTable>, snap},
    {[](Qt::MouseButton b) { return right(b) && EditCommand2 == ecFaceOrderPlace; }, FinishDrawOrder, end},
    {[](Qt::MouseButton b) { return b == Qt::LeftButton && EditCommand2 == ecFaceOrderPlace; }, FinishDrawOrder, end},
    {[](Qt::MouseButton b) {
         return right(b) && !FirstPointTaken && !PolygonClosed &&
                among(EditCommand2, {ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut});
     },
     command<CancelCutOutDrawing>, end},
    {finishesSelection, command<FinishEditSelection>,
     [] { return EditCommand == ecTextSize ? After::End : After::Snap; }},
    {rightIn<ecCompose3D>, command<ComposeFaces3D>, snap},
    {rightIn<ecExplodePolygon>, command<ExplodePolygon>, snap},
    {[](Qt::MouseButton b) { return right(b) && ShadowPending != 0; }, command<RunSunShadowCommand>, snap},
    {rightIn<ecLineCleanUp>, command<CleanUpLines>, snap},
    {rightIn<ecGroup>, command<GroupSelection>, snap},
    {rightIn<ecHeightsTo3D>, command<HeightLabelsTo3D>, snap},
    {rightIn<ecUngroup>, command<UngroupSelection>, snap},
};

After runRightPressCommand(DrawingWindowBase& w, Qt::MouseButton button) {
    for (const RightPressRow& row : rightPressRows)
        if (row.applies(button)) {
            // The command decides by what it found, not by what it leaves.
            const After after = row.after();
            row.run(w, button);
            return after;
        }
    return After::Snap;
}

// The pen and brush of the current attributes for the tool's rubber band.
void toolPen(TCanvas& c) {
    c.Pen.Color = BackColour == 0 && PenColour == 0 ? TColor(0x808080) : PenColour;
    c.Pen.Width = PenWidth;
    c.Brush.Color = BrushColour;
    if (BrushPattern <= bsDiagCross) SetBrushStyle(c, TBrushStyle(BrushPattern));
    if (LineStyle >= 0 && LineStyle <= psInsideFrame) c.Pen.Style = TPenStyle(LineStyle);
}

// The press point in drawing units of the current group.
void setBase() {
    const long double u = ScaleDenominator, z = Zoom, s = GroupScale[CurrentGroup & 15];
    const long double perPixel = divided(u, s);
    BaseX = checkedFloat(perPixel * BasePointX / z + divided(ViewOriginX, s));
    BaseY = checkedFloat(perPixel * BasePointY / z + divided(ViewOriginY, s));
}

void startSelectionWindow(TCanvas& c, int X, int Y, bool drawStart) {
    SelectionClickPending = 1;
    PressPoint = LastPointer = TPoint{X, Y};
    BasePointX = float(X);
    BasePointY = float(Y);
    if (drawStart) startFrame(c, X, Y);
    setBase();
}

// Commands whose first left press opens a selection window.
bool picksByWindow() {
    if (ShadowPending) return true;
    if (ToolMode == tmExternalTransform && ExtTransformRanges != 0) return true;
    switch (EditCommand) {
        case ecMove: return !OleFramePickedForMove;
        case ecDelete: return !OleFramePickedForDelete;
        case ecPartDelete: return !PartDeleteLinePicked && !PartDeleteStartGiven;
        case ecCentreLine: return !CentreLineSecondPicked;
        case ecLengthen: return !LengthenLinePicked;
        case ecSkyFactor: return ToolMode != tmSkyFactorPoint;
        default:
            return among(EditCommand, {ecTextSize, ecCopy, ecRotateMove, ecRotateCopy, ecMoveToDrawing, ecTrim,
                                       ecButtJoint, ecMoveAlongZ, ecCopyAlongZ, ecSquareChamfer, ecConcaveChamfer,
                                       ecRoundChamfer, ecJoinTexts, ecMirrorMove, ecMirrorCopy, ecCutLine,
                                       ecDivideLine, ecParallelLine, ecScaleFigure, ecPerpendicularLine,
                                       ecChangeAttributes, ecApplyAttributes, ecTakeLineType, ecTakeLayer, ecEnvelope,
                                       ecOffsetLines, ecRegisterFigure, ecMakeCurved, ecAddVertex, ecGroup, ecUngroup,
                                       ecExplodePolygon, ecCompose3D, ecLineCleanUp, ecPickEntity, ecMeasureAngle,
                                       ecUnnamed40, ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut, ecFaceOrder,
                                       ecMacroOnSelection, ecHeightsTo3D});
    }
}

// Of those, the ones that show the window's point-sized start at once.
bool showsWindowStart() {
    return ShadowPending || (ToolMode == tmExternalTransform && ExtTransformRanges != 0) ||
           among(EditCommand, {ecMacroOnSelection, ecTextSize, ecMove, ecCopy, ecRotateMove, ecRotateCopy, ecDelete,
                               ecMoveToDrawing, ecRegisterFigure, ecGroup, ecUngroup, ecExplodePolygon, ecCompose3D,
                               ecLineCleanUp, ecUnnamed40, ecHeightsTo3D});
}

// The move family's window when no selection window opened.
bool movesByWindow() {
    switch (EditCommand) {
        case ecMove: return !OleFramePickedForMove;
        case ecDelete: return !OleFramePickedForDelete;
        default:
            return among(EditCommand, {ecMacroOnSelection, ecCopy, ecRotateMove, ecRotateCopy, ecMoveToDrawing,
                                       ecCopyToDrawing});
    }
}

// The first left press of a gesture starts the edit command's pick.
void startEditPick(TCanvas& c, Qt::MouseButton button, int X, int Y) {
    if (!EditPicked && !SelectionClickPending && !SelectionDone && picksByWindow()) {
        const bool show = showsWindowStart();
        if (show) xorPen(c);
        startSelectionWindow(c, X, Y, show);
    } else if (button == Qt::LeftButton && !SelectionDone && movesByWindow()) {
        c.Pen.Mode = pmNotXor;
        c.Pen.Color = 0x808080;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        startSelectionWindow(c, X, Y, true);
    } else if (EditCommand == ecStretch && button == Qt::LeftButton && !SelectionDone && ToolMode == tmEditCommand) {
        // Only the edit tool's release takes the window: under a drawing tool
        // (the 3D base coordinates give its tool back with the stretch still
        // chosen) it would follow the pointer from that tool's base point.
        StretchWindowPending = StretchWindowFresh = 1;
        xorPen(c);
        c.Pen.Width = 1;
        PressPoint = TPoint{X, Y};
        BasePointX = float(X);
        BasePointY = float(Y);
        startFrame(c, X, Y);
        setBase();
    }
}

// Both buttons start the zoom gesture, shift with the left button or the pan
// command the pan.
void gestureTail(DrawingWindowBase& w, TShiftState shift, Qt::MouseButton button, int X, int Y) {
    if (shift == (ssLeft | ssRight) && !ViewpointMoveMode) {
        SelectionClickPending = 0;
        if (StretchWindowFresh) StretchWindowPending = StretchWindowFresh = 0;
        if (ToolMode == tmEditCommand && !SelectionDone && !EditPicked) ToolBusyFlag = 0;
        GestureStart = GestureLast = TPoint{X, Y};
        ZoomGestureMoved = 0;
        ZoomGesture = 1;
        TCanvas& c = *w.image1->Canvas();
        c.Pen.Mode = pmNotXor;
        c.Pen.Style = psSolid;
        SetBrushStyle(c, bsClear);
        if (ToolBox3) ZoomGestureClass = PaletteGesture = 0;
        return;
    }
    const bool panPress = (EditCommand == ecPanView && button == Qt::LeftButton) || shift == (ssShift | ssLeft);
    if (panPress && !PanGesture) {
        w.PanPressX = X;
        w.PanPressY = Y;
        w.PanImageLeft = w.BackImage->x();
        w.PanImageTop = w.BackImage->y();
        PanOffsetX = ViewOriginX;
        PanOffsetY = ViewOriginY;
        GestureLast = GestureStart = TPoint{X, Y};
        PanGesture = 1;
    }
}

// The click chooses the 3D rotation centre: the entities and the view follow it.
void chooseRotationCentre(DrawingWindowBase& w, int X, int Y) {
    const uint8_t d = w.Slot();
    const long double u = ScaleDenominator, z = Zoom;
    const float wx = checkedFloat(divided(X * u, z) + ViewOriginX);
    const float wy = checkedFloat(divided(Y * u, z) + ViewOriginY);
    D3CentreX = checkedFloat(d3changex(wx, wy));
    D3CentreY = checkedFloat(d3changey(wx, wy) - PaperHeight * u);
    Origin3DByMouse = 0;
    DrawingWindowBase::ShiftByRotationCentre(d, -D3CentreX, -D3CentreY);
    const float bottom = float(PaperHeight * u);
    ViewOriginX = checkedFloat(Rd3changex(0, bottom) - divided(X * u, z));
    ViewOriginY = checkedFloat(Rd3changey(0, bottom) - divided(Y * u, z));
    DrawingViewX[d][0] = ViewOriginX;
    DrawingViewY[d][0] = ViewOriginY;
    ViewRebuild = 1;
    w.Image1Paint();
}

// Everything after the working view, under the guard.
PressEnd pressSteps(DrawingWindowBase& w, Qt::MouseButton button, TShiftState shift, int X, int Y) {
    if (Is3DView && Origin3DByMouse) {
        chooseRotationCentre(w, X, Y);
        return PressEnd::Done;
    }
    if (shift == (ssLeft | ssRight) || shift == (ssShift | ssLeft) || EditCommand == ecPanView) {
        gestureTail(w, shift, button, X, Y);
        return PressEnd::Done;
    }
    ClickState = ZoomGesture = PanGesture = 0;
    TCanvas& c = *w.image1->Canvas();
    if (button == Qt::LeftButton) startPasteArea(c, X, Y);
    if (button != Qt::RightButton) RetireRedoBranch(w.Slot());
    if (OleFramePickedForStretch && IsSizingCursor(ScreenCursorNumber)) {
        LastPointer = TPoint{X, Y};
        xorPen(c);
        drawOleFrame(c);
        PreviewOffScreen = 1;
        OleFrameResizing = 1;
        return PressEnd::Done;
    }
    if (runRightPressCommand(w, button) == After::End) return PressEnd::Done;

    if (Is3DView && ViewpointMoveMode && button == Qt::LeftButton) {
        ViewDrag3D = 1;
        PrevToolMode = ToolMode;
        ToolMode = tmEditCommand;
        ViewDragFirstMove = 1;
    }
    LaterPointSnap(button, X, Y);
    if (!ToolBusyFlag && button == Qt::RightButton && ToolMode == tmEditCommand &&
        among(EditCommand, {ecMirrorMove, ecMirrorCopy, ecCopy, ecMove, ecRotateCopy, ecRotateMove, ecMoveToDrawing,
                            ecCopyToDrawing, ecStretch}))
        ToolBusyFlag = 1;
    if (ToolBusyFlag || button != Qt::LeftButton) return PressEnd::ToTool;

    ToolBusyFlag = 1;
    PressPoint = LastPointer = TPoint{X, Y};
    toolPen(c);
    FirstPointSnap(X, Y);
    startEditPick(c, button, X, Y);
    return PressEnd::ToTool;
}

}  // namespace

void DrawingWindowBase::Image1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    // In drag mode the press starts the transfer drag instead.
    if (Button == Qt::LeftButton && StartHeldTransferDrag(image1)) return;
    if (ToolMode == tmExternalTransform && TheMainWindow() && !TheMainWindow()->GaibuEdit->isHidden()) {
        Gaiburead();
        return;
    }
    UserToolClosedByTool = 1;
    if (Edit3->isEnabled() && Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    if (Button == Qt::LeftButton && Shift != ssCtrl) TypedValuesToLists();
    // The slot this window was made for, whatever its caption says.
    const uint8_t d = SelectOwnDrawing();
    if (Color() != BackColour) SetColor(BackColour);
    if (d >= 1 && d <= BatchSlot) {
        GroupScale = DrawingGroupScales[d];
        if (DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0) LoadDrawingView(d);
    }
    ZoomGesture = 0;
    if (!Panel2->isHidden()) Edit1->setFocus(Qt::OtherFocusReason);

    // A failing step ends the press; the guard takes back what it began in the drawing.
    PressEnd ends = PressEnd::Done;
    RunGuarded([&] {
        // The last tool's leftovers wait for the first move after an edit
        // fly-out closed; a press that closed it comes first and would see
        // its own pick undone by that move.
        ToolSwitchReset(*this);
        SyncViewWithTool(*this);
        // A script that no move started (the 3D switch drops the busy flag
        // the move waits on) starts here, before the window this press opens
        // for its selection: started by the drag's move, it would drop that
        // window unerased. One now waiting for its option box ends the press.
        if (ToolMode == tmExternalTransform && !ExtTransformHeaderWritten) {
            StartExternalScript(*this);
            if (TheMainWindow() && !TheMainWindow()->GaibuEdit->isHidden()) return;
        }
        ends = pressSteps(*this, Button, Shift, X, Y);
        if (ends == PressEnd::ToTool) RunToolStep(ToolStep::Press, *this, {Button, Shift, X, Y});
    });
    RunGuarded([&] { RepairDamage(*this); });
}
