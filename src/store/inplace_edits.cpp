/*
 * Keeps, for each edit that changes records in place, what undo and redo need to swap those
 * records between their states before and after it. A command opens an edit, hands over each
 * record through KeepStateBefore before changing it, and ApplyInPlaceEdit later exchanges the kept
 * states with the live ones. All edits of all drawings share one list, and an edit counts only
 * while its slot still holds the lists it was made on. Edits are also tied to the guarded step
 * that made or forgot them, so abandoning that step reverses either.
 */
#include "store/inplace_edits.h"
#include <algorithm>
#include <list>
#include <memory>
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "store/step_journal.h"

namespace {

// A list, because callers and the abandoned-step callbacks hold addresses of edits: adding,
// removing or splicing others never moves an edit.
std::list<TInPlaceEdit> edits;
KEEP_START_VALUE(edits);

// The pick marks as the edit commands set them; the store knows them only to
// leave them out.
constexpr TColor PickMark = 0x8000FF;
constexpr TColor StretchPickMark = 0xFF0080;

// Must hold before an edit's record pointers are followed: once the slot has other lists, those
// records are no longer the slot's own.
bool stillOpen(const TInPlaceEdit& e) {
    return DrawingEntities[e.Slot] == e.Entities && DrawingBitmaps[e.Slot] == e.Bitmaps &&
           DrawingMetafiles[e.Slot] == e.Metafiles;
}

// Walks the list and looks each record up by address, so a key whose record has left the list is
// never followed. A null list does nothing.
template <typename T> void applySteps(const TDList* list, const TInPlaceEdit& edit, bool after) {
    if (edit.Steps.empty()) return;
    for (T& r : RecordsOf<T>(list)) {
        auto s = edit.Steps.find(&r);
        if (s != edit.Steps.end()) r.Step = after ? s->second.after : s->second.before;
    }
}

}  // namespace

namespace {

TInPlaceEdit& makeEdit(int32_t generation, int32_t command) {
    const uint8_t d = CurrentDrawing;
    TInPlaceEdit e;
    e.Slot = d;
    e.Generation = generation;
    e.Command = command;
    if (d >= 1 && d <= BatchSlot) {
        e.Entities = DrawingEntities[d];
        e.Bitmaps = DrawingBitmaps[d];
        e.Metafiles = DrawingMetafiles[d];
    }
    edits.push_back(std::move(e));
    // An abandoned step leaves the records as they were before the edit.
    KeepForAbandonedStep([made = &edits.back()] {
        // Searched by address without reading through it first, since the edit may have been
        // forgotten in the meantime.
        auto it = std::find_if(edits.begin(), edits.end(), [made](const TInPlaceEdit& e) { return &e == made; });
        if (it == edits.end()) return;
        if (!it->Undone) ApplyInPlaceEdit(*it, false);
        edits.erase(it);
    });
    return edits.back();
}

}  // namespace

// The operation begins before the edit is made, so the redo branch and its edits are cut off first
// and the new edit carries the raised generation.
TInPlaceEdit& BeginInPlaceEdit(int32_t command) { return makeEdit(BeginDrawingOperation(), command); }

// Lets several changes of one generation gather in one edit, without raising the generation. An
// edit already undone is not reused, as its kept states then hold the after side.
TInPlaceEdit& InPlaceEditOfGeneration(int32_t generation, int32_t command) {
    if (TInPlaceEdit* e = InPlaceEditAt(CurrentDrawing, generation); e && !e->Undone) return *e;
    return makeEdit(generation, command);
}

// Undone edits count too; 0 means the slot has none.
int32_t NewestInPlaceEditGeneration(uint8_t slot) {
    int32_t newest = 0;
    for (const TInPlaceEdit& e : edits)
        if (e.Slot == slot && stillOpen(e)) newest = std::max(newest, e.Generation);
    return newest;
}

// Drops the edits of every closed drawing first, in any slot, so pointers held to those end here.
TInPlaceEdit* InPlaceEditAt(uint8_t slot, int32_t generation) {
    std::erase_if(edits, [](const TInPlaceEdit& e) { return !stillOpen(e); });
    for (TInPlaceEdit& e : edits)
        if (e.Slot == slot && e.Generation == generation) return &e;
    return nullptr;
}

