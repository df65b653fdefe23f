#include "state/mainwindow.h"
#include <QStatusTipEvent>
#include "platform/screen.h"
#include "state/appstate.h"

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
