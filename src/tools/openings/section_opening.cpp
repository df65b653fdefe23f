// The opening in section; it leaves its wall points as the door does.
// Its steps come with its own work; until then a release goes on to the
// common tail.
#include "state/tooltable.h"

extern const ToolArm SectionOpeningTool = {};
