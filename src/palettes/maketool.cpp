#include "palettes/maketool.h"
#include "state/palette_settings.h"

// A dialog border: fixed size, no resizing frame.
TMakeTool::TMakeTool(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("MakeTool");
}

void TMakeTool::SetBorderless(bool borderless) {
    if (borderless == Borderless()) return;
    // Changing the flags hides the window; the caller shows it again.
    const Qt::WindowFlags dialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(borderless ? Qt::Tool | Qt::FramelessWindowHint : dialog);
}

bool TMakeTool::Borderless() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }

TMakeTool::~TMakeTool() {
    if (MakeTool == this) {
        MakeTool = nullptr;
        MakeToolOpen = 0;
    }
}

// MakeToolOpen follows the editor on the screen.
void TMakeTool::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    MakeToolOpen = 1;
}

void TMakeTool::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    MakeToolOpen = 0;
}
