// What the commands a right press finishes share: the live picked entities
// they work on, the records of their one in-place edit, and the end of their
// selection.
#pragma once
#include <cstdint>
#include <vector>

struct TDrawEntity;
struct TInPlaceEdit;

// The live picked entities of drawing d, in list order.
std::vector<TDrawEntity*> LivePickedEntities(uint8_t d);
// Records gone with the edit: their states kept, then emptied in place (no
// kind, no generation), so undo gives them back where they stood.
void RetireInPlace(TInPlaceEdit& edit, const std::vector<TDrawEntity*>& records);
// A new record of the current drawing made from `fields`, at the end of its
// list or at its head.
TDrawEntity* AddRecord(const TDrawEntity& fields, bool atHead = false);
// The command's selection is over; it picks anew.
void EndPickedSelection();
