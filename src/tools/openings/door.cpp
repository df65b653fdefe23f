// The door between two walls; it leaves its wall points in pixels for the common tail.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "state/tooltable.h"

extern const ToolArm DoorTool = {};
