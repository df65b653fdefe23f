// Undo and redo of the drawing window. Records stay in their lists: undo lowers
// the drawing's generation so that the newest stops being live, rebuilds the
// records an edit command changed from their copies, and cancels pending
// picks; redo raises the generation again.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <vector>
#include "state/workingview.h"
#include "render/erase.h"
#include "render/repaint.h"
#include "tools/edit/cutting.h"
#include "store/drawings.h"
#include "state/mainwindow.h"
#include "state/among.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/releasestate.h"
#include "input/preview.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "paste/transfer.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "platform/transferdrag.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "tools/lines/polygon.h"
#include "tools/architecture/stamp.h"
#include "tools/polygons/hatch.h"
#include "tools/lines/polyline.h"
#include "tools/curves/freehand.h"
#include "tools/draw3d/freehand3d.h"
#include "tools/rectangles/cut_out.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/undo.h"
#include "state/windowvars.h"

namespace {

constexpr TColor StretchPickedColour = 0xFF0080;
constexpr TColor CopySourceMark = TColor(-1);

template <typename T, typename F> void forEach(TDList* list, F&& fn) {
    for (T& r : RecordsOf<T>(list)) fn(r);
}
template <typename F> void forEachEntity(uint8_t d, F&& fn) { forEach<TDrawEntity>(DrawingEntities[d], fn); }
template <typename F> void forEachBitmap(uint8_t d, F&& fn) { forEach<TBitmapItem>(DrawingBitmaps[d], fn); }
// The entities of the generations above `above` up to `upTo`, in list order:
// the store has them by generation, so an undo reads what it changes alone.
template <typename F> void forEachEntityOfSteps(uint8_t d, int32_t above, int32_t upTo, F&& fn) {
    std::vector<TDrawEntity*> records;
    EntitiesOfSteps(d, above, upTo, records);
    for (TDrawEntity* e : records) fn(*e);
}
template <typename F> void forEachEntityAbove(uint8_t d, int32_t above, F&& fn) {
    forEachEntityOfSteps(d, above, std::numeric_limits<int32_t>::max(), fn);
}
// The entities picked or marked, in list order (the store notes them).
template <typename F> void forEachNotedEntity(uint8_t d, F&& fn) {
    for (TDrawEntity* e : NotedEntitiesOf(d)) fn(*e);
}

bool live(const TDrawEntity& e, uint8_t d) { return EntityLive(e.Step, d); }

void unpick(TDrawEntity& e) {
    e.Colour = e.SavedColour;
    e.SavedColour = 0;
    e.DrawState = -1;
}

// The stretch starts again from its window.
void stretchBackToWindow() {
    StretchWindowPending = StretchSelected = StretchBaseFixed = SelectionDone = EditPicked = ToolBusyFlag = 0;
}

// The pictures a stretch's windows hold are let go with its marks; false
// when they hold none.
bool letStretchPicturesGo(uint8_t d) {
    bool any = false;
    forEachBitmap(d, [&](TBitmapItem& b) {
        if (!EntityLive(b.Step, d) || b.Picked != 1 || b.TileMode != 0) return;
        b.Picked = 0;
        b.EditMark = 2;
        b.StretchHandle = 0;
        any = true;
    });
    return any;
}

void lowerStep(uint8_t d) {
    // Generation 1 is never undone.
    if (DrawingStep[d] > 1) --DrawingStep[d];
}

// A record as it was, from its copy in an edit buffer; the fields the copy
// does not carry (FillNo) are what the entity template holds.
TDrawEntity* rebuild(const TFigureEntity& c, int32_t drawState, int32_t workMark) {
    TDrawEntity e = EntityFromFigure(c);
    e.FillNo = EntityTemplate.FillNo;
    e.DrawState = drawState;
    EntityTemplate = e;
    return AddEntityFromTemplate(workMark);
}

// A shape filled with a picture keeps its picture's PictureId in FillColour.
bool bitmapFilled(const TDrawEntity& e) {
    if (e.Kind >= ekFilledEdge) return e.BrushStyle == 0;
    const int32_t mode = std::abs(e.PolyIndex) % 16;
    return e.Kind == ekText && e.DrawMode != 0 && (mode == 1 || mode > 2);
}
bool metafileFilled(const TDrawEntity& e) {
    if (e.Kind >= ekFilledEdge) return e.BrushStyle == 1;
    return e.Kind == ekText && e.DrawMode != 0 && std::abs(e.PolyIndex) % 16 == 2;
}

// Command 23: the fill pictures of a rebuilt shape come back with it.
void restoreFillPictures(uint8_t d, const TDrawEntity& e) {
    if (bitmapFilled(e))
        forEach<TBitmapItem>(HeldBitmapItems, [&](const TBitmapItem& b) {
            if (b.Step > 0 && b.PictureId == e.FillColour && b.Step == e.Step && DrawingBitmaps[d])
                DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
        });
    else if (metafileFilled(e))
        forEach<TMetafileItem>(HeldMetafileItems, [&](const TMetafileItem& m) {
            if (m.Step > 0 && m.PictureId == e.FillColour && m.Step == e.Step && DrawingMetafiles[d])
                DrawingMetafiles[d]->Add(TMetafileItem::Init(nullptr, m));
        });
}

// Command 23 redo: the pictures of a hidden shape are hidden with it.
void moveFillPictures(uint8_t d, const TDrawEntity& e, int32_t from, int32_t to) {
    if (bitmapFilled(e))
        forEachBitmap(d, [&](TBitmapItem& b) {
            if (b.PictureId == e.FillColour && b.Step == from) b.Step = to;
        });
    else if (metafileFilled(e))
        forEach<TMetafileItem>(DrawingMetafiles[d], [&](TMetafileItem& m) {
            if (m.PictureId == e.FillColour && m.Step == from) m.Step = to;
        });
}

bool generationHoldsRecords(uint8_t d, int32_t step) {
    // An in-place edit's generation is a real one, though the records it changed keep their own.
    if (InPlaceEditAt(d, step)) return true;
    std::vector<TDrawEntity*> records;
    EntitiesOfSteps(d, step - 1, step, records);
    bool held = !records.empty();
    forEachBitmap(d, [&](const TBitmapItem& b) { held |= b.Step == step; });
    // A pasted metafile alone is a generation too; without it undo would take two steps at once.
    forEach<TMetafileItem>(DrawingMetafiles[d], [&](const TMetafileItem& m) { held |= m.Step == step; });
    return held;
}

// The newest generation the drawing holds, live or undone, where it lies
// above the current one (redo climbs no higher).
int32_t newestGeneration(uint8_t d) {
    int32_t newest = NewestInPlaceEditGeneration(d);
    forEachEntityAbove(d, DrawingStep[d], [&](const TDrawEntity& e) { newest = std::max<int32_t>(newest, e.Step); });
    forEachBitmap(d, [&](const TBitmapItem& b) { newest = std::max(newest, b.Step); });
    forEach<TMetafileItem>(DrawingMetafiles[d], [&](const TMetafileItem& m) { newest = std::max(newest, m.Step); });
    return newest;
}

// The records of the in-place edit that made the drawing's current generation
// go back to their state before it; false when no edit made it.
bool takeBackInPlaceEdit(uint8_t d) {
    TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
    if (!edit || edit->Undone) return false;
    ApplyInPlaceEdit(*edit, false);
    edit->Undone = true;
    return true;
}

// A cut-out window's pass whose selection is still pending goes with it,
// whatever command made it: the cut entities whole again, the pieces gone.
bool takeBackPendingCutOut(uint8_t d) {
    const TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
    if (!edit || edit->Undone || edit->Command != CutOutWindowEdit || !takeBackInPlaceEdit(d)) return false;
    --DrawingStep[d];
    ++RedoCount;
    return true;
}

// Screen pixel of a world position on the paint box.
int screenPixel(float value, float origin) {
    return int(std::nearbyint(((long double)value - origin) / ScaleDenominator * Zoom));
}

// The records the last attribute undo rebuilt, so that redo hides those and
// not every record that shares their generation; and only while no new
// operation has come in between (it retired what redo would show instead).
struct Restored {
    uint8_t slot = 0;
    int32_t step = 0;   // DrawingStep the undo left
    std::set<const TDrawEntity*> records;
} restored;
KEEP_START_VALUE(restored);

bool modifyingCommand() {
    return among(EditCommand, {ecMirrorMove, ecMirrorCopy, ecCopy, ecMove, ecRotateCopy, ecRotateMove, ecDelete,
                               ecPartDelete, ecStretch, ecTrim, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer,
                               ecCutLine, ecEnvelope, ecLengthen, ecButtJoint, ecScaleFigure, ecTextSize,
                               ecJoinTexts}) ||
           (EditCommand == ecPickEntity && ToolMode == tmEditCommand &&
            among(EditCommand2, {ecPipingSymbol, ecElectricSymbol}));
}

// A command that changes its records in place has not carried out yet when
// no edit of its own made the drawing's newest generation (a stretch still
// marking has its own undo step).
bool carryOutPending(uint8_t d) {
    if (!among(EditCommand, {ecMove, ecRotateMove, ecMirrorMove, ecScaleFigure, ecStretch, ecDelete, ecPartDelete,
                             ecLengthen, ecEnvelope, ecButtJoint, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer,
                             ecJoinTexts, ecCutLine}))
        return false;
    if (EditCommand == ecStretch && StretchSelected) return false;
    const TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
    return !edit || edit->Undone || edit->Command != EditCommand;
}

// The carry-out of the command in hand that made the drawing's newest
// generation in place, which the command's own undo takes back; nullptr when none.
TInPlaceEdit* commandsCarryOut(uint8_t d) {
    TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
    return edit && !edit->Undone && edit->Command == EditCommand ? edit : nullptr;
}

// The bend and the new vertex wait in a drawing tool for the clicks that
// change the line picked for them.
bool handedOver() {
    return EditCommand == ecNone && ((ToolMode == tmThreePointArc && EditCommand2 == ecMakeCurved) ||
                                     (ToolMode == tmTriangleBySide && EditCommand2 == ecAddVertex));
}

// With its pick gone the tool's next clicks would still change that line: the
// command asks for a line again, as after it carried out.
void endHandOver(uint8_t d) {
    if (const ToolArm* arm = ToolRow(ToolMode).arm; arm && arm->reset) arm->reset();
    forEachNotedEntity(d, [](TDrawEntity& e) {
        if (e.WorkMark == -2) e.WorkMark = 0;
    });
    ForgetToolSteps();
    FirstPointTaken = ToolBusyFlag = PreviewDrawn = 0;
    ToolMode = tmEditCommand;
    EditCommand = EditCommand2;
    EditCommand2 = ecNone;
    if (const char* prompt = EditCommandStart(EditCommand).prompt) SetStatusText(prompt);
}

// An abandoned step leaves the redo steps as they were.
const bool redoCountMarked = (AddStepMarker([] { return StepRetire([count = RedoCount] { RedoCount = count; }); }), true);

// The overview and the 3D view follow the drawing's generation.
void refreshViews(TMDIChild& w) {
    if (SkyDlgOpen) w.RepaintOverview();
    if (PlaneInput3D) {
        D3ViewDirty = 1;
        w.Repaint3DView();
    }
}

}  // namespace

