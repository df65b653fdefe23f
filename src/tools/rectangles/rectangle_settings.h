// Settings of the rectangle tools.
#pragma once
#include <cstdint>

inline uint8_t depoly = 0;                // rectangles made as polygons
