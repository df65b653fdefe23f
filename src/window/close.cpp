// Closing a drawing window: a changed drawing is offered for saving with the
// writer its extension calls for; the close gives the slot back.
#include <QCloseEvent>
#include <QTimer>
#include "state/appstate.h"
#include "state/requests.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "state/mainwindow.h"
#include "state/env_settings.h"
#include "platform/dialogs.h"
#include "state/macro_settings.h"
#include "platform/guard.h"
#include "dialogs/kankyodlg.h"
#include "window/mdichild.h"

namespace {

// The window's slot while it holds a drawing, or 0; CurrentDrawing becomes it when it does.
uint8_t openSlotOf(TMDIChild& window) {
    const uint8_t d = window.Slot();
    if (d < 1 || d > MaxDrawings || DrawingPath[d].empty()) return 0;
    return window.SelectOwnDrawing();
}

}  // namespace

bool TMDIChild::FormCloseQuery() {
    // The outside program's results come back into this drawing.
    if (ExternalProgramRunning) return false;
    const uint8_t d = openSlotOf(*this);
    if (d == 0 || DrawingModified[d] == 0) return true;
    // No request is served while the question is open.
    const bool ticking = Timer1->isActive();
    Timer1->stop();
    bool canClose = false;
    switch (MessageDlg(DrawingPath[d] + "は変更されています。保存しますか?", mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A cancelled dialog or a failed save keeps the window, so nothing is lost.
        canClose = TheMainWindow() && TheMainWindow()->SaveDrawingBeforeClose(d);
        break;
    case mrNo:
        DrawingStep[d] = 0;
        DrawingModified[d] = 0;
        canClose = true;
        break;
    default:
        break;
    }
    if (!canClose && ticking) Timer1->start();
    return canClose;
}

void TMDIChild::FormClose() {
    // Its environment dialog goes with it, as its Cancel does.
    if (kankyodlg && kankyodlg->Opener() == this) kankyodlg->Button2Click();
    const uint8_t before = CurrentDrawing;
    const uint8_t d = openSlotOf(*this);
    if (d != 0) ReleaseDrawingSlot(d);
    // The 3D view lets go of the drawing whose records are now freed.
    if (d != 0 && D3ViewDrawing == d) {
        D3ViewDrawing = 0;
        D3ViewDirty = 1;
        Repaint3DView();
    }
    // The slot may be taken again while this window is still being deleted.
    slot_ = 0;
    CurrentDrawing = d == before ? 0 : before;
}

void TMDIChild::closeEvent(QCloseEvent* e) {
    // A query that fails keeps the window open, as a refusal does.
    if (!RunGuarded(false, [this] { return FormCloseQuery(); })) {
        e->ignore();
        return;
    }
    Timer1->stop();
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}
