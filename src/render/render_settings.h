// Display options the renderers read.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline uint8_t SmoothDrawing = 1;
inline uint8_t FontSizeFollowsScale = 1;   // text height follows the drawing scale
inline int32_t CircleDivisionAngle = 15;   // degrees per chord of a drawn circle
// Dimension end marks: 0 dot, 1 open arrow, 2 filled arrow; arrow length
// and width in paper millimetres.
inline uint8_t sunpoya = 0;
inline float sya_l = 0.0f, sya_w = 0.0f;

KEEP_START_VALUE(SmoothDrawing, FontSizeFollowsScale, CircleDivisionAngle, sunpoya, sya_l, sya_w);
