// Option dialogs of the edit commands: the chamfer settings (kept for the
// whole run), the repeat count of the copy commands and the text sizes of a
// selection (a new one at every call, owned by the drawing window).
#pragma once
#include "dialogs/menuform.h"
#include "platform/programstate.h"

QELVRA_MENU_FORM(TkakuMenDlg, "kakuMenDlg", "面取設定", nullptr);
QELVRA_MENU_FORM(TRenzokuDlg, "RenzokuDlg", "連続数", nullptr);
QELVRA_MENU_FORM(TTextchangeDlg, "TextchangeDlg", "文字一括変換", nullptr);

inline TkakuMenDlg* kakuMenDlg = nullptr;
inline TRenzokuDlg* RenzokuDlg = nullptr;   // the latest of its instances
inline TTextchangeDlg* TextchangeDlg = nullptr;   // the latest of its instances
inline uint8_t ContinuousInput = 0;         // 連続入力: a copy repeats from its last place

KEEP_START_VALUE(kakuMenDlg, RenzokuDlg, TextchangeDlg, ContinuousInput);