namespace {

void stripMarks(TDrawEntity& r) {
    // The colour comes back before SavedColour is cleared: a picked record with Colour 0x8000FF
    // and SavedColour 255 ends with 255 and 0.
    if (r.Colour == PickMark || r.Colour == StretchPickMark) r.Colour = r.SavedColour;
    r.SavedColour = 0;
    r.WorkMark = 0;
    r.DrawState = 0;
}

void stripMarks(TBitmapItem& b) { b.Picked = b.EditMark = b.StretchHandle = 0; }
void stripMarks(TMetafileItem&) {}

// The record takes its other state and keeps the one it had, marks left out.
template <typename T> void swapState(uint8_t slot, TInPlaceEdit::State<T>& s) {
    PlaceIndexBeforeChange(slot, *s.record);
    // The place stamps ignore assignment, so the live record keeps its own index number while the
    // other fields change places.
    std::swap(*s.record, s.other);
    stripMarks(s.other);
}

}  // namespace

TDrawEntity WithoutMarks(const TDrawEntity& e) {
    TDrawEntity r = e;
    stripMarks(r);
    return r;
}

TBitmapItem WithoutMarks(const TBitmapItem& b) {
    TBitmapItem r = b;
    stripMarks(r);
    return r;
}

namespace {

// The draw takes a picture-filled face's pictures along with the face: an
// edit of one of its edges keeps them, so that its undo puts their boxes back
// even where the face is not drawn again.
void keepFacePictures(TInPlaceEdit& edit, const TDrawEntity& e) {
    // Only a filled polygon edge passes, with BrushStyle 0 for bitmaps or 1 for metafiles and the
    // picture's number in FillColour. With BrushStyle 0 and FillColour 12, the live tiled bitmaps
    // of PictureId 12 are kept.
    if (e.PolyIndex == 0 || e.Kind < ekFilledEdge || e.BrushStyle > 1 || e.FillColour <= 0) return;
    auto keep = [&](auto& states, auto records) {
        for (auto& item : records) {
            if (item.TileMode == 0 || item.PictureId != e.FillColour || item.Step <= 0) continue;
            // Edges of one face share its pictures; the first edge kept takes them, before any
            // change, and later ones add nothing.
            const bool kept = std::any_of(states.begin(), states.end(), [&](const auto& s) { return s.record == &item; });
            if (!kept) KeepStateBefore(edit, item);
        }
    };
    if (e.BrushStyle == 0) keep(edit.BitmapStates, BitmapsOf(edit.Bitmaps));
    else keep(edit.MetafileStates, MetafilesOf(edit.Metafiles));
}

}  // namespace

namespace {
// Made in its place in the edit by a copy of the record, no record in between.
struct KeptCopy {
    TDrawEntity* record;
    operator TInPlaceEdit::State<TDrawEntity>() const { return {record, *record}; }
};
}  // namespace

// Call it before the first change to the record. Marks are stripped from the copy alone, so the
// record stays picked on screen.
void KeepStateBefore(TInPlaceEdit& edit, TDrawEntity& e) {
    PlaceIndexBeforeChange(edit.Slot, e);
    stripMarks(edit.EntityStates.emplace_back(KeptCopy{&e}).other);
    keepFacePictures(edit, e);
}
void KeepStateBefore(TInPlaceEdit& edit, TBitmapItem& b) {
    PlaceIndexBeforeChange(edit.Slot, b);
    edit.BitmapStates.push_back({&b, WithoutMarks(b)});
}
void KeepStateBefore(TInPlaceEdit& edit, TMetafileItem& m) {
    PlaceIndexBeforeChange(edit.Slot, m);
    edit.MetafileStates.push_back({&m, m});
}

void KeepStatesBefore(TInPlaceEdit& edit, std::span<TDrawEntity* const> records) {
    edit.EntityStates.reserve(edit.EntityStates.size() + records.size());
    for (TDrawEntity* e : records) KeepStateBefore(edit, *e);
}