bool UndoInPlaceEdit(uint8_t d) {
    if (!takeBackInPlaceEdit(d)) return false;
    --DrawingStep[d];
    ++RedoCount;
    DrawingModified[d] = 1;
    return true;
}

void TMDIChild::UndoGo() {
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    ForgetRedoBranchCut(d);
    // Some steps back repaint the view alone: the whole view's kept picture
    // would still show what went.
    CacheBitmapStale = 1;
    // A stroke still open ends first: the undo takes it back whole.
    EndOpenFreehandStroke(*this);
    EndOpenFreehandStroke3D();
    SetStatusText("");
    const int32_t stepBefore = DrawingStep[d];
    bool mark = false, vertexOnly = false;
    auto finish = [&] {
        DrawingModified[d] = 1;
        RepairDamage(*this);
        refreshViews(*this);
    };

    // Menu operations that changed records in place go back by their own
    // memory; an edit command's carry-out goes back by the command's own undo
    // while the command is current, else by the general step.
    const TInPlaceEdit* top = InPlaceEditAt(d, DrawingStep[d]);
    if (top && top->Command == 0 && UndoInPlaceEdit(d)) {
        FullRepaintNow();
        return finish();
    }

    // 1. Cut-outs: one placement back per undo, while the newest generation
    // is the command's own cut; the figure it retired comes back picked.
    TInPlaceEdit* cutEdit = InPlaceEditAt(d, DrawingStep[d]);
    if (among(EditCommand2, {ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut}) && CommandUndoDone == 0 &&
        (PlacementCount == 0 || (cutEdit && !cutEdit->Undone && cutEdit->Command == EditCommand2))) {
        ImageErase();
        if (PlacementCount > 0) {
            lowerStep(d);
            forEachEntityAbove(d, DrawingStep[d], [&](TDrawEntity& e) { e.Step = -1; });
            ApplyInPlaceEdit(*cutEdit, false);
            for (const auto& s : cutEdit->EntityStates) SelectEntity(*s.record);
            ForgetInPlaceEdit(cutEdit);
            --PlacementCount;
            forEach<TFigureEntity>(CopyBuffer, [&](TFigureEntity& c) {
                if (c.Step > 0 && c.WorkMark > PlacementCount) c.Step = -1;
            });
            // The next polygon hole follows the face the undo brought back.
            if (EditCommand2 == ecPolygonCutOut) CutOutEdgeBase = CutOutFaceClosing();
            ImageDraw2();
            return finish();
        }
        CommandUndoDone = 1;
        mark = true;
    }

    // 2. Curve conversion: the line converted last takes its former shape
    // again, from the conversion's own record of it; redo bends it again.
    if (EditCommand == ecMakeCurved && CommandUndoDone == 0) {
        CommandUndoDone = 1;
        TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
        if (edit && !edit->Undone && edit->Command == ecMakeCurved) {
            for (const auto& s : edit->EntityStates)
                if (live(*s.record, d)) s.record->DrawState = -2;
            ImageErase();
            UndoInPlaceEdit(d);
            FullRepaintNow();
            return finish();
        }
    }
    // 3. Add vertex, change attributes, apply current attributes: the former entities come back.
    if (among(EditCommand, {ecAddVertex, ecChangeAttributes, ecApplyAttributes}) && CommandUndoDone == 0) {
        // The attribute commands change their records in place: undo swaps
        // their states back, and redo can change them again.
        const TInPlaceEdit* own = InPlaceEditAt(d, DrawingStep[d]);
        if (own && own->Command == EditCommand && UndoInPlaceEdit(d)) {
            restored = {};
            CommandUndoDone = 1;
            FullRepaintNow();
            return finish();
        }
        // Their own undo is only of their own change, while it is the newest:
        // never of another command's in-place edit.
        if (own) CommandUndoDone = 1;
    }
    if (among(EditCommand, {ecAddVertex, ecChangeAttributes, ecApplyAttributes}) && CommandUndoDone == 0) {
        lowerStep(d);
        restored = {d, DrawingStep[d], {}};
        forEach<TFigureEntity>(CopyBuffer, [&](const TFigureEntity& c) {
            if (c.Step <= 0) return;
            TDrawEntity* e = rebuild(c, 0, c.WorkMark);
            RestoredStep = c.Step;
            restored.records.insert(e);
            if (e && EditCommand == ecChangeAttributes) {
                e->FillNo = 0;
                restoreFillPictures(d, *e);
            }
        });
        CommandUndoDone = 1;
        ++RedoCount;
        FullRepaintNow();
        return finish();
    }
    // 4. Move or copy to another drawing after the drop.
    if (among(EditCommand, {ecMoveToDrawing, ecCopyToDrawing}) && UndoesLastDrop(d)) {
        DropTransferDone = 0;
        lowerStep(d);
        forEachEntityAbove(d, std::max(DrawingStep[d], 1), [&](TDrawEntity& e) { e.Step = -1; });
        CommandUndoDone = 1;
        FullRepaintNow();
        return finish();
    }
    // Steps 5 to 7 change the screen before step 10 repaints it.
    bool pendingBefore = true;
    if (among(EditCommand, {ecMoveToDrawing, ecCopyToDrawing})) {
        // 5. ... before the drop: the picks are cancelled.
        ImageErase();
        forEachNotedEntity(d, [&](TDrawEntity& e) {
            if (!live(e, d) || e.Colour != PickColour) return;
            unpick(e);
            mark = true;
        });
        CommandUndoDone = 1;
        ToolBusyFlag = SelectionDone = EditPicked = 0;
        SetTransferDragAutomatic(image1, false);
        ImageDraw2();
    } else if (among(EditCommand, {ecDivideLine, ecCentreLine})) {
        // 6. Divide and centre line: the picked lines are released.
        ImageErase();
        forEachNotedEntity(d, [&](TDrawEntity& e) {
            if (!live(e, d) || e.Kind != ekLine || e.Colour != PickColour) return;
            unpick(e);
            e.WorkMark = 0;
        });
        ToolBusyFlag = SelectionDone = EditPicked = 0;
        if (EditCommand == ecDivideLine) {
            DivideLinePicked = 0;
        } else {
            CentreLineFirstPicked = CentreLineSecondPicked = 0;
            // A centre line waiting for its end: its band goes with the step.
            if (ToolMode == tmCentreLine) {
                FirstPointTaken = 0;
                image1->Repaint();
            }
            ToolMode = tmEditCommand;
        }
        ImageDraw2();
    } else if (const int32_t made = TakeBackPolylineVertex(*this); made >= 0) {
        // 7. Double polyline, distance: the last vertex goes, with the lines its click made.
        vertexOnly = made == 0 || made != DrawingStep[d];
    } else if (ToolMode == tmPolygon && FirstPointTaken) {
        // 7. Polygon: the last vertex is taken back, its band with the band's own pen.
        TakeBackPolygonVertex(*this);
        PreviewOffScreen = 1;
    } else if (ToolMode == tmHatching && FirstPointTaken) {
        // 7. Hatch boundary: the last point is taken back.
        TakeBackHatchVertex(*this);
    } else if (modifyingCommand() && CommandUndoDone == 0) {
        if (!carryOutPending(d)) {
            UndoModifyingCommand(mark);
            return finish();
        }
        // Selected and confirmed but not carried out: there is nothing of the
        // command's to take back, only the picks to cancel.
        CommandUndoDone = 1;
        pendingBefore = false;
    } else {
        pendingBefore = false;
    }
    pendingBefore |= mark;

    // 10. Cancel what is pending.
    if (CommandUndoDone == 1) {
        bool cancelled = false;
        ImageErase();
        const bool moveLike = among(EditCommand, {ecMirrorMove, ecMove, ecRotateMove});
        // Picks a command left behind when another tool was chosen are only
        // cleared: clearing a pick is no undo step, and the tool in hand stays.
        // The bend and the new vertex hand their pick to a drawing tool: that
        // command is still under way, and its cancel is the undo's step.
        const bool leftBehind =
            EditCommand == ecNone && !among(EditCommand2, {ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut,
                                                           ecMakeCurved, ecAddVertex});
        forEachNotedEntity(d, [&](TDrawEntity& e) {
            if (e.Step <= 0) return;
            const bool provisional = e.DrawState == -3 && moveLike;
            // A cut-out window's piece goes picked or let go: it was never the drawing's.
            const bool temporary = e.WorkMark == TemporaryRecordMark;
            const bool stretched = EditCommand == ecStretch && e.Colour == StretchPickedColour;
            if (e.Colour != PickColour && !stretched && !provisional && !temporary) return;
            if (temporary || provisional) {
                e.Step = -1;
            } else {
                unpick(e);
                // A stretch's window tests unmarked records alone.
                if (EditCommand == ecStretch) e.WorkMark = 0;
                if (EditCommand2 == ecTrim && TrimEdgePicked) {
                    e.WorkMark = 0;
                    TrimEdgePicked = 0;
                    if (!leftBehind) EditCommand = ecTrim;
                }
            }
            mark = !leftBehind;
            cancelled = true;
        });
        // A window that held pictures alone marked no entity: the general
        // step below would pass its empty generation and undo the one before.
        if (EditCommand == ecStretch && letStretchPicturesGo(d)) mark = cancelled = true;
        if (takeBackPendingCutOut(d)) mark = cancelled = true;
        if (handedOver()) {
            endHandOver(d);
            mark = cancelled = true;
        }
        if (moveLike && ShowPendingCopies)
            forEach<TFigureEntity>(SelectionBuffer, [&](const TFigureEntity& c) {
                if (c.WorkMark == 222 && c.Step > 0) rebuild(c, -1, 0), cancelled = true;
            });
        if (among(EditCommand2, {ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut})) {
            EditCommand = EditCommand2;
            EditCommand2 = ecNone;
        }
        if (ToolMode == tmEditCommand) ToolBusyFlag = 0;
        if (EditCommand == ecLengthen && mark) {
            LengthenLinePicked = 0;
            SetStatusText("");
        } else if (EditCommand >= ecMirrorMove && EditCommand <= ecRotateMove && mark) {
            SelectionClickPending = SelectionDone = EditPicked = 0;
            ToolSwitched = 1;
        } else if (EditCommand == ecStretch && mark) {
            // Left armed without its marks, its next release would carry out
            // nothing and draw back the band the repaint below takes off.
            stretchBackToWindow();
        } else if (EditCommand == ecPartDelete && (PartDeleteLinePicked || PartDeleteStartGiven)) {
            // Awaiting its end the partial delete has changed nothing yet: its picks go, with the mark.
            if (PartDeleteStartGiven) ErasePartDeleteMark();
            PartDeleteLinePicked = PartDeleteStartGiven = 0;
            ToolBusyFlag = 0;
        }
        // Nothing pending went: the back image is the full repaint's picture
        // already, and the general step's erase and repair keep it so. The
        // paint box takes it anew, without the tool's marks, as after a repaint.
        if (cancelled || pendingBefore || ViewRebuild || Is3DView || !(BackImageView == CurrentBackView()) ||
            BackDrawnForTool != ToolLook())
            FullRepaintNow();
        else
            BackImage->Changed();
    }

    // 11. The general step back, over empty generations.
    if (!mark && !vertexOnly) {
        bool held = false, inPlace = false;
        do {
            held = generationHoldsRecords(d, DrawingStep[d]);
            inPlace |= takeBackInPlaceEdit(d);
            --DrawingStep[d];
        } while (!held && DrawingStep[d] > 0);
        if (DrawingStep[d] < 1) DrawingStep[d] = 1;
        else ++RedoCount;
        if (DrawingStep[d] < stepBefore) UndoToolFollowUps(d, stepBefore);
        if (inPlace) FullRepaintNow();   // the records it gave back are drawn anew
        // The vertex goes with the segment: the next one starts where the last live one ends.
        FollowPolylineUndo(*this);
    }
    if (DrawingStep[d] != stepBefore || mark) DrawingModified[d] = 1;
    // What the erase of the undone generation painted over is drawn again.
    RepairDamage(*this);
    refreshViews(*this);
}

