// Options of the drawing exchange formats.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline uint8_t DxfPolyline = 0;

KEEP_START_VALUE(DxfPolyline);
