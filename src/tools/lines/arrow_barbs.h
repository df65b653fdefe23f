// The barbs of an open arrowhead, shared by the line tool's end marks and the
// arrowhead put on a picked line; each caller gives the barbs its own look.
#pragma once
#include "tools/lines/tangents.h"

// The far ends of the two barbs from the tip: `length` along the line towards
// its other end and half `width` to either side. False for a line of no
// length, which gets no arrowhead.
bool ArrowBarbEnds(float tipX, float tipY, float otherX, float otherY, long double length, long double width,
                   ScreenPoint ends[2]);
