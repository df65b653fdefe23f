// The placement of a held figure in a 3D view, as the 3D polyline's sweep
// sees it: an outline handed to it for a sweep comes back here.
#pragma once

// After the swept outline is stored: the figure is held again, as it was.
void ReturnToFigurePlacement3D();
