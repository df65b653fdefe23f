// The release that prepares the transfer of a selection to another drawing
// (commands 8 move and 9 copy): the commit keeps the selection and its base
// point, and the drawing's paint box goes into drag mode, so that the next
// left press drags the selection (paste/transfer.cpp takes the drop).
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/dragstate.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "platform/transferdrag.h"
#include "render/renderstate.h"
#include "tools/edit/copies.h"
#include "tools/edit/handover.h"
#include "tools/edit/movedrag.h"
#include "state/drawingwindow.h"

ReleaseFlow TransferCarryOut(DrawingWindowBase& w, const ToolEvent& e) {
    const bool move = EditCommand == ecMoveToDrawing;
    if (ToolMode != tmEditCommand || (!move && EditCommand != ecCopyToDrawing) || !SelectionDone || EditPicked)
        return ReleaseFlow::Continue;
    if (e.button == Qt::RightButton) {
        CommitEditSelection(w, e);
        if (!EditPicked) return ReleaseFlow::End;   // nothing was selected
        SetStatusText(move ? "移動元図面から移動先図面の移動先原点まで左ボタンを押したままドラッグしてください。"
                           : "複写元図面から複写先図面の複写先原点まで左ボタンを押したままドラッグしてください。");
        SetTransferDragAutomatic(w.image1, true);
        return ReleaseFlow::End;
    }
    // Another release takes the middle of its press and itself as the base
    // point, in drawing units like every other pixel, and the drag takes the
    // selection as it stands now.
    const long double s = GroupScale[CurrentGroup & 15];
    MoveBaseX = PixelToDrawingX((PressPoint.x + (long double)e.x) / 2, s);
    MoveBaseY = PixelToDrawingY((PressPoint.y + (long double)e.y) / 2, s);
    KeepSelectionForUndo(CurrentDrawing, UndoCopyMarks::ClearUnselected);
    DropTransferDone = 0;
    SetTransferDragAutomatic(w.image1, true);
    return ReleaseFlow::Continue;
}
