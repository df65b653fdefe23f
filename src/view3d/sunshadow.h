// The sun-shadow diagram: its dialog prepares the solar table, the release
// handler takes the north direction, and the next right press computes it.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

class DrawingWindowBase;

inline uint8_t ShadowDataReady = 0;   // the dialog made a solar table
inline uint8_t ShadowPending = 0;     // north is given: the next right press computes the diagram
KEEP_START_VALUE(ShadowDataReady, ShadowPending);

// Computes the diagram from the picked lines of the window's drawing.
void RunSunShadowCommand(DrawingWindowBase& window);