// Step 8 of undo: a modifying edit command's results go and the entities it
// changed come back from their copies.
void TMDIChild::UndoModifyingCommand(bool& mark) {
    const uint8_t d = CurrentDrawing;
    const bool continuousCopy = EditCommand == ecCopy && ContinuousCopyActive;
    // A partial delete whose line is picked has made nothing yet.
    const bool madeNothing = EditCommand == ecPartDelete && PartDeleteLinePicked;
    // A figure's edge given back reshapes the face the drawing's walk closes
    // it into, which may end at an edge the carry-out left alone and no
    // erase reaches: the view is drawn anew, as the carry-out drew it.
    const TInPlaceEdit* carryOut = madeNothing ? nullptr : commandsCarryOut(d);
    const bool figureEdges = carryOut && std::any_of(carryOut->EntityStates.begin(), carryOut->EntityStates.end(),
                                                     [](const auto& s) { return s.record->PolyIndex != 0; });
    if (!madeNothing && !UndoCommandResults(d, mark, continuousCopy)) return;

    // g.
    ImageDraw2();
    if (figureEdges) FullRepaintNow();
    CommandUndoDone = continuousCopy ? 0 : 1;   // each undo takes back one more continuous copy

    // h: the command goes back to where its selection is made.
    if (among(EditCommand, {ecMirrorMove, ecMirrorCopy, ecCopy, ecMove, ecRotateCopy, ecRotateMove}) && mark &&
        !continuousCopy && !SelectionClickPending && !SelectionDone && !EditPicked) {
        ToolBusyFlag = 1;
        ClickState = 0;
        SelectionDone = 1;
        EditPicked = 0;
    } else if (EditCommand == ecButtJoint && TrimEdgePicked && EditCommand2 != ecTrim) {
        // A trim keeps its edge: the trims against it were what went back.
        TrimEdgePicked = ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 0;
    } else if (EditCommand == ecPartDelete && PartDeleteStartGiven) {
        PartDeleteStartGiven = PartDeleteLinePicked = ToolBusyFlag = 0;
    } else if (EditCommand == ecStretch && mark) {
        stretchBackToWindow();
    }
}

