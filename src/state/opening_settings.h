// Settings and work values of the door and opening tools.
#pragma once
#include <array>
#include <cstdint>
#include "platform/programstate.h"

inline uint8_t ShowDetail = 1;
inline std::array<float, 8> OpeningWork{0, 0, 15.0f};   // [2]: door Y

KEEP_START_VALUE(ShowDetail, OpeningWork);
// The hinge-side face the door or opening picked: 1 vertical, -1 horizontal,
// 0 oblique with its slope in view pixels.
inline float PickOrientation = 0, PickSlope = 0;
KEEP_START_VALUE(PickOrientation, PickSlope);
