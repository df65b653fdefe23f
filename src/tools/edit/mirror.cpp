// Mirror at a picked line.
#include "input/editdrag.h"

ReleaseFlow MirrorCarryOut(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
