// The section of the pointer move that later work fills: the 3D previews.
// Until then it does nothing and the move goes on.
#include "pointer/moveparts.h"

void Preview3D(DrawingWindowBase&, TShiftState, int, int) {}
