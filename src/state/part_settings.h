// Settings of the architectural part dialogs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline uint8_t kabe = 0;
inline float WallBaseWidth = 65.0f;
inline float sitajip = 450.0f;
inline std::array<float, 4> siage1{0, 12.5f, 9.5f, 0.0f};   // [1..3] finish thicknesses
inline std::array<float, 4> siage2{0, 12.5f, 9.5f, 0.0f};
inline uint8_t ElevationKind = 0;
inline float ElevationA = 60.0f;
inline float StampDiameter = 1000.0f;     // 10 x the scale denominator at start
// The stamp dialog's last OK: 0 the constant beside the number, 1 above or
// below it on a diameter; the constant; whether it comes first; the offset
// from the pointer in drawing units, y growing downward.
inline uint8_t StampKind = 0, StampConstantOnTop = 0;
inline std::string StampText;
inline float StampOffsetX = 0, StampOffsetY = 0;
inline float RoofL1 = 85.0f, RoofL2 = 40.0f, RoofL3 = 85.0f, RoofL4 = 40.0f, RoofT1 = 148.0f, RoofT2 = 1.0f;
// The roof row's units less one, as the end point last gave it.
inline int32_t RoofUnitCount = 0;
// The stairs dialog's last OK: risers, their height, tread, overlap and slab
// (drawing units); one flight or two, the first taking the larger half.
inline uint8_t StairStepCount = 0, StairsStraight = 0, StairFirstFlightSteps = 0;
inline float StairRiser = 0, StairTread = 0, StairOverlap = 0, StairT1 = 0;
inline float DoorT1 = 10.0f, DoorX = 25.0f;
// 0 "S枠", 1 "木枠" (drawn as the steel frame), 2 "三方枠": no leaf, no swing.
inline int32_t DoorFrameType = 0;
inline std::array<float, 8> DoorDims{0, 0, 0, 70.0f};       // [3]: opening width
// The numeric rectangle dialog's last values, drawing units; the corner kind
// 0 "角面", 1 "凹面", 2 "丸面", 3 none.
inline float SikakuNWidth = 0, SikakuNHeight = 0, SikakuNDoubleOffset = 0, SikakuNChamferX = 0, SikakuNChamferY = 0;
inline uint8_t SikakuNChamferKind = 3;
// The wall and opening tools' line colours, set by their dialogs' OK; kept in no file.
inline TColor ThickLineColour = 0, MediumLineColour = 0, ThinLineColour = 0;

KEEP_START_VALUE(kabe, WallBaseWidth, sitajip, siage1, siage2, ElevationKind, ElevationA, StampDiameter,
                 RoofL1, RoofL2, RoofL3, RoofL4, RoofT1, RoofT2, DoorT1, DoorX, DoorDims, DoorFrameType, SikakuNWidth,
                 SikakuNHeight, SikakuNDoubleOffset, SikakuNChamferX, SikakuNChamferY, SikakuNChamferKind,
                 ThickLineColour, MediumLineColour, ThinLineColour);
KEEP_START_VALUE(StampKind, StampConstantOnTop, StampText, StampOffsetX, StampOffsetY);
KEEP_START_VALUE(RoofUnitCount, StairStepCount, StairsStraight, StairFirstFlightSteps, StairRiser, StairTread,
                 StairOverlap, StairT1);
