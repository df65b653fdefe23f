// The print command and the printer set-up of the File menu.
#include "app/mainform.h"
#include "dialogs/printyousidlg.h"
#include "output/print_settings.h"
#include "output/printdrawing.h"
#include "platform/dialogs.h"
#include "state/toolstate.h"
#include "store/drawings.h"

void TMainForm::N3Click() { PrinterSetupDialog(); }

void TMainForm::Print1Click() {
    ToolMode = tmPrintAreaPick;
    PrinterPaperRefresh = 0;
    if (!printyousiDlg) printyousiDlg = new TprintyousiDlg(this);
    // Cancel leaves the pick chosen: a click then only asks again.
    ShowModal(printyousiDlg);
    PrintDrawingSlot = CurrentDrawing;
    PrintOriginX = 0;
    PrintOriginY = 0;
    EditCommand = 0;
}

bool TMainForm::PrintDrawing() { return ::PrintDrawing(); }
