#include "input/rightpress.h"

// Gives picked lines the heights their labels say. Not built yet.
void HeightLabelsTo3D(DrawingWindowBase&) {}
