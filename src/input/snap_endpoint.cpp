#include "input/snapcascade.h"

// End points, quadrant points, ends of ellipse diameters and paper corners.
// Not built yet: it finds nothing.
void EndpointSnap(int, int, SnapPoint) {}
