// Options of the right-angle snap.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

inline uint8_t ChokkosnapDlgOpen = 0;   // set by the menu that shows it, cleared by its close

QELVRA_MENU_FORM(TChokkosnapDlg, "ChokkosnapDlg", "直交ｽﾅｯﾌﾟ", &ChokkosnapDlgOpen);
inline TChokkosnapDlg* ChokkosnapDlg = nullptr;

KEEP_START_VALUE(ChokkosnapDlgOpen, ChokkosnapDlg);
