#include "palettes/maketool.h"
#include "palettes/palette_settings.h"

// A dialog border: fixed size, no resizing frame.
TMakeTool::TMakeTool(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("MakeTool");
}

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
