// The drawing palette's side of its fly-outs: which fly-out each family
// button opens, and the hover that opens it.
//
// A small stand-in for the fly-out frame that is built beside this palette:
// the hover's band and press, the creation by the open flag, the place
// beside the palette, the parent's own picture and the closing of the
// others. The frame's own opening replaces it.
#pragma once
#include <cstdint>

class TSpeedButton;

enum class DrawFlyout : uint8_t { Line, Rectangle, Arc, Circle, Curve, Dimension, Polygon, Architecture, D3 };

// The hover of a family button with the pointer's y inside the button.
void HoverOpensFlyout(DrawFlyout which, TSpeedButton* parent, int y);
// Closes the open fly-outs of the drawing palette; with `modifyToo` also the
// modify palette's selection and undo fly-outs.
void CloseDrawFlyouts(bool modifyToo);
// Shows the equipment-symbol fly-out beside the palette and closes the others.
void ShowEquipmentFlyout();
