// The reset after a tool switch: the first pointer move after a new tool was
// chosen drops what the previous tool left half done (flags, picks, hidden
// lines, one-shot snaps) and shows the selection panel for the commands that
// select; and the small resets of every move, with the rule that hides the
// panel again.
#include <QComboBox>
#include <QFrame>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <optional>
#include "state/among.h"
#include "state/overlays.h"
#include "tools/edit/copies.h"
#include "tools/edit/edit_drags.h"
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "render/repaint.h"
#include "input/pick.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "platform/paintbox.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/sunshadow.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "tools/curves/freehand.h"

namespace {

constexpr int32_t kTemporaryRecord = TemporaryRecordMark;

// The commands that select by window show the selection panel when chosen ...
constexpr int32_t kPanelShown[] = {ecMirrorMove,  ecMirrorCopy, ecCopy,           ecMove,
                                   ecRotateCopy,  ecRotateMove, ecMoveAlongZ,     ecCopyAlongZ,
                                   ecDelete,      ecChangeAttributes, ecApplyAttributes, ecRegisterFigure,
                                   ecUngroup,     ecCompose3D,  ecTextSize};
// ... and these keep it while the pointer moves.
constexpr int32_t kPanelKept[] = {ecMirrorMove, ecMirrorCopy, ecCopy,   ecMove,
                                  ecRotateCopy, ecRotateMove, ecDelete, ecChangeAttributes,
                                  ecApplyAttributes, ecRegisterFigure, ecGroup, ecUngroup};

// Hidden lines or shading end: the faces get their outline style back and
// the shadows generated for them go. Flat figures and ground shadows keep
// their fill: no pass gave it, and nothing would give it back.
void backToWireFrame(DrawingWindowBase& w, uint8_t d) {
    Render3DMode = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.PolyIndex == 0 || HasTag(e.Text, "2d") || HasTag(e.Text, "hikage")) continue;
        e.BrushStyle = 2;
        e.DrawMode = 0;
        if (HasTag(e.Text, "kage")) e.Step = -1;
    }
    ViewRebuild = 1;
    w.Image1Paint();
}

// Picked entities take their own colours back; temporary records go.
void unpickAll(DrawingWindowBase& w, uint8_t d) {
    // A face's hatch and its outline, drawn in one colour, span the box of
    // all the figure's edges, wider than any picked edge's.
    std::map<int32_t, TRect> faces;
    ChainPieces chain;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step <= 0) continue;
        const std::vector<const TDrawEntity*>& before = chain.Before(e);
        if (e.Kind == ekOleFrame && w.OleContainer1->isHidden()) w.OleContainer1->show();
        if (InPickColour(e)) {
            if (e.Colour == StretchPickColour) StretchWindowPending = StretchSelected = StretchBaseFixed = 0;
            // The pick colour and hatch go from the screen with the record's box.
            RecordEntityDamage(w, e);
            // The chain before a picked last piece showed the pick colour too.
            for (const TDrawEntity* p : before) RecordEntityDamage(w, *p);
            if (e.PolyIndex != 0) faces.try_emplace(e.ShapeNo);
            DeselectEntity(e);
            if (e.WorkMark == kTemporaryRecord) e.Step = -1;
        } else if (e.WorkMark == kTemporaryRecord) {
            // A cut-out's piece let go of is still the command's, not the drawing's.
            RetireCutOutPiece(w, d, e);
        }
        // Written only when set: a clean record costs the walk no write-back.
        if (e.Step > 0 && e.WorkMark != 0) e.WorkMark = 0;
    }
    if (faces.empty()) return;
    std::map<int32_t, bool> started;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step <= 0 || e.PolyIndex == 0) continue;
        const auto at = faces.find(e.ShapeNo);
        if (at == faces.end()) continue;
        const std::optional<TRect> box = EntityScreenBox(e);
        if (!box) continue;
        TRect& r = at->second;
        if (!started[e.ShapeNo]) r = *box, started[e.ShapeNo] = true;
        else r = Rect(std::min(r.Left, box->Left), std::min(r.Top, box->Top), std::max(r.Right, box->Right),
                      std::max(r.Bottom, box->Bottom));
    }
    for (const auto& [shape, box] : faces)
        if (started[shape]) RecordScreenDamage(w, box);
}

