// The start of an external transformation's script, which the first move
// over the drawing makes and, when no move has, the press.
#pragma once

class DrawingWindowBase;

// The exchange records' header into the window's buffer and the script's
// next commands; nothing once the header is written.
void StartExternalScript(DrawingWindowBase& w);
