/*
 * Answers Continue for every event and leaves the caller's PickOutcome unchanged.
 */
#include "input/releaseparts.h"

ReleaseFlow RunEditPick(TMDIChild&, const ToolEvent&, PickOutcome&) { return ReleaseFlow::Continue; }
