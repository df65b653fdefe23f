/*
 * Copies what an edit command is about to change and retires the pieces a cut-out window made.
 * CopyBuffer takes the entities and the BatchSlot list the pictures; both are emptied first, so
 * they hold one selection at a time. CopyCarryOut retires the pieces, then builds its copies from
 * CopyBuffer and has each pass through here for a fill picture.
 */
#include "tools/edit/copies.h"
#include "input/selectparts.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "store/step_journal.h"
#include "render/erase.h"

namespace {

template <typename Item> void duplicateFillPictures(TDList* list, int32_t from, int32_t to, uint8_t d, int32_t step) {
    for (Item& item : RecordsOf<Item>(list)) {
        // The walk reaches the duplicates too; they carry the new number.
        if (item.TileMode == 0 || item.PictureId != from || !EntityLive(item.Step, d)) continue;
        Item* copy = Item::Init(nullptr, item);
        copy->Step = step;
        copy->PictureId = to;
        // Only an item type that has an EditMark field gets its marks reset; for another type the
        // line drops out at compile time.
        if constexpr (requires { copy->EditMark; }) copy->Picked = copy->EditMark = 0;
        list->Append(copy);
    }
}

}  // namespace

int32_t KeepSelectionForUndo(uint8_t d, UndoCopyMarks marks, std::vector<TDrawEntity*>* kept) {
    EmptyBuffer(CopyBuffer);
    const bool clear = marks == UndoCopyMarks::ClearUnselected;
    int32_t copies = 0;
    // What the walk acts on is marked: selected, or a colour kept.
    for (TDrawEntity* noted : NotedEntitiesOf(d)) {
        TDrawEntity& e = *noted;
        if (!IsSelected(e)) {
            // Written only where it changes: most records are left untouched.
            if (clear && e.SavedColour != 0 && EntityLive(e.Step, d)) e.SavedColour = 0;
            continue;
        }
        if (!EntityLive(e.Step, d)) continue;
        auto* c = new TFigureEntity(FigureCopyOf(e));
        if (!clear) c->WorkMark = 0;
        CopyBuffer->Add(c);
        if (kept) kept->push_back(&e);
        ++copies;
    }
    return copies;
}

void KeepPickedPicturesForUndo(uint8_t d) {
    // A reference to the slot itself, so the new list takes the place of the freed one there.
    TDList*& held = DrawingBitmaps[BatchSlot];
    FreeBitmapItemList(held);
    held = TDList::Init();
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (b.Picked != 1 || !EntityLive(b.Step, d)) continue;
        TBitmapItem* c = TBitmapItem::Init(nullptr, b);
        c->EditMark = 0;
        held->Add(c);
    }
}

void GiveCopyItsOwnFillPicture(uint8_t d, TDrawEntity& copy, int32_t step) {
    // Edges numbered below zero leave here, so a face with edges -1, -2, -3 and 4 takes one new
    // picture number, at edge 4.
    if (copy.Kind < ekFilledEdge || copy.Kind > ekFilledArc || copy.PolyIndex <= 0 || copy.BrushStyle >= 2) return;
    // With the counter at 7 and an old number 3, the copy gets 8 and the pictures numbered 3 are
    // duplicated as 8.
    const int32_t from = copy.FillColour, to = ++DrawingPictureCounter[d];
    copy.FillColour = to;
    if (copy.BrushStyle == 0) duplicateFillPictures<TBitmapItem>(DrawingBitmaps[d], from, to, d, step);
    else duplicateFillPictures<TMetafileItem>(DrawingMetafiles[d], from, to, d, step);
}

void RetireCutOutPiece(DrawingWindowBase& w, uint8_t d, TDrawEntity& e) {
    if (MarkedForErase(e)) return RetireForGood(d, e);
    RecordEntityDamage(w, e);
    ReshapeChainPiece(w, e, [&] { RetireForGood(d, e); });
}

void RetireCutOutPieces(DrawingWindowBase& w, uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        // This reset stands ahead of the mark and generation tests, so it reaches records that the
        // next line passes over.
        if (e.DrawState == -3) e.DrawState = -1;
        if (e.WorkMark == TemporaryRecordMark && e.Step > 0) RetireCutOutPiece(w, d, e);
    }
}
