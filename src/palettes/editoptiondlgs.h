// Option dialogs of the edit commands that the Modify menu opens: the chamfer
// settings (kept for the whole run) and the repeat count of the copy commands
// (a new one at every call, owned by the drawing window).
#pragma once
#include "dialogs/menuform.h"
#include "platform/programstate.h"

QELVRA_MENU_FORM(TkakuMenDlg, "kakuMenDlg", "面取設定", nullptr);
QELVRA_MENU_FORM(TRenzokuDlg, "RenzokuDlg", "連続数", nullptr);

inline TkakuMenDlg* kakuMenDlg = nullptr;
inline TRenzokuDlg* RenzokuDlg = nullptr;   // the latest of its instances

KEEP_START_VALUE(kakuMenDlg, RenzokuDlg);
