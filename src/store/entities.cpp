#include "store/entities.h"
#include <array>
#include <limits>
#include <type_traits>
#include <vector>
#include "platform/guard.h"
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "store/step_journal.h"

namespace {
// Given nullptr a new record is made; given a record it is refilled in place,
// so a list that holds it keeps the same address.
template <typename T> T* initRecord(T* rec, const T& fields) {
    if (!rec) return new T(fields);
    if (rec != &fields) *rec = fields;
    return rec;
}

template <typename T> void freeList(TDList*& list) {
    if (!list) return;
    // Each record is read to be freed, and a drawing's lie beyond the
    // cache: the one some nodes on is asked for while this one goes, far
    // enough on that it is there by then. The pool's records are only read.
    constexpr int Ahead = 24;
    constexpr int Writes = std::is_same_v<T, TDrawEntity> && QELVRA_RECORD_POOL ? 0 : 1;
    const TDListNode* ahead = list->first;
    for (int i = 0; i < Ahead && ahead; ++i) ahead = ahead->next;
    for (const TDListNode* n = list->first; n; n = n->next) {
        if (ahead) __builtin_prefetch(ahead->data, Writes), ahead = ahead->next;
        delete static_cast<T*>(n->data);
    }
    delete list;
    list = nullptr;
}
}  // namespace

constinit RecordPool EntityRecordPool{sizeof(TDrawEntity)};

TDrawEntity* TDrawEntity::Init(TDrawEntity* rec, const TDrawEntity& f) { return initRecord(rec, f); }
TDrawEntity* TDrawEntity::Init(TDrawEntity* rec, TDrawEntity&& f) {
    if (!rec) return new TDrawEntity(std::move(f));
    if (rec != &f) *rec = std::move(f);
    return rec;
}
TFigureEntity* TFigureEntity::Init(TFigureEntity* rec, const TFigureEntity& f) { return initRecord(rec, f); }
TBlockEntity* TBlockEntity::Init(TBlockEntity* rec, const TBlockEntity& f) { return initRecord(rec, f); }
TBitmapItem* TBitmapItem::Init(TBitmapItem* rec, const TBitmapItem& f) { return initRecord(rec, f); }
TMetafileItem* TMetafileItem::Init(TMetafileItem* rec, const TMetafileItem& f) { return initRecord(rec, f); }

std::string AllocPChar(const std::string& text) { return text; }

void FreeEntityList(TDList*& list) { freeList<TDrawEntity>(list); }
void FreeFigureList(TDList*& list) { freeList<TFigureEntity>(list); }
void FreeBlockList(TDList*& list) { freeList<TBlockEntity>(list); }
void FreeBitmapItemList(TDList*& list) { freeList<TBitmapItem>(list); }
void FreeMetafileItemList(TDList*& list) { freeList<TMetafileItem>(list); }

namespace {
// The fields an entity and its copy share, from one to the other.
template <class To, class From> To sharedFields(const From& f) {
    To t;
    t.Text = f.Text;
    t.Kind = f.Kind;
    t.Group = f.Group;
    t.Layer = f.Layer;
    t.Colour = f.Colour;
    t.LineType = f.LineType;
    t.Width = f.Width;
    t.FillColour = f.FillColour;
    t.BrushStyle = f.BrushStyle;
    t.WorkMark = f.WorkMark;
    t.SavedColour = f.SavedColour;
    t.Pattern = f.Pattern;
    t.DrawMode = f.DrawMode;
    t.PolyIndex = f.PolyIndex;
    t.Step = f.Step;
    t.ShapeNo = f.ShapeNo;
    t.X1 = f.X1, t.Y1 = f.Y1, t.X2 = f.X2, t.Y2 = f.Y2, t.Z1 = f.Z1, t.Z2 = f.Z2;
    return t;
}
}  // namespace

TFigureEntity FigureCopyOf(const TDrawEntity& e) { return sharedFields<TFigureEntity>(e); }
TDrawEntity EntityFromFigure(const TFigureEntity& f) { return sharedFields<TDrawEntity>(f); }

bool EntityLive(int32_t step, uint8_t slot) {
    return step >= 1 && step <= DrawingStep[slot];
}

TDrawEntity* AddEntityFromTemplate(int32_t workMark) {
    TDList* list = DrawingEntities[CurrentDrawing];
    if (CurrentDrawing == 0 || !list) return nullptr;
    // The template keeps what the previous caller left; a mark of an earlier
    // edit must not ride along into a new entity.
    EntityTemplate.WorkMark = workMark;
    CurEntity = TDrawEntity::Init(nullptr, EntityTemplate);
    list->Add(CurEntity);
    return CurEntity;
}

