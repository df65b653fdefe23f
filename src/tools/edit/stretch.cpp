// Stretch by a window: the drag's preview and the carry-out.
#include "input/editdrag.h"

void StretchDragPreview(TMDIChild&, int, int) {}
ReleaseFlow StretchCarryOut(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
