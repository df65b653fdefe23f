// The program's own screen cursors, drawn at run time and looked up by their
// resource names ("CURSOR1" .. "CURSOR13", no "CURSOR4"); the drawing window
// picks them by screen-cursor number.
#pragma once
#include <array>
#include <QCursor>
#include "platform/programstate.h"

// The cursor of a resource name; the arrow for an unknown name.
QCursor LoadCursorResource(const char* name);

// Screen cursors by number, 1..12 (element 0 unused).
inline std::array<QCursor, 13> ScreenCursors;

// A cursor is copied only once the application exists: the reset makes the
// start values anew instead of keeping a copy.
KEEP_START_WITH(ScreenCursors, [] { ScreenCursors = {}; });
