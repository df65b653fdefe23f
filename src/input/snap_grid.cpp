#include "input/snapcascade.h"

// Grid points of the paper, and midpoints and centres of entities. Not built
// yet: they find nothing.
void GridSnap(int, int, SnapPoint) {}
void MidpointSnap(int, int, SnapPoint) {}
