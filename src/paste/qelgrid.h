// The table window.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

inline uint8_t GridWindowOpen = 0;   // set by the menu that shows it, cleared by its close
inline uint8_t GridSimMode = 0;      // 0 opened from the menu, 1 filled by the survey-point import

QELVRA_MENU_FORM(TQelGrid, "QelGrid", "QelGrid", &GridWindowOpen);
inline TQelGrid* QelGrid = nullptr;

KEEP_START_VALUE(GridWindowOpen, GridSimMode, QelGrid);
