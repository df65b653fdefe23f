// Settings and work values of the door and opening tools.
#pragma once
#include <array>
#include <cstdint>
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline uint8_t ShowDetail = 1;
inline std::array<float, 8> OpeningWork{0, 0, 15.0f};   // [2]: door Y

KEEP_START_VALUE(ShowDetail, OpeningWork);
// The opening dialogs' kinds: plan 0..6, section 0..1; the panes of a
// detailed fixed sash; the previews' sash-only option.
inline uint8_t OpeningType = 0, SectionOpeningType = 0, FixDivisions = 0, SashOnly = 0;
KEEP_START_VALUE(OpeningType, SectionOpeningType, FixDivisions, SashOnly);
// The colours of the outer and inner wall lines an opening picked.
inline TColor OuterWallColour = 0, InnerWallColour = 0;
KEEP_START_VALUE(OuterWallColour, InnerWallColour);
// The hinge-side face the door or opening picked: 1 vertical, -1 horizontal,
// 0 oblique with its slope in view pixels.
inline float PickOrientation = 0, PickSlope = 0;
KEEP_START_VALUE(PickOrientation, PickSlope);
