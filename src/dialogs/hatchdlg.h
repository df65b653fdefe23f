// Options of the hatching tool.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

inline uint8_t HatchDlgOpen = 0;   // set by the menu that shows it, cleared by its close

QELVRA_MENU_FORM(THatchDlg, "HatchDlg", "Hatch", &HatchDlgOpen);
inline THatchDlg* HatchDlg = nullptr;

KEEP_START_VALUE(HatchDlgOpen, HatchDlg);
