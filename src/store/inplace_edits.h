// Operations that change records in place instead of adding new ones (delete
// all, text replace, the edit commands that move, turn, mirror, scale,
// stretch or delete a selection) are a generation of their own like any
// other: each keeps its records' state before and after, so undo and redo
// swap the two whenever they come, whatever tool is chosen in between.
#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>
#include "store/dlist.h"
#include "store/entities.h"

struct TInPlaceEdit {
    uint8_t Slot = 0;
    int32_t Generation = 0;
    bool Undone = false;
    // The edit command whose carry-out made the edit (0: a menu operation,
    // ToolsOwnEdit: a drawing tool); that command's own undo takes it back
    // while the command is current.
    int32_t Command = 0;
    // The lists the records were in: a record is only touched while its
    // drawing still has these lists, so a closed drawing is never followed.
    const TDList* Entities = nullptr;
    const TDList* Bitmaps = nullptr;
    const TDList* Metafiles = nullptr;
    struct StepChange { int32_t before, after; };
    struct TextChange { std::string before, after; };
    std::map<const void*, StepChange> Steps;           // entity, bitmap or metafile item
    std::map<const TDrawEntity*, TextChange> Texts;
    // Whole records, pictures included, without their work and pick marks:
    // each record's other state, the one before the edit while it stands and
    // the one after it while it is undone; undo and redo swap the two.
    template <typename T> struct State { T* record; T other; };
    std::vector<State<TDrawEntity>> EntityStates;
    std::vector<State<TBitmapItem>> BitmapStates;
    std::vector<State<TMetafileItem>> MetafileStates;
};

// Starts an in-place operation on the current drawing: a new generation
// (BeginDrawingOperation) and an empty edit to fill.
TInPlaceEdit& BeginInPlaceEdit(int32_t command = 0);
// The edit of a generation of the current drawing, made when it has none:
// for a step that has begun its generation for new records and also changes
// records the drawing already holds.
TInPlaceEdit& InPlaceEditOfGeneration(int32_t generation, int32_t command);
// A drawing tool's change to records it drew before, which the general undo
// step takes back with the tool's new records.
inline constexpr int32_t ToolsOwnEdit = -1;
// The newest generation of a drawing that an edit made, 0 when none.
int32_t NewestInPlaceEditGeneration(uint8_t slot);
// A record as it is now, before the edit changes it (each of `records` at
// once, the room for them taken first).
void KeepStateBefore(TInPlaceEdit& edit, TDrawEntity& e);
void KeepStateBefore(TInPlaceEdit& edit, TBitmapItem& b);
void KeepStateBefore(TInPlaceEdit& edit, TMetafileItem& m);
void KeepStatesBefore(TInPlaceEdit& edit, std::span<TDrawEntity* const> records);
// The edit that made that generation of the drawing, nullptr when none did.
TInPlaceEdit* InPlaceEditAt(uint8_t slot, int32_t generation);
// Puts the records of `edit`, which stands (is undone), into their state
// before (after) it; a record put back is unpicked and waits to be drawn.
void ApplyInPlaceEdit(TInPlaceEdit& edit, bool after);
// Forgets one edit, or every edit of a drawing that is not live any more:
// generations above `aboveStep` (undone, then overwritten by a new operation).
void ForgetInPlaceEdit(const TInPlaceEdit* edit);
void ForgetInPlaceEdits(uint8_t slot, int32_t aboveStep);

// The states the edits of a drawing keep of its records, and the deleted
// records they can bring back: a change no undo takes back (a change of
// origin) is made in them too, so that no later undo or redo brings back a
// record from before it.
struct KeptRecordStates {
    std::vector<TDrawEntity*> entities;
    std::vector<TBitmapItem*> bitmaps;
    std::vector<TMetafileItem*> metafiles;
};
KeptRecordStates KeptStatesOf(uint8_t slot);

// The records the edits of a drawing still open name, which an undo or redo
// may change or bring back, in address order.
std::vector<const void*> RecordsNamedByEdits(uint8_t slot);

// A record without its work and pick marks: its own colour, no saved
// colour, no work mark, drawn; a picture neither picked nor marked.
TDrawEntity WithoutMarks(const TDrawEntity& e);
TBitmapItem WithoutMarks(const TBitmapItem& b);
