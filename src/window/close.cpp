// Closing a drawing window: a changed drawing is offered for saving with the
// writer its extension calls for; the close gives the slot back.
#include <QCloseEvent>
#include <QTimer>
#include "app/appstate.h"
#include "app/drawings.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "dialogs/env_settings.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "window/mdichild.h"

namespace {

// The slot whose caption this is, or 0; CurrentDrawing becomes it when found.
uint8_t slotOf(const std::string& caption) {
    const uint8_t before = CurrentDrawing;
    CurrentDrawing = 0;
    SelectDrawingByCaption(caption);
    const uint8_t d = CurrentDrawing;
    if (d == 0) CurrentDrawing = before;
    return d >= 1 && d <= MaxDrawings && !DrawingPath[d].empty() ? d : 0;
}

// Saves drawing d (CurrentDrawing) by its extension, or through the Save As
// dialog. True only when the drawing was written.
bool saveBeforeClose(TMainForm& form, uint8_t d) {
    // The writers take the working view; it may belong to another window.
    if (DrawingScale[d] > 0 && DrawingPaperHeight[d] > 0 && DrawingPaperWidth[d] > 0) LoadWorkingView(d);
    const std::string path = DrawingPath[d];
    const auto format = FormatOfExtension(path);
    using F = FileFormat;
    if (format == F::Qls || (OverwriteForeignFiles && (format == F::Dxf || format == F::Jwc))) {
        CurrentFileName = path;
        return WriteFileOfFormat(form, *format);
    }
    FileDialogOptions o;
    const std::vector<FileFormat> formats = SaveFormats();
    o.filter = FilterOf(formats);
    o.filterIndex = 1;
    o.defaultExt = "QLS";
    o.initialDir = FixedStartFolder();
    const FileChoice choice = ChooseFileToSave(o);
    if (choice.files.empty()) return false;
    CurrentFileName = choice.files.front();
    switch (choice.filterIndex) {
    case 1: return form.SaveDrawingFile();
    case 2: return form.SaveDxfFile();
    case 3: return form.SaveJwcFile();
    default: return false;   // no writer of its own at close
    }
}

}  // namespace

bool TMDIChild::FormCloseQuery() {
    const uint8_t d = slotOf(Caption());
    if (d == 0 || DrawingModified[d] == 0) return true;
    // No request is served while the question is open.
    const bool ticking = Timer1->isActive();
    Timer1->stop();
    bool canClose = false;
    switch (MessageDlg(DrawingPath[d] + "は変更されています。保存しますか?", mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A cancelled dialog or a failed save keeps the window, so nothing is lost.
        canClose = MainForm && saveBeforeClose(*MainForm, d);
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
    const uint8_t d = slotOf(Caption());
    if (d != 0) ReleaseDrawingSlot(d);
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
