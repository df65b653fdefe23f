// Settings of the text tool.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline int32_t FSize = 15;                // text size
inline int32_t FWSize = 0;                // text width, 0 = as the size

KEEP_START_VALUE(FSize, FWSize);
