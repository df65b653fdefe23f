// Blocks of edit commands still to come, at the places where the selection
// hands over to them. Until then each lets the release go on as the
// selection would without it (the envelope ends it).
#include "input/selectparts.h"

ReleaseFlow RunTrimJoinPass(TMDIChild&, const ToolEvent&, const PickOutcome&) { return ReleaseFlow::Continue; }
ReleaseFlow CompleteCornerJoin(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow CompleteChamfer(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow RunCentreLineOfPicks(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow RunFenceSelection(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow RunEnvelope(TMDIChild&, const ToolEvent&) { return ReleaseFlow::End; }
ReleaseFlow RunCutOutWindow(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
ReleaseFlow RefuseDragWithoutMode(TMDIChild&, const ToolEvent&) { return ReleaseFlow::Continue; }
