// Sections of the pointer move that later work fills: the zoom box, the pan,
// the paste boxes, the viewpoint drag, the edit commands' drags and the 3D
// previews. Until then they do nothing and the move goes on.
#include "input/moveparts.h"

void Preview3D(TMDIChild&, TShiftState, int, int) {}
