// The rectangle by its diagonal, turned or not, and the rectangular cut-out.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "input/tooltable.h"

extern const ToolArm RectangleTool = {};