void releaseOneShotSnap() {
    if (SnapTangentMenu) {
        SnapTangentMenu = 0;
        if (ToolDlg1) ToolDlg1->SettenBtn->SetDown(false);
    } else if (SnapPerpendicular) {
        SnapPerpendicular = 0;
        if (ToolDlg1) ToolDlg1->SuisenBtn->SetDown(false);
    }
}

// Lower left of the drawing, or lower right while the palettes stand at the
// left. The panel's own entry gives it its colours and the help file; the
// place is the switch's.
void showSelectionPanel(DrawingWindowBase& w) {
    w.DrugPLEnter();
    const QPoint at = w.image1->mapTo(w.Widget(), QPoint(0, 0));
    const int left = ToolLeft ? at.x() + w.image1->width() - 75 : at.x() + 5;
    w.DrugPL->move(left, at.y() + w.image1->height() - 100);
    w.DrugPL->show();
}

}  // namespace

void LetGoOfPendingSelection(DrawingWindowBase& w, uint8_t d) {
    TakeBackCutOutWindows(w, d);
    unpickAll(w, d);
}

bool ToolSwitchResetDue() { return ToolSwitched && !EditFlyOutOpen(); }

bool ToolSwitchReset(DrawingWindowBase& w) {
    if (!ToolSwitchResetDue()) return false;
    // A repaint draws no chain without its last piece: the stroke left open ends here.
    EndOpenFreehandStroke(w);
    const uint8_t d = CurrentDrawing;
    const bool slot = d >= 1 && d <= BatchSlot;
    // A chosen external transformation waits busy for the move that starts its script.
    const bool scriptWaits = ToolMode == tmExternalTransform && ToolBusyFlag && !ExtTransformHeaderWritten;
    // A print pick armed by its dialog's OK waits until it prints or is cancelled.
    const bool printArmed = ToolMode == tmPrintAreaPick && FirstPointTaken;
    // A fly-out held the reset back while the new tool drew from a gesture
    // left behind: what it drew goes with the gesture.
    if (FirstPointTaken && !printArmed) TakeOverlaysOffScreen();
    ToolBusyFlag = scriptWaits || printArmed;
    FirstPointTaken = printArmed;
    // A three-point tool's second point goes with it: kept alone, no click
    // would go on, and a repaint would draw its crosses back.
    ThreePointStep3 = 0;
    // A point typed for the new tool stays whole; otherwise both boxes go.
    const bool keepBoxes = BoxTypedSinceSwitch;
    BoxTypedSinceSwitch = 0;
    if (slot && !keepBoxes) {
        SavedEdit1Text[d - 1].clear();
        SavedEdit2Text[d - 1].clear();
    }
    // The picks of the command left behind are no selection of the new one.
    SelectionClickPending = SelectionDone = EditPicked = SelectionStepTaken = 0;
    ForgetPickedShapes();
    TakeAngleOutOfTitle();
    OleFramePickedForMove = OleFramePickedForStretch = 0;
    if (!(ToolMode == tmEditCommand && EditCommand == ecPickEntity)) TriangleAreaPick = 0;
    if (!w.MacroMemo->isHidden() && !MacroRecording) {
        w.MacroMemo->hide();
        MacroVarCount = 0;
    }
    if (slot && DrawingEntities[d]) {
        if (Is3DView && Render3DMode != 0 && ToolMode != tmPrintAreaPick) backToWireFrame(w, d);
        LetGoOfPendingSelection(w, d);
    }
    releaseOneShotSnap();
    if (!keepBoxes) {
        w.Edit1->setEditText(QString());
        w.Edit2->setEditText(QString());
    }
    TrimEdgePicked = 0;
    ToolSwitched = 0;
    EditCommand2 = ecNone;
    w.ImageDraw2();
    if (among(EditCommand, kPanelShown)) {
        showSelectionPanel(w);
    } else {
        LineSelectMode = 0;
        w.DrugPL->hide();
    }
    return true;
}

void PerMoveResets() {
    PointerOverInputBar = 0;
    if (!ToolBusyFlag) SnapHitFirst = SnapHitNext = 0;
    if (EditCommand != ecPartDelete) PartDeleteLinePicked = PartDeleteStartGiven = 0;
}

void HideSelectionPanel(DrawingWindowBase& w) {
    if (w.DrugPL->isHidden() || among(EditCommand, kPanelKept) || ZoomGesture || ShadowPending) return;
    if (EditCommand == ecMacroOnSelection && ToolStepCounter == 2) return;
    w.DrugPL->hide();
}
