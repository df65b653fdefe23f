// The selection window and the pick strokes drawn while the pointer moves.
#include "input/editdrag.h"

void SelectionStrokePreview(TMDIChild&, int, int) {}
