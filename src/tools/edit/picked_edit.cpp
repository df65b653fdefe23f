/*
 * Collects a drawing's live picked records, changes the record list for an edit and repairs the
 * screen around the change. A caller told `alone` runs DamageBeforeChange while the records still
 * hold their old geometry, edits them, then calls RepairChangedBoxes for the new places. After the
 * edit the old boxes can no longer be worked out from the records.
 */
#include "tools/edit/picked_edit.h"
#include <optional>
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"

std::vector<TDrawEntity*> LivePickedEntities(uint8_t d, bool* alone) {
    std::vector<TDrawEntity*> out;
    if (alone) *alone = false;
    if (d < 1 || d > BatchSlot) return out;
    if (!alone) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (IsSelected(e) && EntityLive(e.Step, d)) out.push_back(&e);
        return out;
    }
    bool all = !EditFlyOutOpen();
    // The figure whose edges the walk is in: whether its first live edge was picked.
    std::optional<bool> figurePicked;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const bool live = EntityLive(e.Step, d), picked = live && IsSelected(e);
        if (picked) out.push_back(&e);
        // This test comes before the live check on purpose: an entity that is not live but still
        // marked for erase or waiting to be drawn also rules the shortcut out.
        if (picked ? !LookWithinOwnBox(e) || e.DrawState != 0 : MarkedForErase(e) || IncrementalDrawTouches(e))
            all = false;
        if (!live) continue;
        if (e.PolyIndex == 0 || e.PolyIndex == -1) figurePicked.reset();
        if (e.PolyIndex == 0) continue;
        // Each live edge is compared with the one before it, -1 starting a figure and a positive
        // index closing it. Edges picked, picked, unpicked fail at the third.
        if (figurePicked && *figurePicked != picked) all = false;
        figurePicked = picked;
        if (e.PolyIndex > 0) figurePicked.reset();
    }
    *alone = all;
    return out;
}

void RetireInPlace(TInPlaceEdit& edit, const std::vector<TDrawEntity*>& records) {
    // Must come before the loop, which overwrites the very fields undo needs.
    KeepStatesBefore(edit, records);
    for (TDrawEntity* e : records) TDrawEntity::Init(e, TDrawEntity{});
}

TDrawEntity* AddRecord(const TDrawEntity& fields, bool atHead) {
    if (!atHead) {
        EntityTemplate = fields;
        return AddEntityFromTemplate(fields.WorkMark);
    }
    TDList* list = DrawingEntities[CurrentDrawing];
    if (CurrentDrawing == 0 || !list) return nullptr;
    TDrawEntity* e = TDrawEntity::Init(nullptr, fields);
    list->PushNode(e);
    return e;
}

void EndPickedSelection() { SelectionClickPending = SelectionDone = EditPicked = 0; }

bool LookWithinOwnBox(const TDrawEntity& e) {
    if (e.Kind != ekLine) return false;
    if (e.PolyIndex == 0) return e.FillColour == 0;
    return e.BrushStyle == 2 && e.Pattern == 0;
}

void DamageBeforeChange(DrawingWindowBase& w, std::span<TDrawEntity* const> records) {
    // The erase's own steps (pictures, marks) over no record.
    ImageEraseRecords(w, {});
    for (const TDrawEntity* e : records) RecordEntityDamage(w, *e);
    if (!records.empty()) CacheBitmapStale = 1;
}

void RepairChangedBoxes(DrawingWindowBase& w, std::span<TDrawEntity* const> records) {
    bool shown = false;
    for (TDrawEntity* e : records) {
        // Records the edit emptied have no live step, so their old boxes from DamageBeforeChange
        // are all they need.
        if (!EntityLive(e->Step, CurrentDrawing)) continue;
        RecordEntityDamage(w, *e);
        e->DrawState = 0;
        shown = true;
    }
    if (shown) {
        DrawingModified[CurrentDrawing] = 1;
        w.BackImage->Changed();
    }
    // The pictures waiting to be drawn, the repair, and the views that follow the drawing.
    ImageDrawRecords(w, {});
}
