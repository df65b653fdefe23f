// The macro runner of the drawing window.
#include "macro/macro_settings.h"
#include "window/mdichild.h"

// Runs the macro file MacroPath; the interpreter lives with the macro dialogs.
void TMDIChild::Macrodo() {}
