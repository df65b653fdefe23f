// Operations that change records in place instead of adding new ones (delete
// all, text replace) are a generation of their own like any other: each keeps
// its records' state before and after, so undo and redo swap the two.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "store/dlist.h"

struct TDrawEntity;

struct TInPlaceEdit {
    uint8_t Slot = 0;
    int32_t Generation = 0;
    bool Undone = false;
    // The lists the records were in: a record is only touched when a walk of
    // its drawing's current list reaches it, so a closed drawing is never followed.
    const TDList* Entities = nullptr;
    const TDList* Bitmaps = nullptr;
    const TDList* Metafiles = nullptr;
    struct StepChange { int32_t before, after; };
    struct TextChange { std::string before, after; };
    std::map<const void*, StepChange> Steps;           // entity, bitmap or metafile item
    std::map<const TDrawEntity*, TextChange> Texts;
};

// Starts an in-place operation on the current drawing: a new generation
// (BeginDrawingOperation) and an empty edit to fill.
TInPlaceEdit& BeginInPlaceEdit();
// The edit that made that generation of the drawing, nullptr when none did.
TInPlaceEdit* InPlaceEditAt(uint8_t slot, int32_t generation);
// Puts the records of `edit` into their state before (or after) it.
void ApplyInPlaceEdit(const TInPlaceEdit& edit, bool after);
// Forgets one edit, or every edit of a drawing that is not live any more:
// generations above `aboveStep` (undone, then overwritten by a new operation).
void ForgetInPlaceEdit(const TInPlaceEdit* edit);
void ForgetInPlaceEdits(uint8_t slot, int32_t aboveStep);
