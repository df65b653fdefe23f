/*
 * Small shared steps of the selection release: marking picked entities, renewing work lists,
 * colouring memo lines and closing the release.
 */
#include "input/selectparts.h"
#include <string>
#include "input/macro_lines.h"
#include "input/macromemo.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"

void SelectShapeMember(TDrawEntity& e) {
    SelectEntity(e);
    // A cut-out window's piece keeps its mark, by which it goes with the command.
    if (e.Kind != ekText && e.WorkMark != TemporaryRecordMark) e.WorkMark = e.Step;
}

// Taken by reference, so the caller's own pointer moves to the new list; other copies of the old
// one go stale.
void EmptyBuffer(TDList*& buffer) {
    FreeFigureList(buffer);
    buffer = TDList::Init();
}

// Does nothing without a memo; the colon keeps shape 1 ("1:") from matching lines that begin
// "12:".
void MarkMacroLinesOfShape(DrawingWindowBase& window, int32_t shapeNo) {
    if (!window.MacroMemo) return;
    CatchUpMacroMemo(*window.MacroMemo);
    MarkMacroMemoLines(*window.MacroMemo, std::to_string(shapeNo) + ":", 0x0000FF);
}

// The release point becomes the new PressPoint, and the flags are set before the redraw.
ReleaseFlow EndSelectionRelease(DrawingWindowBase& window, const ToolEvent& event) {
    PressPoint = TPoint{event.x, event.y};
    ToolBusyFlag = 0;
    SelectionStepTaken = 1;
    PickHit = 0;
    window.ImageDraw2();
    return ReleaseFlow::Continue;
}
