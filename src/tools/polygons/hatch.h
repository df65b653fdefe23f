// What the hatching tool gives the undo: its last corner taken back while a
// boundary is open, the band with it.
#pragma once

class DrawingWindowBase;

void TakeBackHatchVertex(DrawingWindowBase& window);
