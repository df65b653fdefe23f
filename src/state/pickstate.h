// What a pick leaves besides the shared first-pick values of editstate.h: the
// second line of a divide, the lengthen point on an elliptical arc and the
// true-north direction of the sun-shadow diagram.
#pragma once
#include "platform/programstate.h"

inline float PickPointX = 0, PickPointY = 0;   // divide: the foot on its second line
inline float WorkX3 = 0, WorkY3 = 0;           // lengthen: the elliptical arc's point, unturned
inline float ShadowAzimuth = 0;                // degrees, 0 .. 180

KEEP_START_VALUE(PickPointX, PickPointY, WorkX3, WorkY3, ShadowAzimuth);
