// What the edit commands do with what they picked: the previews of the
// pointer move while a drag runs, and the carry-outs of the release. Each
// command's preview and carry-out live together (src/tools/edit/), so that
// the release erases a preview with the function that drew it.
#pragma once
#include "input/releaseparts.h"
#include "input/tooltable.h"
#include "platform/shiftstate.h"

class TMDIChild;

// The pointer move's pieces, in the order EditDragPreviews runs them; each
// tests its own conditions and none ends the move.
void ScaleDragPreview(TMDIChild& window, int X, int Y);          // tools/edit/scale.cpp
void EditDragAnchor(TMDIChild& window, int X, int Y);            // input/editdrag_anchor.cpp
void MoveDragPreview(TMDIChild& window, TShiftState shift, int X, int Y);   // tools/edit/move.cpp
void StretchDragPreview(TMDIChild& window, int X, int Y);        // tools/edit/stretch.cpp
void RotateDragPreview(TMDIChild& window, int X, int Y);         // tools/edit/rotate.cpp
// The main window's title without the turn's angle, as before the drag showed
// it: at the end of the rotate command and at a tool switch.
void TakeAngleOutOfTitle();
void SelectionStrokePreview(TMDIChild& window, int X, int Y);    // input/select_preview.cpp

// The release's carry-outs, in the order ReleaseCarryOuts runs them.
ReleaseFlow MirrorCarryOut(TMDIChild& window, const ToolEvent& event);     // tools/edit/mirror.cpp
ReleaseFlow MoveCarryOut(TMDIChild& window, const ToolEvent& event);       // move, copy, rotate
ReleaseFlow ScaleCarryOut(TMDIChild& window, const ToolEvent& event);
// Another drawing, the Z direction, figure registration and delete.
ReleaseFlow HandOverCarryOuts(TMDIChild& window, const ToolEvent& event);  // tools/edit/handover.cpp
ReleaseFlow StretchCarryOut(TMDIChild& window, const ToolEvent& event);
