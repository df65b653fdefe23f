// Option dialogs of the drawing palette that the Draw menu opens; their own
// fields and buttons come with their tools.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"
#include "window/keystate.h"

inline uint8_t WLineDlgOpen = 0, TakakukeiDlgOpen = 0;

QELVRA_MENU_FORM(TSingleLineDlg, "SingleLineDlg", "1線設定", &SingleLineDlgOpen);
QELVRA_MENU_FORM(TWLineDlg, "WLineDlg", "２重線", &WLineDlgOpen);
QELVRA_MENU_FORM(TTakakukeiDlg, "TakakukeiDlg", "多角形数値入力", &TakakukeiDlgOpen);
QELVRA_MENU_FORM(TSunpoNDlg, "SunpoNDlg", "寸法入力設定", &SunpoNDlgOpen);

inline TSingleLineDlg* SingleLineDlg = nullptr;   // the latest of its instances
inline TWLineDlg* WLineDlg = nullptr;
inline TTakakukeiDlg* TakakukeiDlg = nullptr;
inline TSunpoNDlg* SunpoNDlg = nullptr;

KEEP_START_VALUE(WLineDlgOpen, TakakukeiDlgOpen, SingleLineDlg, WLineDlg, TakakukeiDlg, SunpoNDlg);
