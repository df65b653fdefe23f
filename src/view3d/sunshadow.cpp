#include "view3d/sunshadow.h"

// Not built yet: the right press that runs it does nothing more.
void RunSunShadowCommand(DrawingWindowBase&) {}
