// Display options the renderers read.
#pragma once
#include <cstdint>

inline uint8_t SmoothDrawing = 1;
inline uint8_t FontSizeFollowsScale = 1;   // text height follows the drawing scale
inline int32_t CircleDivisionAngle = 15;   // degrees per chord of a drawn circle
