// Where the sun-shadow command stands: its dialog prepares the solar table,
// the release handler takes the north direction, the next right press computes it.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline uint8_t ShadowDataReady = 0;   // the dialog made a solar table
inline uint8_t ShadowPending = 0;     // north is given: the next right press computes the diagram
KEEP_START_VALUE(ShadowDataReady, ShadowPending);
