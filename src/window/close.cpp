// Closing a drawing window: a changed drawing is offered for saving with the
// writer its extension calls for; the close gives the slot back.
#include <QCloseEvent>
#include <QTimer>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/filemenu.h"
#include "state/mainwindow.h"
#include "state/env_settings.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "window/mdichild.h"

namespace {

// The window's slot while it holds a drawing, or 0; CurrentDrawing becomes it when it does.
uint8_t openSlotOf(TMDIChild& window) {
    const uint8_t d = window.Slot();
    if (d < 1 || d > MaxDrawings || DrawingPath[d].empty()) return 0;
    return window.SelectOwnDrawing();
}

// Saves drawing d (CurrentDrawing) by its extension, or through the Save As
// dialog. True only when the drawing was written.
bool saveBeforeClose(uint8_t d) {
    // The writers take the working view; it may belong to another window.
    if (DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0) LoadWorkingView(d);
    const std::string path = DrawingPath[d];
    const auto format = FormatOfExtension(path);
    using F = FileFormat;
    if (format == F::Qls || (OverwriteForeignFiles && (format == F::Dxf || format == F::Jwc)))
        return WriteFileOfFormat(*format, d, path);
    FileDialogOptions o;
    const std::vector<FileFormat> formats = SaveFormats();
    o.filter = FilterOf(formats);
    o.filterIndex = 1;
    o.defaultExt = "QLS";
    o.initialDir = FixedStartFolder();
    const FileChoice choice = ChooseFileToSave(o);
    if (choice.files.empty()) return false;
    switch (choice.filterIndex) {
    case 1: return WriteFileOfFormat(F::Qls, d, choice.files.front());
    case 2: return WriteFileOfFormat(F::Dxf, d, choice.files.front());
    case 3: return WriteFileOfFormat(F::Jwc, d, choice.files.front());
    default: return false;   // no writer of its own at close
    }
}

}  // namespace

bool TMDIChild::FormCloseQuery() {
    const uint8_t d = openSlotOf(*this);
    if (d == 0 || DrawingModified[d] == 0) return true;
    // No request is served while the question is open.
    const bool ticking = Timer1->isActive();
    Timer1->stop();
    bool canClose = false;
    switch (MessageDlg(DrawingPath[d] + "は変更されています。保存しますか?", mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A cancelled dialog or a failed save keeps the window, so nothing is lost.
        canClose = TheMainWindow() && saveBeforeClose(d);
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
    const uint8_t before = CurrentDrawing;
    const uint8_t d = openSlotOf(*this);
    if (d != 0) ReleaseDrawingSlot(d);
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