// The records the command's carry-out changed in place go back to where
// they were, in place and in their own generations; the carry-out's
// generation is undone like any other, so redo gives it back. The restored
// records, none when the carry-out changed nothing in place.
static std::vector<TDrawEntity*> undoInPlaceCarryOut(TMDIChild& w, uint8_t d) {
    std::vector<TDrawEntity*> restored;
    TInPlaceEdit* edit = commandsCarryOut(d);
    if (!edit) return restored;
    // Painted out where the carry-out left them, drawn again where they were.
    for (const auto& s : edit->EntityStates)
        if (EntityLive(s.record->Step, d)) s.record->DrawState = -2;
    for (const auto& s : edit->BitmapStates)
        if (EntityLive(s.record->Step, d) && s.record->TileMode == 0) s.record->Picked = 3;
    w.ImageErase();
    // A chain piece whose start comes back, or the piece itself, moves the
    // steps its chain draws to and from it, which no piece's own box holds.
    for (const auto& s : edit->EntityStates) RecordChainStepsAt(w, *s.record);
    ApplyInPlaceEdit(*edit, false);
    for (const auto& s : edit->EntityStates) {
        RecordChainStepsAt(w, *s.record);
        restored.push_back(s.record);
    }
    for (const auto& s : edit->BitmapStates) s.record->EditMark = 2;
    edit->Undone = true;
    if (restored.empty()) restored.push_back(nullptr);   // pictures alone
    return restored;
}

