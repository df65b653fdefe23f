// Whatever opens over the drawing (a modal dialog, a list, a fly-out) first takes
// the previews and the crosshair off the screen of the drawing in front, so
// that none is left behind when it closes: the next move draws them anew and
// the tools draw again the marks they keep. So does what ends or swaps the
// tool from outside the gesture (a double click, a palette's toggle).
#pragma once
#include <cstdint>
#include "platform/programstate.h"

void TakeOverlaysOffScreen();
// Set when it did, until the next move has drawn the kept marks again.
inline uint8_t OverlaysTakenOff = 0;
KEEP_START_VALUE(OverlaysTakenOff);
// Set with it, until a move has drawn the gesture's preview again: a move to
// the last move's pixel draws none, so the preview stays off the screen.
inline uint8_t PreviewTakenOff = 0;
KEEP_START_VALUE(PreviewTakenOff);
// Set by the move whose repaint recovery drew the kept marks again, until that move ends.
inline uint8_t MarksRecovered = 0;
KEEP_START_VALUE(MarksRecovered);
