// Undo bookkeeping shared by the drawing window, the edit commands and the
// delete-all command.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline int32_t RedoCount = 0;         // redo steps available (program-wide)
inline int32_t RestoredStep = 0;      // Step of the entities the last attribute undo rebuilt
inline uint8_t CommandUndoDone = 0;   // 1: the current edit command's own undo has run

KEEP_START_VALUE(RedoCount, RestoredStep, CommandUndoDone);
