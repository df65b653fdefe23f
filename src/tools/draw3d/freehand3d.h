// The freehand stroke in a 3D view seen from the undo: an undo while a
// stroke is open ends it first, so that the undo takes the stroke back whole.
#pragma once

// Ends an open 3D stroke (and its sweep's height step); nothing when no
// stroke is open.
void EndOpenFreehandStroke3D();