namespace {
template <typename T> void retireAbove(uint8_t slot, const TDList* list, const TDListNode* from, int32_t step) {
    for (; from; from = from->next)
        if (T& r = *static_cast<T*>(from->data); r.Step > step) {
            RetireForGood(slot, r);
            NoteCutFromRedoBranch(slot, list, from);
        }
}

// Where a slot's redo branch was last cut: the generation and its three
// lists as they were. Records rise above the generation only when it goes
// down (undo), when undo and redo change records in place, or when records
// are added; so while the generation and the lists are as they were, a cut
// finds nothing to retire and is spared. The press cuts the branch, and the
// click's operation then need not cut it again. A higher generation raises
// no record either, so when the picture lists have only grown at their ends
// since, just the pictures added are walked (the entities the store has by
// generation).
struct ListEnds {
    const TDList* list = nullptr;
    unsigned long long serial = 0;
    const TDListNode *first = nullptr, *last = nullptr;
    bool operator==(const ListEnds&) const = default;
};
struct RedoCut {
    bool valid = false;
    int32_t step = 0;
    std::array<ListEnds, 3> lists{};
    bool operator==(const RedoCut&) const = default;
};

ListEnds endsOf(const TDList* list) { return list ? ListEnds{list, list->Serial, list->first, list->last} : ListEnds{}; }

// Where the walk of a list starts: after the records it held at the last cut
// when it has only been appended to since, else at its first record.
const TDListNode* walkFrom(const TDList* list, const ListEnds& cut, bool grownOnly) {
    if (!list) return nullptr;
    if (!grownOnly || cut.list != list || cut.serial != list->Serial || cut.first != list->first || !cut.last)
        return list->first;
    return cut.last->next;
}

RedoCut cutOf(uint8_t slot) {
    return {true, DrawingStep[slot],
            {endsOf(DrawingEntities[slot]), endsOf(DrawingBitmaps[slot]), endsOf(DrawingMetafiles[slot])}};
}

PerDrawing<RedoCut> redoCuts{};
KEEP_START_VALUE(redoCuts);

// An abandoned step brings back what its cuts retired.
[[maybe_unused]] const bool cutsForgottenOnAbandon =
    (AddStepMarker([] { return StepRetire([] { redoCuts.fill(RedoCut{}); }); }), true);
}  // namespace

void ForgetRedoBranchCut(uint8_t slot) {
    if (slot >= 1 && slot <= BatchSlot) redoCuts[slot] = RedoCut{};
}

void RetireRedoBranch(uint8_t slot) {
    if (slot < 1 || slot > BatchSlot) return;
    // With the branch gone a redo would only climb into generations that hold nothing.
    RedoCount = 0;
    const int32_t step = DrawingStep[slot];
    ForgetInPlaceEdits(slot, step);
    const RedoCut& cut = redoCuts[slot];
    if (cut == cutOf(slot)) return;
    const bool grownOnly = cut.valid && cut.step <= step;
    // The entities by their generations, which the store keeps: no walk.
    std::vector<TDrawEntity*> above;
    EntitiesOfSteps(slot, step, std::numeric_limits<int32_t>::max(), above);
    for (TDrawEntity* e : above) {
        RetireForGood(slot, *e);
        NoteCutFromRedoBranch(slot, DrawingEntities[slot], PlaceNodeOf(slot, *e));
    }
    retireAbove<TBitmapItem>(slot, DrawingBitmaps[slot], walkFrom(DrawingBitmaps[slot], cut.lists[1], grownOnly), step);
    retireAbove<TMetafileItem>(slot, DrawingMetafiles[slot], walkFrom(DrawingMetafiles[slot], cut.lists[2], grownOnly),
                               step);
    redoCuts[slot] = cutOf(slot);
}

int32_t BeginDrawingOperation() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) return 0;
    RetireRedoBranch(d);
    DrawingModified[d] = 1;
    return ++DrawingStep[d];
}

void MoveEntityToEnd(uint8_t slot, const TDListNode* at) {
    TDList* list = slot >= 1 && slot <= BatchSlot ? DrawingEntities[slot] : nullptr;
    // The list owns its nodes; a walker only names one.
    auto* node = const_cast<TDListNode*>(at);
    if (!list || !node || node == list->last) return;
    TDListNode* was = node->prev;
    const auto& record = *static_cast<const TDrawEntity*>(node->data);
    PlaceIndexBeforeMoveToEnd(slot, record);
    list->MoveAfter(node, list->last);
    PlaceIndexAfterMoveToEnd(slot);
    // The redo cut's walk starts after the last record it saw, which may be this one.
    ForgetRedoBranchCut(slot);
    KeepForAbandonedStep([slot, list, serial = list->Serial, node, was] {
        if (DrawingEntities[slot] != list || list->Serial != serial) return;
        list->MoveAfter(node, was);
        PlaceIndexRebuildNext(slot);
    });
}
