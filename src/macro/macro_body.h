// The drawing body of a macro: TMDIChild::Macrodo2 runs
// every DRAW( block of the window's macro memo once the points it asks for
// are clicked (the mode-70 arm, tools/macro/macro_point.cpp, takes them).
// The body speaks the statement language and adds the pen statements, the
// entity statements LINE, ELLIPSE and TEXT (and, in the recorder's form,
// DOT and SUNPO) and REPEAT.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DrawingWindowBase;

// TMDIChild::Macrodo2 of the window: counts the points the body asks for and
// waits for them (tool mode 70), or runs the body. Conversion errors end the
// run with their message; what was drawn stays, each statement its own step.
void Macrodo2(DrawingWindowBase& window);

// Where a body's entities go: called for each entity statement with
// EntityTemplate filled but for its generation and shape number.
using MacroEntitySink = std::function<void()>;

struct MacroBodyOutcome {
    bool repeat = false;    // a REPEAT; ran
    bool stopped = false;   // stopped at the statement limit
};

// Runs the DRAW( blocks of `lines` (a copy of the memo) up to "END MACRO".
// A value that does not convert ends it by its exception (EConvertError,
// EMathError); what the sink took stays.
MacroBodyOutcome RunMacroBlocks(const std::vector<std::string>& lines, const MacroEntitySink& sink);

// The points a body asks for: the largest number written after "mousex", 1
// for the plain name, 0 for none. EConvertError for a number that is none.
int32_t CountMacroPoints(const std::vector<std::string>& lines);
