// Blocks of the release that later work fills: the pending paste and the end
// of a 3D viewpoint drag, the attribute commands and the centre line. Until
// then each lets the release go on.
#include "input/releaseparts.h"

ReleaseFlow ReleaseAttributeCommands(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
