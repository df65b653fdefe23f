// Move and copy: the drag's preview and the carry-out (with rotate's).
#include "input/editdrag.h"

void MoveDragPreview(TMDIChild&, TShiftState, int, int) {}
ReleaseFlow MoveCarryOut(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
