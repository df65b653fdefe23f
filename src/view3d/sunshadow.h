// The sun-shadow diagram: its dialog prepares the solar table, the release
// handler takes the north direction, and the next right press computes it.
#pragma once
#include "state/shadowstate.h"

class DrawingWindowBase;

// Computes the diagram from the picked lines of the window's drawing.
void RunSunShadowCommand(DrawingWindowBase& window);
