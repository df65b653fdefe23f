// The layer dialog of the active drawing.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

inline uint8_t LayerDlgOpen = 0;   // set by the menu that shows it, cleared by its close

QELVRA_MENU_FORM(TLayerDlg, "LayerDlg", "Layer", &LayerDlgOpen);
inline TLayerDlg* LayerDlg = nullptr;
// Set by the page box's right press: the dialog comes up in page view.
inline uint8_t PageViewRequest = 0;

KEEP_START_VALUE(LayerDlgOpen, LayerDlg, PageViewRequest);
