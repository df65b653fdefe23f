// Settings of the rectangle tools.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline uint8_t depoly = 0;                // rectangles made as polygons

KEEP_START_VALUE(depoly);
