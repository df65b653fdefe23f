#include "store/inplace_edits.h"
#include <algorithm>
#include <list>
#include "app/drawings.h"
#include "store/entities.h"

namespace {

std::list<TInPlaceEdit> edits;
KEEP_START_VALUE(edits);

bool stillOpen(const TInPlaceEdit& e) {
    return DrawingEntities[e.Slot] == e.Entities && DrawingBitmaps[e.Slot] == e.Bitmaps &&
           DrawingMetafiles[e.Slot] == e.Metafiles;
}

template <typename T> void applySteps(const TDList* list, const TInPlaceEdit& edit, bool after) {
    if (!list) return;
    for (auto* n = list->first; n; n = n->next) {
        auto* r = static_cast<T*>(n->data);
        auto s = edit.Steps.find(r);
        if (s != edit.Steps.end()) r->Step = after ? s->second.after : s->second.before;
    }
}

}  // namespace

TInPlaceEdit& BeginInPlaceEdit() {
    const uint8_t d = CurrentDrawing;
    const int32_t generation = BeginDrawingOperation();
    TInPlaceEdit e;
    e.Slot = d;
    e.Generation = generation;
    if (d >= 1 && d <= BatchSlot) {
        e.Entities = DrawingEntities[d];
        e.Bitmaps = DrawingBitmaps[d];
        e.Metafiles = DrawingMetafiles[d];
    }
    edits.push_back(std::move(e));
    return edits.back();
}

TInPlaceEdit* InPlaceEditAt(uint8_t slot, int32_t generation) {
    std::erase_if(edits, [](const TInPlaceEdit& e) { return !stillOpen(e); });
    for (TInPlaceEdit& e : edits)
        if (e.Slot == slot && e.Generation == generation) return &e;
    return nullptr;
}

void ApplyInPlaceEdit(const TInPlaceEdit& edit, bool after) {
    if (!stillOpen(edit)) return;
    applySteps<TDrawEntity>(edit.Entities, edit, after);
    applySteps<TBitmapItem>(edit.Bitmaps, edit, after);
    applySteps<TMetafileItem>(edit.Metafiles, edit, after);
    if (edit.Texts.empty() || !edit.Entities) return;
    for (auto* n = edit.Entities->first; n; n = n->next) {
        auto* r = static_cast<TDrawEntity*>(n->data);
        auto t = edit.Texts.find(r);
        if (t != edit.Texts.end()) r->Text = after ? t->second.after : t->second.before;
    }
}

void ForgetInPlaceEdit(const TInPlaceEdit* edit) {
    edits.remove_if([edit](const TInPlaceEdit& e) { return &e == edit; });
}

void ForgetInPlaceEdits(uint8_t slot, int32_t aboveStep) {
    edits.remove_if([&](const TInPlaceEdit& e) { return e.Slot == slot && e.Generation > aboveStep; });
}
