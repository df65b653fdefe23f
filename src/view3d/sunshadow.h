// The sun-shadow diagram: its dialog prepares the solar table, the release
// handler takes the north direction, and the next right press computes it.
#pragma once
#include <cstdint>
#include <array>
#include "platform/programstate.h"
#include "state/shadowstate.h"

class DrawingWindowBase;

// What "設定完了" leaves for the computation; they stay until the next one.
inline uint8_t ShadowEqualTime = 0;    // the equal-time diagram, not the hourly one
inline uint8_t ShadowDisplay = 0;      // 0 colour, 1 pattern, 2 lines
inline int32_t ShadowStartHour = 0;    // the measuring period, in hours
inline int32_t ShadowEndHour = 0;
inline int32_t ShadowInterval = 0;     // minutes between measuring times
inline int32_t EqualTimeSteps = 0;     // the equal-time duration in intervals
inline float SunMeasureHeight = 0;     // the measuring plane's height in millimetres
// The solar table, times 0 .. SunShadowLast: shadow length per unit height
// and the sun's azimuth in degrees from south. A whole day at one-minute
// steps fills it.
inline constexpr int32_t SunTableSize = 24 * 60 + 1;
inline std::array<float, SunTableSize> SunShadowRatio{};
inline std::array<float, SunTableSize> SunShadowAzimuth{};
inline int32_t SunShadowLast = 0;
KEEP_START_VALUE(ShadowEqualTime, ShadowDisplay, ShadowStartHour, ShadowEndHour, ShadowInterval, EqualTimeSteps,
                 SunMeasureHeight, SunShadowRatio, SunShadowAzimuth, SunShadowLast);

// Computes the diagram from the picked lines of the window's drawing.
void RunSunShadowCommand(DrawingWindowBase& window);
