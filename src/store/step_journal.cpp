#include "store/step_journal.h"
#include <memory>
#include <utility>
#include <vector>
#include "store/drawings.h"
#include "platform/guard.h"
#include "platform/programstate.h"
#include "store/entities.h"

namespace {

// What the guarded steps under way discarded, oldest first; emptied as each
// outermost step starts.
std::vector<std::function<void()>> journal;
KEEP_START_VALUE(journal);

template <typename T> TDList* listOf(uint8_t slot);
template <> TDList* listOf<TDrawEntity>(uint8_t slot) { return DrawingEntities[slot]; }
template <> TDList* listOf<TBitmapItem>(uint8_t slot) { return DrawingBitmaps[slot]; }
template <> TDList* listOf<TMetafileItem>(uint8_t slot) { return DrawingMetafiles[slot]; }

// A list as the step found it: the same list object, and its ends then.
struct ListAt {
    const TDList* list = nullptr;
    unsigned long long serial = 0;
    const TDListNode* first = nullptr;
    const TDListNode* last = nullptr;

    explicit ListAt(const TDList* l) : list(l) {
        if (!l) return;
        serial = l->Serial;
        first = l->first;
        last = l->last;
    }
    // Still the slot's list (not freed and made anew by the step).
    bool same(const TDList* now) const { return now && now == list && now->Serial == serial; }
};

void dropPicture(TDrawEntity&) {}
void dropPicture(TBitmapItem& b) { b.Bitmap = TBitmap(); }
void dropPicture(TMetafileItem& m) { m.Metafile = TMetafile(); }

template <typename T> void retire(T& r) {
    r.Step = -1;
    dropPicture(r);
}

// Records added since the step started: before the first node it found
// (pushed in front) and after its last one.
template <typename T> void retireAdded(uint8_t slot, const ListAt& at) {
    TDList* list = listOf<T>(slot);
    if (!at.same(list)) return;
    for (TDListNode* n = list->first; n && n != at.first; n = n->next) retire(*static_cast<T*>(n->data));
    if (at.last)
        for (TDListNode* n = at.last->next; n; n = n->next) retire(*static_cast<T*>(n->data));
}

struct SlotAt {
    uint8_t slot;
    int32_t step;
    uint8_t modified;
    ListAt entities, bitmaps, metafiles;
};

StepRetire markDrawings() {
    if (!InGuardedStep()) journal.clear();
    const size_t journalAt = journal.size();
    std::vector<SlotAt> drawings;
    for (int s = 1; s <= BatchSlot; ++s)
        if (DrawingEntities[s])
            drawings.push_back({uint8_t(s), DrawingStep[s], DrawingModified[s], ListAt(DrawingEntities[s]),
                             ListAt(DrawingBitmaps[s]), ListAt(DrawingMetafiles[s])});
    return [journalAt, drawings = std::move(drawings)] {
        while (journal.size() > journalAt) {
            auto bringBack = std::move(journal.back());
            journal.pop_back();
            bringBack();
        }
        for (const SlotAt& at : drawings) {
            if (!at.entities.same(DrawingEntities[at.slot])) continue;
            retireAdded<TDrawEntity>(at.slot, at.entities);
            retireAdded<TBitmapItem>(at.slot, at.bitmaps);
            retireAdded<TMetafileItem>(at.slot, at.metafiles);
            DrawingStep[at.slot] = at.step;
            DrawingModified[at.slot] = at.modified;
        }
    };
}

const bool drawingsMarked = (AddStepMarker(markDrawings), true);

template <typename T> void retireForGood(uint8_t slot, T& r) {
    if (InGuardedStep()) {
        const ListAt at(listOf<T>(slot));
        auto kept = std::make_shared<T>(r);
        KeepForAbandonedStep([slot, at, &r, kept] {
            if (at.same(listOf<T>(slot))) r = std::move(*kept);
        });
    }
    retire(r);
}

}  // namespace

void RetireForGood(uint8_t slot, TDrawEntity& e) { retireForGood(slot, e); }
void RetireForGood(uint8_t slot, TBitmapItem& b) { retireForGood(slot, b); }
void RetireForGood(uint8_t slot, TMetafileItem& m) { retireForGood(slot, m); }

void KeepForAbandonedStep(std::function<void()> bringBack) {
    if (InGuardedStep()) journal.push_back(std::move(bringBack));
}
