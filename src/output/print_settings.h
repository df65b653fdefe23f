// Print and export settings.
#pragma once
#include <cstdint>

inline int32_t PointPrintRadius = 3;
inline float BitmapPatternScale = 1;
