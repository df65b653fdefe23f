// Settings of the 3D views.
#pragma once
#include <cstdint>
#include <string>
#include "platform/programstate.h"

inline float D3CentreX = 0, D3CentreY = 0;  // 3D rotation centre; stored entities are shifted by it

inline uint8_t CastShadows3D = 1;
inline float View3DElevation = 0.1f;
inline uint8_t Heimendraw3D = 0;          // 3D views: plain preview only
inline uint16_t D3OpaqueFaces = 0;        // the 3D figures' faces hide what lies behind them
inline uint8_t SweepAfterDrawing = 0;     // set on entering 3D
inline uint8_t CapEnds3D = 0;             // swept closed figures get a bottom and a top

KEEP_START_VALUE(D3CentreX, D3CentreY, CastShadows3D, View3DElevation,
                 Heimendraw3D, D3OpaqueFaces, SweepAfterDrawing, CapEnds3D);
