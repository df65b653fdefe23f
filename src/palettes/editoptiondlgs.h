// Option dialogs of the edit commands: the chamfer settings, the repeat count
// of the copy commands, the move's magnification, the envelope options and
// the text sizes of a selection. Their fields come with their commands.
#pragma once
#include "dialogs/menuform.h"
#include "palettes/palette_settings.h"
#include "platform/programstate.h"

QELVRA_MENU_FORM(TkakuMenDlg, "kakuMenDlg", "面取設定", &KakuMenDlgOpen);
QELVRA_MENU_FORM(TRenzokuDlg, "RenzokuDlg", "連続数", nullptr);
QELVRA_MENU_FORM(TTextchangeDlg, "TextchangeDlg", "文字一括変換", nullptr);
QELVRA_MENU_FORM(TIDOBairitu, "IDOBairitu", "移動倍率", nullptr);
QELVRA_MENU_FORM(THorakuDlg, "HorakuDlg", "包絡オプション", &HorakuDlgOpen);

inline TkakuMenDlg* kakuMenDlg = nullptr;
inline TRenzokuDlg* RenzokuDlg = nullptr;   // the latest of its instances
inline TTextchangeDlg* TextchangeDlg = nullptr;   // the latest of its instances
inline uint8_t ContinuousInput = 0;         // 連続入力: a copy repeats from its last place
inline TIDOBairitu* IDOBairitu = nullptr;    // the latest of its instances
inline THorakuDlg* HorakuDlg = nullptr;

KEEP_START_VALUE(kakuMenDlg, RenzokuDlg, TextchangeDlg, ContinuousInput, IDOBairitu, HorakuDlg);

// The repeat count's array mode with its columns and rows (ヨコ, タテ), and
// the move magnification's "文字も縮尺する" for the move and for the copy.
inline uint8_t ArrayCopy = 0;
inline uint8_t ArrayCountX = 1, ArrayCountY = 1;
inline uint8_t ScaleTextOnMove = 0, ScaleTextOnCopy = 0;
KEEP_START_VALUE(ArrayCopy, ArrayCountX, ArrayCountY, ScaleTextOnMove, ScaleTextOnCopy);
