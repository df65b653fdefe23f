// The environment dialog.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

inline uint8_t KankyoDlgOpen = 0;   // set by the menu that shows it, cleared by its close

QELVRA_MENU_FORM(Tkankyodlg, "kankyodlg", "環境設定", &KankyoDlgOpen);
inline Tkankyodlg* kankyodlg = nullptr;

KEEP_START_VALUE(KankyoDlgOpen, kankyodlg);
