// Rotate: the drag's preview.
#include "input/editdrag.h"

void RotateDragPreview(TMDIChild&, int, int) {}
