// The vertical dimension.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "input/tooltable.h"

extern const ToolArm VerticalDimensionTool = {};
