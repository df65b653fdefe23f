#include "state/mainwindow.h"
#include <QStatusTipEvent>
#include <filesystem>
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "state/appstate.h"
#include "state/drawingwindow.h"
#include "state/overlays.h"
#include "state/requests.h"
#include "platform/paintbox.h"
#include "store/drawings.h"

namespace {
// A file dialog with no start folder of its own starts beside the drawing in
// front; an untitled one names no folder.
std::string activeDrawingFolder() {
    const MainWindow* m = TheMainWindow();
    const DrawingWindowBase* w = m ? m->ActiveDrawingWindow() : nullptr;
    const uint8_t d = w ? w->Slot() : 0;
    if (d < 1 || d > MaxDrawings) return {};
    const std::filesystem::path path(DrawingPath[d]);
    return path.is_absolute() ? path.parent_path().string() : std::string();
}
[[maybe_unused]] const bool startFolderHooked = (SetStartFolderHook(activeDrawingFolder), true);
}  // namespace

int ScreenWidthInUse() { return ScreenWidthOverride > 0 ? ScreenWidthOverride : ScreenWidth(); }
int ScreenHeightInUse() { return ScreenHeightOverride > 0 ? ScreenHeightOverride : ScreenHeight(); }

void SetStatusText(const std::string& text) {
    StatusTextHeld = 0;
    if (MainWindow* m = TheMainWindow()) m->SetStatusPanel(1, text);
}

void SetStatusTextNow(const std::string& text) {
    SetStatusText(text);
    if (MainWindow* m = TheMainWindow()) m->RepaintStatusPanel(1);
}

void HoldStatusText() { StatusTextHeld = 1; }

void SetStatusPrompt(const std::string& text) {
    if (!StatusTextHeld) SetStatusText(text);
}

std::string StatusText() {
    const MainWindow* m = TheMainWindow();
    return m ? m->StatusPanel(1) : std::string();
}

bool HintToStatusPanel(QEvent* e) {
    if (e->type() != QEvent::StatusTip) return false;
    if (MainWindow* m = TheMainWindow()) m->SetStatusPanel(0, static_cast<QStatusTipEvent*>(e)->tip().toStdString());
    return true;
}

void TakeOverlaysOffScreen() {
    PreviewOffScreen = CrosshairOffScreen = OverlaysTakenOff = PreviewTakenOff = 1;
    MainWindow* m = TheMainWindow();
    DrawingWindowBase* w = m ? m->ActiveDrawingWindow() : nullptr;
    if (!w || !w->image1) return;
    // The back image shows through again, without the owner's paint.
    w->image1->Invalidate();
    w->image1->Image();
}
