// Option dialogs of the drawing palette that the Draw menu opens; the line
// family's have their fields, the others' come with their tools.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "palettes/dimensionoptions.h"
#include "palettes/lineoptiondlgs.h"
#include "platform/programstate.h"
#include "state/keystate.h"

inline uint8_t TakakukeiDlgOpen = 0;

QELVRA_MENU_FORM(TTakakukeiDlg, "TakakukeiDlg", "多角形数値入力", &TakakukeiDlgOpen);

inline TTakakukeiDlg* TakakukeiDlg = nullptr;
inline TSunpoNDlg* SunpoNDlg = nullptr;

KEEP_START_VALUE(TakakukeiDlgOpen, TakakukeiDlg, SunpoNDlg);
