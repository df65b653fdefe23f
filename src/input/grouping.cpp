#include "input/rightpress.h"

// Polygons into free lines, and picked entities into one shape and back. Not built yet.
void ExplodePolygon(DrawingWindowBase&) {}
void GroupSelection(DrawingWindowBase&) {}
void UngroupSelection(DrawingWindowBase&) {}
