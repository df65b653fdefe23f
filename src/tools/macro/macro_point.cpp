// A running macro takes the click as its point and goes on.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "state/tooltable.h"

extern const ToolArm MacroPointTool = {};
