// The drawing window's undo of in-place edits.
#pragma once
#include <cstdint>
#include "state/undostate.h"

// Takes back the drawing's newest generation when an in-place operation
// (delete all, text replace) made it; false otherwise.
bool UndoInPlaceEdit(uint8_t d);
