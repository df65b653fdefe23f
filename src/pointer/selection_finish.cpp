#include "state/editstate.h"
#include "pointer/selection_finish.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"
#include "tools/polygons/triangle_area.h"

void StartTriangleTable(DrawingWindowBase& window) { StartTriangleTablePlacing(window); }

// A right press before the cutting shape's first point ends the cut-out: the
// command is back with nothing picked.
void CancelCutOutDrawing(DrawingWindowBase& window) {
    EditCommand = EditCommand2;
    EditCommand2 = ecNone;
    ToolMode = tmEditCommand;
    window.ImageErase();
    DeselectAll(CurrentDrawing);
    window.ImageDraw2();
}

// The right press that confirms a selection: the command goes on to its base
// point, or the text sizes open their dialog over the selection.
void FinishEditSelection(DrawingWindowBase& window) {
    if (EditCommand == ecCopy && ContinuousInput) ContinuousCopyActive = 1;
    if (EditCommand == ecTextSize) {
        MenuForm(TextchangeDlg, true, window.Widget())->show();
        SelectionDone = EditPicked = SelectionClickPending = 0;
        return;
    }
    ToolBusyFlag = SelectionDone = 1;
    SelectionClickPending = 0;
    CommandUndoDone = 0;
}
