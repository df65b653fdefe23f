// Scaling a figure about a fixed point: the drag's preview and the carry-out.
#include "input/editdrag.h"

void ScaleDragPreview(TMDIChild&, int, int) {}
ReleaseFlow ScaleCarryOut(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
