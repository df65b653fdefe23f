// Blocks of the release that later work fills: the pending paste and the end
// of a 3D viewpoint drag, the partial delete, extending and shortening. Until
// then each lets the release go on.
#include "input/releaseparts.h"

ReleaseFlow ReleasePartDelete(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow ReleaseLengthen(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
