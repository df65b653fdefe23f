// Blocks of edit commands still to come, at the places where the selection
// hands over to them. Until then each lets the release go on as the
// selection would without it.
#include "input/selectparts.h"

ReleaseFlow RunFenceSelection(DrawingWindowBase&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow RunCutOutWindow(DrawingWindowBase&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow RefuseDragWithoutMode(DrawingWindowBase&, const ToolEvent&) { return ReleaseFlow::Continue; }
