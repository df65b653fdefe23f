#include "input/rightpress.h"

// Joins and removes overlapping picked lines. Not built yet.
void CleanUpLines(DrawingWindowBase&) {}
