#include "input/snapcascade.h"

// Snapping in a 3D view, in drawing units. Not built yet: it finds nothing.
void Snap3D(int, int, SnapPoint) {}
