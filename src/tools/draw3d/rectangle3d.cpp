// The rectangle by its diagonal or by its centre in a 3D view.
// Its steps come with its own work; until then a release in a 3D view
// goes on to the release's end.
#include "state/tooltable.h"

extern const ToolArm Rectangle3DTool = {};
