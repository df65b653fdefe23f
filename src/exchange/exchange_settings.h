// Options of the drawing exchange formats.
#pragma once
#include <cstdint>

inline uint8_t DxfPolyline = 0;
