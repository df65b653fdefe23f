#include "tools/edit/picked_edit.h"
#include "render/selected.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"

std::vector<TDrawEntity*> LivePickedEntities(uint8_t d) {
    std::vector<TDrawEntity*> out;
    if (d < 1 || d > BatchSlot) return out;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (IsSelected(e) && EntityLive(e.Step, d)) out.push_back(&e);
    return out;
}

void RetireInPlace(TInPlaceEdit& edit, const std::vector<TDrawEntity*>& records) {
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
