// The macro runner of the drawing window.
#include "state/macro_settings.h"
#include "state/drawingwindow.h"

// Runs the macro file MacroPath; the interpreter lives with the macro dialogs.
void DrawingWindowBase::Macrodo() {}
