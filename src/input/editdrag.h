// The parts of the edit drags that are no command's own: where a drag is
// anchored, and the strokes of a selection drawn while the pointer moves.
// The commands' previews and carry-outs are in tools/edit/edit_drags.h.
#pragma once
#include "input/releaseparts.h"
#include "state/tooltable.h"
#include "platform/shiftstate.h"

class DrawingWindowBase;

void EditDragAnchor(DrawingWindowBase& window, int X, int Y);            // input/editdrag_anchor.cpp
void SelectionStrokePreview(DrawingWindowBase& window, int X, int Y);    // input/select_preview.cpp
// The drag of the current command draws the selection window.
bool SelectionWindowShown();
