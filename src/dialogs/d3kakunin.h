// Confirmation of turning the 3D view into a flat drawing; a new instance at every call.
#pragma once
#include "dialogs/menuform.h"
#include "platform/programstate.h"

QELVRA_MENU_FORM(TD3kakunin, "D3kakunin", "２次元変換確認", nullptr);
inline TD3kakunin* D3kakunin = nullptr;   // the latest of its instances

KEEP_START_VALUE(D3kakunin);
