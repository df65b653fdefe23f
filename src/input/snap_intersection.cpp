#include "input/snapcascade.h"

// The crossing of the two entities nearest to the pointer. Not built yet:
// it finds nothing.
void IntersectionSnap(int, int, SnapPoint) {}
