// Options of the line and double-line tools, written by their option dialogs.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

// Marks at the ends of a line: 0 none, 1 a point, 2 an open arrowhead.
inline uint8_t LineStartMark = 0, LineEndMark = 0;
// The double line closes both ends (one closed figure), and keeps its base line.
inline uint8_t WLineCloseEnds = 0, WLineShowBaseLine = 0;

KEEP_START_VALUE(LineStartMark, LineEndMark, WLineCloseEnds, WLineShowBaseLine);
