// The keys the environment dialog gives reach the main window's own menus at
// once through this hook, which the main window sets when it is made.
#pragma once
#include "platform/programstate.h"

// Menu m, item i, sub-command s of the main window takes its key from the
// shortcut table now; nullptr while there is no main window.
inline void (*ApplyMainWindowShortCut)(int m, int i, int s) = nullptr;
KEEP_START_VALUE(ApplyMainWindowShortCut);