// Steps 8a to 8f; false when the stretch undo has finished the whole step.
bool TMDIChild::UndoCommandResults(uint8_t d, bool& mark, bool continuousCopy) {
    const std::vector<TDrawEntity*> inPlace = undoInPlaceCarryOut(*this, d);
    // a, b: the command's results are gone for good; a delete changed its
    // records in place, so its undo steps back past it like the others.
    if (EditCommand != ecDelete || !inPlace.empty()) lowerStep(d);
    if (!inPlace.empty()) ++RedoCount;
    const int32_t step = DrawingStep[d];
    forEachBitmap(d, [&](TBitmapItem& b) {
        if (b.Step > step && b.TileMode == 0) b.Picked = 3;
    });
    forEachEntityAbove(d, std::max(step, 0), [&](TDrawEntity& e) {
        if (e.DrawState != -3) e.DrawState = -2;
    });
    ImageErase();
    // Results of a carry-out in place wait above the generation for redo.
    if (inPlace.empty()) {
        forEachBitmap(d, [&](TBitmapItem& b) {
            if (b.Step > step && b.TileMode == 0) {
                b.Step = -1;
                b.Bitmap = TBitmap();
            }
        });
        forEachEntityAbove(d, std::max(step, 1), [&](TDrawEntity& e) { e.Step = -1; });
    }
    mark = false;

    // c: the cut mark goes with the cut.
    if (EditCommand == ecPartDelete) {
        ErasePartDeleteMark();
    } else if (EditCommand == ecCutLine) {
        TCanvas* c = image1->Canvas();
        const int x = screenPixel(CrossPointX, ViewOriginX);
        const int y = screenPixel(CrossPointY, ViewOriginY);
        c->Font.Color = BackColour;
        c->Font.SetHeight(-20);
        c->SetBkMode(TRANSPARENT);
        c->TextOut(x - 10, y - 10, "×");
    }

    if (continuousCopy) return true;
    if (among(EditCommand, {ecMirrorCopy, ecCopy, ecRotateCopy}) && !ShowPendingCopies) {
        // d: the sources of the copy are picked again.
        forEachNotedEntity(d, [&](TDrawEntity& e) {
            if (!live(e, d) || e.SavedColour != CopySourceMark) return;
            e.SavedColour = e.Colour;
            e.Colour = PickColour;
            e.DrawState = -1;
            mark = true;
        });
        return true;
    }
    if (EditCommand == ecStretch && StretchSelected) {
        // e.
        forEachEntity(d, [&](TDrawEntity& e) {
            if (!live(e, d) || (e.Colour != PickColour && e.Colour != StretchPickedColour)) return;
            unpick(e);
            e.WorkMark = 0;
        });
        letStretchPicturesGo(d);
        stretchBackToWindow();
        CommandUndoDone = 1;
        ImageDraw2();
        return false;
    }

    // f: the former entities come back.
    if (!inPlace.empty()) {
        const bool backPicked = among(EditCommand, {ecMirrorMove, ecMove, ecRotateMove});
        for (TDrawEntity* e : inPlace) {
            if (!e || !live(*e, d)) continue;
            if (backPicked) SelectEntity(*e);
            mark = true;
        }
        return true;
    }
    const bool allCopies =
        among(EditCommand, {ecTrim, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer, ecButtJoint, ecJoinTexts});
    const bool backUnpicked = among(EditCommand, {ecDelete, ecPartDelete, ecStretch, ecTrim, ecSquareChamfer,
                                                  ecConcaveChamfer, ecRoundChamfer, ecCutLine, ecEnvelope, ecLengthen,
                                                  ecButtJoint, ecScaleFigure, ecTextSize, ecJoinTexts}) ||
                              among(EditCommand2, {ecPipingSymbol, ecElectricSymbol});
    forEach<TFigureEntity>(CopyBuffer, [&](const TFigureEntity& c) {
        const bool picked = c.Colour == PickColour;
        if (c.Step <= 0 || !(picked || allCopies)) return;
        TDrawEntity* e = rebuild(c, -1, ShowPendingCopies ? TemporaryRecordMark : 0);
        if (e && picked && backUnpicked) {
            e->Colour = c.SavedColour;
            e->SavedColour = 0;
        }
        mark = true;
    });
    forEachBitmap(d, [&](TBitmapItem& b) {
        if (b.Picked == 1 && b.Step > 0 && b.TileMode == 0) {
            b.Picked = 0;
            b.EditMark = 2;
            mark = true;
        }
    });
    // Pictures a picture move took into the hidden slot come back as copies.
    if (DrawingBitmaps[d] && d != BatchSlot)
        forEachBitmap(BatchSlot, [&](const TBitmapItem& held) {
            if (held.Picked != 1 || held.Step <= 0 || held.TileMode != 0) return;
            TBitmapItem* b = TBitmapItem::Init(nullptr, held);
            b->Picked = 0;
            b->EditMark = 2;
            b->PictureId = 0;
            b->TileSize = 0;
            DrawingBitmaps[d]->Add(b);
            mark = true;
        });
    return true;
}

