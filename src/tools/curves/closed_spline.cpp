// The closed spline.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "state/tooltable.h"

extern const ToolArm ClosedSplineTool = {};
