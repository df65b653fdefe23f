// The drop of a transfer snaps onto the nearest end point, quadrant point or
// paper corner of the receiving drawing within the snap radius.
#pragma once
#include <cstdint>

// Drawing t with its view loaded; (X, Y) the drop in pixels of its image.
// False, and the pointer unchanged, when nothing lies within reach or
// end-point snapping is off.
bool SnapDropPoint(uint8_t t, float X, float Y, float& px, float& py);
