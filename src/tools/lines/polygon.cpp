// The polygon, and with the area command the measured area; a right click ends the figure.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "input/tooltable.h"

extern const ToolArm PolygonTool = {};
