// Settings of the text tool.
#pragma once
#include <cstdint>

inline int32_t FSize = 15;                // text size
