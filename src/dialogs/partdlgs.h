// The architectural part dialogs that the Draw menu opens; their own fields
// and buttons come with their tools (the wall dialog is kabedlg.h, the
// opening dialogs kaikodlg.h and tatekaikodlg.h, the steel members hasiradlg.h,
// the numeric rectangle sikakundlg.h, the stairs kaidandlg.h, the fitting
// elevations sugatadlg.h, the roof yanedlg.h, the stamp stampdlg.h).
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"
#include "state/keystate.h"

inline uint8_t HasiraDlgOpen = 0, KaidanDlgOpen = 0, DoorDlgOpen = 0, SugataDlgOpen = 0, YaneDlgOpen = 0,
               StampDlgOpen = 0, KaikoDlgOpen = 0, TateKaikoDlgOpen = 0, KabeDlgOpen = 0;

KEEP_START_VALUE(HasiraDlgOpen, KaidanDlgOpen, DoorDlgOpen, SugataDlgOpen, YaneDlgOpen, StampDlgOpen,
                 KaikoDlgOpen, TateKaikoDlgOpen, KabeDlgOpen);
