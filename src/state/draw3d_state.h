// Steps of the 3D arcs and of the 3D figure placement that the pointer's
// frames, the probe and the tests see.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

// The 3D arcs' start and end, degrees of the curve's parameter.
inline float ArcStartAngle = 0, ArcEndAngle = 0;
// The 3D polyline's sweep holds a placed figure's outline: it goes back to
// the placement afterwards.
inline uint8_t FigureSweepReturn = 0;
KEEP_START_VALUE(ArcStartAngle, ArcEndAngle, FigureSweepReturn);
