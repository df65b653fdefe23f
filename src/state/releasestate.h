// What the pointer release keeps for the blocks it runs: the pick's turn,
// the screen point of the last 3D step and the stretch's progress.
#pragma once
#include "platform/programstate.h"

// The angle (degrees) that turns the pick's offsets: the base angle in 2D, 0 in 3D.
inline float PickTurnAngle = 0;
// The 3D steps leave the screen point of their last corner here; the end of
// the release turns it into the third reference point.
inline float NextPointX = 0, NextPointY = 0;

// The stretch has its base point; a view gesture then keeps its step.
inline uint8_t StretchBaseFixed = 0;

KEEP_START_VALUE(PickTurnAngle, NextPointX, NextPointY, StretchBaseFixed);
