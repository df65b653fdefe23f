#include "store/step_journal.h"
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include "store/drawings.h"
#include "platform/guard.h"
#include "platform/programstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"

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
    if (!InGuardedStep()) {
        journal.clear();
        FreeRecordsCutOff();
    }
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

// The records cut from redo branches by the steps since the last outermost
// one began.
struct Cut {
    uint8_t slot;
    const TDList* list;
    unsigned long long serial;
    const TDListNode* node;
};
std::vector<Cut> cuts;
KEEP_START_VALUE(cuts);

// What a freed record's node names from then on: retired, of no kind.
template <typename T> T* standIn() {
    static T* r = [] {
        auto* t = new T();
        t->Step = -1;
        return t;
    }();
    return r;
}

void forgetCurrent(const TDrawEntity* e) {
    if (CurEntity == e) CurEntity = nullptr;
}
void forgetCurrent(const TBitmapItem* b) {
    if (CurBitmapItem == b) CurBitmapItem = nullptr;
}
void forgetCurrent(const TMetafileItem* m) {
    if (CurMetafileItem == m) CurMetafileItem = nullptr;
}

template <typename T> bool freeCutOff(uint8_t slot, const std::vector<Cut>& noted, const std::vector<const void*>& named) {
    TDList* list = listOf<T>(slot);
    if (!list) return false;
    std::vector<TDListNode*> going;
    for (const Cut& c : noted) {
        if (c.slot != slot || c.list != list || c.serial != list->Serial) continue;
        // The list owns its nodes; the note only names one.
        auto* node = const_cast<TDListNode*>(c.node);
        if (node->data == standIn<T>()) continue;
        const T& r = *static_cast<const T*>(node->data);
        if (r.Step != -1 || std::binary_search(named.begin(), named.end(), static_cast<const void*>(&r))) continue;
        going.push_back(node);
    }
    if (going.empty()) return false;
    std::sort(going.begin(), going.end());
    going.erase(std::unique(going.begin(), going.end()), going.end());
    for (const TDListNode* node : going) PlaceIndexBeforeUnlink(slot, *static_cast<const T*>(node->data));
    for (TDListNode* node : going) {
        list->Unlink(node);
        T* r = static_cast<T*>(node->data);
        node->data = standIn<T>();
        forgetCurrent(r);
        delete r;
    }
    PlaceIndexAfterUnlink(slot, list);
    return true;
}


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

void NoteCutFromRedoBranch(uint8_t slot, const TDList* list, const TDListNode* node) {
    // Outside a guarded step (a test's direct call) the caller may still hold it.
    if (!InGuardedStep() || !list || !node) return;
    cuts.push_back({slot, list, list->Serial, node});
    KeepForAbandonedStep([at = cuts.size() - 1] { cuts.resize(std::min(cuts.size(), at)); });
}

void FreeRecordsCutOff() {
    if (cuts.empty()) return;
    std::vector<Cut> noted;
    noted.swap(cuts);
    std::vector<uint8_t> drawings;
    for (const Cut& c : noted) drawings.push_back(c.slot);
    std::sort(drawings.begin(), drawings.end());
    drawings.erase(std::unique(drawings.begin(), drawings.end()), drawings.end());
    for (const uint8_t slot : drawings) {
        const std::vector<const void*> named = RecordsNamedByEdits(slot);
        bool freed = freeCutOff<TDrawEntity>(slot, noted, named);
        freed |= freeCutOff<TBitmapItem>(slot, noted, named);
        freed |= freeCutOff<TMetafileItem>(slot, noted, named);
        // The cut's walk starts after the last record it saw, which may be gone.
        if (freed) ForgetRedoBranchCut(slot);
    }
}
