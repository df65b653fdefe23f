// The regular polygon of the polygon dialog.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "state/tooltable.h"

extern const ToolArm RegularPolygonTool = {};
