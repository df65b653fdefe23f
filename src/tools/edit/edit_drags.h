// What the edit commands do with what they picked: the previews of the
// pointer move while a drag runs, and the carry-outs of the release. Each
// command's preview and carry-out live together, so that the release erases
// a preview with the function that drew it.
#pragma once
#include "input/editdrag.h"

// The pointer move's pieces, in the order EditDragPreviews runs them; each
// tests its own conditions and none ends the move.
void ScaleDragPreview(DrawingWindowBase& window, int X, int Y);          // scale.cpp
void MoveDragPreview(DrawingWindowBase& window, TShiftState shift, int X, int Y);   // move.cpp
void StretchDragPreview(DrawingWindowBase& window, int X, int Y);        // stretch.cpp
void RotateDragPreview(DrawingWindowBase& window, int X, int Y);         // rotate.cpp
// The main window's title without the turn's angle, as before the drag showed
// it: at the end of the rotate command and at a tool switch.
void TakeAngleOutOfTitle();

// The release's carry-outs, in the order ReleaseCarryOuts runs them.
ReleaseFlow MirrorCarryOut(DrawingWindowBase& window, const ToolEvent& event);     // mirror.cpp
ReleaseFlow MoveCarryOut(DrawingWindowBase& window, const ToolEvent& event);       // move, copy, rotate
ReleaseFlow ScaleCarryOut(DrawingWindowBase& window, const ToolEvent& event);
// Another drawing, the Z direction, figure registration and delete.
ReleaseFlow HandOverCarryOuts(DrawingWindowBase& window, const ToolEvent& event);  // handover.cpp
ReleaseFlow StretchCarryOut(DrawingWindowBase& window, const ToolEvent& event);
