// The macro memo of a drawing window holds the recorded statements, one a
// line, each beginning with its shape's number and ":". A selection shows
// its shape's statements there by colouring their lines.
#pragma once
#include <string>
#include "platform/tcolor.h"

class QTextEdit;

// The first line at or after `fromLine` (counted from 0) that contains
// `text`; -1 when none does.
int FindMacroMemoLine(const QTextEdit& memo, const std::string& text, int fromLine = 0);
// Colours line `line` from `column` (in characters) to its end.
void ColourMacroMemoLine(QTextEdit& memo, int line, int column, TColor colour);
// Gives the memo the focus and colours every line that contains `text`
// from the match to the line's end; the number of lines coloured.
int MarkMacroMemoLines(QTextEdit& memo, const std::string& text, TColor colour);
