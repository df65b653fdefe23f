/*
 * Answers Continue whatever the pick found, so the release never ends here.
 */
#include "input/releaseparts.h"

ReleaseFlow RunEditSelection(TMDIChild&, const ToolEvent&, const PickOutcome&) { return ReleaseFlow::Continue; }
