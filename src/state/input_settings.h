// Settings of the pointer handlers: snapping, cross cursor, selection and beeps.
#pragma once
#include <cstdint>
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline uint8_t Snap = 0;
inline int32_t Snappixel = 10;           // snap search radius in pixels
inline uint8_t Shosaiido = 1;            // fine movement
inline uint8_t Beep = 1;                 // beep at an invalid click
inline uint8_t SelectionFilter = 1;
inline int32_t WorkMarkCounter = 0;
inline float SweepTopRatioX = 1.0f, SweepTopRatioY = 1.0f;
inline TColor JujiColor = 0x808080;      // cross-cursor colour
inline int32_t JujiSenshu = 3;           // cross-cursor line type

KEEP_START_VALUE(Snap, Snappixel, Shosaiido, Beep, SelectionFilter, WorkMarkCounter, SweepTopRatioX,
                 SweepTopRatioY, JujiColor, JujiSenshu);