// Runs the same swap in both directions, so it must alternate between undo and redo; Undone is
// left as it was.
void ApplyInPlaceEdit(TInPlaceEdit& edit, bool after) {
    if (!stillOpen(edit)) return;
    ForgetRedoBranchCut(edit.Slot);
    // Undo goes newest first and redo oldest first, so that a record kept
    // twice passes through its states in order either way.
    if (after) {
        // DrawState is set after the swap, which would otherwise overwrite it with the kept
        // state's 0. Being nonzero, it makes the record count as marked.
        for (auto& s : edit.EntityStates) swapState(edit.Slot, s), s.record->DrawState = -1;
        for (auto& s : edit.BitmapStates) swapState(edit.Slot, s);
        for (auto& s : edit.MetafileStates) swapState(edit.Slot, s);
    } else {
        // A record that went A, B, C has A and B kept. Backwards, it takes B, then A, leaving B
        // and C kept; redo forwards then takes B, then C.
        for (auto s = edit.EntityStates.rbegin(); s != edit.EntityStates.rend(); ++s)
            swapState(edit.Slot, *s), s->record->DrawState = -1;
        for (auto s = edit.BitmapStates.rbegin(); s != edit.BitmapStates.rend(); ++s) swapState(edit.Slot, *s);
        for (auto s = edit.MetafileStates.rbegin(); s != edit.MetafileStates.rend(); ++s) swapState(edit.Slot, *s);
    }
    // Steps and texts follow the swaps, so they win over the values a swapped state brought along.
    applySteps<TDrawEntity>(edit.Entities, edit, after);
    applySteps<TBitmapItem>(edit.Bitmaps, edit, after);
    applySteps<TMetafileItem>(edit.Metafiles, edit, after);
    if (edit.Texts.empty() || !edit.Entities) return;
    for (TDrawEntity& r : EntitiesOf(edit.Entities)) {
        auto t = edit.Texts.find(&r);
        if (t != edit.Texts.end()) r.Text = after ? t->second.after : t->second.before;
    }
}

// The pointers lead into the edits and the drawing's list, and hold only until either drops what
// they point to.
KeptRecordStates KeptStatesOf(uint8_t slot) {
    KeptRecordStates out;
    for (TInPlaceEdit& e : edits) {
        if (e.Slot != slot || !stillOpen(e)) continue;
        for (auto& s : e.EntityStates) out.entities.push_back(&s.other);
        if (!e.Steps.empty())
            for (TDrawEntity& r : RecordsOf<TDrawEntity>(e.Entities)) {
                const auto s = e.Steps.find(&r);
                // A record hidden now but live on one side of the edit, such as before 5 and after
                // -1, can still come back.
                if (r.Step <= 0 && s != e.Steps.end() && (s->second.before > 0 || s->second.after > 0))
                    out.entities.push_back(&r);
            }
        for (auto& s : e.BitmapStates) out.bitmaps.push_back(&s.other);
        for (auto& s : e.MetafileStates) out.metafiles.push_back(&s.other);
    }
    // A record two edits can bring back is one record.
    std::sort(out.entities.begin(), out.entities.end());
    out.entities.erase(std::unique(out.entities.begin(), out.entities.end()), out.entities.end());
    return out;
}

// Gives addresses only, sorted and without repeats, and follows none of them.
std::vector<const void*> RecordsNamedByEdits(uint8_t slot) {
    std::vector<const void*> out;
    for (const TInPlaceEdit& e : edits) {
        if (e.Slot != slot || !stillOpen(e)) continue;
        for (const auto& s : e.EntityStates) out.push_back(s.record);
        for (const auto& s : e.BitmapStates) out.push_back(s.record);
        for (const auto& s : e.MetafileStates) out.push_back(s.record);
        for (const auto& s : e.Steps) out.push_back(s.first);
        for (const auto& t : e.Texts) out.push_back(t.first);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void ForgetInPlaceEdit(const TInPlaceEdit* edit) {
    edits.remove_if([edit](const TInPlaceEdit& e) { return &e == edit; });
}

void ForgetInPlaceEdits(uint8_t slot, int32_t aboveStep) {
    auto forgotten = std::make_shared<std::list<TInPlaceEdit>>();
    for (auto it = edits.begin(); it != edits.end();) {
        // Taken before the splice, after which the iterator belongs to the other list.
        const auto next = std::next(it);
        // Strictly above: with aboveStep 5, generation 6 goes and 5 stays.
        if (it->Slot == slot && it->Generation > aboveStep) forgotten->splice(forgotten->end(), edits, it);
        it = next;
    }
    // Redo can still reach them if the step that forgot them is abandoned.
    if (!forgotten->empty()) KeepForAbandonedStep([forgotten] { edits.splice(edits.end(), *forgotten); });
}
