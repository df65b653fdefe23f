#include "input/snapcascade.h"

// Tangent contact for the line, double-line and circle tools. Not built yet:
// it finds nothing.
void TangentSnap(int, int, SnapPoint) {}
