// Print and export settings.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline int32_t PointPrintRadius = 3;
inline float BitmapPatternScale = 1;

KEEP_START_VALUE(PointPrintRadius, BitmapPatternScale);
