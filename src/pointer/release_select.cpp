// The selection after the pick of an edit command: a click pick widens to
// whole shapes and moves the command on; any other release ends a
// selection drag. What an entity's selection is lives here too.
#include <string>
#include "state/editstate.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "input/macromemo.h"
#include "state/drawingwindow.h"


ReleaseFlow RunEditSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick) {
    if (pick.clickPick) return RunClickSelection(window, event, pick);
    return RunWindowSelection(window, event, pick);
}

