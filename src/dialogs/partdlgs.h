// The architectural part dialogs that the Draw menu opens; their own fields
// and buttons come with their tools (the wall dialog is kabedlg.h, the
// opening dialogs kaikodlg.h and tatekaikodlg.h, the steel members hasiradlg.h,
// the numeric rectangle sikakundlg.h).
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"
#include "state/keystate.h"

inline uint8_t HasiraDlgOpen = 0, KaidanDlgOpen = 0, DoorDlgOpen = 0, SugataDlgOpen = 0, YaneDlgOpen = 0,
               StampDlgOpen = 0, KaikoDlgOpen = 0, TateKaikoDlgOpen = 0, KabeDlgOpen = 0;

QELVRA_MENU_FORM(TKaidanDlg, "KaidanDlg", "階段", &KaidanDlgOpen);
QELVRA_MENU_FORM(TSugataDlg, "SugataDlg", "建具姿図", &SugataDlgOpen);
QELVRA_MENU_FORM(TYaneDlg, "YaneDlg", "屋根", &YaneDlgOpen);
QELVRA_MENU_FORM(TStampDlg, "StampDlg", "スタンプ", &StampDlgOpen);

inline TKaidanDlg* KaidanDlg = nullptr;  // the latest of its instances
inline TSugataDlg* SugataDlg = nullptr;
inline TYaneDlg* YaneDlg = nullptr;
inline TStampDlg* StampDlg = nullptr;

KEEP_START_VALUE(HasiraDlgOpen, KaidanDlgOpen, DoorDlgOpen, SugataDlgOpen, YaneDlgOpen, StampDlgOpen,
                 KaikoDlgOpen, TateKaikoDlgOpen, KabeDlgOpen, KaidanDlg,
                 SugataDlg, YaneDlg, StampDlg);
