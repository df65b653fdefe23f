#include "input/editstate.h"
#include "input/rightpress.h"
#include "input/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "window/mdichild.h"
#include "window/undo.h"

// Not built yet: the press only tests when they apply.
void StartTriangleTable(TMDIChild&) {}
void FinishDrawOrder(TMDIChild&, Qt::MouseButton) {}
void CancelCutOutDrawing(TMDIChild&) {}

// The right press that confirms a selection: the command goes on to its base
// point, or the text sizes open their dialog over the selection.
void FinishEditSelection(TMDIChild& window) {
    if (EditCommand == ecCopy && ContinuousInput) ContinuousCopyActive = 1;
    if (EditCommand == ecTextSize) {
        MenuForm(TextchangeDlg, true, &window)->show();
        SelectionDone = EditPicked = SelectionClickPending = 0;
        return;
    }
    ToolBusyFlag = SelectionDone = 1;
    SelectionClickPending = 0;
    CommandUndoDone = 0;
}
