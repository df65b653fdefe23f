// The print command and the printer set-up of the File menu.
#include "app/mainform.h"
#include "dialogs/printyousidlg.h"
#include "output/print_settings.h"
#include "output/printdrawing.h"
#include "platform/dialogs.h"

void TMainForm::N3Click() { PrinterSetupDialog(); }

// The dialog's OK chooses the print-area pick; Cancel leaves the tool and
// its started step as they were.
void TMainForm::Print1Click() {
    PrinterPaperRefresh = 0;
    if (!printyousiDlg) printyousiDlg = new TprintyousiDlg(this);
    ShowModal(printyousiDlg);
}

bool TMainForm::PrintDrawing(const std::string& document) { return ::PrintDrawing(document); }
