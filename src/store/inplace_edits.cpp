#include "store/inplace_edits.h"
#include <algorithm>
#include <list>
#include <memory>
#include "store/drawings.h"
#include "store/entities.h"
#include "store/step_journal.h"

namespace {

std::list<TInPlaceEdit> edits;
KEEP_START_VALUE(edits);

bool stillOpen(const TInPlaceEdit& e) {
    return DrawingEntities[e.Slot] == e.Entities && DrawingBitmaps[e.Slot] == e.Bitmaps &&
           DrawingMetafiles[e.Slot] == e.Metafiles;
}

template <typename T> void applySteps(const TDList* list, const TInPlaceEdit& edit, bool after) {
    for (T& r : RecordsOf<T>(list)) {
        auto s = edit.Steps.find(&r);
        if (s != edit.Steps.end()) r.Step = after ? s->second.after : s->second.before;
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
    // An abandoned step leaves the records as they were before the edit.
    KeepForAbandonedStep([made = &edits.back()] {
        auto it = std::find_if(edits.begin(), edits.end(), [made](const TInPlaceEdit& e) { return &e == made; });
        if (it == edits.end()) return;
        if (!it->Undone) ApplyInPlaceEdit(*it, false);
        edits.erase(it);
    });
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
    ForgetRedoBranchCut(edit.Slot);
    applySteps<TDrawEntity>(edit.Entities, edit, after);
    applySteps<TBitmapItem>(edit.Bitmaps, edit, after);
    applySteps<TMetafileItem>(edit.Metafiles, edit, after);
    if (edit.Texts.empty() || !edit.Entities) return;
    for (TDrawEntity& r : EntitiesOf(edit.Entities)) {
        auto t = edit.Texts.find(&r);
        if (t != edit.Texts.end()) r.Text = after ? t->second.after : t->second.before;
    }
}

void ForgetInPlaceEdit(const TInPlaceEdit* edit) {
    edits.remove_if([edit](const TInPlaceEdit& e) { return &e == edit; });
}

void ForgetInPlaceEdits(uint8_t slot, int32_t aboveStep) {
    auto forgotten = std::make_shared<std::list<TInPlaceEdit>>();
    for (auto it = edits.begin(); it != edits.end();) {
        const auto next = std::next(it);
        if (it->Slot == slot && it->Generation > aboveStep) forgotten->splice(forgotten->end(), edits, it);
        it = next;
    }
    // Redo can still reach them if the step that forgot them is abandoned.
    if (!forgotten->empty()) KeepForAbandonedStep([forgotten] { edits.splice(edits.end(), *forgotten); });
}
