// The acknowledging beep of clicks and snaps. One entry, so that tests (and a
// muted program) stay silent and can still count what would have sounded.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

constexpr unsigned MB_OK = 0;

inline int32_t BeepsSounded = 0;    // every call, silent or not
KEEP_START_VALUE(BeepsSounded);

void MessageBeep(unsigned type);
// Tests and the probe only count the beeps.
void SilenceBeeps(bool silent);
