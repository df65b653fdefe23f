// The polyline, and with the distance command the measured path; a right click ends the figure.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "input/tooltable.h"

extern const ToolArm PolylineTool = {};
