// The hand-overs of a confirmed selection: to the Z dialog, to a macro, to
// the sky-factor study, and the range of an external transformation; and
// the order in which the release tries every carry-out of this kind.
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "tools/edit/edit_drags.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "input/macro_lines.h"
#include "state/macro_settings.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/handover.h"
#include "state/forms.h"
#include "state/drawingwindow.h"

// Offers a release to each carry-out in a fixed order and stops at the first that returns End. The
// hand-overs below test the shared tool state themselves and return Continue without changing
// anything when it is not their turn. One that acts usually clears the selection flags, so the
// next release does not run it again. Continue can also follow real work: the sky-factor step
// returns it after rejecting a selection.
ReleaseFlow HandOverCarryOuts(DrawingWindowBase& w, const ToolEvent& e) {
    for (auto carryOut : {DeleteCarryOut, TransferCarryOut, AlongZHandOver, RegisterFigureCarryOut, MacroHandOver,
                          SkyFactorHandOver, ExternalRangeHandOver})
        if (carryOut(w, e) == ReleaseFlow::End) return ReleaseFlow::End;
    return ReleaseFlow::Continue;
}

namespace {

bool selectionConfirmed(int32_t command) {
    return ToolMode == tmEditCommand && EditCommand == command && SelectionDone && !EditPicked;
}

}  // namespace

// Takes any button. The buffer is emptied first so that it holds copies of this selection alone;
// the drawing and the selection flags stay as they are.
ReleaseFlow AlongZHandOver(DrawingWindowBase&, const ToolEvent&) {
    if (!selectionConfirmed(ecMoveAlongZ) && !selectionConfirmed(ecCopyAlongZ)) return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    EmptyBuffer(SelectionBuffer);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e)) SelectionBuffer->Add(TFigureEntity::Init(nullptr, FigureCopyOf(e)));
    if (Forms.openAlongZDialog) Forms.openAlongZDialog(EditCommand);
    return ReleaseFlow::End;
}

ReleaseFlow MacroHandOver(DrawingWindowBase& w, const ToolEvent& e) {
    if (ToolMode != tmEditCommand || EditCommand != ecMacroOnSelection || !SelectionDone ||
        e.button != Qt::RightButton)
        return ReleaseFlow::Continue;
    // Cleared before the macro starts, so that it does not run with this edit command still
    // active. The entities stay selected.
    SelectionDone = EditPicked = SelectionStepTaken = ToolBusyFlag = 0;
    EditCommand = ecNone;
    ToolStepCounter = 0;
    SetStatusText("マクロです");
    w.Macrodo2();
    return ReleaseFlow::End;
}

ReleaseFlow SkyFactorHandOver(DrawingWindowBase& w, const ToolEvent& e) {
    if (!selectionConfirmed(ecSkyFactor) || e.button != Qt::RightButton || ToolMode == tmSkyFactorPoint)
        return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    bool solid = false;
    // One selected line with a nonzero Z at either end is enough.
    for (const TDrawEntity& ent : EntitiesOf(DrawingEntities[d]))
        solid |= EntityLive(ent.Step, d) && IsSelected(ent) && ent.Kind == ekLine && (ent.Z1 != 0 || ent.Z2 != 0);
    SelectionDone = ToolBusyFlag = 0;
    if (solid) {
        ToolMode = tmSkyFactorPoint;
        SetStatusText("測定点をクリックしてください。");
        return ReleaseFlow::End;
    }
    // EditCommand stays set, so the user can select again under the same command.
    DeselectAll(d);
    w.ImageDraw2();
    StatusWarning = 1;
    SetStatusText("3Dデータが含まれていません。選択しなおしてください。");
    return ReleaseFlow::Continue;
}

ReleaseFlow ExternalRangeHandOver(DrawingWindowBase& w, const ToolEvent&) {
    if (ToolMode != tmExternalTransform || ExtTransformRanges <= 0) return ReleaseFlow::Continue;
    // Paper millimetres, y measured upward from the paper's lower edge.
    const long double z = Zoom, u = ScaleDenominator;
    // The corners are not sorted. With Zoom 2, both origins 0 and PaperHeight 297, a drag from
    // pixel (20, 40) to (220, 240) gives a = 10, b = 177, c = 110, f = 277: lower left, then upper
    // right.
    const float a = CheckedFloat(BasePointX / z + ViewOriginX / u);
    const float b = CheckedFloat(PaperHeight - LastPointer.y / z - ViewOriginY / u);
    const float c = CheckedFloat(LastPointer.x / z + ViewOriginX / u);
    const float f = CheckedFloat(PaperHeight - BasePointY / z - ViewOriginY / u);
    w.ExchangeLines.push_back(PickedRangeText(a, b, c, f));
    w.Gaiburead();
    ToolBusyFlag = SelectionClickPending = SelectionDone = EditPicked = 0;
    return ReleaseFlow::End;
}
