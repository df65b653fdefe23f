// The program's own screen cursors, drawn at run time and looked up by their
// resource names ("CURSOR1" .. "CURSOR13", no "CURSOR4"); the drawing window
// picks them by screen-cursor number.
#pragma once
#include <array>
#include <QCursor>
#include "platform/programstate.h"

// Screen cursor numbers below 1: the default and the standard shapes.
inline constexpr int crDefault = 0, crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                     crHourGlass = -11;
// The four sizing cursors, which the pointer handlers show over a frame's edges.
constexpr bool IsSizingCursor(int number) { return number <= crSizeNESW && number >= crSizeWE; }

// The cursor of a resource name; the arrow for an unknown name.
QCursor LoadCursorResource(const char* name);

// Screen cursors by number, 1..12 (element 0 unused).
inline std::array<QCursor, 13> ScreenCursors;

// Shows screen cursor `number` over the whole program: crDefault gives each
// control its own cursor back, 1..12 are ScreenCursors, an unknown number is
// the arrow.
void ShowScreenCursor(int number);

// A cursor is copied only once the application exists: the reset makes the
// start values anew instead of keeping a copy.
KEEP_START_WITH(ScreenCursors, [] { ScreenCursors = {}; });

// The screen pointer as the program reads and moves it. A display that
// refuses the move leaves the pointer where it was; the callers carry on
// from the point they computed. Tests set PointerFaked and read FakePointer.
QPoint PointerScreenPos();
void MovePointerTo(QPoint screen);
inline bool PointerFaked = false;
inline QPoint FakePointer;
KEEP_START_VALUE(PointerFaked, FakePointer);
