// The freehand stroke seen from the undo: an undo while a stroke is open
// ends it first, so that the undo takes the stroke back whole.
#pragma once

class DrawingWindowBase;

// Ends an open plan stroke where the pointer last drew it, as its left click
// would but without a last segment; nothing when no stroke is open.
void EndOpenFreehandStroke(DrawingWindowBase& w);