// Step 12 of undo: the tools' own follow-ups, then the undone generations are
// painted out.
void TMDIChild::UndoToolFollowUps(uint8_t d, int32_t stepBefore) {
    // A chain steps back to the base its last dimension started from, once
    // for each of its clicks undone (one that made nothing is a generation
    // of its own, which the undo passed over).
    for (int32_t g = stepBefore; g > DrawingStep[d] && DimPointsSet && DimPointCount >= 1 &&
                                 among(ToolMode, {tmHorizontalDimension, tmAlignedDimension, tmVerticalDimension});
         --g) {
        if (DimPointCount <= VertexHigh) {
            const size_t k = size_t(DimPointCount);
            if (ToolMode != tmVerticalDimension) {
                RefPoint1X = VertexX[k];
                DimBaseX = PreviewX(RefPoint1X);
            }
            if (ToolMode != tmHorizontalDimension) {
                RefPoint1Y = VertexY[k];
                DimBaseY = PreviewY(RefPoint1Y);
            }
        }
        if (DimPointCount == 1) FirstPointTaken = ToolBusyFlag = DimLinePlaced = DimPointsSet = 0;
        --DimPointCount;
    }
    FollowStampsUndone(d, stepBefore);

    const int32_t step = DrawingStep[d];
    bool anew = false;   // what went covered others: the view is drawn anew
    std::vector<TDrawEntity*> undone;
    forEachEntityOfSteps(d, step, stepBefore, [&](TDrawEntity& e) {
        e.DrawState = -2;
        anew |= e.Kind >= ekFilledEdge || e.BrushStyle != 2 || e.Pattern != 0;
        undone.push_back(&e);
    });
    bool pictures = false;
    forEachBitmap(d, [&](TBitmapItem& b) {
        if (b.Step > step && b.Step <= stepBefore && b.TileMode == 0) b.Picked = 3, pictures = true;
    });
    // A pasted metafile, which may also draw beyond its box.
    forEach<TMetafileItem>(DrawingMetafiles[d], [&](const TMetafileItem& m) {
        anew |= m.Step > step && m.Step <= stepBefore && m.TileMode == 0;
    });
    // One record drawn last goes: what lay under it, kept when it was drawn.
    if (anew || pictures || undone.size() != 1 || !ImageEraseByPuttingBack(*this, *undone.front())) ImageErase();
    if (anew) FullRepaintNow();
}

