// The numeric circle and ellipse dialog that a right press on the drawing
// palette's circle button opens; its fields come with its own work.
#pragma once
#include "dialogs/menuform.h"
#include "platform/programstate.h"
#include "window/keystate.h"

QELVRA_MENU_FORM(TCircleDlg, "CircleDlg", "円・楕円数値入力", &CircleDlgOpen);

inline TCircleDlg* CircleDlg = nullptr;   // the latest of its instances

KEEP_START_VALUE(CircleDlg);
