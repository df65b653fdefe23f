// State of external transformation programs.
#pragma once
#include <cstdint>

inline int32_t ExtTransformLine = 0;      // > 0 while an external program's input is pending