void TMDIChild::SpeedButton2Click() {
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    ForgetRedoBranchCut(d);
    if (--RedoCount < 0) {
        RedoCount = 0;
    } else {
        const bool rebuiltShown = restored.slot == d && restored.step == DrawingStep[d];
        const int32_t stepBefore = DrawingStep[d];
        // Redo climbs over generations that hold nothing, as undo steps over them.
        const int32_t top = newestGeneration(d);
        do {
            ++DrawingStep[d];
            if (TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]); edit && edit->Undone) {
                ApplyInPlaceEdit(*edit, true);
                edit->Undone = false;
            }
        } while (DrawingStep[d] < top && !generationHoldsRecords(d, DrawingStep[d]));
        FollowStampsRedone(d, stepBefore);
        // The newest generation is no carry-out of the command in hand now.
        CommandUndoDone = 1;
        if (among(EditCommand, {ecAddVertex, ecApplyAttributes, ecChangeAttributes}) && RestoredStep != 0 &&
            rebuiltShown) {
            const int32_t hidden = DrawingStep[d] + 1;
            forEachEntityOfSteps(d, RestoredStep - 1, RestoredStep, [&](TDrawEntity& e) {
                if (!restored.records.count(&e)) return;
                if (EditCommand == ecChangeAttributes) moveFillPictures(d, e, RestoredStep, hidden);
                e.Step = hidden;
            });
        }
        DrawingModified[d] = 1;
        // The repaint below draws the view alone: the whole view's kept
        // picture still lacks what came back.
        CacheBitmapStale = 1;
        FollowPolylineUndo(*this);
        FollowPolylineRedo(*this, DrawingStep[d]);
    }
    FullRepaintNow();
    refreshViews(*this);
}
