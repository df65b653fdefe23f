// Settings of the 3D views.
#pragma once
#include <cstdint>

inline uint8_t CastShadows3D = 1;
inline float View3DElevation = 0.1f;
