// Sections of the pointer move that later work fills: the reset after a tool
// switch and the selection panel, the tool name, the zoom box, the pan, the
// paste boxes, the viewpoint drag, the edit commands' drags and the 3D
// previews. Until then they do nothing and the move goes on.
#include "input/moveparts.h"

bool ToolSwitchReset(TMDIChild&) { return false; }
void PerMoveResets() {}
void HideSelectionPanel(TMDIChild&) {}
void ShowToolName(TMDIChild&) {}
void Preview3D(TMDIChild&, TShiftState, int, int) {}
