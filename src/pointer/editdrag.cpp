// The edit drags' previews on the pointer move and their carry-outs on the
// release, in their fixed order.
#include "pointer/moveparts.h"
#include "tools/edit/edit_drags.h"

void EditDragPreviews(DrawingWindowBase& w, TShiftState shift, int X, int Y) {
    ScaleDragPreview(w, X, Y);
    EditDragAnchor(w, X, Y);
    MoveDragPreview(w, shift, X, Y);
    StretchDragPreview(w, X, Y);
    RotateDragPreview(w, X, Y);
    SelectionStrokePreview(w, X, Y);
}

ReleaseFlow ReleaseCarryOuts(DrawingWindowBase& w, const ToolEvent& e) {
    for (auto carryOut : {MirrorCarryOut, MoveCarryOut, ScaleCarryOut, HandOverCarryOuts, StretchCarryOut})
        if (carryOut(w, e) == ReleaseFlow::End) return ReleaseFlow::End;
    return ReleaseFlow::Continue;
}
