// The door drawn into its opening: the steel frame sections of both jambs
// and the closed leaf with the detail option, then the open leaf and its
// swing unless the frame has three sides.
#pragma once
#include "tools/lines/tangents.h"

class DrawingWindowBase;

// The opening in view pixels: the hinge point S, the far end P2 on the
// hinge-side face and P4, the foot of S across the wall; the hinge-side
// face's class and slope (PickOrientation, PickSlope).
struct DoorOpening {
    ScreenPoint s, p2, p4;
    float orientation = 0, slope = 0;
};

// The entity template set for the door's lines: the fittings layer when one is set.
void SetDoorLineLook();
// A line of the door between two view points, stored with the turned offset.
void AddDoorLine(DrawingWindowBase& w, ScreenPoint a, ScreenPoint b);
// The figure of the door, after the opening is cut; the caller draws it.
void DrawDoorFigure(DrawingWindowBase& w, const DoorOpening& o);

// The swing arc's angles in degrees, counter-clockwise on the screen; false
// when no quarter applies (P2 or P4 level with S).
bool DoorArcAngles(const DoorOpening& o, float& z1, float& z2);
// The open leaf's free end, W from S on the hinge-side face's outer side.
ScreenPoint DoorLeafEnd(const DoorOpening& o);
