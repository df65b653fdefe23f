// Where an edit drag is anchored and its moving ends, on every pointer move.
#include "input/editdrag.h"

void EditDragAnchor(TMDIChild&, int, int) {}
