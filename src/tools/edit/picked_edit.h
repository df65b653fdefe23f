// What the commands a right press finishes share: the live picked entities
// they work on, the records of their one in-place edit, and the end of their
// selection.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

class DrawingWindowBase;
struct TDrawEntity;
struct TInPlaceEdit;

// The live picked entities of drawing d, in list order. `alone`, when given,
// tells whether they are all the erase and the draw would touch, each with
// its look inside its own box (LookWithinOwnBox) and every figure picked
// whole or not at all: then DamageBeforeChange and RepairChangedBoxes serve.
std::vector<TDrawEntity*> LivePickedEntities(uint8_t d, bool* alone = nullptr);
// Records gone with the edit: their states kept, then emptied in place (no
// kind, no generation), so undo gives them back where they stood.
void RetireInPlace(TInPlaceEdit& edit, const std::vector<TDrawEntity*>& records);
// A new record of the current drawing made from `fields`, at the end of its
// list or at its head.
TDrawEntity* AddRecord(const TDrawEntity& fields, bool atHead = false);
// The command's selection is over; it picks anew.
void EndPickedSelection();

// A record whose look lies in its screen box, picked or not: a single line,
// or an edge of an unfilled figure (whose outline takes the pen of its
// closing edge: the figure's edges go together).
bool LookWithinOwnBox(const TDrawEntity& e);
// The screen step of a command whose marked records all pass that test and
// are picked, nothing else waiting to be drawn: the boxes of what goes or
// changes are kept as damage before the change (RepairChangedBoxes after
// it), and one repair draws them as a repaint does. Painting each over and
// drawing it again would only put pixels inside that damage for the repair
// to lay anew.
void DamageBeforeChange(DrawingWindowBase& w, std::span<TDrawEntity* const> records);
// After the change: the new places of `records` as damage, their draw marks
// taken, and the repair.
void RepairChangedBoxes(DrawingWindowBase& w, std::span<TDrawEntity* const> records);
