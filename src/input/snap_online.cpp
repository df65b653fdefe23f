#include "input/snapcascade.h"

// The nearest point on an entity. Not built yet: it finds nothing.
void OnLineSnap(int, int, SnapPoint) {}
