// Options of the fill tool.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

inline uint8_t PaintDlgOpen = 0;   // set by the menu that shows it, cleared by its close

QELVRA_MENU_FORM(TPaintDlg, "PaintDlg", "Paint 設定", &PaintDlgOpen);
inline TPaintDlg* PaintDlg = nullptr;

KEEP_START_VALUE(PaintDlgOpen, PaintDlg);
