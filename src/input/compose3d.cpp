#include "input/rightpress.h"

// Cuts picked 3D quadrilaterals along picked lines. Not built yet.
void ComposeFaces3D(DrawingWindowBase&) {}
